#include "games/arcade/chainreaction/chainreaction_levels.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/paths.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace chainreaction {
namespace {

// A JSON integer as a 64-bit number (huge unsigned values saturate); false
// for anything else, fractions and exponents included.
bool integerOf(const nlohmann::json& v, long long& out) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        out = u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())
                  ? std::numeric_limits<long long>::max()
                  : static_cast<long long>(u);
        return true;
    }
    if (v.is_number_integer()) {
        out = v.get<long long>();
        return true;
    }
    return false;
}

}  // namespace

std::string levelFilePath() { return core::joinPath(core::findDataDir(), "minigame/chainreaction_levels.json"); }

bool parseLevels(const std::string& content, const std::string& path, std::vector<Level>& out, std::string& error) {
    out.clear();
    if (content.empty()) {
        error = ui::tr("ui.chain_reaction.error.cannot_read") + path;
        return false;
    }
    nlohmann::json doc;
    core::DataFault fault;
    if (!core::parseBoundedJson(content, core::JsonLimits{}, "chainreaction_levels.json", doc, &fault) &&
        fault.kind != core::DataFault::Kind::kSyntax) {
        error = ui::dataFaultText(fault);
        return false;
    }
    if (!doc.is_array() || doc.empty()) {
        error = ui::tr("ui.chain_reaction.title_colon") + path + ui::tr("ui.chain_reaction.error.parse_empty");
        return false;
    }
    int number = 0;
    for (const nlohmann::json& element : doc) {
        ++number;
        const std::string prefix =
            ui::trFormat("ui.chain_reaction.tpl.title_colon_round_prefix_level_unit", path, std::to_string(number));
        long long trigger = 0, nuclei = 0;
        if (!element.is_array() || element.size() != 2 || !integerOf(element[0], trigger) ||
            !integerOf(element[1], nuclei)) {
            error = prefix + ui::tr("ui.chain_reaction.error.format_invalid");
            out.clear();
            return false;
        }
        if (trigger < 1 || trigger > nuclei || nuclei > kMaxNuclei) {
            error = prefix + ui::tr("ui.chain_reaction.error.value_invalid");
            out.clear();
            return false;
        }
        out.push_back(Level{static_cast<int>(trigger), static_cast<int>(nuclei)});
    }
    return true;
}

bool loadLevels(std::vector<Level>& out, std::string& error) {
    const std::string path = levelFilePath();
    std::string content;
    if (!core::readDataFile(path, content)) {
        out.clear();
        error = ui::tr("ui.chain_reaction.error.cannot_read") + path;
        return false;
    }
    return parseLevels(content, path, out, error);
}

}  // namespace chainreaction
