/*
 * Supplies the national-standard engine's list of rule text keys, compiles the shared table screen
 * template for that engine, and offers a factory that returns the finished screen behind the
 * MiniGameScreen interface.
 */
#include "games/mahjong/gb/mahjong_screen.h"

#include "games/mahjong/common/mahjong_table_screen_impl.h"

namespace ui {

const std::vector<const char*>& GbMahjongEngine::rulesKeys() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. drawRules holds the same keys in the same order, so a change here has to be repeated
    // there for the two to agree.
    static const std::vector<const char*> keys{
        "ui.mahjong.rule.deck_144",
        "ui.mahjong.rule.flower_hold",
        "ui.mahjong.rule.flower_discard",
        "ui.mahjong.rule.no_river_discard",
        "ui.mahjong.log.kan_draw_tail_flow",
        "ui.mahjong.rule.setup",
        "ui.mahjong.rule.actions",
        "ui.mahjong.rule.kan_draw_tail",
        "ui.mahjong.rule.after_action_only_discard",
        "ui.mahjong.tip.opponent_win_direct",
        "ui.mahjong.rule.win_shape",
        "ui.mahjong.rule.special_hands_short",
        "ui.mahjong.rule.min_fan",
        "ui.mahjong.rule.fan_judgement",
        "ui.mahjong.rule.flower_fan",
        "ui.mahjong.rule.settlement",
        "ui.mahjong.rule.ron_payment",
        "ui.mahjong.rule.kan_fan",
        "ui.mahjong.rule.rob_kan_flow",
        "ui.mahjong.rule.dice_dealer",
        "ui.mahjong.rule.dealer_continuation",
        "ui.mahjong.rule.dealer_rotation",
        "ui.mahjong.rule.multi_win_order",
        "ui.mahjong.rule.draw_end",
    };
    return keys;
}

// Pairs with the extern template declaration in the header: users of the header link to this
// instantiation.
template class MahjongTableScreen<GbMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongScreen>(context);
}

}  // namespace ui
