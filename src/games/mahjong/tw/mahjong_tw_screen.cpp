#include "games/mahjong/tw/mahjong_tw_screen.h"

#include <algorithm>

#include "games/mahjong/common/mahjong_table_screen_impl.h"

namespace ui {
namespace {

// Taiwan's prevailing wind is always east.
int eastAlways(int, int) { return mahjong::kEast; }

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
    useRuleSetWall(view, "tw");
}

const mahjong::SessionRules& TwMahjongEngine::sessionRules() {
    static const mahjong::SessionRules rules{&mahjong::tw::nextDealer, &eastAlways};
    return rules;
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

std::string TwMahjongEngine::infoSubtitle(const mahjong::MahjongSession&) {
    return lookupText("ui.mahjong_tw.title_sub");
}

std::string TwMahjongEngine::resultHeadline(const State& s) {
    if (s.resultWins.empty()) return lookupText("ui.mahjong_sc.status.draw");
    std::vector<int> seats;
    for (const auto& w : s.resultWins) seats.push_back(w.seat);
    return winnersHeadline(seats);
}

std::vector<std::string> TwMahjongEngine::resultLines(const State& s) {
    std::vector<std::string> lines;
    if (s.resultWins.empty()) {
        lines.push_back(lookupText("ui.mahjong_sc.status.draw_this_round"));
        return lines;
    }
    for (const auto& w : s.resultWins)
        lines.push_back(trFormat("ui.mahjong.tpl.tai_base_tai_suffix_actual_pay", mahjongSeatName(w.seat),
                                 seatPhrase(w.selfDrawn ? "ui.mahjong_sc.fragment.tsumo_prefix"
                                                        : "ui.mahjong_sc.fragment.ron_prefix", w.seat),
                                 mahjongTileName(w.tile), std::to_string(w.total), std::to_string(w.base),
                                 std::to_string(w.perTai), std::to_string(w.amount)));
    return lines;
}

std::string TwMahjongEngine::resultRowScore(const State& s, int seat, const mahjong::tw::WinHint& hint) {
    const std::string prefix = lookupText("ui.mahjong_tw.fragment.tai_prefix");
    if (const auto* w = winOf(s, seat)) return prefix + std::to_string(w->total);
    if (hint.found) return prefix + std::to_string(hint.bestTotal);
    return lookupText("ui.mahjong.status.not_formed");
}

std::vector<MahjongResultStrip> TwMahjongEngine::resultStrips(const State& s, int seat) {
    std::vector<MahjongResultStrip> strips(2);
    if (seat < 0 || seat >= mahjong::kSeats) return strips;
    const auto i = static_cast<std::size_t>(seat);
    MahjongResultStrip& a = strips[0];
    a.top = 8;
    a.tiles = s.hands[i];
    a.marks.assign(a.tiles.size(), false);
    if (const auto* w = winOf(s, seat)) {
        const auto it = std::find(a.tiles.begin(), a.tiles.end(), w->tile);
        if (it != a.tiles.end()) a.marks[static_cast<std::size_t>(it - a.tiles.begin())] = true;
        if (!w->selfDrawn && w->tile >= 0) {
            a.tiles.push_back(w->tile);
            a.marks.push_back(true);
        }
    }
    for (const auto& meld : s.melds[i]) {
        a.tiles.insert(a.tiles.end(), meld.tiles.begin(), meld.tiles.end());
        a.marks.insert(a.marks.end(), meld.tiles.size(), false);
    }
    MahjongResultStrip& b = strips[1];
    b.top = 56;
    b.tiles = s.flowers[i];
    b.marks.assign(b.tiles.size(), false);
    return strips;
}

template class MahjongTableScreen<TwMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongTwScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongTwScreen>(context);
}

}  // namespace ui
