// The xiangqi puzzle lists: encodings and line ends, columns found by name,
// rows kept and skipped, recorded lines cut at their first unusable move,
// the reader's errors, the route pool, the record cursor and puzzle ids.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/crc32.h"
#include "data/data_file.h"
#include "games/board/xiangqi/xiangqi_puzzles.h"
#include "support/temp_env.h"

namespace {

using xiangqi::PuzzleRecord;
using xiangqi::RecordedMove;
using xiangqi::Square;

// A rook against two advisors, red to move: h5h9 checks, e8f9 blocks.
const std::string kFen = "3ak4/4a4/9/9/7R1/9/9/9/9/5K3 w - - 0 1";

// UTF-8 to UTF-16 little-endian, written here so that the reader's own
// conversion is checked against an independent one.
std::string toUtf16le(const std::string& utf8) {
    // Builds the UTF-16 text without a byte order mark; a caller that needs the mark puts it in
    // front. The input has to be whole, valid UTF-8, because the lead byte alone decides how many
    // bytes are read after it.
    std::string out;
    // Appends one 16-bit unit, low byte first: 0x4E2D goes out as the bytes 2D 4E.
    auto unit = [&out](unsigned u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    // The header has no increment: the body moves i past the lead byte and its continuation bytes
    // together.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = 0;
        int extra = 0;
        // The order of the tests matters: a lead byte of 0xF0 or more is also at least 0xE0, so
        // the longest form is asked for before the shorter ones.
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            cp = c & 0x1F;
            extra = 1;
        }
        // Each continuation byte adds six bits. For E4 B8 AD the lead leaves 0x4, the next byte
        // makes it 0x138 and the last one 0x4E2D.
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += 1 + extra;
        // Code points from 0x10000 up do not fit one unit and become a surrogate pair. U+20000
        // leaves 0x10000 after the subtraction, whose upper bits give 0xD840 and whose lower ten
        // bits give 0xDC00.
        if (cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

// googletest builds a new fixture object for each test, so no list file written by one test is
// seen by another.
class PuzzleFile : public ::testing::Test {
protected:
    testutil::TempDir dir{"ov_xq_tsv"};

    // Writes the bytes unchanged and reads them back through the real loader. Each call replaces
    // list.tsv, so one test can load many contents in turn. It has no way to return the damage
    // report; tests that need it call loadPuzzleTsv themselves.
    std::vector<PuzzleRecord> load(const std::string& bytes, std::string* error = nullptr) {
        const std::string path = dir / "list.tsv";
        testutil::writeFile(path, bytes);
        return xiangqi::loadPuzzleTsv(path, error);
    }
};

TEST_F(PuzzleFile, Utf16WithByteOrderMarkAndCrlf) {
    // The series name starts with a character outside the 16-bit range, so the reader has to join
    // a surrogate pair. With CRLF ends, a carriage return left behind would stick to the last
    // cell.
    const std::string text =
        "序号\t系列名\t局名\tFEN\t结果\t着数\t回合数\t完整着法\r\n"
        "7\t𠀀谱\t车胜双士\t" + kFen + "\t红胜\t3\t2\th5h9 e8f9 h9g9\r\n";
    // The starting text shows that a successful load leaves the error string as it was, not even
    // clearing it.
    std::string error = "unset";
    const std::vector<PuzzleRecord> records = load("\xFF\xFE" + toUtf16le(text), &error);
    EXPECT_EQ(error, "unset");
    ASSERT_EQ(records.size(), 1u);
    const PuzzleRecord& r = records[0];
    EXPECT_EQ(r.number, 7);
    EXPECT_EQ(r.seriesName, "𠀀谱");
    EXPECT_EQ(r.gameName, "车胜双士");
    EXPECT_EQ(r.result, "红胜");
    EXPECT_EQ(r.fen, kFen);
    EXPECT_EQ(r.moveCount, 3);
    EXPECT_EQ(r.turns, 2);
    EXPECT_EQ(r.firstBadMove, -1);
    ASSERT_EQ(r.recordedMoves.size(), 3u);
    const RecordedMove block = r.recordedMoves[1];
    // For e8f9, files count from a = 0 and ranks are the digits as they stand: file 4, rank 8 to
    // file 5, rank 9. Side 1 is black.
    EXPECT_EQ((std::vector<int>{block.fromFile, block.fromRank, block.toFile, block.toRank, block.side}),
              (std::vector<int>{4, 8, 5, 9, 1}));
    EXPECT_EQ(r.recordedMoves[2].side, 0);
}

TEST_F(PuzzleFile, Utf8ColumnsInAnyOrderWithPaddedHeaderCells) {
    // The first two lines hold nothing but blanks, so the header is the third one. It has an
    // unknown column, lacks the game name and both counts, and puts the known columns in another
    // order.
    const std::string text =
        "\n  \t \n"
        " FEN \t备注\t 序号\t完整着法 \t结果\t系列名\n"
        + kFen + "\t无关\t 12 \th5h9  e8f9\t红胜 \t梅花谱\n"
        "\n" + kFen + "\t\t13\t\t红胜";  // no final line feed, and too few cells
    std::string error;
    const std::vector<PuzzleRecord> records = load(text, &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].number, 12);
    EXPECT_EQ(records[0].seriesName, "梅花谱");
    EXPECT_EQ(records[0].gameName, "");
    // Without a turns column the count stays 0; it is not worked out from the two recorded moves.
    EXPECT_EQ(records[0].turns, 0);
    // The moves are separated by two blanks, which must not produce an empty move between them.
    EXPECT_EQ(records[0].recordedMoves.size(), 2u);
    EXPECT_EQ(records[1].number, 13);
    // This row ends before the series column, and a cell that is not there reads as empty.
    EXPECT_EQ(records[1].seriesName, "");
    EXPECT_TRUE(records[1].recordedMoves.empty());
    // A row with no line at all has no bad move: -1 stands for "nothing was cut", not for "a full
    // line was read".
    EXPECT_EQ(records[1].firstBadMove, -1);
}

TEST_F(PuzzleFile, RecordedLinesAreCutAtTheFirstUnusableMove) {
    struct Case {
        const char* line;
        std::size_t kept;
        // Zero-based index of the move that ended the reading, or -1 for a line used whole. When a
        // line is cut this equals the number of moves kept, since the moves before the bad one
        // stay.
        int firstBad;
    };
    // Reading does not resume after a bad move. In the third case h9g9 would be usable as red's
    // next move, but it follows the broken h9 and is dropped with it, leaving two moves.
    const Case cases[] = {
        {"h5h9 e8f9 h9g9", 3, -1},
        {"h5h9 e8f9 a0a1 f0f1", 2, 2},  // nothing on a0
        {"h5h9 e8f9 h9 h9g9", 2, 2},    // too short
        {"h5h9 j8f9", 1, 1},            // no file j
        {"h5h9 h9h8", 1, 1},            // red again on black's turn
        {"h5h9+ e8f9!", 2, -1},         // characters after the coordinates are ignored
        {"e8f9", 0, 0},                 // black first, red to move
    };
    for (const Case& c : cases) {
        const std::vector<PuzzleRecord> records =
            load("序号\tFEN\t结果\t完整着法\n1\t" + kFen + "\t红胜\t" + c.line + "\n");
        ASSERT_EQ(records.size(), 1u) << c.line;
        EXPECT_EQ(records[0].recordedMoves.size(), c.kept) << c.line;
        EXPECT_EQ(records[0].firstBadMove, c.firstBad) << c.line;
    }
}

// A damaged row is counted, whether it is dropped (its position cannot be
// played, its number or bytes are broken) or kept with a cut line; the rows
// around it load.
TEST_F(PuzzleFile, DamagedRowsAreCountedAndUnplayablePositionsDropped) {
    // This header has the move count column. For the row cut between moves it is the only sign of
    // damage: both moves there are usable, but the count says 3.
    const std::string header = "序号\tFEN\t结果\t着数\t完整着法\n";
    const std::string good = "1\t" + kFen + "\t红胜\t3\th5h9 e8f9 h9g9\n";
    const std::string last = "9\t" + kFen + "\t红胜\t1\th5h9\n";
    struct Case {
        const char* name;
        std::string row;
        std::size_t kept;  // of the three rows
    };
    // The row numbered 2x is dropped although parseTsvInt accepts leading digits, as its 15步 case
    // shows, so the loader is stricter about the number cell. In the corrupted row the result cell
    // holds only the first two of the three bytes of 红.
    const Case cases[] = {
        {"garbage position", "2\tnot a fen w\t红胜\t0\t\n", 2},
        {"empty board", "2\t9/9/9/9/9/9/9/9/9/9 w - - 0 1\t红胜\t0\t\n", 2},
        {"no black king", "2\t9/4a4/9/9/7R1/9/9/9/9/5K3 w - - 0 1\t红胜\t0\t\n", 2},
        {"three rooks", "2\t3ak4/9/9/9/RR5R1/9/9/9/9/5K3 w - - 0 1\t红胜\t0\t\n", 2},
        {"two red kings", "2\t3ak4/9/9/9/7R1/9/9/9/4K4/5K3 w - - 0 1\t红胜\t0\t\n", 2},
        {"king outside its palace", "2\tk8/9/9/9/7R1/9/9/9/9/5K3 w - - 0 1\t红胜\t0\t\n", 2},
        {"no side to move", "2\t3ak4/4a4/9/9/7R1/9/9/9/9/5K3\t红胜\t0\t\n", 2},
        {"corrupted bytes", "2\t" + kFen + "\t\xE7\xBA\t0\t\n", 2},
        {"number is no number", "2x\t" + kFen + "\t红胜\t0\t\n", 2},
        {"cut in the position", "2\t3ak4/4a4/9/9/7\n", 2},
        {"cut in the moves", "2\t" + kFen + "\t红胜\t3\th5h9 e8\n", 3},
        {"cut between moves", "2\t" + kFen + "\t红胜\t3\th5h9 e8f9\n", 3},
        {"cut before the moves", "2\t" + kFen + "\t红胜\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so that a count can come only from the file of this case.
        xiangqi::TsvDamage damage;
        std::string error;
        const std::string path = dir / "list.tsv";
        testutil::writeFile(path, header + good + c.row + last);
        const std::vector<PuzzleRecord> records = xiangqi::loadPuzzleTsv(path, &error, &damage);
        EXPECT_EQ(error, "");
        EXPECT_EQ(records.size(), c.kept);
        EXPECT_EQ(damage.rows, 1);
        EXPECT_EQ(damage.firstLine, 3);
        // Index 1 is the damaged row only when all three rows were kept; otherwise it is the last
        // good row. A row that is short of its stated count is marked as cut even if each move
        // present could be used.
        if (c.kept == 3 && records[1].moveCount > 0) {
            EXPECT_GE(records[1].firstBadMove, 0);
        }
    }
    // The same file without the damaged row reports none, so the counts above come from that row
    // and not from its neighbours.
    xiangqi::TsvDamage damage;
    const std::string path = dir / "list.tsv";
    testutil::writeFile(path, header + good + last);
    EXPECT_EQ(xiangqi::loadPuzzleTsv(path, nullptr, &damage).size(), 2u);
    EXPECT_EQ(damage.rows, 0);

    std::string why;
    EXPECT_TRUE(xiangqi::checkPuzzleFen(kFen, &why)) << why;
    // Each check refuses what the others let through: the first fault is named.
    const struct {
        const char* fen;
        // The exact reason expected. A side with no king is refused as "kings", while a side with
        // two is refused as "piece count".
        const char* why;
    } refused[] = {
        {"9/9/9/9/9/9/9/9/9/9 w - - 0 1", "kings"},
        {"9/4a4/9/9/7R1/9/9/9/9/5K3 w - - 0 1", "kings"},
        {"3ak4/9/9/9/7R1/9/9/9/4K4/5K3 w - - 0 1", "piece count"},  // two red kings, both in the palace
        {"3ak4/9/9/9/RR5R1/9/9/9/9/5K3 w - - 0 1", "piece count"},
        {"k8/9/9/9/7R1/9/9/9/9/5K3 w - - 0 1", "king outside the palace"},
        {"3ak4/4a4/9/9/7R1/9/9/9/9/5K3", "side to move"},
        {"notafen w - - 0 1", "placement"},
    };
    for (const auto& r : refused) {
        // Neighbouring rows can expect the same reason, so text left from the previous row could
        // otherwise pass for this one's.
        why.clear();
        EXPECT_FALSE(xiangqi::checkPuzzleFen(r.fen, &why)) << r.fen;
        EXPECT_EQ(why, r.why) << r.fen;
    }
}

TEST_F(PuzzleFile, ListSumsAreReadWithEveryFieldChecked) {
    const std::string path = dir / "sums.json";
    // The second list holds edge values that are still accepted: no rows, and the largest 32-bit
    // checksum.
    testutil::writeFile(path, R"({"lists": {"a.tsv": {"rows": 3, "crc32": "0000beef"}, "b.tsv": {"rows": 0, "crc32": "ffffffff"}}})");
    std::map<std::string, xiangqi::ListSum> sums;
    std::string error;
    ASSERT_TRUE(xiangqi::loadListSums(path, sums, &error)) << error;
    // The checksum text is hexadecimal with leading zeros, so 0000beef is 0xbeef.
    EXPECT_EQ(sums, (std::map<std::string, xiangqi::ListSum>{{"a.tsv", {3, 0xbeef}}, {"b.tsv", {0, 0xffffffffu}}}));
    const struct {
        const char* text;
        // Start of the expected message. It names the data file by its relative path even though
        // the test reads sums.json, followed by the path of the faulty field.
        const char* error;
    } refused[] = {
        {R"({"lists": {"a.tsv": {"rows": 3, "crc32": "0000BEEF"}}})",
         "minigame/xiangqi_puzzle_lists.json: lists.a.tsv.crc32: invalid (8 lower-case hexadecimal digits)"},
        {R"({"lists": {"a.tsv": {"rows": 3, "crc32": "beef"}}})",
         "minigame/xiangqi_puzzle_lists.json: lists.a.tsv.crc32: out of range (4 < 8)"},
        {R"({"lists": {"a.tsv": {"rows": -1, "crc32": "0000beef"}}})",
         "minigame/xiangqi_puzzle_lists.json: lists.a.tsv.rows: out of range (-1 [0, 1000000])"},
        {R"({"lists": {"a.tsv": {"crc32": "0000beef"}}})", "minigame/xiangqi_puzzle_lists.json: lists.a.tsv.rows: missing"},
        {R"({"lists": {}})", "minigame/xiangqi_puzzle_lists.json: lists: out of range (0 [1, 64])"},
        {R"({"lists": {"a.tsv": {"rows": 3, "crc32": "0000beef"},})", "minigame/xiangqi_puzzle_lists.json: not valid JSON"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        testutil::writeFile(path, r.text);
        // A refused file must leave the caller's map alone. An entry added before the fault was
        // found would make the size 2, and clearing the map first would make it 0.
        sums = {{"kept.tsv", {1, 1}}};
        EXPECT_FALSE(xiangqi::loadListSums(path, sums, &error));
        // Only the beginning is compared, so any detail after it, such as a parser's own message,
        // may vary.
        EXPECT_EQ(error.substr(0, std::string(r.error).size()), r.error);
        EXPECT_EQ(sums.size(), 1u);  // untouched
    }
    EXPECT_FALSE(xiangqi::loadListSums(dir / "missing.json", sums, &error));
    EXPECT_NE(error.find("unreadable"), std::string::npos) << error;

    // The reader hands over the checksum of the bytes it read.
    xiangqi::TsvDamage damage;
    testutil::writeFile(dir / "list.tsv", "序号\tFEN\n");
    xiangqi::loadPuzzleTsv(dir / "list.tsv", nullptr, &damage);
    // strlen leaves out the terminating zero, which is not in the file. The checksum is filled in
    // even though the list has a header and no rows.
    EXPECT_EQ(damage.crc32, core::crc32("序号\tFEN\n", std::strlen("序号\tFEN\n")));
}

TEST_F(PuzzleFile, RowsThatAreNotRedWinsWithRedToMoveAreSkipped) {
    const std::string black = "3ak4/4a4/9/9/7R1/9/9/9/9/5K3 b - - 0 1";
    // Each row but the last breaks a rule: 0, -4 and abc give no positive number, 5 and 6 have
    // another result or none, 7 has black to move and 8 names no side. Rows 5 to 8 have good
    // numbers, so the number cannot be what drops them.
    const std::string text = "序号\tFEN\t结果\n"
                             "0\t" + kFen + "\t红胜\n"
                             "-4\t" + kFen + "\t红胜\n"
                             "abc\t" + kFen + "\t红胜\n"
                             "5\t" + kFen + "\t和\n"
                             "6\t" + kFen + "\t\n"
                             "7\t" + black + "\t红胜\n"
                             "8\t3ak4/4a4/9/9/7R1/9/9/9/9/5K3\t红胜\n"
                             "9\t" + kFen + "\t红胜\n";
    const std::vector<PuzzleRecord> records = load(text);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].number, 9);
    // Only 序号 and FEN: every result is empty, so nothing loads, and that is no error.
    std::string error;
    EXPECT_TRUE(load("序号\tFEN\n1\t" + kFen + "\n", &error).empty());
    EXPECT_EQ(error, "");
}

TEST_F(PuzzleFile, ErrorsNameTheFile) {
    // The same path that load() writes to, needed here because the expected messages contain it.
    const std::string path = dir / "list.tsv";
    struct Case {
        // A C string ends at its first zero byte, so no case here can hold UTF-16 text beyond the
        // mark.
        const char* content;
        std::string error;
    };
    // Blank lines alone, or a byte order mark with nothing after it, count as an empty file.
    // Otherwise both required headings must be present by their exact names: 编号 does not stand in
    // for 序号.
    const Case cases[] = {
        {"\n \t\r\n\n", "空文件：" + path},
        {"\xFF\xFE", "空文件：" + path},
        {"编号\tFEN\n1\tx\n", "表头缺少「序号」或「FEN」列：" + path},
        {"序号\t局面\n1\tx\n", "表头缺少「序号」或「FEN」列：" + path},
        // A UTF-8 mark stays part of the first cell.
        {"\xEF\xBB\xBF序号\tFEN\n", "表头缺少「序号」或「FEN」列：" + path},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(load(c.content, &error).empty());
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    const std::string missing = dir / "missing.tsv";
    EXPECT_TRUE(xiangqi::loadPuzzleTsv(missing, &error).empty());
    EXPECT_EQ(error, "读不到 " + missing);
    // A failing load also accepts a null error pointer and just returns no rows.
    EXPECT_TRUE(xiangqi::loadPuzzleTsv(missing, nullptr).empty());
    // The shipped puzzle list swollen far beyond its size cap (sparse: no
    // disk used) is refused by its size before it is read, and says so.
    const std::string swollen = (dir.path() / "minigame" / "cbl_checkmate_puzzles.tsv").string();
    testutil::writeFile(swollen, "");
    // 60u << 20 is 62914560 bytes. resize_file needs an existing file, hence the empty one written
    // first.
    std::filesystem::resize_file(swollen, 60u << 20);
    EXPECT_TRUE(xiangqi::loadPuzzleTsv(swollen, &error).empty());
    EXPECT_EQ(error, "读不到 " + swollen + " (over its size cap of " + std::to_string(core::kPuzzleListMaxBytes) +
                         " bytes)");
}

TEST(XiangqiTsv, IntegersSaturateInsteadOfWrapping) {
    struct Case {
        const char* text;
        int value;
    };
    // Blanks and a sign may come first, reading stops at the first character that is not a digit,
    // and no digits give 0. Cut to 32 bits, 4294967297 would be 1 and 4294967296 would be 0. The
    // 23-digit number exceeds 64 bits as well, so a wider type alone would not be enough.
    const Case cases[] = {
        {"", 0},           {"  ", 0},        {"abc", 0},      {"12", 12},   {" +7 ", 7},
        {"-3", -3},        {"15步", 15},      {"4294967297", INT_MAX}, {"4294967296", INT_MAX},
        {"-99999999999", INT_MIN}, {"99999999999999999999999", INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(xiangqi::parseTsvInt(c.text), c.value) << c.text;
}

TEST_F(PuzzleFile, AnOversizedNumberIsNotReadAsASmallOne) {
    const std::vector<PuzzleRecord> records =
        load("序号\tFEN\t结果\t回合数\n4294967296\t" + kFen + "\t红胜\t4294967297\n");
    ASSERT_EQ(records.size(), 1u);  // would wrap to 0 and be skipped
    EXPECT_EQ(records[0].number, INT_MAX);
    // Wrapped to 32 bits this cell would be 1, and the row would pass for a mate in one.
    EXPECT_EQ(records[0].turns, INT_MAX);
}

TEST(XiangqiTsv, Utf16ConversionKeepsUnpairedSurrogatesAndDropsAnOddByte) {
    // The explicit lengths are needed because the texts contain zero bytes. Here the units are
    // 0041, D800 and DC00; the last two join to U+10000, which takes four bytes in UTF-8.
    EXPECT_EQ(xiangqi::utf16leToUtf8(std::string("A\0\x00\xD8\x00\xDC", 6)), "A\xF0\x90\x80\x80");
    // A high surrogate followed by an ordinary letter is written as its own three bytes, and the
    // letter survives. The literal is split because B is a hexadecimal digit and would otherwise
    // be read as part of the \xD8 escape.
    EXPECT_EQ(xiangqi::utf16leToUtf8(std::string("\x00\xD8" "B\0", 4)), "\xED\xA0\x80" "B");
    EXPECT_EQ(xiangqi::utf16leToUtf8(std::string("\x2D\x4E\x7F", 3)), "中");
}

TEST(XiangqiTsv, CellsWordsAndColumns) {
    // Empty cells are kept, the last one too, so that a cell's index still matches its column.
    // splitWords instead drops the empty pieces between blanks.
    EXPECT_EQ(xiangqi::splitTabs("a\t\tb\t"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(xiangqi::splitWords(" h2e2\t h9g7  "), (std::vector<std::string>{"h2e2", "h9g7"}));
    EXPECT_EQ(xiangqi::trimBlanks("\t x y \r\n"), "x y");
    // Headings are compared after trimming and the first match wins: index 1 is returned although
    // index 2 matches without trimming.
    EXPECT_EQ(xiangqi::findTsvColumn({"FEN", " 序号 ", "序号"}, "序号"), 1);
    EXPECT_EQ(xiangqi::findTsvColumn({"FEN"}, "序号"), -1);
}

TEST(XiangqiRoutePool, ChoosesByTurns) {
    struct Case {
        std::vector<int> turns;
        int position;
        // Indices into turns, not turn counts. The pool is empty only for an empty list.
        std::vector<int> pool;
    };
    // Position p asks for p + 1 turns, at most 26. An exact count is preferred, then the next
    // longer one, then the longest there is. With {5, 26} at position 24 the wish is 25; nothing
    // has it, so 26 is taken and the pool is index 1.
    const Case cases[] = {
        {{1, 2, 2, 3}, 1, {1, 2}},
        {{1, 2, 2, 3}, 5, {3}},           // nothing longer than 6: the longest
        {{30, 27}, 40, {0, 1}},           // beyond 26 every count of 26 or more
        {{3, 5}, 0, {0}},                 // nothing of 1: the next longer count
        {{1, 2, 2, 3}, -7, {0}},          // a negative position counts as 0
        {{26, 25, 40}, 25, {0}},          // position 25 wants exactly 26
        {{26, 25, 40}, 26, {0, 2}},       // beyond it, 26 or more
        {{5, 26}, 24, {1}},
        {{4, 9, 4}, INT_MAX, {1}},        // the largest position does not overflow
        {{}, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xiangqi::selectPoolByTurns(c.turns, c.position), c.pool) << "position " << c.position;
}

// Sets the moves alone; the counts keep their defaults, so the cursor tests rest on recordedMoves
// only.
PuzzleRecord lineOf(const std::vector<RecordedMove>& moves) {
    PuzzleRecord r;
    r.recordedMoves = moves;
    return r;
}

TEST(XiangqiRecordCursor, FollowsTheLineWhileThePlayerKeepsToIt) {
    // The line is h5h9 e8f9 h9g9 f9e8. Red, the player, has the even indices and black's replies
    // the odd ones.
    const PuzzleRecord record = lineOf({{7, 5, 7, 9, 0}, {4, 8, 5, 9, 1}, {7, 9, 6, 9, 0}, {5, 9, 4, 8, 1}});
    xiangqi::RecordCursor cursor;
    cursor.reset(&record);
    EXPECT_FALSE(cursor.stopped);
    Square from, to;
    EXPECT_FALSE(cursor.nextReply(from, to));  // red's move comes first
    EXPECT_TRUE(cursor.stopped);

    // reset also clears the stop caused by asking too early, so the same cursor can start the line
    // again.
    cursor.reset(&record);
    cursor.followPlayerMove(Square{7, 5}, Square{7, 9});
    ASSERT_TRUE(cursor.nextReply(from, to));
    EXPECT_EQ(from, (Square{4, 8}));
    EXPECT_EQ(to, (Square{5, 9}));
    cursor.followPlayerMove(Square{7, 9}, Square{6, 9});
    ASSERT_TRUE(cursor.nextReply(from, to));
    // Handing out the last reply does not stop the cursor; the end shows only when another move is
    // asked for or played.
    EXPECT_FALSE(cursor.stopped);
    cursor.followPlayerMove(Square{6, 9}, Square{6, 8});  // the line has ended
    EXPECT_TRUE(cursor.stopped);
    EXPECT_TRUE(cursor.exhausted);
    EXPECT_FALSE(cursor.nextReply(from, to));

    cursor.reset(&record);
    // Only the target differs from the recorded h5h9, which is enough to leave the line.
    cursor.followPlayerMove(Square{7, 5}, Square{7, 8});  // the player deviates
    EXPECT_TRUE(cursor.stopped);
    // The two flags tell the endings apart: both are set when the line ran out, stopped alone when
    // the player left it.
    EXPECT_FALSE(cursor.exhausted);
    EXPECT_FALSE(cursor.nextReply(from, to));
}

TEST(XiangqiRecordCursor, AnEmptyOrMissingLineIsNeverFollowed) {
    const PuzzleRecord empty;
    const PuzzleRecord* records[] = {nullptr, &empty};
    for (const PuzzleRecord* r : records) {
        xiangqi::RecordCursor cursor;
        cursor.reset(r);
        EXPECT_TRUE(cursor.stopped);
        Square from, to;
        EXPECT_FALSE(cursor.nextReply(from, to));
        cursor.followPlayerMove(Square{0, 0}, Square{0, 1});
        // A line that was never there does not count as one played to its end, even after a
        // player's move.
        EXPECT_FALSE(cursor.exhausted);
    }
    // A line that ends on black's reply is exhausted when black asks again.
    const PuzzleRecord record = lineOf({{7, 5, 7, 9, 0}, {4, 8, 5, 9, 1}});
    xiangqi::RecordCursor cursor;
    cursor.reset(&record);
    cursor.followPlayerMove(Square{7, 5}, Square{7, 9});
    Square from, to;
    ASSERT_TRUE(cursor.nextReply(from, to));
    // No player move comes between the two calls. The first used up the last entry, so this one
    // finds the end, and nextReply sets exhausted just as followPlayerMove does.
    EXPECT_FALSE(cursor.nextReply(from, to));
    EXPECT_TRUE(cursor.exhausted);
}

TEST(XiangqiPuzzleIds, Fnv1aAndKeyTexts) {
    // With no byte to mix in, the result is the 64-bit FNV offset basis itself.
    EXPECT_EQ(xiangqi::fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(xiangqi::fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(xiangqi::fnv1a64("foobar"), 0x85944171f73967e8ull);

    // "s|" + fen; the names play no part.
    EXPECT_EQ(xiangqi::puzzleKey(xiangqi::kSolvableList, "梅花谱", "第一局", kFen), "6f83828fd2881e60");
    // The ids are spelt out because solved marks are stored under them: another prefix, separator
    // or hash would give other ids, and marks already saved would no longer match their puzzles.
    EXPECT_EQ(xiangqi::puzzleKey(xiangqi::kSolvableList, "", "", kFen), "6f83828fd2881e60");
    // "c|" + series + "|" + game + "|" + fen, "#<number>" for a missing game name.
    EXPECT_EQ(xiangqi::puzzleKey(xiangqi::kCheckmateList, "梅花谱", "第一局", kFen), "1c793446f90d0988");
    PuzzleRecord r;
    r.number = 12;
    r.seriesName = "梅花谱";
    r.fen = kFen;
    // The record form fills in the missing name itself, so the hashed text starts with
    // "c|梅花谱|#12|" and the FEN follows.
    EXPECT_EQ(xiangqi::puzzleKey(xiangqi::kCheckmateList, r), "374c400fca15efd7");
    r.gameName = "第一局";
    // Once the record has a game name its number no longer matters, and the id equals that of the
    // form taking separate texts.
    EXPECT_EQ(xiangqi::puzzleKey(xiangqi::kCheckmateList, r), "1c793446f90d0988");
    EXPECT_EQ(xiangqi::puzzleKey(xiangqi::kSolvableList, r), "6f83828fd2881e60");
}

}  // namespace
