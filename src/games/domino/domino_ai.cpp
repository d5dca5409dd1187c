// The computer seat: one play ahead, with no look at the other hand, the
// boneyard or the scores.
#include "games/domino/domino_game.h"

namespace domino {

int aiMoveScore(const GameState& state, const Move& move) {
    const auto [lo, hi] = tilePips(move.tile);
    // The open ends the play would leave.
    int left = lo, right = hi;
    if (move.end == 1) {
        left = state.headValue;
        right = otherHalf(move.tile, state.tailValue);
    } else if (move.end == 0) {
        left = otherHalf(move.tile, state.headValue);
        right = state.tailValue;
    }
    int followers = 0;
    for (int t : state.hands[static_cast<std::size_t>(state.turn == 1 ? 1 : 0)]) {
        if (t == move.tile) continue;
        const auto [a, b] = tilePips(t);
        if (a == left || a == right || b == left || b == right) ++followers;
    }
    return lo + hi + (lo == hi ? 2 : 0) + 12 * followers;
}

AiChoice aiChooseMove(const GameState& state) {
    AiChoice choice;
    if (state.over) return choice;
    const std::vector<Move> moves = legalMoves(state, state.turn);
    if (moves.empty()) {
        choice.kind = state.boneyard.empty() ? AiChoice::kPass : AiChoice::kDrawTiles;
        return choice;
    }
    // Only a strictly better score replaces the best so far: among equals the
    // lower tile, the head, and going straight on win.
    int bestScore = -1;
    const Move* best = &moves.front();
    for (const Move& m : moves) {
        const int score = aiMoveScore(state, m);
        if (score > bestScore) {
            bestScore = score;
            best = &m;
        }
    }
    choice.kind = AiChoice::kPlay;
    choice.tile = best->tile;
    choice.end = best->end;
    choice.dx = best->dx;
    choice.dy = best->dy;
    return choice;
}

}  // namespace domino
