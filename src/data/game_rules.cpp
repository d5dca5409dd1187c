#include "data/game_rules.h"

#include <cstdio>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/validate_rules.h"

namespace core {

bool loadJsonFile(const std::string& path, nlohmann::json& out, std::string& err) {
    std::string text;
    if (!readDataFile(path, text)) {
        err = "cannot open " + path;
        return false;
    }
    // Strict JSON: no comments, no trailing commas; never throws. Rule
    // documents are copied whole, and a copy recurses once per level: a
    // document nested deeper than any rule file never gets that far.
    DataFault fault;
    if (parseBoundedJson(text, JsonLimits{64ull << 20, 32}, path, out, &fault)) return true;
    out = nlohmann::json(nlohmann::json::value_t::discarded);
    err = "invalid JSON " + path;
    if (fault.kind != DataFault::Kind::kSyntax) err += " (" + fault.describe() + ")";
    return false;
}

bool loadGameRules(const std::string& dataDir, GameRules& rules, std::string& err) {
    struct Entry {
        const char* file;
        nlohmann::json GameRules::*member;
    };
    // Load order is fixed: the first failing file ends the load and later
    // members stay null.
    static const Entry kGame[] = {
        {"attribute_rules.json", &GameRules::attribute_rules},
        {"career_rules.json", &GameRules::career_rules},
        {"colors.json", &GameRules::colors},
        {"conferral_rules.json", &GameRules::conferral_rules},
        {"courtesy_name_rules.json", &GameRules::courtesy_name_rules},
        {"courtesy_name_supplement.json", &GameRules::courtesy_name_supplement},
        {"death_rules.json", &GameRules::death_rules},
        {"dice_rules.json", &GameRules::dice_rules},
        {"emperor_rules.json", &GameRules::emperor_rules},
        {"era_name_rules.json", &GameRules::era_name_rules},
        {"funeral_data.json", &GameRules::funeral_data},
        {"genealogy_data.json", &GameRules::genealogy_data},
        {"hao_name_rules.json", &GameRules::hao_name_rules},
        {"hereditary_positions.json", &GameRules::hereditary_positions},
        {"hereditary_rank_text.json", &GameRules::hereditary_rank_text},
        {"inheritance_rules.json", &GameRules::inheritance_rules},
        {"item_rules.json", &GameRules::item_rules},
        {"lifespan_rules.json", &GameRules::lifespan_rules},
        {"minigame_rules.json", &GameRules::minigame_rules},
        {"name_data.json", &GameRules::name_data},
        {"official_colors.json", &GameRules::official_colors},
        {"official_descriptions.json", &GameRules::official_descriptions},
        {"official_figures.json", &GameRules::official_figures},
        {"posthumous_title_explanations.json", &GameRules::posthumous_title_explanations},
        {"posthumous_titles.json", &GameRules::posthumous_titles},
        {"property_rules.json", &GameRules::property_rules},
        {"route_colors.json", &GameRules::route_colors},
        {"route_map_rules.json", &GameRules::route_map_rules},
        {"routes.json", &GameRules::routes},
        {"salary_scale.json", &GameRules::salary_scale},
        {"save_rules.json", &GameRules::save_rules},
        {"season_events_rules.json", &GameRules::season_events_rules},
        {"surnames.json", &GameRules::surnames},
        {"special_events.json", &GameRules::special_events},
        {"special_events_range.json", &GameRules::special_events_range},
        {"tribute_data.json", &GameRules::tribute_data},
        {"utils_data.json", &GameRules::utils_data},
    };
    static const Entry kMinigame[] = {
        {"peg_colors.json", &GameRules::peg_colors},
        {"peg_layout.json", &GameRules::peg_layout},
        {"routes.json", &GameRules::minigame_routes},
    };
    // Paths are plain concatenations with '/', as the data package stores them.
    for (const Entry& e : kGame) {
        if (!loadJsonFile(dataDir + "/game/" + e.file, rules.*(e.member), err)) return false;
    }
    for (const Entry& e : kMinigame) {
        if (!loadJsonFile(dataDir + "/minigame/" + e.file, rules.*(e.member), err)) return false;
    }
    if (!loadJsonFile(dataDir + "/updateHistory.json", rules.updateHistory, err)) return false;
    if (!loadJsonFile(dataDir + "/ui/text.json", rules.ui_text, err)) return false;
    return true;
}

bool validateGameRules(const GameRules& rules, std::string& err) {
    using Step = bool (*)(const GameRules&, std::string&);
    static const Step kSteps[] = {
        validate::stepRoutes,            validate::stepOfficialDescriptions,
        validate::stepDiceRules,         validate::stepSpecialEvents,
        validate::stepSpecialEventsRange, validate::stepColors,
        validate::stepSalaryScale,       validate::stepSurnames,
        validate::stepUpdateHistory,     validate::stepUiText,
        validate::stepCourtesyNameRules, validate::stepCourtesySupplement,
        validate::stepEraNameRules,      validate::stepHaoNameRules,
        validate::stepSeasonEvents,      validate::stepEmperorRules,
        validate::stepItemRules,         validate::stepLifespanRules,
        validate::stepAttributeRules,    validate::stepFuneralData,
        validate::stepPropertyRules,     validate::stepGenealogyData,
        validate::stepDeathRules,        validate::stepSaveRules,
        validate::stepRouteMapRules,     validate::stepGenderLineColors,
        validate::stepMinigameRules,     validate::stepMinigameRoutes,
        validate::stepPegLayout,         validate::stepPegColors,
        validate::stepInheritanceRules,
    };
    // Work on a scratch text so that a success leaves the caller's text untouched.
    std::string msg;
    try {
        for (Step step : kSteps) {
            if (!step(rules, msg)) {
                err = msg;
                return false;
            }
        }
    } catch (const nlohmann::json::exception& e) {
        err = e.what();
        return false;
    } catch (const std::exception& e) {
        err = e.what();
        return false;
    }
    return true;
}

std::string dataReportLine(const std::string& dataDir, const GameRules& rules) {
    auto count = [](const nlohmann::json& j) -> unsigned {
        return (j.is_object() || j.is_array()) ? static_cast<unsigned>(j.size()) : 0u;
    };
    char counts[96];
    std::snprintf(counts, sizeof counts, " routes=%u officials=%u events=%u", count(rules.routes),
                  count(rules.official_descriptions), count(rules.special_events));
    return "[data] " + dataDir + counts;
}

}  // namespace core
