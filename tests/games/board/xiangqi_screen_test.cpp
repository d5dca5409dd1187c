// The xiangqi puzzle screen: black's replies from a scripted engine on the
// line rings and their fallbacks, the turn flow, the lists and solved marks
// with a list missing, and input.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/board/xiangqi/xiangqi_bridge.h"
#include "games/board/xiangqi/xiangqi_screen.h"
#include "services/i18n.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/temp_env.h"
#include "support/xiangqi_engine_support.h"

namespace {

const char* const kHeader = "序号\t系列名\t局名\tFEN\t结果\t着数\t回合数\t完整着法\n";
// No recorded line: black answers from the engine at once.
const char* const kOpenRow = "1\t杀法\t\t3ak4/9/9/9/5C3/9/9/3K5/9/9 w - - 0 1\t红胜\t0\t2\t\n";
// Mate in one by the recorded move g5f5.
const char* const kMateRow =
    "1\t连将杀\t\t2b2k3/2N1a4/b4a3/9/1R4C2/9/9/9/9/5K3 w - - 0 1\t红胜\t1\t1\tg5f5\n";

struct Screen {
    testutil::TempDir dir{"ov_xq_screen"};
    testutil::CardScreenFixture<ui::XiangqiGame> fixture{7, true};
    testutil::ManualClock engineClock;
    std::unique_ptr<xiangqi::LabProgress> progress;
    std::unique_ptr<ui::XiangqiGame> screen;
    std::uint32_t now = 1000;
    bool withEngine = true;
    // The run's own clock, as the lab's bot and tests have; false: the
    // program's, where the screen polls the engine once a frame.
    bool ownClock = true;
    int width = 1280;

    Screen(const std::string& solvable, const std::string& checkmates) {
        std::filesystem::create_directories(dir.path() / "minigame");
        if (!solvable.empty()) testutil::writeFile(dir / "minigame/solvable_moves.tsv", kHeader + solvable);
        if (!checkmates.empty()) testutil::writeFile(dir / "minigame/cbl_checkmate_puzzles.tsv", kHeader + checkmates);
        progress = std::make_unique<xiangqi::LabProgress>(dir / "xiangqi_lab.json");
    }
    // Writes the data's sums for the lists as they stand now, so that the
    // lab may prune solved marks against them.
    void writeSums() {
        nlohmann::json lists = nlohmann::json::object();
        for (const char* file : {"minigame/solvable_moves.tsv", "minigame/cbl_checkmate_puzzles.tsv"}) {
            xiangqi::TsvDamage damage;
            const auto rows = xiangqi::loadPuzzleTsv(dir / file, nullptr, &damage);
            char crc[9];
            std::snprintf(crc, sizeof crc, "%08x", damage.crc32);
            lists[file] = {{"rows", rows.size()}, {"crc32", crc}};
        }
        testutil::writeFile(dir / xiangqi::kListSumsFile, nlohmann::json{{"lists", lists}}.dump(2));
    }
    bool start(bool labList = true, int pos = 0, bool campaign = false, std::string* error = nullptr) {
        xiangqi::bridgeReset();
        ui::MiniGameContext c = fixture.context(width, 720);
        c.labList = labList;
        c.pos = pos;
        c.campaign = campaign;
        if (!ownClock) c.ticks = nullptr;
        ui::XiangqiGame::Hooks hooks;
        hooks.dataDir = dir.str();
        hooks.progress = progress.get();
        hooks.clock = [this] { return now; };
        hooks.engine = [this]() -> std::unique_ptr<xiangqi::EngineClient> {
            if (!withEngine) return nullptr;
            auto client = std::make_unique<xiangqi::EngineClient>(engineClock);
            client->running.store(true);  // a scripted engine: the test prints its answers
            return client;
        };
        screen = std::make_unique<ui::XiangqiGame>(c, hooks);
        std::string err;
        const bool ok = screen->init(&err);
        if (error) *error = err;
        return ok;
    }
    void frame(std::uint32_t ms) {
        now += ms;
        screen->update(now);
    }
    void play(const char* text) {
        xiangqi::Move m;
        ASSERT_TRUE(xiangqi::parseMoveText(text, m));
        screen->actAt(m.from.file, m.from.rank);
        screen->actAt(m.to.file, m.to.rank);
    }
};

std::string drainCommands() {
    char buffer[512];
    std::string all;
    while (xiangqi::bridgePopCommand(buffer, sizeof buffer)) all += std::string(buffer) + "\n";
    return all;
}

// A legal reply of the board's black side that the built-in player would
// not choose.
std::string replyOtherThanTheBuiltIn(const xiangqi::Board& board) {
    const xiangqi::Move builtin = board.chooseAiMove(2, 0);
    std::string legal;
    for (const xiangqi::Move& m : board.legalMoves())
        if (!(m == builtin)) legal = xiangqi::moveText(m.from, m.to);
    return legal;
}

TEST(XiangqiScreen, EngineRepliesArePlayedOrFallBackToTheBuiltInPlayer) {
    // The engine is asked at red's move and thinks during the pause; its
    // answer is played when the pause is over, on the run's own clock
    // however long it takes to come.
    struct Case {
        const char* answer;  // printed by the scripted engine; nullptr: silence
        bool enginePlays;    // else the built-in player answers in the same frame
    };
    const Case cases[] = {
        {"bestmove %s", true},  {"bestmove %sx", true},     {"bestmove ", false},  {"bestmove h2e", false},
        {"bestmove j0a0", false}, {"bestmove a-1b2", false}, {"bestmove A0a1", false}, {"bestmove \xC3\xA9\xC3\xA9", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "silence");
        Screen s(kOpenRow, kMateRow);
        ASSERT_TRUE(s.start());
        ASSERT_TRUE(s.screen->hasEngine());
        drainCommands();
        s.play("d2d1");
        ASSERT_TRUE(s.screen->aiPending());
        ASSERT_TRUE(s.screen->searching());
        const std::string sent = drainCommands();
        EXPECT_NE(sent.find("position fen 3ak4/9/9/9/5C3/9/9/9/3K5/9 b - - 0 1"), std::string::npos) << sent;
        // On the run's own clock the nodes alone bound the search.
        EXPECT_NE(sent.find("go depth 10 nodes " + std::to_string(xiangqi::kReplyNodes) + "\n"), std::string::npos)
            << sent;

        const std::string legal = replyOtherThanTheBuiltIn(s.screen->board());
        ASSERT_FALSE(legal.empty());
        if (c.answer) {
            char line[64];
            std::snprintf(line, sizeof line, c.answer, legal.c_str());
            xiangqi::bridgePrintf("%s\n", line);
        }
        s.frame(379);
        EXPECT_EQ(s.screen->moveTexts().size(), 1u);
        testing::internal::CaptureStderr();
        s.frame(1);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(s.screen->searching());
        ASSERT_EQ(s.screen->moveTexts().size(), 2u);
        EXPECT_EQ(s.screen->board().sideToMove, xiangqi::kRed);
        EXPECT_EQ(log.find("[xiangqi] engine move " + legal) != std::string::npos, c.enginePlays) << log;
        if (!c.answer) {
            EXPECT_NE(drainCommands().find("stop"), std::string::npos);
        }
    }
}

TEST(XiangqiScreen, OnTheProgramsClockTheAnswerIsPolledOnceThePauseIsOver) {
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silence" : "late answer");
        Screen s(kOpenRow, kMateRow);
        s.ownClock = false;
        ASSERT_TRUE(s.start());
        drainCommands();
        s.play("d2d1");
        // On the program's clock a time limit keeps a slow machine's reply
        // within the pause too.
        const std::string sent = drainCommands();
        EXPECT_NE(sent.find("go depth 10 nodes " + std::to_string(xiangqi::kReplyNodes) + " time " +
                            std::to_string(xiangqi::kReplyTimeMs) + "\n"),
                  std::string::npos)
            << sent;
        s.frame(380);
        s.frame(16);
        // Nothing yet: black waits without holding the frames up.
        EXPECT_TRUE(s.screen->searching());
        EXPECT_EQ(s.screen->moveTexts().size(), 1u);
        const std::string legal = replyOtherThanTheBuiltIn(s.screen->board());
        if (silent) {
            s.engineClock.advanceMs(3001);  // counted from the "go" at red's move
        } else {
            xiangqi::bridgePrintf("bestmove %s\n", legal.c_str());
        }
        testing::internal::CaptureStderr();
        s.frame(16);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(s.screen->searching());
        ASSERT_EQ(s.screen->moveTexts().size(), 2u);
        EXPECT_EQ(log.find("[xiangqi] engine move " + legal) == std::string::npos, silent) << log;
        EXPECT_EQ(drainCommands().find("stop") != std::string::npos, silent);
    }
}

TEST(XiangqiScreen, NoBestMoveDrawsAndAFailedEngineLeavesBlackToTheBuiltInPlayer) {
    {
        Screen s(kOpenRow, kMateRow);
        ASSERT_TRUE(s.start());
        s.play("d2d1");
        ASSERT_TRUE(s.screen->searching());
        xiangqi::bridgePrintf("nobestmove\n");
        s.frame(380);
        EXPECT_TRUE(s.screen->finished());
        EXPECT_FALSE(s.screen->won());
        EXPECT_EQ(s.screen->statusKey(), "ui.xiangqi.status.engine_draw");
    }
    {
        Screen s(kOpenRow, kMateRow);
        s.withEngine = false;
        ASSERT_TRUE(s.start());
        EXPECT_FALSE(s.screen->hasEngine());
        s.play("d2d1");
        s.frame(379);
        EXPECT_EQ(s.screen->moveTexts().size(), 1u);
        s.frame(1);
        EXPECT_EQ(s.screen->moveTexts().size(), 2u);
        EXPECT_EQ(s.screen->board().sideToMove, xiangqi::kRed);
    }
}

TEST(XiangqiScreen, AMatingMoveEndsTheGameAndOnlyTheLabMarksItSolved) {
    for (bool lab : {true, false}) {
        SCOPED_TRACE(lab ? "lab" : "route");
        Screen s(lab ? kOpenRow : "", kMateRow);
        ASSERT_TRUE(s.start(lab, lab ? 1 : 0));
        const std::string id = s.screen->activeList()[static_cast<std::size_t>(s.screen->index())].puzzleId;
        EXPECT_EQ(id, xiangqi::puzzleKey(xiangqi::kCheckmateList, "连将杀", "#1",
                                         "2b2k3/2N1a4/b4a3/9/1R4C2/9/9/9/9/5K3 w - - 0 1"));
        s.play("g5f5");
        EXPECT_TRUE(s.screen->finished());
        EXPECT_TRUE(s.screen->won());
        EXPECT_FALSE(s.screen->aiPending());
        EXPECT_EQ(s.progress->isDone(id), lab);
        s.frame(130);
        EXPECT_EQ(s.fixture.sounds.back(), "chessWin");
    }
}

TEST(XiangqiScreen, TheRecordedLineAnswersUntilThePlayerLeavesIt) {
    // Mate in two: f5i5 d9e8 i5i9.
    const std::string row = "1\t杀法\t马后炮\t3a1k1N1/9/9/9/5C3/9/9/4K4/9/9 w - - 0 1\t红胜\t3\t2\tf5i5 d9e8 i5i9\n";
    Screen followed("", row);
    ASSERT_TRUE(followed.start(false, 1));
    testing::internal::CaptureStderr();
    followed.play("f5i5");
    EXPECT_FALSE(followed.screen->searching());
    followed.frame(379);
    EXPECT_EQ(followed.screen->moveTexts().size(), 1u);
    followed.frame(1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[xiangqi] record move ply=1"), std::string::npos);
    EXPECT_EQ(followed.screen->board().at(4, 8), 12);  // the advisor went to e8
    EXPECT_FALSE(followed.screen->replay().stopped);

    Screen deviated("", row);
    ASSERT_TRUE(deviated.start(false, 1));
    testing::internal::CaptureStderr();
    deviated.play("e2e1");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[xiangqi] player deviated ply=0 -> engine"), std::string::npos) << log;
    EXPECT_NE(log.find("[xiangqi] record deviated ply=0 -> engine"), std::string::npos) << log;
    EXPECT_TRUE(deviated.screen->searching());
}

TEST(XiangqiScreen, ARecordedLineEndingOnBlackIsExhaustedByRedsNextMove) {
    const std::string row = "1\t杀法\t\t3a1k1N1/9/9/9/5C3/9/9/4K4/9/9 w - - 0 1\t红胜\t2\t1\tf5i5 d9e8\n";
    Screen s("", row);
    ASSERT_TRUE(s.start(false, 0));
    s.play("f5i5");
    s.frame(380);
    ASSERT_EQ(s.screen->moveTexts().size(), 2u);
    testing::internal::CaptureStderr();
    s.play("e2e1");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.screen->replay().exhausted);
    EXPECT_NE(log.find("[xiangqi] record exhausted ply=2 -> engine"), std::string::npos) << log;
    // Playing on past the line's end leaves it once.
    EXPECT_NE(log.find("[xiangqi] player deviated ply=2 -> engine"), std::string::npos) << log;
    EXPECT_TRUE(s.screen->searching());
}

TEST(XiangqiScreen, TheResultDialogSwitchesOrLeaves) {
    struct Case {
        bool campaign;
        input::Event event;
        bool moveRightFirst;
        bool nextPuzzle;  // else the screen is done
    };
    const int cx = 640, cy = 360;
    const Case cases[] = {
        {false, testutil::ev(input::Confirm), false, false},
        {false, testutil::ev(input::Confirm), true, true},
        {false, testutil::ev(input::Tap, cx + 100, cy + 100), false, true},
        {false, testutil::ev(input::Tap, cx - 100, cy + 100), false, false},
        {false, testutil::ev(input::Tap, 10, 10), false, false},
        {false, testutil::ev(input::PageNext), false, true},
        {true, testutil::ev(input::Confirm), true, false},
        {true, testutil::ev(input::Tap, cx + 100, cy + 100), false, false},
        {false, testutil::ev(input::Back), true, false},
    };
    const std::string two = std::string(kMateRow) + "2\t连将杀\t\t3k5/9/9/9/9/9/9/9/3R5/4K4 w - - 0 1\t红胜\t0\t1\t\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event.kind) + (c.campaign ? " campaign" : ""));
        Screen s(kOpenRow, two);
        ASSERT_TRUE(s.start(true, 1, c.campaign));
        s.play("g5f5");
        ASSERT_TRUE(s.screen->finished());
        if (c.moveRightFirst) s.screen->onEvent(testutil::ev(input::Move, 0, 0, 1, 0));
        s.screen->onEvent(c.event);
        EXPECT_EQ(s.screen->done(), !c.nextPuzzle);
        EXPECT_EQ(s.screen->index(), c.nextPuzzle ? 2 : 1);
        EXPECT_EQ(s.screen->finished(), !c.nextPuzzle);
    }
}

TEST(XiangqiScreen, ListsIndicesAndSolvedMarksWithAListMissing) {
    {
        Screen s("", "");
        std::string error;
        EXPECT_FALSE(s.start(true, 0, false, &error));
        EXPECT_EQ(error, ui::translate("ui.xiangqi.error.list_empty_solvable"));
        EXPECT_NE(error, "ui.xiangqi.error.list_empty_solvable");
    }
    {
        Screen s(kOpenRow, "");
        std::string error;
        EXPECT_FALSE(s.start(false, 0, false, &error));
        EXPECT_EQ(error, ui::translate("ui.xiangqi.error.list_empty"));
    }
    {
        Screen s(kOpenRow, kMateRow);
        s.width = 1179;
        std::string error;
        EXPECT_FALSE(s.start(true, 0, false, &error));
        EXPECT_EQ(error, ui::translate("ui.xiangqi.error.res_1280"));
    }
    // Lab index = pos mod n, positions below 1 giving 0.
    const std::string three = std::string(kOpenRow) + "2\t杀法\t\t4k4/9/9/9/9/9/9/9/4R4/3K5 w - - 0 1\t红胜\t0\t1\t\n" +
                              "3\t杀法\t\t4k4/9/9/9/9/9/9/9/4C4/3K5 w - - 0 1\t红胜\t0\t1\t\n";
    for (auto [pos, index] : {std::pair{-3, 0}, {0, 0}, {1, 1}, {5, 2}}) {
        Screen s(three, "");
        ASSERT_TRUE(s.start(true, pos));
        EXPECT_EQ(s.screen->index(), index) << pos;
    }
    // A missing list keeps every solved mark; with both loaded as the data's
    // sums describe them, marks of puzzles no list offers go.
    const std::string gone = "00000000deadbeef";
    for (bool both : {false, true}) {
        Screen s(kOpenRow, both ? kMateRow : "");
        s.writeSums();
        s.progress->markDone(gone);
        ASSERT_TRUE(s.start());
        xiangqi::LabProgress reread(s.dir / "xiangqi_lab.json");
        EXPECT_EQ(reread.isDone(gone), !both);
    }
    // A list cut in the middle of a row keeps them too, and the lab says so.
    Screen cut(std::string(kOpenRow) + "2\t杀法\t\t3ak4/9/9/9/5C", kMateRow);
    cut.progress->markDone(gone);
    ASSERT_TRUE(cut.start());
    EXPECT_EQ(cut.screen->statusKey(), "ui.xiangqi.status.list_damaged");
    xiangqi::LabProgress reread(cut.dir / "xiangqi_lab.json");
    EXPECT_TRUE(reread.isDone(gone));
}

// A list that looks whole and is not (cut right after a line, a row
// renumbered out of the list, text after a position) prunes nothing: the
// marks of the rows it lost stay, and so does every other mark.
TEST(XiangqiScreen, SolvedMarksArePrunedOnlyAgainstListsTheDataVouchesFor) {
    const std::string second = "2\t杀法\t\t4k4/9/9/9/9/9/9/9/4R4/3K5 w - - 0 1\t红胜\t0\t1\t\n";
    const std::string whole = std::string(kOpenRow) + second;
    const std::string secondId =
        xiangqi::puzzleKey(xiangqi::kSolvableList, "", "", "4k4/9/9/9/9/9/9/9/4R4/3K5 w - - 0 1");
    const std::string stale = "00000000deadbeef";
    struct Case {
        const char* what;
        std::string solvableNow;  // the list the lab finds; the sums describe `whole`
        bool sums;
        bool pruned;
    };
    const Case cases[] = {
        {"the list the sums describe", whole, true, true},
        {"no sums", whole, false, false},
        {"cut right after a line", kOpenRow, true, false},
        {"a negative row number", std::string(kOpenRow) + "-" + second, true, false},
        {"a saturated row number", std::string(kOpenRow) + "99999999999" + second.substr(1), true, false},
        {"text after the position", std::string(kOpenRow) + "2\t杀法\t\t4k4/9/9/9/9/9/9/9/4R4/3K5 w - - 0 1 x\t红胜\t0\t1\t\n",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s(whole, kMateRow);
        if (c.sums) s.writeSums();
        testutil::writeFile(s.dir / "minigame/solvable_moves.tsv", kHeader + c.solvableNow);
        s.progress->markDone(stale);
        s.progress->markDone(secondId);
        ASSERT_TRUE(s.start());
        xiangqi::LabProgress reread(s.dir / "xiangqi_lab.json");
        EXPECT_EQ(reread.isDone(stale), !c.pruned);
        EXPECT_TRUE(reread.isDone(secondId));
    }
}

TEST(XiangqiScreen, InputTapsCursorAndBack) {
    Screen s(kOpenRow, kMateRow);
    ASSERT_TRUE(s.start());
    auto px = [](int f) { return 38 + 67 * f; };
    auto py = [](int r) { return 661 - 67 * r; };
    // 34 px from the red king's point: nothing.
    s.screen->onEvent(testutil::ev(input::Tap, px(3) + 34, py(2)));
    EXPECT_FALSE(s.screen->hasSelection());
    s.screen->onEvent(testutil::ev(input::Tap, px(3) + 33, py(2)));
    EXPECT_TRUE(s.screen->hasSelection());
    // Back clears the selection, then leaves.
    s.screen->onEvent(testutil::ev(input::Back));
    EXPECT_FALSE(s.screen->hasSelection());
    EXPECT_FALSE(s.screen->done());
    // The cursor wraps to the farthest candidate: red has the king d2 and the cannon f5.
    EXPECT_EQ(s.screen->cursor(), (xiangqi::Square{3, 2}));
    s.screen->onEvent(testutil::ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s.screen->cursor(), (xiangqi::Square{5, 5}));
    s.screen->onEvent(testutil::ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s.screen->cursor(), (xiangqi::Square{3, 2}));
    // While black is due the board takes no input, nor Tab or Esc; the
    // rules still open with H (the runner's showRules).
    s.play("d2d1");
    ASSERT_TRUE(s.screen->aiPending());
    const xiangqi::Square at = s.screen->cursor();
    s.screen->onEvent(testutil::ev(input::Move, 0, 0, 1, 0));
    s.screen->onEvent(testutil::ev(input::Confirm));
    EXPECT_EQ(s.screen->cursor(), at);
    EXPECT_FALSE(s.screen->hasSelection());
    ASSERT_TRUE(s.screen->searching());
    for (const int kind : {input::Tab, input::Back, input::Start}) s.screen->onEvent(testutil::ev(kind));
    EXPECT_FALSE(s.screen->rulesOpen());
    EXPECT_FALSE(s.screen->done());
    s.screen->showRules();
    s.screen->onEvent(testutil::ev(input::Back));
    EXPECT_FALSE(s.screen->rulesOpen());
    EXPECT_FALSE(s.screen->done());
    xiangqi::bridgePrintf("nobestmove\n");
    s.frame(380);
    s.screen->onEvent(testutil::ev(input::Back));
    EXPECT_TRUE(s.screen->done());
}

// The still board is painted once and then copied: after every change the
// frame must show what a screen painting that state afresh shows.
TEST(XiangqiScreen, TheCopiedBoardFollowsSelectionsMovesAndRestarts) {
    using Step = std::function<void(Screen&)>;
    const std::vector<std::pair<const char*, Step>> steps = {
        {"start", [](Screen&) {}},
        {"select the king", [](Screen& s) { s.screen->actAt(3, 2); }},
        {"move the cursor", [](Screen& s) { s.screen->moveCursor(1, 0); }},
        {"drop the selection", [](Screen& s) { s.screen->onEvent(testutil::ev(input::Back)); }},
        {"red moves", [](Screen& s) { s.play("d2d1"); }},
        {"black answers", [](Screen& s) { s.frame(400); }},
        {"restart", [](Screen& s) { s.screen->onEvent(testutil::ev(input::Tap, 900, 580)); }},
    };
    const auto shot = [](Screen& s) {
        s.screen->render(s.fixture.canvas.renderer, s.fixture.text, 1280, 720);
        SDL_RenderFlush(s.fixture.canvas.renderer);
        const SDL_Surface* surface = s.fixture.canvas.surface;
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        return std::vector<std::uint8_t>(bytes, bytes + surface->pitch * surface->h);
    };
    Screen played(kOpenRow, kMateRow);
    played.withEngine = false;
    ASSERT_TRUE(played.start());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].first);
        steps[i].second(played);
        const std::vector<std::uint8_t> shown = shot(played);
        Screen fresh(kOpenRow, kMateRow);
        fresh.withEngine = false;
        ASSERT_TRUE(fresh.start());
        for (std::size_t j = 0; j <= i; ++j) steps[j].second(fresh);
        EXPECT_TRUE(shown == shot(fresh));
    }
    EXPECT_EQ(played.screen->moveTexts().size(), 0u);
}

TEST(XiangqiScreen, ACampaignCannotSwitchPuzzles) {
    const std::string two = std::string(kMateRow) + "2\t连将杀\t\t3k5/9/9/9/9/9/9/9/3R5/4K4 w - - 0 1\t红胜\t0\t1\t\n";
    Screen s("", two);
    ASSERT_TRUE(s.start(false, 0, true));
    const int before = s.screen->index();
    s.screen->onEvent(testutil::ev(input::PageNext));
    s.screen->onEvent(testutil::ev(input::Tap, 1100, 580));  // where "next" would be
    EXPECT_EQ(s.screen->index(), before);
}

}  // namespace
