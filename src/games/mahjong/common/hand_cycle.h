#pragma once
// The timed parts of a mahjong screen's hand, the same for every rule set:
// the dice roll and the deal animation before play, and the guard that ends
// a hand an automatic run cannot move on. Plain records and free functions
// over the caller's ticks; no SDL, no clock.
#include <array>
#include <cstdint>
#include <string>

#include "games/mahjong/common/mulberry32.h"
#include "games/mahjong/common/tiles.h"

namespace mahjong {

inline constexpr int kCyclePhaseDice = 0;
inline constexpr int kCyclePhaseDeal = 1;
inline constexpr int kCyclePhasePlay = 2;

struct DealAnimation {
    int phase = kCyclePhasePlay;
    int dealStep = 0;
    std::array<int, kSeats> dealt{};    // tiles shown per seat while dealing
    std::array<int, 2> shownDice{1, 1};
    int rollCount = 0;
    std::uint32_t nextTick = 0;
};

inline constexpr int kDiceRolls = 10;
inline constexpr std::uint32_t kDiceRollMs = 80;
inline constexpr int kDealSteps = 15;
inline constexpr std::uint32_t kDealStepMs = 280;
inline constexpr std::uint32_t kFirstMoveMs = 560;

// A new hand: the dice shown first are drawn from the hand's generator.
void startDealAnimation(DealAnimation& deal, Mulberry32& rng, std::uint32_t now);

// One roll or deal step when its tick has come. Twelve steps deal twelve
// tiles to everyone, two more go to the dealer, the last gives the others
// their thirteenth; counts never pass the seat's hand size. Returns true at
// the step that begins play (the first move is then due kFirstMoveMs on).
bool stepDealAnimation(DealAnimation& deal, Mulberry32& rng, int dealer, const std::array<int, kSeats>& handSizes,
                       std::uint32_t now);

// The deal in blocks of four: each of the first `blocks` steps shows four
// more tiles to every seat, the next one the dealer's last tile, and play
// begins kFirstMoveMs later (returns true then). The dice roll before it is
// stepDealAnimation's; counts never pass the seat's hand size.
bool stepBlockDealAnimation(DealAnimation& deal, Mulberry32& rng, int dealer,
                            const std::array<int, kSeats>& handSizes, std::uint32_t now, int blocks);

// Counts automatic steps that leave the table as it was; after `limit` of
// them in a row the caller ends the hand.
class StallGuard {
public:
    explicit StallGuard(int limit = 64) : limit_(limit) {}
    void reset() {
        last_.clear();
        idle_ = 0;
    }
    // True when the table has not moved for `limit` steps.
    bool stalled(const std::string& mark);

private:
    int limit_;
    std::string last_;
    int idle_ = 0;
};

}  // namespace mahjong
