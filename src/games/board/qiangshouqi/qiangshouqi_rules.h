#pragma once
// Rules of the four-seat property-trading game: one state record and free
// functions that roll, move, resolve landings, buy, build, pay, play items and
// end turns. Every change is also written as an Event (the last 60 kept) for
// the screen's log. Seat 0 is the player; the rules treat all seats alike.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/board/qiangshouqi/qiangshouqi_board.h"

namespace qiangshouqi {

constexpr int kSeats = 4;
constexpr int kItemKinds = 12;
constexpr int kEventLimit = 60;
constexpr int kStationPrice = 2000;
constexpr int kStationRent = 500;
constexpr int kMaxLevel = 4;
constexpr int kRobLimit = 500;
constexpr int kItemRange = 3;

enum ItemKind : int {
    kHouseUp1 = 0,
    kHouseUp2 = 1,
    kHouseUp3 = 2,
    kHouseDown1 = 3,
    kHouseDown2 = 4,
    kHouseDown3 = 5,
    kPardon = 6,
    kEqualize = 7,
    kRob = 8,
    kGrab = 9,
    kBuyLand = 10,
    kSpyItem = 11,
};

enum Phase : int { kPhaseRoll = 0, kPhaseAct = 1, kPhaseOver = 2 };

struct Event {
    std::string kind;
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    std::int32_t count = 0;  // how many of a, b, c carry values
};

struct RollResult {
    bool ok = false;
    bool skipped = false;  // sat out a jail turn
    std::int32_t dice = 0;
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t bonus = 0;
};

struct GameState {
    const Board* board = nullptr;
    std::array<std::int32_t, kSeats> cash{};
    std::array<std::int32_t, kSeats> pos{};
    std::array<std::int32_t, kSeats> jailTurns{};
    std::array<bool, kSeats> alive{};
    std::array<bool, kSeats> spy{};
    std::array<std::int32_t, kTileCount> owner{};
    std::array<std::int32_t, kTileCount> level{};
    std::array<std::array<std::int32_t, kItemKinds>, kSeats> items{};
    std::int32_t current = 0;
    std::int32_t lastDice = 0;
    std::int32_t phase = kPhaseRoll;
    bool acted = false;
    bool pendingLanding = false;
    bool hopped = false;
    std::int32_t moveKind = 0;  // 0 none, 1 station hop, 2 card move; the screen clears it
    bool over = false;
    std::int32_t winner = -1;
    std::int32_t cardId = 0;
    std::string cardText;
    std::array<std::string, kSeats> names;
    std::array<char, kSeats> genders{};
    std::uint32_t rng = 1;
    std::vector<Event> events;
};

GameState newGame(const Board& board, std::uint32_t seed);
RollResult roll(GameState& s);
bool resolveMove(GameState& s);
bool canBuy(const GameState& s);
bool buy(GameState& s);
bool canBuild(const GameState& s);
bool build(GameState& s);
bool endTurn(GameState& s);
// Moves money from `from` to `to` (-1 the bank), the whole amount even when
// the payer cannot cover it, then eliminates a payer left below 0.
void pay(GameState& s, int from, int to, std::int32_t amount, const std::string& kind);
std::int32_t tilePrice(const Board& board, int tile);
std::int32_t houseCost(const Board& board, int tile);
std::int32_t propertyWorth(const GameState& s, int seat);
// Alive seats first, then by cash + property worth, ties in seat order.
std::array<std::int32_t, kSeats> rankSeats(const GameState& s);

// Items.
std::string itemName(int kind);
int itemIndex(const std::string& name);
void gainItem(GameState& s, int seat, int kind, int count);
int houseItemTargets(const GameState& s, int seat, int kind, int out[3]);
int robGrabTargets(const GameState& s, int seat, int kind, int out[4]);
bool useItem(GameState& s, int seat, int kind, int target = -1);

// The lowest alive seat: a round ends each time the turn comes back to it.
int firstAliveSeat(const GameState& s);

}  // namespace qiangshouqi
