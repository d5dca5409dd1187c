#pragma once
// Taiwan mahjong on screen, game id "mahjong_tw": the shared mahjong table
// screen over the Taiwan engine, with rows of 17 smaller tiles, the deal in
// blocks of four, tai in the result panel and each seat's flowers on a strip
// of their own.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen.h"
#include "games/mahjong/tw/tw_rules.h"

namespace ui {

// What the Taiwan rules put into the shared table screen.
struct TwMahjongEngine {
    using State = mahjong::tw::TableState;
    static constexpr const char* kSwitchPrefix = "OV_MAHJONG";
    static constexpr const char* kGameId = "mahjong_tw";
    static constexpr const char* kDealKey = "ui.mahjong_tw.rule.deal";
    static constexpr const char* kDrawKey = "ui.mahjong_sc.status.draw";
    // One win button label, on a discard and on the own draw alike.
    static constexpr const char* kSelfDrawWinKey = "ui.mahjong.action.hu";
    static constexpr int kDealBlocks = 4;
    static constexpr int kResultStripWidth = 920;

    // 17-tile rows of 52 x 66, the 144-tile wall in stacks of 23 and 13.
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
    // One line per win: seat, way, tile, tai, base, per tai, amount.
    static std::vector<std::string> resultLines(const State& s);
    // The winner's tai (the dealer's extra included), else the best tai the
    // seat was waiting for, else "not formed".
    static std::string resultRowScore(const State& s, int seat, const mahjong::tw::WinHint& hint);
    // Strip A: the hand (its first copy of the winning tile marked), the tile
    // won on a discard (marked), the melds; strip B: the flowers.
    static std::vector<MahjongResultStrip> resultStrips(const State& s, int seat);

    static State startHand(std::uint32_t seed, int dealer, int, int round, const std::array<int, 4>& scores) {
        State s = mahjong::tw::startHand(seed, dealer, scores);
        s.roundNumber = round;
        return s;
    }
    static mahjong::PlayerPrompt preparePlayerTurn(const State& s) { return mahjong::tw::preparePlayerTurn(s); }
    static void endHand(State& s) { mahjong::tw::endHand(s); }
    static void runAi(State& s, int steps) { mahjong::tw::runAi(s, steps); }
    static int chooseAiDiscard(const State& s, int seat) { return mahjong::tw::chooseAiDiscard(s, seat); }
    static mahjong::tw::WinHint winningTileHint(const State& s, int seat) {
        return mahjong::tw::winningTileHint(s, seat);
    }
    static bool playerDiscard(State& s, int tile) { return mahjong::tw::playerDiscard(s, tile); }
    static bool playerSelfKong(State& s, int tile) { return mahjong::tw::playerSelfKong(s, tile); }
    static bool playerTsumo(State& s) { return mahjong::tw::playerTsumo(s); }
    static bool playerRon(State& s) { return mahjong::tw::playerRon(s); }
    static bool playerPung(State& s) { return mahjong::tw::playerPung(s); }
    static bool playerExposedKong(State& s) { return mahjong::tw::playerExposedKong(s); }
    static bool playerChow(State& s, int option) { return mahjong::tw::playerChow(s, option); }
    static bool playerPass(State& s) { return mahjong::tw::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return mahjong::tw::answerRobKong(s, rob); }
};

extern template class MahjongTableScreen<TwMahjongEngine>;
using MahjongTwScreen = MahjongTableScreen<TwMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongTwScreen(const MiniGameContext& context);

}  // namespace ui
