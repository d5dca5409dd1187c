/*
 * Wraps one deal of the puzzle as an engine state that can be played move by move, and searches
 * for a line that solves the deal. shapeOk admits a move, play hands its button to pressButton,
 * and settle then advances clock_ and calls update, which can end the round. That simulated clock
 * is the time the rules see here, so no real time enters the game. The search and computerMove
 * share one numbering, in which a number's slot is also its button index.
 */
#include "games/puzzles/twentyfour/twentyfour_engine.h"

#include <algorithm>

#include "games/engine_trial.h"

namespace twentyfour {
namespace {

// Tokens are written as button indexes, so slot 2, a plus and slot 0 read 2, 4, 0. The status,
// answer and sounds are left out: for the same clock, a submit that is turned down or an undo on
// an empty line leaves this text as it was.
std::string positionText(const Game& g, std::uint32_t clock) {
    std::string out;
    games::appendList(out, "numbers", {g.numbers.begin(), g.numbers.end()});
    games::appendList(out, "used", {g.used.begin(), g.used.end()});
    std::vector<int> line;
    for (const Token& t : g.tokens)
        line.push_back(t.slot >= 0 ? t.slot
                                   : kFirstOperator + static_cast<int>(std::find(kOperators.begin(), kOperators.end(), t.text) -
                                                                       kOperators.begin()));
    games::appendList(out, "line", line);
    games::appendList(out, "play", {g.over, g.won, g.secondsLeft, static_cast<int>(clock)});
    games::appendValue(out, "draws", static_cast<long long>(g.rng.count()));
    return out;
}

bool allowedButton(int b) { return (b >= 0 && b < kQuit) || b == kClear || b == kUndo || b == kSubmit; }

class TwentyFourEngine final : public games::TrialEngine<TwentyFourEngine, Game> {
public:
    // clock must be the tick the game's deadline was counted from; a later one would shorten the
    // round.
    TwentyFourEngine(Game game, std::uint32_t clock) : TrialEngine(std::move(game), "shape"), clock_(clock) {
        game_.sounds.clear();
    }

    bool over() const override { return game_.over; }

    // Builds an accepted line press by press, undoing whatever strays from
    // it; with no answer to the deal it presses the first listed button.
    games::Move computerMove(int) const override {
        const std::vector<games::Move> legal = legalMoves();
        if (legal.empty()) return games::Move::pass();
        const std::vector<int> plan = solutionPresses(game_.numbers);
        if (!plan.empty()) {
            std::size_t k = 0;
            bool onPlan = true;
            for (; k < game_.tokens.size() && onPlan; ++k) {
                const Token& t = game_.tokens[k];
                const int press = t.slot >= 0 ? t.slot
                                              : kFirstOperator + static_cast<int>(std::find(kOperators.begin(), kOperators.end(), t.text) -
                                                                                  kOperators.begin());
                onPlan = press == plan[k];
            }
            games::Move want = games::Move::of(kMoveButton, {kUndo});
            if (onPlan) want = games::Move::of(kMoveButton, {k < plan.size() ? plan[k] : static_cast<int>(kSubmit)});
            if (std::find(legal.begin(), legal.end(), want) != legal.end()) return want;
        }
        return legal.front();
    }

    games::Outcome outcome() const override { return games::soloOutcome(game_.won ? 1 : 0, game_.won); }

    std::string invariant() const override {
        for (int n : game_.numbers)
            if (n < 1 || n > 10) return "number outside 1..10";
        if (static_cast<int>(game_.tokens.size()) > kMaxTokens) return "line longer than seven";
        std::array<bool, 4> seen{};
        for (std::size_t i = 0; i < game_.tokens.size(); ++i) {
            const Token& t = game_.tokens[i];
            // Numbers sit at even indexes and operators at odd ones. A line ending in an operator
            // passes, since it may still be under construction.
            if ((t.slot >= 0) != (i % 2 == 0)) return "numbers and operators do not alternate";
            if (t.slot >= 0) {
                // The range test comes first because it guards the index into seen.
                if (t.slot > 3 || seen[static_cast<std::size_t>(t.slot)]) return "a number used twice";
                seen[static_cast<std::size_t>(t.slot)] = true;
                if (t.text != std::to_string(game_.numbers[static_cast<std::size_t>(t.slot)])) return "number text differs";
            }
        }
        if (seen != game_.used) return "used flags differ from the line";
        if (game_.won && !game_.over) return "won before the end";
        // The win can be checked again because finish leaves the tokens in place and pressButton
        // ignores presses once the game is over.
        if (game_.won && !acceptedAnswer(game_.tokens)) return "won without an answer";
        if (game_.secondsLeft < 0 || game_.secondsLeft > 30) return "seconds outside 0..30";
        return {};
    }

    std::string text() const override { return positionText(game_, clock_); }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out{games::Move::of(kMoveButton, {kQuit}), games::Move::of(kMoveButton, {kReset}),
                                     games::Move::of(kMoveButton, {}), games::Move::pass()};
        // The values run from -1 to 13, one step beyond the button indexes 0 to 12 at each end.
        for (int k = 0; k < 6; ++k)
            out.push_back(games::Move::of(kMoveButton, {static_cast<int>(games::probeNext(salt) % 15) - 1}));
        return out;
    }

private:
    friend TrialEngine;

    static bool shapeOk(const games::Move& m) {
        return m.kind == kMoveButton && m.values.size() == 1 && allowedButton(m.values[0]);
    }
    // Reads values[0] directly, so the move must have passed shapeOk, which checks the size.
    void play(Game& g, const games::Move& m) const { pressButton(g, m.values[0], clock_); }
    std::string positionKey(const Game& g) const { return positionText(g, clock_); }
    // An accepted press lets the clock run one step.
    void settle(Game& g) {
        // A deal starts at tick 1000 with its deadline at 31000. After 29 steps the clock is at
        // 30000 with one second left; the thirtieth step reaches the deadline and loses, unless
        // that press has already won.
        clock_ += kStepMs;
        update(g, clock_);
    }

    std::vector<games::Move> candidates() const {
        std::vector<games::Move> out;
        for (int b = 0; b < kButtonCount; ++b)
            if (allowedButton(b)) out.push_back(games::Move::of(kMoveButton, {b}));
        return out;
    }

    std::uint32_t clock_ = 0;
};

}  // namespace

std::vector<int> solutionPresses(const std::array<int, 4>& numbers) {
    // Slots in the order of their numbers; equal numbers are one order.
    std::array<int, 4> order{0, 1, 2, 3};
    const auto byNumber = [&](int a, int b) {
        return numbers[static_cast<std::size_t>(a)] < numbers[static_cast<std::size_t>(b)];
    };
    // next_permutation visits every order only when it starts from the sorted one, and both must
    // use the same comparison. Four equal numbers give a single order, four different ones 24.
    std::stable_sort(order.begin(), order.end(), byNumber);
    do {
        std::array<double, 4> values{};
        for (std::size_t i = 0; i < 4; ++i) values[i] = numbers[static_cast<std::size_t>(order[i])];
        for (int ops = 0; ops < 64; ++ops) {
            std::array<Op, 3> operators{};
            // Each operator takes two bits of ops, the first one the lowest. For example, 27 is
            // binary 011011 and gives divide, multiply, subtract.
            for (std::size_t i = 0; i < 3; ++i) operators[i] = static_cast<Op>((ops >> (2 * i)) & 3);
            if (acceptedForm(values, operators) < 0) continue;
            std::vector<int> presses;
            for (std::size_t i = 0; i < 4; ++i) {
                presses.push_back(order[i]);
                // Works because Op lists the operators in button order. For 6, 6, 6, 6 the first
                // try, all plus, succeeds and yields 0, 4, 1, 4, 2, 4, 3.
                if (i < 3) presses.push_back(kFirstOperator + static_cast<int>(operators[i]));
            }
            return presses;
        }
    } while (std::next_permutation(order.begin(), order.end(), byNumber));
    return {};
}

std::unique_ptr<games::EngineState> newTwentyFourEngine(std::uint32_t seed, const games::EngineOptions&) {
    // The clock starts one step in, as a screen's first frame would.
    return std::make_unique<TwentyFourEngine>(newGame(seed, kStepMs), kStepMs);
}

}  // namespace twentyfour
