#pragma once
// What every turn-based minigame screen does around its engine, in one place:
// - the clock a screen paces by (FrameClock);
// - the computer seats' pacing, and a computer move the game refuses falling
//   back to a move it accepts, said once on standard error and never asked
//   again every frame (TurnDriver);
// - the automatic run of the OV_*_AUTO switches: the whole game at once,
//   within a step budget, ending with the game's own "[xxx-auto]" line;
// - the seeds of a match's rounds (RoundSeeds).
// The driver knows no game: the screen hands it callbacks over its engine's
// functions, or over a games::EngineState. No SDL; UI thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// Wrap-safe: true when now - deadline >= 0 as a signed 32-bit difference.
inline bool ticksReached(std::uint32_t now, std::uint32_t deadline) {
    return static_cast<std::int32_t>(now - deadline) >= 0;
}

// The milliseconds a screen paces by: the tick of the frame being updated
// (update hands it over), and before the first frame the run's clock (SDL's
// ticks in the program, a fake in tests). Input between frames counts from
// the frame it follows, so every deadline is measured on one clock.
class FrameClock {
public:
    using Source = std::function<std::uint32_t()>;

    FrameClock() = default;
    explicit FrameClock(Source source) : source_(std::move(source)) {}

    void setSource(Source source) { source_ = std::move(source); }
    // The tick of the frame being updated.
    void frame(std::uint32_t tick) {
        tick_ = tick;
        framed_ = true;
    }
    std::uint32_t now() const { return framed_ || !source_ ? tick_ : source_(); }
    bool reached(std::uint32_t deadline) const { return ticksReached(now(), deadline); }
    // A deadline `ms` from now.
    std::uint32_t after(std::uint32_t ms) const { return now() + ms; }

private:
    Source source_;
    std::uint32_t tick_ = 0;
    bool framed_ = false;
};

// One line on standard error, flushed.
void turnLog(const std::string& line);
// One line on standard output, flushed (the automatic runs' reports).
void turnReport(const std::string& line);

// The seeds of a match's deals: the first deal plays the match seed, deal k
// the seed `derive` gives for (match seed, k) (games::roundSeed, unless a
// game's rules fix their own). A context seed of 0 draws a fresh match seed
// once.
class RoundSeeds {
public:
    using Derive = std::uint32_t (*)(std::uint32_t matchSeed, std::uint32_t round);

    explicit RoundSeeds(Derive derive) : derive_(derive) {}

    void startMatch(int contextSeed);
    // The seed of the match's next deal.
    std::uint32_t nextDeal() { return deals_++ == 0 ? match_ : derive_(match_, deals_ - 1); }
    std::uint32_t matchSeed() const { return match_; }
    // Deals handed out since the match started.
    std::uint32_t deals() const { return deals_; }

private:
    Derive derive_;
    std::uint32_t match_ = 0;
    std::uint32_t deals_ = 0;
};

// The automatic run's state: on, its step budget, and whether its end line
// has been printed.
struct AutoRun {
    bool on = false;
    int budget = 400;
    bool reported = false;
};

// Drives the computer seats of one game whose moves are of type Move.
template <class Move>
class TurnDriver {
public:
    struct Rules {
        // The seat to move, or -1 when nobody moves now (the game is over, a
        // pause runs, the player answers a question).
        std::function<int()> seatToMove;
        // The computer player's move for a seat.
        std::function<Move(int seat)> computerMove;
        // Applies a move: "" when accepted, else the refusal's reason.
        std::function<std::string(int seat, const Move& move)> apply;
        // The seat's legal moves: the first is the fallback unless
        // fallbackMove is given.
        std::function<std::vector<Move>(int seat)> legalMoves;
        std::function<Move(int seat)> fallbackMove;
        // The game (the match, for games of rounds) is over.
        std::function<bool()> over;
        // What the screen does with a seat whose move and fallback were both
        // refused; returns the words for the log line. Unset: the seat waits
        // `retryMs` and is asked again.
        std::function<std::string(int seat, const std::string& reason)> stuck;
    };

    // `tag` names the game in log lines: "[tag] ..." and "[tag-auto] ...".
    TurnDriver(std::string tag, const FrameClock& clock, Rules rules)
        : tag_(std::move(tag)), clock_(clock), rules_(std::move(rules)) {}

    int playerSeat = 0;
    std::uint32_t retryMs = 700;
    AutoRun autoRun;

    // The next computer move is due `delayMs` from now.
    void schedule(std::uint32_t delayMs) { dueAt_ = clock_.after(delayMs); }
    bool due() const { return clock_.reached(dueAt_); }
    std::uint32_t dueAt() const { return dueAt_; }

    // The computer's move for `seat`; when the game refuses it, the fallback
    // move, with one line on standard error. False when both were refused:
    // the seat is then left to `stuck` (or waits `retryMs`).
    bool play(int seat) {
        const std::string first = rules_.apply(seat, rules_.computerMove(seat));
        if (first.empty()) return true;
        const std::optional<Move> fallback = fallbackFor(seat);
        const std::string second = fallback ? rules_.apply(seat, *fallback) : std::string("no legal move");
        if (second.empty()) {
            turnLog(prefix(seat) + "computer move refused (" + first + "), falling back");
            return true;
        }
        std::string next = "waiting";
        if (rules_.stuck)
            next = rules_.stuck(seat, second);
        else
            schedule(retryMs);
        turnLog(prefix(seat) + "computer move refused (" + first + "), falling back; the fallback was refused too (" +
                second + "), " + next);
        return false;
    }

    // A paced turn: when a computer seat is to move and its time has come,
    // plays it. True when a move was made.
    bool turn() {
        const int seat = rules_.seatToMove();
        if (seat < 0 || (seat == playerSeat && !autoRun.on) || !due()) return false;
        return play(seat);
    }

    // One step of the automatic run: the seat to move, the player's included.
    bool autoStep() {
        const int seat = rules_.seatToMove();
        return seat >= 0 && play(seat);
    }

    // The automatic run: steps (autoStep unless `step` is given; a step says
    // whether anything happened) until the game is over, nothing more happens
    // or the budget is spent. At the end of the game prints "[tag-auto] " +
    // report(true) once; when the budget runs out prints "[tag-auto]
    // budget=N exhausted" with report(false) and ends the automatic run, so
    // that the game goes on by hand. Returns the steps taken.
    int runAuto(const std::function<std::string(bool finished)>& report, const std::function<bool()>& step = {}) {
        int steps = 0;
        while (!rules_.over() && steps < autoRun.budget) {
            ++steps;
            if (!(step ? step() : autoStep())) break;
        }
        if (rules_.over()) {
            if (!autoRun.reported) {
                autoRun.reported = true;
                turnReport("[" + tag_ + "-auto] " + report(true));
            }
        } else if (steps >= autoRun.budget) {
            const std::string detail = report(false);
            turnReport("[" + tag_ + "-auto] budget=" + std::to_string(autoRun.budget) + " exhausted" +
                       (detail.empty() ? "" : " " + detail));
            autoRun.on = false;
        }
        return steps;
    }

    const std::string& tag() const { return tag_; }

private:
    std::optional<Move> fallbackFor(int seat) const {
        if (rules_.fallbackMove) return rules_.fallbackMove(seat);
        if (!rules_.legalMoves) return std::nullopt;
        std::vector<Move> legal = rules_.legalMoves(seat);
        if (legal.empty()) return std::nullopt;
        return std::move(legal.front());
    }
    std::string prefix(int seat) const { return "[" + tag_ + "] seat " + std::to_string(seat) + ": "; }

    std::string tag_;
    const FrameClock& clock_;
    Rules rules_;
    std::uint32_t dueAt_ = 0;
};

// The rules over an engine that offers the games::EngineState calls
// (currentSeat, legalMoves, apply answering ok and reason, computerMove at a
// strength, over): the computer plays at `strength` and falls back to the
// first legal move. The engine must outlive the driver.
template <class Engine>
auto engineRules(Engine& engine, int strength) {
    using Move = typename decltype(engine.legalMoves())::value_type;
    typename TurnDriver<Move>::Rules rules;
    rules.seatToMove = [&engine] { return engine.currentSeat(); };
    rules.computerMove = [&engine, strength](int) { return engine.computerMove(strength); };
    rules.apply = [&engine](int, const Move& move) {
        const auto result = engine.apply(move);
        return result.ok ? std::string() : result.reason.empty() ? std::string("refused") : result.reason;
    };
    rules.legalMoves = [&engine](int) { return engine.legalMoves(); };
    rules.over = [&engine] { return engine.over(); };
    return rules;
}

}  // namespace ui
