#pragma once
// Shanghai mahjong on screen, game id "mahjong_sh" (and "mahjong_sh_qm",
// "mahjong_sh_qhp" for a life's challenge): the shared mahjong table screen
// over the Shanghai engine, with its two rule sets behind a title-bar button
// outside a campaign, the knock button and badge, and a result panel that
// shows flower counts, multipliers, the cap and contracts.
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/sh/sh_rules.h"

namespace ui {

// The session goal: the request's target when above 0; else, in a campaign
// with rules, the scoring table of the rule set at the route position; else
// the environment's target (0 or less: no goal).
int shanghaiTarget(const MiniGameContext& context, int knockMode, int environmentTarget);
// 0 ("qhp") only for exactly that variant; every other variant knocks.
int shanghaiMode(const std::string& variant);
// A fan list by its tags: "mult" as " ×n", "flowerBonus" as " +n", any other
// tag with " n" when n is above 0; entries joined by " · ".
std::string shanghaiFanList(const std::vector<mahjong::FanEntry>& fans);
// The score part of a winner line: "F13 ×8" (and the cap label) under the
// knock rules, the base fan and its unit under the other rules.
std::string shanghaiScoreText(const mahjong::sh::WinRecord& record, int knockMode);

// What the Shanghai rules put into the shared table screen: 14-tile hands of
// 62 x 78, the 144-tile wall in stacks of 23 and 13.
struct ShMahjongEngine : MahjongRegionalEngine<ShMahjongEngine, mahjong::sh::TableState> {
    // "mahjong_sh" in the lab, "mahjong_sh_qm" or "mahjong_sh_qhp" as a challenge.
    static std::string gameId(const MiniGameContext& context) {
        return context.variant.empty() ? std::string("mahjong_sh") : "mahjong_sh_" + context.variant;
    }
    static constexpr const char* kDrawKey = "ui.mahjong_sh.status.huangzhuang_short";
    static constexpr const char* kTableCode = "sh";
    // The dealer keeps the deal after a washout or a win of its own; the
    // prevailing wind plays no part.
    static constexpr auto kNextDealer = &mahjong::gd::nextDealer;
    static constexpr bool kNoFlowers = false;  // the seat panels count the flowers
    static constexpr const char* kBambooSuitKey = "ui.mahjong_sh.label.suo";

    static const std::vector<const char*>& rulesKeys();
    static std::vector<const char*> rulesKeysFor(const State& s);
    static int matchTarget(const MiniGameContext& context, const MahjongSwitches& switches) {
        return shanghaiTarget(context, shanghaiMode(context.variant), switches.target);
    }
    static int startMode(const MiniGameContext& context, int) { return shanghaiMode(context.variant); }
    static bool modeLocked(const MiniGameContext& context) { return context.campaign; }
    static int nextMode(int mode) { return mode == mahjong::sh::kModeQhp ? mahjong::sh::kModeQm : mahjong::sh::kModeQhp; }
    static const char* modeKey(int mode) {
        return mode == mahjong::sh::kModeQhp ? "ui.mahjong_sh.label.qinghunpeng" : "ui.mahjong_sh.title_kema";
    }
    static std::string infoLine(const State& s);
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);
    static std::string resultFanLine(const State& s);
    // Hand and melds, then the flowers (the dragons among them under the knock rules).
    static constexpr int kResultStripWidth = 920;
    static std::vector<MahjongResultStrip> resultStrips(const State& s, int seat);
    static std::string resultRowScore(const State& s, int seat, const mahjong::TileHint& hint);
    static int badgeMode(const State& s);
    static std::string badgeText(const State& s);
    static void extraRegions(const State& s, std::vector<MahjongHitRegion>& out);
    static void handleRegion(State& s, const MahjongHitRegion& region);
    static const char* regionKey(int kind);
    static std::string statusSuffix(const State& s);
    static std::string hintSuffix(const State& s);
    static std::string seatMark(const State& s, int seat);
    // A result row's name: the knock mark, then the win mark of a winner.
    static std::string resultNameMarks(const State& s, int seat);
    static bool selectionLocked(const State& s) {
        return s.knockMode != mahjong::sh::kModeQhp && s.knocked[0];
    }
    static bool autoDeclare(State& s) {
        return mahjong::sh::canKnock(s) && mahjong::sh::playerDeclareTing(s);
    }

    static State startHand(std::uint32_t seed, int dealer, int, int round, const std::array<int, 4>& scores,
                           int mode) {
        State s = mahjong::sh::startHand(seed, dealer, scores, mode);
        s.roundNumber = round;
        return s;
    }
};

// The knock button among the action regions.
inline constexpr int kShKnockRegion = MahjongHitRegion::FirstRuleSetKind;

extern template class MahjongTableScreen<ShMahjongEngine>;
using MahjongShScreen = MahjongTableScreen<ShMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongShScreen(const MiniGameContext& context);

}  // namespace ui
