#pragma once
// Plain decisions of the main frame loop: screen states, hit areas of the main
// screen, the window size for a DPI, the update-status line, and the option
// grid's placement below the log. No SDL drawing happens here.
#include <cstdint>
#include <string>

namespace ui {

// The main loop's screen selector.
enum ScreenState : int { Title = 0, Opening = 1, Playing = 2, Ending = 3 };

// Fixed geometry of the main screen on the 1280x720 canvas.
struct MainLayout {
    static constexpr int panelX = 27, panelY = 27, panelW = 748, panelH = 666;
    static constexpr int logX = 41, logY = 41, logW = 721, logH = 640, logText = 29;
    static constexpr int rightX = 788, rightW = 465;
    static constexpr int chartY = 130, chartH = 219;
    static constexpr int tipY = 362;
    static constexpr int settingsY = 520, settingsH = 80;
    static constexpr int actionY = 613, actionH = 80;
    static constexpr int ringX = 785, ringY = 610, ringW = 471, ringH = 86;
};

// (2v + 1) / 3 in integer arithmetic.
constexpr int twoThirds(int v) { return (2 * v + 1) / 3; }

// Hit tests; both edges count as inside.
bool inRightColumn(int x);
bool onSettingsButton(int x, int y);
bool onActionButton(int x, int y);
bool onChartBox(int x, int y);

// True when the share text is non-empty and not copied yet.
bool sharePending(const std::string& text, bool copied);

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

// Where the option grid sits below the main log's content.
struct GridPlacement {
    int logHeight = 640;
    int gridY = 41;
};
GridPlacement placeOptionGrid(int contentHeight, int gridHeight);

// Action button label on the Playing screen for step and generation.
std::string playingActionLabel(int step, int generation);

// Title-screen tap/confirm targets, first match wins.
enum class TitleTarget { None, UpdateHistory, RouteChart, Biography, Start, CommunityLink };
struct TitleHit {
    bool inRight = false, map = false, bio = false, start = false, ver = false;
};
TitleHit titleHit(bool tap, int x, int y, int titleFocus, int tipBoxHeight, bool onVersionLink);
TitleTarget titleTarget(bool tap, const TitleHit& hit);

}  // namespace ui
