// Drawing of the fruit-slicing screen on the 1280x720 canvas.
#include <algorithm>
#include <cmath>

#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/arcade/arcade_colour.h"
#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/fruitslice/fruitslice_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr std::uint32_t kPanelFrame = 0xFF2A4A6B;
constexpr std::uint32_t kSky = 0xFF8BD9F2;

int widthOf(TextCache& text, const std::string& s, int size) {
    int w = 0, h = 0;
    text.measureText(s, size, w, h);
    return w;
}

// Four one-pixel fills drawn inside the rectangle, hence the - 1 on the far edges. The corners are
// filled twice, which would show with a translucent colour.
void frameLines(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t colour) {
    fillRect(r, x, y, w, 1, colour);
    fillRect(r, x, y + h - 1, w, 1, colour);
    fillRect(r, x, y, 1, h, colour);
    fillRect(r, x + w - 1, y, 1, h, colour);
}

}  // namespace

// Draws back to front, with the field before the overlays. The rules page wins over the result
// panel, so a finished game shows its result again once the rules are closed.
void FruitSliceGame::render(SDL_Renderer* renderer, TextCache& text, int width, int height) {
    // The rules and restart buttons sit right of centre on the title bar:
    // the title and subtitle keep to the room left of them.
    drawTitleBarBetween(renderer, text, width, contextGameName(context_, "fruitSlice"), subtitle(), 184, 796);
    drawTopButtons(renderer, text);
    drawHud(renderer, text);
    drawTips(renderer, text);
    drawField(renderer, text);
    if (rulesOpen_)
        drawRules(renderer, text, width, height);
    else if (state_.over)
        drawResult(renderer, text, width, height);
}

void FruitSliceGame::drawTopButtons(SDL_Renderer* r, TextCache& text) const {
    const struct {
        int x;
        const char* key;
    } buttons[] = {{804, "ui.common.action.rules"}, {958, "ui.fruit.restart"}};
    for (const auto& b : buttons) {
        fillRect(r, b.x, 20, 144, 52, 0xFF504A2E);
        strokeRect(r, b.x, 20, 144, 52, theme::border);
        const TextBox box(text, SDL_Rect{b.x, 20, 144, 52});
        drawTextFitted(r, text, tr(b.key), b.x + 72, 32, theme::white, 20, 13, 136);
    }
}

// The two rows at y 264 and 284 are shared: a timed game shows the seconds left there, a classic
// one the lives.
void FruitSliceGame::drawHud(SDL_Renderer* r, TextCache& text) const {
    fillRect(r, 20, 96, 204, 600, theme::panel);
    frameLines(r, 20, 96, 204, 600, kPanelFrame);
    text.drawText(tr("ui.fruit.hud.mode"), 34, 112, theme::textDim, 16);
    const struct {
        int x;
        const char* key;
        bool current;
    } modes[] = {{34, "ui.fruit.mode.classic", !state_.timed}, {125, "ui.fruit.mode.timed", state_.timed}};
    for (const auto& m : modes) {
        fillRect(r, m.x, 136, 85, 38, m.current ? 0xFF223D5A : 0xFF1D242A);
        strokeRect(r, m.x, 136, 85, 38, packColor(107, 74, 42));
        drawTextCentered(r, text, tr(m.key), m.x + 42, 144, m.current ? 0xFFC4F3FF : theme::textDim, 17);
    }
    text.drawText(tr("ui.fruit.hud.score"), 34, 192, theme::textDim, 16);
    text.drawText(std::to_string(state_.score), 34, 212, 0xFFB0E38F, 40);
    if (state_.timed) {
        text.drawText(tr("ui.fruit.hud.time"), 34, 264, theme::textDim, 16);
        // Rounded up, so 0.2 seconds left still reads 1 and 0 appears when the time has run out.
        const int seconds = static_cast<int>(std::ceil(state_.timeLeft));
        text.drawText(std::to_string(seconds), 34, 284, 0xFF6B7AFF, 30);
    } else {
        text.drawText(tr("ui.fruit.hud.lives"), 34, 264, theme::textDim, 16);
        std::string marks;
        // Filled marks come first: two lives give two filled and one hollow. More than three lives
        // still show three marks.
        for (int i = 0; i < 3; ++i) marks += state_.lives > i ? "●" : "○";
        text.drawText(marks, 34, 284, 0xFF6B7AFF, 30);
    }
    text.drawText(tr("ui.fruit.hud.best"), 34, 326, theme::textDim, 16);
    text.drawText(std::to_string(state_.bestCombo), 34, 346, kSky, 30);
    text.drawText(tr("ui.fruit.hud.fruits"), 34, 388, theme::textDim, 16);
    text.drawText(std::to_string(state_.sliced), 34, 408, 0xFFEEE4CB, 26);
}

void FruitSliceGame::drawTips(SDL_Renderer* r, TextCache& text) const {
    fillRect(r, 1056, 96, 204, 600, theme::panel);
    frameLines(r, 1056, 96, 204, 600, kPanelFrame);
    const TextBox panelBox(text, SDL_Rect{1056, 96, 204, 600});
    text.drawText(tr("ui.fruit.side.title"), 1070, 112, kSky, 20);
    // Three tips, then what the keys do now.
    std::vector<std::string> tips;
    for (int i = 0; i < 3; ++i) tips.push_back(lookupText("ui.fruit.side." + std::to_string(i)));
    // The hints come from the key table in force at this moment, so the panel's last lines change
    // with the state of the game.
    for (const std::string& line : keyHintLines(*keyTable())) tips.push_back(line);
    int y = 146;
    // A tip names the bomb by the face it wears.
    const TextRoleScope bombFace({fruitLook(0, true).glyph});
    for (const std::string& tip : tips) {
        // The wrap width leaves equal margins: text runs from 1070 to 1246 at most, 14 pixels
        // inside each side of the panel. Wrapped lines are 24 pixels apart, with 8 more between
        // tips.
        for (const std::string& line : wrapText(text, tip, 16, 176)) {
            text.drawText(line, 1070, y, 0xFFDFD8C6, 16);
            y += 24;
        }
        y += 8;
    }
}

// Layers go from back to front: background, cut halves, whole items, sparks, blade trail, popups,
// hint, flash and border. Moving a block changes what covers what.
void FruitSliceGame::drawField(SDL_Renderer* r, TextCache& text) const {
    fillRect(r, 240, 96, 800, 600, packColor(10, 22, 30));
    fillRect(r, 240, 96, 800, 200, packColor(18, 32, 42, 90));
    fillRect(r, 240, 496, 800, 200, packColor(4, 7, 9, 110));
    for (int k = 0; k <= 220; k += 20)
        fillRect(r, 240, canvasY(static_cast<float>(k)), 800, 1, packColor(90, 140, 160, 18));

    for (const Half& h : halves_) {
        // Opacity falls in step with the remaining life: 0.36 gives 216, 0.18 gives 108. The clamp
        // keeps an expired half at 0 instead of a negative alpha.
        const int a = static_cast<int>(std::max(h.life / 0.36f, 0.0f) * 216.0f);
        // Sizes and separation are in field units, drawn at 2.5 pixels each. Separation moves a
        // half sideways only, to the left when it is negative.
        const int cx = canvasX(h.x) + static_cast<int>(2.5f * h.separation);
        const int cy = canvasY(h.y);
        // A half is narrower than it is tall: a radius of 10 gives 15 by 22 pixels after
        // truncation. The floors below keep a tiny half at least 2 pixels in each direction, so it
        // does not vanish.
        int rx = static_cast<int>(2.5f * h.radius * 0.62f), ry = static_cast<int>(2.5f * h.radius * 0.9f);
        if (rx < 3) rx = 2;
        if (ry < 3) ry = 2;
        drawEllipse(r, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(rx), static_cast<float>(ry),
                    withAlpha(h.colour, a));
        int gw = 0, gh = 0;
        // Measured so that the glyph can be centred on the ellipse; the text calls take a top-left
        // corner.
        text.measureText(h.glyph, 44, gw, gh);
        const TextRoleScope fruitFace(TextRole::Artwork);
        text.drawTextFaded(h.glyph, cx - gw / 2, cy - gh / 2, h.glyphColour, 44, a);
    }

    for (const fruitslice::Item& item : state_.items) {
        const FruitLook& look = fruitLook(item.kind, item.bomb);
        const float cx = static_cast<float>(canvasX(item.x)), cy = static_cast<float>(canvasY(item.y));
        // Truncated to whole pixels: a radius of 10 gives a disc of 25 and, at six tenths, an
        // inner disc of 15. The floors keep very small items visible.
        int radius = static_cast<int>(2.5f * item.radius);
        if (radius < 4) radius = 3;
        int inner = radius * 6 / 10;
        if (inner < 3) inner = 2;
        drawCircle(r, cx, cy, static_cast<float>(radius), look.skin);
        drawCircle(r, cx, cy, static_cast<float>(inner), look.flesh);
        // The outline sets the two apart: opaque for a bomb, translucent black for a fruit.
        drawCircle(r, cx, cy, static_cast<float>(radius), item.bomb ? 0xFF3C4CE7u : 0x5A000000u, false, 1.0f);
        // The glyph takes 78% of the disc's diameter, so it grows with the item: a radius of 10
        // gives a 50 pixel disc and a glyph size of about 39.
        const int size = static_cast<int>(2.0f * item.radius * 2.5f * 0.78f);
        int gw = 0, gh = 0;
        text.measureText(look.glyph, size, gw, gh);
        const TextRoleScope fruitFace(TextRole::Artwork);
        text.drawText(look.glyph, static_cast<int>(cx) - gw / 2, static_cast<int>(cy) - gh / 2, look.glyphColour, size);
    }

    drawSparks(r, particles_);

    // Trail ages are measured against the tick of the last update, not a fresh clock reading, so
    // the trail ages with the updates.
    const std::uint32_t now = lastUpdateTick_;
    const std::size_t n = trail_.size();
    // Each segment joins a point to the one before it, so the loop starts at 1 and a trail of
    // fewer than two points draws nothing.
    for (std::size_t i = 1; i < n; ++i) {
        const TrailPoint& a = trail_[i - 1];
        const TrailPoint& b = trail_[i];
        // The newer end decides the segment's age, and it fades out over 220 ms. Later points also
        // get more opacity and width through share. With four points, the last segment has share
        // 0.75; at 110 ms old its alpha is 0.5 * (112.5 + 60) = 86 and its dot radius is 5.
        const float f = std::max(1.0f - static_cast<float>(now - b.tick) / 220.0f, 0.0f);
        const float share = static_cast<float>(i) / static_cast<float>(n);
        const int alpha = std::min(static_cast<int>(f * (share * 150.0f + 60.0f)), 255);
        const std::uint32_t colour = packColor(235, 248, 255, alpha);
        // SDL's default draw mode is no blending, which would ignore the alpha and paint the trail
        // solid.
        if (alpha < 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        drawLine(r, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), colour);
        drawCircle(r, b.x, b.y, static_cast<float>(static_cast<int>(share * 4.0f + 2.0f)), colour);
    }

    for (const Popup& p : popups_) {
        // Each popup fades against its own maxLife, which must be above zero because it is the
        // divisor. Half the life left gives an alpha of 127.
        const int a = static_cast<int>(std::max(p.life / p.maxLife, 0.0f) * 255.0f);
        text.drawTextFaded(p.text, canvasX(p.x) - widthOf(text, p.text, 30) / 2, canvasY(p.y), kSky, 30, a);
    }

    // The hint shows until touched_ is set, and dims as tipFade_ rises: 0 gives alpha 216, 0.25
    // gives 162 and 1 gives 0.
    if (!touched_) {
        const std::string hint = tr("ui.fruit.tip.slash");
        text.drawTextFaded(hint, 240 + (800 - widthOf(text, hint, 26)) / 2, 612, kSky, 26,
                           static_cast<int>((1.0f - tipFade_) * 216.0f));
    }

    // Even a full flash of 1 has an alpha of just 115, so the items stay visible through it. It
    // covers the field and not the side panels.
    if (flash_ > 0) fillRect(r, 240, 96, 800, 600, packColor(200, 40, 32, static_cast<int>(flash_ * 115.0f)));

    // Drawn last so that nothing in the field covers the edge. The side lines start at 97 and run
    // 598 pixels, ending just before the bottom line at 695, so no corner is painted twice.
    fillRect(r, 240, 96, 800, 1, theme::border);
    fillRect(r, 240, 695, 800, 1, theme::border);
    fillRect(r, 240, 97, 1, 598, theme::border);
    fillRect(r, 1039, 97, 1, 598, theme::border);
}

void FruitSliceGame::drawRules(SDL_Renderer* r, TextCache& text, int width, int height) const {
    // The eight rule texts go into a single section, and the closing hint is taken from the rules
    // page's own key table.
    RulesSection section;
    for (int i = 0; i < 8; ++i) section.lines.push_back(lookupText("ui.fruit.rule." + std::to_string(i)));
    drawRulesOverlay(r, text, width, height, contextGameName(context_, "fruitSlice"), {section}, rulesKeys_.hint());
}

// The dimming layer follows the given width and height, while the panel has fixed canvas
// coordinates: 360 plus half of 560 puts its centre at 640, where the texts are centred.
void FruitSliceGame::drawResult(SDL_Renderer* r, TextCache& text, int width, int height) const {
    fillRect(r, 0, 0, width, height, 0x96000000u);
    fillRect(r, 360, 190, 560, 300, packColor(34, 29, 23));
    frameLines(r, 360, 190, 560, 300, theme::border);
    drawTextCentered(r, text, tr("ui.fruit.overlay.title"), 640, 212, theme::accent, 32);
    // A reason other than "bomb" or "lives", an empty one included, is shown as time running out.
    const char* reason = state_.reason == "bomb"    ? "ui.fruit.overlay.reason.bomb"
                         : state_.reason == "lives" ? "ui.fruit.overlay.reason.lives"
                                                    : "ui.fruit.overlay.reason.time";
    drawTextCentered(r, text, tr(reason), 640, 256, 0xFF8CA0E2, 20);
    drawTextCentered(r, text, trFormat("ui.fruit.overlay.score", std::to_string(state_.score)), 640, 288, 0xFFB0E38F,
                     30);
    drawTextCentered(r, text, trFormat("ui.fruit.overlay.best", std::to_string(state_.bestCombo)), 640, 330, 0xFFDFD8C6,
                     19);
    drawTextCentered(r, text, trFormat("ui.fruit.overlay.fruits", std::to_string(state_.sliced)), 640, 358, 0xFFDFD8C6,
                     19);
    drawResultButtons(r, text, 412, tr("ui.fruit.retry"));
}

}  // namespace ui
