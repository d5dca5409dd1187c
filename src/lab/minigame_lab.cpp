/*
 * Runs a bench for single minigames, as one game started by id, a selectable list, or a route
 * picker. run() prepares the queue and clocks first, then reads the layout and catalogue, and then
 * picks the mode. In the list, `visible` links drawing and input: position i is the same cell for
 * render(), for the tap test in listEvent() and for activate(), and the position just past the end
 * is the Back button. Games receive the lab's own copy of the context, with its input functions
 * and sometimes its clock swapped in. Results flow back through resultText, failed and shotSaved,
 * and run() turns the two flags into the exit code.
 */
#include "lab/minigame_lab.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "data/bio_file.h"
#include "data/data_file.h"
#include "data/game_rules.h"
#include "data/numbers.h"
#include "data/paths.h"
#include "games/minigame_factory.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "minigame/minigame_runner.h"
#include "minigame/peg_game.h"
#include "rules/minigame_rules.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

using nlohmann::json;

// Leaves `value` alone when the block is no object, the key is absent or the number is not an
// integer, so the caller's present value serves as the default. A value written as 8.0 counts as a
// float and is ignored.
void readInt(const json& block, const char* key, int& value) {
    if (!block.is_object()) return;
    auto it = block.find(key);
    if (it != block.end() && it->is_number_integer()) value = core::jsonToInt(*it);
}


void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Redirected standard output may be fully buffered; flushing hands each line to a reading
    // script at once.
    std::fflush(stdout);
}

int textW(TextCache& text, const std::string& s, int size) {
    int w = 0, h = 0;
    text.measureText(s, size, w, h);
    return w;
}

}  // namespace

// ---------------------------------------------------------------- layout ----

LabLayout& labLayout() {
    static LabLayout layout;
    return layout;
}

// A key that is absent keeps what the shared layout holds at that moment. After an earlier load
// that is the earlier value, not the struct's default.
void loadLabLayout(const json& minigameRules) {
    LabLayout& L = labLayout();
    if (!minigameRules.is_object() || !minigameRules.contains("views")) return;
    const json& views = minigameRules.at("views");
    if (!views.is_object() || !views.contains("minigameList")) return;
    const json& list = views.at("minigameList");
    if (!list.is_object()) return;
    const json grid = list.value("grid", json::object());
    const json back = list.value("back", json::object());
    const json hint = list.value("hint", json::object());
    readInt(grid, "cols", L.cols);
    readInt(grid, "w", L.cellW);
    readInt(grid, "h", L.cellH);
    readInt(grid, "gapX", L.gapX);
    readInt(grid, "gapY", L.gapY);
    readInt(grid, "top", L.top);
    readInt(back, "w", L.backW);
    readInt(back, "h", L.backH);
    readInt(back, "y", L.backY);
    readInt(hint, "y", L.hintY);
    readInt(hint, "size", L.hintSize);
    // The grid divides by the column count.
    L.cols = std::max(1, L.cols);
}

// Centres the whole grid and fills it row by row. With the default layout and width 1280 the left
// margin is (1280 - 7*12 - 8*143) / 2 = 26, so cell 9 (column 1, row 1) lies at x = 26 + 155 =
// 181, y = 112 + 70 = 182. L.cols must be at least 1, which loadLabLayout() ensures.
SDL_Rect labCellRect(const LabLayout& L, int width, int i) {
    const int col = i % L.cols, row = i / L.cols;
    const int x = (width - (L.cols - 1) * L.gapX - L.cols * L.cellW) / 2 + col * (L.gapX + L.cellW);
    return SDL_Rect{x, L.top + row * (L.cellH + L.gapY), L.cellW, L.cellH};
}

SDL_Rect labBackRect(const LabLayout& L, int width) {
    return SDL_Rect{width / 2 - L.backW / 2, L.backY, L.backW, L.backH};
}

// The name takes 9/20 of the height, rounded down: 27 of 62 pixels, from y + 3 to y + 30.
// labCellNoteRect() repeats this fraction, so the two must change together or the texts overlap.
SDL_Rect labCellNameRect(const SDL_Rect& cell) { return SDL_Rect{cell.x + 4, cell.y + 3, cell.w - 8, cell.h * 9 / 20}; }

// For a cell 62 high the note starts at y + 32, two pixels under the name, and is 62 - 27 - 8 = 27
// high, which leaves three pixels at the bottom.
SDL_Rect labCellNoteRect(const SDL_Rect& cell) {
    const int nameH = cell.h * 9 / 20;
    return SDL_Rect{cell.x + 4, cell.y + 5 + nameH, cell.w - 8, cell.h - nameH - 8};
}

// A vertical step takes precedence over a horizontal one. With 10 cells in 8 columns, down from 5
// gives min(13, 10) = 10, the Back button, and up from there goes to cell 9 whatever column the
// player came from. Right from cell 9 also reaches Back, because 9 is not in the last column; left
// and right do nothing on Back itself.
int labMove(int selected, int count, int cols, int dx, int dy) {
    cols = std::max(1, cols);
    int s = selected;
    if (dy < 0) {
        s = selected >= count ? count - 1 : (selected - cols >= 0 ? selected - cols : selected);
    } else if (dy > 0) {
        s = std::min(selected + cols, count);
        if (selected >= count) s = count;
    } else if (selected < count) {
        if (dx < 0 && selected % cols != 0) s = selected - 1;
        if (dx > 0 && selected % cols != cols - 1) s = selected + 1;
    }
    // With no cells, up from Back yields -1 above; the clamp brings it back to 0, which is then
    // Back's own index.
    return std::clamp(s, 0, std::max(count, 0));
}

// ------------------------------------------------------------ screenshot ----

bool saveScreenshot(SDL_Renderer* renderer, int w, int h, const std::string& path) {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) == 0 && ow > 0 && oh > 0) {
        w = ow;
        h = oh;
    }
    if (w <= 0 || h <= 0) {
        std::fprintf(stderr, "[minigame-shot] read pixels failed: %s\n", "empty target");
        return false;
    }
    // The buffer is sized after the output size has replaced w and h, since the read below covers
    // the entire target and would overrun a buffer of the canvas size.
    std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    // The logical mapping would clip the read to the canvas: read the whole target.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(renderer, 0, 0);
    // Logical size and scale were both saved before either is changed, because setting the logical
    // size also alters the scale. They are restored in the same order, so the saved scale has the
    // last word, and before the error check, so that a failed read leaves the renderer as it was.
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 4 * w);
    if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(renderer, lw, lh);
    SDL_RenderSetScale(renderer, sx, sy);
    if (read != 0) {
        std::fprintf(stderr, "[minigame-shot] read pixels failed: %s\n", SDL_GetError());
        return false;
    }
    // The surface borrows the pixel buffer without copying it, so `pixels` has to outlive it. The
    // last argument of the BMP call closes the stream, whether or not the save succeeds.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, 4 * w, SDL_PIXELFORMAT_ARGB8888);
    bool ok = false;
    if (surface) {
        SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
        ok = out && SDL_SaveBMP_RW(surface, out, 1) == 0;
        SDL_FreeSurface(surface);
    }
    if (!ok) {
        std::fprintf(stderr, "[minigame-shot] save failed: %s\n", SDL_GetError());
        return false;
    }
    std::printf("[minigame-shot] %s (%dx%d)\n", path.c_str(), w, h);
    std::fflush(stdout);
    return true;
}

// ------------------------------------------------------------------- lab ----

MiniGameLab::MiniGameLab(const MiniGameContext& context, const MiniGameLabOptions& options)
    : ctx(context), opt(options) {}

// An SDL texture cannot outlive its renderer, so the lab has to be destroyed before the renderer
// is.
MiniGameLab::~MiniGameLab() {
    if (donateTexture_) SDL_DestroyTexture(donateTexture_);
}

// Must come before loop(), playGame(), waitEvent() or pollEvent(), which use the queue or the
// functions set here. The functions capture `this`, so nothing that holds a copy of ctx may call
// them after the lab is gone.
void MiniGameLab::beginRun() {
    queue_ = std::make_unique<input::EventQueue>(ctx.renderer);
    queue_->width = ctx.width;
    queue_->height = ctx.height;
    rng = std::make_unique<core::CountedRng>(opt.seed);
    // With a bot the caller's own poll function, if there is one, stays in place; real input from
    // the lab's queue is not connected.
    if (opt.botEvents == 0) ctx.poll = [this](input::Event& ev) { return pollEvent(ev); };
    waitFn_ = [this](input::Event& ev) { return waitEvent(ev); };
    // A caller's own clock (tests hand fakes) is kept.
    if (headless() && !ctx.ticks) {
        // Time moves only when the lab moves it. From the start value 1000, two waits of 16 ms and
        // a sleep of 100 ms give 1132, however long the machine really took.
        ctx.ticks = [this] { return headlessNow_; };
        ctx.sleep = [this](std::uint32_t ms) { headlessNow_ += ms; };
    }
}

// A screenshot of the list does not count, since it has no start id; loop() paces that case with
// real delays.
bool MiniGameLab::headless() const { return opt.botEvents > 0 || (!opt.startId.empty() && !opt.shotPath.empty()); }

// The remembered size starts at 0x0, so the first call with a real size runs the hook too, not
// just later changes.
void MiniGameLab::refreshOnResize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(ctx.renderer, &w, &h) != 0) return;
    if (w == lastOutW_ && h == lastOutH_) return;
    lastOutW_ = w;
    lastOutH_ = h;
    if (displayRefreshHook()) displayRefreshHook()();
}

void MiniGameLab::presentFrame() {
    SDL_RenderPresent(ctx.renderer);
    ++ctx.textCache->frameCounter;
}

// True means the shot was attempted, not that it was written; shotSaved and failed tell which.
// With shotFrames 3, frames 1 and 2 return false and frame 3 saves. Later frames would save again,
// so a caller has to stop at the first true.
bool MiniGameLab::shotDue(int frame) {
    if (opt.shotPath.empty() || frame < opt.shotFrames) return false;
    if (saveScreenshot(ctx.renderer, ctx.width, ctx.height, opt.shotPath))
        shotSaved = true;
    else
        failed = true;
    return true;
}

// A start id wins over the list and over the routePicker flag. Setup failures return 1 at once;
// the later paths combine their outcome with the failed and shotSaved flags.
int MiniGameLab::run() {
    if (!ctx.renderer || !ctx.textCache || !ctx.rules) {
        std::fprintf(stderr, "[minigame-lab] renderer/fonts/tables 缺失\n");
        return 1;
    }
    beginRun();

    // The biography document is optional: an unreadable one is passed over silently, another fault
    // is printed, and in both cases ctx.bio keeps the caller's value. On success it points into
    // this lab, and it is set before a game is created because the game gets this context.
    core::DataFault bioFault;
    if (core::readBioDocument(core::findDataDir(), nullptr, &bio_, &bioFault))
        ctx.bio = &bio_;
    else if (bioFault.kind != core::DataFault::Kind::kUnreadable)
        std::fprintf(stderr, "[minigame-lab] %s\n", bioFault.describe().c_str());

    loadLabLayout(ctx.rules->minigame_rules);
    loadCatalog();
    // rebuildVisibleList() reads this flag as well as the catalogue and groups, so all of them
    // must be in place before the call.
    routeSimAvailable = static_cast<bool>(opt.onRouteChosen);
    rebuildVisibleList();
    if (catalog.empty()) {
        std::fprintf(stderr, "[minigame-lab] games.order 为空\n");
        return 1;
    }
    std::printf("[minigame-lab] games=%u start='%s' shot='%s' shotFrames=%d\n", static_cast<unsigned>(catalog.size()),
                opt.startId.c_str(), opt.shotPath.c_str(), opt.shotFrames);
    std::fflush(stdout);

    if (!opt.startId.empty()) {
        if (!opt.shotPath.empty() && opt.botEvents == 0) {
            // For a started game's screenshot the environment overrides the option. No value means
            // frame 1, a value of 5 means frame 5, and zero or a negative value leaves
            // opt.shotFrames as the caller set it. Bot runs skip this and keep the option.
            const std::optional<int> frames = envInt("OV_SHOT_FRAMES");
            if (!frames) {
                opt.shotFrames = 1;
            } else if (*frames > 0) {
                opt.shotFrames = *frames;
            }
        }
        // When the game could not run, the result line says why (unknown id,
        // a failed start with the screen's own error); nothing is guessed.
        const bool trouble = playGame(opt.startId, true);
        // Tested before the missing picture itself sets `failed` below, so the message appears
        // only when the game simply ended too early, not on top of another error.
        if (!opt.shotPath.empty() && !trouble && !shotSaved && !failed)
            std::fprintf(stderr, "[minigame-lab] 未截图：对局在第 %d 帧之前已结束\n", opt.shotFrames);
        printLine("[minigame-lab] " + resultText);
        if (opt.botEvents > 0) {
            std::printf("[lab-bot] game=%s events=%d result=%s\n", opt.startId.c_str(), botEventCount,
                        resultText.c_str());
            std::fflush(stdout);
        }
        if (trouble) failed = true;
        if (!opt.shotPath.empty() && !shotSaved) failed = true;
        return failed ? 1 : 0;
    }
    if (opt.botEvents > 0) {
        std::fprintf(stderr, "[minigame-lab] --lab-bot 需要同时指定游戏 id\n");
        return 1;
    }
    if (!opt.routePicker) {
        // The variable opens the list inside the group with that id. `visible` was built for the
        // top level, so it is rebuilt; an unknown id leaves the top level showing.
        if (const char* view = std::getenv("OV_LAB_VIEW")) {
            for (size_t g = 0; g < groups.size(); ++g) {
                if (groups[g].id == view) {
                    currentGroup = static_cast<int>(g);
                    rebuildVisibleList();
                    break;
                }
            }
        }
        const int code = loop();
        // loop() returns 0 even after a screenshot that could not be written or was not taken, so
        // the flags have to be checked here.
        return code != 0 || failed || (!opt.shotPath.empty() && !shotSaved) ? 1 : 0;
    }
    if (!routeSimAvailable) return 1;
    runRoutePicker();
    return failed || (!opt.shotPath.empty() && !shotSaved) ? 1 : 0;
}

// Reads the games in the order of "order" and skips malformed items instead of failing. Without a
// usable order the catalogue stays empty, which run() treats as an error. Can be called again, as
// it clears its results first.
void MiniGameLab::loadCatalog() {
    catalog.clear();
    groups.clear();
    groupedIds.clear();
    const json& rules = ctx.rules->minigame_rules;
    if (!rules.is_object() || !rules.contains("games")) return;
    const json& games = rules.at("games");
    if (!games.is_object() || !games.contains("order") || !games.at("order").is_array()) return;
    const json* cat = games.contains("catalog") && games.at("catalog").is_object() ? &games.at("catalog") : nullptr;
    for (const json& item : games.at("order")) {
        if (!item.is_string()) continue;
        LabEntry e;
        e.id = item.get<std::string>();
        // The id stands in for the name until the catalogue block supplies one.
        e.name = e.id;
        if (cat && cat->contains(e.id)) {
            const json& c = cat->at(e.id);
            if (c.is_object()) {
                if (c.contains("name") && c.at("name").is_string()) e.name = c.at("name").get<std::string>();
                if (c.contains("sub") && c.at("sub").is_string()) e.sub = c.at("sub").get<std::string>();
            }
        }
        // Peg has its own branch in playGame() and does not go through the factory, so its id has
        // to be accepted separately here.
        e.native = e.id == "peg" || hasMiniGame(e.id);
        catalog.push_back(std::move(e));
    }
    if (!games.contains("groups") || !games.at("groups").is_array()) return;
    for (const json& g : games.at("groups")) {
        if (!g.is_object() || !g.contains("id") || !g.contains("name") || !g.at("id").is_string() ||
            !g.at("name").is_string())
            continue;
        LabGroup group;
        group.id = g.at("id").get<std::string>();
        group.name = g.at("name").get<std::string>();
        if (g.contains("gameIds") && g.at("gameIds").is_array()) {
            for (const json& id : g.at("gameIds")) {
                if (!id.is_string()) continue;
                const std::string s = id.get<std::string>();
                // Groups store positions in `catalog`, not ids, so reordering the catalogue
                // afterwards would break them. An id that is not in the order is dropped; one
                // listed twice there resolves to its first entry.
                for (size_t i = 0; i < catalog.size(); ++i) {
                    if (catalog[i].id != s) continue;
                    group.gameIndices.push_back(static_cast<int>(i));
                    // Marks the id as belonging to some group, which takes it off the top level. A
                    // game named by two groups shows up in both.
                    groupedIds.insert(s);
                    break;
                }
            }
        }
        // A group without a single known game is kept too and opens to a page with just the Back
        // button.
        groups.push_back(std::move(group));
    }
}

// Inside a group only its games are listed. The top level has ungrouped games, then groups, then
// the route simulation if offered, then donate: 5 games with 3 of them in one group, plus the
// route hook, give 2 + 1 + 1 + 1 = 5 cells. Old positions mean nothing after a rebuild, so a
// caller holding a selection must reset it.
void MiniGameLab::rebuildVisibleList() {
    visible.clear();
    if (currentGroup >= 0 && currentGroup < static_cast<int>(groups.size())) {
        for (int i : groups[static_cast<size_t>(currentGroup)].gameIndices) visible.push_back({LabGame, i});
        return;
    }
    for (size_t i = 0; i < catalog.size(); ++i)
        if (!groupedIds.count(catalog[i].id)) visible.push_back({LabGame, static_cast<int>(i)});
    for (size_t g = 0; g < groups.size(); ++g) visible.push_back({LabGroupCell, static_cast<int>(g)});
    if (routeSimAvailable) visible.push_back({LabRouteSim, -1});
    visible.push_back({LabDonate, -1});
}

// Draws the page but does not present it, so that loop() can still read the finished picture for a
// screenshot.
void MiniGameLab::render(int selected) {
    SDL_Renderer* r = ctx.renderer;
    TextCache& text = *ctx.textCache;
    const LabLayout& L = labLayout();
    const int width = ctx.width;
    clearWindow(r, 0, 0, 0, 255);
    fillRect(r, 0, 0, ctx.width, ctx.height, theme::background);

    if (currentGroup >= 0 && currentGroup < static_cast<int>(groups.size())) {
        const LabGroup& g = groups[static_cast<size_t>(currentGroup)];
        int native = 0;
        for (int i : g.gameIndices) native += catalog[static_cast<size_t>(i)].native ? 1 : 0;
        const std::string size = std::to_string(g.gameIndices.size());
        drawTitleBar(r, text, width, lookupText(g.name),
                     trFormat("ui.lab.tpl.group_status", size, std::to_string(native), size));
    } else {
        int native = 0;
        for (const LabEntry& e : catalog) native += e.native ? 1 : 0;
        drawTitleBar(r, text, width, tr("ui.lab.title"),
                     trFormat("ui.lab.tpl.list_status_all_playable_suffix", std::to_string(native),
                              std::to_string(catalog.size())));
    }

    for (size_t i = 0; i < visible.size(); ++i) {
        const LabItem& item = visible[i];
        const SDL_Rect cell = labCellRect(L, width, static_cast<int>(i));
        // Null for the cells that are not games; those count as enabled, and only the LabGame case
        // below may dereference it.
        const LabEntry* game = item.kind == LabGame ? &catalog[static_cast<size_t>(item.index)] : nullptr;
        const bool enabled = !game || game->native;
        const bool sel = static_cast<int>(i) == selected;
        std::uint32_t fill = enabled ? theme::highlightDeep : 0xff2c3338u;
        if (sel) fill = enabled ? theme::highlight : 0xff404c54u;
        fillSdlRect(r, cell, fill);
        strokeSdlRect(r, cell, enabled ? theme::border : 0xff48545au);
        if (sel) strokeRect(r, cell.x - 3, cell.y - 3, cell.w + 6, cell.h + 6, theme::accent);

        std::string first, second;
        std::uint32_t firstColor = theme::accent, secondColor = 0xffd2e6ec;
        switch (item.kind) {
        case LabGame:
            first = lookupText(game->name);
            second = game->sub.empty() ? std::string(tr("ui.lab.action.start")) : lookupText(game->sub);
            firstColor = game->native ? theme::white : theme::textDim;
            secondColor = game->native ? 0xffd2e6ecu : 0xff76848cu;
            break;
        case LabGroupCell: {
            const LabGroup& g = groups[static_cast<size_t>(item.index)];
            first = lookupText(g.name);
            second = trFormat("ui.lab.tpl.group_count", std::to_string(g.gameIndices.size()));
            break;
        }
        case LabRouteSim:
            first = tr("ui.lab.label.route_sim");
            second = tr("ui.lab.action.choose_route");
            break;
        default:
            first = tr("ui.lab.label.donate");
            second = tr("ui.lab.action.donate_scan");
            break;
        }
        // The name in the upper part, the note below; each shrinks and wraps
        // to stay whole inside the cell.
        drawTextInRectFitted(r, text, first, labCellNameRect(cell), firstColor, kLabNameSize, kLabNameMinSize);
        drawTextInRectFitted(r, text, second, labCellNoteRect(cell), secondColor, kLabNoteSize, kLabNoteMinSize);
    }

    const SDL_Rect back = labBackRect(L, width);
    // Back's index is the cell count, the same convention labMove() and listEvent() use.
    const bool backSel = selected == static_cast<int>(visible.size());
    fillSdlRect(r, back, backSel ? theme::highlight : 0xff323e46u);
    strokeSdlRect(r, back, theme::border);
    if (backSel) strokeRect(r, back.x - 3, back.y - 3, back.w + 6, back.h + 6, theme::accent);
    drawTextCentered(r, text, tr("ui.pyramid.action.back"), width / 2, back.y + (back.h - 30) / 2, theme::white, 26);

    if (!resultText.empty()) {
        // Shrinks from 20 towards 12 until the text fits left of Back. With Back at x = 460 the
        // limit is 416, and a text that wide starts at 460 - 416 - 20 = 24. At size 12 it is drawn
        // even if still too long and runs off to the left.
        int size = 20;
        while (size > 12 && textW(text, resultText, size) > back.x - 44) --size;
        int w = 0, h = 0;
        text.measureText(resultText, size, w, h);
        text.drawText(resultText, back.x - w - 20, back.y + (back.h - h) / 2, theme::accent, size);
    }
    const std::string hint = trFormat("ui.lab.tpl.select_sep_start_click_exit", tr("ui.common.key.arrows_wasd"),
                                      tr("ui.common.key.space_enter"), "Esc");
    const int hx = back.x + back.w + 20;
    // Mirrors the result text on the right: with width 1280 and Back ending at 820 the hint starts
    // at 840 and may take 1280 - 840 - 24 = 416 pixels.
    int size = L.hintSize;
    while (size > 12 && textW(text, hint, size) > width - hx - 24) --size;
    int w = 0, h = 0;
    text.measureText(hint, size, w, h);
    text.drawText(hint, hx, back.y + (back.h - h) / 2, theme::textDim, size);
}

// Back's index falls outside the range and does nothing here; listEvent() deals with it before
// calling.
void MiniGameLab::activate(int selected, bool& endLab) {
    if (selected < 0 || selected >= static_cast<int>(visible.size())) return;
    // Taken as a copy because opening a group rebuilds `visible`, which would leave a reference
    // dangling.
    const LabItem item = visible[static_cast<size_t>(selected)];
    switch (item.kind) {
    case LabGame:
        openEntry(item.index);
        break;
    case LabGroupCell:
        currentGroup = item.index;
        rebuildVisibleList();
        break;
    case LabRouteSim:
        if (runRoutePicker()) endLab = true;
        break;
    default:
        showDonate(selected);
        break;
    }
}

int MiniGameLab::loop() {
    int selected = 0;
    if (const char* open = std::getenv("OV_LAB_OPEN"); open && std::string(open) == "donate") {
        for (size_t i = 0; i < visible.size(); ++i) {
            if (visible[i].kind != LabDonate) continue;
            selected = static_cast<int>(i);
            showDonate(selected);
            break;
        }
        // With a screenshot path the list is not drawn after the donate page; run() judges by
        // shotSaved whether a picture came of it.
        if (!opt.shotPath.empty()) return 0;
    }
    int frames = 0;
    while (!input::quitRequested) {
        refreshOnResize();
        render(selected);
        ++frames;
        // The shot is read before presenting, since SDL does not guarantee the back buffer's
        // content afterwards.
        if (shotDue(frames)) {
            presentFrame();
            return 0;
        }
        presentFrame();
        // A screenshot run takes no input here; it keeps drawing about every 16 ms until the
        // shot's frame is reached.
        if (!opt.shotPath.empty()) {
            SDL_Delay(16);
            continue;
        }
        input::Event ev{};
        // One event is handled per drawn frame, so the picture on screen reflects the last event
        // before the wait blocks again. False means quit.
        if (!waitFn_(ev)) return 0;
        if (listEvent(ev, selected)) return 0;
    }
    return 0;
}

bool MiniGameLab::listEvent(const input::Event& ev, int& selected) {
    const LabLayout& L = labLayout();
    const int n = static_cast<int>(visible.size());
    const bool inGroup = currentGroup >= 0;
    // Leaves a group for the top level and returns false, or returns true at the top level, where
    // going back ends the lab.
    auto back = [&]() {
        clickFeedback();
        if (!inGroup) return true;
        currentGroup = -1;
        rebuildVisibleList();
        selected = 0;
        return false;
    };
    bool endLab = false;
    switch (ev.kind) {
    case input::Tap: {
        // Tested before the Back button and the cells, and ends the lab even from inside a group.
        if (onExitButton(ctx.width, ev.x, ev.y)) {
            clickFeedback();
            return true;
        }
        if (rectContains(labBackRect(L, ctx.width), ev.x, ev.y)) {
            if (back()) return true;
            break;
        }
        for (int i = 0; i < n; ++i) {
            if (!rectContains(labCellRect(L, ctx.width, i), ev.x, ev.y)) continue;
            clickFeedback();
            selected = i;
            // A changed group means `visible` now holds other cells, so the tapped position is
            // replaced by the first one.
            const int group = currentGroup;
            activate(i, endLab);
            if (currentGroup != group) selected = 0;
            break;
        }
        break;
    }
    case input::Back:
    case input::Start:
        if (back()) return true;
        break;
    case input::Move:
        selected = labMove(selected, n, L.cols, ev.dx, ev.dy);
        break;
    case input::Confirm:
    case input::Enter:
        clickFeedback();
        if (selected >= n) {
            // The press's click, then Back with its own.
            if (back()) return true;
        } else {
            const int group = currentGroup;
            activate(selected, endLab);
            if (currentGroup != group) selected = 0;
        }
        break;
    default:
        break;
    }
    if (endLab) return true;
    // Uses the present size rather than `n`, which was taken before the event and may be out of
    // date. The upper bound is inclusive because it stands for Back.
    selected = std::clamp(selected, 0, static_cast<int>(visible.size()));
    return false;
}

void MiniGameLab::clickFeedback() {
    if (std::getenv("OV_INPUT_DEBUG")) std::fprintf(stderr, "[lab-click]\n");
    if (opt.onClick) opt.onClick();
}

std::string MiniGameLab::entryName(const std::string& id) const {
    // The catalogue names the variant ids too, which the lab's list leaves out.
    return gameDisplayName(ctx.rules->minigame_rules, id);
}

// playGame() receives a reference to the id inside `catalog`, so the catalogue must not be
// reloaded while the game runs. An entry that is not native just sets the result text.
void MiniGameLab::openEntry(int index) {
    if (index < 0 || index >= static_cast<int>(catalog.size())) return;
    const LabEntry& e = catalog[static_cast<size_t>(index)];
    if (e.native) {
        playGame(e.id, false);
        return;
    }
    resultText = tr("ui.common.punct.open_quote") + lookupText(e.name) + tr("ui.lab.tip.not_ported");
}

bool MiniGameLab::playGame(const std::string& id, bool start) {
    const std::string name = entryName(id);
    if (id == "peg") {
        // runPegGame() is not given the frame hook, so no picture could be taken during it; the
        // request is turned down before the game starts.
        if (!opt.shotPath.empty()) {
            resultText = tr("ui.lab.tip.peg_shot_path");
            return true;
        }
        const core::MiniGameRules rules = core::MiniGameRules::fromRules(*ctx.rules);
        // A route length below 2 gives the fixed target level 3; otherwise the level comes from
        // the position on the route.
        const int target = ctx.routeLength >= 2 ? rules.pegTargetLevel(ctx.pos, ctx.routeLength) : 3;
        const PegResult res = runPegGame(ctx.renderer, ctx.textCache, rules, target, waitFn_, ctx.width, ctx.height,
                                         ctx.playSound);
        if (!res.error.empty()) {
            resultText = tr("ui.lab.label.peg") + res.error;
            std::printf("[minigame-result] id=peg success=0 error=%s\n", res.error.c_str());
            // A Peg error still returns false, so this flag is what makes a started run exit with
            // 1.
            if (start) failed = true;
        } else if (res.quit) {
            resultText = tr("ui.lab.tip.peg_exit");
            std::printf("[minigame-result] id=peg success=0 quit=1\n");
        } else {
            resultText = tr(res.won ? "ui.lab.result.peg_level_win" : "ui.lab.result.peg_level_fail");
            std::printf("[minigame-result] id=peg success=%d level=%d target=%d\n", res.won ? 1 : 0, res.level,
                        target);
        }
        std::fflush(stdout);
        return false;
    }

    std::unique_ptr<MiniGameScreen> screen = createMiniGame(id, ctx);
    if (!screen) {
        resultText = tr("ui.common.punct.open_quote") + name + tr("ui.lab.tip.no_native_impl");
        if (start) failed = true;
        return true;
    }
    MiniGameResult res = runMiniGame(*screen, ctx, waitFn_, [this](int frame) { return shotFrameHook(frame); });
    res.gameId = id;
    std::printf("[minigame-result] id=%s played=%d success=%d quit=%d result=%s\n", id.c_str(), res.finished ? 1 : 0,
                res.won ? 1 : 0, res.aborted ? 1 : 0, res.message.c_str());
    std::fflush(stdout);
    // The screen is destroyed here; the lines below may work only from `res`, `name` and `id`.
    screen.reset();

    if (start && !res.error.empty()) failed = true;
    // The first match decides the text: an error, then a game that did not finish, then one the
    // player left, and only then win or loss. Checking `won` earlier would report an aborted game
    // as lost.
    if (!res.error.empty()) {
        resultText = tr("ui.common.punct.open_quote") + name + tr("ui.common.punct.close_quote") + tr("ui.common.punct.colon") + res.error;
        return start && !opt.shotPath.empty();
    } else if (!res.finished) {
        resultText = tr("ui.common.punct.open_quote") + name + tr("ui.lab.tip.no_start");
    } else if (res.aborted) {
        resultText = tr("ui.common.punct.open_quote") + name + tr("ui.lab.tip.trial_exit_quote");
    } else {
        resultText = tr("ui.common.punct.open_quote") + name + tr("ui.lab.tip.trial_end") +
                     tr(res.won ? "ui.chain_reaction.result.success" : "ui.lab.fragment.fail_suffix");
        if (!res.message.empty())
            resultText += tr("ui.common.punct.open_paren") + res.message + tr("ui.common.punct.close_paren");
    }
    return false;
}

// Inverts shotDue(): with shotFrames 3 it returns true for frames 1 and 2 and false at frame 3,
// even if the file could not be written. Without a screenshot path it stays true.
bool MiniGameLab::shotFrameHook(int frame) { return !shotDue(frame); }

// Fetches new input once, then pops up to the first event that is not about a gamepad being added
// or removed; the rest stay queued for the next call. Those two kinds go to the caller's hooks and
// are not passed on. `ev` is left untouched when nothing is found.
bool MiniGameLab::pumpOnce(input::Event& ev, bool& haveEvent) {
    haveEvent = false;
    queue_->poll();
    while (std::optional<input::Event> next = queue_->pop()) {
        if (next->kind == input::PadAdded) {
            if (opt.onPadAdded) opt.onPadAdded(next->x);
            continue;
        }
        if (next->kind == input::PadRemoved) {
            if (opt.onPadRemoved) opt.onPadRemoved(next->x);
            continue;
        }
        ev = *next;
        haveEvent = true;
        return true;
    }
    return false;
}

bool MiniGameLab::waitEvent(input::Event& ev) {
    if (headless()) {
        if (input::quitRequested) return false;
        // The clock steps before the event is produced, so whoever handles the event already sees
        // the new time.
        headlessNow_ += kHeadlessFrameMs;
        if (opt.botEvents > 0) return botEvent(ev);
        // A screenshot run takes what input there is and otherwise goes on
        // drawing frames until the picture is due.
        bool have = false;
        pumpOnce(ev, have);
        if (have) return ev.kind != input::Quit;
        // The caller may reuse its event object, so stale coordinates are cleared before it is
        // marked Idle.
        ev = input::Event{};
        ev.kind = input::Idle;
        return true;
    }
    for (;;) {
        bool have = false;
        pumpOnce(ev, have);
        // Queued events are delivered before quitRequested is looked at. A Quit event fills `ev`
        // but returns false, so callers can stop on the return value alone.
        if (have) return ev.kind != input::Quit;
        if (input::quitRequested) return false;
        // The short sleep keeps the wait from using a full core, at the price of up to about 8 ms
        // of extra input delay.
        SDL_Delay(8);
    }
}

// Returns at once and leaves the lab's clock alone. Unlike waitEvent() it reports Quit as an
// ordinary event with true, so the caller has to check the kind.
bool MiniGameLab::pollEvent(input::Event& ev) {
    bool have = false;
    pumpOnce(ev, have);
    return have;
}

// The lab works on copies of both arguments, so the input functions, clock and ctx.bio it sets do
// not show up in the caller's context.
int runMiniGameLab(const MiniGameContext& context, const MiniGameLabOptions& options) {
    MiniGameLab lab(context, options);
    return lab.run();
}

}  // namespace ui
