// The chess screen: init limits, the player's turn and the computer's paced
// answer, promotion, every way a game ends, and what Back, Confirm and taps
// do in each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/board/chess/chess_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/chess_fen.h"

namespace chess::screen_test {

using ui::ChessGame;

input::Event tapAt(int x, int y) { return input::Event{input::Tap, x, y, 0, 0}; }
input::Event key(int kind) { return input::Event{kind, 0, 0, 0, 0}; }
input::Event direction(int dx, int dy) { return input::Event{input::Move, 0, 0, dx, dy}; }
// The centre of a square at 1280x720 (66-pixel cells from (64, 112)).
input::Event tapSquare(int sq) { return tapAt(64 + (sq % 8) * 66 + 33, 112 + (sq / 8) * 66 + 33); }
int sq(const char* name) { return (8 - (name[1] - '0')) * 8 + (name[0] - 'a'); }
std::string tr(const char* key) { return ui::trString(key); }

class ChessScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<ChessGame> {
protected:
    std::unique_ptr<ChessGame> at(const std::string& fen) {
        auto s = clocked();
        s->position() = chess_test::fromFen(fen);
        sounds.clear();
        return s;
    }
    void play(ChessGame& s, const char* from, const char* to) {
        s.onEvent(tapSquare(sq(from)));
        s.onEvent(tapSquare(sq(to)));
    }
    // Runs frames until the computer has answered.
    void answer(ChessGame& s) {
        ASSERT_TRUE(s.aiPending());
        now = s.aiDue();
        s.update(now);
        ASSERT_FALSE(s.aiPending());
    }
};

TEST_F(ChessScreenTest, InitChecksTheContext) {
    struct Case {
        int w, h;
        bool renderer;
        const char* error;  // null: init succeeds
    } cases[] = {
        {1023, 720, true, "ui.chess.error.window_too_small"},
        {1280, 699, true, "ui.chess.error.window_too_small"},
        {1024, 700, true, nullptr},
        {1280, 720, false, "ui.chess.error.no_renderer"},
    };
    for (const Case& c : cases) {
        ui::MiniGameContext ctx = context(c.w, c.h);
        if (!c.renderer) ctx.textCache = nullptr;
        ChessGame s(ctx);
        std::string error;
        EXPECT_EQ(s.init(&error), c.error == nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(error, c.error ? tr(c.error) : "") << c.w << "x" << c.h;
    }
    auto s = started();
    EXPECT_EQ(s->cursor(), 52);
    EXPECT_EQ(s->debugState(), tr("ui.chess.status.your_turn"));
}

TEST_F(ChessScreenTest, PlayerMoveThenPacedComputerAnswer) {
    auto s = clocked();
    sounds.clear();
    s->onEvent(tapSquare(sq("e2")));
    EXPECT_EQ(s->selected(), sq("e2"));
    EXPECT_EQ(s->selectedMoves().size(), 2u);
    // Tapping the selected piece again keeps it and plays "select" again.
    s->onEvent(tapSquare(sq("e2")));
    EXPECT_EQ(s->selected(), sq("e2"));
    EXPECT_EQ(sounds, (std::vector<std::string>{"select", "select"}));
    // A black piece that is no target clears the selection.
    s->onEvent(tapSquare(sq("e7")));
    EXPECT_EQ(s->selected(), -1);
    play(*s, "e2", "e4");
    EXPECT_EQ(s->lastMoveText(), "e2-e4");
    EXPECT_EQ(sounds.back(), "move");
    ASSERT_TRUE(s->aiPending());
    EXPECT_EQ(s->aiDue(), now + 550);
    EXPECT_EQ(s->debugState(), tr("ui.chess.status.ai_thinking"));
    // While the computer thinks Confirm does nothing, arrows still move the cursor.
    const Board before = s->position();
    s->onEvent(direction(-1, 0));
    EXPECT_EQ(s->cursor(), sq("d4"));
    s->onEvent(key(input::Confirm));
    s->onEvent(tapSquare(sq("d2")));
    EXPECT_EQ(s->cursor(), sq("d2"));
    EXPECT_EQ(s->selected(), -1);
    s->update(now + 549);
    EXPECT_TRUE(s->aiPending());
    EXPECT_EQ(s->position(), before);
    answer(*s);
    EXPECT_EQ(s->position().side, kWhite);
    EXPECT_EQ(sounds.back(), "move");
    EXPECT_EQ(s->debugState(), tr("ui.chess.status.your_turn"));
}

TEST_F(ChessScreenTest, CaptureSoundsAndCheckStatus) {
    struct Case {
        const char* fen;
        const char *from, *to;
        const char* sound;
    } cases[] = {
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", "capture"},  // en passant
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", "capture"},
        {"4k2r/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", "move"},  // castling
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e3", "move"},
    };
    for (const Case& c : cases) {
        auto s = at(c.fen);
        play(*s, c.from, c.to);
        ASSERT_FALSE(sounds.empty()) << c.fen;
        EXPECT_EQ(sounds.back(), c.sound) << c.fen;
    }
    auto s = at("4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
    s->afterMove();
    EXPECT_EQ(s->debugState(), tr("ui.chess.status.check"));
}

TEST_F(ChessScreenTest, PromotionDialog) {
    auto s = at("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    play(*s, "a7", "a8");
    ASSERT_TRUE(s->promotionOpen());
    EXPECT_EQ(s->promotionChoice(), 0);
    s->onEvent(direction(-1, 0));
    EXPECT_EQ(s->promotionChoice(), 3);  // left from the queen: the knight
    s->onEvent(direction(1, 0));
    EXPECT_EQ(s->promotionChoice(), 0);
    // Back only cancels the dialog.
    s->onEvent(key(input::Back));
    EXPECT_FALSE(s->promotionOpen());
    EXPECT_FALSE(s->done());
    EXPECT_EQ(s->selected(), -1);
    // A tap on the rook's box plays the promotion to a rook.
    play(*s, "a7", "a8");
    const SDL_Rect rook = ui::ChessLayout::promotionBox(1280, 720, 1);
    s->onEvent(tapAt(rook.x + 5, rook.y + 5));
    EXPECT_FALSE(s->promotionOpen());
    EXPECT_EQ(s->position().cells[0], kRook);
    EXPECT_EQ(s->lastMoveText(), "a7-a8=R");
}

TEST_F(ChessScreenTest, EveryEnding) {
    struct Case {
        const char* fen;
        const char* result;
        bool won;
        const char* sound;
    } cases[] = {
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "ui.chess.result.draw", false, "drawSoft"},      // stalemate
        {"R6k/8/6K1/8/8/8/8/8 b - - 0 1", "ui.chess.result.you_win", true, "winSoft"},      // black mated
        {"8/8/8/8/8/6k1/6q1/7K w - - 0 1", "ui.chess.result.ai_win", false, "loseSoft"},   // white mated
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 100 1", "ui.chess.result.draw", false, "drawSoft"},  // fifty moves
        {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", "ui.chess.result.draw", false, "drawSoft"},    // material
    };
    for (const Case& c : cases) {
        auto s = at(c.fen);
        s->afterMove();
        ASSERT_TRUE(s->over()) << c.fen;
        EXPECT_EQ(s->resultText(), tr(c.result)) << c.fen;
        EXPECT_EQ(s->debugState(), tr(c.result)) << c.fen;
        EXPECT_EQ(s->won(), c.won) << c.fen;
        EXPECT_EQ(sounds.back(), c.sound) << c.fen;
        // The screen leaves by itself 2.2 s later.
        s->update(now + 2199);
        EXPECT_FALSE(s->done());
        s->update(now + 2200);
        EXPECT_TRUE(s->done());
        EXPECT_EQ(s->won(), c.won);
    }
}

TEST_F(ChessScreenTest, ComputerMatesOnItsTurn) {
    // Black mates in one or two (the computer ties the two); white answers
    // with its first legal move until the computer picks a mate in one.
    auto s = at("8/8/8/8/8/5qk1/8/7K b - - 0 1");
    s->afterMove();
    for (int turn = 0; turn < 20 && !s->over(); ++turn) {
        answer(*s);
        if (!s->over()) s->playerMove(legalMoves(s->position()).front());
    }
    ASSERT_TRUE(s->over());
    EXPECT_FALSE(s->won());
    EXPECT_EQ(s->resultText(), tr("ui.chess.result.ai_win"));
    EXPECT_EQ(sounds.back(), "loseSoft");
}

TEST_F(ChessScreenTest, BackRulesAndExit) {
    auto s = clocked();
    EXPECT_TRUE(s->showRules());
    s->onEvent(key(input::Back));
    EXPECT_FALSE(s->rulesOpen());
    EXPECT_FALSE(s->done());
    // The rules button, then a tap inside the page leaves it open, outside closes.
    const SDL_Rect rules = ui::ChessLayout::of(1280, 720).rulesButton();
    s->onEvent(tapAt(rules.x + 10, rules.y + 10));
    ASSERT_TRUE(s->rulesOpen());
    s->onEvent(tapAt(640, 360));
    EXPECT_TRUE(s->rulesOpen());
    s->onEvent(tapAt(5, 5));
    EXPECT_FALSE(s->rulesOpen());
    // The new-game button cancels a pending computer turn.
    play(*s, "e2", "e4");
    ASSERT_TRUE(s->aiPending());
    const SDL_Rect again = ui::ChessLayout::of(1280, 720).newGameButton();
    s->onEvent(tapAt(again.x + 10, again.y + 10));
    EXPECT_FALSE(s->aiPending());
    EXPECT_EQ(s->position().side, kWhite);
    s->onEvent(key(input::Back));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

TEST_F(ChessScreenTest, LayoutFollowsTheCanvas) {
    struct Case {
        int w, h, cell, panelW;
    } cases[] = {{1280, 720, 66, 584}, {800, 720, 30, 392}, {880, 700, 30, 472}, {2400, 1400, 72, 1656}};
    for (const Case& c : cases) {
        const ui::ChessLayout l = ui::ChessLayout::of(c.w, c.h);
        EXPECT_EQ(l.cell, c.cell) << c.w;
        EXPECT_EQ(l.board, 8 * c.cell) << c.w;
        EXPECT_EQ(l.panelW, c.panelW) << c.w;
    }
}

// The same seed and the same player moves give the same game.
TEST_F(ChessScreenTest, SameSeedSameGame) {
    std::vector<Board> games[2];
    for (auto& positions : games) {
        auto s = clocked();
        for (int turn = 0; turn < 6 && !s->over(); ++turn) {
            const std::vector<Move> moves = legalMoves(s->position());
            s->playerMove(moves[static_cast<std::size_t>(turn) % moves.size()]);
            if (s->aiPending()) answer(*s);
            positions.push_back(s->position());
        }
    }
    EXPECT_EQ(games[0], games[1]);
}

}  // namespace chess::screen_test
