#pragma once
// Guizhou mahjong on screen, game id "mahjong_gz": the shared mahjong table
// screen over the Guizhou engine, with the baoting button, its mark and
// badge, one win line per winner with the chicken, and the discarder dealing
// after several winners.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen.h"
#include "games/mahjong/gz/gz_rules.h"

namespace ui {

// What the Guizhou rules put into the shared table screen.
struct GzMahjongEngine {
    using State = mahjong::gz::TableState;
    static constexpr const char* kSwitchPrefix = "OV_MAHJONG";
    static constexpr const char* kGameId = "mahjong_gz";
    static constexpr const char* kDrawKey = "ui.mahjong_sc.status.draw";
    static constexpr bool kRoundPerHand = true;
    static constexpr bool kWinSoundOnAnyWin = true;
    static constexpr bool kNoFlowers = true;
    // The baoting button.
    static constexpr int kDeclareTingKind = MahjongHitRegion::FirstRuleSetKind;
    static constexpr std::uint32_t kDeclareTingFill = 0xff5a4a3a;

    // 14-tile hands of 62 x 78, the 108-tile wall in stacks of 14 and 13.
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
    // The first win's fan names (values left out), however many seats won.
    static std::string resultFanLine(const State& s) {
        return s.wins.empty() ? std::string() : mahjongFanKeysText(s.wins.front().fans);
    }
    static std::string seatMark(const State& s, int seat);
    static MahjongSeatWin seatWin(const State& s, int seat);
    static int nextDealer(const State& s, int) { return mahjong::gz::nextDealer(s); }
    static int badgeMode(const State& s) { return s.tingDeclared[0] ? 2 : 0; }
    static std::string badgeText(const State& s);
    static void extraRegions(const State& s, std::vector<MahjongHitRegion>& out);
    static void handleRegion(State& s, const MahjongHitRegion& region);
    static const char* regionKey(int kind) { return kind == kDeclareTingKind ? "ui.mahjong_db.action.baoting" : nullptr; }

    static State startHand(std::uint32_t seed, int dealer, int, int round, const std::array<int, 4>& scores) {
        State s = mahjong::gz::startHand(seed, dealer, scores);
        s.roundNumber = round;
        return s;
    }
    static mahjong::PlayerPrompt preparePlayerTurn(const State& s) { return mahjong::gz::preparePlayerTurn(s); }
    static void endHand(State& s) { mahjong::gz::endHand(s); }
    static void runAi(State& s, int steps) { mahjong::gz::runAi(s, steps); }
    static int chooseAiDiscard(const State& s, int seat) { return mahjong::gz::chooseAiDiscard(s, seat); }
    // Autoplay declares ting whenever seat 0 may, before its discard.
    static bool autoDeclare(State& s) { return s.canDeclareTing && mahjong::gz::playerDeclareTing(s); }
    static mahjong::gz::WinHint winningTileHint(const State& s, int seat) {
        return mahjong::gz::winningTileHint(s, seat);
    }
    static bool playerDiscard(State& s, int tile) { return mahjong::gz::playerDiscard(s, tile); }
    static bool playerSelfKong(State& s, int tile) { return mahjong::gz::playerSelfKong(s, tile); }
    static bool playerTsumo(State& s) { return mahjong::gz::playerTsumo(s); }
    static bool playerRon(State& s) { return mahjong::gz::playerRon(s); }
    static bool playerPung(State& s) { return mahjong::gz::playerPung(s); }
    static bool playerExposedKong(State& s) { return mahjong::gz::playerExposedKong(s); }
    static bool playerChow(State&, int) { return false; }  // no chow in these rules
    static bool playerPass(State& s) { return mahjong::gz::playerPass(s); }
    static bool answerRobKong(State& s, bool rob) { return mahjong::gz::answerRobKong(s, rob); }
};

extern template class MahjongTableScreen<GzMahjongEngine>;
using MahjongGzScreen = MahjongTableScreen<GzMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongGzScreen(const MiniGameContext& context);

}  // namespace ui
