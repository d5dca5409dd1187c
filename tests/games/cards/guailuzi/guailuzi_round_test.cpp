// Guailuzi rounds in both games: seeded and preset deals, refused preset
// decks and seats, tribute and the human's return, the end of a round, the
// lead after a finished player's trick, and the level and match result.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/cards/guailuzi/daguailuzi_game.h"
#include "games/cards/guailuzi/zhongguailuzi_game.h"

namespace guailuzi::round_test {

// The values fix the card ids used below and say nothing about strength: hearts outrank clubs in
// the tributes here, though clubs have the higher number.
enum Suit { D = 0, H = 1, S = 2, C = 3 };
int card(int s, int rank, int d = 0) { return d * 54 + s * 13 + (rank - 3); }
constexpr int kSmall = 52, kBig = 53;

// Pools the hands into one sorted list, which forgets owner and order. Two equal lists before and
// after an exchange therefore prove that no card was lost or doubled. It is a template because the
// two games have different types.
template <class G>
std::vector<int> allHands(const G& g) {
    std::vector<int> all;
    for (const auto& s : g.seats) all.insert(all.end(), s.hand.begin(), s.hand.end());
    std::sort(all.begin(), all.end());
    return all;
}

// Expects 27 cards a seat, 162 ids for six seats or 108 for four. The pooled hands must equal 0,
// 1, 2 and so on, so a missing id and a doubled one both show up.
template <class G>
void expectFreshDeal(const G& g, int starter) {
    const int n = static_cast<int>(g.seats.size());
    std::vector<int> deck(static_cast<std::size_t>(n * 27));
    for (int i = 0; i < n * 27; ++i) deck[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(allHands(g), deck);
    for (const auto& s : g.seats) {
        EXPECT_EQ(s.hand.size(), 27u);
        // Hands are kept sorted from strongest to weakest for the current level. The refusal test
        // at the end relies on this when it takes front() and back() as the extremes. Both games
        // use the same order.
        EXPECT_EQ(daguailuzi::sortedHand(s.hand, g.level), s.hand);
    }
    EXPECT_EQ(g.roundNumber, 1);
    EXPECT_EQ(g.turn, starter);
    EXPECT_EQ(g.roundStarter, starter);
    EXPECT_TRUE(g.tributes.empty());
}

TEST(GuailuziDeal, SameSeedSameHandsAndOneDrawPerSwap) {
    // The arguments are the seed, the starting seat and the human's seat.
    const daguailuzi::Game a = daguailuzi::newGame(12345, 2, 0);
    const daguailuzi::Game b = daguailuzi::newGame(12345, 2, 0);
    expectFreshDeal(a, 2);
    EXPECT_EQ(a.seats, b.seats);
    // A shuffle of n cards makes n - 1 swaps, so 162 cards take 161 draws. The count is part of
    // the game state, and a change in how often the generator is called would change the hands of
    // every seed.
    EXPECT_EQ(a.draws, 161u);
    EXPECT_NE(daguailuzi::newGame(12346, 2, 0).seats, a.seats);
    daguailuzi::Game again = a;
    daguailuzi::deal(again, 2);
    // The second deal goes on from the first one's draws: 161 + 161 = 322. Nothing is seeded
    // again.
    EXPECT_EQ(again.draws, 322u);

    const zhongguailuzi::Game c = zhongguailuzi::newGame(99, 1, 0);
    expectFreshDeal(c, 1);
    EXPECT_EQ(c.seats, zhongguailuzi::newGame(99, 1, 0).seats);
    EXPECT_EQ(c.draws, 107u);
    // No entropy: seed 0 is seed 1.
    EXPECT_EQ(zhongguailuzi::newGame(0, 0, 0).seats, zhongguailuzi::newGame(1, 0, 0).seats);
    // The stored seed is already the replaced one.
    EXPECT_EQ(daguailuzi::newGame(0, 0, 0).seed, 1u);
}

TEST(GuailuziDeal, PresetDeckIsDealtFromTheBackStartingAtTheStarter) {
    // d[i] = 5i mod 108 is a whole deck; seat 0 receives d107, d103, ..., d3.
    std::vector<int> d(108);
    // 5 and 108 share no factor, so the products hit each id once.
    for (int i = 0; i < 108; ++i) d[static_cast<std::size_t>(i)] = i * 5 % 108;
    zhongguailuzi::Game g = zhongguailuzi::newGame(3, 0, 0);
    // newGame has already shuffled and dealt once, so the count is taken here to show that the
    // preset deal adds no draws.
    const auto draws = g.draws;
    g.presetDeck = d;
    zhongguailuzi::deal(g, 0);
    EXPECT_EQ(g.draws, draws);
    // A preset deck serves one deal. Were it left in place, the next round would repeat it.
    EXPECT_TRUE(g.presetDeck.empty());
    for (int seat = 0; seat < 4; ++seat) {
        std::vector<int> want;
        // Every fourth card from the back: seat 1 gets d[106], d[102] and so on down to d[2],
        // which makes 27 cards.
        for (int i = 107 - seat; i >= 0; i -= 4) want.push_back(d[static_cast<std::size_t>(i)]);
        EXPECT_EQ(g.seats[static_cast<std::size_t>(seat)].hand, daguailuzi::sortedHand(want, g.level)) << seat;
    }
    // Six seats from seat 4: seat 4 takes the last id first.
    daguailuzi::Game six = daguailuzi::newGame(3, 0, 0);
    // Unshuffled, each id equals its index, so the dealing order can be read off the hands: seat 4
    // gets 161, 155 and so on down to 5, seat 5 starts with 160.
    six.presetDeck = daguailuzi::fullDeck();
    daguailuzi::deal(six, 4);
    const auto& h4 = six.seats[4].hand;
    EXPECT_NE(std::find(h4.begin(), h4.end(), 161), h4.end());
    EXPECT_NE(std::find(h4.begin(), h4.end(), 5), h4.end());
    EXPECT_NE(std::find(six.seats[5].hand.begin(), six.seats[5].hand.end(), 160), six.seats[5].hand.end());
}

// The four decks fail in different ways: one card short, an id twice, an id too high, an id below
// zero.
TEST(GuailuziDeal, BadPresetDecksAreRefusedWithNothingChanged) {
    std::vector<int> shortDeck = daguailuzi::fullDeck();
    shortDeck.pop_back();
    std::vector<int> repeated = daguailuzi::fullDeck();
    // The length stays right and every id is in range, but 8 now occurs twice and 7 is missing.
    // Only a check for duplicates can catch this.
    repeated[7] = 8;
    std::vector<int> outOfRange = daguailuzi::fullDeck();
    outOfRange[0] = 162;
    std::vector<int> negative = daguailuzi::fullDeck();
    negative[0] = -1;
    for (const auto& bad : {shortDeck, repeated, outOfRange, negative}) {
        daguailuzi::Game g = daguailuzi::newGame(8, 0, 0);
        // Without this nextRound would refuse because the round is still running, and the deck
        // would not be what is tested.
        g.roundOver = true;
        const daguailuzi::Game before = g;
        EXPECT_FALSE(daguailuzi::nextRound(g, bad));
        EXPECT_EQ(g.seats, before.seats);
        EXPECT_EQ(g.roundNumber, before.roundNumber);
        EXPECT_EQ(g.draws, before.draws);
        // The refused deck must not stay behind, or a later deal would pick it up.
        EXPECT_TRUE(g.presetDeck.empty());
        EXPECT_TRUE(g.roundOver);
    }
    zhongguailuzi::Game z = zhongguailuzi::newGame(8, 0, 0);
    z.roundOver = true;
    std::vector<int> deck108 = zhongguailuzi::fullDeck();
    // This makes 109 cards, one too many, and the extra id is out of range as well. Taking it off
    // again leaves a whole deck that is accepted.
    deck108.push_back(108);
    EXPECT_FALSE(zhongguailuzi::nextRound(z, deck108));
    deck108.pop_back();
    std::reverse(deck108.begin(), deck108.end());
    const auto draws = z.draws;
    EXPECT_TRUE(zhongguailuzi::nextRound(z, deck108));
    // A preset deck replaces the shuffle, so an accepted round costs no draws either.
    EXPECT_EQ(z.draws, draws);
    EXPECT_EQ(z.roundNumber, 2);

    // A round still running is not restarted.
    daguailuzi::Game running = daguailuzi::newGame(8, 0, 0);
    EXPECT_FALSE(daguailuzi::nextRound(running));
    EXPECT_EQ(running.roundNumber, 1);
}

TEST(GuailuziDeal, SeatsOutsideTheTableFallBackToSeatZero) {
    // Bad seats are replaced, not wrapped: 9 % 6 would give seat 3, but the start goes to 0.
    const daguailuzi::Game g = daguailuzi::newGame(4, 9, -3);
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(g.humanSeat, 0);
    // 4 is the first seat past the end of a four-seat table, the nearest wrong value.
    const zhongguailuzi::Game z = zhongguailuzi::newGame(4, -1, 4);
    EXPECT_EQ(z.turn, 0);
    EXPECT_EQ(z.humanSeat, 0);
}

// A six-seat game whose last round had the given order, with small hands.
daguailuzi::Game afterSixSeatRound(std::vector<int> placing, int firstPartner, int count) {
    // The dealt cards are thrown away when the hands are set below. What counts is the rest of the
    // state: level 2 and the human in seat 0.
    daguailuzi::Game g = daguailuzi::newGame(5, 0, 0);
    daguailuzi::resetRound(g);
    // The result of a round is written by hand, so setupTribute can be tested without playing one.
    // The hands are left unsorted on purpose of the check: setupTribute has to bring them into
    // order.
    g.lastResult.firstSeat = placing[0];
    g.lastResult.partnerSeat = firstPartner;
    g.lastResult.tributeCount = count;
    g.lastResult.placing = placing;
    g.seats[0].hand = {card(D, 9), card(S, 4), card(H, 6)};
    g.seats[1].hand = {card(C, 8), card(H, 3), card(S, 12)};
    g.seats[2].hand = {card(D, 10), card(S, 3), card(H, 14)};
    g.seats[3].hand = {card(H, 5), card(C, 5), card(D, 13)};
    // At level 2 this two of spades, like the two of hearts in seat 5, is a level card and goes as
    // tribute before anything else.
    g.seats[4].hand = {card(S, 15), card(D, 7), card(C, 11)};
    g.seats[5].hand = {card(H, 15), card(C, 6), kSmall};
    return g;
}

// The last in the placing pays the first, and the one before pays the first's partner: 5 to 1 and
// 4 to 3. The human in seat 0 receives nothing, so both exchanges finish within the call.
TEST(GuailuziTribute, DoubleTributeIsSettledByTheComputerAtOnce) {
    daguailuzi::Game g = afterSixSeatRound({1, 3, 0, 2, 4, 5}, 3, 2);
    const auto before = allHands(g);
    g.tributes = daguailuzi::setupTribute(g);
    ASSERT_EQ(g.tributes.size(), 2u);
    // Seat 5 gives its level card (the two of hearts); seat 1 returns its weakest, the 3 of hearts.
    EXPECT_EQ(g.tributes[0], (daguailuzi::TributeRecord{5, 1, false, {}, card(H, 15), card(H, 3), false}));
    // Seat 4 gives the two of spades; seat 3 returns the five of the weaker suit.
    ASSERT_LT(suitPowerOf(C), suitPowerOf(H));
    // Seat 3 holds two fives of equal power, so the suit decides which one goes back. The
    // assertion before it secures that clubs are the weaker.
    EXPECT_EQ(g.tributes[1], (daguailuzi::TributeRecord{4, 3, false, {}, card(S, 15), card(C, 5), false}));
    EXPECT_FALSE(g.tributePending);
    EXPECT_EQ(allHands(g), before);
    // The giver ends with as many cards as before: the two of hearts has gone, the three of hearts
    // has come, and the hand is sorted again.
    EXPECT_EQ(g.seats[5].hand, daguailuzi::sortedHand({card(C, 6), kSmall, card(H, 3)}, 2));
}

TEST(GuailuziTribute, TwoOrThreeBigJokersResistAndShowTwo) {
    // 53, 107 and 161 are the big jokers of the three decks. The small joker already in the hand
    // of seat 5 does not count towards them.
    for (std::vector<int> jokers : {std::vector<int>{107, 53}, std::vector<int>{161, 107, 53}}) {
        daguailuzi::Game g = afterSixSeatRound({1, 3, 0, 2, 4, 5}, 3, 1);
        g.seats[5].hand.insert(g.seats[5].hand.end(), jokers.begin(), jokers.end());
        const auto hands = g.seats;
        g.tributes = daguailuzi::setupTribute(g);
        ASSERT_EQ(g.tributes.size(), 1u);
        EXPECT_TRUE(g.tributes[0].resisted);
        // Even with three held two are shown, those with the lowest ids, in ascending order
        // whatever the order in the hand.
        EXPECT_EQ(g.tributes[0].shownJokers, (std::vector<int>{53, 107}));
        // A resisted tribute still leaves a record, with -1 for the card that was not paid.
        EXPECT_EQ(g.tributes[0].tributeCard, -1);
        for (std::size_t s = 0; s < 6; ++s)
            EXPECT_EQ(g.seats[s].hand, daguailuzi::sortedHand(hands[s].hand, 2));
    }
}

// The giver pays at once; only the return waits. Until the human in seat 0 has chosen, the game
// stands still, with the exchange kept in the pending fields.
TEST(GuailuziTribute, HumanReceiverChoosesTheReturn) {
    daguailuzi::Game g = afterSixSeatRound({0, 2, 1, 3, 4, 5}, 2, 2);
    g.tributes = daguailuzi::setupTribute(g);
    ASSERT_TRUE(g.tributePending);
    EXPECT_EQ(g.pendingGiver, 5);
    EXPECT_EQ(g.pendingReceiver, 0);
    EXPECT_EQ(g.pendingCard, card(H, 15));
    ASSERT_EQ(g.tributes.size(), 2u);
    EXPECT_TRUE(g.tributes[0].pending);
    // The second pair is settled by the computer even though seat 2 is a partner.
    EXPECT_FALSE(g.tributes[1].pending);
    EXPECT_EQ(g.tributes[1].giver, 4);

    // With the turn at seat 0 and a card it really holds, the pending tribute is the one thing
    // that can refuse the play.
    g.turn = 0;
    const daguailuzi::Game waiting = g;
    EXPECT_EQ(daguailuzi::playCards(g, 0, {card(D, 9)}).reason, "tribute");
    EXPECT_EQ(daguailuzi::pass(g, 0).reason, "tribute");
    struct Try {
        int card;
        const char* reason;
    };
    // The order of the checks shows here: the big joker is not in the hand, yet the reason is
    // "joker" and not "notInHand". The two of hearts is in the hand by now, but it is the card
    // just received and may not go straight back. The eight of clubs belongs to seat 1.
    for (const Try& t : {Try{kBig, "joker"}, Try{card(H, 15), "given"}, Try{card(C, 8), "notInHand"},
                         Try{kSmall + 54, "joker"}}) {
        EXPECT_EQ(daguailuzi::giveTributeCard(g, t.card).reason, t.reason) << t.card;
        EXPECT_EQ(g.seats, waiting.seats);
        EXPECT_TRUE(g.tributePending);
    }
    // No seat is passed, since the pending receiver is the one who returns. A valid card moves to
    // the giver, fills the record and lifts the block in one step.
    const daguailuzi::ReturnResult ok = daguailuzi::giveTributeCard(g, card(S, 4));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.card, card(S, 4));
    EXPECT_FALSE(g.tributePending);
    EXPECT_EQ(g.tributes[0].returnCard, card(S, 4));
    EXPECT_FALSE(g.tributes[0].pending);
    const auto& h5 = g.seats[5].hand;
    EXPECT_NE(std::find(h5.begin(), h5.end(), card(S, 4)), h5.end());
    // The exchange is closed, so a second return is refused even with a card from the hand.
    EXPECT_EQ(daguailuzi::giveTributeCard(g, card(D, 9)).reason, "noPending");
    EXPECT_TRUE(daguailuzi::playCards(g, 0, {card(D, 9)}).ok);
}

TEST(GuailuziTribute, HumanGiverPaysAutomatically) {
    daguailuzi::Game g = afterSixSeatRound({1, 3, 2, 4, 5, 0}, 3, 1);
    g.tributes = daguailuzi::setupTribute(g);
    ASSERT_EQ(g.tributes.size(), 1u);
    EXPECT_FALSE(g.tributePending);
    EXPECT_EQ(g.tributes[0].giver, 0);
    // Without a level card the suit comes first: the single spade is paid although the six of
    // hearts and the nine of diamonds have more power.
    EXPECT_EQ(g.tributes[0].tributeCard, card(S, 4));
    // The giver being human causes no wait. Seat 1 is played by the computer and returns its three
    // at once.
    EXPECT_EQ(g.tributes[0].returnCard, card(H, 3));
}

TEST(GuailuziTribute, FourSeatDoubleTributeWaitsOnlyForTheHuman) {
    zhongguailuzi::Game g = zhongguailuzi::newGame(5, 0, 0);
    zhongguailuzi::resetRound(g);
    // Seat 2 was first, so its partner is seat 0 opposite. The fourth seat pays the first, 3 to 2,
    // and the third pays the partner, 1 to 0.
    g.lastResult.firstSeat = 2;
    g.lastResult.thirdSeat = 1;
    g.lastResult.fourthSeat = 3;
    g.lastResult.tributeCount = 2;
    g.seats[0].hand = {card(D, 9), card(S, 4)};
    g.seats[1].hand = {card(C, 8), card(H, 3)};
    g.seats[2].hand = {card(D, 10), card(S, 3)};
    g.seats[3].hand = {card(H, 5), card(C, 5)};
    g.tributes = zhongguailuzi::setupTribute(g);
    ASSERT_EQ(g.tributes.size(), 2u);
    // The weakest card of the stronger suit goes: the five of hearts.
    EXPECT_EQ(g.tributes[0], (daguailuzi::TributeRecord{3, 2, false, {}, card(H, 5), card(S, 3), false}));
    // Hearts go before clubs even with a 3 against an 8. The return is still open, hence -1 and
    // the pending mark, while the other record is complete.
    EXPECT_EQ(g.tributes[1], (daguailuzi::TributeRecord{1, 0, false, {}, card(H, 3), -1, true}));
    EXPECT_TRUE(g.tributePending);
    EXPECT_EQ(g.pendingReceiver, 0);
}

// A running six-seat round with the given hands and finishers.
daguailuzi::Game sixSeatMidRound(const std::array<std::vector<int>, 6>& hands, const std::vector<int>& finished, int turn) {
    daguailuzi::Game g = daguailuzi::newGame(5, 0, 0);
    daguailuzi::resetRound(g);
    for (std::size_t s = 0; s < 6; ++s) g.seats[s].hand = hands[s];
    for (int s : finished) {
        // A finished seat must hold no cards. Hands passed in for such seats are dropped, so
        // callers may fill in all six.
        g.seats[static_cast<std::size_t>(s)].hand.clear();
        g.seats[static_cast<std::size_t>(s)].finished = true;
        g.finishOrder.push_back(s);
        // Places count from 1. Reading the size after the push ties the place to the position in
        // finishOrder, so the order of the finished list matters.
        g.seats[static_cast<std::size_t>(s)].place = static_cast<int>(g.finishOrder.size());
    }
    g.turn = turn;
    return g;
}

// Seat 2 was first, and when seat 0 goes out its whole team of 2, 4 and 0 is done. That ends the
// round, and seats 3 and 5 are ranked without playing on.
TEST(GuailuziRoundEnd, SixSeatRankingOfTheRest) {
    struct Case {
        std::vector<int> seat3, seat5;
        std::vector<int> order;
    };
    // With two cards each, seat 3 comes fifth, being three steps after seat 0 while seat 5 is five
    // steps away. In the second row seat 5 holds one card against three, and the count outweighs
    // the distance.
    const std::vector<Case> cases{
        {{card(S, 3), card(S, 4)}, {card(H, 3), card(H, 4)}, {2, 1, 4, 0, 3, 5}},  // equal: nearer after seat 0
        {{card(S, 3), card(S, 4), card(S, 6)}, {card(H, 3)}, {2, 1, 4, 0, 5, 3}},  // fewer cards first
    };
    for (const Case& c : cases) {
        daguailuzi::Game g = sixSeatMidRound({{{card(D, 9)}, {}, {}, c.seat3, {}, c.seat5}}, {2, 1, 4}, 0);
        const daguailuzi::PlayResult r = daguailuzi::playCards(g, 0, {card(D, 9)});
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.roundOver);
        EXPECT_TRUE(r.autoRanked);
        EXPECT_EQ(g.finishOrder, c.order);
        EXPECT_EQ(r.autoRankedSeats, (std::vector<int>{c.order[4], c.order[5]}));
        EXPECT_EQ(g.roundEnder, 0);
        // Ranked seats get a place just like those that went out by playing.
        EXPECT_EQ(g.seats[static_cast<std::size_t>(c.order[5])].place, 6);
        // Partners 4 and 0 came third and fourth: one tribute, one level up.
        EXPECT_EQ(g.lastResult.partnerPlaces, (std::vector<int>{3, 4}));
        EXPECT_EQ(g.lastResult.partnerSeat, 4);
        EXPECT_EQ(g.lastResult.tributeCount, 1);
        EXPECT_EQ(g.level, 3);
        // The turn stays with the seat that ended the round and does not move to a finished or
        // ranked one.
        EXPECT_EQ(g.turn, 0);
    }
}

TEST(GuailuziRoundEnd, OppositeTeamOutFirstDoesNotEndTheRound) {
    // Seat 0 went out first, so its team of 0, 2 and 4 decides the end. Seat 1 completes the other
    // team, but seats 2 and 4 still hold cards. The cards listed for seat 0 are dropped by the
    // helper.
    daguailuzi::Game g = sixSeatMidRound({{{card(D, 9), card(D, 10)}, {card(S, 3)}, {card(H, 9)}, {}, {card(C, 9)}, {}}},
                                         {0, 3, 5}, 1);
    const daguailuzi::PlayResult r = daguailuzi::playCards(g, 1, {card(S, 3)});
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.wentOut);
    EXPECT_FALSE(r.roundOver);
    EXPECT_EQ(g.turn, 2);
}

TEST(GuailuziRoundEnd, LeadAfterAFinishedPlayersTrick) {
    struct Case {
        std::vector<int> finished;  // besides seat 1, who goes out now
        int leader;
    };
    // Seat 1's partners are 3 then 5; then the next seat still playing.
    const std::vector<Case> cases{{{}, 3}, {{3}, 5}, {{3, 0}, 5}};
    for (const Case& c : cases) {
        std::array<std::vector<int>, 6> hands{{{card(D, 3), card(D, 4)}, {card(S, 14)}, {card(H, 3), card(H, 4)},
                                               {card(C, 3), card(C, 4)}, {card(S, 3), card(S, 4)},
                                               {card(D, 5), card(D, 6)}}};
        daguailuzi::Game g = sixSeatMidRound(hands, c.finished, 1);
        ASSERT_TRUE(daguailuzi::playCards(g, 1, {card(S, 14)}).ok);
        daguailuzi::PlayResult r;
        // Everyone still in passes until the trick clears. The number of passes depends on the
        // row, as finished seats are skipped, and the guard keeps a trick that never clears from
        // looping forever.
        for (int guard = 0; guard < 6 && !r.trickCleared; ++guard) {
            r = daguailuzi::pass(g, g.turn);
            ASSERT_TRUE(r.ok) << r.reason;
        }
        EXPECT_TRUE(r.trickCleared);
        EXPECT_EQ(r.leader, c.leader);
        EXPECT_EQ(g.turn, c.leader);
        // The table is empty now, so the new leader has to play and cannot pass.
        EXPECT_EQ(daguailuzi::pass(g, g.turn).reason, "leadRequired");
    }
}

TEST(GuailuziRoundEnd, FourSeatPartnerLeadsAfterAFinishedPlayersTrick) {
    zhongguailuzi::Game g = zhongguailuzi::newGame(5, 0, 0);
    zhongguailuzi::resetRound(g);
    g.seats[0].hand = {card(D, 3), card(D, 4)};
    g.seats[1].hand = {card(S, 14)};
    g.seats[2].hand = {card(H, 3), card(H, 4)};
    g.seats[3].hand = {card(C, 3), card(C, 4)};
    g.turn = 1;
    ASSERT_TRUE(zhongguailuzi::playCards(g, 1, {card(S, 14)}).ok);
    // The turn has moved on to seat 2, so the finished seat is refused for the turn before its
    // missing card is looked at.
    EXPECT_EQ(zhongguailuzi::playCards(g, 1, {card(D, 3)}).reason, "turn");
    ASSERT_TRUE(zhongguailuzi::pass(g, 2).ok);
    ASSERT_TRUE(zhongguailuzi::pass(g, 3).ok);
    const daguailuzi::PlayResult r = zhongguailuzi::pass(g, 0);
    EXPECT_TRUE(r.trickCleared);
    // Seat 2 would be next in order, but the partner of seat 1 sits opposite: 1 + 2 = 3.
    EXPECT_EQ(r.leader, 3);
}

// goOut is what the test plays, finishOrder what must come of it. The latter has all four seats
// when the round ranks the rest, and three when the last seat is merely left over; fourthSeat
// names the loser in both cases.
struct FourCase {
    const char* name;
    std::vector<int> goOut;  // seats going out in this order, each holding one card
    std::array<int, 4> extra;  // further cards per seat
    std::vector<int> finishOrder;
    int partnerPlace, tributeCount, fourthSeat;
    bool autoRanked;
};

// The round ends when the first two out are partners, or else with the third seat out. A partner
// in second place brings two tributes, in third place one, in fourth none.
TEST(GuailuziRoundEnd, FourSeatEndsAndResults) {
    // With two and two in the third row, seat 0 is ranked before seat 2 because it follows seat 3,
    // the last to go out. With unequal hands in the first row seat 3 is third, holding two cards
    // against four.
    const std::vector<FourCase> cases{
        {"team finish, fewer cards third", {0, 2}, {0, 4, 0, 2}, {0, 2, 3, 1}, 2, 2, 1, true},
        {"team finish, equal counts", {0, 2}, {0, 3, 0, 3}, {0, 2, 3, 1}, 2, 2, 1, true},
        {"team finish from seat 1", {1, 3}, {2, 0, 2, 0}, {1, 3, 0, 2}, 2, 2, 2, true},
        {"first, opponent, partner", {0, 1, 2}, {0, 0, 0, 3}, {0, 1, 2}, 3, 1, 3, false},
        {"first, opponent, opponent", {0, 1, 3}, {0, 0, 3, 0}, {0, 1, 3}, 4, 0, 2, false},
    };
    for (const FourCase& c : cases) {
        SCOPED_TRACE(c.name);
        zhongguailuzi::Game g = zhongguailuzi::newGame(5, 0, 0);
        zhongguailuzi::resetRound(g);
        // Everybody holds a distinct single for going out plus fillers.
        int next = 0;
        for (int s = 0; s < 4; ++s) {
            g.seats[static_cast<std::size_t>(s)].hand.clear();
            for (int k = 0; k < c.extra[static_cast<std::size_t>(s)]; ++k)
                g.seats[static_cast<std::size_t>(s)].hand.push_back(card(D, 3, 1) + next++);
        }
        for (std::size_t i = 0; i < c.goOut.size(); ++i)
            g.seats[static_cast<std::size_t>(c.goOut[i])].hand.push_back(card(S, 4 + static_cast<int>(i)));
        for (std::size_t i = 0; i < c.goOut.size(); ++i) {
            const int seat = c.goOut[i];
            // Clearing the table and setting the turn makes each play a fresh lead, so the single
            // always counts and the passes between can be left out.
            g.tableCombo = {};
            g.lastPlayer = -1;
            g.turn = seat;
            const daguailuzi::PlayResult r = zhongguailuzi::playCards(g, seat, {card(S, 4 + static_cast<int>(i))});
            ASSERT_TRUE(r.ok) << r.reason;
            EXPECT_TRUE(r.wentOut);
            // Going out must not end the round one seat too early: in the last two rows the second
            // player out leaves it running.
            EXPECT_EQ(r.roundOver, i + 1 == c.goOut.size());
        }
        EXPECT_TRUE(g.roundOver);
        EXPECT_EQ(g.finishOrder, c.finishOrder);
        EXPECT_EQ(g.autoRanked, c.autoRanked);
        EXPECT_EQ(g.lastResult.partnerPlace, c.partnerPlace);
        EXPECT_EQ(g.lastResult.tributeCount, c.tributeCount);
        EXPECT_EQ(g.lastResult.fourthSeat, c.fourthSeat);
        // One tribute or two, the level rises by a single step; with no tribute it stays at 2.
        EXPECT_EQ(g.level, c.tributeCount > 0 ? 3 : 2);
        EXPECT_EQ(g.turn, c.goOut.back());
        // The seat left over is reported as fourth but keeps its cards and is not marked finished.
        if (!c.autoRanked) { EXPECT_FALSE(g.seats[static_cast<std::size_t>(c.fourthSeat)].finished); }
        const int first = c.finishOrder[0];
        ASSERT_TRUE(zhongguailuzi::nextRound(g));
        // The new round is opened by the first finisher, not by the seat that held the turn when
        // the last one ended.
        EXPECT_EQ(g.turn, first);
        EXPECT_EQ(static_cast<int>(g.tributes.size()), c.tributeCount);
    }
}

// A level and a finishing order go in; the level after, the end of the match and the result key
// come out.
struct LevelCase {
    int level;
    std::vector<int> finishOrder;
    int levelAfter;
    bool matchOver;
    const char* result;
};

// Passing 5 is what ends a match, not reaching it: from 4 the team moves to 5 and plays on. The
// level then stays at 5 and does not become 6.
TEST(GuailuziLevel, LevelUpAtFiveEndsTheMatchForTheFirstFinishersTeam) {
    // "win" and "lose" are seen from the human in seat 0. In the third row seat 1 and its partner
    // in third place take the match, so the human loses. In the fourth the partners of seat 2 are
    // fifth and sixth: no step up, and at 5 no end either.
    const std::vector<LevelCase> six{
        {4, {0, 2, 1, 3, 4, 5}, 5, false, ""},     // reaching 5 goes on
        {5, {0, 2, 1, 3, 4, 5}, 5, true, "win"},   // partner second at 5
        {5, {1, 0, 3, 2, 4, 5}, 5, true, "lose"},  // partner third at 5
        {5, {2, 1, 3, 5, 0, 4}, 5, false, ""},     // partners fifth and sixth
        {2, {3, 0, 2, 4, 1, 5}, 2, false, ""},
    };
    for (const LevelCase& c : six) {
        daguailuzi::Game g = daguailuzi::newGame(1, 0, 0);
        g.level = c.level;
        g.finishOrder = c.finishOrder;
        // Called directly with just a finishing order, which avoids playing the round out.
        daguailuzi::finishRound(g);
        EXPECT_EQ(g.level, c.levelAfter);
        EXPECT_EQ(g.matchOver, c.matchOver);
        EXPECT_EQ(daguailuzi::resultKey(g), c.result);
        EXPECT_EQ(g.lastResult.levelBefore, c.level);
        EXPECT_EQ(g.lastResult.matchOver, c.matchOver);
        if (c.matchOver) { EXPECT_FALSE(daguailuzi::nextRound(g)); }
    }
    // Orders of three are complete here too. In {3, 0, 1} the partner of seat 3 is third and wins
    // the step; in {0, 1, 3} seat 2 is missing, so it counts as fourth and nothing is gained.
    const std::vector<LevelCase> four{
        {4, {3, 1, 0, 2}, 5, false, ""},
        {5, {2, 0, 1, 3}, 5, true, "win"},
        {5, {3, 0, 1}, 5, true, "lose"},
        {5, {0, 1, 3}, 5, false, ""},
    };
    for (const LevelCase& c : four) {
        zhongguailuzi::Game g = zhongguailuzi::newGame(1, 0, 0);
        g.level = c.level;
        g.finishOrder = c.finishOrder;
        zhongguailuzi::finishRound(g);
        EXPECT_EQ(g.level, c.levelAfter);
        EXPECT_EQ(g.matchOver, c.matchOver);
        EXPECT_EQ(zhongguailuzi::resultKey(g), c.result);
        // The empty play would be refused as "empty" in a running match, so this also shows that
        // the end of the match is checked first.
        if (c.matchOver) { EXPECT_EQ(zhongguailuzi::playCards(g, g.turn, {}).reason, "over"); }
    }
}

TEST(GuailuziPlay, RefusalsInOrderChangeNothing) {
    daguailuzi::Game g = daguailuzi::newGame(21, 0, 0);
    // A reference into g, not a copy, so it follows the hand as cards are played.
    const std::vector<int>& hand = g.seats[0].hand;
    const int mine = hand[0];
    const int theirs = g.seats[1].hand[0];
    struct Try {
        int seat;
        std::vector<int> cards;
        const char* reason;
    };
    // The turn is checked before the cards: seat 1 offers a card it owns and still gets "turn".
    // Seats 6 and -1 are refused the same way and must not be used as an index. The doubled card
    // passes the check on ownership and fails as a combination, since an id may appear once.
    const std::vector<Try> tries{
        {1, {theirs}, "turn"},       {6, {mine}, "turn"},  {-1, {mine}, "turn"},
        {0, {}, "empty"},            {0, {theirs}, "cards"}, {0, {mine, mine}, "combo"},
    };
    const daguailuzi::Game before = g;
    for (const Try& t : tries) {
        EXPECT_EQ(daguailuzi::playCards(g, t.seat, t.cards).reason, t.reason);
        EXPECT_EQ(g.seats, before.seats);
        EXPECT_EQ(g.turn, before.turn);
    }
    EXPECT_EQ(daguailuzi::pass(g, 0).reason, "leadRequired");
    ASSERT_TRUE(daguailuzi::playCards(g, 0, {hand.front()}).ok);  // the strongest single
    const daguailuzi::Game played = g;
    // The last card of a sorted hand is its weakest, so it cannot beat the strongest single of
    // seat 0.
    const int weakest = g.seats[1].hand.back();
    EXPECT_EQ(daguailuzi::playCards(g, 1, {weakest}).reason, "beat");
    EXPECT_EQ(g.tableCards, played.tableCards);
    // A refused play costs nothing: seat 1 still has the turn and may pass, and that pass is the
    // first one counted.
    EXPECT_TRUE(daguailuzi::pass(g, 1).ok);
    EXPECT_EQ(g.passCount, 1);
}

}  // namespace guailuzi::round_test
