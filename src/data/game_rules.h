#pragma once
// The 42 rule documents, loaded once at start-up and read-only afterwards.
#include <string>

#include <nlohmann/json.hpp>

namespace core {

struct GameRules {
    nlohmann::json colors;
    nlohmann::json career_rules;
    nlohmann::json conferral_rules;
    nlohmann::json courtesy_name_rules;
    nlohmann::json courtesy_name_supplement;
    nlohmann::json death_rules;
    nlohmann::json dice_rules;
    nlohmann::json emperor_rules;
    nlohmann::json era_name_rules;
    nlohmann::json funeral_data;
    nlohmann::json genealogy_data;
    nlohmann::json hao_name_rules;
    nlohmann::json hereditary_positions;
    nlohmann::json hereditary_rank_text;
    nlohmann::json inheritance_rules;
    nlohmann::json item_rules;
    nlohmann::json attribute_rules;
    nlohmann::json lifespan_rules;
    nlohmann::json minigame_rules;
    nlohmann::json minigame_routes;
    nlohmann::json peg_layout;
    nlohmann::json peg_colors;
    nlohmann::json name_data;
    nlohmann::json official_colors;
    nlohmann::json official_descriptions;
    nlohmann::json official_figures;
    nlohmann::json posthumous_title_explanations;
    nlohmann::json posthumous_titles;
    nlohmann::json property_rules;
    nlohmann::json route_colors;
    nlohmann::json route_map_rules;
    nlohmann::json routes;
    nlohmann::json save_rules;
    nlohmann::json salary_scale;
    nlohmann::json season_events_rules;
    nlohmann::json surnames;
    nlohmann::json special_events;
    nlohmann::json special_events_range;
    nlohmann::json tribute_data;
    nlohmann::json utils_data;
    nlohmann::json ui_text;
    nlohmann::json updateHistory;
};

// The most tries any generator of the rule modules makes before it gives up
// (item makers, era and art names): the documents hold a few, and the
// validator refuses more, so a damaged number never spins the game.
inline constexpr int kMaxGenerateAttempts = 1000;

// A rule document that was loaded: present and not JSON null.
inline bool documentPresent(const nlohmann::json* doc) { return doc != nullptr && !doc->is_null(); }

bool loadJsonFile(const std::string& path, nlohmann::json& out, std::string& err);
bool loadGameRules(const std::string& dataDir, GameRules& rules, std::string& err);
bool validateGameRules(const GameRules& rules, std::string& err);

// The start-up report line, without the trailing newline:
// "[data] <dir> routes=<n> officials=<n> events=<n>".
std::string dataReportLine(const std::string& dataDir, const GameRules& rules);

}  // namespace core
