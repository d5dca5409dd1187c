#pragma once
// A canvas, a text cache and a log of the sounds played, for tests that start
// a card-table screen on a context of their choosing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/text_cache.h"
#include "minigame/minigame_screen.h"
#include "support/render_fixture.h"

namespace testutil {

template <class Screen>
struct CardScreenFixture {
    rendertest::Canvas canvas{1280, 720};
    ui::TextCache text{canvas.renderer};
    std::vector<std::string> sounds;
    int seed = 0;
    bool labList = false;
    // The screens' clock until their first frame; tests then hand update the
    // ticks they want.
    std::uint32_t now = 5000;

    CardScreenFixture(int seedValue, bool fromLabList) : seed(seedValue), labList(fromLabList) {
        text.loadFont(rendertest::systemFontPath(), 24);
    }

    ui::MiniGameContext context(int w = 1280, int h = 720) { return context(w, h, seed); }
    ui::MiniGameContext context(int w, int h, int seedValue) {
        ui::MiniGameContext c;
        c.renderer = canvas.renderer;
        c.textCache = &text;
        c.width = w;
        c.height = h;
        c.seed = seedValue;
        c.labList = labList;
        c.playSound = [this](const std::string& name) { sounds.push_back(name); };
        c.ticks = [this] { return now; };
        return c;
    }
    // The screen, initialised (a failed init fails the test).
    std::unique_ptr<Screen> started(const ui::MiniGameContext& c) {
        auto s = std::make_unique<Screen>(c);
        std::string error;
        EXPECT_TRUE(s->init(&error)) << error;
        return s;
    }
    std::unique_ptr<Screen> started(int w = 1280, int h = 720) { return started(context(w, h)); }
    std::unique_ptr<Screen> started(int w, int h, int seedValue) { return started(context(w, h, seedValue)); }
};

// The same for screens that read an injected clock (setClockForTests): the
// screens it starts read `now`.
template <class Screen>
struct ClockedScreenFixture : CardScreenFixture<Screen> {
    using CardScreenFixture<Screen>::now;

    ClockedScreenFixture() : CardScreenFixture<Screen>(5, true) { now = 100000; }
    std::unique_ptr<Screen> clocked() {
        auto s = this->started();
        s->setClockForTests([this] { return now; });
        return s;
    }
};

}  // namespace testutil
