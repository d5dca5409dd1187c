/*
 * Fits Guizhou mahjong into the shared table screen by supplying its rule texts, result lines,
 * seat marks and the extra button for declaring ting. The text methods only read the hand's state
 * and its win records; handleRegion is the one that changes the hand. The button is offered by
 * extraRegions and answered by handleRegion, and the two are tied together by kDeclareTingKind.
 */
#include "games/mahjong/gz/mahjong_gz_screen.h"

#include "games/mahjong/common/mahjong_table_screen_impl.h"

namespace ui {
namespace {

// Texts with fewer than two placeholders can leave p0 or p1 out; the last two slots are always
// filled with empty strings.
std::string filled(const char* key, const std::string& p0 = "", const std::string& p1 = "") {
    return fillPlaceholders(lookupText(key), p0, p1, "", "");
}

}  // namespace

const std::vector<const char*>& GzMahjongEngine::rulesKeys() {
    static const std::vector<const char*> keys{
        "ui.mahjong_gz.rule.deck_108",  "ui.mahjong_gz.rule.setup_actions", "ui.mahjong_gz.rule.win_shape",
        "ui.mahjong_gz.rule.dou_pass",  "ui.mahjong_gz.rule.fan_types",     "ui.mahjong_gz.rule.zhua_ji",
        "ui.mahjong_gz.rule.baoting",   "ui.mahjong_gz.rule.rob_kan",       "ui.mahjong_gz.rule.dou_score",
        "ui.mahjong_gz.rule.multi_win", "ui.mahjong_gz.rule.dealer_rotation",
    };
    return keys;
}


std::string GzMahjongEngine::resultHeadline(const State& s) {
    // The personal headline needs seat 0 to be the sole winner; a shared win or a washout goes to
    // winsHeadline.
    if (s.wins.size() == 1 && s.wins.front().seat == 0) return lookupText("ui.mahjong.log.you_win");
    return winsHeadline(s.wins);
}

std::vector<std::string> GzMahjongEngine::resultLines(const State& s) {
    return winLines(s.wins, [](const mahjong::gz::WinRecord& w) {
        std::string line = fillPlaceholders(lookupText("ui.mahjong_gz.tpl.win_head"), mahjongSeatName(w.seat),
                                            winWay(w.selfDrawn, w.seat), mahjongTileName(w.tile), "");
        // The bytes are the UTF-8 middle dot. The space after them also ends the hex escape, which
        // would otherwise take in a following hex digit.
        line += " \xC2\xB7 ";
        line += trFormat("ui.mahjong_db.log.score_fan", lookupText(w.mainFan), std::to_string(w.total));
        line += " \xC2\xB7 ";
        line += filled("ui.qiwang523.label.points", std::to_string(w.unit));
        if (!w.selfDrawn) line += filled("ui.mahjong_db.fragment.dianpao", mahjongSeatName(w.from));
        // An empty live wall leaves the chicken at -1, and the line then ends without this part.
        if (w.chicken.chickenTile >= 0)
            line += filled("ui.mahjong_gz.fragment.zhua_ji", mahjongTileName(w.chicken.chickenTile),
                           w.chicken.flippedNineBamboo ? lookupText("ui.mahjong_gz.fragment.jin_ji") : "");
        return line;
    });
}

std::string GzMahjongEngine::seatMark(const State& s, int seat) {
    // The range is tested before the index is used, so a seat of -1 gives an empty mark instead of
    // reading outside the array.
    if (seat < 0 || seat >= mahjong::kSeats || !s.tingDeclared[static_cast<std::size_t>(seat)]) return {};
    return lookupText("ui.mahjong_db.fragment.baoting");
}

MahjongSeatWin GzMahjongEngine::seatWin(const State& s, int seat) {
    // The figure passed on is the fan total, without the surcharge or the chickens that the
    // record's delta includes.
    return seatWinFrom(s.wins, seat, [](const mahjong::gz::WinRecord& w) { return w.total; });
}

std::string GzMahjongEngine::badgeText(const State&) { return lookupText("ui.mahjong_table.fragment.ting_badge"); }

void GzMahjongEngine::extraRegions(const State& s, std::vector<MahjongHitRegion>& out) {
    // canDeclareTing is a stored answer, so the hand's end, the phase and the turn are checked
    // beside it.
    if (s.handOver || s.phase != mahjong::kPhaseAct || s.currentSeat != 0 || !s.canDeclareTing) return;
    // Right after the win button, before the kongs and the play button.
    const bool win = !out.empty() && out.front().kind == MahjongHitRegion::Win;
    // With win, kong and play present the button lands at index 1; without a win button it goes
    // first.
    out.insert(out.begin() + (win ? 1 : 0),
               ruleSetButton(kDeclareTingKind, "ui.mahjong_db.action.baoting", kDeclareTingFill));
}

void GzMahjongEngine::handleRegion(State& s, const MahjongHitRegion& region) {
    if (region.kind == kDeclareTingKind) mahjong::gz::playerDeclareTing(s);
}

// Explicit instantiation builds the template's members here, which is why the impl header is
// included above.
template class MahjongTableScreen<GzMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongGzScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongGzScreen>(context);
}

}  // namespace ui
