/*
 * Turns the state of a Changsha hand into what the shared table screen shows: the next dealer,
 * each seat's win row, the rule texts, the headline and the win lines. The functions only read the
 * state, and the win texts come from the records in s.wins. resultLines hands winLine to the
 * shared winLines helper, so one record's wording is built in a single place. The implementation
 * header is included here because the screen template is instantiated at the end.
 */
#include "games/mahjong/cs/mahjong_cs_screen.h"

#include "games/mahjong/common/mahjong_table_screen_impl.h"

namespace ui {

int CsMahjongEngine::nextDealer(const State& s, int dealer) {
    return mahjong::cs::nextDealer(dealer, s.outcome.winnerSeat, s.lastResult.washout, s.outcome.multiWin,
                                   s.outcome.winnerSource);
}

MahjongSeatWin CsMahjongEngine::seatWin(const State& s, int seat) {
    MahjongSeatWin row = seatWinFrom(s.wins, seat, [](const mahjong::cs::WinRecord& w) { return w.fanTotal; });
    row.nameMark = false;
    return row;
}

const std::vector<const char*>& CsMahjongEngine::rulesKeys() {
    static const std::vector<const char*> keys{
        "ui.mahjong_cs.rule.deck_108",  "ui.mahjong_cs.rule.setup_actions", "ui.mahjong_cs.rule.win_shape",
        "ui.mahjong_cs.rule.small_hu",  "ui.mahjong_cs.rule.big_hu",        "ui.mahjong_cs.rule.scoring",
        "ui.mahjong_cs.rule.zhuaniao",  "ui.mahjong_cs.rule.kan_score",     "ui.mahjong_cs.rule.tongpao",
        "ui.mahjong_cs.rule.missed_hu", "ui.mahjong_cs.rule.dealer_rotation",
    };
    return keys;
}


std::string CsMahjongEngine::resultHeadline(const State& s) { return winsHeadline(s.wins); }

std::string CsMahjongEngine::winLine(const mahjong::cs::WinRecord& w) {
    // A big hand shows its count, so bigCount 2 puts "2" in the first placeholder; other
    // categories get the plain label without a number.
    const std::string hu = w.category == mahjong::kBigHand
                               ? fillPlaceholders(lookupText("ui.mahjong_cs.log.big_hu"), std::to_string(w.bigCount),
                                                  "", "", "")
                               : lookupText("ui.mahjong_cs.label.ping_hu");
    std::string line = trFormat("ui.mahjong.tpl.points_suffix_2", mahjongSeatName(w.seat),
                                winWay(w.selfDrawn, w.seat),
                                mahjongTileName(w.tile), hu, std::to_string(w.points));
    if (!w.selfDrawn)
        line += fillPlaceholders(lookupText("ui.mahjong_db.fragment.dianpao"), mahjongSeatName(w.fromSeat), "", "",
                                 "");
    // Tile kinds start at 0, so a negative birdTile is what marks a win without a bird.
    if (w.birdTile >= 0)
        line += fillPlaceholders(lookupText("ui.mahjong_cs.fragment.zhuaniao"), mahjongTileName(w.birdTile),
                                 mahjongSeatName(w.birdSeat), "", "");
    return line;
}

std::vector<std::string> CsMahjongEngine::resultLines(const State& s) { return winLines(s.wins, winLine); }

// Matches the extern template declaration in the header: other includers rely on this one
// instantiation when linking.
template class MahjongTableScreen<CsMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongCsScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongCsScreen>(context);
}

}  // namespace ui
