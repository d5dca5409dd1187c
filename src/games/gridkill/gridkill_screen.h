#pragma once
// The grid-kill battle table: the player sits at seat 0 as the lord against
// four computer seats. The screen owns one battle, turns taps and keys into
// the player's actions, and steps the computer seats itself, one battle step
// per 90 ms on the turn driver; stepping pauses while the player must answer
// and resumes after each successful action. Test switches: OV_GK_DEBUG_HAND,
// OV_GK_DEBUG_GIVE (with OV_GK_DEBUG_GIVE_SEAT), OV_GK_DEBUG_DUMP at init and
// OV_GK_DEBUG_STATE on every update.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/gridkill/gridkill_game.h"
#include "minigame/minigame_screen.h"
#include "minigame/turn_driver.h"

namespace ui {

class GridKillGame : public MiniGameScreen {
public:
    explicit GridKillGame(const MiniGameContext& context);
    ~GridKillGame() override;

    bool init(std::string* error) override;
    void update(std::uint32_t ticks) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override;
    bool done() const override { return finished_; }
    bool won() const override { return victory_; }
    std::string debugState() const override;
    const KeyTable* keyTable() const override;

    // A new battle, seeded from the context seed (a fresh one when it is 0)
    // and, after the first, from that seed and the battle's number.
    void restart();

    // The player's actions; each shows the illegal toast when refused.
    void choosePickOption(int index);
    void answerWithCard(int id);
    void tryBagua();
    void confirmDiscard();
    void finishPlay();
    void answerWithZhangba();
    void clickHandCard(int index);
    void clickSeat(int seat);
    // Hand card ids the open prompt lets the player use, in hand order.
    std::vector<int> playableIds() const;
    bool humanMustAnswer() const;

    // Hit areas (also what is drawn).
    static std::vector<SDL_Rect> handCardRects(int count);
    static std::vector<SDL_Rect> pickOptionRects(int count);
    static SDL_Rect seatRect(int seat);
    static SDL_Rect badgeRect(int seat);

    // Texts.
    std::string seatLabel(int seat) const;
    std::string roleText(int seat) const;
    static std::string cardName(const std::string& kind);
    std::string cardNameById(int id) const;
    static std::string faceText(int suit, int num);
    std::string subtitle() const;
    std::string promptText() const;
    // The side panel's key line: what Space, Enter and Esc do now, from the
    // key table in force.
    std::string sideKeysLine() const;
    std::string logLine(const gridkill::LogEvent& event) const;
    std::string pickOptionLabel(const gridkill::PickOption& option) const;
    std::string equipmentLine(int seat) const;
    std::string judgeLine(int seat) const;
    std::string distanceLine() const;
    std::string resultIdentityLine() const;

    // State, for tests.
    gridkill::Game& game() { return game_; }
    const gridkill::Game& game() const { return game_; }
    bool started() const { return started_; }
    bool rulesOpen() const { return rulesOpen_; }
    int selectedCard() const { return selectedCard_; }
    const std::vector<int>& discardSelection() const { return discardSelection_; }
    bool zhangbaMode() const { return zhangbaMode_; }
    const std::vector<int>& zhangbaSelection() const { return zhangbaSelection_; }
    // The tick the next battle step is due at; 0 while stepping is paused.
    std::uint32_t nextAiStep() const;
    std::uint32_t now() const { return clock_.now(); }
    const std::string& toastText() const { return toastText_; }
    bool toastShown() const;
    bool pickOpen() const { return pickOpen_; }
    int pickTarget() const { return pickTarget_; }
    const std::vector<gridkill::PickOption>& pickOptions() const { return pickOptions_; }
    int battlesDealt() const { return battles_; }
    void setClockForTests(FrameClock::Source source) { clock_.setSource(std::move(source)); }

private:
    TurnDriver<int>::Rules driverRules();
    void aiStep();
    void resumeBattle();
    // After an engine action: the sound and the battle resumed when it was
    // accepted, else the illegal toast. Returns `ok`.
    bool acted(bool ok, const char* soundName = "move");
    void showToast(const std::string& text);
    void toastIllegal();
    void sound(const char* name) const { playSound(context_, name); }
    void finishWithResult();
    void leaveZhangba();
    void buildKeys();
    void enterZhangba();
    void closePick();
    void onTap(int x, int y);
    void onActionButton(int button);
    // Plays a hand card without a target choice; the sounds and toasts follow.
    void playAtOnce(int id, int target);
    // The entry of validTargets that aims at seat s (a jiedao entry counts
    // for its weapon holder), or nothing.
    static bool entryFor(const std::vector<int>& targets, int seat, int& entry);
    bool seatIsTarget(int seat) const;
    void runHooks();
    void printState(std::uint32_t ticks) const;

    void drawBox(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const std::string& label) const;
    void drawActionButton(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const std::string& label,
                          bool enabled) const;
    void drawSeat(SDL_Renderer* r, TextCache& text, int seat) const;
    std::uint32_t seatFrameColour(int seat) const;
    void drawLog(SDL_Renderer* r, TextCache& text) const;
    void drawSidePanel(SDL_Renderer* r, TextCache& text) const;
    void drawHand(SDL_Renderer* r, TextCache& text) const;
    void drawActionButtons(SDL_Renderer* r, TextCache& text) const;
    void drawFooter(SDL_Renderer* r, TextCache& text, int width, int height) const;
    void drawPickDialog(SDL_Renderer* r, TextCache& text, int width, int height) const;
    void drawResult(SDL_Renderer* r, TextCache& text, int width, int height) const;
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) const;

    MiniGameContext context_;
    // The battle, the result panel and the rules page.
    KeyTable playKeys_, resultKeys_, rulesKeys_;
    FrameClock clock_;
    TurnDriver<int> driver_;
    RoundSeeds seeds_;
    gridkill::Game game_;
    bool started_ = false;
    bool finished_ = false;
    bool victory_ = false;
    bool resultAnnounced_ = false;
    bool rulesOpen_ = false;
    int selectedCard_ = -1;
    std::vector<int> discardSelection_;
    bool zhangbaMode_ = false;
    std::vector<int> zhangbaSelection_;
    bool stepping_ = false;
    int lastStep_ = 0;  // what the last battle step answered
    std::string toastText_;
    std::uint32_t toastTime_ = 0;
    bool pickOpen_ = false;
    int pickCard_ = -1;
    int pickTarget_ = -1;
    std::vector<gridkill::PickOption> pickOptions_;
    int battles_ = 0;
};

}  // namespace ui
