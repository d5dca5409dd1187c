/*
 * Supplies what the shared mahjong table screen needs for Dongbei and Dalian: rule texts, the info
 * line, seat marks, result lines and the ting button. One template serves both, with kDalian
 * choosing between their text keys. The functions read the table state and build text or hit
 * regions from it; only handleRegion changes it, by passing a press of the ting button on to the
 * hand flow.
 */
#include "games/mahjong/db/mahjong_db_screen.h"

#include "games/mahjong/common/mahjong_table_screen_impl.h"

namespace ui {
namespace {

// A text with its placeholders filled, the missing ones empty.
std::string filled(const char* key, const std::string& p0 = "") { return fillText(lookupText(key), p0); }

}  // namespace

std::string northernTileName(int tile) {
    if (tile < 0) return {};
    const std::string key = "tile.bing." + std::to_string(tile);
    const std::string text = lookupText(key);
    // Getting the key itself back means the lookup found no text, so the tile falls back to its
    // common name.
    return text == key ? mahjongTileName(tile) : text;
}

template <mahjong::db::Variant V>
const std::vector<const char*>& NorthernMahjongEngine<V>::rulesKeys() {
    // Each instantiation builds both lists once, on its first call, so the returned reference
    // stays valid for later ones.
    static const std::vector<const char*> dongbei{
        "ui.mahjong_db.rule.deck_112",       "ui.mahjong_db.rule.setup_actions", "ui.mahjong_db.rule.win_shape",
        "ui.mahjong_db.rule.mobao",          "ui.mahjong_db.rule.change_bao",    "ui.mahjong_db.rule.baoting_threshold",
        "ui.mahjong_db.rule.fan_values",     "ui.mahjong_db.rule.payment",       "ui.mahjong_db.rule.kan_scoring",
        "ui.mahjong_db.rule.jiehu",          "ui.mahjong_db.rule.dealer",        "ui.mahjong_db.rule.simplify",
    };
    static const std::vector<const char*> dalian{
        "ui.mahjong_dl.rule.deck_136",          "ui.mahjong_dl.rule.setup_actions", "ui.mahjong_dl.rule.win_shape",
        "ui.mahjong_dl.rule.baoting_threshold", "ui.mahjong_dl.rule.jiating",       "ui.mahjong_dl.rule.mobao_chongbao",
        "ui.mahjong_dl.rule.fan_table",         "ui.mahjong_dl.rule.payment",       "ui.mahjong_dl.rule.jiehu",
        "ui.mahjong_dl.rule.dealer",
    };
    return kDalian ? dalian : dongbei;
}

template <mahjong::db::Variant V>
std::string NorthernMahjongEngine<V>::infoLine(const State& s) {
    // The bao tile shows only to a seat 0 that has declared.
    if (s.tingDeclared[0])
        return filled(kDalian ? "ui.mahjong_dl.log.baobao_title" : "ui.mahjong_db.log.baobao_title",
                      northernTileName(s.baoTile));
    return lookupText(kDalian ? "ui.mahjong_dl.title_sub" : "ui.mahjong_db.title_sub");
}

template <mahjong::db::Variant V>
std::string NorthernMahjongEngine<V>::seatMark(const State& s, int seat) {
    // The range test must precede the cast: a negative seat turned into an unsigned index would
    // land far outside the array.
    if (seat < 0 || seat >= 4 || !s.tingDeclared[static_cast<std::size_t>(seat)]) return {};
    return lookupText("ui.mahjong_db.fragment.baoting");
}

template <mahjong::db::Variant V>
std::string NorthernMahjongEngine<V>::badgeText(const State&) {
    return lookupText("ui.mahjong_table.fragment.ting_badge");
}

template <mahjong::db::Variant V>
int NorthernMahjongEngine<V>::wallTail(const State& s) {
    // The starting size comes from the variant's deck, and whatever s.wall lacks of it is the
    // tail. The clamp gives 0 when the wall holds more than that.
    const int inWall = mahjong::deckSize(mahjong::db::tableDescription(V).deck) - kTilesOffWall;
    return std::max(0, inWall - static_cast<int>(s.wall.size()));
}

template <mahjong::db::Variant V>
std::string NorthernMahjongEngine<V>::resultHeadline(const State& s) {
    return winsHeadline(s.wins);
}

template <mahjong::db::Variant V>
std::vector<std::string> NorthernMahjongEngine<V>::resultLines(const State& s) {
    return winLines(s.wins, [](const mahjong::db::WinRecord& w) {
        // The Dalian choice matters only for wins that are not self-drawn; self-drawn ones share
        // one phrase.
        const std::string how = seatPhrase(w.selfDrawn ? "ui.mahjong_sc.fragment.tsumo_prefix"
                                           : kDalian   ? "ui.mahjong_sh.fragment.fangpao"
                                                       : "ui.mahjong_sc.fragment.ron_prefix", w.seat);
        // Words of a spaced language stand apart; Chinese and Japanese join.
        const std::string gap = hasNonAscii(how) ? "" : " ";
        std::string line = mahjongSeatName(w.seat) + gap + how + gap + northernTileName(w.tile);
        line += " \xC2\xB7 ";
        // A fan key with non-ASCII letters is shown as it stands, except in Traditional Chinese,
        // where it goes through the lookup. Keys like fan.db.pingHu are plain ASCII and are looked
        // up in every language.
        const std::string hand = hasNonAscii(w.fanKey) && !isTraditionalChinese() ? w.fanKey : lookupText(w.fanKey);
        // The number is the fan total, not the points won: a Dongbei discard win with kaDang shows
        // 1 x 2 = 2, whatever the seats pay.
        line += trFormat("ui.mahjong_db.log.score_fan", hand, std::to_string(w.total));
        if (!w.selfDrawn) {
            // "discarded by you" when the player dealt in.
            const std::string discarder = seatTemplateKey(
                kDalian ? "ui.mahjong_dl.fragment.fangpao" : "ui.mahjong_db.fragment.dianpao", w.from == 0);
            line += fillText(lookupText(discarder), mahjongSeatName(w.from));
        }
        if (w.moBao) line += lookupText("ui.mahjong_db.fragment.mobao");
        // Dalian wins reuse the Dongbei flags, so this flag and kaDang below need a text per
        // variant, while moBao reads the same for both.
        if (w.baoZhongBao)
            line += lookupText(kDalian ? "ui.mahjong_dl.fragment.chongbao" : "ui.mahjong_db.fragment.baozhongbao");
        if (w.kaDang) line += lookupText(kDalian ? "ui.mahjong_dl.fragment.jiahu" : "ui.mahjong_db.fragment.kadang");
        // The result names the bao tile in any case, even if seat 0 never declared and so never
        // saw it in the info line.
        line += " \xC2\xB7 " + filled("ui.mahjong_db.label.bao", northernTileName(w.baoTile));
        return line;
    });
}

template <mahjong::db::Variant V>
void NorthernMahjongEngine<V>::extraRegions(const State& s, std::vector<MahjongHitRegion>& out) {
    if (!mahjong::db::canTingNow(s)) return;
    // Before the kongs and Play, right after a win.
    auto at = out.begin();
    while (at != out.end() && at->kind == MahjongHitRegion::Win) ++at;
    // With no win region at the front, the button becomes the first region.
    out.insert(at, ruleSetButton(kTingKind, "ui.mahjong_db.action.baoting", 0xff5a4a3a));
}

template <mahjong::db::Variant V>
void NorthernMahjongEngine<V>::handleRegion(State& s, const MahjongHitRegion& region) {
    // Other kinds are ignored here. The button is offered only while canTingNow holds, and the
    // flow's answer is not used.
    if (region.kind == kTingKind) mahjong::db::playerDeclareTing(s);
}

// The member bodies above are visible in this source file alone, so other files can link only
// against the variants instantiated here. A further variant would need its own line.
template struct NorthernMahjongEngine<mahjong::db::Variant::Dongbei>;
template struct NorthernMahjongEngine<mahjong::db::Variant::Dalian>;
// The screen templates are instantiated here as well, where their implementation header is
// included.
template class MahjongTableScreen<DbMahjongEngine>;
template class MahjongTableScreen<DlMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongDbScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongDbScreen>(context);
}

std::unique_ptr<MiniGameScreen> makeMahjongDlScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongDlScreen>(context);
}

}  // namespace ui
