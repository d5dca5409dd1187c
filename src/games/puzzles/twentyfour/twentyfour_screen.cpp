/*
 * Draws the puzzle and turns input into button indices, while the functions of the twentyfour
 * namespace change the game state. Thirteen buttons share one index space: 0 to 3 are cards, 4 to
 * 7 operators, 8 to 12 actions. buttonRect maps an index to pixels for both tap testing and
 * drawing, so the two cannot drift apart. Events pass through the key table in force, and a button
 * press ends in press, which plays the sounds the rules have queued. init comes first, since it
 * sets the layout, the clock and the game the rest work on.
 */
#include "games/puzzles/twentyfour/twentyfour_screen.h"

#include <nlohmann/json.hpp>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "games/puzzles/puzzle_screens.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "data/game_rules.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Action labels, in button order; the literal texts are their own keys.
constexpr const char* kActionLabels[5] = {"退出", "重置", "清空", "回退", "提交"};
// Parallel to kActionLabels: render reads both with one index, so the two lists must keep the same
// order and length.
constexpr std::uint32_t kActionColours[5] = {0xff3c46b4, 0xff2882c8, 0xffbe7832, 0xffa04682, 0xff509646};

// Null stands for a parent that is no object, a missing key and a value of another type alike. The
// pointer aims into `parent` and lives no longer than that value.
const nlohmann::json* objectAt(const nlohmann::json& parent, const char* key) {
    if (!parent.is_object()) return nullptr;
    const auto it = parent.find(key);
    return it != parent.end() && it->is_object() ? &*it : nullptr;
}

// The row's present value goes in as the fallback of each read, so a view may override one key and
// leave the rest.
void readRow(const nlohmann::json& view, const char* name, TwentyFourPointLayout::Row& row) {
    if (const nlohmann::json* s = objectAt(view, name)) {
        row.y = readLayoutInt(*s, "y", row.y);
        row.w = readLayoutInt(*s, "w", row.w);
        row.h = readLayoutInt(*s, "h", row.h);
        row.gap = readLayoutInt(*s, "gap", row.gap);
    }
}

SDL_Rect rowRect(const TwentyFourPointLayout::Row& row, int count, int i, int width) {
    // The row takes count widths and count - 1 gaps, centred in `width`. Four cards of 120 with
    // gaps of 24 take 552, so on a width of 1280 they start at 364, 508, 652 and 796.
    const int x0 = (width - count * row.w - (count - 1) * row.gap) / 2;
    return SDL_Rect{x0 + i * (row.w + row.gap), row.y, row.w, row.h};
}

void drawCentredIn(SDL_Renderer*, TextCache& text, const std::string& s, const SDL_Rect& box, std::uint32_t colour,
                   int size) {
    // Lives until the function returns, so it spans both the measuring and the drawing.
    const TextBox fit(text, box);
    int tw = 0, th = 0;
    text.measureText(s, size, tw, th);
    text.drawText(s, box.x + (box.w - tw) / 2, box.y + (box.h - th) / 2, colour, size);
}

// Lies three pixels outside the button on each side, hence the 6 added to width and height, and
// leaves the button's own border visible.
void focusRing(SDL_Renderer* r, const SDL_Rect& b) { strokeRect(r, b.x - 3, b.y - 3, b.w + 6, b.h + 6, theme::accent); }

}  // namespace

void applyTwentyFourPointView(TwentyFourPointLayout& layout, const nlohmann::json& minigameRules) {
    const nlohmann::json* views = objectAt(minigameRules, "views");
    const nlohmann::json* view = views ? objectAt(*views, "twentyFourPoint") : nullptr;
    if (!view) return;
    readRow(*view, "cards", layout.cards);
    readRow(*view, "ops", layout.ops);
    readRow(*view, "actions", layout.actions);
    // The box has an x of its own, unlike the rows, whose x is worked out from the canvas width.
    if (const nlohmann::json* s = objectAt(*view, "expression")) {
        layout.expression.x = readLayoutInt(*s, "x", layout.expression.x);
        layout.expression.y = readLayoutInt(*s, "y", layout.expression.y);
        layout.expression.w = readLayoutInt(*s, "w", layout.expression.w);
        layout.expression.h = readLayoutInt(*s, "h", layout.expression.h);
    }
}

TwentyFourPointGame::TwentyFourPointGame(const MiniGameContext& context) : context_(context) { buildKeys(); }

void TwentyFourPointGame::buildKeys() {
    const auto leave = [this] { game_.done = true; };
    const auto pressFocus = [this] { press(focus_); };
    const auto acts = [this] { return pressActs(); };
    playKeys_.on(input::Move, "ui.puzzles.key.focus",
                 [this](const input::Event& e) { focus_ = twentyfour::moveFocus(focus_, e.dx, e.dy); })
        .on(input::Tap, "ui.twentyfour.key.press",
            [this](const input::Event& e) {
                // The exit button is tested first, so a tap that falls on it never reaches a
                // puzzle button beneath.
                if (onExitButton(context_.width, e.x, e.y)) {
                    game_.done = true;
                    return;
                }
                for (int i = 0; i < twentyfour::kButtonCount; ++i) {
                    if (rectContains(buttonRect(i), e.x, e.y)) {
                        // Focus follows the tap, so the next Move or Confirm carries on from the
                        // tapped button.
                        focus_ = i;
                        press(i);
                        return;
                    }
                }
            })
        .on(input::Confirm, "ui.twentyfour.key.press", pressFocus, acts)
        .on(input::Enter, "ui.twentyfour.key.press", pressFocus, acts)
        .on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave);
    // keyTable serves this table once game_.over is set. The handler handed over here only leaves,
    // so it does not press a puzzle button.
    addPageCloseRows(overKeys_, "ui.puzzles.key.back", leave);
}

// Plays the press on a copy and compares the fields, so the rules themselves decide and game_
// stays as it is. A new field that a press can change has to join the comparison.
bool TwentyFourPointGame::pressActs() const {
    twentyfour::Game probe = game_;
    twentyfour::pressButton(probe, focus_, now_);
    return probe.done != game_.done || probe.over != game_.over || probe.status != game_.status ||
           probe.tokens != game_.tokens || probe.used != game_.used || probe.numbers != game_.numbers ||
           probe.deadline != game_.deadline;
}

bool TwentyFourPointGame::init(std::string* error) {
    // A refused canvas returns before the layout, the clock and the game are touched.
    if (!canvasReady(context_, "24Point", 800, 600, error, {nullptr, "ui.twentyfour.error.window_small"}))
        return false;
    // Back to the defaults first, so a second init keeps no values from an earlier view.
    layout_ = TwentyFourPointLayout{};
    if (context_.rules) applyTwentyFourPointView(layout_, context_.rules->minigame_rules);
    const std::uint32_t seed = contextSeed(context_);
    // Read before the deal because newGame takes the starting time; press uses the same value
    // until the first update.
    now_ = contextTicks(context_)();
    game_ = twentyfour::newGame(seed, now_);
    focus_ = 0;
    return true;
}

SDL_Rect TwentyFourPointGame::buttonRect(int index) const {
    // Each branch turns the shared index into a place in its row. Index 9 is place 1 of the
    // actions: with the default layout on a width of 1280 the row starts at 128, so its x is 336.
    if (index < 4) return rowRect(layout_.cards, 4, index, context_.width);
    if (index < 8) return rowRect(layout_.ops, 4, index - 4, context_.width);
    return rowRect(layout_.actions, 5, index - 8, context_.width);
}

void TwentyFourPointGame::flushSounds() {
    for (const std::string& s : game_.sounds) playSound(context_, s.c_str());
    // Without the clearing, each later update or press would play the same sounds again.
    game_.sounds.clear();
}

void TwentyFourPointGame::update(std::uint32_t nowTicks) {
    // Kept because press is given no time: a press counts as made at the latest update.
    now_ = nowTicks;
    twentyfour::update(game_, nowTicks);
    flushSounds();
}

void TwentyFourPointGame::press(int index) {
    twentyfour::pressButton(game_, index, now_);
    flushSounds();
}

void TwentyFourPointGame::onEvent(const input::Event& e) {
    if (game_.done) return;
    keyTable()->dispatch(e);
}

std::string TwentyFourPointGame::statusText() const {
    using twentyfour::Status;
    switch (game_.status) {
        case Status::None: return "";
        case Status::UseAllFour: return tr("ui.twentyfour.error.use_all_four");
        case Status::Not24: return tr("ui.twentyfour.result.not_24");
        case Status::Won: return trFormat("ui.twentyfour.tpl.won", game_.answer);
        case Status::TimeUp: return tr("ui.twentyfour.status.time_up_end");
    }
    return "";
}

// Status::None would get theme::bad too, but render draws nothing for its empty text.
std::uint32_t TwentyFourPointGame::statusColour() const {
    using twentyfour::Status;
    if (game_.status == Status::UseAllFour) return theme::accent;
    if (game_.status == Status::Won) return theme::good;
    return theme::bad;
}

void TwentyFourPointGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawTitleBar(r, text, w, puzzleTitle(context_, "24Point"), "");
    const bool urgent = game_.secondsLeft <= 5 && !game_.over;
    text.drawText(trFormat("ui.twentyfour.tpl.remaining_time_seconds", std::to_string(std::max(game_.secondsLeft, 0))),
                  28, 28, urgent ? theme::bad : theme::textDim, 24);

    for (int i = 0; i < 4; ++i) {
        const SDL_Rect b = buttonRect(i);
        const bool used = game_.used[static_cast<std::size_t>(i)];
        const bool focused = focus_ == i;
        // A used card looks the same with or without focus and gets no ring, though the focus may
        // still rest on it.
        fillSdlRect(r, b, used ? 0xff323a40 : focused ? 0xff58646c : 0xff555555);
        strokeSdlRect(r, b, used ? 0xff404a50 : 0xff50af4c);
        if (focused && !used) focusRing(r, b);
        drawCentredIn(r, text, std::to_string(game_.numbers[static_cast<std::size_t>(i)]), b,
                      used ? 0xff647078 : theme::white, 56);
    }
    for (int i = 0; i < 4; ++i) {
        const SDL_Rect b = buttonRect(4 + i);
        const bool focused = focus_ == 4 + i;
        fillSdlRect(r, b, focused ? 0xff58646e : 0xff555555);
        strokeSdlRect(r, b, 0xff60686e);
        if (focused) focusRing(r, b);
        drawCentredIn(r, text, twentyfour::kOperators[static_cast<std::size_t>(i)], b, theme::white, 48);
    }

    const SDL_Rect& box = layout_.expression;
    fillSdlRect(r, box, 0xff555555);
    strokeSdlRect(r, box, 0xff666666);
    if (!game_.tokens.empty()) {
        std::string line;
        // A space goes before every token but the first: the texts 8, + and 3 give "8 + 3".
        for (const twentyfour::Token& t : game_.tokens) line += (line.empty() ? "" : " ") + t.text;
        drawTextCentered(r, text, line, box.x + box.w / 2, box.y + 22, theme::white, 38);
    } else {
        drawTextFitted(r, text, tr("ui.twentyfour.rule.build_formula"), box.x + box.w / 2, box.y + 26, theme::textDim, 24,
                       14, box.w - 24);
    }
    const std::string status = statusText();
    // The band runs from y 478 to 540, between the default expression box, which ends at 468, and
    // the default actions at 548. It is fixed, so a view that moves those rows does not move it.
    if (!status.empty())
        drawTextInRectFitted(r, text, status, SDL_Rect{40, 478, w - 80, 62}, statusColour(), 26, 14);

    for (int i = 0; i < 5; ++i) {
        const SDL_Rect b = buttonRect(8 + i);
        const bool focused = focus_ == 8 + i;
        // Once the game is over the five actions share one fill, as the table then in force no
        // longer presses them.
        fillSdlRect(r, b, game_.over ? 0xff3e484e : kActionColours[i]);
        strokeSdlRect(r, b, focused ? theme::accent : 0xffaabec8);
        if (focused) focusRing(r, b);
        drawCentredIn(r, text, lookupText(kActionLabels[i]), b, theme::white, 28);
    }
    drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{40, h - 52, w - 80, 36}, theme::textDim, 18, 12);
}

std::unique_ptr<MiniGameScreen> makeTwentyFourPointGame(const MiniGameContext& context) {
    return std::make_unique<TwentyFourPointGame>(context);
}

}  // namespace ui
