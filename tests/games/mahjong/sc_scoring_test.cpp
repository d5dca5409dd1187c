// Sichuan scoring: the missing suit, the win check, the fan table, the capped
// points of a win in blood battle and blood river, kong payments and the
// summary of an ended hand, on real hands.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "games/mahjong/sc/sc_scoring.h"

namespace mahjong::sc_scoring_test {

using mahjong::sc::WinInput;

// "123m456s99p": ranks followed by their suit letter (m characters, s bamboo, p circles).
std::vector<int> tiles(const std::string& text) {
    std::vector<int> out;
    // Ranks wait here until a suit letter arrives, so one letter closes a whole run of digits and
    // digits with no letter after them yield no tile.
    std::vector<int> ranks;
    for (char c : text) {
        if (c >= '1' && c <= '9') {
            ranks.push_back(c - '1');
            continue;
        }
        // Suits occupy consecutive blocks of nine indices: m is 0 to 8, s is 9 to 17, p is 18 to
        // 26. So 5s is 9 + 4 = 13. A character that is neither m nor s counts as circles.
        const int base = c == 'm' ? 0 : c == 's' ? 9 : 18;
        for (int r : ranks) out.push_back(base + r);
        // Without this the ranks of one group would be added again under the next suit letter.
        ranks.clear();
    }
    return out;
}

// The text must yield at least one tile, because front() on an empty vector is undefined. hand()
// tests for an empty string before calling this.
int tile(const std::string& text) { return tiles(text).front(); }

// The text must name a single tile: "5s" is repeated to "5s5s5s" before parsing. The default
// source is seat 1 because hand() always places the winner in seat 0.
Meld pung(const std::string& t, int from = 1) { return Meld{kPung, tiles(t + t + t), from}; }
Meld concealedKong(const std::string& t, int seat = 0) {
    const std::vector<int> one = tiles(t);
    return Meld{kConcealedKong, {one[0], one[0], one[0], one[0]}, seat};
}

// With a win tile given, the concealed text leaves it out: 13 tiles plus the winner, less three
// for each meld. With an empty win tile the text is either the complete self-drawn hand or a hand
// still waiting. The missing suit is 0, 1 or 2 for m, s, p, and -1 when undeclared.
WinInput hand(const std::string& concealed, std::vector<Meld> melds, const std::string& winTile, int que) {
    WinInput in;
    in.seat = 0;
    in.concealed = tiles(concealed);
    in.melds = std::move(melds);
    // kNoTile marks that no separate winning tile exists. The same empty string switches on the
    // self-drawn flag below, so the two always agree.
    in.winTile = winTile.empty() ? kNoTile : tile(winTile);
    in.queSuit = que;
    in.ctx.selfDrawn = winTile.empty();
    return in;
}

// The order of the fans is kept, so comparing this list checks their sequence as well as their
// values.
std::vector<std::pair<std::string, int>> fanList(const WinCheck& check) {
    std::vector<std::pair<std::string, int>> out;
    for (const FanEntry& f : check.fans) out.emplace_back(f.key, f.value);
    return out;
}

TEST(ScScoring, TileParserReadsSuits) {
    EXPECT_EQ(tiles("19m19s19p"), (std::vector<int>{0, 8, 9, 17, 18, 26}));
    EXPECT_EQ(pung("5s").tiles, (std::vector<int>{13, 13, 13}));
}

// The suit with the fewest tiles is given up, and a tie goes to the lower number. The empty hand
// is a three-way tie at zero and so gives suit 0.
TEST(ScScoring, MissingSuitAtTheDealIsTheFewestLowerOnTies) {
    struct Case {
        std::string hand;
        int suit;
    };
    const std::vector<Case> cases{
        {"123456m1234s123p", 2},   // 6 / 4 / 3
        {"1234m1234s12345p", 0},   // 4 / 4 / 5
        {"12345m1234s1234p", 1},   // 5 / 4 / 4
        {"1112345678999m", 1},     // a one-suit hand drops the first empty suit
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(sc::chooseQueSuit(tiles(c.hand)), c.suit) << c.hand;
}

// A tile of the missing suit blocks the win wherever it lies, and an undeclared suit blocks it
// too. Both give the reason hasQue, even when the shape itself is complete.
TEST(ScScoring, MissingSuitHeldInHandOrMeldBlocksTheWin) {
    // 123m 456m 789s 234s 55s: complete, no circles.
    struct Case {
        const char* name;
        std::string concealed;
        std::vector<Meld> melds;
        int que;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"clean", "123m456m789s234s5s", {}, 2, ""},
        {"undeclared", "123m456m789s234s5s", {}, -1, "hasQue"},
        {"missing suit concealed", "123m456m789s234s5s", {}, 0, "hasQue"},
        {"missing suit in a meld", "456m789s234s5s", {pung("1p")}, 2, "hasQue"},
        {"missing suit kong", "456m789s234s5s", {concealedKong("9p")}, 2, "hasQue"},
        {"no shape", "123m456m789s234s6s", {}, 2, "notAShape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 5s is added to each row's tiles. The rows with a meld therefore drop 123m from the
        // concealed text, since the meld stands in for that set.
        const WinCheck check = sc::checkWin(hand(c.concealed, c.melds, "5s", c.que));
        // An empty reason in a row means the win is accepted, so one field drives both checks.
        EXPECT_EQ(check.ok, std::string(c.reason).empty());
        EXPECT_EQ(check.reason, c.reason);
    }
    // queSuitPending looks at the given tiles only. With suit -1 it reports false, although
    // checkWin refuses an undeclared hand, so it can't be used alone to decide whether a win is
    // possible.
    EXPECT_TRUE(sc::queSuitPending(tiles("123m9p"), 2));
    EXPECT_FALSE(sc::queSuitPending(tiles("123m"), 2));
    EXPECT_FALSE(sc::queSuitPending(tiles("123m9p"), -1));
    // Here the concealed tiles hold no circle, and the result comes from the 9p meld alone.
    EXPECT_TRUE(sc::holdsQueSuit(tiles("123m"), {pung("9p")}, 2));
    EXPECT_FALSE(sc::holdsQueSuit(tiles("123m"), {pung("9s")}, 2));
}

TEST(ScScoring, OutSeatsAndForeignTilesNeverWin) {
    // This hand wins when nothing is altered, so the flag set next is what turns it away. It is
    // rebuilt before the seat check for the same reason.
    WinInput in = hand("123m456m789s234s5s", {}, "5s", 2);
    in.outOfHand = true;
    EXPECT_EQ(sc::checkWin(in).reason, "out");
    in = hand("123m456m789s234s5s", {}, "5s", 2);
    // Valid seats are 0 to 3, so 4 is the first one past the end.
    in.seat = 4;
    EXPECT_EQ(sc::checkWin(in).reason, "out");
    // Honour tiles are not in this game's set: no shape, even when complete.
    in = hand("123m456m789s55s", {}, "", 2);
    // Three East tiles bring the 11 others to 14 and form a full set, so a tile count alone would
    // not refuse this hand.
    in.concealed.insert(in.concealed.end(), {kEast, kEast, kEast});
    EXPECT_EQ(sc::checkWin(in).reason, "notAShape");
    in = hand("123m456m789s234s5s", {}, "", 2);
    in.winTile = kRedDragon;
    EXPECT_EQ(sc::checkWin(in).reason, "notAShape");
}

// A combined fan replaces its parts: one-suit pungs give the single qingDui at 5, not qingYiSe and
// duiDuiHu side by side. pingHu appears only where no other fan does. A gen is added for each four
// of a kind, whether it is a kong or two equal pairs within seven pairs.
TEST(ScScoring, FanTableOnRealHands) {
    struct Case {
        const char* name;
        std::string concealed;
        std::vector<Meld> melds;
        std::string winTile;  // empty: self-drawn
        int que;
        std::vector<std::pair<std::string, int>> fans;
        int readingKind;
    };
    const std::vector<Case> cases{
        {"featureless", "123m456m789s234s5s", {}, "5s", 2, {{"fan.sc.pingHu", 1}}, kStandardReading},
        {"featureless self-drawn", "123m456m789s234s55s", {}, "", 2, {{"fan.sc.pingHu", 1}}, kStandardReading},
        {"one suit", "123456789m2345m", {}, "5m", 1, {{"fan.sc.qingYiSe", 3}}, kStandardReading},
        {"one-suit pungs", "111333555777m9m", {}, "9m", 1, {{"fan.sc.qingDui", 5}}, kStandardReading},
        {"all pungs", "111m333m555s777s9s", {}, "9s", 2, {{"fan.sc.duiDuiHu", 2}}, kStandardReading},
        {"terminals in every set", "123m789m123s999s1s", {}, "1s", 2, {{"fan.sc.daiYaoJiu", 3}}, kStandardReading},
        {"single wait on four melds",
         "7s",
         {pung("1m"), pung("9m"), pung("2s"), pung("5s")},
         "7s",
         2,
         {{"fan.sc.duiDuiHu", 2}, {"fan.sc.jinGouDiao", 3}},
         kStandardReading},
        {"a kong is a gen", "123m456m789s22s", {concealedKong("5s")}, "", 2, {{"fan.sc.gen", 1}}, kStandardReading},
        {"one-suit seven pairs with two fours",
         "11112233444455m",
         {},
         "",
         1,
         {{"fan.sc.qingLongQiDui", 7}, {"fan.sc.gen", 2}},
         kSevenPairsReading},
        {"one-suit seven pairs", "1122334455779m", {}, "9m", 1, {{"fan.sc.qingQiDui", 6}}, kSevenPairsReading},
        {"seven pairs with two fours",
         "1111m2222s33m44m5s",
         {},
         "5s",
         2,
         {{"fan.sc.shuangLongQiDui", 5}, {"fan.sc.gen", 2}},
         kSevenPairsReading},
        {"seven pairs with a four",
         "1111m33m55m22s4s66s",
         {},
         "4s",
         2,
         {{"fan.sc.longQiDui", 4}, {"fan.sc.gen", 1}},
         kSevenPairsReading},
        {"seven pairs", "11m33m55m22s44s66s9s", {}, "9s", 2, {{"fan.sc.qiDui", 3}}, kSevenPairsReading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WinCheck check = sc::checkWin(hand(c.concealed, c.melds, c.winTile, c.que));
        // A refused hand ends the test here, since its fans and total would have nothing useful to
        // compare.
        ASSERT_TRUE(check.ok) << check.reason;
        EXPECT_EQ(fanList(check), c.fans);
        int expected = 0;
        // The total must equal the plain sum of the listed values, for example 7 + 2 = 9 for
        // one-suit seven pairs with two fours.
        for (const auto& f : c.fans) expected += f.second;
        EXPECT_EQ(check.total, expected);
        EXPECT_EQ(check.readingKind, c.readingKind);
    }
}

TEST(ScScoring, SituationalFansFollowTheMainFanInOrder) {
    WinInput in = hand("123m456m789s234s5s", {}, "5s", 2);
    // The flags are set together to pin the order of all four fans. The hand has a separate win
    // tile, so selfDrawn is false, yet gangShangHua still counts: it follows the afterKong flag.
    // The pingHu this hand would otherwise score disappears.
    in.ctx.afterKong = true;
    in.ctx.kongDiscard = true;
    in.ctx.robbingKong = true;
    in.ctx.lastTileFlag = true;
    const std::vector<std::pair<std::string, int>> all{
        {"fan.sc.gangShangHua", 1}, {"fan.sc.gangShangPao", 1}, {"fan.sc.qiangGangHu", 1}, {"fan.sc.haiDiLaoYue", 1}};
    EXPECT_EQ(fanList(sc::checkWin(in)), all);

    in = hand("123456789m2345m", {}, "5m", 1);
    in.ctx.lastTileFlag = true;
    EXPECT_EQ(fanList(sc::checkWin(in)),
              (std::vector<std::pair<std::string, int>>{{"fan.sc.qingYiSe", 3}, {"fan.sc.haiDiLaoYue", 1}}));
    // There is no self-drawn or concealed-hand fan.
    EXPECT_EQ(sc::checkWin(hand("123m456m789s234s55s", {}, "", 2)).total, 1);
}

TEST(ScScoring, FanKeysAreTheSixteenOfTheTable) {
    std::set<std::string> seen;
    for (const std::string& k : sc::fanKeys()) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(k.rfind("fan.sc.", 0), 0u) << k;
        // insert() reports false for a key already present, so a duplicate fails by name here and
        // the count below is of distinct keys.
        EXPECT_TRUE(seen.insert(k).second) << k;
    }
    EXPECT_EQ(seen.size(), 16u);
}

// Points are 2 to the power of fans minus 1, never below 1 and never above 32. So 5 fans give 16,
// and 6 or more give 32. The 1000 row needs the cap to take effect before repeated doubling
// overflows an int.
TEST(ScScoring, PointsDoubleUpToTheCap) {
    const std::vector<std::pair<int, int>> cases{{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4},
                                                 {5, 16}, {6, 32}, {9, 32}, {1000, 32}};
    for (const auto& [fans, points] : cases) EXPECT_EQ(sc::pointsForFans(fans), points) << fans;
}

TEST(ScScoring, DiscardsAndKongsNeverTakeTheMissingSuit) {
    // While a missing-suit tile is held only those may go.
    EXPECT_EQ(sc::allowedDiscards(tiles("123m55s9p9p1p"), 2, false, -1), tiles("19p"));
    // The result is in tile order whatever the order in hand, and names each kind once.
    EXPECT_EQ(sc::allowedDiscards(tiles("3m12m"), 2, false, -1), tiles("123m"));
    // Until a missing suit is declared, nothing may be discarded.
    EXPECT_TRUE(sc::allowedDiscards(tiles("123m"), -1, false, -1).empty());
    // A seat that has won in blood river discards only what it drew.
    EXPECT_EQ(sc::allowedDiscards(tiles("123m55s6s"), 2, true, tile("6s")), tiles("6s"));
    // With no drawn tile the restriction on a past winner has nothing to apply to, so every kind
    // in the hand is allowed, the pair of 5s listed once.
    EXPECT_EQ(sc::allowedDiscards(tiles("123m55s6s"), 2, true, -1), tiles("123m5s6s"));

    // Four circles with circles missing cannot be konged, nor a circle pung
    // added to; the same tiles of another suit can.
    const std::vector<KongOption> opts =
        sc::selfKongOptions(tiles("1111p2222m3s"), {pung("3s"), pung("3p")}, 2);
    // The flag is true when the tile is added to an existing pung, as with 3s, and false when all
    // four are in hand, as with 2m.
    EXPECT_EQ(opts, (std::vector<KongOption>{{tile("2m"), false}, {tile("3s"), true}}));
    EXPECT_TRUE(sc::selfKongOptions(tiles("1111p"), {}, 2).empty());
}

TEST(ScScoring, WinningTilesNeverIncludeTheMissingSuit) {
    // 123m 456m 789s 23s 55s waits on 1s and 4s.
    EXPECT_EQ(sc::winningTiles(hand("123m456m789s23s55s", {}, "", 2)), tiles("14s"));
    // Still holding a circle: nothing wins.
    EXPECT_TRUE(sc::winningTiles(hand("123m456m789s23s5s5p", {}, "", 2)).empty());
}

TEST(ScScoring, HintTakesTheBestWinningTile) {
    // 1111m 22m 33m 444m 55m: 4m makes one-suit seven pairs with two fours
    // (9 fans); the one-suit standard readings on other tiles score less.
    const mahjong::TileHint best = sc::winningTileHint(hand("1111223344455m", {}, "", 1));
    // The tile and total mean something only when found is true, so the test stops here otherwise.
    ASSERT_TRUE(best.found);
    EXPECT_EQ(best.tile, tile("4m"));
    EXPECT_EQ(best.bestTotal, 9);
    // A complete hand hints at itself.
    const mahjong::TileHint complete = sc::winningTileHint(hand("123m456m789s234s55s", {}, "", 2));
    EXPECT_TRUE(complete.found);
    // A found hint can still carry kNoTile, so a caller must check found and not the tile to learn
    // whether there is a hint.
    EXPECT_EQ(complete.tile, kNoTile);
    EXPECT_FALSE(sc::winningTileHint(hand("123m456m789s23s5s5p", {}, "", 2)).found);
    EXPECT_FALSE(sc::winningTileHint(hand("123m456m789s23s55s", {}, "", -1)).found);
}

// Holds the two things settleWin changes: the running table and the list of wins. A default table
// is in blood battle mode, with zero scores and no seat marked as having won.
struct Settle {
    sc::ScoreTable table;
    std::vector<WinRecord> wins;
};

int sum(const std::array<int, kSeats>& a) { return std::accumulate(a.begin(), a.end(), 0); }

// In blood battle a seat that has won no longer pays, so one seat out lowers the gain from 96 to
// 64. In blood river it goes on paying, and the gain stays 96.
TEST(ScScoring, SelfDrawnWinIsPaidBySeatsStillIn) {
    struct Case {
        const char* name;
        bool river;
        std::array<bool, kSeats> won;
        std::array<int, kSeats> deltas;
    };
    // The one-suit seven pairs with two fours: 9 fans, paid at 32.
    const std::vector<Case> cases{
        {"battle, all in", false, {}, {96, -32, -32, -32}},
        {"battle, one out", false, {false, false, true, false}, {64, -32, 0, -32}},
        {"river, one has won", true, {false, false, true, false}, {96, -32, -32, -32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settle s;
        s.table.riverMode = c.river;
        (c.river ? s.table.riverWon : s.table.seatWon) = c.won;
        // A paying seat falls from 10 to -22, so scores are not held at zero. The total of 40
        // checked below holds only if each point gained is taken from another seat.
        s.table.scores = {10, 10, 10, 10};
        WinInput in = hand("11112233444455m", {}, "", 1);
        // A self-drawn hand has no winTile, so the tile in the win record comes from this field.
        in.drawnTile = tile("5m");
        ASSERT_TRUE(sc::settleWin(s.table, in, -1, true, s.wins));
        ASSERT_EQ(s.wins.size(), 1u);
        const WinRecord& w = s.wins[0];
        EXPECT_EQ(w.fanTotal, 9);
        EXPECT_EQ(w.points, 32);
        EXPECT_EQ(w.deltas, c.deltas);
        EXPECT_EQ(w.fromSeat, 0);
        EXPECT_TRUE(w.selfDrawn);
        EXPECT_EQ(w.tile, tile("5m"));
        EXPECT_EQ(sum(s.table.scores), 40);
        EXPECT_EQ(w.scoresAfter, s.table.scores);
        // Each mode marks the winner in its own array. In blood river seatWon must stay false, or
        // the seat would count as out of the hand.
        if (c.river) {
            EXPECT_TRUE(s.table.riverWon[0]);
            EXPECT_FALSE(s.table.seatWon[0]);
        } else {
            EXPECT_TRUE(s.table.seatWon[0]);
        }
    }
}

TEST(ScScoring, DiscardWinIsPaidByTheDiscarderOnly) {
    Settle s;
    // hand() leaves ctx.kongDiscard unset, so the fan expected below comes from this seat matching
    // the payer given to settleWin.
    s.table.kongDiscardSeat = 3;  // seat 3 discarded right after its kong replacement
    ASSERT_TRUE(sc::settleWin(s.table, hand("123m456m789s234s5s", {}, "5s", 2), 3, false, s.wins));
    const WinRecord& w = s.wins[0];
    ASSERT_EQ(w.fans.size(), 1u);
    EXPECT_EQ(w.fans[0].key, "fan.sc.gangShangPao");
    EXPECT_EQ(w.deltas, (std::array<int, kSeats>{1, 0, 0, -1}));
    EXPECT_EQ(w.fromSeat, 3);
    EXPECT_EQ(w.tile, tile("5s"));
}

// The first five rows hold a winning hand and fail on the seats involved, while the last two have
// valid seats and fail on the hand itself.
TEST(ScScoring, RefusedSettlementsChangeNothing) {
    struct Case {
        const char* name;
        bool river;
        std::array<bool, kSeats> seatWon;
        int payer;
        std::string concealed;
        int que;
    };
    const std::vector<Case> cases{
        {"payer has won (battle)", false, {false, true, false, false}, 1, "123m456m789s234s5s", 2},
        {"winner has won (battle)", false, {true, false, false, false}, 1, "123m456m789s234s5s", 2},
        {"payer is the winner", false, {}, 0, "123m456m789s234s5s", 2},
        {"no payer", false, {}, -1, "123m456m789s234s5s", 2},
        {"payer outside the table", true, {}, 4, "123m456m789s234s5s", 2},
        {"holds the missing suit", true, {}, 1, "123m456m789s234s5s", 0},
        {"no shape", true, {}, 1, "123m456m789s234s6s", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settle s;
        s.table.riverMode = c.river;
        s.table.seatWon = c.seatWon;
        s.table.scores = {5, 6, 7, 8};
        // A full copy taken before the call, so that a partial update, such as a payer charged
        // before the refusal, would show up.
        const sc::ScoreTable before = s.table;
        EXPECT_FALSE(sc::settleWin(s.table, hand(c.concealed, {}, "5s", c.que), c.payer, false, s.wins));
        EXPECT_TRUE(s.wins.empty());
        EXPECT_EQ(s.table.scores, before.scores);
        EXPECT_EQ(s.table.seatWon, before.seatWon);
        EXPECT_EQ(s.table.riverWon, before.riverWon);
    }
}

TEST(ScScoring, BloodRiverWinnerWinsAgain) {
    Settle s;
    s.table.riverMode = true;
    const WinInput in = hand("123m456m789s234s5s", {}, "5s", 2);
    ASSERT_TRUE(sc::settleWin(s.table, in, 1, false, s.wins));
    ASSERT_TRUE(sc::settleWin(s.table, in, 2, false, s.wins));
    // Each win is one fan, worth 1 point: seats 1 and 2 pay 1 each, seat 0 collects 2 and seat 3
    // is untouched.
    EXPECT_EQ(s.table.scores, (std::array<int, kSeats>{2, -1, -1, 0}));
    // In blood battle the same seat is out after its first win.
    Settle b;
    ASSERT_TRUE(sc::settleWin(b.table, in, 1, false, b.wins));
    EXPECT_FALSE(sc::settleWin(b.table, in, 2, false, b.wins));
    EXPECT_EQ(b.wins.size(), 1u);
}

// A concealed kong takes 2 from each paying seat, an added kong 1 from each, and an exposed kong 2
// from the discarder alone. Seats that have won are skipped in blood battle but pay in blood
// river. An invalid kong seat or discarder moves no points.
TEST(ScScoring, KongPayments) {
    struct Case {
        const char* name;
        bool river;
        std::array<bool, kSeats> seatWon;
        int kongSeat;
        int kind;
        int payer;
        std::array<int, kSeats> points;
    };
    const std::vector<Case> cases{
        {"concealed", false, {}, 1, kConcealedKong, -1, {-2, 6, -2, -2}},
        {"concealed, one out", false, {false, false, false, true}, 1, kConcealedKong, -1, {-2, 4, -2, 0}},
        {"concealed, river: all pay", true, {false, false, false, true}, 1, kConcealedKong, -1, {-2, 6, -2, -2}},
        {"added", false, {}, 2, kAddedKong, -1, {-1, -1, 3, -1}},
        {"added, one out", false, {true, false, false, false}, 2, kAddedKong, -1, {0, -1, 2, -1}},
        {"exposed", false, {}, 0, kExposedKong, 3, {2, 0, 0, -2}},
        {"exposed, discarder out", false, {false, false, false, true}, 0, kExposedKong, 3, {0, 0, 0, 0}},
        {"exposed, from itself", false, {}, 0, kExposedKong, 0, {0, 0, 0, 0}},
        {"exposed, no discarder", false, {}, 0, kExposedKong, -1, {0, 0, 0, 0}},
        {"no kong seat", false, {}, 7, kConcealedKong, -1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sc::ScoreTable t;
        t.riverMode = c.river;
        (c.river ? t.riverWon : t.seatWon) = c.seatWon;
        t.scores = {20, 20, 20, 20};
        sc::payKong(t, c.kongSeat, c.kind, c.payer);
        EXPECT_EQ(t.kongPoints, c.points);
        // Kong points are also booked into the scores at once, so both must move by the same
        // amount.
        for (std::size_t s = 0; s < t.scores.size(); ++s) EXPECT_EQ(t.scores[s], 20 + c.points[s]);
    }
}

TEST(ScScoring, HandSummaryKeepsTheFirstWinAndAddsUpAll) {
    Settle s;
    s.table.riverMode = true;
    sc::payKong(s.table, 2, kConcealedKong, -1);
    ASSERT_TRUE(sc::settleWin(s.table, hand("123456789m2345m", {}, "5m", 1), 1, false, s.wins));
    WinInput second = hand("11112233444455m", {}, "", 1);
    // hand() always fills in seat 0, so the second winner's seat has to be set afterwards.
    second.seat = 3;
    ASSERT_TRUE(sc::settleWin(s.table, second, -1, true, s.wins));

    const sc::HandSummary h = sc::summarizeHand(s.table, s.wins, false);
    EXPECT_FALSE(h.washout);
    EXPECT_EQ(h.winners, s.wins);
    // The single-winner fields describe the first win, while winnerDeltas below adds up every win.
    EXPECT_EQ(h.winnerSeat, 0);
    EXPECT_EQ(h.winnerFanTotal, 3);
    EXPECT_EQ(h.winnerFans, s.wins[0].fans);
    // Three fans make the first win worth 4, paid by seat 1. The second takes 32 from each other
    // seat, including seat 0, which has already won. Kong points are left out: they are reported
    // separately and meet the wins only in endScores.
    EXPECT_EQ(h.winnerDeltas, (std::array<int, kSeats>{4 - 32, -4 - 32, -32, 96}));
    EXPECT_EQ(h.endKongPoints, (std::array<int, kSeats>{-2, -2, 6, -2}));
    EXPECT_EQ(h.endScores, s.table.scores);
    EXPECT_EQ(sum(h.endScores), 0);
    // One log line per win, in the order the wins were settled, ending with the winner's seat.
    EXPECT_EQ(h.log, (std::vector<std::string>{"log.endWinHu 0", "log.endWinHu 3"}));

    // With no wins the hand is a washout and the winner seat is -1, so it must be checked before
    // being used as an index. The last argument comes back as endedEarly.
    const sc::HandSummary none = sc::summarizeHand(sc::ScoreTable{}, {}, true);
    EXPECT_TRUE(none.washout);
    EXPECT_TRUE(none.endedEarly);
    EXPECT_EQ(none.winnerSeat, -1);
    EXPECT_EQ(none.log, (std::vector<std::string>{"log.washout"}));
}

}  // namespace mahjong::sc_scoring_test
