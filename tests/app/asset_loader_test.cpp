/*
 * Exercises ui::AssetLoader with real image files and an SDL renderer. The usual path is request()
 * to queue a path, uploadReady(), drain() or pump() to turn queued paths into textures, then
 * texture(), hasEntry() and the byte count to see what the loader holds. Tests that count steps or
 * evictions mostly use Worker::None, where decoding happens inside the upload call and each step
 * is exact. The others let a worker thread decode and poll until it is done. Sizes count four
 * bytes a pixel, so a 4x4 image is 64 bytes and the 8x4 one 128.
 */
#include "app/asset_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace {

using rendertest::Canvas;
using Worker = ui::AssetLoader::Worker;

// An assets directory of its own with small PNG fixtures under img/.
class AssetLoaderTest : public ::testing::Test {
protected:
    // Must stay ahead of dir, which is a reference into it: members are initialised in the order
    // they are declared.
    testutil::TempDir tmp{"ov_assets"};
    const std::filesystem::path& dir = tmp.path();
    // Empty until SetUp has written the fixtures. Being declared after tmp, it is destroyed before
    // the directory object.
    std::optional<testutil::ScopedEnv> assetsEnv;
    Canvas canvas{32, 32};

    void SetUp() override {
        ASSERT_NE(canvas.renderer, nullptr);
        std::filesystem::create_directories(dir / "img");
        for (const char* name : {"a.png", "b.png", "c.png"})
            ASSERT_TRUE(rendertest::writePng(dir / "img" / name, 4, 4));
        ASSERT_TRUE(rendertest::writePng(dir / "img" / "wide.png", 8, 4));
        {
            // A JPEG beside the PNGs, and at 320x180 far more decoding work than the 4x4 images.
            // The fill value is a raw pixel: red 200, green 180, blue 140.
            SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGB888);
            ASSERT_NE(photo, nullptr);
            SDL_FillRect(photo, nullptr, 0x00C8B48C);
            ASSERT_EQ(IMG_SaveJPG(photo, (dir / "img" / "photo.jpg").string().c_str(), 85), 0);
            SDL_FreeSurface(photo);
        }
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a loader opens the file. The file exists but cannot be decoded, unlike
        // missing.png, which is not created at all.
        std::ofstream(dir / "img" / "broken.png") << "not a png";
        assetsEnv.emplace("ORINVALE_ASSETS", dir.string());
    }

    // Uploads until nothing is pending, however long the worker takes on a
    // loaded machine (the program's time limit ends a loader that hangs).
    static void drain(ui::AssetLoader& loader) {
        // Each pass uploads at most one image, and the short sleep leaves the worker time to
        // decode. With Worker::None the upload call itself decodes, so the loop still ends.
        while (loader.pendingCount() > 0) {
            loader.uploadReady(1, 8);
            SDL_Delay(2);
        }
    }
};

TEST_F(AssetLoaderTest, QueuesEachPathOnceAndHonoursZeroLimits) {
    ui::AssetLoader loader(canvas.renderer, Worker::None);
    loader.request("img/a.png");
    loader.request("img/a.png");
    EXPECT_EQ(loader.pendingCount(), 1);  // one path, asked for twice
    loader.request("img/b.png");
    EXPECT_EQ(loader.pendingCount(), 2);
    // A zero in either argument must do no work at all: both paths stay pending and no entry
    // appears.
    loader.uploadReady(0, 8);
    loader.uploadReady(1, 0);
    EXPECT_EQ(loader.pendingCount(), 2);
    EXPECT_FALSE(loader.hasEntry("img/a.png"));
    loader.uploadReady(1, 8);
    EXPECT_EQ(loader.pendingCount(), 1);  // decoded and uploaded a.png; b.png still waits
    loader.uploadReady(1, 8);
    EXPECT_EQ(loader.pendingCount(), 0);
    EXPECT_NE(loader.texture("img/a.png"), nullptr);
    EXPECT_EQ(loader.bytesInUse, 128u);  // two 4x4 images
}

TEST_F(AssetLoaderTest, BudgetEvictsTheLeastRecentlyUsedUnpinnedImage) {
    struct Case {
        bool firstPriority;
        bool firstKept;  // a pinned image stays, so the newcomer itself goes
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        ui::AssetLoader loader(canvas.renderer, Worker::None);
        // Room for one 64-byte image but not for two (128), so the second upload forces a choice.
        loader.budget = 100;
        loader.request("img/a.png", c.firstPriority);
        loader.uploadReady(1, 8);
        loader.request("img/b.png");
        loader.uploadReady(1, 8);
        EXPECT_EQ(loader.hasEntry("img/a.png"), c.firstKept);
        // Compared with EXPECT_NE because exactly one of the two images may survive.
        EXPECT_NE(loader.hasEntry("img/b.png"), c.firstKept);
        EXPECT_EQ(loader.bytesInUse, 64u);
    }
}

TEST_F(AssetLoaderTest, RecentUseProtectsAnImageFromEviction) {
    ui::AssetLoader loader(canvas.renderer, Worker::None);
    // Holds two images (128 bytes) but not three (192), so loading c.png pushes out one of the
    // others.
    loader.budget = 150;
    loader.request("img/a.png");
    loader.request("img/b.png");
    drain(loader);
    ASSERT_NE(loader.texture("img/a.png"), nullptr);  // a is now newer than b
    loader.request("img/c.png");
    drain(loader);
    EXPECT_TRUE(loader.hasEntry("img/a.png"));
    EXPECT_FALSE(loader.hasEntry("img/b.png"));
    EXPECT_TRUE(loader.hasEntry("img/c.png"));
}

// The frame loop's pump brings back an evicted image that a screen asks for again.
TEST_F(AssetLoaderTest, EvictedImageReturnsThroughThePerFramePump) {
    ui::AssetLoader loader(canvas.renderer);
    loader.budget = 100;
    loader.request("img/a.png");
    drain(loader);
    loader.request("img/b.png");
    drain(loader);
    ASSERT_FALSE(loader.hasEntry("img/a.png"));
    // Asking for the texture of an evicted image returns null and queues the path again; the loop
    // below only pumps and makes no request of its own.
    SDL_Texture* tex = loader.texture("img/a.png");
    EXPECT_EQ(tex, nullptr);
    while (!loader.hasEntry("img/a.png")) {  // loaded or failed, once the worker is done
        loader.pump();
        SDL_Delay(2);
    }
    tex = loader.texture("img/a.png");
    EXPECT_NE(tex, nullptr);
    // With a.png back the total would be 128 against a budget of 100, so b.png has to go.
    EXPECT_FALSE(loader.hasEntry("img/b.png"));
}

TEST_F(AssetLoaderTest, PriorityRequestOfALoadedImagePinsItWithoutQueueing) {
    ui::AssetLoader loader(canvas.renderer, Worker::None);
    loader.request("img/a.png");
    drain(loader);
    ASSERT_FALSE(loader.textures.at("img/a.png").pinned);
    // The image is already loaded, so the request just sets the pin on the existing entry and
    // leaves the queue empty.
    loader.request("img/a.png", true);
    EXPECT_EQ(loader.pendingCount(), 0);
    EXPECT_TRUE(loader.textures.at("img/a.png").pinned);
}

TEST_F(AssetLoaderTest, FailedLoadsAreRememberedAndNeverRetried) {
    ui::AssetLoader loader(canvas.renderer);
    loader.request("img/missing.png");
    loader.request("img/broken.png");
    drain(loader);
    ASSERT_EQ(loader.pendingCount(), 0);
    for (const char* p : {"img/missing.png", "img/broken.png"}) {
        ASSERT_TRUE(loader.hasEntry(p));
        // The record of a failure is pinned, so eviction cannot drop it and cause the path to be
        // tried again.
        EXPECT_TRUE(loader.textures.at(p).pinned);
        EXPECT_EQ(loader.texture(p), nullptr);
    }
    // The texture() calls above must not queue the failed paths, although the same call does queue
    // an evicted image.
    EXPECT_EQ(loader.pendingCount(), 0);
    EXPECT_EQ(loader.bytesInUse, 0u);
}

// Without a worker thread the loading phase must still come to an end.
TEST_F(AssetLoaderTest, WithoutAWorkerImagesAreDecodedOnTheCallingThread) {
    ui::AssetLoader loader(canvas.renderer, Worker::None);
    EXPECT_FALSE(loader.hasWorker());
    for (const char* p : {"img/a.png", "img/b.png", "img/wide.png"}) loader.request(p);
    int frames = 0;
    // The frame limit turns a loader that makes no progress into a failed check instead of an
    // endless loop.
    while (loader.pendingCount() > 0 && frames < 10) {
        loader.uploadReady(1, 8);
        ++frames;
    }
    EXPECT_EQ(loader.pendingCount(), 0);
    EXPECT_EQ(frames, 3);  // one image per frame
    EXPECT_EQ(loader.bytesInUse, 64u + 64u + 128u);
}

TEST_F(AssetLoaderTest, WorkerThreadDecodesInTheBackground) {
    ui::AssetLoader loader(canvas.renderer);
    EXPECT_TRUE(loader.hasWorker());
    for (const char* p : {"img/photo.jpg", "img/a.png", "img/b.png", "img/c.png", "img/wide.png"})
        loader.request(p);
    drain(loader);
    EXPECT_EQ(loader.pendingCount(), 0);
    EXPECT_NE(loader.texture("img/photo.jpg"), nullptr);
    int w = 0, h = 0;
    ASSERT_NE(loader.texture("img/wide.png"), nullptr);
    SDL_QueryTexture(loader.texture("img/wide.png"), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
}

TEST_F(AssetLoaderTest, StopEndsTheWorkerAndFreesEverything) {
    ui::AssetLoader loader(canvas.renderer);
    loader.request("img/a.png");
    drain(loader);
    // Not drained on purpose: stop() has to cope with images that may still be queued or decoding.
    for (const char* p : {"img/b.png", "img/c.png", "img/wide.png"}) loader.request(p);
    loader.stop();
    EXPECT_FALSE(loader.hasWorker());
    EXPECT_TRUE(loader.textures.empty());
    EXPECT_EQ(loader.bytesInUse, 0u);
    EXPECT_EQ(loader.pendingCount(), 0);
    EXPECT_EQ(loader.texture("img/a.png"), nullptr);
    // Neither the texture() call above nor a pump may bring anything back once the loader is
    // stopped.
    loader.pump();
    EXPECT_TRUE(loader.textures.empty());
}

}  // namespace
