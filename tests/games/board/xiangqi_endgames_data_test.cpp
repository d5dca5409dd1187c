// The named endgames of minigame/xiangqi_endgames.json: each name states the
// material on its board, each position could arise in a game (kings apart,
// every piece where its kind can stand), red moves and can move, and black is
// not left in check.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_board.h"
#include "support/xiangqi_boards.h"
#include "support/temp_env.h"

namespace {

using Material = std::array<int, 8>;  // count by kind 1..7 (index 0 unused)

// The material a side of an endgame name lists ("马炮", "士象全", "单缺象", ...).
bool parseMaterial(std::string text, Material& out) {
    // Order matters, because the first word that fits is taken: "士象全" has to stand before "士", or
    // the shorter word would match, then "象", and the leftover "全" would match nothing. The pairs
    // are piece kind and count, so "单缺象" gives two of kind 2 and one of kind 3.
    static const std::vector<std::pair<std::string, std::map<int, int>>> words = {
        {"士象全", {{2, 2}, {3, 2}}}, {"单缺象", {{2, 2}, {3, 1}}}, {"单缺士", {{2, 1}, {3, 2}}},
        {"双士", {{2, 2}}},           {"单士", {{2, 1}}},           {"双象", {{3, 2}}},
        {"单象", {{3, 1}}},           {"双车", {{5, 2}}},           {"单车", {{5, 1}}},
        {"双马", {{4, 2}}},           {"单马", {{4, 1}}},           {"双炮", {{6, 2}}},
        {"单炮", {{6, 1}}},           {"高兵", {{7, 1}}},           {"双兵", {{7, 2}}},
        {"三兵", {{7, 3}}},           {"车", {{5, 1}}},             {"马", {{4, 1}}},
        {"炮", {{6, 1}}},             {"兵", {{7, 1}}},             {"卒", {{7, 1}}},
        {"士", {{2, 1}}},             {"象", {{3, 1}}},
    };
    out = {};
    // The king is never written in a name, so it is counted up front; "马炮" ends as one each of
    // kinds 1, 4 and 6, and an empty text as a lone king.
    out[1] = 1;
    while (!text.empty()) {
        bool matched = false;
        for (const auto& [word, pieces] : words) {
            // Looking backwards from position 0 can only match at the very start, so this is a
            // prefix test.
            if (text.rfind(word, 0) != 0) continue;
            for (const auto& [kind, n] : pieces) out[static_cast<std::size_t>(kind)] += n;
            // The size is in bytes, which removes the whole multi-byte word; the search then
            // restarts from the top of the table.
            text.erase(0, word.size());
            matched = true;
            break;
        }
        if (!matched) return false;
    }
    return true;
}

TEST(XiangqiEndgameData, NamedLegalPositionsWithRedToMove) {
    // With exceptions off, malformed JSON gives a discarded value, which the is_object check below
    // turns into a test failure.
    const std::string text = testutil::readFile(OV_SOURCE_DIR "/data/minigame/xiangqi_endgames.json");
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    ASSERT_TRUE(doc.contains("endgames") && doc["endgames"].is_array());
    const nlohmann::json& endgames = doc["endgames"];
    EXPECT_GE(endgames.size(), 8u);

    std::set<long long> ids;
    std::set<std::string> names;
    int idOne = 0;
    for (const nlohmann::json& e : endgames) {
        ASSERT_TRUE(e.is_object());
        ASSERT_TRUE(e["id"].is_number_integer() && e["name"].is_string() && e["fen"].is_string()) << e.dump();
        const std::string name = e["name"].get<std::string>();
        const std::string fen = e["fen"].get<std::string>();
        // Names the entry in every failure below, since the EXPECT checks let the loop run on to
        // later entries.
        SCOPED_TRACE(name + " " + fen);
        EXPECT_TRUE(ids.insert(e["id"].get<long long>()).second);
        EXPECT_TRUE(names.insert(name).second);
        idOne += e["id"].get<long long>() == 1;

        const std::size_t blank = fen.find(' ');
        ASSERT_NE(blank, std::string::npos);
        EXPECT_EQ(fen.substr(blank + 1, 1), "w");
        xiangqi::Board board;
        ASSERT_TRUE(board.loadFen(fen));

        // The material the name states, side by side.
        const std::size_t versus = name.find("对");
        ASSERT_NE(versus, std::string::npos);
        // Index 0 is the side named before "对" and index 1 the side after it, matching the side
        // numbers of the board's pieces.
        std::array<Material, 2> named{};
        ASSERT_TRUE(parseMaterial(name.substr(0, versus), named[0]));
        ASSERT_TRUE(parseMaterial(name.substr(versus + std::string("对").size()), named[1]));
        std::array<Material, 2> onBoard{};
        std::array<xiangqi::Square, 2> kings{};
        for (int f = 0; f < xiangqi::kFiles; ++f)
            for (int r = 0; r < xiangqi::kRanks; ++r) {
                const int code = board.at(f, r);
                if (code == 0) continue;
                const int side = xiangqi::pieceSide(code);
                // Stops before a bad side number could index past the two-element arrays.
                ASSERT_TRUE(side == 0 || side == 1) << "code " << code;
                ++onBoard[static_cast<std::size_t>(side)][static_cast<std::size_t>(xiangqi::pieceKind(code))];
                if (xiangqi::pieceKind(code) == xiangqi::kKing) kings[static_cast<std::size_t>(side)] = {f, r};
                EXPECT_TRUE(testutil::xiangqiPossibleSquare(code, f, r)) << "code " << code << " on " << f << "," << r;
            }
        EXPECT_EQ(onBoard[0], named[0]);
        EXPECT_EQ(onBoard[1], named[1]);

        // Kings apart, black not in check, red able to move.
        if (kings[0].file == kings[1].file) {
            // Kings on one file may not face each other, so at least one piece has to stand
            // between them.
            const int between =
                xiangqi::countPiecesBetween(board, kings[0].file, kings[0].rank, kings[1].file, kings[1].rank);
            EXPECT_GT(between, 0);
        }
        // Red is to move, so a black king in check would mean black had just left it capturable.
        EXPECT_FALSE(xiangqi::isInCheck(board, xiangqi::kBlack));
        EXPECT_FALSE(board.legalMoves().empty());
        // The round trip also requires the file to spell each FEN exactly as toFen writes it,
        // counters included.
        EXPECT_EQ(board.toFen(), fen);
    }
    EXPECT_EQ(idOne, 1);
}

}  // namespace
