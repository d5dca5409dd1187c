#pragma once
// Hong Kong mahjong on screen, game id "mahjong_hk": the shared mahjong table
// screen over the Hong Kong engine, with flowers beside the melds.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen.h"
#include "games/mahjong/hk/hk_rules.h"

namespace ui {

// What the Hong Kong rules put into the shared table screen.
struct HkMahjongEngine {
    using State = mahjong::hk::TableState;
    static constexpr const char* kSwitchPrefix = "OV_MAHJONG";
    static constexpr const char* kGameId = "mahjong_hk";
    static constexpr const char* kDrawKey = "ui.mahjong_sc.status.draw";
    static constexpr const char* kClaimWinKey = "ui.mahjong_hk.action.eat_hu";
    static constexpr const char* kSelfDrawWinKey = "ui.mahjong_hk.action.eat_hu";
    static constexpr const char* kTingKey = "ui.mahjong.tpl.jiao_hu";
    static constexpr bool kRoundPerHand = true;
    static constexpr bool kWinSoundOnAnyWin = true;
    static constexpr bool kResultWithoutFlowers = true;

    // 14-tile hands of 62 x 78, the 144-tile wall in stacks of 23 and 13.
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

    static State startHand(std::uint32_t seed, int dealer, int, int round, const std::array<int, 4>& scores) {
        State s = mahjong::hk::startHand(seed, dealer, scores);
        s.roundNumber = round;
        return s;
    }
    static mahjong::PlayerPrompt preparePlayerTurn(const State& s) { return mahjong::hk::preparePlayerTurn(s); }
    static void endHand(State& s) { mahjong::hk::endHand(s); }
    static void runAi(State& s, int steps) { mahjong::hk::runAi(s, steps); }
    static int chooseAiDiscard(const State& s, int seat) { return mahjong::hk::chooseAiDiscard(s, seat); }
    static mahjong::TileHint winningTileHint(const State& s, int seat) {
        return mahjong::hk::winningTileHint(s, seat);
    }
    static bool playerDiscard(State& s, int tile) { return mahjong::hk::playerDiscard(s, tile); }
    static bool playerSelfKong(State& s, int tile) { return mahjong::hk::playerSelfKong(s, tile); }
    static bool playerTsumo(State& s) { return mahjong::hk::playerTsumo(s); }
    static bool playerRon(State& s) { return mahjong::hk::playerRon(s); }
    static bool playerPung(State& s) { return mahjong::hk::playerPung(s); }
    static bool playerExposedKong(State& s) { return mahjong::hk::playerExposedKong(s); }
    static bool playerChow(State& s, int option) { return mahjong::hk::playerChow(s, option); }
    static bool playerPass(State& s) { return mahjong::hk::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return mahjong::hk::answerRobKong(s, rob); }
};

extern template class MahjongTableScreen<HkMahjongEngine>;
using MahjongHkScreen = MahjongTableScreen<HkMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongHkScreen(const MiniGameContext& context);

}  // namespace ui
