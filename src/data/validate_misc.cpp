// Checks of the minigame set-up, the save slot's rules and the interface documents.
#include "data/validate_rules.h"

namespace core::validate {

// has() is false for a root that is not an object, so the index after it is reached only when the
// member exists.
bool stepUpdateHistory(const GameRules& r, std::string& err) {
    if (!has(r.updateHistory, "version") || !r.updateHistory["version"].is_string())
        return fail(err, "updateHistory.json must contain a string 'version'");
    return true;
}

// Presence is all that counts here, and even null passes; fieldsUiText demands arrays of text.
bool stepUiText(const GameRules& r, std::string& err) {
    if (!has(r.ui_text, "features") || !has(r.ui_text, "tipItems"))
        return fail(err, "ui/text.json must contain 'features' and 'tipItems'");
    return true;
}

bool stepSaveRules(const GameRules& r, std::string& err) {
    const json& d = r.save_rules;
    // Every later d[...] relies on this loop, since operator[] on a const json requires the key to
    // exist.
    for (const char* k : {"magic", "version", "slot", "limits", "write"}) {
        if (!has(d, k)) return fail(err, "save_rules.json must contain magic/version/slot/limits/write");
    }
    if (!nonEmptyString(d["magic"])) return fail(err, "save_rules.json magic must be a non-empty string");
    // The type test is needed beside the range: readInt truncates, so 1.5 would read as 1 and
    // pass.
    if (!d["version"].is_number_integer() || readInt(d["version"]) < 1)
        return fail(err, "save_rules.json version must be a positive integer");
    const json& slot = d["slot"];
    if (!has(slot, "file") || !has(slot, "label")) return fail(err, "save_rules.json slot must contain id/file/label");
    if (!slot["file"].is_string() || !slot["label"].is_string())
        return fail(err, "save_rules.json slot.file/slot.label must be strings");
    // get_ref throws on anything but a string, hence the type test above. In the condition below
    // the length comes first: for a name under 5 characters size() - 5 would wrap around and
    // compare would throw. "a.json" passes with its suffix at position 1; ".json" alone is
    // refused.
    const std::string& file = slot["file"].get_ref<const std::string&>();
    // The slot file is opened inside the save directory: no path parts allowed.
    bool plain = file.size() >= 6 && file.find('/') == std::string::npos && file.find('\\') == std::string::npos &&
                 file.compare(file.size() - 5, 5, ".json") == 0;
    if (!plain) return fail(err, "save_rules.json slot.file must be a plain *.json filename");
    const json& limits = d["limits"];
    // readInt clamps, so a cap of 5000000000 reads as 2147483647 and still passes; 4095 is
    // refused.
    if (!has(limits, "maxBytes") || !limits["maxBytes"].is_number_integer() || readInt(limits["maxBytes"]) < 4096)
        return fail(err, "save_rules.json limits.maxBytes must be an integer >= 4096");
    if (!has(d["write"], "atomic") || !d["write"]["atomic"].is_boolean())
        return fail(err, "save_rules.json write.atomic must be a boolean");
    return true;
}

bool stepMinigameRules(const GameRules& r, std::string& err) {
    const json& d = r.minigame_rules;
    for (const char* k : {"system", "games", "coverage", "peg"}) {
        if (!has(d, k)) return fail(err, "minigame_rules.json must contain system/games/coverage/peg");
    }
    // at() throws when prompt or options is missing, where operator[] on a const json would be
    // undefined.
    const json& options = d["system"].at("prompt").at("options");
    // An object with four members also has size 4, so the kind is tested too.
    if (!options.is_array() || options.size() != 4)
        return fail(err, "minigame_rules.json system.prompt.options must have 4 entries");
    for (const json& o : options) {
        if (!has(o, "mode") || !has(o, "label")) return fail(err, "minigame_rules.json prompt option must be {mode,label}");
    }
    const json& games = d["games"];
    if (!nonEmptyArray(games.at("order")) || !has(games, "catalog"))
        return fail(err, "minigame_rules.json games.order/catalog missing");
    // The test runs one way: each listed game needs a catalog entry, but the catalog may hold
    // games the order does not list. An entry that is not text makes get throw.
    for (const json& id : games["order"]) {
        const std::string name = id.get<std::string>();
        if (!has(games["catalog"], name)) return fail(err, "minigame_rules.json games.catalog misses '" + name + "'");
    }
    return true;
}

bool stepMinigameRoutes(const GameRules& r, std::string& err) {
    const json& d = r.minigame_routes;
    if (!has(d, "routes") || !d["routes"].is_object() || !has(d, "fallback") || !nonEmptyArray(d["fallback"]))
        return fail(err, "minigame/routes.json must contain non-empty routes/fallback");
    // Read without a presence test, so stepMinigameRules must have passed before this step runs.
    const json& catalog = r.minigame_rules["games"]["catalog"];
    // An empty list passes the inner loop; fieldsMinigameRoutes is what asks for at least one game
    // per route.
    for (const auto& [route, list] : d["routes"].items()) {
        if (!has(r.routes, route)) return fail(err, "minigame/routes.json has unknown route '" + route + "'");
        for (const json& id : list) {
            const std::string name = id.get<std::string>();
            if (!has(catalog, name))
                return fail(err, "minigame/routes.json route '" + route + "' references unknown game '" + name + "'");
        }
    }
    return true;
}

bool stepPegLayout(const GameRules& r, std::string& err) {
    if (!r.peg_layout.is_array() || r.peg_layout.size() != 33)
        return fail(err, "minigame/peg_layout.json must have 33 cells");
    return true;
}

// Further keys are accepted, and the length of each value is left to fieldsPegColors.
bool stepPegColors(const GameRules& r, std::string& err) {
    for (const char* k : {"boardBg", "peg", "pegSelected", "pegValid", "holeEmpty"}) {
        if (!has(r.peg_colors, k))
            return fail(err, "minigame/peg_colors.json must contain boardBg/peg/pegSelected/pegValid/holeEmpty");
    }
    return true;
}

}  // namespace core::validate
