#pragma once
// Shared shapes of one-seat engine adapters (puzzles, solitaires, arcade
// ticks): the seat bookkeeping, leaving a game, and moves tried on a copy of
// the game so a refused move leaves the state as it was.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "games/engine.h"

namespace games {

// The standing of a one-seat game: its score, and the seat as the winner
// when won.
inline Outcome soloOutcome(long long score, bool won) {
    Outcome o;
    o.scores = {score};
    if (won) o.winners = {0};
    o.playerWon = won;
    return o;
}

// A one-seat engine the player may leave at any time (give up, leave a
// puzzle unsolved): over once its game ends or it is left; leaving is a move
// of `leaveKind` with no values. Derived supplies the rest of its moves.
class LeavableEngine : public EngineState {
public:
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }
    bool over() const override { return left_ || finished(); }

    ApplyResult apply(const Move& move) override {
        if (over()) return ApplyResult::refused("over");
        if (move.kind == leaveKind_ && move.values.empty()) {
            left_ = true;
            return ApplyResult::accepted();
        }
        return play(move);
    }

protected:
    explicit LeavableEngine(int leaveKind) : leaveKind_(leaveKind) {}

    // The game's own end: a puzzle solved, a deal won or stuck.
    virtual bool finished() const = 0;
    // Applies a move other than leaving, or refuses it with the state unchanged.
    virtual ApplyResult play(const Move& move) = 0;
    bool left() const { return left_; }

private:
    int leaveKind_;
    bool left_ = false;
};

// A one-seat engine holding the game record `game_` of type Game (which has
// a `sounds` list). Derived names the final adapter class and overrides
// over() and the rest of the contract.
template <class Derived, class Game>
class OneSeatEngine : public EngineState {
public:
    explicit OneSeatEngine(Game game) : game_(std::move(game)) {}

    std::unique_ptr<EngineState> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }

protected:
    // Refuses when over, then a move of a bad shape with `shapeRefusal`;
    // else plays it on a copy with `tryMove(next)`, which answers whether the
    // move took ("illegal" when not). A move that took is kept with its
    // sounds cleared.
    template <class TryMove>
    ApplyResult applyOnCopy(bool shapeOk, const char* shapeRefusal, TryMove&& tryMove) {
        if (over()) return ApplyResult::refused("over");
        if (!shapeOk) return ApplyResult::refused(shapeRefusal);
        Game next = game_;
        if (!tryMove(next)) return ApplyResult::refused("illegal");
        next.sounds.clear();
        game_ = std::move(next);
        return ApplyResult::accepted();
    }

    Game game_;
};

// A one-seat engine whose legal moves are exactly the candidates that change
// the position when tried on a copy. Derived provides (reachable by this
// class, e.g. as a friend):
//   std::vector<Move> candidates() const;       every move worth trying now
//   bool shapeOk(const Move&) const;            a move of a valid form
//   void play(Game&, const Move&) const;        the move as the screen plays it
//   std::string positionKey(const Game&) const; the position, as text
// and may provide void settle(Game&) to run on an accepted move before its
// sounds are cleared (a clock step, say).
template <class Derived, class Game>
class TrialEngine : public OneSeatEngine<Derived, Game> {
public:
    // `shapeRefusal` is the reason a move of a bad shape is refused with.
    TrialEngine(Game game, const char* shapeRefusal)
        : OneSeatEngine<Derived, Game>(std::move(game)), shapeRefusal_(shapeRefusal) {}

    std::vector<Move> legalMoves() const override {
        std::vector<Move> out;
        if (this->over()) return out;
        const std::string now = self().positionKey(this->game_);
        for (const Move& m : self().candidates()) {
            Game next = this->game_;
            self().play(next, m);
            if (self().positionKey(next) != now) out.push_back(m);
        }
        return out;
    }

    ApplyResult apply(const Move& move) override {
        return this->applyOnCopy(self().shapeOk(move), shapeRefusal_, [&](Game& next) {
            self().play(next, move);
            if (self().positionKey(next) == self().positionKey(this->game_)) return false;
            self().settle(next);
            return true;
        });
    }

protected:
    void settle(Game&) {}

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
    Derived& self() { return static_cast<Derived&>(*this); }

    const char* shapeRefusal_;
};

}  // namespace games
