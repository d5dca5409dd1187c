#include "games/mahjong/gd/mahjong_gd_screen.h"

#include "games/mahjong/common/mahjong_table_screen_impl.h"

namespace ui {
namespace {

int sameWind(int wind, int) { return wind; }

}  // namespace

void GdMahjongEngine::configureView(MahjongTableView& view) {
    view.maxHandTiles = 14;
    view.tileWidth = 62;
    view.tileHeight = 78;
    useRuleSetWall(view, "gd");
}

const mahjong::SessionRules& GdMahjongEngine::sessionRules() {
    // The prevailing wind plays no part in these rules.
    static const mahjong::SessionRules rules{&mahjong::gd::nextDealer, &sameWind};
    return rules;
}

const std::vector<const char*>& GdMahjongEngine::rulesKeys() {
    static const std::vector<const char*> keys{
        "ui.mahjong_wh.rule.deck_136",
        "ui.mahjong.rule.setup",
        "ui.mahjong_gd.rule.actions",
        "ui.mahjong.rule.after_action_only_discard",
        "ui.mahjong_gd.tip.opponent_win_direct",
        "ui.mahjong_gd.rule.win_shape",
        "ui.mahjong_gd.rule.min_fan",
        "ui.mahjong_gd.rule.fan_types",
        "ui.mahjong_gd.rule.fan_more",
        "ui.mahjong_gd.rule.fan_major",
        "ui.mahjong_gd.rule.plus_one",
        "ui.mahjong_gd.rule.scoring",
        "ui.mahjong_gd.rule.kan_score",
        "ui.mahjong_gd.rule.single_winner",
        "ui.mahjong_wh.rule.draw_end",
    };
    return keys;
}

std::string GdMahjongEngine::infoSubtitle(const mahjong::MahjongSession&) {
    return lookupText("ui.mahjong_gd.title_sub");
}

std::string GdMahjongEngine::resultHeadline(const State& s) {
    if (s.wins.empty()) return lookupText("ui.mahjong_sc.status.draw");
    std::vector<int> seats;
    for (const mahjong::WinRecord& w : s.wins) seats.push_back(w.seat);
    return winnersHeadline(seats);
}

std::vector<std::string> GdMahjongEngine::resultLines(const State& s) {
    std::vector<std::string> lines;
    if (s.wins.empty()) {
        lines.push_back(lookupText("ui.mahjong_sc.status.draw_this_round"));
        return lines;
    }
    for (const mahjong::WinRecord& w : s.wins)
        lines.push_back(trFormat("ui.mahjong.tpl.fan_suffix_points_suffix", mahjongSeatName(w.seat),
                                 seatPhrase(w.selfDrawn ? "ui.mahjong_sc.fragment.tsumo_prefix"
                                                        : "ui.mahjong_sc.fragment.ron_prefix", w.seat),
                                 mahjongTileName(w.tile), std::to_string(w.fanTotal), std::to_string(w.points)));
    return lines;
}

template class MahjongTableScreen<GdMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongGdScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongGdScreen>(context);
}

}  // namespace ui
