#include "games/mahjong/wh/mahjong_wh_screen.h"

#include "games/mahjong/common/mahjong_table_screen_impl.h"
#include "games/mahjong/gd/gd_rules.h"

namespace ui {
namespace {

int keepWind(int wind, int) { return wind; }

}  // namespace

void WhMahjongEngine::configureView(MahjongTableView& view) {
    view.maxHandTiles = 14;
    view.tileWidth = 62;
    view.tileHeight = 78;
    useRuleSetWall(view, "wh");
}

const mahjong::SessionRules& WhMahjongEngine::sessionRules() {
    // The Guangdong dealer rule; the prevailing wind plays no part.
    static const mahjong::SessionRules rules{&mahjong::gd::nextDealer, &keepWind};
    return rules;
}

const std::vector<const char*>& WhMahjongEngine::rulesKeys() {
    static const std::vector<const char*> keys{
        "ui.mahjong_wh.rule.deck_136",     "ui.mahjong_wh.rule.setup_wall",   "ui.mahjong_wh.rule.flip_pi",
        "ui.mahjong_wh.rule.pi_zi",        "ui.mahjong_wh.rule.lai_zi_intro", "ui.mahjong_wh.rule.lai_zi",
        "ui.mahjong_wh.rule.special_tiles", "ui.mahjong_wh.rule.actions",     "ui.mahjong_wh.rule.kai_kou",
        "ui.mahjong_wh.rule.win_shape",    "ui.mahjong_wh.rule.big_hu",       "ui.mahjong_wh.rule.koukoufan",
        "ui.mahjong_wh.rule.kan_score",    "ui.mahjong_wh.rule.single_winner", "ui.mahjong_wh.rule.draw_end",
    };
    return keys;
}

std::string WhMahjongEngine::infoSubtitle(const mahjong::MahjongSession&) {
    return lookupText("ui.mahjong_wh.title_sub");
}

std::string WhMahjongEngine::resultHeadline(const State& s) {
    if (s.wins.empty()) return lookupText("ui.mahjong_sc.status.draw");
    return winnersHeadline({s.wins.front().seat});
}

std::vector<std::string> WhMahjongEngine::resultLines(const State& s) {
    std::vector<std::string> lines;
    if (s.wins.empty()) {
        lines.push_back(lookupText("ui.mahjong_sc.status.draw_this_round"));
        return lines;
    }
    // The fan number is 1 for a small hand, else the number of big fans.
    for (const mahjong::wh::WinRecord& w : s.wins)
        lines.push_back(trFormat("ui.mahjong.tpl.fan_suffix_points_suffix", mahjongSeatName(w.seat),
                                 seatPhrase(w.selfDrawn ? "ui.mahjong_sc.fragment.tsumo_prefix"
                                                        : "ui.mahjong_sc.fragment.ron_prefix", w.seat),
                                 mahjongTileName(w.tile), std::to_string(w.fanTotal), std::to_string(w.points)));
    return lines;
}

std::string WhMahjongEngine::kongLabel(const State& s, const mahjong::KongOption& kong) {
    const char* key = mahjong::wh::isHongZhong(kong.tile)       ? "ui.mahjong_wh.action.hongzhong_kan"
                      : mahjong::wh::isPiZi(s, kong.tile)      ? "ui.mahjong_wh.action.pi_zi_kan"
                      : mahjong::wh::isLaiZi(s, kong.tile)     ? "ui.mahjong_wh.action.lai_zi_kan"
                      : kong.added                             ? "ui.mahjong.action.add_kan"
                                                               : "ui.mahjong.action.concealed_kan";
    return lookupText(key) + mahjongTileName(kong.tile);
}

template class MahjongTableScreen<WhMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongWhScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongWhScreen>(context);
}

}  // namespace ui
