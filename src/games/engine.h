#pragma once
// The one contract every game engine offers, whatever the game: cards,
// tiles, boards, puzzles, quizzes or arcade ticks. A game keeps its rules as
// plain records and free functions under its own names; a thin adapter in
// its folder (<game>_engine.cpp) wraps them in an EngineState, and one row of
// the engine table (games/engine_table.h) makes it known. The generic
// EngineConformance suite then plays every row by its rules.
//
// Vocabulary shared by all games:
// - A Move is a kind plus a list of integers (cards, cells, indices, an input
//   code); kinds are the game's own, except kPass, which every game uses for
//   "pass"/"ask"/"no move" where its rules have one. Where values are a set
//   (the cards of a play), legalMoves lists them in the canonical order and
//   apply takes any order.
// - apply() accepts or refuses; a refusal carries a short reason key ("over",
//   "turn", "cards", "combo", "beat", "lead", "illegal", ...) and leaves the
//   state exactly as it was.
// - Seats count from 0 (seat 0 is the player); currentSeat() is -1 once over.
//   One-seat games (puzzles, quizzes, solitaires) always answer 0. Real-time
//   games treat one fixed tick with one input from a small set as a move.
// - Engines are pure: a seed in, no clocks, devices, environment or printing.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace games {

struct Move {
    static constexpr int kPass = -1;

    int kind = 0;
    std::vector<int> values;

    bool operator==(const Move&) const = default;
    bool isPass() const { return kind == kPass; }

    static Move pass() { return Move{kPass, {}}; }
    static Move of(int kind, std::vector<int> values = {}) { return Move{kind, std::move(values)}; }

    // "k3[1,5,9]": for logs, test names and state texts.
    std::string text() const {
        std::string out = "k" + std::to_string(kind) + "[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out += ',';
            out += std::to_string(values[i]);
        }
        return out + "]";
    }
};

struct ApplyResult {
    bool ok = false;
    std::string reason;  // "" when accepted

    static ApplyResult accepted() { return {true, {}}; }
    static ApplyResult refused(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// The final standing of a finished game.
struct Outcome {
    std::vector<long long> scores;  // per seat, in the game's own units
    std::vector<int> winners;       // seats that won; empty for a draw or a loss of all
    bool playerWon = false;         // what the screen reports as won()
};

// What a new game is made of besides its seed.
struct EngineOptions {
    std::string variant;  // "" is the game's default
    int level = 0;        // the minigame level; strengths derive from it
};

class EngineState {
public:
    virtual ~EngineState() = default;

    virtual std::unique_ptr<EngineState> clone() const = 0;
    virtual int seatCount() const = 0;
    // The seat to move, or -1 when over.
    virtual int currentSeat() const = 0;
    // Every move the side to move may make now, in a stable order; empty only
    // when over. A move not listed here is refused by apply.
    virtual std::vector<Move> legalMoves() const = 0;
    // Applies a move of the side to move, or refuses it with the state unchanged.
    virtual ApplyResult apply(const Move& move) = 0;
    // The computer player's move for the side to move at a strength (1 weakest);
    // always one that apply accepts.
    virtual Move computerMove(int strength) const = 0;
    virtual bool over() const = 0;
    // Meaningful once over; scores may be read at any time.
    virtual Outcome outcome() const = 0;
    // Empty when sound; else what is wrong (a card lost or doubled, scores that
    // do not sum as the rules say, a hand of the wrong size, ...).
    virtual std::string invariant() const = 0;
    // A short deterministic text of the whole state: two states with the same
    // text are the same game position.
    virtual std::string text() const = 0;
    // The form in which legalMoves lists a move: apply treats a move and its
    // canonical form alike (a set of cards in any order, say, is listed in
    // one order). Identity unless the game's moves carry such sets.
    virtual Move canonical(const Move& move) const { return move; }
    // Moves of the right shape that are probably illegal now (random cards from
    // the deck, cells of the board), drawn from `salt`. The conformance test
    // checks that those not listed as legal are refused.
    virtual std::vector<Move> probeMoves(std::uint32_t salt) const = 0;
};

// One row of the engine table.
struct EngineEntry {
    const char* id;  // the minigame id, as in the factory table
    std::unique_ptr<EngineState> (*newGame)(std::uint32_t seed, const EngineOptions& options);
    EngineOptions options;  // the options this row plays with
    int moveCap;            // a whole game ends within this many moves
    // Hand-made positions worth playing on from besides new games: a shape of
    // play that random games seldom reach, a fault found once. May be null.
    std::vector<std::unique_ptr<EngineState>> (*positions)() = nullptr;
};

// The seed of round or deal k (0 = the first) of a match played from one
// match seed. Games whose rules fix how later rounds are dealt keep their own
// rule; the others derive every later round from the match seed with this.
inline std::uint32_t roundSeed(std::uint32_t matchSeed, std::uint32_t round) {
    if (round == 0) return matchSeed;
    std::uint64_t z = (static_cast<std::uint64_t>(matchSeed) << 32 | round) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const auto seed = static_cast<std::uint32_t>(z ^ (z >> 32));
    return seed ? seed : 1u;
}

// Small shared pieces adapters use.

// Sorted copy, for comparing card sets regardless of order.
inline std::vector<int> sortedValues(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The canonical form of a move whose values are a set: ascending.
inline Move sortedMove(const Move& move) { return Move{move.kind, sortedValues(move.values)}; }

// Writes a number as std::to_string does into `at` (room for 20 characters)
// and returns its length. State texts are built after every move of every
// test game, so their numbers go through a buffer rather than a string each.
inline std::size_t writeNumber(char* at, long long value) {
    char reversed[20];
    std::size_t digits = 0;
    unsigned long long rest = value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        reversed[digits++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    std::size_t n = 0;
    if (value < 0) at[n++] = '-';
    while (digits > 0) at[n++] = reversed[--digits];
    return n;
}

// Collects characters and numbers of a state text and appends them to the
// text a buffer at a time (and at its end of scope).
class TextBuilder {
public:
    explicit TextBuilder(std::string& out) : out_(out) {}
    ~TextBuilder() { flush(); }
    TextBuilder(const TextBuilder&) = delete;
    TextBuilder& operator=(const TextBuilder&) = delete;

    TextBuilder& put(char c) {
        if (used_ == sizeof buffer_) flush();
        buffer_[used_++] = c;
        return *this;
    }
    TextBuilder& put(const char* s) {
        while (*s) put(*s++);
        return *this;
    }
    TextBuilder& number(long long value) {
        if (used_ + 20 > sizeof buffer_) flush();
        used_ += writeNumber(buffer_ + used_, value);
        return *this;
    }
    void flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }

private:
    std::string& out_;
    char buffer_[256];
    std::size_t used_ = 0;
};

// Appends "name=1,2,3;" to a state text.
inline void appendList(std::string& out, const char* name, const std::vector<int>& values) {
    TextBuilder text(out);
    text.put(name).put('=');
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text.put(',');
        text.number(values[i]);
    }
    text.put(';');
}

inline void appendValue(std::string& out, const char* name, long long value) {
    TextBuilder(out).put(name).put('=').number(value).put(';');
}

// A tiny deterministic generator for probe moves (splitmix-style), so adapters
// need no <random> for them.
inline std::uint32_t probeNext(std::uint32_t& state) {
    state += 0x9E3779B9u;
    std::uint32_t z = state;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace games
