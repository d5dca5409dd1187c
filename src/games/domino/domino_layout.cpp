/*
 * Converts the lattice path of the chain into boxes in tile units, then into canvas pixels, and
 * spaces the two hand rows. layoutChain comes first, chainView derives scale and centre from its
 * bounds, and endMarker needs both results from the same chain. Nothing is stored between calls.
 */
#include "games/domino/domino_layout.h"

#include <algorithm>
#include <cmath>

namespace domino {

ChainLayout layoutChain(const GameState& state) {
    ChainLayout out;
    if (state.chain.empty()) return out;
    double curX = state.chain.front().x1, curY = state.chain.front().y1;
    int pdx = 0, pdy = 0;
    for (std::size_t i = 0; i < state.chain.size(); ++i) {
        const ChainTile& t = state.chain[i];
        TileBox box;
        box.tile = t.tile;
        box.a = t.a;
        box.b = t.b;
        box.dx = t.x2 - t.x1;
        box.dy = t.y2 - t.y1;
        box.horizontal = box.dy == 0;
        box.cx = curX + box.dx / 2.0;
        box.cy = curY + box.dy / 2.0;
        // At a turn the box shifts so that it sits flush with the corner tile. Going from (1, 0)
        // to (0, 1) at point (1, 0), the centre moves from (1, 0.5) to (1.25, 0.25), so the box
        // spans x 1 to 1.5 and y -0.25 to 0.75.
        if (i > 0 && (box.dx != pdx || box.dy != pdy)) {
            box.cx += (pdx - box.dx) / 4.0;
            box.cy += (pdy - box.dy) / 4.0;
        }
        box.w = box.horizontal ? 1.0 : 0.5;
        box.h = box.horizontal ? 0.5 : 1.0;
        box.left = box.cx - box.w / 2;
        box.top = box.cy - box.h / 2;
        // Continues from the shifted box, not the lattice, so later tiles stay joined. This is why
        // the tail point comes from curX and curY, while the unshifted first tile can use its
        // lattice point.
        curX = box.cx + box.dx / 2.0;
        curY = box.cy + box.dy / 2.0;
        pdx = box.dx;
        pdy = box.dy;
        out.boxes.push_back(box);
    }
    const ChainTile& first = state.chain.front();
    const ChainTile& last = state.chain.back();
    out.headX = first.x1;
    out.headY = first.y1;
    out.headDx = first.x1 - first.x2;
    out.headDy = first.y1 - first.y2;
    out.tailX = curX;
    out.tailY = curY;
    out.tailDx = last.x2 - last.x1;
    out.tailDy = last.y2 - last.y1;
    out.minX = out.minY = 1e18;
    out.maxX = out.maxY = -1e18;
    for (const TileBox& b : out.boxes) {
        out.minX = std::min(out.minX, b.left);
        out.minY = std::min(out.minY, b.top);
        out.maxX = std::max(out.maxX, b.left + b.w);
        out.maxY = std::max(out.maxY, b.top + b.h);
    }
    return out;
}

int ChainView::toX(double u) const { return static_cast<int>(std::lround((u - midX) * scale + 640)); }
int ChainView::toY(double v) const { return static_cast<int>(std::lround((v - midY) * scale + 285)); }

ChainView chainView(const ChainLayout& layout) {
    ChainView view;
    const double fitH = (258 - 2 * kMarkerRoom) / (std::max(layout.maxY - layout.minY, 1e-6) * 96);
    const double fitW = (1280 - 2 * kMarkerRoom) / (std::max(layout.maxX - layout.minX, 1e-6) * 96);
    // A chain 4 units high gives 178 / 384, about 0.46, so roughly 44 pixels per unit. The floor
    // is applied last and wins over both fits.
    view.scale = std::max(0.15, std::min({1.0, fitH, fitW})) * 96;
    view.midX = (layout.minX + layout.maxX) / 2;
    view.midY = (layout.minY + layout.maxY) / 2;
    return view;
}

EndMarker endMarker(const ChainLayout& layout, const ChainView& view, int end, bool live) {
    EndMarker m;
    m.radius = std::max(static_cast<int>(view.scale * (live ? 0.2 : 0.14)), kMarkerMinRadius);
    const bool head = end == 0;
    const int dx = head ? layout.headDx : layout.tailDx, dy = head ? layout.headDy : layout.tailDy;
    // Moving the centre out by one radius makes the disc touch the open end instead of covering
    // it.
    m.x = view.toX(head ? layout.headX : layout.tailX) + dx * m.radius;
    m.y = view.toY(head ? layout.headY : layout.tailY) + dy * m.radius;
    return m;
}

int opponentTileStep(int n) {
    if (n <= 15) return 82;
    // 1204 plus one tile width of 76 fills the canvas: 16 tiles step by 80, 22 by 57.
    return std::min(82, 1204 / (n - 1));
}

int opponentTileX(int i, int n) {
    const int step = opponentTileStep(n);
    return (1204 - step * std::max(n - 1, 0)) / 2 + step * i;
}

// The step stays fixed: 7 tiles start at 440, and 21, a full deal plus 14 drawn, still start at
// 34.
int handTileX(int i, int n) { return (1228 - 58 * std::max(n - 1, 0)) / 2 + 58 * i; }

}  // namespace domino
