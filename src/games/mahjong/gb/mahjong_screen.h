#pragma once
// National-standard mahjong on screen, game id "mahjong": the shared mahjong
// table screen over the national-standard engine.
#include <memory>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen.h"
#include "games/mahjong/gb/gb_rules.h"

namespace ui {

// What the national-standard rules put into the shared table screen.
struct GbMahjongEngine {
    using State = mahjong::gb::TableState;
    static constexpr const char* kSwitchPrefix = "OV_MAHJONG";
    static constexpr const char* kGameId = "mahjong";

    // 14-tile hands of 62 x 78, the 144-tile wall in stacks of 23 and 13.
    static void configureView(MahjongTableView& view);
    static const mahjong::SessionRules& sessionRules();
    static const std::vector<const char*>& rulesKeys();

    static int targetForLevel(int level) { return mahjong::gb::targetForLevel(level); }
    static State startHand(std::uint32_t seed, int dealer, int wind, int round, const std::array<int, 4>& scores) {
        return mahjong::gb::startHand(seed, dealer, wind, round, scores);
    }
    static mahjong::PlayerPrompt preparePlayerTurn(const State& s) { return mahjong::gb::preparePlayerTurn(s); }
    static void endHand(State& s) { mahjong::gb::endHand(s); }
    static void runAi(State& s, int steps) { mahjong::gb::runAi(s, steps); }
    static int chooseAiDiscard(const State& s, int seat) { return mahjong::gb::chooseAiDiscard(s, seat); }
    static mahjong::gb::WinHint winningTileHint(const State& s, int seat) {
        return mahjong::gb::winningTileHint(s, seat);
    }
    static bool playerDiscard(State& s, int tile) { return mahjong::gb::playerDiscard(s, tile); }
    static bool playerSelfKong(State& s, int tile) { return mahjong::gb::playerSelfKong(s, tile); }
    static bool playerTsumo(State& s) { return mahjong::gb::playerTsumo(s); }
    static bool playerRon(State& s) { return mahjong::gb::playerRon(s); }
    static bool playerPung(State& s) { return mahjong::gb::playerPung(s); }
    static bool playerExposedKong(State& s) { return mahjong::gb::playerExposedKong(s); }
    static bool playerChow(State& s, int option) { return mahjong::gb::playerChow(s, option); }
    static bool playerPass(State& s) { return mahjong::gb::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return mahjong::gb::answerRobKong(s, rob); }
};

extern template class MahjongTableScreen<GbMahjongEngine>;
using MahjongScreen = MahjongTableScreen<GbMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongScreen(const MiniGameContext& context);

}  // namespace ui
