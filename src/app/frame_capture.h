#pragma once
// Reading back the drawn canvas: screenshots and the backdrop of the blocking
// dialogs. A frame is read before it is presented, since the back buffer's
// content is undefined after a present.
#include <SDL.h>

#include <string>

namespace ui {

// Reads the drawn 1280x720 frame (ARGB8888) into a new surface; null on failure.
SDL_Surface* captureFrame(SDL_Renderer* renderer, std::string& error);
// Saves the frame as BMP; false (with the reason) when the file was not written.
bool saveFrameBmp(SDL_Surface* frame, const std::string& path, std::string& error);

}  // namespace ui
