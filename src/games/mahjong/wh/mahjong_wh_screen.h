#pragma once
// Wuhan mahjong on screen, game id "mahjong_wh": the shared mahjong table
// screen over the Wuhan engine. The flipped tile, the pi zi and the lai zi are
// not shown anywhere; the player meets them through the kong buttons, whose
// labels name them, and the rules page.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen.h"
#include "games/mahjong/wh/wh_rules.h"

namespace ui {

// What the Wuhan rules put into the shared table screen.
struct WhMahjongEngine {
    using State = mahjong::wh::TableState;
    static constexpr const char* kSwitchPrefix = "OV_MAHJONG";
    static constexpr const char* kGameId = "mahjong_wh";
    static constexpr const char* kDrawKey = "ui.mahjong_sc.status.draw";
    static constexpr bool kRoundPerHand = true;
    static constexpr bool kWinSoundOnAnyWin = true;
    static constexpr bool kNoFlowers = true;

    // The Guangdong table: 14-tile hands of 62 x 78, stacks of 22 and 12.
    static void configureView(MahjongTableView& view);
    static const mahjong::SessionRules& sessionRules();
    static const std::vector<const char*>& rulesKeys();
    // Only OV_MAHJONG_TARGET sets a goal here.
    static int matchTarget(const MiniGameContext&, const MahjongSwitches& switches) {
        return switches.target > 0 ? switches.target : 0;
    }
    static int targetForLevel(int) { return 0; }
    static std::string infoSubtitle(const mahjong::MahjongSession&);
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);
    // Special kans are named by the tile's role: red dragon, pi zi, lai zi.
    static std::string kongLabel(const State& s, const mahjong::KongOption& kong);

    static State startHand(std::uint32_t seed, int dealer, int, int round, const std::array<int, 4>& scores) {
        State s = mahjong::wh::startHand(seed, dealer, scores);
        s.roundNumber = round;
        return s;
    }
    static mahjong::PlayerPrompt preparePlayerTurn(const State& s) { return mahjong::wh::preparePlayerTurn(s); }
    static void endHand(State& s) { mahjong::wh::endHand(s); }
    static void runAi(State& s, int steps) { mahjong::wh::runAi(s, steps); }
    static int chooseAiDiscard(const State& s, int seat) { return mahjong::wh::chooseAiDiscard(s, seat); }
    static mahjong::wh::WinHint winningTileHint(const State& s, int seat) {
        return mahjong::wh::winningTileHint(s, seat);
    }
    static bool playerDiscard(State& s, int tile) { return mahjong::wh::playerDiscard(s, tile); }
    static bool playerSelfKong(State& s, int tile) { return mahjong::wh::playerSelfKong(s, tile); }
    static bool playerTsumo(State& s) { return mahjong::wh::playerTsumo(s); }
    static bool playerRon(State& s) { return mahjong::wh::playerRon(s); }
    static bool playerPung(State& s) { return mahjong::wh::playerPung(s); }
    static bool playerExposedKong(State& s) { return mahjong::wh::playerExposedKong(s); }
    static bool playerChow(State& s, int option) { return mahjong::wh::playerChow(s, option); }
    static bool playerPass(State& s) { return mahjong::wh::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return mahjong::wh::answerRobKong(s, rob); }
};

extern template class MahjongTableScreen<WhMahjongEngine>;
using MahjongWhScreen = MahjongTableScreen<WhMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongWhScreen(const MiniGameContext& context);

}  // namespace ui
