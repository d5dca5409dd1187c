/*
 * Connects the puzzle rules to the screen: it places the controls, turns taps and key moves into
 * rule calls and plays the sounds these leave behind. init loads the data, lays out the screen
 * from defaults plus the view rules, and starts the game, so it has to succeed before play. Events
 * go through a key table to tapAt, moveFocus or activateFocus, which change the shared game_
 * record. Taps and focus movement use the same rectangle functions, so both agree on where a
 * control is. In a campaign the option set, assist mode and tier are fixed, and both input routes
 * check for that.
 */
#include "games/puzzles/codebreaker/codebreaker_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/app_services.h"
#include "data/game_rules.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "games/puzzles/puzzle_screens.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Returns null for a missing key, for a value that is not an object and for a parent that is not
// one, so lookups can be chained on a document of any shape. The pointer refers into `parent` and
// lasts no longer than it does.
const nlohmann::json* objectAt(const nlohmann::json& parent, const char* key) {
    if (!parent.is_object()) return nullptr;
    const auto it = parent.find(key);
    return it != parent.end() && it->is_object() ? &*it : nullptr;
}

// Ties a JSON key to the layout field it overrides; the pointer must stay valid while readSection
// runs.
struct Key {
    const char* name;
    int* value;
};

// Hands over each field's present value as the fallback, so a view needs to list just the numbers
// it changes. A missing section leaves all its fields alone.
void readSection(const nlohmann::json& view, const char* section, std::initializer_list<Key> keys) {
    const nlohmann::json* s = objectAt(view, section);
    if (!s) return;
    for (const Key& k : keys) *k.value = readLayoutInt(*s, k.name, *k.value);
}

}  // namespace

// Lays views.codeBreaker from the rules over a layout that already holds defaults. Without that
// object the layout is left untouched.
void applyCodeBreakerView(CodeBreakerLayout& l, const nlohmann::json& minigameRules) {
    const nlohmann::json* views = objectAt(minigameRules, "views");
    const nlohmann::json* v = views ? objectAt(*views, "codeBreaker") : nullptr;
    if (!v) return;
    auto& hi = l.history;
    readSection(*v, "history",
                {{"x", &hi.x}, {"y", &hi.y}, {"w", &hi.w}, {"h", &hi.h}, {"pad", &hi.pad}, {"titleSize", &hi.titleSize},
                 {"countSize", &hi.countSize}, {"ruleDy", &hi.ruleDy}, {"areaTop", &hi.areaTop},
                 {"areaBottom", &hi.areaBottom}, {"rowMin", &hi.rowMin}, {"rowMax", &hi.rowMax}});
    readSection(*v, "right", {{"x", &l.right.x}, {"w", &l.right.w}, {"pad", &l.right.pad}});
    readSection(*v, "mode",
                {{"y", &l.mode.y}, {"w", &l.mode.w}, {"h", &l.mode.h}, {"gap", &l.mode.gap}, {"size", &l.mode.size}});
    readSection(*v, "toggle",
                {{"x", &l.toggle.x}, {"y", &l.toggle.y}, {"w", &l.toggle.w}, {"h", &l.toggle.h}, {"size", &l.toggle.size}});
    auto& d = l.difficulty;
    readSection(*v, "difficulty",
                {{"labelY", &d.labelY}, {"labelSize", &d.labelSize}, {"y", &d.y}, {"w", &d.w}, {"h", &d.h},
                 {"gap", &d.gap}, {"size", &d.size}});
    readSection(*v, "current",
                {{"y", &l.current.y}, {"h", &l.current.h}, {"titleSize", &l.current.titleSize},
                 {"countSize", &l.current.countSize}});
    readSection(*v, "slot",
                {{"y", &l.slot.y}, {"max", &l.slot.max}, {"min", &l.slot.min}, {"gap", &l.slot.gap}, {"pad", &l.slot.pad}});
    // The ratio is a fraction, so it is read separately from the integer fields; a value that is
    // not a number is ignored.
    if (const nlohmann::json* s = objectAt(*v, "slot")) {
        const auto it = s->find("textRatio");
        if (it != s->end() && it->is_number()) l.slot.textRatio = it->get<double>();
    }
    auto& p = l.palette;
    readSection(*v, "palette",
                {{"y", &p.y}, {"h", &p.h}, {"cell", &p.cell}, {"gap", &p.gap}, {"cols", &p.cols}, {"top", &p.top},
                 {"titleSize", &p.titleSize}, {"textSize", &p.textSize}});
    readSection(*v, "actions",
                {{"y", &l.actions.y}, {"h", &l.actions.h}, {"gap", &l.actions.gap}, {"size", &l.actions.size}});
    if (const nlohmann::json* s = objectAt(*v, "actions")) {
        const auto it = s->find("widths");
        // Fewer than three widths leave all three defaults, and entries past the third are
        // ignored. A non-integer entry keeps the default for its own button. Each number is
        // wrapped in a small object so that readLayoutInt can read it like any other field.
        if (it != s->end() && it->is_array() && it->size() >= 3)
            for (std::size_t j = 0; j < 3; ++j)
                if ((*it)[j].is_number_integer()) l.actions.widths[j] = readLayoutInt(nlohmann::json{{"w", (*it)[j]}}, "w", l.actions.widths[j]);
    }
    readSection(*v, "result",
                {{"dy", &l.result.dy}, {"h", &l.result.h}, {"size", &l.result.size}, {"lineHeight", &l.result.lineHeight},
                 {"maxLines", &l.result.maxLines}});
    readSection(*v, "hint", {{"y", &l.hint.y}, {"y2", &l.hint.y2}, {"size", &l.hint.size}});
    auto& r = l.row;
    readSection(*v, "row",
                {{"numW", &r.numW}, {"numberSize", &r.numberSize}, {"cellMax", &r.cellMax}, {"cellMin", &r.cellMin},
                 {"cellGap", &r.cellGap}, {"barH", &r.barH}, {"barGap", &r.barGap}, {"dotStep", &r.dotStep},
                 {"dotMin", &r.dotMin}, {"dotMax", &r.dotMax}, {"cellsPad", &r.cellsPad}, {"dotsPad", &r.dotsPad}});
    auto& o = l.overlay;
    readSection(*v, "overlay",
                {{"w", &o.w}, {"h", &o.h}, {"y", &o.y}, {"titleDy", &o.titleDy}, {"titleSize", &o.titleSize},
                 {"msgDy", &o.msgDy}, {"msgH", &o.msgH}, {"msgSize", &o.msgSize}, {"msgLine", &o.msgLine},
                 {"msgLines", &o.msgLines}, {"labelDy", &o.labelDy}, {"labelSize", &o.labelSize}, {"codeDy", &o.codeDy},
                 {"codeGap", &o.codeGap}, {"codeMin", &o.codeMin}, {"codeMax", &o.codeMax}, {"footDy", &o.footDy},
                 {"footSize", &o.footSize}});
}

std::uint32_t CodeBreakerGame::colorFromName(const std::string& name) {
    struct Named {
        const char* name;
        std::uint32_t colour;
    };
    // The values hold alpha, blue, green and red from the high byte down: orange, 0xff00a5ff, is
    // red ff, green a5, blue 00.
    static constexpr Named kNames[] = {{"red", 0xff0000ff},    {"blue", 0xffff0000},   {"green", 0xff008000},
                                       {"yellow", 0xff00ffff}, {"purple", 0xff800080}, {"orange", 0xff00a5ff},
                                       {"pink", 0xffcbc0ff}};
    for (const Named& n : kNames)
        if (name == n.name) return n.colour;
    // Other names are read as hex colours, with an opaque grey as the fallback.
    return parseHexColor(name, 0xff808080);
}

// Sets up the keys alone; data, layout and the first round come from init.
CodeBreakerGame::CodeBreakerGame(const MiniGameContext& context) : context_(context) { buildKeys(); }

// The handlers capture `this`, so the tables work just for this object at its present address.
// Confirm and Enter also carry `acts`, which tells whether pressing them would do anything at the
// current focus.
void CodeBreakerGame::buildKeys() {
    const auto leave = [this] { leaving_ = true; };
    const auto activate = [this] { activateFocus(); };
    const auto acts = [this] { return focusActs(); };
    playKeys_.on(input::Move, "ui.puzzles.key.focus", [this](const input::Event& e) { moveFocus(e.dx, e.dy); })
        .on(input::Tap, "ui.puzzles.key.choose",
            [this](const input::Event& e) {
                // tapAt returns from many places, so its sounds are played here, once for all of
                // them. activateFocus plays its own.
                tapAt(e.x, e.y);
                flushSounds();
            })
        .on(input::Confirm, "ui.puzzles.key.choose", activate, acts)
        .on(input::Enter, "ui.puzzles.key.choose", activate, acts)
        .on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave);
    addPageCloseRows(overKeys_, "ui.puzzles.key.back", leave);
}

// False where a campaign has fixed the setting under the focus. It must agree with the campaign
// checks in activateFocus, or a key would be offered that does nothing.
bool CodeBreakerGame::focusActs() const {
    const bool fixedInCampaign = game_.focusArea == FocusArea::Modes || game_.focusArea == FocusArea::Toggle ||
                                 game_.focusArea == FocusArea::Tiers;
    return !(context_.campaign && fixedInCampaign);
}

// Runs in order of dependence: canvas, data, colours, layout, tier, game. Any failure stops it
// with the reason in `error`, before game_ is replaced.
bool CodeBreakerGame::init(std::string* error) {
    if (!canvasReady(context_, "codeBreaker", 0, 0, error)) return false;
    codebreaker::Data data;
    if (!codebreaker::loadData(data, error)) return false;
    palette_.clear();
    for (const std::string& name : data.colorMap) palette_.push_back(colorFromName(name));
    // Starts from the defaults each time, so numbers from an earlier view do not survive a second
    // init.
    layout_ = CodeBreakerLayout{};
    if (context_.rules) applyCodeBreakerView(layout_, context_.rules->minigame_rules);
    const codebreaker::TierChoice choice = codebreaker::tierFor(context_.difficulty, context_.pos, context_.routeLength);
    std::string why;
    // newGame expects a tier that exists and whose code fits the lists, so this check has to come
    // first.
    if (!codebreaker::checkTier(data, choice.tier, why)) {
        if (error) *error = why;
        return false;
    }
    const std::uint32_t seed = contextSeed(context_);
    // No option set is passed, so the game opens with the colours.
    game_ = codebreaker::newGame(data, seed, choice.tier, choice.novice);
    // A new game has its clock at 0. Without the current tick, a flash before the first update
    // would get an end time counted from 0.
    game_.now = contextTicks(context_)();
    leaving_ = false;
    return true;
}

// Clearing the list after playing keeps a sound from being heard again at the next flush.
void CodeBreakerGame::flushSounds() {
    for (const std::string& s : game_.sounds) playSound(context_, s.c_str());
    game_.sounds.clear();
}

void CodeBreakerGame::update(std::uint32_t nowTicks) { codebreaker::update(game_, nowTicks); }

// Options beyond the palette reuse its colours: with seven colours, option 9 takes colour 2. An
// empty slot (-1) or an empty palette gives dark grey.
std::uint32_t CodeBreakerGame::optionColour(int option) const {
    if (option < 0 || palette_.empty()) return 0xff666666;
    return palette_[static_cast<std::size_t>(option) % palette_.size()];
}

// Gives an empty text for -1, so empty slots can be passed in as they are.
std::string CodeBreakerGame::optionText(int option) const {
    const std::vector<std::string>& list = codebreaker::activeOptions(game_);
    return option >= 0 && option < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(option)] : "";
}

// Buttons 0 to 2 stand in the order of OptionSet, because tapAt and activateFocus pass the index
// straight to chooseOptionSet.
SDL_Rect CodeBreakerGame::modeRect(int i) const {
    return SDL_Rect{layout_.right.x + i * (layout_.mode.w + layout_.mode.gap), layout_.mode.y, layout_.mode.w,
                    layout_.mode.h};
}

SDL_Rect CodeBreakerGame::toggleRect() const {
    return SDL_Rect{layout_.toggle.x, layout_.toggle.y, layout_.toggle.w, layout_.toggle.h};
}

// Takes a tier number from 1 and centres the whole row in the right column. With a column 400 wide
// and six buttons of 50 with gaps of 10, the row starts at (400 - 50 - 300) / 2 = 25, and tier 3
// stands 120 further on, at 145.
SDL_Rect CodeBreakerGame::tierRect(int tier) const {
    const auto& d = layout_.difficulty;
    const int n = static_cast<int>(game_.data->difficulties.size());
    const int x = layout_.right.x + (layout_.right.w - std::max(n - 1, 0) * d.gap - std::max(n, 1) * d.w) / 2 +
                  (tier - 1) * (d.w + d.gap);
    return SDL_Rect{x, d.y, d.w, d.h};
}

// Shares the column width among the slots, then applies the limits. For width 400, four slots, gap
// 10 and pad 20 this is (400 - 30 - 20) / 4 = 87. The minimum is applied last, so it wins over
// both the maximum and the fit.
int CodeBreakerGame::slotSize() const {
    const int n = game_.codeLength;
    int s = (layout_.right.w - (n - 1) * layout_.slot.gap - layout_.slot.pad) / std::max(n, 1);
    if (s > layout_.slot.max) s = layout_.slot.max;
    if (s < layout_.slot.min) s = layout_.slot.min;
    return s;
}

// Square slots in a centred row; size and position both depend on codeLength, so they shift when
// the tier changes.
SDL_Rect CodeBreakerGame::slotRect(int i) const {
    const int n = game_.codeLength, s = slotSize();
    const int x = layout_.right.x + (layout_.right.w - n * s - (n - 1) * layout_.slot.gap) / 2 + i * (s + layout_.slot.gap);
    return SDL_Rect{x, layout_.slot.y, s, s};
}

// Fills the grid row by row: with six columns, option 8 is in column 2 of row 1, counted from 0.
// The place depends on the option index alone, so options do not move when others are used.
SDL_Rect CodeBreakerGame::cellRect(int l) const {
    const auto& p = layout_.palette;
    const int cols = std::max(p.cols, 1);
    const int x = layout_.right.x + (layout_.right.w - p.gap * (cols - 1) - p.cell * cols) / 2 + (p.cell + p.gap) * (l % cols);
    return SDL_Rect{x, p.top + (p.cell + p.gap) * (l / cols), p.cell, p.cell};
}

// The buttons differ in width, so the widths and gaps before button j are added up. Callers pass 0
// to 2, the entries of the width table.
SDL_Rect CodeBreakerGame::actionRect(int j) const {
    int x = layout_.right.x;
    for (int k = 0; k < j; ++k) x += layout_.actions.widths[static_cast<std::size_t>(k)] + layout_.actions.gap;
    return SDL_Rect{x, layout_.actions.y, layout_.actions.widths[static_cast<std::size_t>(j)], layout_.actions.h};
}

// Lists everything the focus can reach in the present state; it is rebuilt for each move because
// the guess and the tier change it. Options already in the row are left out. Controls fixed by a
// campaign stay in, and focusActs reports that they do nothing.
std::vector<CodeBreakerGame::FocusTarget> CodeBreakerGame::focusTargets() const {
    std::vector<FocusTarget> out;
    for (int i = 0; i < 3; ++i) out.push_back({modeRect(i), FocusArea::Modes, i});
    out.push_back({toggleRect(), FocusArea::Toggle, 0});
    // Tiers count from 1 but their focus index from 0; activateFocus adds the 1 back.
    for (int t = 1; t <= static_cast<int>(game_.data->difficulties.size()); ++t)
        out.push_back({tierRect(t), FocusArea::Tiers, t - 1});
    const int count = static_cast<int>(codebreaker::activeOptions(game_).size());
    for (int l = 0; l < count; ++l)
        if (!codebreaker::inGuess(game_, l)) out.push_back({cellRect(l), FocusArea::Palette, l});
    for (int i = 0; i < game_.codeLength; ++i) out.push_back({slotRect(i), FocusArea::Slots, i});
    for (int j = 0; j < 3; ++j) out.push_back({actionRect(j), FocusArea::Actions, j});
    return out;
}

// Picks the nearest target in the given direction, measured between centres, or -1 if there is
// none. On equal scores the earlier one in the list wins.
int CodeBreakerGame::pickFocus(const std::vector<FocusTarget>& targets, int current, int dx, int dy) {
    const SDL_Rect& from = targets[static_cast<std::size_t>(current)].rect;
    const double cx = from.x + from.w * 0.5, cy = from.y + from.h * 0.5;
    double best = 1e18;
    int winner = -1;
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
        if (i == current) continue;
        const SDL_Rect& t = targets[static_cast<std::size_t>(i)].rect;
        const double ddx = t.x + t.w * 0.5 - cx, ddy = t.y + t.h * 0.5 - cy;
        // A target must lie more than 4 units away in the direction of travel, so neighbours in
        // the same row or column do not count as above or beside. dx takes precedence over dy;
        // with both zero this would act as a move up, which moveFocus rules out beforehand.
        const bool candidate = dx > 0 ? ddx > 4 : dx < 0 ? ddx < -4 : dy > 0 ? ddy > 4 : ddy < -4;
        if (!candidate) continue;
        // Distance across the direction weighs 1.6 times as much, which favours staying in line.
        // Moving right, a target 50 ahead scores 50 and beats one 30 ahead and 20 down, which
        // scores 30 + 32 = 62.
        const double score = dx != 0 ? std::abs(ddx) + 1.6 * std::abs(ddy) : std::abs(ddy) + 1.6 * std::abs(ddx);
        if (score < best) {
            best = score;
            winner = i;
        }
    }
    return winner;
}

void CodeBreakerGame::moveFocus(int dx, int dy) {
    // Sideways moves among the actions step by index and stop at the ends, so they never jump to a
    // control elsewhere on the screen.
    if (dx != 0 && game_.focusArea == FocusArea::Actions) {
        game_.focusIndex = std::clamp(game_.focusIndex + (dx > 0 ? 1 : -1), 0, 2);
        return;
    }
    if (dx == 0 && dy == 0) return;
    const std::vector<FocusTarget> targets = focusTargets();
    int current = -1;
    for (int i = 0; i < static_cast<int>(targets.size()); ++i)
        if (targets[static_cast<std::size_t>(i)].area == game_.focusArea &&
            targets[static_cast<std::size_t>(i)].index == game_.focusIndex)
            current = i;
    // A focus that matches no target, as with an option that is now in the row, goes to the first
    // target, the first mode button. A -1 from pickFocus leaves the focus where it is.
    const int next = current < 0 ? 0 : pickFocus(targets, current, dx, dy);
    if (next < 0) return;
    game_.focusArea = targets[static_cast<std::size_t>(next)].area;
    game_.focusIndex = targets[static_cast<std::size_t>(next)].index;
}

void CodeBreakerGame::choose(int option) {
    // Setting this variable to anything, even an empty text, prints the state before the choice to
    // stderr; the choice itself is the same either way.
    if (std::getenv("OV_INPUT_DEBUG")) {
        std::string cur;
        for (std::size_t i = 0; i < game_.guess.size(); ++i) cur += (i ? "," : "") + std::to_string(game_.guess[i]);
        std::fprintf(stderr, "[cb] choose idx=%d used=%d locked=%d activeSlot=%d cur=[%s]\n", option,
                     codebreaker::inGuess(game_, option) ? 1 : 0, codebreaker::isLockedValue(game_, option) ? 1 : 0,
                     game_.activeSlot, cur.c_str());
    }
    codebreaker::chooseOption(game_, option);
}

// Runs the rule call for the focused control; focusIndex is the option set, slot, option or action
// number as the rules count it, while tiers need 1 added.
void CodeBreakerGame::activateFocus() {
    const int i = game_.focusIndex;
    switch (game_.focusArea) {
        case FocusArea::Modes:
            if (!context_.campaign) codebreaker::chooseOptionSet(game_, i);
            break;
        case FocusArea::Toggle:
            if (!context_.campaign) codebreaker::toggleNovice(game_);
            break;
        case FocusArea::Tiers:
            if (!context_.campaign) codebreaker::selectDifficulty(game_, i + 1);
            break;
        case FocusArea::Slots: codebreaker::selectSlot(game_, i); break;
        case FocusArea::Palette: choose(i); break;
        case FocusArea::Actions: codebreaker::pressAction(game_, i); break;
    }
    flushSounds();
}

// Tests the controls in a fixed order and acts on the first one hit, with the exit button ahead of
// everything else.
void CodeBreakerGame::tapAt(int x, int y) {
    if (onExitButton(context_.width, x, y)) {
        leaving_ = true;
        return;
    }
    if (!context_.campaign) {
        for (int i = 0; i < 3; ++i)
            if (rectContains(modeRect(i), x, y)) return codebreaker::chooseOptionSet(game_, i);
        if (rectContains(toggleRect(), x, y)) return codebreaker::toggleNovice(game_);
        for (int t = 1; t <= static_cast<int>(game_.data->difficulties.size()); ++t)
            if (rectContains(tierRect(t), x, y)) {
                codebreaker::selectDifficulty(game_, t);
                return;
            }
    }
    for (int i = 0; i < game_.codeLength; ++i)
        if (rectContains(slotRect(i), x, y)) return codebreaker::selectSlot(game_, i);
    const int count = static_cast<int>(codebreaker::activeOptions(game_).size());
    // Options already in the row can still be tapped, unlike in focusTargets; chooseOption then
    // refuses them with a flash, so the player sees why nothing changed.
    for (int l = 0; l < count; ++l)
        if (rectContains(cellRect(l), x, y)) return choose(l);
    for (int j = 0; j < 3; ++j) {
        if (rectContains(actionRect(j), x, y)) {
            // Set before the action runs, because submitting a full row or starting a round moves
            // the focus on, and that later value has to stand.
            game_.focusArea = FocusArea::Actions;
            game_.focusIndex = j;
            codebreaker::pressAction(game_, j);
            return;
        }
    }
}

void CodeBreakerGame::onEvent(const input::Event& e) {
    // Once leaving has been asked for, further input must not change the game.
    if (leaving_) return;
    keyTable()->dispatch(e);
}

std::string CodeBreakerGame::messageText() const {
    const codebreaker::Message& m = game_.message;
    if (m.empty()) return "";
    // The message holds a key and not finished text, so the wording is looked up on each call.
    // After the third of eight attempts the suffix adds "3/8" to the looked-up label.
    return fillNumbered(lookupText(m.key), m.args) + m.suffix;
}

std::unique_ptr<MiniGameScreen> makeCodeBreakerGame(const MiniGameContext& context) {
    return std::make_unique<CodeBreakerGame>(context);
}

}  // namespace ui
