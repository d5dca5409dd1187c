/*
 * Holds the rules as functions on a Board that carries its own random state, so one seed and one
 * list of moves give the same game again. newBoard() deals the start and slide() makes a whole
 * move: it merges, scores, spawns a tile and settles whether the game is over. Callers can try a
 * move on a copied Board.
 */
#include "games/arcade/year5000/year5000_rules.h"

namespace year5000 {
namespace {

// A xorshift step. Zero maps to zero, so the state must start non-zero; from there it cannot reach
// zero.
std::uint32_t step(std::uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// The cells of line k in the order tiles travel toward the edge.
std::array<int, 4> lineCells(int direction, int k) {
    switch (direction) {
    case Up: return {k, k + 4, k + 8, k + 12};
    case Right: return {4 * k + 3, 4 * k + 2, 4 * k + 1, 4 * k};
    case Down: return {k + 12, k + 8, k + 4, k};
    default: return {4 * k, 4 * k + 1, 4 * k + 2, 4 * k + 3};
    }
}

}  // namespace

// Seed 0 is replaced because spawnTile() would draw the same zero from it for ever.
Board newBoard(std::uint32_t seed) {
    Board b;
    b.rngState = seed ? seed : 0x9e3779b9u;
    spawnTile(b);
    spawnTile(b);
    return b;
}

// Takes two draws, the first for the cell and the second for the value. With cells 3, 7 and 12
// empty and a first draw of 10, 10 % 3 = 1 picks cell 7. A full board returns before the random
// state moves.
int spawnTile(Board& board) {
    std::vector<int> empty;
    for (int i = 0; i < 16; ++i)
        if (board.cells[i] == 0) empty.push_back(i);
    if (empty.empty()) return -1;
    const std::uint32_t x1 = step(board.rngState);
    const std::uint32_t x2 = step(x1);
    board.rngState = x2;
    const int cell = empty[x1 % static_cast<std::uint32_t>(empty.size())];
    board.cells[cell] = x2 % 10 == 0 ? 2 : 1;
    return cell;
}

MoveResult slide(Board& board, int direction) {
    MoveResult r;
    if (board.over) {
        r.over = true;
        return r;
    }
    bool changed = false;
    std::array<int, 16> next = board.cells;
    // Lines are read from the old cells and written to next, so the comparison below sees the
    // position before the move.
    for (int k = 0; k < 4; ++k) {
        const std::array<int, 4> cells = lineCells(direction, k);
        std::vector<int> values;
        for (int c : cells)
            if (board.cells[c] != 0) values.push_back(board.cells[c]);
        std::vector<int> out;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Skipping the partner keeps a merged tile from merging again in the same move: 1 1 2
            // becomes 2 2, and 1 1 1 1 becomes 2 2 with a gain of 4. Two 2048 tiles stay apart.
            if (i + 1 < values.size() && values[i] == values[i + 1] && values[i] * 2 <= kMaxValue) {
                out.push_back(values[i] * 2);
                r.gained += values[i] * 2;
                ++r.merges;
                ++i;
            } else {
                out.push_back(values[i]);
            }
        }
        for (int i = 0; i < 4; ++i) {
            const int v = i < static_cast<int>(out.size()) ? out[i] : 0;
            if (next[cells[i]] != v) changed = true;
            next[cells[i]] = v;
        }
    }
    if (!changed) {
        r.gained = 0;
        r.merges = 0;
        r.over = board.over;
        return r;
    }
    board.cells = next;
    board.score += r.gained;
    board.moves += 1;
    if (maxTile(board) >= kMaxValue) {
        // Read before the flag is set, so it is true for the first 2048 of a board and false
        // afterwards.
        r.reachedNow = !board.reached;
        board.reached = true;
    }
    if (!board.over && !canMove(board)) board.over = true;
    spawnTile(board);
    // Tested after the spawn, since the new tile may fill the last gap and leave no equal
    // neighbours.
    if (!canMove(board)) board.over = true;
    r.moved = true;
    r.over = board.over;
    return r;
}

// Looking right and down covers each neighbouring pair once. The i % 4 test keeps cell 3 from
// being paired with cell 4 on the next row.
bool canMove(const Board& board) {
    for (int i = 0; i < 16; ++i) {
        const int v = board.cells[i];
        if (v == 0) return true;
        if (v * 2 > kMaxValue) continue;
        if (i % 4 < 3 && board.cells[i + 1] == v) return true;
        if (i < 12 && board.cells[i + 4] == v) return true;
    }
    return false;
}

int maxTile(const Board& board) {
    int m = 0;
    for (int v : board.cells) m = v > m ? v : m;
    return m;
}

int tileLevel(int value) {
    // value & (value - 1) clears the lowest set bit, so it is zero for powers of two: 8 & 7 = 0,
    // but 6 & 5 = 4, which gives -1.
    if (value <= 0 || (value & (value - 1)) != 0) return -1;
    int level = 0;
    while (value > 1) {
        value >>= 1;
        ++level;
    }
    return level;
}

std::string eraName(int value) {
    static const char* const kNames[12] = {"夏", "商", "周", "秦", "汉", "晋", "隋", "唐", "宋", "元", "明", "清"};
    const int level = tileLevel(value);
    return level >= 0 && level < 12 ? kNames[level] : "";
}

// "a;;b" gives "a", "" and "b"; an empty text gives one empty piece.
std::vector<std::string> splitText(const std::string& text, char separator) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == separator)
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

}  // namespace year5000
