#pragma once
// Twenty-four points: four numbers from 1 to 10 are dealt; within 30
// seconds the player lines them up in any order with three operators, and
// the checker accepts the line when it makes 24 as written or under some
// bracketing of the same sequence. Plain records and free functions; times
// are the caller's millisecond ticks, compared by signed difference so that
// a deadline past the 32-bit wrap still counts down.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/records.h"

namespace twentyfour {

inline constexpr std::uint32_t kRoundMs = 30000;
inline constexpr std::uint32_t kLingerMs = 3000;
inline constexpr int kMaxTokens = 7;

// The thirteen buttons: four numbers, four operators, five actions.
inline constexpr int kButtonCount = 13;
inline constexpr int kFirstOperator = 4;
enum ActionButton { kQuit = 8, kReset = 9, kClear = 10, kUndo = 11, kSubmit = 12 };
// Operator symbols in button order: plus, minus, times (U+00D7), divide (U+00F7).
inline const std::array<std::string, 4> kOperators{"+", "-", "×", "÷"};
enum class Op { Add, Subtract, Multiply, Divide };
Op operatorOf(const std::string& text);

struct Token {
    std::string text;
    int slot = -1;  // 0..3 a number's slot, -1 an operator
    bool operator==(const Token&) const = default;
};

enum class Status { None, UseAllFour, Not24, Won, TimeUp };

struct Game {
    core::CountedRng rng;
    std::array<int, 4> numbers{};
    std::array<bool, 4> used{};
    std::vector<Token> tokens;
    int secondsLeft = 30;
    std::uint32_t deadline = 0;
    std::uint32_t finishedAt = 0;
    Status status = Status::None;
    std::string answer;  // the accepted expression once won
    bool over = false;
    bool won = false;
    bool done = false;
    // Sounds the last operations asked for, oldest first; the screen drains it.
    std::vector<std::string> sounds;
};

// True when tick a comes before tick b (signed 32-bit difference).
inline bool tickBefore(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) < 0; }

// A game seeded with `seed`, dealt, its 30 seconds running from `now`.
Game newGame(std::uint32_t seed, std::uint32_t now);
// Four new numbers (one draw each); clears the line, the status and the end.
void deal(Game& game);
bool pickNumber(Game& game, int slot);
bool pickOperator(Game& game, const std::string& text);
// The action of a button (see ActionButton); nothing while over.
void pressButton(Game& game, int index, std::uint32_t now);
void submit(Game& game, std::uint32_t now);
void finish(Game& game, bool won, Status status, std::uint32_t now);
// The clock: counts the seconds down, loses at the deadline, and marks the
// screen done kLingerMs after the end.
void update(Game& game, std::uint32_t now);

struct Candidate {
    double value = 0;
    std::string text;
};
// The value of the line as written (times and divide first); nothing on a
// division by zero or a result that is not a number.
std::optional<double> evaluateWithPrecedence(std::vector<double> numbers, std::vector<Op> operators);
// Every bracketing of numbers first..last, values with their texts, in the
// order of the split points; divisions by zero are skipped.
std::vector<Candidate> bracketedValues(const std::vector<double>& numbers, const std::vector<Op>& operators,
                                       const std::vector<std::string>& operatorTexts, int first, int last);
// Which form of the line makes 24: 0 as written, 1..5 the bracketings in
// the order of bracketedValues, -1 none. The checker's decision.
int acceptedForm(const std::array<double, 4>& numbers, const std::array<Op, 3>& operators);
// The expression the checker accepts for a full line of seven tokens, as it
// is shown ("3×8×1÷1", "(1+(2+3))×4"); nothing when it does not make 24.
std::optional<std::string> acceptedAnswer(const std::vector<Token>& tokens);

// Focus over the rows of buttons: numbers (4), operators (4), actions (5);
// a row change keeps the column in proportion.
int moveFocus(int focus, int dx, int dy);

}  // namespace twentyfour
