/*
 * Reads the level list once per process and turns a 1-based position into a checked level, or into
 * a translated message naming the level that failed to parse.
 */
#include "games/arcade/se7en/se7en_levels.h"

#include "data/paths.h"
#include "services/i18n.h"
#include "services/json_list.h"
#include "services/text_format.h"

namespace se7en {

const nlohmann::json* loadSe7enLevels(std::string* error) {
    static bool loaded = false;
    static nlohmann::json levels;
    static std::string failure;
    if (!loaded) {
        // Set before reading, so a failure is remembered like a success: later calls return the
        // same message without touching the file again.
        loaded = true;
        const std::string path = core::joinPath(core::findDataDir(), "minigame/se7en_levels.json");
        ui::readJsonList(path, "se7en_levels.json",
                         {ui::tr("ui.se7en.label.count_hole_colon"), ui::tr("ui.se7en.error.cannot_read")}, levels,
                         failure);
    }
    if (!failure.empty()) {
        if (error) *error = failure;
        return nullptr;
    }
    // Points at the static list, which stays valid for the rest of the run.
    return &levels;
}

std::string se7enLevelFail(int number, const std::string& errorKey) {
    return ui::trFormat("ui.se7en.tpl.level_index_level_unit", std::to_string(number), ui::tr(errorKey.c_str()));
}

bool levelForPos(const nlohmann::json& levels, int pos, Se7enLevel& out, bool& isLevel, std::string& error) {
    isLevel = false;
    // A position outside the list is no error: with 5 levels, 5 reads index 4, while 0 and 6
    // return true with isLevel false. Callers must therefore test both results before using out.
    if (pos < 1 || !levels.is_array() || levels.size() < static_cast<std::size_t>(pos)) return true;
    std::string key;
    if (!parseSe7enLevel(levels[static_cast<std::size_t>(pos - 1)], out, key)) {
        error = se7enLevelFail(pos, key);
        return false;
    }
    isLevel = true;
    return true;
}

}  // namespace se7en
