#pragma once
// A frame of the software renderer kept in memory. The software renderer
// pays for every pixel it draws: the frame of a screen the player is only
// reading costs milliseconds, and the whole-canvas dimming under a dialog
// costs more than the screen. The frame loop keeps the screen's pixels here
// while nothing drawn on it changes, puts them back in one copy each frame,
// and blends an overlay's dimming from the kept pixels by the renderer's own
// arithmetic, so that every frame comes out as if drawn from scratch.
//
// Only the software renderer drawing the 1280x720 canvas one to one, into
// 32-bit RGB or ARGB pixels, without a render target, is kept; with any
// other renderer or size usable() is false and the caller draws as usual.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

// The software renderer's blended fill of one colour (packed 0xAABBGGRR)
// over 32-bit pixels `from`, written to `to` (which may be `from`): every
// channel d becomes c·a/255 + d·(255−a)/255, each term rounded down. ARGB
// pixels (withAlpha) blend their alpha channel the same way; RGB pixels get
// 0 in their unused top byte, as the renderer writes them.
void blendPixels(const std::uint32_t* from, std::uint32_t* to, std::size_t count, std::uint32_t colour,
                 bool withAlpha);

class KeptCanvas {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    // `format`: the pixel format of what the renderer draws into (the
    // window's surface, or the surface a software renderer was made for).
    KeptCanvas(SDL_Renderer* renderer, std::uint32_t format);
    ~KeptCanvas();
    KeptCanvas(const KeptCanvas&) = delete;
    KeptCanvas& operator=(const KeptCanvas&) = delete;

    // True when this renderer's frames can be kept as it draws now.
    bool usable() const;
    // Reads the output into memory; false, and nothing kept, when it cannot.
    bool keep();
    bool holds() const { return held_; }
    void forget() { held_ = false; }
    // Puts the kept frame on the output.
    bool restore();
    // Puts the kept frame on the output with `colour` blended over `rect`
    // (canvas units, which are pixels here), as a blended fill of that
    // rectangle drawn on the kept frame would leave it.
    bool restoreBlended(const SDL_Rect& rect, std::uint32_t colour);

private:
    bool ensureTexture();
    bool copyOut();

    SDL_Renderer* renderer_ = nullptr;
    std::uint32_t format_ = 0;
    SDL_Texture* texture_ = nullptr;
    std::vector<std::uint32_t> pixels_;
    bool held_ = false;
    // The rows of the texture that differ from the kept pixels (a blend
    // written there): [dirtyTop_, dirtyBottom_), empty when top >= bottom.
    int dirtyTop_ = 0;
    int dirtyBottom_ = kHeight;
};

}  // namespace ui
