/*
 * Paints the parking lot, its side panel and the pages laid over them from the state in game_,
 * which nothing here changes. render() computes the layout once and hands it down, so board,
 * vehicles and panel share the same rectangles. The lot is painted back to front: cells, exit,
 * move targets, vehicles, focus ring. The rules page, the result and the key hint exclude one
 * another and go on last.
 */
#include <algorithm>

#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "games/puzzles/slide_draw.h"
#include "games/puzzles/parking/parking_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Red goes into the lowest byte and alpha into the highest, so hex colours here read as alpha,
// blue, green, red: rgba(82, 40, 12) is 0xff0c2852.
std::uint32_t rgba(int r, int g, int b, int a = 255) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(b) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(r);
}

// Dark text on light bodies, white on dark ones.
std::uint32_t inkFor(std::uint32_t colour) {
    // The weights add up to 1000, so the result is a brightness from 0 to 255. Yellow 255, 215, 0
    // gives 202 and takes dark ink; the grey 120, 120, 120 gives 120 and takes white.
    const int red = colour & 0xff, green = (colour >> 8) & 0xff, blue = (colour >> 16) & 0xff;
    return (299 * red + 587 * green + 114 * blue) / 1000 > 150 ? 0xff161a1e : theme::white;
}

}  // namespace

void NianXingGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    const Layout l = computeLayout(w, h);
    drawTitleBar(r, text, w, puzzleTitle(context_, "nianXing"),
                 trFormat("ui.parking.tpl.level_goal", std::to_string(game_.level.id),
                          trFormat("ui.parking.tpl.goal_exit_middle", goalName())));
    drawBoard(r, text, l);
    drawSidePanel(r, text, l);
    // The rules are tested before the result, so when both flags are set the rules page is the one
    // drawn. The key hint appears only with neither open, as each page is handed a hint of its
    // own.
    if (game_.ui.rulesShown) {
        drawRulesPage(r, text, w, h);
    } else if (game_.ui.resultShown) {
        drawResult(r, text, w, h);
    } else {
        drawTextInRectFitted(r, text, playKeys_.hint(), SDL_Rect{20, h - 52, w - 40, 36}, theme::textDim, 18, 12);
    }
}

// The selected and focusCar indices may be -1, so both are range-checked before they index
// pos.cars.
void NianXingGame::drawBoard(SDL_Renderer* r, TextCache& text, const Layout& l) {
    const parking::Controls& ui = game_.ui;
    const parking::Position& pos = game_.pos;
    drawSlideBoardFrame(r, l);
    strokeRect(r, l.boardX + 6, l.boardY + 6, l.boardW - 12, l.boardH - 12, rgba(82, 40, 12));
    for (int row = 0; row < parking::kSize; ++row)
        for (int col = 0; col < parking::kSize; ++col) {
            const SDL_Rect c = l.cellRect(row, col);
            fillSdlRect(r, c, 0xff1c1c1c);
            strokeSdlRect(r, c, rgba(48, 46, 42));
        }
    const std::uint32_t arrow = rgba(94, 91, 84);
    for (int row = 2; row <= 4; ++row) {
        const SDL_Rect c = l.cellRect(row, parking::kExitCol);
        const int cx = c.x + l.cell / 2, cy = c.y + l.cell / 2;
        drawLine(r, cx, cy - 18, cx, cy + 6, arrow);
        drawLine(r, cx, cy + 6, cx - 9, cy - 4, arrow);
        drawLine(r, cx, cy + 6, cx + 9, cy - 4, arrow);
        drawLine(r, cx, cy + 16, cx - 7, cy + 7, arrow);
        drawLine(r, cx, cy + 16, cx + 7, cy + 7, arrow);
    }
    const SDL_Rect exit = l.cellRect(parking::kExitRow, parking::kExitCol);
    drawDashedRect(r, SDL_Rect{exit.x + 3, exit.y + 3, l.cell - 6, l.cell - 6}, 8, 5, 0xff6a7276);
    {
        const std::string label = tr("ui.parking.label.exit");
        const TextBox box(text, exit);
        int tw = 0, th = 0;
        text.measureText(label, 20, tw, th);
        text.drawText(label, exit.x + l.cell / 2 - tw / 2, exit.y + l.cell - 30, 0xff788084, 20);
    }
    const int sel = ui.selected;
    const bool validSel = sel >= 0 && sel < static_cast<int>(pos.cars.size());
    if (validSel) {
        const parking::Car& car = pos.cars[static_cast<std::size_t>(sel)];
        // A target has the vehicle's full size at its new place, so a two-cell vehicle sliding
        // along its length overlaps its own target. The vehicle is painted afterwards and hides
        // that part, leaving the newly entered strip tinted.
        for (const parking::MoveTarget& t : parking::moveTargets(game_)) {
            const SDL_Rect g = l.blockRect(t.row, t.col, car.width, car.height);
            fillSdlRectKeepingBlend(r, g, 0x4c00ffff);
            drawDashedRect(r, g, 8, 5, 0xff4aa4b0);
        }
    }
    for (std::size_t i = 0; i < pos.cars.size(); ++i)
        drawCar(r, text, l, pos.cars[i], validSel && static_cast<int>(i) == sel);
    // This ring runs 3 and 4 pixels outside the vehicle while the selection frame runs 1 to 3
    // inside it, so one vehicle can show both.
    if (!ui.resultShown && ui.focusArea == 0 && ui.focusCar >= 0 && ui.focusCar < static_cast<int>(pos.cars.size())) {
        const parking::Car& c = pos.cars[static_cast<std::size_t>(ui.focusCar)];
        const SDL_Rect f = l.blockRect(c.row, c.col, c.width, c.height);
        strokeRect(r, f.x - 4, f.y - 4, f.w + 8, f.h + 8, theme::info);
        strokeRect(r, f.x - 3, f.y - 3, f.w + 6, f.h + 6, theme::info);
    }
}

void NianXingGame::drawCar(SDL_Renderer* r, TextCache& text, const Layout& l, const parking::Car& car,
                           bool selected) {
    // A vehicle whose id has no definition is still drawn: each lookup is checked against end()
    // and falls back to an empty string, and place and size come from car itself.
    const auto def = game_.defs.find(car.id);
    const std::string name = def == game_.defs.end() ? std::string() : def->second.name;
    // The badge is drawn as written in every language; Traditional Chinese
    // converts its characters like a place name's.
    const std::string icon = def == game_.defs.end() ? std::string() : toTraditionalPlace(def->second.icon);
    const std::uint32_t colour =
        parseHexColor(def == game_.defs.end() ? std::string() : def->second.color, 0xff787878);
    const SDL_Rect rc = l.blockRect(car.row, car.col, car.width, car.height);
    const int x = rc.x, y = rc.y, pw = rc.w, ph = rc.h;
    const std::uint32_t dark = shiftColor(colour, -70);
    const std::uint32_t light = shiftColor(colour, 35);
    fillSdlRect(r, rc, colour);
    drawLine(r, x + 1, y + 1, x + pw - 2, y + 1, light);
    drawLine(r, x + 1, y + ph - 2, x + pw - 2, y + ph - 2, dark);
    strokeSdlRect(r, rc, dark);
    const std::uint32_t ink = inkFor(colour);
    const TextBox carBox(text, rc);

    int g = 0, firstSize = 24;
    SDL_Rect box{}, nameArea{};
    // One-cell vehicles put the icon above a smaller name. For a block of 80 by 80, g is min(40,
    // 64) = 40, the icon box starts 20 in and 6 down, and the name gets 28 pixels of height from y
    // + 46.
    if (car.width == 1 && car.height == 1) {
        g = std::min(ph / 2, pw - 16);
        box = {x + (pw - g) / 2, y + 6, g, g};
        nameArea = {x, y + g + 6, pw, std::max(ph - g - 12, 12)};
        firstSize = 18;
    } else if (car.height < car.width) {
        // Wide vehicles have the icon at the left and the name beside it. A block of 176 by 86
        // gives g = min(58, 70) = 58 and a name area 98 wide starting at x + 70.
        g = std::min(pw / 3, ph - 16);
        box = {x + 8, y + (ph - g) / 2, g, g};
        nameArea = {x + g + 12, y, std::max(pw - g - 20, 20), ph};
    } else {
        g = std::min(ph / 3, pw - 16);
        box = {x + (pw - g) / 2, y + 8, g, g};
        nameArea = {x, y + g + 10, pw, std::max(ph - g - 18, 16)};
    }
    if (!icon.empty() && g > 0) {
        int size = g, tw = 0, th = 0;
        text.measureText(icon, size, tw, th);
        // The text is measured again after each step down, because both the fit test and the
        // centring below need the size finally drawn. At 12 the loop stops even if the icon is
        // still larger than its box.
        while (size > 12 && (tw > g || th > g)) {
            --size;
            text.measureText(icon, size, tw, th);
        }
        const TextRoleScope badge(TextRole::Artwork);
        text.drawText(icon, box.x + (g - tw) / 2, box.y + (g - th) / 2, ink, size);
    }
    const std::string shown = translate(name);
    if (!shown.empty()) {
        int size = firstSize, tw = 0, th = 0;
        text.measureText(shown, size, tw, th);
        // Width alone decides here, with 4 pixels kept free on each side; a name still too wide at
        // size 12 is drawn as it is.
        while (size > 12 && tw > nameArea.w - 8) {
            --size;
            text.measureText(shown, size, tw, th);
        }
        text.drawText(shown, nameArea.x + (nameArea.w - tw) / 2, nameArea.y + (nameArea.h - th) / 2, ink, size);
    }
    if (selected) {
        strokeRect(r, x + 1, y + 1, pw - 2, ph - 2, kSlideGold);
        strokeRect(r, x + 2, y + 2, pw - 4, ph - 4, kSlideGold);
        strokeRect(r, x + 3, y + 3, pw - 6, ph - 6, kSlideGold);
    }
}

// Rows sit at fixed offsets from panelY, so inserting or enlarging one means moving those below it
// by hand. The selection is range-checked here just as in drawBoard, since the status line and the
// tip both depend on the selected vehicle.
void NianXingGame::drawSidePanel(SDL_Renderer* r, TextCache& text, const Layout& l) {
    const parking::Controls& ui = game_.ui;
    const parking::Position& pos = game_.pos;
    const int x = l.panelX + 24;
    const int textW = l.panelW - 48;
    fillRect(r, l.panelX, l.panelY, l.panelW, l.panelH, theme::panel);
    strokeRect(r, l.panelX, l.panelY, l.panelW, l.panelH, theme::border);
    strokeRect(r, l.panelX + 4, l.panelY + 4, l.panelW - 8, l.panelH - 8, rgba(82, 70, 54));
    const TextBox panel(text, SDL_Rect{l.panelX, l.panelY, l.panelW, l.panelH});
    text.drawText(puzzleTitle(context_, "nianXing"), x, l.panelY + 16, theme::accent, 26);
    text.drawText(std::string(tr("ui.parking.label.move_steps")) + std::to_string(pos.moves), x, l.panelY + 56,
                  theme::white, 28);
    fillRect(r, x, l.panelY + 100, 18, 18, goalColor());
    strokeRect(r, x, l.panelY + 100, 18, 18, theme::white);
    drawTextInRectFitted(r, text, std::string(tr("ui.parking.label.goal_car")) + goalName(),
                         SDL_Rect{l.panelX + 52, l.panelY + 94, l.panelW - 76, 30}, theme::text, 22, 12, false);
    drawTextInRectFitted(r, text, tr("ui.parking.rule.exit_cell"), SDL_Rect{x, l.panelY + 128, textW, 26},
                         theme::textDim, 19, 12, false);
    const int sel = ui.selected;
    const bool validSel = sel >= 0 && sel < static_cast<int>(pos.cars.size());
    if (!validSel) {
        drawTextInRectFitted(r, text, tr("ui.parking.status.no_selection"), SDL_Rect{x, l.panelY + 164, textW, 28},
                             theme::textDim, 22, 12, false);
    } else {
        const parking::Car& car = pos.cars[static_cast<std::size_t>(sel)];
        const auto def = game_.defs.find(car.id);
        // Shape alone decides the wording: taller than wide is vertical, wider than tall is
        // horizontal, and a square falls through to four-way.
        const char* way = car.width < car.height   ? tr("ui.parking.tip.vertical_only")
                          : car.height < car.width ? tr("ui.parking.tip.horizontal_only")
                                                   : tr("ui.parking.label.four_way");
        const std::string status = trFormat("ui.parking.tpl.selected_way",
                                            translate(def == game_.defs.end() ? std::string() : def->second.name),
                                            std::string(way));
        drawTextInRectFitted(r, text, status, SDL_Rect{x, l.panelY + 164, textW, 28}, kSlideGold, 22, 12, false);
    }
    // An empty list of directions can mean that nothing is selected or that the vehicle is
    // blocked, so validSel goes along to tell the two apart. legalDirections is not called without
    // a valid index.
    const std::string tip =
        slideTipText(validSel, validSel ? parking::legalDirections(pos, sel) : std::vector<int>{},
                     "ui.parking.tip.selected_move", "ui.parking.tip.all_blocked", "ui.parking.label.move_dirs");
    drawTextInRectFitted(r, text, tip, SDL_Rect{x, l.panelY + 198, textW, 26}, theme::text, 20, 12, false);
    drawLine(r, x, l.panelY + 236, l.panelX + l.panelW - 24, l.panelY + 236, kSlideRule);
    const std::string help[4] = {
        keyNames({input::Move}) + tr("ui.parking.tip.move_focus"),
        keyNames({input::Confirm, input::Enter}) + tr("ui.parking.tip.toggle_selection"),
        tr("ui.parking.fragment.selected_after") + keyNames({input::Move}) + tr("ui.parking.tip.direct_move"),
        tr("ui.parking.label.frame_legend"),
    };
    drawSlideHelpLines(r, text, help, SDL_Rect{x, l.panelY + 248, textW, 21}, 18, 11);
    // The order has to match Layout::button and focusArea, where 1 is the first button. focusArea
    // 3 therefore highlights index 2, Reset, while 0, the lot, gives -1 and highlights none. An
    // open result passes -1 as well.
    static constexpr SlideButton kButtons[] = {
        {"ui.river_crossing.action.prev_level", 0xff965c30, theme::white},
        {"ui.lianlian_kan.action.next_level", 0xff964878, theme::white},
        {"ui.chain_reaction.action.reset", 0xff3a9ec4, 0xff12181c},
        {"ui.common.action.rules", 0xff46843a, theme::white},
        {"ui.common.action.quit", 0xff363ca8, theme::white},
    };
    drawSlideButtons(r, text, kButtons, [&l](int i) { return l.button(i); },
                     ui.resultShown ? -1 : ui.focusArea - 1, SlideButtonStyle{24, 2, 24, 13});
}

void NianXingGame::drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h) {
    // The goal's name opens the third rule, so its number is written here and the rule must stay
    // third.
    const std::vector<RulesSection> sections{
        {tr("ui.parking.label.basic_rules"),
         {tr("ui.parking.rule.click_car"), tr("ui.parking.rule.multi_slot"),
          "3. " + goalName() + tr("ui.parking.rule.must_exit"), tr("ui.parking.rule.exit_frame")}},
        {tr("ui.river_crossing.label.controls"),
         {keyNames({input::Move}) + tr("ui.parking.tip.move_focus_comma") + keyNames({input::Confirm, input::Enter}) +
              tr("ui.parking.action.toggle_car"),
          tr("ui.parking.fragment.selected_after") + keyNames({input::Move}) + tr("ui.parking.tip.board_nav"),
          tr("ui.parking.tip.drag")}},
    };
    drawRulesOverlay(r, text, w, h, tr("ui.common.action.rules"), sections, rulesKeys_.hint());
}

void NianXingGame::drawResult(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawSlideResult(r, text, w, h, 0xc3000000, 360,
                    std::string(tr("ui.parking.result.congrats")) + goalName() + tr("ui.parking.result.drive_out"),
                    std::string(tr("ui.parking.label.move_steps")) + std::to_string(game_.pos.moves),
                    levelTitle(game_.level.id), resultKeys_.hint());
}

}  // namespace ui
