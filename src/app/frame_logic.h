#pragma once
// Plain decisions of the main frame loop: the window size for a DPI and the
// update-status line. No SDL drawing happens here.
#include <cstdint>
#include <string>

namespace ui {

// (2v + 1) / 3 in integer arithmetic.
constexpr int twoThirds(int v) { return (2 * v + 1) / 3; }

// Initial window size for the display's horizontal DPI (dpiOk false when the
// query failed): k = min(dpi / 96, 2), scaled only when k > 1.01.
void windowSizeForDpi(bool dpiOk, float dpi, int& w, int& h);

// Length in bytes of the UTF-8 character starting with this lead byte.
int utf8CharLength(unsigned char lead);
// The first maxChars characters followed by "…" when the text is longer.
std::string utf8Ellipsize(const std::string& text, int maxChars);

// How a new update state is shown.
enum class UpdateNotice { None, Toast, Popup };
struct UpdateStatusView {
    std::string statusText;    // the overlay's status line
    UpdateNotice notice = UpdateNotice::None;
    std::string popupText;     // for Popup
    bool dismiss = false;      // results go back to Idle at once
};
// The status line and notice for a state (1..5) of a snapshot.
UpdateStatusView updateStatusView(int state, const std::string& current, const std::string& latest,
                                  const std::string& url, const std::string& error);

}  // namespace ui
