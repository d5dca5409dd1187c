// Drawing of the breakout screen on the 1280x720 canvas.
#include <algorithm>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/breakout/breakout_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr std::uint32_t kPanelFrame = 0xFF4C422C;

// Draws a one-pixel border just inside the rectangle. The side lines leave out the first and last
// row, so no corner is painted twice, which would show with a translucent colour. For y 96 and h
// 600 the sides cover rows 97 to 694, between the lines at 96 and 695.
void frameLines(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t colour) {
    fillRect(r, x, y, w, 1, colour);
    fillRect(r, x, y + h - 1, w, 1, colour);
    fillRect(r, x, y + 1, 1, h - 2, colour);
    fillRect(r, x + w - 1, y + 1, 1, h - 2, colour);
}

// The index counts from 0 and the shown level from 1.
std::string levelText(int levelIndex) {
    return trFormat("ui.breakout.overlay.level", std::to_string(levelIndex + 1), std::to_string(breakout::kLevelCount));
}

}  // namespace

void BreakoutGame::render(SDL_Renderer* renderer, TextCache& text, int width, int height) {
    const int speed = static_cast<int>(breakout::levelSpeed(state_.levelIndex));
    drawTitleBar(renderer, text, width, contextGameName(context_, "breakout"),
                 trFormat("ui.breakout.subtitle", std::to_string(speed)));
    drawSidePanels(renderer, text);
    drawField(renderer, text);
    // Overlays come last because they cover the panels and the field. The rules page is tested
    // first, the same precedence as in ArcadeFrameScreen::keyTable, so the page on top is the one
    // that takes input. Phases not named here get no overlay.
    if (rulesOpen_)
        drawRules(renderer, text, width, height);
    else if (state_.phase == breakout::Cleared)
        drawResultPanel(renderer, text, width, height, true);
    else if (state_.phase == breakout::Lost || state_.phase == breakout::Won)
        drawResultPanel(renderer, text, width, height, false);
}

void BreakoutGame::drawSidePanels(SDL_Renderer* r, TextCache& text) const {
    fillRect(r, 32, 96, 320, 600, theme::panel);
    frameLines(r, 32, 96, 320, 600, kPanelFrame);
    const TextBox leftBox(text, SDL_Rect{32, 96, 320, 600});
    text.drawText(tr("ui.breakout.hud.level"), 52, 114, theme::highlight, 20);
    text.drawText(levelText(state_.levelIndex), 52, 144, theme::accent, 38);
    text.drawText(tr("ui.breakout.hud.lives"), 52, 206, theme::textDim, 18);
    std::string marks;
    // There are three marks whatever the count: 2 lives give two filled and one hollow.
    for (int i = 0; i < 3; ++i) marks += i < state_.lives ? "●" : "○";
    text.drawText(marks, 52, 234, 0xFF6B7AFF, 32);
    text.drawText(tr("ui.breakout.hud.score"), 52, 296, theme::textDim, 18);
    text.drawText(std::to_string(state_.score), 52, 324, 0xFFB0E38F, 38);
    text.drawText(tr("ui.breakout.hud.remain"), 52, 386, theme::textDim, 18);
    text.drawText(std::to_string(breakout::bricksRemaining(state_)), 52, 414, theme::text, 32);

    fillRect(r, 928, 96, 320, 600, theme::panel);
    frameLines(r, 928, 96, 320, 600, kPanelFrame);
    const TextBox rightBox(text, SDL_Rect{928, 96, 320, 600});
    text.drawText(tr("ui.breakout.side.title"), 948, 114, theme::highlight, 20);
    // What the keys do now, then the brick tip.
    std::vector<std::string> lines = keyHintLines(*keyTable());
    lines.push_back(tr("ui.breakout.side.2"));
    int y = 150;
    for (const std::string& line : lines) {
        drawTextInRectFitted(r, text, line, SDL_Rect{948, y, 280, 28}, theme::text, 17, 11, false);
        y += 30;
    }
}

void BreakoutGame::drawField(SDL_Renderer* r, TextCache& text) const {
    fillRect(r, 380, 96, 520, 600, packColor(8, 14, 20));
    // Twelve faint lines, one for every 20 field units from 0 to 220.
    for (int k = 0; k <= 220; k += 20)
        fillRect(r, 380, canvasY(static_cast<float>(k)), 520, 1, packColor(90, 140, 160, 18));

    for (const breakout::Brick& b : state_.bricks) {
        if (!b.alive) continue;
        // One field unit is 2.5 pixels, and b.x 56 lands one pixel inside the field's left edge at
        // 380. A brick at b.x 72 is drawn from 381 + 40 = 421.
        const int px = 381 + static_cast<int>((b.x - 56.0f) * 2.5f);
        const int py = 97 + static_cast<int>(b.y * 2.5f);
        fillRect(r, px, py, 38, 18, breakout::brickColour(b.kind));
        fillRect(r, px, py, 38, 3, packColor(255, 255, 255, 76));
        fillRect(r, px, py + 15, 38, 3, packColor(0, 0, 0, 70));
        // Only bricks that need more than one hit carry a bar. It is divided as floats, since
        // integers would give 0 for any damaged brick: 1 of 3 hit points fills 10 of the 32
        // pixels.
        if (b.maxHitPoints > 1) {
            fillRect(r, px + 3, py + 8, 32, 3, packColor(0, 0, 0, 90));
            const int bar =
                static_cast<int>(static_cast<float>(b.hitPoints) / static_cast<float>(b.maxHitPoints) * 32.0f);
            fillRect(r, px + 3, py + 8, bar, 3, packColor(255, 255, 255, 216));
        }
    }

    const int cx = canvasX(state_.paddleX), cy = canvasY(state_.paddleY);
    // The drawn width is fixed and not taken from state_.paddleWidth. At the bricks' scale 120
    // pixels are 48 field units, so a paddle of another width needs a change here too.
    fillRect(r, cx, cy, 120, 15, 0xFF3C8AC9);
    fillRect(r, cx, cy, 120, 5, 0xFF9AD7FF);

    const float bx = static_cast<float>(canvasX(state_.ballX)), by = static_cast<float>(canvasY(state_.ballY));
    // The ball and its sparks stay inside the field: a lost ball has fallen
    // past the bottom edge and is not drawn below it.
    const SDL_Rect field{380, 96, 520, 600};
    SDL_RenderSetClipRect(r, &field);
    drawCircle(r, bx, by, 14.0f, 0x5AFFCD8Cu);
    drawCircle(r, bx, by, 7.0f, 0xFFFFFBF4u);

    drawSparks(r, sparks_);
    // The clip stays on the renderer until it is removed. Left on, it would cut the result panel,
    // which starts at x 360, and the next frame's title bar and side panels.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);

    // The serve prompt stands clear above the ball's glow waiting on the paddle.
    if (state_.phase == breakout::Serve) {
        // Subtracts the glow's radius 14, a gap of 6 and the prompt's height 36. With the ball at
        // 640 the prompt starts at 584 and ends at 620, six pixels above the glow's top at 626.
        // The cap of 620 keeps its lower edge at 656, inside the field.
        const int top = std::min(620, static_cast<int>(by) - 14 - 6 - 36);
        drawTextInRectFitted(r, text, trFormat("ui.breakout.tpl.serve", keyName(input::Confirm)),
                             SDL_Rect{390, top, 500, 36}, 0xFF8BD9F2, 24, 14);
    }
}

// With cleared set, the panel shows only the text about what comes next; otherwise it offers retry
// and exit, and the phase chooses between the won and lost headings.
void BreakoutGame::drawResultPanel(SDL_Renderer* r, TextCache& text, int width, int height, bool cleared) const {
    // Black at alpha 0x96, 150 of 255, dims the whole canvas while the game stays visible behind
    // the panel.
    fillRect(r, 0, 0, width, height, 0x96000000u);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, 360, 200, 560, 280, packColor(16, 27, 33));
    frameLines(r, 360, 200, 560, 280, 0xFF8A7A4E);
    const char* heading = cleared                         ? "ui.breakout.clear"
                          : state_.phase == breakout::Won ? "ui.breakout.win"
                                                          : "ui.breakout.lose";
    drawTextCentered(r, text, tr(heading), 640, 234, theme::accent, 32);
    const std::string summary =
        levelText(state_.levelIndex) + " · " + trFormat("ui.breakout.overlay.score", std::to_string(state_.score));
    drawTextCentered(r, text, summary, 640, 290, theme::text, 20);
    if (cleared) {
        drawTextCentered(r, text, tr("ui.breakout.next"), 640, 368, theme::textDim, 20);
        return;
    }
    // Taps are matched by resultButtonAt against the top given to addResultPanelKeys, so that
    // value and this 402 must agree.
    drawResultButtons(r, text, 402, tr("ui.breakout.retry"));
}

void BreakoutGame::drawRules(SDL_Renderer* r, TextCache& text, int width, int height) const {
    // Lines 1, 2 and 9 name keys: the names come from the key tables.
    RulesSection section;
    // The texts are ui.breakout.rule.0 to ui.breakout.rule.9. A further text appears only if this
    // bound is raised, and one that names a key also needs its own branch.
    for (int i = 0; i < 10; ++i) {
        const std::string key = "ui.breakout.rule." + std::to_string(i);
        if (i == 1)
            section.lines.push_back(trFormat(key, keyName(input::Confirm)));
        else if (i == 2)
            section.lines.push_back(trFormat(key, keyName(KeyInput(input::Move, MoveAxis::Horizontal))));
        else if (i == 9)
            section.lines.push_back(trFormat(key, keyName(input::Back)));
        else
            section.lines.push_back(lookupText(key));
    }
    drawRulesOverlay(r, text, width, height, contextGameName(context_, "breakout"), {section}, rulesKeys_.hint());
}

}  // namespace ui
