/*
 * Looks a game id up in one constant table and builds the screen that its row describes.
 * createMiniGame finds the row and hands it to createFromRegistration, which passes the caller's
 * context through or, for a row with a variant, an altered copy of it. The table holds only string
 * literals and function addresses and is never written, so the functions share no changing state
 * and can be called in any order. A new game needs its header here and a row in the table; the
 * lookup code stays as it is.
 */
#include "games/minigame_factory.h"

#include "games/board/board_screens.h"
#include "games/board/doushouqi/doushouqi_screen.h"
#include "games/board/feixingqi/feixingqi_screen.h"
#include "games/board/mancala/mancala_screen.h"
#include "games/board/qiangshouqi/qiangshouqi_screen.h"
#include "games/arcade/breakout/breakout_screen.h"
#include "games/arcade/chainreaction/chainreaction_screen.h"
#include "games/arcade/fruitslice/fruitslice_screen.h"
#include "games/arcade/lianliankan/lianliankan_screen.h"
#include "games/arcade/match3/match3_screen.h"
#include "games/arcade/se7en/se7en_screen.h"
#include "games/arcade/snake/snake_screen.h"
#include "games/arcade/wuxingtd/wuxingtd_screen.h"
#include "games/arcade/year5000/year5000_screen.h"
#include "games/cards/card_screens.h"
#include "games/domino/domino_screen.h"
#include "games/gridkill/gridkill_screen.h"
#include "games/board/xiangqi/xiangqi_screen.h"
#include "games/mahjong/gb/mahjong_screen.h"
#include "games/mahjong/db/mahjong_db_screen.h"
#include "games/mahjong/gd/mahjong_gd_screen.h"
#include "games/mahjong/jp/mahjong_jp_screen.h"
#include "games/mahjong/sh/mahjong_sh_screen.h"
#include "games/mahjong/wh/mahjong_wh_screen.h"
#include "games/mahjong/gz/mahjong_gz_screen.h"
#include "games/mahjong/hk/mahjong_hk_screen.h"
#include "games/mahjong/tw/mahjong_tw_screen.h"
#include "games/mahjong/cs/mahjong_cs_screen.h"
#include "games/mahjong/sc/mahjong_sc_screen.h"
#include "games/quiz/quiz_screen.h"
#include "games/puzzles/puzzle_screens.h"
#include "minigame/test_board.h"

namespace ui {
namespace {

// Gives each screen class a plain function of the type the table's construct field holds, since
// the address of a C++ constructor cannot be taken. Screen must derive from MiniGameScreen and be
// constructible from the context alone, or its row does not compile.
template <class Screen>
std::unique_ptr<MiniGameScreen> construct(const MiniGameContext& context) {
    return std::make_unique<Screen>(context);
}

// One row per game id. A game issue adds its rows here: construct<Screen> for
// a screen built from the context alone, else a constructor function its
// family header declares; the conformance test then covers it.
const MiniGameRegistration kRegistrations[] = {
    {"testBoard", &construct<TestBoardGame>},
    {"douDiZhu", &makeDouDiZhuScreen},
    // Tractor with two decks; shengji is the same game with one.
    {"tractor", &makeTractorScreen},
    {"shengji", &makeShengjiScreen},
    {"fiveTenK", &makeFiveTenKScreen},
    {"qiWang523", &makeQiWang523Screen},
    {"qiWuZhang", &makeQiWuZhangScreen},
    {"bieQi", &makeBieQiScreen},
    {"fishing", &makeFishingScreen},
    {"pickRedDot", &makePickRedDotScreen},
    {"freeCell", &makeFreeCellScreen},
    {"klondike", &makeKlondikeScreen},
    {"spider", &makeSpiderScreen},
    {"pyramid", &makePyramidScreen},
    {"daGuaiLuZi", &makeDaGuaiLuZiScreen},
    {"zhongGuaiLuZi", &makeZhongGuaiLuZiScreen},
    {"hearts", &makeHeartsScreen},
    {"zhugong", &makeZhuGongScreen},
    {"showHand", &makeShowHandScreen},
    {"texas", &makeTexasScreen},
    {"bluff", &makeBluffScreen},
    {"bridge", &makeBridgeScreen},
    {"guandan", &makeGuandanScreen},
    {"mahjong", &makeMahjongScreen},
    {"mahjong_gd", &makeMahjongGdScreen},
    {"mahjong_jp", &makeMahjongJpScreen},
    // Shanghai: the request's own variant, or a challenge's fixed rule set.
    {"mahjong_sh", &makeMahjongShScreen},
    {"mahjong_sh_qm", &makeMahjongShScreen, "qm"},
    {"mahjong_sh_qhp", &makeMahjongShScreen, "qhp"},
    {"mahjong_wh", &makeMahjongWhScreen},
    {"mahjong_gz", &makeMahjongGzScreen},
    {"mahjong_hk", &makeMahjongHkScreen},
    {"mahjong_tw", &makeMahjongTwScreen},
    {"mahjong_cs", &makeMahjongCsScreen},
    {"mahjong_sc", &makeMahjongScScreen},
    {"mahjong_sc_battle", &makeMahjongScScreen, "battle"},
    {"mahjong_sc_river", &makeMahjongScScreen, "river"},
    {"mahjong_db", &makeMahjongDbScreen},
    {"mahjong_dl", &makeMahjongDlScreen},
    {"genhua", &makeGenHuaScreen},
    {"genpai", &makeGenPaiScreen},
    {"domino", &construct<DominoScreen>},
    {"domino_draw", &construct<DominoScreen>, "draw"},
    {"domino_block", &construct<DominoScreen>, "block"},
    {"domino_threes", &construct<DominoScreen>, "threes"},
    {"domino_fives", &construct<DominoScreen>, "fives"},
    {"riverCrossing", &makeRiverCrossingGame},
    {"huarongRoad", &makeHuarongRoadGame},
    {"nianXing", &makeNianXingGame},
    {"codeBreaker", &makeCodeBreakerGame},
    {"24Point", &makeTwentyFourPointGame},
    {"gridKill", &construct<GridKillGame>},
    {"anqi", &makeAnqiGame},
    {"reversi", &makeReversiGame},
    {"bigTwo", &makeBigTwoScreen},
    {"paodekuai", &makePaodekuaiScreen},
    {"xiangqi", &makeXiangqiGame},
    {"junqi", &makeJunQiGame},
    {"junqi_dark", &makeJunQiGame, "dark"},
    {"junqi_flip", &makeJunQiGame, "flip"},
    {"jieqi", &makeJieqiGame},
    {"douShouQi", &makeDouShouQiScreen},
    {"moreDockLock", &makeMoreDockLockGame},
    {"feixingqi", &makeFeiXingQiScreen},
    {"guessFigure", &construct<GuessFigureGame>},
    {"guessOfficial", &construct<GuessOfficialGame>},
    {"literaryKnowledge", &construct<LiteraryKnowledgeGame>},
    {"se7en", &construct<Se7enGame>},
    {"lianLianKan", &construct<LianLianKanScreen>},
    {"chainReaction", &construct<ChainReactionGame>},
    {"buttonSnake", &construct<ButtonSnakeGame>},
    {"year5000", &construct<Year5000Game>},
    {"match3", &construct<Match3Game>},
    {"chess", &makeChessGame},
    {"chinaCheckers", &makeChinaCheckersGame},
    {"qiangshouqi", &makeQiangShouQiScreen},
    {"fruitSlice", &construct<FruitSliceGame>},
    {"breakout", &construct<BreakoutGame>},
    {"wuxingTd", &construct<WuxingTdGame>},
    {"sokoban", &makeSokobanGame},
    {"laserMaze", &makeLaserMazeGame},
    {"tangram", &makeTangramGame},
};

// Scans from the top and stops at the first match, so a second row with the same id would never be
// reached. The result points into the constant table: it stays valid for the whole run and must
// not be deleted. Null means the id has no row.
const MiniGameRegistration* findRegistration(const std::string& id) {
    // The row has to be bound by reference, because its address is returned; a copy would be gone
    // after the loop step.
    for (const MiniGameRegistration& row : kRegistrations)
        if (id == row.id) return &row;
    return nullptr;
}

}  // namespace

// The span takes its length from the array type, so adding a row needs no count to be updated.
std::span<const MiniGameRegistration> miniGameRegistrations() { return kRegistrations; }

// Answers from the table alone and constructs no screen, so it is cheap enough to ask before
// createMiniGame.
bool hasMiniGame(const std::string& id) { return findRegistration(id) != nullptr; }

std::unique_ptr<MiniGameScreen> createFromRegistration(const MiniGameRegistration& row,
                                                       const MiniGameContext& context) {
    // The test is on the pointer, not the text: a row whose variant was an empty string would
    // still take the copying path below.
    if (!row.variant) return row.construct(context);
    // This copy lives only until the function returns, so a screen must store its own context and
    // not a reference to the one it is given.
    MiniGameContext copy(context);
    // Both fields are overwritten whatever the caller had set. For "domino_draw", a context that
    // arrives with variant "fives" and campaign off is built with "draw" and campaign on.
    copy.campaign = true;
    copy.variant = row.variant;
    return row.construct(copy);
}

std::unique_ptr<MiniGameScreen> createMiniGame(const std::string& id, const MiniGameContext& context) {
    const MiniGameRegistration* row = findRegistration(id);
    // The row is dereferenced only after the null test; an unknown id yields an empty pointer,
    // which the caller must check before using the screen.
    return row ? createFromRegistration(*row, context) : nullptr;
}

}  // namespace ui
