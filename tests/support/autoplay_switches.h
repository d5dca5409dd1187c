#pragma once
// The switches that make a game play itself (the computer takes the player's
// seat too), by game id: what the recorded autoplay runs and the key walks'
// result panels use.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testutil {

// The environment that makes `id` play itself; empty when it has none.
inline std::vector<std::pair<std::string, std::string>> autoplayEnv(const std::string& id) {
    static const std::map<std::string, std::string> kSwitches = {
        {"douDiZhu", "OV_DDZ_AUTO"},         {"tractor", "OV_TRACTOR_AUTO"},      {"shengji", "OV_TRACTOR_AUTO"},
        {"fiveTenK", "OV_5TK_AUTO"},         {"qiWang523", "OV_QW523_AUTO"},      {"qiWuZhang", "OV_QWZ_AUTO"},
        {"fishing", "OV_FISH_AUTO"},         {"pickRedDot", "OV_PRD_AUTO"},       {"hearts", "OV_HEARTS_AUTOPLAY"},
        {"zhugong", "OV_ZG_AUTOPLAY"},       {"showHand", "OV_SH_AUTO"},          {"texas", "OV_TEXAS_AUTO"},
        {"bridge", "OV_BRIDGE_AUTOPLAY"},    {"guandan", "OV_GD_AUTOPLAY"},       {"genhua", "OV_GH_AUTOPLAY"},
        {"genpai", "OV_GP_AUTOPLAY"},        {"bigTwo", "OV_BT_AUTOPLAY"},        {"paodekuai", "OV_PDK_AUTOPLAY"},
        {"daGuaiLuZi", "OV_DGL_AUTO"},       {"zhongGuaiLuZi", "OV_ZGL_AUTO"},    {"domino", "OV_DOMINO_AUTO"},
        {"domino_draw", "OV_DOMINO_AUTO"},   {"domino_block", "OV_DOMINO_AUTO"},  {"domino_threes", "OV_DOMINO_AUTO"},
        {"domino_fives", "OV_DOMINO_AUTO"},  {"feixingqi", "OV_FXQ_AUTO"},        {"qiangshouqi", "OV_QSQ_AUTO"},
        {"fruitSlice", "OV_FRUIT_AUTO"},     {"breakout", "OV_BREAKOUT_AUTO"},
    };
    if (id.rfind("mahjong", 0) == 0) return {{"OV_MAHJONG_AUTOPLAY", "1"}, {"OV_MAHJONG_TURBO", "1"}};
    const auto it = kSwitches.find(id);
    if (it == kSwitches.end()) return {};
    return {{it->second, "1"}};
}

}  // namespace testutil
