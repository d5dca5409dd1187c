#pragma once
// The guailuzi tables: the player at seat 0 with computer partners and
// opponents, six seats (DaGuaiLuZi) or four (ZhongGuaiLuZi). Both screens
// share one flow (GuailuziTableScreen): rounds at a shared level, the
// player's return of a received tribute, computer seats paced 650 ms apart
// (120 under autoplay) through the shared turn driver, the round-over and
// match-over panels and the rules page. What the tables differ in (seat
// names, the table drawing, the team-finish message, three rules texts) is
// left to the two screens.
//
// Switches (OV_DGL_* here, OV_ZGL_* on the four-seat table): SEED, AUTO,
// RULES, SHOT, PAD_SCRIPT, FOCUS_PROBE read at init (SEED at construction);
// AUTO_STEPS, AUTO_STOP_ROUND, AUTO_STOP_TRIBUTE and NO_TOAST at each use.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "games/cards/guailuzi/daguailuzi_game.h"
#include "games/cards/guailuzi/zhongguailuzi_game.h"
#include "minigame/turn_driver.h"
#include "services/i18n.h"

namespace ui {

// The hand: rows of 14 cards 60 apart centred on x 439 from top 546, 79
// between rows; a selected card rises 14.
int guailuziHandLeft(int index, int count);
int guailuziHandTop(int index, bool selected);
// A six-seat opponent's backs: at most 8, 10 apart, centred on `centre`.
std::vector<int> daguailuziBackLefts(int centre, int cards);
// The faces of a pile centred on `centre` inside a slot `width` wide.
std::vector<int> daguailuziPileLefts(int centre, int width, int cards);
// A four-seat seat's backs (at most 8) and last play, anchored at x.
std::vector<int> zhongguailuziBackLefts(int x, int cards, cards::Anchor anchor);
std::vector<int> zhongguailuziPileLefts(int x, int cards, cards::Anchor anchor);
// The ink of a card face: the small joker black, the big one red.
std::uint32_t guailuziCardInk(int id);
// "ui.daguailuzi.label.single_tribute" / "double_tribute" / "action.no_tribute".
std::string guailuziTributeKindLabel(int tributeCount);

// What the screen reads of the last round, whichever table it was.
struct GuailuziRoundView {
    int firstSeat = -1;
    int partnerSeat = -1;
    int partnerPlace = 0;
    int tributeCount = 0;
    bool levelUp = false;
    int levelAfter = 2;
    bool autoRanked = false;
    std::vector<int> autoRankedSeats;
};

class GuailuziTableScreen : public ClimbingTableScreen {
public:
    struct Names {
        const char* tag;          // "dgl": log lines "[dgl-...]"
        const char* envPrefix;    // "OV_DGL_"
        const char* errorPrefix;  // "ui.daguailuzi.error"
        const char* gameId;  // the factory id: the title is its catalogue name
        int seats;
        // The game's own rules sections (2, 10 and 12): the setup, the
        // round's end and the ranking with its tributes.
        std::array<const char*, 3> ruleKeys;
    };

    GuailuziTableScreen(const MiniGameContext& context, const Names& names);
    // The turn driver holds this screen's clock and callbacks.
    GuailuziTableScreen(const GuailuziTableScreen&) = delete;
    GuailuziTableScreen& operator=(const GuailuziTableScreen&) = delete;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    void humanPlay() override;
    void humanPass() override;
    void hint() override { showHint(); }
    void showHint();
    void returnTribute();
    void moveFocus(int dx);
    void selectFocused(bool up);
    // The card under the point (the card drawn last first), moving the focus
    // there; -1 when none.
    int hitHandCard(int x, int y);
    // One computer action now, without waiting for its time.
    void aiStep();

    std::string statusText() const;
    std::string roundStartText() const;
    // The round-over panel's line on the first seat out and its partner's place.
    std::string roundOverPartnerLine() const;
    virtual std::string seatLabel(int seat) const = 0;
    virtual std::string placeLabel(int place) const = 0;
    virtual std::string seatStatusLine(int seat) const = 0;

    // Read access for tests.
    int phase() const { return phase_; }
    int focus() const { return cursor_; }
    void setFocusForTests(int focus) { cursor_ = focus; }
    int overlayFocus() const { return resultFocus_; }
    int aiLevel() const { return aiLevel_; }
    std::uint32_t seed() const { return seed_; }
    bool autoPlay() const { return autoPlay_; }
    std::uint32_t aiDueAt() const { return driver_.dueAt(); }
    const std::vector<int>& pile(int seat) const { return piles_[static_cast<size_t>(seat)]; }
    bool passed(int seat) const { return passed_[static_cast<size_t>(seat)]; }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }
    // The message ends this many ms after it is shown.
    static constexpr std::uint32_t kToastMs = 1800;
    static constexpr std::uint32_t kAiDelayMs = 650;
    static constexpr std::uint32_t kAutoDelayMs = 120;

    // The engine's state, whichever table.
    virtual int level() const = 0;
    virtual int roundNumber() const = 0;
    virtual int roundStarter() const = 0;
    virtual int turn() const = 0;
    virtual const daguailuzi::Seat& seatAt(int seat) const = 0;
    virtual const guailuzi::Combo& tableCombo() const = 0;
    virtual bool matchOver() const = 0;
    virtual int winnerTeam() const = 0;
    virtual const std::vector<daguailuzi::TributeRecord>& tributes() const = 0;
    virtual bool tributePending() const = 0;
    virtual int pendingGiver() const = 0;
    virtual int pendingReceiver() const = 0;
    virtual int pendingCard() const = 0;
    virtual GuailuziRoundView lastRound() const = 0;

protected:
    // The engine's operations, whichever table.
    virtual void engineNewGame(std::uint32_t seed) = 0;
    virtual bool engineNextRound() = 0;
    virtual daguailuzi::PlayResult enginePlay(int seat, const std::vector<int>& cards) = 0;
    virtual daguailuzi::PlayResult enginePass(int seat) = 0;
    virtual daguailuzi::ReturnResult engineReturn(int card) = 0;
    virtual std::vector<int> engineChoose(int seat, int aiLevel) const = 0;
    virtual std::vector<int> engineHint() const = 0;
    virtual guailuzi::Combo engineAnalyze(const std::vector<int>& cards) const = 0;
    virtual std::string engineResultKey() const = 0;

    // The toast of a play that ended the round with the other seats ranked
    // by the engine; empty for none.
    virtual std::string teamFinishText(int seat, const daguailuzi::PlayResult& result) const = 0;
    // The fifth line of the round-over panel; empty for none.
    virtual std::string roundOverRankLine() const = 0;
    virtual void drawTable(SDL_Renderer* r, TextCache& text) = 0;

    // Shared drawing.
    void drawFace(SDL_Renderer* r, TextCache& text, int id, int x, int y, bool selected) const;
    void drawOwnPile(SDL_Renderer* r, TextCache& text);
    void drawTipLine(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawSidePanel(SDL_Renderer* r, TextCache& text);
    void drawOverlayFrame(SDL_Renderer* r, TextCache& text, int w, int h, const std::string& leftLabel);
    void drawRoundOver(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawMatchOver(SDL_Renderer* r, TextCache& text, int w, int h);
    void drawRules(SDL_Renderer* r, TextCache& text, int w, int h);
    int handSize() const { return static_cast<int>(seatAt(0).hand.size()); }
    bool focusOnHand() const { return cursor_ >= 0 && cursor_ < handSize(); }

    std::array<std::vector<int>, 6> piles_;
    std::array<bool, 6> passed_{};

private:
    TurnDriver<std::vector<int>>::Rules driverRules();
    const char* env(const char* name) const;
    void toast(const std::string& text);
    void toastKey(const char* key) { toast(lookupText(key)); }
    void refuseWith(const char* key);
    void startMatch();
    void startNextRound();
    void armAiTimer();
    void clearTrick();
    // The seat to act when a computer seat may act now, else -1.
    int computerSeatToAct() const;
    std::string seatPlay(int seat, const std::vector<int>& cards);
    std::string seatPass(int seat);
    void applyResult(int seat, const daguailuzi::PlayResult& result);
    void runAutoPlay();
    void runPadScript(const std::string& script);
    void printFocusProbe();
    void buildKeys();
    void onTableTap(const input::Event& e);
    void onOverlayTap(const input::Event& e);
    void pickOverlay(int button);

    Names names_;
    std::uint32_t seed_ = 0;
    int phase_ = 0;
    int aiLevel_ = 2;
    bool autoPlay_ = false;
    bool autoReported_ = false;
    FrameClock clock_;
    TurnDriver<std::vector<int>> driver_;
    KeyTable playKeys_;
    KeyTable overlayKeys_;
};

// The engine side of a table screen for one engine. The calls that take the
// game record reach its engine through the record's namespace; the three that
// take none are its parameters.
template <class Game, auto NewGame, auto HintPlay, auto AnalyzeCombo>
class GuailuziScreenOf : public GuailuziTableScreen {
public:
    using GuailuziTableScreen::GuailuziTableScreen;

    const Game& game() const { return game_; }
    Game& gameForTests() { return game_; }

    int level() const override { return game_.level; }
    int roundNumber() const override { return game_.roundNumber; }
    int roundStarter() const override { return game_.roundStarter; }
    int turn() const override { return game_.turn; }
    const daguailuzi::Seat& seatAt(int seat) const override { return game_.seats[static_cast<size_t>(seat)]; }
    const guailuzi::Combo& tableCombo() const override { return game_.tableCombo; }
    bool matchOver() const override { return game_.matchOver; }
    int winnerTeam() const override { return game_.winnerTeam; }
    const std::vector<daguailuzi::TributeRecord>& tributes() const override { return game_.tributes; }
    bool tributePending() const override { return game_.tributePending; }
    int pendingGiver() const override { return game_.pendingGiver; }
    int pendingReceiver() const override { return game_.pendingReceiver; }
    int pendingCard() const override { return game_.pendingCard; }
    GuailuziRoundView lastRound() const override {
        const auto& r = game_.lastResult;
        return {r.firstSeat, r.partnerSeat, r.partnerPlace, r.tributeCount,
                r.levelUp,   r.levelAfter,  r.autoRanked,   r.autoRankedSeats};
    }

protected:
    void engineNewGame(std::uint32_t seed) override { game_ = NewGame(seed, 0, 0); }
    bool engineNextRound() override { return nextRound(game_, std::nullopt); }
    daguailuzi::PlayResult enginePlay(int seat, const std::vector<int>& cards) override {
        return playCards(game_, seat, cards);
    }
    daguailuzi::PlayResult enginePass(int seat) override { return pass(game_, seat); }
    daguailuzi::ReturnResult engineReturn(int card) override { return giveTributeCard(game_, card); }
    std::vector<int> engineChoose(int seat, int aiLevel) const override {
        return aiChoosePlay(game_, seat, aiLevel);
    }
    std::vector<int> engineHint() const override {
        std::optional<guailuzi::Combo> current;
        if (game_.tableCombo.kind != guailuzi::kNone) current = game_.tableCombo;
        return HintPlay(game_.seats[0].hand, current, game_.level);
    }
    guailuzi::Combo engineAnalyze(const std::vector<int>& cards) const override {
        return AnalyzeCombo(cards, game_.level);
    }
    std::string engineResultKey() const override { return resultKey(game_); }

    Game game_;
};

class DaGuaiLuZiScreen : public GuailuziScreenOf<daguailuzi::Game, daguailuzi::newGame, daguailuzi::hintPlay,
                                                 daguailuzi::analyzeCombo> {
public:
    explicit DaGuaiLuZiScreen(const MiniGameContext& context);

    std::string seatLabel(int seat) const override;
    std::string placeLabel(int place) const override;
    std::string seatStatusLine(int seat) const override;

protected:
    std::string teamFinishText(int seat, const daguailuzi::PlayResult& result) const override;
    std::string roundOverRankLine() const override;
    void drawTable(SDL_Renderer* r, TextCache& text) override;

private:
    void drawOpponentPile(SDL_Renderer* r, TextCache& text, int seat, int cx, int top, int width);
};

}  // namespace ui
