#pragma once
// The fruit-slicing screen: a 320 x 240 field shown at 2.5 pixels a unit
// (x 240..1039, y 96..695), a left panel with the mode buttons and the
// score, a right panel of tips, the result panel and the rules page. A drag
// cuts along the segment between two successive pointer positions.
// Switches: OV_FRUIT_MODE ("timed" or classic), OV_FRUIT_AUTO ("1": the
// unattended cutter), OV_FRUIT_TIME (seconds of a timed game), OV_FRUIT_TRACE.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/fruitslice/fruitslice_rules.h"
#include "minigame/minigame_screen.h"

namespace ui {

class FruitSliceGame : public ArcadeFrameScreen {
public:
    struct TrailPoint {
        float x = 0, y = 0;  // canvas pixels
        std::uint32_t tick = 0;
    };
    // One falling half of a cut fruit, in field units.
    struct Half {
        float x = 0, y = 0;
        int kind = 0;
        float radius = 15;
        float side = -1;       // -1 left, +1 right
        float separation = 0;  // signed like side
        float vx = 0, vy = 0;
        float life = 0;
        std::uint32_t colour = 0, glyphColour = 0;
        std::string glyph;
    };
    struct Popup {
        std::string text;
        float x = 0, y = 0;  // field units
        float life = 0, maxLife = 0;
    };
    struct FruitLook {
        const char* glyph;
        std::uint32_t skin, flesh, glyphColour;
    };

    explicit FruitSliceGame(const MiniGameContext& context);

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    std::string debugState() const override;

    void restart();
    void setMode(bool timed);
    void clearEffects();
    void handleEvents(const std::vector<fruitslice::Event>& events);
    void addTrailPoint(float x, float y);
    void spawnJuice(float fx, float fy, std::uint32_t skin, std::uint32_t flesh);
    void spawnExplosion(float fx, float fy);
    std::string subtitle() const;

    // The look of a fruit kind (taken modulo 6) or of a bomb.
    static const FruitLook& fruitLook(int kind, bool bomb);
    // Field units to canvas pixels and back.
    static int canvasX(float fx) { return 240 + static_cast<int>(2.5f * fx); }
    static int canvasY(float fy) { return 96 + static_cast<int>(2.5f * fy); }
    static float fieldX(float x) { return (x - 240.0f) / 2.5f; }
    static float fieldY(float y) { return (y - 96.0f) / 2.5f; }

    // For tests.
    const fruitslice::GameState& state() const { return state_; }
    fruitslice::GameState& mutableState() { return state_; }
    bool touched() const { return touched_; }
    float flash() const { return flash_; }
    float tipFade() const { return tipFade_; }
    const std::vector<TrailPoint>& trail() const { return trail_; }
    const std::vector<Half>& halves() const { return halves_; }
    const std::vector<Spark>& particles() const { return particles_; }
    const std::vector<Popup>& popups() const { return popups_; }

private:
    bool resultShown() const override { return state_.over; }
    void finish(bool withResult);
    void onPlayTap(int x, int y);
    void onDrag(const input::Event& event);
    void buildKeys();
    void drawTopButtons(SDL_Renderer* r, TextCache& text) const;
    void drawHud(SDL_Renderer* r, TextCache& text) const;
    void drawTips(SDL_Renderer* r, TextCache& text) const;
    void drawField(SDL_Renderer* r, TextCache& text) const;
    void drawRules(SDL_Renderer* r, TextCache& text, int width, int height) const;
    void drawResult(SDL_Renderer* r, TextCache& text, int width, int height) const;

    fruitslice::GameState state_;
    bool dragging_ = false, hasPrevPoint_ = false, touched_ = false;
    float prevX_ = 0, prevY_ = 0;
    float flash_ = 0;
    float tipFade_ = 0;
    std::vector<TrailPoint> trail_;
    std::vector<Half> halves_;
    std::vector<Spark> particles_;
    std::vector<Popup> popups_;
};

}  // namespace ui
