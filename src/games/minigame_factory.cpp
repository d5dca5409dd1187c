#include "games/minigame_factory.h"

#include <array>

#include "games/board/board_screens.h"
#include "games/board/doushouqi/doushouqi_screen.h"
#include "games/board/feixingqi/feixingqi_screen.h"
#include "games/board/mancala/mancala_screen.h"
#include "games/board/qiangshouqi/qiangshouqi_screen.h"
#include "games/arcade/arcade_screens.h"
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
#include "games/quiz/quiz_screens.h"
#include "games/puzzles/puzzle_screens.h"
#include "minigame/test_board.h"

namespace ui {
namespace {

template <class Screen>
std::unique_ptr<MiniGameScreen> construct(const MiniGameContext& context) {
    return std::make_unique<Screen>(context);
}

// One row per game id. A game issue adds its rows here (and a family header
// declaring its constructor functions); the conformance test then covers it.
const std::array kRegistrations{
    MiniGameRegistration{"testBoard", &construct<TestBoardGame>, nullptr},
    MiniGameRegistration{"douDiZhu", &makeDouDiZhuScreen, nullptr},
    // Tractor with two decks; shengji is the same game with one.
    MiniGameRegistration{"tractor", &makeTractorScreen, nullptr},
    MiniGameRegistration{"shengji", &makeShengjiScreen, nullptr},
    MiniGameRegistration{"fiveTenK", &makeFiveTenKScreen, nullptr},
    MiniGameRegistration{"qiWang523", &makeQiWang523Screen, nullptr},
    MiniGameRegistration{"qiWuZhang", &makeQiWuZhangScreen, nullptr},
    MiniGameRegistration{"bieQi", &makeBieQiScreen, nullptr},
    MiniGameRegistration{"fishing", &makeFishingScreen, nullptr},
    MiniGameRegistration{"pickRedDot", &makePickRedDotScreen, nullptr},
    MiniGameRegistration{"freeCell", &makeFreeCellScreen, nullptr},
    MiniGameRegistration{"klondike", &makeKlondikeScreen, nullptr},
    MiniGameRegistration{"spider", &makeSpiderScreen, nullptr},
    MiniGameRegistration{"pyramid", &makePyramidScreen, nullptr},
    MiniGameRegistration{"daGuaiLuZi", &makeDaGuaiLuZiScreen, nullptr},
    MiniGameRegistration{"zhongGuaiLuZi", &makeZhongGuaiLuZiScreen, nullptr},
    MiniGameRegistration{"hearts", &makeHeartsScreen, nullptr},
    MiniGameRegistration{"zhugong", &makeZhuGongScreen, nullptr},
    MiniGameRegistration{"showHand", &makeShowHandScreen, nullptr},
    MiniGameRegistration{"texas", &makeTexasScreen, nullptr},
    MiniGameRegistration{"bluff", &makeBluffScreen, nullptr},
    MiniGameRegistration{"bridge", &makeBridgeScreen, nullptr},
    MiniGameRegistration{"guandan", &makeGuandanScreen, nullptr},
    MiniGameRegistration{"mahjong", &makeMahjongScreen, nullptr},
    MiniGameRegistration{"mahjong_gd", &makeMahjongGdScreen, nullptr},
    MiniGameRegistration{"mahjong_jp", &makeMahjongJpScreen, nullptr},
    // Shanghai: the request's own variant, or a challenge's fixed rule set.
    MiniGameRegistration{"mahjong_sh", &makeMahjongShScreen, nullptr},
    MiniGameRegistration{"mahjong_sh_qm", &makeMahjongShScreen, "qm"},
    MiniGameRegistration{"mahjong_sh_qhp", &makeMahjongShScreen, "qhp"},
    MiniGameRegistration{"mahjong_wh", &makeMahjongWhScreen, nullptr},
    MiniGameRegistration{"mahjong_gz", &makeMahjongGzScreen, nullptr},
    MiniGameRegistration{"mahjong_hk", &makeMahjongHkScreen, nullptr},
    MiniGameRegistration{"mahjong_tw", &makeMahjongTwScreen, nullptr},
    MiniGameRegistration{"mahjong_cs", &makeMahjongCsScreen, nullptr},
    MiniGameRegistration{"mahjong_sc", &makeMahjongScScreen, nullptr},
    MiniGameRegistration{"mahjong_sc_battle", &makeMahjongScScreen, "battle"},
    MiniGameRegistration{"mahjong_sc_river", &makeMahjongScScreen, "river"},
    MiniGameRegistration{"mahjong_db", &makeMahjongDbScreen, nullptr},
    MiniGameRegistration{"mahjong_dl", &makeMahjongDlScreen, nullptr},
    MiniGameRegistration{"genhua", &makeGenHuaScreen, nullptr},
    MiniGameRegistration{"genpai", &makeGenPaiScreen, nullptr},
    MiniGameRegistration{"domino", &makeDominoScreen, nullptr},
    MiniGameRegistration{"domino_draw", &makeDominoScreen, "draw"},
    MiniGameRegistration{"domino_block", &makeDominoScreen, "block"},
    MiniGameRegistration{"domino_threes", &makeDominoScreen, "threes"},
    MiniGameRegistration{"domino_fives", &makeDominoScreen, "fives"},
    MiniGameRegistration{"riverCrossing", &makeRiverCrossingGame, nullptr},
    MiniGameRegistration{"huarongRoad", &makeHuarongRoadGame, nullptr},
    MiniGameRegistration{"nianXing", &makeNianXingGame, nullptr},
    MiniGameRegistration{"codeBreaker", &makeCodeBreakerGame, nullptr},
    MiniGameRegistration{"24Point", &makeTwentyFourPointGame, nullptr},
    MiniGameRegistration{"gridKill", &makeGridKillGame, nullptr},
    MiniGameRegistration{"anqi", &makeAnqiGame, nullptr},
    MiniGameRegistration{"reversi", &makeReversiGame, nullptr},
    MiniGameRegistration{"bigTwo", &makeBigTwoScreen, nullptr},
    MiniGameRegistration{"paodekuai", &makePaodekuaiScreen, nullptr},
    MiniGameRegistration{"xiangqi", &makeXiangqiGame, nullptr},
    MiniGameRegistration{"junqi", &makeJunQiGame, nullptr},
    MiniGameRegistration{"junqi_dark", &makeJunQiGame, "dark"},
    MiniGameRegistration{"junqi_flip", &makeJunQiGame, "flip"},
    MiniGameRegistration{"jieqi", &makeJieqiGame, nullptr},
    MiniGameRegistration{"douShouQi", &makeDouShouQiScreen, nullptr},
    MiniGameRegistration{"moreDockLock", &makeMoreDockLockGame, nullptr},
    MiniGameRegistration{"feixingqi", &makeFeiXingQiScreen, nullptr},
    MiniGameRegistration{"guessFigure", &makeGuessFigureGame, nullptr},
    MiniGameRegistration{"guessOfficial", &makeGuessOfficialGame, nullptr},
    MiniGameRegistration{"literaryKnowledge", &makeLiteraryKnowledgeGame, nullptr},
    MiniGameRegistration{"se7en", &makeSe7enGame, nullptr},
    MiniGameRegistration{"lianLianKan", &makeLianLianKanScreen, nullptr},
    MiniGameRegistration{"chainReaction", &makeChainReactionGame, nullptr},
    MiniGameRegistration{"buttonSnake", &makeButtonSnakeGame, nullptr},
    MiniGameRegistration{"year5000", &makeYear5000Game, nullptr},
    MiniGameRegistration{"match3", &makeMatch3Game, nullptr},
    MiniGameRegistration{"chess", &makeChessGame, nullptr},
    MiniGameRegistration{"chinaCheckers", &makeChinaCheckersGame, nullptr},
    MiniGameRegistration{"qiangshouqi", &makeQiangShouQiScreen, nullptr},
    MiniGameRegistration{"fruitSlice", &makeFruitSliceGame, nullptr},
    MiniGameRegistration{"breakout", &makeBreakoutGame, nullptr},
    MiniGameRegistration{"wuxingTd", &makeWuxingTdGame, nullptr},
    MiniGameRegistration{"sokoban", &makeSokobanGame, nullptr},
    MiniGameRegistration{"laserMaze", &makeLaserMazeGame, nullptr},
    MiniGameRegistration{"tangram", &makeTangramGame, nullptr},
};

const MiniGameRegistration* findRegistration(const std::string& id) {
    for (const MiniGameRegistration& row : kRegistrations)
        if (id == row.id) return &row;
    return nullptr;
}

}  // namespace

std::span<const MiniGameRegistration> miniGameRegistrations() { return kRegistrations; }

bool hasMiniGame(const std::string& id) { return findRegistration(id) != nullptr; }

std::unique_ptr<MiniGameScreen> createFromRegistration(const MiniGameRegistration& row,
                                                       const MiniGameContext& context) {
    if (!row.variant) return row.construct(context);
    MiniGameContext copy(context);
    copy.campaign = true;
    copy.variant = row.variant;
    return row.construct(copy);
}

std::unique_ptr<MiniGameScreen> createMiniGame(const std::string& id, const MiniGameContext& context) {
    const MiniGameRegistration* row = findRegistration(id);
    return row ? createFromRegistration(*row, context) : nullptr;
}

}  // namespace ui
