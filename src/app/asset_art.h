#pragma once
// Pictures of the assets directory that a drawing routine uses as one
// texture (a card back, a tile back), kept per renderer. UI thread only.
#include <SDL.h>

#include <string>

namespace ui {

struct AssetArt {
    SDL_Texture* texture = nullptr;  // blended; null when the picture cannot be had
    int width = 0;
    int height = 0;
};

// The picture at `relativePath` of the assets directory as a texture of
// `renderer`, made on first use and kept until the renderer is forgotten
// (forgetRenderer). A picture that cannot be had (missing, unreadable, no
// pixels, no texture) is said once on standard error, "<what> art missing:
// <path> (fallback to <fallback>)", and not looked for again for that
// renderer: the caller draws its own fallback.
AssetArt assetArt(SDL_Renderer* renderer, const std::string& relativePath, const char* what, const char* fallback);

}  // namespace ui
