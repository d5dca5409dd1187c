#pragma once
// Animal chess (DouShouQi) rules: a 7-column by 9-row board with two lakes,
// three traps and a den per side, eight animals a side. Plain records and
// free functions; nothing here draws, reads files or decides who wins a rule
// breach: applyMove reports it and the caller decides.
//
// Rows run 0..8 from the top, columns 0..6 from the left; a cell index is
// row * 7 + column. Side 1 (red, the player) starts at the bottom and moves
// first; side 2 (black, the computer) at the top. A cell byte is 0 when empty,
// else owner * 16 + kind.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace doushouqi {

inline constexpr int kRows = 9;
inline constexpr int kColumns = 7;
inline constexpr int kCells = kRows * kColumns;

using Board = std::array<std::uint8_t, kCells>;

enum Terrain : std::uint8_t { kLand = 0, kWater = 1, kTrap1 = 2, kTrap2 = 3, kDen1 = 4, kDen2 = 5 };

enum Kind : std::uint8_t {
    kEmptyKind = 0,
    kRat = 1,
    kCat = 2,
    kDog = 3,
    kWolf = 4,
    kLeopard = 5,
    kTiger = 6,
    kLion = 7,
    kElephant = 8,
};

// The fixed terrain, row 0 first.
extern const std::array<std::uint8_t, kCells> kTerrain;

inline bool onBoard(int row, int column) { return row >= 0 && row < kRows && column >= 0 && column < kColumns; }
inline int cellIndex(int row, int column) { return row * kColumns + column; }
inline std::uint8_t terrainAt(int row, int column) { return kTerrain[static_cast<std::size_t>(cellIndex(row, column))]; }
inline std::uint8_t pieceAt(const Board& board, int row, int column) {
    return board[static_cast<std::size_t>(cellIndex(row, column))];
}
inline int ownerOf(std::uint8_t piece) { return piece >> 4; }
inline int kindOf(std::uint8_t piece) { return piece & 0x0F; }
inline std::uint8_t pieceByte(int owner, int kind) { return static_cast<std::uint8_t>(owner * 16 + kind); }
// The rank of a kind; equal to the kind, 0 for none.
inline int rankOf(int kind) { return kind >= 1 && kind <= 8 ? kind : 0; }
// A piece's id: owner * 9 + kind (10..17 for side 1, 19..26 for side 2).
inline int pieceId(int owner, int kind) { return owner * 9 + kind; }
inline constexpr int kDirRow[4] = {-1, 1, 0, 0};  // up, down, left, right
inline constexpr int kDirColumn[4] = {0, 0, -1, 1};
inline bool isTrap(std::uint8_t terrain) { return terrain == kTrap1 || terrain == kTrap2; }
// The trap code that weakens a piece of `owner`: the other side's trap.
inline std::uint8_t enemyTrapOf(int owner) { return owner == 1 ? kTrap2 : kTrap1; }
inline std::uint8_t ownDenOf(int owner) { return owner == 1 ? kDen1 : kDen2; }

// One move, exchanged as a 32-bit value with fromRow in the lowest byte.
struct Move {
    std::uint8_t fromRow = 0;
    std::uint8_t fromColumn = 0;
    std::uint8_t toRow = 0;
    std::uint8_t toColumn = 0;

    bool operator==(const Move&) const = default;
    std::uint32_t value() const {
        return static_cast<std::uint32_t>(fromRow) | static_cast<std::uint32_t>(fromColumn) << 8 |
               static_cast<std::uint32_t>(toRow) << 16 | static_cast<std::uint32_t>(toColumn) << 24;
    }
    static Move fromValue(std::uint32_t v) {
        return Move{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8 & 0xFF),
                    static_cast<std::uint8_t>(v >> 16 & 0xFF), static_cast<std::uint8_t>(v >> 24 & 0xFF)};
    }
    static Move of(int fr, int fc, int tr, int tc) {
        return Move{static_cast<std::uint8_t>(fr), static_cast<std::uint8_t>(fc), static_cast<std::uint8_t>(tr),
                    static_cast<std::uint8_t>(tc)};
    }
};

struct HistoryEntry {
    std::uint8_t pieceId = 0;
    std::uint8_t kind = 0;
    std::uint8_t fromRow = 0;
    std::uint8_t fromColumn = 0;
    std::uint8_t toRow = 0;
    std::uint8_t toColumn = 0;
    std::uint8_t toTrap = 0;  // 1 when the destination is a trap of either side
};

// The placement and the side to move, exactly: six bits per piece's cell (63
// when captured), side 1's pieces in word 0, side 2's in word 1, bit 48 of
// word 1 set when side 2 is to move.
struct PositionKey {
    std::uint64_t word0 = 0;
    std::uint64_t word1 = 0;
    bool operator==(const PositionKey&) const = default;
};

struct PositionKeyHash {
    std::size_t operator()(const PositionKey& key) const;
};

enum RuleEventType : std::uint8_t { kNoEvent = 0, kRule17of5 = 1, kRule7of3 = 2, kThirdRepetition = 3 };

// A rule the move broke: its type, the moving piece's kind and the move's
// destination.
struct RuleEvent {
    std::uint8_t type = kNoEvent;
    std::uint8_t kind = 0;
    std::int32_t row = 0;
    std::int32_t column = 0;
};

struct State {
    Board board{};
    // Each side's moves in the order played, indexed by side (index 0 unused).
    std::array<std::vector<HistoryEntry>, 3> history;
    // How often each position (with its side to move) occurred in this game.
    std::unordered_map<PositionKey, std::int32_t, PositionKeyHash> repetitionCounts;
    std::uint8_t sideToMove = 1;

    State();
    // A new game: the opening position, empty histories, side 1 to move, and
    // the opening position counted once.
    void reset();
};

// The moves of the piece on (row, column): steps up, down, left, right, then
// the lion's and tiger's leaps over a lake in the same order. Empty for an
// empty cell or a cell off the board.
std::vector<Move> pieceMoves(const Board& board, int row, int column);
// Every move of `side`, cells scanned in index order.
std::vector<Move> allMoves(const Board& board, int side);
bool canCapture(std::uint8_t attacker, int attackerRow, int attackerColumn, std::uint8_t target, int targetRow,
                int targetColumn);
bool canCaptureAt(const Board& board, int attackerRow, int attackerColumn, int targetRow, int targetColumn);
// Whether some piece of the other owner has a move onto this occupied cell.
bool isAttacked(const Board& board, int row, int column);
PositionKey positionKey(const Board& board, int sideToMove);
// The 17-5 or 7-3 rule event the move would trigger, from the mover's own
// history; read before the move is made.
RuleEvent checkRuleEvent(const std::vector<HistoryEntry>& history, const Board& board, int pieceId, int kind,
                         int fromRow, int fromColumn, int toRow, int toColumn);
// Plays a move for `side`. False, with the state unchanged, when the move is
// off the board, not the side's piece or not among its moves. A broken rule
// does not refuse the move: it is played and reported through `event`.
bool applyMove(State& state, int side, Move move, RuleEvent* event = nullptr);
// 0 while the game goes on, else the side that reached the enemy den or took
// every enemy piece. A side without moves is the caller's test.
int winner(const Board& board);

}  // namespace doushouqi
