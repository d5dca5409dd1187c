#pragma once
// What the one-seat patience engines share around their own rules: seat 0
// moves until the deal is finished or given up; the give-up move (the exit,
// with no values) is always the last legal move; the outcome scores one
// count of progress and is won when the game says so.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "games/engine.h"

namespace solitaire {

// "" when `cards` holds each id from 0 to count - 1 exactly once; else what
// is wrong with the table.
inline std::string deckBroken(std::vector<int> cards, int count) {
    cards = games::sortedValues(std::move(cards));
    if (cards.size() != static_cast<std::size_t>(count))
        return "the table holds " + std::to_string(cards.size()) + " cards, not " + std::to_string(count);
    for (int i = 0; i < count; ++i)
        if (cards[static_cast<std::size_t>(i)] != i) return "card " + std::to_string(i) + " lost or doubled";
    return "";
}

template <class Derived, class State, int GiveUpKind>
class PatienceEngine : public games::EngineState {
public:
    explicit PatienceEngine(State s) : game_(std::move(s)) {}

    std::unique_ptr<games::EngineState> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }
    bool over() const override { return finished() || gaveUp_; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        addPlays(out);
        out.push_back(games::Move::of(GiveUpKind));
        return out;
    }

    games::ApplyResult apply(const games::Move& m) override {
        if (over()) return games::ApplyResult::refused("over");
        if (m.kind == GiveUpKind && m.values.empty()) {
            gaveUp_ = true;
            return games::ApplyResult::accepted();
        }
        return play(m);
    }

    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores = {progress()};
        o.playerWon = game_.won;
        if (game_.won) o.winners = {0};
        return o;
    }

protected:
    // The game's own end (a win, or a table with nothing left to do).
    virtual bool finished() const = 0;
    // The legal moves other than giving up, in the game's order.
    virtual void addPlays(std::vector<games::Move>& out) const = 0;
    // Any move but giving up, while the deal goes on.
    virtual games::ApplyResult play(const games::Move& m) = 0;
    // The outcome's one score.
    virtual long long progress() const = 0;
    // Probes: `count` moves of `kind`, each value drawn by games::probeNext
    // from -1 to its span less 2 (one a little off the table at either end).
    static void addRandomProbes(std::vector<games::Move>& out, std::uint32_t& state, int kind,
                                std::initializer_list<int> spans, int count = 24) {
        for (int i = 0; i < count; ++i) {
            std::vector<int> values;
            for (int span : spans)
                values.push_back(static_cast<int>(games::probeNext(state) % static_cast<std::uint32_t>(span)) - 1);
            out.push_back(games::Move::of(kind, std::move(values)));
        }
    }
    // The state text's closing fields: the move count, the game's `more`
    // counts, the win and the exit.
    void appendEnd(std::string& out, std::initializer_list<std::pair<const char*, long long>> more = {}) const {
        games::appendValue(out, "moves", game_.moves);
        for (const auto& [name, value] : more) games::appendValue(out, name, value);
        games::appendValue(out, "won", game_.won ? 1 : 0);
        games::appendValue(out, "gaveUp", gaveUp_ ? 1 : 0);
    }

    State game_;
    bool gaveUp_ = false;
};

}  // namespace solitaire
