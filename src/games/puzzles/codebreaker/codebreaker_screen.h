#pragma once
// The CodeBreaker screen: the history of guesses on the left; option sets,
// assist toggle, tiers, the current row, the palette, actions and hints on
// the right; a result panel with the code once the round is over. Played
// by taps or entirely by keys and pad through a spatial focus.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "games/puzzles/codebreaker/codebreaker_rules.h"
#include "minigame/minigame_screen.h"

namespace ui {

// This screen's layout: the defaults below, then the "codeBreaker" view's
// integer values key by key (slot.textRatio takes any number).
struct CodeBreakerLayout {
    struct {
        int x = 40, y = 98, w = 600, h = 540, pad = 16, titleSize = 20, countSize = 18, ruleDy = 40, areaTop = 48,
            areaBottom = 12, rowMin = 22, rowMax = 58;
    } history;
    struct {
        int x = 660, w = 580, pad = 16;
    } right;
    struct {
        int y = 98, w = 150, h = 38, gap = 10, size = 22;
    } mode;
    struct {
        int x = 1140, y = 98, w = 100, h = 38, size = 18;
    } toggle;
    struct {
        int labelY = 152, labelSize = 18, y = 184, w = 88, h = 36, gap = 8, size = 22;
    } difficulty;
    struct {
        int y = 222, h = 170, titleSize = 20, countSize = 18;
    } current;
    struct {
        int y = 278, max = 58, min = 24, gap = 10, pad = 40;
        double textRatio = 0.48;
    } slot;
    struct {
        int y = 404, h = 116, cell = 60, gap = 7, cols = 7, top = 450, titleSize = 20, textSize = 34;
    } palette;
    struct {
        int y = 566, h = 48, gap = 6, size = 24;
        std::array<int, 3> widths{196, 196, 176};
    } actions;
    struct {
        int dy = 118, h = 46, size = 18, lineHeight = 23, maxLines = 2;
    } result;
    struct {
        int y = 640, y2 = 668, size = 20;
    } hint;
    struct {
        int numW = 40, numberSize = 13, cellMax = 34, cellMin = 12, cellGap = 4, barH = 3, barGap = 5, dotStep = 14,
            dotMin = 3, dotMax = 5, cellsPad = 60, dotsPad = 12;
    } row;
    struct {
        int w = 680, h = 330, y = 190, titleDy = 22, titleSize = 36, msgDy = 82, msgH = 76, msgSize = 20, msgLine = 27,
            msgLines = 2, labelDy = 172, labelSize = 20, codeDy = 204, codeGap = 12, codeMin = 24, codeMax = 48,
            footDy = 290, footSize = 18;
    } overlay;
};

void applyCodeBreakerView(CodeBreakerLayout& layout, const nlohmann::json& minigameRules);

class CodeBreakerGame : public MiniGameScreen {
public:
    using FocusArea = codebreaker::FocusArea;
    struct FocusTarget {
        SDL_Rect rect{};
        FocusArea area = FocusArea::Slots;
        int index = 0;
    };

    explicit CodeBreakerGame(const MiniGameContext& context);
    // Its key tables call back into it.
    CodeBreakerGame(const CodeBreakerGame&) = delete;
    CodeBreakerGame& operator=(const CodeBreakerGame&) = delete;

    bool init(std::string* error) override;
    void update(std::uint32_t nowTicks) override;
    bool continuous() const override { return false; }
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool done() const override { return leaving_; }
    bool won() const override { return game_.won; }
    const KeyTable* keyTable() const override { return game_.gameOver ? &overKeys_ : &playKeys_; }

    // The palette colour of a colour text: seven names or "#rrggbb", else grey.
    static std::uint32_t colorFromName(const std::string& name);

    // For tests and the lab.
    const codebreaker::Game& game() const { return game_; }
    codebreaker::Game& mutableGame() { return game_; }
    const CodeBreakerLayout& layout() const { return layout_; }
    std::uint32_t optionColour(int option) const;
    SDL_Rect modeRect(int i) const;
    SDL_Rect toggleRect() const;
    SDL_Rect tierRect(int tier) const;  // 1-based
    int slotSize() const;
    SDL_Rect slotRect(int i) const;
    SDL_Rect cellRect(int option) const;
    SDL_Rect actionRect(int j) const;
    std::vector<FocusTarget> focusTargets() const;
    // The target a move in (dx, dy) reaches from targets[current]: the one
    // more than 4 px that way with the lowest distance score (the off-axis
    // distance weighs 1.6), the earliest on a tie; -1 when none.
    static int pickFocus(const std::vector<FocusTarget>& targets, int current, int dx, int dy);
    void moveFocus(int dx, int dy);
    void tapAt(int x, int y);
    std::string messageText() const;

private:
    void buildKeys();
    // Space/Enter on the focus would choose something (the option sets,
    // the assist switch and the tiers are fixed in a life's challenge).
    bool focusActs() const;
    void activateFocus();
    void choose(int option);
    void flushSounds();
    void drawModes(SDL_Renderer* r, TextCache& text);
    void drawDifficulty(SDL_Renderer* r, TextCache& text);
    void drawCurrentGuess(SDL_Renderer* r, TextCache& text);
    void drawPalette(SDL_Renderer* r, TextCache& text);
    void drawHistory(SDL_Renderer* r, TextCache& text);
    void drawHistoryRow(SDL_Renderer* r, TextCache& text, const codebreaker::GuessRecord& record, int number, int x,
                        int y, int h, int width);
    void drawActions(SDL_Renderer* r, TextCache& text);
    void drawHints(SDL_Renderer* r, TextCache& text);
    void drawResultOverlay(SDL_Renderer* r, TextCache& text, int w);
    bool focusedOn(FocusArea area, int index) const;
    std::string optionText(int option) const;

    MiniGameContext context_;
    CodeBreakerLayout layout_;
    std::vector<std::uint32_t> palette_;
    codebreaker::Game game_;
    bool leaving_ = false;
    KeyTable playKeys_;
    KeyTable overKeys_;
};

}  // namespace ui
