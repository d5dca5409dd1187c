/*
 * Lists the image files to preload and draws the frames shown while they load. The listing
 * functions append relative paths to the caller's vector, and preloadRequests orders such a list
 * and pairs each path with a priority flag. LoadingAnimation plays a snake game on a small grid:
 * tick decides when to move, step where to. The grid, the snake's cell list and the food position
 * describe one state and must change together. loadingSnakeText turns the grid into text, which
 * drawLoadingLabel sets beside the loading word as part of the splash frame.
 */
#include "app/loading_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/asset_loader.h"
#include "services/i18n.h"
#include "app/text_cache.h"
#include "data/paths.h"

namespace ui {

bool preloadOrderLess(const std::string& a, const std::string& b) {
    // The second half keeps two equal background paths from each sorting before the other, which
    // std::stable_sort does not allow of its comparison.
    return a == "img/bg.jpg" && b != "img/bg.jpg";
}

namespace {

bool endsWithNoCase(const std::string& name, const std::string& ext) {
    if (name.size() < ext.size()) return false;
    for (size_t i = 0; i < ext.size(); ++i) {
        // Compares from the end: for "a.PNG" and ".png" it starts at index 5 - 4 = 1. Folding only
        // A to Z by hand keeps the locale out of it.
        char a = name[name.size() - ext.size() + i], b = ext[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

}  // namespace

void listAssetFilesIn(const std::string& root, const std::string& dir, const std::vector<std::string>& extensions,
                      std::vector<std::string>& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(core::joinPath(root, dir), ec), end;
    // A directory that is missing or cannot be opened adds nothing and throws nothing.
    if (ec) return;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        // A separate code, so that a failed query on one entry skips that entry and does not end
        // the listing.
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        const std::string name = it->path().filename().string();
        for (const std::string& ext : extensions) {
            if (endsWithNoCase(name, ext)) {
                // Joined with a forward slash on every platform, the form preloadOrderLess
                // compares with.
                out.push_back(dir + "/" + name);
                // Without this, a name that fits two extensions would be listed twice.
                break;
            }
        }
    }
}

void listAssetFiles(const std::string& dir, const std::vector<std::string>& extensions,
                    std::vector<std::string>& out) {
    listAssetFilesIn(core::assetsDir(), dir, extensions, out);
}

std::vector<std::pair<std::string, bool>> preloadRequests(std::vector<std::string> images) {
    std::stable_sort(images.begin(), images.end(), preloadOrderLess);
    std::vector<std::pair<std::string, bool>> out;
    for (const std::string& p : images) out.emplace_back(p, false);
    out.emplace_back("img/logo.png", true);
    return out;
}

LoadingAnimation::LoadingAnimation() : LoadingAnimation(SDL_GetTicks()) {}

LoadingAnimation::LoadingAnimation(std::uint32_t now) {
    randomState = 0x9E3779B9u;
    // Puts the last step one interval back, so the first tick moves at once. reset also sets the
    // clock to that earlier time, hence the assignment after it.
    reset(now - kStepMs);
    clock = now;
}

void LoadingAnimation::reset(std::uint32_t now) {
    // randomState is left alone, so the food after a restart goes on through the sequence instead
    // of repeating it.
    grid.fill(0);
    snake = {{0, 2}, {1, 2}, {2, 2}};
    for (auto [c, r] : snake) cell(c, r) = 1;
    dirX = 1;
    dirY = 0;
    foodX = 22;
    foodY = 1;
    cell(foodX, foodY) = 2;
    lastStep = now;
    clock = now;
}

void LoadingAnimation::tick(std::uint32_t now) {
    clock = now;
    // The unsigned difference survives the wrap of the millisecond counter: from 0xFFFFFFF0 to
    // 0x40 it is 0x50, or 80, and a step is due. A long pause gives one step, not several.
    if (static_cast<std::uint32_t>(now - lastStep) >= kStepMs) {
        lastStep = now;
        step();
    }
}

void LoadingAnimation::step() {
    if (snake.empty()) {
        reset(clock);
        return;
    }
    const auto [hx, hy] = snake.front();
    // The current direction comes first and a later one must be strictly nearer, so ties go
    // straight on. Moving right from (5, 1) with food at (7, 3), right and down both leave
    // distance 3, and right stays.
    const int cand[5][2] = {{dirX, dirY}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    int best = -1, bestDist = 0;
    for (int i = 0; i < 5; ++i) {
        const int cx = cand[i][0], cy = cand[i][1];
        if (snake.size() >= 2 && cx == -dirX && cy == -dirY) continue;
        const int nx = hx + cx, ny = hy + cy;
        if (nx < 0 || nx >= kCols || ny < 0 || ny >= kRows) continue;
        // The tail's cell counts as taken too, although the tail might leave it in this same step.
        if (cell(nx, ny) == 1) continue;
        const int d = std::abs(nx - foodX) + std::abs(ny - foodY);
        if (best < 0 || d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    if (best >= 0) {
        dirX = cand[best][0];
        dirY = cand[best][1];
    }
    const int nx = hx + dirX, ny = hy + dirY;
    // With no candidate left the old direction is still set, so this test meets the wall or the
    // body and the game restarts.
    if (nx < 0 || nx >= kCols || ny < 0 || ny >= kRows || cell(nx, ny) == 1) {
        reset(clock);
        return;
    }
    // Read before the head is written, because that write replaces the food's mark.
    const bool ate = cell(nx, ny) == 2;
    snake.insert(snake.begin(), {nx, ny});
    cell(nx, ny) = 1;
    if (ate) {
        // The tail stays, which makes the snake one longer. The new head is already marked, so the
        // food cannot land on it.
        placeFood();
    } else {
        const auto [tx, ty] = snake.back();
        cell(tx, ty) = 0;
        snake.pop_back();
    }
}

void LoadingAnimation::placeFood() {
    int empty = 0;
    for (std::uint8_t v : grid) empty += v == 0;
    if (empty == 0) return;
    // One xorshift round: a non-zero state never becomes zero, so the sequence does not get stuck.
    std::uint32_t s = randomState;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    randomState = s;
    // Picks the k-th empty cell in row order, k running from 0 to empty - 1. Grid index 30 would
    // be column 30 % 24 = 6, row 30 / 24 = 1.
    int k = static_cast<int>(s % static_cast<std::uint32_t>(empty));
    for (int i = 0; i < kCols * kRows; ++i) {
        if (grid[static_cast<size_t>(i)] != 0) continue;
        if (k-- == 0) {
            grid[static_cast<size_t>(i)] = 2;
            foodX = i % kCols;
            foodY = i / kCols;
            return;
        }
    }
}

std::string loadingSnakeText(const LoadingAnimation& anim) {
    static const int kBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
    std::string out;
    for (int c = 0; c < LoadingAnimation::kCols / 2; ++c) {
        int bits = 0;
        for (int half = 0; half < 2; ++half)
            for (int row = 0; row < LoadingAnimation::kRows; ++row)
                if (anim.grid[static_cast<size_t>(row * LoadingAnimation::kCols + 2 * c + half)] != 0)
                    bits |= kBits[half][row];
        // The code point lies between 0x2800 and 0x28FF, which takes three UTF-8 bytes; with all
        // eight bits set it is 0x28FF, written E2 A3 BF.
        const int cp = 0x2800 + bits;
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

void drawLoadingLabel(const LoadingAnimation& anim, SDL_Renderer*, TextCache& cache, int x, int y, int w, int h) {
    constexpr std::uint32_t kColour = 0xFFDCE6EBu;
    const char* text = tr("ui.common.status.loading");
    int tw = 0, th = 0;
    cache.measureText(text, 34, tw, th);
    cache.drawText(text, x + 16, y + (h - th) / 2, kColour, 34);
    const std::string snake = loadingSnakeText(anim);
    int sw = 0, sh = 0;
    cache.measureText(snake, 34, sw, sh);
    // Follows the word at 24 pixels, but is pulled left where its end would come nearer than 16
    // pixels to the box's right edge.
    cache.drawText(snake, std::min(x + tw + 24, x + w - sw - 16), y + (h - sh) / 2, kColour, 34);
    if (std::getenv("OV_LOAD_DEBUG")) std::fprintf(stderr, "[load-dots] %s\n", snake.c_str());
}

void drawSplashBackground(SDL_Renderer* renderer, AssetLoader& assets, TextCache& cache,
                          const LoadingAnimation& anim, int& frameCounter) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (SDL_Texture* bg = assets.texture("img/bg.jpg")) {
        SDL_Rect dst{0, 0, 1280, 720};
        SDL_RenderCopy(renderer, bg, nullptr, &dst);
    }
    // Without blending the fill would cover the picture in solid black; alpha 180 leaves 75/255 of
    // its brightness.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 180);
    SDL_Rect all{0, 0, 1280, 720};
    SDL_RenderFillRect(renderer, &all);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const std::string title = lookupText("fw.title");
    int tw = 0, th = 0;
    cache.measureText(title, 40, tw, th);
    cache.drawText(title, (1280 - tw) / 2, 250, 0xFF50BEE6u, 40);
    drawLoadingLabel(anim, renderer, cache, 290, 384, 700, 64);
    SDL_RenderPresent(renderer);
    ++frameCounter;
}

}  // namespace ui
