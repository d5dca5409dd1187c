#pragma once
// Drawing of chart primitive lists (the career chart and the route
// simulation) and the plain shapes they use. Colours are packed 0xAABBGGRR.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rules/route_map_rules.h"

namespace ui {

class TextCache;

struct ChartVertex {
    double x = 0;
    double y = 0;
};

// The texts of one chart as drawLineChart draws them: translated, sized,
// coloured to read on the background and placed. A caller that draws the
// same chart every frame keeps one, and its texts are made once; any change
// of the chart's texts, of the placement, the background, the language, the
// font or the display scale makes them again.
struct ChartTextCache {
    struct Text {
        // What the text was made from: its primitive's text fields.
        std::string source;
        double x = 0, y = 0, fontSize = 0, rotateDeg = 0, originX = 0, originY = 0;
        std::string color, align, baseline;
        // As drawn.
        std::string text;
        int size = 0;
        std::uint32_t ink = 0;
        SDL_Rect box{};  // unrotated: where it is drawn; rotated: x, y of its bottom centre
        bool marker = false;
    };
    std::vector<Text> texts;  // the chart's text primitives, in order
    double ox = 0, oy = 0, sx = 0, sy = 0;
    std::uint32_t background = 0;
    std::string language;
    const void* font = nullptr;
    float scale = 0;
    bool valid = false;
};

// A point (cx, cy) in chart units is drawn at (sx x cx + ox, sy x cy + oy).
// Texts stay readable however small the scale: none is drawn below the
// readable size (a text standing on its anchor keeps the top of the smaller
// one and grows downwards, a centred one grows about its middle), and with a
// background colour (alpha above 0) a text colour too close to it is
// lightened or darkened until it reads against it.
void drawLineChart(SDL_Renderer* renderer, TextCache* textCache, const std::vector<core::ChartPrimitive>& shapes,
                   double ox, double oy, double sx, double sy, std::uint32_t background = 0,
                   ChartTextCache* texts = nullptr);

// The size a chart text of `fontSize` chart units is drawn at with the mean
// scale `a`.
int chartTextSize(double fontSize, double a);
// The box drawLineChart draws an unrotated text primitive (kind 4) in, at the
// same origin and scale.
SDL_Rect chartTextBox(TextCache& textCache, const core::ChartPrimitive& text, double ox, double oy, double sx,
                      double sy);
void drawDashedLine(SDL_Renderer* renderer, double x1, double y1, double x2, double y2, std::uint32_t color,
                    const std::vector<double>& pattern);
void fillPolygon(SDL_Renderer* renderer, const std::vector<ChartVertex>& vertices, std::uint32_t color);
void drawPanelRect(SDL_Renderer* renderer, int x, int y, int w, int h, std::uint32_t fill, std::uint32_t outline);

// "#RRGGBB" (a longer text uses its first six digits) as 0xFFBBGGRR; anything
// else is 0xFF999999.
std::uint32_t chartColor(const std::string& text);

// The pieces a dash pattern draws on a line, as (from, to) distances along it.
std::vector<std::pair<double, double>> dashPieces(double length, const std::vector<double>& pattern);

// The 2p vertices of a star of p points (p < 4 gives 3) at the scaled centre.
std::vector<ChartVertex> starVertices(const core::ChartPrimitive& star, double ox, double oy, double sx, double sy);

}  // namespace ui
