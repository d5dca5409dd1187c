/*
 * Drives the property game through the generic engine contract: it lists the moves open in a
 * state, applies one, answers for the computer and renders the state as text. The class holds a
 * shared board and its own GameState, and hands rule questions to the free functions of the rules
 * module, which change that state in place. apply turns their yes or no into an accepted or
 * refused result and settles a roll's landings before it returns. legalMoves and computerMove try
 * moves on copies, so asking leaves the live state alone.
 */
#include "games/board/qiangshouqi/qiangshouqi_engine.h"

#include <algorithm>
#include <array>
#include <utility>

#include "games/board/board_engine_kit.h"
#include "games/board/qiangshouqi/qiangshouqi_ai.h"

namespace qiangshouqi {
namespace {

bool takesTarget(int kind) { return kind == kRob || kind == kGrab; }

class QiangShouQiEngine : public games::EngineState {
public:
    QiangShouQiEngine(std::shared_ptr<const Board> board, GameState state)
        : board_(std::move(board)), state_(std::move(state)) {
        // The incoming state may point at another Board object with a shorter life. Re-pointing it
        // at the one board_ owns ties the two lifetimes together.
        state_.board = board_.get();
    }

    // The default copy shares the board and copies the state; the copied board pointer stays valid
    // because the clone's board_ keeps that same object alive.
    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<QiangShouQiEngine>(*this); }
    int seatCount() const override { return kSeats; }
    int currentSeat() const override { return state_.over ? -1 : state_.current; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (state_.over) return moves;
        if (state_.phase == kPhaseRoll) {
            moves.push_back(games::Move::of(kRollMove));
        } else {
            // Buying needs an unowned tile and building needs the seat's own, so at most one of
            // the two is listed. Ending the turn is open throughout this phase, which gives a seat
            // bankrupted by its landing a way to go on.
            if (canBuy(state_)) moves.push_back(games::Move::of(kBuyMove));
            if (canBuild(state_)) moves.push_back(games::Move::of(kBuildMove));
            moves.push_back(games::Move::of(kEndMove));
        }
        // Items are played before the roll as well as after it; a use is
        // listed exactly when the rules accept it.
        const auto& held = state_.items[static_cast<std::size_t>(state_.current)];
        for (int kind = 0; kind < kItemKinds; ++kind) {
            if (held[static_cast<std::size_t>(kind)] < 1) continue;
            const int last = takesTarget(kind) ? kSeats - 1 : -1;
            // With one victim in reach, say seat 2, rob passes as {kRob, -1} and as {kRob, 2}, and
            // both are listed; with seats 1 and 3 in reach, -1 is ambiguous and only the two named
            // forms remain. Other kinds run the loop once, with -1.
            for (int target = -1; target <= last; ++target) {
                GameState trial = state_;
                if (useItem(trial, trial.current, kind, target)) moves.push_back(games::Move::of(kItemMove, {kind, target}));
            }
        }
        return moves;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (state_.over) return games::ApplyResult::refused("over");
        const bool bare = move.values.empty();
        switch (move.kind) {
            case kRollMove: {
                if (!bare) return games::ApplyResult::refused("shape");
                if (state_.phase != kPhaseRoll) return games::ApplyResult::refused("phase");
                // roll only moves the token and leaves a landing pending; the loop settles it, and
                // runs twice when a station hop raises a second one. A jailed seat's roll leaves
                // nothing pending and has already passed the turn on.
                if (!roll(state_).ok) return games::ApplyResult::refused("illegal");
                while (state_.pendingLanding) resolveMove(state_);
                // land may set this for a hop or a card move. Clearing it after the loop gives the
                // same value after each accepted roll.
                state_.moveKind = 0;
                return games::ApplyResult::accepted();
            }
            case kBuyMove:
                if (!bare) return games::ApplyResult::refused("shape");
                return buy(state_) ? games::ApplyResult::accepted() : games::ApplyResult::refused("illegal");
            case kBuildMove:
                if (!bare) return games::ApplyResult::refused("shape");
                return build(state_) ? games::ApplyResult::accepted() : games::ApplyResult::refused("illegal");
            case kEndMove:
                if (!bare) return games::ApplyResult::refused("shape");
                return endTurn(state_) ? games::ApplyResult::accepted() : games::ApplyResult::refused("phase");
            case kItemMove: {
                if (move.values.size() != 2) return games::ApplyResult::refused("shape");
                const int kind = move.values[0], target = move.values[1];
                if (kind < 0 || kind >= kItemKinds || target < -1 || target >= kSeats)
                    return games::ApplyResult::refused("shape");
                // useItem doesn't read the target for the other kinds, so {kSpyItem, 2} would pass
                // there. Refusing it keeps apply to what legalMoves lists.
                if (!takesTarget(kind) && target != -1) return games::ApplyResult::refused("target");
                return useItem(state_, state_.current, kind, target) ? games::ApplyResult::accepted()
                                                                     : games::ApplyResult::refused("illegal");
            }
            default: return games::ApplyResult::refused("shape");
        }
    }

    games::Move computerMove(int) const override {
        // The seat argument is unused, since the state knows whose turn it is. In the act phase,
        // an answer that matches none of the forms below ends the turn.
        const std::string answer = aiDecide(state_);
        if (state_.phase == kPhaseRoll) return games::Move::of(kRollMove);
        games::Move move = games::Move::of(kEndMove);
        if (answer == "buy") {
            move = games::Move::of(kBuyMove);
        } else if (answer == "build") {
            move = games::Move::of(kBuildMove);
        } else if (answer.rfind("item:", 0) == 0) {
            // "item:rob:2" leaves "rob:2" with the colon at 3, so kind 8 and target 2. "item:spy"
            // has no second colon, so the whole rest is the name and the target is -1. An unknown
            // name becomes kind -1, which apply refuses below.
            const std::string rest = answer.substr(5);
            const std::size_t colon = rest.find(':');
            const int kind = itemIndex(rest.substr(0, colon));
            const int target = colon == std::string::npos ? -1 : std::stoi(rest.substr(colon + 1));
            move = games::Move::of(kItemMove, {kind, target});
        }
        // The driver ends the turn when an answer cannot be applied.
        std::unique_ptr<games::EngineState> trial = clone();
        return trial->apply(move).ok ? move : games::Move::of(kEndMove);
    }

    bool over() const override { return state_.over; }

    games::Outcome outcome() const override {
        games::Outcome o;
        for (int seat = 0; seat < kSeats; ++seat)
            o.scores.push_back(static_cast<long long>(state_.cash[static_cast<std::size_t>(seat)]) +
                               propertyWorth(state_, seat));
        if (state_.over && state_.winner >= 0) o.winners.push_back(state_.winner);
        // Seat 0 counts as the player.
        o.playerWon = state_.over && state_.winner == 0;
        return o;
    }

    // Returns the first broken rule as a sentence, or an empty string. It describes the state
    // between moves: in the middle of a roll pendingLanding may be true and would be reported.
    std::string invariant() const override {
        const GameState& s = state_;
        int living = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            const auto k = static_cast<std::size_t>(seat);
            const std::string who = "seat " + std::to_string(seat);
            if (s.cash[k] < 0) return who + " holds negative cash";
            if (!s.alive[k] && s.cash[k] != 0) return who + " is out but holds cash";
            if (s.pos[k] < 0 || s.pos[k] >= kTileCount) return who + " is off the board";
            if (s.jailTurns[k] < 0) return who + " has negative jail turns";
            for (int n : s.items[k])
                if (n < 0) return who + " holds a negative item count";
            if (s.alive[k]) ++living;
        }
        for (int t = 0; t < kTileCount; ++t) {
            const auto k = static_cast<std::size_t>(t);
            const TileType type = board_->tiles[k].type;
            const int owner = s.owner[k];
            if (owner != -1) {
                // pay frees a seat's tiles as it goes bankrupt, so an owner that is out means this
                // step was missed.
                if (owner < 0 || owner >= kSeats || !s.alive[static_cast<std::size_t>(owner)])
                    return "tile " + std::to_string(t) + " has no living owner";
                if (type != kProperty && type != kStation && type != kUtility)
                    return "tile " + std::to_string(t) + " cannot be owned";
            }
            if (s.level[k] < 0 || s.level[k] > kMaxLevel) return "tile " + std::to_string(t) + " level out of range";
            if (s.level[k] > 0 && type != kProperty) return "tile " + std::to_string(t) + " is built but no property";
        }
        if (s.events.size() > static_cast<std::size_t>(kEventLimit)) return "the event list keeps too much";
        if (s.pendingLanding) return "a landing left pending";
        if (s.over != (living <= 1)) return "over and the living seats disagree";
        if (s.over && (s.phase != kPhaseOver || (s.winner >= 0 && !s.alive[static_cast<std::size_t>(s.winner)])))
            return "a finished game without its winner";
        if (!s.over && (s.phase == kPhaseOver || s.winner != -1)) return "a winner while playing";
        // Only the roll phase demands a living seat: one that goes bankrupt on its landing stays
        // current in the act phase until it ends the turn.
        if (!s.over && s.phase == kPhaseRoll && !s.alive[static_cast<std::size_t>(s.current)])
            return "a bankrupt seat to roll";
        return "";
    }

    // Built through the shared buffered builder: the conformance test compares
    // texts after every probe, so this runs often, and a state of any size fits.
    std::string text() const override {
        // Names, genders and the card text are not written, so states that differ only there give
        // the same text.
        const GameState& s = state_;
        std::string out;
        games::TextBuilder b(out);
        const auto num = [&](long long v) { b.number(v).put(','); };
        const auto list = [&](const char* name, const auto& values) {
            b.put(name).put('=');
            for (const auto v : values) num(v);
        };
        list("cash", s.cash);
        list(";pos", s.pos);
        list(";jail", s.jailTurns);
        list(";alive", s.alive);
        list(";spy", s.spy);
        list(";owner", s.owner);
        list(";level", s.level);
        b.put(";items=");
        for (const auto& held : s.items)
            for (int v : held) num(v);
        b.put(";turn=");
        for (long long v : {static_cast<long long>(s.current), static_cast<long long>(s.lastDice),
                            static_cast<long long>(s.phase), static_cast<long long>(s.acted),
                            static_cast<long long>(s.pendingLanding), static_cast<long long>(s.hopped),
                            static_cast<long long>(s.moveKind), static_cast<long long>(s.over),
                            static_cast<long long>(s.winner), static_cast<long long>(s.cardId),
                            static_cast<long long>(s.rng)})
            num(v);
        // An event's kind counts up to its 24th character.
        for (const Event& e : s.events) {
            b.put(';');
            const std::size_t n = std::min<std::size_t>(e.kind.size(), 24);
            for (std::size_t i = 0; i < n; ++i) b.put(e.kind[i]);
            b.put('=');
            num(e.a);
            num(e.b);
            num(e.c);
            num(e.count);
        }
        // The builder buffers its output, so out is complete only after this flush.
        b.flush();
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        board::ProbeDraws draw(salt);
        std::vector<games::Move> probes;
        for (int kind = kRollMove; kind <= kEndMove; ++kind) probes.push_back(games::Move::of(kind));
        // Item kinds from -1 to 12, targets from -2 to 4.
        for (int i = 0; i < 10; ++i) probes.push_back(games::Move::of(kItemMove, {draw.below(14) - 1, draw.below(7) - 2}));
        // Wrong shapes follow: a value on a bare move, an item without its target, an unused kind.
        // While the game runs, apply refuses these three as "shape".
        probes.push_back(games::Move::of(kRollMove, {1}));
        probes.push_back(games::Move::of(kItemMove, {kRob}));
        probes.push_back(games::Move::of(9));
        probes.push_back(games::Move::pass());
        return probes;
    }

private:
    // Clones share this object, hence const; state_.board points at it.
    std::shared_ptr<const Board> board_;
    GameState state_;
};

}  // namespace

std::unique_ptr<games::EngineState> newQiangShouQiEngine(std::uint32_t seed, const games::EngineOptions&) {
    auto board = std::make_shared<Board>();
    if (!loadBoard(boardPath(), *board)) return nullptr;
    // newGame keeps the board's address, not a copy. The board already sits on the heap, so moving
    // the shared_ptr below doesn't shift it.
    GameState state = newGame(*board, seed);
    return std::make_unique<QiangShouQiEngine>(std::move(board), std::move(state));
}

std::unique_ptr<games::EngineState> qiangShouQiEngineFrom(const Board& board, const GameState& state) {
    return std::make_unique<QiangShouQiEngine>(std::make_shared<const Board>(board), state);
}

}  // namespace qiangshouqi
