// Tractor patterns, throws, following, tricks, the kitty and the deal's result.
#include <gtest/gtest.h>

#include "support/tractor_fixture.h"

// Inside the engine's namespace so that its names win over other games'
// in the same unity batch.
namespace tractor {
namespace {

using testutil::bigJoker;
using testutil::playingDeal;
using testutil::smallJoker;
using testutil::tcard;
using testutil::Clubs;
using testutil::Diamonds;
using testutil::Hearts;
using testutil::Spades;

// A pair is the two copies of one face, one from each deck; the third argument of tcard picks the
// copy. Rank 15 is the two.
Cards pairOf(int suit, int rank) { return {tcard(suit, rank), tcard(suit, rank, 1)}; }
Cards join(std::initializer_list<Cards> parts) {
    Cards out;
    for (const Cards& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(TractorPatterns, UnitsPairsAndTractors) {
    RoundState st = playingDeal({{}, {}, {}, {}}, Spades, 7);
    EXPECT_EQ(analyzePlay(st, join({pairOf(Hearts, 6), pairOf(Hearts, 8)})).kind, None);  // the level is not bridged
    // A pair has the power of its single card: 800 for the level card of the trump suit, 700 for
    // the club seven.
    EXPECT_EQ(analyzePlay(st, pairOf(Spades, 7)).power, 800);
    EXPECT_EQ(analyzePlay(st, pairOf(Clubs, 7)).power, 700);
    // Equal rank and both being trumps are not enough: a pair needs two copies of the same face.
    EXPECT_EQ(analyzePlay(st, {tcard(Spades, 7), tcard(Clubs, 7)}).kind, None);
    EXPECT_EQ(analyzePlay(st, {smallJoker(), smallJoker(1)}).power, 900);
    EXPECT_EQ(analyzePlay(st, {smallJoker(), bigJoker()}).kind, None);
    // The power of a trump tractor is the rank of its highest pair, 14, and not the 114 of a
    // single trump ace. That it is trump shows in suitClass, so power alone cannot rank a trump
    // tractor against a plain one.
    const PlayUnit trumpTractor = analyzePlay(st, join({pairOf(Spades, 14), pairOf(Spades, 13)}));
    EXPECT_EQ(trumpTractor.kind, Tractor);
    EXPECT_EQ(trumpTractor.suitClass, kTrumpClass);
    EXPECT_EQ(trumpTractor.power, 14);

    // Twos neither level nor trump: 2-2-3-3 is a tractor of power 3.
    RoundState low = playingDeal({{}, {}, {}, {}}, Spades, 9);
    // Here the two's rank of 15 counts as 2, which puts it next to the three. Taken as 15, it
    // would not be consecutive with 3 and no tractor would be found.
    const PlayUnit t = analyzePlay(low, join({pairOf(Hearts, 15), pairOf(Hearts, 3)}));
    EXPECT_EQ(t.kind, Tractor);
    EXPECT_EQ(t.power, 3);
    EXPECT_EQ(analyzePlay(low, pairOf(Hearts, 15)).power, 2);

    // Three consecutive pairs list two overlapping windows but count once.
    const Cards run = join({pairOf(Clubs, 3), pairOf(Clubs, 4), pairOf(Clubs, 5)});
    // The windows are 3-4 and 4-5; both need the fours, so they cannot be played together. Adding
    // the sixes allows 3-4 beside 5-6, and the count rises to 2. The last argument is the
    // tractor's length in cards.
    EXPECT_EQ(listTractors(low, run, 4).size(), 2u);
    EXPECT_EQ(countTractors(low, run, Clubs, 4), 1);
    EXPECT_EQ(countTractors(low, join({run, pairOf(Clubs, 6)}), Clubs, 4), 2);

    // The last argument sets a single deck. No face occurs twice in it, so there are no pairs to
    // build a tractor from, and 5-6 is two singles rather than a unit.
    RoundState one = playingDeal({{}, {}, {}, {}}, Spades, 3, 0, -1, {}, 1);
    EXPECT_TRUE(listTractors(one, {tcard(Clubs, 5), tcard(Clubs, 6)}, 4).empty());
    EXPECT_EQ(analyzePlay(one, {tcard(Clubs, 5), tcard(Clubs, 6)}).kind, None);
}

TEST(TractorThrows, BlockedThrowPlaysOnlyItsSmallestUnit) {
    // This splits into the pair of kings as unit 0 and the queen as unit 1; blockedUnit below uses
    // these indexes.
    const Cards kkq = {tcard(Clubs, 13), tcard(Clubs, 13, 1), tcard(Clubs, 12)};
    struct Case {
        Cards blockerHand;  // seat 2's clubs
        int blockedUnit;
        std::size_t blockers;
    };
    const Case cases[] = {
        {{tcard(Clubs, 14)}, 1, 1},  // an ace beats the queen only
        {pairOf(Clubs, 14), 0, 2},   // a pair of aces beats the kings (and, as a single, the queen)
    };
    for (const Case& c : cases) {
        RoundState st = playingDeal({join({kkq, {tcard(Hearts, 3)}}), {tcard(Clubs, 12, 1), tcard(Hearts, 4)},
                                     join({c.blockerHand, {tcard(Hearts, 6)}}), {tcard(Hearts, 8), tcard(Hearts, 9)}},
                                    Hearts);
        const PlayResult r = playCards(st, 0, kkq);
        // A blocked throw is still an accepted play: ok stays true, and throwFailed tells the
        // caller that r.unit holds fewer cards than were asked for.
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.throwFailed);
        // The queen of the other deck, equal in power, blocks nothing.
        ASSERT_EQ(r.throwInfo.blockers.size(), c.blockers);
        EXPECT_EQ(r.throwInfo.blockers[0].seat, 2);
        EXPECT_EQ(r.throwInfo.blockers[0].unitIndex, c.blockedUnit);
        // The queen is what gets played in both cases, even in the second, where the first blocker
        // listed is the one against the kings.
        EXPECT_EQ(r.unit.cards, (Cards{tcard(Clubs, 12)}));
        // Seat 0 started with four cards and lost just the queen; the kings stay in its hand.
        EXPECT_EQ(st.hands[0].size(), 3u);
        EXPECT_EQ(st.turn, 1);
    }
}

TEST(TractorThrows, StandingThrowBeatsTrumpsOfTheSameShape) {
    const Cards kkq = {tcard(Clubs, 13), tcard(Clubs, 13, 1), tcard(Clubs, 12)};
    // Seat 1 has no clubs and may answer with anything; its trumps 9-9-ace match the lead's pair
    // and single. No other seat has a club above the queen, so the throw stands. The last two
    // arguments are the dealer, seat 1, and the leader, seat 0.
    RoundState st = playingDeal({kkq, join({pairOf(Hearts, 9), {tcard(Hearts, 14)}}),
                                 {tcard(Clubs, 4), tcard(Diamonds, 4), tcard(Diamonds, 5)},
                                 {tcard(Diamonds, 6), tcard(Diamonds, 7), tcard(Diamonds, 8)}},
                                Hearts, 15, 1, 0);
    const PlayResult lead = playCards(st, 0, kkq);
    ASSERT_TRUE(lead.ok);
    EXPECT_EQ(lead.unit.kind, Throw);
    EXPECT_EQ(lead.unit.parts.size(), 2u);
    ASSERT_TRUE(playCards(st, 1, st.hands[1]).ok);  // trumps of the same shape
    ASSERT_TRUE(playCards(st, 2, legalPlay(st, 2)).ok);
    ASSERT_TRUE(playCards(st, 3, legalPlay(st, 3)).ok);
    // A trump pair takes a plain pair lead, but trumps of the same shape do not take a standing
    // throw.
    EXPECT_EQ(st.lastTrickWinner, 0);
    // The hands held three cards each, so this one trick empties them and ends the round.
    EXPECT_TRUE(st.roundOver);
}

// A standing throw of two tractors against a follower whose spades are three
// consecutive pairs: they hold two overlapping windows but only one tractor
// can be played from them, so only one may be asked for.
TEST(TractorFollow, ThrowOfTwoTractorsAgainstThreeConsecutivePairs) {
    // The missing jack separates 9-10 from queen-king, so the eight cards form two tractors
    // instead of one longer one.
    const Cards thrown = join({pairOf(Spades, 9), pairOf(Spades, 10), pairOf(Spades, 12), pairOf(Spades, 13)});
    const Cards follower = join({pairOf(Spades, 3), pairOf(Spades, 4), pairOf(Spades, 5),
                                 {tcard(Diamonds, 6), tcard(Clubs, 7)}});
    // Neither filler hand has spades or hearts, the trump suit, so seats 2 and 3 can neither block
    // the throw nor win the trick. The diamond six and the club seven are left out because seat 1
    // holds them.
    const Cards filler2 = {tcard(Diamonds, 3), tcard(Diamonds, 4), tcard(Diamonds, 5), tcard(Diamonds, 7),
                           tcard(Diamonds, 8), tcard(Diamonds, 9), tcard(Diamonds, 10), tcard(Diamonds, 11)};
    const Cards filler3 = {tcard(Clubs, 3), tcard(Clubs, 4), tcard(Clubs, 5), tcard(Clubs, 6),
                           tcard(Clubs, 8), tcard(Clubs, 9), tcard(Clubs, 10), tcard(Clubs, 11)};
    const RoundState start = playingDeal({thrown, follower, filler2, filler3}, Hearts);
    // start stays unchanged for the second half, which gives seat 1 another hand and repeats the
    // same lead.
    RoundState st = start;
    const PlayResult lead = playCards(st, 0, thrown);
    ASSERT_TRUE(lead.ok);
    ASSERT_EQ(lead.unit.kind, Throw);
    ASSERT_EQ(lead.unit.parts.size(), 2u);

    // The whole hand is the only answer the suit rule leaves; it must pass.
    const Cards hand = st.hands[1];
    EXPECT_TRUE(checkFollow(st, hand, follower, lead.unit).ok);
    EXPECT_TRUE(followsThrow(st, hand, follower, lead.unit));
    for (int tier : {1, 2, 3}) {
        const Cards ai = aiChoosePlay(st, 1, tier);
        EXPECT_TRUE(checkFollow(st, hand, ai, lead.unit).ok) << tier;
    }
    EXPECT_TRUE(checkFollow(st, hand, legalPlay(st, 1), lead.unit).ok);
    ASSERT_TRUE(playCards(st, 1, aiChoosePlay(st, 1, 2)).ok);
    ASSERT_TRUE(playCards(st, 2, aiChoosePlay(st, 2, 2)).ok);
    ASSERT_TRUE(playCards(st, 3, aiChoosePlay(st, 3, 2)).ok);
    EXPECT_EQ(st.lastTrickWinner, 0);

    // With four consecutive pairs both tractors are required.
    RoundState rich = start;
    rich.hands[1] = join({pairOf(Spades, 3), pairOf(Spades, 4), pairOf(Spades, 5), pairOf(Spades, 6)});
    ASSERT_TRUE(playCards(rich, 0, thrown).ok);
    // This is the whole hand with its pairs out of sequence. The check goes by which cards are
    // played, not by their order, and still finds 3-4 and 5-6.
    const Cards oneTractor = join({pairOf(Spades, 3), pairOf(Spades, 5), pairOf(Spades, 4), pairOf(Spades, 6)});
    EXPECT_TRUE(checkFollow(rich, rich.hands[1], oneTractor, rich.trick[0].unit).ok);
    EXPECT_TRUE(checkFollow(rich, rich.hands[1], aiChoosePlay(rich, 1, 2), rich.trick[0].unit).ok);
}

// A standing throw asks for every tractor and pair the answering hand can
// show: a tractor shown for a longer part does not also count for a shorter
// one, and the pairs inside the throw's tractors are asked for too. Each
// fault answer shows one tractor or one pair fewer than the hand holds.
TEST(TractorFollow, ThrowAnswerShowsEveryTractorAndPairTheHandHolds) {
    // fault and answer both have as many cards as the throw, so a refusal comes from the missing
    // tractor or pair and not from the count.
    struct Case {
        const char* name;
        Cards thrown;
        Cards follower;
        Cards fault;
        Cards answer;
    };
    const Cards j = {tcard(Spades, 11)};
    // In the first case fault plays the tractor 6-7 but keeps back the fours, filling up with the
    // nine and the jack. In the second it plays 3-4-5 but breaks 7-8, giving the jack in place of
    // one eight. The follower's lone jack outranks the tens but is no pair, so it does not block
    // the throw.
    const Case cases[] = {
        {"tractor and pair, one pair fewer", join({pairOf(Spades, 14), pairOf(Spades, 13), pairOf(Spades, 10)}),
         join({pairOf(Spades, 6), pairOf(Spades, 7), pairOf(Spades, 4), {tcard(Spades, 9)}, j}),
         join({pairOf(Spades, 6), pairOf(Spades, 7), {tcard(Spades, 9)}, j}),
         join({pairOf(Spades, 6), pairOf(Spades, 7), pairOf(Spades, 4)})},
        {"long and short tractor, one tractor fewer",
         join({pairOf(Spades, 14), pairOf(Spades, 13), pairOf(Spades, 12), pairOf(Spades, 10), pairOf(Spades, 9)}),
         join({pairOf(Spades, 3), pairOf(Spades, 4), pairOf(Spades, 5), pairOf(Spades, 7), pairOf(Spades, 8), j}),
         join({pairOf(Spades, 3), pairOf(Spades, 4), pairOf(Spades, 5), pairOf(Spades, 7), {tcard(Spades, 8)}, j}),
         join({pairOf(Spades, 3), pairOf(Spades, 4), pairOf(Spades, 5), pairOf(Spades, 7), pairOf(Spades, 8)})},
    };
    const Cards filler2 = {tcard(Diamonds, 3), tcard(Diamonds, 4), tcard(Diamonds, 5), tcard(Diamonds, 7),
                           tcard(Diamonds, 8), tcard(Diamonds, 9), tcard(Diamonds, 10), tcard(Diamonds, 11),
                           tcard(Diamonds, 12), tcard(Diamonds, 13), tcard(Diamonds, 14)};
    const Cards filler3 = {tcard(Clubs, 3), tcard(Clubs, 4), tcard(Clubs, 5), tcard(Clubs, 6),
                           tcard(Clubs, 8), tcard(Clubs, 9), tcard(Clubs, 10), tcard(Clubs, 11),
                           tcard(Clubs, 12), tcard(Clubs, 13), tcard(Clubs, 14)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundState st = playingDeal({c.thrown, c.follower, filler2, filler3}, Hearts);
        const PlayResult lead = playCards(st, 0, c.thrown);
        ASSERT_TRUE(lead.ok);
        ASSERT_EQ(lead.unit.kind, Throw);
        const Cards hand = st.hands[1];
        EXPECT_EQ(checkFollow(st, hand, c.fault, lead.unit).reason, "throw");
        EXPECT_FALSE(followRuleAllows(st, hand, c.fault, lead.unit));
        EXPECT_TRUE(checkFollow(st, hand, c.answer, lead.unit).ok);
        EXPECT_TRUE(followRuleAllows(st, hand, c.answer, lead.unit));
        // The engine's own answer and the computer's show all of them too.
        for (const Cards& play : {legalPlay(st, 1), aiChoosePlay(st, 1, 1), aiChoosePlay(st, 1, 3)}) {
            EXPECT_TRUE(checkFollow(st, hand, play, lead.unit).ok);
            EXPECT_TRUE(followRuleAllows(st, hand, play, lead.unit));
        }
        // A refused play must leave the hands alone and the turn with seat 1; otherwise the
        // correct answer that follows could not be accepted.
        const RoundState before = st;
        EXPECT_FALSE(playCards(st, 1, c.fault).ok);
        EXPECT_EQ(st.hands, before.hands);
        EXPECT_TRUE(playCards(st, 1, c.answer).ok);
    }
}

TEST(TractorFollow, FollowRules) {
    struct Case {
        const char* name;
        Cards lead;
        Cards follower;  // seat 1's hand
        Cards play;
        std::string reason;
    };
    const Cards other = {tcard(Diamonds, 3), tcard(Diamonds, 4), tcard(Diamonds, 6), tcard(Diamonds, 7)};
    // An empty reason marks an accepted play. The demand follows what the hand can show: against
    // the tractor 9-10, hearts 4-4-7-7-jack hold no tractor but still owe two pairs, so 4-4-7-jack
    // fails with "pair". With 4-4-7 as the only hearts, those three and one diamond pass.
    const Case cases[] = {
        {"single, two hearts", {tcard(Hearts, 9)}, join({{tcard(Hearts, 3), tcard(Hearts, 4)}, other}), {tcard(Diamonds, 3)}, "suit"},
        {"single, void", {tcard(Hearts, 9)}, other, {tcard(Diamonds, 3)}, ""},
        {"pair, holds a pair", pairOf(Hearts, 9), join({pairOf(Hearts, 4), {tcard(Hearts, 5)}, other}),
         {tcard(Hearts, 4), tcard(Hearts, 5)}, "pair"},
        {"pair, no pair", pairOf(Hearts, 9), join({{tcard(Hearts, 4), tcard(Hearts, 5)}, other}),
         {tcard(Hearts, 4), tcard(Hearts, 5)}, ""},
        {"pair, one heart", pairOf(Hearts, 9), join({{tcard(Hearts, 4)}, other}), {tcard(Hearts, 4), tcard(Diamonds, 7)}, ""},
        {"pair, wrong count", pairOf(Hearts, 9), other, {tcard(Diamonds, 3)}, "count"},
        {"tractor, holds one", join({pairOf(Hearts, 9), pairOf(Hearts, 10)}),
         join({pairOf(Hearts, 4), pairOf(Hearts, 5), {tcard(Hearts, 7)}}),
         {tcard(Hearts, 4), tcard(Hearts, 4, 1), tcard(Hearts, 7), tcard(Hearts, 5)}, "tractor"},
        {"tractor, two loose pairs", join({pairOf(Hearts, 9), pairOf(Hearts, 10)}),
         join({pairOf(Hearts, 4), pairOf(Hearts, 7), {tcard(Hearts, 11)}}),
         join({pairOf(Hearts, 4), {tcard(Hearts, 7), tcard(Hearts, 11)}}), "pair"},
        {"tractor, one pair", join({pairOf(Hearts, 9), pairOf(Hearts, 10)}),
         join({pairOf(Hearts, 4), {tcard(Hearts, 7)}, other}),
         join({pairOf(Hearts, 4), {tcard(Hearts, 7), tcard(Diamonds, 3)}}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two spare clubs leave seat 0 with cards after the lead. Seats 2 and 3 can be empty
        // because the test stops after seat 1's answer.
        RoundState st = playingDeal({join({c.lead, {tcard(Clubs, 3), tcard(Clubs, 4)}}), c.follower, {}, {}}, Spades);
        ASSERT_TRUE(playCards(st, 0, c.lead).ok);
        // Taken after the lead and before the answer. It shows that a refusal changes nothing, and
        // it gives the checks at the end of the loop a hand from which an accepted answer has not
        // been removed.
        const RoundState before = st;
        const PlayResult r = playCards(st, 1, c.play);
        EXPECT_EQ(r.reason, c.reason);
        if (!r.ok) {
            EXPECT_EQ(st.hands, before.hands);
            EXPECT_EQ(st.trick.size(), 1u);
        }
        // The engine's own answer and the computer's are always accepted.
        const Cards hand = before.hands[1];
        EXPECT_TRUE(checkFollow(before, hand, legalPlay(before, 1), before.trick[0].unit).ok);
        EXPECT_TRUE(checkFollow(before, hand, aiChoosePlay(before, 1, 2), before.trick[0].unit).ok);
    }
}

TEST(TractorPlay, RefusalsAndTrickWinner) {
    RoundState st = playingDeal({{tcard(Clubs, 9), tcard(Clubs, 10)}, {tcard(Hearts, 3), tcard(Clubs, 3)},
                                 {tcard(Clubs, 14), tcard(Clubs, 14, 1)}, {tcard(Clubs, 9, 1), tcard(Diamonds, 4)}},
                                Hearts);
    EXPECT_EQ(playCards(st, 0, {}).reason, "empty");
    // Seat 1 does hold this card, so it is the turn that refuses it. Seat 9, which does not exist,
    // gets the same reason and not one of its own.
    EXPECT_EQ(playCards(st, 1, {tcard(Hearts, 3)}).reason, "turn");
    EXPECT_EQ(playCards(st, 9, {tcard(Hearts, 3)}).reason, "turn");
    EXPECT_EQ(playCards(st, 0, {tcard(Hearts, 3)}).reason, "cards");
    // The nine is held, but the same id is given twice; the other deck's nine would be a different
    // id.
    EXPECT_EQ(playCards(st, 0, {tcard(Clubs, 9), tcard(Clubs, 9)}).reason, "dup");
    // A throw of two singles that seat 2's ace blocks: the nine alone is played.
    const PlayResult lead = playCards(st, 0, {tcard(Clubs, 9), tcard(Clubs, 10)});
    ASSERT_TRUE(lead.ok);
    EXPECT_EQ(lead.unit.cards, (Cards{tcard(Clubs, 9)}));
    // The lead now counts as one club, so seat 1 owes its club three. Giving both cards fails on
    // the count, although the right club is among them.
    EXPECT_EQ(playCards(st, 1, {tcard(Hearts, 3)}).reason, "suit");
    EXPECT_EQ(playCards(st, 1, {tcard(Hearts, 3), tcard(Clubs, 3)}).reason, "count");
    EXPECT_FALSE(st.hasLastTrick);
}

TEST(TractorPlay, EqualUnitsGoToTheEarlierAndTrumpsWinOnlyInShape) {
    // Seats 0 and 1 hold the two copies of the club nine. Equal power does not beat the card
    // already winning, so the trick stays with seat 0.
    RoundState st = playingDeal({{tcard(Clubs, 9)}, {tcard(Clubs, 9, 1)}, {tcard(Diamonds, 3)}, {tcard(Clubs, 5)}}, Hearts);
    for (int s = 0; s < 4; ++s) ASSERT_TRUE(playCards(st, s, st.hands[static_cast<std::size_t>(s)]).ok);
    EXPECT_EQ(st.lastTrickWinner, 0);
    // The end of the round is reported ahead of the fact that seat 0 no longer holds this nine.
    EXPECT_EQ(playCards(st, 0, {tcard(Clubs, 9)}).reason, "over");

    // Two unrelated trumps never win a pair lead; a trump pair does.
    RoundState p = playingDeal({pairOf(Clubs, 9), {tcard(Hearts, 3), tcard(Hearts, 4)}, pairOf(Hearts, 6),
                                {tcard(Diamonds, 3), tcard(Diamonds, 4)}},
                               Hearts);
    for (int s = 0; s < 4; ++s) ASSERT_TRUE(playCards(p, s, p.hands[static_cast<std::size_t>(s)]).ok);
    EXPECT_EQ(p.lastTrickWinner, 2);
}

// The kitty's points: twice for a single or throw, four times for a pair,
// eight times for a tractor, nothing when the defenders take the last trick.
TEST(TractorResult, KittyMultiplier) {
    // The king counts 10 and the five counts 5.
    const Cards kitty = {tcard(Diamonds, 13), tcard(Diamonds, 5)};  // 15 points
    struct Case {
        std::vector<Cards> hands;  // seat 1 (an attacker) leads
        int multiplier;
        int bonus;
    };
    // In the first three cases seat 1 wins its own lead, and the bonus is 15 times the multiplier.
    // In the last, seat 0 takes the trick for the defenders: the multiplier is still recorded as
    // 2, but the bonus is 0.
    const Case cases[] = {
        {{{tcard(Clubs, 3)}, {tcard(Clubs, 14)}, {tcard(Clubs, 4)}, {tcard(Clubs, 6)}}, 2, 30},
        {{pairOf(Clubs, 3), pairOf(Clubs, 14), pairOf(Clubs, 4), pairOf(Clubs, 6)}, 4, 60},
        {{join({pairOf(Clubs, 3), pairOf(Clubs, 4)}), join({pairOf(Clubs, 13), pairOf(Clubs, 14)}),
          join({pairOf(Clubs, 6), pairOf(Clubs, 7)}), join({pairOf(Clubs, 8), pairOf(Clubs, 9)})},
         8, 120},
        {{{tcard(Clubs, 14)}, {tcard(Clubs, 3)}, {tcard(Clubs, 4)}, {tcard(Clubs, 6)}}, 2, 0},
    };
    for (const Case& c : cases) {
        RoundState st = playingDeal(c.hands, Hearts, 15, 0, 1, kitty);
        for (int i = 0; i < 4; ++i) {
            // Play starts at the leader and wraps: seats 1, 2, 3, 0. Any other order would be
            // refused for the turn.
            const int seat = (1 + i) % 4;
            ASSERT_TRUE(playCards(st, seat, st.hands[static_cast<std::size_t>(seat)]).ok);
        }
        ASSERT_TRUE(st.hasResult);
        EXPECT_EQ(st.kittyPoints, 15);
        EXPECT_EQ(st.kittyMultiplier, c.multiplier);
        EXPECT_EQ(st.kittyBonus, c.bonus);
        EXPECT_EQ(st.result.kittyBonus, c.bonus);
        // The deal is one trick long, so the attackers' total is that trick plus the bonus. In the
        // tractor case the two club kings bring 20, and 20 + 120 gives 140.
        EXPECT_EQ(st.teamPoints[1], st.attackersWonLastTrick ? st.lastTrickPoints + c.bonus : 0);
    }
}

// Sets the numbers of a finished deal directly, without playing it, and grades them. Seat 2 deals,
// so the defenders are team 0 and the attackers team 1, the order in which the two levels are
// stored.
RoundResult resultFor(int decks, int attackerPoints, bool fixedLevel = false, int dealerLevel = 3, int attackerLevel = 3) {
    RoundState st;
    st.decks = decks;
    st.totalPoints = 100 * decks;
    // Two fifths of the points: 80 of 200 with two decks, 40 of 100 with one. The multiplication
    // must come first, since 2 / 5 in integers is 0.
    st.attackerTarget = st.totalPoints * 2 / 5;
    st.dealer = 2;
    st.fixedLevel = fixedLevel;
    st.hasTeamLevels = !fixedLevel;
    st.teamLevel = {dealerLevel, attackerLevel};
    st.levelIndex = dealerLevel;
    st.levelRank = levelRankAt(dealerLevel);
    st.teamPoints = {0, attackerPoints};
    return makeRoundResult(st);
}

TEST(TractorResult, GradesAndSteps) {
    struct Case {
        int decks;
        int points;
        bool held;
        int steps;
        const char* grade;
    };
    // With two decks the target is 80, and each full 40 points beyond it give the attackers a
    // step: 160 gives (160 - 80) / 40 = 2, while 119 still gives none. Below the target the
    // defenders hold and climb one step from 40 up, two under 40 and three at exactly 0. One deck
    // halves these limits.
    const Case cases[] = {
        {2, 0, true, 3, "poker.tractor.grade.bigLight"},    {2, 39, true, 2, "poker.tractor.grade.smallLight"},
        {2, 40, true, 1, "poker.tractor.grade.upOne"},      {2, 75, true, 1, "poker.tractor.grade.upOne"},
        {2, 79, true, 1, "poker.tractor.grade.upOne"},      {2, 80, false, 0, "poker.tractor.grade.attackerNoUp"},
        {2, 119, false, 0, "poker.tractor.grade.attackerNoUp"}, {2, 120, false, 1, "poker.tractor.grade.attackerUp"},
        {2, 160, false, 2, "poker.tractor.grade.attackerUp"}, {2, 200, false, 3, "poker.tractor.grade.attackerUp"},
        {1, 19, true, 2, "poker.tractor.grade.smallLight"},  {1, 20, true, 1, "poker.tractor.grade.upOne"},
        {1, 39, true, 1, "poker.tractor.grade.upOne"},       {1, 40, false, 0, "poker.tractor.grade.attackerNoUp"},
        {1, 60, false, 1, "poker.tractor.grade.attackerUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.decks) + " decks, " + std::to_string(c.points));
        const RoundResult r = resultFor(c.decks, c.points);
        EXPECT_EQ(r.defendersHeld, c.held);
        EXPECT_EQ(r.levelSteps, c.steps);
        EXPECT_EQ(r.gradeKey, c.grade);
        EXPECT_EQ(r.nextDealer, c.held ? 0 : 3);  // dealer 2: partner after a hold, else the next seat
        EXPECT_EQ(r.winnerTeam, c.held ? 0 : 1);
        EXPECT_EQ(r.playerTeamWon, c.held);
        // Both teams start at level index 3 here, so the new index is 3 plus the steps whichever
        // side wins.
        EXPECT_EQ(r.newLevelIndex, 3 + c.steps);
        EXPECT_EQ(r.teamLevelAfter[c.held ? 0u : 1u], 3 + c.steps);
    }
    // A pack too small for fifths still grades without dividing by zero.
    EXPECT_EQ(gradeKey(3, false, 3), "poker.tractor.grade.attackerUp");
    EXPECT_EQ(gradeKey(0, true, 0), "poker.tractor.grade.bigLight");
}

TEST(TractorResult, MatchEndsOnlyWhenTheSideAtTheAceHolds) {
    // Level index 12 is the ace. The dealer's team stands there and holds with 50 points against a
    // target of 80, which wins the match.
    const RoundResult held = resultFor(2, 50, false, 12, 4);
    EXPECT_TRUE(held.matchOver);
    EXPECT_EQ(held.matchWinnerTeam, 0);
    // Three steps from 11 would be 14, but the index stops at 12. Arriving at the ace does not end
    // the match.
    const RoundResult climbed = resultFor(2, 200, false, 4, 11);  // attackers +3 from 11
    EXPECT_EQ(climbed.newLevelIndex, 12);
    EXPECT_EQ(climbed.levelsToAce, 0);
    EXPECT_FALSE(climbed.matchOver);
    // 90 points reach the target, so the team at the ace fails to hold and the match goes on.
    const RoundResult lost = resultFor(2, 90, false, 12, 4);
    EXPECT_FALSE(lost.matchOver);
    // With a fixed level there is no match to win: even a hold at index 12 without a point given
    // away leaves the winner at -1.
    const RoundResult fixed = resultFor(2, 0, true, 12, 12);
    EXPECT_FALSE(fixed.matchOver);
    EXPECT_EQ(fixed.matchWinnerTeam, -1);
}

}  // namespace
}  // namespace tractor
