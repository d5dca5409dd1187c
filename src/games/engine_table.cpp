#include "games/engine_table.h"

#include <vector>

#include "games/board/anqi/anqi_engine.h"
#include "games/board/reversi/reversi_engine.h"
#include "games/board/jieqi/jieqi_engine.h"
#include "games/board/junqi/junqi_engine.h"
#include "games/board/doushouqi/doushouqi_engine.h"
#include "games/board/chess/chess_engine.h"
#include "games/board/chinacheckers/chinacheckers_engine.h"
#include "games/board/feixingqi/feixingqi_engine.h"
#include "games/board/mancala/mancala_engine.h"
#include "games/board/qiangshouqi/qiangshouqi_engine.h"
#include "games/board/xiangqi/xiangqi_engine.h"
#include "games/cards/bieqi/bieqi_engine.h"
#include "games/cards/bridge/bridge_engine.h"
#include "games/cards/doudizhu/doudizhu_engine.h"
#include "games/cards/fishing/fishing_engine.h"
#include "games/cards/fivetenk/fivetenk_engine.h"
#include "games/cards/guailuzi/daguailuzi_engine.h"
#include "games/cards/guailuzi/zhongguailuzi_engine.h"
#include "games/cards/guandan/guandan_engine.h"
#include "games/cards/pickreddot/pickreddot_engine.h"
#include "games/cards/poker/bluff_engine.h"
#include "games/cards/poker/showhand_engine.h"
#include "games/cards/poker/texas_engine.h"
#include "games/cards/qiwang523/qiwang523_engine.h"
#include "games/cards/qiwuzhang/qiwuzhang_engine.h"
#include "games/cards/tractor/tractor_engine.h"
#include "games/gridkill/gridkill_engine.h"
#include "games/mahjong/db/db_engine.h"
#include "games/mahjong/gb/gb_engine.h"
#include "games/mahjong/gd/gd_engine.h"
#include "games/mahjong/jp/jp_engine.h"
#include "games/mahjong/sh/sh_engine.h"
#include "games/mahjong/wh/wh_engine.h"
#include "games/mahjong/gz/gz_engine.h"
#include "games/mahjong/hk/hk_engine.h"
#include "games/mahjong/tw/tw_engine.h"
#include "games/mahjong/cs/cs_engine.h"
#include "games/mahjong/sc/sc_engine.h"
#include "games/cards/shedding/bigtwo_engine.h"
#include "games/cards/shedding/paodekuai_engine.h"
#include "games/cards/solitaire/freecell_engine.h"
#include "games/cards/solitaire/klondike_engine.h"
#include "games/cards/solitaire/pyramid_engine.h"
#include "games/cards/solitaire/spider_engine.h"
#include "games/cards/trick/hearts_engine.h"
#include "games/cards/trick/zhugong_engine.h"
#include "games/cards/genhua/genhua_engine.h"
#include "games/cards/genpai/genpai_engine.h"
#include "games/domino/domino_engine.h"
#include "games/quiz/quiz_engine.h"
#include "games/arcade/lianliankan/lianliankan_engine.h"
#include "games/arcade/se7en/se7en_engine.h"
#include "games/arcade/fruitslice/fruitslice_engine.h"
#include "games/arcade/breakout/breakout_engine.h"
#include "games/arcade/chainreaction/chainreaction_engine.h"
#include "games/arcade/snake/snake_engine.h"
#include "games/arcade/wuxingtd/wuxingtd_engine.h"
#include "games/arcade/match3/match3_engine.h"
#include "games/arcade/year5000/year5000_engine.h"
#include "games/puzzles/huarong/huarong_engine.h"
#include "games/puzzles/parking/parking_engine.h"
#include "games/puzzles/lasermaze/lasermaze_engine.h"
#include "games/puzzles/river/river_engine.h"
#include "games/puzzles/codebreaker/codebreaker_engine.h"
#include "games/puzzles/twentyfour/twentyfour_engine.h"
#include "games/puzzles/sokoban/sokoban_engine.h"
#include "games/puzzles/tangram/tangram_engine.h"

namespace games {
namespace {

// One row per engine id, in the factory table's order. A game's adapter
// declares its newGame function in its folder's <game>_engine.h.
const std::vector<EngineEntry>& rows() {
    static const std::vector<EngineEntry> table{
        {"douDiZhu", &doudizhu::newDouDiZhuEngine, {}, 1000},
        // Tractor with two decks; shengji is the same game with one.
        {"tractor", &tractor::newTractorEngine, {}, 4000, &tractor::tractorPositions},
        {"shengji", &tractor::newTractorEngine, {"oneDeck", 0}, 2000},
        {"fiveTenK", &fivetenk::newFiveTenKEngine, {}, 3000},
        {"qiWang523", &qiwang523::newQiWang523Engine, {"", 3}, 600},
        {"qiWuZhang", &qiwuzhang::newQiWuZhangEngine, {}, 600},
        {"bieQi", &bieqi::newBieQiEngine, {}, 2000},
        // Captures end a game within 120 plies of each other; 30 can happen.
        {"xiangqi", xiangqi::newXiangqiEngine, {}, 3800},
        {"gridKill", gridkill::newGridKillEngine, {}, 20000},
        {"bluff", bluff::newBluffEngine, {}, 3000},
        {"showHand", showhand::newShowHandEngine, {}, 1000},
        {"texas", texas::newTexasEngine, {}, 1000},
        {"bridge", bridge::newBridgeEngine, {}, 400},
        {"fishing", &fishing::newFishingEngine, {}, 60},
        {"pickRedDot", &pickreddot::newPickRedDotEngine, {}, 60},
        {"mahjong", mahjong::gb::newMahjongEngine, {}, 400},
        {"mahjong_gd", mahjong::gd::newMahjongGdEngine, {}, 400},
        {"mahjong_jp", mahjong::jp::newMahjongJpEngine, {}, 400},
        {"mahjong_sh", mahjong::sh::newMahjongShEngine, {}, 400},
        {"mahjong_sh_qm", mahjong::sh::newMahjongShEngine, {"qm"}, 400},
        {"mahjong_sh_qhp", mahjong::sh::newMahjongShEngine, {"qhp"}, 400},
        {"mahjong_wh", mahjong::wh::newMahjongWhEngine, {}, 400},
        {"mahjong_gz", mahjong::gz::newMahjongGzEngine, {}, 400},
        {"mahjong_hk", mahjong::hk::newMahjongHkEngine, {}, 400},
        {"mahjong_tw", mahjong::tw::newMahjongTwEngine, {}, 400},
        {"mahjong_cs", mahjong::cs::newMahjongCsEngine, {}, 400},
        {"mahjong_sc", mahjong::sc::newMahjongScEngine, {}, 400},
        {"mahjong_sc_battle", mahjong::sc::newMahjongScEngine, {"battle", 0}, 400},
        {"mahjong_sc_river", mahjong::sc::newMahjongScEngine, {"river", 0}, 400},
        {"mahjong_db", mahjong::db::newMahjongDbEngine, {}, 400},
        {"mahjong_dl", mahjong::db::newMahjongDlEngine, {}, 400},
        {"daGuaiLuZi", daguailuzi::newDaGuaiLuZiEngine, {}, 60000},
        {"zhongGuaiLuZi", zhongguailuzi::newZhongGuaiLuZiEngine, {}, 40000},
        // Solitaires end by a win or by giving up, which random play picks soon.
        {"freeCell", freecell::newFreeCellEngine, {}, 3000},
        {"klondike", klondike::newKlondikeEngine, {}, 3000},
        {"spider", spider::newSpiderEngine, {}, 3000, spider::spiderPositions},
        {"pyramid", pyramid::newPyramidEngine, {}, 3000, pyramid::pyramidPositions},
        // Every hand hands out at least 26 points, so some total reaches 100
        // within sixteen hands of 52 cards and four passes.
        {"hearts", hearts::newHeartsEngine, {}, 16 * 56},
        {"zhugong", zhugong::newZhuGongEngine, {}, 4 * 52},
        // One hand: at most 105 cards leave before a hand empties, with at
        // most three passes after each play.
        {"guandan", guandan::newGuandanEngine, {}, 432, &guandan::guandanPositions},
        // At most three passes between two cards; the two-deck game is played
        // from its positions.
        {"genhua", genhua::newGenHuaEngine, {}, 4 * 108, &genhua::genHuaPositions},
        // Rounds may end dead without points, so a match runs long; matches
        // near their end, two-deck ones among them, are its positions.
        {"genpai", genpai::newGenPaiEngine, {}, 20000, &genpai::genPaiPositions},
        // One hand: at most 28 plays, 14 draws and a pass after each play.
        {"domino", domino::newDominoEngine, {}, 100},
        {"domino_draw", domino::newDominoEngine, {"draw", 0}, 100},
        {"domino_block", domino::newDominoEngine, {"block", 0}, 100},
        {"domino_threes", domino::newDominoEngine, {"threes", 0}, 100},
        {"domino_fives", domino::newDominoEngine, {"fives", 0}, 100},
        // Every flip or capture restarts the 60 quiet moves; 32 flips and
        // 31 captures bound the game.
        {"anqi", anqi::newAnqiEngine, {}, 64 * 61},
        // 60 placements, and a pass never follows a pass.
        {"reversi", reversi::newReversiEngine, {}, 120},
        {"riverCrossing", river::newRiverCrossingEngine, {}, 400},
        // Four hands; each play sheds a card or more, with at most three
        // passes (two in Paodekuai) before the next.
        {"bigTwo", bigtwo::newBigTwoEngine, {}, 4 * 4 * 52},
        {"paodekuai", paodekuai::newPaodekuaiEngine, {}, 4 * 3 * 48},
        // One question, one answer.
        {"guessFigure", quiz::newGuessFigureEngine, {}, 1},
        {"guessOfficial", quiz::newGuessOfficialEngine, {}, 1},
        {"literaryKnowledge", quiz::newLiteraryEngine, {}, 1},
        // Free practice: target picks, then a wrong press or ten knocks end
        // it; a perfect player needs under fifty presses.
        {"se7en", se7en::newSe7enEngine, {}, 400},
        {"chainReaction", chainreaction::newChainReactionEngine, {}, 20000, chainreaction::chainReactionPositions},
        {"buttonSnake", snake::newButtonSnakeEngine, {}, 2000},
        // Every move adds a tile of 1 or 2 to a board that holds less than
        // 16 x 2048, so a game ends within 32768 moves; random play locks the
        // board in a few hundred.
        {"year5000", year5000::newYear5000Engine, {}, 32768},
        // A level allows 30 moves; a board without moves starts it over,
        // which random play meets rarely.
        {"match3", match3::newMatch3Engine, {}, 3000},
        // Every combat removes a piece and 120 quiet moves draw, so 49
        // combats and 50 flips bound a game.
        {"junqi", junqi::newJunQiEngine, {}, 50 * 121 + 50},
        {"junqi_dark", junqi::newJunQiEngine, {"dark", 0}, 50 * 121 + 50},
        {"junqi_flip", junqi::newJunQiEngine, {"flip", 0}, 50 * 121 + 50},
        // 30 captures at most, 80 quiet plies after each.
        {"jieqi", jieqi::newJieqiEngine, {}, 31 * 81},
        // A third repetition ends a game, and the computer heads for the den.
        {"douShouQi", doushouqi::newDouShouQiEngine, {}, 3000},
        // Random white against the computer: mate comes early; the 100-ply
        // clock and captures bound the rest.
        {"chess", chess::newChessEngine, {}, 6000, chess::chessPositions},
        // A game ends by a win or after 600 moves (1200 with six seats).
        {"chinaCheckers", chinacheckers::newChinaCheckersEngine, {}, 600},
        {"chinaCheckers_p6n10", chinacheckers::newChinaCheckersEngine, {"p6n10", 0}, 1200},
        {"chinaCheckers_p3n6", chinacheckers::newChinaCheckersEngine, {"p3n6", 0}, 600},
        // Every move sows at least one bean forward; captures and laps end a
        // game well within this.
        {"moreDockLock", mancala::newMancalaEngine, {}, 400},
        // Random seats move planes aimlessly and hits send them back, so a
        // game of rolls and moves can run long.
        {"feixingqi", feixingqi::newFeiXingQiEngine, {}, 40000},
        // Rents outgrow the pass-start money, so a game ends by bankruptcy,
        // seeded games within a thousand moves or so.
        {"qiangshouqi", qiangshouqi::newQiangShouQiEngine, {}, 30000},
        // Random play leaves the puzzle soon: leaving is always listed.
        {"huarongRoad", huarong::newHuarongEngine, {}, 2000},
        {"nianXing", parking::newParkingEngine, {}, 2000},
        // At most twelve guesses; the computer, knowing the code, fills and
        // submits a row every few moves whatever the random moves undo.
        {"codeBreaker", codebreaker::newCodeBreakerEngine, {}, 3000},
        {"codeBreaker_number6", codebreaker::newCodeBreakerEngine, {"number", 6}, 3000},
        {"codeBreaker_chinese", codebreaker::newCodeBreakerEngine, {"chinese", 3}, 3000},
        // Every move takes a second of the thirty.
        {"24Point", twentyfour::newTwentyFourEngine, {}, 31},
        // Every move removes a pair; a stage holds at most 60.
        {"lianLianKan", lianliankan::newLianLianKanEngine, {"", 7}, 60},
        {"lianLianKan_poker", lianliankan::newLianLianKanEngine, {"poker", 30}, 60},
        {"lianLianKan_text", lianliankan::newLianLianKanEngine, {"text", 34}, 60},
        // The timed game ends after 60 s, 1200 frames of 50 ms; in classic a
        // random cut finds a bomb or fruits fall soon.
        {"fruitSlice", fruitslice::newFruitSliceEngine, {"timed", 0}, 1210},
        {"fruitSlice_classic", fruitslice::newFruitSliceEngine, {}, 20000},
        // One level of level 1's wall: cleared, lost, or ended unwon by the
        // frame budget.
        {"breakout", breakout::newBreakoutEngine, {}, breakout::kMoveBudget},
        // A second of play per move; the computer calls every wave as soon
        // as the last one has walked out, so the waves end well within.
        {"wuxingTd", wuxingtd::newWuxingTdEngine, {}, 4000, wuxingtd::wuxingTdPositions},
        // Random play leaves soon: leaving is always listed.
        {"sokoban", sokoban::newSokobanEngine, {}, 2000},
        {"laserMaze", lasermaze::newLaserMazeEngine, {}, 2000},
        {"laserMaze_split", lasermaze::newLaserMazeEngine, {"", 1}, 2000},
        {"tangram", tangram::newTangramEngine, {}, 2000},
        {"tangram_house", tangram::newTangramEngine, {"", 1}, 2000},
    };
    return table;
}

}  // namespace

std::span<const EngineEntry> engineTable() { return rows(); }

const EngineEntry* findEngine(const std::string& id) {
    for (const EngineEntry& row : rows())
        if (id == row.id) return &row;
    return nullptr;
}

}  // namespace games
