#pragma once
// A mahjong table screen under test: built from a seed and switches on the
// card-screen fixture's renderer, with a fake clock, frames and input events.
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "games/mahjong/common/table_core.h"
#include "support/card_screen_fixture.h"

namespace testutil {

template <class Screen>
struct MahjongScreenTable {
    CardScreenFixture<Screen> fixture;
    std::uint32_t now = 1000;
    std::unique_ptr<Screen> screen;

    MahjongScreenTable(int seed, ui::MahjongSwitches switches, bool labList = true, int contextTarget = 0)
        : fixture(seed, labList) {
        ui::MiniGameContext context = fixture.context();
        context.target = contextTarget;
        screen = std::make_unique<Screen>(context, switches);
        screen->setClockSource([this] { return now; });
        std::string error;
        EXPECT_TRUE(screen->init(&error)) << error;
    }
    void frame(std::uint32_t step = 100, int w = 1280, int h = 720) {
        now += step;
        screen->update(now);
        screen->render(fixture.canvas.renderer, fixture.text, w, h);
    }
    // Frames until the dice and the deal are over.
    void toPlay() {
        for (int i = 0; i < 60 && screen->screenPhase() != 2; ++i) frame(300);
        ASSERT_EQ(screen->screenPhase(), 2);
    }
    void send(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) {
        input::Event e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.dx = dx;
        e.dy = dy;
        screen->onEvent(e);
    }
    std::string text() const { return mahjong::describeTable(screen->state()); }
};

}  // namespace testutil
