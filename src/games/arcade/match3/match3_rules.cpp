/*
 * Holds the match-3 rules: filling a board, finding and clearing runs, letting gems fall, scoring
 * and judging a level, and choosing the text and colour of each gem kind. playSwap() ties the
 * steps together, repeating find, score, clear and refill until no run is left. Row 0 is the top,
 * and gems fall towards the last row. All chance comes from the generator passed in, so the order
 * of draws is part of the result and reordering loops changes the boards a seed gives.
 */
#include "games/arcade/match3/match3_rules.h"

#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"

#include "rules/records.h"

namespace match3 {
namespace {

// trunc(u * n) mod n of one draw: the index form every shuffle here uses.
int drawIndex(core::CountedRng& rng, int n) {
    // A draw of 0.99 with n = 6 gives 5. The remainder steps bring any other value back into 0 to
    // n - 1, so a draw of exactly 1 would give 0. n must not be 0.
    const int v = static_cast<int>(rng.uniform() * n);
    return ((v % n) + n) % n;
}

void drawBoard(Board& b, core::CountedRng& rng) {
    for (int& cell : b) cell = drawKind(rng);
}

template <typename T>
void shuffleFromEnd(std::vector<T>& v, core::CountedRng& rng) {
    // Each position from the last down to 1 swaps with one at or before it, one draw each, so
    // seven entries take six draws and a list of one takes none.
    for (int i = static_cast<int>(v.size()) - 1; i >= 1; --i) {
        const int j = drawIndex(rng, i + 1);
        std::swap(v[i], v[j]);
    }
}

// The position here is the colour number that colourIndex() returns and chooseFaces() hands out.
const std::array<std::string, kColourNames> kColourNameTexts = {"红", "蓝", "绿", "黄", "紫", "橙", "粉"};

}  // namespace

bool adjacent(const Cell& a, const Cell& b) {
    return onBoard(a.row, a.col) && onBoard(b.row, b.col) &&
           std::abs(a.row - b.row) + std::abs(a.col - b.col) == 1;
}

void swapCells(Board& b, const Cell& a, const Cell& c) { std::swap(at(b, a.row, a.col), at(b, c.row, c.col)); }

int drawKind(core::CountedRng& rng) { return drawIndex(rng, kKinds); }

// Draws whole boards until one has no run but at least one move. After kFillTries failures it
// settles for a plain draw, which may break either rule, so callers cannot count on them.
void fillBoard(Board& b, core::CountedRng& rng) {
    for (int attempt = 0; attempt < kFillTries; ++attempt) {
        drawBoard(b, rng);
        if (findMatches(b).empty() && hasAnyMove(b)) return;
    }
    drawBoard(b, rng);
}

// Lists each cell of every run of three or more once. The marks matter where runs cross: a row and
// a column of three sharing a corner give 5 cells, not 6, and the score follows that count.
std::vector<Cell> findMatches(const Board& b) {
    std::vector<Cell> out;
    std::array<bool, kCells> marked{};
    auto take = [&](int row, int col) {
        if (marked[row * kSize + col]) return;
        marked[row * kSize + col] = true;
        out.push_back({row, col});
    };
    // One line of the board, cell i at toCell(line, i); runs are visited
    // from their far end back.
    auto scan = [&](auto toCell) {
        for (int line = 0; line < kSize; ++line) {
            // Jumps from run to run. For kinds 1 1 2 2 2 3 the run of 2s starts at 2 and ends
            // before 5, so cells 4, 3 and 2 are taken. Empty cells never form a run.
            for (int i = 0; i < kSize;) {
                const Cell first = toCell(line, i);
                const int k = at(b, first.row, first.col);
                int e = i + 1;
                while (k != kEmpty && e < kSize) {
                    const Cell next = toCell(line, e);
                    if (at(b, next.row, next.col) != k) break;
                    ++e;
                }
                if (k != kEmpty && e - i >= 3)
                    for (int x = e - 1; x >= i; --x) {
                        const Cell c = toCell(line, x);
                        take(c.row, c.col);
                    }
                i = e;
            }
        }
    };
    scan([](int row, int i) { return Cell{row, i}; });
    scan([](int col, int i) { return Cell{i, col}; });
    return out;
}

// Tries each right and down neighbour and gives the first swap that makes a run. The outputs are
// left untouched when there is none.
bool findHintMove(const Board& board, Cell& first, Cell& second) {
    Board b = board;
    auto tryPair = [&](const Cell& a, const Cell& c) {
        swapCells(b, a, c);
        const bool hit = !findMatches(b).empty();
        // Undone on a hit as well as a miss, so every trial starts from the same board.
        swapCells(b, a, c);
        return hit;
    };
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            const Cell here{row, col};
            if (col < kSize - 1 && tryPair(here, {row, col + 1})) {
                first = here;
                second = {row, col + 1};
                return true;
            }
            if (row < kSize - 1 && tryPair(here, {row + 1, col})) {
                first = here;
                second = {row + 1, col};
                return true;
            }
        }
    }
    return false;
}

bool hasAnyMove(const Board& b) {
    Cell a, c;
    return findHintMove(b, a, c);
}

void clearCells(Board& b, const std::vector<Cell>& cells) {
    for (const Cell& c : cells)
        if (onBoard(c.row, c.col)) at(b, c.row, c.col) = kEmpty;
}

// Packs each column downwards and fills the top. In a column of five holding A, empty, B, empty,
// C, C stays, B falls from row 2 to 3 and A from 0 to 2. Rows 1 and 0 then get new gems that start
// above the board at -1 and -2.
std::vector<FallAnim> collapseAndRefill(Board& b, core::CountedRng& rng, std::uint32_t now) {
    std::vector<FallAnim> falls;
    for (int col = 0; col < kSize; ++col) {
        int w = kSize - 1;
        for (int k = kSize - 1; k >= 0; --k) {
            const int kind = at(b, k, col);
            if (kind == kEmpty) continue;
            // w never lies above k, so a gem lands on a cell already read and nothing is
            // overwritten unseen.
            if (k != w) {
                at(b, w, col) = kind;
                at(b, k, col) = kEmpty;
                falls.push_back({col, w, kind, static_cast<float>(k), now, kFallMs});
            }
            --w;
        }
        for (int n = w; n >= 0; --n) {
            const int kind = drawKind(rng);
            at(b, n, col) = kind;
            falls.push_back({col, n, kind, static_cast<float>(n - w - 1), now, kFallMs});
        }
    }
    return falls;
}

// Gives 30 for 3 cells, 45 for 4 and 65 for 5. Both branches agree at 3, and n(n - 1) is even, so
// the halving is exact.
int points(int n) {
    if (n <= 0) return 0;
    if (n <= 3) return 10 * n;
    return (5 * n * (n - 1) + 30) / 2;
}

// The caller sets l.level first, since moves and target derive from it; l.restarts is left alone.
void startLevel(Level& l, core::CountedRng& rng) {
    l.score = 0;
    l.movesLeft = levelMoves(l.level);
    l.target = levelTarget(l.level);
    fillBoard(l.board, rng);
}

// The target is tested first, so reaching it with the last move still wins. A board without moves
// matters only while moves are left.
Settle settleOutcome(const Level& l) {
    if (l.score >= l.target) return Settle::Won;
    if (l.movesLeft > 0) return hasAnyMove(l.board) ? Settle::Idle : Settle::NoMoves;
    return Settle::Lost;
}

// The swap is tried on a copy, so a refused one costs no move and no draw. movesLeft is lowered
// without a test, so callers stop once the level is won or lost.
bool playSwap(Level& l, core::CountedRng& rng, const Cell& a, const Cell& c, Settle* settle,
              std::vector<int>* gains) {
    if (!adjacent(a, c)) return false;
    Board next = l.board;
    swapCells(next, a, c);
    std::vector<Cell> cleared = findMatches(next);
    if (cleared.empty()) return false;
    l.board = next;
    --l.movesLeft;
    while (!cleared.empty()) {
        // Each cascade round is scored by itself: two rounds of 3 cells give 60, not the 90 that 6
        // cells at once would.
        const int gain = points(static_cast<int>(cleared.size()));
        l.score += gain;
        if (gains) gains->push_back(gain);
        clearCells(l.board, cleared);
        // The fall list is dropped and the time is 0, because no animation is played here.
        collapseAndRefill(l.board, rng, 0);
        cleared = findMatches(l.board);
    }
    if (settle) *settle = settleOutcome(l);
    return true;
}

int colourIndex(const std::string& text) {
    for (int i = 0; i < kColourNames; ++i)
        if (text == kColourNameTexts[i]) return i;
    return -1;
}

const std::array<std::string, kKinds>& defaultFaces() {
    static const std::array<std::string, kKinds> faces = {"桃", "李", "杏", "梨", "橙", "柚"};
    return faces;
}

// Expects gameConfig.options.chinese to be a list of lists. Unreadable text or another shape gives
// an empty result, for which chooseFaces() uses the default faces.
std::vector<std::vector<std::string>> parseHanziSets(const std::string& text) {
    std::vector<std::vector<std::string>> sets;
    nlohmann::json root;
    if (!core::parseBoundedJson(text, core::JsonLimits{}, "codebreaker_data.json", root, nullptr) || !root.is_object())
        return sets;
    const auto config = root.find("gameConfig");
    if (config == root.end() || !config->is_object()) return sets;
    const auto options = config->find("options");
    if (options == config->end() || !options->is_object()) return sets;
    const auto chinese = options->find("chinese");
    if (chinese == options->end() || !chinese->is_array()) return sets;
    for (const auto& entry : *chinese) {
        if (!entry.is_array()) continue;
        std::vector<std::string> set;
        // A face is one character on a gem; anything longer cannot be shown.
        for (const auto& item : entry)
            if (item.is_string() && core::utf8Length(item.get_ref<const std::string&>()) == 1)
                set.push_back(item.get<std::string>());
        // chooseFaces() reads the first kKinds entries without a check, so shorter sets must not
        // get through.
        if (set.size() >= kKinds) sets.push_back(std::move(set));
    }
    return sets;
}

// If every chosen face is itself a colour name, each gem takes the colour it names; otherwise the
// colours are dealt at random without repeats. The default faces fall in the second case, as only
// one of them names a colour.
Faces chooseFaces(core::CountedRng& rng, const std::vector<std::vector<std::string>>& sets) {
    std::vector<std::string> candidates(defaultFaces().begin(), defaultFaces().end());
    if (!sets.empty()) {
        candidates = sets[drawIndex(rng, static_cast<int>(sets.size()))];
        // Shuffled before the first kKinds are taken, so a larger set can show different faces
        // each time.
        shuffleFromEnd(candidates, rng);
    }
    Faces out;
    bool allColours = true;
    for (int k = 0; k < kKinds; ++k) allColours = allColours && colourIndex(candidates[k]) >= 0;
    // One entry for each of the seven colour names; the table and this list have to grow together.
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6};
    if (!allColours) shuffleFromEnd(order, rng);
    for (int k = 0; k < kKinds; ++k) {
        out.faces[k] = candidates[k];
        out.colours[k] = allColours ? colourIndex(candidates[k]) : order[k];
    }
    return out;
}

}  // namespace match3
