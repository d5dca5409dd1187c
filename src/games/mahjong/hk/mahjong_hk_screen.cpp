/*
 * Supplies the Hong Kong texts for the shared mahjong table screen and builds that screen.
 * HkMahjongEngine is the template argument of MahjongTableScreen, and makeMahjongHkScreen returns
 * the finished screen through its base type.
 */
#include "games/mahjong/hk/mahjong_hk_screen.h"

#include "games/mahjong/common/mahjong_table_screen_impl.h"

namespace ui {

const std::vector<const char*>& HkMahjongEngine::rulesKeys() {
    static const std::vector<const char*> keys{
        "ui.mahjong_hk.rule.deck_144",
        "ui.mahjong_hk.rule.flower_draw",
        "ui.mahjong.rule.setup",
        "ui.mahjong_hk.rule.actions",
        "ui.mahjong_hk.rule.after_action_only_discard",
        "ui.mahjong_hk.tip.opponent_win_direct",
        "ui.mahjong_hk.rule.win_shape",
        "ui.mahjong_hk.rule.min_fan",
        "ui.mahjong_hk.rule.fan_types",
        "ui.mahjong_hk.rule.fan_types_major",
        "ui.mahjong_hk.rule.scoring",
        "ui.mahjong_hk.rule.rob_kan_flow",
        "ui.mahjong_hk.rule.dealer_rotation",
        "ui.mahjong_hk.rule.draw_end",
    };
    return keys;
}


std::string HkMahjongEngine::resultHeadline(const State& s) {
    // No win record means a drawn hand. Returning here also keeps back() away from an empty list.
    if (s.wins.empty()) return lookupText("ui.mahjong_sc.status.draw");
    return winnersHeadline({s.wins.back().seat});
}

std::vector<std::string> HkMahjongEngine::resultLines(const State& s) {
    return winLines(s.wins, [](const mahjong::hk::WinRecord& w) {
        const char* way = w.selfDrawn ? "ui.mahjong_sc.fragment.tsumo_prefix" : "ui.mahjong_hk.fragment.chu_tong";
        // The template takes its arguments in this order: seat, way of winning, tile, total, unit.
        return trFormat("ui.mahjong.tpl.fan_base", mahjongSeatName(w.seat), seatPhrase(way, w.seat),
                        mahjongTileName(w.tile), std::to_string(w.total), std::to_string(w.unit));
    });
}

// The header declares this instantiation extern, so users of the screen link against the code
// generated here; that is why the _impl header is included above.
template class MahjongTableScreen<HkMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongHkScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongHkScreen>(context);
}

}  // namespace ui
