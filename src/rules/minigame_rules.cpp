/*
 * Reads the minigame rule documents to decide whether a game is due, which one is played and how
 * hard it is. A choice runs through chooseGame: candidateGames reads the route's list, one draw
 * picks an id, the games section must list it, and playableGameFor swaps an id that is not ported.
 * MiniGameRules holds pointers to the loaded documents and caches nothing, so the calls do not
 * depend on each other. Malformed JSON surfaces as exceptions inside, which the deciding methods
 * turn into an error text or a default value.
 */
#include "rules/minigame_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "data/numbers.h"
#include "data/game_rules.h"
#include "rules/rule_reads.h"

namespace core {

namespace {

using nlohmann::json;


// Success never clears the text, so a caller that tests it afterwards must pass in an empty
// string, as chooseGame does with its local `err`.
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// True when `list` is an array holding `id` among its strings.
bool arrayHasString(const json& list, const std::string& id) {
    if (!list.is_array()) return false;
    for (const auto& e : list) {
        if (e.is_string() && e.get_ref<const std::string&>() == id) return true;
    }
    return false;
}

// Index of a stat name among 德, 才, 功, 赃; -1 when it is none of them.
int statIndexOf(const std::string& name) {
    for (int i = 0; i < 4; ++i) {
        if (name == statName(i)) return i;
    }
    return -1;
}


const char* kRulesMissing = "minigame_rules: rules 缺失";

}  // namespace

// The returned reference points into `rules`, so the document must outlive it.
const json& miniGameRulesSection(const json& rules, const std::string& name) {
    if (!rules.is_object() || !rules.contains(name)) {
        throw std::runtime_error("minigame_rules: missing '" + name + "'");
    }
    return rules.at(name);
}

// Stores addresses, not copies: the GameRules object must stay alive and in place for as long as
// the returned views are used.
MiniGameRules MiniGameRules::fromRules(const GameRules& rules) {
    MiniGameRules r;
    r.minigame_rules = &rules.minigame_rules;
    r.minigame_routes = &rules.minigame_routes;
    r.peg_layout = &rules.peg_layout;
    r.peg_colors = &rules.peg_colors;
    return r;
}

// Both minimums are inclusive and both must hold. With minPos 3 and minOfficialLevel 2, position 3
// at level 2 triggers, while position 9 at level 1 gives false without an error text.
bool MiniGameRules::triggersAt(int pos, int officialLevel, std::string* error) const {
    if (!documentPresent(minigame_rules)) {
        setError(error, kRulesMissing);
        return false;
    }
    try {
        const json& system = miniGameRulesSection(*minigame_rules, "system");
        if (!system.is_object() || !system.contains("trigger") || !system.at("trigger").is_object()) {
            setError(error, "minigame_rules: system.trigger missing");
            return false;
        }
        const json& trigger = system.at("trigger");
        // -1 stands for an absent key, so a missing minimum and a negative one are rejected by the
        // same check below. A minimum of 0 is valid and lets every non-negative value pass.
        int minPos = trigger.contains("minPos") ? jsonToInt(trigger.at("minPos")) : -1;
        int minLevel = trigger.contains("minOfficialLevel") ? jsonToInt(trigger.at("minOfficialLevel")) : -1;
        if (minPos < 0 || minLevel < 0) {
            setError(error, "minigame_rules: system.trigger.minPos/minOfficialLevel must be >= 0");
            return false;
        }
        return pos >= minPos && officialLevel >= minLevel;
    } catch (const std::exception& e) {
        setError(error, e.what());
        return false;
    }
}

// One bad id rejects the whole list, but the ids before it are already in `out` when the exception
// leaves. The caller has to discard them.
void MiniGameRules::routeGameIds(std::vector<std::string>& out, const json& ids, const std::string& label) {
    if (!ids.is_array() || ids.empty()) {
        throw std::runtime_error("minigame_rules: " + label + " must be a non-empty array");
    }
    for (const auto& id : ids) {
        if (!id.is_string()) throw std::runtime_error("minigame_rules: routes 里出现了非字符串游戏 id");
        out.push_back(id.get<std::string>());
    }
}

// An empty result comes with an error text, because an empty list in the document is itself an
// error.
std::vector<std::string> MiniGameRules::candidateGames(const std::string& route, std::string* error) const {
    std::vector<std::string> out;
    if (!documentPresent(minigame_routes)) {
        setError(error, "minigame_rules: routes data 缺失");
        return out;
    }
    try {
        const json& routes = miniGameRulesSection(*minigame_routes, "routes");
        // A route with its own list never falls back, even when the list is bad.
        // The label is deliberately the literal text "routes.<route>".
        if (!route.empty() && routes.is_object() && routes.contains(route)) {
            routeGameIds(out, routes.at(route), "routes.<route>");
        } else {
            routeGameIds(out, miniGameRulesSection(*minigame_routes, "fallback"), "routes.fallback");
        }
    } catch (const std::exception& e) {
        // Drops the ids that routeGameIds appended before it met a bad entry, so a failure never
        // returns half a list.
        out.clear();
        setError(error, e.what());
    }
    return out;
}

// Draws only after a usable list is found. The checks on the drawn id come later, so an error from
// them has already used up one random number.
MiniGameChoice MiniGameRules::chooseGame(const std::string& route, const RandomSource& random) const {
    MiniGameChoice choice;
    if (!documentPresent(minigame_rules)) {
        choice.error = kRulesMissing;
        return choice;
    }
    std::string err;
    std::vector<std::string> candidates = candidateGames(route, &err);
    if (!err.empty()) {
        choice.error = err;
        return choice;
    }
    if (candidates.empty()) {  // cannot happen: a list is read only when non-empty
        choice.error = "minigame_rules: routes.fallback must be a non-empty array";
        return choice;
    }
    // Set before the id is checked: `chosen` says that a draw took place, not that the game can be
    // played. Callers need `error` or `playId` for that.
    choice.chosen = true;
    double r = random();
    choice.gameId = candidates[static_cast<size_t>(pickIndex(r, static_cast<int>(candidates.size())))];
    try {
        const json& games = miniGameRulesSection(*minigame_rules, "games");
        bool listed = false;
        // The drawn id must stand in games.order or games.mainOnly. This catches a route list
        // naming a game that the games section does not know, before any substitute could hide the
        // mistake.
        if (games.contains("order") && games.at("order").is_array()) {
            listed = arrayHasString(games.at("order"), choice.gameId);
        }
        if (!listed && games.contains("mainOnly") && games.at("mainOnly").is_array()) {
            listed = arrayHasString(games.at("mainOnly"), choice.gameId);
        }
        if (!listed) {
            choice.error = "minigame_rules: 游戏 '" + choice.gameId + "' 不在 games.order / games.mainOnly 里";
            return choice;
        }
    } catch (const std::exception& e) {
        choice.error = e.what();
        return choice;
    }
    choice.playId = playableGameFor(choice.gameId, &choice.error);
    return choice;
}

// A ported id is returned before the policy is read, so a bad unportedPolicy shows up only once an
// unported game is asked for.
std::string MiniGameRules::playableGameFor(const std::string& gameId, std::string* error) const {
    if (!documentPresent(minigame_rules)) {
        setError(error, kRulesMissing);
        return std::string();
    }
    try {
        const json& coverage = miniGameRulesSection(*minigame_rules, "coverage");
        if (!coverage.contains("portedGames") || !coverage.at("portedGames").is_array() ||
            coverage.at("portedGames").empty()) {
            setError(error, "minigame_rules: coverage.portedGames missing");
            return std::string();
        }
        const json& ported = coverage.at("portedGames");
        if (arrayHasString(ported, gameId)) return gameId;
        std::string policy = coverage.value("unportedPolicy", std::string());
        if (policy == "substitutePorted") {
            // The substitute must itself be ported. It is looked up once and never replaced in
            // turn, so there is no chain of substitutes to follow.
            std::string sub = coverage.value("substituteGame", std::string());
            if (arrayHasString(ported, sub)) return sub;
            setError(error, "minigame_rules: coverage.substituteGame 必须是已移植的游戏");
            return std::string();
        }
        setError(error, "minigame_rules: 未知的 coverage.unportedPolicy '" + policy + "'");
        return std::string();
    } catch (const std::exception& e) {
        setError(error, e.what());
        return std::string();
    }
}

// Scales the position to the route's last index, multiplies by span, rounds down, then adds base.
// With base 1, span 5, cap 5 and a route of 11, position 5 gives floor(2.5) + 1 = 3.
int MiniGameRules::pegTargetLevel(const json& rules, int pos, int routeLength, std::string* error) {
    try {
        const json& peg = miniGameRulesSection(rules, "peg");
        if (!peg.contains("targetLevel")) {
            setError(error, "minigame_rules: peg.targetLevel missing");
            return 1;
        }
        const json& target = peg.at("targetLevel");
        int base = intOr(target, "base", 1);
        int span = intOr(target, "span", 5);
        int cap = intOr(target, "cap", 5);
        // At least 1, so a route of one position or none does not divide by zero. The subtraction
        // is done in long long so that it cannot overflow.
        long long divisor = std::max<long long>(static_cast<long long>(routeLength) - 1, 1);
        double level = std::floor(static_cast<double>(pos) / static_cast<double>(divisor) * span) + base;
        // The cap matters at the end of the route: with base 1 and span 5 the last position
        // computes 5 + 1 = 6, which a cap of 5 brings back to 5.
        return truncToInt(std::min(static_cast<double>(cap), level));
    } catch (const std::exception& e) {
        setError(error, e.what());
        return 1;
    }
}

int MiniGameRules::pegTargetLevel(int pos, int routeLength, std::string* error) const {
    if (!documentPresent(minigame_rules)) {
        setError(error, kRulesMissing);
        return 1;
    }
    return pegTargetLevel(*minigame_rules, pos, routeLength, error);
}

// Everything is validated before the draw, so a failed re-roll leaves the random sequence where it
// was.
DiceReroll MiniGameRules::rerollDice(int current, const RandomSource& random) const {
    DiceReroll result;
    if (!documentPresent(minigame_rules)) {
        result.error = kRulesMissing;
        return result;
    }
    std::vector<int> candidates;
    try {
        const json& dice = miniGameRulesSection(*minigame_rules, "dice");
        if (!dice.contains("names") || !dice.at("names").is_array() || dice.at("names").size() != 4) {
            result.error = "minigame_rules: dice.names 必须是 4 个属性";
            return result;
        }
        const json& reroll = miniGameRulesSection(*minigame_rules, "reroll");
        if (!reroll.value("excludeCurrent", false)) {
            result.error = "minigame_rules: reroll.excludeCurrent 必须为 true";
            return result;
        }
        // The face is turned into its name because dice.names holds text. Looking the name up
        // again confirms that `current` is a real face.
        const std::string currentName = statName(current);
        if (statIndexOf(currentName) < 0) {
            result.error = "minigame_rules: dice.names 里没有属性 '" + currentName + "'";
            return result;
        }
        for (const auto& name : dice.at("names")) {
            if (!name.is_string()) {
                result.error = "minigame_rules: dice.names 里出现了非字符串";
                return result;
            }
            const std::string& text = name.get_ref<const std::string&>();
            if (text == currentName) continue;
            int index = statIndexOf(text);
            if (index < 0) {
                result.error = "minigame_rules: dice.names 里没有属性 '" + text + "'";
                return result;
            }
            // Stores the stat's own index, not its place in dice.names, so reordering the names in
            // the document does not change what a face number means. A name listed twice would be
            // stored twice and weigh double.
            candidates.push_back(index);
        }
        // Reached only when all four names equal the current one.
        if (candidates.empty()) {
            result.error = "minigame_rules: reroll 没有可选的属性";
            return result;
        }
    } catch (const std::exception& e) {
        result.error = e.what();
        return result;
    }
    double r = random();
    result.value = candidates[static_cast<size_t>(pickIndex(r, static_cast<int>(candidates.size())))];
    result.ok = true;
    return result;
}

// Spreads the stages evenly so that the first position gets stage 1 and the last gets the highest.
// With 5 levels and a route of 9, position 4 gives floor(4 / 8 * 4) + 1 = 3 and position 8 gives
// 5.
int miniGameStageLevel(const json& rules, const std::string& gameId, int pos, int routeLength, int defaultLevels) {
    int levels = defaultLevels;
    try {
        if (rules.is_object() && rules.contains("stage")) {
            const json& stage = rules.at("stage");
            if (stage.contains(gameId) && stage.at(gameId).contains("levels")) {
                levels = jsonToInt(stage.at(gameId).at("levels"));
            }
        }
    } catch (const std::exception&) {
        levels = defaultLevels;  // an unreadable count keeps the caller's default
    }
    const int count = std::max(levels, 1);
    // Must come before the clamp and the division: a shorter route would give clamp an upper bound
    // below 0, and a length of 1 would divide by zero.
    if (routeLength <= 1) return 1;
    const int p = std::clamp(pos, 0, routeLength - 1);
    double stage = std::floor(static_cast<double>(p) / static_cast<double>(routeLength - 1) *
                              (static_cast<double>(count) - 1.0)) + 1.0;
    return std::min(count, std::max(1, truncToInt(stage)));
}

// A name under scoring.modes takes precedence over a table of the same name. It borrows the table
// of its `base`, scaled by `factor`; other names read their own table directly.
int miniGameScoringMode(const json& rules, const std::string& mode, int index, int fallback) {
    try {
        if (!rules.is_object() || !rules.contains("scoring")) return fallback;
        const json& scoring = rules.at("scoring");
        // Negative indexes read the first entry, and the min() at the reads below holds large ones
        // at the last. For a table 10, 20, 30, index -2 gives 10 and index 7 gives 30.
        const size_t at = static_cast<size_t>(std::max(index, 0));
        auto tableOf = [&scoring](const std::string& name) -> const json* {
            // Rejecting an empty table here is what keeps `size() - 1` below from wrapping around.
            if (!scoring.contains(name) || !scoring.at(name).is_object()) return nullptr;
            const json& entry = scoring.at(name);
            if (!entry.contains("table") || !entry.at("table").is_array() || entry.at("table").empty()) return nullptr;
            return &entry.at("table");
        };
        if (scoring.contains("modes") && scoring.at("modes").is_object() && scoring.at("modes").contains(mode)) {
            const json& entry = scoring.at("modes").at(mode);
            // Without a `base` the mode scales the table that carries its own name.
            const std::string base = entry.value("base", mode);
            double factor = entry.value("factor", 1.0);
            // Written as a negation so that a NaN is replaced too, along with zero and negative
            // factors.
            if (!(factor > 0.0)) factor = 1.0;
            const json* table = tableOf(base);
            if (!table) return fallback;
            int value = jsonToInt(table->at(std::min(at, table->size() - 1)));
            // Halves round away from zero: 15 with a factor of 1.5 is 22.5 and becomes 23.
            return truncToInt(std::round(static_cast<double>(value) * factor));
        }
        const json* table = tableOf(mode);
        if (!table) return fallback;
        return jsonToInt(table->at(std::min(at, table->size() - 1)));
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace core
