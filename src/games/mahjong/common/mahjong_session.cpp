/*
 * Carries a match from hand to hand. recordHandEnd stores the scores and picks nextDealer;
 * advanceSession must follow it, since it makes that pick the dealer. The end and win tests read
 * only seat 0's score.
 */
#include "games/mahjong/common/mahjong_session.h"

namespace mahjong {

int sessionTarget(bool labList, int contextTarget, int levelTarget, int overrideTarget) {
    // The lab list drops a context goal too, but not the override below.
    int target = labList ? 0 : (contextTarget > 0 ? contextTarget : levelTarget);
    if (overrideTarget > 0) target = overrideTarget;
    return target;
}

MahjongSession newSession(std::uint32_t requestSeed, int target) {
    MahjongSession session;
    session.requestSeed = requestSeed;
    session.target = target;
    return session;
}

std::uint32_t handSeed(const MahjongSession& session) {
    // Unsigned arithmetic wraps on overflow; request seed 1 after two hands gives 1 + 2 * 7919 =
    // 15839.
    return session.requestSeed + static_cast<std::uint32_t>(session.handsPlayed) * kHandSeedStep;
}

void recordHandEnd(MahjongSession& session, const SessionRules& rules, const std::array<int, kSeats>& scoresAfter,
                   int winner, bool washout) {
    session.scores = scoresAfter;
    // On a washout the rule gets winner -1, whatever was passed in; without a rule the deal passes
    // after every hand.
    session.nextDealer = rules.nextDealer ? rules.nextDealer(session.dealer, washout ? -1 : winner, washout)
                                          : nextSeat(session.dealer);
}

void advanceSession(MahjongSession& session, const SessionRules& rules) {
    ++session.handsPlayed;
    // Compared before dealer is overwritten, or no pass would show.
    const bool passed = session.nextDealer != session.dealer;
    if (passed) ++session.roundNumber;
    session.dealer = session.nextDealer;
    // Round r > 1 after a pass is the deal's (r - 1)-th move; every fourth
    // move brings it back to the first dealer.
    if (passed && rules.nextWind) session.prevailingWind = rules.nextWind(session.prevailingWind, session.roundNumber - 1);
}

bool sessionOver(const MahjongSession& session) {
    // Without a target, even a negative score does not end the session.
    return session.target > 0 && (session.scores[0] >= session.target || session.scores[0] < 0);
}

bool sessionWon(const MahjongSession& session, bool handOver) {
    if (session.target > 0) return handOver && session.scores[0] >= session.target;
    return session.scores[0] > 0;
}

}  // namespace mahjong
