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
// - static int suitMark(const State&) and static int badgeMode(const State&)
//   with static std::string badgeText(const State&): the hand's suit frame and
//   the drawn tile's badge (none by default);
// - static void extraRegions(const State&, std::vector<MahjongHitRegion>&) and
//   static void handleRegion(State&, const MahjongHitRegion&): the rule set's
//   own action regions (kinds from FirstRuleSetKind) while the hand runs, added
//   after the common ones, and what they do;
// - static int wallLeft(const State&): the tiles left shown on the table
//   (default: the deck size less the tiles drawn from either end);
// - static constexpr int kDealBlocks: the deal is shown in that many blocks of
//   four tiles to every seat, then the dealer's last tile (stepBlockDealAnimation);
// - static constexpr const char* kDealKey: the status line while dealing;
// - static constexpr const char* kSelfDrawWinKey: the win button's label on
//   the own turn;
// - static constexpr const char* kClaimWinKey: the win button's label in a
//   claim window;
// - static constexpr const char* kTingKey: the hint line's template for the
//   waiting tiles ({p0} their names);
// - static std::string resultRowScore(const State&, int seat, const mahjong::TileHint&):
//   the right-hand text of a seat's result row (default: its fans or "not
//   formed");
// - static std::vector<MahjongResultStrip> resultStrips(const State&, int seat)
//   with static constexpr int kResultStripWidth: a seat's result row shows
//   these strips of small tiles instead of the one strip of hand, melds and
//   flowers, spaced by mahjongStripStep over that width;
// - static constexpr int kStartingScore: every seat's points when the session
//   begins; without a target the player has won while above them;
// - static constexpr bool kPlayAlwaysShown: the discard button stands on every
//   own turn, after the rule set's own regions, greyed until a tile is chosen;
// - static std::string kongLabel(const State&, const mahjong::KongOption&):
//   the label of an own-turn kong button (default: the concealed or added
//   kong text and the tile's name);
// - static std::string resultFanLine(const State&): the result panel's fan
//   line; static bool fanLineShown(const State&): whether it is drawn
//   (default: whenever there is a winner record); static constexpr bool
//   kNoWonMark: its winner row carries no won mark;
// - static int resultRecords(const State&) with static std::string
//   resultParagraph(const State&): the winner records of the hand and their
//   texts as one paragraph, wrapped to the panel (smaller with several
//   records) in place of the win lines; static constexpr const char*
//   kParagraphJoiner: the mark joining the records, the same in every
//   language;
// - static constexpr std::array<int, 3> kResultRowText: where a result row's
//   name, points and tiles stand below its top (default 14, 42, 28);
// - static std::string resultNameMarks(const State&, int seat): what follows
//   a result row's name and dealer mark, in place of the won mark;
// - struct Carry with static void carryOver(Carry&, const State& finished) and
//   static State startHand(seed, dealer, wind, round, scores, const Carry&):
//   counters the rule set hands from one hand to the next (a restart deals
//   with the same ones);
// - static int nextDealer(const State&, int dealer): the next hand's dealer
//   from the ended hand, where the rule needs more than its winner and
//   washout (default: sessionRules().nextDealer);
// - static MahjongSeatWin seatWin(const State&, int seat): a result row's
//   win, where several seats may win one hand (default: the hand result's
//   winner);
// - a play mode the title bar switches: static int startMode(const
//   MiniGameContext&, int current), static int nextMode(int),
//   static const char* modeKey(int), static bool modeLocked(const
//   MiniGameContext&) (a plain title then), and startHand taking the mode as
//   its last argument. The switch deals the hand again in the other mode; it
//   is ignored while the result panel is up, as restart is;
// - static int ruleSetStep(State&, bool autoplay): a step the rule set owes
//   before the common ones (a declaration seat 0 makes first): -1 not now,
//   0 waiting for the player, 1 acted;
// - static std::string statusLine(const State&), hintLine(const State&),
//   debugLine(const State&) and infoLine(const State&): texts that replace
//   the common status, hint, debug state and information line when not
//   empty;
// - static std::string seatMark(const State&, int seat): a mark after a
//   seat's name and dealer mark;
// - static void seatMarks(const State&, SeatMarks&): missing suits, won
//   seats, revealed hands and winning tiles for the seat panels;
// - static const mahjong::WinRecord* rowWin(const State&, int seat): the win
//   a result row shows (several seats may have won; default the one result's),
//   and static bool rowWonTag(const State&, int seat): whether its name
//   carries the won tag (default: every winner's row);
// - static bool compactRows(const State&): the result rows 88 apart with
//   smaller tiles (several winners);
// - static const std::vector<const char*>& rulesKeysFor(const State&): the
//   rules page of the hand in play instead of rulesKeys();
// - static bool autoDeclare(State&): autoplay's declaration on seat 0's own
//   turn, tried before its win and discard (true when it acted);
// - static bool selectionLocked(const State&): Left/Right keep the selected
//   hand tile (a hand fixed by a declaration);
// - static std::string statusSuffix(const State&) and hintSuffix(const
//   State&): texts appended to the status line in play, and to the hint line
//   of a claim or to seat 0's label on its own turn (before the waits);
// - static constexpr bool kResultWithoutFlowers: the one strip of a result
//   row leaves the flowers out;
// - static int wallTail(const State&): the tiles shown missing at the wall's
//   end (default: the deck size less the wall's length);
// - static std::string tileName(int tile): the rule set's tile names in kong
//   labels and the ready-hand hint; static constexpr const char*
//   kCircleSuitKey and kBambooSuitKey: the circle and bamboo suits' words
//   in chow labels;
// - static constexpr int kTilesOffWall: tiles the rule set sets aside at the
//   deal (a bao tile, a dead wall), left out of the count while dealing;
// - static const char* regionKey(int kind): the words the key hint gives a
//   rule-set region the confirm key would press (default: "Press");
// - static bool choosing(const State&): seat 0 is to choose among the rule
//   set's own buttons outside its turn (a declaration): the arrows move the
//   focus over them and the confirm key presses the focused one.
// The game id the title bar names is Engine::kGameId, or
// Engine::gameId(context) where one rule set serves several ids.
// A screen that derives from the template may also override ownText (the
// text cache of the title bar, buttons, rules page and result panel),
// drawTitleExtras (its own title-bar buttons) and titleExtrasRect (where
// they stand, so the title-bar texts keep clear of them).
//
// Keys: one key table per mode (the hand in play, the result panel, the rules
// page). The screen's input goes through the table of the moment and the
// hint line, the result panel's footer and the rules page's footer are made
// from the same tables.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_cycle.h"
#include "games/mahjong/common/mahjong_session.h"
#include "games/mahjong/common/mahjong_table_view.h"
#include "games/mahjong/common/rule_set_table.h"
#include "app/key_table.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

namespace mahjong_screen_detail {

struct NoCarry {};
template <class Engine>
struct CarryOf {
    using type = NoCarry;
};
template <class Engine>
    requires requires { typename Engine::Carry; }
struct CarryOf<Engine> {
    using type = typename Engine::Carry;
};

}  // namespace mahjong_screen_detail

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

// The most hand steps one turbo frame runs.
inline constexpr int kMaxTurboSteps = 100000;

// One row of small tiles in a seat's result row: `top` is its logical offset
// below the row's top; marked tiles get the outline.
struct MahjongResultStrip {
    std::vector<int> tiles;
    std::vector<bool> marks;  // as long as tiles
    int top = 28;
};

// Logical spacing of n tiles 38 wide in a strip `width` long: 40 while they
// fit, else squeezed to fit, never below 30 (a long strip then runs past).
inline int mahjongStripStep(int n, int width) {
    if (n <= 1 || 40 * n - 2 <= width) return 40;
    const int step = (width - 38) / (n - 1);
    return step < 30 ? 30 : step;
}

// One seat's row on the result panel: whether it won, its fan count, the
// tile it won on and how, and whether its name carries the win mark.
struct MahjongSeatWin {
    bool won = false;
    int fanTotal = 0;
    int tile = -1;
    bool selfDrawn = false;
    bool nameMark = true;
};

// What the seat panels may mark per seat (see MahjongTableView::SeatPanel).
struct MahjongSeatMarks {
    std::array<int, 4> queSuits{-1, -1, -1, -1};
    std::array<bool, 4> won{};
    std::array<bool, 4> revealed{};
    std::array<int, 4> wonTiles{-1, -1, -1, -1};
};

// A result row's two strips where the flowers have their own: the hand (the
// winning tile marked in it and, after a win on a discard, appended marked)
// followed by the melds at top 8, and the flowers at top 56.
inline std::vector<MahjongResultStrip> mahjongHandAndFlowerStrips(const std::vector<int>& hand,
                                                                  const std::vector<mahjong::Meld>& melds,
                                                                  const std::vector<int>& flowers, bool won,
                                                                  int winTile, bool selfDrawn) {
    std::vector<MahjongResultStrip> strips(2);
    MahjongResultStrip& a = strips[0];
    a.top = 8;
    a.tiles = hand;
    a.marks.assign(a.tiles.size(), false);
    if (won) {
        for (std::size_t k = 0; k < a.tiles.size(); ++k)
            if (a.tiles[k] == winTile) {
                a.marks[k] = true;
                break;
            }
        if (!selfDrawn && winTile >= 0) {
            a.tiles.push_back(winTile);
            a.marks.push_back(true);
        }
    }
    for (const auto& meld : melds) {
        a.tiles.insert(a.tiles.end(), meld.tiles.begin(), meld.tiles.end());
        a.marks.insert(a.marks.end(), meld.tiles.size(), false);
    }
    MahjongResultStrip& b = strips[1];
    b.top = 56;
    b.tiles = flowers;
    b.marks.assign(b.tiles.size(), false);
    return strips;
}

// The wall the view draws: the sides and deck of the rule set's row.
inline void useRuleSetWall(MahjongTableView& view, std::string_view code) {
    const mahjong::TableDescription& table = mahjong::ruleSetTable(code);
    view.wallStacks = table.stacksPerSide;
    view.deckSize = mahjong::deckSize(table.deck);
}

// The switches a session reads; the screen fills them from OV_MAHJONG_*.
struct MahjongSwitches {
    int target = 0;        // above 0 replaces every other target
    bool autoplay = false; // seat 0 plays itself
    bool turbo = false;    // whole hands inside one frame, no animations
    int turboSteps = 900;
    int select = -1;       // preselected hand position on each own turn (none when outside the hand)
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
    // The key tables act on this screen.
    MahjongTableScreen(const MahjongTableScreen&) = delete;
    MahjongTableScreen& operator=(const MahjongTableScreen&) = delete;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override;
    bool done() const override { return exitRequested_; }
    bool won() const override;
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    // For tests and the lab.
    void setClockSource(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    const State& state() const { return state_; }
    State& mutableState() { return state_; }
    const mahjong::MahjongSession& session() const { return session_; }
    int mode() const { return mode_; }
    bool handOver() const { return handOver_; }
    bool rulesOpen() const { return rulesOpen_; }
    int screenPhase() const { return deal_.phase; }
    int selected() const { return selected_; }
    int focus() const { return focus_; }
    int exitFocus() const { return exitFocus_; }
    const std::vector<MahjongHitRegion>& regions() const { return regions_; }
    const MahjongTableView& view() const { return view_; }
    std::array<int, 2> shownDice() const { return deal_.shownDice; }
    SDL_Rect modeRect() const { return modeRect_; }
    // The tiles-left figure of the info panel: while dealing, the deck less
    // the tiles shown; in play, less the live draws and the tiles taken from
    // the wall's end.
    int tilesLeftShown() const;

    // The hand cycle.
    void startHand();
    void advanceHand();
    void finishHand();
    bool aiStep();
    bool sessionOver() const;
    bool matchDecided() const;
    void layoutRegions();
    std::vector<MahjongHitRegion> buildRegions() const;
    void handleClick(const MahjongHitRegion& region);
    void clickDiscard(int x, int y);
    // "吃二三条", "Chow 2-3 bamboo": the ranks and the suit of a chow option.
    std::string chowOptionLabel(const std::pair<int, int>& option) const;
    // A rank's numeral in the language of the moment.
    static std::string rankNumeral(int rank);
    // The round shown on the table and in the status.
    int shownRound() const;
    std::string statusText() const;
    // What the hint line says besides the keys: whose turn it is, the rule
    // set's own hints.
    std::string hintText() const;
    // What seat 0's label adds on its own turn: the ready tiles and the rule
    // set's notes.
    std::string seatNote() const;
    // The hint line: hintText, then the key hint of the moment.
    std::string hintLine() const;
    // The region the confirm key (or Enter, which passes first) would press
    // now; -1 for none.
    int confirmTarget(bool enter) const;
    // The name of the game in the title bar.
    std::string gameId() const;
    // A seat's name, dealer mark, the rule set's mark (unless `withMark` is
    // false) and points.
    std::string seatLabel(int seat, bool withMark = true) const;
    // The player's score in the title bar: the match's score after the last
    // settled hand; a rule set whose kong money is paid at once
    // (kTitleShowsRunningScore) shows the running score of the seat label
    // during a hand instead. A riichi deposit leaves the title as it was.
    int shownScore() const {
        if constexpr (requires { Engine::kTitleShowsRunningScore; })
            if (Engine::kTitleShowsRunningScore && !handOver_) return state_.scores[0];
        return session_.scores[0];
    }
    // Wall positions where a side begins, and the side holding a position.
    int wallSideStart(int side) const;
    int wallSideOf(int position) const;

protected:
    // The text cache for the title bar, the action buttons, the rules page and
    // the result panel; the table itself is drawn with the one render gets.
    virtual TextCache& ownText(TextCache& given) { return given; }
    // Extra title-bar buttons, drawn before the rules, restart and exit buttons.
    virtual void drawTitleExtras(SDL_Renderer*, TextCache&) {}
    // The screen rectangle of the extra title-bar buttons; empty for none.
    virtual SDL_Rect titleExtrasRect() const { return SDL_Rect{0, 0, 0, 0}; }

private:
    void buildKeys();
    const KeyTable& keys() const { return rulesOpen_ ? rulesKeys_ : handOver_ ? resultKeys_ : playKeys_; }
    // What the keys do.
    void tapAt(int x, int y);
    void pressTarget(bool enter);
    void moveOnTable(int dx, int dy);
    void moveOnResult(int dx, int dy);
    // Indexes of the enabled regions Move may focus (all but Play).
    std::vector<int> focusCandidates() const;
    // Left/Right move the selection over seat 0's hand now.
    bool handSelectable() const;
    // The text key of the words the key hint gives a region.
    const char* regionWordsKey(const MahjongHitRegion& region) const;
    bool ownTurn() const;
    bool claimWindow() const;
    // Seat 0 chooses among the rule set's own buttons (Engine::choosing).
    bool choosing() const;
    bool modeSwitchable() const;
    // The logical x where the title bar's buttons begin.
    int titleButtonsLeft() const;
    // Tiles of seat 0's hand a selection may point at.
    int handTileCount() const { return static_cast<int>(state_.hands[0].size()); }
    // Ends the hand visibly, with one line, when automatic play cannot move it.
    void noteProgress(bool& stalled);
    std::string progressMark() const;
    // Whether the seat won the ended hand, and the value of its win.
    // A result row's win (several seats may win one hand).
    MahjongSeatWin seatRow(int seat) const;
    bool seatWon(int seat) const;
    void drawTitleBar(SDL_Renderer* r, TextCache& text, int w);
    void drawInfoPanel(SDL_Renderer* r, TextCache& text, std::array<int, 2> dice, int wallLeft);
    void drawActionButtons(SDL_Renderer* r, TextCache& text);
    void drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawResultStrip(SDL_Renderer* r, TextCache& text, const MahjongResultStrip& strip, int left, int y,
                         int width);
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
    SDL_Rect modeRect_{0, 0, 0, 0};
    int mode_ = 0;  // the rule-set mode, where the rule set has modes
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
    // Each seat's winning hint (its rule set's first or best tile), worked out
    // once when the hand ends.
    std::array<mahjong::TileHint, 4> hints_{};
    typename mahjong_screen_detail::CarryOf<Engine>::type carry_{};
    KeyTable playKeys_, resultKeys_, rulesKeys_;
};


}  // namespace ui
