/*
 * Wraps the genhua rules in the general engine interface, so that a match can be driven, copied,
 * printed and checked through generic moves. apply is the only way to advance a match: it checks a
 * move's shape, passes it to the rules for the seat whose turn it is and logs accepted cards. The
 * constructor keeps a sorted list of the cards dealt, and invariant compares hands plus log
 * against it. The two functions at the end build engines from options or from fixed seeds.
 */
#include "games/cards/genhua/genhua_engine.h"

#include <algorithm>

#include "games/cards/genhua/genhua_game.h"

namespace genhua {
namespace {

class GenHuaEngine : public games::EngineState {
public:
    // Before the loop dealt_ holds only the hands, so a copy of the opening card that is not found
    // there must be the one already on the table. It becomes the first entry of played_.
    GenHuaEngine(std::uint32_t seed, int decks) : state_(newGame(decks, seed)) {
        // What was dealt: the hands and the opening card (the copy of the two
        // of suit 0 missing from the hands).
        for (const auto& hand : state_.hands) dealt_.insert(dealt_.end(), hand.begin(), hand.end());
        for (int id : {kOpeningCard, kOpeningCard + 54}) {
            // The second deck's ids start at 54, so with one deck the second candidate is skipped.
            // The break below keeps it to one opening card.
            if (id >= 54 * state_.decks) continue;
            if (std::find(dealt_.begin(), dealt_.end(), id) == dealt_.end()) {
                played_.push_back(id);
                break;
            }
        }
        dealt_.insert(dealt_.end(), played_.begin(), played_.end());
        std::sort(dealt_.begin(), dealt_.end());
    }

    // The copy takes the dealt and played lists along with the state, so a clone can be played on
    // and still pass its own invariant check.
    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<GenHuaEngine>(*this); }
    int seatCount() const override { return kSeats; }
    int currentSeat() const override { return state_.over ? -1 : state_.turn; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (state_.over) return moves;
        for (int id : legalCards(state_, state_.turn)) moves.push_back(games::Move::of(kCardMove, {id}));
        // A negative follow means that the seat leads and has to play a card; a pass is offered
        // only when there is one to follow.
        if (state_.follow >= 0) moves.push_back(games::Move::pass());
        return moves;
    }

    // A refused move carries a short code: "over", "shape" for a malformed move, "lead" for a pass
    // the rules reject, "illegal" for a card they reject.
    games::ApplyResult apply(const games::Move& move) override {
        if (state_.over) return games::ApplyResult::refused("over");
        if (move.isPass()) {
            if (!move.values.empty()) return games::ApplyResult::refused("shape");
            if (!pass(state_, state_.turn).ok) return games::ApplyResult::refused("lead");
            return games::ApplyResult::accepted();
        }
        if (move.kind != kCardMove || move.values.size() != 1) return games::ApplyResult::refused("shape");
        if (!playCard(state_, state_.turn, move.values[0]).ok) return games::ApplyResult::refused("illegal");
        // Logged only once playCard has accepted the card; logging a refused one would count it
        // both here and in the hand.
        played_.push_back(move.values[0]);
        return games::ApplyResult::accepted();
    }

    // Ignores the seat argument and chooses for the seat to move. A negative card from the chooser
    // means a pass.
    games::Move computerMove(int) const override {
        if (state_.over) return games::Move::pass();
        const int card = aiChooseCard(state_, state_.turn);
        return card < 0 ? games::Move::pass() : games::Move::of(kCardMove, {card});
    }

    bool over() const override { return state_.over; }

    // The winner scores 1 and the others 0. Without a winner all scores stay 0 and the winners
    // list is empty.
    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores.assign(kSeats, 0);
        if (state_.winner >= 0) {
            o.scores[static_cast<std::size_t>(state_.winner)] = 1;
            o.winners.push_back(state_.winner);
        }
        o.playerWon = state_.over && state_.winner == 0;
        return o;
    }

    // Returns an empty string when all is well, else the first broken rule.
    std::string invariant() const override {
        std::vector<int> all = played_;
        for (const auto& hand : state_.hands) {
            if (!std::is_sorted(hand.begin(), hand.end(), cardLess)) return "a hand out of card order";
            all.insert(all.end(), hand.begin(), hand.end());
        }
        std::sort(all.begin(), all.end());
        // Both lists are sorted by id, so equality means the same cards in the same numbers. A
        // card that was played but stayed in its hand would appear twice in all and once in
        // dealt_.
        if (all != dealt_) return "cards lost or doubled";
        if (static_cast<int>(dealt_.size()) != dealtCount(state_.decks)) return "wrong number of cards dealt";
        if (state_.over) {
            // The winner is tested for being negative first, because it then serves as an index.
            if (state_.winner < 0 || !state_.hands[static_cast<std::size_t>(state_.winner)].empty())
                return "over without an empty hand";
            return "";
        }
        for (const auto& hand : state_.hands)
            if (hand.empty()) return "an empty hand while the game runs";
        if (state_.follow == kBigJoker) return "a big joker left to follow";
        if (state_.passCount < 0 || state_.passCount > 2) return "pass count out of range";
        return "";
    }

    // The hands share one label and are told apart by seat order. dealt_ is left out, as it never
    // changes after construction.
    std::string text() const override {
        std::string out;
        games::appendValue(out, "decks", state_.decks);
        for (const auto& hand : state_.hands) games::appendList(out, "hand", hand);
        games::appendValue(out, "turn", state_.turn);
        games::appendValue(out, "follow", state_.follow);
        games::appendValue(out, "lastPlayer", state_.lastPlayer);
        games::appendValue(out, "passCount", state_.passCount);
        games::appendValue(out, "tableSeat", state_.tableSeat);
        games::appendValue(out, "lastPasser", state_.lastPasser);
        games::appendValue(out, "over", state_.over);
        games::appendValue(out, "winner", state_.winner);
        games::appendList(out, "played", played_);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::uint32_t state = salt;
        const int ids = 54 * state_.decks;
        std::vector<games::Move> probes;
        // The remainder less 1 runs from -1 to ids, so it reaches one past each end of the valid
        // range: -1..54 for one deck, where 0..53 are cards.
        for (int i = 0; i < 10; ++i)
            probes.push_back(games::Move::of(kCardMove, {static_cast<int>(games::probeNext(state) % (ids + 2)) - 1}));
        // Every card of the hand (most do not follow), a pass, and wrong shapes.
        if (!state_.over)
            for (int id : state_.hands[static_cast<std::size_t>(state_.turn)])
                probes.push_back(games::Move::of(kCardMove, {id}));
        probes.push_back(games::Move::pass());
        probes.push_back(games::Move::of(kCardMove, {}));
        probes.push_back(games::Move::of(7, {kOpeningCard}));
        return probes;
    }

private:
    GameState state_;
    std::vector<int> dealt_;
    std::vector<int> played_;
};

}  // namespace

// Only the exact text "twoDecks" selects two decks; any other variant, an empty one included, gets
// one.
std::unique_ptr<games::EngineState> newGenHuaEngine(std::uint32_t seed, const games::EngineOptions& options) {
    return std::make_unique<GenHuaEngine>(seed, options.variant == "twoDecks" ? 2 : 1);
}

// Both deals use two decks, so the constructor has two copies of the opening card to consider.
std::vector<std::unique_ptr<games::EngineState>> genHuaPositions() {
    std::vector<std::unique_ptr<games::EngineState>> out;
    for (std::uint32_t seed : {3u, 41u}) out.push_back(std::make_unique<GenHuaEngine>(seed, 2));
    return out;
}

}  // namespace genhua
