// The Jieqi screen: start-up refusals and the seeded deal, the computer's
// 380 ms pacing and its cancellation by a new deal, the result sounds, and
// leaving the game.
#include <gtest/gtest.h>

#include "games/board/jieqi/jieqi_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"

namespace jieqi_screen_test {

using testutil::ev;
using Fixture = testutil::CardScreenFixture<ui::JieqiGame>;

constexpr int cell(int row, int col) { return row * 9 + col; }

// Taps the intersection of a cell on the 1280 x 720 board.
void tapCell(ui::JieqiGame& s, int c) {
    // The size must match that of the screen under test, or the computed pixels would miss the
    // intended cell. Column gives x, row gives y.
    const ui::JieqiLayout L = ui::JieqiLayout::forSize(1280, 720);
    s.onEvent(ev(input::Tap, L.x(c % 9), L.y(c / 9)));
}

// The first tap selects the piece and the second moves it. Both are ignored while a computer move
// is due, so call this only on red's turn.
void play(ui::JieqiGame& s, jieqi::Move m) {
    tapCell(s, m.from);
    tapCell(s, m.to);
}

jieqi::Position kings(int red, int black, int toMove) {
    jieqi::Position p;
    p.cells[static_cast<std::size_t>(red)] = jieqi::Cell{jieqi::kRed, jieqi::kKing, false};
    p.cells[static_cast<std::size_t>(black)] = jieqi::Cell{jieqi::kBlack, jieqi::kKing, false};
    p.sideToMove = toMove;
    return p;
}

TEST(JieqiScreen, InitRefusesAndDealsFromTheSeed) {
    Fixture f(5, true);
    ui::JieqiGame small(f.context(1023, 720));
    std::string error;
    EXPECT_FALSE(small.init(&error));
    EXPECT_EQ(error, ui::lookupText("ui.jieqi.error.window_too_small"));

    auto a = f.started();
    auto b = f.started();
    // Compares hidden identities too, not just the visible board. Two screens from one fixture
    // deal alike, so neither uses up the other's random numbers.
    EXPECT_EQ(a->position().cells, b->position().cells);
    EXPECT_EQ(a->rng()->count(), 29u);
    EXPECT_EQ(a->debugState(), ui::lookupText("ui.jieqi.status.red_turn"));

    const ui::JieqiLayout L = ui::JieqiLayout::forSize(1280, 720);
    // The panel is as tall as the board's nine row gaps: 9 * 57 = 513.
    EXPECT_EQ(L.cell, 57);
    EXPECT_EQ(L.y0, 140);
    EXPECT_EQ(L.panelX, 548);
    EXPECT_EQ(L.panelW, 676);
    EXPECT_EQ(L.panelH, 513);
}

TEST(JieqiScreen, ComputerAnswersAfter380msEvenWithTheRulesOpen) {
    Fixture f(5, true);
    auto s = f.started();
    // Sets the screen's clock before the move. The reply is timed from here, so it falls due at
    // 1000 + 380 = 1380: not yet at 1379, but exactly at 1380.
    s->update(1000);
    play(*s, jieqi::legalMoves(s->position()).front());
    ASSERT_TRUE(s->aiPending());
    EXPECT_TRUE(s->continuous());
    EXPECT_EQ(s->position().sideToMove, jieqi::kBlack);
    // Taps on the board do nothing while the computer is due.
    const auto before = s->position().cells;
    tapCell(*s, cell(6, 0));
    EXPECT_EQ(s->selected(), -1);
    // Opening the rules during the wait must neither stop nor restart the delay.
    s->showRules();
    s->update(1379);
    EXPECT_EQ(s->position().sideToMove, jieqi::kBlack);
    s->update(1380);
    EXPECT_EQ(s->position().sideToMove, jieqi::kRed);
    EXPECT_FALSE(s->aiPending());
    EXPECT_NE(s->position().cells, before);
    // The deal took 29 draws, which leaves at most one for the computer's choice.
    EXPECT_LE(s->rng()->count(), 30u);
}

TEST(JieqiScreen, NewDealCancelsTheDueMove) {
    Fixture f(5, true);
    auto s = f.started();
    s->update(1000);
    play(*s, jieqi::legalMoves(s->position()).front());
    ASSERT_TRUE(s->aiPending());
    const ui::JieqiLayout L = ui::JieqiLayout::forSize(1280, 720);
    // This point in the side panel starts a new deal. The tap must work while the computer's move
    // is pending, unlike taps on the board.
    s->onEvent(ev(input::Tap, L.panelX + 40, L.panelY + 280));
    EXPECT_FALSE(s->aiPending());
    // Far beyond the old due time of 1380, so a move that had survived the new deal would be
    // played here and show up in the checks below.
    s->update(5000);
    EXPECT_EQ(s->position().sideToMove, jieqi::kRed);
    EXPECT_EQ(s->position().lastFrom, -1);
    EXPECT_EQ(s->rng()->count(), 58u);  // two deals, no computer draw
}

TEST(JieqiScreen, ResultSounds) {
    struct Case {
        const char* what;
        jieqi::Position start;
        jieqi::Move redMove;
        // True only when red wins. Black's win shares the winning sound, so the sound alone does
        // not tell who won.
        bool won;
        const char* title;
        const char* sound;
    };
    // Red takes the facing king.
    const jieqi::Position redWins = kings(cell(9, 4), cell(0, 4), jieqi::kRed);
    // A face-down piece leaves the back row open; black's rook takes the king.
    jieqi::Position blackWins = kings(cell(9, 3), cell(0, 5), jieqi::kRed);
    // This piece shields the red king from the rook on column 0. Once it moves to row 7, the
    // computer can take the king, and the test relies on it doing so.
    blackWins.cells[static_cast<std::size_t>(cell(9, 2))] = jieqi::Cell{jieqi::kRed, jieqi::kElephant, true};
    blackWins.cells[static_cast<std::size_t>(cell(9, 0))] = jieqi::Cell{jieqi::kBlack, jieqi::kRook, false};
    // The 80th ply without a capture.
    jieqi::Position draw = kings(cell(9, 3), cell(0, 5), jieqi::kRed);
    draw.pliesSinceCapture = 79;
    const Case cases[] = {
        {"red wins", redWins, {cell(9, 4), cell(0, 4)}, true, "ui.jieqi.result.red_win", "winSoft"},
        {"black wins", blackWins, {cell(9, 2), cell(7, 4)}, false, "ui.jieqi.result.black_win", "winSoft"},
        {"draw", draw, {cell(9, 3), cell(8, 3)}, false, "ui.jieqi.result.draw", "drawSoft"},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case keeps sounds of an earlier game out of the recorded list.
        Fixture f(5, true);
        auto s = f.started();
        // Replaces the dealt board, so it has to come after the start and before the taps.
        s->setPosition(c.start);
        s->update(1000);
        play(*s, c.redMove);
        // Past 1380, so black's reply has been played where one is needed. In the other two cases
        // red's move has already ended the game.
        s->update(2000);
        ASSERT_TRUE(s->over()) << c.what;
        EXPECT_EQ(s->won(), c.won) << c.what;
        EXPECT_EQ(s->resultTitle(), ui::lookupText(c.title)) << c.what;
        // Reading the last element of an empty list is undefined, so the test stops here if
        // nothing was played. Only the last sound is compared, since others may come before it.
        ASSERT_FALSE(f.sounds.empty());
        EXPECT_EQ(f.sounds.back(), c.sound) << c.what;
        // After the result any tap ends the game.
        s->onEvent(ev(input::Tap, 10, 700));
        EXPECT_TRUE(s->done()) << c.what;
    }
}

TEST(JieqiScreen, BackOrStartLeavesAsNotWon) {
    // Each key gets a new screen, because the first one is already finished after its event.
    // Leaving mid-game sets done without a win.
    for (int kind : {input::Back, input::Start}) {
        Fixture f(5, true);
        auto s = f.started();
        s->onEvent(ev(kind));
        EXPECT_TRUE(s->done());
        EXPECT_FALSE(s->won());
    }
}

}  // namespace jieqi_screen_test
