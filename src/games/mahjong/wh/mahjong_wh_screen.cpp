/*
 * Fills the shared table screen with what is particular to Wuhan: the text keys of the rules page,
 * the result lines and the kong button labels. It also compiles that screen for this engine and
 * creates it for the caller. The engine functions are static and work from their arguments alone.
 */
#include "games/mahjong/wh/mahjong_wh_screen.h"

#include "games/mahjong/common/mahjong_table_screen_impl.h"

namespace ui {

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


// One winner at the most under these rules.
std::string WhMahjongEngine::resultHeadline(const State& s) { return winsHeadline(s.wins); }

std::vector<std::string> WhMahjongEngine::resultLines(const State& s) {
    // The fan number is 1 for a small hand, else the number of big fans.
    return winLines(s.wins, fanPointsLine<mahjong::wh::WinRecord>);
}

std::string WhMahjongEngine::kongLabel(const State& s, const mahjong::KongOption& kong) {
    // The role tests run before the added test and in this order, so a red dragon that is also the
    // pi zi is labelled as a red dragon.
    const char* key = mahjong::wh::isHongZhong(kong.tile)       ? "ui.mahjong_wh.action.hongzhong_kan"
                      : mahjong::wh::isPiZi(s, kong.tile)      ? "ui.mahjong_wh.action.pi_zi_kan"
                      : mahjong::wh::isLaiZi(s, kong.tile)     ? "ui.mahjong_wh.action.lai_zi_kan"
                      : kong.added                             ? "ui.mahjong.action.add_kan"
                                                               : "ui.mahjong.action.concealed_kan";
    return lookupText(key) + mahjongTileName(kong.tile);
}

// The header declares this instantiation extern, so its members are compiled here, which needs the
// impl header included above.
template class MahjongTableScreen<WhMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongWhScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongWhScreen>(context);
}

}  // namespace ui
