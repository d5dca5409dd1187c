#pragma once
// The FreeCell table: picks and moves by tap, keys or pad, cards going home
// by themselves 90 ms apart, a cascading win animation and a result panel
// that deals again after 2400 ms.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "games/cards/card_draw.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/card_utils.h"
#include "games/cards/solitaire/freecell_game.h"
#include "minigame/minigame_draw.h"

namespace ui {

class FreeCellScreen : public CardTableScreen {
public:
    struct FlyingCard {
        int card = 0;
        int place = 0;
        float startX = 0, startY = 0;
        float endX = 0, restX = 0, restY = 540;
        std::uint32_t startTime = 0;
        std::vector<std::pair<float, float>> trail;
    };

    explicit FreeCellScreen(const MiniGameContext& context);
    ~FreeCellScreen() override;

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    bool continuous() const override;
    void render(SDL_Renderer* renderer, TextCache& text, int w, int h) override;
    void onEvent(const input::Event& event) override;
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    void setClockForTests(std::function<std::uint32_t()> clock) { clock_ = std::move(clock); }
    const freecell::State& game() const { return game_; }
    int phase() const { return phase_; }
    int focus() const { return focus_; }
    std::uint32_t baseSeed() const { return baseSeed_; }
    int dealCount() const { return dealCount_; }
    bool resultShown() const { return resultShown_; }
    std::uint32_t animationEnd() const { return animationEnd_; }
    const std::vector<FlyingCard>& flyingCards() const { return flying_; }
    // The seed of deal k (0 = the first): k x 7919 + base seed in 32 bits,
    // 1 where that sum is 0.
    static std::uint32_t dealSeed(std::uint32_t base, int k);
    std::string statusText() const;
    // Installs a position (tests build near-won tables with it), with an
    // automatic step due 90 ms later as after a deal.
    void setGameForTests(const freecell::State& s);

    void newDeal();
    void tapCard(int column, int j);
    void tapSlot(const std::string& kind, int index);
    bool isValidRun(int column, int start) const;

private:
    std::uint32_t ticks() const;
    void buildKeys();
    // Whether Confirm on the focused place would pick, drop or move a card.
    bool focusActs() const;
    void confirmFocus();
    void tapTable(const input::Event& e);
    void afterMove();
    void startWin(std::uint32_t now);
    void buildWinAnimation(std::uint32_t t0);
    void hitTest(int x, int y);
    void drawSlot(SDL_Renderer* r, int x, int y) const;
    void drawBodyGlyph(SDL_Renderer* r, TextCache& text, int card, int x, int y) const;
    void drawWin(SDL_Renderer* r, TextCache& text, std::uint32_t now) const;

    // One drawn card body a card id for the win animation, made on first use
    // so a frame of a thousand cards copies textures instead of redrawing.
    SDL_Texture* animationCard(SDL_Renderer* r, TextCache& text, int card) const;
    void dropAnimationCards() const;
    mutable std::vector<SDL_Texture*> cardTextures_;
    mutable SDL_Renderer* cardTexturesFor_ = nullptr;

    KeyTable playKeys_;
    KeyTable resultKeys_;
    KeyTable animationKeys_;  // the win animation takes no input
    KeyTable rulesKeys_;
    std::function<std::uint32_t()> clock_;
    std::uint32_t baseSeed_ = 0;
    freecell::State game_;
    int phase_ = 0;
    int focus_ = 0;
    std::vector<FlyingCard> flying_;
    std::uint32_t animationEnd_ = 0;
    std::uint32_t resultTime_ = 0;
    bool resultShown_ = false;
    int dealCount_ = 0;
    std::uint32_t nextAuto_ = 0;
    std::uint32_t winTime_ = 0;
    bool autoFinish_ = false;
    CachedLayer tableLayer_;  // cells, foundations and columns between moves
};

std::unique_ptr<MiniGameScreen> makeFreeCellScreen(const MiniGameContext& context);

// The size of the cards and the colours the solitaire tables share.
namespace solitaire_look {
inline constexpr int kCardW = 116;
inline constexpr int kCardH = 161;
inline constexpr std::uint32_t kBackground = 0xff161a1e;
inline constexpr std::uint32_t kSlotFill = 0xff242b30;
inline constexpr std::uint32_t kSlotLine = 0xff3a6a8b;  // rgb(139, 106, 58)
inline constexpr std::uint32_t kFocus = 0xffd7cd5a;
inline constexpr std::uint32_t kMuted = 0xff9eacb4;
inline constexpr std::uint32_t kLight = 0xffd2dce2;
inline constexpr std::uint32_t kGold = 0xff4fd5ff;
// The pace of the cards going home by themselves, and the automatic new deal.
inline constexpr std::uint32_t kStepMs = 90;
inline constexpr std::uint32_t kRedealMs = 2400;
inline bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }  // inclusive
// The ink of a single-deck card's face.
inline std::uint32_t inkOf(int card) { return cards::isRedSuit(card) ? cards::kCardRed : cards::kCardBlack; }
}  // namespace solitaire_look

// The solitaires' result panel over a dimmed table: congratulations, the
// status line of `statusKey`, the move count, the "again"/`endKey` buttons
// and under them the hint of the panel's keys.
void drawSolitaireResult(SDL_Renderer* r, TextCache& text, int w, int h, const char* statusKey, const char* endKey,
                         int moves, const KeyTable& keys);
// The same with a status line already translated.
void drawSolitaireResultText(SDL_Renderer* r, TextCache& text, int w, int h, const std::string& status,
                             const char* endKey, int moves, const KeyTable& keys);
// The panel's keys: a tap on "again" or on the end button; Confirm deals
// again, Back ends the game (named with `endKey`, the end button's words) and
// Start ends it unnamed.
void addSolitaireResultRows(KeyTable& keys, const std::function<void()>& again, const std::function<void()>& end,
                            const char* endKey);
// The rules overlay: one section, a line a key of `lineKeys` and then the
// `extra` lines, and the hint of the overlay's keys.
void drawSolitaireRules(SDL_Renderer* r, TextCache& text, int w, int h, std::initializer_list<const char*> lineKeys,
                        const KeyTable& keys, const std::vector<std::string>& extra = {});
// Where the solitaires draw the hint of their play keys: across the foot of
// the table.
SDL_Rect solitaireHintRect(int w, int h);

// What a solitaire table does in play, for the keys all four share.
struct SolitairePlay {
    const char* pickWords = "ui.solitaire.key.pick_place";  // a tap and Confirm: pick up, put down, remove
    const char* moveWords = "ui.solitaire.key.choose_pile";  // left and right: the focus over the places
    std::function<void(const input::Event&)> tap;
    std::function<void()> confirm;
    std::function<bool()> confirmActs;  // Confirm is offered only where it acts
    std::function<void(int dx)> moveFocus;
    std::function<bool()> picked;  // something is picked: Back drops it
    std::function<void()> drop;
    std::function<void()> quit;
    std::function<void()> openRules;
};
// The play rows: Tap and Confirm, Left/Right, Back (drop the pick, else
// quit; F2 alike, unnamed) and H for the rules.
void addSolitairePlayRows(KeyTable& keys, const SolitairePlay& play);
// A tap on the top bar's rules or restart button or the title bar's exit
// button runs it; false when the tap is on none of them.
bool tapSolitaireTopBar(const input::Event& e, int width, const std::function<void()>& rules,
                        const std::function<void()>& restart, const std::function<void()>& quit);
// The same where the rules button sets `rulesOpen` and the exit `quitRequested`.
bool tapSolitaireTopBar(const input::Event& e, int width, bool& rulesOpen, const std::function<void()>& restart,
                        bool& quitRequested);
// Left/right over `places` focus places, wrapping, with the card click.
void stepSolitaireFocus(int& focus, int dx, int places, const MiniGameContext& context);

}  // namespace ui
