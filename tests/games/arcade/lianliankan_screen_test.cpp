// The LianLianKan screen on a fake clock: set-up, the pending removal, combos,
// the automatic reshuffle and the deadlock, stage progress and the saved
// settings, face switching, and what the drawing puts where.
#include "games/arcade/lianliankan/lianliankan_screen.h"

#include <climits>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "games/cards/card_table.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace llkscreen {

using lianliankan::CellPos;

constexpr int W1 = 0, W2 = 1, W3 = 2, W4 = 3;

input::Event ev(int kind, int x = 0, int y = 0, int dx = 0, int dy = 0) { return input::Event{kind, x, y, dx, dy}; }

// Settings are saved into a scratch data directory; the catalogue, the card
// table and the language tables are read from the real one first.
class LianLianKanScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)lianliankan::faceCatalog();
        // Every language a test reads, loaded while the real data folder is
        // in force (the scratch folder holds no language files).
        for (const char* code : {"zh", "en"}) {
            const testutil::ScopedLanguage language(code);
            (void)ui::tr("ui.lianlian_kan.title");
        }
        std::string error;
        ASSERT_NE(cards::tryCardTable(error), nullptr) << error;
        std::filesystem::copy_file(core::joinPath(core::dataDir(), "app.json"), dir.str() + "/app.json");
        env = std::make_unique<testutil::ScopedEnv>("ORINVALE_DATA", dir.str());
        savedSettings = ui::settings();
        ui::settings().llkStage = 0;
        ui::settings().llkStyle = "mahjong";
    }
    void TearDown() override {
        ui::settings() = savedSettings;
        env.reset();
        lianliankan::resetFaceCatalogForTests();
        lianliankan::resetTextGroups();
    }

    std::unique_ptr<ui::LianLianKanScreen> make(int pos = 0, int seed = 11) {
        ui::MiniGameContext ctx;
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.pos = pos;
        ctx.seed = seed;
        ctx.ticks = [this] { return now; };
        ctx.playSound = [this](const std::string& s) { sounds.push_back(s); };
        auto s = std::make_unique<ui::LianLianKanScreen>(ctx);
        std::string error;
        EXPECT_TRUE(s->init(&error)) << error;
        return s;
    }

    std::string savedFile() const {
        std::ifstream in(dir.str() + "/settings.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A hand-made board of rows of face indices.
    static void setBoard(ui::LianLianKanScreen& s, const std::vector<std::vector<int>>& rows) {
        lianliankan::Board& b = s.mutableBoard();
        b.rows = static_cast<int>(rows.size());
        b.cols = static_cast<int>(rows.front().size());
        b.cells.clear();
        for (const auto& r : rows) b.cells.insert(b.cells.end(), r.begin(), r.end());
        s.cursorToFirstTile();
    }

    void advance(ui::LianLianKanScreen& s, std::uint32_t ms) {
        now += ms;
        s.update(now);
    }

    testutil::TempDir dir{"ov_llk"};
    std::unique_ptr<testutil::ScopedEnv> env;
    ui::Settings savedSettings;
    rendertest::TextCanvas canvas;
    std::uint32_t now = 1000;
    std::vector<std::string> sounds;
};

TEST_F(LianLianKanScreenTest, InitRefusalsAndStageFromPosition) {
    ui::MiniGameContext bare;
    ui::LianLianKanScreen none(bare);
    std::string error;
    EXPECT_FALSE(none.init(&error));
    EXPECT_EQ(error, ui::tr("ui.lianlian_kan.error.no_renderer"));
    for (const auto& [w, h] : {std::pair{1239, 720}, std::pair{1280, 713}}) {
        ui::MiniGameContext small;
        small.renderer = canvas.renderer();
        small.textCache = &canvas.text;
        small.width = w;
        small.height = h;
        ui::LianLianKanScreen tooSmall(small);
        EXPECT_FALSE(tooSmall.init(&error));
        EXPECT_EQ(error, ui::tr("ui.lianlian_kan.error.res_1280"));
        EXPECT_NE(error.find("1240"), std::string::npos);
    }
    ui::settings().llkStage = 12;
    EXPECT_EQ(make(0)->currentStage(), 12);
    EXPECT_EQ(make(40)->currentStage(), 34);
    EXPECT_EQ(make(INT_MAX)->currentStage(), 34);  // no wrap to stage 0
    // The lab's acceptance: position 3, seed 11 is stage 7, the same board each run.
    auto a = make(3, 11);
    auto b = make(3, 11);
    EXPECT_EQ(a->currentStage(), 7);
    EXPECT_EQ(a->currentBoard().cells, b->currentBoard().cells);
    EXPECT_EQ(a->gridCols, 9);
    EXPECT_EQ(a->gridRows, 3);
    EXPECT_EQ(a->currentBoard().pairsLeft(), 11);
    EXPECT_EQ(a->debugState(), ui::tr("ui.doudizhu.status.playing"));
}

TEST_F(LianLianKanScreenTest, PendingRemovalLocksInputThenRemoves) {
    auto s = make();
    setBoard(*s, {{W1, W2, W1, W2}, {W3, W3, W4, W4}});
    s->selectCell(0, 0);
    EXPECT_EQ(sounds.back(), "select");
    s->selectCell(0, 0);  // the same tile again drops the selection
    EXPECT_FALSE(s->selected);
    s->selectCell(0, 0);
    s->selectCell(0, 1);  // different faces: the second becomes the selection
    EXPECT_EQ(sounds.back(), "illegal");
    EXPECT_EQ(s->selectedCell, (CellPos{0, 1}));
    s->selectCell(0, 3);
    ASSERT_TRUE(s->removing);
    EXPECT_EQ(sounds.back(), "pop");
    const std::vector<int> cells = s->currentBoard().cells;
    const std::string style = ui::settings().llkStyle;
    s->selectCell(1, 0);
    s->showHint();
    s->shuffleTiles();
    s->cycleFaceStyle();
    s->onEvent(ev(input::Confirm));
    s->onEvent(ev(input::Enter));
    EXPECT_FALSE(s->selected);
    EXPECT_FALSE(s->hintShown);
    EXPECT_EQ(s->currentBoard().cells, cells);
    EXPECT_EQ(ui::settings().llkStyle, style);
    advance(*s, 259);
    EXPECT_EQ(s->currentBoard().tilesLeft(), 8);
    advance(*s, 1);
    EXPECT_FALSE(s->removing);
    EXPECT_EQ(s->currentBoard().tilesLeft(), 6);
    EXPECT_TRUE(s->matchPath.empty());
    // The cursor goes back to the first tile after the removal.
    EXPECT_EQ(s->cursorRow, 0);
    EXPECT_EQ(s->cursorCol, 0);
}

TEST_F(LianLianKanScreenTest, ComboWindowIsBelow3500Ms) {
    auto s = make();
    setBoard(*s, {{W1, W1, W2, W2}, {W3, W3, W4, W4}});
    auto match = [&](int row, int c1, int c2) {
        s->selectCell(row, c1);
        s->selectCell(row, c2);
        advance(*s, 260);
    };
    match(0, 0, 1);
    EXPECT_EQ(s->combo, 1);
    advance(*s, 3499 - 260);
    match(0, 2, 3);
    EXPECT_EQ(s->combo, 2);
    advance(*s, 3500 - 260);
    match(1, 0, 1);
    EXPECT_EQ(s->combo, 1);
}

TEST_F(LianLianKanScreenTest, DeadlockReshufflesOrLoses) {
    auto s = make();
    // Removing the right column leaves a crossed block that a reshuffle opens.
    setBoard(*s, {{W2, W3, W1}, {W3, W2, W1}});
    s->selectCell(0, 2);
    s->selectCell(1, 2);
    advance(*s, 260);
    EXPECT_FALSE(s->gameOver);
    EXPECT_EQ(s->toastText, ui::lookupText("ui.lianlian_kan.toast.auto_shuffle"));
    EXPECT_TRUE(s->currentBoard().hasMove());
    advance(*s, 1600);
    EXPECT_TRUE(s->toastText.empty());

    // Two different tiles left: no reshuffle helps and the board is lost.
    setBoard(*s, {{W1, W1}, {W2, W3}});
    s->selectCell(0, 0);
    s->selectCell(0, 1);
    advance(*s, 260);
    EXPECT_TRUE(s->gameOver);
    EXPECT_FALSE(s->wonBoard);
    EXPECT_FALSE(s->won());
    EXPECT_EQ(sounds.back(), "loseSoft");
    EXPECT_EQ(s->debugState(), ui::lookupText("ui.lianlian_kan.status.deadlock"));
    // Again replays the stage and saves nothing.
    const int stage = s->currentStage();
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->gameOver);
    EXPECT_EQ(s->currentStage(), stage);
    EXPECT_FALSE(std::filesystem::exists(dir.str() + "/settings.json"));
}

// The run's result is the board on screen: a win counts when the player
// leaves from its result panel, and no longer once the next stage is dealt.
TEST_F(LianLianKanScreenTest, ResultIsTheBoardOnScreen) {
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "next stage, then leave mid-board" : "leave from the result panel");
        auto s = make(3);
        setBoard(*s, {{W1, W1}, {-1, -1}});
        s->selectCell(0, 0);
        s->selectCell(0, 1);
        advance(*s, 260);
        ASSERT_TRUE(s->gameOver);
        EXPECT_TRUE(s->wonBoard);
        EXPECT_TRUE(s->won());
        EXPECT_EQ(sounds.back(), "winSoft");
        EXPECT_NE(s->debugState().find("35"), std::string::npos);
        if (goOn) {
            s->onEvent(ev(input::Confirm));  // next stage, the default choice
            EXPECT_FALSE(s->gameOver);
            EXPECT_EQ(s->currentStage(), 8);
            EXPECT_EQ(ui::loadSettingsFrom(dir.str() + "/settings.json").llkStage, 8);
            EXPECT_FALSE(s->won());
        }
        s->onEvent(ev(input::Back));
        EXPECT_TRUE(s->done());
        EXPECT_EQ(s->won(), !goOn);
    }
}

TEST_F(LianLianKanScreenTest, LastStageWrapsToTheFirstAndForgetsGroups) {
    auto s = make(30);
    ASSERT_EQ(s->currentStage(), 34);
    core::CountedRng rng(1);
    lianliankan::pickTextGroups(3, rng);
    setBoard(*s, {{W1, W1}, {-1, -1}});
    s->selectCell(0, 0);
    s->selectCell(0, 1);
    advance(*s, 260);
    ASSERT_TRUE(s->wonBoard);
    // The end dialog's left button: next.
    s->onEvent(ev(input::Tap, 640 - 200, 360 + 80));
    EXPECT_EQ(s->currentStage(), 0);
    EXPECT_TRUE(lianliankan::pickedTextGroups().empty());
    EXPECT_EQ(ui::loadSettingsFrom(dir.str() + "/settings.json").llkStage, 0);
    EXPECT_NE(savedFile().find("\"llkStage\": 0"), std::string::npos);
}

TEST_F(LianLianKanScreenTest, EnterCyclesFacesAndSavesEachTime) {
    auto s = make(3);
    const char* expected[3] = {"text", "poker", "mahjong"};
    for (int i = 0; i < 3; ++i) {
        s->onEvent(ev(input::Enter));
        EXPECT_EQ(ui::loadSettingsFrom(dir.str() + "/settings.json").llkStyle, expected[i]);
        EXPECT_EQ(s->currentStyle(), (i + 1) % 3);
        EXPECT_EQ(s->currentStage(), 7);
    }
    EXPECT_EQ(s->toastText, ui::trString("ui.lianlian_kan.toast.face_mahjong"));
    ui::settings().llkStyle = "poker";
    auto p = make();
    EXPECT_EQ(p->currentStyle(), lianliankan::kPokerStyle);
    const lianliankan::FaceCatalog& c = lianliankan::faceCatalog();
    for (int f : p->currentBoard().cells)
        if (f >= 0) { EXPECT_GE(f, c.pokerBegin); }
}

// The rules page names its own keys: the side panel's key lines are not
// drawn under it, where their ends would show past the page's right edge.
TEST_F(LianLianKanScreenTest, NoSideHintShowsPastTheRulesPage) {
    testutil::ScopedLanguage english("en");
    auto s = make();
    s->showRules();
    s->render(canvas.renderer(), canvas.text, 1280, 720);
    // The strip between the page's edge and the side panel's frame holds
    // only the dimmed panel fill.
    const Uint32 ground = canvas.canvas.pixel(1240, 620);
    int marked = 0;
    for (int y = 520; y < 690; ++y)
        for (int x = 1234; x < 1256; ++x) marked += canvas.canvas.pixel(x, y) != ground;
    EXPECT_EQ(marked, 0);
}

TEST_F(LianLianKanScreenTest, TheHintNamesEnterForTheFaceSwitchAndSpaceForTheTile) {
    const testutil::ScopedLanguage en("en");
    auto s = make(3);
    const std::string hint = s->keyTable()->hint(ui::InputDevice::Keyboard);
    EXPECT_NE(hint.find("Space Select"), std::string::npos) << hint;
    EXPECT_NE(hint.find("Enter Switch faces (new deal)"), std::string::npos) << hint;
    EXPECT_EQ(hint.find("Space/Enter"), std::string::npos) << hint;
    // The cursor starts on the first tile: no row offers a move off the board.
    EXPECT_EQ(hint.find("Left"), std::string::npos) << hint;
}

TEST_F(LianLianKanScreenTest, WithoutTextFacesTheCycleSkipsText) {
    lianliankan::setFaceCatalogForTests(lianliankan::buildCatalog("", &cards::cardTable()));
    ui::settings().llkStyle = "text";
    auto s = make(3);
    // The fallback is decided before the layout: the mahjong grid and tiles.
    EXPECT_EQ(s->currentStyle(), lianliankan::kMahjongStyle);
    EXPECT_EQ(s->gridCols, 9);
    EXPECT_FALSE(s->textStyle);
    EXPECT_EQ(ui::settings().llkStyle, "text");
    s->onEvent(ev(input::Enter));
    EXPECT_EQ(s->currentStyle(), lianliankan::kPokerStyle);
    EXPECT_EQ(ui::loadSettingsFrom(dir.str() + "/settings.json").llkStyle, "poker");
    EXPECT_EQ(s->toastText, ui::trString("ui.lianlian_kan.toast.face_poker"));
    s->onEvent(ev(input::Enter));
    EXPECT_EQ(s->currentStyle(), lianliankan::kMahjongStyle);
    EXPECT_EQ(ui::loadSettingsFrom(dir.str() + "/settings.json").llkStyle, "mahjong");
}

// Without poker_cards.json the poker style is not played with one repeated
// fallback tile: the board is mahjong, the player is told, and the cycle
// skips the style.
TEST_F(LianLianKanScreenTest, WithoutCardFacesPokerFallsBackToMahjong) {
    lianliankan::setFaceCatalogForTests(lianliankan::buildCatalog("", nullptr));
    ui::settings().llkStyle = "poker";
    auto s = make(3);
    EXPECT_EQ(s->currentStyle(), lianliankan::kMahjongStyle);
    EXPECT_EQ(s->toastText, ui::tr("ui.lianlian_kan.toast.style_unavailable"));
    for (int f : s->currentBoard().cells) EXPECT_LT(f, 42);
    s->onEvent(ev(input::Enter));  // text and poker both unavailable
    EXPECT_EQ(s->currentStyle(), lianliankan::kMahjongStyle);
}

TEST_F(LianLianKanScreenTest, TapsCursorAndButtons) {
    auto s = make();
    setBoard(*s, {{W1, -1, -1, W2}, {W2, -1, -1, W1}});
    // A tap exactly on the origin is the ring cell (-1, -1): nothing.
    s->onEvent(ev(input::Tap, s->originX, s->originY));
    EXPECT_FALSE(s->selected);
    const SDL_Point corner = s->tileCorner({1, 3});
    s->onEvent(ev(input::Tap, corner.x + 2, corner.y + 2));
    EXPECT_TRUE(s->selected);
    EXPECT_EQ(s->cursorRow, 1);
    EXPECT_EQ(s->cursorCol, 3);
    s->onEvent(ev(input::Back));
    EXPECT_FALSE(s->selected);
    EXPECT_FALSE(s->done());
    // Moving left from (1, 3): the tile three columns ahead in the row.
    s->moveCursor(-1, 0);
    EXPECT_EQ(s->cursorCol, 0);
    EXPECT_EQ(s->cursorRow, 1);
    s->moveCursor(-1, 0);
    EXPECT_EQ(s->cursorCol, 0);
    // The hint button.
    const SDL_Rect hint = s->sideButton(0);
    s->onEvent(ev(input::Tap, hint.x + 5, hint.y + 5));
    EXPECT_TRUE(s->hintShown);
    advance(*s, 1000);
    EXPECT_FALSE(s->hintShown);
    const SDL_Rect rules = s->sideButton(3);
    s->onEvent(ev(input::Tap, rules.x + 5, rules.y + 5));
    EXPECT_TRUE(s->rulesOpen);
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_TRUE(s->rulesOpen);
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->rulesOpen);
    const SDL_Rect quit = s->sideButton(4);
    s->onEvent(ev(input::Tap, quit.x + 5, quit.y + 5));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

TEST_F(LianLianKanScreenTest, RingPathPointsLieInTheMargin) {
    auto s = make(27);
    const lianliankan::Board& b = s->currentBoard();
    const SDL_Point left = s->pathPoint({0, -1});
    const SDL_Point right = s->pathPoint({0, b.cols});
    const SDL_Point top = s->pathPoint({-1, 0});
    const SDL_Point bottom = s->pathPoint({b.rows, 0});
    const SDL_Point first = s->tileCorner({0, 0});
    const SDL_Point last = s->tileCorner({b.rows - 1, b.cols - 1});
    EXPECT_GT(left.x, s->boardRect.x);
    EXPECT_LT(left.x, first.x);
    EXPECT_GT(right.x, last.x + s->tileW);
    EXPECT_LT(right.x, s->boardRect.x + s->boardRect.w);
    EXPECT_GT(top.y, s->boardRect.y);
    EXPECT_LT(top.y, first.y);
    EXPECT_GT(bottom.y, last.y + s->tileH);
    EXPECT_LT(bottom.y, s->boardRect.y + s->boardRect.h);
}

TEST_F(LianLianKanScreenTest, SelectedAndHintedTileDrawsAsSelected) {
    auto s = make();
    setBoard(*s, {{W1, W2, W2, W1}, {W3, -1, -1, W3}});
    s->selectCell(0, 1);  // not joinable with the hint's first tile
    s->hintShown = true;
    s->hintA = {0, 1};
    s->hintB = {0, 2};
    s->render(canvas.renderer(), canvas.text, 1280, 720);
    const SDL_Point c = s->tileCorner({0, 1});
    EXPECT_EQ(canvas.canvas.pixel(c.x - 2, c.y + 10), 0xFFFFD54Fu);  // selected outline 0xff4fd5ff
    const SDL_Point h = s->tileCorner({0, 2});
    EXPECT_EQ(canvas.canvas.pixel(h.x - 2, h.y + 10), 0xFF9CD87Au);  // hinted outline 0xff7ad89c
}

TEST_F(LianLianKanScreenTest, PokerLabelsStayInsideTheirTiles) {
    ui::settings().llkStyle = "poker";
    auto s = make(3);
    ASSERT_TRUE(canvas.fontLoaded);
    SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(canvas.renderer());
    s->render(canvas.renderer(), canvas.text, 1280, 720);
    // Outside the first tile, a pixel left of it is board fill (0xff161a1e).
    const SDL_Point c = s->tileCorner({0, 0});
    bool tileAt = s->currentBoard().at({0, 0}) >= 0;
    if (tileAt) {
        EXPECT_EQ(canvas.canvas.pixel(c.x - 1, c.y + s->tileH / 2) & 0xFFFFFFu, 0x1E1A16u);
        // Some ink is drawn inside the tile (the card glyph), not only the blank.
        int dark = 0;
        for (int y = c.y; y < c.y + s->tileH; ++y)
            for (int x = c.x; x < c.x + s->tileW; ++x)
                if ((canvas.canvas.pixel(x, y) & 0xFF) < 120) ++dark;
        EXPECT_GT(dark, 20);
    }
}

TEST_F(LianLianKanScreenTest, HintsPlayABoardToItsEndInEveryStyle) {
    for (const char* style : {"mahjong", "text", "poker"}) {
        ui::settings().llkStyle = style;
        auto s = make(26, 5);
        int moves = 0;
        while (!s->gameOver && moves < 80) {
            s->showHint();
            ASSERT_TRUE(s->hintShown) << style;
            s->selectCell(s->hintA.row, s->hintA.col);
            s->selectCell(s->hintB.row, s->hintB.col);
            ASSERT_TRUE(s->removing) << style;
            s->render(canvas.renderer(), canvas.text, 1280, 720);
            advance(*s, 260);
            EXPECT_EQ(s->currentBoard().tilesLeft() % 2, 0);
            ++moves;
        }
        EXPECT_TRUE(s->gameOver) << style;
        if (s->wonBoard) { EXPECT_EQ(moves, 48) << style; }
        s->render(canvas.renderer(), canvas.text, 1280, 720);
    }
}

TEST(LianLianKanTileSurface, EdgesAndGradient) {
    rendertest::initSdl();
    SDL_Surface* none = lianliankan::makeTileSurface(0, 10, false);
    EXPECT_EQ(none, nullptr);
    SDL_Surface* s = lianliankan::makeTileSurface(20, 30, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 21);
    EXPECT_EQ(s->h, 32);
    auto px = [s](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    };
    EXPECT_EQ(px(0, 0), 0xFFA98455u);    // rim (169, 132, 85)
    EXPECT_EQ(px(20, 5), 0xFFC7AE86u);   // right edge (199, 174, 134)
    EXPECT_EQ(px(5, 31), 0xFFC7AE86u);   // bottom edge
    EXPECT_EQ(px(5, 2), 0xFFFDFAEFu);    // face row 2: (253, 250, 239)
    SDL_FreeSurface(s);
    SDL_Surface* flat = lianliankan::makeTileSurface(20, 30, true);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->w, 20);
    EXPECT_EQ(flat->h, 30);
    SDL_FreeSurface(flat);
}

}  // namespace llkscreen
