/*
 * Wraps one Game as an EngineState, translating between engine moves and the rule functions, which
 * check the rules and make the changes. Asking for a card takes two calls to apply: a pass only
 * records the asking seat in asker_, and the next call must be a give from the seat that giver()
 * finds. Until then game_.turn still names the asker, while currentSeat, legalMoves and
 * computerMove act for the giver. The give clears asker_, and giveCard sets the next turn.
 */
#include "games/cards/bieqi/bieqi_engine.h"

#include <algorithm>

#include "games/cards/card_moves.h"

namespace bieqi {
namespace {

using cards::CardList;

bool heldIn(const CardList& ids, CardId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class BieQiEngine final : public games::EngineState {
public:
    explicit BieQiEngine(std::uint32_t seed) : game_(newGame(seed)) {}
    // asker_ starts at -1 here too, so a Game handed in is taken as having no request pending.
    explicit BieQiEngine(const Game& game) : game_(game) {}

    // The copy includes asker_, so a clone taken in mid-request still waits for the give.
    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<BieQiEngine>(*this); }
    int seatCount() const override { return kSeats; }

    int currentSeat() const override {
        // No seat is to move once the game is over, whatever turn still holds.
        if (game_.over) return -1;
        return asker_ >= 0 ? giver() : game_.turn;
    }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (game_.over) return out;
        if (asker_ >= 0) {
            // Any card in the giver's hand may be handed over, jokers and covered ones included.
            for (CardId card : game_.hands[static_cast<std::size_t>(giver())])
                out.push_back(games::Move::of(kMoveGive, {card}));
            return out;
        }
        const int seat = game_.turn;
        for (CardId card : bieqi::legalMoves(game_, seat)) out.push_back(games::Move::of(kMoveCard, {card}));
        for (const Move& m : jokerMoves(game_, seat))
            out.push_back(games::Move::of(kMoveJoker, {m.joker, m.suit, m.rank}));
        // Asking is offered even while the seat could lay a card.
        if (canRequest(game_, seat)) out.push_back(games::Move::pass());
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (game_.over) return games::ApplyResult::refused("over");
        if (asker_ >= 0) {
            if (move.kind != kMoveGive || move.values.size() != 1) return games::ApplyResult::refused("move");
            const MoveResult r = giveCard(game_, asker_, move.values[0]);
            // A refused card leaves asker_ set, so the same giver must still choose.
            if (!r.ok) return games::ApplyResult::refused(r.reason);
            asker_ = -1;
            return games::ApplyResult::accepted();
        }
        const int seat = game_.turn;
        if (move.isPass()) {
            if (!move.values.empty()) return games::ApplyResult::refused("move");
            if (!canRequest(game_, seat)) return games::ApplyResult::refused("noTarget");
            asker_ = seat;
            return games::ApplyResult::accepted();
        }
        // covers is not filled in here, because playCard finds the matching jokerMoves entry and
        // takes the covered card from there.
        Move m;
        if (move.kind == kMoveCard && move.values.size() == 1) {
            m.kind = 1;
            m.card = move.values[0];
        } else if (move.kind == kMoveJoker && move.values.size() == 3) {
            m.kind = 2;
            m.joker = move.values[0];
            m.suit = move.values[1];
            m.rank = move.values[2];
        } else {
            return games::ApplyResult::refused("move");
        }
        const MoveResult r = playCard(game_, seat, m);
        if (!r.ok) return games::ApplyResult::refused(r.reason);
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int strength) const override {
        if (asker_ >= 0) return games::Move::of(kMoveGive, {aiChooseGive(game_, giver())});
        const int seat = game_.turn;
        const Move m = aiChooseMove(game_, seat, std::clamp(strength, 1, 4));
        if (m.kind == 1) return games::Move::of(kMoveCard, {m.card});
        if (m.kind == 2) return games::Move::of(kMoveJoker, {m.joker, m.suit, m.rank});
        if (canRequest(game_, seat)) return games::Move::pass();
        // Nobody is left to ask: a joker held back must go down after all.
        const std::vector<games::Move> legal = legalMoves();
        return legal.empty() ? games::Move::pass() : legal.front();
    }

    bool over() const override { return game_.over; }

    games::Outcome outcome() const override {
        games::Outcome o;
        // Scores are cards left in hand, so fewer is better. Winners are listed only once the game
        // is over, since checkOver fills in the result when it ends the round.
        for (const auto& hand : game_.hands) o.scores.push_back(static_cast<long long>(hand.size()));
        if (game_.over)
            for (int s = 0; s < kSeats; ++s)
                if (game_.result.winner[static_cast<std::size_t>(s)]) o.winners.push_back(s);
        o.playerWon = game_.over && game_.result.humanWon;
        return o;
    }

    // Tallies the places where each card id is found and reports the first breach as text; the
    // tally must be exactly one for every id.
    std::string invariant() const override {
        // Every card is in one hand, or laid in a chain, or (a joker) placed.
        std::vector<int> where(kDeckSize, 0);
        for (const auto& hand : game_.hands) {
            for (CardId id : hand) {
                if (id < 0 || id >= kDeckSize) return "card " + std::to_string(id) + " outside the deck";
                ++where[static_cast<std::size_t>(id)];
            }
        }
        for (const JokerPlacement& p : game_.jokerPlacements) {
            // This check comes before the index below, so a bad joker id cannot reach outside the
            // tally.
            if (!isJoker(p.joker)) return "a placement without a joker";
            ++where[static_cast<std::size_t>(p.joker)];
            if (p.covers < 0 || !game_.covered[static_cast<std::size_t>(p.covers)]) return "a joker covers nothing";
        }
        for (int suit = 0; suit < 4; ++suit) {
            if (!game_.suitOpen[static_cast<std::size_t>(suit)]) continue;
            for (int r = game_.chainLow[static_cast<std::size_t>(suit)];
                 r <= game_.chainHigh[static_cast<std::size_t>(suit)]; ++r) {
                const CardId id = cardAt(suit, r);
                if (id < 0) return "a chain beyond its suit";
                // A slot filled by a joker is not counted here, because the real card is still in
                // a hand. With a 7 laid and a joker on the 8, the chain adds only the 7; the joker
                // counts through its placement and the 8 through its holder.
                if (!game_.covered[static_cast<std::size_t>(id)]) ++where[static_cast<std::size_t>(id)];
            }
        }
        for (int id = 0; id < kDeckSize; ++id) {
            const int n = where[static_cast<std::size_t>(id)];
            if (n == 0) return "card " + std::to_string(id) + " missing";
            if (n > 1) return "card " + std::to_string(id) + " twice";
            if (game_.covered[static_cast<std::size_t>(id)] && !inSomeHand(id))
                return "covered card " + std::to_string(id) + " left the hands";
        }
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "turn", game_.turn);
        games::appendValue(out, "over", game_.over ? 1 : 0);
        // Written out because the same Game with a request pending is a different position, with
        // another seat to move.
        games::appendValue(out, "asker", asker_);
        out += "phase=" + game_.phase + ";";
        for (const auto& hand : game_.hands) games::appendList(out, "hand", hand);
        for (int suit = 0; suit < 4; ++suit) {
            const auto s = static_cast<std::size_t>(suit);
            games::appendList(out, "chain",
                              {game_.suitOpen[s] ? 1 : 0, game_.chainLow[s], game_.chainHigh[s]});
        }
        for (const JokerPlacement& p : game_.jokerPlacements)
            games::appendList(out, "joker", {p.seat, p.joker, p.suit, p.rank, p.covers});
        games::appendList(out, "finished", game_.finishOrder);
        return out;
    }

    // Builds 20 moves, three in each of six rounds plus two at the end, without looking at hands
    // or turn, so apply may refuse many of them.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        if (game_.over) return out;
        std::uint32_t state = salt;
        for (int k = 0; k < 6; ++k) {
            const int card = static_cast<int>(games::probeNext(state) % kDeckSize);
            out.push_back(games::Move::of(kMoveCard, {card}));
            out.push_back(games::Move::of(kMoveGive, {card}));
            const int suit = static_cast<int>(games::probeNext(state) % 4);
            const int rank = 1 + static_cast<int>(games::probeNext(state) % 13);
            out.push_back(games::Move::of(kMoveJoker, {52 + k % 2, suit, rank}));
        }
        out.push_back(games::Move::pass());
        // A lay without a card exercises the length check in apply, which answers with a refusal.
        out.push_back(games::Move::of(kMoveCard, {}));
        return out;
    }

private:
    // Must use the same search as giveCard, or the seat shown to move would differ from the one
    // whose card is taken. The result has meaning only while asker_ is not -1.
    int giver() const { return nextSeatWithCards(game_, nextSeat(asker_)); }

    bool inSomeHand(CardId id) const {
        return std::any_of(game_.hands.begin(), game_.hands.end(), [&](const CardList& h) { return heldIn(h, id); });
    }

    Game game_;
    int asker_ = -1;  // the seat that asked, while the giver chooses a card
};

}  // namespace

std::unique_ptr<games::EngineState> newBieQiEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<BieQiEngine>(seed);
}

std::unique_ptr<games::EngineState> bieQiEngineFrom(const Game& game) {
    return std::make_unique<BieQiEngine>(game);
}

}  // namespace bieqi
