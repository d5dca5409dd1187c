/*
 * Runs the timed dice roll and deal shown before play, and detects a table that has stopped
 * changing. Callers start a DealAnimation, then keep passing the current tick to one of the step
 * functions, which does at most one step per call and returns true once, when play begins. The
 * next step is timed from the call, so a late call delays the rest instead of catching up.
 */
#include "games/mahjong/common/hand_cycle.h"

#include <algorithm>

#include "games/mahjong/common/mulberry32.h"

namespace mahjong {

namespace {

// The signed difference survives the 32-bit tick wrapping: now 0x10 against tick 0xFFFFFFF0 gives
// 32, so it is due.
bool due(std::uint32_t now, std::uint32_t tick) { return static_cast<std::int32_t>(now - tick) >= 0; }

}  // namespace

void startDealAnimation(DealAnimation& deal, Mulberry32& rng, std::uint32_t now) {
    deal = DealAnimation{};
    deal.phase = kCyclePhaseDice;
    deal.shownDice[0] = rollDie(rng);
    deal.shownDice[1] = rollDie(rng);
    deal.nextTick = now + kDiceRollMs;
}

bool stepDealAnimation(DealAnimation& deal, Mulberry32& rng, int dealer, const std::array<int, kSeats>& handSizes,
                       std::uint32_t now) {
    if (deal.phase == kCyclePhasePlay || !due(now, deal.nextTick)) return false;
    if (deal.phase == kCyclePhaseDice) {
        if (deal.rollCount < kDiceRolls) {
            deal.shownDice[0] = rollDie(rng);
            deal.shownDice[1] = rollDie(rng);
            ++deal.rollCount;
            deal.nextTick = now + kDiceRollMs;
        } else {
            deal.phase = kCyclePhaseDeal;
            deal.dealStep = 0;
            deal.nextTick = now + kDealStepMs;
        }
        return false;
    }
    const int s = ++deal.dealStep;
    for (int seat = 0; seat < kSeats; ++seat) {
        const bool isDealer = seat == dealer;
        // The dealer ends on 12+2 = 14 tiles and the others on 12+1 = 13, unless handSizes caps
        // them lower.
        const bool grows = (s == 13 || s == 14) ? isDealer : (s == kDealSteps ? !isDealer : true);
        if (grows) deal.dealt[seat] = std::min(deal.dealt[seat] + 1, handSizes[seat]);
    }
    if (s < kDealSteps) {
        deal.nextTick = now + kDealStepMs;
        return false;
    }
    deal.phase = kCyclePhasePlay;
    deal.nextTick = now + kFirstMoveMs;
    return true;
}

bool stepBlockDealAnimation(DealAnimation& deal, Mulberry32& rng, int dealer,
                            const std::array<int, kSeats>& handSizes, std::uint32_t now, int blocks) {
    if (deal.phase != kCyclePhaseDeal) return stepDealAnimation(deal, rng, dealer, handSizes, now);
    if (!due(now, deal.nextTick)) return false;
    const int s = ++deal.dealStep;
    for (int seat = 0; seat < kSeats; ++seat) {
        // With 4 blocks everyone reaches 16, then step 5 brings the dealer to 17.
        const int more = s <= blocks ? 4 : (seat == dealer ? 1 : 0);
        deal.dealt[seat] = std::min(deal.dealt[seat] + more, handSizes[seat]);
    }
    if (s <= blocks) {
        deal.nextTick = now + kDealStepMs;
        return false;
    }
    deal.phase = kCyclePhasePlay;
    deal.nextTick = now + kFirstMoveMs;
    return true;
}

// A changed mark restarts the count. With a limit of 64, the first sighting plus 64 repeats
// returns true, and the count then starts over.
bool StallGuard::stalled(const std::string& mark) {
    if (mark != last_) {
        last_ = mark;
        idle_ = 0;
        return false;
    }
    if (++idle_ < limit_) return false;
    idle_ = 0;
    return true;
}

}  // namespace mahjong
