// Dongbei mahjong on real hands: the ting requirements, the discards a ting
// seat may make, the win check with the bao tile and kaDang, the payments
// that depend on closed hands and on the discarder's ting, and the dealer.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "games/mahjong/db/db_rules.h"
#include "support/mahjong_fixture.h"

namespace mahjong::db::scoring_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;

std::string fanText(const std::vector<FanEntry>& fans) { return testutil::mjFanText(fans, "fan.db."); }

// An open meld every other seat holds when it is not closed.
Meld openPung() { return mjMeld(kPung, "p555", 0); }

// Seat 0 wins with `concealed` (holding the drawn tile when self-drawn) and
// one claimed pung of bamboo 1; `others` tells for seats 1..3 whether the hand
// is closed ('c') or open ('o').
ScoreInput seatZero(const char* concealed, const char* win, bool selfDrawn, const char* others) {
    ScoreInput in;
    in.seat = 0;
    in.concealed = mjSorted(concealed);
    // This pung gives the winner its open meld, so the concealed part is ten tiles on a discard
    // win and eleven with the drawn tile.
    in.melds[0] = {mjMeld(kPung, "s111", 2)};
    // The first letter stands for seat 1, so "coc" gives a meld to seat 2 alone.
    for (int p = 1; p < kSeats; ++p)
        if (others[p - 1] == 'o') in.melds[static_cast<std::size_t>(p)] = {openPung()};
    in.winTile = mjTile(win);
    in.selfDrawn = selfDrawn;
    // Seat 2 is the discarder unless a case overrides it, so its share is the third payment entry.
    in.from = selfDrawn ? 0 : 2;
    in.tingDeclared[0] = true;
    return in;
}

void setBao(ScoreInput& in, const char* tile) { in.baoTile = mjTile(tile); }

// For a refused hand only wantFans is compared; the total and the payments are then not read.
// wantPayment is indexed by seat and holds what that seat pays, so the winner's entry is 0.
struct WinCase {
    const char* name;
    ScoreInput input;
    const char* wantFans;  // the refusal reason when the win is refused
    int wantTotal;
    std::array<int, kSeats> wantPayment;
};

// Takes the input by value, so each table row changes its own copy.
ScoreInput with(ScoreInput in, const std::function<void(ScoreInput&)>& change) {
    change(in);
    return in;
}

// On a self-draw an open seat owes the fan and a closed one 1 more, then kaDang doubles: 2 and 3
// become 4 and 6. On a discard an open seat's share is 1 and a closed one's 3; a discarder not in
// ting pays 3 for itself plus the others' shares, so kaDang with seat 1 closed and seat 3 open
// costs it (3 + 3 + 1) * 2 = 14. The two bao wins charge closed and open seats alike.
TEST(DbScoring, RealHandsPayByHowTheyWonAndWhoIsClosed) {
    // m46 waits on m5 alone (kaDang); m56 waits on m4 or m7.
    const char* kaDangHand = "m46 m5 p234 p789 m99";
    // Holds the drawn m7 for self-draws; the form below leaves it out, because a discard is not
    // part of the concealed tiles.
    const char* twoSided = "m56 m7 p234 p789 m99";
    const char* twoSidedForm = "m56 p234 p789 m99";
    // kaDang is listed with value 0 because it acts through the multiplier: selfDraw 2 times 2
    // gives the total of 4.
    const std::vector<WinCase> cases{
        {"self-drawn kaDang: total 4, closed hands pay 6, open ones 4",
         with(seatZero(kaDangHand, "m5", true, "coc"), [](ScoreInput& in) { setBao(in, "p1"); }),
         "selfDraw 2, kaDang 0", 4, {0, 6, 4, 6}},
        {"bao zhong bao: the bao tile drawn on a kaDang wait, 12 from each",
         with(seatZero(kaDangHand, "m5", true, "coc"), [](ScoreInput& in) { setBao(in, "m5"); }),
         "baoZhongBao 12, kaDang 0", 12, {0, 12, 12, 12}},
        {"mo bao: the bao tile stands in for the missing m5, 3 from each",
         with(seatZero("m46 p1 p234 p789 m99", "p1", true, "coc"), [](ScoreInput& in) { setBao(in, "p1"); }),
         "moBao 3", 3, {0, 3, 3, 3}},
        {"the bao tile completing a two-sided wait is a plain self-draw",
         with(seatZero(twoSided, "m7", true, "coo"), [](ScoreInput& in) { setBao(in, "m7"); }),
         "selfDraw 2", 2, {0, 3, 2, 2}},
        {"discard win, discarder not in ting, two closed others: 9 from the discarder",
         seatZero(twoSidedForm, "m7", false, "coc"), "pingHu 1", 1, {0, 0, 9, 0}},
        {"the same with seat 1 open: 3 + 1 + 3 from the discarder", seatZero(twoSidedForm, "m7", false, "ooc"),
         "pingHu 1", 1, {0, 0, 7, 0}},
        {"discard win from a ting discarder: 1 from it, 3 from each closed other",
         with(seatZero(twoSidedForm, "m7", false, "coc"), [](ScoreInput& in) { in.tingDeclared[2] = true; }),
         "pingHu 1", 1, {0, 3, 1, 3}},
        {"kaDang on a discard doubles the shares of a non-ting discarder",
         seatZero("m46 p234 p789 m99", "m5", false, "coo"), "pingHu 1, kaDang 0", 2, {0, 0, 6 + 6 + 2, 0}},
        {"a robbed kong pays like a self-draw: 3 closed, 2 open",
         with(seatZero(twoSidedForm, "m7", false, "ooc"), [](ScoreInput& in) {
             // Seat 1 replaces the default seat 2 as the source, yet pays just the open share of
             // 2, the same as seat 2.
             in.robKong = true;
             in.from = 1;
         }),
         "pingHu 1", 1, {0, 2, 2, 3}},
        {"no ting declared: no win", with(seatZero(twoSidedForm, "m7", false, "ccc"),
                                          [](ScoreInput& in) { in.tingDeclared[0] = false; }),
         "noBaoTing", 0, {}},
        {"not a winning shape", seatZero("m56 p234 p789 m99", "p1", false, "ccc"), "notAShape", 0, {}},
        {"a self-drawn win whose tile is not in hand", seatZero("m56 p234 p789 m99 p1", "m7", true, "ccc"),
         "noTile", 0, {}},
        {"the bao tile never stands for the red dragon",
         with(seatZero("p234 p789 m456 z5 m1", "m1", true, "ccc"), [](ScoreInput& in) { setBao(in, "m1"); }),
         "notAShape", 0, {}},
        {"a seat outside 0..3", with(seatZero(twoSided, "m7", true, "ccc"), [](ScoreInput& in) { in.seat = 4; }),
         "badSeat", 0, {}},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WinCheck w = checkWin(c.input);
        // A case that wins or is refused against expectation still fails, since no refusal reason
        // in the table equals a fan list.
        if (!w.ok) {
            EXPECT_EQ(w.reason, c.wantFans);
            // A refused check must charge nobody, even when payments is called with it.
            EXPECT_EQ(payments(c.input, w), (std::array<int, kSeats>{}));
            continue;
        }
        EXPECT_EQ(fanText(w.fans), c.wantFans);
        EXPECT_EQ(w.total, c.wantTotal);
        EXPECT_EQ(w.total, w.baseFan * w.multiplier);
        // Starting from 100 shows that settle adds to the running scores it is handed; from zero,
        // adding and overwriting would look the same.
        std::array<int, kSeats> scores{100, 100, 100, 100};
        const WinRecord r = settle(c.input, w, scores);
        EXPECT_EQ(r.payment, c.wantPayment);
        const int gained = std::accumulate(c.wantPayment.begin(), c.wantPayment.end(), 0);
        EXPECT_EQ(r.delta[0], gained);
        EXPECT_EQ(std::accumulate(r.delta.begin(), r.delta.end(), 0), 0);
        EXPECT_EQ(r.scoresAfter, scores);
        EXPECT_EQ(scores[0], 100 + gained);
    }
}

TEST(DbScoring, WinRecordCarriesTheWinAndTheBao) {
    ScoreInput in = seatZero("m46 m5 p234 p789 m99", "m5", true, "ccc");
    in.baoTile = mjTile("m5");
    in.baoSwapCount = 2;
    const WinCheck w = checkWin(in);
    ASSERT_TRUE(w.ok);
    // The drawn m5 fills the gap as itself, so this is no moBao although m5 is the bao kind.
    // kaDang is still recorded but does not double: 12 times 1 stays 12.
    EXPECT_TRUE(w.kaDang && w.baoZhongBao && !w.moBao);
    EXPECT_EQ(w.multiplier, 1);
    EXPECT_EQ(w.winKind, "baoZhongBao");
    std::array<int, kSeats> scores{};
    const WinRecord r = settle(in, w, scores);
    EXPECT_EQ(r.from, 0);
    EXPECT_EQ(r.tile, mjTile("m5"));
    EXPECT_EQ(r.baoTile, mjTile("m5"));
    EXPECT_EQ(r.baoSwapCount, 2);
    // All three losers are closed, yet each pays the flat 12 with nothing added.
    EXPECT_EQ(r.delta, (std::array<int, kSeats>{36, -12, -12, -12}));
    // The first reading: the pair and the concealed melds.
    EXPECT_EQ(w.pairTile, mjTile("m9"));
    // These are m456, p234 and p789; the claimed s111 is not among them.
    EXPECT_EQ(w.melds.size(), 3u);
}

TEST(DbScoring, KaDangNeedsASingleWaitBetweenNeighbours) {
    const std::vector<Meld> one{mjMeld(kPung, "s111", 2)};
    // The last argument tells whether the form already holds the winning tile: beside one open
    // meld that means ten tiles with false and eleven with true.
    EXPECT_TRUE(isKaDang(mjSorted("m46 p234 p789 m99"), 1, mjTile("m5"), false));
    EXPECT_TRUE(isKaDang(mjSorted("m456 p234 p789 m99"), 1, mjTile("m5"), true));
    // m4666 waits on m5 (m456, m66) and on m4 (m44, m666): two kinds.
    EXPECT_FALSE(isKaDang(mjSorted("m4 m666 p234 p789"), 1, mjTile("m5"), false));
    // An edge wait is not kaDang.
    EXPECT_FALSE(isKaDang(mjSorted("m12 p234 p789 m99"), 1, mjTile("m3"), false));
    EXPECT_FALSE(isKaDang(mjSorted("m46 p234 p789"), 1, mjTile("m5"), false));  // wrong count
}

struct TingCase {
    const char* name;
    std::vector<Meld> melds;
    const char* form;
    bool want;
};

// Each refused row misses one requirement and meets the others, so a failing row points at its
// rule. Swapping the s222 meld for z555, for instance, turns the row without a terminal into an
// accepted one.
TEST(DbTing, RequirementsOfAReadyForm) {
    const std::vector<TingCase> cases{
        {"open pung, two suits, terminal, pung and chow", {mjMeld(kPung, "s111", 2)}, "m46 p234 p789 m99", true},
        {"closed hand", {}, "m46 p234 p789 m99 s111", false},
        {"only a concealed kong", {mjMeld(kConcealedKong, "s1111", 0)}, "m46 p234 p789 m99", false},
        {"one suit", {mjMeld(kPung, "m111", 2)}, "m46 m234 m789 m99", false},
        {"no terminal and no red dragon", {mjMeld(kPung, "s222", 2)}, "m44 m67 p345 p678", false},
        {"the red dragon counts as a terminal", {mjMeld(kPung, "z555", 2)}, "m44 m67 p345 p678", true},
        {"two pairs stand in for pung and chow", {mjMeld(kChow, "s789", 3)}, "p22 p55 m234 m678", true},
        {"chow but no pung shape and no two pairs", {mjMeld(kChow, "s789", 3)}, "p234 p567 m234 m6", false},
        {"three tiles or fewer", {mjMeld(kPung, "s111", 2), mjMeld(kPung, "p999", 1), mjMeld(kChow, "m234", 3),
                                   mjMeld(kPung, "m777", 1)},
         "m5", false},
    };
    for (const TingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(meetsTingRequirements(c.melds, mjSorted(c.form)), c.want);
    }
}

TEST(DbTing, DeclaringAndTheDiscardsOfATingSeat) {
    const std::vector<Meld> chowOnly{mjMeld(kChow, "s789", 3)};
    // Eleven tiles beside one chow: without p9 the form waits on p2 and p5, either of which turns
    // one pair into a pung and leaves the other as the pair.
    const std::vector<int> hand = mjSorted("p22 p55 m234 m678 p9");
    EXPECT_TRUE(canDeclareTing(hand, chowOnly));
    EXPECT_EQ(declaringDiscards(hand, chowOnly), std::vector<int>{mjTile("p9")});
    EXPECT_EQ(tingList(hand, 1), mjSorted("p2 p5"));
    // Without an open meld the same tiles never declare.
    EXPECT_FALSE(canDeclareTing(mjSorted("p22 p55 m234 m678 s789 p9"), {}));

    // A ting seat with a full hand may only discard what keeps a wait.
    EXPECT_TRUE(keepsTing(hand, 1, mjTile("p9")));
    // Dropping m2 leaves m34 and a lone p9 both unfinished, which no single tile can mend.
    EXPECT_FALSE(keepsTing(hand, 1, mjTile("m2")));
    EXPECT_FALSE(keepsTing(hand, 1, mjTile("s1")));  // not in hand
    EXPECT_EQ(tingDiscards(hand, 1), std::vector<int>{mjTile("p9")});

    // A kind held four times is no wait: there is no fifth m1 to draw.
    EXPECT_EQ(formWaits(mjSorted("m111 p234 p789 s5"), 1), mjSorted("s5"));
    EXPECT_TRUE(formWaits(mjSorted("m1111 p234 p789"), 1).empty());
    EXPECT_EQ(readyForms(mjSorted("m46 p234 p789 m99"), 1).size(), 1u);
    // Both m13 and p246 have gaps, and one tile cannot close them all.
    EXPECT_TRUE(readyForms(mjSorted("m13 p246 p789 m99"), 1).empty());
}

TEST(DbDealer, TheWinnerDealsAndAWashoutKeepsTheDealer) {
    EXPECT_EQ(nextDealer(2, 2, false), 2);
    EXPECT_EQ(nextDealer(2, 1, false), 1);
    EXPECT_EQ(nextDealer(2, -1, true), 2);
    // The washout flag outranks the winner: seat 3 is passed as the winner, and seat 2 still
    // deals.
    EXPECT_EQ(nextDealer(2, 3, true), 2);
    // A winner of -1 keeps the dealer even without the washout flag, so -1 is never returned as a
    // seat.
    EXPECT_EQ(nextDealer(2, -1, false), 2);
}

}  // namespace mahjong::db::scoring_test
