#pragma once
// The computer seats of tractor: what to declare while the cards are drawn
// and what to lead or follow with. Deterministic (no random draws): the same
// state always gives the same choice. aiChoosePlay only returns plays that
// playCards accepts; a heuristic answer the rules refuse gives way to the
// engine's constructive legal play.
#include <string>

#include "games/cards/tractor/tractor_play.h"
#include "games/cards/tractor/tractor_state.h"

namespace tractor {

bool aiChooseDeclaration(const RoundState& st, int seat, Declaration& out);
Cards aiChoosePlay(const RoundState& st, int seat, int tier);
Cards aiLead(const RoundState& st, int seat, int tier);
Cards aiFollow(const RoundState& st, int seat, int tier);
// Modes: "points" (feed the partner), "beat" (try to take the trick), "low".
Cards aiFollowUnit(const RoundState& st, int seat, const PlayUnit& lead, const std::string& mode);
Cards aiFollowThrow(const RoundState& st, int seat, const PlayUnit& lead, const std::string& mode);
Cards aiRuff(const RoundState& st, const Cards& hand, const PlayUnit& lead, const PlayUnit& winner);
bool unitBeats(const PlayUnit& a, const PlayUnit& b);
Cards topPointCards(const RoundState& st, const Cards& ids, int n);
Cards lowestCards(const RoundState& st, const Cards& ids, int n);

}  // namespace tractor
