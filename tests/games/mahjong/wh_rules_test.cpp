// Wuhan mahjong on the shared hand flow: the flipped tile, special kans (the
// options offered, one meld for every copy, payments, replacements, refusals),
// claims that special tiles never raise, openings, the ready hint, the
// koukoufan settlement through the player's actions, the computer discard and
// a seeded soak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/wh/wh_rules.h"
#include "support/mahjong_autoplay.h"
#include "support/mahjong_fixture.h"

namespace mahjong::wh::rules_test {

using testutil::mjMeld;
using testutil::mjSorted;
using testutil::mjTile;

// A table in play with chosen hands and wall (drawn from the front, kong
// replacements from the back), seat `turn` to act. The 9 of circles is
// flipped unless said otherwise: pi zi p9, lai zi p1.
TableState whTable(const std::array<std::string, 4>& hands, int turn, const std::string& wall,
                   const char* flip = "p9") {
    // The prompt is left at its default. A test that needs offers must fill it first, with
    // tingList or preparePlayerTurn, or reach it through a discard.
    TableState s;
    for (int seat = 0; seat < 4; ++seat)
        s.hands[static_cast<std::size_t>(seat)] = mjSorted(hands[static_cast<std::size_t>(seat)]);
    s.wall = testutil::mjTiles(wall);
    s.flipTile = mjTile(flip);
    // Derived from the flip and not passed in, so the two cannot disagree. With p9 flipped the
    // rank wraps round to p1.
    s.laiZi = laiZiFor(s.flipTile);
    s.currentSeat = turn;
    s.phase = kPhaseAct;
    return s;
}

// Writes each option as its tile number and "a" for an added kong or "c" for the others, in the
// order offered. Tiles number from 0 through characters, bamboo, circles and honours, so s2 is 10,
// p1 is 18, p9 is 26 and the red dragon z5 is 31. "18c 10a " is thus p1 followed by an added s2;
// the space at the end is part of the text.
std::string kongText(const std::vector<KongOption>& options) {
    std::string out;
    for (const KongOption& k : options) out += std::to_string(k.tile) + (k.added ? "a " : "c ");
    return out;
}

// Matches a complete log line, arguments included, not a prefix.
bool logHas(const TableState& s, const std::string& line) {
    return std::find(s.log.begin(), s.log.end(), line) != s.log.end();
}

// ---- deal ------------------------------------------------------------------------

TEST(WhDeal, TheFirstWallTileIsFlippedAndStaysTheDealersFirstTile) {
    for (std::uint32_t seed : {1u, 7u, 99u, 4096u, 2654435761u}) {
        for (int dealer = 0; dealer < 4; ++dealer) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " dealer " + std::to_string(dealer));
            const TableState s = startHand(seed, dealer);
            // All 136 tiles are still in the vector after the deal: drawing from the front moves
            // `drawIndex` and erases nothing. That is why the flipped tile can be compared with
            // the front of the wall while it also lies in the dealer's hand.
            ASSERT_EQ(s.wall.size(), 136u);
            EXPECT_EQ(s.flipTile, s.wall.front());
            EXPECT_EQ(s.laiZi, laiZiFor(s.flipTile));
            const auto& hand = s.hands[static_cast<std::size_t>(dealer)];
            EXPECT_NE(std::find(hand.begin(), hand.end(), s.flipTile), hand.end());
            // The log is compared as a whole, so the start line must be the only one, for a
            // computer dealer as well.
            EXPECT_EQ(s.log, std::vector<std::string>{"log.start " + std::to_string(dealer) + " " +
                                                      std::to_string(s.flipTile) + " " + std::to_string(s.laiZi)});
            EXPECT_EQ(tableInvariant(rules(), s), "");
            // Only seat 0 is the player, so the prompt is examined just for that dealer.
            if (dealer == 0) {
                // The dealer's first turn offers the kan of the flipped tile.
                const auto& kongs = s.prompt.kongOptions;
                // any_of, because the same tile may be offered more than once: a flipped red
                // dragon is listed both as red dragon and as pi zi.
                EXPECT_TRUE(std::any_of(kongs.begin(), kongs.end(),
                                        [&](const KongOption& k) { return k.tile == s.flipTile && !k.added; }));
            }
        }
    }
}

// ---- special kans ----------------------------------------------------------------

TEST(WhKongs, OwnTurnOptionsListTheSpecialKansFirst) {
    struct Case {
        const char* name;
        const char* flip;
        const char* hand;
        std::vector<int> want;  // tiles in order; the last one is the added kong of s2
    };
    // The tests run in a fixed order (red dragon, pi zi, lai zi, four held, added) and do not
    // remove duplicates. With z5 flipped, z5 meets the first two and z6 is the lai zi, hence red,
    // red, green. Four p1 meet the lai zi test and the four-held test, hence p1 twice.
    const std::vector<Case> cases{
        {"red dragon, pi zi, lai zi, four held, added", "p9", "z5 p9 p1 m1111 s2 m567",
         {kRedDragon, mjTile("p9"), mjTile("p1"), mjTile("m1"), mjTile("s2")}},
        {"a flipped red dragon passes two tests", "z5", "z5 z6 m1111 s2 m567 m8",
         {kRedDragon, kRedDragon, kGreenDragon, mjTile("m1"), mjTile("s2")}},
        {"the red dragon as lai zi after a flipped north", "z4", "z5 z4 m1111 s2 m567 m8",
         {kRedDragon, mjTile("z4"), kRedDragon, mjTile("m1"), mjTile("s2")}},
        {"four lai zi: two options", "p9", "p1111 m123 m456 s2", {mjTile("p1"), mjTile("p1"), mjTile("s2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = whTable({c.hand, "", "", ""}, 0, "m9 m9 m9 s9 s8 s7 s6", c.flip);
        // This pung, with the s2 in every hand of the table, supplies the added kong that closes
        // each expected list.
        s.melds[0].push_back(mjMeld(kPung, "s222", 2));
        const PlayerPrompt p = tingList(s);
        std::string want;
        for (std::size_t i = 0; i < c.want.size(); ++i)
            want += std::to_string(c.want[i]) + (i + 1 == c.want.size() ? "a " : "c ");
        EXPECT_EQ(kongText(p.kongOptions), want);
    }
}

// Both lai zi options make the same kan: all four copies in one meld, paid 4
// by each other seat once, four replacements from the wall's end.
TEST(WhKongs, FourLaiZiMakeOneSpecialKanAndTheHandKeepsItsSize) {
    TableState base = whTable({"p1111 m123 m456 s2", "", "", ""}, 0, "m9 m9 m9 s9 s8 s7 s6");
    base.melds[0].push_back(mjMeld(kPung, "s222", 2));
    base.prompt = tingList(base);
    // 18 appears once as the lai zi and once as four of a kind; 10 is the s2 that can join the
    // pung.
    ASSERT_EQ(kongText(base.prompt.kongOptions), "18c 18c 10a ");
    for (std::size_t option = 0; option < 2; ++option) {
        SCOPED_TRACE(option);
        TableState s = base;
        // The call takes a tile and no kind, so both options arrive here as the same request. The
        // kind is chosen inside, and it has to be the special kan, not a concealed kong.
        ASSERT_TRUE(playerSelfKong(s, s.prompt.kongOptions[option].tile));
        ASSERT_EQ(s.melds[0].size(), 2u);
        // A special kan is stored as an exposed kong whose source is the seat's own number, here
        // 0, and holds as many tiles as there were copies.
        EXPECT_EQ(s.melds[0][1], (Meld{kExposedKong, mjSorted("p1111"), 0}));
        // Three seats pay 4 each, so the kan brings 12.
        EXPECT_EQ(s.scores, (std::array<int, 4>{12, -4, -4, -4}));
        // No win has been settled yet, so the kong points and the scores must be the same numbers.
        EXPECT_EQ(s.kongPoints, s.scores);
        // Four tiles leave and four arrive, so the hand stays at 11 beside its pung. A single
        // replacement would leave it three short.
        EXPECT_EQ(s.hands[0], mjSorted("m123 m456 s2 s6789"));
        // Unlike draws from the front, replacements are taken off the vector. They come in the
        // order s6, s7, s8, s9, which makes s9 the last drawn tile.
        EXPECT_EQ(s.wall, testutil::mjTiles("m9 m9 m9"));
        EXPECT_EQ(s.lastDrawnTile, mjTile("s9"));
        EXPECT_TRUE(s.drawWasReplacement);
        EXPECT_TRUE(logHas(s, "log.kongLai 0 18"));
        // Only the pung counts as a set; the kan's four tiles were replaced and fill no place in
        // the winning shape.
        EXPECT_EQ(setMeldCount(s, 0), 1);
        EXPECT_EQ(kouCount(s, 0), 1);  // a special kan opens nothing
        // Seat 0 still acts, now with the added kong only.
        EXPECT_EQ(s.currentSeat, 0);
        EXPECT_EQ(s.phase, kPhaseAct);
        EXPECT_EQ(kongText(s.prompt.kongOptions), "10a ");
    }
}

// One table serves all the rows, which works because a refusal must leave it exactly as it was.
// The snapshot taken beforehand is compared after each attempt, so the first row that changes
// something is the one named.
TEST(WhKongs, RefusedKongsChangeNothing) {
    struct Case {
        const char* name;
        int seat;
        const char* tile;
        int kind;
    };
    // Two tiles are left in the wall. The special kan of p1 needs four replacements and fails on
    // that count, while a concealed kong would need only one, so that p1 row shows that a special
    // tile cannot be konged as a plain one. Seat 1 does hold z5, so its row fails on the turn
    // alone.
    const Case cases[] = {
        {"special kan of a tile not held", 0, "z5", kKongSpecial},
        {"special kan of a plain tile", 0, "m1", kKongSpecial},
        {"special kan with fewer live tiles than copies", 0, "p1", kKongSpecial},
        {"special kan out of turn", 1, "z5", kKongSpecial},
        {"concealed kong of three copies", 0, "m1", kKongConcealed},
        {"concealed kong of a special tile", 0, "p1", kKongConcealed},
        {"added kong without a pung", 0, "m4", kKongAdded},
        {"added kong without the fourth tile", 0, "s2", kKongAdded},
        {"no such kind", 0, "m1", 3},
    };
    TableState s = whTable({"p1111 m111 m456 z1", "z5 m123 m456 m789 s1", "", ""}, 0, "m9 m9");
    s.melds[0].push_back(mjMeld(kPung, "s222", 2));
    s.prompt = tingList(s);
    const std::string before = describeTable(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(declareKongOfKind(s, c.seat, mjTile(c.tile), c.kind));
        EXPECT_EQ(describeTable(s), before);
    }
    // The same tiles through the player's entry, which picks the kind itself and must not find one
    // that passes.
    for (const char* tile : {"z5", "m4", "p1", "m1", "s2"}) {
        SCOPED_TRACE(tile);
        EXPECT_FALSE(playerSelfKong(s, mjTile(tile)));
        EXPECT_EQ(describeTable(s), before);
    }
    // The offer follows the same limit as the action: four p1 are in hand, but with two live tiles
    // no kan is listed.
    EXPECT_EQ(s.prompt.kongOptions, std::vector<KongOption>{});
}

TEST(WhKongs, AComputerSeatKansItsSpecialTilesOneKindPerDrawBeforeItDiscards) {
    TableState s = whTable({"m1 m234 m567 s234 s567 z1", "z5 p9 m789 s123 s456 p23", "m456 m456 s789 s789 z1",
                            "p456 p456 m789 z22 z33"},
                           0, "s9 m9 m9 m9 z7 z6");
    // Nobody can claim the m1, so this one call also carries out seat 1's turn up to its discard:
    // it draws s9, kans z5, takes z6 from the back, kans p9 and takes z7.
    ASSERT_TRUE(discardTile(s, 0, mjTile("m1")));
    ASSERT_EQ(s.currentSeat, 1);
    // Still the acting phase: the kans are done but seat 1 has not discarded.
    EXPECT_EQ(s.phase, kPhaseAct);
    EXPECT_EQ(s.melds[1], (std::vector<Meld>{Meld{kExposedKong, {kRedDragon}, 1}, Meld{kExposedKong, {26}, 1}}));
    // Two kans cost each other seat 8 in total, and 3 * 8 = 24 goes to seat 1.
    EXPECT_EQ(s.scores, (std::array<int, 4>{-8, 24, -8, -8}));
    // The draw and the two replacements make up for the two tiles laid down, so 14 tiles are held
    // and a discard is still due.
    EXPECT_EQ(s.hands[1], mjSorted("m789 s123 s456 p23 s9 z6 z7"));
    const auto zhong = std::find(s.log.begin(), s.log.end(), "log.kongZhong 1 31");
    const auto pi = std::find(s.log.begin(), s.log.end(), "log.kongPi 1 26");
    ASSERT_NE(zhong, s.log.end());
    ASSERT_NE(pi, s.log.end());
    EXPECT_LT(zhong, pi);
}

// ---- claims and openings -------------------------------------------------------------

TEST(WhClaims, ADiscardedSpecialTileRaisesNoClaim) {
    struct Case {
        const char* tile;
        bool claimable;
    };
    // Seat 0 holds a pair of each and seat 2 (next after the discarder) a run
    // around each; the 5 of characters shows the same holdings do raise claims.
    for (const Case c : {Case{"z5", false}, Case{"p9", false}, Case{"p1", false}, Case{"m5", true}}) {
        // The table is built anew for each tile because the discard moves the game on.
        SCOPED_TRACE(c.tile);
        TableState s = whTable({"z55 p99 p11 m55 s123 s4", "z5 p9 p1 m5 s999 s888 z1", "p23 m46 s111 s222 s3",
                                "z1 z1 z2 z2 z3 z3 z4 z4 z6 z6 z7 z7 s5"},
                               1, "m9 s9 m9 s9");
        ASSERT_TRUE(discardTile(s, 1, mjTile(c.tile)));
        EXPECT_EQ(s.prompt.kind == kPromptClaim, c.claimable);
        // The decision function is asked directly as well, since the prompt covers only seat 0 and
        // would not show whether computer seat 2 wants the tile.
        EXPECT_EQ(aiClaimDecision(s, 0, 1, mjTile(c.tile)).any(), c.claimable);
        EXPECT_EQ(aiClaimDecision(s, 2, 1, mjTile(c.tile)).any(), c.claimable);
        EXPECT_FALSE(aiClaimDecision(s, 1, 1, mjTile(c.tile)).any());  // never one's own discard
        if (!c.claimable) {
            EXPECT_EQ(s.rivers[1].back(), mjTile(c.tile));
            EXPECT_EQ(s.currentSeat, 2);  // the next seat drew
            // Going round the prompt does not help: the claim itself refuses the tile although
            // seat 0 holds a pair of it.
            EXPECT_FALSE(claimMeld(s, 0, kPung, mjTile(c.tile), 1));
        }
    }
}

TEST(WhOpenings, CountedFromTheMelds) {
    struct Case {
        const char* name;
        std::vector<Meld> melds;
        int openings;
        int sets;
    };
    // Has the kind of a claimed exposed kong but consists of p1, the lai zi under the default
    // flip. The counters must look at the tile and not only at the kind, or it would pass for an
    // opening and a set.
    const Meld specialKan{kExposedKong, mjSorted("p11"), 0};
    // The two numbers differ on purpose. An added kong opens twice but is one set; a concealed
    // kong is a set that opens nothing. The last row adds up to 1 + 0 + 0 openings and 1 + 0 + 1
    // sets.
    const std::vector<Case> cases{
        {"none", {}, 0, 0},
        {"a concealed kong", {mjMeld(kConcealedKong, "m4444", 0)}, 0, 1},
        {"a special kan", {specialKan}, 0, 0},
        {"a claimed pung", {mjMeld(kPung, "m444", 2)}, 1, 1},
        {"a chow and an exposed kong", {mjMeld(kChow, "s123", 3), mjMeld(kExposedKong, "z1111", 1)}, 2, 2},
        {"an added kong: its pung and its completion", {mjMeld(kAddedKong, "m4444", 2)}, 2, 1},
        {"pung, special kan and concealed kong",
         {mjMeld(kPung, "m444", 2), specialKan, mjMeld(kConcealedKong, "s5555", 0)},
         1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = whTable({"", "", "", ""}, 0, "m9");
        s.melds[0] = c.melds;
        EXPECT_EQ(kouCount(s, 0), c.openings);
        EXPECT_EQ(setMeldCount(s, 0), c.sets);
    }
}

TEST(WhOpenings, TheReadyHintAndTheWinWaitForAnOpening) {
    // Ready on the 5 of circles once the z1 goes; a pair of 5s passes the gate.
    TableState closed = whTable({"m123 m456 s234 m555 p5 z1", "", "", ""}, 0, "m9 m9");
    closed.prompt = preparePlayerTurn(closed);
    // The shape is ready, but with no opening the hand could not win, so the hint must list
    // nothing.
    EXPECT_EQ(closed.prompt.waitingTiles, std::vector<int>{});

    // The same shape, except that the third m5 is claimed from seat 1. The claim is the one
    // opening the hand needs.
    TableState s = whTable({"m55 m123 m456 s234 p5 z1", "m5 s999 s888 s777 z7", "", ""}, 1, "m9 m9 m9");
    ASSERT_TRUE(discardTile(s, 1, mjTile("m5")));
    ASSERT_TRUE(s.prompt.canPung);
    ASSERT_TRUE(playerPung(s));
    EXPECT_EQ(kouCount(s, 0), 1);
    // The lai zi pairs the 5 of circles as well as a second 5 does.
    EXPECT_EQ(s.prompt.waitingTiles, mjSorted("p1 p5"));
    // The hint above was given with z1 still in hand; after this discard the hand really waits,
    // and the win check must agree with the hint.
    ASSERT_TRUE(playerDiscard(s, mjTile("z1")));
    EXPECT_TRUE(checkWin(s, 0, mjTile("p5"), {}).ok);
}

// ---- settlement ----------------------------------------------------------------------

TEST(WhSettle, KoukoufanPaymentsThroughThePlayersActions) {
    // `points` is what one payer owes. On a discard the discarder alone pays, on a self-draw all
    // three do, so 160 points bring the winner 480.
    struct Case {
        const char* name;
        const char* hand;
        std::vector<Meld> melds;
        const char* win;  // "" self-drawn, the drawn tile being `drawn`
        const char* drawn;
        int points;
        std::array<int, 4> scores;
        const char* sizeClass;
        int bigFans;
        bool laiZiHeld;
        bool lastTile = false;  // the draw emptied the live wall
    };
    const Meld pung = mjMeld(kPung, "s222", 2);
    // Points are 1 for a small hand or 10 per big fan, doubled for each opening and doubled again
    // without a lai zi. Two fans and two openings give 20, 80 and then 160. In the first row p1
    // stands for the tile that m78 lacks, so the last doubling is lost and 1 becomes 2.
    const std::vector<Case> cases{
        {"small, one opening, a lai zi held", "m123 m456 m78 p1 p5", {pung}, "p5", "", 2, {2, 0, -2, 0}, "small", 0,
         true},
        {"small, one opening, no lai zi", "m123 m456 m789 p5", {pung}, "p5", "", 4, {4, 0, -4, 0}, "small", 0, false},
        {"big, two fans, two openings, no lai zi, self-drawn",
         "s111 s777 s33",
         {pung, mjMeld(kPung, "s555", 3)},
         "",
         "s7",
         160,
         {480, -160, -160, -160},
         "big",
         2,
         false},
        // The offer and the settlement read the same last-tile flag: a big
        // hand, so the pair of 3s passes.
        {"the last tile, a pair of 3s", "m123 m456 m789 p33", {pung}, "", "p3", 40, {120, -40, -40, -40}, "big", 1,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool selfDrawn = std::string(c.win).empty();
        TableState s = whTable({c.hand, "", "p5 m999 s789 z11 z22", ""}, selfDrawn ? 0 : 2, "m9 m9 m9 m9");
        s.melds[0] = c.melds;
        // Moving the index to the end leaves no live tiles, though the vector still holds them.
        if (c.lastTile) s.drawIndex = static_cast<int>(s.wall.size());
        if (selfDrawn) {
            // The drawn tile is already in the hand string; this only names which one it was.
            s.lastDrawnTile = mjTile(c.drawn);
            s.prompt = preparePlayerTurn(s);
            ASSERT_TRUE(s.prompt.canSelfDraw);
            ASSERT_TRUE(playerTsumo(s));
        } else {
            // Goes through the real discard, so the win must first be offered in the prompt before
            // playerRon can take it.
            ASSERT_TRUE(discardTile(s, 2, mjTile(c.win)));
            ASSERT_TRUE(s.prompt.canWin);
            ASSERT_TRUE(playerRon(s));
        }
        ASSERT_EQ(s.wins.size(), 1u);
        const WinRecord& w = s.wins[0];
        EXPECT_EQ(w.points, c.points);
        EXPECT_EQ(s.scores, c.scores);
        // The scores began at 0 and no kong was paid, so they equal the deltas of this one win.
        EXPECT_EQ(w.deltas, c.scores);
        EXPECT_EQ(w.sizeClass, c.sizeClass);
        EXPECT_EQ(w.bigFanCount, c.bigFans);
        EXPECT_EQ(w.laiZiHeld, c.laiZiHeld);
        EXPECT_EQ(w.kouCount, kouCount(s, 0));
        EXPECT_EQ(w.fromSeat, selfDrawn ? 0 : 2);
        EXPECT_EQ(w.tile, mjTile(selfDrawn ? c.drawn : c.win));
        EXPECT_EQ(s.winnerSizeClass, c.sizeClass);
        EXPECT_EQ(s.winnerBigFanCount, c.bigFans);
        EXPECT_EQ(s.winnerLaiZiHeld, c.laiZiHeld);
        EXPECT_TRUE(s.handOver);
        EXPECT_EQ(s.lastResult.winner, 0);
        // The fan total comes from the record itself, so this checks that log and record agree,
        // not the size of the total.
        EXPECT_TRUE(logHas(s, "log.winFanUnit 0 " + std::to_string(w.fanTotal) + " " + std::to_string(c.points)));
        EXPECT_EQ(s.log.back(), "log.endWinHu 0");
    }
}

TEST(WhSettle, AFailedCheckSettlesNothing) {
    // A pair of 3s in a small hand: no win, whatever the caller claims.
    TableState s = whTable({"m123 m456 m789 p3", "", "p3 m999 s789 z11 z22", ""}, 2, "m9 m9");
    s.melds[0].push_back(mjMeld(kPung, "s222", 2));
    const std::string before = describeTable(s);
    // Calls the settlement directly, without an offer. It has to repeat the win check itself,
    // because the hand has its opening and fails only on the pair of 3s.
    EXPECT_FALSE(settleWin(s, 0, 2, mjTile("p3"), false, {}));
    EXPECT_EQ(describeTable(s), before);
    EXPECT_TRUE(s.wins.empty());
}

// ---- computer discard ----------------------------------------------------------------

TEST(WhAi, SpecialTilesGoFirstAndTheDistanceIsGuangdongs) {
    struct Case {
        const char* name;
        const char* hand;
        const char* expected;
    };
    // Each special tile sits beside a loose z1 that would otherwise be a natural discard. The last
    // row has none, so the ordinary choice decides.
    const Case cases[] = {
        {"a red dragon before a loose wind", "m123 m456 m789 s12 z1 z5", "z5"},
        {"the pi zi before a loose wind", "m123 m456 m789 s12 z1 p9", "p9"},
        {"no special tile: the regional choice", "m123 m456 m789 p22 s57 z7", "z7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = whTable({"", c.hand, "", ""}, 1, "m9");
        EXPECT_EQ(chooseAiDiscard(s, 1), mjTile(c.expected));
    }
    // The distance is Guangdong's: a lai zi counts as the plain tile it is.
    for (const char* hand : {"m123 m456 m789 s12 z1", "m123 m456 m789 s12 p1", "m123 m456 m789 p11 s11"}) {
        const std::vector<int> counts = tileHistogram(mjSorted(hand));
        EXPECT_EQ(shapeDistance(counts, 0), gd::shapeDistance(counts, 0)) << hand;
    }
    // p1 is the lai zi here, yet the hand counts as one step from ready: three sets, s12 and a
    // loose tile. Treated as a wildcard, p1 would complete s12 and the hand would be ready.
    EXPECT_EQ(shapeDistance(tileHistogram(mjSorted("m123 m456 m789 s12 p1")), 0), 1);
    // With the lai zi (p5) taken out as a wildcard the choice was p6.
    TableState s = whTable({"", "m789 s1568 p2456678", "", ""}, 1, "m9", "p4");
    EXPECT_EQ(chooseAiDiscard(s, 1), mjTile("s5"));
}

// ---- soak ------------------------------------------------------------------------------

// Seat 0 played as the screen's autoplay does, or also punging whenever it
// can and declaring the first kong it is offered; false when an action was
// refused.
bool autoStep(TableState& s, bool kongs) {
    // A win on offer is left to the autoplay below, and so is a pending robbed kong, which is not
    // a pung to be claimed.
    if (kongs && s.phase == kPhaseClaim && !s.robKongPending && s.prompt.kind == kPromptClaim &&
        !s.prompt.canWin && s.prompt.canPung)
        return playerPung(s);
    // A self-drawn win comes before a kong. The first option is a special kan whenever there is
    // one, which is how the soak gets to exercise them.
    if (kongs && s.phase == kPhaseAct && s.currentSeat == 0 && !s.prompt.canSelfDraw &&
        !s.prompt.kongOptions.empty())
        return playerSelfKong(s, s.prompt.kongOptions.front().tile);
    return testutil::mjAutoStep(s);
}

// Works the payment out again from the recorded facts, apart from the settlement code: one big
// fan, one opening and no lai zi give 10, 20 and then 40.
int expectedPoints(const WinRecord& w) {
    const int base = w.sizeClass == "big" ? 10 * w.bigFanCount : 1;
    return (base << w.kouCount) * (w.laiZiHeld ? 1 : 2);
}

TEST(WhSoak, TilesScoresHandSizesAndPaymentsStaySound) {
    // Setting the variable to any value, even an empty one, selects the long run. With three seeds
    // and two styles of play that is 1200 hands instead of 48.
    const int hands = std::getenv("ORINVALE_SOAK") ? 200 : 8;
    int specialKans = 0;
    int wins = 0;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        for (bool kongs : {false, true}) {
            // Scores and dealer carry over from hand to hand but start afresh for each seed and
            // style.
            std::array<int, kSeats> scores{};
            int dealer = 0;
            for (int hand = 0; hand < hands; ++hand) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " hand " + std::to_string(hand) +
                             (kongs ? " with kongs" : ""));
                // Each hand gets its own fixed seed, so the one named in a failure trace can be
                // dealt again, given the same dealer and scores. The product is unsigned, so
                // wrapping would be well defined.
                TableState s = startHand(seed * 7919u + static_cast<std::uint32_t>(hand), dealer, scores);
                const int before = std::accumulate(scores.begin(), scores.end(), 0);
                const int flip = s.flipTile;
                int steps = 0;
                while (!s.handOver) {
                    // A hand that stops making progress fails here instead of looping forever.
                    ASSERT_LT(++steps, 600) << "the hand does not end";
                    ASSERT_TRUE(autoStep(s, kongs)) << "refused autoplay action";
                    // Checked after every action, so a failure points to the step that caused it
                    // and not to the end of the hand.
                    ASSERT_EQ(tableInvariant(rules(), s), "");
                    ASSERT_EQ(std::accumulate(s.scores.begin(), s.scores.end(), 0), before);
                    // Kong payments only move points between seats, so their sum stays 0 at each
                    // step, even when no win follows.
                    ASSERT_EQ(std::accumulate(s.kongPoints.begin(), s.kongPoints.end(), 0), 0);
                    ASSERT_EQ(s.flipTile, flip);
                }
                ASSERT_EQ(tableInvariant(rules(), s), "");
                ASSERT_LE(s.wins.size(), 1u);
                // A hand ends either with a win or as a washout, never as both or neither.
                ASSERT_EQ(s.wins.empty(), s.lastResult.washout);
                for (const WinRecord& w : s.wins) {
                    ++wins;
                    // Every win needs an opening, so a recorded count of 0 would mean the gate was
                    // passed by mistake.
                    ASSERT_GE(w.kouCount, 1);
                    ASSERT_EQ(w.points, expectedPoints(w));
                    ASSERT_EQ(std::accumulate(w.deltas.begin(), w.deltas.end(), 0), 0);
                }
                for (const auto& melds : s.melds)
                    specialKans += static_cast<int>(std::count_if(melds.begin(), melds.end(), [&](const Meld& m) {
                        return isSpecialKan(s.special(), m);
                    }));
                // The next hand starts from this result, so the soak also covers dealer changes
                // and scores that are no longer 0.
                dealer = nextDealer(dealer, s.lastResult.winner, s.lastResult.washout);
                scores = s.scores;
            }
        }
    }
    // Without these two totals the soak could pass while no special kan or win ever occurred, and
    // the checks on wins would have tested nothing.
    EXPECT_GT(specialKans, 0);
    EXPECT_GT(wins, 0);
}

}  // namespace mahjong::wh::rules_test
