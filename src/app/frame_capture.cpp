/*
 * Reads the finished frame back from the renderer as a 1280x720 surface and writes surfaces to BMP
 * files. captureFrame lifts the logical mapping for the read, reinstates it, then scales the
 * pixels if their size differs. The caller owns the surface it returns; saveFrameBmp does not free
 * it.
 */
#include "app/frame_capture.h"

namespace ui {

SDL_Surface* captureFrame(SDL_Renderer* renderer, std::string& error) {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The whole output, read without the logical mapping so that the rectangle
    // is in pixels and never larger than the buffer.
    int lw = 0, lh = 0;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    // Scale and viewport must be read before the resets below, which overwrite both.
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect vp{};
    SDL_RenderGetViewport(renderer, &vp);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer, nullptr);
    // The canvas area inside the letterbox: the viewport in pixels.
    SDL_Rect area{static_cast<int>(vp.x * sx + 0.5f), static_cast<int>(vp.y * sy + 0.5f),
                  static_cast<int>(vp.w * sx + 0.5f), static_cast<int>(vp.h * sy + 0.5f)};
    // An area that is empty or reaches outside the output is replaced by the whole output.
    if (area.w <= 0 || area.h <= 0 || area.x < 0 || area.y < 0 || area.x + area.w > ow || area.y + area.h > oh)
        area = SDL_Rect{0, 0, ow, oh};
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = false;
    if (full) {
        SDL_memset(full->pixels, 0, static_cast<size_t>(full->pitch) * static_cast<size_t>(full->h));
        ok = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, full->pixels, full->pitch) == 0;
        if (!ok) error = SDL_GetError();
    } else {
        error = SDL_GetError();
    }
    // Logical size first, then scale, since setting the former recomputes the latter. This runs on
    // a failed read too.
    if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(renderer, lw, lh);
    SDL_RenderSetScale(renderer, sx, sy);
    if (!ok) {
        if (full) SDL_FreeSurface(full);
        return nullptr;
    }
    // Already the right size, so it is handed over without a copy.
    if (full->w == 1280 && full->h == 720) return full;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame || SDL_BlitScaled(full, nullptr, frame, nullptr) != 0) {
        error = SDL_GetError();
        if (frame) SDL_FreeSurface(frame);
        frame = nullptr;
    }
    SDL_FreeSurface(full);
    return frame;
}

bool saveFrameBmp(SDL_Surface* frame, const std::string& path, std::string& error) {
    if (!frame) {
        // An error left by captureFrame is kept, as it says more than this text.
        if (error.empty()) error = "no frame was read";
        return false;
    }
    if (SDL_SaveBMP(frame, path.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace ui
