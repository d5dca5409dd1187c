#pragma once
// A mahjong table on screen, the one shape every rule set's screen takes: the
// player holds seat 0 against three computer seats over a session of hands,
// with the dice roll and deal animations, claim windows, kongs, flowers, a
// result panel with the fans of every win and a rules page. The session
// (dealer, wind, round, seeds, scores and target) is a MahjongSession; the
// hand belongs to the engine. A rule set fills in its part through the
// Engine adapter: its state type and engine calls, the view's geometry, the
// next-dealer and wind rules, the level target, the title and the rules page.
//
// Optional fill points (an adapter that leaves one out gets the national-
// standard behaviour):
// - static int matchTarget(const MiniGameContext&, const MahjongSwitches&):
//   the session goal instead of the lab list / context / level rule;
// - static constexpr bool kRoundPerHand: the round shown counts every hand;
// - static std::string infoSubtitle(const MahjongSession&): the line under the
//   wall count instead of the prevailing wind;
// - static std::string resultHeadline(const State&) and
//   static std::vector<std::string> resultLines(const State&): the result
//   panel's headline (unless the match is decided) and its win lines;
// - static constexpr const char* kDrawKey: the washout text of the status;
// - static constexpr bool kWinSoundOnAnyWin: "winSoft" whoever won;
// - static constexpr bool kNoFlowers: the seat panels show no flower count;
// - static constexpr bool kChowNumeralKeys: chow labels spell ranks with the
//   numeral keys ("ui.tractor.label.one", "ui.mahjong_sh.label.er" ...),
//   looked up in the language of the moment;
// - static int suitMark(const State&) and static int badgeMode(const State&)
//   with static std::string badgeText(const State&): the hand's suit frame and
//   the drawn tile's badge (none by default);
// - static void extraRegions(const State&, std::vector<MahjongHitRegion>&) and
//   static void handleRegion(State&, const MahjongHitRegion&): the rule set's
//   own action regions (kinds from FirstRuleSetKind) while the hand runs, added
//   after the common ones, and what they do;
// - static int wallLeft(const State&): the tiles left shown on the table
//   (default: the deck size less the tiles drawn from either end);
// - static int wallTail(const State&): the tiles shown missing at the wall's
//   end (default: the deck size less the wall's length);
// - static std::string infoSubtitleOf(const State&): the subtitle when it
//   depends on the hand (before infoSubtitle);
// - static std::string seatMark(const State&, int seat): a mark after a
//   seat's name and dealer mark;
// - static std::string tileName(int tile): the rule set's tile names in kong
//   labels and the ready-hand hint; static constexpr const char*
//   kCircleSuitKey: the circle suit's word in chow labels;
// - static bool autoDeclare(State&): autoplay's declaration on seat 0's own
//   turn, before its discard (true when it declared).
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_cycle.h"
#include "games/mahjong/common/mahjong_session.h"
#include "games/mahjong/common/mahjong_table_view.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

struct MahjongHitRegion {
    enum Kind : int {
        Win = 0,
        ConcealedKong = 1,
        AddedKong = 2,
        Pung = 3,
        Kong = 4,
        Chow = 5,
        Play = 6,
        Pass = 7,
        RobKong = 8,
        RobPass = 9,
        NextHand = 10,
        Exit = 12,
        // A rule set numbers the regions it adds itself (declare ting, choose
        // a missing suit, ...) from here on.
        FirstRuleSetKind = 32,
    };
    int kind = 0;
    int index = 0;
    SDL_Rect rect{0, 0, 0, 0};
    std::string label;
    bool disabled = false;
    std::uint32_t fill = 0;
};

// The switches a session reads; the screen fills them from OV_MAHJONG_*.
struct MahjongSwitches {
    int target = 0;        // above 0 replaces every other target
    bool autoplay = false; // seat 0 plays itself
    bool turbo = false;    // whole hands inside one frame, no animations
    int turboSteps = 900;
    int select = -1;       // preselected hand position on each own turn
    bool debugScore = false;
    int debugScoreValue = 0;
    bool rules = false;    // the rules page opens at every hand start
    // From <prefix>_TARGET, _AUTOPLAY, _TURBO, _TURBO_STEPS, _SELECT,
    // _DEBUG_SCORE and _RULES.
    static MahjongSwitches fromEnvironment(const std::string& prefix);
};

template <class Engine>
class MahjongTableScreen : public MiniGameScreen {
public:
    using State = typename Engine::State;
    explicit MahjongTableScreen(const MiniGameContext& context);
    MahjongTableScreen(const MiniGameContext& context, const MahjongSwitches& switches);
    ~MahjongTableScreen() override = default;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override;
    bool done() const override { return exitRequested_; }
    bool won() const override;
    std::string debugState() const override;

    // For tests and the lab.
    void setClockSource(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    const State& state() const { return state_; }
    State& mutableState() { return state_; }
    const mahjong::MahjongSession& session() const { return session_; }
    bool handOver() const { return handOver_; }
    bool rulesOpen() const { return rulesOpen_; }
    int screenPhase() const { return deal_.phase; }
    int selected() const { return selected_; }
    int focus() const { return focus_; }
    const std::vector<MahjongHitRegion>& regions() const { return regions_; }
    const MahjongTableView& view() const { return view_; }
    std::array<int, 2> shownDice() const { return deal_.shownDice; }

    // The hand cycle.
    void startHand();
    void advanceHand();
    void finishHand();
    bool aiStep();
    bool sessionOver() const;
    void layoutRegions();
    std::vector<MahjongHitRegion> buildRegions() const;
    void handleClick(const MahjongHitRegion& region);
    void clickDiscard(int x, int y);
    std::string chowOptionLabel(const std::pair<int, int>& option) const;
    static std::string rankNumeral(int rank);
    // The round shown on the table and in the status.
    int shownRound() const;
    std::string statusText() const;
    std::string hintText() const;
    std::string seatLabel(int seat) const;
    // Wall positions where a side begins, and the side holding a position.
    int wallSideStart(int side) const;
    int wallSideOf(int position) const;

private:
    bool ownTurn() const;
    bool claimWindow() const;
    // Ends the hand visibly, with one line, when automatic play cannot move it.
    void noteProgress(bool& stalled);
    std::string progressMark() const;
    void drawTitleBar(SDL_Renderer* r, TextCache& text, int w);
    void drawInfoPanel(SDL_Renderer* r, TextCache& text, std::array<int, 2> dice, int wallLeft);
    void drawActionButtons(SDL_Renderer* r, TextCache& text);
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);
    SDL_Rect toScreenRect(int x, int y, int w, int h) const { return view_.mapRect(x, y, w, h); }
    int scaleLength(int v) const { return view_.mapLength(v); }
    int fontSize(int n) const { return view_.fontSize(n); }

    MiniGameContext context_;
    MahjongSwitches switches_;
    MahjongTableView view_;
    State state_;
    mahjong::MahjongSession session_;
    FrameClock clock_;
    std::vector<MahjongHitRegion> regions_;
    SDL_Rect exitRect_{0, 0, 0, 0};
    SDL_Rect rulesRect_{0, 0, 0, 0};
    SDL_Rect restartRect_{0, 0, 0, 0};
    std::uint32_t aiDeadline_ = 0;
    mahjong::DealAnimation deal_;  // dice roll, deal, play
    std::vector<mahjong::Meld> emptyMelds_;
    std::vector<int> emptyFlowers_;
    bool handOver_ = false;
    bool exitRequested_ = false;
    bool rulesOpen_ = false;
    int exitFocus_ = 0;
    int selected_ = -1;
    int focus_ = -1;
    std::array<int, 4> riverSeen_{};
    int lastDiscardSeat_ = -1;
    int lastDiscardTile_ = -1;
    int apartTile_ = -1;
    int lastSeenDrawn_ = -2;
    mahjong::StallGuard stallGuard_;
    // Each seat's best winning tile, worked out once when the hand ends.
    using Hint = decltype(Engine::winningTileHint(std::declval<const State&>(), 0));
    std::array<Hint, 4> hints_{};
};


}  // namespace ui
