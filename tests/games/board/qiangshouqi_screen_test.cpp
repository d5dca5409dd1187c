// The property game's screen: log lines and money texts, the token walks and
// jumps, the ambulance to the jail, card pop-ups, item use and the target
// picker, the result view, the layout at 1280 x 720, and the automatic runs
// of the switches.
#include "games/board/qiangshouqi/qiangshouqi_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/text_audit.h"
#include "app/text_cache.h"
#include "data/paths.h"
#include "games/board/qiangshouqi/qiangshouqi_rules.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace qsqscreen {

using qiangshouqi::GameState;
using testutil::ev;

struct Table {
    rendertest::TextCanvas canvas;
    std::uint32_t now = 1000;
    std::unique_ptr<ui::QiangShouQiScreen> screen;

    explicit Table(int seed = 3) {
        ui::MiniGameContext ctx;
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.seed = seed;
        ctx.ticks = [this] { return now; };
        screen = std::make_unique<ui::QiangShouQiScreen>(ctx);
        std::string error;
        EXPECT_TRUE(screen->init(&error)) << error;
        screen->update(now);
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void tick(std::uint32_t ms) {
        now += ms;
        screen->update(now);
    }
    // Frames 16 ms apart for `ms`, stopping early once `until` holds.
    void run(std::uint32_t ms, const std::function<bool()>& until = {}) {
        for (std::uint32_t end = now + ms; static_cast<std::int32_t>(now - end) < 0;) {
            tick(16);
            if (until && until()) return;
        }
    }
    GameState fresh() const { return qiangshouqi::newGame(screen->board(), 5); }
    // The player holds "rob" with two seats in its reach and uses it: the
    // target picker opens.
    void openRobPicker() {
        GameState r = fresh();
        r.items[0][qiangshouqi::kRob] = 1;
        r.pos[0] = 10;
        r.pos[1] = 12;
        r.pos[2] = 8;
        r.pos[3] = 30;
        screen->setState(r);
        screen->useItemFromGrid(qiangshouqi::kRob);
    }
    void render() { screen->render(canvas.renderer(), canvas.text, 1280, 720); }
};

// A generator state whose next step rolls `face` on a die of `faces`.
std::uint32_t rngRolling(int face, int faces = 6) {
    for (std::uint32_t r = 1;; ++r)
        if ((((r * 1664525u + 1013904223u) >> 16) % static_cast<std::uint32_t>(faces)) + 1u ==
            static_cast<std::uint32_t>(face))
            return r;
}

// The first generator state for which the seat on turn rolls and draws card `id`.
std::uint32_t rngDrawing(const GameState& base, int id) {
    for (std::uint32_t r = 1; r < 2000000; ++r) {
        GameState g = base;
        g.rng = r;
        qiangshouqi::roll(g);
        qiangshouqi::resolveMove(g);
        if (g.cardId == id) return r;
    }
    ADD_FAILURE() << "no generator state draws card " << id;
    return 1;
}

// Seat 0 rolls from `g` and draws card `id`; waits until its pop-up is up.
void rollToCard(Table& t, GameState g, int id) {
    g.rng = rngDrawing(g, id);
    t.screen->setState(g);
    t.screen->performAction(0);
    t.run(1000, [&] { return t.screen->cardUp(); });
}

// The shipped board, changed by `edit`, in a data directory of its own.
struct EditedBoard {
    testutil::TempDir dir{"ov_qsq_board"};
    std::optional<testutil::ScopedEnv> env;

    explicit EditedBoard(const std::function<void(nlohmann::json&)>& edit) {
        std::ifstream in(core::joinPath(core::findDataDir(), "minigame/qiangshouqi_board.json"));
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json board = nlohmann::json::parse(text.str());
        edit(board);
        std::filesystem::create_directories(dir.path() / "minigame");
        testutil::writeFile(dir.path() / "app.json", "{}");  // marks a data directory
        testutil::writeFile(dir.path() / "minigame" / "qiangshouqi_board.json", board.dump());
        env.emplace("ORINVALE_DATA", dir.str());
    }
};

std::string seatLabel(const ui::QiangShouQiScreen& s, int seat) { return s.seatName(seat); }

TEST(QiangShouQiScreen, InitNeedsARendererAndFonts) {
    rendertest::TextCanvas canvas;
    for (int which = 0; which < 2; ++which) {
        ui::MiniGameContext ctx;
        ctx.renderer = which == 0 ? nullptr : canvas.renderer();
        ctx.textCache = which == 0 ? &canvas.text : nullptr;
        ui::QiangShouQiScreen screen(ctx);
        std::string error;
        EXPECT_FALSE(screen.init(&error));
        // Without the rule documents the game is named by its id.
        EXPECT_EQ(error, ui::trFormat("ui.minigame.error.no_renderer", "qiangshouqi"));
        EXPECT_EQ(screen.debugState(), "");
    }
    Table t;
    EXPECT_EQ(t.screen->debugState(), "playing seat 0");
}

// The board file is looked up when init runs, in the data directory of that
// moment, and its loader's message refuses the run.
TEST(QiangShouQiScreen, InitReportsTheBoardLoadersMessage) {
    rendertest::TextCanvas canvas;
    ui::MiniGameContext ctx;
    ctx.renderer = canvas.renderer();
    ctx.textCache = &canvas.text;
    {
        EditedBoard shortBoard([](nlohmann::json& b) { b["tiles"].erase(39); });
        ui::QiangShouQiScreen screen(ctx);
        std::string error;
        EXPECT_FALSE(screen.init(&error));
        EXPECT_EQ(error, "qiangshouqi_board.json 格数不是 40");
    }
    {
        testutil::TempDir empty("ov_qsq_empty");
        testutil::writeFile(empty.path() / "app.json", "{}");
        testutil::ScopedEnv env("ORINVALE_DATA", empty.str());
        ui::QiangShouQiScreen screen(ctx);
        std::string error;
        EXPECT_FALSE(screen.init(&error));
        EXPECT_EQ(error.rfind("qiangshouqi_board.json 读不到: ", 0), 0u) << error;
    }
}

TEST(QiangShouQiScreen, MoneyIsGroupedByThousands) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {{0, "0"},         {999, "999"},     {1000, "1,000"},           {1234567, "1,234,567"},
                 {-800, "-800"}, {-20000, "-20,000"}, {2147483647, "2,147,483,647"}};
    for (const auto& c : cases) EXPECT_EQ(ui::QiangShouQiScreen::formatMoney(c.value), c.text) << c.value;
}

TEST(QiangShouQiScreen, LogLinesFillTheirValuesByKind) {
    Table t;
    const ui::QiangShouQiScreen& s = *t.screen;
    const std::string tile5 = s.board().tiles[5].name;
    EXPECT_EQ(s.logLine({"hotel", 2, 5, 0, 0, 2}),
              ui::fillPlaceholders(ui::lookupText("ui.qsq.log.hotel"), seatLabel(s, 2), tile5, "", ""));
    EXPECT_EQ(s.logLine({"tax", 1, -1, 1500, 0, 3}),
              ui::fillPlaceholders(ui::lookupText("ui.qsq.log.tax"), seatLabel(s, 1), "", "1,500", ""));
    EXPECT_EQ(s.logLine({"stationHop", 3, 5, 15, 0, 3}),
              ui::fillPlaceholders(ui::lookupText("ui.qsq.log.stationHop"), seatLabel(s, 3), tile5,
                                   s.board().tiles[15].name, ""));
    EXPECT_EQ(s.logLine({"itemGrab", 0, 1, 11, 0, 3}),
              ui::fillPlaceholders(ui::lookupText("ui.qsq.log.itemGrab"), seatLabel(s, 0), seatLabel(s, 1),
                                   ui::lookupText("ui.qsq.item.spy"), ""));
    // A value past the event's count, and a tile outside the ring, stay empty.
    EXPECT_EQ(s.logLine({"roll", 0, 4, 0, 0, 1}),
              ui::fillPlaceholders(ui::lookupText("ui.qsq.log.roll"), seatLabel(s, 0), "", "", ""));
    EXPECT_EQ(s.logLine({"buy", 0, 40, 600, 0, 3}),
              ui::fillPlaceholders(ui::lookupText("ui.qsq.log.buy"), seatLabel(s, 0), "", "600", ""));
    EXPECT_EQ(s.logLine({"noSuchKind", 0, 0, 0, 0, 1}), "");
}

// The board file and the rules name tiles and players in Chinese; every such
// name has its text in each language, and an English table shows them in
// English (a Chinese name on an English board was the fault).
TEST(QiangShouQiScreen, TileAndPlayerNamesReadInThePlayersLanguage) {
    Table t;
    const ui::QiangShouQiScreen& s = *t.screen;
    std::set<std::string> names;
    for (std::uint32_t seed = 1; seed <= 400; ++seed)
        for (const std::string& n : qiangshouqi::newGame(s.board(), seed).names) names.insert(n);
    EXPECT_EQ(names.size(), 20u);  // the 24 places of the name table hold 20 names
    for (const char* lang : {"zh", "zh_tw", "en", "ja"}) {
        const ui::LanguageTable& table = ui::languageTable(lang);
        for (const auto& tile : s.board().tiles)
            EXPECT_TRUE(table.count("ui.qsq.tile." + tile.name)) << lang << " " << tile.name;
        for (const std::string& n : names) EXPECT_TRUE(table.count("ui.qsq.name." + n)) << lang << " " << n;
    }
    ui::languageOverride() = "en";
    EXPECT_EQ(s.tileName(31), "The Bund");
    for (int i = 0; i < static_cast<int>(s.board().tiles.size()); ++i)
        EXPECT_FALSE(ui::hasNonAscii(s.tileName(i))) << s.board().tiles[static_cast<std::size_t>(i)].name;
    for (int seat = 0; seat < qiangshouqi::kSeats; ++seat) EXPECT_FALSE(ui::hasNonAscii(s.seatName(seat)));
    EXPECT_NE(s.logLine({"buy", 0, 31, 3000, 0, 3}).find("The Bund"), std::string::npos);
    ui::languageOverride() = "zh";
    EXPECT_EQ(s.tileName(31), s.board().tiles[31].name);
    ui::languageOverride().clear();
}

TEST(QiangShouQiScreen, ATokenWalksShortMovesAndJumpsLongOnes) {
    Table t;
    GameState g = t.fresh();
    g.pos[0] = 1;
    g.rng = rngRolling(3);
    t.screen->setState(g);
    t.screen->performAction(0);
    ASSERT_EQ(t.screen->state().pos[0], 4);
    EXPECT_EQ(t.screen->walker(), 0);
    EXPECT_EQ(t.screen->shownTile(0), 1);
    for (int tile = 2; tile <= 4; ++tile) {
        t.tick(89);
        EXPECT_EQ(t.screen->shownTile(0), tile - 1);
        t.tick(1);
        EXPECT_EQ(t.screen->shownTile(0), tile);
    }
    EXPECT_EQ(t.screen->walker(), -1);
    t.run(300, [&] { return t.screen->state().phase == qiangshouqi::kPhaseAct; });
    EXPECT_EQ(t.screen->state().phase, qiangshouqi::kPhaseAct) << "the landing is resolved after the walk";

    // A station hop walks its whole way (ten tiles from 5 to 15).
    g = t.fresh();
    g.pos[0] = 3;
    g.rng = rngRolling(2);
    t.screen->setState(g);
    t.screen->performAction(0);
    t.run(400, [&] { return t.screen->state().pos[0] == 15; });
    ASSERT_EQ(t.screen->state().pos[0], 15);
    EXPECT_EQ(t.screen->walker(), 0);
    EXPECT_EQ(t.screen->stepsLeft(), 10);
    t.run(10 * 90 + 400, [&] { return t.screen->shownTile(0) == 15; });
    EXPECT_EQ(t.screen->shownTile(0), 15);
}

TEST(QiangShouQiScreen, ARollOfEightOnATwelveFacedDieJumps) {
    EditedBoard twelve([](nlohmann::json& b) { b["diceFaces"] = 12; });
    Table t;
    GameState g = t.fresh();
    g.pos[0] = 0;
    g.rng = rngRolling(8, 12);
    t.screen->setState(g);
    t.screen->performAction(0);
    EXPECT_EQ(t.screen->state().pos[0], 8);
    EXPECT_EQ(t.screen->shownTile(0), 8);
    EXPECT_EQ(t.screen->walker(), -1);
}

TEST(QiangShouQiScreen, AComputerSentToJailRidesTheAmbulance) {
    Table t;
    GameState g = t.fresh();
    g.current = 1;
    g.pos[1] = 27;
    g.rng = rngRolling(3);
    t.screen->setState(g);
    float furthest = 0.0f;
    bool reEntered = false;
    t.run(8000, [&] {
        if (t.screen->flying()) {
            EXPECT_EQ(t.screen->flyingSeat(), 1);
            furthest = std::max(furthest, t.screen->flightX());
            reEntered = reEntered || t.screen->flightX() < 0.0f;
        }
        return t.screen->state().current != 1;
    });
    EXPECT_EQ(t.screen->state().pos[1], qiangshouqi::kJailTile);
    EXPECT_EQ(t.screen->state().jailTurns[1], 1);
    EXPECT_GT(furthest, 1280.0f) << "off the right edge";
    EXPECT_TRUE(reEntered) << "back in from the left";
    EXPECT_FALSE(t.screen->flying());
    EXPECT_EQ(t.screen->shownTile(1), qiangshouqi::kJailTile);
}

TEST(QiangShouQiScreen, InRushATokenJumpsToTheJail) {
    testutil::ScopedEnv rush("OV_QSQ_RUSH", std::string("1"));
    Table t;
    GameState g = t.fresh();
    g.current = 1;
    g.pos[1] = 27;
    g.rng = rngRolling(3);
    t.screen->setState(g);
    for (int k = 0; k < 4 && t.screen->state().pos[1] != qiangshouqi::kJailTile; ++k) t.tick(16);
    EXPECT_EQ(t.screen->state().pos[1], qiangshouqi::kJailTile);
    EXPECT_EQ(t.screen->shownTile(1), qiangshouqi::kJailTile);
    EXPECT_EQ(t.screen->transferSeat(), -1);
    EXPECT_FALSE(t.screen->flying());
}

TEST(QiangShouQiScreen, ADrawnCardPopsUpAndBackClosesIt) {
    Table t;
    GameState g = t.fresh();
    g.pos[0] = 4;  // three tiles before a chance tile
    rollToCard(t, g, 101);
    ASSERT_TRUE(t.screen->cardUp());
    EXPECT_EQ(t.screen->state().cardId, 101);
    EXPECT_FALSE(t.screen->inputAllowed());
    t.tick(1400);
    EXPECT_TRUE(t.screen->cardUp()) << "up for 1.5 s";
    t.screen->onEvent(ev(input::Back));
    EXPECT_FALSE(t.screen->cardUp());
    EXPECT_TRUE(t.screen->inputAllowed());
    EXPECT_FALSE(t.screen->done());
    // With no card up Esc and F2 do nothing (the exit button leaves), and
    // the hint does not name Esc.
    t.screen->onEvent(ev(input::Back));
    t.screen->onEvent(ev(input::Start));
    EXPECT_FALSE(t.screen->done());
    EXPECT_FALSE(t.screen->keyTable()->handles(ev(input::Back)));

    // Left alone, it closes by itself after 1.5 s.
    rollToCard(t, g, 101);
    ASSERT_TRUE(t.screen->cardUp());
    t.run(1520, [&] { return !t.screen->cardUp(); });
    EXPECT_FALSE(t.screen->cardUp());
}

// The keys of a card and of the target picker are read on them, not under
// their dimmed backdrop: a frame with either up hides no text it draws.
TEST(QiangShouQiScreen, CardAndPickerKeysAreNotDimmed) {
    Table t;
    std::vector<std::string> covered;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
        if (m.kind == ui::TextMisfit::Kind::Covered) covered.push_back(m.text + ": " + m.detail);
    });
    ui::setTextAuditChecks(ui::kAuditCovered);
    auto frame = [&] {
        ui::beginAuditFrame(t.canvas.renderer());
        t.render();
        ui::endAuditFrame();
    };

    GameState g = t.fresh();
    g.pos[0] = 4;  // three tiles before a chance tile
    rollToCard(t, g, 101);
    ASSERT_TRUE(t.screen->cardUp());
    frame();
    EXPECT_TRUE(covered.empty()) << "card: " << ::testing::PrintToString(covered);

    covered.clear();
    t.screen->onEvent(ev(input::Back));
    t.openRobPicker();
    ASSERT_EQ(t.screen->pickerItem(), qiangshouqi::kRob);
    frame();
    EXPECT_TRUE(covered.empty()) << "picker: " << ::testing::PrintToString(covered);

    ui::setTextAuditChecks(0);
    ui::setTextMisfitSink({});
}

TEST(QiangShouQiScreen, ACardWithoutAnIdHasNoPopUp) {
    EditedBoard unnumbered([](nlohmann::json& b) {
        for (auto& c : b["cards"]) c["id"] = 0;
    });
    Table t;
    GameState g = t.fresh();
    g.pos[0] = 4;
    g.rng = rngRolling(3);
    t.screen->setState(g);
    t.screen->performAction(0);
    t.run(1500, [&] { return t.screen->state().phase == qiangshouqi::kPhaseAct; });
    EXPECT_EQ(t.screen->state().phase, qiangshouqi::kPhaseAct);
    EXPECT_FALSE(t.screen->state().cardText.empty()) << "a card was drawn";
    EXPECT_FALSE(t.screen->cardUp());
}

TEST(QiangShouQiScreen, ACardThatBankruptsTheLastOpponentEndsTheGame) {
    Table t;
    GameState g = t.fresh();
    g.alive[2] = g.alive[3] = false;
    g.cash[2] = g.cash[3] = 0;
    g.current = 1;
    g.cash[1] = 1000;
    g.pos[1] = 4;
    g.rng = rngDrawing(g, 105);  // a 1,500 fine
    t.screen->setState(g);
    EXPECT_EQ(t.screen->debugState(), "playing seat 1");
    t.run(6000, [&] { return t.screen->resultShown(); });
    ASSERT_TRUE(t.screen->resultShown());
    EXPECT_TRUE(t.screen->state().over);
    EXPECT_EQ(t.screen->state().winner, 0);
    EXPECT_TRUE(t.screen->won());
    EXPECT_EQ(t.screen->debugState(), "win");
    t.render();  // the result view over the board

    // Confirm on "again" starts a new game and forgets the win.
    t.screen->onEvent(ev(input::Confirm));
    EXPECT_FALSE(t.screen->resultShown());
    EXPECT_FALSE(t.screen->state().over);
    EXPECT_FALSE(t.screen->won());
    EXPECT_EQ(t.screen->debugState(), "playing seat 0");
}

TEST(QiangShouQiScreen, ResultViewKeysAndTheHoldSwitch) {
    const auto overTable = [](Table& t) {
        GameState g = t.fresh();
        g.over = true;
        g.phase = qiangshouqi::kPhaseOver;
        g.winner = 2;
        t.screen->setState(g);
    };
    {
        Table t;
        overTable(t);
        EXPECT_EQ(t.screen->debugState(), "lose");
        t.screen->onEvent(ev(input::Move, 0, 0, 1, 0));
        EXPECT_EQ(t.screen->resultFocus(), 1);
        t.screen->onEvent(ev(input::Move, 0, 0, 1, 0));
        EXPECT_EQ(t.screen->resultFocus(), 1);
        t.screen->onEvent(ev(input::Confirm));
        EXPECT_TRUE(t.screen->done());
        EXPECT_FALSE(t.screen->won());
    }
    {
        Table t;
        overTable(t);
        t.render();
        const SDL_Rect exit = t.screen->resultExitRect();
        t.screen->onEvent(ev(input::Tap, exit.x + 5, exit.y + 5));
        EXPECT_TRUE(t.screen->done());
    }
    {
        testutil::ScopedEnv hold("OV_QSQ_HOLD", std::string());
        Table t;
        overTable(t);
        for (int kind : {input::Confirm, input::Back, input::Start}) t.screen->onEvent(ev(kind));
        EXPECT_FALSE(t.screen->done());
        EXPECT_TRUE(t.screen->resultShown());
    }
}

TEST(QiangShouQiScreen, PlayerActionsFollowTheButtonsAndTheKeys) {
    Table t;
    GameState g = t.fresh();
    g.pos[0] = 3;  // an unowned street priced 600
    g.phase = qiangshouqi::kPhaseAct;
    t.screen->setState(g);
    t.render();
    // Keyboard focus in the act phase: buy, end, then the held items.
    t.screen->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(t.screen->focusedAction(), 1);
    t.screen->onEvent(ev(input::Confirm));
    EXPECT_EQ(t.screen->state().owner[3], 0);
    EXPECT_EQ(t.screen->state().cash[0], 20000 - 600);
    // The exit button ends the screen at any time.
    const SDL_Rect exit = t.screen->layout().exitButton;
    const SDL_Rect endButton = t.screen->layout().actionRect(3);
    t.screen->onEvent(ev(input::Tap, endButton.x + 4, endButton.y + 4));
    EXPECT_EQ(t.screen->state().current, 1);
    EXPECT_EQ(t.screen->debugState(), "playing seat 1");
    t.screen->onEvent(ev(input::Tap, exit.x + 4, exit.y + 4));
    EXPECT_TRUE(t.screen->done());
}

TEST(QiangShouQiScreen, ItemsFromTheGridAndThePicker) {
    Table t;
    GameState g = t.fresh();
    g.pos[0] = 3;
    g.level[3] = 2;
    g.items[0][qiangshouqi::kHouseUp1] = 1;
    g.items[0][qiangshouqi::kSpyItem] = 1;
    t.screen->setState(g);
    t.render();
    // houseUp1 on a built street fails with its tip; the selection stays on
    // the kind still held.
    const SDL_Rect up1 = t.screen->layout().itemCell(qiangshouqi::kHouseUp1);
    t.screen->onEvent(ev(input::Tap, up1.x + 3, up1.y + 3));
    EXPECT_EQ(t.screen->tip(), ui::fillPlaceholders(ui::lookupText("ui.qsq.tip.item_no_up1"),
                                                    ui::lookupText("ui.qsq.item.houseUp1"), "", "", ""));
    EXPECT_EQ(t.screen->selectedItem(), qiangshouqi::kHouseUp1);
    EXPECT_EQ(t.screen->state().level[3], 2);
    // Used up, the selection moves to the next kind held.
    GameState bare = t.screen->state();
    bare.level[3] = 0;
    t.screen->setState(bare);
    t.screen->useItemFromGrid(qiangshouqi::kHouseUp1);
    EXPECT_EQ(t.screen->state().level[3], 1);
    EXPECT_EQ(t.screen->selectedItem(), qiangshouqi::kSpyItem);

    // Two seats in reach of "rob": the picker asks; cancel does nothing, a
    // chosen row robs that seat.
    t.openRobPicker();
    ASSERT_EQ(t.screen->pickerItem(), qiangshouqi::kRob);
    EXPECT_EQ(t.screen->pickerTargetCount(), 2);
    t.render();
    t.screen->onEvent(ev(input::Move, 0, 0, 0, -1));
    EXPECT_EQ(t.screen->pickerFocus(), 2) << "wraps to the cancel row";
    t.screen->onEvent(ev(input::Confirm));
    EXPECT_EQ(t.screen->pickerItem(), -1);
    EXPECT_EQ(t.screen->state().items[0][qiangshouqi::kRob], 1);
    t.screen->useItemFromGrid(qiangshouqi::kRob);
    const SDL_Rect second = t.screen->pickerRow(1);
    t.screen->onEvent(ev(input::Tap, second.x + 4, second.y + 4));
    EXPECT_EQ(t.screen->pickerItem(), -1);
    EXPECT_EQ(t.screen->state().cash[2], 20000 - 500);
    EXPECT_EQ(t.screen->state().cash[0], 20000 + 500);
    EXPECT_EQ(t.screen->state().items[0][qiangshouqi::kRob], 0);
}

TEST(QiangShouQiScreen, LayoutAt1280x720) {
    const ui::QsqLayout l = ui::computeQsqLayout(1280, 720);
    const int got[] = {l.cellW, l.cellH,  l.originX, l.originY, l.unit,    l.pad,    l.innerX, l.innerW,
                       l.titleY, l.titleH, l.rowsY,  l.rowH,    l.infoY,   l.infoH,  l.itemsY, l.itemW,
                       l.itemH,  l.actionW, l.actionH, l.actionsY, l.logY, l.logH};
    const int want[] = {116, 65, 2, 2, 65, 10, 128, 1024, 77, 42, 129, 33, 287, 55, 352, 252, 29, 508, 40, 546, 464, 72};
    for (std::size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(got[i], want[i]) << "value " << i;
    EXPECT_EQ((std::vector<int>{l.exitButton.x, l.exitButton.y, l.exitButton.w, l.exitButton.h}),
              (std::vector<int>{1042, 77, 110, 33}));
    EXPECT_EQ(l.rulesButton.x, 926);
    // The ring: tile 0 bottom right, 10 bottom left, 20 top left, 30 top right.
    const struct {
        int tile, x, y;
    } corners[] = {{0, 2 + 10 * 116, 2 + 10 * 65}, {10, 2, 2 + 10 * 65}, {20, 2, 2}, {30, 2 + 10 * 116, 2}};
    for (const auto& c : corners) {
        const SDL_Rect r = l.tileRect(c.tile);
        EXPECT_EQ(r.x, c.x) << c.tile;
        EXPECT_EQ(r.y, c.y) << c.tile;
    }
    EXPECT_EQ(l.tileRect(0).x + l.tileRect(0).w - 2, 1276);
    EXPECT_EQ(l.tileRect(0).y + l.tileRect(0).h - 2, 715);
    // The log shows three rows of 18-pixel text.
    EXPECT_EQ(std::clamp(static_cast<int>(l.unit * 0.3), 12, 18), 18);
    EXPECT_EQ(std::max(1, (l.logH - 6) / 18), 3);
}

TEST(QiangShouQiScreen, TokenSpotsAndOwnedColours) {
    const float want[3][2] = {{0.37f, 0.44f}, {0.62f, 0.44f}, {0.5f, 0.7f}};
    for (int k = 0; k < 3; ++k) {
        float fx = 0, fy = 0;
        ui::qsqTokenSpot(3, k, fx, fy);
        EXPECT_FLOAT_EQ(fx, want[k][0]);
        EXPECT_FLOAT_EQ(fy, want[k][1]);
    }
    float fx = 0, fy = 0;
    ui::qsqTokenSpot(1, 0, fx, fy);
    EXPECT_FLOAT_EQ(fx, 0.5f);
    EXPECT_FLOAT_EQ(fy, 0.56f);
    EXPECT_EQ(ui::qsqOwnedFill(0xffd8eaf2u, 0xffc1862eu), 0xffd0c7adu);
    EXPECT_EQ(ui::qsqOwnedFill(0xff000000u, 0xff000000u), 0xff000000u);
}

TEST(QiangShouQiScreen, RendersTheBoardAndTheOverlays) {
    Table t;
    GameState g = t.fresh();
    g.owner[1] = 1;
    g.level[1] = 2;
    g.items[0][qiangshouqi::kRob] = 2;
    t.screen->setState(g);
    t.render();
    const SDL_Rect tile1 = t.screen->layout().tileRect(1);
    // An owned tile is filled with the mix of its type's fill and the owner's colour.
    const Uint32 fill = t.canvas.canvas.pixel(tile1.x + tile1.w / 2, tile1.y + tile1.h - 3);
    const std::uint32_t mix = ui::qsqOwnedFill(0xffd8eaf2u, 0xffc1862eu);
    EXPECT_EQ(fill & 0xffffffu, ((mix & 0xffu) << 16) | (mix & 0xff00u) | ((mix >> 16) & 0xffu));
    // The seat on turn has the darker row; once the game is over no row does.
    const auto rowFill = [&](int seat) {
        const ui::QsqLayout& l = t.screen->layout();
        const Uint32 argb = t.canvas.canvas.pixel(l.innerX + l.innerW / 2, l.rowsY + seat * (l.rowH + 3) + 2);
        return 0xff000000u | ((argb & 0xffu) << 16) | (argb & 0xff00u) | ((argb >> 16) & 0xffu);
    };
    EXPECT_EQ(rowFill(0), 0xff1e2c3au);
    EXPECT_EQ(rowFill(1), 0xff1c2226u);
    GameState over = g;
    over.over = true;
    over.phase = qiangshouqi::kPhaseOver;
    over.winner = 1;
    t.screen->setState(over);
    t.render();
    EXPECT_EQ(rowFill(0), rowFill(1)) << "under the result view both rows are plain";
    t.screen->setState(g);

    EXPECT_TRUE(t.screen->showRules());
    t.render();
    t.screen->onEvent(ev(input::Confirm));
    EXPECT_FALSE(t.screen->rulesShown());
}

TEST(QiangShouQiScreen, RushWithoutAutoLeavesThePlayersTurnAlone) {
    testutil::ScopedEnv rush("OV_QSQ_RUSH", std::string("1"));
    Table t;
    GameState g = t.fresh();
    g.phase = qiangshouqi::kPhaseAct;
    t.screen->setState(g);
    for (int k = 0; k < 5; ++k) {
        t.render();
        t.tick(16);
    }
    EXPECT_EQ(t.screen->state().current, 0);
    EXPECT_EQ(t.screen->state().phase, qiangshouqi::kPhaseAct);
    // After the player ends the turn the computers play on until seat 0 rolls.
    t.screen->performAction(3);
    for (int k = 0; k < 40 && t.screen->state().current != 0; ++k) {
        t.render();
        t.tick(16);
    }
    EXPECT_EQ(t.screen->state().current, 0);
    EXPECT_EQ(t.screen->state().phase, qiangshouqi::kPhaseRoll);
}

// An automatic rushed game ends and says who won, the same for the same seed.
TEST(QiangShouQiScreen, AutoplayReportsTheWinnerTheSameEachTime) {
    testutil::ScopedEnv autoOn("OV_QSQ_AUTO", std::string("1"));
    testutil::ScopedEnv rush("OV_QSQ_RUSH", std::string("1"));
    testutil::ScopedEnv steps("OV_QSQ_STEPS", std::string("2000"));
    std::string lines[2];
    for (std::string& line : lines) {
        ::testing::internal::CaptureStdout();
        {
            Table t(7);
            t.render();  // the first rushed frame runs up to 2000 steps
            for (int frame = 0; frame < 20000 && !t.screen->resultShown(); ++frame) t.tick(16);
            EXPECT_TRUE(t.screen->resultShown());
            EXPECT_EQ(t.screen->debugState(), t.screen->state().winner == 0 ? "win" : "lose");
        }
        line = ::testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(lines[0].rfind("[qsq-auto] winner=", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" rounds="), std::string::npos);
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\n'), 1);
}

// A game nobody can lose runs into the round budget: one line, then seat 0
// goes back to the player.
TEST(QiangShouQiScreen, AutoplayStopsAtTheRoundBudget) {
    EditedBoard harmless([](nlohmann::json& b) {
        for (auto& tile : b["tiles"]) {
            const std::string type = tile["type"];
            if (type == "station" || type == "utility" || type == "tax") tile["type"] = "free";
            tile["rent"] = {0, 0, 0, 0, 0};
        }
        nlohmann::json kept = nlohmann::json::array();
        for (auto& c : b["cards"])
            if (c["kind"] == "item" || (c["kind"] == "money" && c["amount"] > 0)) kept.push_back(c);
        b["cards"] = kept;
    });
    testutil::ScopedEnv autoOn("OV_QSQ_AUTO", std::string("1"));
    testutil::ScopedEnv rush("OV_QSQ_RUSH", std::string("1"));
    Table t(11);
    ::testing::internal::CaptureStdout();
    for (int k = 0; k < 200000 && t.screen->autoPlay(); ++k) t.tick(16);
    for (int k = 0; k < 200; ++k) t.tick(16);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "[qsq-auto] budget=1000 exhausted\n");
    EXPECT_FALSE(t.screen->autoPlay());
    EXPECT_FALSE(t.screen->state().over);
    EXPECT_EQ(t.screen->rounds(), 1000);
    EXPECT_EQ(t.screen->state().current, 0) << "seat 0 waits for the player";
}

}  // namespace qsqscreen

namespace qsqscreen {

// Seeded automatic games through the screen's own driver keep the state sound
// between steps and end by bankruptcy within the round budget.
TEST(QiangShouQiScreen, AutoplaySoakKeepsTheStateSound) {
    testutil::ScopedEnv autoOn("OV_QSQ_AUTO", std::string("1"));
    testutil::ScopedEnv rush("OV_QSQ_RUSH", std::string("1"));
    // The first fault found, said after standard output is given back.
    const auto fault = [](const GameState& g, const ui::QiangShouQiScreen& screen) -> std::string {
        if (g.events.size() > 60u) return "more than 60 events";
        for (int s = 0; s < qiangshouqi::kSeats; ++s) {
            if (g.alive[s] && g.cash[s] < 0) return "seat " + std::to_string(s) + " alive below 0";
            if (screen.shownTile(s) < 0 || screen.shownTile(s) >= qiangshouqi::kTileCount) return "token off the ring";
        }
        for (int tile = 0; tile < qiangshouqi::kTileCount; ++tile) {
            if (g.level[tile] < 0 || g.level[tile] > qiangshouqi::kMaxLevel) return "level on " + std::to_string(tile);
            const int owner = g.owner[tile];
            if (owner != -1 && (owner < 0 || owner >= qiangshouqi::kSeats || !g.alive[owner]))
                return "owner of " + std::to_string(tile);
        }
        return "";
    };
    std::string problems;
    ::testing::internal::CaptureStdout();
    for (int seed = 1; seed <= 6; ++seed) {
        Table t(seed);
        std::string problem;
        for (int steps = 0; steps < 60000 && !t.screen->resultShown() && problem.empty(); ++steps) {
            t.tick(16);
            problem = fault(t.screen->state(), *t.screen);
        }
        if (problem.empty() && !t.screen->state().over) problem = "not over";
        if (problem.empty() && t.screen->rounds() >= 1000) problem = "past the round budget";
        if (!problem.empty()) problems += "seed " + std::to_string(seed) + ": " + problem + "\n";
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(problems, "");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6) << out;
}

}  // namespace qsqscreen
