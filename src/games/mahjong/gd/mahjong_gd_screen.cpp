/*
 * Supplies the shared table screen with Guangdong's rule text keys and result texts, and holds
 * that screen's one explicit instantiation. The factory at the end hands it out as a plain
 * MiniGameScreen.
 */
#include "games/mahjong/gd/mahjong_gd_screen.h"

#include "games/mahjong/common/mahjong_table_screen_impl.h"

namespace ui {

// The list is a function static, so the returned reference stays valid between calls. Keys shared
// with other rule sets stand beside Guangdong's own.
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


// One winner at the most under these rules.
std::string GdMahjongEngine::resultHeadline(const State& s) { return winsHeadline(s.wins); }

std::vector<std::string> GdMahjongEngine::resultLines(const State& s) {
    return winLines(s.wins, fanPointsLine<mahjong::WinRecord>);
}

// Matches the extern template in the header. Without this line, users of the screen would fail to
// link.
template class MahjongTableScreen<GdMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongGdScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongGdScreen>(context);
}

}  // namespace ui
