/*
 * Checks the tangram rules from single shapes up to a full game. The early tests build small
 * boards by hand through slotOf and puzzleWith, move pieces about and read back the links,
 * positions and return values. The loader tests feed JSON text to the parser and compare the
 * refusal messages. The data file's puzzles are then measured as geometry and solved on a Board,
 * and an engine plays itself to a win. Tests share no state, since each builds its own board or
 * text.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/paths.h"
#include "games/puzzles/tangram/tangram_engine.h"
#include "games/puzzles/tangram/tangram_rules.h"

namespace tangram_test {

using nlohmann::json;

// The defaults give an upright, unmirrored placement at the origin, so a test names only the
// values it depends on.
tangram::Placement slotOf(const std::string& id, int k, int f = 0, double x = 0, double y = 0) {
    tangram::Placement p;
    p.id = id;
    p.k = k;
    p.f = f;
    p.x = x;
    p.y = y;
    return p;
}

// Builds a 6 by 6 puzzle directly, without the parser and its checks. Missing slots are padded up
// to seven with the id "none", which is no catalogue piece, and put at (50, 50). No piece fits the
// padding, so it can't disturb a snap, but such a board can never be solved either.
tangram::Puzzle puzzleWith(std::vector<tangram::Placement> slots) {
    tangram::Puzzle p;
    p.id = "t";
    p.w = 6;
    p.h = 6;
    p.slots = std::move(slots);
    while (p.slots.size() < 7) p.slots.push_back(slotOf("none", 0, 0, 50, 50));
    return p;
}

// Checks in one call that the text yields no puzzles and hands back the message for comparison.
// EXPECT is needed here because ASSERT macros only work in functions returning void.
std::string parseError(const std::string& text) {
    std::string error;
    EXPECT_TRUE(tangram::parsePuzzles(text, &error).empty());
    return error;
}

// Turns count in eighths of a circle. A square looks the same every 2 steps, so 3 matches 1, while
// a parallelogram needs 4, so 3 matches 7. Equal-sized triangles stand in for each other: lt2 fits
// an lt1 slot, but mt does not. Negative steps and an unknown slot id must also give an answer.
TEST(Tangram, SameShapeTable) {
    const struct {
        std::string piece;
        int pk, pf;
        std::string slot;
        int sk, sf;
        bool same;
    } cases[] = {
        {"sq", 0, 0, "sq", 2, 0, true},   {"sq", 0, 0, "sq", 4, 0, true},   {"sq", 0, 0, "sq", 6, 0, true},
        {"sq", 0, 0, "sq", -2, 0, true},  {"sq", 3, 0, "sq", 1, 0, true},   {"sq", 0, 0, "sq", 1, 0, false},
        {"sq", 0, 0, "sq", -1, 0, false}, {"pa", 0, 0, "pa", 0, 0, true},   {"pa", 0, 0, "pa", 4, 0, true},
        {"pa", 0, 0, "pa", 2, 0, false},  {"pa", 3, 0, "pa", 7, 0, true},   {"pa", 0, 1, "pa", 0, 1, true},
        {"lt2", 0, 0, "lt1", 0, 0, true}, {"st2", 5, 0, "st1", 5, 0, true}, {"lt1", 0, 0, "lt1", 1, 0, false},
        {"mt", 0, 0, "lt1", 0, 0, false}, {"lt1", 0, 0, "mt", 0, 0, false}, {"st1", 0, 0, "lt1", 0, 0, false},
        {"lt1", 0, 0, "nope", 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tangram::sameShape(c.piece, c.pk, c.pf, c.slot, c.sk, c.sf), c.same)
            << c.piece << " k" << c.pk << " f" << c.pf << " vs " << c.slot << " k" << c.sk << " f" << c.sf;
    // An unmirrored parallelogram never fits a mirrored slot.
    for (int k = 0; k < 8; ++k)
        for (int sk = 0; sk < 8; ++sk) EXPECT_FALSE(tangram::sameShape("pa", k, 0, "pa", sk, 1));
    // A mirrored triangle is an unmirrored one turned to the same corners.
    bool found = false;
    // The matching turn is searched for and not written down, so the test holds whichever of the
    // eight steps it is.
    for (int k = 0; k < 8; ++k) found |= tangram::sameShape("lt1", 0, 1, "lt1", k, 0);
    EXPECT_TRUE(found);
}

// Mirroring reverses the sense of the turn, so flip changes k along with f: step 5 becomes 3,
// which is 8 - 5. A player therefore has to turn the piece to 5 before the flip to fill a mirrored
// slot at 3.
TEST(Tangram, MirroredParallelogramFitsAfterAFlip) {
    tangram::Board b(puzzleWith({slotOf("pa", 3, 1, 2, 2)}));
    // Pieces are addressed by their index on the board; the parallelogram is the last of the
    // seven.
    const int pa = 6;
    b.pieces[pa].k = 5;
    EXPECT_FALSE(tangram::sameShape("pa", b.pieces[pa].k, b.pieces[pa].f, "pa", 3, 1));
    ASSERT_TRUE(b.flip(pa));
    EXPECT_EQ(b.pieces[pa].k, 3);
    EXPECT_EQ(b.pieces[pa].f, 1);
    EXPECT_TRUE(tangram::sameShape("pa", b.pieces[pa].k, b.pieces[pa].f, "pa", 3, 1));
    // The half-turn symmetry also holds for mirrored pieces: 7 and 3 are 4 steps apart.
    EXPECT_TRUE(tangram::sameShape("pa", 7, 1, "pa", 3, 1));
    EXPECT_FALSE(b.flip(0));  // only the parallelogram mirrors
}

TEST(Tangram, TransformTakesStepsModuloEight) {
    // Compares corner by corner in list order, so two outlines with the same corners but a
    // different starting point count as different. The small tolerance absorbs rounding from the
    // rotation.
    auto same = [](const std::vector<tangram::Point>& a, const std::vector<tangram::Point>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i].x - b[i].x) > 1e-9 || std::abs(a[i].y - b[i].y) > 1e-9) return false;
        return true;
    };
    EXPECT_TRUE(same(tangram::transformOutline("pa", -1, 0, 0, 0, 1), tangram::transformOutline("pa", 7, 0, 0, 0, 1)));
    EXPECT_TRUE(same(tangram::transformOutline("pa", 9, 0, 0, 0, 1), tangram::transformOutline("pa", 1, 0, 0, 0, 1)));
    // An unknown id gives an empty outline, so callers have to cope with a shape that has no
    // corners.
    EXPECT_TRUE(tangram::centredOutline("nope").empty());
    // Outlines are centred on their centroid, which makes a placement's x and y the point the
    // piece turns about.
    const tangram::Point c = tangram::polygonCentroid(tangram::centredOutline("lt1"));
    EXPECT_NEAR(c.x, 0.0, 1e-12);
    EXPECT_NEAR(c.y, 0.0, 1e-12);
    EXPECT_EQ(tangram::pieceColor("pa"), 0xff5b95e8u);
    EXPECT_EQ(tangram::pieceColor(""), 0xff5b95e8u);
    EXPECT_EQ(tangram::pieceColor("lt2"), 0xff6abf6fu);
}

TEST(Tangram, SnapAtTheToleranceAndTiesGoToTheEarlierSlot) {
    // A square fits both slots, as turns 0 and 2 look alike, so only distance and order decide
    // between them.
    tangram::Board b(puzzleWith({slotOf("sq", 0, 0, 2, 2), slotOf("sq", 2, 0, 4, 2)}));
    const int sq = 5;
    // 2.25 and 0.25 are exact in binary, so the distance equals the tolerance with no rounding and
    // the test really hits the boundary.
    b.movePiece(sq, 2.25, 2);
    EXPECT_EQ(b.nearestFreeSlot(sq, 0.25), 0);  // equal to the tolerance: accepted
    EXPECT_EQ(b.nearestFreeSlot(sq, 0.2499), -1);
    b.movePiece(sq, 3, 2);  // both at distance 1
    EXPECT_EQ(b.nearestFreeSlot(sq, 1.0), 0);
    b.movePiece(sq, 2.1, 2);
    EXPECT_EQ(b.snap(sq, 0.19), 0);
    // Snapping copies the slot's own coordinate, so exact equality is right here; an approximate
    // check would miss a leftover offset.
    EXPECT_EQ(b.pieces[sq].x, 2.0);
    EXPECT_EQ(b.slots[0].link, sq);
    // The piece is moved behind the board's back while still linked. Snap returns the linked slot
    // before it looks at distance, so x stays 9.
    b.pieces[sq].x = 9;  // a held piece already in a slot snaps to it unchanged
    EXPECT_EQ(b.snap(sq, 0.19), 0);
    EXPECT_EQ(b.pieces[sq].x, 9);
}

TEST(Tangram, DragCatchesAtFourteenAndReleasesBeyondNineteenHundredths) {
    // The screen's magnet: a fitting free slot catches within 0.14 and lets
    // go beyond 0.19; a drop within 0.19 snaps.
    tangram::Board b(puzzleWith({slotOf("st1", 0, 0, 0, 2)}));
    const int st = 3;
    b.movePiece(st, 0.14, 2);
    EXPECT_EQ(b.nearestFreeSlot(st, 0.14), 0);
    // 0.15 lies between the two limits: too far to be caught afresh, yet near enough to be kept or
    // dropped in. The gap stops a piece from flickering in and out at the edge.
    b.movePiece(st, 0.15, 2);
    EXPECT_EQ(b.nearestFreeSlot(st, 0.14), -1);
    EXPECT_EQ(b.nearestFreeSlot(st, 0.19), 0);
    b.movePiece(st, 0.2, 2);
    EXPECT_EQ(b.snap(st, 0.19), -1);
}

// A piece in a slot is locked: turning and mirroring are refused until it is lifted. The link is
// kept on both sides, slot to piece and piece to slot, and lift has to clear both.
TEST(Tangram, RotateFlipAndLiftRespectSlots) {
    tangram::Board b(puzzleWith({slotOf("pa", 0, 0, 2, 2)}));
    const int pa = 6;
    ASSERT_TRUE(b.place(pa, 0));
    EXPECT_FALSE(b.place(1, 0));  // filled
    EXPECT_FALSE(b.rotate(pa, 1));
    EXPECT_FALSE(b.flip(pa));
    b.lift(pa);
    EXPECT_EQ(b.slots[0].link, -1);
    EXPECT_EQ(b.pieces[pa].link, -1);
    // Lifting leaves the piece where it lay and only moves it to the end of the draw order, so it
    // is drawn over the others.
    EXPECT_EQ(b.pieces[pa].x, 2.0);
    EXPECT_EQ(b.drawOrder.back(), pa);
    // One step back from 0 wraps to 7, so k stays within 0 to 7.
    EXPECT_TRUE(b.rotate(pa, -1));
    EXPECT_EQ(b.pieces[pa].k, 7);
    // Taking out a piece that is in no slot reports false and changes nothing.
    EXPECT_FALSE(b.unplace(pa));
    EXPECT_EQ(b.snap(42, 1.0), -1);  // out-of-range indices are ignored
    EXPECT_FALSE(b.solved());        // slots of no catalogue piece never fill
}

// Both pieces cover the same point, so only the draw order can decide which one is hit. The last
// one drawn wins, and a point that no piece covers gives -1.
TEST(Tangram, PieceAtPrefersTheTopOfTheDrawOrder) {
    tangram::Board b(puzzleWith({}));
    b.movePiece(0, 3, 3);
    b.movePiece(1, 3, 3);
    EXPECT_EQ(b.pieceAt(3, 3), 1);
    b.bringToFront(0);
    EXPECT_EQ(b.pieceAt(3, 3), 0);
    EXPECT_EQ(b.pieceAt(40, 40), -1);
}

TEST(Tangram, LoadErrors) {
    json seven = json::array();
    for (const char* id : {"lt1", "lt2", "mt", "st1", "st2", "sq", "pa"}) seven.push_back({{"p", id}});
    // Copied before the last slot is removed, so the complete list stays usable for the valid
    // puzzles.
    json six = seven;
    six.erase(6);
    // Two good puzzles come before the short one, and still nothing is returned: one bad entry
    // refuses the whole file.
    EXPECT_EQ(parseError(json{{"puzzles", {{{"id", "p1"}, {"slots", seven}}, {{"id", "p2"}, {"slots", seven}},
                                           {{"id", "p3"}, {"slots", six}}}}}.dump()),
              "tangram_puzzles: p3 槽位数 6 != 7");
    EXPECT_EQ(parseError(R"({"puzzles": []})"), "tangram_puzzles: 没有可用题目");
    EXPECT_EQ(parseError("[]"), "tangram_puzzles: 缺少 puzzles 数组");
    EXPECT_EQ(parseError(R"({"puzzles": {}})"), "tangram_puzzles: 缺少 puzzles 数组");
    EXPECT_EQ(parseError(R"({"puzzles": [{"id": "q"}]})"), "tangram_puzzles: q 缺少 slots");
    // Without an id the message has nothing to print in its place, which leaves two spaces in a
    // row.
    EXPECT_EQ(parseError(R"({"puzzles": [{}]})"), "tangram_puzzles:  缺少 slots");
    // rfind with position 0 tests for a prefix. The rest of the message is left open, since it
    // holds the parser's own detail.
    EXPECT_EQ(parseError("{").rfind("tangram_puzzles: JSON 解析失败 ", 0), 0u);
    for (const char* bad : {R"({"puzzles": [3]})", R"({"puzzles": [{"id": 4, "slots": []}]})",
                            R"({"puzzles": [{"w": "wide", "slots": []}]})", R"({"puzzles": [{"slots": [null]}]})",
                            R"({"puzzles": [{"slots": [{"k": "2"}]}]})"})
        EXPECT_EQ(parseError(bad).rfind("tangram_puzzles: ", 0), 0u) << bad;
    std::string error;
    EXPECT_TRUE(tangram::loadPuzzles("/nonexistent/t.json", &error).empty());
    EXPECT_EQ(error, "tangram_puzzles: 读不到 /nonexistent/t.json");
    // Defaults.
    const auto ok = tangram::parsePuzzles(json{{"puzzles", {{{"slots", seven}}}}}.dump(), &error);
    ASSERT_EQ(ok.size(), 1u);
    // With only slots given, size and unit fall back to 1, the turn to 0, and each slot starts
    // free with link -1.
    EXPECT_EQ(ok[0].w, 1.0);
    EXPECT_EQ(ok[0].u, 1.0);
    EXPECT_EQ(ok[0].slots[0].k, 0);
    EXPECT_EQ(ok[0].slots[0].link, -1);
}

// A good file damaged one way at a time: refused with the field named.
TEST(Tangram, DamagedFilesAreRefusedNamingTheField) {
    // All seven slots share the point (1, 1) and the file is still accepted: parsing checks types,
    // ranges and piece kinds but not overlap. That geometry is measured only in the test of the
    // data file.
    json seven = json::array();
    for (const char* id : {"lt1", "lt2", "mt", "st1", "st2", "sq", "pa"}) seven.push_back({{"p", id}, {"x", 1}, {"y", 1}});
    const json good = {{"puzzles", {{{"id", "p1"}, {"w", 4}, {"h", 4}, {"u", 1}, {"slots", seven}}}}};
    std::string error;
    // The undamaged file has to load first; otherwise the refusals below could come from something
    // other than the damage.
    ASSERT_EQ(tangram::parsePuzzles(good.dump(), &error).size(), 1u) << error;
    const struct {
        const char* name;
        const char* pointer;  // the member to damage
        json value;
        const char* field;  // expected in the message
    } cases[] = {
        {"wrong type", "/puzzles/0/w", "4", "puzzles[0].w"},
        {"least int", "/puzzles/0/h", INT_MIN, "puzzles[0].h"},
        {"zero unit", "/puzzles/0/u", 0, "puzzles[0].u"},
        {"centre outside", "/puzzles/0/slots/3/x", INT_MIN, "puzzles[0].slots[3].x"},
        {"huge name", "/puzzles/0/name", std::string(100000, 'x'), "puzzles[0].name"},
        {"unknown piece", "/puzzles/0/slots/0/p", "zz", "puzzles[0].slots[0].p"},
        {"pieces of one kind", "/puzzles/0/slots/2/p", "st1", "puzzles[0].slots"},
        {"slot of another type", "/puzzles/0/slots/1", 7, "puzzles[0].slots[1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new copy, so damage doesn't add up. Assigning through the
        // pointer also creates a missing member, which the name case relies on.
        json bad = good;
        bad[json::json_pointer(c.pointer)] = c.value;
        const std::string why = parseError(bad.dump());
        EXPECT_EQ(why.rfind("tangram_puzzles: ", 0), 0u) << why;
        EXPECT_NE(why.find(c.field), std::string::npos) << why;
    }
    // Half of a valid text ends in the middle of a structure, as a partly written file would. The
    // brackets below it are valid JSON nested 100000 deep and must end in an ordinary refusal, not
    // an exhausted stack.
    const std::string text = good.dump();
    EXPECT_EQ(parseError(text.substr(0, text.size() / 2)).rfind("tangram_puzzles: JSON 解析失败 ", 0), 0u);
    EXPECT_EQ(parseError(std::string(100000, '[') + std::string(100000, ']')).rfind("tangram_puzzles: ", 0), 0u);
}

// Shows that the slots tile the figure without comparing pictures: they lie inside the board,
// their areas add up to the full set, and no two overlap.
TEST(Tangram, ShippedPuzzlesTileTheirSilhouettes) {
    std::string error;
    const auto puzzles =
        tangram::loadPuzzles(core::joinPath(core::findDataDir(), "minigame/tangram_puzzles.json"), &error);
    ASSERT_GE(puzzles.size(), 20u) << error;
    double pieceArea = 0;
    for (const auto& def : tangram::pieceCatalog()) pieceArea += tangram::polygonArea(def.outline);
    EXPECT_NEAR(pieceArea, 8.0, 1e-9);
    // The seven pieces cover 8 square units, scaled by the square of the puzzle's unit: with u at
    // 0.5 the slots must add up to 8 × 0.25 = 2.
    for (const tangram::Puzzle& p : puzzles) {
        EXPECT_FALSE(p.name.empty()) << p.id;
        tangram::Board b(p);
        std::vector<int> kinds;
        double area = 0;
        for (const auto& s : p.slots) {
            // ASSERT stops here because the kind index and outline below mean nothing for an
            // unknown piece.
            ASSERT_TRUE(tangram::findPieceDef(s.id)) << p.id << " " << s.id;
            kinds.push_back(tangram::pieceKindIndex(s.id));
            const auto outline = b.outlineOf(s);
            area += tangram::polygonArea(outline);
            for (const auto& pt : outline) {
                EXPECT_GE(pt.x, -1e-6) << p.id;
                EXPECT_GE(pt.y, -1e-6) << p.id;
                EXPECT_LE(pt.x, p.w + 1e-6) << p.id;
                EXPECT_LE(pt.y, p.h + 1e-6) << p.id;
            }
        }
        // Slots may be listed in any order, so the kinds are sorted first. Two 0s and two 2s stand
        // for the paired triangles, which share a kind.
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<int>{0, 0, 1, 2, 2, 3, 4})) << p.id;
        EXPECT_NEAR(area, pieceArea * p.u * p.u, 1e-6) << p.id;
        for (std::size_t i = 0; i < p.slots.size(); ++i)
            for (std::size_t j = i + 1; j < p.slots.size(); ++j)
                EXPECT_LT(tangram::convexOverlapArea(b.outlineOf(p.slots[i]), b.outlineOf(p.slots[j])), 1e-6)
                    << p.id << " slots " << i << " and " << j;
        // Each piece dropped into a slot of its kind, in the slot's turn.
        for (int i = 0; i < 7; ++i) {
            // A copy is enough, as only the id is read from it; the changes below go to the
            // board's own piece.
            const tangram::Placement piece = b.pieces[static_cast<std::size_t>(i)];
            int target = -1;
            for (int s = 0; s < 7 && target < 0; ++s)
                if (b.slots[static_cast<std::size_t>(s)].link < 0 &&
                    tangram::pieceKindIndex(b.slots[static_cast<std::size_t>(s)].id) == tangram::pieceKindIndex(piece.id))
                    target = s;
            ASSERT_GE(target, 0) << p.id;
            const tangram::Placement& s = b.slots[static_cast<std::size_t>(target)];
            // Turn and mirror are set directly because snap never rotates a piece to fit. The drop
            // lands 0.1 beside the centre, inside the 0.19 limit.
            b.pieces[static_cast<std::size_t>(i)].k = s.k;
            b.pieces[static_cast<std::size_t>(i)].f = s.f;
            b.movePiece(i, s.x + 0.1, s.y);
            EXPECT_EQ(b.snap(i, 0.19), target) << p.id;
        }
        EXPECT_TRUE(b.solved()) << p.id;
        EXPECT_EQ(b.filledCount(), 7);
    }
}

// The two squares share the unit square from (1, 1) to (2, 2). The result must not depend on
// argument order or winding, and squares that only touch along an edge must give 0, as
// neighbouring slots do in a tiling.
TEST(Tangram, OverlapAreaOfConvexPolygons) {
    const std::vector<tangram::Point> a{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const std::vector<tangram::Point> b{{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    const std::vector<tangram::Point> c{{0, 2}, {2, 2}, {2, 0}, {0, 0}};  // other winding
    EXPECT_NEAR(tangram::convexOverlapArea(a, b), 1.0, 1e-12);
    EXPECT_NEAR(tangram::convexOverlapArea(b, c), 1.0, 1e-12);
    EXPECT_NEAR(tangram::convexOverlapArea(a, {{2, 0}, {4, 0}, {4, 2}, {2, 2}}), 0.0, 1e-12);
}

TEST(Tangram, EngineComputerSolvesTheBuiltInPuzzles) {
    for (int level : {0, 1}) {
        auto e = tangram::newTangramEngine(12345, {"", level});
        EXPECT_EQ(e->invariant(), "");
        // The limit of 200 moves turns an engine that never finishes into a failed playerWon check
        // and not an endless loop.
        for (int i = 0; i < 200 && !e->over(); ++i) ASSERT_TRUE(e->apply(e->computerMove(1)));
        EXPECT_TRUE(e->outcome().playerWon) << level;
        EXPECT_EQ(e->invariant(), "");
    }
}

}  // namespace tangram_test
