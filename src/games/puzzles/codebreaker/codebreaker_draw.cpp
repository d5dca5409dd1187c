// Drawing of the CodeBreaker screen, back to front: title bar, option sets
// and toggle, tiers, current row, palette, history, actions, hints and,
// once the round is over, the result panel.
#include <algorithm>
#include <cmath>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/puzzles/codebreaker/codebreaker_screen.h"
#include "games/puzzles/puzzle_screen_kit.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

using codebreaker::FocusArea;

// Mode labels are indexed by button and palette titles by the current option set, and drawModes
// compares the two numbers directly. The three sets must therefore keep the same order in both
// arrays.
constexpr const char* kModeLabels[3] = {"色彩图案", "数字图案", "汉字图案"};
constexpr const char* kPaletteTitles[3] = {"颜色池", "数字池", "汉字池"};
constexpr const char* kActionLabels[3] = {"提交检查", "清空当前行", "重置游戏"};
// Runs parallel to kActionLabels: entry j colours the button that carries label j, so the two must
// be reordered together. The channel order is the one dimmed() unpacks, with red in the lowest
// byte and alpha in the highest.
constexpr std::uint32_t kActionFills[3] = {0xff50af4c, 0xffbe7834, 0xff3c48be};

// A mark's colour: 2 the right option in the right place, 1 a right option
// elsewhere, 0 a miss.
std::uint32_t markColour(int mark) { return mark == 2 ? theme::good : mark == 1 ? 0xff07c1ff : 0xff757575; }

std::uint32_t rgb(int r, int g, int b) { return packColor(r, g, b); }

// Draws three nested outlines 3, 2 and 1 pixels outside the box. Staying outside keeps the focus
// mark visible together with innerRings, which work inwards from the edge.
void focusRing(SDL_Renderer* r, const SDL_Rect& b) {
    for (int j = 0; j < 3; ++j) strokeRect(r, b.x + j - 3, b.y + j - 3, b.w + 6 - 2 * j, b.h + 6 - 2 * j, theme::accent);
}

// The first ring lies on the box's own edge and so replaces a border stroked earlier; call this
// after the fill and the border.
void innerRings(SDL_Renderer* r, const SDL_Rect& b, std::uint32_t colour, int count) {
    for (int j = 0; j < count; ++j) {
        // Stops before a size reaches zero or goes negative. A box 6 pixels wide asked for 4 rings
        // gets 3, because the fourth would have width 0.
        if (b.w - 2 * j <= 0 || b.h - 2 * j <= 0) break;
        strokeRect(r, b.x + j, b.y + j, b.w - 2 * j, b.h - 2 * j, colour);
    }
}

// The black copy, 2 pixels right and down, has to be drawn first so that the coloured text lies
// over it. This keeps the characters readable on any option colour.
void shadowedCentred(TextCache& text, const std::string& s, int cx, int cy, int size, std::uint32_t colour) {
    int tw = 0, th = 0;
    text.measureText(s, size, tw, th);
    text.drawText(s, cx - tw / 2 + 2, cy - th / 2 + 2, 0xff000000, size);
    text.drawText(s, cx - tw / 2, cy - th / 2, colour, size);
}

// The measured size centres the text in the box, and dy then moves it down; drawDifficulty passes
// 2 for its tier numbers.
void centredIn(TextCache& text, const std::string& s, const SDL_Rect& b, std::uint32_t colour, int size, int dy = 0) {
    const TextBox box(text, b);
    int tw = 0, th = 0;
    text.measureText(s, size, tw, th);
    text.drawText(s, b.x + (b.w - tw) / 2, b.y + (b.h - th) / 2 + dy, colour, size);
}

void panel(SDL_Renderer* r, const SDL_Rect& b) {
    fillSdlRect(r, b, theme::panel);
    strokeSdlRect(r, b, theme::border);
}

// Scales each colour channel to 35 percent in whole numbers and forces full opacity, whatever
// alpha came in. White, 255 per channel, becomes 255 * 35 / 100 = 89, that is 0xff595959.
std::uint32_t dimmed(std::uint32_t c) {
    const std::uint32_t red = (c & 0xffu) * 35 / 100, green = ((c >> 8) & 0xffu) * 35 / 100,
                        blue = ((c >> 16) & 0xffu) * 35 / 100;
    return 0xff000000u | blue << 16 | green << 8 | red;
}

}  // namespace

// Indices restart at 0 in each area, so both parts must match; index 0 alone could mean a mode,
// the toggle or a slot.
bool CodeBreakerGame::focusedOn(FocusArea area, int index) const {
    return game_.focusArea == area && game_.focusIndex == index;
}

void CodeBreakerGame::render(SDL_Renderer* r, TextCache& text, int w, int) {
    drawTitleBar(r, text, w, puzzleTitle(context_, "codeBreaker"), "");
    drawModes(r, text);
    drawDifficulty(r, text);
    drawCurrentGuess(r, text);
    drawPalette(r, text);
    drawHistory(r, text);
    drawActions(r, text);
    drawHints(r, text);
    // The result panel must be drawn last, since it is painted over widgets that are still drawn
    // beneath it on every frame.
    if (game_.gameOver) drawResultOverlay(r, text, w);
}

// In a campaign the option set and the toggle are shown greyed and without a focus ring, so they
// read as fixed. Outside a campaign the same rectangles show their normal colours and can carry
// the ring.
void CodeBreakerGame::drawModes(SDL_Renderer* r, TextCache& text) {
    const bool campaign = context_.campaign;
    for (int i = 0; i < 3; ++i) {
        const SDL_Rect b = modeRect(i);
        const bool current = game_.optionSet == i;
        // The current set is tested before the campaign flag, so even a greyed row still shows
        // which set is being played. The border and text colours below follow the same order.
        fillSdlRect(r, b, current ? theme::good : campaign ? 0xff1a1e20 : 0xff242a2e);
        strokeSdlRect(r, b, current ? 0xff78c878 : campaign ? 0xff2e363a : 0xff44525a);
        if (!campaign && focusedOn(FocusArea::Modes, i)) focusRing(r, b);
        drawTextInRectFitted(r, text, lookupText(kModeLabels[i]), SDL_Rect{b.x + 4, b.y + 2, b.w - 8, b.h - 4},
                             current ? theme::white : campaign ? 0xff5a6469 : 0xff8cd28c, layout_.mode.size, 12);
    }
    const SDL_Rect t = toggleRect();
    // A campaign greys the fill, but the label below still follows the novice flag, so the player
    // can see which mode applies.
    fillSdlRect(r, t, campaign ? 0xff343c40 : game_.novice ? 0xfff39621 : 0xff3643f4);
    strokeSdlRect(r, t, rgb(200, 190, 170));
    if (!campaign && focusedOn(FocusArea::Toggle, 0)) focusRing(r, t);
    drawTextInRectFitted(r, text, tr(game_.novice ? "ui.codebreaker.label.novice" : "ui.qiwang523.difficulty.expert"),
                         SDL_Rect{t.x + 4, t.y + 2, t.w - 8, t.h - 4}, campaign ? 0xff879196 : theme::white,
                         layout_.toggle.size, 12);
}

void CodeBreakerGame::drawDifficulty(SDL_Renderer* r, TextCache& text) {
    const bool campaign = context_.campaign;
    const auto& tiers = game_.data->difficulties;
    std::string caption = tr("ui.codebreaker.label.difficulty_choice");
    // difficultyIndex counts from 1 while the vector counts from 0, so index 3 reads tiers[2]. A
    // value outside the list leaves the caption without a tier name instead of reading past the
    // end.
    if (game_.difficultyIndex >= 1 && game_.difficultyIndex <= static_cast<int>(tiers.size()))
        caption += lookupText(tiers[static_cast<std::size_t>(game_.difficultyIndex - 1)].label);
    {
        // The box starts 4 pixels above the label and is as tall as the distance from label to
        // buttons, so it ends 4 pixels short of the tier row.
        const TextBox box(text, SDL_Rect{layout_.right.x, layout_.difficulty.labelY - 4, layout_.right.w,
                                         layout_.difficulty.y - layout_.difficulty.labelY});
        text.drawText(caption, layout_.right.x + 4, layout_.difficulty.labelY, theme::textDim,
                      layout_.difficulty.labelSize);
    }
    const bool ringOn = codebreaker::flashing(game_);
    for (int t = 1; t <= static_cast<int>(tiers.size()); ++t) {
        const SDL_Rect b = tierRect(t);
        const bool current = t == game_.difficultyIndex;
        fillSdlRect(r, b, current ? theme::highlightDeep : campaign ? 0xff1a1e20 : 0xff242a2e);
        strokeSdlRect(r, b, current ? theme::highlight : campaign ? 0xff2e363a : 0xff44525a);
        // Focus indices start at 0 and tiers at 1, hence t - 1; flashTier in the next line is
        // compared with the tier number itself.
        if (!campaign && focusedOn(FocusArea::Tiers, t - 1)) focusRing(r, b);
        if (ringOn && game_.flashTier == t) innerRings(r, b, theme::bad, 4);
        centredIn(text, std::to_string(t), b, current ? theme::white : campaign ? 0xff5a6469 : theme::textDim,
                  layout_.difficulty.size, 2);
    }
}

void CodeBreakerGame::drawCurrentGuess(SDL_Renderer* r, TextCache& text) {
    const auto& L = layout_;
    panel(r, SDL_Rect{L.right.x, L.current.y, L.right.w, L.current.h});
    const TextBox box(text, SDL_Rect{L.right.x, L.current.y, L.right.w, L.current.h});
    text.drawText(tr("ui.codebreaker.label.current_guess"), L.right.x + L.right.pad, L.current.y + 8, theme::accent,
                  L.current.titleSize);
    drawTextRight(r, text,
                  trFormat("ui.codebreaker.tpl.round_prefix_times", std::to_string(game_.attempts),
                           std::to_string(game_.maxAttempts)),
                  L.right.x + L.right.w - L.right.pad, L.current.y + 10, theme::textDim, L.current.countSize);
    // Only the text size depends on this value; the slot's position and extent come from slotRect.
    const int s = slotSize();
    for (int i = 0; i < game_.codeLength; ++i) {
        const SDL_Rect b = slotRect(i);
        // An empty slot holds a negative option. It is still passed to optionColour, which must
        // accept it, while the text further down is skipped for it.
        const int option = game_.guess[static_cast<std::size_t>(i)];
        // A lock stores an option index, and 0 is a valid option, so the test is for 0 or more and
        // not for non-zero.
        const bool locked = game_.locked[static_cast<std::size_t>(i)] >= 0;
        fillSdlRect(r, b, optionColour(option));
        strokeSdlRect(r, b, rgb(70, 66, 60));
        if (locked) innerRings(r, b, theme::good, 4);
        // A locked slot keeps its green rings even when it is the active one.
        if (i == game_.activeSlot && !locked) innerRings(r, b, theme::highlight, 3);
        if (focusedOn(FocusArea::Slots, i)) focusRing(r, b);
        // Comes after the lock and active rings on purpose: four red rings cover the four green or
        // three highlight rings beneath, so the flash shows in either state.
        if (i == game_.flashSlot && codebreaker::flashing(game_)) innerRings(r, b, theme::bad, 4);
        // In the colour set the fill alone identifies the option. The other sets add its text,
        // scaled to the slot but never smaller than 14.
        if (option >= 0 && game_.optionSet != codebreaker::kColourSet)
            shadowedCentred(text, optionText(option), b.x + b.w / 2, b.y + b.h / 2,
                            std::max(static_cast<int>(std::floor(s * L.slot.textRatio)), 14), theme::white);
    }
    const std::string message = messageText();
    const SDL_Rect line{L.right.x + L.right.pad, L.current.y + L.result.dy, L.right.w - 2 * L.right.pad, L.result.h};
    // The result line is never blank: without a message it shows the standing instruction, in the
    // same rectangle and always in the dim colour.
    if (!message.empty()) {
        const std::uint32_t colour = game_.message.tone == codebreaker::Tone::Good  ? theme::good
                                     : game_.message.tone == codebreaker::Tone::Bad ? theme::bad
                                                                                    : theme::textDim;
        drawTextEllipsized(r, text, message, line, colour, L.result.size, L.result.lineHeight, L.result.maxLines);
    } else {
        drawTextEllipsized(r, text, tr("ui.codebreaker.rule.fill_flow"), line, theme::textDim, L.result.size,
                           L.result.lineHeight, L.result.maxLines);
    }
}

void CodeBreakerGame::drawPalette(SDL_Renderer* r, TextCache& text) {
    const auto& L = layout_;
    panel(r, SDL_Rect{L.right.x, L.palette.y, L.right.w, L.palette.h});
    const TextBox box(text, SDL_Rect{L.right.x, L.palette.y, L.right.w, L.palette.h});
    // The clamp keeps the title lookup inside the three-entry array, whatever value optionSet
    // holds.
    text.drawText(lookupText(kPaletteTitles[std::clamp(game_.optionSet, 0, 2)]), L.right.x + L.right.pad, L.palette.y + 8,
                  theme::accent, L.palette.titleSize);
    const int count = static_cast<int>(codebreaker::activeOptions(game_).size());
    for (int l = 0; l < count; ++l) {
        const SDL_Rect b = cellRect(l);
        const bool locked = codebreaker::isLockedValue(game_, l);
        const std::uint32_t colour = optionColour(l);
        // An option already placed in the row is dimmed to show that it is in use. A locked one is
        // also in the row but keeps its full colour, because the green rings and the tick mark it
        // instead.
        fillSdlRect(r, b, codebreaker::inGuess(game_, l) && !locked ? dimmed(colour) : colour);
        strokeSdlRect(r, b, rgb(60, 55, 48));
        if (locked) {
            innerRings(r, b, theme::good, 4);
            // The two strokes meet at 17 pixels from the right edge and 20 from the top: a short
            // one down to that point and a longer one up from it, forming a tick.
            drawLine(r, b.x + b.w - 22, b.y + 15, b.x + b.w - 17, b.y + 20, theme::white);
            drawLine(r, b.x + b.w - 17, b.y + 20, b.x + b.w - 8, b.y + 8, theme::white);
        }
        if (focusedOn(FocusArea::Palette, l)) focusRing(r, b);
        if (game_.optionSet != codebreaker::kColourSet)
            shadowedCentred(text, optionText(l), b.x + b.w / 2, b.y + b.h / 2, L.palette.textSize, theme::white);
    }
}

void CodeBreakerGame::drawHistory(SDL_Renderer* r, TextCache& text) {
    const auto& H = layout_.history;
    panel(r, SDL_Rect{H.x, H.y, H.w, H.h});
    const TextBox box(text, SDL_Rect{H.x, H.y, H.w, H.h});
    text.drawText(tr("ui.codebreaker.label.attempts_record"), H.x + H.pad, H.y + 8, theme::accent, H.titleSize);
    drawTextRight(r, text,
                  trFormat("ui.codebreaker.tpl.round_prefix_times", std::to_string(game_.attempts),
                           std::to_string(game_.maxAttempts)),
                  H.x + H.w - H.pad, H.y + 10, theme::textDim, H.countSize);
    drawLine(r, H.x + 12, H.y + H.ruleDy, H.x + H.w - 12, H.y + H.ruleDy, theme::border);
    // Shares the usable height evenly among the allowed attempts, then limits the result to rowMin
    // and rowMax. With 500 usable pixels and 10 attempts the share is 50. The max() guards against
    // dividing by zero.
    int rh = (H.h - H.areaBottom - H.areaTop) / std::max(game_.maxAttempts, 1);
    if (rh > H.rowMax)
        rh = H.rowMax;
    else if (rh < H.rowMin)
        rh = H.rowMin;
    for (int i = 1; i <= game_.maxAttempts; ++i) {
        const int y = H.y + H.areaTop + (i - 1) * rh;
        // When rowMin makes rows taller than their even share, they may not all fit. Drawing stops
        // at the first row that would come within 8 pixels of the panel's bottom edge.
        if (y + rh > H.y + H.h - 8) break;
        // Row i shows history entry i - 1. Attempts not yet made get a faint number and a line, so
        // the remaining guesses can be counted.
        if (i <= static_cast<int>(game_.history.size())) {
            drawHistoryRow(r, text, game_.history[static_cast<std::size_t>(i - 1)], i, H.x + H.pad, y, rh,
                           H.w - 2 * H.pad);
        } else {
            text.drawText(std::to_string(i), H.x + H.pad + 8, y + (rh - 16) / 2, 0xff4c565c, layout_.row.numberSize);
            drawLine(r, H.x + layout_.row.numW + 8, y + rh / 2, H.x + H.w - H.pad, y + rh / 2, rgb(52, 48, 42));
        }
        if (i < game_.maxAttempts) drawLine(r, H.x + H.pad, y + rh - 1, H.x + H.w - H.pad, y + rh - 1, rgb(46, 42, 36));
    }
}

// Lays out one past guess from both ends: number and option cells from the left, result dots from
// the right. The cell size is whatever width the dots and paddings leave over, divided by the code
// length.
void CodeBreakerGame::drawHistoryRow(SDL_Renderer* r, TextCache& text, const codebreaker::GuessRecord& record,
                                     int number, int x, int y, int h, int width) {
    const auto& R = layout_.row;
    const int n = game_.codeLength;
    int c = (width - n * R.dotStep - R.dotsPad - R.cellsPad) / std::max(n, 1) - R.cellGap;
    if (c > R.cellMax)
        c = R.cellMax;
    else if (c < R.cellMin)
        c = R.cellMin;
    // Novice rows reserve barGap below the cells for the mark bars, which shifts the cells up by
    // half of it. With h 40, barGap 8 and c 24 the cells start 4 pixels down; without the bars it
    // would be 8.
    const int top = y + (h - (game_.novice ? R.barGap : 0) - c) / 2;
    text.drawText(std::to_string(number), x + 8, y + (h - 16) / 2, theme::textDim, R.numberSize);
    for (int i = 0; i < n && i < static_cast<int>(record.guess.size()); ++i) {
        const SDL_Rect cell{x + R.numW + i * (c + R.cellGap), top, c, c};
        const int option = record.guess[static_cast<std::size_t>(i)];
        fillSdlRect(r, cell, optionColour(option));
        strokeSdlRect(r, cell, rgb(85, 85, 85));
        // Cells of 17 pixels or less show only their colour. At 18 the text size would be 6, so
        // the lower limit of 10 applies.
        if (game_.optionSet != codebreaker::kColourSet && c > 17)
            shadowedCentred(text, optionText(option), cell.x + c / 2, cell.y + c / 2, std::max(c - 12, 10), theme::white);
        // Marks per cell appear only in novice mode. Otherwise the player gets just the totals
        // from the dots, so drawing these bars unconditionally would give away which positions are
        // right.
        if (game_.novice) {
            const int mark = record.marks[static_cast<std::size_t>(i)];
            fillRect(r, cell.x, top + c + 1, c, R.barH, markColour(mark));
        }
    }
    const int radius = std::max(R.dotMin, std::min(c / 6, R.dotMax));
    for (int k = 0; k < n; ++k) {
        // Dots are sorted by result, not by position: exact hits first, then partial ones, then
        // misses. With n 4, exact 1 and partial 2, dot 0 is exact, dots 1 and 2 are partial and
        // dot 3 is a miss.
        const std::uint32_t colour = markColour(k < record.exact ? 2 : k < record.exact + record.partial ? 1 : 0);
        drawCircle(r, static_cast<float>(x + width - R.dotsPad - n * R.dotStep + 5 + k * R.dotStep),
                   static_cast<float>(y + h / 2), static_cast<float>(radius), colour);
    }
}

void CodeBreakerGame::drawActions(SDL_Renderer* r, TextCache& text) {
    const auto& A = layout_.actions;
    for (int j = 0; j < 3; ++j) {
        const SDL_Rect b = actionRect(j);
        // Once the round is over all three buttons turn grey and lose their focus ring, matching
        // the result panel that takes over the key hints.
        fillSdlRect(r, b, game_.gameOver ? 0xff3e484e : kActionFills[j]);
        strokeSdlRect(r, b, rgb(200, 190, 170));
        if (!game_.gameOver && focusedOn(FocusArea::Actions, j)) focusRing(r, b);
        drawTextInRectFitted(r, text, lookupText(kActionLabels[j]), SDL_Rect{b.x + 4, b.y + 2, b.w - 8, A.h - 4},
                             game_.gameOver ? theme::textDim : theme::white, A.size, 12);
    }
}

void CodeBreakerGame::drawHints(SDL_Renderer* r, TextCache& text) {
    const auto& L = layout_;
    const int top = L.hint.y - 6;
    const SDL_Rect keys{L.right.x, top, L.right.w, L.hint.y2 - top};
    drawTextInRectFitted(r, text, keyTable()->hint(), keys, theme::textDim, L.hint.size, 12);
    // The legend explains a round in progress, so it is left out after the end; the key hint above
    // it is drawn in both states.
    if (game_.gameOver) return;
    drawTextInRectFitted(r, text, tr("ui.codebreaker.label.legend"), SDL_Rect{L.right.x, L.hint.y2 - 4, L.right.w, 30},
                         theme::textDim, L.hint.size, 12);
}

// Shows the verdict, the message, the full code and the key hints in a panel centred across the
// width w. Of the drawing code here, only this method shows the secret, and render calls it only
// after the round has ended.
void CodeBreakerGame::drawResultOverlay(SDL_Renderer* r, TextCache& text, int w) {
    const auto& O = layout_.overlay;
    const SDL_Rect P{(w - O.w) / 2, O.y, O.w, O.h};
    fillSdlRect(r, P, 0xff171b1e);
    innerRings(r, P, theme::accent, 4);
    const TextBox box(text, P);
    drawTextCentered(r, text, tr(game_.won ? "ui.codebreaker.result.guess_ok" : "ui.codebreaker.status.game_over"),
                     w / 2, P.y + O.titleDy, game_.won ? theme::good : theme::bad, O.titleSize);
    // The colour follows the win flag here and not the message's tone, which drawCurrentGuess uses
    // for the same text.
    drawTextEllipsized(r, text, messageText(), SDL_Rect{P.x + 30, P.y + O.msgDy, P.w - 60, O.msgH},
                       game_.won ? theme::good : theme::bad, O.msgSize, O.msgLine, O.msgLines);
    drawTextCentered(r, text, tr("ui.codebreaker.label.answer"), w / 2, P.y + O.labelDy, theme::accent, O.labelSize);
    const int n = static_cast<int>(game_.secret.size());
    // Fits n cells and n - 1 gaps into the panel with 30 pixels free on each side, then limits the
    // cell size. A width of 600, 4 cells and gaps of 20 give (600 - 60 - 60) / 4 = 120 before the
    // limits.
    int c = (P.w - (n - 1) * O.codeGap - 60) / std::max(n, 1);
    if (c > O.codeMax)
        c = O.codeMax;
    else if (c < O.codeMin)
        c = O.codeMin;
    // Starts half the row's total width left of the centre. Four cells of 60 with gaps of 20 take
    // 300 pixels, so the first begins 150 left of w / 2.
    const int x0 = w / 2 - ((n - 1) * O.codeGap + n * c) / 2;
    for (int i = 0; i < n; ++i) {
        const SDL_Rect cell{x0 + i * (c + O.codeGap), P.y + O.codeDy, c, c};
        const int option = game_.secret[static_cast<std::size_t>(i)];
        fillSdlRect(r, cell, optionColour(option));
        strokeSdlRect(r, cell, rgb(238, 232, 220));
        if (game_.optionSet != codebreaker::kColourSet)
            shadowedCentred(text, optionText(option), cell.x + c / 2, cell.y + c / 2, 26, theme::white);
    }
    drawTextInRectFitted(r, text, overKeys_.hint(), SDL_Rect{P.x + 20, P.y + O.footDy - 6, P.w - 40, 34},
                         theme::textDim, O.footSize, 12);
}

}  // namespace ui
