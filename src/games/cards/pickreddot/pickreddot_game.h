#pragma once
// Pick-red-dot: three seats, one 52-card deck without jokers, eight cards in
// each hand, four face up in the sea and 24 in the stock. A seat plays one
// hand card, capturing a sea card that pairs with it or laying it in the sea;
// then the stock's top card is turned and may capture a sea card too, at the
// choice of the seat whose turn it is. Two cards pair when their face values
// make ten, or when they are two tens, jacks, queens or kings. Red cards and
// aces score; when every hand is empty the seats are ranked by points.
//
// Plain records and free functions; rule checks answer with a reason key and
// never throw. The deal throws std::runtime_error ("捡红点：...") for a bad
// deck and after 1001 rejected deals.
#include <cstdint>
#include <string>
#include <vector>

namespace pickreddot {

inline constexpr int kSeats = 3;
inline constexpr int kHandSize = 8;
inline constexpr int kSeaSize = 4;
inline constexpr int kMaxDealAttempts = 1001;
// Points of a whole deck: red 2 x (20 + 2 + 3..8 + 5 x 10) + black aces 2 x 15.
inline constexpr int kDeckPoints = 240;

struct Seat {
    std::vector<int> hand;      // in the deal's hand order
    std::vector<int> captured;  // capturing card then captured card, per capture
};

struct Standing {
    int seat = 0;
    int points = 0;
    int redAces = 0;
    int cards = 0;
    int rank = 1;
};

struct LastAction {
    std::string kind;  // "", "play", "collect", "flipKeep" or "flipCollect"
    int seat = -1;
    int card = -1;
    int target = -1;
    int flipped = -1;
    int points = 0;
};

struct Game {
    std::vector<Seat> seats = std::vector<Seat>(kSeats);
    std::vector<int> sea;
    std::vector<int> deck;  // front card is turned next
    int turn = -1;
    bool over = false;
    std::vector<Standing> ranking;
    bool pending = false;
    int pendingSeat = -1;
    int pendingCard = -1;
    std::vector<int> pendingOptions;  // sea order
    LastAction last;
    int redeals = 0;
};

struct CaptureOption {
    int handCard = -1;
    int seaCard = -1;
    int points = 0;
};

struct AiMove {
    std::string action;  // "collect", "play" or "" (no move)
    int card = -1;
    int target = -1;
};

struct PlayResult {
    bool ok = false;
    std::string reason;
    int seat = -1;
    int card = -1;
    int target = -1;
    int points = 0;
    int flipped = -1;
    std::vector<int> flipOptions;
    bool pending = false;
    bool over = false;
};

struct FlipResult {
    bool ok = false;
    std::string reason;
    bool collected = false;
    int card = -1;
    int target = -1;
    int points = 0;
    bool over = false;
};

// Shuffles from one generator seeded with `seed` (used as given) until a deal
// has a legal sea; `redeals` counts the rejected deals.
Game newGame(std::uint32_t seed, int startSeat);
// Deals a given deck order; throws for a deck that is not the 52 ids once each.
Game setupFromDeck(const std::vector<int>& deck, int startSeat);
// Fewer than four cards, or no three of them of one rank.
bool seaIsLegal(const std::vector<int>& sea);

PlayResult playCard(Game& game, int seat, int card, int target);
FlipResult flip(Game& game, int seat, int target);

bool canPair(int a, int b);
// Best first: points, then the sea card's points, then the hand card's points
// descending, then the sea card's id ascending; equal options keep their
// listing order (hand order, then sea order).
std::vector<CaptureOption> captureOptions(const Game& game, int seat);
AiMove aiChooseMove(const Game& game, int seat);
// The sea card the pending turned card should capture, or -1 to keep it.
int bestPendingCapture(const Game& game, int seat);

int cardPoints(int card);
int seatPoints(const Game& game, int seat);
int redAceCount(const Game& game, int seat);

void advanceTurn(Game& game);
void finishGame(Game& game);
std::vector<Standing> computeRanking(const Game& game);

}  // namespace pickreddot
