#pragma once
// DaGuaiLuZi: six seats, three decks (ids 0..161, 27 cards a seat). Even
// seats (0, 2, 4) and odd seats (1, 3, 5) are the two teams. Players shed
// their cards in tricks of one combination class; the order in which they go
// out moves the one shared level (2..5), decides the tributes of the next
// deal and, once a level-up happens at level 5, the winning team.
//
// Refusals come back as reason keys and leave the game unchanged: "over",
// "tribute", "turn", "out", "empty", "cards", "combo", "beat",
// "leadRequired" (plays and passes) and "noPending", "joker", "given",
// "notInHand" (the human receiver's return).
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "games/cards/guailuzi/guailuzi_ai.h"
#include "games/cards/guailuzi/guailuzi_cards.h"

namespace daguailuzi {

inline constexpr int kSeats = 6;
inline constexpr int kDeckSize = 162;
inline constexpr int kHandSize = 27;

struct Seat {
    std::vector<int> hand;  // in hand order
    bool finished = false;
    int place = 0;  // 1-based finishing place, 0 while playing

    bool operator==(const Seat&) const = default;
};

struct TributeRecord {
    int giver = -1;
    int receiver = -1;
    bool resisted = false;        // the giver showed two big jokers and paid nothing
    std::vector<int> shownJokers;  // those two jokers
    int tributeCard = -1;
    int returnCard = -1;
    bool pending = false;  // the return is awaited from the human seat

    bool operator==(const TributeRecord&) const = default;
};

struct PlayResult {
    bool ok = false;
    std::string reason;
    bool wentOut = false;
    bool roundOver = false;
    bool matchOver = false;
    bool autoRanked = false;
    bool trickCleared = false;
    int leader = -1;
    std::vector<int> autoRankedSeats;
};

struct ReturnResult {
    bool ok = false;
    std::string reason;
    int card = -1;
};

// What both games' round results hold besides the places: the tributes due,
// the level's move and the match's end.
struct RoundOutcome {
    int tributeCount = 0;
    bool levelUp = false;
    int levelBefore = 2;
    int levelAfter = 2;
    bool matchOver = false;
    int winnerTeam = -1;
    bool autoRanked = false;
    std::vector<int> autoRankedSeats;

    bool operator==(const RoundOutcome&) const = default;
};

struct RoundResult : RoundOutcome {
    int firstSeat = -1;
    int partnerSeat = -1;
    int partnerPlace = 6;
    std::vector<int> placing;        // finishing order padded with -1 to six entries
    std::vector<int> partnerPlaces;  // the first seat's two partners, ascending

    bool operator==(const RoundResult&) const = default;
};

// The match record both games keep; each supplies its seat and card counts
// and its own round result.
template <int SeatCount, int CardCount, class Result>
struct GameRecord {
    static constexpr int kSeatCount = SeatCount;
    static constexpr int kCardCount = CardCount;

    int level = 2;
    int roundNumber = 0;
    int roundStarter = 0;
    int turn = 0;
    std::array<Seat, SeatCount> seats{};
    std::vector<int> tableCards;
    guailuzi::Combo tableCombo;
    int lastPlayer = -1;
    int passCount = 0;
    std::vector<int> finishOrder;
    bool roundOver = false;
    bool matchOver = false;
    int winnerTeam = -1;
    bool autoRanked = false;
    std::vector<int> autoRankedSeats;
    int roundEnder = -1;
    Result lastResult;
    std::vector<TributeRecord> tributes;
    int humanSeat = -1;
    bool tributePending = false;
    int pendingGiver = -1;
    int pendingReceiver = -1;
    int pendingCard = -1;
    std::vector<int> presetDeck;
    std::uint32_t seed = 1;
    std::uint64_t draws = 0;
    std::mt19937 rng{1u};
};

struct Game : GameRecord<kSeats, kDeckSize, RoundResult> {};

// A new match with round 1 dealt from startSeat (no tribute in round 1).
// Seed 0 is taken as 1; a seat outside 0..5 is taken as seat 0.
Game newGame(std::uint32_t seed, int startSeat, int humanSeat);
// Starts the next round, led by the last round's first finisher. False, with
// nothing changed, while the round runs, once the match is over, or for a
// preset deck that is not exactly the ids 0..161 once each.
bool nextRound(Game& game, const std::optional<std::vector<int>>& presetDeck = std::nullopt);
PlayResult playCards(Game& game, int seat, const std::vector<int>& cards);
PlayResult pass(Game& game, int seat);
ReturnResult giveTributeCard(Game& game, int card);
// "win" once team 0 has won, "lose" once team 1 has, "" while it runs.
std::string resultKey(const Game& game);

// The steps of a round, open for tests.
void startRound(Game& game, int seat);
void resetRound(Game& game);
void deal(Game& game, int seat);
std::vector<int> fullDeck();
std::vector<TributeRecord> setupTribute(Game& game);
void finishRound(Game& game);
int nextActiveSeat(const Game& game, int seat);
std::vector<int> partnersOf(int seat);
// True when `deck` holds every id 0..count-1 exactly once.
bool isWholeDeck(const std::vector<int>& deck, int count);

// The computer player and the hint (guailuzi_ai.h holds the shared search).
using Shape = guailuzi::Shape;
using Candidates = guailuzi::Candidates;
using guailuzi::handShape;
using guailuzi::shapeBreakCost;
void addCandidate(Candidates& into, const std::vector<int>& cards);
// Every distinct combination the hand can form, jokers filling gaps.
std::vector<guailuzi::Combo> enumeratePlays(const std::vector<int>& hand, int level);
// The cards a computer seat plays, empty for a pass. aiTier 2..4.
std::vector<int> aiChoosePlay(const Game& game, int seat, int aiTier);
// A suggestion for the hand; empty when nothing can be played.
std::vector<int> hintPlay(const std::vector<int>& hand, const std::optional<guailuzi::Combo>& current, int level);

}  // namespace daguailuzi
