#pragma once
// Seat 0 of a rule set on the shared hand flow, played as the screen's
// autoplay does: rob nothing, win when offered, else pass; on its own turn
// win when it can, else discard the computer's choice; a computer turn is one
// runAi step. The rule set's operations are found by the state's namespace.
#include "games/mahjong/common/table_core.h"

namespace testutil {

// False when an action was refused.
template <class State>
bool mjAutoStep(State& s) {
    if (s.phase == mahjong::kPhaseClaim) {
        if (s.robKongPending) return answerRobKong(s, false);
        if (s.prompt.kind != mahjong::kPromptClaim) return false;
        if (s.prompt.canWin) return playerRon(s);
        return playerPass(s);
    }
    if (s.currentSeat != 0) {
        runAi(s, 1);
        return true;
    }
    if (s.prompt.canSelfDraw) return playerTsumo(s);
    return playerDiscard(s, chooseAiDiscard(s, 0));
}

}  // namespace testutil
