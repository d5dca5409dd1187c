/*
 * Draws the river crossing and works out where things lie. computeLayout gives the large areas
 * from the width, the level and the boat's place; shoreArea, islandArea and boatArea cut out the
 * part for tokens, and tokenSlots divides that. render() then paints shores, river, island, boat,
 * action bar and status, and puts any overlay on top. Token i of a group is drawn in slot i, and
 * the focus marks on the board are switched off while an overlay is open.
 */
#include <algorithm>
#include <cmath>

#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/puzzles/river/river_screen.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

using river::Place;

namespace {

// Takes red first but stores it in the lowest byte: rgb(70, 125, 205) is 0xffcd7d46.
std::uint32_t rgb(int r, int g, int b) {
    return 0xff000000u | static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(r);
}

// Names are compared with the untranslated characters, so a translated name would end in the grey
// default. Hex strings are red first while the fallback numbers are blue first after alpha:
// #FFD700 and 0xff00d7ff are the same colour.
std::uint32_t roleColor(const std::string& name) {
    if (name == "夫") return parseHexColor("#FFD700", 0xff00d7ff);
    if (name == "仕" || name == "佐") return parseHexColor("#FF6B6B", 0xff6b6bff);
    if (name == "士") return parseHexColor("#FFA07A", 0xff7aa0ff);
    if (name == "狼" || name == "豺") return 0xffa9a9a9;
    if (name == "羊" || name == "羔") return 0xffffffff;
    if (name == "菜" || name == "蔬") return parseHexColor("#90EE90", 0xff90ee90);
    if (name == "犬") return parseHexColor("#D2691E", 0xff1e69d2);
    return 0xffbcc4c8;
}

void drawToken(SDL_Renderer* r, TextCache& text, const SDL_Rect& slot, const std::string& name, bool caged,
               bool highlighted) {
    const int rad = slot.w / 2;
    const int cx = slot.x + rad;
    const int cy = slot.y + slot.h / 2;
    drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(rad), roleColor(name));
    drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(rad), 0xff282828, false);
    // The boat passes caged for everyone aboard, so the names that get no bars are sorted out
    // here.
    if (caged && name != "夫" && name != "士" && name != "仕" && name != "佐") {
        // m is how far the bars stand from the centre and v half the chord there, so their ends
        // meet the circle. A slot of 34 has rad 17, m 6 and v 15, the whole part of the square
        // root of 253.
        const int m = 2 * rad / 5;
        const int v = static_cast<int>(std::sqrt(static_cast<double>(std::max(rad * rad - m * m, 0))));
        for (int s : {-m, m}) {
            drawLine(r, cx + s, cy - v, cx + s, cy + v, 0xffa9a9a9);
            drawLine(r, cx - v, cy + s, cx + v, cy + s, 0xffa9a9a9);
        }
    }
    const int size = std::max(16, slot.w * 55 / 100);
    const TextBox box(text, slot);
    int tw = 0, th = 0;
    text.measureText(name, size, tw, th);
    const TextRoleScope token(TextRole::Artwork);
    text.drawText(name, cx - tw / 2, cy - th / 2, 0xff2d2d2d, size);
    // The rings lie 3 and 4 pixels outside the token's edge, so they fit inside the gap of 10 or
    // 14 that tokenSlots leaves between tokens.
    if (highlighted) {
        drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(rad + 3), theme::info, false);
        drawCircle(r, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(rad + 4), theme::info, false);
    }
}

void drawActionButton(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const std::string& label,
                      bool highlighted, std::uint32_t fill, std::uint32_t color, int size) {
    fillSdlRect(r, rect, fill);
    strokeSdlRect(r, rect, theme::accent);
    if (highlighted) {
        strokeRect(r, rect.x - 3, rect.y - 3, rect.w + 6, rect.h + 6, theme::accent);
        strokeRect(r, rect.x - 2, rect.y - 2, rect.w + 4, rect.h + 4, theme::accent);
    }
    // A label longer than the button (some languages' level words) shrinks.
    drawTextInRectFitted(r, text, label, SDL_Rect{rect.x + 4, rect.y + 2, rect.w - 8, rect.h - 4}, color, size, 12);
}

void drawPanelFrame(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t border) {
    fillSdlRect(r, rect, theme::panel);
    strokeSdlRect(r, rect, border);
    strokeRect(r, rect.x + 6, rect.y + 6, rect.w - 12, rect.h - 12, rgb(90, 78, 60));
}

// The overlay colour's alpha counts only in blend mode, so the mode is switched for this one fill
// and the previous one put back for later drawing. 0xbe000000 is black at 190 of 255, 0x5a000000
// at 90.
void dim(SDL_Renderer* r, int w, int h, std::uint32_t color) {
    SDL_BlendMode mode;
    SDL_GetRenderDrawBlendMode(r, &mode);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, h, color);
    SDL_SetRenderDrawBlendMode(r, mode);
}

}  // namespace

// The 130 pixels at the left hold the shore's name, which render() fits into what lies before this
// area.
SDL_Rect RiverCrossingGame::shoreArea(const SDL_Rect& p) { return {p.x + 130, p.y + 8, p.w - 150, p.h - 16}; }
SDL_Rect RiverCrossingGame::islandArea(const SDL_Rect& p) { return {p.x + 10, p.y + 44, p.w - 20, p.h - 54}; }
SDL_Rect RiverCrossingGame::boatArea(const SDL_Rect& p) { return {p.x + 12, p.y + 42, p.w - 24, p.h - 52}; }

// The height is ignored: shores and river are stacked at fixed positions, 144 to 252, 252 to 514
// and 514 to 624. Changing one means changing the next as well.
RiverCrossingGame::Layout RiverCrossingGame::computeLayout(int w, int, const river::Level& level, Place boatPlace) {
    Layout lay;
    lay.farShore = {24, 144, w - 48, 108};
    lay.river = {24, 252, w - 48, 262};
    lay.nearShore = {24, 514, w - 48, 110};
    lay.statusBar = {24, 648, w - 48, 30};
    // The 41 centres the island's 180 in the river's 262.
    if (river::hasIsland(level)) lay.island = {40, lay.river.y + 41, level.islandType == "岛" ? 170 : 110, 180};
    const bool small = level.boatType == "舟";
    lay.boat.w = small ? 180 : 240;
    lay.boat.h = 130;
    // At the island the boat waits 10 pixels to its right, halfway down the river. Otherwise it
    // touches the river's lower edge at the near shore or its upper edge elsewhere.
    if (boatPlace == Place::Island) {
        lay.boat.x = lay.island.x + lay.island.w + 10;
        lay.boat.y = lay.river.y + (lay.river.h - 130) / 2;
    } else {
        // The extra 30 keeps the smaller boat centred, since it is 60 narrower than the 240 this
        // offset is for.
        lay.boat.x = w / 2 - 120 + (small ? 30 : 0);
        lay.boat.y = boatPlace == Place::NearShore ? lay.river.y + lay.river.h - 130 : lay.river.y;
    }
    return lay;
}

RiverCrossingGame::Layout RiverCrossingGame::currentLayout() const {
    return computeLayout(context_.width, context_.height, game_.level, game_.boatPlace);
}

// Fills rows from the left, in group order, and centres each row by itself. Callers loop over the
// slots returned, not the group, because an unusable area yields none. Seven tokens of 34 in a 216
// by 78 area give pitch 44, (216 + 10) / 44 = 5 columns and 2 rows; the second holds 2 tokens and
// starts 69 in.
std::vector<SDL_Rect> RiverCrossingGame::tokenSlots(const SDL_Rect& area, int count, int size) {
    std::vector<SDL_Rect> out;
    if (count <= 0 || area.w <= 0 || area.h <= 0) return out;
    const int gap = size < 40 ? 10 : 14;
    const int pitch = size + gap;
    // The gap is added because a row needs one fewer gap than tokens. count is at least 1 here, as
    // clamp requires of its upper bound.
    const int columns = std::clamp((area.w + gap) / pitch, 1, count);
    const int rows = (count + columns - 1) / columns;
    // Rows that are too tall for the area start at its top edge and run out below, so they never
    // climb over the label above.
    int top = (area.h - (size + 8) * rows + 8) / 2;
    top = area.y + (top < 1 ? 0 : top);
    for (int i = 0; i < count; ++i) {
        const int r = i / columns;
        const int c = i % columns;
        const int n = std::min(columns, count - columns * r);
        const int x = area.x + (area.w - (n - 1) * gap - size * n) / 2 + pitch * c;
        out.push_back({x, top + (size + 8) * r, size, size});
    }
    return out;
}

void RiverCrossingGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    if (levels_.empty()) return;
    // The rules and the level messages name the roles by the faces their
    // tokens wear, in every language.
    namespace face = river::names;
    const TextRoleScope faces({face::kWolf, face::kJackal, face::kSheep, face::kLamb, face::kCabbage,
                               face::kVegetable, face::kDog, face::kRower, face::kScholar, face::kSoldier,
                               face::kAide});
    const river::Level& lv = game_.level;
    // An open page or choice owns the focus, so lit() answers false for the board and the action
    // bar beneath it.
    const bool overlay = rulesOpen_ || game_.finished || game_.lost || game_.choosingDestination;
    auto lit = [&](FocusRow row, int index) { return !overlay && focusRow_ == row && focusIndex_ == index; };
    const Layout lay = currentLayout();

    drawTitleBar(r, text, w, puzzleTitle(context_, "riverCrossing"),
                 riverText("label.level_colon") + std::to_string(lv.id) + "/" + std::to_string(levels_.size()) + " · " +
                     translate(lv.name));

    // Used for both shores. With nobody on a shore there is no token to ring, so the panel itself
    // shows the focus.
    auto drawShore = [&](const SDL_Rect& panel, const std::string& label, const river::Group& roles, FocusRow row) {
        fillSdlRect(r, panel, 0xff32373a);
        strokeSdlRect(r, panel, 0xff48545c);
        drawTextInRectFitted(r, text, label, SDL_Rect{panel.x + 8, panel.y + 4, shoreArea(panel).x - panel.x - 12, panel.h - 8},
                             theme::accent, 26, 14);
        const auto slots = tokenSlots(shoreArea(panel), static_cast<int>(roles.size()), 44);
        for (std::size_t i = 0; i < slots.size(); ++i)
            drawToken(r, text, slots[i], roles[i].name, false, lit(row, static_cast<int>(i)));
        if (roles.empty() && !overlay && focusRow_ == row)
            strokeRect(r, panel.x + 3, panel.y + 3, panel.w - 6, panel.h - 6, theme::info);
    };
    drawShore(lay.farShore, riverText("label.far_shore"), game_.farShore, FocusRow::FarShoreRow);

    // River: three bands, waves, the island and the boat.
    const SDL_Rect& rv = lay.river;
    // The third band takes what the two percentages leave, so rounding leaves no seam: 262 splits
    // into 104, 78 and 80.
    const int b1 = rv.h * 40 / 100;
    const int b2 = rv.h * 30 / 100;
    fillRect(r, rv.x, rv.y, rv.w, b1, 0xffa1470d);
    fillRect(r, rv.x, rv.y + b1, rv.w, b2, 0xffc06515);
    fillRect(r, rv.x, rv.y + b1 + b2, rv.w, rv.h - b1 - b2, 0xffd27619);
    strokeSdlRect(r, rv, 0xff82370a);
    const int rowsY[6] = {18, 62, 106, 150, 194, 238};
    for (int k = 0; k < 6; ++k) {
        // Three phases serve six rows, so rows k and k + 3 move together. The remainder by 4
        // staggers the dashes: with phase 2 and x at 42, 98 and 154 the offsets are 2, 3 and 0.
        const int phase = wavePhase_[k % 3];
        for (int x = rv.x + 18; x < rv.x + rv.w - 44; x += 56) {
            const int y = rv.y + rowsY[k] + ((phase + x / 56) % 4);
            drawLine(r, x, y, x + 26, y, rgb(70, 125, 205));
        }
    }
    if (river::hasIsland(lv)) {
        const SDL_Rect& is = lay.island;
        fillSdlRect(r, is, 0xff37405d);
        strokeSdlRect(r, is, 0xff23273e);
        strokeRect(r, is.x + 2, is.y + 2, is.w - 4, is.h - 4, rgb(120, 85, 70));
        {
            const TextBox box(text, is);
            drawTextCentered(r, text, translate(lv.islandType), is.x + is.w / 2, is.y + 10, theme::accent, 24);
        }
        const auto slots = tokenSlots(islandArea(is), static_cast<int>(game_.island.size()), 44);
        for (std::size_t i = 0; i < slots.size(); ++i)
            drawToken(r, text, slots[i], game_.island[i].name, false, lit(FocusRow::IslandRow, static_cast<int>(i)));
        if (game_.island.empty() && !overlay && focusRow_ == FocusRow::IslandRow)
            strokeRect(r, is.x + 4, is.y + 4, is.w - 8, is.h - 8, theme::info);
    }
    const SDL_Rect& bt = lay.boat;
    fillSdlRect(r, bt, 0xff8b7d60);
    strokeSdlRect(r, bt, 0xff4f4737);
    drawLine(r, bt.x + 14, bt.y + bt.h - 32, bt.x + bt.w - 14, bt.y + bt.h - 32, rgb(70, 96, 108));
    drawLine(r, bt.x + 14, bt.y + bt.h - 18, bt.x + bt.w - 14, bt.y + bt.h - 18, rgb(70, 96, 108));
    drawTextInRectFitted(r, text,
                         trFormat("ui.river_crossing.tpl.stop_suffix", translate(lv.boatType),
                                  showText(river::placeName(lv, game_.boatPlace))),
                         SDL_Rect{bt.x + 6, bt.y + 4, bt.w - 12, 34}, 0xffe6e6e6, 20, 12);
    const auto bslots = tokenSlots(boatArea(bt), static_cast<int>(game_.boat.size()), 34);
    // Index 0 of the boat row is the boat itself, so passenger i has focus index i + 1. An empty
    // boat can thus still show the focus.
    for (std::size_t i = 0; i < bslots.size(); ++i)
        drawToken(r, text, bslots[i], game_.boat[i].name, true, lit(FocusRow::BoatRow, static_cast<int>(i) + 1));
    if (lit(FocusRow::BoatRow, 0)) {
        strokeRect(r, bt.x - 3, bt.y - 3, bt.w + 6, bt.h + 6, theme::info);
        strokeRect(r, bt.x - 2, bt.y - 2, bt.w + 4, bt.h + 4, theme::info);
    }

    drawShore(lay.nearShore, riverText("label.near_shore"), game_.nearShore, FocusRow::NearShoreRow);

    // Action bar.
    const std::vector<Action> actions = actionList();
    const int n = static_cast<int>(actions.size());
    {
        const TextBox box(text, SDL_Rect{24, 96, 146, 40});
        text.drawText(riverText("label.steps") + std::to_string(game_.crossings), 24, 104, theme::text, 20);
    }
    if (demoRunning_) {
        const TextBox box(text, SDL_Rect{170, 96, w - 14 - 122 * n - 180, 40});
        text.drawText(riverText("status.demo_running"), 170, 105, theme::info, 18);
    }
    for (int i = 0; i < n; ++i) {
        // Buttons are laid from the right: 112 wide and 10 apart, with the last ending 24 from the
        // edge. With w 1280 and n 5 they start at 656. The focus index is the place in
        // actionList(), not the value of the Action.
        const SDL_Rect rect{w - 14 - 122 * (n - i), 96, 112, 40};
        std::string label;
        std::uint32_t fill = 0xff445058;
        switch (actions[static_cast<std::size_t>(i)]) {
            case Action::Demo:
                label = riverText(demoRunning_ ? "action.stop_demo" : "action.demo");
                if (demoRunning_) fill = 0xff3e4896;
                break;
            case Action::PrevLevel: label = riverText("action.prev_level"); break;
            case Action::Reset:
                label = riverText("action.reset");
                fill = 0xff347096;
                break;
            case Action::NextLevel: label = lookupText("ui.lianlian_kan.action.next_level"); break;
            case Action::Rules:
                label = lookupText("ui.mahjong.label.rules");
                fill = 0xff506e3a;
                break;
        }
        drawActionButton(r, text, rect, label, lit(FocusRow::Actions, i), fill, theme::white, 20);
    }

    // Status bar.
    static constexpr std::uint32_t kStatus[4][3] = {{0xfff1ecd1, 0xffb6aa6e, 0xff60540c},
                                                    {0xffcdf3ff, 0xff50a0be, 0xff046485},
                                                    {0xffdad7f8, 0xff6c64be, 0xff241c72},
                                                    {0xffdaedd4, 0xff73a564, 0xff245715}};
    // Each row holds fill, border and text colour for one statusKind, picked by its numeric value;
    // a new kind needs its row here or the index runs past the table.
    const auto* sc = kStatus[static_cast<int>(game_.statusKind)];
    fillSdlRect(r, lay.statusBar, sc[0]);
    strokeSdlRect(r, lay.statusBar, sc[1]);
    {
        const TextBox statusBox(text, lay.statusBar);
        const std::string status = showText(game_.status);
        int tw = 0, th = 0;
        int size = 20;
        text.measureText(status, size, tw, th);
        // Measuring again after the change of size keeps the text centred, since tw and th still
        // hold the values for 20.
        if (tw > lay.statusBar.w - 40) {
            size = 17;
            text.measureText(status, size, tw, th);
        }
        text.drawText(status, lay.statusBar.x + (lay.statusBar.w - tw) / 2, lay.statusBar.y + (lay.statusBar.h - th) / 2,
                      sc[2], size);
    }
    // The rules page has a footer of its own.
    if (!rulesOpen_)
        drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{24, h - 38, w - 48, 34}, theme::textDim, 17, 12);

    if (game_.choosingDestination) {
        dim(r, w, h, 0x5a000000);
        // The panel is centred over the boat and ends 8 pixels above it, so it moves with the
        // boat.
        const SDL_Rect p{bt.x + bt.w / 2 - 250, bt.y - 120, 500, 112};
        drawPanelFrame(r, p, theme::accent);
        const TextBox panel(text, p);
        const std::string prompt = lv.forceTransfer
                                       ? trFormat("ui.river_crossing.tpl.must_pass_transfer", translate(lv.islandType))
                                       : riverText("tip.choose_destination");
        drawTextCentered(r, text, prompt, p.x + 250, p.y + 10, theme::accent, 20);
        const int k = static_cast<int>(game_.destinations.size());
        for (int i = 0; i < k; ++i) {
            const Place dest = game_.destinations[static_cast<std::size_t>(i)];
            const std::string label = dest == Place::Island     ? lv.islandType
                                      : dest == Place::FarShore ? riverText("label.far_shore")
                                                                : riverText("label.near_shore");
            // The options are 170 wide with 16 between, centred as a group: two start at 72 and
            // 258, a single one at 165.
            const SDL_Rect o{p.x + (500 - 186 * k + 16) / 2 + 186 * i, p.y + 48, 170, 46};
            drawActionButton(r, text, o, translate(label), i == destinationFocus_, i == 0 ? 0xff50af4c : 0xfff39621,
                             theme::white, 22);
        }
    }

    // Tested first, so the rules page is drawn in place of a won or lost panel when both are due.
    // Its controls section names playKeys_ directly and so lists the keys of play, while the
    // footer takes those of the page.
    if (rulesOpen_) {
        std::vector<RulesSection> sections{
            {lookupText("ui.common.action.rules"),
             {riverText("rule.goal"), riverText("rule.boat_two"), riverText("rule.danger_combo"), riverText("rule.controls_click"),
              riverText("rule.success")}},
            {riverText("label.rule_detail"),
             {riverText("rule.boat_capacity"), riverText("rule.island_route"), riverText("tip.dog_island_limit"), riverText("rule.soldier_promote")}},
            {riverText("label.controls"), {playKeys_.hint()}}};
        drawRulesOverlay(r, text, w, h, lookupText("ui.common.action.rules"), sections, rulesKeys_.hint());
    } else if (game_.finished) {
        dim(r, w, h, 0xbe000000);
        const SDL_Rect p{(w - 760) / 2, (h - 320) / 2, 760, 320};
        drawPanelFrame(r, p, theme::accent);
        const TextBox panel(text, p);
        drawTextCentered(r, text, riverText(lv.twoShores ? "result.win_swap" : "result.win"), p.x + 380, p.y + 38,
                         theme::accent, 34);
        drawTextCentered(r, text,
                         riverText("label.level_prefix") + std::to_string(lv.id) + "/" + std::to_string(levels_.size()) +
                             " · " + translate(lv.name),
                         p.x + 380, p.y + 118, theme::text, 24);
        drawTextCentered(r, text, riverText("label.steps_total") + std::to_string(game_.crossings), p.x + 380, p.y + 158,
                         theme::text, 24);
        drawLine(r, p.x + 60, p.y + 208, p.x + 700, p.y + 208, rgb(90, 80, 66));
        drawTextInRectFitted(r, text, winKeys_.hint(), SDL_Rect{p.x + 20, p.y + 220, 720, 40}, theme::info, 22, 14);
    } else if (game_.lost) {
        dim(r, w, h, 0xbe000000);
        const SDL_Rect p{(w - 760) / 2, (h - 330) / 2, 760, 330};
        drawPanelFrame(r, p, theme::bad);
        drawTextEllipsized(r, text, showText(game_.resultText), {p.x + 50, p.y + 26, 660, 120}, theme::bad, 28, 40, 3);
        // keys, fills and losePanelFocus_ share one order: reset, rules, quit. Three buttons of
        // 200 every 224 pixels leave 56 on both sides of the 760.
        const char* keys[3] = {"ui.river_crossing.action.reset", "ui.river_crossing.action.game_rules",
                               "ui.river_crossing.action.quit_game"};
        const std::uint32_t fills[3] = {0xff50af4c, 0xfff39621, 0xff3643f4};
        for (int i = 0; i < 3; ++i)
            drawActionButton(r, text, {p.x + 56 + 224 * i, p.y + 240, 200, 56}, lookupText(keys[i]),
                             i == losePanelFocus_, fills[i], theme::white, 24);
        drawTextInRectFitted(r, text, loseKeys_.hint(), SDL_Rect{p.x + 20, p.y + 298, 720, 26}, theme::textDim, 16,
                             12);
    }
}

}  // namespace ui
