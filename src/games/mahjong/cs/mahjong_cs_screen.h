#pragma once
// Changsha mahjong on screen, game id "mahjong_cs": the shared mahjong table
// screen over the Changsha engine. A hand the deal already ended shows its
// result at once; birds and several winners appear in the result's lines.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen.h"
#include "games/mahjong/cs/cs_rules.h"

namespace ui {

// What the Changsha rules put into the shared table screen.
struct CsMahjongEngine {
    using State = mahjong::cs::TableState;
    static constexpr const char* kSwitchPrefix = "OV_MAHJONG";
    static constexpr const char* kGameId = "mahjong_cs";
    static constexpr const char* kDrawKey = "ui.mahjong_sc.status.draw";
    static constexpr bool kRoundPerHand = true;
    static constexpr bool kWinSoundOnAnyWin = true;
    static constexpr bool kNoFlowers = true;

    // 14-tile hands of 62 x 78, the 108-tile wall in stacks of 14 and 13.
    static void configureView(MahjongTableView& view);
    static const mahjong::SessionRules& sessionRules();
    // Several winners on one discard hand the deal to the discarder.
    static int nextDealer(const State& s, int dealer);
    // Every winner's row is marked, by its own record; no win mark on names.
    static MahjongSeatWin seatWin(const State& s, int seat);
    static const std::vector<const char*>& rulesKeys();
    // Only OV_MAHJONG_TARGET sets a goal here.
    static int matchTarget(const MiniGameContext&, const MahjongSwitches& switches) {
        return switches.target > 0 ? switches.target : 0;
    }
    static int targetForLevel(int) { return 0; }
    static std::string infoSubtitle(const mahjong::MahjongSession&);
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);
    // The first win's fan names (values left out), however many seats won.
    static std::string resultFanLine(const State& s) {
        return s.wins.empty() ? std::string() : mahjongFanKeysText(s.wins.front().fans);
    }
    // One win line: seat, self-draw or discard, tile, hu class, points, the
    // discarder and the bird.
    static std::string winLine(const mahjong::cs::WinRecord& w);

    static State startHand(std::uint32_t seed, int dealer, int, int round, const std::array<int, 4>& scores) {
        State s = mahjong::cs::startHand(seed, dealer, scores);
        s.roundNumber = round;
        return s;
    }
    static mahjong::PlayerPrompt preparePlayerTurn(const State& s) { return mahjong::cs::preparePlayerTurn(s); }
    static void endHand(State& s) { mahjong::cs::endHand(s); }
    static void runAi(State& s, int steps) { mahjong::cs::runAi(s, steps); }
    static int chooseAiDiscard(const State& s, int seat) { return mahjong::cs::chooseAiDiscard(s, seat); }
    static mahjong::cs::WinHint winningTileHint(const State& s, int seat) {
        return mahjong::cs::winningTileHint(s, seat);
    }
    static bool playerDiscard(State& s, int tile) { return mahjong::cs::playerDiscard(s, tile); }
    static bool playerSelfKong(State& s, int tile) { return mahjong::cs::playerSelfKong(s, tile); }
    static bool playerTsumo(State& s) { return mahjong::cs::playerTsumo(s); }
    static bool playerRon(State& s) { return mahjong::cs::playerRon(s); }
    static bool playerPung(State& s) { return mahjong::cs::playerPung(s); }
    static bool playerExposedKong(State& s) { return mahjong::cs::playerExposedKong(s); }
    static bool playerChow(State& s, int option) { return mahjong::cs::playerChow(s, option); }
    static bool playerPass(State& s) { return mahjong::cs::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return mahjong::cs::answerRobKong(s, rob); }
};

extern template class MahjongTableScreen<CsMahjongEngine>;
using MahjongCsScreen = MahjongTableScreen<CsMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongCsScreen(const MiniGameContext& context);

}  // namespace ui
