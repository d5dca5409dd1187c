/*
 * Turns JSON text into the ordered level list, taken either from a string or from a file in the
 * data directory. Both routes clear the output, have the JSON list reader produce a document, then
 * pass it to one common validation step. The && between the two steps stops at the first refusal,
 * so the error text belongs to whichever step failed.
 */
#include "games/arcade/chainreaction/chainreaction_levels.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/paths.h"
#include "services/i18n.h"
#include "services/json_list.h"
#include "services/text_format.h"

namespace chainreaction {
namespace {

constexpr const char* kLevelFile = "chainreaction_levels.json";

// A JSON integer as a 64-bit number (huge unsigned values saturate); false
// for anything else, fractions and exponents included.
bool integerOf(const nlohmann::json& v, long long& out) {
    // The unsigned test has to come first: nlohmann also reports unsigned numbers as integers, and
    // reading one above the signed maximum as long long would wrap. Saturated instead, it stays
    // huge and fails the range check in levelsOf.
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

// How the level file names itself when it is refused.
ui::JsonListTexts levelFileTexts() {
    return {ui::tr("ui.chain_reaction.title_colon"), ui::tr("ui.chain_reaction.error.cannot_read")};
}

// The levels of a list the reader took.
bool levelsOf(const nlohmann::json& doc, const std::string& path, std::vector<Level>& out, std::string& error) {
    int number = 0;
    for (const nlohmann::json& element : doc) {
        ++number;
        const std::string prefix =
            ui::trFormat("ui.chain_reaction.tpl.title_colon_round_prefix_level_unit", path, std::to_string(number));
        long long trigger = 0, nuclei = 0;
        if (!element.is_array() || element.size() != 2 || !integerOf(element[0], trigger) ||
            !integerOf(element[1], nuclei)) {
            // Levels accepted before a bad element are dropped too, so the caller gets the whole
            // list or nothing.
            error = prefix + ui::tr("ui.chain_reaction.error.format_invalid");
            out.clear();
            return false;
        }
        // Compared as 64-bit values, so the narrowing to int below cannot lose anything. [3, 5]
        // passes; [5, 3] fails because trigger exceeds nuclei, and [1, 401] exceeds the ball
        // limit.
        if (trigger < 1 || trigger > nuclei || nuclei > kMaxNuclei) {
            error = prefix + ui::tr("ui.chain_reaction.error.value_invalid");
            out.clear();
            return false;
        }
        out.push_back(Level{static_cast<int>(trigger), static_cast<int>(nuclei)});
    }
    return true;
}

}  // namespace

std::string levelFilePath() { return core::joinPath(core::findDataDir(), "minigame/chainreaction_levels.json"); }

bool parseLevels(const std::string& content, const std::string& path, std::vector<Level>& out, std::string& error) {
    out.clear();
    nlohmann::json doc;
    return ui::parseJsonList(content, path, kLevelFile, levelFileTexts(), doc, error) &&
           levelsOf(doc, path, out, error);
}

bool loadLevels(std::vector<Level>& out, std::string& error) {
    out.clear();
    const std::string path = levelFilePath();
    nlohmann::json doc;
    return ui::readJsonList(path, kLevelFile, levelFileTexts(), doc, error) && levelsOf(doc, path, out, error);
}

}  // namespace chainreaction
