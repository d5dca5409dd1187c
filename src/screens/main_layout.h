#pragma once
// Fixed geometry, states and palette of the main screen on the 1280x720 canvas.
#include <cstdint>

namespace ui {

// The screen's states; they switch only by assigning MainScreen::state.
enum MainState : int { Title = 0, Opening = 1, Playing = 2, Ending = 3 };

struct MainLayout {
    int leftX = 27, leftY = 27;
    int leftWidth = 748, leftHeight = 666;  // bottom edge 693
    int rightX = 788, rightWidth = 465;      // right edge 1253
    int topY = 27;
    int titleHeight = 90;
    int chartY = 130, chartHeight = 219;
    int tipY = 362;
    int tipHeight = 238;
    int buttonY = 613, buttonHeight = 80;
};

// The settings button of states 0 and 1.
inline constexpr int kSettingsX = 788, kSettingsY = 520, kSettingsW = 465, kSettingsH = 80;
// Inside the settings button, all edges included.
inline bool onSettingsButton(int x, int y) {
    return x >= kSettingsX && x <= kSettingsX + kSettingsW && y >= kSettingsY && y <= kSettingsY + kSettingsH;
}

// The text area of both log panels.
inline constexpr int kLogX = 41, kLogY = 41, kLogWidth = 721, kLogHeight = 640, kLogTextSize = 29;
// The career and simulation charts are built for this canvas and scaled into the chart frame.
inline constexpr int kChartDesignW = 696, kChartDesignH = 327;

// Where the charts are drawn: a point (cx, cy) of the design canvas lands at
// (sx x cx + ox, sy x cy + oy), inside the frame's two-unit border.
struct ChartPlacement {
    double ox = 0, oy = 0, sx = 1, sy = 1;
};
inline ChartPlacement chartPlacement(const MainLayout& L) {
    return {L.rightX + 2.0, L.chartY + 2.0, (L.rightWidth - 4) / static_cast<double>(kChartDesignW),
            (L.chartHeight - 4) / static_cast<double>(kChartDesignH)};
}

// Palette of the life-simulation pages (packed 0xAABBGGRR).
inline constexpr std::uint32_t textColor = 0xFFDCDCDCu;
inline constexpr std::uint32_t titleColor = 0xFF00D7FFu;
inline constexpr std::uint32_t goodColor = 0xFF00FF00u;
inline constexpr std::uint32_t tipColor = 0xFFFFFF00u;
inline constexpr std::uint32_t highlightColor = 0xFFFF00FFu;
inline constexpr std::uint32_t accentColor = 0xFF00A5FFu;
inline constexpr std::uint32_t badColor = 0xFF7878E6u;
inline constexpr std::uint32_t mutedColor = 0xFFB4B4B4u;
// Fill of the panels and of the chart frame (28,28,28).
inline constexpr std::uint32_t panelFillColor = 0xFF1C1C1Cu;

// The logo of the title band (an image of the assets directory).
inline constexpr const char* kLogoPath = "img/logo.png";

// Tip box metrics.
inline constexpr int kTipTextSize = 20, kTipMargin = 7, kTipLineHeight = 27;
// The smallest size a long tip is set in to fit whole.
inline constexpr int kTipMinTextSize = 11;

}  // namespace ui
