/*
 * Reads tangram puzzles from JSON, supplies the piece shapes and their geometry, and keeps the
 * state of a board in play. loadPuzzles reads a file and hands its text to parsePuzzles; a Board
 * built from one of the resulting puzzles starts with empty slots and loose pieces. Shapes flow
 * from pieceCatalog through centredOutline to transformOutline, which hit testing, slot matching
 * and drawing share. A placed piece and its slot point at each other through link, and place and
 * unplace change both ends together. Turning and mirroring need a loose piece, so a placed one has
 * to be lifted first.
 */
#include "games/puzzles/tangram/tangram_rules.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "services/data_fault_text.h"

namespace tangram {
namespace {

constexpr double kRoot2 = 1.4142135623730951;
constexpr double kPi = 3.141592653589793;
constexpr const char* kPrefix = "tangram_puzzles: ";
constexpr const char* kFileName = "tangram_puzzles.json";

// Callers may pass a null error, in which case the text is dropped and the empty result is the
// sign of failure.
void setError(std::string* error, const std::string& text) {
    if (error) *error = kPrefix + text;
}

// What the board can draw and play: a box the screen can fit, pieces of a
// size it can show, centres inside the box, short texts.
constexpr double kMaxBox = 50.0;
constexpr double kMinBox = 0.5;
// u multiplies the outlines, so its lower bound has to stay above zero: the screen divides by u
// when it picks its scale.
constexpr double kMinUnit = 0.1;
constexpr double kMaxUnit = 10.0;
constexpr std::size_t kMaxIdChars = 40;
constexpr std::size_t kMaxSrcChars = 400;

// The pieces of a puzzle must be the catalogue's, kind for kind, or it can
// never be solved.
bool coversCatalogue(const std::vector<Placement>& slots) {
    // Counts the catalogue up and the slots down, per kind. The catalogue gives {2, 1, 2, 1, 1}; a
    // puzzle with two squares and no parallelogram ends with -1 at index 3 and 1 at index 4 and is
    // refused. Two slots both named lt1 pass, since lt1 and lt2 are one kind. The ids must be
    // known beforehand, because pieceKindIndex returns -1 for others and that would index outside
    // the array.
    int need[5] = {};
    for (const PieceDef& d : pieceCatalog()) ++need[pieceKindIndex(d.id)];
    for (const Placement& s : slots) --need[pieceKindIndex(s.id)];
    return std::all_of(std::begin(need), std::end(need), [](int n) { return n == 0; });
}

}  // namespace

// Areas in puzzle units are 2, 2, 1, 0.5, 0.5, 1 and 1, together 8. The order is part of the
// contract: piece indices, the initial draw order and the screen's tray cells follow it.
const std::vector<PieceDef>& pieceCatalog() {
    static const std::vector<PieceDef> catalog{
        {"lt1", "tri", {{0, 0}, {2, 0}, {0, 2}}},
        {"lt2", "tri", {{0, 0}, {2, 0}, {0, 2}}},
        {"mt", "tri", {{0, 0}, {kRoot2, 0}, {0, kRoot2}}},
        {"st1", "tri", {{0, 0}, {1, 0}, {0, 1}}},
        {"st2", "tri", {{0, 0}, {1, 0}, {0, 1}}},
        {"sq", "sq", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"pa", "pa", {{0, 0}, {1, 0}, {0, 1}, {-1, 1}}},
    };
    return catalog;
}

std::optional<PieceDef> findPieceDef(const std::string& id) {
    for (const PieceDef& d : pieceCatalog())
        if (d.id == id) return d;
    return std::nullopt;
}

// Pieces with the same index are interchangeable, so lt2 may fill a slot written for lt1. The
// values also index the five counters in coversCatalogue; a new kind needs that array to grow.
int pieceKindIndex(const std::string& id) {
    if (id == "lt1" || id == "lt2") return 0;
    if (id == "mt") return 1;
    if (id == "st1" || id == "st2") return 2;
    if (id == "sq") return 3;
    if (id == "pa") return 4;
    return -1;
}

std::uint32_t pieceColor(const std::string& id) {
    static const std::map<std::string, std::uint32_t> colours{
        {"lt1", 0xff4f57e0}, {"lt2", 0xff6abf6f}, {"mt", 0xffd6935b},
        {"st1", 0xff4bc6e9}, {"st2", 0xffc96fa4}, {"sq", 0xffc4c955},
    };
    const auto it = colours.find(id);
    // The parallelogram has no entry and takes this fallback colour, as does an unknown id.
    return it == colours.end() ? 0xff5b95e8 : it->second;
}

// One bad puzzle refuses the whole text: the failure paths return an empty list, even when earlier
// puzzles were already read. An empty puzzles array also sets an error, so a caller can test the
// result for emptiness alone.
std::vector<Puzzle> parsePuzzles(const std::string& text, std::string* error) {
    nlohmann::json doc;
    core::DataFault fault;
    if (!core::parseBoundedJson(text, core::JsonLimits{}, kFileName, doc, &fault)) {
        setError(error, fault.kind == core::DataFault::Kind::kSyntax ? "JSON 解析失败 " + fault.detail
                                                                     : ui::dataFaultText(fault));
        return {};
    }
    // The type and presence tests come first so that the lookups below work on an existing array.
    if (!doc.is_object() || !doc.contains("puzzles") || !doc["puzzles"].is_array()) {
        setError(error, "缺少 puzzles 数组");
        return {};
    }
    core::JsonFields f(kFileName);
    // Turns the fault held by f into the error text, so it is called after a read through f has
    // failed or after f.fail has recorded one.
    auto refused = [&]() {
        setError(error, ui::dataFaultText(f.fault()));
        return std::vector<Puzzle>{};
    };
    std::vector<Puzzle> out;
    int index = 0;
    for (const auto& item : doc["puzzles"]) {
        core::JsonFields::Scope at(f, "puzzles[" + std::to_string(index++) + "]");
        if (!f.objectValue(item, "", 0, SIZE_MAX)) return refused();
        Puzzle p;
        // The id comes first because later messages quote it, and w and h come before the slots
        // because they bound the slot positions.
        if (!f.text(item, "id", kMaxIdChars, p.id, false) || !f.text(item, "name", kMaxIdChars, p.name, false) ||
            !f.text(item, "src", kMaxSrcChars, p.src, false) || !f.number(item, "w", kMinBox, kMaxBox, p.w, false) ||
            !f.number(item, "h", kMinBox, kMaxBox, p.h, false) ||
            !f.number(item, "u", kMinUnit, kMaxUnit, p.u, false))
            return refused();
        const auto slots = item.find("slots");
        if (slots == item.end() || !slots->is_array()) {
            setError(error, p.id + " 缺少 slots");
            return {};
        }
        int slotIndex = 0;
        for (const auto& s : *slots) {
            core::JsonFields::Scope slotAt(f, "slots[" + std::to_string(slotIndex++) + "]");
            Placement slot;
            // Any int will do for k and f: transformOutline reduces k modulo 8 and tests f for
            // zero. The centre has to lie within the puzzle's own box, from 0 to w and from 0 to
            // h.
            if (!f.objectValue(s, "", 0, SIZE_MAX) || !f.text(s, "p", kMaxIdChars, slot.id, false) ||
                !f.integer(s, "k", INT_MIN, INT_MAX, slot.k, false) ||
                !f.integer(s, "f", INT_MIN, INT_MAX, slot.f, false) || !f.number(s, "x", 0.0, p.w, slot.x, false) ||
                !f.number(s, "y", 0.0, p.h, slot.y, false))
                return refused();
            // An unknown id is refused here, before coversCatalogue uses it to find a counter.
            if (!findPieceDef(slot.id)) {
                f.fail(core::DataFault::Kind::kInvalid, "p", slot.id);
                return refused();
            }
            p.slots.push_back(slot);
        }
        // A wrong count would also fail the kind test below; testing it first gives a message with
        // the number found.
        if (p.slots.size() != pieceCatalog().size()) {
            setError(error, p.id + " 槽位数 " + std::to_string(p.slots.size()) + " != 7");
            return {};
        }
        if (!coversCatalogue(p.slots)) {
            f.fail(core::DataFault::Kind::kInvalid, "slots", "7 pieces");
            return refused();
        }
        out.push_back(std::move(p));
    }
    if (out.empty()) setError(error, "没有可用题目");
    return out;
}

// A file that can't be read and a text that can't be parsed both give an empty list, and the error
// tells them apart.
std::vector<Puzzle> loadPuzzles(const std::string& path, std::string* error) {
    std::string text;
    std::string why;
    if (!core::readDataFile(path, text, &why)) {
        setError(error, "读不到 " + path + (why.empty() ? "" : " (" + why + ")"));
        return {};
    }
    return parsePuzzles(text, error);
}

// Uses the shoelace sums: the cross product of each edge weights the sum of its end points.
// Placements are anchored at this point, so turning a piece leaves its centre where it is.
Point polygonCentroid(const std::vector<Point>& pts) {
    const std::size_t n = pts.size();
    double s = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        const double c = a.x * b.y - b.x * a.y;
        s += c;
        cx += (a.x + b.x) * c;
        cy += (a.y + b.y) * c;
    }
    const double area = std::abs(s) / 2;
    // A shape with almost no area would make the division below blow up, so the mean of the
    // corners stands in. With no corners the divisor becomes 1 and the result is the origin.
    if (area < 1e-9) {
        Point mean;
        for (const Point& p : pts) {
            mean.x += p.x;
            mean.y += p.y;
        }
        const double d = n ? static_cast<double>(n) : 1.0;
        return {mean.x / d, mean.y / d};
    }
    return {cx / (6 * area), cy / (6 * area)};
}

double polygonArea(const std::vector<Point>& pts) {
    double s = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % pts.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return std::abs(s) / 2;
}

// Returns a copy, so callers may change it without touching the cache. An unknown id gives an
// empty outline, which draws nothing and contains no point.
std::vector<Point> centredOutline(const std::string& id) {
    // Built once for the whole catalogue (thread-safe), read-only afterwards.
    static const std::map<std::string, std::vector<Point>> cache = [] {
        std::map<std::string, std::vector<Point>> out;
        for (const PieceDef& def : pieceCatalog()) {
            const Point c = polygonCentroid(def.outline);
            std::vector<Point> centred;
            for (const Point& p : def.outline) centred.push_back({p.x - c.x, p.y - c.y});
            out[def.id] = std::move(centred);
        }
        return out;
    }();
    const auto it = cache.find(id);
    return it == cache.end() ? std::vector<Point>{} : it->second;
}

// Mirrors first, then turns about the centroid, scales by s and moves to (tx, ty). Board::flip
// relies on this order.
std::vector<Point> transformOutline(const std::string& id, int k, int f, double tx, double ty, double s) {
    k %= 8;
    // The remainder of a negative k is negative or zero in C++; k = -1 becomes 7 here.
    if (k < 0) k += 8;
    const double angle = k * kPi * 0.25;
    const double c = std::cos(angle);
    const double n = std::sin(angle);
    std::vector<Point> out;
    for (const Point& p : centredOutline(id)) {
        const double x = f ? -p.x : p.x;
        out.push_back({(x * c - p.y * n) * s + tx, (p.y * c + x * n) * s + ty});
    }
    return out;
}

// Counts the edges that a ray from the point towards larger x crosses; an odd number means inside.
bool pointInPolygon(double px, double py, const std::vector<Point>& poly) {
    bool inside = false;
    const std::size_t n = poly.size();
    // j starts at the last corner so that the closing edge is tested too. For an empty polygon n -
    // 1 wraps around, but the loop body doesn't run.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // Counting an end as above on a strict comparison makes a corner shared by two edges count
        // once, and skips horizontal edges, so the division can't be by zero.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Compares corners rather than k and f, since different numbers can give one shape. A square
// matches at k 0 and 2, the parallelogram at k and k + 4, and a triangle mirrored at k 0 matches
// the plain one at k 2. The scale is 1, so the tolerance doesn't depend on the puzzle's u.
bool sameShape(const std::string& pieceId, int pieceK, int pieceF, const std::string& slotId, int slotK, int slotF) {
    if (pieceKindIndex(pieceId) != pieceKindIndex(slotId)) return false;
    const std::vector<Point> a = transformOutline(pieceId, pieceK, pieceF, 0, 0, 1.0);
    const std::vector<Point> b = transformOutline(slotId, slotK, slotF, 0, 0, 1.0);
    if (a.size() != b.size()) return false;
    for (const Point& p : a) {
        const bool found = std::any_of(b.begin(), b.end(), [&](const Point& q) {
            // Corners turned by sine and cosine differ in the last digits, so exact equality would
            // miss true matches.
            return std::abs(p.x - q.x) <= 1e-6 && std::abs(p.y - q.y) <= 1e-6;
        });
        if (!found) return false;
    }
    return true;
}

double convexOverlapArea(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() < 3 || b.size() < 3) return 0.0;
    // Clip a by every edge of b (Sutherland-Hodgman), with b made clockwise
    // or counter-clockwise consistently by its signed area.
    double signedArea = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const Point& p = b[i];
        const Point& q = b[(i + 1) % b.size()];
        signedArea += p.x * q.y - q.x * p.y;
    }
    // Makes side() positive on the inner side of b's edges for either winding.
    const double orient = signedArea >= 0 ? 1.0 : -1.0;
    std::vector<Point> poly = a;
    for (std::size_t i = 0; i < b.size() && !poly.empty(); ++i) {
        const Point& e0 = b[i];
        const Point& e1 = b[(i + 1) % b.size()];
        auto side = [&](const Point& p) { return orient * ((e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x)); };
        std::vector<Point> next;
        for (std::size_t j = 0; j < poly.size(); ++j) {
            const Point& cur = poly[j];
            const Point& prev = poly[(j + poly.size() - 1) % poly.size()];
            const double sc = side(cur);
            const double sp = side(prev);
            if (sc >= 0) {
                if (sp < 0) {
                    // prev and cur lie on opposite sides here, so the divisor isn't zero. With sp
                    // = -1 and sc = 3, t is -1 / -4 = 0.25, a quarter of the way from prev to cur.
                    const double t = sp / (sp - sc);
                    next.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)});
                }
                next.push_back(cur);
            } else if (sp >= 0) {
                const double t = sp / (sp - sc);
                next.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)});
            }
        }
        poly = std::move(next);
    }
    return poly.size() < 3 ? 0.0 : polygonArea(poly);
}

Board::Board() { drawOrder = {}; }

// Pieces start at the origin, unturned and loose; a caller that shows them has to spread them out.
Board::Board(const Puzzle& puzzle)
    : id(puzzle.id), name(puzzle.name), src(puzzle.src), w(puzzle.w), h(puzzle.h), u(puzzle.u) {
    targetSlots = puzzle.slots;
    for (Placement& s : targetSlots) s.link = -1;
    slots = targetSlots;
    int index = 0;
    for (const PieceDef& def : pieceCatalog()) {
        Placement p;
        p.id = def.id;
        pieces.push_back(p);
        drawOrder.push_back(index++);
    }
}

std::vector<Point> Board::outlineOf(const Placement& p) const { return transformOutline(p.id, p.k, p.f, p.x, p.y, u); }

int Board::pieceAt(double x, double y) const {
    // Walks from the end of the draw order, because the piece drawn last lies on top and should
    // take the touch.
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        if (!validPiece(*it)) continue;
        if (pointInPolygon(x, y, outlineOf(pieces[static_cast<std::size_t>(*it)]))) return *it;
    }
    return -1;
}

// The tolerance is a distance between centroids in puzzle units, limit included. On equal
// distances the slot with the lower index wins.
int Board::nearestFreeSlot(int i, double tolerance) const {
    if (!validPiece(i) || slots.empty()) return -1;
    const Placement& p = pieces[static_cast<std::size_t>(i)];
    int best = -1;
    double bestDistance = 1e9;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const Placement& slot = slots[s];
        if (slot.link >= 0 || !sameShape(p.id, p.k, p.f, slot.id, slot.k, slot.f)) continue;
        const double d = std::hypot(slot.x - p.x, slot.y - p.y);
        if (d < bestDistance) {
            best = static_cast<int>(s);
            bestDistance = d;
        }
    }
    return best >= 0 && tolerance >= bestDistance ? best : -1;
}

int Board::snap(int i, double tolerance) {
    if (!validPiece(i)) return -1;
    // A piece that is already placed keeps its slot, whatever the tolerance.
    if (pieces[static_cast<std::size_t>(i)].link >= 0) return pieces[static_cast<std::size_t>(i)].link;
    const int s = nearestFreeSlot(i, tolerance);
    if (s < 0) return -1;
    place(i, s);
    return s;
}

// Doesn't compare shapes; nearestFreeSlot does that, so a slot index should come from there. The
// piece takes over the slot's k and f, which look the same but may be other numbers.
bool Board::place(int i, int s) {
    if (!validPiece(i) || !validSlot(s)) return false;
    Placement& slot = slots[static_cast<std::size_t>(s)];
    Placement& p = pieces[static_cast<std::size_t>(i)];
    // Tested before the piece leaves its old slot, so a refused move changes nothing. Placing a
    // piece in the slot it already fills is refused as well.
    if (slot.link >= 0) return false;
    // A piece still in another slot leaves it first, so links stay paired.
    if (p.link >= 0) unplace(i);
    p.x = slot.x;
    p.y = slot.y;
    p.k = slot.k;
    p.f = slot.f;
    p.link = s;
    slot.link = i;
    return true;
}

// The piece keeps its position and orientation and merely becomes loose.
bool Board::unplace(int i) {
    if (!validPiece(i)) return false;
    Placement& p = pieces[static_cast<std::size_t>(i)];
    if (p.link < 0) return false;
    if (validSlot(p.link)) slots[static_cast<std::size_t>(p.link)].link = -1;
    p.link = -1;
    return true;
}

void Board::lift(int i) {
    if (!validPiece(i)) return;
    unplace(i);
    bringToFront(i);
}

void Board::bringToFront(int i) {
    if (!validPiece(i)) return;
    const auto it = std::find(drawOrder.begin(), drawOrder.end(), i);
    if (it != drawOrder.end()) drawOrder.erase(it);
    drawOrder.push_back(i);
}

// A direction of 1 or more adds a step and anything else, 0 included, takes one away. From k = 0 a
// step back gives -1, which wraps to 7.
bool Board::rotate(int i, int direction) {
    if (!validPiece(i)) return false;
    Placement& p = pieces[static_cast<std::size_t>(i)];
    if (p.link >= 0) return false;
    p.k = ((p.k + (direction >= 1 ? 1 : -1)) % 8 + 8) % 8;
    return true;
}

bool Board::flip(int i) {
    if (!validPiece(i)) return false;
    Placement& p = pieces[static_cast<std::size_t>(i)];
    if (p.link >= 0) return false;
    const std::optional<PieceDef> def = findPieceDef(p.id);
    // The other shapes are their own mirror images up to a turn, so mirroring would add nothing
    // for them.
    if (!def || def->kind != "pa") return false;
    // Mirroring what is on the canvas left to right reverses the turn as well as toggling f, so k
    // = 3 becomes 5. A k taken from a slot may lie outside 0 to 7: k = 10 gives -2, then 6.
    p.k = ((8 - p.k) % 8 + 8) % 8;
    p.f = p.f ? 0 : 1;
    return true;
}

// Leaves link alone, so a placed piece still counts as placed after the move; the caller has to
// unplace it or put it back.
void Board::movePiece(int i, double x, double y) {
    if (!validPiece(i)) return;
    pieces[static_cast<std::size_t>(i)].x = x;
    pieces[static_cast<std::size_t>(i)].y = y;
}

// Looks at the links alone. A board without slots counts as solved, but parsePuzzles lets no such
// puzzle through.
bool Board::solved() const {
    return std::all_of(slots.begin(), slots.end(), [](const Placement& s) { return s.link >= 0; });
}

int Board::filledCount() const {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const Placement& s) { return s.link >= 0; }));
}

}  // namespace tangram
