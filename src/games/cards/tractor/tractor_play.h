#pragma once
// The trick phase of tractor: every lead and follow goes through playCards,
// which checks the follow rules, closes a trick after the fourth play and,
// after the last trick, scores the kitty and builds the deal's result (who
// held, the grade, the level steps, the next dealer, the end of the match).
#include <string>

#include "games/cards/tractor/tractor_patterns.h"
#include "games/cards/tractor/tractor_state.h"

namespace tractor {

struct FollowCheck {
    bool ok = false;
    std::string reason;
};

struct PlayResult {
    bool ok = false;
    std::string reason;
    PlayUnit unit;
    bool throwFailed = false;
    bool throwInfoValid = false;
    LeadInfo throwInfo;
};

struct TrickWinner {
    int index = 0;
    bool valid = false;
    PlayUnit unit;
};

// Reasons: "over", "turn", "empty", "dup", "cards", "combo", "lead", or a
// reason of checkFollow.
PlayResult playCards(RoundState& st, int seat, const Cards& played);
// Reasons: "count", "dup", "cards", "suit", "throw", "pair", "tractor".
FollowCheck checkFollow(const RoundState& st, const Cards& hand, const Cards& played, const PlayUnit& lead);
// Whether the played cards answer a throw with as many of its tractors and
// pairs as the hand can give. Tractors are counted longest first without a
// card serving twice, in the hand as in the answer; pairs count all the
// throw's pairs, those inside its tractors included. A legal answer always
// exists: the hand's own tractors and pairs, taken the same way.
bool followsThrow(const RoundState& st, const Cards& hand, const Cards& played, const PlayUnit& lead);
TrickWinner trickWinner(const RoundState& st);
void endTrick(RoundState& st);
RoundResult makeRoundResult(const RoundState& st);
std::string gradeKey(int attackerPoints, bool defendersHeld, int totalPoints);
// Levels the winning side goes up (0 when the attackers take the deal
// without reaching the next step).
int levelStepsFor(int attackerPoints, bool defendersHeld, int totalPoints);

// A play the engine accepts from `seat` now, built rule by rule: when
// leading the weakest single; when following the lowest tractors, then
// pairs, then cards of the led class, then the weakest others. Empty when
// the seat may not play (not its turn, not the play phase).
Cards legalPlay(const RoundState& st, int seat);

}  // namespace tractor
