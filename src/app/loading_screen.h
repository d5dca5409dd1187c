#pragma once
// Preload of every image and the loading screen shown meanwhile: the title
// background dimmed, the game's title, the loading word and a small
// self-playing snake drawn with Braille characters.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class AssetLoader;
class TextCache;

// True exactly when a is "img/bg.jpg" and b is not (stable sort: the title
// background first, every other path in listing order).
bool preloadOrderLess(const std::string& a, const std::string& b);
// Regular files directly inside <assets>/<dir> whose names end with one of the
// extensions (ASCII case ignored), appended as "<dir>/<name>".
void listAssetFiles(const std::string& dir, const std::vector<std::string>& extensions,
                    std::vector<std::string>& out);
// Same, below an explicit root directory (tests).
void listAssetFilesIn(const std::string& root, const std::string& dir, const std::vector<std::string>& extensions,
                      std::vector<std::string>& out);
// The preload request order: the listed images sorted, then "img/logo.png"
// with priority (second of each pair).
std::vector<std::pair<std::string, bool>> preloadRequests(std::vector<std::string> images);

class LoadingAnimation {
public:
    static constexpr int kCols = 24, kRows = 4;
    static constexpr std::uint32_t kStepMs = 70;

    LoadingAnimation();
    explicit LoadingAnimation(std::uint32_t now);
    void reset(std::uint32_t now);
    void tick(std::uint32_t now);
    void step();
    void placeFood();

    std::array<std::uint8_t, kCols * kRows> grid{};  // 0 empty, 1 snake, 2 food
    std::vector<std::pair<int, int>> snake;            // head first
    int dirX = 1, dirY = 0;
    int foodX = 22, foodY = 1;
    std::uint32_t lastStep = 0;
    std::uint32_t randomState = 0x9E3779B9u;
    std::uint32_t clock = 0;  // last time seen, for resets inside step

private:
    std::uint8_t& cell(int c, int r) { return grid[static_cast<size_t>(r * kCols + c)]; }
};

// The grid as 12 Braille characters (UTF-8).
std::string loadingSnakeText(const LoadingAnimation& anim);

void drawLoadingLabel(const LoadingAnimation& anim, SDL_Renderer* renderer, TextCache& cache, int x, int y,
                      int w, int h);
// One loading frame, presented; increments the frame counter.
void drawSplashBackground(SDL_Renderer* renderer, AssetLoader& assets, TextCache& cache,
                          const LoadingAnimation& anim, int& frameCounter);

}  // namespace ui
