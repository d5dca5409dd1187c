#pragma once
// What the board games' minimax searches share.

namespace games {

// Takes one child's score into a minimax node: the best so far and the
// alpha-beta window follow it on the node's side. True when the window has
// closed, so the remaining children can be cut off.
template <class Score>
bool takeChildScore(bool maximizing, Score score, Score& best, Score& alpha, Score& beta) {
    if (maximizing) {
        if (score > best) best = score;
        if (best > alpha) alpha = best;
    } else {
        if (score < best) best = score;
        if (best < beta) beta = best;
    }
    return beta <= alpha;
}

}  // namespace games
