/*
 * Matches input events against an ordered list of rows and turns the same rows into footer text.
 * An event enters through dispatch, which runs the first matching active row and looks for a
 * refusing one only when there is none. Hint text takes the other path: hintItems filters the rows
 * through the same rowFor, joinAxes merges directions, and itemsText puts key names and words
 * together for one device. Row order is therefore behaviour, since an earlier active row shadows
 * later ones. Conditions are asked again on each query, so the answers follow the screen's state
 * without rebuilding the table.
 */
#include "app/key_table.h"

#include <algorithm>
#include <utility>

#include "app/text_audit.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

InputDevice g_lastDevice = InputDevice::Keyboard;

// The text key naming an input's keys on a device; nullptr when it has none.
const char* keyNameKey(const KeyInput& in, InputDevice device) {
    // A nullptr below becomes an empty name in keyName, and keyNames then drops the key: a pad
    // hint leaves out the wheel and F, a keyboard hint leaves out the left trigger.
    const bool pad = device == InputDevice::Gamepad;
    switch (in.kind) {
    case input::Tap: return "ui.key.tap";
    case input::DragStart:
    case input::DragMove:
    case input::DragEnd: return "ui.key.drag";
    case input::Wheel: return pad ? nullptr : "ui.key.wheel";
    case input::Confirm: return pad ? "ui.key.pad.confirm" : "ui.key.kb.confirm";
    case input::Enter: return pad ? "ui.key.pad.enter" : "ui.key.kb.enter";
    case input::Back: return pad ? "ui.key.pad.back" : "ui.key.kb.back";
    case input::Help: return pad ? "ui.key.pad.help" : "ui.key.kb.help";
    case input::Start: return pad ? "ui.key.pad.start" : "ui.key.kb.start";
    case input::Tab: return pad ? "ui.key.pad.tab" : "ui.key.kb.tab";
    case input::KeyF: return pad ? nullptr : "ui.key.kb.key_f";
    case input::KeyP: return pad ? "ui.key.pad.key_p" : "ui.key.kb.key_p";
    case input::PagePrev: return pad ? "ui.key.pad.page_prev" : "ui.key.kb.page_prev";
    case input::PageNext: return pad ? "ui.key.pad.page_next" : "ui.key.kb.page_next";
    case input::TriggerLeft: return pad ? "ui.key.pad.trigger_left" : nullptr;
    case input::Move:
        switch (in.axis) {
        case MoveAxis::Horizontal: return pad ? "ui.key.pad.move_h" : "ui.key.kb.move_h";
        case MoveAxis::Vertical: return pad ? "ui.key.pad.move_v" : "ui.key.kb.move_v";
        case MoveAxis::Up: return pad ? "ui.key.pad.up" : "ui.key.kb.up";
        case MoveAxis::Down: return pad ? "ui.key.pad.down" : "ui.key.kb.down";
        case MoveAxis::Left: return pad ? "ui.key.pad.left" : "ui.key.kb.left";
        case MoveAxis::Right: return pad ? "ui.key.pad.right" : "ui.key.kb.right";
        // MoveAxis::Any ends here, the form joinAxes produces for an item that covers both axes.
        default: return pad ? "ui.key.pad.move" : "ui.key.kb.move";
        }
    default: return nullptr;
    }
}

}  // namespace

InputDevice lastInputDevice() { return g_lastDevice; }
void setLastInputDevice(InputDevice device) { g_lastDevice = device; }

bool KeyInput::matches(const input::Event& ev) const {
    if (ev.kind != kind) return false;
    if (kind != input::Move) return true;
    switch (axis) {
    // The two axes want a straight move, while the single directions look at one component only: a
    // diagonal with dx 1 and dy -1 matches Up and Right but neither Horizontal nor Vertical.
    case MoveAxis::Horizontal: return ev.dx != 0 && ev.dy == 0;
    case MoveAxis::Vertical: return ev.dy != 0 && ev.dx == 0;
    case MoveAxis::Up: return ev.dy < 0;
    case MoveAxis::Down: return ev.dy > 0;
    case MoveAxis::Left: return ev.dx < 0;
    case MoveAxis::Right: return ev.dx > 0;
    default: return true;
    }
}

input::Event KeyInput::event() const {
    input::Event ev{};
    ev.kind = kind;
    if (kind == input::Move) {
        switch (axis) {
        case MoveAxis::Up:
        case MoveAxis::Vertical: ev.dy = -1; break;
        case MoveAxis::Down: ev.dy = 1; break;
        case MoveAxis::Right: ev.dx = 1; break;
        // Any and Horizontal land here with Left and become a left move, so the event still
        // matches the input it was made from.
        default: ev.dx = -1; break;
        }
    }
    return ev;
}

std::string keyName(const KeyInput& input, InputDevice device) {
    const char* key = keyNameKey(input, device);
    return key ? lookupText(key) : std::string();
}

KeyTable& KeyTable::on(KeyInput input, std::string action, Run run, When when) {
    rows_.push_back(Row{input, std::move(action), std::move(run), std::move(when), {}, {}});
    return *this;
}

KeyTable& KeyTable::on(KeyInput input, std::string action, Action run, When when) {
    // The wrapper itself is never empty, so the test for an empty action has to sit inside it. A
    // row given an empty action still takes its key and does nothing.
    Run wrapped = [run = std::move(run)](const input::Event&) {
        if (run) run();
    };
    return on(input, std::move(action), std::move(wrapped), std::move(when));
}

KeyTable& KeyTable::orRefuse(Action refuse, When refuses) {
    // Works on the last row only, so the call must directly follow the on() it belongs to; after
    // onMoves it reaches just the Down row. On an empty table it does nothing.
    if (!rows_.empty()) {
        rows_.back().refuse = std::move(refuse);
        rows_.back().refuses = std::move(refuses);
    }
    return *this;
}

KeyTable& KeyTable::onMoves(const std::string& action, const Step& move, const CanStep& can) {
    for (const MoveAxis way : {MoveAxis::Left, MoveAxis::Right, MoveAxis::Up, MoveAxis::Down}) {
        const KeyInput in(input::Move, way);
        const input::Event ev = in.event();
        // Both functions are copied into the row, so the caller's objects may go away, and both
        // are called without a test, so they must not be empty. The step is the row's own, not the
        // event's: a diagonal event taken by the Up row still moves by (0, -1).
        on(in, action, Action([move, ev] { move(ev.dx, ev.dy); }), When([can, ev] { return can(ev.dx, ev.dy); }));
    }
    return *this;
}

const KeyTable::Row* KeyTable::rowFor(const input::Event& ev) const {
    // The input is compared first, so a row's condition is asked only for events of its own key.
    // The returned pointer refers into rows_ and is invalid once a row is added or the table
    // cleared.
    for (const Row& row : rows_)
        if (row.input.matches(ev) && row.active()) return &row;
    return nullptr;
}

bool KeyTable::dispatch(const input::Event& ev) const {
    if (const Row* row = rowFor(ev)) {
        // An active row without a function still ends the search: the key counts as answered, and
        // no later row or refusal sees it.
        if (row->run) row->run(ev);
        return true;
    }
    // Refusals get a pass of their own, so an active row further down wins over a refusing row
    // above it. refusing() holds only when refuse is set, which is why it is called here without a
    // test.
    for (const Row& row : rows_) {
        if (!row.input.matches(ev) || !row.refusing()) continue;
        row.refuse();
        return true;
    }
    return false;
}

bool KeyTable::handles(const input::Event& ev) const {
    // One pass is enough, unlike in dispatch, because nothing runs and only the existence of an
    // answer counts.
    for (const Row& row : rows_)
        if (row.input.matches(ev) && (row.active() || row.refusing())) return true;
    return false;
}

std::vector<input::Event> KeyTable::eventsOf(const KeyInput& in) {
    if (in.kind != input::Move) return {in.event()};
    std::vector<input::Event> events;
    // Tries the four unit steps against matches(): Any yields four events, Horizontal the left and
    // right ones, Up only (0, -1). Diagonals are not tried.
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        input::Event ev{};
        ev.kind = input::Move;
        ev.dx = dx;
        ev.dy = dy;
        if (in.matches(ev)) events.push_back(ev);
    }
    return events;
}

namespace {

// Adds a row's input under its words, as the hint groups them.
void addItem(std::vector<KeyTable::HintItem>& items, const KeyTable::Row& row) {
    KeyTable::HintItem* same = nullptr;
    for (KeyTable::HintItem& item : items)
        if (item.action == row.action) same = &item;
    if (!same) {
        items.push_back(KeyTable::HintItem{{}, row.action});
        // Taken after push_back, which may move the elements and would leave an earlier pointer
        // dangling.
        same = &items.back();
    }
    // Rows may share both key and words while differing in their conditions; the key is then named
    // once.
    bool listed = false;
    for (const KeyInput& in : same->inputs) listed = listed || in == row.input;
    if (!listed) same->inputs.push_back(row.input);
}

}  // namespace

std::vector<KeyTable::HintItem> KeyTable::hintItems() const {
    std::vector<HintItem> items;
    for (const Row& row : rows_) {
        if (row.action.empty() || !row.active()) continue;
        // Behind an earlier active row for every event of its key: that row
        // answers the key, so this one is not what the key does now.
        bool reached = false;
        // Compared by address, so an equal row elsewhere does not count. One free direction is
        // enough: a Move row for any direction behind an active Left row is still listed, since
        // right, up and down reach it.
        for (const input::Event& ev : eventsOf(row.input)) reached = reached || rowFor(ev) == &row;
        if (reached) addItem(items, row);
    }
    return items;
}

std::vector<KeyTable::HintItem> KeyTable::everyItem() const {
    std::vector<HintItem> items;
    for (const Row& row : rows_)
        if (!row.action.empty()) addItem(items, row);
    return items;
}

namespace {

// An item's inputs with both directions of an axis named once by the axis
// ("Left/Right" rather than "Left/A/Right/D"), and both axes as the arrows,
// where the first of them was.
std::vector<KeyInput> joinAxes(std::vector<KeyInput> inputs) {
    // Captures the list by reference, so it answers for the current contents after each
    // replacement. The last step needs that to see the axes joined in the loop.
    auto has = [&](MoveAxis axis) {
        for (const KeyInput& in : inputs)
            if (in == KeyInput(input::Move, axis)) return true;
        return false;
    };
    const std::pair<MoveAxis, MoveAxis> pairs[] = {{MoveAxis::Left, MoveAxis::Right}, {MoveAxis::Up, MoveAxis::Down}};
    // Up, Left, Right, Down, Confirm becomes Up, Horizontal, Down, Confirm in the first round and
    // Vertical, Horizontal, Confirm in the second; the step after the loop leaves Move, Confirm. A
    // lone Left without Right stays as it is.
    for (const auto& [a, b] : pairs) {
        if (!has(a) || !has(b)) continue;
        const MoveAxis joined = a == MoveAxis::Left ? MoveAxis::Horizontal : MoveAxis::Vertical;
        std::vector<KeyInput> out;
        for (const KeyInput& in : inputs) {
            const bool half = in == KeyInput(input::Move, a) || in == KeyInput(input::Move, b);
            if (!half) {
                out.push_back(in);
            } else if (std::find(out.begin(), out.end(), KeyInput(input::Move, joined)) == out.end()) {
                out.emplace_back(input::Move, joined);
            }
        }
        inputs = std::move(out);
    }
    if (has(MoveAxis::Horizontal) && has(MoveAxis::Vertical)) {
        std::vector<KeyInput> out;
        for (const KeyInput& in : inputs) {
            if (in.kind != input::Move || (in.axis != MoveAxis::Horizontal && in.axis != MoveAxis::Vertical))
                out.push_back(in);
            else if (std::find(out.begin(), out.end(), KeyInput(input::Move)) == out.end())
                out.emplace_back(input::Move);
        }
        inputs = std::move(out);
    }
    return inputs;
}

}  // namespace

std::string KeyTable::keyNames(const HintItem& item, InputDevice device) {
    std::string names;
    for (const KeyInput& in : joinAxes(item.inputs)) {
        const std::string name = keyName(in, device);
        // Skipped before the slash is written, so a key missing on this device leaves no gap
        // between names.
        if (name.empty()) continue;
        if (!names.empty()) names += "/";
        names += name;
    }
    return names;
}

std::string KeyTable::hint(InputDevice device) const { return itemsText(hintItems(), device); }

std::string KeyTable::itemsText(const std::vector<HintItem>& items, InputDevice device) {
    std::string out;
    for (const HintItem& item : items) {
        const std::string names = keyNames(item, device);
        // An item none of whose keys exist on the device goes away together with its words and its
        // separator.
        if (names.empty()) continue;
        if (!out.empty()) out += lookupText("ui.key.separator");
        out += trFormat("ui.key.tpl.item", names, translate(item.action));
    }
    noteKeyHint(out);
    return out;
}

void addCloseOnOtherInputs(KeyTable& keys, const KeyTable::Action& close, bool arrowsToo) {
    // The empty words keep these rows out of both lists. They have no condition, so they are
    // active at all times and win even over an earlier row that could only refuse the same key.
    for (const std::int32_t kind : {input::Wheel, input::TriggerLeft, input::KeyF, input::KeyP, input::Tab,
                                    input::PagePrev, input::PageNext, input::Help})
        keys.on(kind, "", close);
    if (arrowsToo) keys.on(input::Move, "", close);
}

}  // namespace ui
