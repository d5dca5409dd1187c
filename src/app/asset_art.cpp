/*
 * Turns an asset picture into a texture once per renderer and path, then answers repeats from a
 * map. Failures are stored as well, as entries with a null texture, so neither the load nor the
 * message is repeated. Forgetting a renderer destroys its textures and drops its entries, failures
 * included.
 */
#include "app/asset_art.h"

#include <cstdio>
#include <map>
#include <utility>

#include "app/asset_loader.h"
#include "app/draw.h"
#include "data/paths.h"

namespace ui {
namespace {

// Keyed by renderer and full path, so that another assets directory is read afresh.
using ArtKey = std::pair<SDL_Renderer*, std::string>;

// Never destroyed: renderers held by other static objects are forgotten
// after this file's statics would have gone.
std::map<ArtKey, AssetArt>& artCache() {
    static auto* cache = new std::map<ArtKey, AssetArt>;
    return *cache;
}

void forgetArt(SDL_Renderer* r) {
    auto& cache = artCache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->first.first == r) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next valid iterator, so only the other branch advances.
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

AssetArt makeArt(SDL_Renderer* r, const std::string& path) {
    AssetArt art;
    SDL_Surface* picture = loadImageLocked(path);
    if (!picture) return art;
    if (picture->w > 0 && picture->h > 0) art.texture = SDL_CreateTextureFromSurface(r, picture);
    art.width = picture->w;
    art.height = picture->h;
    SDL_FreeSurface(picture);
    // Drops the width and height copied above, so a failed texture never comes with a size.
    if (!art.texture) return AssetArt{};
    SDL_SetTextureBlendMode(art.texture, SDL_BLENDMODE_BLEND);
    return art;
}

}  // namespace

AssetArt assetArt(SDL_Renderer* renderer, const std::string& relativePath, const char* what, const char* fallback) {
    // The initialiser runs once, which registers forgetArt a single time and before anything can
    // be cached.
    static const bool hooked = (addRendererForgetHook(&forgetArt), true);
    (void)hooked;
    if (!renderer) return {};
    const std::string path = core::joinPath(core::assetsDir(), relativePath);
    auto& cache = artCache();
    const ArtKey key{renderer, path};
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    const AssetArt art = makeArt(renderer, path);
    if (!art.texture) std::fprintf(stderr, "%s art missing: %s (fallback to %s)\n", what, path.c_str(), fallback);
    cache.emplace(key, art);
    return art;
}

}  // namespace ui
