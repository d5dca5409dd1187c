#pragma once
// Where the dominoes table puts things, as plain geometry: the chain's boxes
// laid out from its lattice path (tile units), the transform that fits them
// into the table band of the 1280 x 720 canvas, the hit radius of the end
// markers, and the x of the tiles in the two hand rows. No drawing here.
#include <cstdint>
#include <vector>

#include "games/domino/domino_game.h"

namespace domino {

// One laid-out tile, in chain order. A horizontal tile is 1 x 0.5 units, a
// vertical one 0.5 x 1.
struct TileBox {
    std::int32_t tile = 0, a = 0, b = 0;
    std::int32_t dx = 0, dy = 0;  // the tile's step: x2 - x1, y2 - y1
    bool horizontal = true;
    double cx = 0, cy = 0;
    double left = 0, top = 0;
    double w = 1, h = 0.5;
};

struct ChainLayout {
    std::vector<TileBox> boxes;
    double headX = 0, headY = 0;
    std::int32_t headDx = 0, headDy = 0;
    double tailX = 0, tailY = 0;
    std::int32_t tailDx = 0, tailDy = 0;
    double minX = 0, minY = 0, maxX = 1, maxY = 1;  // 0, 0, 1, 1 for an empty chain
};

// A straight run is a row of boxes end to end; at a turn the new tile is
// pulled back a quarter unit along the old direction and a quarter unit
// against the new one, tucking it against the side of the corner tile.
ChainLayout layoutChain(const GameState& state);

// The chain band: 1280 wide, 258 high, centred on (640, 285); a full-size
// tile unit is 96 pixels, and the chain shrinks to fit down to 15 %, keeping
// kMarkerRoom pixels free on every side so that the end markers stay whole
// on the table.
constexpr double kMarkerRoom = 40;
struct ChainView {
    double scale = 96;  // pixels per tile unit
    double midX = 0.5, midY = 0.5;
    int toX(double u) const;
    int toY(double v) const;
    // Taps closer than this to a live end marker pick it.
    double markerHitRadius() const { return scale * 0.32 + 8; }
};
ChainView chainView(const ChainLayout& layout);

// An end marker: a disc just beyond the chain's open end, so that it covers
// none of the end tile's pips, never smaller than its number needs at a
// readable size. A live marker (the picked tile can go there) is the larger
// one and gets a 2 px ring; with it the marker still keeps to kMarkerRoom.
constexpr int kMarkerMinRadius = 8;
struct EndMarker {
    int x = 0, y = 0;  // the disc's centre
    int radius = 0;
};
EndMarker endMarker(const ChainLayout& layout, const ChainView& view, int end, bool live);

// The computer's face-down tiles: 76 x 38, 82 px apart while up to 15 fit,
// closer beyond so that a long row stays on the canvas.
constexpr int kOpponentTileW = 76;
constexpr int kOpponentTileH = 38;
int opponentTileStep(int n);
int opponentTileX(int i, int n);
// The player's tiles: 52 x 104, 58 px apart.
constexpr int kHandTileW = 52;
constexpr int kHandTileH = 104;
constexpr int kHandTop = 468;
int handTileX(int i, int n);

}  // namespace domino
