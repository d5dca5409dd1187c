#pragma once
// Every text a TextCache draws, handed as drawn to a sink a test installs
// (to read what a frame says: the footer's key hint as drawn, say). The
// program installs none; a draw then costs a test of an empty function.
#include <functional>
#include <string>

namespace ui {

using DrawnTextSink = std::function<void(const std::string& text)>;
void setDrawnTextSink(DrawnTextSink sink);

}  // namespace ui
