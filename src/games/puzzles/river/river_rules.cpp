/*
 * Reads levels, plays the river crossing on a Game value and searches for a solution with the
 * fewest crossings. parseLevel turns JSON into a Level, resetLevel sets up a Game from it, and
 * toggleRole, sail and chooseDestination change that Game. Loading, unloading and arriving lead to
 * evaluate, which decides win or loss through checkSafety and dangerOf; a refusal leaves roles and
 * boat where they were. Recorded solutions become DemoSteps that playStep feeds to the same
 * functions, and solve explores with such steps too, so what it finds can be replayed. Messages
 * are built as Text pieces, not as finished strings.
 */
#include "games/puzzles/river/river_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/numbers.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"

namespace river {

using nlohmann::json;

// ---- Text ----

Text& Text::operator+=(const Text& more) {
    pieces.insert(pieces.end(), more.pieces.begin(), more.pieces.end());
    return *this;
}

Text operator+(Text a, const Text& b) {
    a += b;
    return a;
}

Text literal(std::string s) { return Text{{Text::Piece{Text::Piece::Literal, std::move(s), {}}}}; }
Text translated(std::string s) { return Text{{Text::Piece{Text::Piece::Translated, std::move(s), {}}}}; }
Text key(std::string k, std::vector<Text> args) {
    return Text{{Text::Piece{Text::Piece::Key, std::move(k), std::move(args)}}};
}
Text number(long long n) { return literal(std::to_string(n)); }

// Shows the kind of each piece without looking any text up: literals plain, translated text in
// square brackets, keys in angle brackets. Arguments follow a key after bars and nest the same
// way, so key k with arguments 1 and 2 reads k|1|2 inside its brackets.
std::string Text::debug() const {
    std::string out;
    for (const Piece& p : pieces) {
        switch (p.kind) {
            case Piece::Literal: out += p.value; break;
            case Piece::Translated: out += "[" + p.value + "]"; break;
            case Piece::Key:
                out += "<" + p.value;
                for (const Text& a : p.args) out += "|" + a.debug();
                out += ">";
                break;
        }
    }
    return out;
}

// ---- level files ----

namespace {

const char* const kPrefix = "ui.river_crossing.";

// Callers give only the tail of a key: "status.full" becomes "ui.river_crossing.status.full".
Text rk(const std::string& tail, std::vector<Text> args = {}) { return key(kPrefix + tail, std::move(args)); }

// A missing field and one of another type both come back empty, so callers can test for one case
// only.
std::string readString(const json& obj, const char* name) {
    const auto it = obj.find(name);
    if (it == obj.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// Accepts numbers as well as booleans: 1 and 0.5 are true, 0 is false. A missing field, null, a
// string, an array or an object is false, so a badly typed flag switches its rule off and does not
// refuse the level.
bool readFlag(const json& obj, const char* name) {
    const auto it = obj.find(name);
    if (it == obj.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number_float()) {
        const double d = it->get<double>();
        return std::isnan(d) || d != 0.0;
    }
    if (it->is_number_unsigned()) return it->get<std::uint64_t>() != 0;
    if (it->is_number_integer()) return it->get<std::int64_t>() != 0;
    return false;
}

// Texts as long as the screen can show: a level name on the title line, a
// role or a boat on a token, the message in the side panel.
constexpr std::size_t kMaxNameChars = 24;
constexpr std::size_t kMaxTokenChars = 4;
constexpr std::size_t kMaxMessageChars = 200;
constexpr std::size_t kMaxLevels = 200;

// A fault of the levels file as the reason of a level's refusal, which names
// the file already: the fault's text without the file in front.
Text levelFault(const core::DataFault& fault) {
    std::string text = ui::dataFaultText(fault);
    const std::string named = fault.file + ui::tr("ui.common.punct.colon");
    // Matches only at the very start of the text, so a file name further inside the message stays.
    if (text.rfind(named, 0) == 0) text.erase(0, named.size());
    return literal(std::move(text));
}

// The first text of `element` longer than the screen can show, as a reason.
bool textsFit(const json& element, Text& reason) {
    // One checker runs over all the fields, and `text` is only scratch space: parseLevel reads the
    // values again with readString once the lengths have passed.
    core::JsonFields f("rivercrossing_levels.json");
    std::string text;
    f.text(element, "name", kMaxNameChars, text, false);
    f.text(element, "boatType", kMaxTokenChars, text, false);
    f.text(element, "islandType", kMaxTokenChars, text, false);
    f.text(element, "LevelMessage", kMaxMessageChars, text, false);
    // A limit that is no integer reads as none; an integer must be a count of turns.
    if (const auto limit = element.find("islandStayLimit"); limit != element.end() && limit->is_number_integer()) {
        int stay = 0;
        f.integer(element, "islandStayLimit", -1, 100, stay);
    }
    if (f.ok()) return true;
    reason = levelFault(f.fault());
    return false;
}

}  // namespace

// Stops at the first bad entry. On failure `roles` may hold the names read so far, or its old
// content if `value` was no array or an empty one, so callers must not use it then. `label` goes
// in front of each error to tell which list is meant.
bool parseRoleList(const json& value, std::vector<std::string>& roles, Text& error, const Text& label) {
    if (!value.is_array() || value.empty()) {
        error = label + rk("error.must_nonempty_array");
        return false;
    }
    roles.clear();
    for (const json& e : value) {
        if (!e.is_string()) {
            error = label + rk("error.nonstring_role");
            return false;
        }
        std::string name = e.get<std::string>();
        if (name.empty()) {
            error = label + rk("error.empty_role_name");
            return false;
        }
        core::JsonFields f("rivercrossing_levels.json");
        // A name is appended only after its checks, so roles.size() is the index of the entry
        // being read: with two names accepted, a fault is reported for characters[2].
        if (!f.textValue(e, "characters[" + std::to_string(roles.size()) + "]", kMaxTokenChars, name)) {
            error = label + levelFault(f.fault());
            return false;
        }
        roles.push_back(std::move(name));
    }
    // A shore holds at most eight roles; a longer list could never be won.
    if (static_cast<int>(roles.size()) > kShoreCapacity) {
        error = label + rk("error.too_many_roles", {number(kShoreCapacity)});
        return false;
    }
    return true;
}

// `position` counts from 0 and is shown from 1. Fields are read in a fixed order and the first
// fault ends the reading, so on false `level` is only partly filled and must be dropped.
bool parseLevel(const json& element, int position, Level& level, Text& error) {
    level = Level{};
    // The id as the file gives it: one beyond the int range is quoted so.
    std::string idText = "0";
    // Captures idText by reference: a refusal before the id is read quotes 0, a later one quotes
    // the id from the file.
    auto fail = [&](const Text& reason) {
        error = rk("tpl.round_prefix_levels_suffix", {number(position + 1), literal(idText), reason});
        return false;
    };
    if (!element.is_object()) return fail(rk("error.not_object"));
    const auto id = element.find("id");
    if (id == element.end() || !id->is_number_integer()) return fail(rk("error.id_not_int"));
    idText = core::jsonIntText(*id);
    level.id = core::jsonToInt(*id);
    if (level.id < 1) return fail(rk("error.id_positive"));
    // Clamped, a larger id would stand for another level (and for no member
    // of the solutions file).
    if (int exact = 0; !core::jsonToIntChecked(*id, exact)) {
        core::JsonFields f("rivercrossing_levels.json");
        f.integer(element, "id", 1, INT_MAX, exact);
        return fail(levelFault(f.fault()));
    }
    // The texts' lengths once the id is read, so that their refusal quotes it.
    if (Text reason; !textsFit(element, reason)) return fail(reason);
    // The three required texts come back empty when missing, of the wrong type or really empty, so
    // one test covers all of these. LevelMessage may be empty; resetLevel then shows its standard
    // status.
    level.name = readString(element, "name");
    if (level.name.empty()) return fail(rk("error.missing_name"));
    level.boatType = readString(element, "boatType");
    if (level.boatType.empty()) return fail(rk("error.missing_boat_type"));
    level.islandType = readString(element, "islandType");
    if (level.islandType.empty()) return fail(rk("error.missing_island_type"));
    level.levelMessage = readString(element, "LevelMessage");
    level.forceTransfer = readFlag(element, "forceTransfer");
    level.dogCannotGoIsland = readFlag(element, "dogCannotGoIsland");
    level.islandUseOnce = readFlag(element, "islandUseOnce");
    level.suppressionRule = readFlag(element, "suppressionRule");
    level.warriorWolfNotAlone = readFlag(element, "warriorWolfNotAlone");
    level.warriorLast = readFlag(element, "warriorLast");
    level.dogFirst = readFlag(element, "dogFirst");
    level.upgradeWarrior = readFlag(element, "upgradeWarrior");
    level.initialSeparation = readFlag(element, "initialSeparation");
    const auto limit = element.find("islandStayLimit");
    // -1 stands for no limit. The readers draw the line differently: canPlace caps visits from a
    // limit of 1 up, while unloadRole counts visits and checkSafety passes over the island from 0
    // up.
    level.islandStayLimit = (limit != element.end() && limit->is_number_integer()) ? core::jsonToInt(*limit) : -1;

    const auto chars = element.find("characters");
    if (chars == element.end() || !chars->is_array() || chars->empty()) return fail(rk("error.characters_nonempty"));
    Text reason;
    // The first entry decides the form. A flat list such as ["A","B"] starts everybody on the near
    // shore; [["A"],["B"]] gives each shore its own roles and makes the goal a swap. Entries after
    // the second array are not read.
    if ((*chars)[0].is_array()) {
        if (chars->size() < 2 || !(*chars)[1].is_array()) return fail(rk("error.missing_far_array"));
        if (!parseRoleList((*chars)[0], level.nearRoles, reason, rk("label.near_roles"))) return fail(reason);
        if (!parseRoleList((*chars)[1], level.farRoles, reason, rk("label.far_roles"))) return fail(reason);
        level.twoShores = true;
    } else if (!parseRoleList(*chars, level.nearRoles, reason, rk("label.role_list"))) {
        return fail(reason);
    }
    return true;
}

// All or nothing: one bad level or a repeated id empties `levels`, so a caller does not see half a
// file.
bool parseLevels(const json& doc, const std::string& path, std::vector<Level>& levels, Text& error) {
    levels.clear();
    if (!doc.is_array() || doc.empty()) {
        error = rk("title_colon") + literal(path) + rk("error.not_nonempty_array");
        return false;
    }
    if (doc.size() > kMaxLevels) {
        // The size is already known to be too large; the checker runs here to word the fault.
        core::JsonFields f("rivercrossing_levels.json");
        f.arrayValue(doc, "", 1, kMaxLevels);
        error = rk("title_colon") + literal(ui::dataFaultText(f.fault()));
        return false;
    }
    std::map<int, std::size_t> ids;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        Level level;
        Text why;
        if (!parseLevel(doc[i], static_cast<int>(i), level, why)) {
            error = rk("title_colon") + why;
            levels.clear();
            return false;
        }
        if (ids.count(level.id)) {
            error = rk("error.level_id") + number(level.id) + rk("label.duplicate");
            levels.clear();
            return false;
        }
        ids[level.id] = i;
        levels.push_back(std::move(level));
    }
    return true;
}

// Checks the outer shape only: a non-empty object whose values are arrays. Names are not matched
// with level ids, and the steps inside are left to demoSteps, which passes over entries it cannot
// read.
bool checkSolutions(const json& doc, const std::string& path, Text& error) {
    if (!doc.is_object() || doc.empty()) {
        error = rk("title_colon") + literal(path) + rk("error.not_nonempty_object");
        return false;
    }
    for (const auto& [name, value] : doc.items()) {
        if (!value.is_array()) {
            error = rk("tpl.title_colon_level_of_not_solution_array", {literal(path), literal(name)});
            return false;
        }
    }
    return true;
}

// ---- roles and places ----

bool hasIsland(const Level& level) { return level.islandType != names::kNoIsland; }
// Any boat name other than the small boat carries three, an unknown one included.
int boatCapacity(const Level& level) { return level.boatType == names::kSmallBoat ? 2 : 3; }
// Also gives 2 for a level without an island, so this number alone does not tell whether the
// island may be used; hasIsland does.
int islandCapacity(const Level& level) { return level.islandType == names::kIslet ? 1 : 2; }

namespace {

bool holds(const Group& g, const char* name) {
    return std::any_of(g.begin(), g.end(), [&](const Role& r) { return r.name == name; });
}
// Counts roles, not kinds: two wolves and a jackal asked for as wolf or jackal give 3.
int countOf(const Group& g, std::initializer_list<const char*> names) {
    int n = 0;
    for (const Role& r : g)
        for (const char* nm : names)
            if (r.name == nm) ++n;
    return n;
}
bool hasRower(const Group& g) { return holds(g, names::kRower); }
// Either of these two guards both the sheep and the cabbage in dangerOf. sail is stricter and
// accepts only the rower.
bool hasKeeper(const Group& g) { return holds(g, names::kRower) || holds(g, names::kScholar); }

// The display name of a kind: the first name's label when present, else the second's.
Text kindName(const Group& g, const char* first, const char* firstKey, const char* second, const char* secondKey) {
    if (holds(g, first)) return rk(firstKey);
    if (holds(g, second)) return rk(secondKey);
    return {};
}

void setStatus(Game& game, Text text, StatusKind kind) {
    game.status = std::move(text);
    game.statusKind = kind;
}

void removeAt(Group& g, int index) { g.erase(g.begin() + index); }

// Sets `finished` as well as `won`; lose leaves `finished` false. positionText and solve rely on
// this and read `finished` as a win.
void win(Game& game) {
    game.finished = game.won = true;
    game.sounds.push_back("winSoft");
    setStatus(game, rk(game.level.twoShores ? "result.win_swap" : "result.win"), StatusKind::Win);
    game.choosingDestination = false;
    game.destinations.clear();
}

// Drops a pending choice too, so no destination can be picked after the game has ended.
void lose(Game& game, const Text& text) {
    game.lost = true;
    game.sounds.push_back("loseSoft");
    game.resultText = text;
    setStatus(game, text, StatusKind::Lose);
    game.choosingDestination = false;
    game.destinations.clear();
}

// The two overloads bring a group and a level's role list to the same sorted form, so evaluate can
// compare them with ==.
std::vector<std::string> sortedNames(const Group& g) {
    std::vector<std::string> out;
    for (const Role& r : g) out.push_back(r.name);
    std::sort(out.begin(), out.end());
    return out;
}
std::vector<std::string> sortedNames(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Decides whether a role may step from the boat onto `place`. The game is not const because a
// refusal by rule explains itself in the status line; a place that is merely full returns false
// and leaves the status alone.
bool canPlace(Game& game, const Role& role, Place place) {
    const Level& lv = game.level;
    if (role.name == names::kDog && place == Place::Island && lv.dogCannotGoIsland) {
        setStatus(game, rk("error.dog_no_island"), StatusKind::Info);
        return false;
    }
    const auto it = game.islandVisits.find(role.id);
    const int visits = it == game.islandVisits.end() ? 0 : it->second;
    // `visits` counts this role's landings on the island, so it may go ashore on the far side only
    // after at least one.
    if (lv.forceTransfer && hasIsland(lv) && place == Place::FarShore && visits == 0) {
        setStatus(game, rk("tpl.role_must_first_stay_to_cross", {placeName(lv, Place::Island)}), StatusKind::Info);
        return false;
    }
    if (place == Place::Island) {
        // islandUseOnce overrides a larger stay limit: with both set and a limit of 3, the cap is
        // 1. With a cap of 2, a role that has landed twice is turned away the third time.
        const int limit = lv.islandUseOnce ? 1 : (lv.islandStayLimit > 0 ? lv.islandStayLimit : -1);
        if (limit > 0 && visits >= limit) {
            setStatus(game, rk("tpl.island_used_used_times", {literal(role.name), number(visits)}), StatusKind::Info);
            return false;
        }
        return static_cast<int>(game.island.size()) < islandCapacity(lv);
    }
    return static_cast<int>(groupAt(game, place).size()) < kShoreCapacity;
}

void loadRole(Game& game, Place from, int index) {
    Group& src = groupAt(game, from);
    if (static_cast<int>(game.boat.size()) < boatCapacity(game.level)) {
        // Copied before removeAt, because erasing shifts the list and a reference would then name
        // another role or none.
        const Role role = src[static_cast<std::size_t>(index)];
        removeAt(src, index);
        game.boat.push_back(role);
        // Written before evaluate, so that a win or loss found there has the last word on the
        // status line. The same order holds in unloadRole, crossTo and chooseDestination.
        setStatus(game, rk("tpl.direction_up", {literal(role.name), translated(game.level.boatType)}), StatusKind::Info);
    } else {
        setStatus(game, translated(game.level.boatType) + rk("status.full"), StatusKind::Info);
    }
    evaluate(game);
}

// `index` must be valid; toggleRole checks it. A refused landing returns before anything has
// moved.
void unloadRole(Game& game, int index) {
    const Role role = game.boat[static_cast<std::size_t>(index)];
    if (!canPlace(game, role, game.boatPlace)) return;
    removeAt(game.boat, index);
    groupAt(game, game.boatPlace).push_back(role);
    // A landing is counted when the role steps onto the island, and only in levels with a rule
    // that reads the counts. Elsewhere islandVisits stays empty, so positions that differ only in
    // past landings compare as equal.
    const Level& lv = game.level;
    if (game.boatPlace == Place::Island && (lv.forceTransfer || lv.islandUseOnce || lv.islandStayLimit >= 0))
        game.islandVisits[role.id] += 1;
    setStatus(game, rk("tpl.direction_down", {literal(role.name), translated(lv.boatType)}), StatusKind::Info);
    evaluate(game);
}

void crossTo(Game& game, Place from, Place to) {
    game.boatPlace = to;
    game.crossings += 1;
    game.sounds.push_back("boatRow");
    bool promoted = false;
    // The break limits this to one promotion a trip, the first scholar in boat order. The role
    // keeps its id, so its island visits stay with it.
    for (Role& r : game.boat) {
        if (r.name == names::kScholar) {
            r.name = names::kSoldier;
            promoted = true;
            break;
        }
    }
    Text where, reason;
    if (!checkSafety(game, where, reason)) {
        lose(game, rk("tpl.lose_where_reason", {where, reason}));
        return;
    }
    Text msg = rk("tpl.boat_from_drive_to", {placeName(game.level, from), placeName(game.level, to)});
    if (promoted) msg += rk("fragment.soldier_promoted");
    setStatus(game, msg, StatusKind::Info);
    evaluate(game);
}

// Opens the choice without moving the boat; the crossing is counted in chooseDestination. The
// place where the boat lies is not offered, so a trip cannot end where it began.
void offerDestinations(Game& game) {
    const Level& lv = game.level;
    game.destinations.clear();
    switch (game.boatPlace) {
        case Place::NearShore:
            game.destinations.push_back(Place::Island);
            if (!lv.forceTransfer) game.destinations.push_back(Place::FarShore);
            break;
        case Place::Island:
            game.destinations = {Place::NearShore, Place::FarShore};
            break;
        default:
            game.destinations.push_back(Place::Island);
            if (!lv.forceTransfer) game.destinations.push_back(Place::NearShore);
            break;
    }
    game.choosingDestination = true;
    setStatus(game,
              lv.forceTransfer ? rk("tpl.must_pass_transfer", {placeName(lv, Place::Island)})
                               : rk("tip.choose_destination"),
              StatusKind::Info);
}

}  // namespace

Group& groupAt(Game& game, Place place) {
    switch (place) {
        case Place::NearShore: return game.nearShore;
        case Place::Island: return game.island;
        case Place::FarShore: return game.farShore;
        default: return game.boat;
    }
}
// Reuses the switch above; the cast does not reach callers, who get a const reference back.
const Group& groupAt(const Game& game, Place place) { return groupAt(const_cast<Game&>(game), place); }

// The shores have fixed labels, while island and boat carry names from the level file and so go
// through translated.
Text placeName(const Level& level, Place place) {
    switch (place) {
        case Place::NearShore: return rk("label.near_shore");
        case Place::Island: return translated(level.islandType);
        case Place::FarShore: return rk("label.far_shore");
        default: return translated(level.boatType);
    }
}

std::string placeCode(Place place) {
    switch (place) {
        case Place::NearShore: return "N";
        case Place::Island: return "I";
        case Place::FarShore: return "F";
        default: return "B";
    }
}

// ---- rules ----

Game newGame(const Level& level) {
    Game game;
    game.level = level;
    resetLevel(game);
    return game;
}

// Rebuilds the position from game.level, which must be set first, as newGame does. The sounds are
// left as they are.
void resetLevel(Game& game) {
    const Level& lv = game.level;
    game.nearShore.clear();
    game.farShore.clear();
    game.island.clear();
    game.boat.clear();
    // One counter runs over both shores, near first, so ids are unique and without gaps: three
    // near and two far roles get 0 to 2 and 3 to 4.
    int id = 0;
    for (const std::string& n : lv.nearRoles) game.nearShore.push_back(Role{n, id++});
    for (const std::string& n : lv.farRoles) game.farShore.push_back(Role{n, id++});
    game.boatPlace = Place::NearShore;
    game.crossings = 0;
    game.islandVisits.clear();
    game.choosingDestination = false;
    game.destinations.clear();
    game.finished = game.won = game.lost = false;
    game.resultText = {};
    // evaluate runs on the starting position too, so a level that starts with a dangerous group is
    // lost at once. It cannot be won here, as the boat lies at the near shore.
    setStatus(game, lv.levelMessage.empty() ? rk("status.ready") : translated(lv.levelMessage), StatusKind::Info);
    evaluate(game);
}

// A tap aboard unloads, a tap where the boat lies loads, and a tap elsewhere only explains itself.
// Nothing here looks at choosingDestination; RiverEngine::play keeps taps away while a choice is
// pending.
void toggleRole(Game& game, Place place, int index) {
    if (isOver(game)) return;
    const Group& g = groupAt(game, place);
    if (index < 0 || index >= static_cast<int>(g.size())) return;
    if (place == Place::Boat) {
        unloadRole(game, index);
        game.sounds.push_back("cargoUnload");
    } else if (place == game.boatPlace) {
        loadRole(game, place, index);
        game.sounds.push_back("cargoLoad");
    } else if (game.boatPlace == Place::Island) {
        setStatus(game,
                  rk("tpl.boat_docked_cannot_operate_role_of",
                     {placeName(game.level, Place::Island), placeName(game.level, place)}),
                  StatusKind::Info);
    } else {
        setStatus(game, rk("error.role_not_operable"), StatusKind::Error);
    }
}

// Looks aboard first, then where the boat lies, then in the other places, so a step naming a role
// in the boat unloads it even if a namesake stands ashore. With the boat at the far shore the
// order is boat, far, near, island. If nothing matches, `place` and `index` stay unset.
bool findForStep(const Game& game, const std::string& name, Place& place, int& index) {
    std::vector<Place> order{Place::Boat, game.boatPlace};
    for (Place p : {Place::NearShore, Place::FarShore, Place::Island})
        if (p != game.boatPlace) order.push_back(p);
    for (Place p : order) {
        const Group& g = groupAt(game, p);
        for (std::size_t i = 0; i < g.size(); ++i) {
            if (g[i].name == name) {
                place = p;
                index = static_cast<int>(i);
                return true;
            }
        }
    }
    return false;
}

// With the rower aboard, leaving the island always needs a choice, as both shores are open.
// Leaving a shore needs one only when the boat is not the small one and the transfer is not
// forced; otherwise sail goes to the island by itself.
bool needsDestinationChoice(const Game& game, Place place) {
    const Level& lv = game.level;
    if (!hasIsland(lv) || !hasRower(game.boat)) return false;
    return place == Place::Island || (!lv.forceTransfer && lv.boatType != names::kSmallBoat);
}

// Refusals come first and cost nothing but a status line; only then is safety judged, where a
// dangerous group loses the game. With a choice to make, this call only opens it and
// chooseDestination finishes the trip.
void sail(Game& game) {
    if (isOver(game)) return;
    const Level& lv = game.level;
    if (!hasRower(game.boat)) {
        setStatus(game, rk("tpl.husband_must_be_require_up", {translated(lv.boatType)}), StatusKind::Error);
        return;
    }
    if (lv.dogFirst && game.crossings == 0 && !holds(game.boat, names::kDog)) {
        setStatus(game, rk("tip.dog_first_crossing"), StatusKind::Error);
        return;
    }
    Text where, reason;
    if (!checkSafety(game, where, reason)) {
        lose(game, rk("tpl.unsafe_prefix_cannot_move", {where, reason, translated(lv.boatType)}));
        return;
    }
    if (needsDestinationChoice(game, game.boatPlace)) {
        offerDestinations(game);
        return;
    }
    if (!hasIsland(lv)) {
        crossTo(game, game.boatPlace, game.boatPlace == Place::NearShore ? Place::FarShore : Place::NearShore);
        return;
    }
    // The boat must be at a shore here: at the island, with the rower aboard,
    // needsDestinationChoice has already sent it to the choice above.
    crossTo(game, game.boatPlace, Place::Island);
}

// Does nothing unless a choice is open. `place` is not compared with the offered destinations, so
// the caller must pass one of them. They are cleared before evaluate, which then judges the
// position after the trip.
void chooseDestination(Game& game, Place place) {
    if (!game.choosingDestination) return;
    const Place from = game.boatPlace;
    game.choosingDestination = false;
    game.destinations.clear();
    game.boatPlace = place;
    game.crossings += 1;
    game.sounds.push_back("boatRow");
    setStatus(game, rk("tpl.boat_from_drive_to", {placeName(game.level, from), placeName(game.level, place)}),
              StatusKind::Info);
    evaluate(game);
}

// Tells what goes wrong in a group left together, or returns an empty Text if nothing does. The
// steps run forward from predator to sheep to predator with dog, and the first danger met is the
// one reported. Ids and list order do not matter, but size does: two of the tests apply only to
// exactly two roles.
Text dangerOf(const Level& level, const Group& g) {
    const bool pair = g.size() == 2;
    const bool predator = holds(g, names::kWolf) || holds(g, names::kJackal);
    const bool sheep = holds(g, names::kSheep) || holds(g, names::kLamb);
    const bool cabbage = holds(g, names::kCabbage) || holds(g, names::kVegetable);
    const bool dog = holds(g, names::kDog);
    const bool keeper = hasKeeper(g);
    const bool soldier = holds(g, names::kSoldier) || holds(g, names::kAide);
    const Text predName = kindName(g, names::kWolf, "label.wolf", names::kJackal, "label.jackal");
    const Text sheepName = kindName(g, names::kSheep, "label.sheep", names::kLamb, "label.lamb");
    const Text cabName = kindName(g, names::kCabbage, "label.cabbage", names::kVegetable, "label.vegetable");

    enum Step { Predator, Sheep, PredatorDog, Suppression };
    Step step = Suppression;
    // Under this rule a predator alone with a soldier or aide is itself a danger. In a larger
    // group they give no cover, and the usual tests follow.
    if (level.warriorWolfNotAlone && predator) {
        if (pair && soldier) {
            const Text soldierName = kindName(g, names::kSoldier, "label.shi", names::kAide, "label.zuo");
            return rk("tpl.put_drive_away", {soldierName, predName});
        }
        step = Predator;
    } else {
        // Without that rule a soldier or aide keeps the whole group quiet, the suppression rule
        // included. With the rule on and no predator present, the sheep and cabbage tests still
        // run.
        if (soldier && !level.warriorWolfNotAlone) return {};
        step = predator ? Predator : (sheep ? Sheep : Suppression);
    }
    if (step == Predator) {
        if (!sheep) {
            step = PredatorDog;
        } else {
            // A dog is enough to guard the sheep here, but not the cabbage below: wolf, sheep,
            // cabbage and dog pass this test and then fail on sheep and cabbage.
            if (!dog && !keeper) return rk("tpl.chow_level_clear_suffix", {predName, sheepName});
            step = Sheep;
        }
    }
    if (step == Sheep) {
        if (cabbage && !keeper) return rk("tpl.chow_level_clear_suffix", {sheepName, cabName});
        step = predator ? PredatorDog : Suppression;
    }
    // Only a predator and a dog by themselves fight; a third role of any kind prevents it.
    if (step == PredatorDog && pair && dog) return predName + rk("log.dog_fight");
    if (level.suppressionRule) {
        // With neither scholar nor aide, three predators are too many whatever the dogs, and fewer
        // get out of hand when dogs are present but outnumbered. Two wolves and one dog fail (1 <
        // 2), two wolves and two dogs pass, and two wolves without a dog pass as well.
        const int p = countOf(g, {names::kWolf, names::kJackal});
        const int d = countOf(g, {names::kDog});
        const int s = countOf(g, {names::kScholar, names::kAide});
        if (p >= 1 && s == 0 && (p >= 3 || (d >= 1 && d < p))) return rk("label.wolf_jackal") + rk("log.lost_control");
    }
    return {};
}

// Judges bare names by the same rules; the ids are only filled in, as dangerOf does not read them.
Text dangerOf(const Level& level, const std::vector<std::string>& names) {
    Group g;
    for (std::size_t i = 0; i < names.size(); ++i) g.push_back(Role{names[i], static_cast<int>(i)});
    return dangerOf(level, g);
}

// Judges the shores and then the island, and reports the first danger found. The boat is left out
// on both sides: roles aboard are not judged, and a rower aboard does not guard the shore he lies
// at. On true `where` is not written and `reason` is empty.
bool checkSafety(const Game& game, Text& where, Text& reason) {
    const Level& lv = game.level;
    reason = dangerOf(lv, game.nearShore);
    if (!reason.empty()) {
        where = placeName(lv, Place::NearShore);
        return false;
    }
    reason = dangerOf(lv, game.farShore);
    if (!reason.empty()) {
        where = placeName(lv, Place::FarShore);
        return false;
    }
    if (!hasIsland(lv)) return true;
    // Under these rules the island is not judged at all, so a pair that would be lost on a shore
    // may wait there.
    if (lv.islandUseOnce || lv.islandStayLimit >= 0 || (lv.dogCannotGoIsland && holds(game.island, names::kDog)))
        return true;
    reason = dangerOf(lv, game.island);
    if (!reason.empty()) {
        where = translated(lv.islandType);
        return false;
    }
    return true;
}

// Runs after each load, so the order of loading matters. In the classic level, taking the rower
// first leaves wolf, sheep and cabbage alone and loses at once; taking the sheep first leaves the
// rower with wolf and cabbage, and after him those two do no harm.
void evaluate(Game& game) {
    if (isOver(game)) return;
    const Level& lv = game.level;
    // The win is tested before danger, so a completed crossing is not judged again. An occupied
    // island rules it out.
    if (game.boatPlace == Place::FarShore && game.island.empty()) {
        bool solved;
        if (lv.twoShores) {
            // Compared as multisets: [A,A,B] is not [A,B,B].
            solved = sortedNames(game.nearShore) == sortedNames(lv.farRoles) &&
                     sortedNames(game.farShore) == sortedNames(lv.nearRoles);
        } else {
            // Comparing the far shore with the full number means that nobody may still be aboard:
            // with four roles, three ashore and the rower in the boat is not yet a win.
            solved = game.nearShore.empty() && game.farShore.size() == lv.nearRoles.size();
        }
        if (solved) {
            win(game);
            return;
        }
    }
    Text where, reason;
    if (!checkSafety(game, where, reason)) lose(game, rk("tpl.lose_where_reason", {where, reason}));
}

// Writes the position without status line or sounds, so two texts are equal when only a message
// differs. List order within a place does count. The classic start ends in at=N;c=0;v=;d=;play,
// that is boat near, no crossings, no visits, no choice open, still playing.
std::string positionText(const Game& game) {
    std::string out = "L" + std::to_string(game.level.id) + ";";
    for (Place p : {Place::NearShore, Place::Island, Place::FarShore, Place::Boat}) {
        out += placeCode(p) + "=";
        for (const Role& r : groupAt(game, p)) out += r.name + "#" + std::to_string(r.id) + ",";
        out += ";";
    }
    out += "at=" + placeCode(game.boatPlace) + ";c=" + std::to_string(game.crossings) + ";v=";
    for (const auto& [id, n] : game.islandVisits) out += std::to_string(id) + ":" + std::to_string(n) + ",";
    out += ";d=";
    if (game.choosingDestination)
        for (Place p : game.destinations) out += placeCode(p);
    out += game.finished ? ";won" : (game.lost ? ";lost" : ";play");
    return out;
}

// ---- demo steps ----

std::vector<DemoStep> demoSteps(const json& solution, int& count) {
    // `count` is the number of recorded entries that are objects, not of steps: a moveGroup with
    // three names counts once and gives three steps, and an unknown type counts once and gives
    // none.
    std::vector<DemoStep> steps;
    count = 0;
    if (!solution.is_array()) return steps;
    for (const json& e : solution) {
        if (!e.is_object()) continue;
        ++count;
        const std::string type = readString(e, "type");
        if (type == "moveCharacter") {
            const std::string name = readString(e, "character");
            if (!name.empty()) steps.push_back({DemoStep::ToggleRole, name, Place::NearShore});
        } else if (type == "moveGroup") {
            const auto it = e.find("characters");
            if (it != e.end() && it->is_array())
                for (const json& n : *it)
                    if (n.is_string()) steps.push_back({DemoStep::ToggleRole, n.get<std::string>(), Place::NearShore});
        } else if (type == "moveBoat") {
            steps.push_back({DemoStep::Sail, {}, Place::NearShore});
        } else if (type == "moveBoattoDock" || type == "moveBoattoDestination" || type == "moveBoattoOrigin") {
            // The place in a Sail step is only a filler; the target sits in the Choose step after
            // it. Where sailing needs no choice, the boat has already crossed and playStep passes
            // over the Choose.
            steps.push_back({DemoStep::Sail, {}, Place::NearShore});
            const Place to = type == "moveBoattoDock" ? Place::Island
                             : type == "moveBoattoDestination" ? Place::FarShore
                                                               : Place::NearShore;
            steps.push_back({DemoStep::Choose, {}, to});
        }
    }
    return steps;
}

// A step that does not fit the position, such as an absent role or a choice that is not open, is
// skipped without a report, so a caller must look at the Game to see whether a line worked.
void playStep(Game& game, const DemoStep& step) {
    switch (step.kind) {
        case DemoStep::ToggleRole: {
            Place place;
            int index;
            if (findForStep(game, step.name, place, index)) toggleRole(game, place, index);
            break;
        }
        case DemoStep::Sail: sail(game); break;
        case DemoStep::Choose:
            if (game.choosingDestination) chooseDestination(game, step.place);
            break;
    }
}

// Turns steps back into the recorded form that demoSteps reads. Roles come out one by one, so a
// moveGroup read earlier returns as several moveCharacter entries.
std::string recordSteps(const std::vector<DemoStep>& steps) {
    json out = json::array();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const DemoStep& s = steps[i];
        if (s.kind == DemoStep::ToggleRole) {
            out.push_back({{"type", "moveCharacter"}, {"character", s.name}});
        } else if (s.kind == DemoStep::Sail) {
            // A Sail with its Choose is one entry in the file: Sail followed by Choose island
            // becomes a single moveBoattoDock, and ++i keeps the Choose from being looked at
            // again.
            if (i + 1 < steps.size() && steps[i + 1].kind == DemoStep::Choose) {
                const Place to = steps[i + 1].place;
                out.push_back({{"type", to == Place::Island     ? "moveBoattoDock"
                                        : to == Place::FarShore ? "moveBoattoDestination"
                                                                : "moveBoattoOrigin"}});
                ++i;
            } else {
                out.push_back({{"type", "moveBoat"}});
            }
        }
    }
    return out.dump();
}

// ---- solver ----

namespace {

// A position up to the order within lists and the identity of same-named
// roles with the same island history.
std::string solverKey(const Game& g) {
    // Visits matter only up to the largest limit a rule compares them with.
    const Level& lv = g.level;
    // With a limit of 2, a role with two visits and one with five are treated alike, so both are
    // written as 2. Without a limit the cap is 1, enough to tell visited from not visited.
    const int cap = std::max(1, lv.islandStayLimit);
    std::string out;
    for (Place p : {Place::NearShore, Place::Island, Place::FarShore, Place::Boat}) {
        std::vector<std::string> items;
        for (const Role& r : groupAt(g, p)) {
            const auto it = g.islandVisits.find(r.id);
            const int visits = it == g.islandVisits.end() ? 0 : std::min(it->second, cap);
            items.push_back(r.name + ":" + std::to_string(visits));
        }
        std::sort(items.begin(), items.end());
        for (const std::string& s : items) out += s + ",";
        out += "|";
    }
    out += placeCode(g.boatPlace);
    if (g.finished) out += "W";
    return out;
}

// Compares all that a move can change in the position, list order included. Status, result text
// and sounds are left out, so a refused step that only wrote a message counts as no move.
bool samePosition(const Game& a, const Game& b) {
    return a.nearShore == b.nearShore && a.island == b.island && a.farShore == b.farShore && a.boat == b.boat &&
           a.boatPlace == b.boatPlace && a.crossings == b.crossings && a.islandVisits == b.islandVisits &&
           a.choosingDestination == b.choosingDestination && a.destinations == b.destinations &&
           a.finished == b.finished && a.lost == b.lost;
}

// One move of the search: the steps to record, the position after them and the crossings they add,
// which is 0 for a tap and 1 for a trip.
struct Edge {
    std::vector<DemoStep> steps;
    Game next;
    int cost;
};

// Moves a recorded solution can make. A role is taken from a bank only when
// no role of its name is aboard, so the recorded name picks the same role.
std::vector<Edge> solverEdges(const Game& g) {
    std::vector<Edge> out;
    auto tryStep = [&](std::vector<DemoStep> steps) {
        Game n = g;
        for (const DemoStep& s : steps) playStep(n, s);
        // Filters by result, with no legality test beforehand: the steps are played on a copy, and
        // lines that lose or change nothing are dropped.
        if (n.lost || samePosition(n, g)) return;
        n.sounds.clear();
        out.push_back(Edge{std::move(steps), std::move(n), 0});
        // Read from out.back() because `n` and `steps` have been moved from by now.
        out.back().cost = out.back().next.crossings - g.crossings;
    };
    std::vector<std::string> tried;
    auto tryName = [&](const std::string& name) {
        if (std::find(tried.begin(), tried.end(), name) != tried.end()) return;
        tried.push_back(name);
        tryStep({DemoStep{DemoStep::ToggleRole, name, Place::NearShore}});
    };
    if (g.choosingDestination) {
        for (Place p : g.destinations) tryStep({DemoStep{DemoStep::Choose, {}, p}});
        return out;
    }
    // Roles aboard are tried before those ashore, and each name once, in line with findForStep: a
    // second try of the same name would play the same role again.
    for (const Role& r : g.boat) tryName(r.name);
    for (const Role& r : groupAt(g, g.boatPlace)) tryName(r.name);
    if (needsDestinationChoice(g, g.boatPlace)) {
        // Sail and Choose go in as one edge, so a search does not leave a node with an open
        // choice. If sail refuses, the Choose does nothing either and the unchanged position is
        // dropped.
        for (Place p : {Place::NearShore, Place::Island, Place::FarShore})
            if (p != g.boatPlace)
                tryStep({DemoStep{DemoStep::Sail, {}, Place::NearShore}, DemoStep{DemoStep::Choose, {}, p}});
    } else {
        tryStep({DemoStep{DemoStep::Sail, {}, Place::NearShore}});
    }
    return out;
}

}  // namespace

// Finds a line with the fewest crossings, counted from `from` and not from the start of the level.
// Taps cost nothing, so their number is not minimised, unlike in RiverEngine::computerMove, which
// counts each move. A lost game, or a search that ends without a win, returns the Solution as
// constructed.
Solution solve(const Game& from) {
    Solution result;
    if (from.lost) return result;
    if (from.finished) {
        result.crossings = 0;
        return result;
    }
    struct Node {
        Game game;
        int dist;
        int parent;
        std::vector<DemoStep> steps;
    };
    std::vector<Node> nodes;
    std::unordered_map<std::string, int> best;  // key -> node index with the best distance
    std::deque<int> queue;
    const Game& start = from;
    nodes.push_back(Node{start, 0, -1, {}});
    best[solverKey(start)] = 0;
    queue.push_back(0);
    std::vector<bool> doneNode;
    constexpr std::size_t kNodeCap = 400000;  // far above any level a shore of eight allows
    // Tested between expansions, so the last one may run past the cap. A solution not taken from
    // the queue by then is not reported.
    while (!queue.empty() && nodes.size() < kNodeCap) {
        const int at = queue.front();
        queue.pop_front();
        if (static_cast<int>(doneNode.size()) <= at) doneNode.resize(static_cast<std::size_t>(at) + 1, false);
        if (doneNode[static_cast<std::size_t>(at)]) continue;
        doneNode[static_cast<std::size_t>(at)] = true;
        // Tested when a node leaves the queue and not when it is made: nodes leave in order of
        // distance, so the first win taken out has the fewest crossings.
        if (nodes[static_cast<std::size_t>(at)].game.finished) {
            result.crossings = nodes[static_cast<std::size_t>(at)].dist;
            std::vector<std::vector<DemoStep>> chain;
            // Walks from the win back to node 0, the start, which has no steps of its own. The
            // chain is therefore backwards, and the loop below reads it from its end: parents 7,
            // 3, 0 are played as 3, then 7.
            for (int k = at; k > 0; k = nodes[static_cast<std::size_t>(k)].parent)
                chain.push_back(nodes[static_cast<std::size_t>(k)].steps);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                result.steps.insert(result.steps.end(), it->begin(), it->end());
            return result;
        }
        // A copy, because push_back in the loop below can reallocate `nodes` and would leave a
        // reference dangling.
        const Game current = nodes[static_cast<std::size_t>(at)].game;
        const int dist = nodes[static_cast<std::size_t>(at)].dist;
        for (Edge& e : solverEdges(current)) {
            const std::string k = solverKey(e.next);
            const int nd = dist + e.cost;
            const auto found = best.find(k);
            // A position is queued again only for a strictly shorter distance; equal ones are
            // dropped, so taps that load and unload the same role do not go round for ever.
            if (found != best.end() && nodes[static_cast<std::size_t>(found->second)].dist <= nd) continue;
            nodes.push_back(Node{std::move(e.next), nd, at, std::move(e.steps)});
            const int idx = static_cast<int>(nodes.size()) - 1;
            best[k] = idx;
            // Taps go to the front and trips to the back. This keeps the queue sorted by distance
            // with at most two values in it: all nodes at n crossings are used up before the first
            // at n + 1.
            if (e.cost == 0) queue.push_front(idx);
            else queue.push_back(idx);
        }
    }
    return result;
}

}  // namespace river
