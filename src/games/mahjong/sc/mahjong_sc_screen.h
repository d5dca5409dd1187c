#pragma once
// Sichuan mahjong on screen, game ids "mahjong_sc" (the lab: a title-bar
// button switches blood battle and blood river), "mahjong_sc_battle" and
// "mahjong_sc_river" (life challenges in a fixed mode): the shared mahjong
// table screen over the Sichuan engine, with the missing-suit declaration in
// the action column and several winners a hand.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/sc/sc_rules.h"

namespace ui {

// What the Sichuan rules put into the shared table screen: 14-tile hands of
// 62 x 78, the 108-tile wall in stacks of 14 and 13.
struct ScMahjongEngine : MahjongRegionalEngine<ScMahjongEngine, mahjong::sc::TableState> {
    // "mahjong_sc" in the lab, "mahjong_sc_battle" or "mahjong_sc_river" as a challenge.
    static std::string gameId(const MiniGameContext& context) {
        return context.variant.empty() ? std::string("mahjong_sc") : "mahjong_sc_" + context.variant;
    }
    static constexpr const char* kTableCode = "sc";
    // The deal always passes on; the prevailing wind plays no part.
    static constexpr auto kNextDealer = &mahjong::sc::nextDealer;
    // The missing-suit buttons, one per suit (index 0..2).
    static constexpr int kDeclareSuit = MahjongHitRegion::FirstRuleSetKind;
    static constexpr int kBattle = 0;
    static constexpr int kRiver = 1;

    static const std::vector<const char*>& rulesKeys();
    static const std::vector<const char*>& rulesKeysFor(const State& s);

    // "river" gives blood river, any other variant blood battle, none keeps the mode.
    static int startMode(const MiniGameContext& context, int current);
    static int nextMode(int mode) { return mode == kRiver ? kBattle : kRiver; }
    static const char* modeKey(int mode) {
        return mode == kRiver ? "ui.mahjong_sc.title_blood_river" : "ui.mahjong_sc.title_blood_battle";
    }
    static bool modeLocked(const MiniGameContext& context) { return context.campaign; }
    // The context's target, else the scoring table's for a campaign, else the switch.
    static int matchTarget(const MiniGameContext& context, const MahjongSwitches& switches);

    static int ruleSetStep(State& s, bool autoplay);
    // The missing-suit buttons wait for seat 0: the keys reach them too.
    static bool choosing(const State& s) { return mahjong::sc::declaring(s) && s.queSuit[0] < 0; }
    static std::string statusLine(const State& s);
    static std::string hintLine(const State& s);
    static std::string debugLine(const State& s);
    static std::string infoLine(const State& s);
    static std::string seatMark(const State& s, int seat);
    static void seatMarks(const State& s, MahjongSeatMarks& marks);
    static const mahjong::WinRecord* rowWin(const State& s, int seat);
    // Blood-battle winners left the hand and are tagged; blood-river winners stayed in.
    static bool rowWonTag(const State& s, int seat) { return seat >= 0 && seat < 4 && s.seatWon[seat]; }
    static bool compactRows(const State& s) { return s.wins.size() >= 2; }
    // Every win in one wrapped paragraph; the fan line only for a single win.
    static int resultRecords(const State& s) { return static_cast<int>(s.wins.size()); }
    static std::string resultParagraph(const State& s);
    // The records are joined by the Chinese full stop in every language.
    static constexpr const char* kParagraphJoiner = "\xE3\x80\x82";  // 。
    static bool fanLineShown(const State& s) { return s.wins.size() == 1; }
    // The row's name, points and tiles sit higher than the template's.
    static constexpr std::array<int, 3> kResultRowText{12, 34, 22};
    static std::string suitLabelText(int suit);
    static int suitMark(const State& s) { return s.queSuit[0]; }
    static void extraRegions(const State& s, std::vector<MahjongHitRegion>& out);
    static void handleRegion(State& s, const MahjongHitRegion& region);
    static const char* regionKey(int kind) { return kind == kDeclareSuit ? "ui.mahjong_sc.key.declare_void" : nullptr; }
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);

    static State startHand(std::uint32_t seed, int dealer, int, int round, const std::array<int, 4>& scores,
                           int mode) {
        State s = mahjong::sc::startHand(seed, dealer, scores, mode == kRiver);
        s.roundNumber = round;
        return s;
    }
    // The Sichuan end of a hand asks whether it ended early; here it never has.
    static bool playerChow(State&, int) { return false; }  // no chow in these rules
};

extern template class MahjongTableScreen<ScMahjongEngine>;
using MahjongScScreen = MahjongTableScreen<ScMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongScScreen(const MiniGameContext& context);

}  // namespace ui
