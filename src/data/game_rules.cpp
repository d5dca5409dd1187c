#include "data/game_rules.h"

#include "data/data_file.h"

namespace core {

bool loadJsonFile(const std::string& path, nlohmann::json& out, std::string& err) {
    std::string text;
    if (!readDataFile(path, text)) {
        err = "cannot open " + path;
        return false;
    }
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        err = "invalid JSON " + path;
        return false;
    }
    return true;
}

bool loadGameRules(const std::string&, GameRules&, std::string& err) {
    err = "rule loading not built yet";
    return false;
}

bool validateGameRules(const GameRules&, std::string&) { return true; }

}  // namespace core
