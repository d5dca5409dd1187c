// The match-3 screen: init checks, the turn cycle with its delays, scoring
// and float texts, levels, the remembered best score, faces from the data
// file, input and drawing.
#include "games/arcade/match3/match3_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "services/i18n.h"
#include "services/settings.h"
#include "services/text_format.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace match3_screen_test {

using match3::Board;
using match3::Cell;

// Taps and drags carry a position in x and y, key moves carry a direction in dx and dy; the pair
// an event does not use stays 0.
input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) { return input::Event{kind, x, y, dx, dy}; }

// Turns rows of digits into the row-major board: row 5, column 0 lands at index 5 * 8 + 0 = 40,
// and '5' - '0' stores the value 5. The caller must pass eight rows of eight digits.
Board boardOf(const std::vector<std::string>& rows) {
    Board b{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) b[r * 8 + c] = rows[r][c] - '0';
    return b;
}

// Column 0 reads 0,2,2,4,4,5,2,2: swapping (5,0) with (5,1)=4 clears three
// 4s, and the 2s above fall onto the 2s below for a run of four.
const std::vector<std::string> kCascade = {"01234501", "23450123", "25012345", "41234501",
                                           "43450123", "54012345", "21234501", "23450123"};
// No run and no swap that makes one.
const std::vector<std::string> kStuck = {"01234501", "12345012", "23450123", "34501234",
                                         "45012345", "50123450", "01234501", "12345012"};

// Centre of a cell in pixels at a pitch of 75: column 7 is at x 902, row 7 at y 658. Taps, drags
// and the float text positions below are computed from these two, so they must match the screen's
// layout.
int cx(int col) { return 377 + 75 * col; }
int cy(int row) { return 133 + 75 * row; }

// Gives each test a canvas, a private data directory, a fake clock and a list of the sounds
// played. Member order matters: text is built from canvas.renderer, and data, declared after dir,
// is destroyed before it.
struct Match3ScreenTest : testing::Test {
    rendertest::Canvas canvas{1280, 720};
    ui::TextCache text{canvas.renderer};
    std::vector<std::string> sounds;
    // Both ctx.ticks and update read this value and step alone moves it, so a delay can be tested
    // to the millisecond.
    std::uint32_t clock = 1000;
    ui::MiniGameContext ctx;
    testutil::TempDir dir{"ov_match3"};
    std::optional<testutil::ScopedEnv> data;

    void SetUp() override {
        ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
        ui::lookupText("ui.match3.title");  // the tables load from the real data first
        { std::ofstream(dir / "app.json") << "{}"; }
        // From here the game finds its data in the temp directory: the faces test writes a file
        // there, and the best score is read back from settings.json in it.
        data.emplace("ORINVALE_DATA", dir.str());
        // The settings outlive a single test, so a best score left by another one would change the
        // debug line and the "new best" checks.
        ui::settings().match3High = 0;
        ctx.renderer = canvas.renderer;
        ctx.textCache = &text;
        // A seed whose refills after the cascade board add no run of their
        // own and leave a move, so the scores below are exact.
        ctx.seed = 1;
        ctx.playSound = [this](const std::string& s) { sounds.push_back(s); };
        ctx.ticks = [this] { return clock; };
        // The event queue stays empty; tests hand their events straight to onEvent.
        ctx.poll = [](input::Event&) { return false; };
    }
    void TearDown() override { ui::settings().match3High = 0; }

    // Advances the fake clock and runs one frame.
    void step(ui::Match3Game& g, std::uint32_t ms) {
        // The clock moves before update runs, so the tick passed in and the one ctx.ticks returns
        // agree within a frame.
        clock += ms;
        g.update(clock);
    }
    // No pixels are compared in these tests; a draw only has to run through in the phase at hand.
    void draw(ui::Match3Game& g) { g.render(canvas.renderer, text, 1280, 720); }
    void tap(ui::Match3Game& g, int x, int y) { g.onEvent(ev(input::Tap, x, y)); }
    // Aims 5 pixels inside the top left corner, so the rectangle must be larger than that in both
    // directions.
    void tapRect(ui::Match3Game& g, const SDL_Rect& r) { tap(g, r.x + 5, r.y + 5); }
    // Takes row before column, as Cell does, and swaps them for the pixel axes: (5,0) is tapped at
    // x 377, y 508.
    void tapCellAt(ui::Match3Game& g, int row, int col) { tap(g, cx(col), cy(row)); }
    // Builds a game from the current ctx and runs a first update without moving the clock. Changes
    // to ctx or to the data files must come before this call. Init is checked with EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    std::unique_ptr<ui::Match3Game> ready() {
        auto g = std::make_unique<ui::Match3Game>(ctx);
        std::string error;
        EXPECT_TRUE(g->init(&error)) << error;
        g->update(clock);
        return g;
    }
    // Runs frames until the move settles (or 5 s pass).
    void settle(ui::Match3Game& g) {
        // Relies on the order of the phase enum: the phases of a running move must lie between
        // Swapping and Falling. Reaching the cap of 500 frames of 10 ms reports nothing here, so
        // callers check the phase or the score afterwards.
        for (int i = 0; i < 500 && g.phase() >= ui::Match3Game::Swapping && g.phase() <= ui::Match3Game::Falling; ++i)
            step(g, 10);
    }
};

TEST_F(Match3ScreenTest, InitRefusesWhatItCannotRun) {
    struct Case {
        bool renderer;
        int w, h;
        const char* error;  // a part of the refusal; "" when it starts
    };
    // Each size case misses the 1248x700 minimum by one pixel in one direction, and the last one
    // meets it exactly.
    const Case cases[] = {{false, 1280, 720, "match3"},
                          {true, 1247, 720, "1248"},
                          {true, 1280, 699, "1248"},
                          {true, 1248, 700, ""}};
    for (const Case& c : cases) {
        ui::MiniGameContext k = ctx;
        if (!c.renderer) k.renderer = nullptr;
        k.width = c.w;
        k.height = c.h;
        ui::Match3Game g(k);
        std::string error;
        EXPECT_EQ(g.init(&error), std::string(c.error).empty()) << c.w << "x" << c.h;
        // find("") returns 0, so this check passes for the row that starts whatever the message
        // is; the next line demands an empty message there.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.empty(), std::string(c.error).empty()) << error;
    }
}

TEST_F(Match3ScreenTest, TheSameSeedGivesTheSameGame) {
    auto a = ready();
    auto b = ready();
    EXPECT_EQ(a->board(), b->board());
    EXPECT_EQ(a->faces(), b->faces());
    EXPECT_EQ(a->faceColours(), b->faceColours());
    // The opening board must hold no ready-made run, or points would come without a move.
    EXPECT_TRUE(match3::findMatches(a->board()).empty());
    EXPECT_EQ(a->debugState(), "lvl=1 score=0/550 moves=30 high=0 phase=0 sel=-1,-1");
    // Default faces without the data file.
    EXPECT_EQ(a->faces(), match3::defaultFaces());
}

TEST_F(Match3ScreenTest, FacesComeFromTheCodebreakerSets) {
    // Written before ready() because the sets are wanted at init. Of the sets with five, six (the
    // last entry empty) and eight entries, only the one with eight is kept.
    testutil::writeFile(dir.path() / "minigame" / "codebreaker_data.json",
                        R"({"gameConfig":{"options":{"chinese":[["甲","乙","丙","丁","戊"],
                            ["甲","乙","丙","丁","戊",""],["子","丑","寅","卯","辰","巳","午","未"]]}}})");
    auto g = ready();
    ASSERT_EQ(g->hanziSets().size(), 1u);
    const std::vector<std::string> eight = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未"};
    // Which sign lands on which face depends on the seed, so only membership is checked here; the
    // second game then shows that the choice repeats.
    for (const std::string& f : g->faces()) EXPECT_NE(std::find(eight.begin(), eight.end(), f), eight.end()) << f;
    auto again = ready();
    EXPECT_EQ(g->faces(), again->faces());
    EXPECT_EQ(g->board(), again->board());
}

TEST_F(Match3ScreenTest, TapsSelectReselectClearAndSwap) {
    auto g = ready();
    // Replaces the seeded board after init. The random sequence is untouched, so later refills
    // still follow from the seed.
    g->boardForTests() = boardOf(kCascade);
    tapCellAt(*g, 5, 0);
    EXPECT_EQ(g->selection(), (Cell{5, 0}));
    EXPECT_EQ(sounds.back(), "select");
    tapCellAt(*g, 4, 1);  // diagonal: reselect
    EXPECT_EQ(g->selection(), (Cell{4, 1}));
    tapCellAt(*g, 4, 1);  // the same cell: clear
    EXPECT_EQ(g->selection(), (Cell{-1, -1}));
    // Selecting, reselecting and clearing cost no move and leave the phase at 0.
    EXPECT_EQ(g->debugState(), "lvl=1 score=0/550 moves=30 high=0 phase=0 sel=-1,-1");
    tapCellAt(*g, 5, 0);
    tapCellAt(*g, 5, 1);  // neighbour: swap
    EXPECT_EQ(g->phase(), ui::Match3Game::Swapping);
    EXPECT_EQ(g->selection(), (Cell{-1, -1}));
    EXPECT_EQ(sounds.back(), "move");
}

// Exchanging the 0 and the 1 at the left of the top row makes no run. The way out and the way back
// take 180 ms each, and each end is tested at 179 and 180 ms.
TEST_F(Match3ScreenTest, ASwapWithoutAMatchCostsNothingAndIsUndoneAfter360ms) {
    auto g = ready();
    g->boardForTests() = boardOf(kCascade);
    const Board before = g->board();
    tapCellAt(*g, 0, 0);
    tapCellAt(*g, 0, 1);
    step(*g, 179);
    EXPECT_EQ(g->phase(), ui::Match3Game::Swapping);
    step(*g, 1);
    EXPECT_EQ(g->phase(), ui::Match3Game::SwappingBack);
    EXPECT_NE(g->board(), before);  // held exchanged while the tiles travel back
    step(*g, 179);
    EXPECT_EQ(g->phase(), ui::Match3Game::SwappingBack);
    step(*g, 1);
    EXPECT_EQ(g->phase(), ui::Match3Game::Idle);
    EXPECT_EQ(g->board(), before);
    EXPECT_EQ(g->movesLeft(), 30);
    EXPECT_EQ(g->score(), 0);
}

TEST_F(Match3ScreenTest, ACascadeScoresEachStepWithItsOwnFloatText) {
    auto g = ready();
    g->boardForTests() = boardOf(kCascade);
    tapCellAt(*g, 5, 1);
    tapCellAt(*g, 5, 0);
    // At 180 ms one update ends the swap, finds the three 4s, charges the move and adds 30 points.
    step(*g, 180);
    ASSERT_EQ(g->phase(), ui::Match3Game::Clearing);
    EXPECT_EQ(g->movesLeft(), 29);
    EXPECT_EQ(g->score(), 30);
    ASSERT_EQ(g->floatTexts().size(), 1u);
    EXPECT_EQ(g->floatTexts()[0].text, "+30");
    EXPECT_EQ(g->floatTexts()[0].x, 377);
    // The cleared tiles are rows 3 to 5 of column 0, so the text sits on the middle one: 133 + 75
    // * 4 = 433.
    EXPECT_EQ(g->floatTexts()[0].y, 133 + 75 * 4);
    draw(*g);
    // Clearing takes 300 ms and falling 280 ms. After the fall the board is searched again, and
    // the run of four 2s starts a second Clearing instead of ending the move.
    step(*g, 300);
    ASSERT_EQ(g->phase(), ui::Match3Game::Falling);
    draw(*g);
    step(*g, 280);
    ASSERT_EQ(g->phase(), ui::Match3Game::Clearing);
    EXPECT_EQ(g->score(), 75);
    ASSERT_EQ(g->floatTexts().size(), 2u);
    // The second text names cascade step 2 and shows that step's 45 points, not the total of 75.
    // The first text is 580 ms old and still listed.
    EXPECT_EQ(g->floatTexts()[1].text, ui::trFormat("ui.match3.float.cascade", std::string("2")) + " +45");
    settle(*g);
    // A cascade is paid for by the one move that set it off.
    EXPECT_EQ(g->movesLeft(), 29);
    EXPECT_TRUE(match3::findMatches(g->board()).empty());
    step(*g, 1000);
    EXPECT_TRUE(g->floatTexts().empty());
}

TEST_F(Match3ScreenTest, TheLastMoveCanWinAndTheBestScoreIsSavedAtOnce) {
    auto g = ready();
    g->boardForTests() = boardOf(kCascade);
    g->setMovesLeftForTests(1);
    // The cascade adds 75, so 575 passes the target of 550 just as the moves run out: the win must
    // be tested before the loss.
    g->setScoreForTests(500);
    tapCellAt(*g, 5, 1);
    tapCellAt(*g, 5, 0);
    settle(*g);
    EXPECT_EQ(g->phase(), ui::Match3Game::LevelWon);
    EXPECT_TRUE(g->won());
    EXPECT_EQ(sounds.back(), "winSoft");
    EXPECT_EQ(g->high(), g->score());
    // Read back from disk while the win overlay is still up, so saving cannot wait until the
    // player goes on or leaves.
    EXPECT_EQ(ui::loadSettingsFrom(dir / "settings.json").match3High, g->score());
    ui::settings().match3High = g->high();

    draw(*g);
    tapRect(*g, g->patternRect());  // the pattern button works under the overlay
    EXPECT_EQ(g->pattern(), ui::Match3Game::Hanzi);
    draw(*g);
    tapRect(*g, g->overlayRect());
    EXPECT_EQ(g->level(), 2);
    EXPECT_EQ(g->target(), 1100);
    EXPECT_EQ(g->movesLeft(), 35);
    EXPECT_EQ(g->score(), 0);
    // won() stays true once a level has been won, although level 2 is now under way.
    EXPECT_TRUE(g->won());
}

TEST_F(Match3ScreenTest, OutOfMovesLosesAndRetryGoesBackToLevelOne) {
    auto g = ready();
    g->boardForTests() = boardOf(kCascade);
    // The same cascade from a score of 0 ends at 75, below 550, with no move left.
    g->setMovesLeftForTests(1);
    tapCellAt(*g, 5, 1);
    tapCellAt(*g, 5, 0);
    settle(*g);
    ASSERT_EQ(g->phase(), ui::Match3Game::LevelLost);
    EXPECT_FALSE(g->won());
    EXPECT_EQ(sounds.back(), "loseSoft");
    // A new best is kept even though the level was lost.
    EXPECT_EQ(ui::loadSettingsFrom(dir / "settings.json").match3High, g->score());
    ui::settings().match3High = g->high();
    tapRect(*g, g->restartRect());  // restart works only in phase 0
    EXPECT_EQ(g->phase(), ui::Match3Game::LevelLost);
    // Confirm does the work of a tap on the overlay: it retries with the moves refilled.
    g->onEvent(ev(input::Confirm));
    EXPECT_EQ(g->phase(), ui::Match3Game::Idle);
    EXPECT_EQ(g->level(), 1);
    EXPECT_EQ(g->movesLeft(), 30);
}

TEST_F(Match3ScreenTest, ABoardWithoutMovesStartsTheLevelOverAfter1500ms) {
    auto g = ready();
    g->boardForTests() = boardOf(kStuck);
    g->setScoreForTests(120);
    // Runs the end-of-move check directly, since no swap on this board could make a match and lead
    // there.
    g->settleMove();
    ASSERT_EQ(g->phase(), ui::Match3Game::NoMoves);
    draw(*g);
    // There is nothing to tap in this phase; the wait ends by itself after 1500 ms.
    EXPECT_EQ(g->overlayRect().w, 0);
    step(*g, 1499);
    EXPECT_EQ(g->phase(), ui::Match3Game::NoMoves);
    step(*g, 1);
    EXPECT_EQ(g->phase(), ui::Match3Game::Idle);
    EXPECT_EQ(g->score(), 0);
    EXPECT_TRUE(match3::hasAnyMove(g->board()));
}

TEST_F(Match3ScreenTest, DragsSwapFrom25PixelsOffTheCellCentre) {
    auto g = ready();
    g->boardForTests() = boardOf(kCascade);
    // Pressed off-centre; the distance counts from the centre of (5,1).
    g->onEvent(ev(input::DragStart, cx(1) - 20, cy(5) + 10));
    // 24 pixels left of the centre is one too few, and the next move reaches 25. Counted from the
    // press point, that would be 5 pixels.
    g->onEvent(ev(input::DragMove, cx(1) - 24, cy(5) + 3));
    EXPECT_EQ(g->phase(), ui::Match3Game::Idle);
    g->onEvent(ev(input::DragMove, cx(1) - 25, cy(5) + 3));
    EXPECT_EQ(g->phase(), ui::Match3Game::Swapping);
    // The cursor follows the dragged tile to its new cell.
    EXPECT_EQ(g->cursor(), (Cell{5, 0}));
    g->onEvent(ev(input::DragEnd));
    settle(*g);
    EXPECT_EQ(g->movesLeft(), 29);

    // Upwards from the top row swaps nothing.
    g->onEvent(ev(input::DragStart, cx(3), cy(0)));
    // 40 pixels is far enough, but there is no row above row 0 to swap with.
    g->onEvent(ev(input::DragMove, cx(3), cy(0) - 40));
    EXPECT_EQ(g->phase(), ui::Match3Game::Idle);
    g->onEvent(ev(input::DragMove, cx(3) + 40, cy(0)));  // the drag is used up
    EXPECT_EQ(g->phase(), ui::Match3Game::Idle);
}

TEST_F(Match3ScreenTest, TheHintShowsOnlyInPhaseZeroFor1500ms) {
    auto g = ready();
    g->boardForTests() = boardOf(kCascade);
    draw(*g);
    tapCellAt(*g, 0, 0);
    tapCellAt(*g, 0, 1);  // a swap is running
    tapRect(*g, g->hintRect());
    // 0 stands for no hint: the press during the swap is ignored, not kept for later.
    EXPECT_EQ(g->hintExpiry(), 0u);
    settle(*g);
    ASSERT_EQ(g->phase(), ui::Match3Game::Idle);
    tapRect(*g, g->hintRect());
    Cell a, b;
    ASSERT_TRUE(match3::findHintMove(g->board(), a, b));
    EXPECT_EQ(g->hintFirst(), a);
    EXPECT_EQ(g->hintSecond(), b);
    // The expiry is an absolute tick, not a duration.
    EXPECT_EQ(g->hintExpiry(), clock + 1500);
    draw(*g);
}

TEST_F(Match3ScreenTest, BackLeavesDuringAnimationsButOnlyClosesTheRules) {
    auto g = ready();
    g->boardForTests() = boardOf(kCascade);
    draw(*g);
    tapRect(*g, g->rulesRect());
    EXPECT_TRUE(g->rulesOpen());
    draw(*g);
    g->onEvent(ev(input::Back));
    EXPECT_FALSE(g->rulesOpen());
    EXPECT_FALSE(g->done());
    // Taps close the page on its close line or outside it, not inside it.
    struct Tap {
        int x, y;
        bool closes;
    };
    // The points probe the edges of the page: x 1109 is inside and 1110 outside, y 99 is above it,
    // and (540,630) and (739,673) both hit the close line.
    for (const Tap t : {Tap{640, 400, false}, Tap{540, 630, true}, Tap{739, 673, true}, Tap{1110, 400, true},
                        Tap{640, 99, true}, Tap{1109, 689, false}}) {
        ASSERT_TRUE(g->showRules());
        tap(*g, t.x, t.y);
        EXPECT_EQ(g->rulesOpen(), !t.closes) << t.x << "," << t.y;
        // Several of these points lie over the board, and a tap on the page must not reach the
        // cells beneath.
        EXPECT_EQ(g->selection(), (Cell{-1, -1}));
    }
    // The last tap in the list leaves the page open, so Confirm has something to close.
    g->onEvent(ev(input::Confirm));
    EXPECT_FALSE(g->rulesOpen());
    tapCellAt(*g, 5, 1);
    tapCellAt(*g, 5, 0);
    step(*g, 200);
    ASSERT_EQ(g->phase(), ui::Match3Game::Clearing);
    // Back does not wait for the cascade to finish.
    g->onEvent(ev(input::Back));
    EXPECT_TRUE(g->done());
}

TEST_F(Match3ScreenTest, KeysMoveTheCursorAndConfirmTaps) {
    auto g = ready();
    g->boardForTests() = boardOf(kCascade);
    g->onEvent(ev(input::Move, 0, 0, -1, 0));
    EXPECT_EQ(g->cursor(), (Cell{0, 0}));
    // dy moves the row and dx the column, so five steps down from (0,0) reach (5,0).
    for (int i = 0; i < 5; ++i) g->onEvent(ev(input::Move, 0, 0, 0, 1));
    g->onEvent(ev(input::Confirm));
    EXPECT_EQ(g->selection(), (Cell{5, 0}));
    g->onEvent(ev(input::Move, 0, 0, 1, 0));
    g->onEvent(ev(input::Enter));
    EXPECT_EQ(g->phase(), ui::Match3Game::Swapping);
    // Every pattern draws.
    for (int p = 0; p < 3; ++p) {
        draw(*g);
        tapRect(*g, g->patternRect());
    }
    EXPECT_EQ(g->pattern(), ui::Match3Game::Fruit);
}

}  // namespace match3_screen_test
