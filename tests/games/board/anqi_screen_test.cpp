// The dark-chess table: start-up checks, the first flip and the computer's
// pace, selecting, moving and capturing with their sounds, the result and
// its sounds, leaving, the reset button and the keyboard cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/board/anqi/anqi_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/scoped_language.h"

namespace anqi_screen_test {

using anqi::Cell;
using testutil::ev;

// Drives the dark-chess screen through taps, keys and a test clock, and reads back its board,
// sounds and texts. A test takes a started screen from table(), may replace the deal with
// position(), sends events and moves the computer on by raising now and calling update(). Cells
// run row by row, eight to a row, so cell 9 is column 2, row 2 in the move texts. In positions set
// by hand the player is red and black belongs to the computer.
class AnqiScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<ui::AnqiGame> {
protected:
    // The first update gives the screen the test clock's time. The sounds are cleared last, so
    // that a test's list holds only what its own events cause; calling table() again starts both
    // the screen and the list afresh.
    std::unique_ptr<ui::AnqiGame> table() {
        auto s = clocked();
        s->update(now);
        sounds.clear();
        return s;
    }
    // The centre of a board cell at 1280 x 720.
    static input::Event tapCell(int cell) {
        const ui::AnqiLayout l = ui::AnqiLayout::of(1280, 720);
        return ev(input::Tap, l.centreX(cell), l.centreY(cell));
    }
    // A position on the board: the player red, red to move unless told.
    static void position(ui::AnqiGame& s, const std::vector<std::pair<int, Cell>>& pieces, int toMove = anqi::kRed) {
        // Assigning a fresh Board drops the deal and its counters, so a test that needs another
        // quietMoves sets it after this call. The cells are written past the screen, which is why
        // refreshStatus() comes last.
        anqi::Board& b = s.boardForTests();
        b = anqi::Board{};
        for (const auto& [cell, c] : pieces) b.cells[static_cast<std::size_t>(cell)] = c;
        b.firstColour = anqi::kRed;
        b.sideToMove = toMove;
        s.refreshStatus();
    }
    // A face-up piece carries its colour in both colour fields. A face-down one, as in the
    // language test, has 0 in the first and its real colour in the third.
    static Cell red(int type) { return Cell{anqi::kRed, type, anqi::kRed, false}; }
    static Cell black(int type) { return Cell{anqi::kBlack, type, anqi::kBlack, false}; }
};

TEST_F(AnqiScreenTest, InitRefusesAMissingRendererAndASmallWindow) {
    struct Case {
        bool renderer;
        int w, h;
        const char* error;  // null: starts
    };
    // Each refused size misses one limit by a single pixel, 1023 of 1024 or 699 of 700, and the
    // last case sits on both limits. The renderer case has a large enough window, so its error can
    // only come from the renderer.
    const Case cases[] = {{false, 1280, 720, "ui.anqi.error.no_renderer"},
                          {true, 1023, 720, "ui.anqi.error.window_too_small"},
                          {true, 1280, 699, "ui.anqi.error.window_too_small"},
                          {true, 1024, 700, nullptr}};
    for (const Case& c : cases) {
        ui::MiniGameContext ctx = context(c.w, c.h);
        if (!c.renderer) ctx.renderer = nullptr;
        ui::AnqiGame s(ctx);
        std::string error;
        EXPECT_EQ(s.init(&error), c.error == nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(error, c.error ? ui::tr(c.error) : "");
    }
    auto s = started(1024, 700);
    EXPECT_EQ(ui::AnqiLayout::of(1024, 700).cell, 50);
    EXPECT_EQ(ui::AnqiLayout::of(1280, 720).y0, 222);
    // No colour is assigned before the first flip, so the status asks for one.
    EXPECT_EQ(s->debugState(), ui::tr("ui.anqi.status.pick_color"));
}

TEST_F(AnqiScreenTest, TheFirstFlipFixesColoursAndTheComputerAnswersAfter380Ms) {
    auto s = table();
    s->onEvent(tapCell(12));
    // The reference is read again after the computer's turn and must show the live board. Colours
    // are opposite numbers, so -b.firstColour is the computer's side.
    const anqi::Board& b = s->board();
    ASSERT_NE(b.firstColour, 0);
    EXPECT_EQ(b.sideToMove, -b.firstColour);
    EXPECT_EQ(sounds, std::vector<std::string>{"select"});
    EXPECT_TRUE(s->thinking());
    EXPECT_TRUE(s->continuous());
    // One Chinese character takes three bytes in UTF-8. Which piece the flip shows depends on the
    // deal, so only the verb is compared.
    EXPECT_EQ(s->lastMoveText().substr(0, 3), "翻");
    // Taps on the board are ignored while the computer thinks.
    s->onEvent(tapCell(0));
    EXPECT_TRUE(b.cells[0].faceDown);
    // The wait ends at exactly 380 ms: at 379 the computer still thinks, and one more millisecond
    // lets it move and hands the turn back.
    now += 379;
    s->update(now);
    EXPECT_TRUE(s->thinking());
    now += 1;
    s->update(now);
    EXPECT_FALSE(s->thinking());
    EXPECT_EQ(b.sideToMove, b.firstColour);
    EXPECT_EQ(s->debugState(), ui::tr("ui.anqi.status.your_turn"));
}

TEST_F(AnqiScreenTest, SelectMoveCaptureAndRefuseWithTheirSounds) {
    using namespace anqi;
    auto s = table();
    // The rook reaches its four neighbours: 1, 8 and 17 are empty and 10 holds the horse. The
    // black king and pawn keep that capture from ending the game, which would play a result sound.
    position(*s, {{9, red(kRook)}, {10, black(kHorse)}, {25, black(kKing)}, {31, black(kPawn)}, {0, red(kPawn)}});
    s->onEvent(tapCell(9));
    EXPECT_EQ(s->selected(), 9);
    EXPECT_EQ(s->targets().size(), 4u);
    s->onEvent(tapCell(25));  // an enemy piece out of reach
    EXPECT_EQ(s->selected(), -1);
    s->onEvent(tapCell(9));
    s->onEvent(tapCell(10));  // the horse
    EXPECT_EQ(s->board().cells[10], red(kRook));
    EXPECT_EQ(s->lastMoveText(), "车 2,2->3,2");
    EXPECT_EQ(sounds, (std::vector<std::string>{"select", "illegal", "select", "capture"}));

    s = table();
    position(*s, {{9, red(kRook)}, {25, black(kKing)}, {31, black(kPawn)}});
    s->onEvent(tapCell(9));
    s->onEvent(tapCell(20));  // empty, not a target: silent
    EXPECT_EQ(s->selected(), -1);
    s->onEvent(tapCell(9));
    s->onEvent(tapCell(17));
    // Only two selections and the move are heard; the tap on cell 20 between them cleared the
    // selection silently.
    EXPECT_EQ(sounds, (std::vector<std::string>{"select", "select", "move"}));

    // Confirm on an enemy piece clears the selection without a sound.
    s = table();
    position(*s, {{9, red(kRook)}, {25, black(kKing)}, {27, black(kPawn)}});
    s->onEvent(tapCell(9));
    s->onEvent(ev(input::Move, 0, 0, 1, 1));  // 9 -> 18: diagonal
    EXPECT_EQ(s->cursor(), 18);
    // Each axis stops on its own: the first step reaches 27 in the bottom row, and the other four
    // go on along it to 31.
    for (int i = 0; i < 5; ++i) s->onEvent(ev(input::Move, 0, 0, 1, 1));
    EXPECT_EQ(s->cursor(), 31) << "stops at the board's corner";
    // Only the sign of a step counts: -4 moves one column, from 31 to 22 together with the row
    // above.
    s->onEvent(ev(input::Move, 0, 0, -4, -1));
    EXPECT_EQ(s->cursor(), 22);
    s->onEvent(ev(input::Move, 0, 0, -1, 0));
    s->onEvent(ev(input::Move, 0, 0, 0, 1));
    EXPECT_EQ(s->cursor(), 29);
    s->onEvent(ev(input::Move, 0, 0, -1, -1));
    s->onEvent(ev(input::Move, 0, 0, -1, 1));
    EXPECT_EQ(s->cursor(), 27);
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->selected(), -1);
    // The tap on 9 made the one sound. An enemy piece out of reach is refused aloud when tapped,
    // but not when confirmed with the keys.
    EXPECT_EQ(sounds, std::vector<std::string>{"select"});
}

TEST_F(AnqiScreenTest, ResultsPlayTheirSoundsAndAnyKeyLeaves) {
    using namespace anqi;
    struct Case {
        const char* what;
        std::vector<std::pair<int, Cell>> pieces;
        int toMove;
        int tap1, tap2;  // the player's move, or -1 to let the computer move
        int quiet;
        const char* title;
        const char* reason;
        bool won;
        const char* sound;
    };
    // A side with no pieces left has no move, so taking the last one ends the game with the stuck
    // reason. In the draw case the rook steps from 0 to 8 without a capture and raises the quiet
    // count from 59 to 60.
    const Case cases[] = {
        {"the player takes the last piece", {{9, red(kRook)}, {10, black(kHorse)}}, kRed, 9, 10, 0,
         "ui.anqi.result.you_win", "ui.anqi.result.reason_stuck", true, "winSoft"},
        {"the computer takes the last piece", {{9, red(kPawn)}, {10, black(kRook)}}, kBlack, -1, -1, 0,
         "ui.anqi.result.computer_win", "ui.anqi.result.reason_stuck", false, "winSoft"},
        {"the sixtieth quiet move", {{0, red(kRook)}, {31, black(kRook)}}, kRed, 0, 8, 59, "ui.anqi.result.draw",
         "ui.anqi.result.reason_no_action", false, "drawSoft"},
    };
    for (const Case& c : cases) {
        auto s = table();
        position(*s, c.pieces, c.toMove);
        s->boardForTests().quietMoves = c.quiet;
        if (c.tap1 >= 0) {
            s->onEvent(tapCell(c.tap1));
            s->onEvent(tapCell(c.tap2));
        } else {
            // Black is to move here, so no event is sent: one update after the full thinking time
            // plays the computer's capture.
            now += ui::AnqiGame::kThinkMs;
            s->update(now);
        }
        ASSERT_TRUE(s->over()) << c.what;
        EXPECT_EQ(s->resultTitle(), ui::tr(c.title)) << c.what;
        EXPECT_EQ(s->resultReason(), ui::tr(c.reason)) << c.what;
        EXPECT_EQ(s->debugState(), ui::tr(c.title)) << c.what;
        EXPECT_EQ(s->won(), c.won) << c.what;
        EXPECT_EQ(sounds.back(), c.sound) << c.what;
        // The result stays on show until the next input; the end of the game alone does not leave
        // the screen.
        EXPECT_FALSE(s->done());
        // Even the reset button leaves once the result shows.
        s->onEvent(ev(input::Tap, 900, 410));
        EXPECT_TRUE(s->done()) << c.what;
    }
}

// The engine records what a move did; the screen words it in the player's
// language, also when the language changes after the move.
TEST_F(AnqiScreenTest, TheLastMoveIsWrittenInThePlayersLanguage) {
    using namespace anqi;
    auto s = table();
    position(*s, {{9, red(kRook)}, {10, black(kHorse)}, {12, Cell{0, kCannon, kBlack, true}}, {25, black(kKing)}});
    s->onEvent(tapCell(9));
    s->onEvent(tapCell(10));
    struct Case {
        const char* language;
        const char* step;
    };
    // The same move is read in four languages with no event in between, so the text has to be
    // built when asked for, not kept from the time of the move.
    const Case steps[] = {{"zh", "车 2,2->3,2"}, {"zh_tw", "車 2,2->3,2"}, {"en", "Moved a red Rook 2,2->3,2"},
                          {"ja", "車 2,2->3,2"}};
    for (const Case& c : steps) {
        testutil::ScopedLanguage language(c.language);
        EXPECT_EQ(s->lastMoveText(), c.step) << c.language;
    }
    // A flip names the piece it shows.
    s = table();
    // The cannon lies face down with only its real colour set, and the flip text must name that
    // colour. Cell 12 is 8 + 4, hence column 5, row 2.
    position(*s, {{12, Cell{0, kCannon, kBlack, true}}, {25, black(kKing)}, {0, red(kPawn)}});
    s->onEvent(tapCell(12));
    const Case flips[] = {{"zh", "翻炮 5,2"}, {"en", "Flipped a black Cannon at 5,2"}, {"ja", "5,2で炮をめくった"}};
    for (const Case& c : flips) {
        testutil::ScopedLanguage language(c.language);
        EXPECT_EQ(s->lastMoveText(), c.step) << c.language;
    }
}

TEST_F(AnqiScreenTest, ResetCancelsTheComputerAndBackLeavesAtOnce) {
    auto s = table();
    s->onEvent(tapCell(3));
    ASSERT_TRUE(s->thinking());
    s->onEvent(ev(input::Tap, 900, 410));  // reset
    EXPECT_FALSE(s->thinking());
    // Colour 0 means the new deal again waits for a first flip to assign the sides.
    EXPECT_EQ(s->board().firstColour, 0);
    EXPECT_EQ(s->lastMoveText(), "");
    EXPECT_EQ(s->cursor(), ui::AnqiGame::kStartCursor);
    s->onEvent(ev(input::Tap, 900, 350));  // rules
    EXPECT_TRUE(s->rulesOpen());
    // With the rules open Back closes only them; the next key then leaves the game, which does not
    // count as won.
    s->onEvent(ev(input::Back));
    EXPECT_FALSE(s->rulesOpen());
    EXPECT_FALSE(s->done());
    s->onEvent(ev(input::Start));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

TEST_F(AnqiScreenTest, DrawsEveryStateWithoutTouchingIt) {
    auto s = table();
    s->onEvent(tapCell(12));
    s->showRules();
    // The state is taken after the flip and with the rules open, so that drawing is the only step
    // between the two readings.
    const std::string before = s->debugState();
    s->render(canvas.renderer, text, 1280, 720);
    EXPECT_EQ(s->debugState(), before);
    EXPECT_TRUE(s->rulesOpen());
}

}  // namespace anqi_screen_test
