// The deal of every mahjong id against a small reference written apart from
// the engines (its own generator, shuffle, wall break, deal and flower
// replacement, from the rules as published), and the rule-set table against
// what each engine does with it: the deal, the tiles set off the wall, and
// where the live draws stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/mahjong/common/rule_set_table.h"
#include "games/mahjong/cs/cs_rules.h"
#include "games/mahjong/db/db_flow.h"
#include "games/mahjong/gb/gb_rules.h"
#include "games/mahjong/gd/gd_rules.h"
#include "games/mahjong/gz/gz_rules.h"
#include "games/mahjong/hk/hk_rules.h"
#include "games/mahjong/jp/jp_rules.h"
#include "games/mahjong/sc/sc_rules.h"
#include "games/mahjong/sh/sh_rules.h"
#include "games/mahjong/tw/tw_rules.h"
#include "games/mahjong/wh/wh_rules.h"

namespace mahjong::rule_set_test {

// ---- the reference -------------------------------------------------------------

namespace reference {

// The published mulberry32 step.
struct Generator {
    std::uint32_t state;
    explicit Generator(std::uint32_t seed) : state(seed == 0 ? 1u : seed) {}
    double next() {
        state += 0x6D2B79F5u;
        std::uint32_t t = state;
        t = (t ^ (t >> 15)) * (t | 1u);
        t ^= t + (t ^ (t >> 7)) * (t | 61u);
        return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
    }
};

// How one id builds and deals its wall.
struct Setup {
    std::vector<int> deck;  // in id order, before the shuffle
    std::array<int, 4> stacks{};
    int dealerTiles = 14;
    int otherTiles = 13;
    bool singles = false;     // one tile a round, the two front tiles moved to the end before the dealer's last
    int firstFlower = 99;     // tiles from here on are set aside and replaced from the end at the deal
    int cutAfterDeal = 0;     // tiles taken off the wall's end once the deal is done
};

std::vector<int> fourEach(int first, int last) {
    std::vector<int> out;
    for (int t = first; t <= last; ++t) out.insert(out.end(), 4, t);
    return out;
}

std::vector<int> withFlowers() {
    std::vector<int> out = fourEach(0, 33);
    for (int f = 34; f <= 41; ++f) out.push_back(f);
    return out;
}

Setup suited108() { return {fourEach(0, 26), {14, 13, 14, 13}}; }

Setup setupOf(const std::string& id) {
    if (id == "mahjong") {
        Setup s{withFlowers(), {23, 13, 23, 13}};
        s.singles = true;  // flowers stay in the hands
        return s;
    }
    if (id == "mahjong_gd" || id == "mahjong_wh") return {fourEach(0, 33), {22, 12, 22, 12}};
    if (id == "mahjong_sc" || id == "mahjong_sc_battle" || id == "mahjong_sc_river" || id == "mahjong_cs" ||
        id == "mahjong_gz")
        return suited108();
    if (id == "mahjong_db") {
        Setup s{fourEach(0, 26), {16, 12, 16, 12}};
        s.deck.insert(s.deck.end(), 4, 31);
        s.cutAfterDeal = 1;  // the bao tile
        return s;
    }
    if (id == "mahjong_dl") {
        Setup s{fourEach(0, 33), {21, 13, 21, 13}};
        s.cutAfterDeal = 1;
        return s;
    }
    if (id == "mahjong_jp") {
        Setup s{fourEach(0, 33), {22, 12, 22, 12}};
        s.cutAfterDeal = 14;  // the dead wall
        return s;
    }
    Setup s{withFlowers(), {23, 13, 23, 13}};
    s.firstFlower = 34;
    if (id == "mahjong_tw") {
        s.dealerTiles = 17;
        s.otherTiles = 16;
    }
    if (id == "mahjong_sh" || id == "mahjong_sh_qm") s.firstFlower = 31;  // the dragons count as flowers
    return s;
}

struct Deal {
    std::array<int, 2> dice{};
    int breakOffset = 0;
    std::vector<int> wall;
    int drawIndex = 0;
    std::array<std::vector<int>, 4> hands;
    std::array<std::vector<int>, 4> flowers;
    std::vector<int> cut;  // what cutAfterDeal took, in wall order
    bool over = false;     // the hand ended at the deal
};

Deal deal(const Setup& setup, std::uint32_t seed, int dealer) {
    Generator g(seed);
    Deal d;
    d.dice[0] = 1 + static_cast<int>(6 * g.next());
    d.dice[1] = 1 + static_cast<int>(6 * g.next());
    const int sum = d.dice[0] + d.dice[1];
    const int side = (dealer + sum - 1) % 4;
    for (int k = 0; k < side; ++k) d.breakOffset += 2 * setup.stacks[k];
    d.breakOffset += (sum % setup.stacks[side]) * 2;
    std::vector<int> deck = setup.deck;
    const int n = static_cast<int>(deck.size());
    for (int k = n - 1; k >= 1; --k) std::swap(deck[k], deck[static_cast<int>(g.next() * (k + 1))]);
    for (int i = 0; i < n; ++i) d.wall.push_back(deck[(i + d.breakOffset) % n]);

    auto give = [&d](int seat, int count) {
        for (int i = 0; i < count; ++i) d.hands[seat].push_back(d.wall[d.drawIndex++]);
    };
    if (setup.singles) {
        const int rounds = setup.otherTiles - 1;
        for (int r = 0; r < rounds; ++r)
            for (int k = 0; k < 4; ++k) give((dealer + k) % 4, 1);
        give(dealer, 1);
        const int a = d.wall[d.drawIndex];
        const int b = d.wall[d.drawIndex + 1];
        d.wall.erase(d.wall.begin() + d.drawIndex, d.wall.begin() + d.drawIndex + 2);
        d.wall.push_back(a);
        d.wall.push_back(b);
        give(dealer, setup.dealerTiles - rounds - 1);
        for (int k = 1; k < 4; ++k) give((dealer + k) % 4, setup.otherTiles - rounds);
    } else {
        const int blocks = setup.otherTiles / 4;
        for (int r = 0; r < blocks; ++r)
            for (int k = 0; k < 4; ++k) give((dealer + k) % 4, 4);
        give(dealer, setup.dealerTiles - 4 * blocks);
        for (int k = 1; k < 4; ++k) give((dealer + k) % 4, setup.otherTiles - 4 * blocks);
    }
    for (int k = 0; k < 4; ++k) {
        auto& hand = d.hands[(dealer + k) % 4];
        for (;;) {
            const auto it = std::find_if(hand.begin(), hand.end(), [&](int t) { return t >= setup.firstFlower; });
            if (it == hand.end()) break;
            d.flowers[(dealer + k) % 4].push_back(*it);
            hand.erase(it);
            hand.push_back(d.wall.back());
            d.wall.pop_back();
        }
    }
    for (auto& hand : d.hands) std::sort(hand.begin(), hand.end());
    d.cut.assign(d.wall.end() - setup.cutAfterDeal, d.wall.end());
    d.wall.resize(d.wall.size() - static_cast<std::size_t>(setup.cutAfterDeal));
    return d;
}

}  // namespace reference

// ---- the engines ----------------------------------------------------------------

// One id's engine: its rule set's code, its rules and a new hand's state.
struct Engine {
    const char* id;
    const char* code;
    std::function<reference::Deal(std::uint32_t seed, int dealer)> deal;
    // Deals, then tries a live draw with that many wall tiles left: whether a
    // tile was drawn, and whether the hand ended.
    std::function<std::pair<bool, bool>(std::uint32_t seed, int left)> drawWithLeft;
};

template <class State>
reference::Deal seen(const State& s) {
    reference::Deal d;
    d.dice = {s.die1, s.die2};
    d.breakOffset = s.breakOffset;
    d.wall = s.wall;
    d.drawIndex = s.drawIndex;
    d.hands = s.hands;
    d.flowers = s.flowers;
    d.over = s.handOver;
    return d;
}

template <class State>
std::pair<bool, bool> drawWith(const HandRules& rules, State s, int left) {
    s.drawIndex = static_cast<int>(s.wall.size()) - left;
    s.handOver = false;
    s.phase = kPhaseClaim;
    const int before = s.drawIndex;
    drawNext(rules, s, seatMod(s.dealer + 3));
    return {s.drawIndex == before + 1, s.handOver && s.lastResult.washout && s.drawIndex == before};
}

template <class Start>
Engine engine(const char* id, const char* code, const HandRules& rules, Start start) {
    return Engine{id, code, [start](std::uint32_t seed, int dealer) { return seen(start(seed, dealer)); },
                  [start, &rules](std::uint32_t seed, int left) { return drawWith(rules, start(seed, 0), left); }};
}

const std::vector<Engine>& engines() {
    using Scores = std::optional<std::array<int, kSeats>>;
    static const std::vector<Engine> all{
        engine("mahjong", "gb", gb::rules(), [](std::uint32_t s, int d) { return gb::startHand(s, d, kEast, 1); }),
        engine("mahjong_gd", "gd", gd::rules(), [](std::uint32_t s, int d) { return gd::startHand(s, d); }),
        engine("mahjong_sc", "sc", sc::rules(), [](std::uint32_t s, int d) { return sc::startHand(s, d, Scores{}, false); }),
        engine("mahjong_sc_battle", "sc", sc::rules(),
               [](std::uint32_t s, int d) { return sc::startHand(s, d, Scores{}, false); }),
        engine("mahjong_sc_river", "sc", sc::rules(),
               [](std::uint32_t s, int d) { return sc::startHand(s, d, Scores{}, true); }),
        engine("mahjong_cs", "cs", cs::rules(), [](std::uint32_t s, int d) { return cs::startHand(s, d); }),
        engine("mahjong_wh", "wh", wh::rules(), [](std::uint32_t s, int d) { return wh::startHand(s, d); }),
        engine("mahjong_gz", "gz", gz::rules(), [](std::uint32_t s, int d) { return gz::startHand(s, d); }),
        engine("mahjong_db", "db", db::rules(db::Variant::Dongbei),
               [](std::uint32_t s, int d) { return db::startHand(s, d); }),
        engine("mahjong_dl", "dl", db::rules(db::Variant::Dalian),
               [](std::uint32_t s, int d) { return dl::startHand(s, d); }),
        engine("mahjong_jp", "jp", jp::rules(),
               [](std::uint32_t s, int d) { return jp::startHand(s, d, kEast, 1, 0, Scores{}, 0); }),
        engine("mahjong_hk", "hk", hk::rules(), [](std::uint32_t s, int d) { return hk::startHand(s, d); }),
        engine("mahjong_tw", "tw", tw::rules(), [](std::uint32_t s, int d) { return tw::startHand(s, d); }),
        engine("mahjong_sh", "sh", sh::rules(sh::kModeQm),
               [](std::uint32_t s, int d) { return sh::startHand(s, d, Scores{}, sh::kModeQm); }),
        engine("mahjong_sh_qm", "sh", sh::rules(sh::kModeQm),
               [](std::uint32_t s, int d) { return sh::startHand(s, d, Scores{}, sh::kModeQm); }),
        engine("mahjong_sh_qhp", "sh", sh::rules(sh::kModeQhp),
               [](std::uint32_t s, int d) { return sh::startHand(s, d, Scores{}, sh::kModeQhp); }),
    };
    return all;
}

// What the engine set off the wall after the deal: the bao tile, the dead wall.
std::vector<int> cutOf(const std::string& id, std::uint32_t seed, int dealer) {
    if (id == "mahjong_db") return {db::startHand(seed, dealer).baoTile};
    if (id == "mahjong_dl") return {dl::startHand(seed, dealer).baoTile};
    if (id == "mahjong_jp") return jp::startHand(seed, dealer, kEast, 1, 0, std::nullopt, 0).deadWall;
    return {};
}

// ---- the table of deals ------------------------------------------------------------

// Tiles the short way: m characters, s bamboo, p circles, z honours 1-7, f
// flowers 1-8, each suit's ranks in order ("m1139 s245 z55").
std::string tileText(std::vector<int> tiles) {
    std::sort(tiles.begin(), tiles.end());
    static const char suits[] = {'m', 's', 'p', 'z', 'f'};
    static const int starts[] = {0, 9, 18, 27, 34, 42};
    std::string out;
    for (int s = 0; s < 5; ++s) {
        std::string ranks;
        for (int t : tiles)
            if (t >= starts[s] && t < starts[s + 1]) ranks += static_cast<char>('1' + t - starts[s]);
        if (ranks.empty()) continue;
        if (!out.empty()) out += ' ';
        out += suits[s] + ranks;
    }
    return out;
}

// The next live tiles, in draw order, one word each.
std::string nextText(const reference::Deal& d, int n) {
    std::string out;
    for (int i = d.drawIndex; i < d.drawIndex + n && i < static_cast<int>(d.wall.size()); ++i) {
        if (!out.empty()) out += ' ';
        out += tileText({d.wall[static_cast<std::size_t>(i)]});
    }
    return out;
}

struct DealCase {
    const char* id;
    std::uint32_t seed;
    int dealer;
    std::array<int, 2> dice;
    int breakOffset;
    const char* seat0;
    const char* seat1;
    const char* next;  // the next four live tiles
    const char* cut;   // the bao tile; nothing for the others (the dead wall is checked by the reference)
};

const std::vector<DealCase>& dealCases() {
    // Seeds and dealers vary from id to id; computed by the reference above.
    static const std::vector<DealCase> cases{
        {"mahjong", 20240607u, 0, {1, 6}, 86, "m669 s79 p23467 z2355", "m25689 s19 p59 z4467", "m5 s7 p3 s5", ""},
        {"mahjong_gd", 627458824u, 1, {1, 1}, 72, "m134556 s134 p347 z4", "m124579 p1115 z3346", "p1 z5 p9 m8", ""},
        {"mahjong_sc", 2271354367u, 2, {6, 3}, 72, "m244567 s1368 p456", "m578 s235 p1355578", "m5 p4 m9 p8", ""},
        {"mahjong_sc_battle", 1692508648u, 3, {3, 2}, 92, "m147 s113689 p2359", "m23589 s23 p156678", "m8 s1 p4 m4", ""},
        {"mahjong_sc_river", 928160543u, 0, {4, 3}, 68, "m1234448 s68 p23379", "m35579 s2359 p3469", "s1 m8 p4 p5", ""},
        {"mahjong_cs", 3003173064u, 1, {4, 1}, 38, "m36788 s579 p12359", "m1449 s2356 p456788", "m9 s8 s2 p2", ""},
        {"mahjong_wh", 2904051775u, 2, {4, 6}, 132, "m24689 s2357 p69 z56", "m13456 s112 p1233 z1", "z7 s4 z3 m6", ""},
        {"mahjong_gz", 4126259112u, 3, {6, 2}, 70, "m569 s13478 p13579", "m12799 s15699 p338", "s8 p2 p5 s2", ""},
        {"mahjong_db", 3359980895u, 0, {6, 4}, 52, "m17 s356899 p22349 z5", "m25 s12 p13445679 z5", "s4 m5 m9 p6", "m5"},
        {"mahjong_dl", 1080192648u, 1, {2, 1}, 116, "m136 s356 p289 z1347", "m22578 s1468 p689 z36", "p7 p6 m9 s2", "p6"},
        {"mahjong_jp", 3421201023u, 2, {2, 4}, 124, "m22399 s2368 p38 z15", "m1248 s137 p28 z2367", "m5 m4 s5 m8", ""},
        {"mahjong_hk", 2978016616u, 3, {1, 5}, 12, "m5 s688 p246 z335667", "m457 s23 p1334678 z5", "z2 f1 m3 s1", ""},
        {"mahjong_tw", 2124201887u, 0, {1, 4}, 10, "m234578 s2399 p34778 z12", "m1222479 s4489 p458 z45", "m7 s7 m4 z3", ""},
        {"mahjong_sh", 1425749064u, 1, {3, 4}, 132, "m123 s1377 p456 z112", "m124569 s126 p2369 z1", "z4 p5 s6 f1", ""},
        {"mahjong_sh_qm", 1248548031u, 2, {6, 2}, 62, "m112389 s3456 p37 z1", "m1599 s249 p12358 z1", "z3 p3 z7 m5", ""},
        {"mahjong_sh_qhp", 50283304u, 3, {3, 5}, 88, "m239 s12345789 z24", "m25 s136 p26699 z135", "p5 p7 s6 z6", ""},
    };
    return cases;
}

// ---- tests ------------------------------------------------------------------------

// A deal against its row of the table; `cut` is what left the wall's end
// after the deal.
void expectDealOf(const DealCase& c, const reference::Deal& d, const std::vector<int>& cut) {
    EXPECT_EQ(d.dice, c.dice);
    EXPECT_EQ(d.breakOffset, c.breakOffset);
    EXPECT_EQ(tileText(d.hands[0]), c.seat0);
    EXPECT_EQ(tileText(d.hands[1]), c.seat1);
    EXPECT_EQ(nextText(d, 4), c.next);
    const bool bao = std::string(c.id) == "mahjong_db" || std::string(c.id) == "mahjong_dl";
    EXPECT_EQ(bao ? tileText(cut) : std::string(), c.cut);
}

TEST(RuleSetDeals, TheReferenceGivesTheTable) {
    for (const DealCase& c : dealCases()) {
        SCOPED_TRACE(c.id);
        const reference::Deal d = reference::deal(reference::setupOf(c.id), c.seed, c.dealer);
        expectDealOf(c, d, d.cut);
    }
}

TEST(RuleSetDeals, EveryIdDealsAsTheTable) {
    ASSERT_EQ(dealCases().size(), engines().size());
    for (std::size_t i = 0; i < engines().size(); ++i) {
        const Engine& e = engines()[i];
        const DealCase& c = dealCases()[i];
        SCOPED_TRACE(e.id);
        ASSERT_STREQ(e.id, c.id);
        expectDealOf(c, e.deal(c.seed, c.dealer), cutOf(c.id, c.seed, c.dealer));
    }
}

// The row's numbers are the published ones: deck, wall sides, tiles dealt,
// deal style and flowers.
TEST(RuleSetTable, EachRowHoldsTheNumbersOfItsRules) {
    for (const Engine& e : engines()) {
        SCOPED_TRACE(e.id);
        const RuleSetRow* row = findRuleSet(e.code);
        ASSERT_NE(row, nullptr);
        const reference::Setup want = reference::setupOf(e.id);
        const TableDescription& t = row->table;
        EXPECT_EQ(buildDeck(t.deck), want.deck);
        EXPECT_EQ(deckSize(t.deck), static_cast<int>(want.deck.size()));
        EXPECT_EQ(t.stacksPerSide, want.stacks);
        EXPECT_EQ(t.dealerTiles, want.dealerTiles);
        EXPECT_EQ(t.otherTiles, want.otherTiles);
        EXPECT_EQ(t.deal == DealStyle::Singles, want.singles);
        EXPECT_EQ(t.flowers == FlowerRule::ReplacedAtOnce, want.firstFlower < 99);
        EXPECT_EQ(t.deadWallSetApart ? t.deadWall : 0, std::string(e.id) == "mahjong_jp" ? want.cutAfterDeal : 0);
    }
    EXPECT_EQ(findRuleSet("xx"), nullptr);
    EXPECT_EQ(ruleSetRows().size(), 12u);
}

// Every engine deals what its row describes, for any seed and dealer: the
// whole wall, all four hands, the flowers set aside and the tiles cut off.
TEST(RuleSetTable, EachEngineDealsAsItsRowSays) {
    for (const Engine& e : engines()) {
        SCOPED_TRACE(e.id);
        const TableDescription& t = ruleSetTable(e.code);
        reference::Setup setup = reference::setupOf(e.id);  // the flower set and the cut are the rule set's own
        setup.deck = buildDeck(t.deck);
        setup.stacks = t.stacksPerSide;
        setup.dealerTiles = t.dealerTiles;
        setup.otherTiles = t.otherTiles;
        setup.singles = t.deal == DealStyle::Singles;
        for (std::uint32_t seed : {1u, 77u, 20240607u})
            for (int dealer = 0; dealer < 4; ++dealer) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " dealer " << dealer);
                const reference::Deal want = reference::deal(setup, seed, dealer);
                const reference::Deal got = e.deal(seed, dealer);
                EXPECT_EQ(got.dice, want.dice);
                EXPECT_EQ(got.breakOffset, want.breakOffset);
                // A Changsha win at the deal has caught its bird off the wall.
                if (!got.over) { EXPECT_EQ(got.wall, want.wall); }
                EXPECT_EQ(got.drawIndex, want.drawIndex);
                EXPECT_EQ(got.hands, want.hands);
                EXPECT_EQ(got.flowers, want.flowers);
                EXPECT_EQ(cutOf(e.id, seed, dealer), want.cut);
            }
    }
}

// Live draws stop where the row's dead wall begins: Dalian keeps fourteen
// tiles at the wall's end, Japan has cut its dead wall off already, the
// others draw to the last tile.
TEST(RuleSetTable, LiveDrawsStopAtTheRowsDeadWall) {
    for (const Engine& e : engines()) {
        SCOPED_TRACE(e.id);
        const TableDescription& t = ruleSetTable(e.code);
        const int kept = t.deadWallSetApart ? 0 : t.deadWall;
        EXPECT_EQ(kept, std::string(e.code) == "dl" ? 14 : 0);
        const auto [drew, ended] = e.drawWithLeft(5, kept + 1);
        EXPECT_TRUE(drew);
        EXPECT_FALSE(ended);
        const auto [drewAtEnd, endedAtEnd] = e.drawWithLeft(5, kept);
        EXPECT_FALSE(drewAtEnd);
        EXPECT_TRUE(endedAtEnd);
    }
}

}  // namespace mahjong::rule_set_test
