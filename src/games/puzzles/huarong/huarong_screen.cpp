/*
 * Sets up the sliding-block screen and turns input into calls on the game rules. The constructor
 * binds the keys; init then checks the canvas, loads pieces and layout from the data files,
 * installs the sound callback and resets the game. Taps are located with computeLayout, the
 * geometry that drawing uses too. A failure in init or loadData returns false, and the new setup
 * is stored only once it is complete.
 */
#include "games/puzzles/huarong/huarong_screen.h"

#include <algorithm>
#include <exception>

#include "app/app_services.h"
#include "data/game_rules.h"
#include "data/paths.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "games/puzzles/puzzle_screens.h"
#include "games/puzzles/slide_draw.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {

HuarongRoadGame::Layout HuarongRoadGame::computeLayout(int w, int h) {
    Layout l;
    // At a height of 720, (720 - 192) / 5 = 105 is capped to 104; at 640 the cell is 89.
    l.cell = std::clamp((h - 192) / 5, 64, 104);
    // Four cells, three gaps of 4 and a 16-pixel frame on both sides make 44; the height has one
    // gap more, hence 48.
    l.boardW = 4 * l.cell + 44;
    l.boardH = 5 * l.cell + 48;
    // Centres the board in the space left of the panel. The second term keeps at least 20 pixels
    // to the left edge: (4 * cell + 84 - boardW) / 2 = 20.
    l.boardX = (std::max(w - 580, 4 * l.cell + 84) - l.boardW) / 2;
    const int v = (h - l.boardH - 144) / 2;
    // The board never starts above 90, which keeps room for the title. Height 720 gives v = 4 and
    // a top of 92; height 640 gives v = 1, so 90 is used.
    l.boardY = v < 3 ? 90 : v + 88;
    l.panelX = w - 560;
    l.panelY = l.boardY;
    l.panelW = 520;
    l.panelH = l.boardH;
    return l;
}

SDL_Rect HuarongRoadGame::Layout::pieceRect(const huarong::Piece& p) const {
    return blockRect(p.row, p.col, p.width, p.height);
}

SDL_Rect HuarongRoadGame::Layout::button(int index) const {
    // The step of 78 is a height of 64 plus a gap of 14. Button 2 ends at -244 + 156 + 64 = -24,
    // so 24 pixels remain below it.
    return SDL_Rect{panelX + (panelW - 340) / 2, panelY + panelH - 244 + 78 * index, 340, 64};
}

HuarongRoadGame::HuarongRoadGame(const MiniGameContext& context) : SlideScreen(context) { buildKeys(); }

// The handlers capture this and a reference into game_, so the screen must stay at its address
// while they are bound. Both Move bindings run the same call; their conditions are opposites, so
// exactly one label applies at a time.
void HuarongRoadGame::buildKeys() {
    huarong::Controls& ui = game_.ui;
    // A held piece takes a Move as a slide when it can slide some way; a
    // blocked slide moves the focus, so that is what the hint names then.
    const auto pieceHeld = [this, &ui] {
        return ui.focusArea == 0 && ui.selected >= 0 && !huarong::legalDirections(game_.pos, ui.selected).empty();
    };
    const auto activate = [this] { huarong::activate(game_); };
    playKeys_.on(input::Tap, "ui.huarong.key.select", [this](const input::Event& e) { onTap(e.x, e.y); })
        .on(input::Move, "ui.huarong.key.slide", [this](const input::Event& e) { huarong::moveInput(game_, e.dx, e.dy); },
            pieceHeld)
        .on(input::Move, "ui.puzzles.key.focus", [this](const input::Event& e) { huarong::moveInput(game_, e.dx, e.dy); },
            [pieceHeld] { return !pieceHeld(); })
        .on(input::Confirm, "ui.puzzles.key.ok", activate, [this] { return focusActs(); })
        .on(input::Enter, "ui.puzzles.key.ok", activate, [this] { return focusActs(); });
    finishKeys();
}

bool HuarongRoadGame::focusActs() const {
    const huarong::Controls& ui = game_.ui;
    // False only when the focus is on an empty board cell and nothing is selected.
    return ui.focusArea != 0 || ui.selected >= 0 || huarong::pieceAt(game_.pos, ui.focusRow, ui.focusCol) >= 0;
}

std::unique_ptr<MiniGameScreen> makeHuarongRoadGame(const MiniGameContext& context) {
    return std::make_unique<HuarongRoadGame>(context);
}

bool HuarongRoadGame::loadData(std::string* error) {
    const char* label = tr("ui.huarong.title");
    const std::string piecesPath = core::joinPath(core::findDataDir(), "minigame/huarongroad_pieces.json");
    nlohmann::json pieces;
    if (!readMiniGameJson(piecesPath, pieces, error, label)) return false;
    const std::string layoutsPath = core::joinPath(core::findDataDir(), "minigame/huarongroad_layouts.json");
    nlohmann::json layouts;
    // The pieces file is checked before the layouts file is read; a faulty
    // one is reported by the setup below.
    huarong::PieceDefs defs;
    if (pieces.is_object() && !pieces.empty()) huarong::readPieceDefs(pieces, defs);
    // Without the goal piece the layouts file is left unread, and setupFromDocuments gets an empty
    // document for it.
    if (defs.count(huarong::kGoalId) && !readMiniGameJson(layoutsPath, layouts, error, label)) return false;
    const std::uint32_t seed =
        context_.randomLayout ? contextSeed(context_) : 0;
    huarong::Setup setup;
    huarong::LoadError why;
    if (!huarong::setupFromDocuments(pieces, piecesPath, layouts, layoutsPath, context_.randomLayout, seed, setup,
                                     &why)) {
        if (error) *error = why.text;
        return false;
    }
    game_.setup = std::move(setup);
    return true;
}

bool HuarongRoadGame::init(std::string* error) {
    if (!canvasReady(context_, "huarongRoad", 1180, 640, error, {nullptr, "ui.huarong.error.window_too_small"}))
        return false;
    // An exception derived from std::exception, such as a JSON value of the wrong type, becomes an
    // error text here instead of leaving init.
    try {
        if (!loadData(error)) return false;
    } catch (const std::exception& e) {
        // The bracket the text opens closes in the player's punctuation.
        if (error)
            *error = lookupText("ui.huarong.error.field_type_invalid") + e.what() +
                     lookupText("ui.common.punct.close_paren");
        return false;
    }
    multiCharSurnames(context_.rules ? &context_.rules->surnames : nullptr);
    // The callback keeps the address of the context, not a copy, so it is valid only as long as
    // the context is.
    const MiniGameContext* ctx = &context_;
    game_.playSound = [ctx](const char* name) { MiniGameScreen::playSound(*ctx, name); };
    game_.ui.focusArea = 0;
    game_.ui.done = false;
    huarong::reset(game_);
    return true;
}

std::string HuarongRoadGame::debugState() const {
    return trFormat("ui.huarong.tpl.title_hash_move_suffix_step_unit", std::to_string(game_.setup.layoutId),
                    translate(game_.setup.layoutName), std::to_string(game_.pos.moves));
}

void HuarongRoadGame::onTap(int x, int y) {
    const Layout l = computeLayout(context_.width, context_.height);
    // Panel buttons get the tap first; only a tap they don't take is looked up on the board, and
    // one that hits no cell is ignored.
    if (tapPanel(l, 3, x, y, huarong::activate)) return;
    int row = 0, col = 0;
    if (!slideCellAt(x, y, l.boardX + 16, l.boardY + 16, l.cell, huarong::kRows, huarong::kCols, row, col)) return;
    huarong::tapCell(game_, row, col);
}

}  // namespace ui
