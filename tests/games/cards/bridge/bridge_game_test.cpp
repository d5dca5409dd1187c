// Bridge: the seeded deal, dealer and vulnerability by board, the auction
// (legal calls, the declarer, passing out), the play (following suit,
// trumps, the last trick), scoring in both vulnerabilities, the computer's
// calls and cards, and a soak of boards played by the computer throughout.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "games/cards/bridge/bridge_game.h"
#include "support/card_text.h"

namespace bridge::game_test {

using testcards::card;
using testcards::cards;

// Strains follow the bidding order, clubs lowest. Card suits are numbered differently: card ids,
// hand order and `trumpSuit` use 0 diamonds, 1 hearts, 2 spades, 3 clubs. A spade contract is
// therefore strain 3 but trump suit 2, and the two must never be mixed without `suitOfStrain`.
enum Strain { C = 0, D = 1, H = 2, S = 3, NT = 4 };
// A value-initialised Bid has to mean a pass; the auctions below and the expected computer calls
// both rest on that.
const Bid kPass{};
Bid bid(int level, int strain) { return Bid{kContractBid, level, strain}; }

TEST(BridgeGame, DealIsReproducible) {
    const Deal d = newDeal(newMatchScore(7), 0);
    EXPECT_EQ(d.board, 1);
    // The same shuffle as written out: the generator starts at 7 + 7919 + 13.
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::uint32_t x = 7939u;
    // A shuffle from the top card down: position n swaps with one of 0..n. The loop stops at 1, so
    // the unsigned counter never wraps below zero.
    for (std::uint32_t n = 51; n >= 1; --n) {
        x = x * 1664525u + 1013904223u;
        // The high half of the 64-bit product scales x to 0..n. With n = 51 and x = 2147483648,
        // half the 32-bit range, the index is 26. Without the widening cast the product would wrap
        // at 32 bits and the shift would be invalid.
        std::swap(deck[n], deck[static_cast<std::size_t>((static_cast<std::uint64_t>(x) * (n + 1)) >> 32)]);
    }
    for (int s = 0; s < kSeats; ++s) {
        std::vector<int> expected;
        // Cards go round the table one at a time, so seat 0 gets deck positions 0, 4, 8 up to 48.
        // The comparison below is by position, hence the sort first.
        for (int i = s; i < 52; i += 4) expected.push_back(deck[static_cast<std::size_t>(i)]);
        sortHand(expected);
        EXPECT_EQ(d.hands[s], expected);
        EXPECT_EQ(d.hands[s].size(), 13u);
    }

    EXPECT_EQ(newDeal(newMatchScore(99), 7).hands, d.hands);  // the call seed wins over the match seed
    // Match seed 0 deals the same cards as match seed 1 when the call passes no seed of its own.
    EXPECT_EQ(newDeal(newMatchScore(0), 0).hands, newDeal(newMatchScore(1), 0).hands);
    EXPECT_NE(newDeal(newMatchScore(7), 8).hands, d.hands);
    MatchScore later = newMatchScore(7);
    // The number of boards played enters the shuffle as well as the board number, so one match
    // seed still gives each of these two boards different hands.
    later.boardsPlayed = 1;
    EXPECT_NE(newDeal(later, 0).hands, d.hands);
    EXPECT_EQ(newDeal(later, 0).board, 2);

    // Hand order: suits ascending, ace first within a suit.
    EXPECT_EQ([] {
        std::vector<int> h = cards("2S AD 10H KD AS 3C");
        sortHand(h);
        return h;
    }(),
              cards("AD KD 10H AS 2S 3C"));
}

TEST(BridgeGame, DealerAndVulnerabilityByBoard) {
    // Vulnerable side per board 1..16: -1 none, 0, 1, 2 both; board 17 repeats 1.
    const int vul[17] = {-1, 0, 1, 2, 0, 1, 2, -1, 1, 2, -1, 0, 2, -1, 0, 1, -1};
    // Board 5, for example, has dealer (5 - 1) % 4 = 0 and table entry 0, so only side 0 is
    // vulnerable. Board 17 comes back to dealer 0 with nobody vulnerable.
    for (int board = 1; board <= 17; ++board) {
        MatchScore m = newMatchScore(3);
        // The board number is `boardsPlayed` + 1, so setting the count reaches any board without
        // playing the ones before it.
        m.boardsPlayed = board - 1;
        const Deal d = newDeal(m, 0);
        const int v = vul[board - 1];
        EXPECT_EQ(d.dealer, (board - 1) % 4) << board;
        EXPECT_EQ(d.bidTurn, d.dealer) << board;
        EXPECT_EQ(d.vulnerable[0], v == 0 || v == 2) << board;
        EXPECT_EQ(d.vulnerable[1], v == 1 || v == 2) << board;
    }
}

TEST(BridgeGame, LegalCalls) {
    Deal d = newDeal(newMatchScore(5), 0);
    ASSERT_EQ(legalBids(d, 0).size(), 36u);  // pass and 35 bids
    ASSERT_FALSE(makeBid(d, 0, bid(1, H)).rejected);
    EXPECT_EQ(d.bidTurn, 1);
    // At the level of the last bid only a higher strain is enough: over 1H that leaves 1S and 1NT,
    // while clubs, diamonds and hearts need level 2.
    EXPECT_FALSE(isLegalBid(d, 1, bid(1, C)));
    EXPECT_FALSE(isLegalBid(d, 1, bid(1, D)));
    EXPECT_FALSE(isLegalBid(d, 1, bid(1, H)));
    EXPECT_TRUE(isLegalBid(d, 1, bid(1, S)));
    EXPECT_TRUE(isLegalBid(d, 1, bid(1, NT)));
    EXPECT_TRUE(isLegalBid(d, 1, bid(2, C)));
    EXPECT_TRUE(isLegalBid(d, 1, Bid{kDouble, 0, 0}));
    // Seat 2 is the bidder's partner and also out of turn here; seat 1, an opponent on turn, may
    // double.
    EXPECT_FALSE(isLegalBid(d, 2, Bid{kDouble, 0, 0}));
    EXPECT_FALSE(isLegalBid(d, 1, Bid{kRedouble, 0, 0}));
    EXPECT_FALSE(isLegalBid(d, 1, bid(8, C)));

    // The whole deal is compared, so a rejected call must leave no trace in the auction, the turn
    // or the doubling state.
    const Deal before = d;
    EXPECT_TRUE(makeBid(d, 2, Bid{kDouble, 0, 0}).rejected);
    EXPECT_EQ(d, before);

    ASSERT_FALSE(makeBid(d, 1, Bid{kDouble, 0, 0}).rejected);
    EXPECT_TRUE(isLegalBid(d, 2, Bid{kRedouble, 0, 0}));
    EXPECT_FALSE(isLegalBid(d, 3, Bid{kRedouble, 0, 0}));
    EXPECT_FALSE(isLegalBid(d, 3, Bid{kDouble, 0, 0}));
    ASSERT_FALSE(makeBid(d, 2, Bid{kRedouble, 0, 0}).rejected);
    // `doubled` is 0 for undoubled, 1 for doubled and 2 for redoubled. The 2C bid that follows
    // starts a new contract and puts it back to 0.
    EXPECT_EQ(d.doubled, 2);
    ASSERT_FALSE(makeBid(d, 3, bid(2, C)).rejected);
    EXPECT_EQ(d.doubled, 0);
    // 1H, double, redouble and 2C make four entries; the rejected double was not recorded.
    EXPECT_EQ(d.auction.size(), 4u);
}

TEST(BridgeGame, DeclarerIsTheSidesFirstBidder) {
    Deal d = newDeal(newMatchScore(5), 0);
    ASSERT_EQ(d.dealer, 0);
    ASSERT_FALSE(makeBid(d, 0, bid(1, C)).rejected);
    ASSERT_FALSE(makeBid(d, 1, kPass).rejected);
    ASSERT_FALSE(makeBid(d, 2, bid(3, NT)).rejected);
    ASSERT_FALSE(makeBid(d, 3, kPass).rejected);
    ASSERT_FALSE(makeBid(d, 0, kPass).rejected);
    // Passes by seats 3, 0 and 1 after the 3NT bid end the auction. Seat 2 named the final strain,
    // yet seat 0 is declarer because it made the side's first bid, and it also leads to the first
    // trick.
    const BidResult r = makeBid(d, 1, kPass);
    EXPECT_TRUE(r.auctionOver);
    EXPECT_FALSE(r.passedOut);
    EXPECT_EQ(r.declarer, 0);
    EXPECT_EQ(r.dummy, 2);
    // No trump is suit -1 for the play, while `strain` keeps the value 4 that the contract was bid
    // with.
    EXPECT_EQ(r.trumpSuit, -1);
    EXPECT_EQ(r.level, 3);
    EXPECT_EQ(r.strain, NT);
    EXPECT_EQ(d.phase, kPlay);
    EXPECT_EQ(d.leader, 0);
    EXPECT_EQ(d.toPlay, 0);
    EXPECT_EQ(d.bidTurn, 1);  // left where the last pass was made
    EXPECT_TRUE(legalBids(d, 2).empty());
    // `rejected` is false here although the call did nothing, so that flag alone does not prove
    // that a call was taken.
    EXPECT_FALSE(makeBid(d, 2, kPass).rejected);  // outside the auction: nothing at all

    // Without any bid it takes four passes to finish: three leave the auction open and the fourth
    // passes the board out with declarer -1.
    Deal out = newDeal(newMatchScore(5), 0);
    for (int s = 0; s < 3; ++s) ASSERT_FALSE(makeBid(out, s, kPass).auctionOver);
    const BidResult last = makeBid(out, 3, kPass);
    EXPECT_TRUE(last.auctionOver);
    EXPECT_TRUE(last.passedOut);
    EXPECT_EQ(out.phase, kPassedOut);
    EXPECT_EQ(out.declarer, -1);
}

// A board in play with chosen hands (three cards each) and spades trumps.
Deal inPlay(const char* h0, const char* h1, const char* h2, const char* h3, int trumpSuit) {
    Deal d;
    d.hands = {cards(h0), cards(h1), cards(h2), cards(h3)};
    // Legal cards come back in hand order and are compared as lists, so the hands must be sorted
    // as a real deal's would be.
    for (auto& h : d.hands) sortHand(h);
    d.phase = kPlay;
    d.declarer = 0;
    d.dummy = 2;
    d.trumpSuit = trumpSuit;
    d.contractLevel = 1;
    d.leader = d.toPlay = 0;
    // Ten tricks count as played already, so three-card hands run out exactly at trick 13 and the
    // deal can end.
    d.tricksPlayed = kTricks - 3;
    return d;
}

TEST(BridgeGame, FollowingSuitTrumpsAndTheLastTrick) {
    Deal d = inPlay("AH 3H 2D", "KH 2S 5C", "4H 5H 6H", "9C 8C 7C", 2);
    EXPECT_EQ(legalCards(d, 0), cards("2D AH 3H"));
    // The cards of a trick are returned only once it is complete; after the lead the list is
    // empty.
    ASSERT_TRUE(playCard(d, 0, card("AH")).cards.empty());
    EXPECT_EQ(d.toPlay, 1);
    const Deal before = d;
    // An illegal card is ignored rather than reported: the result looks like that of an unfinished
    // trick, and only the unchanged deal shows the refusal.
    EXPECT_FALSE(playCard(d, 1, card("2S")).trickDone);  // hearts are held
    EXPECT_EQ(d, before);
    EXPECT_EQ(legalCards(d, 1), cards("KH"));
    // Seat 1 is on turn, so this answer depends on seat 3's hand and the led suit, not on whose
    // turn it is.
    EXPECT_EQ(legalCards(d, 3), cards("9C 8C 7C"));  // void: anything
    playCard(d, 1, card("KH"));
    playCard(d, 2, card("4H"));
    const PlayResult r = playCard(d, 3, card("9C"));
    EXPECT_TRUE(r.trickDone);
    EXPECT_EQ(r.winner, 0);
    EXPECT_EQ(r.cards, cards("AH KH 4H 9C"));
    EXPECT_EQ(d.tricksWon[0], 1);
    EXPECT_EQ(d.wonCards[0], cards("AH KH 4H 9C"));
    EXPECT_EQ(d.toPlay, 0);

    // Seat 1 ruffs the heart lead with the deuce of spades.
    playCard(d, 0, card("3H"));
    playCard(d, 1, card("2S"));
    // The winner can be asked for in the middle of a trick; here only two cards have been played.
    EXPECT_EQ(trickWinner(d), 1);
    playCard(d, 2, card("5H"));
    EXPECT_EQ(playCard(d, 3, card("8C")).winner, 1);
    playCard(d, 1, card("5C"));
    playCard(d, 2, card("6H"));
    playCard(d, 3, card("7C"));
    // Seat 1 won the last trick and led 5C, so seat 0 plays fourth. Seat 3's 7C is the highest
    // club, and neither red card can win, spades being trumps.
    const PlayResult last = playCard(d, 0, card("2D"));
    EXPECT_TRUE(last.dealDone);
    EXPECT_EQ(last.winner, 3);
    EXPECT_EQ(d.phase, kPlayed);
    EXPECT_EQ(d.tricksPlayed, 13);
}

TEST(BridgeGame, Beating) {
    // `a` is the card played later and `b` the one it has to beat. Suits use the card numbering,
    // so `led` 1 is hearts and `trump` 2 is spades; -1 means no trumps.
    struct Case {
        const char* a;
        const char* b;
        int led;
        int trump;
        bool beats;
    };
    const std::vector<Case> cases{
        {"2S", "AH", 1, 2, true},    // a trump beats the led ace
        {"3S", "2S", 1, 2, true},    // a higher trump
        {"2S", "3S", 1, 2, false},
        {"AC", "2H", 1, 2, false},   // a discard never wins
        {"AC", "2S", 1, 2, false},
        {"KH", "QH", 1, 2, true},
        {"KH", "QH", 1, -1, true},
        {"AS", "2H", 1, -1, false},  // no trumps: only the led suit counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(beats(card(c.a), card(c.b), c.led, c.trump), c.beats) << c.a << " on " << c.b;
}

// `taken` counts the declaring side's tricks, and `total` is signed: negative when the contract
// fails.
struct ScoreCase {
    int level;
    int strain;
    int doubled;
    bool vulnerable;
    int taken;
    const char* contract;
    int total;
};

TEST(BridgeGame, Scoring) {
    // 2S doubled, not vulnerable, with 9 tricks: 2 x 30 doubled is 120, which reaches game for
    // 300, plus 50 for making a doubled contract and 100 for the overtrick, 570 in all. 2C doubled
    // is only 80 and stays a part-score: 80 + 50 + 50 = 180.
    const std::vector<ScoreCase> cases{
        {4, S, 0, false, 10, "4S", 420},
        {4, S, 0, true, 11, "4S", 650},
        {3, NT, 0, false, 9, "3NT", 400},
        {1, NT, 0, false, 8, "1NT", 120},
        {2, C, 1, false, 8, "2Cx", 180},
        {2, S, 1, false, 8, "2Sx", 470},
        {2, S, 1, false, 9, "2Sx", 570},
        {2, S, 2, true, 9, "2Sxx", 240 + 500 + 100 + 400},
        {6, H, 0, true, 12, "6H", 1430},
        {7, NT, 0, false, 13, "7NT", 1520},
        {4, H, 1, false, 7, "4Hx", -500},
        {4, H, 1, true, 7, "4Hx", -800},
        {4, H, 2, true, 7, "4Hxx", -1600},
        {4, H, 1, false, 6, "4Hx", -700},
        {4, H, 2, false, 6, "4Hxx", -1400},
        {4, H, 1, true, 6, "4Hx", -1100},
        {3, C, 0, true, 7, "3C", -200},
        {5, D, 0, false, 8, "5D", -150},
    };
    for (const ScoreCase& c : cases) {
        // The single cards are fillers; the score comes from the contract, vulnerability and trick
        // counts set below.
        Deal d = inPlay("2D", "3D", "4D", "5D", suitOfStrain(c.strain));
        d.declarer = 3;  // side 1
        d.dummy = 1;
        d.phase = kPlayed;
        d.contractLevel = c.level;
        d.doubled = c.doubled;
        // The defenders get the opposite flag, so reading the wrong side's vulnerability would
        // show in the totals that depend on it.
        d.vulnerable = {!c.vulnerable, c.vulnerable};
        // The declaring side's tricks are split between seats 1 and 3, so scoring must add both
        // partners. The defenders then get the rest, making 13.
        d.tricksWon = {0, c.taken - 2, 0, 2};
        d.tricksWon[0] = 13 - c.taken;
        MatchScore m = newMatchScore(1);
        DealResult out;
        ASSERT_TRUE(scoreDeal(d, &m, out)) << c.contract;
        EXPECT_EQ(out.contract, c.contract);
        EXPECT_EQ(out.total, c.total) << c.contract << " taking " << c.taken;
        // The declaring side carries the signed total; a penalty is not credited to the defenders
        // but counted as a negative score.
        EXPECT_EQ(out.scores, (std::array<int, 2>{0, c.total})) << c.contract;
        EXPECT_EQ(out.made, c.total > 0);
        EXPECT_EQ(out.tricksNeeded, c.level + 6);
        EXPECT_EQ(out.overtricks - out.undertricks, c.taken - c.level - 6) << c.contract;
        EXPECT_EQ(out.total, out.made ? out.contractPoints + out.partScoreBonus + out.gameBonus + out.smallSlamBonus +
                                            out.grandSlamBonus + out.doubledBonus + out.redoubledBonus +
                                            out.overtrickPoints
                                      : -out.penalty)
            << c.contract;
        EXPECT_EQ(m.totals, out.scores);
        EXPECT_EQ(d.result, out);
    }
}

TEST(BridgeGame, ScoringOncePerBoard) {
    MatchScore m = newMatchScore(4);
    Deal d = newDeal(m, 0);
    DealResult early;
    // A board can be scored only after it has been played or passed out; during the auction the
    // call is refused.
    EXPECT_FALSE(scoreDeal(d, &m, early));  // still in the auction
    for (int i = 0; i < 4; ++i) makeBid(d, d.bidTurn, kPass);
    DealResult out;
    ASSERT_TRUE(scoreDeal(d, &m, out));
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.declarer, -1);
    EXPECT_EQ(out.scores, (std::array<int, 2>{0, 0}));
    // A passed-out board scores nothing but still counts as played, which moves the match on to
    // board 2.
    EXPECT_EQ(m.boardsPlayed, 1);
    EXPECT_TRUE(m.hasLast);

    const Deal scored = d;
    const MatchScore after = m;
    DealResult again;
    // The second attempt must change neither the deal nor the match, otherwise a repeated call
    // would add the score and advance the board count again.
    EXPECT_FALSE(scoreDeal(d, &m, again));
    EXPECT_EQ(d, scored);
    EXPECT_EQ(m, after);
    EXPECT_EQ(newDeal(m, 0).board, 2);
}

struct CallCase {
    const char* name;
    const char* hand;      // the deciding seat's hand
    std::vector<Bid> before;  // calls from the dealer (seat 0) up to the deciding seat
    Bid expected;
};

TEST(BridgeGame, ComputerCalls) {
    // The first hand counts 16 with ace 4, king 3, queen 2: spades 7, hearts 4, diamonds 3, clubs
    // 2. One earlier call puts the decision with an opponent of the opener, two put it with the
    // partner.
    const std::vector<CallCase> cases{
        {"16 balanced opens 1NT", "AS KS 5S 4S AH 7H 6H KD 8D 7D QC 8C 7C", {}, bid(1, NT)},
        {"19 balanced opens 2NT", "AS KS QS 4S AH 7H 6H KD QD 7D QC 8C 7C", {}, bid(2, NT)},
        {"16 with six hearts opens 1C", "AH KH QH 7H 6H 5H AS 4S KD 3D 2D 8C 7C", {}, bid(1, C)},
        {"11 passes", "AS 5S 4S 3S KH 7H 6H KD 8D 7D JC 8C 7C", {}, kPass},
        {"four clubs and 13 bid game", "AC KC 5C 4C AH 7H 6H QD 8D 7D 9S 8S 7S", {bid(1, C), kPass}, bid(5, C)},
        {"four clubs and 8 raise", "AC 6C 5C 4C KH 7H 6H QD 8D 7D 9S 8S 7S", {bid(1, C), kPass}, bid(2, C)},
        {"7 over 1NT bids 2NT", "KS 5S 4S QH 7H 6H QD 8D 7D 6D 9C 8C 7C", {bid(1, NT), kPass}, bid(2, NT)},
        {"9 over 1NT bids 3NT", "KS QS 4S QH 7H 6H QD 8D 7D 6D 9C 8C 7C", {bid(1, NT), kPass}, bid(3, NT)},
        {"short in partner's suit", "AS KS 5S 4S KH 7H 6H 8D 7D 6D QC 8C 7C", {bid(1, C), kPass}, bid(3, NT)},
        {"no competing", "AS KS QS 4S AH KH 6H KD QD 7D QC 8C 7C", {bid(1, C)}, kPass},
    };
    for (const CallCase& c : cases) {
        Deal d = newDeal(newMatchScore(2), 0);
        ASSERT_EQ(d.dealer, 0);
        for (const Bid& b : c.before) ASSERT_FALSE(makeBid(d, d.bidTurn, b).rejected) << c.name;
        const int seat = d.bidTurn;
        // The hand is replaced only once the earlier calls have settled whose turn it is. The
        // other seats keep their dealt cards, so a card may appear twice; that is fine for a
        // single call but not for playing the board out.
        d.hands[seat] = cards(c.hand);
        sortHand(d.hands[seat]);
        EXPECT_EQ(aiBid(d, seat), c.expected) << c.name;
    }
}

struct CardCase {
    const char* name;
    const char* hand;   // seat 3's hand
    std::vector<TrickCard> trick;
    int trump;
    const char* expected;
};

TEST(BridgeGame, ComputerCards) {
    // The deciding seat is 3, so seat 1 is its partner. In the second case JH is winning: both KH
    // and QH beat it, and QH is the cheaper.
    const std::vector<CardCase> cases{
        {"partner winning: lowest of the suit", "KH 9H 4H AS", {{0, card("5H")}, {1, card("AH")}, {2, card("3H")}}, 2,
         "4H"},
        {"win as cheaply as possible", "KH QH 4H AS", {{0, card("5H")}, {1, card("3H")}, {2, card("JH")}}, -1, "QH"},
        {"void, opponent's ace: lowest trump", "AS 9S 3S 7D 2D", {{0, card("5H")}, {1, card("3H")}, {2, card("AH")}},
         2, "3S"},
        {"void, opponent's trump too high: still the lowest trump", "9S 3S 7D 2D",
         {{0, card("5H")}, {1, card("3H")}, {2, card("KS")}}, 2, "3S"},
        {"cannot win: lowest card", "8H 4H", {{0, card("5H")}, {1, card("3H")}, {2, card("AH")}}, 2, "4H"},
        {"lead: lowest of the longest plain suit", "AS 9S 7D 5D 2D KC", {}, 2, "2D"},
        {"lead with only trumps", "AS 9S", {}, 2, "9S"},
        {"lead at no trump: equal lengths, lower suit", "KH 4H 9S 3S", {}, -1, "4H"},
    };
    for (const CardCase& c : cases) {
        Deal d = inPlay("2C", "3C", "4C", c.hand, c.trump);
        d.trick = c.trick;
        d.toPlay = 3;
        // With an empty trick seat 3 leads itself; otherwise the leader must match the seat of the
        // first card on the table.
        d.leader = c.trick.empty() ? 3 : c.trick.front().seat;
        const int chosen = aiChooseCard(d, 3);
        EXPECT_EQ(chosen, card(c.expected)) << c.name;
        const std::vector<int> legal = legalCards(d, 3);
        EXPECT_NE(std::find(legal.begin(), legal.end(), chosen), legal.end()) << c.name;
    }
    Deal empty = inPlay("2C", "3C", "4C", "5C", 2);
    empty.hands[3].clear();
    EXPECT_EQ(aiChooseCard(empty, 3), -1);
    // Rank alone decides, so the two deuces tie and the one listed first is returned, whatever its
    // suit.
    EXPECT_EQ(lowestCard(cards("KS 2H 2D")), card("2H"));  // first of equal keys
    EXPECT_EQ(lowestCard({}), -1);
    EXPECT_TRUE(isBalanced(cards("AS KS 5S 4S AH 7H 6H KD 8D 7D QC 8C 7C")));
    EXPECT_FALSE(isBalanced(cards("AS KS 5S 4S 3S 2S 6H KD 8D 7D QC 8C 7C")));
    EXPECT_EQ(contractText(4, S, 1), "4Sx");
    EXPECT_EQ(contractText(3, NT, 0), "3NT");
    EXPECT_EQ(contractText(7, D, 2), "7Dxx");
}

// Boards of a match played by the computer on every seat: every auction
// ends, every call and card is legal, 13 tricks complete and each board is
// scored into the match once.
TEST(BridgeGame, ComputerSoak) {
    MatchScore match = newMatchScore(20240611);
    int played = 0;
    for (int board = 0; board < 40; ++board) {
        Deal d = newDeal(match, 0);
        int calls = 0;
        while (d.phase == kAuction) {
            // The cap turns an auction that never ends into a failure instead of a hang.
            ASSERT_LT(++calls, 200);
            const Bid b = aiBid(d, d.bidTurn);
            ASSERT_TRUE(isLegalBid(d, d.bidTurn, b));
            ASSERT_FALSE(makeBid(d, d.bidTurn, b).rejected);
        }
        if (d.phase == kPlay) {
            ++played;
            while (d.phase == kPlay) {
                // The seat is taken before the card is played, because `playCard` moves `toPlay`
                // on.
                const int seat = d.toPlay;
                const int c = aiChooseCard(d, seat);
                const std::vector<int> legal = legalCards(d, seat);
                ASSERT_NE(std::find(legal.begin(), legal.end(), c), legal.end());
                playCard(d, seat, c);
                // Hands, won tricks and the cards on the table must together hold 52 different
                // cards after every play; a card lost on the way makes the set smaller.
                std::set<int> all;
                for (int s = 0; s < kSeats; ++s) {
                    all.insert(d.hands[s].begin(), d.hands[s].end());
                    all.insert(d.wonCards[s].begin(), d.wonCards[s].end());
                }
                for (const TrickCard& tc : d.trick) all.insert(tc.card);
                ASSERT_EQ(all.size(), 52u);
            }
            EXPECT_EQ(d.tricksPlayed, 13);
            EXPECT_EQ(std::accumulate(d.tricksWon.begin(), d.tricksWon.end(), 0), 13);
        }
        const std::array<int, 2> before = match.totals;
        DealResult out;
        ASSERT_TRUE(scoreDeal(d, &match, out));
        // Only one side's total changes per board, so the two differences add up to the board's
        // signed total, or to 0 when it was passed out.
        EXPECT_EQ(match.totals[0] - before[0] + match.totals[1] - before[1], out.total);
        EXPECT_EQ(match.boardsPlayed, board + 1);
    }
    // More than half of the 40 boards must reach the play, so that the soak cannot succeed on
    // passed-out boards alone.
    EXPECT_GT(played, 20);
}

}  // namespace bridge::game_test
