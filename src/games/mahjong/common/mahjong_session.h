#pragma once
// What a mahjong screen keeps between hands: the session scores and target,
// the dealer, prevailing wind and round, the hands played and the seed each
// hand is dealt from. Every rule set's screen holds one and fills in its own
// next-dealer and wind rules; the hand itself belongs to the rules engine.
// Plain record and free functions; no SDL, no clock.
#include <array>
#include <cstdint>

#include "games/mahjong/common/tiles.h"

namespace mahjong {

struct SessionRules {
    int (*nextDealer)(int dealer, int winner, bool washout) = nullptr;
    // Moves the wind one step when `rotation` is a multiple of 4.
    int (*nextWind)(int wind, int rotation) = nullptr;
};

struct MahjongSession {
    std::array<int, kSeats> scores{};  // seat 0's is the session score
    int target = 0;                    // 0 or less: no goal
    int dealer = 0;
    int nextDealer = 0;
    int prevailingWind = kEast;
    int roundNumber = 1;               // grows when the deal passes
    int handsPlayed = 0;
    std::uint32_t requestSeed = 1;     // never 0: the screen draws one for a context seed of 0
};

inline constexpr std::uint32_t kHandSeedStep = 7919;

// The goal: none from the lab's list, else the context's when positive,
// else the level's; a positive override wins over all of them.
int sessionTarget(bool labList, int contextTarget, int levelTarget, int overrideTarget);

// A new session: scores 0, dealer 0, east wind, round 1, no hands played.
MahjongSession newSession(std::uint32_t requestSeed, int target);

// The seed of the hand about to be dealt; the same hand number deals the
// same tiles every time, restarts included.
std::uint32_t handSeed(const MahjongSession& session);

// A hand ended: the scores after it and who deals next.
void recordHandEnd(MahjongSession& session, const SessionRules& rules, const std::array<int, kSeats>& scoresAfter,
                   int winner, bool washout);

// On to the next hand. The round grows only when the deal passes, and the
// wind turns only then, once the deal comes back to the first dealer: a
// dealer who keeps the deal never turns it again.
void advanceSession(MahjongSession& session, const SessionRules& rules);

// A goal is set and the session score reached it or fell below 0.
bool sessionOver(const MahjongSession& session);
// With a goal: reached it once the hand is over; without: above 0.
bool sessionWon(const MahjongSession& session, bool handOver);

}  // namespace mahjong
