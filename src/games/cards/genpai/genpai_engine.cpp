/*
 * Puts the GenPai rules behind the general engine interface, so that matches can be played,
 * copied, probed and checked without a screen. A move enters through apply, which checks its
 * shape, hands it to the rules functions and, when a round ends without ending the match, deals
 * the next one in the same call. Beside the game state it keeps the cards played this round and
 * the points awarded so far. Those two exist for invariant, which balances them against the hands,
 * the stock and the scores, so every path that changes the state must update them too.
 */
#include "games/cards/genpai/genpai_engine.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "games/cards/genpai/genpai_game.h"

namespace genpai {
namespace {

class GenPaiEngine : public games::EngineState {
public:
    // The starter is in neither a hand nor the stock, so played_ has to begin with it, or the card
    // count in heldAndPlayed would come out one short.
    GenPaiEngine(std::uint32_t seed, int decks) : state_(newGame(decks, seed)) { played_ = {state_.topCard}; }
    // A match already under way with these totals (all below the target).
    GenPaiEngine(std::uint32_t seed, int decks, const std::array<int, kSeats>& scores) : GenPaiEngine(seed, decks) {
        state_.scores = scores;
        // Totals given at the start count as already awarded: 440, 470, 455 and 480 make 1845.
        // Starting from 0 would fail the score check at once.
        awarded_ = std::accumulate(scores.begin(), scores.end(), 0);
    }

    // The copy takes played_ and awarded_ along with the state, so the clone's invariant still
    // balances.
    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<GenPaiEngine>(*this); }
    int seatCount() const override { return kSeats; }
    int currentSeat() const override { return state_.matchOver ? -1 : state_.turn; }

    // Drawing is listed whatever the hand holds, so the list is empty only once the match is over.
    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (state_.matchOver) return moves;
        for (int id : legalCards(state_, state_.turn)) moves.push_back(games::Move::of(kCardMove, {id}));
        for (int n : legalPairs(state_, state_.turn)) moves.push_back(games::Move::of(kPairMove, {n}));
        moves.push_back(games::Move::of(kDrawMove));
        return moves;
    }

    // Refusals name their cause: over, shape, turn, combo or illegal. The bookkeeping is touched
    // only after the rules function has accepted the move, so a refused play leaves played_ and
    // awarded_ as they were.
    games::ApplyResult apply(const games::Move& move) override {
        if (state_.matchOver) return games::ApplyResult::refused("over");
        const int seat = state_.turn;
        if (move.kind == kDrawMove) {
            if (!move.values.empty()) return games::ApplyResult::refused("shape");
            if (!drawCard(state_, seat).ok) return games::ApplyResult::refused("turn");
        } else if (move.kind == kCardMove || move.kind == kPairMove) {
            if (move.values.size() != 1) return games::ApplyResult::refused("shape");
            const bool pair = move.kind == kPairMove;
            const PlayResult r = pair ? playPair(state_, seat, move.values[0]) : playCard(state_, seat, move.values[0]);
            if (!r.ok) return games::ApplyResult::refused(pair ? "combo" : "illegal");
            // Stored as a card index, not an id, so copies from either deck count as the same
            // face. A pair uses up two cards of that face and is therefore entered twice.
            played_.push_back(cardIndex(move.values[0]));
            if (pair) played_.push_back(cardIndex(move.values[0]));
            // A dead round adds nothing to the total, even though it is over.
            if (r.roundOver && !r.dead) awarded_ += r.points;
        } else {
            return games::ApplyResult::refused("shape");
        }
        // This reads the state and not the play's result, so it covers a round that ends on a draw
        // as well. The new round has its own starter, and played_ restarts with it. After the last
        // round nothing is dealt, and the final state stays readable.
        if (state_.roundOver && !state_.matchOver) {
            nextRound(state_);
            played_ = {state_.topCard};
        }
        return games::ApplyResult::accepted();
    }

    // The seat argument is ignored and the seat to move is used. A negative choice means no card
    // to play and becomes a draw. After the match it also returns a draw, which apply refuses as
    // over.
    games::Move computerMove(int) const override {
        if (state_.matchOver) return games::Move::of(kDrawMove);
        const int card = aiChooseCard(state_, state_.turn);
        return card < 0 ? games::Move::of(kDrawMove) : games::Move::of(kCardMove, {card});
    }

    bool over() const override { return state_.matchOver; }

    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores.assign(state_.scores.begin(), state_.scores.end());
        if (state_.matchWinner >= 0) o.winners.push_back(state_.matchWinner);
        o.playerWon = state_.matchOver && state_.matchWinner == 0;
        return o;
    }

    // Returns the first broken rule in words, or an empty string when all hold.
    std::string invariant() const override {
        // Every card is in a hand, the stock or among the played ones.
        std::vector<int> raw = state_.stock;
        for (const auto& hand : state_.hands) {
            if (!std::is_sorted(hand.begin(), hand.end(), cardLess)) return "a hand out of order";
            raw.insert(raw.end(), hand.begin(), hand.end());
        }
        if (std::string broken = heldAndPlayed(raw); !broken.empty()) return broken;
        const int sum = std::accumulate(state_.scores.begin(), state_.scores.end(), 0);
        if (sum != awarded_) return "scores do not add up to the rounds' points";
        for (int seat = 0; seat < kSeats; ++seat) {
            // A seat is at the target exactly when it has won the finished match. So a running
            // match has no seat there, and a finished one has just the winner.
            const bool reached = state_.scores[static_cast<std::size_t>(seat)] >= state_.target;
            if (reached != (state_.matchOver && seat == state_.matchWinner)) return "target and match winner disagree";
        }
        if (!state_.matchOver && (state_.suit < 0 || state_.suit > 3)) return "no suit to follow";
        return "";
    }

    // No id held twice, and the card indices held or played are the deck's.
    // Checked after every move of every test game, so by counting.
    std::string heldAndPlayed(const std::vector<int>& raw) const {
        // Ids within the deck's size are ticked off in an array, which avoids sorting all cards.
        // Only ids outside it are collected and sorted, to bring equal ones side by side.
        const std::vector<int> deck = buildDeck(state_.decks);
        std::vector<char> held(deck.size(), 0);
        std::vector<int> strange;  // ids the deck does not have
        for (int id : raw) {
            if (id < 0 || id >= static_cast<int>(held.size()))
                strange.push_back(id);
            else if (held[static_cast<std::size_t>(id)]++)
                return "a card held twice";
        }
        std::sort(strange.begin(), strange.end());
        if (std::adjacent_find(strange.begin(), strange.end()) != strange.end()) return "a card held twice";
        // A balance per face: the deck adds its copies, held and played cards take them away, and
        // each face must end at 0. A face with two copies, one in a hand and one played, gives 2 -
        // 1 - 1 = 0; a lost card leaves 1, a doubled one -1.
        std::array<int, 54> copies{};
        for (int id : deck) ++copies[static_cast<std::size_t>(cardIndex(id))];
        for (int id : raw) --copies[static_cast<std::size_t>(cardIndex(id))];
        for (int index : played_) {
            if (index < 0 || index >= 54) return "cards lost or doubled";
            --copies[static_cast<std::size_t>(index)];
        }
        for (int left : copies)
            if (left != 0) return "cards lost or doubled";
        return "";
    }

    // Writes the fields in a fixed order. awarded_ is left out, as it equals the sum of the scores
    // whenever invariant holds.
    std::string text() const override {
        std::string out;
        games::appendValue(out, "decks", state_.decks);
        games::appendValue(out, "round", state_.round);
        for (const auto& hand : state_.hands) games::appendList(out, "hand", hand);
        games::appendList(out, "stock", state_.stock);
        games::appendList(out, "scores", {state_.scores.begin(), state_.scores.end()});
        games::appendValue(out, "turn", state_.turn);
        games::appendValue(out, "top", state_.topCard);
        games::appendValue(out, "suit", state_.suit);
        games::appendValue(out, "rank", state_.rank);
        games::appendValue(out, "lastPlayer", state_.lastPlayer);
        games::appendValue(out, "lastAction", state_.lastAction);
        games::appendValue(out, "lastCard", state_.lastCard);
        games::appendValue(out, "penalty", state_.penalty);
        games::appendValue(out, "roundOver", state_.roundOver);
        games::appendValue(out, "dead", state_.dead);
        games::appendValue(out, "lastPoints", state_.lastPoints);
        games::appendValue(out, "roundWinner", state_.roundWinner);
        games::appendValue(out, "matchOver", state_.matchOver);
        games::appendValue(out, "matchWinner", state_.matchWinner);
        games::appendValue(out, "seed", state_.seed);
        games::appendList(out, "played", played_);
        return out;
    }

    // A pair may be named by any copy of its face, so its value is reduced to the card index and
    // equal pairs compare equal. Single cards keep their id, because each copy is a card of its
    // own.
    games::Move canonical(const games::Move& move) const override {
        if (move.kind == kPairMove && move.values.size() == 1)
            return games::Move::of(kPairMove, {cardIndex(move.values[0])});
        return move;
    }

    // The salt alone drives the random picks, so the same salt on the same state gives the same
    // probes.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::uint32_t state = salt;
        const int ids = 54 * state_.decks;
        const auto card = [&] {
            // Reaches one id past each end: with one deck the remainder is 0 to 55, so the result
            // runs from -1 to 54, while real ids stop at 53.
            return static_cast<int>(games::probeNext(state) % static_cast<std::uint32_t>(ids + 2)) - 1;
        };
        std::vector<games::Move> probes;
        for (int i = 0; i < 5; ++i) probes.push_back(games::Move::of(kCardMove, {card()}));
        for (int i = 0; i < 3; ++i) probes.push_back(games::Move::of(kPairMove, {card()}));
        // Cards of the hand, which mostly do not follow (a few: hands grow long).
        if (!state_.matchOver) {
            const auto& hand = state_.hands[static_cast<std::size_t>(state_.turn)];
            for (int i = 0; i < 3 && !hand.empty(); ++i) {
                const int id = hand[games::probeNext(state) % hand.size()];
                probes.push_back(games::Move::of(kCardMove, {id}));
                probes.push_back(games::Move::of(kPairMove, {id}));
            }
        }
        // Badly formed on purpose: a draw that carries a value and a card move that has none, both
        // refused as shape while the match runs.
        probes.push_back(games::Move::of(kDrawMove, {1}));
        probes.push_back(games::Move::of(kCardMove, {}));
        probes.push_back(games::Move::pass());
        return probes;
    }

private:
    GameState state_;
    std::vector<int> played_;  // card indices played this round, the starter first
    int awarded_ = 0;          // points of the rounds won so far
};

}  // namespace

// Any variant other than twoDecks, an unknown one included, plays with one deck.
std::unique_ptr<games::EngineState> newGenPaiEngine(std::uint32_t seed, const games::EngineOptions& options) {
    return std::make_unique<GenPaiEngine>(seed, options.variant == "twoDecks" ? 2 : 1);
}

std::vector<std::unique_ptr<games::EngineState>> genPaiPositions() {
    std::vector<std::unique_ptr<games::EngineState>> out;
    // Two-deck matches close to the target of 500, and a one-deck one to 200.
    out.push_back(std::make_unique<GenPaiEngine>(3u, 2, std::array<int, kSeats>{440, 470, 455, 480}));
    out.push_back(std::make_unique<GenPaiEngine>(41u, 2, std::array<int, kSeats>{499, 0, 250, 310}));
    // Every seat is one point short, so the first round that awards a point ends the match.
    out.push_back(std::make_unique<GenPaiEngine>(9u, 1, std::array<int, kSeats>{199, 199, 199, 199}));
    return out;
}

}  // namespace genpai
