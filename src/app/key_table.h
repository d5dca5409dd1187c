#pragma once
// A screen's key actions in one table: what each input does in the screen's
// current mode and the words that say so. The screen hands its input to the
// table and draws its footer hint from the same table, so what the footer
// says and what the keys do cannot drift apart. The names of the physical
// keys behind an input come from one place (keyName) and follow the device
// the player used last: keyboard names, or pad names once a pad is in use.
// UI thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/input.h"

namespace ui {

enum class InputDevice { Keyboard, Gamepad };
// Keyboard until a pad button or stick is used; a key press switches back.
// The input layer keeps it.
InputDevice lastInputDevice();
void setLastInputDevice(InputDevice device);

// Which Move events a row takes: any direction, one axis, or one direction.
enum class MoveAxis { Any, Horizontal, Vertical, Up, Down, Left, Right };

// An input a row answers to: an event kind and, for Move, the directions.
struct KeyInput {
    std::int32_t kind = input::Confirm;
    MoveAxis axis = MoveAxis::Any;
    KeyInput(std::int32_t k) : kind(k) {}  // NOLINT: a kind is an input
    KeyInput(std::int32_t k, MoveAxis a) : kind(k), axis(a) {}
    bool matches(const input::Event& ev) const;
    // An event this input stands for (a Move in its first direction).
    input::Event event() const;
    friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

// The physical keys behind an input on a device, in the current language
// ("Space", "Arrows/WASD", "H"; "A", "D-pad", "Y" on a pad). Pointer inputs
// are named as the pointer acts ("Click", "Drag"). Empty for an input that
// has no key on that device.
std::string keyName(const KeyInput& input, InputDevice device);
inline std::string keyName(const KeyInput& input) { return keyName(input, lastInputDevice()); }

class KeyTable {
public:
    using Run = std::function<void(const input::Event&)>;
    using Action = std::function<void()>;
    using When = std::function<bool()>;

    struct Row {
        KeyInput input;
        std::string action;  // text key of the words after the key names; "" = not in the hint
        Run run;
        When when;  // empty: always
        // While `when` fails and `refuses` holds (empty: always), the key
        // answers with `refuse` (the screen's "illegal" answer) instead of
        // doing nothing; empty: no answer.
        Action refuse;
        When refuses;
        bool active() const { return !when || when(); }
        bool refusing() const { return refuse && !active() && (!refuses || refuses()); }
    };

    // Adds a row; a row whose `when` does not hold is neither listed nor run.
    KeyTable& on(KeyInput input, std::string action, Run run, When when = {});
    KeyTable& on(KeyInput input, std::string action, Action run, When when = {});
    // The last row added answers its key with `refuse` while it cannot act
    // (its `when` fails) and `refuses` holds (empty: always), when no other
    // row takes the key; the hint still names it only while it can act.
    KeyTable& orRefuse(Action refuse, When refuses = {});

    // Four Move rows, one per direction (left, right, up, down), each active
    // only while `can` says a move that way does something; the hint names
    // the directions together (the arrows, or an axis).
    using Step = std::function<void(int dx, int dy)>;
    using CanStep = std::function<bool(int dx, int dy)>;
    KeyTable& onMoves(const std::string& action, const Step& move, const CanStep& can);

    // The first active row that takes the event runs; when none does, the
    // first refusing row that takes it refuses. True when a row answered.
    bool dispatch(const input::Event& ev) const;
    // Some active or refusing row takes the event.
    bool handles(const input::Event& ev) const;
    // The row that runs for the event now (active, the first that takes it);
    // null when none does.
    const Row* rowFor(const input::Event& ev) const;

    // What the hint lists now: active rows with words, in table order, each
    // only while one of its keys reaches it (a row behind an earlier active
    // row of the same key is not listed); rows with the same words are one
    // item ("Space/Enter Close").
    struct HintItem {
        std::vector<KeyInput> inputs;
        std::string action;
    };
    std::vector<HintItem> hintItems() const;
    // Every row with words, whether it acts now or not, grouped as the hint
    // groups them: what a rules page lists.
    std::vector<HintItem> everyItem() const;
    // Items as "<keys> <words>" joined by the language's separator.
    static std::string itemsText(const std::vector<HintItem>& items, InputDevice device);
    // The hint's items so.
    std::string hint(InputDevice device) const;
    std::string hint() const { return hint(lastInputDevice()); }
    // The names of an item's keys, joined by "/".
    static std::string keyNames(const HintItem& item, InputDevice device);
    // The events an input stands for: its one event, or for a Move input
    // one per direction it takes.
    static std::vector<input::Event> eventsOf(const KeyInput& input);

    const std::vector<Row>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }
    void clear() { rows_.clear(); }

private:
    std::vector<Row> rows_;
};

// Unlisted rows that make every other input `close` a page (a rules page
// that any key dismisses): the wheel, the trigger, F, P, Tab, the page keys
// and H, and the arrows when `arrowsToo`. Drags stay out: a touch begins
// with one, which must not close the page and let its tap act below. Rows
// added earlier for the same inputs come first.
void addCloseOnOtherInputs(KeyTable& keys, const KeyTable::Action& close, bool arrowsToo);

}  // namespace ui
