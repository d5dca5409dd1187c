#pragma once
// The computer players of grid-kill. They see the true identities, draw no
// random numbers and keep no state: every decision comes from the battle
// alone. The choices are separate from their execution so that the engine
// adapter can ask what the computer would do in the player's seat.
#include <optional>
#include <vector>

#include "games/gridkill/gridkill_game.h"

namespace gridkill {

// One decision.
struct AiChoice {
    enum Kind { kEndPlay, kPlay, kZhangba, kAnswer, kDecline };
    Kind kind = kEndPlay;
    int card = -1;          // kPlay, kAnswer
    int target = -1;        // kPlay, kZhangba
    std::vector<int> pair;  // kZhangba: the two hand cards, lowest keep value first
};

// Whether seat a treats seat b as an enemy.
bool isEnemy(const Game& g, int a, int b);
int aiScore(const Game& g, int seat, const Card& card, int target);

// The best card to play now (kPlay) or, when nothing scores above 0, the
// zhangba attack (kZhangba) or the end of the play phase (kEndPlay).
AiChoice aiChoosePlay(const Game& g, int seat);
// The zhangba attack in the play phase, when the seat can make one.
std::optional<AiChoice> aiChooseZhangba(const Game& g, int seat);
// The answer of the prompt's actor: kAnswer with a card, kZhangba (two
// cards for a sha) or kDecline.
AiChoice aiChooseAnswer(const Game& g, const Prompt& prompt);

// Answers the pending prompt for its actor.
void aiRespond(Game& g);
// One decision of the seat in turn during its play phase.
void aiPlayTurn(Game& g);
// The zhangba attack in the play phase; false when the seat cannot make one.
bool aiZhangba(Game& g, int seat);

}  // namespace gridkill
