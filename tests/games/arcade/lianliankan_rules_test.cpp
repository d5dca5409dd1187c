// LianLianKan rules: the face catalogue and its text file, the colour pick,
// the path search, generation, reshuffle and the stage grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "games/arcade/lianliankan/lianliankan_board.h"
#include "games/arcade/lianliankan/lianliankan_engine.h"
#include "data/paths.h"
#include "support/temp_env.h"

namespace llktest {

using lianliankan::Board;
using lianliankan::CellPos;
using lianliankan::Path;

// A board from rows of face indices (-1 empty).
Board boardOf(const std::vector<std::vector<int>>& rows) {
    Board b;
    b.rows = static_cast<int>(rows.size());
    // The width comes from the first row, so rows must not be empty and each row needs that same
    // length. Cells are stored row by row: on a board three wide, (1,2) is cells[5].
    b.cols = static_cast<int>(rows.front().size());
    for (const auto& r : rows) b.cells.insert(b.cells.end(), r.begin(), r.end());
    return b;
}

// Writes the points of a path in order, both ends included. A -1 in the text is a point in the
// ring outside the board.
std::string pathText(const Path& p) {
    std::string out;
    for (const CellPos& c : p) out += "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
    return out;
}

// A face index per mahjong match key: wan1..wan9 are 0..8.
constexpr int W1 = 0, W2 = 1, W3 = 2, W4 = 3, W5 = 4, W6 = 5;

// Pins the positions other code and tests rely on: the mahjong faces fill 0 to 41 and the poker
// faces close the list, with the text faces between them. The size is therefore only a lower
// bound, as the number of text faces depends on the data file.
TEST(LianLianKanFaces, MahjongAndPokerFacesFollowTheCatalogueOrder) {
    const lianliankan::FaceCatalog& c = lianliankan::faceCatalog();
    ASSERT_GE(c.faces.size(), 42u + 54u);
    EXPECT_EQ(c.faces[0].id, "wan1");
    EXPECT_EQ(c.faces[0].label, "一萬");
    EXPECT_EQ(c.faces[9].id, "tong1");
    EXPECT_EQ(c.faces[9].codePoint, 0x1F019);
    EXPECT_EQ(c.faces[18].codePoint, 0x1F010);
    EXPECT_EQ(c.faces[31].label, "中");
    EXPECT_EQ(c.faces[31].ink[0], 176);
    // Seasons take 34 to 37 and flowers 38 to 41. Each group shares one match key, so two
    // different seasons pair with each other but not with a flower.
    EXPECT_EQ(c.faces[34].matchKey, "huaSeason");
    EXPECT_EQ(c.faces[41].matchKey, "huaFlower");
    EXPECT_EQ(c.faces[38].codePoint, 0x1F022);
    // Poker: spades first, ace (llkRank 1) first; the knight glyph is skipped.
    const lianliankan::Face& first = c.faces[static_cast<std::size_t>(c.pokerBegin)];
    EXPECT_EQ(first.id, "spadeA");
    EXPECT_EQ(first.label, "poker.llk.spadeA");
    EXPECT_EQ(first.codePoint, 0x1F0A1);
    EXPECT_EQ(first.kind, lianliankan::kSpade);
    // The ace is at 0x1F0A1, so adding 11 would give 0x1F0AC, the knight. The queen is one further
    // on, at 0x1F0AD.
    const lianliankan::Face& queen = c.faces[static_cast<std::size_t>(c.pokerBegin) + 11];
    EXPECT_EQ(queen.id, "spadeQ");
    EXPECT_EQ(queen.codePoint, 0x1F0AD);
    const lianliankan::Face& black = c.faces[c.faces.size() - 2];
    const lianliankan::Face& red = c.faces.back();
    EXPECT_EQ(black.label, "poker.rank.jokerBlack");
    EXPECT_EQ(red.label, "poker.rank.jokerWhite");
    // The jokers look different but share a key, which lets the two be removed as a pair.
    EXPECT_EQ(black.matchKey, red.matchKey);
    // Boards store the index alone and faceAt looks it up, so a face's index must equal its
    // position in the list.
    for (std::size_t i = 0; i < c.faces.size(); ++i) EXPECT_EQ(c.faces[i].index, static_cast<int>(i));
}

// Tries the nearest bad index on either side of the list. The face handed back looks like wan1,
// but its index of -1 tells it from the real one at 0.
TEST(LianLianKanFaces, FallbackFaceOutsideTheCatalogue) {
    const int size = static_cast<int>(lianliankan::faceCatalog().faces.size());
    for (int index : {-1, size}) {
        const lianliankan::Face& f = lianliankan::faceAt(index);
        EXPECT_EQ(f.index, -1);
        EXPECT_EQ(f.matchKey, "wan1");
        EXPECT_EQ(f.label, "一萬");
        EXPECT_EQ(f.codePoint, 0x1F007);
    }
}

TEST(LianLianKanFaces, ShippedTextFileHasEnoughDistinctGroups) {
    const lianliankan::FaceCatalog& c = lianliankan::faceCatalog();
    // Stops here if the file did not load, since the checks below would then say nothing about its
    // groups.
    ASSERT_TRUE(c.textLoaded);
    EXPECT_GE(c.textGroupCount, 16u);
    std::set<std::string> labels;
    for (int i = c.textBegin; i < c.pokerBegin; ++i) {
        const lianliankan::Face& f = c.faces[static_cast<std::size_t>(i)];
        // Head faces stand for a whole group and are left out of the uniqueness check.
        if (f.id.rfind("head_", 0) == 0) continue;
        // insert reports false for a label already in the set, so a character repeated within one
        // group fails here as well.
        EXPECT_TRUE(labels.insert(f.label).second) << f.label << " in two groups";
        EXPECT_FALSE(f.labelTrad.empty());
    }
}

// One text for buildCatalog; the name is printed when a check on it fails.
struct TextCase {
    const char* name;
    const char* json;
};

TEST(LianLianKanFaces, UnusableTextFilesGiveNoTextFaces) {
    const TextCase cases[] = {
        {"empty", ""},
        {"unparsable", "{\"groups\": ["},
        {"no groups", "{\"picker\": {}}"},
        {"groups not an array", "{\"groups\": 3}"},
        {"group not an object", "{\"groups\": [3]}"},
        {"missing ink", "{\"groups\": [{\"id\": \"a\", \"chars\": \"甲乙\"}]}"},
        {"chars of the wrong type", "{\"groups\": [{\"id\": \"a\", \"ink\": \"#102030\", \"chars\": 5}]}"},
        {"empty groups", "{\"groups\": []}"},
    };
    // Texts no tile can show: the whole file is refused at once, however long.
    const std::string huge(100000, 'x');
    // Each of the 65 groups is well formed, so it is their number that is under test and not a
    // broken entry.
    std::string many = "{\"groups\": [";
    for (int i = 0; i < 65; ++i) many += std::string(i ? "," : "") + "{\"id\": \"g\", \"ink\": \"#000000\", \"chars\": \"a\"}";
    many += "]}";
    // The first three texts are too long in a single field each: chars, head and id. The last one
    // nests brackets 100000 deep, to show that depth is refused without exhausting the stack.
    const std::string oversized[] = {
        "{\"groups\": [{\"id\": \"a\", \"ink\": \"#102030\", \"chars\": \"" + huge + "\"}]}",
        "{\"groups\": [{\"id\": \"a\", \"ink\": \"#102030\", \"chars\": \"甲\", \"head\": \"" + huge + "\"}]}",
        "{\"groups\": [{\"id\": \"" + huge + "\", \"ink\": \"#102030\", \"chars\": \"甲\"}]}",
        many,
        "{\"groups\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const std::string& text : oversized) {
        // With nullptr as the second argument the catalogue gets no poker faces, so a refused text
        // leaves exactly the 42 mahjong ones.
        const lianliankan::FaceCatalog c = lianliankan::buildCatalog(text, nullptr);
        EXPECT_FALSE(c.textLoaded) << text.substr(0, 60);
        EXPECT_EQ(c.faces.size(), 42u) << text.substr(0, 60);
    }
    for (const TextCase& t : cases) {
        const lianliankan::FaceCatalog c = lianliankan::buildCatalog(t.json, nullptr);
        EXPECT_FALSE(c.textLoaded) << t.name;
        // The text range runs from textBegin to pokerBegin, so a pokerBegin of 42 means it is
        // empty and nothing was half loaded.
        EXPECT_EQ(c.pokerBegin, 42) << t.name;
        EXPECT_EQ(c.textGroupCount, 0u) << t.name;
    }
}

TEST(LianLianKanFaces, MissingTextFileGivesNoTextFaces) {
    testutil::TempDir dir("ov_llk_data");
    {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the loader runs. The directory then holds app.json but no text faces.
        std::ofstream(dir / "app.json") << "{}";
    }
    // Has to be in place before loadTextFaces looks for the data directory.
    testutil::ScopedEnv env("ORINVALE_DATA", dir.str());
    lianliankan::FaceCatalog c;
    // The mahjong faces go in first, as in the full catalogue; a failed load must leave them
    // untouched.
    lianliankan::buildMahjongFaces(c);
    lianliankan::loadTextFaces(c);
    EXPECT_FALSE(c.textLoaded);
    EXPECT_EQ(c.faces.size(), 42u);
}

TEST(LianLianKanFaces, TextGroupsInksTradAndPicker) {
    const char* json = R"({"groups": [
        {"id": "a", "ink": "#aBcDeF", "chars": "甲乙丙丁戊", "trad": "子丑寅"},
        {"id": "b", "ink": "#123456", "chars": "", "head": "头", "headTrad": "頭"},
        {"id": "c", "ink": "123456", "chars": "金"},
        {"id": "d", "ink": "#1234567", "chars": "木"},
        {"id": "e", "ink": "#12345", "chars": "水"}],
        "picker": {"maxRedraws": 0}})";
    const lianliankan::FaceCatalog c = lianliankan::buildCatalog(json, nullptr);
    ASSERT_TRUE(c.textLoaded);
    EXPECT_EQ(c.textGroupCount, 5u);
    // A maxRedraws of 0 is raised to 1, so at least one draw is made. The absent minDeltaE falls
    // back to 20.
    EXPECT_EQ(c.maxRedraws, 1);
    EXPECT_DOUBLE_EQ(c.minDeltaE, 20.0);
    // Group a gives five characters, b has none and gives only its head, and c, d and e give one
    // each: nine faces, at 42 to 50.
    ASSERT_EQ(c.pokerBegin - c.textBegin, 5 + 1 + 3);
    const auto& f = c.faces;
    // The id is the group's id followed by the character's position in it, counted from 0.
    EXPECT_EQ(f[42].id, "a0");
    EXPECT_EQ(f[42].labelTrad, "子");
    EXPECT_EQ(f[45].label, "丁");
    EXPECT_EQ(f[45].labelTrad, "丁");  // trad too short: falls back per character
    EXPECT_EQ(f[46].labelTrad, "戊");
    EXPECT_EQ(f[42].ink, (std::array<std::uint8_t, 3>{0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(f[47].id, "head_b");
    EXPECT_EQ(f[47].matchKey, "head_b");
    EXPECT_EQ(f[47].labelTrad, "頭");
    // A colour without the hash, with seven digits or with five turns black and its group is kept.
    // That differs from a group with no ink at all, which makes the whole file unusable.
    for (int i : {48, 49, 50}) EXPECT_EQ(f[static_cast<std::size_t>(i)].ink, (std::array<std::uint8_t, 3>{0, 0, 0}));

    const lianliankan::FaceCatalog one =
        lianliankan::buildCatalog(R"({"groups": [{"id": "a", "ink": "#000000", "chars": "甲"}], "picker": {"maxRedraws": 1, "minDeltaE": 12.5}})", nullptr);
    EXPECT_EQ(one.maxRedraws, 1);
    EXPECT_DOUBLE_EQ(one.minDeltaE, 12.5);
    const lianliankan::FaceCatalog none =
        lianliankan::buildCatalog(R"({"groups": [{"id": "a", "ink": "#000000", "chars": "甲"}]})", nullptr);
    // The default when the file has no picker section.
    EXPECT_EQ(none.maxRedraws, 64);
}

TEST(LianLianKanColour, SrgbToLabReferenceColours) {
    struct Case {
        std::uint8_t r, g, b;
        double l, a, bb;
    } cases[] = {{255, 0, 0, 53.24, 80.09, 67.20},
                 {0, 255, 0, 87.73, -86.18, 83.18},
                 {0, 0, 255, 32.30, 79.19, -107.86},
                 {255, 255, 255, 100.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        // The expected values are the usual CIELAB figures for the sRGB primaries and white under
        // D65, rounded to two decimals; hence the tolerance.
        const lianliankan::Lab lab = lianliankan::rgbToLab(c.r, c.g, c.b);
        EXPECT_NEAR(lab.l, c.l, 0.1);
        EXPECT_NEAR(lab.a, c.a, 0.1);
        EXPECT_NEAR(lab.b, c.bb, 0.1);
    }
    // A single colour has no neighbour to be close to, so the distance is a huge number that
    // passes any realistic threshold.
    EXPECT_EQ(lianliankan::minColourDistance({0}, {lianliankan::Lab{}}), 1e9);
}

TEST(LianLianKanColour, PickDrawsAndExhaustiveFallback) {
    lianliankan::FaceCatalog settings;
    std::vector<lianliankan::Lab> labs = {{50, 0, 0}, {52, 0, 0}, {54, 0, 0}, {57, 0, 0}, {60, 0, 0}};
    core::CountedRng rng(3);
    // Asking for all five leaves nothing to choose: they come back in order and no random number
    // is spent.
    EXPECT_EQ(lianliankan::pickGroupsByColour(labs, 5, settings, rng), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rng.count(), 0u);
    const std::vector<int> one = lianliankan::pickGroupsByColour(labs, 1, settings, rng);
    EXPECT_EQ(one.size(), 1u);
    // One draw from five entries costs four numbers. A single group has no pair to fail on, so the
    // first draw is accepted.
    EXPECT_EQ(rng.count(), 4u);
    // No pair is 20 apart: 64 draws, then every combination; {0, 4} is the
    // first with the widest gap of three (0-2-4 gives 4, 0-3-4 gives 3, ...).
    core::CountedRng rng2(9);
    const std::vector<int> three = lianliankan::pickGroupsByColour(labs, 3, settings, rng2);
    EXPECT_EQ(three, (std::vector<int>{0, 2, 4}));
    // The lightness values span only 10, so no draw can reach the threshold of 20 and all 64 are
    // used up. The search through combinations that follows takes no random numbers.
    EXPECT_EQ(rng2.count(), 64u * 4u);
    // A draw that reaches the threshold ends the search in its drawn order.
    std::vector<lianliankan::Lab> apart = {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}};
    // Any two of these are at least 50 apart, so the first draw is accepted; with three entries it
    // costs two numbers.
    core::CountedRng rng3(5);
    const std::vector<int> two = lianliankan::pickGroupsByColour(apart, 2, settings, rng3);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_EQ(rng3.count(), 2u);
}

TEST(LianLianKanColour, PickTextGroupsKeepsEarlierPicks) {
    // The picks are shared state that outlives a test, so clear them before counting.
    lianliankan::resetTextGroups();
    core::CountedRng rng(4);
    lianliankan::pickTextGroups(1, rng);
    ASSERT_EQ(lianliankan::pickedTextGroups().size(), 1u);
    const std::string first = lianliankan::pickedTextGroups().front();
    lianliankan::pickTextGroups(4, rng);
    ASSERT_EQ(lianliankan::pickedTextGroups().size(), 4u);
    // Growing from one group to four adds three and keeps the first, so faces already in use stay
    // in use.
    EXPECT_EQ(lianliankan::pickedTextGroups().front(), first);
    // One number for the first group and three for those added.
    EXPECT_EQ(rng.count(), 4u);
    lianliankan::pickTextGroups(2, rng);
    // Asking for fewer than are already picked does not drop any.
    EXPECT_EQ(lianliankan::pickedTextGroups().size(), 4u);
    // Leaves no picks behind for the tests that run after this one.
    lianliankan::resetTextGroups();
    EXPECT_TRUE(lianliankan::pickedTextGroups().empty());
}

TEST(LianLianKanPath, StraightRingAndRefusals) {
    // Column 0: equal tiles top and bottom with others between: the left ring.
    Board b = boardOf({{W1, W2, W3}, {W4, W5, W6}, {W1, W3, W2}});
    Path p;
    ASSERT_TRUE(b.findPath({0, 0}, {2, 0}, &p));
    // The path lists its ends and its turns, not each cell crossed. It may leave the board through
    // the ring and turn at most twice.
    EXPECT_EQ(pathText(p), "(0,0)(0,-1)(2,-1)(2,0)");
    // Both cells hold W2, so it is the route that fails and not the match. Going round by the ring
    // would take three turns, at (-1,1), (-1,3) and (2,3).
    EXPECT_FALSE(b.findPath({0, 1}, {2, 2}, &p));  // every route crosses a tile
    // Top row with a tile between: through the ring above.
    Board top = boardOf({{W1, W2, W1}, {W3, W4, W5}});
    ASSERT_TRUE(top.findPath({0, 0}, {0, 2}, &p));
    EXPECT_EQ(pathText(p), "(0,0)(-1,0)(-1,2)(0,2)");
    // Side by side: straight.
    Board near = boardOf({{W1, W1}, {W2, W3}});
    ASSERT_TRUE(near.findPath({0, 0}, {0, 1}, &p));
    EXPECT_EQ(pathText(p), "(0,0)(0,1)");
    // Refusals leave the path empty.
    p = {{9, 9}};
    // A tile cannot be paired with itself. The path was filled with a stray point first, so the
    // next check shows that a refusal clears it.
    EXPECT_FALSE(b.findPath({0, 0}, {0, 0}, &p));
    EXPECT_TRUE(p.empty());
    Board holes = boardOf({{W1, -1}, {W2, W1}});
    // The second cell is empty. The two calls further down fail for other reasons: different
    // faces, then a cell outside the board.
    EXPECT_FALSE(holes.findPath({0, 0}, {0, 1}, &p));
    EXPECT_TRUE(p.empty());
    EXPECT_FALSE(holes.findPath({0, 0}, {1, 0}, &p));
    EXPECT_FALSE(holes.findPath({0, 0}, {5, 5}, &p));
}

TEST(LianLianKanPath, OppositeCornersOfAFullBoardFail) {
    Board b = boardOf({{W1, W2, W3, W4}, {W5, W6, W2, W3}, {W4, W5, W6, W1}});
    // The corners match, but the way round the outside needs three turns. The path pointer may be
    // null when only the answer matters.
    EXPECT_FALSE(b.findPath({0, 0}, {2, 3}, nullptr));
    Board seasons = boardOf({{34, 35}, {38, 39}});
    EXPECT_TRUE(seasons.findPath({0, 0}, {0, 1}, nullptr));   // two seasons
    EXPECT_FALSE(seasons.findPath({0, 0}, {1, 0}, nullptr));  // season and flower
    // Counts half the tiles on the board, not the pairs that match: W3 and W4 have no partner
    // here, yet six tiles give 3.
    EXPECT_EQ(Board(boardOf({{W1, W2, W1}, {W2, W3, W4}})).pairsLeft(), 3);
    Board five = boardOf({{W1, W2, W1}, {W2, W3, -1}});
    // An odd tile is dropped by the division: five tiles give 2.
    EXPECT_EQ(five.pairsLeft(), 2);
}

TEST(LianLianKanPath, FindMoveVisitsKeysByTheirFirstCell) {
    // wan2's first cell comes before wan1's: its pair is the hint.
    Board b = boardOf({{W2, W1, W2, W1}});
    CellPos a, c;
    Path p;
    ASSERT_TRUE(b.findMove(&a, &c, &p));
    // Both pairs can be joined through the ring, so it is the visiting order alone that decides.
    // Reading from the left, W2 at column 0 is met before W1 at column 1.
    EXPECT_EQ(a, (CellPos{0, 0}));
    EXPECT_EQ(c, (CellPos{0, 2}));
    Board stuck = boardOf({{W1, W2}, {W3, W1}});
    EXPECT_FALSE(stuck.hasMove());  // crossed pairs: every route meets a tile
    // findMove must agree with hasMove, and it also empties the path left over from the successful
    // search above.
    EXPECT_FALSE(stuck.findMove(&a, &c, &p));
    EXPECT_TRUE(p.empty());
}

TEST(LianLianKanBoard, ReshuffleFailureRestoresTheBoard) {
    // Two tiles that cannot join wherever they stand: different faces.
    Board b = boardOf({{W1, -1}, {-1, W2}});
    const std::vector<int> before = b.cells;
    core::CountedRng rng(1);
    // All five attempts fail, because no placement makes W1 match W2.
    EXPECT_FALSE(b.reshuffle(rng, 5));
    EXPECT_EQ(b.cells, before);
    // Two tiles cost one number per attempt. The board is put back but the generator is not, so
    // these five numbers stay spent.
    EXPECT_EQ(rng.count(), 5u);
}

TEST(LianLianKanBoard, GenerationSizesAndSpecialPairs) {
    core::CountedRng rng(7);
    lianliankan::BoardConfig tiny;
    tiny.cols = 1;
    tiny.rows = 1;
    tiny.pairs = 1;
    const Board small = lianliankan::generateBoard(tiny, rng);
    // A board is at least two by two, even when the config asks for a single cell.
    EXPECT_EQ(small.cols, 2);
    EXPECT_EQ(small.rows, 2);
    EXPECT_EQ(small.tilesLeft(), 2);

    lianliankan::BoardConfig crowded;
    crowded.cols = 4;
    crowded.rows = 3;
    crowded.pairs = 10;
    // Twelve cells hold at most six pairs, so the ten asked for are cut down to fit.
    EXPECT_EQ(lianliankan::generateBoard(crowded, rng).pairsLeft(), 6);

    // Four pairs of one suit: two faces on four cells each.
    lianliankan::BoardConfig one;
    one.cols = 4;
    one.rows = 3;
    one.pairs = 4;
    one.suitMask = 1;
    one.honours = false;
    one.flowers = false;
    const Board suit = lianliankan::generateBoard(one, rng);
    std::map<int, int> counts;
    for (int f : suit.cells)
        if (f >= 0) ++counts[f];
    // Eight tiles are spread over two faces, which gives each face two pairs. Mask 1 allows only
    // the first suit, so both indices are below 9.
    ASSERT_EQ(counts.size(), 2u);
    for (const auto& [face, n] : counts) {
        EXPECT_EQ(n, 4);
        EXPECT_LT(face, 9);
    }

    lianliankan::BoardConfig flowers;
    flowers.cols = 12;
    flowers.rows = 8;
    flowers.pairs = 40;
    const Board withFlowers = lianliankan::generateBoard(flowers, rng);
    std::map<int, int> special;
    for (int f : withFlowers.cells)
        if (f >= 34 && f < 42) ++special[f];
    // The special faces are paired by match key, so each of the eight indices appears once
    // although together they make four pairs.
    EXPECT_EQ(special.size(), 8u);  // two season pairs, two flower pairs, all different faces
    for (const auto& [face, n] : special) EXPECT_EQ(n, 1);

    lianliankan::BoardConfig poker;
    poker.cols = 12;
    poker.rows = 8;
    poker.pairs = 40;
    poker.pokerFaces = true;
    poker.jokers = true;
    // One bit per suit: 15 turns on all four.
    poker.suitMask = 15;
    const Board cards = lianliankan::generateBoard(poker, rng);
    int jokers = 0;
    for (int f : cards.cells)
        if (f >= 0) {
            const lianliankan::Face& face = lianliankan::faceAt(f);
            EXPECT_GE(f, lianliankan::faceCatalog().pokerBegin);
            if (face.kind == lianliankan::kJoker) ++jokers;
        }
    // The two jokers make up one pair, and no more than that is dealt.
    EXPECT_EQ(jokers, 2);
}

// Pins one board for a fixed seed. Adding, removing or reordering random calls in the generator
// changes it, and with it what every stored seed deals.
TEST(LianLianKanBoard, GoldenSeededBoard) {
    core::CountedRng rng(2024);
    lianliankan::BoardConfig config;
    config.cols = 4;
    config.rows = 3;
    config.pairs = 4;
    config.suitMask = 2;
    config.honours = false;
    config.flowers = false;
    const Board b = lianliankan::generateBoard(config, rng);
    // Mask 2 selects the second suit, faces 9 to 17. Here 13 and 14 appear four times each, and
    // the other four cells are empty.
    EXPECT_EQ(b.cells, (std::vector<int>{-1, -1, 13, 14, 13, -1, 14, -1, 13, 14, 14, 13}));
    // Catches an extra draw at the end, which would leave the cells alike but shift whatever uses
    // the generator next.
    EXPECT_EQ(rng.count(), 22u);
}

// Pairs grow by one per stage up to stage 16, then by two up to 30 and by three up to 34, as in
// 48, 51 and finally 60. Later stages stay at 60.
TEST(LianLianKanStages, PairsAndGrids) {
    EXPECT_EQ(lianliankan::stagePairs(0), 4);
    EXPECT_EQ(lianliankan::stagePairs(16), 20);
    EXPECT_EQ(lianliankan::stagePairs(17), 22);
    EXPECT_EQ(lianliankan::stagePairs(30), 48);
    EXPECT_EQ(lianliankan::stagePairs(31), 51);
    EXPECT_EQ(lianliankan::stagePairs(34), 60);
    EXPECT_EQ(lianliankan::stagePairs(99), 60);
    struct Row {
        int stage, tileCols, tileRows, textCols, textRows;
    } rows[] = {{0, 4, 3, 4, 3},   {6, 8, 3, 8, 4},   {7, 9, 3, 8, 4},   {14, 11, 5, 9, 5},
                {21, 12, 6, 12, 6}, {28, 15, 7, 14, 8}, {34, 18, 8, 16, 9}};
    for (const Row& r : rows) {
        // Both styles have the same number of pairs at a stage, but their grids may differ, so
        // each is checked.
        const lianliankan::GridFit tile = lianliankan::stageGrid(r.stage, lianliankan::kMahjongStyle);
        const lianliankan::GridFit text = lianliankan::stageGrid(r.stage, lianliankan::kTextStyle);
        EXPECT_EQ(tile.cols, r.tileCols) << r.stage;
        EXPECT_EQ(tile.rows, r.tileRows) << r.stage;
        EXPECT_EQ(text.cols, r.textCols) << r.stage;
        EXPECT_EQ(text.rows, r.textRows) << r.stage;
    }
    for (int s = 0; s < lianliankan::kStageCount; ++s)
        for (int style : {lianliankan::kMahjongStyle, lianliankan::kTextStyle}) {
            const lianliankan::GridFit g = lianliankan::stageGrid(s, style);
            // Asks for at least 2.3 cells per pair, so some cells stay empty for paths to run
            // through. Both sides are scaled by ten to stay in whole numbers: stage 0 has 12 cells
            // for 4 pairs, and 120 is at least 92.
            EXPECT_GE(g.cols * g.rows * 10, 23 * lianliankan::stagePairs(s)) << s;
        }
    // Neither 2000 fits in the space given, so the fallback is two columns and one row per pair:
    // ten cells for five pairs.
    const lianliankan::GridFit none = lianliankan::fitGrid(5, 2000, 2000, 976, 696);
    EXPECT_EQ(none.cols, 2);
    EXPECT_EQ(none.rows, 5);
}

TEST(LianLianKanStages, SuitMasksFollowTheTiers) {
    core::CountedRng rng(8);
    int last = 0;
    int style = lianliankan::kMahjongStyle;
    // 7 has three bits set, which is all the mahjong suits.
    EXPECT_EQ(lianliankan::stageConfig(14, style, last, rng).suitMask, 7);
    style = lianliankan::kPokerStyle;
    const lianliankan::BoardConfig poker = lianliankan::stageConfig(14, style, last, rng);
    // Poker has four suits and this stage uses three. Which three is left to the generator, so the
    // bits are counted instead of comparing the mask.
    EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(poker.suitMask)), 3);
    EXPECT_FALSE(poker.jokers);
    EXPECT_EQ(poker.maxRank, 10);
    // One suit each board, never the same twice in a row.
    int mask = 0;
    // The mask goes in as the previous choice and comes back as the new one. It starts at 0, which
    // no one-suit mask equals, so the rule begins to bite on the second pass.
    for (int i = 0; i < 20; ++i) {
        const int before = mask;
        lianliankan::pickSuitMask(1, 3, mask, rng);
        EXPECT_NE(mask, before);
        EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(mask)), 1);
    }
}

// Two engines from one seed must deal the same board. The first is then played to its end, while
// the second stays untouched for the refused move.
TEST(LianLianKanEngine, SameSeedSameBoardAndAPlayedOutGame) {
    games::EngineOptions options{"", 7};
    auto a = lianliankan::newLianLianKanEngine(11, options);
    auto b = lianliankan::newLianLianKanEngine(11, options);
    EXPECT_EQ(a->text(), b->text());
    int moves = 0;
    // The move limit ends the loop even if a game never finishes; the check after it then reports
    // that.
    while (!a->over() && moves < 60) {
        const games::Move m = a->computerMove(1);
        ASSERT_TRUE(a->apply(m).ok);
        // Checked after each move, so a failure points at the move that broke the state.
        EXPECT_EQ(a->invariant(), "");
        ++moves;
    }
    EXPECT_TRUE(a->over());
    const std::string before = b->text();
    // The move names 0 for both of its values and is refused; a refused move must leave the
    // engine's text exactly as it was.
    EXPECT_FALSE(b->apply(games::Move::of(lianliankan::kRemoveMove, {0, 0})).ok);
    EXPECT_EQ(b->text(), before);
}

}  // namespace llktest
