/*
 * Chooses a move for side 2 by iterative-deepening alpha-beta over a scratch board, with side 1 as
 * the minimizing player. searchBestMove filters the root moves through makeSearchMove, then calls
 * alphaBeta at growing depths, and each finished depth reorders the roots for the next. Board,
 * per-side move history and key stack change together, so each successful makeSearchMove must be
 * matched by undoSearchMove in reverse order. Positive scores favour side 2 throughout evaluate
 * and alphaBeta, while moveScore judges a move from its own side's view and serves ordering alone.
 * A raised stop flag makes pending scores meaningless, and the depth in progress is thrown away.
 */
#include "games/board/doushouqi/doushouqi_search.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "games/board/board_search.h"

namespace doushouqi {
namespace {

// Indexed by kindOf, so slot 0 is a filler for the empty cell. Both move ordering and evaluation
// read it.
constexpr std::int32_t kValue[9] = {0, 380, 420, 460, 520, 600, 700, 800, 900};
// Starting bounds for best scores and the root window. A root alpha still equal to kMinScore also
// tells searchBestMove that no root has been scored at this depth.
constexpr std::int32_t kMinScore = -1073741824;
constexpr std::int32_t kMaxScore = 1073741823;

std::uint8_t& cellRef(Board& board, int row, int column) { return board[static_cast<std::size_t>(cellIndex(row, column))]; }

// Packs origin and destination into one number that differs for each pair of cells. It is never
// negative, which lets -1 stand for "no killer" in orderedMoves.
std::int32_t moveCode(Move m) {
    return cellIndex(m.fromRow, m.fromColumn) * kCells + cellIndex(m.toRow, m.toColumn);
}

int enemyDenRow(int side) { return side == 1 ? 0 : 8; }
int ownDenRow(int side) { return side == 1 ? 8 : 0; }

bool hasWaterNeighbour(int row, int column) {
    for (int d = 0; d < 4; ++d) {
        const int r = row + kDirRow[d], c = column + kDirColumn[d];
        if (onBoard(r, c) && terrainAt(r, c) == kWater) return true;
    }
    return false;
}

}  // namespace

// Takes the piece separately from the board, so a piece can be tested on a cell it has not reached
// yet. Just the four adjacent cells are looked at.
bool isThreatenedAt(const Board& board, std::uint8_t piece, int row, int column) {
    for (int d = 0; d < 4; ++d) {
        const int r = row + kDirRow[d], c = column + kDirColumn[d];
        if (!onBoard(r, c)) continue;
        const std::uint8_t other = pieceAt(board, r, c);
        if (other != 0 && ownerOf(other) != ownerOf(piece) && canCapture(other, r, c, piece, row, column)) return true;
    }
    return false;
}

// Static ordering score, higher first. The bands keep their order: entering the den beats
// everything, and a capture beats any quiet move, since the quiet bonuses reach 5000 + 3000 plus a
// small distance term.
std::int32_t moveScore(const Board& board, int side, Move m) {
    const int denRow = enemyDenRow(side);
    if (m.toRow == denRow && m.toColumn == 3) return 1000000000;
    const std::uint8_t mover = pieceAt(board, m.fromRow, m.fromColumn);
    const std::uint8_t target = pieceAt(board, m.toRow, m.toColumn);
    std::int32_t capture = 0;
    // Valuable victims and cheap attackers come first: kind 1 taking kind 8 gives 2 * 900 - 380 +
    // 20000 = 21420, while kind 8 taking kind 1 gives 2 * 380 - 900 + 20000 = 19860.
    if (target != 0 && ownerOf(target) != side)
        capture = 2 * kValue[kindOf(target)] - kValue[kindOf(mover)] + 20000;
    const int before = std::abs(m.fromColumn - 3) + std::abs(m.fromRow - denRow);
    const int after = std::abs(m.toRow - denRow) + std::abs(m.toColumn - 3);
    std::int32_t score = (before - after) * 60 + capture;
    if (after == 1) score += 5000;
    // A threatened piece earns 3000 for reaching a cell where no neighbour can take it, but 500 if
    // it is still threatened there.
    if (isThreatenedAt(board, mover, m.fromRow, m.fromColumn))
        score += isThreatenedAt(board, mover, m.toRow, m.toColumn) ? 500 : 3000;
    if (terrainAt(m.toRow, m.toColumn) == enemyTrapOf(side) && target == 0) score -= 1500;
    return score;
}

namespace {

// Stable: moves of equal score keep their order. An insertion sort over a
// few dozen moves, as it runs at every node of the search.
void sortByScore(std::vector<Move>& moves, const Board& board, int side) {
    const std::size_t n = moves.size();
    std::vector<std::int32_t> scores(n);
    Move* move = moves.data();
    std::int32_t* score = scores.data();
    for (std::size_t i = 0; i < n; ++i) {
        const Move m = move[i];
        const std::int32_t s = moveScore(board, side, m);
        // Shifts lower scores right until the slot for this move is found. The strict comparison
        // keeps equal moves in order, which the root shuffle relies on. Scores are kept beside the
        // moves so that each is computed once.
        std::size_t at = i;
        for (; at > 0 && score[at - 1] < s; --at) {
            score[at] = score[at - 1];
            move[at] = move[at - 1];
        }
        score[at] = s;
        move[at] = m;
    }
}

}  // namespace

std::vector<Move> orderedMoves(const Board& board, int side, const SearchContext& context, int killerIndex) {
    std::vector<Move> moves = allMoves(board, side);
    sortByScore(moves, board, side);
    // Killer slots are indexed by remaining depth. An index out of range simply means no killer.
    const std::int32_t killer =
        killerIndex >= 0 && killerIndex < kKillerSlots ? context.killers[killerIndex] : -1;
    if (killer >= 0) {
        // The killer may come from a different position, so it counts only if it is among the
        // moves generated here. Index 0 needs no check, being first already.
        for (std::size_t i = 1; i < moves.size(); ++i)
            if (moveCode(moves[i]) == killer) {
                // Rotating instead of swapping brings the killer to the front and leaves the
                // others in score order.
                std::rotate(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(i),
                            moves.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                break;
            }
    }
    return moves;
}

// Plays a move if the rules allow it. On false, the board, history and key stack are as before, so
// the caller must not undo; captured is meaningful only on true.
bool makeSearchMove(Board& board, int side, Move m, SearchContext& context, std::uint8_t& captured) {
    const std::uint8_t piece = pieceAt(board, m.fromRow, m.fromColumn);
    if (piece == 0) return false;
    auto& history = context.history[static_cast<std::size_t>(side)];
    const int kind = kindOf(piece);
    const int id = pieceId(side, kind);
    // Checked before anything is changed, so this refusal has nothing to restore.
    const RuleEvent rule = checkRuleEvent(history, board, id, kind, m.fromRow, m.fromColumn, m.toRow, m.toColumn);
    if (rule.type == kRule17of5 || rule.type == kRule7of3) return false;

    captured = pieceAt(board, m.toRow, m.toColumn);
    cellRef(board, m.toRow, m.toColumn) = piece;
    cellRef(board, m.fromRow, m.fromColumn) = 0;
    history.push_back(HistoryEntry{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(kind), m.fromRow,
                                   m.fromColumn, m.toRow, m.toColumn,
                                   static_cast<std::uint8_t>(isTrap(terrainAt(m.toRow, m.toColumn)) ? 1 : 0)});

    // The key describes the position after the move, with the opponent to move.
    const PositionKey key = positionKey(board, side == 1 ? 2 : 1);
    std::int32_t count = 0;
    bool onStack = false;
    // Scans from the newest entry because each one holds a running count that already includes
    // earlier occurrences, so the first match is enough.
    for (auto it = context.keyStack.rbegin(); it != context.keyStack.rend(); ++it)
        if (it->key == key) {
            count = it->count + 1;
            onStack = true;
            break;
        }
    if (!onStack) {
        // Not met on the current line, so the count continues from the game itself. A position
        // seen twice in the game gets 2 + 1 = 3 and is refused; one seen once gets 2 and is
        // allowed.
        const auto found = context.counts.find(key);
        count = found == context.counts.end() ? 1 : found->second + 1;
    }
    if (count >= 3) {
        cellRef(board, m.fromRow, m.fromColumn) = piece;
        cellRef(board, m.toRow, m.toColumn) = captured;
        history.pop_back();
        return false;
    }
    context.keyStack.push_back({key, count});
    return true;
}

// The piece must be read back from the destination before the captured one is put there. Pops one
// history entry and one key, so it fits only the latest move still in place.
void undoSearchMove(Board& board, int side, Move m, SearchContext& context, std::uint8_t captured) {
    cellRef(board, m.fromRow, m.fromColumn) = pieceAt(board, m.toRow, m.toColumn);
    cellRef(board, m.toRow, m.toColumn) = captured;
    context.history[static_cast<std::size_t>(side)].pop_back();
    context.keyStack.pop_back();
}

// Sums material, position and den defence, adding for side 2 and subtracting for side 1. It does
// not know whose turn it is.
std::int32_t evaluate(const Board& board) {
    // Gathered in a pass of its own, because the rat's bonus below needs to know about the enemy
    // elephant wherever it stands.
    bool elephant[3] = {false, false, false};
    for (std::uint8_t piece : board)
        if (piece != 0 && kindOf(piece) == kElephant) elephant[ownerOf(piece)] = true;
    std::int32_t defenders[3] = {0, 0, 0};
    std::int32_t score = 0;
    for (int i = 0; i < kCells; ++i) {
        const std::uint8_t piece = board[static_cast<std::size_t>(i)];
        if (piece == 0) continue;
        const int owner = ownerOf(piece), kind = kindOf(piece);
        const int enemy = owner == 1 ? 2 : 1;
        const int r = i / kColumns, c = i % kColumns;
        const std::uint8_t terrain = kTerrain[static_cast<std::size_t>(i)];
        std::int32_t total = kValue[kind];
        if (kind == kRat && terrain == kWater) {
            total += 80;
            for (int row = 0; row < kRows; ++row) {
                const std::uint8_t other = pieceAt(board, row, c);
                if (other != 0 && ownerOf(other) == enemy && (kindOf(other) == kLion || kindOf(other) == kTiger)) {
                    // Given once, however many enemy lions or tigers share the column.
                    total += 70;
                    break;
                }
            }
        } else {
            if (kind == kRat) {
                if (elephant[enemy]) total += 60;
                if (hasWaterNeighbour(r, c)) total += 25;
            }
            if ((kind == kLion || kind == kTiger) && hasWaterNeighbour(r, c))
                for (const Move& m : pieceMoves(board, r, c))
                    if (std::abs(m.toRow - r) + std::abs(m.toColumn - c) > 1) total += 45;
            // Takes off six tenths of the piece's value: kind 8 loses 540 and keeps 360.
            if (terrain == enemyTrapOf(owner)) total += (-6 * kValue[kind]) / 10;
        }
        const int enemyDist = std::abs(r - enemyDenRow(owner)) + std::abs(c - 3);
        total += 10 * std::max(0, 12 - enemyDist);
        if (enemyDist == 1) {
            bool entersDen = false;
            for (const Move& m : pieceMoves(board, r, c))
                entersDen = entersDen || (m.toRow == enemyDenRow(owner) && m.toColumn == 3);
            // A piece that can enter the den next and cannot be taken by a neighbour outweighs any
            // material balance, as the eight kinds together are worth 4780.
            if (entersDen) total += isThreatenedAt(board, piece, r, c) ? 200 : 14000;
        }
        if (std::abs(r - ownDenRow(owner)) + std::abs(c - 3) == 1) ++defenders[owner];
        score += owner == 2 ? total : -total;
    }
    for (int side = 1; side <= 2; ++side) {
        const int denRow = ownDenRow(side);
        const int nextRow = side == 1 ? 7 : 1;
        // The same three cells beside the den that the defender count uses. Two guards and one
        // empty cell give (3 * 2 - 1) * 30 = 150; an enemy piece there counts as neither.
        const int empties = (pieceAt(board, nextRow, 3) == 0) + (pieceAt(board, denRow, 2) == 0) + (pieceAt(board, denRow, 4) == 0);
        const std::int32_t term = (3 * defenders[side] - empties) * 30;
        score += side == 2 ? term : -term;
    }
    return score;
}

// Returns the score from side 2's view; depth is the number of plies left. After stop is set the
// returned 0 means nothing, so callers must test stop before using it.
std::int32_t SearchContext::alphaBeta(Board& board, int depth, std::int32_t alpha, std::int32_t beta,
                                      bool maximizing) {
    ++nodes;
    if (nodes >= nodeLimit)
        stop = true;
    else if ((nodes & 0xFF) == 0 && now && now() >= deadline)
        stop = true;
    if (stop) return 0;
    const int won = winner(board);
    // Adding the remaining depth prefers quicker wins and slower losses: a win with 3 plies left
    // scores 2 more than one with 1 left.
    if (won == 2) return kWinScore + depth;
    if (won == 1) return -kWinScore - depth;
    if (depth < 1) return evaluate(board);

    const int side = maximizing ? 2 : 1;
    const std::vector<Move> moves = orderedMoves(board, side, *this, depth);
    std::int32_t best = maximizing ? kMinScore : kMaxScore;
    bool moved = false;
    for (const Move& m : moves) {
        std::uint8_t captured = 0;
        if (!makeSearchMove(board, side, m, *this, captured)) continue;
        moved = true;
        const std::int32_t score = alphaBeta(board, depth - 1, alpha, beta, !maximizing);
        // Undone before stop is tested, so an aborted search still unwinds to the root position.
        undoSearchMove(board, side, m, *this, captured);
        if (stop) return 0;
        if (games::takeChildScore(maximizing, score, best, alpha, beta)) {
            // This move ended the loop early, so it is tried first at the next node with the same
            // remaining depth.
            if (depth < kKillerSlots) killers[depth] = moveCode(m);
            break;
        }
    }
    // Having no move, or only moves that makeSearchMove refuses, loses for the side to move.
    if (!moved) return maximizing ? -kWinScore - depth : kWinScore + depth;
    return best;
}

// Works down from the end, swapping each slot with a random one at or below it. Lists of zero or
// one move draw nothing from rng.
void shuffleMoves(core::CountedRng& rng, std::vector<Move>& moves) {
    for (std::size_t n = moves.size(); n >= 2; --n) {
        const std::size_t j = rng.below(static_cast<std::uint32_t>(n));
        std::swap(moves[n - 1], moves[j]);
    }
}

void sortRootMoves(std::vector<Move>& moves, const Board& board) { sortByScore(moves, board, 2); }

// Searches copies of the board and histories. With no permitted move it returns a default result;
// with a single one it returns that without searching.
SearchResult searchBestMove(const State& state, core::CountedRng& rng, const SearchParams& params,
                            SearchStats* stats) {
    const std::int64_t start = params.now ? params.now() : 0;
    if (stats) *stats = SearchStats{};
    // Nodes below the root have at most maxDepth - 1 plies left, so this cap keeps their depth
    // within the killer slots.
    const int maxDepth = std::min<int>(params.maxDepth, kKillerSlots);
    const int startDepth = std::max<int>(params.startDepth, 1);

    Board board = state.board;
    SearchContext context(state.repetitionCounts);
    context.history[1] = state.history[1];
    context.history[2] = state.history[2];
    context.nodeLimit = params.nodeLimit;
    context.now = params.now;
    context.deadline = start + params.timeBudgetMs;
    const auto finish = [&](SearchResult result) {
        if (stats) {
            stats->nodes = context.nodes;
            stats->elapsedMs = params.now ? static_cast<std::int32_t>(params.now() - start) : 0;
        }
        return result;
    };

    std::vector<Move> candidates = orderedMoves(board, 2, context, std::min(maxDepth, kKillerSlots - 1));
    if (params.shuffle) shuffleMoves(rng, candidates);
    // The sort is stable, so the shuffle survives only among moves of equal score.
    sortRootMoves(candidates, board);
    std::vector<Move> roots;
    for (const Move& m : candidates) {
        std::uint8_t captured = 0;
        // Tried and taken back at once to drop moves the rules forbid, so the depth loop can
        // replay the rest without checking.
        if (!makeSearchMove(board, 2, m, context, captured)) continue;
        undoSearchMove(board, 2, m, context, captured);
        roots.push_back(m);
    }
    if (roots.empty()) return finish({});
    if (roots.size() == 1) return finish({roots.front().value(), true});

    // Fallback with the best static score, used if not even the first depth finishes.
    Move best = roots.front();
    if (maxDepth < startDepth) return finish({best.value(), true});

    std::vector<std::int32_t> lastScores;
    std::vector<bool> lastExact;
    for (int depth = startDepth; depth <= maxDepth; ++depth) {
        std::int32_t alpha = kMinScore, bestScore = kMinScore;
        Move depthBest = roots.front();
        std::vector<std::int32_t> scores;
        std::vector<bool> exact;
        for (const Move& m : roots) {
            std::uint8_t captured = 0;
            // Every root move was accepted once; the board and stack are as then.
            makeSearchMove(board, 2, m, context, captured);
            // Beta stays at kMaxScore, so no root move is cut off and each gets a score, though
            // perhaps only a bound.
            const std::int32_t score = context.alphaBeta(board, depth - 1, alpha, kMaxScore, false);
            undoSearchMove(board, 2, m, context, captured);
            if (context.stop) break;
            scores.push_back(score);
            // A score that fails to beat alpha is only an upper limit. With alpha at 120, a result
            // of 115 may hide a much worse move, so it must not pass for a near-equal choice
            // later.
            exact.push_back(alpha == kMinScore || score > alpha);
            if (score > bestScore) {
                bestScore = score;
                depthBest = m;
            }
            alpha = std::max(alpha, score);
        }
        // Leaves before lastScores is touched, so the results of the last finished depth stay
        // intact.
        if (context.stop) break;
        std::vector<std::size_t> order(roots.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Sorts indices so that moves, scores and exact flags can be rearranged together. Strong
        // moves first raise alpha early at the next depth.
        std::stable_sort(order.begin(), order.end(),
                         [&scores](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
        std::vector<Move> sortedRoots;
        lastScores.clear();
        lastExact.clear();
        for (std::size_t i : order) {
            sortedRoots.push_back(roots[i]);
            lastScores.push_back(scores[i]);
            lastExact.push_back(exact[i]);
        }
        roots = std::move(sortedRoots);
        best = depthBest;
        if (stats) stats->depth = depth;
        if (bestScore >= kWinScore) break;
    }

    if (!lastScores.empty()) {
        const std::int32_t top = *std::max_element(lastScores.begin(), lastScores.end());
        std::vector<Move> near;
        // Varies play among nearly equal moves. If roots scored 41, 44 and 50 in that search
        // order, all are exact and the limit is 42, so the choice is between 50 and 44.
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (lastExact[i] && lastScores[i] >= top - 8) near.push_back(roots[i]);
        if (!near.empty()) best = near[rng.below(static_cast<std::uint32_t>(near.size()))];
    }
    return finish({best.value(), true});
}

}  // namespace doushouqi
