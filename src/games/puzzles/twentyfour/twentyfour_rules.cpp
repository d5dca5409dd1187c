/*
 * Holds the rules of a round: dealing, building the line token by token, checking it against 24
 * and running the clock. pressButton routes each button to a change of the Game record, and submit
 * and update are the two ways a round reaches finish. The checker first tries the line as written
 * and then its bracketings. Those are computed twice, once as bare values for the decision and
 * once with texts for display, and the two must list their results in the same order.
 */
#include "games/puzzles/twentyfour/twentyfour_rules.h"

#include <algorithm>
#include <cmath>

namespace twentyfour {
namespace {

// Does not test the divisor; callers skip or reject a zero one before they call.
double applyOp(Op op, double a, double b) {
    switch (op) {
        case Op::Add: return a + b;
        case Op::Subtract: return a - b;
        case Op::Multiply: return a * b;
        case Op::Divide: return a / b;
    }
    return a;
}

bool endsWithNumber(const Game& g) { return !g.tokens.empty() && g.tokens.back().slot >= 0; }

// The values bracketedValues gives, in its order, without their texts and
// without touching the heap (at most five values for four numbers).
struct RangeValues {
    std::array<double, 5> v{};
    int count = 0;
};
// The split k is the operator applied last, and both sides are solved recursively. For a, b, c, d
// the order is a(b(cd)), a((bc)d), (ab)(cd), (a(bc))d, ((ab)c)d. The loops and both skips must
// stay in step with bracketedValues, because acceptedAnswer uses a position found here as an index
// there.
RangeValues rangeValues(const double* numbers, const Op* operators, int first, int last) {
    RangeValues out;
    if (first == last) {
        out.v[0] = numbers[first];
        out.count = 1;
        return out;
    }
    for (int k = first; k < last; ++k) {
        const RangeValues left = rangeValues(numbers, operators, first, k);
        const RangeValues right = rangeValues(numbers, operators, k + 1, last);
        for (int i = 0; i < left.count; ++i) {
            for (int j = 0; j < right.count; ++j) {
                if (operators[k] == Op::Divide && right.v[static_cast<std::size_t>(j)] == 0) continue;
                const double v = applyOp(operators[k], left.v[static_cast<std::size_t>(i)], right.v[static_cast<std::size_t>(j)]);
                if (!std::isnan(v) && out.count < 5) out.v[static_cast<std::size_t>(out.count++)] = v;
            }
        }
    }
    return out;
}

void restartClock(Game& g, std::uint32_t now) {
    g.deadline = now + kRoundMs;
    g.secondsLeft = static_cast<int>(kRoundMs / 1000);
}

}  // namespace

// The times and divide signs take several bytes in UTF-8, so they are compared as whole strings.
// Text that matches nothing, even an empty one, counts as plus.
Op operatorOf(const std::string& text) {
    if (text == "×") return Op::Multiply;
    if (text == "÷") return Op::Divide;
    return !text.empty() && text[0] == '-' ? Op::Subtract : Op::Add;
}

Game newGame(std::uint32_t seed, std::uint32_t now) {
    Game g;
    g.rng = core::CountedRng(seed);
    deal(g);
    restartClock(g, now);
    return g;
}

// Draws on from the current state of rng, so a reset gives the next deal of the seed's sequence
// and not the first one again. The deadline and secondsLeft are untouched, which is why both
// callers follow with restartClock.
void deal(Game& g) {
    for (int& n : g.numbers) n = static_cast<int>(g.rng.below(0) % 10u) + 1;
    g.used.fill(false);
    g.tokens.clear();
    g.status = Status::None;
    g.answer.clear();
    g.over = false;
    g.won = false;
}

bool pickNumber(Game& g, int slot) {
    if (slot < 0 || slot > 3 || g.used[static_cast<std::size_t>(slot)]) return false;
    // Refusing a number right after a number, together with the matching test in pickOperator, is
    // what keeps the line alternating.
    if (static_cast<int>(g.tokens.size()) >= kMaxTokens || endsWithNumber(g)) return false;
    // The slot tells equal numbers apart: with two fives dealt, each can be used once.
    g.tokens.push_back({std::to_string(g.numbers[static_cast<std::size_t>(slot)]), slot});
    g.used[static_cast<std::size_t>(slot)] = true;
    g.status = Status::None;
    g.sounds.emplace_back("cardClick");
    return true;
}

bool pickOperator(Game& g, const std::string& text) {
    // An operator needs a number before it, so it can neither open the line nor follow another
    // operator. The length test stops an eighth token after a full line, which ends with a number.
    if (!endsWithNumber(g) || static_cast<int>(g.tokens.size()) >= kMaxTokens) return false;
    g.tokens.push_back({text, -1});
    g.status = Status::None;
    g.sounds.emplace_back("opTap");
    return true;
}

void pressButton(Game& g, int index, std::uint32_t now) {
    if (g.over) return;
    if (index >= 0 && index < kFirstOperator) {
        pickNumber(g, index);
    } else if (index >= kFirstOperator && index < kQuit) {
        pickOperator(g, kOperators[static_cast<std::size_t>(index - kFirstOperator)]);
    } else if (index == kQuit) {
        g.done = true;
    } else if (index == kReset) {
        deal(g);
        restartClock(g, now);
    } else if (index == kClear) {
        g.tokens.clear();
        g.used.fill(false);
        g.status = Status::None;
    } else if (index == kUndo) {
        if (!g.tokens.empty()) {
            // The slot must be released before the token goes, or its number could not be picked
            // again. Operators have slot -1 and hold nothing.
            if (g.tokens.back().slot >= 0) g.used[static_cast<std::size_t>(g.tokens.back().slot)] = false;
            g.tokens.pop_back();
        }
        g.status = Status::None;
    } else if (index == kSubmit) {
        submit(g, now);
    }
}

std::optional<double> evaluateWithPrecedence(std::vector<double> numbers, std::vector<Op> operators) {
    // One more number than operators guarantees that numbers[i + 1] exists in both passes.
    if (numbers.empty() || numbers.size() != operators.size() + 1) return std::nullopt;
    for (std::size_t i = 0; i < operators.size();) {
        const Op op = operators[i];
        if (op == Op::Multiply || op == Op::Divide) {
            if (op == Op::Divide && numbers[i + 1] == 0) return std::nullopt;
            // The result replaces the left number and i stays put, because the next operator moves
            // into its place. So 12÷3÷2 becomes 4÷2 and then 2, left to right, and 2+3×4 becomes
            // 2+12 for the second pass.
            numbers[i] = applyOp(op, numbers[i], numbers[i + 1]);
            numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            operators.erase(operators.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    double value = numbers[0];
    for (std::size_t i = 0; i < operators.size(); ++i) value = applyOp(operators[i], value, numbers[i + 1]);
    if (std::isnan(value)) return std::nullopt;
    return value;
}

std::vector<Candidate> bracketedValues(const std::vector<double>& numbers, const std::vector<Op>& operators,
                                       const std::vector<std::string>& operatorTexts, int first, int last) {
    std::vector<Candidate> out;
    if (first == last) {
        const double v = numbers[static_cast<std::size_t>(first)];
        // The text is cut to a whole number, so the inputs must be whole for text and value to
        // agree.
        out.push_back({v, std::to_string(static_cast<int>(v))});
        return out;
    }
    for (int k = first; k < last; ++k) {
        const std::vector<Candidate> left = bracketedValues(numbers, operators, operatorTexts, first, k);
        const std::vector<Candidate> right = bracketedValues(numbers, operators, operatorTexts, k + 1, last);
        const Op op = operators[static_cast<std::size_t>(k)];
        for (const Candidate& l : left) {
            for (const Candidate& r : right) {
                if (op == Op::Divide && r.value == 0) continue;
                const double v = applyOp(op, l.value, r.value);
                if (std::isnan(v)) continue;
                // Each combined range gets its own brackets, including the outermost pair, which
                // acceptedAnswer removes.
                out.push_back({v, "(" + l.text + operatorTexts[static_cast<std::size_t>(k)] + r.text + ")"});
            }
        }
    }
    return out;
}

int acceptedForm(const std::array<double, 4>& numbers, const std::array<Op, 3>& operators) {
    // As written: times and divide first, left to right.
    std::array<double, 4> n = numbers;
    std::array<Op, 3> o = operators;
    int nn = 4, no = 3;
    bool ok = true;
    // Does the same folding as evaluateWithPrecedence, but in fixed arrays with nn and no as live
    // lengths, which spares the heap when solutionPresses tries up to 1536 lines.
    for (int i = 0; i < no && ok;) {
        if (o[static_cast<std::size_t>(i)] == Op::Multiply || o[static_cast<std::size_t>(i)] == Op::Divide) {
            if (o[static_cast<std::size_t>(i)] == Op::Divide && n[static_cast<std::size_t>(i) + 1] == 0) {
                // A zero divisor rules out only the written form; the bracketings below are still
                // tried.
                ok = false;
                break;
            }
            n[static_cast<std::size_t>(i)] = applyOp(o[static_cast<std::size_t>(i)], n[static_cast<std::size_t>(i)], n[static_cast<std::size_t>(i) + 1]);
            for (int k = i + 1; k + 1 < nn; ++k) n[static_cast<std::size_t>(k)] = n[static_cast<std::size_t>(k) + 1];
            for (int k = i; k + 1 < no; ++k) o[static_cast<std::size_t>(k)] = o[static_cast<std::size_t>(k) + 1];
            --nn;
            --no;
        } else {
            ++i;
        }
    }
    if (ok) {
        double value = n[0];
        for (int i = 0; i < no; ++i) value = applyOp(o[static_cast<std::size_t>(i)], value, n[static_cast<std::size_t>(i) + 1]);
        if (!std::isnan(value) && std::fabs(value - 24.0) < 0.0001) return 0;
    }
    const RangeValues all = rangeValues(numbers.data(), operators.data(), 0, 3);
    // A tolerance is needed because division is inexact: 8÷(3-(8÷3)) makes 24 through a rounded
    // third. Written plainly, 8÷3-8÷3 is 0, so that line is accepted as form 1. Skipped divisions
    // take no number, so the forms after them move up.
    for (int i = 0; i < all.count; ++i)
        if (std::fabs(all.v[static_cast<std::size_t>(i)] - 24.0) < 0.001) return i + 1;
    return -1;
}

std::optional<std::string> acceptedAnswer(const std::vector<Token>& tokens) {
    if (static_cast<int>(tokens.size()) != kMaxTokens) return std::nullopt;
    std::array<double, 4> numbers{};
    std::array<Op, 3> operators{};
    std::vector<std::string> texts;
    std::string written;
    std::size_t n = 0, o = 0;
    for (const Token& t : tokens) {
        written += t.text;
        if (t.slot >= 0) {
            if (n == numbers.size()) return std::nullopt;
            // stod throws on text that is not a number; pickNumber fills the text from an int.
            numbers[n++] = std::stod(t.text);
        } else {
            if (o == operators.size()) return std::nullopt;
            operators[o++] = operatorOf(t.text);
            texts.push_back(t.text);
        }
    }
    // Only the counts are checked here. That numbers and operators alternate comes from pickNumber
    // and pickOperator.
    if (n != 4 || o != 3) return std::nullopt;
    const int form = acceptedForm(numbers, operators);
    if (form < 0) return std::nullopt;
    if (form == 0) return written;
    // Form 4 of 1+2+3×4 picks index 3, "((1+(2+3))×4)", and loses its outer brackets to become
    // "(1+(2+3))×4".
    std::string text = bracketedValues({numbers.begin(), numbers.end()}, {operators.begin(), operators.end()}, texts, 0, 3)
                           [static_cast<std::size_t>(form - 1)]
                               .text;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    return text;
}

// An empty line is ignored without a sound or a status. A short or wrong line stays as it is and
// the clock runs on, so the player can undo and try again.
void submit(Game& g, std::uint32_t now) {
    if (g.tokens.empty()) return;
    if (static_cast<int>(g.tokens.size()) < kMaxTokens) {
        g.status = Status::UseAllFour;
        g.sounds.emplace_back("buzz");
        return;
    }
    if (const std::optional<std::string> answer = acceptedAnswer(g.tokens)) {
        g.answer = *answer;
        finish(g, true, Status::Won, now);
        return;
    }
    g.status = Status::Not24;
    g.sounds.emplace_back("buzz");
}

void finish(Game& g, bool won, Status status, std::uint32_t now) {
    // The first result stands; a later call cannot turn a win into a loss or move finishedAt.
    if (g.over) return;
    g.over = true;
    g.won = won;
    g.status = status;
    g.finishedAt = now;
    g.sounds.emplace_back(won ? "winSoft" : "loseSoft");
}

void update(Game& g, std::uint32_t now) {
    if (g.done) return;
    if (g.over) {
        // The signed difference keeps the wait right when the tick counter wraps between the end
        // and now.
        if (static_cast<std::int32_t>(now - g.finishedAt) >= static_cast<std::int32_t>(kLingerMs)) g.done = true;
        return;
    }
    if (tickBefore(now, g.deadline)) {
        // Rounds up, so 29001 ms left shows 30, 29000 shows 29 and the last millisecond still
        // shows 1. Zero appears only once the deadline is reached, together with the loss.
        g.secondsLeft = static_cast<int>((g.deadline - now + 999u) / 1000u);
    } else {
        g.secondsLeft = 0;
        finish(g, false, Status::TimeUp, now);
    }
}

int moveFocus(int focus, int dx, int dy) {
    static constexpr int kFirst[3] = {0, 4, 8};
    static constexpr int kColumns[3] = {4, 4, 5};
    focus = std::clamp(focus, 0, kButtonCount - 1);
    int row = focus >= 8 ? 2 : focus >= 4 ? 1 : 0;
    int column = focus - kFirst[row];
    // Sideways moves stop at the ends of a row and do not wrap: right from button 3 stays on 3.
    if (dx != 0) column = std::clamp(column + dx, 0, kColumns[row] - 1);
    if (dy != 0) {
        const int next = std::clamp(row + dy, 0, 2);
        // Scales the column by the row widths, rounding down. Up from submit (12, column 4 of 5)
        // gives 4×4/5 = 3, button 7; down from there gives 3×5/4 = 3, button 11, so the way back
        // can end elsewhere.
        column = std::min(column * kColumns[next] / kColumns[row], kColumns[next] - 1);
        row = next;
    }
    return kFirst[row] + column;
}

}  // namespace twentyfour
