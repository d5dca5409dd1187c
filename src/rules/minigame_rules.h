#pragma once
// Minigame selection rules: whether the yearly step offers a minigame, which
// game a route draws, which game is actually played, the peg-solitaire target
// level, the re-roll of the die after a win, and the stage levels and scoring
// targets that minigame screens read from minigame_rules.json.
//
// Every operation is stateless over the rule documents. Random numbers come
// only from the caller's RandomSource; failures come back as error texts
// (empty = success). Only miniGameRulesSection and routeGameIds throw.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

struct GameRules;

// Result of the game choice. `gameId` stays set when a later check fails;
// `playId` is empty whenever `error` is not.
struct MiniGameChoice {
    std::string gameId;
    std::string playId;
    bool chosen = false;
    std::string error;
};

// Result of the re-roll after a won minigame: the new face 0..3.
struct DiceReroll {
    int value = 0;
    bool ok = false;
    std::string error;
};

// The member `name` of `rules`; throws std::runtime_error
// "minigame_rules: missing '<name>'" when `rules` is not an object or lacks it.
const nlohmann::json& miniGameRulesSection(const nlohmann::json& rules, const std::string& name);

// Read-only views of the four minigame documents; any of them may be null.
// A pointer to a JSON null counts as a missing document as well.
struct MiniGameRules {
    const nlohmann::json* minigame_rules = nullptr;
    const nlohmann::json* minigame_routes = nullptr;
    const nlohmann::json* peg_layout = nullptr;
    const nlohmann::json* peg_colors = nullptr;

    // Binds the four documents of a loaded rule set.
    static MiniGameRules fromRules(const GameRules& rules);

    // True when a minigame is due at this position and official level. A plain
    // false writes no error text.
    bool triggersAt(int pos, int officialLevel, std::string* error = nullptr) const;
    bool triggersAt(int pos, int officialLevel, std::string& error) const {
        return triggersAt(pos, officialLevel, &error);
    }

    // The route's own game list, or the fallback list for a route without one.
    std::vector<std::string> candidateGames(const std::string& route, std::string* error = nullptr) const;
    std::vector<std::string> candidateGames(const std::string& route, std::string& error) const {
        return candidateGames(route, &error);
    }

    // Appends the string ids of `ids` to `out`; throws std::runtime_error on a
    // list that is not a non-empty array of strings.
    static void routeGameIds(std::vector<std::string>& out, const nlohmann::json& ids, const std::string& label);

    // Draws one game of the route's list (exactly one draw once a list is
    // found) and maps it to the game actually played.
    MiniGameChoice chooseGame(const std::string& route, const RandomSource& random) const;

    // The id to play for a drawn id: itself when ported, else the substitute.
    std::string playableGameFor(const std::string& gameId, std::string* error = nullptr) const;
    std::string playableGameFor(const std::string& gameId, std::string& error) const {
        return playableGameFor(gameId, &error);
    }

    // Peg-solitaire target level for a position on a route; 1 on any error.
    static int pegTargetLevel(const nlohmann::json& rules, int pos, int routeLength, std::string* error = nullptr);
    static int pegTargetLevel(const nlohmann::json& rules, int pos, int routeLength, std::string& error) {
        return pegTargetLevel(rules, pos, routeLength, &error);
    }
    // The same over this rule set's minigame_rules document.
    int pegTargetLevel(int pos, int routeLength, std::string* error = nullptr) const;
    int pegTargetLevel(int pos, int routeLength, std::string& error) const {
        return pegTargetLevel(pos, routeLength, &error);
    }

    // A new die face other than `current` (one draw on success, none on error).
    DiceReroll rerollDice(int current, const RandomSource& random) const;
};

// Stage (1-based) of a staged minigame for a route position.
int miniGameStageLevel(const nlohmann::json& rules, const std::string& gameId, int pos, int routeLength,
                       int defaultLevels);

// Scoring target of `mode` for a position; `fallback` when the rules have none.
int miniGameScoringMode(const nlohmann::json& rules, const std::string& mode, int index, int fallback);

}  // namespace core
