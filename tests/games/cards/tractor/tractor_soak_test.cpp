// Seeded soak of whole tractor deals with every seat computer-driven, and a
// property run of random throws against random followers.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "support/tractor_fixture.h"

// Inside the engine's namespace so that its names win over other games'
// in the same unity batch.
namespace tractor {
namespace {


// A tally kept outside the engine from what playCards reports. The soak compares it with the
// engine's own totals, so the two must stay independently computed.
struct DealLog {
    int trickPoints = 0;  // both teams
    int attackerTrickPoints = 0;
    int plays = 0;
};

// Draws, declares, buries and plays one deal; every computer answer must be accepted.
DealLog driveDeal(RoundState& st, int tier) {
    DealLog log;
    // Seats are asked in order 0 to kSeats - 1, so a later seat already sees a declaration made by
    // an earlier one in the same round.
    auto offerDeclarations = [&] {
        for (int seat = 0; seat < kSeats; ++seat) {
            Declaration d;
            if (!aiChooseDeclaration(st, seat, d)) continue;
            const DeclareResult r = declareTrump(st, seat, d.cards);
            EXPECT_TRUE(r.ok) << "seat " << seat << " declaration refused: " << r.reason;
        }
    };
    // After the last card the seats are asked twice: the second round lets a low seat answer a
    // declaration that a higher seat made in the first. finishDrawing comes after both, and a
    // refusal there ends the deal early.
    while (st.phase == Drawing) {
        const DrawResult r = drawCard(st);
        offerDeclarations();
        if (r.finished) {
            offerDeclarations();
            const FinishDrawingResult f = finishDrawing(st);
            EXPECT_TRUE(f.ok) << f.reason;
            if (!f.ok) return log;
        }
    }
    // Here the dealer already holds the kitty on top of a normal hand, which is why burying has to
    // come next.
    EXPECT_EQ(st.hands[static_cast<std::size_t>(st.dealer)].size(),
              static_cast<std::size_t>(st.handSize + st.kittySize));
    EXPECT_TRUE(buryKitty(st, aiChooseKitty(st)));
    const int attackers = st.attackerTeam;
    // If all tricks are singles, a deal takes 4 * handSize plays, and the guard adds one spare
    // trick: a hand size of 25 would allow 104 turns for 100 plays. A stuck engine thus leaves the
    // loop with roundOver unset instead of hanging, and the caller's assertion catches it.
    for (int guard = 0; !st.roundOver && guard < 4 * st.handSize + 4; ++guard) {
        const int seat = st.turn;
        const Cards play = aiChoosePlay(st, seat, tier);
        const PlayResult r = playCards(st, seat, play);
        EXPECT_TRUE(r.ok) << "seat " << seat << " play refused: " << r.reason;
        if (!r.ok) return log;
        EXPECT_FALSE(r.throwFailed);  // the computer never throws
        ++log.plays;
        // A card has just been played, so an empty table means that play completed a trick. The
        // test is true once per trick, which keeps lastTrickPoints from being added twice.
        if (st.hasLastTrick && st.trick.empty()) {
            log.trickPoints += st.lastTrickPoints;
            if (st.lastTrickWinnerTeam == attackers) log.attackerTrickPoints += st.lastTrickPoints;
        }
    }
    return log;
}

TEST(TractorSoak, WholeDealsAcrossSeedsDecksAndTiers) {
    int deals = 0;
    for (int mode : {1, 2}) {
        for (int tier : {1, 2, 4}) {
            for (std::uint32_t seed = 1; seed <= 25; ++seed) {
                // A short match: the result carries into the next deal's options.
                RoundOptions o;
                o.mode = mode;
                o.noDealer = true;
                o.hasTeamLevels = true;
                o.teamLevel = {firstLevelIndex(mode == 1), firstLevelIndex(mode == 1)};
                for (int deal = 0; deal < 2; ++deal) {
                    SCOPED_TRACE("mode " + std::to_string(mode) + " tier " + std::to_string(tier) + " seed " +
                                 std::to_string(seed) + " deal " + std::to_string(deal));
                    // The multiplier keeps seeds apart: seed 1 uses 7919 and 7920, seed 2 uses
                    // 15838 and 15839. Modes and tiers share these numbers.
                    RoundState st = newRound(seed * 7919u + static_cast<std::uint32_t>(deal), o);
                    const DealLog log = driveDeal(st, tier);
                    // Fatal checks, because everything below reads the result of a finished round.
                    ASSERT_TRUE(st.roundOver);
                    ASSERT_TRUE(st.hasResult);
                    ++deals;
                    EXPECT_EQ(log.plays, 4 * st.tricksPlayed);
                    if (tier <= 1 || mode == 1) {
                        EXPECT_EQ(st.tricksPlayed, st.handSize);  // singles only
                    }
                    // No points may vanish: what the tricks did not take lies in the kitty. This
                    // sum uses the raw kittyPoints, while the attackers' score below uses
                    // kittyBonus.
                    EXPECT_EQ(log.trickPoints + st.kittyPoints, st.totalPoints);
                    EXPECT_EQ(st.teamPoints[static_cast<std::size_t>(st.attackerTeam)],
                              log.attackerTrickPoints + st.kittyBonus);
                    // The engine does not credit the dealer's team with the points it wins, so the
                    // log has to count both teams itself.
                    EXPECT_EQ(st.teamPoints[static_cast<std::size_t>(st.dealerTeam)], 0);
                    for (const Cards& h : st.hands) EXPECT_TRUE(h.empty());
                    const RoundResult& r = st.result;
                    // The comparison is strict: attackers who reach the target exactly have beaten
                    // the defenders.
                    EXPECT_EQ(r.defendersHeld, r.attackerPoints < st.attackerTarget);
                    o.noDealer = false;
                    o.dealer = r.nextDealer;
                    o.teamLevel = r.teamLevelAfter;
                }
            }
        }
    }
    // 2 modes * 3 tiers * 25 seeds * 2 deals.
    EXPECT_EQ(deals, 300);
}

// Random throws of one suit class against random followers: the engine's own
// answer and the computer's are always accepted.
TEST(TractorSoak, EveryThrowCanBeFollowed) {
    std::mt19937 gen(20240611);
    // Plain modulo on the generator gives the same numbers with any standard library, which the
    // standard distributions do not promise.
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<std::uint32_t>(n)); };
    int throws = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const int trump = pick(5) - 1;  // -1 no trump
        const int level = levelRanks[static_cast<std::size_t>(pick(13))];
        const int suit = pick(4);
        Cards pack(108);
        for (int i = 0; i < 108; ++i) pack[static_cast<std::size_t>(i)] = i;
        // Fisher-Yates shuffle: position i swaps with one from 0 to i, so a card may also stay
        // where it is.
        for (int i = 107; i >= 1; --i) std::swap(pack[static_cast<std::size_t>(i)], pack[static_cast<std::size_t>(pick(i + 1))]);
        // Its hands stay empty; it exists to give suitClass a trump and level before the real
        // hands are known.
        RoundState probe = testutil::playingDeal({{}, {}, {}, {}}, trump, level);
        const int cls = pick(3) == 0 ? kTrumpClass : suit;
        Cards ofClass, rest;
        for (CardId id : pack) (suitClass(probe, id) == cls ? ofClass : rest).push_back(id);
        // The thrower takes up to 12 cards of the class; the follower a share of the rest.
        const std::size_t thrown = std::min<std::size_t>(ofClass.size() / 2, static_cast<std::size_t>(2 + pick(11)));
        // Lead and follower are neighbouring slices of ofClass, so no card id can land in both
        // hands.
        Cards lead(ofClass.begin(), ofClass.begin() + static_cast<std::ptrdiff_t>(thrown));
        // Between 0 and 13 cards, capped by what the lead left over. Zero makes the follower void
        // in the class.
        const std::size_t held = std::min(ofClass.size() - thrown, static_cast<std::size_t>(pick(14)));
        Cards follower(ofClass.begin() + static_cast<std::ptrdiff_t>(thrown),
                       ofClass.begin() + static_cast<std::ptrdiff_t>(thrown + held));
        // Cards outside the class fill the hand to at least three more than the lead, so a 12-card
        // throw meets 15 or more cards. The follower can then match the count and still has a
        // choice.
        while (follower.size() < lead.size() + 3) {
            follower.push_back(rest.back());
            rest.pop_back();
        }
        RoundState st = testutil::playingDeal({lead, follower, {}, {}}, trump, level);
        int cl = -1;
        std::vector<PlayUnit> units;
        // Keeps real throws only: cards that form a single recognised play, do not decompose, or
        // give fewer than two units are skipped. The order matters, since units is filled by
        // decomposeThrow.
        if (analyzePlay(st, lead).kind != None || !decomposeThrow(st, lead, cl, units) || units.size() < 2) continue;
        // Put the throw on the table as a standing one.
        PlayUnit unit;
        unit.kind = Throw;
        unit.count = static_cast<int>(lead.size());
        unit.suitClass = cl;
        unit.cards = lead;
        unit.parts = units;
        // The thrown cards leave seat 0's hand because they now lie in the trick. Building the
        // trick directly bypasses playCards, so its ruling on the throw plays no part here.
        st.hands[0].clear();
        st.trick.push_back({0, lead, unit});
        st.turn = 1;
        ++throws;
        SCOPED_TRACE(trial);
        const Cards& hand = st.hands[1];
        EXPECT_TRUE(checkFollow(st, hand, legalPlay(st, 1), unit).ok);
        for (int tier : {1, 2}) EXPECT_TRUE(checkFollow(st, hand, aiChoosePlay(st, 1, tier), unit).ok);
    }
    // Skipped trials are not counted, so this bound keeps the test from passing with hardly a
    // throw examined.
    EXPECT_GT(throws, 1000);
}

}  // namespace
}  // namespace tractor
