#pragma once
// Guandan for four seats in two fixed teams (seats 0 and 2 against 1 and 3),
// one hand dealt from two decks: 108 cards, 27 each. The level rank is fixed
// at 2 and the two 2s of hearts are wild inside a combination (standing for
// any rank from 3 to 2, never for a joker). Seats play combinations that beat
// the one on the table or pass; the first seat to empty its hand wins the
// hand for its team. Plain records and free functions; no drawing, no clocks.
//
// Card ids 0..107: ids 54..107 repeat 0..53, so every test works on id mod
// 54 (0..51 the suited cards, 52 the small joker, 53 the big joker).
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace guandan {

constexpr int kSeats = 4;
constexpr int kDeckSize = 108;
constexpr int kHandSize = 27;
constexpr int kLevelRank = 15;  // the 2
constexpr int kWildSuit = 1;    // hearts

enum ComboType : int {
    kNone = 0,
    kSingle = 1,
    kPair = 2,
    kTriple = 3,
    kTriplePair = 4,      // three of a rank with a pair
    kStraight = 5,        // five consecutive ranks
    kDoubleStraight = 6,  // three consecutive pairs
    kSteel = 7,           // two consecutive triples
    kBomb = 8,            // four to eight cards of one rank
    kFlushStraight = 9,   // a straight of one suit
    kKingBomb = 10,       // the four jokers
};

struct Combo {
    int type = kNone;
    int count = 0;
    int key = 0;       // strength within the type
    int bombSize = 0;  // the card count of a bomb, else 0
    std::vector<int> cards;  // as given, wild cards included
};

struct GameState {
    std::array<std::vector<int>, kSeats> hands;  // hand order, see sortHand
    int turn = 0;
    int lastPlayer = -1;  // whose play lies on the table; -1 when empty
    Combo current;
    int passCount = 0;  // passes since the last play
    bool over = false;
    int winner = -1;  // the seat that went out first
    int playCount = 0;
};

// Wins per team over the hands booked; the screen keeps one beside the state.
struct Score {
    Score() = default;
    int handsPlayed = 0;
    std::array<int, 2> wins{};
};

// A pick's needs: (rank, cards of that rank), in order.
using Needs = std::vector<std::pair<int, int>>;

// A rank window of a run: its ranks and its key.
struct Window {
    std::vector<int> ranks;
    int key = 0;
};

// 3..13 are 3..K, 14 the ace, 15 the 2, 16 the small joker, 17 the big joker.
int cardRank(int id);
// 0..3 for a suited card, -1 for a joker.
int cardSuit(int id);
// The 2 of hearts, one in each deck.
bool isWild(int id);
// The order of ranks: 3..14 as they are, the level rank 16, jokers 17 and 18.
int levelKey(int rank);
int teamOf(int seat);

// Hand order: natural cards before wild ones; higher level key first; then
// ascending suit and id.
bool handOrderLess(int a, int b);
void sortHand(std::vector<int>& hand);

// The run windows, in the order classification tries them: A-2-3-4-5 up to
// 10-J-Q-K-A; A-2-3 up to Q-K-A; A-2 up to K-A. Nothing wraps past the ace.
const std::vector<Window>& straightWindows();
const std::vector<Window>& doubleStraightWindows();
const std::vector<Window>& steelWindows();

// A fresh hand dealt from the seed and the score's hands played.
GameState newGame(const Score& score, std::uint32_t seed);

Combo classifyCombo(const std::vector<int>& cards);
// Whether the natural rank counts with `wilds` wild cards fill the needs
// exactly: no natural card left over and every wild card used.
bool fillsWithWilds(const std::vector<std::pair<int, int>>& rankCounts, const Needs& needs, int wilds);
// Bombs 4 cards 100, 5 cards 200, n >= 6 cards (n - 2) * 100; a flush
// straight 300; the four jokers 700; anything else 0.
int bombPower(const Combo& combo);
// Whether the candidate may be played with `current` on the table (null: empty).
bool comboBeats(const Combo& candidate, const Combo* current);
// The play on the table, or null.
const Combo* currentCombo(const GameState& state);

// A play by the seat to move: refused (false, nothing changed) after the end,
// out of turn, with a card named twice or not held, with cards that form no
// combination or that do not beat the table.
bool playCards(GameState& state, int seat, const std::vector<int>& cards, Combo* played = nullptr);
// A pass by `seat`; true when it closes the trick (three passes after a play),
// with the lead back to the last player. It checks neither the turn nor the
// table: the callers do.
bool pass(GameState& state, int seat, int* leader = nullptr);

// The computer's play for `seat`: false means it passes.
bool aiChoosePlay(const GameState& state, int seat, std::vector<int>* cards);
// What a seat plays when its chosen play is refused: nothing (a pass) while
// a play stands on the table, else its lowest single.
std::vector<int> fallbackPlay(const GameState& state, int seat);
// Every combination the computer considers for a hand.
std::vector<Combo> candidatePlays(const std::vector<int>& hand);
// Natural cards of each needed rank (of `suit` when it is 0..3), then the
// shortfall from the wild cards; false when they run out.
bool pickCards(const std::vector<int>& hand, const Needs& needs, int suit, std::vector<int>* out);

// "poker.guandan.type.*" of a combination type.
std::string comboTypeKey(int type);
// Books a finished hand for the winner's team; an unfinished hand books
// nothing (false).
bool recordResult(Score& score, const GameState& state);
// The card's playing-card character, UTF-8.
std::string cardGlyph(int id);

}  // namespace guandan
