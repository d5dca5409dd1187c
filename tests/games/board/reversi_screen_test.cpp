// The Reversi table: start-up checks, the cell size, taps near a legal cell,
// white moving again when black cannot, the end's pause and sounds, the
// draw, leaving, and the debug line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/board/reversi/reversi_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"

namespace reversi_screen_test {

using testutil::ev;

// Screens built by this fixture read the time from its member now, so a test moves the clock by
// hand: it adds milliseconds to now and then calls update. The sounds played collect in the member
// sounds.
class ReversiScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<ui::ReversiGame> {
protected:
    // The first update runs before the sounds are cleared, so a test that compares the whole list
    // sees just what its own steps played.
    std::unique_ptr<ui::ReversiGame> table() {
        auto s = clocked();
        s->update(now);
        sounds.clear();
        return s;
    }
    // Reads eight strings of at least eight characters, top row first, into the row * 8 + column
    // order of the board. A character other than 'b' or 'w' gives an empty cell.
    static reversi::Board parse(const std::vector<std::string>& rows) {
        reversi::Board b{};
        for (std::size_t r = 0; r < 8; ++r)
            for (std::size_t c = 0; c < 8; ++c)
                b[r * 8 + c] = rows[r][c] == 'b' ? reversi::kBlack : rows[r][c] == 'w' ? reversi::kWhite : 0;
        return b;
    }
};

TEST_F(ReversiScreenTest, InitRefusesAMissingRendererAndASmallWindow) {
    struct Case {
        bool renderer;
        int w, h;
        const char* error;
    };
    // Each refused size is one pixel short in one direction, and 1024 x 700 is the smallest that
    // passes. The case without a renderer has a good size, so the size cannot be what refuses it.
    // A null error means init succeeds and leaves the string empty.
    const Case cases[] = {{false, 1280, 720, "ui.reversi.error.no_renderer"},
                          {true, 1023, 720, "ui.reversi.error.window_too_small"},
                          {true, 1280, 699, "ui.reversi.error.window_too_small"},
                          {true, 1024, 700, nullptr}};
    for (const Case& c : cases) {
        ui::MiniGameContext ctx = context(c.w, c.h);
        if (!c.renderer) ctx.renderer = nullptr;
        ui::ReversiGame s(ctx);
        std::string error;
        EXPECT_EQ(s.init(&error), c.error == nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(error, c.error ? ui::tr(c.error) : "");
    }
    // The size is computed without a screen, so it also has a value for 800 x 400, a window that
    // init refuses.
    const int sizes[][3] = {{1280, 720, 67}, {1024, 700, 40}, {800, 400, 28}, {2000, 1600, 70}};
    for (const auto& z : sizes) EXPECT_EQ(ui::ReversiGame::cellSize(z[0], z[1]), z[2]) << z[0] << "x" << z[1];
}

TEST_F(ReversiScreenTest, ATapWithinSevenTenthsOfACellPlacesOnTheLegalCell) {
    auto s = table();
    // (2,2) is not legal; its right edge lies within 0.7 cells of (2,3)'s centre.
    s->onEvent(ev(input::Tap, 200, 280));
    // The cells are 67 pixels wide at 1280 x 720 and the board starts at (64, 112), so the centre
    // of (2,3) is near (298, 279). A tap at x = 200 is 98 pixels away, beyond the limit of about
    // 47, and just moves the cursor to the tapped cell; x = 260 is 38 away and places.
    EXPECT_EQ(s->blackCount(), 2) << "too far from any legal cell";
    EXPECT_EQ(s->cursorRow(), 2);
    EXPECT_EQ(s->cursorColumn(), 2);
    s->onEvent(ev(input::Tap, 260, 280));
    EXPECT_EQ(s->board()[2 * 8 + 3], reversi::kBlack);
    // The new stone turns the white one on (3,3): black goes from 2 to 4 and white from 2 to 1.
    EXPECT_EQ(s->blackCount(), 4);
    EXPECT_EQ(s->whiteCount(), 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"stonePlace"});
    EXPECT_TRUE(s->aiPending());
    EXPECT_EQ(s->debugState(),
              ui::trFormat("ui.reversi.tpl.title_black_white", std::string("4"), std::string("1"),
                           std::string(ui::tr("ui.reversi.status.ai_thinking"))));
    // Black's placements wait while white thinks.
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->blackCount(), 4);
    // White answers 500 ms after black's stone, so 499 ms must change nothing. Its reply adds the
    // sixth stone.
    now += 499;
    s->update(now);
    EXPECT_EQ(s->turn(), reversi::kWhite);
    now += 1;
    s->update(now);
    EXPECT_EQ(s->turn(), reversi::kBlack);
    EXPECT_EQ(s->blackCount() + s->whiteCount(), 6);
}

// Black's places are dotted while the game is on, white's turn included.
TEST_F(ReversiScreenTest, BlacksPlacesShowOnWhitesTurnToo) {
    auto s = table();
    const int c = ui::ReversiGame::cellSize(1280, 720);
    const auto dotAt = [&](int row, int column) {
        s->render(canvas.renderer, text, 1280, 720);
        return canvas.pixel(64 + column * c + c / 2, 112 + row * c + c / 2) & 0xFFFFFFu;
    };
    // All three channels are equal, so the comparison does not depend on their order in the pixel.
    constexpr Uint32 kDot = 0x303030u;  // RGB (48, 48, 48)
    EXPECT_EQ(dotAt(2, 3), kDot);  // black to place
    s->placePlayerStone(2, 3);
    ASSERT_EQ(s->turn(), reversi::kWhite);
    ASSERT_TRUE(s->aiPending());
    // The legal cells are computed for black although white is on turn, because those are the dots
    // expected on the board.
    const std::vector<reversi::Move> places = reversi::legalMoves(s->board(), reversi::kBlack);
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(dotAt(places.front().row, places.front().column), kDot) << "no dot on white's turn";
}

TEST_F(ReversiScreenTest, WhitePlaysAgainWhenBlackCannotAndTheEndWaits) {
    auto s = table();
    // Black's stone on (3,2) turns (3,1) and leaves white two moves, (0,2) and (7,2). Whichever
    // white takes first, black has no reply, so white takes the other after another 500 ms. That
    // leaves three black stones in row 3 and three white ones in each of rows 0 and 7, the 3 - 6
    // checked below.
    s->setBoardForTests(parse({"wb......", "........", "........", "bw......", "........", "........", "........",
                               "wb......"}));
    s->placePlayerStone(3, 2);
    ASSERT_EQ(s->turn(), reversi::kWhite);
    now += 500;
    s->update(now);
    EXPECT_EQ(s->statusText(), ui::tr("ui.reversi.status.black_no_move"));
    EXPECT_EQ(s->statusColour(), ui::theme::highlight);
    EXPECT_TRUE(s->aiPending());
    EXPECT_EQ(s->turn(), reversi::kWhite);
    now += 500;
    s->update(now);
    EXPECT_TRUE(s->endPending());
    EXPECT_EQ(s->statusText(), ui::tr("ui.reversi.status.both_no_move"));
    EXPECT_FALSE(s->over());
    // The game is not over as soon as neither side can move: the last position stays up for 500 ms
    // before the result and its sound.
    now += 499;
    s->update(now);
    EXPECT_FALSE(s->over());
    now += 1;
    s->update(now);
    ASSERT_TRUE(s->over());
    EXPECT_EQ(s->resultText(), ui::tr("ui.reversi.result.ai_win"));
    EXPECT_FALSE(s->won());
    EXPECT_EQ(sounds.back(), "loseSoft");
    EXPECT_EQ(s->scoreText(),
              std::string(ui::tr("ui.reversi.log.final_score")) + "3 - 6" + ui::tr("ui.reversi.label.white"));
    // The result leaves by itself two seconds later.
    now += 1999;
    s->update(now);
    EXPECT_FALSE(s->done());
    now += 1;
    s->update(now);
    EXPECT_TRUE(s->done());
}

TEST_F(ReversiScreenTest, EvenCountsDrawAndMoreBlackWins) {
    struct Case {
        int blackStones;
        const char* result;
        bool won;
        const char* sound;
    };
    const Case cases[] = {{32, "ui.reversi.result.draw", false, "drawSoft"},
                          {33, "ui.reversi.result.you_win", true, "winSoft"},
                          {31, "ui.reversi.result.ai_win", false, "loseSoft"}};
    for (const Case& c : cases) {
        auto s = table();
        // Just the counts matter here, so the stones are filled in by index. Calling finishGame
        // directly skips the pause before the result.
        reversi::Board full{};
        for (int i = 0; i < 64; ++i) full[static_cast<std::size_t>(i)] = i < c.blackStones ? reversi::kBlack : reversi::kWhite;
        s->setBoardForTests(full);
        s->finishGame();
        EXPECT_EQ(s->resultText(), ui::tr(c.result));
        EXPECT_EQ(s->won(), c.won);
        EXPECT_EQ(sounds.back(), c.sound);
        EXPECT_EQ(s->statusText(), s->resultText());
        s->render(canvas.renderer, text, 1280, 720);
        // The point lies left of the board, so a tap need not hit a cell to close the result.
        s->onEvent(ev(input::Tap, 10, 700));
        EXPECT_TRUE(s->done());
    }
}

TEST_F(ReversiScreenTest, BackLeavesAtOnceAndTheRulesCloseFirst) {
    auto s = table();
    s->showRules();
    s->render(canvas.renderer, text, 1280, 720);
    s->onEvent(ev(input::Back));
    EXPECT_FALSE(s->rulesOpen());
    EXPECT_FALSE(s->done());
    // Arrow keys move the cursor; Confirm on an illegal cell snaps it back.
    s->onEvent(ev(input::Move, 0, 0, 1, 1));
    EXPECT_EQ(s->cursorRow(), 3);
    EXPECT_EQ(s->cursorColumn(), 4);
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->blackCount(), 2);
    EXPECT_TRUE(s->cursorRow() != 3 || s->cursorColumn() != 4);
    s->onEvent(ev(input::Start));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

}  // namespace reversi_screen_test
