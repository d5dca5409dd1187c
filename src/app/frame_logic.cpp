/*
 * Turns a display DPI into a starting window size, shortens UTF-8 text without splitting a
 * character, and maps a numeric update state to the status line, notice and popup text to show.
 * updateStatusView looks its wording up by key and, for a failure, passes the error through
 * updateFailReason, which falls back to utf8Ellipsize. No state is kept between calls.
 */
#include "app/frame_logic.h"

#include <algorithm>

#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

void windowSizeForDpi(bool dpiOk, float dpi, int& w, int& h) {
    w = 1280;
    h = 720;
    // Written as !(dpi > 0) so that a NaN is rejected along with zero and negative values; the
    // base size is already set by then.
    if (!dpiOk || !(dpi > 0.0f)) return;
    float k = std::min(dpi / 96.0f, 2.0f);
    if (k > 1.01f) {
        // Adding 0.5 rounds to the nearest pixel: 144 dpi gives k = 1.5 and 1920x1080, while 240
        // dpi is capped at k = 2 and 2560x1440.
        w = static_cast<int>(1280.0f * k + 0.5f);
        h = static_cast<int>(720.0f * k + 0.5f);
    }
}

int utf8CharLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

std::string utf8Ellipsize(const std::string& text, int maxChars) {
    size_t pos = 0;
    int count = 0;
    while (pos < text.size() && count < maxChars) {
        pos += static_cast<size_t>(utf8CharLength(static_cast<unsigned char>(text[pos])));
        ++count;
    }
    // A last character with missing bytes can carry pos past the end, hence >=, which also keeps
    // substr in range. Text of exactly maxChars characters comes back without the ellipsis.
    if (pos >= text.size()) return text;
    return text.substr(0, pos) + "…";
}

namespace {

// The update check's failure reasons are its own fixed texts; each has a key
// so the player reads it in the game's language. A reason not listed (a
// status such as "HTTP 503") is shown as it is, cut when long.
std::string updateFailReason(const std::string& error) {
    static const struct {
        const char* error;
        const char* key;
    } kReasons[] = {
        {"地址不合法", "ui.updateFail.reason.address"},
        {"WinHTTP 初始化失败", "ui.updateFail.reason.client"},
        {"连接失败", "ui.updateFail.reason.connect"},
        {"请求创建失败", "ui.updateFail.reason.request"},
        {"发送或响应失败", "ui.updateFail.reason.transfer"},
        {"响应过大", "ui.updateFail.reason.too_large"},
        {"无响应", "ui.updateFail.reason.no_response"},
    };
    for (const auto& r : kReasons)
        if (error == r.error) return lookupText(r.key);
    return utf8Ellipsize(error, 16);
}

}  // namespace

UpdateStatusView updateStatusView(int state, const std::string& current, const std::string& latest,
                                  const std::string& url, const std::string& error) {
    UpdateStatusView v;
    switch (state) {
    case 1:
        v.statusText = lookupText("ui.updateChecking");
        break;
    case 2:
        v.statusText = trFormat("ui.upToDate", current);
        v.notice = UpdateNotice::Toast;
        break;
    case 3:
        v.statusText = trFormat("ui.updateFound", latest);
        if (!url.empty()) {
            v.notice = UpdateNotice::Popup;
            v.popupText = trFormat("ui.updateFoundAsk", latest);
        } else {
            v.notice = UpdateNotice::Toast;
        }
        break;
    case 4:
        v.statusText = lookupText("ui.updateFail");
        if (!error.empty())
            v.statusText +=
                tr("ui.common.punct.open_paren") + updateFailReason(error) + tr("ui.common.punct.close_paren");
        v.notice = UpdateNotice::Toast;
        break;
    case 5:
        v.statusText = tr("ui.updateUnsupported");
        v.notice = UpdateNotice::Toast;
        break;
    default:
        return v;
    }
    // State 1 is a check still running and must not be dismissed; 2 to 5 are results. Other states
    // have already returned an empty view.
    v.dismiss = state >= 2;
    return v;
}

}  // namespace ui
