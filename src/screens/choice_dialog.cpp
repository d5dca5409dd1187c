/*
 * Shows a modal list of options and hands the chosen index to a callback. show() fills the state,
 * moveSelection() or a tap sets the selection, and confirm() hides the dialog before it reports,
 * while close() ends it without reporting. Drawing and tap tests share rowTop(), so a row reacts
 * where it is painted.
 */
#include "screens/choice_dialog.h"

#include <algorithm>

#include "app/box_draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "services/i18n.h"

namespace ui {

ChoiceDialog::ChoiceDialog(SDL_Renderer* r, TextCache* c) : renderer(r), textCache(c) {}

// Centres a panel of height 68 * n + 142 on the 720 pixel canvas: three options give a top of 187
// and a bottom of 533. From eight options on the top stays at 20.
int ChoiceDialog::topFor(int n) { return std::max(20, (578 - 68 * n) / 2); }

void ChoiceDialog::show(const std::string& t, std::vector<std::string> opts, std::function<void(int)> cb,
                        std::vector<ColorSpan> spans) {
    if (opts.empty()) return;
    title = t;
    options = std::move(opts);
    callback_ = std::move(cb);
    titleSpans = std::move(spans);
    // No row starts selected, so confirm() does nothing until the selection moves or a row is
    // tapped.
    selection = -1;
    visible = true;
}

void ChoiceDialog::confirm() {
    if (!visible || selection < 0) return;
    auto cb = callback_;
    const int chosen = selection;
    visible = false;
    options.clear();
    callback_ = nullptr;
    if (cb) cb(chosen);
}

void ChoiceDialog::moveSelection(int step) {
    const int n = static_cast<int>(options.size());
    if (!visible || n <= 0) return;
    // Adding n keeps a step back from going negative: with three rows, row 0 and step -1 give 2.
    // With no selection yet, a backward step starts at the last row and any other at the first.
    if (selection >= 0)
        selection = (n + (selection + step) % n) % n;
    else
        selection = step < 0 ? n - 1 : 0;
}

void ChoiceDialog::onTap(int x, int y) {
    // The x range matches the 640 pixel rows. A tap in the 12 pixel gap between rows hits nothing.
    if (!visible || x < 320 || x > 959) return;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const int rt = rowTop(i);
        if (y >= rt && y < rt + 56) {
            selection = i;
            confirm();
            return;
        }
    }
}

void ChoiceDialog::close() {
    visible = false;
    options.clear();
    callback_ = nullptr;
}

void ChoiceDialog::render() {
    if (!visible || !renderer || !textCache) return;
    renderDim();
    renderPanel();
}

void ChoiceDialog::renderDim() {
    if (!visible || !renderer) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, static_cast<Uint8>(kDim >> 24));
    SDL_Rect all{0, 0, 1280, 720};
    SDL_RenderFillRect(renderer, &all);
    coverBelow(all);  // the dialog hides the screen under it
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

void ChoiceDialog::renderPanel() {
    if (!visible || !renderer || !textCache) return;
    const int n = static_cast<int>(options.size());
    const int t = top();
    fillBox(renderer, 280, t, 720, 68 * n + 142, 0xFF141E28u);
    frameBox(renderer, 280, t, 720, 68 * n + 142, 0xFF28D2FFu);

    int tw = 0, th = 0;
    textCache->measureText(title, 22, tw, th);
    int x = 640 - tw / 2;
    if (titleSpans.empty()) {
        textCache->drawText(title, x, t + 32, 0xFFFFFFFFu, 22);
    } else {
        for (const ColorSpan& s : titleSpans) {
            // Spans are byte ranges drawn left to right, so they must cover the title in order:
            // text outside them is not drawn, and an empty or overlong span is skipped.
            if (s.start >= s.end || s.end > title.size()) continue;
            const std::string part = title.substr(s.start, s.end - s.start);
            textCache->drawText(part, x, t + 32, s.color, 22);
            int pw = 0, ph = 0;
            textCache->measureText(part, 22, pw, ph);
            x += pw;
        }
    }
    for (int i = 0; i < n; ++i) {
        const int rt = rowTop(i);
        fillBox(renderer, 320, rt, 640, 56, i == selection ? 0xFF1E5A78u : 0xFF1E3C50u);
        frameBox(renderer, 320, rt, 640, 56, 0xFF28D2FFu);
        drawTextInBox(*textCache, options[static_cast<std::size_t>(i)], 320, rt, 640, 56, 0xFFFFFFFFu, 22);
    }
    drawCentredText(*textCache, tr("ui.common.hint.choice_confirm"), 640, t + 98 + 68 * n, 0xff96b4beu, 16);
}

}  // namespace ui
