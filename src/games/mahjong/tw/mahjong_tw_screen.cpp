/*
 * Supplies the Taiwan parts of the shared table screen: the view's measures, the list of rule
 * texts and the result panel. The result functions read the wins stored in the table state, and
 * winOf picks out one seat's win for its score and its tile strips. The shared screen template is
 * instantiated here with this engine, and a factory function hands it out as a MiniGameScreen.
 */
#include "games/mahjong/tw/mahjong_tw_screen.h"

#include "games/mahjong/common/mahjong_table_screen_impl.h"

namespace ui {
namespace {

// Returns a pointer into s.resultWins, or null for a seat without a win; it holds only as long as
// that vector is not changed.
const mahjong::tw::WinRecord* winOf(const mahjong::tw::TableState& s, int seat) {
    for (const auto& w : s.resultWins)
        if (w.seat == seat) return &w;
    return nullptr;
}

}  // namespace

void TwMahjongEngine::configureView(MahjongTableView& view) {
    view.maxHandTiles = 17;
    view.tileWidth = 52;
    view.tileHeight = 66;
    useRuleSetWall(view, kTableCode);
}

const std::vector<const char*>& TwMahjongEngine::rulesKeys() {
    static const std::vector<const char*> keys{
        "ui.mahjong.rule.deck_144",
        "ui.mahjong_tw.rule.flowers",
        "ui.mahjong_tw.rule.setup",
        "ui.mahjong.rule.actions",
        "ui.mahjong.rule.after_action_only_discard",
        "ui.mahjong.tip.opponent_win_direct",
        "ui.mahjong_tw.rule.win_shape",
        "ui.mahjong_tw.rule.base_tai",
        "ui.mahjong_tw.rule.fan_one_tai",
        "ui.mahjong_tw.rule.fan_more_tai",
        "ui.mahjong_tw.rule.settlement",
        "ui.mahjong.rule.rob_kan_flow",
        "ui.mahjong_tw.rule.dealer_rotation",
        "ui.mahjong_wh.rule.draw_end",
    };
    return keys;
}


std::string TwMahjongEngine::resultHeadline(const State& s) { return winsHeadline(s.resultWins); }

std::vector<std::string> TwMahjongEngine::resultLines(const State& s) {
    return winLines(s.resultWins, [](const mahjong::tw::WinRecord& w) {
        return trFormat("ui.mahjong.tpl.tai_base_tai_suffix_actual_pay", mahjongSeatName(w.seat),
                        winWay(w.selfDrawn, w.seat), mahjongTileName(w.tile), std::to_string(w.total),
                        std::to_string(w.base), std::to_string(w.perTai), std::to_string(w.amount));
    });
}

std::string TwMahjongEngine::resultRowScore(const State& s, int seat, const mahjong::TileHint& hint) {
    const std::string prefix = lookupText("ui.mahjong_tw.fragment.tai_prefix");
    // A win comes before the hint, so a winner shows the tai it was paid for and not its best
    // wait.
    if (const auto* w = winOf(s, seat)) return prefix + std::to_string(w->total);
    if (hint.found) return prefix + std::to_string(hint.bestTotal);
    return lookupText("ui.mahjong.status.not_formed");
}

std::vector<MahjongResultStrip> TwMahjongEngine::resultStrips(const State& s, int seat) {
    // A seat off the table still yields two strips, both empty, and never reaches the array
    // lookups below.
    if (seat < 0 || seat >= mahjong::kSeats) return std::vector<MahjongResultStrip>(2);
    const auto i = static_cast<std::size_t>(seat);
    const auto* w = winOf(s, seat);
    // Without a win, w is null: the tile becomes -1 and the self-drawn flag false, so nothing is
    // read through the pointer.
    return mahjongHandAndFlowerStrips(s.hands[i], s.melds[i], s.flowers[i], w != nullptr, w ? w->tile : -1,
                                      w && w->selfDrawn);
}

// The header declares this instantiation extern, so the screen's member code is generated here,
// from the implementation header included above.
template class MahjongTableScreen<TwMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongTwScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongTwScreen>(context);
}

}  // namespace ui
