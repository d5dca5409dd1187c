/*
 * Connects the parking game to the player's input and the data files. The constructor binds the
 * keys, and init() then loads vehicles and levels into game_, which key handlers, taps and drawing
 * read. Layouts are worked out afresh from the window size, so hit tests and drawing agree as long
 * as both use computeLayout. Moves and selection are left to the parking functions; the work here
 * is turning pixels into vehicles and cells.
 */
#include "games/puzzles/parking/parking_screen.h"

#include <algorithm>
#include <cstdio>

#include "data/paths.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "games/puzzles/puzzle_screens.h"
#include "games/puzzles/slide_draw.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

// The 52 is a margin of 16 on both sides plus five gaps of 4 between the six cells. At 1280 by 720
// the cell is 520 / 6 = 86, the board 568, boardY 98 and panelW 560, capped from 568. The board
// never starts above 96.
NianXingGame::Layout NianXingGame::computeLayout(int w, int h) {
    Layout l;
    l.cell = std::clamp((h - 200) / 6, 48, 86);
    l.boardW = l.boardH = 6 * l.cell + 52;
    l.boardX = 64;
    const int v = (h - l.boardH - 52 - 96) / 2;
    l.boardY = v < 1 ? 96 : v + 96;
    l.panelW = std::clamp(w - l.boardW - 144, 420, 560);
    l.panelX = w - l.panelW - 48;
    l.panelY = l.boardY;
    l.panelH = l.boardH;
    return l;
}

// Indices 0 and 1 share a row, 225 + 10 + 225 = 460 wide; from 2 on, full-width buttons follow
// every 52 pixels, so 4 starts 60 above the panel's bottom.
SDL_Rect NianXingGame::Layout::button(int index) const {
    const int x0 = panelX + (panelW - 460) / 2;
    const int bottom = panelY + panelH;
    if (index == 0) return SDL_Rect{x0, bottom - 216, 225, 44};
    if (index == 1) return SDL_Rect{x0 + 235, bottom - 216, 225, 44};
    return SDL_Rect{x0, bottom - 268 + 52 * index, 460, 44};
}

NianXingGame::NianXingGame(const MiniGameContext& context) : SlideScreen(context) { buildKeys(); }

void NianXingGame::buildKeys() {
    parking::Controls& ui = game_.ui;
    const auto move = [this](const input::Event& e) {
        parking::moveInput(game_, e.dx, e.dy, computeLayout(context_.width, context_.height).cell);
    };
    const auto activate = [this] { parking::activate(game_); };
    const auto focusActs = [this] {
        const parking::Controls& c = game_.ui;
        return c.focusArea != 0 || c.selected >= 0 ||
               (c.focusCar >= 0 && c.focusCar < static_cast<int>(game_.pos.cars.size()));
    };
    // Holds a reference into game_, so game_ must stay the same object; init() fills it in place.
    const auto held = [&ui] { return ui.focusArea == 0 && ui.selected >= 0; };
    // The two Move rows never apply together. A selected vehicle that can move gets the first, no
    // held vehicle gets the second, and a held vehicle that is blocked gets neither.
    playKeys_.on(input::Tap, "ui.parking.key.select", [this](const input::Event& e) { onTap(e.x, e.y); })
        .on(input::DragStart, "ui.parking.key.drag",
            [this](const input::Event& e) { parking::dragStart(game_, carAt(e.x, e.y), e.x, e.y); })
        .on(input::DragEnd, "", [this](const input::Event& e) { parking::dragEnd(game_, e.x, e.y); })
        .on(input::Move, "ui.parking.key.drive", move, [this] { return carCanMove(); })
        .on(input::Move, "ui.puzzles.key.focus", move, [held] { return !held(); })
        .on(input::Confirm, "ui.puzzles.key.ok", activate, focusActs)
        .on(input::Enter, "ui.puzzles.key.ok", activate, focusActs);
    finishKeys();
}

bool NianXingGame::carCanMove() const {
    const parking::Controls& c = game_.ui;
    return c.focusArea == 0 && c.selected >= 0 && c.selected < static_cast<int>(game_.pos.cars.size()) &&
           !parking::legalDirections(game_.pos, c.selected).empty();
}

std::unique_ptr<MiniGameScreen> makeNianXingGame(const MiniGameContext& context) {
    return std::make_unique<NianXingGame>(context);
}

bool NianXingGame::init(std::string* error) {
    if (!canvasReady(context_, "nianXing", 1180, 640, error, {nullptr, "ui.parking.error.window_too_small"}))
        return false;
    const char* label = tr("ui.parking.title_parking");
    const std::string piecesPath = core::joinPath(core::findDataDir(), "minigame/nianxing_pieces.json");
    const std::string levelsPath = core::joinPath(core::findDataDir(), "minigame/nianxing_layouts.json");
    nlohmann::json pieces;
    if (!readMiniGameJson(piecesPath, pieces, error, label)) return false;
    // The vehicles file is checked before the levels file is read; a faulty
    // one is reported by the setup below.
    parking::CarDefs defs;
    // This trial reading only decides whether to open the levels file. If it fails, levels stays
    // null and setupFromDocuments, which is given the vehicles again, supplies the message.
    const bool piecesUsable = pieces.is_object() && !pieces.empty() && parking::readCarDefs(pieces, defs) &&
                              !defs.empty();
    nlohmann::json levels;
    if (piecesUsable && !readMiniGameJson(levelsPath, levels, error, label)) return false;
    parking::LoadError why;
    if (!parking::setupFromDocuments(pieces, piecesPath, levels, levelsPath, context_.pos, game_, &why)) {
        if (error) *error = why.text;
        return false;
    }
    // The hook stored in game_ points at context_, a member of the same screen, so the two end
    // together; a copied screen would have a hook pointing at the first one's context.
    const MiniGameContext* ctx = &context_;
    game_.playSound = [ctx](const char* name) { MiniGameScreen::playSound(*ctx, name); };
    game_.switchFailed = [](const std::string& why) {
        std::fprintf(stderr, "[nianXing] switch level failed: %s\n", why.c_str());
    };
    parking::reset(game_);
    game_.ui.done = false;
    return true;
}

std::string NianXingGame::goalName() const {
    const parking::CarDef* def = parking::goalDef(game_);
    return translate(def ? def->name : std::string("ui.parking.label.police_car"));
}

std::uint32_t NianXingGame::goalColor() const {
    const parking::CarDef* def = parking::goalDef(game_);
    return def ? parseHexColor(def->color, 0xff787878) : 0xff4444ff;
}

std::string NianXingGame::levelTitle(int level) {
    return trFormat("ui.parking.tpl.level_title", std::to_string(level));
}

std::string NianXingGame::debugState() const {
    return trFormat("ui.parking.tpl.title_parking_hash_goal_prefix_move_suffix_step_unit",
                    std::to_string(game_.level.id), goalName(), std::to_string(game_.pos.moves));
}

// Vehicles are drawn in this same order, so keeping the last match picks the one on top. Returns
// -1 when the point is on none.
int NianXingGame::carAt(int x, int y) const {
    const Layout l = computeLayout(context_.width, context_.height);
    int found = -1;
    for (std::size_t i = 0; i < game_.pos.cars.size(); ++i) {
        const parking::Car& c = game_.pos.cars[i];
        if (rectContains(l.blockRect(c.row, c.col, c.width, c.height), x, y)) found = static_cast<int>(i);
    }
    return found;
}

// The tests run in a fixed order: panel buttons, vehicles, move targets, bare cells. A target can
// overlap the selected vehicle, so vehicles go first, and a tap on one counts as a selection and
// not as a move.
void NianXingGame::onTap(int x, int y) {
    parking::Controls& ui = game_.ui;
    const Layout l = computeLayout(context_.width, context_.height);
    if (tapPanel(l, 5, x, y, parking::activate)) return;
    const int hit = carAt(x, y);
    if (hit >= 0) {
        ui.focusArea = 0;
        ui.focusCar = hit;
        parking::selectCar(game_, hit);
        return;
    }
    if (ui.selected >= 0 && ui.selected < static_cast<int>(game_.pos.cars.size())) {
        const parking::Car& car = game_.pos.cars[static_cast<std::size_t>(ui.selected)];
        for (const parking::MoveTarget& t : parking::moveTargets(game_)) {
            if (rectContains(l.blockRect(t.row, t.col, car.width, car.height), x, y)) {
                ui.focusArea = 0;
                parking::moveSelected(game_, t.direction);
                return;
            }
        }
    }
    int row = 0, col = 0;
    if (!slideCellAt(x, y, l.boardX + 16, l.boardY + 16, l.cell, parking::kSize, parking::kSize, row, col)) return;
    parking::tapCell(game_, row, col);
}

}  // namespace ui
