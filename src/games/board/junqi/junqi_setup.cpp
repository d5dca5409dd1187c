// Getting the pieces onto the board: random layouts of one half, the
// player's own arrangement and the face-down deal of the flip game.
#include "games/board/junqi/junqi.h"

namespace junqi {
namespace {

// Walks from the last item down and swaps each with one drawn from the items at or before it. A
// list of one item or none draws no random number.
template <typename T>
void shuffle(std::vector<T>& list, core::CountedRng& rng) {
    for (std::size_t j = list.size(); j-- > 1;) {
        const std::size_t k = rng.below(static_cast<std::uint32_t>(j + 1));
        std::swap(list[j], list[k]);
    }
}

// Every kind but the flag, each as often as one side has it.
std::vector<int> kindsWithoutFlag() {
    std::vector<int> out;
    for (std::uint8_t k : kindOrder())
        if (k != kFlag)
            for (int n = 0; n < kindCount(k); ++n) out.push_back(k);
    return out;
}

bool inHalf(int row, int side) { return side == 1 ? row >= 6 : row <= 5; }

}  // namespace

// Refills one half and leaves the other as it was. Side 1 has its front row at 6 and its back row
// at 11, side 2 at 5 and 0, and the camps of the half end up empty.
void State::randomLayout(int side, core::CountedRng& rng) {
    for (const CellPos& c : allCells())
        if (inHalf(c.first, side)) cells[static_cast<std::size_t>(c.first * kCols + c.second)] = -1;
    const int back = side == 1 ? 11 : 0;
    const int front = side == 1 ? 6 : 5;
    const std::uint32_t u = rng.below(0);
    // The flag must be seated before the open cells are gathered: that list takes only cells still
    // empty, and the shuffled kinds leave the flag out.
    place(addPiece(kFlag, side), back, (u % 2 == 0) ? 1 : 3);

    std::vector<int> kinds = kindsWithoutFlag();
    shuffle(kinds, rng);
    std::vector<CellPos> open, behind;
    for (const CellPos& c : allCells())
        if (inHalf(c.first, side) && !isCamp(c.first, c.second) && pieceAt(c.first, c.second) < 0) open.push_back(c);
    for (const CellPos& c : open)
        if (c.first != front) behind.push_back(c);
    // Cells behind the front row stand in both lists, in separate orders, so a cell filled through
    // one list can still turn up in the other.
    shuffle(open, rng);
    shuffle(behind, rng);

    std::size_t openAt = 0, behindAt = 0;
    // Looks at the board again to skip cells filled since the list was built. The position stays
    // on the returned cell, so a piece must be placed there before the next call, or the same cell
    // comes back.
    auto nextEmpty = [this](const std::vector<CellPos>& list, std::size_t& at) -> const CellPos* {
        while (at < list.size() && pieceAt(list[at].first, list[at].second) >= 0) ++at;
        return at < list.size() ? &list[at] : nullptr;
    };
    for (int kind : kinds) {
        const CellPos* cell = nullptr;
        // Mines and bombs stay off the front row while there is room behind it.
        if (kind == kMine || kind == kBomb) cell = nextEmpty(behind, behindAt);
        if (!cell) cell = nextEmpty(open, openAt);
        if (!cell) break;  // a half that was not empty: nothing left to fill
        place(addPiece(kind, side), cell->first, cell->second);
    }
}

// Both sides take their cells from one shuffled list, so their pieces lie mixed over the whole
// board, flags included, with only the camps left empty.
void State::dealFlip(core::CountedRng& rng) {
    cells.fill(-1);
    std::vector<int> kinds = kindsWithoutFlag();
    kinds.push_back(kFlag);
    std::vector<CellPos> open;
    for (const CellPos& c : allCells())
        if (!isCamp(c.first, c.second)) open.push_back(c);
    shuffle(open, rng);
    std::size_t at = 0;
    for (int side = 1; side <= 2; ++side) {
        std::vector<int> mine = kinds;
        shuffle(mine, rng);
        for (int kind : mine) {
            const int p = addPiece(kind, side);
            Piece& piece = pieces[static_cast<std::size_t>(p)];
            piece.faceUp = piece.knownTo1 = piece.knownTo2 = false;
            place(p, open[at].first, open[at].second);
            ++at;
        }
    }
    flipMode = true;
    sidesAssigned = false;
}

// Returns the text key of the first rule the grid breaks, or an empty string when it may be
// played. The counts come first, so the later loop meets only kinds 1 to 12 in the lower half.
std::string setupError(const SetupGrid& grid) {
    int placed = 0;
    // Thirteen slots let a kind from 1 to 12 be its own index; slot 0 stays unused.
    std::array<int, 13> counts{};
    for (int i = 0; i < kCells; ++i) {
        const int kind = grid[static_cast<std::size_t>(i)];
        if (kind == 0) continue;
        ++placed;
        // Only the lower half is the player's, and only the real pieces count.
        if (kind > 12 || i / kCols < 6) return "ui.junqi.setup.err.count";
        ++counts[static_cast<std::size_t>(kind)];
    }
    if (placed != kPiecesPerSide) return "ui.junqi.setup.err.count";
    // The right total can hide a wrong mix: one mine too many and one bomb too few pass the check
    // above and fail here.
    for (int k = 1; k <= 12; ++k)
        if (counts[static_cast<std::size_t>(k)] != kindCount(k)) return "ui.junqi.setup.err.count";
    bool flag = false;
    for (int i = 0; i < kCells; ++i) {
        const int kind = grid[static_cast<std::size_t>(i)];
        if (kind == 0) continue;
        const int row = i / kCols, col = i % kCols;
        if (isCamp(row, col)) return "ui.junqi.setup.err.camp";
        if (kind == kFlag && !isHeadquarters(row, col)) return "ui.junqi.setup.err.flag_hq";
        if ((kind == kMine || kind == kBomb) && row == 6) return "ui.junqi.setup.err.front";
        flag = flag || kind == kFlag;
    }
    if (!flag) return "ui.junqi.setup.err.flag_hq";
    return {};
}

SetupGrid randomSetupGrid(core::CountedRng& rng) {
    State fresh;
    fresh.randomLayout(1, rng);
    SetupGrid grid{};
    for (int i = 0; i < kCells; ++i) {
        const int at = fresh.cells[static_cast<std::size_t>(i)];
        // An empty cell is -1 in the state but 0 in the grid, and the grid keeps the kind instead
        // of the piece's index.
        grid[static_cast<std::size_t>(i)] = at < 0 ? 0 : fresh.pieces[static_cast<std::size_t>(at)].kind;
    }
    return grid;
}

// Places whatever the grid holds without checking it, so setupError should have passed the grid
// first.
State startFromGrid(const SetupGrid& grid, core::CountedRng& rng) {
    State s;
    for (int i = 0; i < kCells; ++i) {
        const int kind = grid[static_cast<std::size_t>(i)];
        if (kind != 0) s.place(s.addPiece(kind, 1), i / kCols, i % kCols);
    }
    // Clears and fills rows 0 to 5 only, so the player's pieces below stay put.
    s.randomLayout(2, rng);
    return s;
}

State newFlipGame(core::CountedRng& rng) {
    State s;
    s.dealFlip(rng);
    return s;
}

}  // namespace junqi
