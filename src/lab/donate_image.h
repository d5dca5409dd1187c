#pragma once
// The donate panel's picture, a PNG drawn by tools/assets/make_images.py and
// embedded in the program (donate_image_data.cpp is that script's output).
#include <cstddef>

namespace ui {

const unsigned char* donateImageData();
std::size_t donateImageSize();

}  // namespace ui
