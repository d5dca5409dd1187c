/*
 * Turns keys, taps and clock ticks into calls on one se7en::Game and draws that game's state.
 * onEvent sends an event either to a button by position or to the key table of the current phase,
 * and both routes end in press, chooseTarget or setting game_.done. update records the tick that
 * press uses later, so input is timed by the last update. The focus ids 0..10 link keys, taps and
 * drawing, and Layout supplies the geometry behind them. init has to succeed first, because it
 * sets up the game that the rest works on.
 */
#include "games/arcade/se7en/se7en_screen.h"

#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/se7en/se7en_levels.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Splits tenths of a second into minutes and seconds: 754 gives 754 / 600 = 1 and 154 / 10 = 15.4,
// shown as "01:15.4". Negative input counts as zero, so a clock that has run past its end shows no
// minus sign.
std::string formatTenths(int t) {
    if (t < 0) t = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%04.1f", t / 600, static_cast<double>(t % 600) / 10.0);
    return buf;
}

// Lightens a colour by adding 26 to each of the three low bytes and keeps the top byte. Bytes from
// 229 up become 255, so no sum carries into the next channel: 0xff50af4c becomes 0xff6ac966.
std::uint32_t raised(std::uint32_t c) {
    std::uint32_t out = c & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t ch = (c >> shift) & 0xffu;
        out |= (ch >= 229 ? 255u : ch + 26u) << shift;
    }
    return out;
}

int textHeight(TextCache& text, const std::string& s, int size) {
    int w = 0, h = 0;
    text.measureText(s, size, w, h);
    return h;
}

void drawPanel(SDL_Renderer* r, const SDL_Rect& rect) {
    fillSdlRect(r, rect, theme::panel);
    strokeSdlRect(r, rect, theme::border);
    strokeRect(r, rect.x + 4, rect.y + 4, rect.w - 8, rect.h - 8, theme::panelRaised);
}

// Centres label and value as one stack: both text heights and the 10 pixel gap come off the panel
// height, and half of the rest goes above the label.
void drawLabelValue(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const std::string& label,
                    const std::string& value, int size, std::uint32_t colour) {
    const TextBox box(text, rect);
    const int labelH = textHeight(text, label, 22);
    const int valueH = textHeight(text, value, size);
    const int top = rect.y + (rect.h - valueH - labelH - 10) / 2;
    drawTextCentered(r, text, label, rect.x + rect.w / 2, top, theme::textDim, 22);
    drawTextCentered(r, text, value, rect.x + rect.w / 2, top + labelH + 10, colour, size);
}

void drawActionButton(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const std::string& label,
                      std::uint32_t colour, bool focused, bool enabled) {
    // A disabled button ignores both its colour and the focus, so it never shows an outline.
    if (!enabled) {
        fillSdlRect(r, rect, 0xff404a50);
        strokeSdlRect(r, rect, 0xff4c5860);
    } else {
        fillSdlRect(r, rect, focused ? raised(colour) : colour);
        strokeSdlRect(r, rect, theme::border);
        if (focused) strokeRect(r, rect.x - 3, rect.y - 3, rect.w + 6, rect.h + 6, theme::accent);
    }
    const TextBox box(text, rect);
    const int h = textHeight(text, label, 40);
    drawTextCentered(r, text, label, rect.x + rect.w / 2, rect.y + (rect.h - h) / 2,
                     enabled ? theme::white : theme::textDim, 40);
}

}  // namespace

Se7enGame::Se7enGame(const MiniGameContext& context) : context_(context) { buildKeys(); }

// The handlers and conditions capture this and read focus_ and game_ when they run. The tables
// therefore follow later changes without being rebuilt, but they stay bound to this one object.
void Se7enGame::buildKeys() {
    const auto leave = [this] { game_.done = true; };
    const auto focusOnNumber = [this] { return focus_ >= 0 && focus_ <= 7 && se7en::canChooseTarget(game_); };
    const auto focusIs = [this](int id) { return [this, id] { return focus_ == id; }; };
    const auto move = [this](int dx, int dy) { moveFocus(dx, dy); };
    const auto canMove = [this](int dx, int dy) { return focusAfterMove(dx, dy) != focus_; };
    const auto activate = [this] { activateFocus(); };

    // Before the start Space and Enter both act on the focus.
    readyKeys_.onMoves("ui.se7en.key.select", move, canMove);
    // The three conditions exclude one another, so at most one entry applies to a key press. Focus
    // 9 matches none of them: before the start the knock button has no key of its own.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        readyKeys_.on(kind, "ui.se7en.key.pick", activate, focusOnNumber);
        readyKeys_.on(kind, "ui.se7en.key.start", activate, focusIs(8));
        readyKeys_.on(kind, "ui.se7en.key.leave", leave, focusIs(10));
    }
    readyKeys_.on(input::Back, "ui.se7en.key.leave", leave);
    readyKeys_.on(input::Start, "", leave);

    // While counting Space acts on the focus and Enter always knocks.
    playKeys_.onMoves("ui.se7en.key.select", move, canMove);
    playKeys_.on(input::Confirm, "ui.se7en.key.count", activate, focusIs(8));
    playKeys_.on(input::Confirm, "ui.se7en.key.knock", activate, focusIs(9));
    playKeys_.on(input::Confirm, "ui.se7en.key.leave", leave, focusIs(10));
    playKeys_.on(input::Enter, "ui.se7en.key.knock", [this] { press(true); });
    playKeys_.on(input::Back, "ui.se7en.key.leave", leave);
    playKeys_.on(input::Start, "", leave);

    // Tap is listed here because onEvent stops sending taps to handleTap once the game is
    // finished; from then on a tap anywhere leaves the screen.
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Enter, input::Back})
        resultKeys_.on(kind, "ui.se7en.key.return", leave);
    resultKeys_.on(input::Start, "", leave);
}

// Finished is tested first, so the result keys win whatever started says. The pointer is never
// null, and footerHint and onEvent dereference it without a check.
const KeyTable* Se7enGame::keyTable() const {
    if (game_.finished) return &resultKeys_;
    return game_.started ? &playKeys_ : &readyKeys_;
}

// Two rows of four. The row width is four buttons plus three 8 pixel gaps, hence the 24, and half
// of what the column has left goes before the first button. Index 5 lands in the second column of
// the second row, at y = 210.
SDL_Rect Se7enGame::Layout::numberButton(int i) const {
    return SDL_Rect{left + (colW - 4 * bw - 24) / 2 + (i % 4) * (bw + 8), 150 + 60 * (i / 4), bw, 52};
}
// The buttons sit 8 pixels inside the third-row panel slots. handleTap repeats these bounds by
// hand, so a change here needs the same change there.
SDL_Rect Se7enGame::Layout::countButton() const { return SDL_Rect{left + 8, 2 * rowH + 144, colW - 16, rowH - 16}; }
SDL_Rect Se7enGame::Layout::avoidButton() const {
    return SDL_Rect{left + 2 * colW + 48, 2 * rowH + 144, colW - 16, rowH - 16};
}
SDL_Rect Se7enGame::Layout::panel(int col, int row) const {
    return SDL_Rect{left + col * (colW + 20), row == 0 ? 104 : rowH + 120, colW, rowH};
}
SDL_Rect Se7enGame::Layout::statusPanel() const { return SDL_Rect{left + colW + 20, 2 * rowH + 136, colW, rowH}; }

// Whole-number sizes for three columns and three rows. At 1100 by 700, colW is 964 / 3 = 321, rowH
// is 508 / 3 = 169, left is 97 / 2 = 48 and bw is 269 / 4 = 67. The divisions round down, and left
// is computed from the rounded colW so the columns stay centred.
Se7enGame::Layout Se7enGame::layoutFor(int w, int h) {
    Layout l{};
    l.colW = (w - 136) / 3;
    l.rowH = (h - 192) / 3;
    l.left = (w - 3 * l.colW - 40) / 2;
    l.bw = (l.colW - 52) / 4;
    return l;
}

bool Se7enGame::init(std::string* error) {
    if (!canvasReady(context_, "se7en", 1100, 700, error, {nullptr, "ui.se7en.error.window_too_small"})) return false;
    const nlohmann::json* levels = se7en::loadSe7enLevels(error);
    if (!levels) return false;
    se7en::Se7enLevel level;
    bool isLevel = false;
    std::string failure;
    if (!se7en::levelForPos(*levels, context_.pos, level, isLevel, failure)) {
        if (error) *error = failure;
        return false;
    }
    const std::uint32_t seed = contextSeed(context_);
    game_ = se7en::newGame(seed, isLevel ? &level : nullptr, isLevel ? context_.pos : 0);
    focus_ = 8;
    return true;
}

// The list is cleared after playing; otherwise each later flush would play the same sounds again.
void Se7enGame::flushSounds() {
    for (const std::string& s : game_.sounds) playSound(context_, s.c_str());
    game_.sounds.clear();
}

void Se7enGame::update(std::uint32_t ticks) {
    // Stored before the early return, because press passes now_ to the game as the time of the
    // input.
    now_ = ticks;
    if (game_.done) return;
    const bool wasFinished = game_.finished;
    se7en::update(game_, ticks);
    // Only the change to finished moves the focus. Exit is then the one target that focusTargets
    // still offers.
    if (game_.finished && !wasFinished) focus_ = 10;
    flushSounds();
}

// Both the keys and the taps come through here. Comparing the flags before and after the call
// shows whether this very press started or ended the game.
void Se7enGame::press(bool avoid) {
    const bool wasStarted = game_.started, wasFinished = game_.finished;
    if (avoid)
        se7en::pressAvoid(game_, now_);
    else
        se7en::pressForward(game_, now_);
    // Moves the focus to the count button, so the next Space counts even if the game was started
    // from another control. If the same press also ends the game, the next line overrides this
    // with exit.
    if (game_.started && !wasStarted) focus_ = 8;
    if (game_.finished && !wasFinished) focus_ = 10;
    flushSounds();
}

std::string Se7enGame::ruleText() const {
    const std::string t = std::to_string(game_.target);
    switch (game_.ruleType) {
        case 'M': return trFormat("ui.se7en.tpl.avoid_multiple_of", t);
        case 'T': return trFormat("ui.se7en.tpl.avoid_tail_number_of", t);
        // The combined rule names the target twice, once for the last digit and once for the
        // multiples.
        default: return trFormat("ui.se7en.tpl.avoid_tail_or_multiple_of", t, t);
    }
}

std::string Se7enGame::goalText() const {
    std::string out;
    if (game_.timeLimit > 0) out += trFormat("ui.se7en.tpl.in_prefix_within_seconds", std::to_string(game_.timeLimit));
    return out + ruleText() + trFormat("ui.se7en.tpl.times_unit", std::to_string(game_.minAvoid));
}

std::string Se7enGame::statusText() const {
    using se7en::Status;
    const std::string n = std::to_string(game_.statusNumber);
    switch (game_.status) {
        case Status::Ready: return tr("ui.se7en.status.ready");
        case Status::Goal: return goalText();
        case Status::AvoidOk: return tr("ui.se7en.result.avoid_ok");
        case Status::CountFail: return n + tr("ui.se7en.result.count_hole_fail");
        case Status::AvoidFail: return n + tr("ui.se7en.result.avoid_fail");
        case Status::TargetReached: return tr("ui.se7en.result.target_reached");
        case Status::TimeUpFail: return tr("ui.se7en.result.time_up_fail");
        case Status::TimeUpSuccess: return tr("ui.se7en.result.time_up_success");
    }
    // Reached only by a status without a case above; a new status needs its own case or the panel
    // stays blank.
    return "";
}

std::string Se7enGame::footerHint() const { return keyTable()->hint(); }

std::string Se7enGame::debugState() const {
    std::string out = trFormat("ui.se7en.tpl.count_hole_space_current_short", std::to_string(game_.avoided),
                               std::to_string(game_.minAvoid), std::to_string(game_.current));
    if (game_.finished) out += tr(game_.won ? "ui.se7en.fragment.win_suffix" : "ui.se7en.fragment.fail_suffix");
    return out;
}

// Lists the controls that can take the focus right now. Exit is added in every state, so the list
// is never empty and focusAfterMove may call front().
std::vector<Se7enGame::FocusTarget> Se7enGame::focusTargets() const {
    const Layout l = layoutFor(context_.width, context_.height);
    std::vector<FocusTarget> out;
    if (se7en::canChooseTarget(game_))
        for (int i = 0; i < 8; ++i) out.push_back({i, l.numberButton(i)});
    if (!game_.finished) {
        out.push_back({8, l.countButton()});
        out.push_back({9, l.avoidButton()});
    }
    out.push_back({10, exitButtonRect(context_.width)});
    return out;
}

void Se7enGame::moveFocus(int dx, int dy) { focus_ = focusAfterMove(dx, dy); }

// Looks only at targets whose centre lies strictly on the wanted side and picks the cheapest. It
// changes nothing, which lets the key table use it to ask whether a move is possible.
int Se7enGame::focusAfterMove(int dx, int dy) const {
    if (dx == 0 && dy == 0) return focus_;
    const std::vector<FocusTarget> targets = focusTargets();
    const FocusTarget* current = nullptr;
    for (const FocusTarget& t : targets)
        if (t.id == focus_) current = &t;
    // The focused control can drop out of the list, as the number buttons do when choosing ends;
    // any move then lands on the first target.
    if (!current) return targets.front().id;
    const int cx = current->rect.x + current->rect.w / 2, cy = current->rect.y + current->rect.h / 2;
    int best = -1, bestCost = 0;
    for (const FocusTarget& t : targets) {
        if (t.id == focus_) continue;
        const int tx = t.rect.x + t.rect.w / 2, ty = t.rect.y + t.rect.h / 2;
        if (dx != 0 && !(dx > 0 ? tx > cx : tx < cx)) continue;
        if (dy != 0 && !(dy > 0 ? ty > cy : ty < cy)) continue;
        const int ax = std::abs(tx - cx), ay = std::abs(ty - cy);
        // Sideways distance counts double, so a move prefers controls in line with the current
        // one. At 1100 by 700, down from number button 0 costs 60 for button 4 straight below, but
        // 60 + 2 * 75 = 210 for button 5.
        const int cost = dx != 0 ? ax + 2 * ay : ay + 2 * ax;
        // The strict comparison leaves a tie with the target listed first.
        if (best < 0 || cost < bestCost) {
            best = t.id;
            bestCost = cost;
        }
    }
    return best >= 0 ? best : focus_;
}

void Se7enGame::activateFocus() {
    if (focus_ == 10) {
        game_.done = true;
        return;
    }
    // Level 0 is free practice, the only mode in which a target can be picked, and only before the
    // start. Focus 5 picks 5 + 2 = 7.
    if (game_.level == 0 && !game_.started) {
        if (focus_ >= 0 && focus_ <= 7) {
            se7en::chooseTarget(game_, focus_ + 2);
            return;
        }
    }
    if (focus_ == 8) press(false);
    if (focus_ == 9) press(true);
}

// Works from the context's size while render uses the size it is given, so taps match the picture
// only as long as the two agree.
void Se7enGame::handleTap(int x, int y) {
    const Layout l = layoutFor(context_.width, context_.height);
    if (onExitButton(context_.width, x, y)) {
        game_.done = true;
        return;
    }
    if (game_.level == 0 && !game_.started)
        for (int i = 0; i < 8; ++i)
            if (rectContains(l.numberButton(i), x, y)) {
                focus_ = i;
                se7en::chooseTarget(game_, i + 2);
                return;
            }
    // Top and bottom of both action buttons: with rowH 169 they are 482 and 635, which is
    // countButton's y and its y plus 153. The lower and right edges are exclusive.
    const int top = 2 * l.rowH + 144, bottom = 3 * l.rowH + 128;
    if (y < top || y >= bottom) return;
    if (x >= l.left + 8 && x < l.left + l.colW - 8) {
        // Focus is set before press, because press may move it on to the count button or to exit,
        // and setting it afterwards would undo that.
        focus_ = 8;
        press(false);
    } else if (x >= l.left + 2 * l.colW + 48 && x < l.left + 3 * l.colW + 32) {
        focus_ = 9;
        press(true);
    }
}

void Se7enGame::onEvent(const input::Event& e) {
    if (game_.done) return;
    // While the game runs a tap is judged by its position, so it never reaches the key table.
    if (e.kind == input::Tap && !game_.finished) {
        handleTap(e.x, e.y);
        return;
    }
    keyTable()->dispatch(e);
}

void Se7enGame::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    const Layout l = layoutFor(w, h);
    const std::string subtitle = game_.level > 0
                                     ? trFormat("ui.common.tpl.round_prefix_level_unit", std::to_string(game_.level))
                                     : std::string(tr("ui.se7en.label.free_practice"));
    const std::string title = contextGameName(context_, "se7en");
    drawTitleBar(r, text, w, title, subtitle);
    if (focus_ == 10) strokeRect(r, w - 171, 17, 150, 58, theme::accent);

    // Target choice.
    const SDL_Rect numbers = l.panel(0, 0);
    drawPanel(r, numbers);
    drawTextBlock(r, text, tr("ui.se7en.action.choose_number"), SDL_Rect{l.left + 16, 112, l.colW - 32, 30},
                  theme::textDim, 22, 26, 1, false);
    const bool active = se7en::canChooseTarget(game_);
    for (int i = 0; i < 8; ++i) {
        const SDL_Rect b = l.numberButton(i);
        const bool selected = i + 2 == game_.target;
        // The target stays marked when no choice is possible, in duller colours, so a level shows
        // its number too.
        const std::uint32_t fill =
            selected ? (active ? theme::highlight : 0xff345470) : (active ? theme::panelRaised : 0xff222a2e);
        const std::uint32_t colour =
            selected ? (active ? 0xff12181e : theme::accent) : (active ? theme::text : theme::textDim);
        fillSdlRect(r, b, fill);
        strokeSdlRect(r, b, selected ? theme::accent : theme::border);
        // The outline lies 3 pixels outside the button on every side, so its height is 52 + 6 =
        // 58.
        if (active && focus_ == i) strokeRect(r, b.x - 3, b.y - 3, l.bw + 6, 58, theme::accent);
        const TextBox box(text, b);
        const int th = textHeight(text, std::to_string(i + 2), 30);
        drawTextCentered(r, text, std::to_string(i + 2), b.x + b.w / 2, b.y + (b.h - th) / 2, colour, 30);
    }

    // Title and rule.
    const SDL_Rect rule = l.panel(1, 0);
    drawPanel(r, rule);
    const std::string ruleLine = ruleText();
    const int titleH = textHeight(text, title, 48), ruleH = textHeight(text, ruleLine, 18);
    const int top = rule.y + (rule.h - ruleH - titleH - 6) / 2;
    const TextBox ruleBox(text, rule);
    drawTextCentered(r, text, title, rule.x + rule.w / 2, top, theme::accent, 48);
    drawTextCentered(r, text, ruleLine, rule.x + rule.w / 2, top + titleH + 6, theme::textDim, 18);

    // Clock.
    const SDL_Rect clock = l.panel(2, 0);
    drawPanel(r, clock);
    // Shows zero until the start, then the time left in a timed game or the time used in an
    // untimed one.
    const int tenths = !game_.started ? 0 : game_.timeLimit > 0 ? game_.remaining : game_.elapsed;
    // Values are in tenths, so the clock turns to the warning colour for the last 10 seconds.
    const bool urgent = game_.timeLimit > 0 && game_.started && game_.remaining <= 100;
    drawLabelValue(r, text, clock, tr("ui.se7en.label.timer_full"), formatTenths(tenths), 42,
                   urgent ? theme::bad : theme::good);

    const SDL_Rect mode = l.panel(0, 1);
    drawPanel(r, mode);
    drawLabelValue(r, text, mode, tr("ui.se7en.label.mode"),
                   tr(game_.timeLimit > 0 ? "ui.se7en.label.timer" : "ui.se7en.label.count"), 34, theme::accent);

    const SDL_Rect current = l.panel(1, 1);
    drawPanel(r, current);
    // The number is marked as one to avoid only once the game has started.
    drawLabelValue(r, text, current, tr("ui.se7en.label.current_number"), std::to_string(game_.current), 64,
                   game_.started && se7en::mustAvoid(game_, game_.current) ? theme::bad : theme::white);

    const SDL_Rect counter = l.panel(2, 1);
    drawPanel(r, counter);
    drawLabelValue(r, text, counter, tr("ui.se7en.label.counter"),
                   std::to_string(game_.avoided) + "/" + std::to_string(game_.minAvoid), 40, theme::good);

    const bool enabled = !game_.finished;
    drawActionButton(r, text, l.countButton(), tr("ui.se7en.action.forward"), 0xff50af4c, enabled && focus_ == 8,
                     enabled);
    const SDL_Rect status = l.statusPanel();
    drawPanel(r, status);
    const std::uint32_t statusColour = !game_.finished ? theme::text : game_.won ? theme::good : theme::bad;
    drawTextEllipsized(r, text, statusText(), SDL_Rect{status.x + 18, status.y + 18, status.w - 36, status.h - 36},
                       statusColour, 22, 30, 4);
    drawActionButton(r, text, l.avoidButton(), tr("ui.se7en.action.avoid_hole"), 0xff3643f4, enabled && focus_ == 9,
                     enabled);
    drawTextInRectFitted(r, text, footerHint(), SDL_Rect{24, h - 44, w - 48, 30}, theme::textDim, 18, 12);
}

}  // namespace ui
