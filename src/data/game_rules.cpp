#include "data/game_rules.h"

#include <cstdio>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/validate_rules.h"

namespace core {

bool loadJsonFile(const std::string& path, nlohmann::json& out, std::string& err) {
    std::string text;
    std::string why;
    if (readDataFileCapped(path, text, kRuleDocumentMaxBytes, &why) != FileRead::kOk) {
        // Missing says nothing more; a file over its cap, or a package that
        // was refused, says why beside the path.
        err = "cannot open " + path;
        if (!why.empty()) err += " (" + why + ")";
        return false;
    }
    // Strict JSON: no comments, no trailing commas; never throws. Rule
    // documents are copied whole, and a copy recurses once per level: a
    // document nested deeper than any rule file never gets that far.
    DataFault fault;
    if (parseBoundedJson(text, JsonLimits{kRuleDocumentMaxBytes, 32}, path, out, &fault)) return true;
    out = nlohmann::json(nlohmann::json::value_t::discarded);
    err = "invalid JSON " + path;
    // The syntax fault's place and reason; any other fault described whole.
    err += " (" + (fault.kind == DataFault::Kind::kSyntax ? fault.detail : fault.describe()) + ")";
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
    struct Entry {
        Step step;
        const char* file;  // the document a failure that is not a check belongs to
    };
    static const Entry kSteps[] = {
        {validate::stepRoutes, "routes.json"},
        {validate::stepOfficialDescriptions, "official_descriptions.json"},
        {validate::stepDiceRules, "dice_rules.json"},
        {validate::stepSpecialEvents, "special_events.json"},
        {validate::stepSpecialEventsRange, "special_events_range.json"},
        {validate::stepColors, "colors.json"},
        {validate::stepSalaryScale, "salary_scale.json"},
        {validate::stepSurnames, "surnames.json"},
        {validate::stepUpdateHistory, "updateHistory.json"},
        {validate::stepUiText, "ui/text.json"},
        {validate::stepCourtesyNameRules, "courtesy_name_rules.json"},
        {validate::stepCourtesySupplement, "courtesy_name_supplement.json"},
        {validate::stepEraNameRules, "era_name_rules.json"},
        {validate::stepHaoNameRules, "hao_name_rules.json"},
        {validate::stepSeasonEvents, "season_events_rules.json"},
        {validate::stepEmperorRules, "emperor_rules.json"},
        {validate::stepItemRules, "item_rules.json"},
        {validate::stepLifespanRules, "lifespan_rules.json"},
        {validate::stepAttributeRules, "attribute_rules.json"},
        {validate::stepFuneralData, "funeral_data.json"},
        {validate::stepPropertyRules, "property_rules.json"},
        {validate::stepGenealogyData, "genealogy_data.json"},
        {validate::stepDeathRules, "death_rules.json"},
        {validate::stepSaveRules, "save_rules.json"},
        {validate::stepRouteMapRules, "route_map_rules.json"},
        {validate::stepGenderLineColors, "route_colors.json"},
        {validate::stepMinigameRules, "minigame_rules.json"},
        {validate::stepMinigameRoutes, "minigame/routes.json"},
        {validate::stepPegLayout, "minigame/peg_layout.json"},
        {validate::stepPegColors, "minigame/peg_colors.json"},
        {validate::stepInheritanceRules, "inheritance_rules.json"},
        {validate::stepFields, "rule documents"},
    };
    // Work on a scratch text so that a success leaves the caller's text untouched.
    std::string msg;
    for (const Entry& e : kSteps) {
        try {
            if (e.step(rules, msg)) continue;
        } catch (const std::exception& ex) {
            // A member a structure check reads without testing it first is
            // absent or of another kind: the field checks name it. Should
            // they pass, the document is named with the library's text.
            DataFault fault;
            msg = validate::fieldStepsRun(rules, fault) ? std::string(e.file) + ": " + ex.what() : fault.describe();
        }
        err = msg;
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
