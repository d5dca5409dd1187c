/*
 * Turns the puzzle's JSON into checked option lists and tiers, then plays rounds on a plain Game
 * record. Data goes through loadData and parseData, checkTier settles whether a tier can be
 * played, and newGame takes a shared copy of the data and opens the first round through newRound
 * and newSecret. After that the moves (chooseOption, selectSlot, pressAction, submitGuess) change
 * the record in place and leave a message and sound names in it. Options are handled as indices
 * into activeOptions, with -1 for an empty or unlocked slot. The caller has to pass the time in
 * through update, because warning flashes are timed from the last tick stored there.
 */
#include "games/puzzles/codebreaker/codebreaker_rules.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/numbers.h"
#include "data/paths.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace codebreaker {
namespace {

// A tier number: integers and fractions (truncated), true and false as 1 and
// 0. `text` (when given) receives the number as messages quote it: as the
// file gives it when it lies beyond the int range.
bool tierNumber(const nlohmann::json& entry, const char* key, int& out, std::string* text = nullptr) {
    // A missing key counts as 0 and still succeeds, so a tier without a codeLength is caught by
    // the range check in parseData and not here. A string or a null fails at once.
    out = 0;
    const auto it = entry.find(key);
    if (it != entry.end() && !it->is_boolean() && !it->is_number()) return false;
    if (it != entry.end()) out = it->is_boolean() ? (it->get<bool>() ? 1 : 0) : core::jsonToInt(*it);
    if (text) *text = it != entry.end() && it->is_number() ? core::jsonIntText(*it) : std::to_string(out);
    return true;
}

// Rings a slot for kFlashMs from the last tick given to update. Clearing flashTier keeps a slot
// ring and a tier ring from showing together. The sum may wrap past the 32-bit limit, which the
// signed comparisons in flashing and update allow for.
void flash(Game& g, int slot) {
    g.flashSlot = slot;
    g.flashTier = -1;
    g.flashUntil = g.now + kFlashMs;
}

// The leftmost empty slot, or -1 when the row is full. submitGuess uses the -1 to tell that a
// guess is complete.
int firstEmptySlot(const Game& g) {
    for (int i = 0; i < g.codeLength; ++i)
        if (g.guess[static_cast<std::size_t>(i)] < 0) return i;
    return -1;
}

// Replaces the whole message, so arguments or a suffix from an earlier one cannot linger.
void say(Game& g, std::string key, Tone tone, std::vector<std::string> args = {}, std::string suffix = {}) {
    g.message = Message{std::move(key), std::move(args), std::move(suffix), tone};
}

// What a swatch can show: an option is a short label, a colour a name the
// screen knows or "#RRGGBB".
constexpr std::size_t kMaxOptionChars = 4;
// An upper bound for one list, passed to arrayValue together with a lower bound of 1.
constexpr std::size_t kMaxOptions = 36;

// For the second form the text must be exactly seven characters, with hex digits from index 1 on;
// "#12g456" fails at the "g".
bool knownColour(const std::string& text) {
    for (const char* name : {"red", "blue", "green", "yellow", "purple", "orange", "pink"})
        if (text == name) return true;
    return text.size() == 7 && text[0] == '#' &&
           text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// Each option of a list a label of its own: none empty, none too long, no
// two alike (the player could not tell them apart).
bool checkOptionList(core::JsonFields& f, const nlohmann::json& list, const std::string& name) {
    if (!f.arrayValue(list, name, 1, kMaxOptions)) return false;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string text;
        const std::string at = name + "[" + std::to_string(i) + "]";
        if (!f.textValue(list[i], at, kMaxOptionChars, text, 1)) return false;
        // insert reports false for a label already in the set; the fault then names the position
        // of the second occurrence, not the first.
        if (!seen.insert(text).second) return f.fail(core::DataFault::Kind::kInvalid, at, text);
    }
    return true;
}

// The shortest list the next round may draw from.
bool fitsEveryList(const Data& data, int codeLength) { return codeLength <= smallestOptionList(data); }

}  // namespace

bool readStringList(const nlohmann::json& value, std::vector<std::string>& out) {
    out.clear();
    if (!value.is_array() || value.empty()) return false;
    for (const nlohmann::json& item : value) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

// Works in two passes: first the overall shape, with a general message for each missing part, then
// the contents through JsonFields, whose faults name the exact place. Pools and tiers are appended
// to `out`, so it must come in empty. After a failure `out` may be partly filled and should be
// dropped.
bool parseData(const nlohmann::json& doc, const std::string& path, Data& out, std::string& error) {
    const std::string head = ui::tr("ui.codebreaker.title_colon") + path;
    if (doc.is_discarded() || !doc.is_object()) {
        error = head + ui::tr("ui.river_crossing.error.parse_fail");
        return false;
    }
    const auto config = doc.find("gameConfig");
    const auto tiers = doc.find("difficulties");
    if (config == doc.end() || !config->is_object() || tiers == doc.end() || !tiers->is_array() || tiers->empty()) {
        error = head + ui::tr("ui.codebreaker.error.missing_config");
        return false;
    }
    // For colorMap, presence is enough at this point; its shape is checked further down, with a
    // message of its own.
    const auto options = config->find("options");
    if (options == config->end() || !options->is_object() || !config->contains("colorMap")) {
        error = head + ui::tr("ui.codebreaker.error.missing_options");
        return false;
    }
    // A missing key, a value that is not an array, an empty array and a non-string element all end
    // in the same message, because readStringList returns false for each of the last three.
    const auto list = [&](const char* key, std::vector<std::string>& into, const char* failKey) {
        const auto it = options->find(key);
        if (it != options->end() && readStringList(*it, into)) return true;
        error = ui::tr(failKey);
        return false;
    };
    if (!list("color", out.colorOptions, "ui.codebreaker.error.options_color_missing")) return false;
    if (!list("number", out.numberOptions, "ui.codebreaker.error.options_number_missing")) return false;
    const auto chinese = options->find("chinese");
    if (chinese == options->end() || !chinese->is_array() || chinese->empty()) {
        error = ui::tr("ui.codebreaker.error.options_chinese_missing");
        return false;
    }
    // The pool is added before it is read so that readStringList can fill it in place.
    for (const nlohmann::json& pool : *chinese) {
        out.chinesePools.emplace_back();
        if (!readStringList(pool, out.chinesePools.back())) {
            error = ui::tr("ui.codebreaker.error.options_chinese_invalid");
            return false;
        }
    }
    if (!readStringList((*config)["colorMap"], out.colorMap)) {
        error = ui::tr("ui.codebreaker.error.color_map_invalid");
        return false;
    }
    // The return values of checkOptionList are ignored here because a failure stays recorded in
    // `f`, which is tested once after the colours.
    core::JsonFields f(kDataFileName);
    {
        // The scope ends with this block, which is why the colour check below spells out the full
        // gameConfig path itself.
        core::JsonFields::Scope at(f, "gameConfig.options");
        checkOptionList(f, (*options)["color"], "color");
        checkOptionList(f, (*options)["number"], "number");
        for (std::size_t i = 0; i < chinese->size(); ++i)
            checkOptionList(f, (*chinese)[i], "chinese[" + std::to_string(i) + "]");
    }
    // Every colour one the screen can paint (options past the list reuse it).
    for (std::size_t i = 0; f.ok() && i < out.colorMap.size(); ++i)
        if (!knownColour(out.colorMap[i]))
            f.fail(core::DataFault::Kind::kInvalid, "gameConfig.colorMap[" + std::to_string(i) + "]",
                   out.colorMap[i].substr(0, 16));
    if (!f.ok()) {
        error = ui::dataFaultText(f.fault());
        return false;
    }
    // Tiers keep the order of the file, and the rest of the code picks them by position: tier 3 is
    // the third entry whatever its "level" says. The level goes into messages and the default
    // label.
    for (const nlohmann::json& entry : *tiers) {
        Difficulty d;
        std::string level;  // as the messages and the default label quote it
        const auto label = entry.is_object() ? entry.find("label") : entry.end();
        const bool labelOk = !entry.is_object() || label == entry.end() || label->is_string();
        if (!entry.is_object() || !tierNumber(entry, "level", d.level, &level) ||
            !tierNumber(entry, "codeLength", d.codeLength) || !tierNumber(entry, "maxAttempts", d.maxAttempts) ||
            !labelOk) {
            error = ui::tr("ui.codebreaker.error.difficulty_item");
            return false;
        }
        // The range also covers values that tierNumber filled in or converted: a missing
        // codeLength is 0 and is refused, while 2.9 is truncated to 2 and passes. Whether the code
        // fits the option lists is left to checkTier and selectDifficulty.
        if (d.codeLength < 2 || d.codeLength > 12) {
            error = ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_code_length_range", level);
            return false;
        }
        if (d.maxAttempts < 1 || d.maxAttempts > 20) {
            error = ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_max_attempts_range", level);
            return false;
        }
        // This `f` hides the outer one, so a label fault is reported separately. The index in its
        // path is the number of tiers accepted so far, which is the position of this entry.
        if (label != entry.end()) {
            core::JsonFields f(kDataFileName);
            core::JsonFields::Scope at(f, "difficulties[" + std::to_string(out.difficulties.size()) + "]");
            if (!f.text(entry, "label", 16, d.label)) {
                error = ui::dataFaultText(f.fault());
                return false;
            }
        }
        // Covers both a tier with no label and one whose label came through empty.
        if (d.label.empty()) d.label = ui::tr("ui.codebreaker.label.difficulty") + level;
        out.difficulties.push_back(std::move(d));
    }
    return true;
}

// Each stage runs only if the one before it succeeded, and `why` holds the message of the stage
// that stopped the load. `error` may be null; the result is then just true or false.
bool loadData(Data& out, std::string* error) {
    const std::string path = core::joinPath(core::findDataDir(), kDataFile);
    std::string content;
    std::string why;
    std::string readWhy;
    if (!core::readDataFile(path, content, &readWhy)) {
        why = ui::tr("ui.codebreaker.error.cannot_read") + path + (readWhy.empty() ? "" : " (" + readWhy + ")");
    } else {
        nlohmann::json doc;
        core::DataFault fault;
        // Syntax faults get the path and the parser's detail, while other faults, such as a broken
        // limit, are worded by dataFaultText.
        if (!core::parseBoundedJson(content, core::JsonLimits{}, kDataFileName, doc, &fault)) {
            why = fault.kind == core::DataFault::Kind::kSyntax
                      ? ui::tr("ui.codebreaker.title_colon") + path + ui::tr("ui.river_crossing.error.parse_fail") +
                            " (" + fault.detail + ")"
                      : ui::dataFaultText(fault);
        } else if (parseData(doc, path, out, why)) {
            return true;
        }
    }
    if (error) *error = why;
    return false;
}

// With 7 colours, 10 numbers and pools of 9 and 8 the result is 7. Data without any options gives
// 0, so no tier fits it.
int smallestOptionList(const Data& data) {
    std::size_t smallest = std::min(data.colorOptions.size(), data.numberOptions.size());
    for (const auto& pool : data.chinesePools) smallest = std::min(smallest, pool.size());
    return static_cast<int>(smallest);
}

// A difficulty of 1 or more sets the tier directly, capped at 6, and turns the assist mode on.
// Otherwise the position along the route is spread over six tiers. On a route of 13, position 5
// gives floor(5 / 12 * 6) + 1 = 3 with assist (5 < 6.5), and position 12 gives 7, clamped to 6,
// without it.
TierChoice tierFor(int difficulty, int pos, int routeLength) {
    const int length = std::max(routeLength, 1);
    TierChoice c;
    if (difficulty >= 1) {
        c.tier = std::min(difficulty, 6);
    } else {
        // The inner max keeps a route of length 1 from dividing by zero.
        const double raw = std::floor(static_cast<double>(pos) / std::max(length - 1, 1) * 6.0) + 1.0;
        c.tier = static_cast<int>(std::clamp(raw, 1.0, 6.0));
    }
    c.novice = difficulty >= 1 || pos < length * 0.5;
    return c;
}

bool checkTier(const Data& data, int tier, std::string& error) {
    const int tiers = static_cast<int>(data.difficulties.size());
    if (tier < 1 || tier > tiers) {
        error = ui::trFormat("ui.codebreaker.tpl.missing_difficulty_difficulties_only_tier_close", std::to_string(tier),
                             std::to_string(tiers));
        return false;
    }
    const int length = data.difficulties[static_cast<std::size_t>(tier - 1)].codeLength;
    // The code is measured against the shortest list and not the current one, because the option
    // set can change later and newSecret draws the character pool at random.
    if (!fitsEveryList(data, length)) {
        error = ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_code_length_prefix_exceeds_option_pool_no_",
                             std::to_string(tier), std::to_string(length), std::to_string(smallestOptionList(data)));
        return false;
    }
    return true;
}

// Copies `data` once into shared storage, so copies of the game share it and the caller's object
// may go away. A tier outside the list would leave the default code length and attempts in place,
// so callers run checkTier first.
Game newGame(const Data& data, std::uint32_t seed, int tier, bool novice, int optionSet) {
    Game g;
    g.data = std::make_shared<const Data>(data);
    g.rng = core::CountedRng(seed);
    g.optionSet = std::clamp(optionSet, 0, 2);
    g.novice = novice;
    g.difficultyIndex = tier;
    if (tier >= 1 && tier <= static_cast<int>(data.difficulties.size())) {
        g.codeLength = data.difficulties[static_cast<std::size_t>(tier - 1)].codeLength;
        g.maxAttempts = data.difficulties[static_cast<std::size_t>(tier - 1)].maxAttempts;
    }
    // The code length has to be set by now, as newRound sizes the rows from it. It also leaves a
    // new-round message, which the next line removes.
    newRound(g);
    g.message = {};
    g.sounds.clear();
    return g;
}

// The reference points into the shared data and follows optionSet and poolIndex, so fetch it again
// after either changes. A Chinese set without pools falls back to the colours.
const std::vector<std::string>& activeOptions(const Game& g) {
    if (g.optionSet == kNumberSet) return g.data->numberOptions;
    if (g.optionSet == kChineseSet && !g.data->chinesePools.empty())
        return g.data->chinesePools[static_cast<std::size_t>(g.poolIndex) % g.data->chinesePools.size()];
    return g.data->colorOptions;
}

bool inGuess(const Game& g, int option) { return std::find(g.guess.begin(), g.guess.end(), option) != g.guess.end(); }

// Guards against -1, which marks an unlocked slot and would otherwise be found. inGuess has no
// such guard, so it must be asked about real option indices.
bool isLockedValue(const Game& g, int option) {
    return option >= 0 && std::find(g.locked.begin(), g.locked.end(), option) != g.locked.end();
}

bool flashing(const Game& g) {
    // The signed difference still works when the tick counter wraps. A flash begun at 4294967280
    // ends at 284 after the wrap; the difference is then -300, so it counts as running, where a
    // plain comparison would call it over.
    return (g.flashSlot >= 0 || g.flashTier >= 0) && static_cast<std::int32_t>(g.now - g.flashUntil) < 0;
}

// Clears everything that belongs to one round but keeps the tier, option set, assist mode and
// random generator. The generator carries on from where it was, so its state after earlier rounds
// decides the next secret.
void newRound(Game& g) {
    const auto n = static_cast<std::size_t>(std::max(g.codeLength, 0));
    g.history.clear();
    g.guess.assign(n, -1);
    g.locked.assign(n, -1);
    g.flashSlot = -1;
    g.flashTier = -1;
    g.attempts = 0;
    g.gameOver = false;
    g.won = false;
    newSecret(g);
    say(g, "ui.codebreaker.toast.new_game", Tone::Dim);
    g.activeSlot = 0;
    g.focusArea = FocusArea::Slots;
    g.focusIndex = 0;
}

void newSecret(Game& g) {
    // The pool has to be drawn first, since activeOptions, and with it the number of options,
    // depends on poolIndex.
    if (g.optionSet == kChineseSet && !g.data->chinesePools.empty())
        g.poolIndex = static_cast<int>(g.rng.below(0) % g.data->chinesePools.size());
    const auto n = static_cast<std::uint32_t>(activeOptions(g).size());
    g.secret.clear();
    // With no options there is nothing to draw, and taking a remainder by zero must be avoided;
    // the secret stays empty.
    if (n == 0) return;
    std::set<std::uint32_t> used;
    for (int i = 0; i < g.codeLength; ++i) {
        // Once every option has been used, the set is emptied so that the redraw loop below can
        // end. This matters only for a code longer than its list, which checkTier and
        // selectDifficulty refuse.
        if (used.size() >= n) used.clear();
        // Draws repeat until the option is new to the code. With 7 options, a raw 16 gives 2; a
        // following 9 also gives 2 and is drawn again.
        std::uint32_t pick = g.rng.below(0) % n;
        while (used.count(pick)) pick = g.rng.below(0) % n;
        used.insert(pick);
        g.secret.push_back(static_cast<int>(pick));
    }
}

// Fills the active slot, replacing whatever unlocked option is there, then moves on to the next
// empty slot. Indices outside the active list are ignored without a message.
void chooseOption(Game& g, int index) {
    if (g.gameOver || index < 0 || index >= static_cast<int>(activeOptions(g).size())) return;
    int a = g.activeSlot;
    // An active slot that is locked or out of range cannot take an option, so the first empty one
    // stands in. If the row is full, nothing happens.
    if (a < 0 || a >= g.codeLength || g.locked[static_cast<std::size_t>(a)] >= 0) {
        a = firstEmptySlot(g);
        if (a < 0) return;
    }
    g.activeSlot = a;
    // An option may appear once per row, so a second choice of it rings the target slot and
    // changes nothing. activeSlot has already moved to that slot by now.
    if ((g.novice && isLockedValue(g, index)) || inGuess(g, index)) {
        flash(g, a);
        return;
    }
    g.guess[static_cast<std::size_t>(a)] = index;
    g.sounds.emplace_back("keyPress");
    // Searches rightwards and wraps round: with four slots and slot 2 just filled, the order is 3,
    // 0, 1, 2. The last step lands on the slot just filled and finds it taken, so a full row
    // leaves activeSlot unchanged.
    for (int step = 1; step <= g.codeLength; ++step) {
        const int s = (a + step) % g.codeLength;
        if (g.locked[static_cast<std::size_t>(s)] < 0 && g.guess[static_cast<std::size_t>(s)] < 0) {
            g.activeSlot = s;
            break;
        }
    }
    g.focusArea = FocusArea::Slots;
    g.focusIndex = g.activeSlot;
}

// Makes a slot the target of the next chooseOption without emptying it, then sends the focus to
// the first option not yet in the row.
void selectSlot(Game& g, int slot) {
    if (g.gameOver || slot < 0 || slot >= g.codeLength) return;
    if (g.locked[static_cast<std::size_t>(slot)] >= 0) {
        flash(g, slot);
        return;
    }
    g.activeSlot = slot;
    const int count = static_cast<int>(activeOptions(g).size());
    for (int l = 0; l < count; ++l) {
        if (!inGuess(g, l)) {
            g.focusArea = FocusArea::Palette;
            g.focusIndex = l;
            return;
        }
    }
    // Reached when every option is already in the row, which needs a code as long as the option
    // list.
    g.focusArea = FocusArea::Slots;
    g.focusIndex = slot;
}

// After the end of a game all three actions are ignored, a new round included.
void pressAction(Game& g, int action) {
    if (g.gameOver) return;
    if (action == kSubmit) {
        submitGuess(g);
    } else if (action == kClearRow) {
        // In assist mode the locked options go back into the row, so clearing never loses a slot
        // already solved.
        for (int i = 0; i < g.codeLength; ++i)
            g.guess[static_cast<std::size_t>(i)] = g.novice ? g.locked[static_cast<std::size_t>(i)] : -1;
        say(g, "ui.codebreaker.toast.line_cleared", Tone::Dim);
        g.activeSlot = std::max(firstEmptySlot(g), 0);
    } else if (action == kNewRound) {
        newRound(g);
    }
}

// Scores in two passes, each secret entry being used up once. Secret 1 2 3 4 against guess 1 3 5 2
// gives marks 2 1 0 1: one exact, two partial.
GuessRecord evaluateGuess(const std::vector<int>& secret, const std::vector<int>& guess) {
    GuessRecord r;
    r.guess = guess;
    r.marks.assign(guess.size(), 0);
    std::vector<int> remaining = secret;
    // Makes both rows equally long so that one index serves for both. The -1 padding matches
    // nothing, because negative guesses are skipped.
    remaining.resize(guess.size(), -1);
    for (std::size_t i = 0; i < guess.size(); ++i) {
        if (guess[i] >= 0 && guess[i] == remaining[i]) {
            r.marks[i] = 2;
            ++r.exact;
            // Exact matches are taken out before partial ones are sought. For secret 1 2 and guess
            // 2 2, the second slot uses up the only 2, so the first gets mark 0 and not 1.
            remaining[i] = -1;
        }
    }
    for (std::size_t j = 0; j < guess.size(); ++j) {
        if (r.marks[j] == 2 || guess[j] < 0) continue;
        const auto k = std::find(remaining.begin(), remaining.end(), guess[j]);
        if (k == remaining.end()) continue;
        r.marks[j] = 1;
        ++r.partial;
        *k = -1;
    }
    return r;
}

// An incomplete row or one with repeats is refused with a buzz and costs no attempt. An accepted
// guess is scored, recorded and cleared from the row before the result is decided.
void submitGuess(Game& g) {
    if (g.gameOver) return;
    if (firstEmptySlot(g) >= 0) {
        say(g, "ui.codebreaker.error.incomplete_selection", Tone::Bad);
        g.sounds.emplace_back("buzz");
        return;
    }
    // Counts different options: a row 3 1 3 2 has three of them for a code of four and is refused.
    const std::set<int> distinct(g.guess.begin(), g.guess.end());
    if (static_cast<int>(distinct.size()) != g.codeLength) {
        say(g, "ui.codebreaker.error.duplicate_guess", Tone::Bad);
        g.sounds.emplace_back("buzz");
        return;
    }
    g.sounds.emplace_back("submitConfirm");
    GuessRecord record = evaluateGuess(g.secret, g.guess);
    ++g.attempts;
    // In assist mode exact slots become locked and stay filled for the next guess; the others are
    // emptied. Without it the whole row is emptied.
    for (int i = 0; i < g.codeLength; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (g.novice && record.marks[s] == 2) g.locked[s] = g.guess[s];
        g.guess[s] = g.novice && g.locked[s] >= 0 ? g.locked[s] : -1;
    }
    // Read before the record is moved into the history.
    const int exact = record.exact;
    g.history.push_back(std::move(record));
    // Tested before the attempt limit, so a correct guess on the last attempt wins.
    if (exact == g.codeLength) {
        g.gameOver = g.won = true;
        say(g, "ui.codebreaker.tpl.success_attempts_times_attempts", Tone::Good, {std::to_string(g.attempts)});
        g.sounds.emplace_back("winSoft");
    } else if (g.attempts < g.maxAttempts) {
        say(g, "ui.codebreaker.label.attempt", Tone::Dim, {},
            std::to_string(g.attempts) + "/" + std::to_string(g.maxAttempts));
    } else {
        g.gameOver = true;
        g.won = false;
        say(g, "ui.codebreaker.result.fail", Tone::Bad);
        g.sounds.emplace_back("loseSoft");
    }
    // An assist-mode win leaves every slot locked and filled, so the focus goes to the actions. In
    // the other cases it returns to the first empty slot.
    const int empty = firstEmptySlot(g);
    g.activeSlot = std::max(empty, 0);
    if (empty >= 0) {
        g.focusArea = FocusArea::Slots;
        g.focusIndex = empty;
    } else {
        g.focusArea = FocusArea::Actions;
        g.focusIndex = 0;
    }
}

void toggleNovice(Game& g) {
    if (g.gameOver) return;
    g.novice = !g.novice;
    // Dropping the locks leaves their options in the row, where they can now be replaced. Turning
    // the assist mode on again does not rebuild locks from the history; new ones come from later
    // guesses.
    if (!g.novice) std::fill(g.locked.begin(), g.locked.end(), -1);
    say(g, g.novice ? "ui.codebreaker.toast.novice" : "ui.codebreaker.toast.expert", Tone::Dim);
}

// A finished game or a tier number out of range returns false without a flash or message. A
// refused tier leaves the current round as it was.
bool selectDifficulty(Game& g, int tier) {
    if (g.gameOver || tier < 1 || tier > static_cast<int>(g.data->difficulties.size())) return false;
    const Difficulty& d = g.data->difficulties[static_cast<std::size_t>(tier - 1)];
    if (!fitsEveryList(*g.data, d.codeLength)) {
        // A code longer than an option list would repeat options, and no
        // accepted guess could match it: refuse the tier instead.
        g.flashSlot = -1;
        g.flashTier = tier;
        g.flashUntil = g.now + kFlashMs;
        say(g, "ui.codebreaker.tpl.difficulty_prefix_code_length_prefix_exceeds_option_pool_no_", Tone::Bad,
            {std::to_string(tier), std::to_string(d.codeLength), std::to_string(smallestOptionList(*g.data))});
        return false;
    }
    // These must be set before newRound, which sizes the rows and draws the secret from
    // codeLength.
    g.difficultyIndex = tier;
    g.codeLength = d.codeLength;
    g.maxAttempts = d.maxAttempts;
    newRound(g);
    return true;
}

// Secret, guess and history hold indices into the old list, which would name other options in the
// new one, so a new round begins even if the same set is picked again.
void chooseOptionSet(Game& g, int set) {
    if (g.gameOver || set < 0 || set > 2) return;
    g.optionSet = set;
    newRound(g);
}

// Stores the time that later flashes start from and clears both ring markers once their time is
// up. Call it regularly: flashing compares with this stored time, so a ring would stay on without
// it.
void update(Game& g, std::uint32_t ticks) {
    g.now = ticks;
    if ((g.flashSlot >= 0 || g.flashTier >= 0) && static_cast<std::int32_t>(ticks - g.flashUntil) >= 0) {
        g.flashSlot = -1;
        g.flashTier = -1;
    }
}

}  // namespace codebreaker
