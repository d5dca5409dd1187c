// Twenty-four points rules: the checker against an exact search over every
// deal, building the line, the clock across the 32-bit wrap and the focus.
#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "games/puzzles/twentyfour/twentyfour_engine.h"
#include "games/puzzles/twentyfour/twentyfour_rules.h"

namespace tftest {

using twentyfour::acceptedAnswer;
using twentyfour::bracketedValues;
using twentyfour::Candidate;
using twentyfour::evaluateWithPrecedence;
using twentyfour::Game;
using twentyfour::kReset;
using twentyfour::kRoundMs;
using twentyfour::kQuit;
using twentyfour::kClear;
using twentyfour::kSubmit;
using twentyfour::kUndo;
using twentyfour::moveFocus;
using twentyfour::newGame;
using twentyfour::Op;
using twentyfour::pickNumber;
using twentyfour::pickOperator;
using twentyfour::pressButton;
using twentyfour::solutionPresses;
using twentyfour::Status;
using twentyfour::submit;
using twentyfour::Token;
using twentyfour::update;

// Builds a token line from texts that alternate between number and operator, starting with a
// number. Numbers take card slots 0, 1, 2 in order and operators take -1, so "1", "+", "2" gets 0,
// -1, 1.
std::vector<Token> line(std::initializer_list<const char*> texts) {
    std::vector<Token> out;
    int slot = 0;
    for (const char* t : texts) {
        const bool number = out.size() % 2 == 0;
        out.push_back({t, number ? slot++ : -1});
    }
    return out;
}

// Exact fractions for the reference search.
struct Fraction {
    // The denominator is kept above zero, which lets two values be compared by multiplying and
    // never by dividing.
    long long num, den;
};
// Moves the sign to the numerator and cancels common factors, so (6, -4) becomes -3/2. Negative
// denominators arise when dividing by a negative value. Cancelling at each step keeps the products
// small, and the lower bound of 1 prevents a division by zero if both inputs are 0.
Fraction reduce(long long n, long long d) {
    if (d < 0) n = -n, d = -d;
    const long long g = std::max(1LL, std::gcd(n < 0 ? -n : n, d));
    return {n / g, d / g};
}
// Combines any two of the first `count` values until one is left.
bool reaches24(Fraction* values, int count) {
    // Compares 24 × den with num, which stays exact where a quotient might not.
    if (count == 1) return values[0].num == 24 * values[0].den;
    // Runs through ordered pairs, because a-b and a÷b differ from b-a and b÷a. Picking pairs in
    // every order also covers each arrangement of the numbers and each bracketing, so no
    // expression has to be built.
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            if (i == j) continue;
            Fraction rest[4];
            int n = 0;
            for (int k = 0; k < count; ++k)
                if (k != i && k != j) rest[n++] = values[k];
            const Fraction a = values[i], b = values[j];
            // The fourth entry is only a placeholder; m counts the usable results and includes a
            // quotient only if the divisor isn't zero.
            Fraction results[4] = {reduce(a.num * b.den + b.num * a.den, a.den * b.den),
                                   reduce(a.num * b.den - b.num * a.den, a.den * b.den),
                                   reduce(a.num * b.num, a.den * b.den), {0, 1}};
            int m = 3;
            if (b.num != 0) results[m++] = reduce(a.num * b.den, a.den * b.num);
            for (int r = 0; r < m; ++r) {
                // The result goes behind the untouched values, so the next call sees one value
                // fewer. Calls only read the array they are given, so this slot can be overwritten
                // for the next operator.
                rest[n] = results[r];
                if (reaches24(rest, n + 1)) return true;
            }
        }
    }
    return false;
}

// The plain line is tried first and returned without brackets if it makes 24. 1+2+3×4 gives only
// 15, so the bracketings are searched and the outermost pair is dropped from the text. A line with
// fewer than four numbers has no answer.
TEST(TwentyFourRules, CheckerExamples) {
    EXPECT_EQ(acceptedAnswer(line({"1", "+", "2", "+", "3", "×", "4"})), "(1+(2+3))×4");
    EXPECT_EQ(acceptedAnswer(line({"3", "×", "8", "×", "1", "÷", "1"})), "3×8×1÷1");
    EXPECT_EQ(acceptedAnswer(line({"1", "+", "1", "+", "1", "+", "1"})), std::nullopt);
    EXPECT_EQ(acceptedAnswer(line({"1", "+", "2", "+", "3"})), std::nullopt);
    EXPECT_EQ(*evaluateWithPrecedence({1, 2, 3, 4}, {Op::Add, Op::Add, Op::Multiply}), 15.0);
    // Four numbers have five bracketings, listed by where the last operation splits the line:
    // 1+(2+(3×4)) is 15, 1+((2+3)×4) is 21, (1+2)+(3×4) is 15, and then two that make 24. The
    // first of those is the answer accepted above, so this order decides which text the player
    // sees.
    const std::vector<Candidate> c =
        bracketedValues({1, 2, 3, 4}, {Op::Add, Op::Add, Op::Multiply}, {"+", "+", "×"}, 0, 3);
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].value, 15);
    EXPECT_EQ(c[1].value, 21);
    EXPECT_EQ(c[2].value, 15);
    EXPECT_EQ(c[3].value, 24);
    EXPECT_EQ(c[3].text, "((1+(2+3))×4)");
}

TEST(TwentyFourRules, DivisionByZeroIsSkipped) {
    EXPECT_EQ(evaluateWithPrecedence({1, 0}, {Op::Divide}), std::nullopt);
    // 8÷(3-3) is skipped; (8÷3)-3 stays.
    const std::vector<Candidate> c = bracketedValues({8, 3, 3}, {Op::Divide, Op::Subtract}, {"÷", "-"}, 0, 2);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].text, "((8÷3)-3)");
    // (4÷(4-4))+10 is skipped among the bracketings; none makes 24.
    EXPECT_EQ(acceptedAnswer(line({"4", "÷", "4", "-", "4", "+", "10"})), std::nullopt);
}

// Fractions give a reference free of rounding. Deals such as 3, 3, 8, 8 need it: 8÷(3-8÷3) is
// exactly 24, but passes through thirds that a floating-point value can't hold.
TEST(TwentyFourRules, CheckerAgreesWithExactSearchOnEveryDeal) {
    int deals = 0, solvable = 0;
    for (int a = 1; a <= 10; ++a)
        for (int b = a; b <= 10; ++b)
            for (int c = b; c <= 10; ++c)
                for (int d = c; d <= 10; ++d) {
                    ++deals;
                    Fraction start[4] = {{a, 1}, {b, 1}, {c, 1}, {d, 1}};
                    const bool exact = reaches24(start, 4);
                    const bool checker = !solutionPresses({a, b, c, d}).empty();
                    EXPECT_EQ(checker, exact) << a << " " << b << " " << c << " " << d;
                    solvable += exact;
                }
    // Counting only a ≤ b ≤ c ≤ d visits each set of four cards once, and there are 715 such sets
    // from ten values.
    EXPECT_EQ(deals, 715);
    // Guards against the two searches agreeing merely because both find nothing.
    EXPECT_GT(solvable, 500);
}

// Buttons 0 to 3 are the cards, 4 to 7 the operators, and the actions follow. The line must
// alternate, each card counts once, and a refused tap leaves both the line and the sounds
// unchanged.
TEST(TwentyFourRules, LineBuildingRefusesOutOfTurnTaps) {
    Game g = newGame(11, 0);
    // Overwrites the dealt cards so that the line and its answer don't depend on the seed.
    g.numbers = {3, 8, 1, 1};
    EXPECT_FALSE(pickOperator(g, "+"));
    EXPECT_TRUE(pickNumber(g, 1));
    EXPECT_FALSE(pickNumber(g, 0));  // a number right after a number
    EXPECT_FALSE(pickNumber(g, 1));
    EXPECT_TRUE(pickOperator(g, "×"));
    EXPECT_FALSE(pickOperator(g, "×"));
    EXPECT_FALSE(pickNumber(g, 1));  // already used
    EXPECT_EQ(g.sounds, (std::vector<std::string>{"cardClick", "opTap"}));
    g.sounds.clear();
    pressButton(g, kSubmit, 0);
    EXPECT_EQ(g.status, Status::UseAllFour);
    EXPECT_EQ(g.sounds, (std::vector<std::string>{"buzz"}));
    pressButton(g, 0, 0);  // the next accepted tap clears the status
    EXPECT_EQ(g.status, Status::None);
    // Undo removes the last token and frees its card if it was a number, so card 0 can be used
    // again while card 1 stays taken.
    pressButton(g, kUndo, 0);
    EXPECT_FALSE(g.used[0]);
    pressButton(g, kUndo, 0);  // an operator frees nothing
    EXPECT_EQ(g.tokens.size(), 1u);
    EXPECT_TRUE(g.used[1]);
    // After the remaining 8 these presses add × 3 × 1 ÷ 1, which fills the line with seven tokens
    // and makes 24.
    for (int b : {6, 0, 6, 2, 7, 3}) pressButton(g, b, 0);
    EXPECT_EQ(g.tokens.size(), 7u);
    EXPECT_FALSE(pickOperator(g, "+"));
    pressButton(g, kSubmit, 100);
    EXPECT_TRUE(g.over);
    EXPECT_TRUE(g.won);
    EXPECT_EQ(g.answer, "8×3×1÷1");
    g.sounds.clear();
    submit(g, 200);
    pressButton(g, kClear, 200);  // inert once over
    EXPECT_EQ(g.tokens.size(), 7u);
    EXPECT_TRUE(g.sounds.empty());
}

// The second start lies about ten seconds before the 32-bit counter wraps, so its deadline is the
// small number 19999. A plain comparison would see the time as past it at once; only the wrapped
// difference gives the right answer.
TEST(TwentyFourRules, ClockCountsDownLosesAtTheDeadlineAndLingers) {
    for (const std::uint32_t start : {1000u, 0xFFFFFFFFu - 10000u}) {
        Game g = newGame(5, start);
        const std::uint32_t deadline = start + kRoundMs;
        update(g, start + 5);
        EXPECT_FALSE(g.over) << start;
        // Seconds are rounded up: 29001 ms left shows 30 and 1 ms still shows 1, so 0 appears only
        // when the time is really up.
        update(g, deadline - 29001);
        EXPECT_EQ(g.secondsLeft, 30);
        update(g, deadline - 1);
        EXPECT_EQ(g.secondsLeft, 1);
        EXPECT_FALSE(g.over);
        update(g, deadline);
        EXPECT_TRUE(g.over);
        EXPECT_FALSE(g.won);
        EXPECT_EQ(g.status, Status::TimeUp);
        EXPECT_EQ(g.secondsLeft, 0);
        // After the loss the game stays up for 3000 ms so that the result can be read, and only
        // then reports done.
        update(g, deadline + 2999);
        EXPECT_FALSE(g.done);
        update(g, deadline + 3000);
        EXPECT_TRUE(g.done);
    }
}

// A reset empties the line, takes four new draws from the same generator and sets the deadline
// from the time of the press: 20000 + 30000.
TEST(TwentyFourRules, ResetDealsAgainAndRestartsTheClock) {
    Game g = newGame(5, 0);
    const std::uint64_t draws = g.rng.count();
    pressButton(g, 0, 0);
    pressButton(g, kReset, 20000);
    EXPECT_EQ(g.rng.count(), draws + 4);
    EXPECT_TRUE(g.tokens.empty());
    EXPECT_EQ(g.deadline, 50000u);
    Game same = newGame(5, 0);
    EXPECT_EQ(same.numbers, newGame(5, 0).numbers);
    // Quitting ends the game at once, with no lingering and no win.
    pressButton(g, kQuit, 20000);
    EXPECT_TRUE(g.done);
    EXPECT_FALSE(g.won);
}

TEST(TwentyFourRules, FocusMovesOverTheThreeRows) {
    // One focus step: the starting button, the direction in columns and rows, and the button
    // expected afterwards.
    struct Case {
        int from, dx, dy, to;
    };
    // The rows hold 4, 4 and 5 buttons, so going down and back up isn't always a round trip: 7
    // leads down to 11, but 11 leads up to 6. At the outer edges the focus stays put and doesn't
    // wrap.
    const Case cases[] = {
        {12, 0, -1, 7}, {7, 0, 1, 11}, {1, 0, 1, 5}, {0, -1, 0, 0}, {3, 1, 0, 3},
        {8, 0, -1, 4},  {11, 0, -1, 6}, {4, 0, 1, 8}, {12, 1, 0, 12}, {0, 0, -1, 0},
        {12, 0, 1, 12}, {5, 0, -1, 1},  {9, -1, 0, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(moveFocus(c.from, c.dx, c.dy), c.to) << c.from << " " << c.dx << "," << c.dy;
}

}  // namespace tftest
