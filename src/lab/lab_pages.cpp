// The lab's two small pages: the route-simulation picker and the donate panel.
// Each runs a loop of its own that draws, presents and waits for input
// through the lab's wait function.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "app/draw.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "lab/donate_image.h"
#include "lab/minigame_lab.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Four columns of 286 at a step of 298 fill 3 * 298 + 286 = 1180 pixels, centred. On a width of
// 1280, k = 5 gives column 1, row 1: x = 348, y = 168. Six rows end at 518, so 24 routes fit above
// the Back button at 548.
SDL_Rect routeRowRect(int width, int k) {
    return SDL_Rect{(width - 1180) / 2 + (k % 4) * 298, 96 + (k / 4) * 72, 286, 62};
}

SDL_Rect routeBackRect(int width) { return SDL_Rect{width / 2 - 180, 548, 360, 52}; }

}  // namespace

// Lists the routes found in the rules, with the ladder's size as the length. Missing rules give an
// empty list, which makes runRoutePicker return at once.
std::vector<LabRoute> MiniGameLab::routes() const {
    std::vector<LabRoute> rows;
    if (!ctx.rules || !ctx.rules->routes.is_object()) return rows;
    const nlohmann::json& colors = ctx.rules->route_colors;
    for (const auto& [id, ladder] : ctx.rules->routes.items()) {
        if (!ladder.is_array()) continue;
        LabRoute row{id, id, static_cast<int>(ladder.size())};
        // Each test guards the next lookup, as at() throws on a missing key. A route without a
        // string name in route_colors keeps its id as the name.
        if (colors.is_object() && colors.contains(id) && colors.at(id).is_object() && colors.at(id).contains("name") &&
            colors.at(id).at("name").is_string())
            row.name = colors.at(id).at("name").get<std::string>();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Returns true only when a route was chosen, after onRouteChosen has been called if set. Going
// back, a quit request, a finished shot and a failed wait all give false.
bool MiniGameLab::runRoutePicker() {
    const std::vector<LabRoute> rows = routes();
    if (rows.empty()) return false;
    SDL_Renderer* r = ctx.renderer;
    TextCache& text = *ctx.textCache;
    const int width = ctx.width;
    const int n = static_cast<int>(rows.size());
    int selected = 0;
    // An initialRoute that matches no row leaves the first one selected.
    for (int k = 0; k < n; ++k)
        if (rows[static_cast<size_t>(k)].id == opt.initialRoute) selected = k;

    auto choose = [&](int k) {
        clickFeedback();
        if (opt.onRouteChosen) opt.onRouteChosen(rows[static_cast<size_t>(k)].id);
        return true;
    };
    int frames = 0;
    while (!input::quitRequested) {
        refreshOnResize();
        clearWindow(r, 0, 0, 0, 255);
        fillRect(r, 0, 0, ctx.width, ctx.height, theme::background);
        drawTitleBar(r, text, width, tr("ui.lab.label.route_sim"), tr("ui.lab.tip.choose_route_sim"));
        for (int k = 0; k < n; ++k) {
            const SDL_Rect cell = routeRowRect(width, k);
            const bool sel = k == selected;
            fillSdlRect(r, cell, sel ? theme::highlight : theme::highlightDeep);
            strokeSdlRect(r, cell, theme::border);
            if (sel) strokeRect(r, cell.x - 3, cell.y - 3, 292, 68, theme::accent);
            const LabRoute& row = rows[static_cast<size_t>(k)];
            drawTextFitted(r, text, lookupText(row.name), cell.x + 143, cell.y + 6, theme::white, 22, 16, 270);
            drawTextCentered(r, text, trFormat("ui.lab.tpl.total_prefix_cell_unit", std::to_string(row.length)),
                             cell.x + 143, cell.y + 34, 0xffd2e6ec, 15);
        }
        const SDL_Rect back = routeBackRect(width);
        // The index n, one past the last route, stands for the Back button.
        const bool backSel = selected == n;
        fillSdlRect(r, back, backSel ? theme::highlight : 0xff323e46u);
        strokeSdlRect(r, back, theme::border);
        // The Back rectangle grown by 3 on each side; it has to change together with
        // routeBackRect.
        if (backSel) strokeRect(r, width / 2 - 183, 545, 366, 58, theme::accent);
        drawTextCentered(r, text, tr("ui.pyramid.action.back"), width / 2, 559, theme::white, 26);
        drawTextCentered(r, text,
                         trFormat("ui.lab.tpl.select_sep_start_sim_click_back", tr("ui.common.key.arrows_wasd"),
                                  tr("ui.common.key.space_enter"), "Esc"),
                         width / 2, labLayout().hintY, theme::textDim, labLayout().hintSize);
        ++frames;
        if (shotDue(frames)) {
            presentFrame();
            return false;
        }
        presentFrame();
        // While a shot is pending the page keeps drawing about every 16 ms without waiting for
        // input, so that the frame count can reach the one shotDue accepts.
        if (!opt.shotPath.empty()) {
            SDL_Delay(16);
            continue;
        }
        input::Event ev{};
        if (!waitFn_(ev)) return false;
        switch (ev.kind) {
        case input::Tap:
            if (onExitButton(width, ev.x, ev.y) || rectContains(back, ev.x, ev.y)) {
                clickFeedback();
                return false;
            }
            for (int k = 0; k < n; ++k)
                if (rectContains(routeRowRect(width, k), ev.x, ev.y)) return choose(k);
            break;
        case input::Back:
        case input::Start:
            clickFeedback();
            return false;
        case input::Move:
            // The 4 must match the column count in routeRowRect, or the arrows would not follow
            // the grid on screen.
            selected = labMove(selected, n, 4, ev.dx, ev.dy);
            break;
        case input::Confirm:
        case input::Enter:
            if (selected < n) return choose(selected);
            clickFeedback();
            return false;
        default:
            break;
        }
    }
    return false;
}

// Draws the lab page first and the panel over it, so the page stays visible, dimmed, around the
// panel. The layout depends on whether the canvas is taller than wide.
void MiniGameLab::drawDonatePanel(SDL_Texture* texture, int selected) {
    SDL_Renderer* r = ctx.renderer;
    TextCache& text = *ctx.textCache;
    const int width = ctx.width, height = ctx.height;
    render(selected);
    // Blending is on only for the dimming layer, whose alpha of 0xc8 (200 of 255) would otherwise
    // be ignored and black out the page.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, width, height, 0xc8000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);

    const bool portrait = width < height;
    // Side of the square picture, kept within 180 to 460. A 1280 x 720 canvas gives 720 - 260 =
    // 460 and a panel of 800 x 568; 800 x 480 gives 220.
    const int q = std::clamp(std::min(width, height) + (portrait ? 60 : 0) - 260, 180, 460);
    const int panelH = portrait ? q + 170 : q + 108;
    const int panelW = portrait ? q + 96 : q + 340;
    const SDL_Rect panel{(width - panelW) / 2, (height - panelH) / 2, panelW, panelH};
    fillSdlRect(r, panel, theme::panel);
    strokeSdlRect(r, panel, theme::border);
    strokeRect(r, panel.x + 6, panel.y + 6, panel.w - 12, panel.h - 12, 0xff3c4e5a);  // rgb(90, 78, 60)

    const SDL_Rect pic{panel.x + (portrait ? 48 : 28), panel.y + (portrait ? 64 : 62), q, q};
    const std::string tip = tr("ui.lab.donate.tip");
    int tw = 0, th = 0;
    if (texture) {
        fillSdlRect(r, pic, theme::white);
        SDL_RenderCopy(r, texture, nullptr, &pic);
    } else {
        // Without a texture a grey square with the tip in its middle stands in for the picture;
        // the tip beside or below it is still drawn.
        fillSdlRect(r, pic, 0xff2c3338);
        text.measureText(tip, 22, tw, th);
        text.drawText(tip, pic.x + q / 2 - tw / 2, pic.y + q / 2 - 14, theme::textDim, 22);
    }
    if (portrait) {
        drawTextCentered(r, text, tip, panel.x + panel.w / 2, pic.y + q + 16, theme::text, 22);
    } else {
        // The landscape tip wraps into the space right of the picture,
        // centred on the picture's middle.
        const int tipX = pic.x + q + 32;
        // Comes to 252 whatever q is, since the landscape panel is q + 340 wide and 28 + q + 32 +
        // 28 of that is taken.
        const int tipW = panel.x + panel.w - 28 - tipX;
        const std::vector<std::string> lines = wrapText(text, tip, 22, tipW);
        // Lines are 30 apart, so each extra line moves the start up by 15: three lines begin 30
        // above where a single one would.
        int y = pic.y + q / 2 - 14 - (static_cast<int>(lines.size()) - 1) * 15;
        for (const std::string& line : lines) {
            text.drawText(line, tipX, y, theme::text, 22);
            y += 30;
        }
    }
    drawTextCentered(r, text, tr("ui.lab.donate.title"), panel.x + panel.w / 2, panel.y + 22, theme::accent, 30);
}

void MiniGameLab::showDonate(int selected) {
    SDL_Renderer* r = ctx.renderer;
    if (!donateTried_) {
        // Set before the attempt, so a failed decode is logged once and not repeated at the next
        // opening. A texture that loads is kept in donateTexture_ for later openings.
        donateTried_ = true;
        SDL_RWops* rw = SDL_RWFromConstMem(donateImageData(), static_cast<int>(donateImageSize()));
        // The 1 makes IMG_Load_RW close rw whether or not decoding works, so it must not be closed
        // again here.
        SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!surface) {
            std::fprintf(stderr, "[donate] image decode failed: %s\n", SDL_GetError());
        } else {
            donateTexture_ = SDL_CreateTextureFromSurface(r, surface);
            SDL_FreeSurface(surface);
            if (!donateTexture_)
                std::fprintf(stderr, "[donate] texture failed: %s\n", SDL_GetError());
            else
                SDL_SetTextureScaleMode(donateTexture_, SDL_ScaleModeLinear);
        }
    }
    int frames = 0;
    while (!input::quitRequested) {
        refreshOnResize();
        drawDonatePanel(donateTexture_, selected);
        ++frames;
        if (shotDue(frames)) {
            presentFrame();
            return;
        }
        presentFrame();
        if (!opt.shotPath.empty()) {
            SDL_Delay(16);
            continue;
        }
        input::Event ev{};
        if (!waitFn_(ev)) return;
        // A range test that relies on the order of the event kinds: those from Tap to Start close
        // the panel, others just lead to another draw and wait.
        if (ev.kind >= input::Tap && ev.kind <= input::Start) {
            clickFeedback();
            return;
        }
    }
}

}  // namespace ui
