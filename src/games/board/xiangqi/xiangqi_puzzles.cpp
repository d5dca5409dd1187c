/*
 * Reads puzzle lists from tab-separated text, checks each row's position, and replays its recorded
 * moves so that only a playable prefix is kept. Rows left out by choice are skipped quietly, while
 * broken ones are counted in TsvDamage; together with the checksums from loadListSums this lets a
 * caller judge whether a list is whole. Of the finished records, selectPoolByTurns picks
 * candidates by length, RecordCursor walks the recorded line during play, and puzzleKey gives the
 * id under which a solved puzzle is remembered.
 */
#include "games/board/xiangqi/xiangqi_puzzles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/crc32.h"
#include "data/data_file.h"
#include "data/numbers.h"
#include "data/text_chars.h"

namespace xiangqi {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The columns of a list, found in its header line.
struct Columns {
    // -1 marks a column the header lacks; cellOf turns it into an empty cell, so optional columns
    // need no test of their own.
    int number = -1, fen = -1, series = -1, game = -1, result = -1, moveCount = -1, turns = -1, line = -1;
};

std::string cellOf(const std::vector<std::string>& cells, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size()) return {};
    return trimBlanks(cells[static_cast<std::size_t>(column)]);
}

// Replays the recorded line on the record's position and keeps its playable
// prefix. A move must be legal and made by the side to move: a line that has
// one side move twice is cut there, since its later moves would be credited
// to the wrong side.
void replayLine(PuzzleRecord& record, const std::vector<std::string>& words) {
    Board board;
    if (!board.loadFen(record.fen)) {
        // No move could be tried, so the line counts as bad from its first word and recordedMoves
        // stays empty.
        record.firstBadMove = 0;
        return;
    }
    for (std::size_t j = 0; j < words.size(); ++j) {
        Move m;
        if (!parseMoveText(words[j], m) || !isLegalMove(board, m.from, m.to) ||
            pieceSide(board.at(m.from)) != board.sideToMove) {
            // The index of the bad word equals the number of moves kept: if the third word fails,
            // this is 2 and two moves remain.
            record.firstBadMove = static_cast<std::int32_t>(j);
            return;
        }
        // The mover is noted before the move is played, while sideToMove still names it.
        record.recordedMoves.push_back(
            RecordedMove{m.from.file, m.from.rank, m.to.file, m.to.rank, board.sideToMove});
        applyMoveQuick(board, m.from, m.to);
    }
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

// A 序号 cell that holds a decimal integer (after trimming) and nothing else.
bool numberCell(const std::string& cell) {
    // A sign is accepted, so "-5" passes here and the row is later skipped for its number, while
    // "12a" or an empty cell counts as damage.
    std::string t = trimBlanks(cell);
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.erase(0, 1);
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string trimBlanks(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Empty cells are kept so that the columns stay aligned: "a", two tabs and "b" give three cells.
// The result has at least one cell, even for empty text.
std::vector<std::string> splitTabs(const std::string& text) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        if (tab == std::string::npos) {
            cells.push_back(text.substr(start));
            return cells;
        }
        cells.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
}

// Unlike splitTabs, a run of blanks separates once and yields no empty words.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has an unspecified value; clearing it makes the next word start
            // empty.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// The first match wins when a name occurs twice; -1 means there is none.
int findTsvColumn(const std::vector<std::string>& header, const std::string& name) {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (trimBlanks(header[i]) == name) return static_cast<int>(i);
    return -1;
}

int parseTsvInt(const std::string& text) { return core::parseIntSaturating(text); }

std::string utf16leToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    // An odd last byte is left out, since it makes no full unit.
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&bytes](std::size_t i) {
        // The casts through unsigned char keep bytes from 0x80 up from being sign-extended into
        // the other half of the unit.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2 * i])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2 * i + 1])) << 8;
    };
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t u = unitAt(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const std::uint32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // A surrogate pair is one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The extra ++i then skips the low half.
                core::appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        core::appendUtf8(out, u);
    }
    return out;
}

// Accepts either side to move; the loader drops black-to-move rows afterwards. On success the text
// has a blank followed by 'w' or 'b', which the loader relies on when it reads that character
// without a bounds check.
bool checkPuzzleFen(const std::string& fen, std::string* why) {
    const std::size_t blank = fen.find(' ');
    if (blank == std::string::npos || blank + 1 >= fen.size() || (fen[blank + 1] != 'w' && fen[blank + 1] != 'b'))
        return fail(why, "side to move");
    Board board;
    if (!board.loadFen(fen.substr(0, blank))) return fail(why, "placement");
    // Indexed by piece kind and applied to each side separately.
    static constexpr int kMaxOfKind[8] = {0, 1, 2, 2, 2, 2, 2, 5};
    int count[2][8] = {};
    for (int file = 0; file < kFiles; ++file)
        for (int rank = 0; rank < kRanks; ++rank) {
            const int code = board.at(file, rank);
            const int side = pieceSide(code);
            if (side < 0) continue;
            const int kind = pieceKind(code);
            if (++count[side][kind] > kMaxOfKind[kind]) return fail(why, "piece count");
            // Black's ranks are mirrored so that one palace test serves both sides: on a board of
            // ten ranks, black's rank 9 becomes 0.
            const int homeRank = side == kRed ? rank : kRanks - 1 - rank;
            if (kind == kKing && (file < 3 || file > 5 || homeRank > 2)) return fail(why, "king outside the palace");
        }
    // The loop has already refused a second king; this catches a missing one.
    if (count[kRed][kKing] != 1 || count[kBlack][kKing] != 1) return fail(why, "kings");
    return true;
}

// When the file cannot be read or the header lacks a needed column, the list comes back empty with
// error set, and *damage keeps whatever the caller had in it. Otherwise *damage is filled, even
// for a file without a header.
std::vector<PuzzleRecord> loadPuzzleTsv(const std::string& path, std::string* error, TsvDamage* damage) {
    std::vector<PuzzleRecord> records;
    TsvDamage found;
    int lineNumber = 0;
    auto damaged = [&]() {
        // firstLine keeps the first damaged line. Lines count from 1 and include the header and
        // blank lines.
        if (found.rows++ == 0) found.firstLine = lineNumber;
    };
    std::string content;
    std::string why;
    if (!core::readDataFile(path, content, &why)) {
        setError(error, "读不到 " + path + (why.empty() ? "" : " (" + why + ")"));
        return records;
    }
    // Taken over the bytes as read, before the UTF-16 conversion, so it describes the file itself
    // and not the converted text.
    found.crc32 = core::crc32(content.data(), content.size());
    if (content.size() >= 2 && static_cast<unsigned char>(content[0]) == 0xFF &&
        static_cast<unsigned char>(content[1]) == 0xFE)
        content = utf16leToUtf8(content.substr(2));

    bool haveHeader = false;
    Columns col;
    std::size_t columnCount = 0;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        // A last line without a line feed is still read; start then passes the end and the loop
        // stops.
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trimBlanks(line).empty()) continue;
        const std::vector<std::string> cells = splitTabs(line);

        if (!haveHeader) {
            haveHeader = true;
            col.number = findTsvColumn(cells, "序号");
            col.fen = findTsvColumn(cells, "FEN");
            col.series = findTsvColumn(cells, "系列名");
            col.game = findTsvColumn(cells, "局名");
            col.result = findTsvColumn(cells, "结果");
            col.moveCount = findTsvColumn(cells, "着数");
            col.turns = findTsvColumn(cells, "回合数");
            col.line = findTsvColumn(cells, "完整着法");
            if (col.number < 0 || col.fen < 0) {
                setError(error, "表头缺少「序号」或「FEN」列：" + path);
                return {};
            }
            // Every column the reader uses must be there in each row.
            for (const int c : {col.number, col.fen, col.series, col.game, col.result, col.moveCount, col.turns, col.line})
                columnCount = std::max(columnCount, static_cast<std::size_t>(c + 1));
            // A missing column adds -1 + 1 = 0 above and so demands nothing. If the rightmost
            // column in use has index 7, a row needs 8 cells.
            continue;
        }

        // Broken bytes or a number that is no number: damage, not a choice.
        if (core::utf8Length(line) < 0 || !numberCell(cellOf(cells, col.number))) {
            damaged();
            continue;
        }
        // A row cut short reads its missing cells as empty, and is counted.
        const bool cut = cells.size() < columnCount;
        // A cut row is counted here once; the later checks test !cut so that the same row is not
        // counted again.
        if (cut) damaged();
        PuzzleRecord r;
        r.number = parseTsvInt(cellOf(cells, col.number));
        // A number of zero or below leaves the row out without counting it as damage, as do a
        // different result and black to move.
        if (r.number <= 0) continue;
        r.seriesName = cellOf(cells, col.series);
        r.gameName = cellOf(cells, col.game);
        r.result = cellOf(cells, col.result);
        r.moveCount = parseTsvInt(cellOf(cells, col.moveCount));
        r.turns = parseTsvInt(cellOf(cells, col.turns));
        r.fen = cellOf(cells, col.fen);
        if (r.result != "红胜") continue;
        // The result is tested first, so a bad position in a row that would be left out anyway is
        // not counted.
        if (!checkPuzzleFen(r.fen)) {
            if (!cut) damaged();
            continue;
        }
        if (r.fen[r.fen.find(' ') + 1] != 'w') continue;
        const std::vector<std::string> words = splitWords(cellOf(cells, col.line));
        if (!words.empty()) replayLine(r, words);
        // A line that plays but stops short of its move count was cut too.
        if (r.firstBadMove < 0 && r.moveCount > static_cast<int>(words.size()))
            r.firstBadMove = static_cast<std::int32_t>(words.size());
        // The row is kept although it counts as damaged, because its position and the moves before
        // firstBadMove can still be used. With a move count of 9 and 7 playable words,
        // firstBadMove is 7; with no words at all it is 0.
        if (r.firstBadMove >= 0 && !cut) damaged();
        records.push_back(std::move(r));
    }
    if (!haveHeader) setError(error, "空文件：" + path);
    if (damage) *damage = found;
    return records;
}

// Sums are gathered in a local map and moved to `out` at the very end, so a failure leaves the
// caller's map as it was.
bool loadListSums(const std::string& path, std::map<std::string, ListSum>& out, std::string* error) {
    nlohmann::json doc;
    core::DataFault fault;
    // Three levels are what the form needs: the root, "lists" and one object per list.
    if (!core::readBoundedJson(path, core::JsonLimits{64u << 10, 3}, kListSumsFile, doc, &fault)) {
        setError(error, fault.describe());
        return false;
    }
    core::JsonFields f(kListSumsFile);
    std::map<std::string, ListSum> sums;
    if (const nlohmann::json* lists = f.object(doc, "lists", 1, 64)) {
        core::JsonFields::Scope inLists(f, "lists");
        for (auto it = lists->begin(); it != lists->end() && f.ok(); ++it) {
            core::JsonFields::Scope inList(f, it.key());
            ListSum sum;
            std::string hex;
            f.integer(*it, "rows", 0, 1000000, sum.rows);
            if (f.text(*it, "crc32", 8, hex, true, 8)) {
                char* end = nullptr;
                sum.crc32 = static_cast<std::uint32_t>(std::strtoul(hex.c_str(), &end, 16));
                // strtoul alone is too lenient: it would take "0x12abcd" or upper-case digits. The
                // character test refuses both.
                if (*end != '\0' || hex.find_first_not_of("0123456789abcdef") != std::string::npos)
                    f.fail(core::DataFault::Kind::kInvalid, "crc32", "8 lower-case hexadecimal digits");
            }
            sums[it.key()] = sum;
        }
    }
    if (!f.ok()) {
        setError(error, f.fault().describe());
        return false;
    }
    out = std::move(sums);
    return true;
}

// Returns indices into `turns`. Position 0 asks for puzzles of 1 full move and position 25 for
// exactly 26; from position 26 on, everything of 26 or more qualifies. Negative positions count as
// 0, and the pool is empty only when `turns` is.
std::vector<int> selectPoolByTurns(const std::vector<int>& turns, int position) {
    std::vector<int> pool;
    if (turns.empty()) return pool;
    // In 64 bits: position + 1 must not overflow for the largest position.
    const long long target = static_cast<long long>(std::max(position, 0)) + 1;
    const int capped = static_cast<int>(std::min<long long>(target, 26));
    for (std::size_t i = 0; i < turns.size(); ++i)
        if (target <= 26 ? turns[i] == capped : turns[i] >= 26) pool.push_back(static_cast<int>(i));
    if (!pool.empty()) return pool;

    // Nothing of that length: the next longer length present, else the longest.
    bool haveLonger = false;
    // For lengths {1, 3, 3, 8}, position 1 wants 2, finds none and takes the next longer, 3,
    // giving indices {1, 2}. Position 9 wants 10, nothing is longer, and the longest, 8, gives
    // {3}.
    int longer = INT_MAX;
    for (int t : turns)
        if (t > capped) {
            haveLonger = true;
            longer = std::min(longer, t);
        }
    const int pick = haveLonger ? longer : *std::max_element(turns.begin(), turns.end());
    for (std::size_t i = 0; i < turns.size(); ++i)
        if (turns[i] == pick) pool.push_back(static_cast<int>(i));
    return pool;
}

// Keeps the pointer and not a copy, so the record must outlive its use here. A null record or one
// without moves starts out stopped, but not exhausted.
void RecordCursor::reset(const PuzzleRecord* r) {
    record = r;
    next = 0;
    exhausted = false;
    stopped = r == nullptr || r->recordedMoves.empty();
}

// Call it after followPlayerMove has taken red's move. On false, `from` and `to` are left
// untouched; `exhausted` then tells a line played to its end from one that was left.
bool RecordCursor::nextReply(Square& from, Square& to) {
    if (stopped || !record) return false;
    if (next >= record->recordedMoves.size()) {
        stopped = true;
        exhausted = true;
        return false;
    }
    const RecordedMove& m = record->recordedMoves[next];
    // A red move next in the line means play and record are out of step, so the cursor stops until
    // the next reset.
    if (m.side != kBlack) {
        stopped = true;
        return false;
    }
    from = Square{m.fromFile, m.fromRank};
    to = Square{m.toFile, m.toRank};
    ++next;
    return true;
}

// For a line of red, black, red: the first call moves next to 1, nextReply gives black's move and
// makes it 2, the second call makes it 3, and the following nextReply finds the end and sets
// `exhausted`. A player move that differs in either square stops the cursor for good.
void RecordCursor::followPlayerMove(Square from, Square to) {
    if (stopped || !record) return;
    if (next >= record->recordedMoves.size()) {
        stopped = true;
        exhausted = true;
        return;
    }
    const RecordedMove& m = record->recordedMoves[next];
    if (m.side == kRed && from == Square{m.fromFile, m.fromRank} && to == Square{m.toFile, m.toRank})
        ++next;
    else
        stopped = true;
}

// The loop variable is unsigned so that UTF-8 bytes above 0x7F hash alike whether char is signed
// or not. The product wraps modulo 2^64 by design. Solved marks are stored under ids made from
// this value, so a change here would orphan them.
std::uint64_t fnv1a64(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string puzzleKey(int kind, const std::string& seriesName, const std::string& gameNameOrHashNumber,
                      const std::string& fen) {
    // A solvable puzzle is known by its position alone, so renaming or renumbering it keeps its
    // mark, and two rows with the same FEN share one. A checkmate puzzle also depends on its
    // series and name.
    const std::string key =
        kind == kCheckmateList ? "c|" + seriesName + "|" + gameNameOrHashNumber + "|" + fen : "s|" + fen;
    const std::uint64_t h = fnv1a64(key);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    // Highest digit first: i = 0 shifts by 60 and i = 15 by 0. Leading zeros stay, which gives the
    // fixed 16 lower-case digits that the progress file's recovery looks for.
    for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(i)] = kHex[(h >> (60 - 4 * i)) & 0xF];
    return out;
}

std::string puzzleKey(int kind, const PuzzleRecord& record) {
    std::string game = record.gameName;
    // A nameless game numbered 12 is keyed as "#12", so for such a checkmate row a new number
    // means a new id.
    if (game.empty()) game.append("#").append(std::to_string(record.number));
    return puzzleKey(kind, record.seriesName, game, record.fen);
}

}  // namespace xiangqi
