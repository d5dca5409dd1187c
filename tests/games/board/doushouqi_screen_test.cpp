// The animal-chess screen: who loses a broken rule, how a computer left with
// only forbidden moves or none is judged, the pause before its answer, and
// the input mapping's edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/board/doushouqi/doushouqi_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/doushouqi_positions.h"

namespace doushouqi::screen_test {

using fixtures::Placed;
using fixtures::position;
using ui::DouShouQiScreen;

input::Event tapAt(int x, int y) { return input::Event{input::Tap, x, y, 0, 0}; }
input::Event key(int kind) { return input::Event{kind, 0, 0, 0, 0}; }
input::Event direction(int dx, int dy) { return input::Event{input::Move, 0, 0, dx, dy}; }

std::string tr(const char* key) { return ui::trString(key); }

class DouShouQiScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<DouShouQiScreen> {
protected:
    std::unique_ptr<DouShouQiScreen> table(State s) {
        auto screen = clocked();
        screen->searchParams().nodeLimit = 3000;
        screen->state() = std::move(s);
        sounds.clear();
        return screen;
    }
    // The player's move by two taps on the board.
    static void play(DouShouQiScreen& s, int fr, int fc, int tr, int tc) {
        s.onEvent(tapAt(90 + 68 * fc, 88 + 68 * fr));
        s.onEvent(tapAt(90 + 68 * tc, 88 + 68 * tr));
    }
    bool heard(const std::string& name) const { return std::find(sounds.begin(), sounds.end(), name) != sounds.end(); }
};

// A side's history of one piece shuttling along `cells` (the last is where it
// stands).
std::vector<HistoryEntry> walk(int owner, int kind, const std::vector<std::pair<int, int>>& cells) {
    std::vector<HistoryEntry> h;
    for (std::size_t i = 1; i < cells.size(); ++i)
        h.push_back(HistoryEntry{static_cast<std::uint8_t>(pieceId(owner, kind)), static_cast<std::uint8_t>(kind),
                                 static_cast<std::uint8_t>(cells[i - 1].first),
                                 static_cast<std::uint8_t>(cells[i - 1].second),
                                 static_cast<std::uint8_t>(cells[i].first), static_cast<std::uint8_t>(cells[i].second),
                                 0});
    return h;
}

Board moved(Board b, int fr, int fc, int tr, int tc) {
    b[static_cast<std::size_t>(cellIndex(tr, tc))] = b[static_cast<std::size_t>(cellIndex(fr, fc))];
    b[static_cast<std::size_t>(cellIndex(fr, fc))] = 0;
    return b;
}

TEST_F(DouShouQiScreenTest, InitNeedsTheFullCanvas) {
    DouShouQiScreen narrow(context(1239, 720));
    std::string error;
    EXPECT_FALSE(narrow.init(&error));
    EXPECT_EQ(error, tr("ui.doushouqi.error.res_1280"));
    DouShouQiScreen low(context(1280, 713));
    EXPECT_FALSE(low.init(nullptr));
    auto s = started();
    EXPECT_EQ(s->cursor(), (std::pair<int, int>{6, 0}));
    EXPECT_EQ(s->logLine(), tr("ui.doushouqi.tip.select_move"));
}

TEST_F(DouShouQiScreenTest, PlayersBrokenRuleOrThirdRepetitionLoses) {
    // 7-3: the dog's fourth arrival on (2,0) within its last moves.
    std::vector<std::pair<int, int>> pendulum = {{2, 0}};
    for (int i = 0; i < 7; ++i) pendulum.push_back(i % 2 == 0 ? std::pair{2, 1} : std::pair{2, 0});
    State shuttle = position({{1, kDog, 2, 1}, {2, kElephant, 8, 6}});
    shuttle.history[1] = walk(1, kDog, pendulum);
    auto s = table(shuttle);
    play(*s, 2, 1, 2, 0);
    ASSERT_TRUE(s->gameOver());
    EXPECT_FALSE(s->won());
    const std::string cell = ui::trFormat("ui.doushouqi.tpl.round_prefix_row_col_column", "3", "1");
    EXPECT_EQ(s->status(), ui::replaceAll(ui::replaceAll(tr("ui.doushouqi.log.ban_7_3"), "{piece}",
                                                         DouShouQiScreen::pieceName(kDog)),
                                          "{cell}", cell));
    EXPECT_EQ(s->logLine(), s->status());
    EXPECT_TRUE(heard("illegal"));
    EXPECT_EQ(sounds.back(), "lose");
    EXPECT_EQ(s->debugState(), tr("ui.doushouqi.result.forbidden"));

    // The opening position after the elephant's step has occurred twice.
    State opening;
    opening.repetitionCounts[positionKey(moved(opening.board, 6, 0, 5, 0), 2)] = 2;
    auto t = table(opening);
    play(*t, 6, 0, 5, 0);
    ASSERT_TRUE(t->gameOver());
    EXPECT_FALSE(t->won());
    EXPECT_EQ(t->status(),
              ui::replaceAll(tr("ui.doushouqi.log.ban_triple"), "{piece}", DouShouQiScreen::pieceName(kElephant)));
    EXPECT_FALSE(t->aiPending());
}

// The computer's rat may only go back inside the five cells it has walked for
// 17 moves, and each step of its cat would repeat a position a third time.
TEST_F(DouShouQiScreenTest, ComputerWithOnlyForbiddenMovesLosesWithItsReasons) {
    std::vector<std::pair<int, int>> square = {{0, 1}};
    const std::pair<int, int> round[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 17; ++i) square.push_back(round[i % 4]);
    State s = position({{2, kRat, 0, 0}, {2, kCat, 0, 6}, {1, kElephant, 8, 6}});
    s.history[2] = walk(2, kRat, square);
    const Board afterPlayer = moved(s.board, 8, 6, 7, 6);
    for (const auto& [r, c] : {std::pair{1, 6}, std::pair{0, 5}})
        s.repetitionCounts[positionKey(moved(afterPlayer, 0, 6, r, c), 1)] = 2;
    auto screen = table(s);
    play(*screen, 8, 6, 7, 6);
    ASSERT_TRUE(screen->aiPending());
    screen->update(now + 400);
    ASSERT_TRUE(screen->gameOver());
    EXPECT_TRUE(screen->won());
    EXPECT_EQ(screen->status(), ui::replaceAll(tr("ui.doushouqi.status.ai_all_forbidden"), "{rules}",
                                               "17-5、" + tr("ui.doushouqi.label.triple")));
    EXPECT_EQ(screen->logLine(), screen->status());
    EXPECT_EQ(sounds.back(), "win");
    // Nothing was played for the computer.
    EXPECT_EQ(screen->state().board, afterPlayer);
}

TEST_F(DouShouQiScreenTest, ComputerWithoutAnyMoveLosesWithoutAStatus) {
    auto screen = table(position({{2, kRat, 0, 0}, {1, kCat, 0, 1}, {1, kDog, 1, 0}, {1, kTiger, 8, 0}}));
    play(*screen, 8, 0, 7, 0);
    screen->update(now + 400);
    ASSERT_TRUE(screen->gameOver());
    EXPECT_TRUE(screen->won());
    EXPECT_TRUE(screen->status().empty());
    EXPECT_EQ(screen->debugState(), tr("ui.doushouqi.result.win"));
}

// The cat steps into the corner; every computer move but the wolf's step
// beside it would repeat a position a third time, and after that step the
// cat has nowhere to go.
TEST_F(DouShouQiScreenTest, PlayerWithoutMovesAfterTheReplyLoses) {
    State s = position({{1, kCat, 7, 6}, {2, kDog, 8, 5}, {2, kWolf, 6, 6}});
    const Board afterPlayer = moved(s.board, 7, 6, 8, 6);
    for (const Move& m : allMoves(afterPlayer, 2))
        if (!(m == Move::of(6, 6, 7, 6)))
            s.repetitionCounts[positionKey(moved(afterPlayer, m.fromRow, m.fromColumn, m.toRow, m.toColumn), 1)] = 2;
    auto screen = table(s);
    play(*screen, 7, 6, 8, 6);
    screen->update(now + 400);
    ASSERT_TRUE(screen->gameOver());
    EXPECT_FALSE(screen->won());
    EXPECT_TRUE(screen->status().empty());
    EXPECT_EQ(screen->state().board, moved(afterPlayer, 6, 6, 7, 6));
    EXPECT_EQ(sounds.back(), "lose");
}

TEST_F(DouShouQiScreenTest, InputWaitsForTheComputer) {
    auto s = table(State());
    play(*s, 6, 0, 5, 0);
    ASSERT_TRUE(s->aiPending());
    EXPECT_TRUE(s->aiThinking());
    EXPECT_FALSE(s->cursorShown());
    EXPECT_EQ(s->logLine(), tr("ui.doushouqi.log.you_moved"));
    const std::pair<int, int> cursor = s->cursor();
    const Board board = s->state().board;
    for (const input::Event& e : {tapAt(90, 564), key(input::Confirm), direction(1, 0), key(input::Back), key(input::Tab)})
        s->onEvent(e);
    EXPECT_EQ(s->cursor(), cursor);
    EXPECT_FALSE(s->selected());
    EXPECT_FALSE(s->done());
    EXPECT_FALSE(s->rulesOpen());
    s->update(now + 399);
    EXPECT_EQ(s->state().board, board);
    s->update(now + 400);
    EXPECT_FALSE(s->aiPending());
    EXPECT_FALSE(s->aiThinking());
    EXPECT_TRUE(s->cursorShown());
    EXPECT_EQ(s->state().sideToMove, 1);
    EXPECT_EQ(s->state().history[2].size(), 1u);
    EXPECT_TRUE(heard("aiMove") || heard("capture"));
}

// H opens the rules page over the computer's pause, whether the key table
// takes it or the runner hands it to showRules; the computer still moves
// when its pause is over, under the page, which stays open.
TEST_F(DouShouQiScreenTest, HelpOpensTheRulesOverTheComputersPause) {
    for (const bool byTable : {true, false}) {
        SCOPED_TRACE(byTable ? "H through the key table" : "H through showRules");
        auto s = table(State());
        play(*s, 6, 0, 5, 0);
        ASSERT_TRUE(s->aiPending());
        const Board board = s->state().board;
        const ui::KeyTable* keys = s->keyTable();
        ASSERT_NE(keys, nullptr);
        EXPECT_TRUE(keys->handles(key(input::Help)));
        if (byTable)
            s->onEvent(key(input::Help));
        else
            EXPECT_TRUE(s->showRules());
        ASSERT_TRUE(s->rulesOpen());
        EXPECT_TRUE(s->aiPending());
        s->update(now + 399);
        EXPECT_EQ(s->state().board, board);
        s->update(now + 400);
        EXPECT_FALSE(s->aiPending());
        EXPECT_EQ(s->state().history[2].size(), 1u);
        EXPECT_NE(s->state().board, board);
        EXPECT_TRUE(s->rulesOpen());
        s->onEvent(key(input::Confirm));
        EXPECT_FALSE(s->rulesOpen());
        EXPECT_EQ(s->state().sideToMove, 1);
        EXPECT_FALSE(s->done());
    }
}

TEST_F(DouShouQiScreenTest, GapTapsAndEmptyDirectionsDoNothing) {
    auto s = table(State());
    s->onEvent(tapAt(90, 496));  // the elephant at (6,0)
    ASSERT_TRUE(s->selected());
    s->onEvent(key(input::Back));
    ASSERT_FALSE(s->selected());
    sounds.clear();
    const std::pair<int, int> cursor = s->cursor();
    for (const int x : {532, 560, 613}) s->onEvent(tapAt(x, 300));
    s->onEvent(tapAt(900, 450));  // the panel outside its buttons
    EXPECT_EQ(s->cursor(), cursor);
    EXPECT_FALSE(s->selected());
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(s->rulesOpen());
    EXPECT_FALSE(s->done());

    // From the elephant at (6,0): nothing lies to the left; down goes to the
    // tiger at (8,0), and from there nothing lies further down.
    s->onEvent(direction(-1, 0));
    EXPECT_EQ(s->cursor(), (std::pair<int, int>{6, 0}));
    s->onEvent(direction(0, 1));
    EXPECT_EQ(s->cursor(), (std::pair<int, int>{8, 0}));
    s->onEvent(direction(0, 1));
    EXPECT_EQ(s->cursor(), (std::pair<int, int>{8, 0}));
}

TEST_F(DouShouQiScreenTest, SelectionAndBack) {
    auto s = table(State());
    s->actAt(6, 0);
    s->actAt(6, 0);  // the selected piece again stays selected
    EXPECT_TRUE(s->selected());
    EXPECT_EQ(sounds, (std::vector<std::string>{"select", "select"}));
    s->actAt(0, 0);  // neither a target nor the player's piece
    EXPECT_FALSE(s->selected());
    EXPECT_EQ(sounds.back(), "illegal");
    s->actAt(6, 0);
    s->onEvent(key(input::Back));
    EXPECT_FALSE(s->selected());
    EXPECT_FALSE(s->done());
    s->onEvent(key(input::Back));
    EXPECT_TRUE(s->done());
}

TEST_F(DouShouQiScreenTest, ACaptureIsLoggedWithThePiecesName) {
    auto s = table(position({{1, kCat, 6, 3}, {2, kRat, 5, 3}, {2, kElephant, 0, 6}}));
    play(*s, 6, 3, 5, 3);
    EXPECT_EQ(s->logLine(), tr("ui.doushouqi.log.you_ate") + DouShouQiScreen::pieceName(kRat));
    EXPECT_TRUE(heard("capture"));
}

TEST_F(DouShouQiScreenTest, ResultDialogAgainAndExit) {
    auto s = table(position({{1, kCat, 0, 2}, {2, kElephant, 4, 6}}));
    play(*s, 0, 2, 0, 3);  // into the den
    ASSERT_TRUE(s->gameOver());
    EXPECT_TRUE(s->won());
    s->onEvent(direction(1, 0));
    EXPECT_EQ(s->resultFocus(), 1);
    s->onEvent(direction(-1, 0));
    s->onEvent(key(input::Confirm));
    EXPECT_FALSE(s->gameOver());  // again: a new game
    EXPECT_EQ(s->state().history[1].size(), 0u);
    auto t = table(position({{1, kCat, 0, 2}, {2, kElephant, 4, 6}}));
    play(*t, 0, 2, 0, 3);
    t->onEvent(tapAt(640 + 100, 360 + 100));
    EXPECT_TRUE(t->done());
}

}  // namespace doushouqi::screen_test
