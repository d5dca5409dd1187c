#pragma once
// Guangdong mahjong on screen, game id "mahjong_gd": the shared mahjong table
// screen over the Guangdong engine.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen.h"
#include "games/mahjong/gd/gd_rules.h"

namespace ui {

// What the Guangdong rules put into the shared table screen.
struct GdMahjongEngine {
    using State = mahjong::gd::TableState;
    static constexpr const char* kSwitchPrefix = "OV_MAHJONG";
    static constexpr const char* kGameId = "mahjong_gd";
    static constexpr const char* kDrawKey = "ui.mahjong_sc.status.draw";
    static constexpr bool kRoundPerHand = true;
    static constexpr bool kWinSoundOnAnyWin = true;
    static constexpr bool kNoFlowers = true;

    // 14-tile hands of 62 x 78, the 136-tile wall in stacks of 22 and 12.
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
        State s = mahjong::gd::startHand(seed, dealer, scores);
        s.roundNumber = round;
        return s;
    }
    static mahjong::PlayerPrompt preparePlayerTurn(const State& s) { return mahjong::gd::preparePlayerTurn(s); }
    static void endHand(State& s) { mahjong::gd::endHand(s); }
    static void runAi(State& s, int steps) { mahjong::gd::runAi(s, steps); }
    static int chooseAiDiscard(const State& s, int seat) { return mahjong::gd::chooseAiDiscard(s, seat); }
    static mahjong::gd::WinHint winningTileHint(const State& s, int seat) {
        return mahjong::gd::winningTileHint(s, seat);
    }
    static bool playerDiscard(State& s, int tile) { return mahjong::gd::playerDiscard(s, tile); }
    static bool playerSelfKong(State& s, int tile) { return mahjong::gd::playerSelfKong(s, tile); }
    static bool playerTsumo(State& s) { return mahjong::gd::playerTsumo(s); }
    static bool playerRon(State& s) { return mahjong::gd::playerRon(s); }
    static bool playerPung(State& s) { return mahjong::gd::playerPung(s); }
    static bool playerExposedKong(State& s) { return mahjong::gd::playerExposedKong(s); }
    static bool playerChow(State& s, int option) { return mahjong::gd::playerChow(s, option); }
    static bool playerPass(State& s) { return mahjong::gd::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return mahjong::gd::answerRobKong(s, rob); }
};

extern template class MahjongTableScreen<GdMahjongEngine>;
using MahjongGdScreen = MahjongTableScreen<GdMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongGdScreen(const MiniGameContext& context);

}  // namespace ui
