// Rules and items of the property game on the shipped board: moving past the
// start, station hops, rent and its spy reversal, payments and bankruptcy,
// the cards, every item's targets and effects, and the die.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "games/board/qiangshouqi/qiangshouqi_ai.h"
#include "games/board/qiangshouqi/qiangshouqi_board.h"
#include "games/board/qiangshouqi/qiangshouqi_engine.h"
#include "games/board/qiangshouqi/qiangshouqi_rules.h"

namespace qiangshouqi {
namespace {

// Returns a copy, so a test can change tiles or cards without touching any other test's board.
Board loadShippedBoard() {
    Board b;
    std::string error;
    EXPECT_TRUE(loadBoard(boardPath(), b, &error)) << error;
    return b;
}

// A generator state whose next step rolls `face` on a six-faced die.
std::uint32_t rngRolling(int face) {
    // Finds the state by trial: it tries 1, 2, 3 and so on until the generator's next value gives
    // the face. The formula repeats the step that roll() uses, so the two must change together.
    // The multiplication wraps at 32 bits, as unsigned arithmetic allows. The face must be 1 to 6,
    // because no state matches another value and the loop has no other exit.
    for (std::uint32_t r = 1;; ++r)
        if ((((r * 1664525u + 1013904223u) >> 16) % 6u) + 1u == static_cast<std::uint32_t>(face)) return r;
}

std::vector<std::string> kindsSince(const GameState& s, std::size_t from) {
    std::vector<std::string> kinds;
    for (std::size_t i = from; i < s.events.size(); ++i) kinds.push_back(s.events[i].kind);
    return kinds;
}

// Searches from the newest event back. The result refers into the state's own log, so the state
// must outlive it. When nothing matches, the test is marked as failed and a static empty event is
// returned, which keeps the reference valid.
const Event& lastEvent(const GameState& s, const std::string& kind) {
    for (auto it = s.events.rbegin(); it != s.events.rend(); ++it)
        if (it->kind == kind) return *it;
    static const Event none{};
    ADD_FAILURE() << "no " << kind << " event";
    return none;
}

// Lands seat `seat` (on turn) on `tile` without rolling.
void landOn(GameState& s, int seat, int tile) {
    s.current = seat;
    s.pos[static_cast<std::size_t>(seat)] = tile;
    // Sets the flag that a roll would have left behind, then resolves until it clears, so a
    // landing that leads to a further one is also finished.
    s.pendingLanding = true;
    while (s.pendingLanding) resolveMove(s);
}

class QiangShouQiRules : public ::testing::Test {
protected:
    // Must stay above s: members are built in the order they are declared, and the game is created
    // from this board. Each test gets a fresh pair.
    Board board = loadShippedBoard();
    GameState s = newGame(board, 3);
};

TEST_F(QiangShouQiRules, NewGameTakesNamesFromTheSeed) {
    // Seed 0 gives the same game as seed 1, while seed 7 pins the drawn names and genders.
    const GameState zero = newGame(board, 0), one = newGame(board, 1), seven = newGame(board, 7);
    EXPECT_EQ(zero.names, one.names);
    EXPECT_EQ(zero.rng, one.rng);
    EXPECT_EQ(seven.names, (std::array<std::string, 4>{"伊", "郎", "怀", "信"}));
    EXPECT_EQ(seven.genders, (std::array<char, 4>{'f', 'm', 'm', 'f'}));
    EXPECT_EQ(seven.cash[2], 20000);
    EXPECT_EQ(seven.events.back().kind, "start");
}

TEST_F(QiangShouQiRules, RollPastTheStartPaysFirst) {
    // 34 + 6 = 40 wraps to tile 0, so stopping exactly on the start already earns the 2000 bonus.
    // The bonus is paid and logged before the roll event.
    s.pos[0] = 34;
    s.rng = rngRolling(6);
    const std::size_t from = s.events.size();
    const RollResult r = roll(s);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.dice, 6);
    EXPECT_EQ(r.to, 0);
    EXPECT_EQ(r.bonus, 2000);
    EXPECT_EQ(s.cash[0], 22000);
    EXPECT_EQ(kindsSince(s, from), (std::vector<std::string>{"passstart", "roll"}));
    EXPECT_FALSE(roll(s).ok) << "a pending landing refuses a second roll";
    EXPECT_TRUE(resolveMove(s));
    EXPECT_EQ(s.phase, kPhaseAct);
}

TEST_F(QiangShouQiRules, StationHopsToTheNextThenChargesRent) {
    // The stations are 5, 15, 25 and 35. Landing on 5 carries seat 0 on to 15, where it owes seat
    // 2 the rent of 500.
    s.owner[15] = 2;
    const std::size_t from = s.events.size();
    landOn(s, 0, 5);
    EXPECT_EQ(s.pos[0], 15);
    EXPECT_EQ(s.moveKind, 1);
    EXPECT_EQ(kindsSince(s, from), (std::vector<std::string>{"stationHop", "rent"}));
    EXPECT_EQ(s.cash[0], 19500);
    EXPECT_EQ(s.cash[2], 20500);

    // From the last station the hop wraps past the start.
    GameState w = newGame(board, 3);
    landOn(w, 1, 35);
    EXPECT_EQ(w.pos[1], 5);
    EXPECT_EQ(w.cash[1], 22000);

    // A lone station hops onto itself, then charges its rent.
    Board lone = board;
    // With the other three stations turned into free tiles, the search for the next one goes right
    // round and comes back to 5, so the hop's from and to (b and c) are equal.
    for (int t : {15, 25, 35}) lone.tiles[static_cast<std::size_t>(t)].type = kFree;
    GameState l = newGame(lone, 3);
    l.owner[5] = 3;
    landOn(l, 0, 5);
    const Event& hop = lastEvent(l, "stationHop");
    EXPECT_EQ(hop.b, 5);
    EXPECT_EQ(hop.c, 5);
    EXPECT_EQ(l.cash[3], 20500);
}

TEST_F(QiangShouQiRules, RentFollowsTheLevelAndSpyTurnsItAround) {
    const int tile = 21;
    const auto& rent = board.tiles[tile].rent;
    s.owner[tile] = 1;
    for (int lv : {0, 3, 4}) {
        // Each level is tried on a copy, so every case starts from 20000 and the rents do not add
        // up.
        GameState g = s;
        g.level[tile] = lv;
        landOn(g, 0, tile);
        EXPECT_EQ(g.cash[0], 20000 - rent[static_cast<std::size_t>(lv)]) << lv;
    }
    // With the spy on, the owner pays the visitor: seat 0 gains rent[0], seat 1 loses it, and the
    // event names seat 1 as the payer.
    s.spy[0] = true;
    landOn(s, 0, tile);
    EXPECT_EQ(s.cash[0], 20000 + rent[0]);
    EXPECT_EQ(s.cash[1], 20000 - rent[0]);
    EXPECT_EQ(lastEvent(s, "spyrent").a, 1);
    // The spy ends when its own roll carries it past the start.
    endTurn(s);
    // Ending the turn passes play on, so seat 0 is put back by hand to make its own next roll. 38
    // + 3 = 41 then takes it past the start to tile 1, and the spy ends between the bonus and the
    // roll event.
    s.current = 0;
    s.pos[0] = 38;
    s.rng = rngRolling(3);
    const std::size_t from = s.events.size();
    ASSERT_TRUE(roll(s).ok);
    EXPECT_FALSE(s.spy[0]);
    EXPECT_EQ(kindsSince(s, from), (std::vector<std::string>{"passstart", "spyend", "roll"}));
}

TEST_F(QiangShouQiRules, BankruptcyReturnsTilesAndTheLastSeatWins) {
    s.cash[1] = 1000;
    s.owner[1] = 1;
    s.level[1] = 2;
    // The payer has 1000 of the 3000 owed and goes bankrupt, yet seat 2 receives the full 3000.
    // The loser's cash drops to 0 and its tile goes back unowned with its buildings cleared.
    pay(s, 1, 2, 3000, "rent");
    EXPECT_EQ(s.cash[2], 23000);
    EXPECT_FALSE(s.alive[1]);
    EXPECT_EQ(s.cash[1], 0);
    EXPECT_EQ(s.owner[1], -1);
    EXPECT_EQ(s.level[1], 0);
    EXPECT_FALSE(s.over);
    // A payee of -1 means that the money goes to no seat.
    pay(s, 3, -1, 30000, "tax");
    EXPECT_FALSE(s.over) << "two seats are left";
    // One more than seat 0's 20000 is enough to ruin it. That leaves seat 2 alone, which ends the
    // game in the same call.
    pay(s, 0, 2, 20001, "rent");
    EXPECT_TRUE(s.over);
    EXPECT_EQ(s.winner, 2);
    EXPECT_EQ(s.phase, kPhaseOver);
    EXPECT_EQ(s.events.back().kind, "gameover");
    EXPECT_FALSE(roll(s).ok);
    EXPECT_FALSE(endTurn(s));
    EXPECT_EQ(rankSeats(s)[0], 2);
}

TEST_F(QiangShouQiRules, BuyingOrBuildingOncePerTurn) {
    landOn(s, 0, 21);
    ASSERT_TRUE(buy(s));
    EXPECT_FALSE(canBuild(s));
    endTurn(s);
    // Ending the turn clears the mark left by buying, so the same seat may build when it lands
    // here again.
    landOn(s, 0, 21);
    ASSERT_TRUE(build(s));
    EXPECT_FALSE(canBuy(s));
    EXPECT_FALSE(build(s));
    s.level[21] = 4;
    // The once-per-turn mark is cleared by hand so that the refusal comes from the level and not
    // from the earlier build.
    s.acted = false;
    EXPECT_FALSE(canBuild(s)) << "a hotel is the top";
}

Card makeCard(int id, const std::string& kind, int amount = 0) {
    Card c;
    c.id = id;
    c.kind = kind;
    c.amount = amount;
    return c;
}

// Plays one card on seat 0 from a deck holding just that card.
GameState playCard(const Board& base, Card card, GameState s, int tile = 7) {
    // Static because the returned state keeps a pointer to it; a local board would be gone by
    // then. Each call overwrites it, so a state from an earlier call sees the newer deck.
    static Board board;
    board = base;
    board.cards = {card};
    s.board = &board;
    landOn(s, 0, tile);
    return s;
}

TEST_F(QiangShouQiRules, CardsTakeEffect) {
    GameState g = s;
    // A seat gives what it has, up to 500: seat 1 gives 200, seat 2 nothing and seat 3 500, so
    // seat 0 ends with 1000 + 700 = 1700.
    g.cash = {1000, 200, 0, 900};
    g = playCard(board, makeCard(9, "birthday", 500), g);
    EXPECT_EQ(g.cash, (std::array<std::int32_t, 4>{1700, 0, 0, 400}));
    EXPECT_EQ(g.cardId, 9);

    g = playCard(board, makeCard(1, "money", -800), s);
    // A negative amount is logged as a loss with its size made positive, and b is -1 as no seat
    // receives it.
    const Event& loss = lastEvent(g, "loss");
    EXPECT_EQ((std::vector<int>{loss.a, loss.b, loss.c}), (std::vector<int>{0, -1, 800}));

    Card back = makeCard(2, "move");
    // Going from 22 to 5 leads forward past the start and earns 2000. Although 5 is a station, the
    // card's move does not hop on, and moveKind 2 tells it apart from a hop's 1.
    back.to = 5;
    g = playCard(board, back, s, 22);
    EXPECT_EQ(g.pos[0], 5);
    EXPECT_EQ(g.cash[0], 22000);
    EXPECT_EQ(g.moveKind, 2);
    EXPECT_EQ(g.phase, kPhaseAct) << "the target is not resolved";

    GameState r = s;
    // Level 2 counts as two houses at 100 and level 4 as one hotel at 1000, so the bill is 1200.
    r.owner[1] = 0;
    r.level[1] = 2;
    r.owner[3] = 0;
    r.level[3] = 4;
    Card repair = makeCard(3, "repair");
    repair.house = 100;
    repair.hotel = 1000;
    g = playCard(board, repair, r);
    EXPECT_EQ(g.cash[0], 20000 - 1200);

    g = playCard(board, makeCard(4, "jail"), s);
    EXPECT_EQ(g.jailTurns[0], 1);
    // The jail card holds the seat where it stands, unlike the go-to-jail tile, which moves it to
    // tile 10.
    EXPECT_EQ(g.pos[0], 7);
    GameState p = s;
    // A held pardon is spent by the jail card itself, without being played, and cancels the lost
    // turn.
    p.items[0][kPardon] = 1;
    g = playCard(board, makeCard(4, "jail"), p);
    EXPECT_EQ(g.jailTurns[0], 0);
    EXPECT_EQ(g.items[0][kPardon], 0);
}

TEST_F(QiangShouQiRules, GoJailSendsToTileTenAndSkipsATurn) {
    landOn(s, 0, 30);
    EXPECT_EQ(s.pos[0], kJailTile);
    endTurn(s);
    s.current = 0;
    // The roll of a jailed seat serves the sentence: it is reported as skipped, uses up the one
    // jail turn and passes play to seat 1.
    const RollResult r = roll(s);
    EXPECT_TRUE(r.skipped);
    EXPECT_EQ(s.current, 1);
    EXPECT_EQ(s.jailTurns[0], 0);
}

TEST_F(QiangShouQiRules, HouseItemsChangeTheirTiles) {
    Board ring = board;
    // Makes the tiles on both sides of the wrap buildable, so that the item's reach from tile 0
    // has to cross the end of the ring. Targets come in ring order, 39, 0, 1, and each loses one
    // level.
    ring.tiles[39].type = kProperty;
    ring.tiles[0].type = kProperty;
    GameState g = newGame(ring, 3);
    g.level[39] = 2;
    g.level[0] = 1;
    g.level[1] = 4;
    g.items[0][kHouseDown3] = 1;
    int targets[3];
    ASSERT_EQ(houseItemTargets(g, 0, kHouseDown3, targets), 3);
    EXPECT_EQ((std::vector<int>(targets, targets + 3)), (std::vector<int>{39, 0, 1}));
    ASSERT_TRUE(useItem(g, 0, kHouseDown3));
    EXPECT_EQ((std::vector<int>{g.level[39], g.level[0], g.level[1]}), (std::vector<int>{1, 0, 3}));

    struct Case {
        int kind, level, after;  // after -1: refused
    };
    // The two-step items stop at the ends: up from 3 gives 4 and down from 1 gives 0. They are
    // refused when nothing could change, as at 4 going up. kHouseUp1 is also refused at level 2,
    // although there is room above.
    for (const Case c : {Case{kHouseUp1, 0, 1}, Case{kHouseUp1, 2, -1}, Case{kHouseUp2, 3, 4}, Case{kHouseUp2, 4, -1},
                         Case{kHouseDown2, 1, 0}, Case{kHouseDown2, 4, 2}, Case{kHouseDown1, 0, -1}}) {
        GameState h = s;
        h.pos[0] = 21;
        h.level[21] = c.level;
        h.items[0][static_cast<std::size_t>(c.kind)] = 1;
        EXPECT_EQ(useItem(h, 0, c.kind), c.after >= 0) << itemName(c.kind) << " at " << c.level;
        EXPECT_EQ(h.level[21], c.after >= 0 ? c.after : c.level);
    }
}

TEST_F(QiangShouQiRules, MoneyAndSeatItems) {
    GameState e = s;
    // The three living seats hold 3001 together, and whole-number division gives each 1000 with
    // the odd 1 dropped. Seat 3 is out of the game and takes no share.
    e.cash = {1000, 2001, 0, 500};
    e.alive[3] = false;
    e.cash[3] = 0;
    e.items[0][kEqualize] = 1;
    ASSERT_TRUE(useItem(e, 0, kEqualize));
    EXPECT_EQ(e.cash, (std::array<std::int32_t, 4>{1000, 1000, 1000, 0}));

    GameState r = s;
    // Distance is measured round the ring: from 38 to 1 is 3 steps and in reach, from 38 to 2 is 4
    // and too far. Seat 3 shares the tile but has no cash to take.
    r.pos = {38, 1, 2, 38};
    r.cash = {0, 300, 900, 0};
    r.items[0][kRob] = 2;
    int seats[4];
    ASSERT_EQ(robGrabTargets(r, 0, kRob, seats), 1) << "seat 2 is 4 away, seat 3 has nothing";
    ASSERT_TRUE(useItem(r, 0, kRob));
    EXPECT_EQ(r.cash[0], 300);
    EXPECT_EQ(r.cash[1], 0);
    // A second rob item is still in hand; it is refused because seat 1 is now empty and no target
    // is left.
    EXPECT_FALSE(useItem(r, 0, kRob));

    GameState g = s;
    // Seat 1 is the nearest but holds nothing except a grab item, which does not make it a target.
    // Seat 3 is out of range, so seat 2 is left, and of its two items it loses kHouseUp2.
    g.pos = {5, 6, 7, 30};
    g.items[1][kGrab] = 1;
    g.items[2][kSpyItem] = 1;
    g.items[2][kHouseUp2] = 1;
    g.items[0][kGrab] = 1;
    ASSERT_EQ(robGrabTargets(g, 0, kGrab, seats), 1);
    EXPECT_EQ(seats[0], 2);
    ASSERT_TRUE(useItem(g, 0, kGrab));
    EXPECT_EQ(g.items[0][kHouseUp2], 1);
    EXPECT_EQ(g.items[2][kHouseUp2], 0);
    EXPECT_EQ(g.items[0][kGrab], 0);

    GameState b = s;
    b.pos[0] = 21;
    b.owner[21] = 3;
    b.level[21] = 4;
    b.items[0][kBuyLand] = 1;
    // The tile changes hands with its hotel intact and at no cost to the buyer.
    ASSERT_TRUE(useItem(b, 0, kBuyLand));
    EXPECT_EQ(b.owner[21], 0);
    EXPECT_EQ(b.level[21], 4);
    EXPECT_EQ(b.cash[0], 20000);

    GameState p = s;
    p.items[0][kSpyItem] = 2;
    p.items[0][kPardon] = 1;
    // The spy item can be played again while the spy is already on, and each use takes one from
    // the hand.
    EXPECT_TRUE(useItem(p, 0, kSpyItem));
    EXPECT_TRUE(useItem(p, 0, kSpyItem));
    EXPECT_EQ(p.items[0][kSpyItem], 0);
    // The pardon cannot be played by hand; it waits for a jail card.
    EXPECT_FALSE(useItem(p, 0, kPardon));
    EXPECT_FALSE(useItem(p, 1, kSpyItem)) << "not on turn";
}

TEST_F(QiangShouQiRules, DieCoversEveryFaceWithoutAlternatingParity) {
    std::array<int, 7> seen{};
    int run = 0, longest = 0, previous = -1;
    for (int k = 0; k < 1000; ++k) {
        // Puts the seat back on the start, ready to roll, so the landings never have to be
        // resolved. The generator state is left alone and runs on from roll to roll.
        s.phase = kPhaseRoll;
        s.pendingLanding = false;
        s.current = 0;
        s.pos[0] = 0;
        const RollResult r = roll(s);
        ASSERT_TRUE(r.ok);
        ++seen[static_cast<std::size_t>(r.dice)];
        // Counts how many rolls in a row switched between odd and even. The lowest bit of a
        // generator of this kind simply alternates, so a die taken from it would reach a run of
        // 999 here.
        run = (previous >= 0 && (r.dice % 2) != (previous % 2)) ? run + 1 : 0;
        longest = std::max(longest, run);
        previous = r.dice;
    }
    for (int face = 1; face <= 6; ++face) EXPECT_GT(seen[static_cast<std::size_t>(face)], 0) << face;
    EXPECT_LT(longest, 19);
}

TEST_F(QiangShouQiRules, ComputerBuysByItsThresholds) {
    struct Case {
        int tile, price;
        bool buys;
    };
    // The seat can afford all three, yet it leaves the tile at 1200 and buys the one at 1500, so
    // the decision is not a plain comparison of price and cash.
    for (const Case c : {Case{9, 1200, false}, Case{11, 1500, true}, Case{5, 0, true}}) {
        Board b = board;
        b.tiles[static_cast<std::size_t>(c.tile)].price = c.price;
        GameState g = newGame(b, 3);
        g.cash[0] = 5000;
        g.pos[0] = c.tile;
        g.phase = kPhaseAct;
        EXPECT_EQ(aiDecide(g), c.buys ? "buy" : "end") << c.tile;
    }
}

TEST_F(QiangShouQiRules, ComputerItemHabits) {
    GameState g = s;
    g.phase = kPhaseAct;
    // Marks the turn's purchase as used, so the answer can concern nothing but items.
    g.acted = true;
    g.items[0][kPardon] = 1;
    EXPECT_EQ(aiDecide(g), "end");

    // Seats 1 and 2 are both two tiles away with 800 each, and the tie goes to seat 1. Seat 3 is
    // far richer but ten tiles off. The answer carries the victim's seat at its end.
    g.pos = {20, 22, 18, 30};
    g.cash = {0, 800, 800, 9000};
    g.items[0][kRob] = 1;
    EXPECT_EQ(aiDecide(g), "item:rob:1");
    g.items[0][kEqualize] = 1;
    EXPECT_EQ(aiDecide(g), "item:equalize") << "played whatever the money";

    GameState d = s;
    d.phase = kPhaseAct;
    d.acted = true;
    d.pos[0] = 21;
    d.level[21] = 2;
    d.owner[21] = 0;
    d.items[0][kHouseDown1] = 1;
    EXPECT_EQ(aiDecide(d), "end") << "not on its own street";
    d.owner[21] = 1;
    EXPECT_EQ(aiDecide(d), "item:houseDown1");
    // Asking twice, once on a copy, must give the same answer, so deciding may not depend on
    // anything outside the state or alter it.
    EXPECT_EQ(aiDecide(d), aiDecide(GameState(d)));
    EXPECT_TRUE(applyAnswer(d, aiDecide(d)));
    EXPECT_EQ(d.level[21], 1);
    EXPECT_FALSE(applyAnswer(d, "item:rob:x"));
    EXPECT_EQ(d.phase, kPhaseRoll) << "an answer that cannot be applied ends the turn";
}

// The state text holds every number and event of a state of any size: here
// every number at its widest and far more long events than a game keeps.
TEST_F(QiangShouQiRules, StateTextHoldsAStateOfAnySize) {
    GameState big = s;
    // INT32_MIN is the longest 32-bit number in decimal, 11 characters with its sign, so filling
    // every field with it gives the widest text.
    big.cash.fill(INT32_MIN);
    big.owner.fill(INT32_MIN);
    big.level.fill(INT32_MIN);
    for (auto& held : big.items) held.fill(INT32_MIN);
    const Event wide{std::string(40, 'k'), INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    big.events.assign(400, wide);
    big.events.back().kind = "lastKind";
    big.events.back().a = 7;

    const std::string text = qiangShouQiEngineFrom(board, big)->text();
    const std::string min = std::to_string(INT32_MIN) + ",";
    // Searching backwards from position 0 can match nowhere but at the very start, so this tests
    // the opening of the text.
    EXPECT_EQ(text.rfind("cash=" + min + min, 0), 0u) << text.substr(0, 40);
    // The 40-letter kind appears cut to 24 letters, followed by four of the event's numbers.
    const std::string event = ";" + std::string(24, 'k') + "=" + min + min + min + min;
    std::size_t events = 0;
    for (std::size_t at = text.find(event); at != std::string::npos; at = text.find(event, at + 1)) ++events;
    // 400 events were stored and the last was renamed, which leaves 399 of this form.
    EXPECT_EQ(events, 399u);
    const std::string last = ";lastKind=7," + min + min + min;
    ASSERT_GE(text.size(), last.size());
    // The renamed event must be the very end of the text, which shows that nothing was cut off
    // after the long run before it.
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

}  // namespace
}  // namespace qiangshouqi
