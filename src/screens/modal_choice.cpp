/*
 * Asks a question by running its own loop of draw, present, wait and dispatch until some handler
 * stores an answer, the wait fails or a quit is requested. The key handlers work on the loop's
 * local focus and answer, so no state outlives the call. Drawing and hit testing both take their
 * boxes from modalChoiceLayout, which keeps what is seen and what can be tapped the same.
 */
#include "screens/modal_choice.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/box_draw.h"
#include "app/frame_capture.h"
#include "app/key_table.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "services/text_format.h"

namespace ui {

namespace {

// Deleter for the backdrop's unique_ptr, so the texture is released on every return path of
// runModalChoice.
struct TextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Draws the backdrop once and keeps it as a texture; null when it cannot be
// read back.
std::unique_ptr<SDL_Texture, TextureFree> snapshotBackdrop(SDL_Renderer* renderer,
                                                          const std::function<void()>& draw) {
    // No draw function means no backdrop; drawModal then fills the canvas with a plain colour.
    if (!draw) return nullptr;
    draw();
    std::string error;
    SDL_Surface* frame = captureFrame(renderer, error);
    if (!frame) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, frame);
    // The texture has its own copy of the pixels, so the surface is freed at once, also when
    // creating the texture failed. In that case the returned pointer is simply null.
    SDL_FreeSurface(frame);
    return std::unique_ptr<SDL_Texture, TextureFree>(tex);
}

// The title and the detail wrap inside the panel; each line past the first
// raises the panel's top edge by a line's height, so the options keep their
// places (and their hit boxes).
constexpr int kTextWidth = 640 - 2 * 24;
// Each pair is a font size and the distance from one line to the next; the line distance also sets
// how far the panel grows.
constexpr int kTitleSize = 30, kTitleLine = 36;
constexpr int kDetailSize = 22, kDetailLine = 28;

void drawModal(SDL_Renderer* r, TextCache& text, SDL_Texture* backdrop, const std::string& title,
               const std::vector<std::string>& options, int focus, const std::string& detail,
               const std::string& hint) {
    const int n = static_cast<int>(options.size());
    const ModalChoiceLayout L = modalChoiceLayout(n);
    const std::vector<std::string> titleLines = wrapText(text, title, kTitleSize, kTextWidth);
    const std::vector<std::string> detailLines =
        detail.empty() ? std::vector<std::string>{} : wrapText(text, detail, kDetailSize, kTextWidth);
    // The first line already has room in the base layout, so only further lines count; max keeps
    // an empty list at 0 instead of -1. A title of two lines and a detail of three give 36 and 56,
    // raising the top edge by 92.
    const int titleExtra = std::max(0, static_cast<int>(titleLines.size()) - 1) * kTitleLine;
    const int detailExtra = std::max(0, static_cast<int>(detailLines.size()) - 1) * kDetailLine;
    SDL_Rect panel = L.panel;
    panel.y -= titleExtra + detailExtra;
    // Growing the height by the amount the top went up leaves the bottom edge where it was, so the
    // hint can still be placed from L.panel.
    panel.h += titleExtra + detailExtra;
    SDL_Rect all{0, 0, 1280, 720};
    if (backdrop) {
        SDL_RenderCopy(r, backdrop, nullptr, &all);
    } else {
        SDL_SetRenderDrawColor(r, 17, 17, 17, 255);
        SDL_RenderFillRect(r, &all);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Black at alpha 190 leaves about a quarter of the backdrop's brightness.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 190);
    SDL_RenderFillRect(r, &all);
    coverBelow(all);  // the question hides the screen under it
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillBox(r, panel.x, panel.y, panel.w, panel.h, 0xFF1E2428u);
    frameBox(r, panel.x, panel.y, panel.w, panel.h, 0xFF46A0C8u);
    const TextBox inPanel(text, panel);
    // The title starts higher by both extras, because the detail below it grows upwards too. The
    // last title line thus ends up at L.T - 74 - detailExtra and the last detail line at L.T - 34,
    // however many lines there are.
    int y = L.T - 74 - titleExtra - detailExtra;
    for (const std::string& line : titleLines) {
        drawCentredText(text, line, 640, y, 0xffaadcf0u, kTitleSize);
        y += kTitleLine;
    }
    y = L.T - 34 - detailExtra;
    for (const std::string& line : detailLines) {
        drawCentredText(text, line, 640, y, 0xffc3cdd2u, kDetailSize);
        y += kDetailLine;
    }
    for (int i = 0; i < n; ++i) {
        const SDL_Rect b = L.option(i);
        const bool f = i == focus;
        fillBox(r, b.x, b.y, b.w, b.h, f ? 0xFF1E506Eu : 0xFF2A343Au);
        frameBox(r, b.x, b.y, b.w, b.h, f ? 0xFF00D7FFu : 0xFF5A6E78u);
        drawTextInBox(text, options[static_cast<std::size_t>(i)], b.x, b.y, b.w, b.h, f ? 0xffc8f0ffu : 0xffc3cdd2u,
                      26);
    }
    drawCentredText(text, hint, 640, L.panel.y + L.panel.h - 34, 0xff9ba5aau, 20);
}

}  // namespace

// Two options share a row, rounded up: n = 3 gives 2 rows, T = (744 - 192) / 2 + 40 = 316 and a
// panel from y 196 with height 336. The 120 above T holds title and detail, the rest below the
// rows holds the hint.
ModalChoiceLayout modalChoiceLayout(int n) {
    ModalChoiceLayout L;
    L.rows = (n + 1) / 2;
    L.T = (744 - L.rows * 96) / 2 + 40;
    L.panel = {320, L.T - 120, 640, L.rows * 96 + 144};
    return L;
}

// Moves one step per axis whatever the size of dx and dy, and stops at the edges. With an odd n
// the last row has no right box: for n = 3, down from 1 leads to 3, which does not exist, so the
// focus stays at 1.
int modalChoiceMove(int focus, int n, int dx, int dy) {
    const int rows = (n + 1) / 2;
    int col = focus % 2, row = focus / 2;
    if (dx < 0 && col > 0) --col;
    if (dx > 0 && col == 0) ++col;
    if (dy < 0 && row > 0) --row;
    if (dy > 0 && row + 1 < rows) ++row;
    const int next = col + 2 * row;
    return next < n ? next : focus;
}

int modalChoiceHit(int n, int x, int y) {
    const ModalChoiceLayout L = modalChoiceLayout(n);
    for (int i = 0; i < n; ++i) {
        const SDL_Rect b = L.option(i);
        if (x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h) return i;
    }
    return -1;
}

ModalChoiceResult runModalChoice(SDL_Renderer* renderer, TextCache* textCache, const std::string& title,
                                 const std::vector<std::string>& options, int initialFocus, const WaitEventFn& wait,
                                 const std::string& detail, const std::function<void()>& drawBackdrop) {
    const int n = static_cast<int>(options.size());
    // An index out of range falls back to the first option; with no options this makes the
    // returned index 0.
    int focus = (initialFocus < 0 || initialFocus >= n) ? 0 : initialFocus;
    if (!renderer || !textCache || n == 0 || !wait) return {focus, false};
    const auto backdrop = snapshotBackdrop(renderer, drawBackdrop);
    // The keys and the hint come from one table.
    std::optional<ModalChoiceResult> answer;
    KeyTable keys;
    keys.on(input::Move, "ui.modal.action.select",
            [&](const input::Event& ev) { focus = modalChoiceMove(focus, n, ev.dx, ev.dy); })
        .on(input::Confirm, "ui.modal.action.confirm", [&] { answer = ModalChoiceResult{focus, false}; })
        .on(input::Tap, "ui.modal.action.confirm",
            [&](const input::Event& ev) {
                const int hit = modalChoiceHit(n, ev.x, ev.y);
                // A tap beside the boxes leaves the answer empty and the dialog open. A hit
                // answers directly, without moving the focus first.
                if (hit >= 0) answer = ModalChoiceResult{hit, false};
            })
        .on(input::Back, "ui.modal.action.cancel", [&] { answer = ModalChoiceResult{focus, true}; })
        .on(input::Start, "", [&] { answer = ModalChoiceResult{focus, true}; });
    for (;;) {
        drawModal(renderer, *textCache, backdrop.get(), title, options, focus, detail, keys.hint());
        SDL_RenderPresent(renderer);
        // Quitting, like a failed wait below, returns the focused index with cancelled false. That
        // is the same result as Confirm, so the result alone does not tell them apart.
        if (input::quitRequested) return {focus, false};
        input::Event ev{};
        if (!wait(ev)) return {focus, false};
        keys.dispatch(ev);
        if (answer) return *answer;
    }
}

}  // namespace ui
