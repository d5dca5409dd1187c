#pragma once
// Tangram: cover a silhouette with the seven pieces. Puzzle units: a small
// triangle has legs of 1; x points right and y down, as on the canvas; a
// rotation step k turns a shape by k x 45 degrees clockwise on the canvas.
// A placement's (x, y) is the position of the piece's centroid. Plain
// records and free functions; no SDL.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tangram {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct PieceDef {
    std::string id;
    std::string kind;  // "tri", "sq" or "pa"
    std::vector<Point> outline;
};

// A slot of a puzzle and a piece on the board alike.
struct Placement {
    std::string id;
    int k = 0;  // 45-degree steps, taken modulo 8
    int f = 0;  // non-zero: mirrored (x negated before the turn)
    double x = 0.0;
    double y = 0.0;
    int link = -1;  // slot: the piece filling it; piece: the slot it fills
};

struct Puzzle {
    std::string id;
    std::string name;
    std::string src;
    double w = 1.0;
    double h = 1.0;
    double u = 1.0;  // piece size relative to the units
    std::vector<Placement> slots;
};

// The seven pieces: lt1, lt2, mt, st1, st2, sq, pa; the index in this order
// is the piece index everywhere.
const std::vector<PieceDef>& pieceCatalog();
std::optional<PieceDef> findPieceDef(const std::string& id);
// 0 large triangles, 1 medium, 2 small, 3 square, 4 parallelogram, -1 other.
int pieceKindIndex(const std::string& id);
std::uint32_t pieceColor(const std::string& id);  // 0xAABBGGRR

std::vector<Puzzle> loadPuzzles(const std::string& path, std::string* error = nullptr);
std::vector<Puzzle> parsePuzzles(const std::string& text, std::string* error = nullptr);

Point polygonCentroid(const std::vector<Point>& points);
// The piece's outline moved so that its centroid is the origin (cached).
std::vector<Point> centredOutline(const std::string& id);
std::vector<Point> transformOutline(const std::string& id, int k, int f, double tx, double ty, double s);
bool pointInPolygon(double px, double py, const std::vector<Point>& polygon);
// The piece in its orientation has the slot's corners about the centroid.
bool sameShape(const std::string& pieceId, int pieceK, int pieceF, const std::string& slotId, int slotK, int slotF);
// Area of the overlap of two convex polygons (either winding).
double convexOverlapArea(const std::vector<Point>& a, const std::vector<Point>& b);
double polygonArea(const std::vector<Point>& points);

struct Board {
    std::string id, name, src;
    double w = 1.0, h = 1.0, u = 1.0;
    std::vector<Placement> targetSlots;
    std::vector<Placement> slots;
    std::vector<Placement> pieces;
    std::vector<int> drawOrder;

    Board();
    explicit Board(const Puzzle& puzzle);

    std::vector<Point> outlineOf(const Placement& p) const;
    int pieceAt(double x, double y) const;
    int nearestFreeSlot(int i, double tolerance) const;
    int snap(int i, double tolerance);
    bool place(int i, int s);
    bool unplace(int i);
    void lift(int i);
    void bringToFront(int i);
    bool rotate(int i, int direction);
    bool flip(int i);
    void movePiece(int i, double x, double y);
    bool solved() const;
    int filledCount() const;

    bool validPiece(int i) const { return i >= 0 && i < static_cast<int>(pieces.size()); }
    bool validSlot(int s) const { return s >= 0 && s < static_cast<int>(slots.size()); }
};

}  // namespace tangram
