#pragma once
// Drives any registered minigame screen as the runner does, on a fake clock,
// for the tests that go over every game: one shared canvas, text cache, rule
// documents and biographies for the whole program; frames; events routed as
// the runner routes them (Help to the rules unless the key table takes it);
// and a hash of the drawn frame.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/drawn_text_sink.h"
#include "app/text_audit.h"
#include "data/game_rules.h"
#include "games/minigame_factory.h"
#include "minigame/minigame_screen.h"
#include "support/render_fixture.h"
#include "support/shipped_rules.h"
#include "support/temp_env.h"

namespace testutil {

struct GameBench {
    rendertest::TextCanvas canvas;
    nlohmann::json bio;

    static GameBench& get() {
        static GameBench bench;
        return bench;
    }

private:
    GameBench() : bio(nlohmann::json::parse(readFile(OV_SOURCE_DIR "/data/bio.json"))) {}
};

class DrivenGame {
public:
    using Tweak = std::function<void(ui::MiniGameContext&)>;

    explicit DrivenGame(const std::string& id, int seed = 7, const Tweak& tweak = {}) {
        GameBench& bench = GameBench::get();
        ctx_.renderer = bench.canvas.renderer();
        ctx_.textCache = &bench.canvas.text;
        ctx_.rules = &shippedGameRules();
        ctx_.bio = &bench.bio;
        ctx_.seed = seed;
        ctx_.playSound = [](const std::string&) {};
        ctx_.ticks = [this] { return now; };
        ctx_.sleep = [this](std::uint32_t ms) { now += ms; };
        if (tweak) tweak(ctx_);
        screen_ = ui::createMiniGame(id, ctx_);
    }

    bool init(std::string* error = nullptr) {
        std::string local;
        return screen_ && screen_->init(error ? error : &local);
    }

    // One frame: update with the clock's tick, then draw (unless told not
    // to, for replays whose pictures nobody looks at); the clock moves on.
    void frame(bool draw = true) {
        screen_->update(now);
        textsCurrent_ = false;
        if (screen_->done()) return;
        if (!draw) {
            now += 16;
            return;
        }
        drawFrame();
        now += 16;
    }

    // Draws the screen as it stands, without updating it or moving the
    // clock; the text audit (when switched on) looks at the frame.
    void drawFrame() {
        ui::beginAuditFrame(ctx_.renderer);
        // Every frame starts from the same drawing state: a game that left
        // blending on must not change how the next one draws.
        SDL_SetRenderDrawBlendMode(ctx_.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(ctx_.renderer, 20, 18, 16, 255);
        SDL_RenderClear(ctx_.renderer);
        if (recordTexts_) {
            texts_.clear();
            ui::setDrawnTextSink([this](const std::string& text) { texts_.push_back(text); });
        }
        screen_->render(ctx_.renderer, *ctx_.textCache, ctx_.width, ctx_.height);
        if (recordTexts_) ui::setDrawnTextSink(nullptr);
        textsCurrent_ = recordTexts_;
        SDL_RenderFlush(ctx_.renderer);
        ui::endAuditFrame();
    }

    // With recording on, the texts of the last frame drawn are kept: the
    // screen's state as drawn, read without drawing it again.
    void recordDrawnTexts() { recordTexts_ = true; }
    // The texts the screen draws as it stands (drawn again only when it
    // moved on since its last drawn frame).
    const std::vector<std::string>& textsDrawn() {
        if (!textsCurrent_) {
            const bool was = recordTexts_;
            recordTexts_ = true;
            drawFrame();
            recordTexts_ = was;
        }
        return texts_;
    }

    // An event as the runner hands it on.
    void send(const input::Event& ev) {
        textsCurrent_ = false;
        const ui::KeyTable* keys = screen_->keyTable();
        if (ev.kind == input::Help && !(keys && keys->handles(ev)))
            screen_->showRules();
        else
            screen_->onEvent(ev);
    }

    bool done() const { return screen_->done(); }
    ui::MiniGameScreen& screen() { return *screen_; }
    const ui::MiniGameContext& context() const { return ctx_; }

    // FNV-1a over the canvas bytes. The canvas holds 32-bit pixels, read a
    // pixel at a time (its bytes in memory order) in this unoptimised build.
    std::uint64_t frameHash() {
        SDL_Surface* s = GameBench::get().canvas.canvas.surface;
        SDL_RenderFlush(ctx_.renderer);
        constexpr std::uint64_t kPrime = 1099511628211ull;
        std::uint64_t h = 1469598103934665603ull;
        const std::size_t n = static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
        std::size_t i = 0;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        const auto* words = static_cast<const std::uint32_t*>(s->pixels);
        for (; i + 4 <= n; i += 4) {
            const std::uint32_t w = words[i / 4];
            h = (h ^ (w & 0xFFu)) * kPrime;
            h = (h ^ ((w >> 8) & 0xFFu)) * kPrime;
            h = (h ^ ((w >> 16) & 0xFFu)) * kPrime;
            h = (h ^ (w >> 24)) * kPrime;
        }
#endif
        const auto* bytes = static_cast<const unsigned char*>(s->pixels);
        for (; i < n; ++i) h = (h ^ bytes[i]) * kPrime;
        return h;
    }

    std::uint32_t now = 1000;

private:
    ui::MiniGameContext ctx_;
    std::unique_ptr<ui::MiniGameScreen> screen_;
    bool recordTexts_ = false;
    bool textsCurrent_ = false;
    std::vector<std::string> texts_;
};

// Every id the factory builds, and a test name for each (ids are names).
inline std::vector<std::string> registeredGameIds() {
    std::vector<std::string> ids;
    for (const ui::MiniGameRegistration& row : ui::miniGameRegistrations()) ids.push_back(row.id);
    return ids;
}
inline std::string gameIdName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace testutil
