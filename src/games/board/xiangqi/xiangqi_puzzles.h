#pragma once
// The xiangqi puzzle lists: tab-separated files of positions with their
// recorded winning lines, the choice of a checkmate puzzle for a route
// position, the cursor that follows a recorded line during play, and the id
// of a puzzle in the lab's progress file.
//
// A list is UTF-8, or UTF-16 little-endian when it starts with FF FE. Blank
// lines are ignored; the first other line is the header, whose cells name the
// columns (序号 and FEN required; 系列名, 局名, 结果, 着数, 回合数, 完整着法
// optional, in any order). Only rows numbered above 0, won by red ("红胜")
// and with red to move are kept; a recorded line is cut at its first move
// that cannot be played.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "games/board/xiangqi/xiangqi_board.h"

namespace xiangqi {

// The two lists, by kind.
inline constexpr int kSolvableList = 0;   // minigame/solvable_moves.tsv
inline constexpr int kCheckmateList = 1;  // minigame/cbl_checkmate_puzzles.tsv

struct RecordedMove {
    std::int32_t fromFile = 0;
    std::int32_t fromRank = 0;
    std::int32_t toFile = 0;
    std::int32_t toRank = 0;
    std::int32_t side = 0;  // the side to move before it: 0 red, 1 black
};

struct PuzzleRecord {
    std::int32_t number = 0;
    std::string seriesName;
    std::string gameName;
    std::string result;
    std::string fen;
    std::int32_t moveCount = 0;
    std::int32_t turns = 0;
    std::vector<RecordedMove> recordedMoves;  // the playable prefix of the line
    // -1 when the whole line was usable (or empty); else the index where it
    // was cut (0 when the position itself did not load).
    std::int32_t firstBadMove = -1;
};

// Follows a record's line while the game is played: black's recorded replies
// are offered as long as the player (red) keeps to the line.
struct RecordCursor {
    const PuzzleRecord* record = nullptr;
    unsigned next = 0;
    bool stopped = true;     // the line is no longer followed
    bool exhausted = false;  // the line was played to its end

    void reset(const PuzzleRecord* r);
    // Black's next recorded move, when the line goes on with one.
    bool nextReply(Square& from, Square& to);
    // After each of red's moves: keeps following only when it was the recorded one.
    void followPlayerMove(Square from, Square to);
};

// Rows of a list that were damaged: dropped because the number is no
// number, the position cannot be played or the bytes are not UTF-8; kept
// with fewer cells than the header (read as empty) or with a recorded line
// cut short (an unusable move, or fewer moves than its 着数).
struct TsvDamage {
    int rows = 0;
    int firstLine = 0;  // the first damaged row's line number in the file, from 1
    // The CRC-32 of the file's bytes as read: a list whose rows all read
    // well may still not be the list that was shipped (cut right after a
    // line, a row renumbered, text added after a position).
    std::uint32_t crc32 = 0;
};

// What a list must be for solved marks to be pruned against it: its number
// of loaded rows and the CRC-32 of its bytes, which the data carries for each
// list in kListSumsFile.
struct ListSum {
    int rows = 0;
    std::uint32_t crc32 = 0;
    bool operator==(const ListSum&) const = default;
};
inline constexpr const char* kListSumsFile = "minigame/xiangqi_puzzle_lists.json";

// Reads the sums, by list file ("minigame/solvable_moves.tsv"), from
// {"lists": {"<list file>": {"rows": n, "crc32": "<8 hex digits>"}}}. False,
// with `error` (when given) naming the file and the first refused field.
bool loadListSums(const std::string& path, std::map<std::string, ListSum>& out, std::string* error);

// Reads a list. On failure `error` (when given) holds "读不到 <path>",
// "表头缺少「序号」或「FEN」列：<path>" or "空文件：<path>" and the result is
// empty. Rows numbered 0 or less, of another result or of black to move are
// skipped; damaged rows are counted in `damage` (when given).
std::vector<PuzzleRecord> loadPuzzleTsv(const std::string& path, std::string* error,
                                        TsvDamage* damage = nullptr);

// Whether a puzzle position can be played: a placement the board reads, red
// or black to move, one king per side inside its palace, and no more pieces
// of a kind than a side owns. `why` (when given) names the first fault.
bool checkPuzzleFen(const std::string& fen, std::string* why = nullptr);

// Index of the first cell equal to `name` after trimming, -1 when none.
int findTsvColumn(const std::vector<std::string>& header, const std::string& name);
// A leading decimal number with optional sign (trailing text ignored); 0 for
// an empty text or no digits. Values beyond the int range saturate.
int parseTsvInt(const std::string& text);
std::vector<std::string> splitTabs(const std::string& text);
std::vector<std::string> splitWords(const std::string& text);
std::string trimBlanks(const std::string& text);
std::string utf16leToUtf8(const std::string& bytes);

// The checkmate records suited to route position `position`, by their turn
// counts: those of exactly position + 1 turns (26 or more beyond 26), else
// the next longer count present, else the longest. Ascending indices.
std::vector<int> selectPoolByTurns(const std::vector<int>& turns, int position);

// 64-bit FNV-1a of the bytes of `text`.
std::uint64_t fnv1a64(const std::string& text);
// A puzzle's id in the progress file: 16 lower-case hex digits of the FNV-1a
// hash of its key text, "c|series|game|fen" for the checkmate list (the game
// name, or "#" and the record number when it has none) and "s|fen" for the
// solvable list (where the names play no part).
std::string puzzleKey(int kind, const std::string& seriesName, const std::string& gameNameOrHashNumber,
                      const std::string& fen);
// The same for a loaded record, supplying "#<number>" for a missing game name.
std::string puzzleKey(int kind, const PuzzleRecord& record);

}  // namespace xiangqi
