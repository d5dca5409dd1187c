/*
 * Holds the rules of a doushouqi game: setup, move lists, captures, repetition events and the test
 * for a winner. Moves are listed from board and terrain alone, with canCapture deciding who takes
 * whom. applyMove ties the parts together: it checks the move against pieceMoves, asks
 * checkRuleEvent about the side's earlier moves, then updates board, history and repetition count.
 * Events are reported to the caller and do not block the move. applyMove does not look for a
 * winner, so that is a separate call to winner.
 */
#include "games/board/doushouqi/doushouqi.h"

#include <algorithm>

namespace doushouqi {

// clang-format off
const std::array<std::uint8_t, kCells> kTerrain = {
    0, 0, 3, 5, 3, 0, 0,
    0, 0, 0, 3, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0,
    0, 1, 1, 0, 1, 1, 0,
    0, 1, 1, 0, 1, 1, 0,
    0, 1, 1, 0, 1, 1, 0,
    0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 2, 0, 0, 0,
    0, 0, 2, 4, 2, 0, 0,
};
// clang-format on

namespace {

// Rows count from side 2's edge, as in kTerrain, so row 8 is side 1's home row.
struct SetupEntry {
    std::uint8_t kind, owner, row, column;
};

// Side 2 from the lion on, then side 1 from the elephant on.
constexpr std::array<SetupEntry, 16> kSetup = {{
    {kLion, 2, 0, 0},     {kTiger, 2, 0, 6},    {kDog, 2, 1, 1},      {kCat, 2, 1, 5},
    {kRat, 2, 2, 0},      {kLeopard, 2, 2, 2},  {kWolf, 2, 2, 4},     {kElephant, 2, 2, 6},
    {kElephant, 1, 6, 0}, {kWolf, 1, 6, 2},     {kLeopard, 1, 6, 4},  {kRat, 1, 6, 6},
    {kCat, 1, 7, 1},      {kDog, 1, 7, 5},      {kTiger, 1, 8, 0},    {kLion, 1, 8, 6},
}};



// A piece's rank where it stands: nothing left in the enemy's trap.
int effectiveRank(std::uint8_t piece, int row, int column) {
    // Rank 0 makes the comparison in canCapture succeed for whatever rank attacks. It applies to
    // an attacker as well, which loses its own rank while it stands in the enemy's trap.
    if (terrainAt(row, column) == enemyTrapOf(ownerOf(piece))) return 0;
    return rankOf(kindOf(piece));
}

std::uint64_t rotl1(std::uint64_t x) { return x << 1 | x >> 63; }

}  // namespace

std::size_t PositionKeyHash::operator()(const PositionKey& key) const {
    // The rotation keeps the two words apart: with a plain xor, two positions with the words
    // swapped would collide. The shifts and the multiplication then spread the bits for the hash
    // table.
    std::uint64_t x = rotl1(key.word1) ^ key.word0;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return static_cast<std::size_t>(x);
}

State::State() { reset(); }

void State::reset() {
    board.fill(0);
    for (const SetupEntry& e : kSetup)
        board[static_cast<std::size_t>(cellIndex(e.row, e.column))] = pieceByte(e.owner, e.kind);
    for (auto& h : history) h.clear();
    repetitionCounts.clear();
    sideToMove = 1;
    // The starting position counts as its own first occurrence, so coming back to it twice makes
    // three.
    repetitionCounts[positionKey(board, 1)] = 1;
}

bool canCapture(std::uint8_t attacker, int attackerRow, int attackerColumn, std::uint8_t target, int targetRow,
                int targetColumn) {
    if (attacker == 0 || target == 0 || ownerOf(attacker) == ownerOf(target)) return false;
    const bool attackerWet = terrainAt(attackerRow, attackerColumn) == kWater;
    const bool targetWet = terrainAt(targetRow, targetColumn) == kWater;
    // Water is settled before anything else: a capture there needs two rats, both in the water. A
    // rat can therefore not take an elephant on the bank from the river, nor be taken in the river
    // from land.
    if (attackerWet || targetWet)
        return attackerWet && targetWet && kindOf(attacker) == kRat && kindOf(target) == kRat;
    // The rat and elephant pair is decided before ranks are compared, so traps play no part in it.
    if (kindOf(attacker) == kRat && kindOf(target) == kElephant) return true;
    if (kindOf(attacker) == kElephant && kindOf(target) == kRat) return false;
    // Equal ranks capture each other, so whoever moves first takes.
    return effectiveRank(attacker, attackerRow, attackerColumn) >= effectiveRank(target, targetRow, targetColumn);
}

bool canCaptureAt(const Board& board, int attackerRow, int attackerColumn, int targetRow, int targetColumn) {
    if (!onBoard(attackerRow, attackerColumn) || !onBoard(targetRow, targetColumn)) return false;
    return canCapture(pieceAt(board, attackerRow, attackerColumn), attackerRow, attackerColumn,
                      pieceAt(board, targetRow, targetColumn), targetRow, targetColumn);
}

namespace {

// A piece's moves appended to `out`: the search lists every side's moves at
// every node, so without a list per piece.
void appendPieceMoves(const Board& board, int row, int column, std::vector<Move>& out) {
    if (!onBoard(row, column)) return;
    const std::uint8_t piece = pieceAt(board, row, column);
    if (piece == 0) return;
    const int owner = ownerOf(piece);
    const int kind = kindOf(piece);
    for (int d = 0; d < 4; ++d) {
        const int r = row + kDirRow[d], c = column + kDirColumn[d];
        if (!onBoard(r, c)) continue;
        const std::uint8_t t = terrainAt(r, c);
        // A side may not enter its own den. Lions and tigers are turned away from water here and
        // get their jumps below, so no move is listed twice.
        if (t == ownDenOf(owner) || (t == kWater && kind != kRat)) continue;
        const std::uint8_t occupant = pieceAt(board, r, c);
        if (occupant != 0 && (ownerOf(occupant) == owner || !canCapture(piece, row, column, occupant, r, c))) continue;
        out.push_back(Move::of(row, column, r, c));
    }
    if (kind != kLion && kind != kTiger) return;
    for (int d = 0; d < 4; ++d) {
        int r = row + kDirRow[d], c = column + kDirColumn[d];
        // A jump needs water right next to the piece and runs straight across it to the first dry
        // cell. From row 2, column 1 downwards it crosses rows 3 to 5 and lands on row 6; from row
        // 3, column 0 to the right it crosses columns 1 and 2 and lands on column 3. A rat of
        // either side on the way blocks it.
        if (!onBoard(r, c) || terrainAt(r, c) != kWater) continue;
        bool blocked = false;
        while (onBoard(r, c) && terrainAt(r, c) == kWater) {
            if (pieceAt(board, r, c) != 0) {  // only a rat can be in the water
                blocked = true;
                break;
            }
            r += kDirRow[d];
            c += kDirColumn[d];
        }
        if (blocked || !onBoard(r, c)) continue;
        if (terrainAt(r, c) == ownDenOf(owner)) continue;
        const std::uint8_t occupant = pieceAt(board, r, c);
        // The landing cell follows the same capture rules as a step, judged from the cell where
        // the jump began.
        if (occupant != 0 && (ownerOf(occupant) == owner || !canCaptureAt(board, row, column, r, c))) continue;
        out.push_back(Move::of(row, column, r, c));
    }
}

}  // namespace

std::vector<Move> pieceMoves(const Board& board, int row, int column) {
    std::vector<Move> out;
    appendPieceMoves(board, row, column, out);
    return out;
}

std::vector<Move> allMoves(const Board& board, int side) {
    std::vector<Move> out;
    out.reserve(48);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const std::uint8_t piece = pieceAt(board, row, column);
            if (piece == 0 || ownerOf(piece) != side) continue;
            appendPieceMoves(board, row, column, out);
        }
    return out;
}

// Uses the enemy's full move list, so jumps, water and traps count. An empty or outside cell gives
// false.
bool isAttacked(const Board& board, int row, int column) {
    if (!onBoard(row, column)) return false;
    const std::uint8_t piece = pieceAt(board, row, column);
    if (piece == 0) return false;
    const int enemy = ownerOf(piece) == 1 ? 2 : 1;
    for (const Move& m : allMoves(board, enemy))
        if (m.toRow == row && m.toColumn == column) return true;
    return false;
}

// Packs the position exactly: 6 bits per kind hold its cell, 0 to 62, with 63 for a missing piece,
// and each side fills 48 bits of its own word. Side 1's kind 3 on cell 10 adds 10 << 12 = 40960 to
// word0. This relies on a side having at most one piece of each kind.
PositionKey positionKey(const Board& board, int sideToMove) {
    std::uint64_t position[3][9];
    for (auto& owner : position)
        for (auto& cell : owner) cell = 63;
    for (int i = 0; i < kCells; ++i) {
        const std::uint8_t piece = board[static_cast<std::size_t>(i)];
        if (piece == 0) continue;
        const int owner = ownerOf(piece), kind = kindOf(piece);
        if (owner < 1 || owner > 2 || kind < 1 || kind > 8) continue;
        position[owner][kind] = static_cast<std::uint64_t>(i);
    }
    PositionKey key;
    for (int k = 1; k <= 8; ++k) {
        key.word0 += position[1][k] << (6 * (k - 1));
        key.word1 += position[2][k] << (6 * (k - 1));
    }
    // Bit 48 is the first one above the eight 6-bit fields, so the same board with the other side
    // to move is a different key.
    if (sideToMove == 2) key.word1 |= std::uint64_t{1} << 48;
    return key;
}

// Expects the moving side's own history and the board before the move: isAttacked looks at the
// piece on its from cell, and the new move must not be in the history yet.
RuleEvent checkRuleEvent(const std::vector<HistoryEntry>& history, const Board& board, int pieceId, int kind,
                         int fromRow, int fromColumn, int toRow, int toColumn) {
    RuleEvent none;
    const std::size_t n = history.size();
    // True if the last len entries all belong to this piece and none ended in a trap. Callers
    // check n >= len first, as n - len would wrap around otherwise.
    const auto samePieceWindow = [&](std::size_t len) {
        bool quiet = true;
        for (std::size_t i = n - len; i < n; ++i) {
            if (history[i].pieceId != pieceId) return false;
            if (history[i].toTrap) quiet = false;
        }
        return quiet;
    };
    const auto event = [&](std::uint8_t type) {
        return RuleEvent{type, static_cast<std::uint8_t>(kind), toRow, toColumn};
    };
    const int dest = onBoard(toRow, toColumn) ? cellIndex(toRow, toColumn) : -1;
    if (n >= 17) {
        if (samePieceWindow(17)) {
            std::array<bool, kCells> visited{};
            const HistoryEntry& oldest = history[n - 17];
            visited[static_cast<std::size_t>(cellIndex(oldest.fromRow, oldest.fromColumn))] = true;
            for (std::size_t i = n - 17; i < n; ++i)
                visited[static_cast<std::size_t>(cellIndex(history[i].toRow, history[i].toColumn))] = true;
            const auto distinct = std::count(visited.begin(), visited.end(), true);
            // The 17 earlier moves, with the cell where the oldest began, touched at most 5 cells,
            // and this move goes to one of them again. It is tested before the shorter rule and
            // applies to an attacked piece too.
            if (distinct <= 5 && dest >= 0 && visited[static_cast<std::size_t>(dest)]) return event(kRule17of5);
        }
    }
    if (n >= 7 && samePieceWindow(7)) {
        int hits = 0;
        for (std::size_t i = n - 7; i < n; ++i) hits += history[i].toRow == toRow && history[i].toColumn == toColumn;
        // A piece going to and fro between A and B, with 7 moves ending B A B A B A B, has reached
        // A three times, so the next step to A reports the event. A trap as destination or a
        // threat to the piece where it stands prevents it.
        if (hits >= 3 && dest >= 0 && !isTrap(kTerrain[static_cast<std::size_t>(dest)]) &&
            !isAttacked(board, fromRow, fromColumn))
            return event(kRule7of3);
    }
    return none;
}

// On false the state is untouched and *event, if given, is reset. side is checked against the
// piece's owner, while state.sideToMove is only written here, so the caller keeps the turns.
bool applyMove(State& state, int side, Move move, RuleEvent* event) {
    if (event) *event = RuleEvent{};
    if (move.fromRow >= kRows || move.toRow >= kRows || move.fromColumn >= kColumns || move.toColumn >= kColumns)
        return false;
    if (side != 1 && side != 2) return false;
    const std::uint8_t piece = pieceAt(state.board, move.fromRow, move.fromColumn);
    if (piece == 0 || ownerOf(piece) != side) return false;
    const std::vector<Move> legal = pieceMoves(state.board, move.fromRow, move.fromColumn);
    if (std::find(legal.begin(), legal.end(), move) == legal.end()) return false;

    const int kind = kindOf(piece);
    const int id = pieceId(side, kind);
    // Has to come before the board and history change, since it judges the move from the position
    // it starts in.
    RuleEvent rule = checkRuleEvent(state.history[static_cast<std::size_t>(side)], state.board, id, kind,
                                    move.fromRow, move.fromColumn, move.toRow, move.toColumn);
    // A captured piece needs no further step: overwriting its cell removes it.
    state.board[static_cast<std::size_t>(cellIndex(move.toRow, move.toColumn))] = piece;
    state.board[static_cast<std::size_t>(cellIndex(move.fromRow, move.fromColumn))] = 0;
    state.history[static_cast<std::size_t>(side)].push_back(
        HistoryEntry{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(kind), move.fromRow, move.fromColumn,
                     move.toRow, move.toColumn,
                     static_cast<std::uint8_t>(isTrap(terrainAt(move.toRow, move.toColumn)) ? 1 : 0)});
    state.sideToMove = static_cast<std::uint8_t>(side == 1 ? 2 : 1);
    // Counted with the new side to move, in the same form as the entry made by reset. The count
    // rises even when another event is reported; that event takes precedence over the third
    // repetition.
    const std::int32_t count = ++state.repetitionCounts[positionKey(state.board, state.sideToMove)];
    if (rule.type == kNoEvent && count >= 3)
        rule = RuleEvent{kThirdRepetition, static_cast<std::uint8_t>(kind), move.toRow, move.toColumn};
    if (event) *event = rule;
    return true;
}

// A piece in the enemy's den decides at once, before the count of sides. Otherwise a side without
// pieces has lost, and 0 means the game goes on, even if a side has no move.
int winner(const Board& board) {
    bool side1 = false, side2 = false;
    for (int i = 0; i < kCells; ++i) {
        const std::uint8_t piece = board[static_cast<std::size_t>(i)];
        if (piece == 0) continue;
        const int owner = ownerOf(piece);
        if (owner == 1 && kTerrain[static_cast<std::size_t>(i)] == kDen2) return 1;
        if (owner == 2 && kTerrain[static_cast<std::size_t>(i)] == kDen1) return 2;
        side1 = side1 || owner == 1;
        side2 = side2 || owner == 2;
    }
    if (!side1) return 2;
    if (!side2) return 1;
    return 0;
}

}  // namespace doushouqi
