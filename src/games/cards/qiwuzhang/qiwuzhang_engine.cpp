#include "games/cards/qiwuzhang/qiwuzhang_engine.h"

#include "games/cards/card_moves.h"

namespace qiwuzhang {
namespace {

using cards::CardList;

class QiWuZhangEngine final : public games::EngineState {
public:
    explicit QiWuZhangEngine(std::uint32_t seed) : game_(newGameSeeded(seed)) {}
    explicit QiWuZhangEngine(const Game& game) : game_(game) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<QiWuZhangEngine>(*this); }
    int seatCount() const override { return kSeats; }
    int currentSeat() const override { return game_.over ? -1 : game_.turn; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (game_.over) return out;
        const CardList& hand = game_.seats[static_cast<std::size_t>(game_.turn)].hand;
        for (int k = 1; k <= static_cast<int>(hand.size()); ++k) {
            cards::forEachChoice(hand, k, [&](const CardList& pick) {
                Game copy = game_;
                if (playCards(copy, game_.turn, pick).ok)
                    out.push_back(games::Move::of(kMovePlay, games::sortedValues(pick)));
            });
        }
        if (game_.current.type != None) out.push_back(games::Move::pass());
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        const int seat = game_.turn;
        ActionResult r;
        if (move.isPass()) {
            if (!move.values.empty()) return games::ApplyResult::refused("illegal");
            r = pass(game_, seat);
        } else if (move.kind == kMovePlay) {
            // The screen checks the combination before it asks the game.
            if (!game_.over && analyzeCombo(move.values).type == None) return games::ApplyResult::refused("combo");
            r = playCards(game_, seat, move.values);
        } else {
            return games::ApplyResult::refused("illegal");
        }
        if (!r.ok) return games::ApplyResult::refused(r.reason);
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        const CardList cards = aiChoosePlay(game_, game_.turn);
        if (cards.empty()) return games::Move::pass();
        return games::Move::of(kMovePlay, games::sortedValues(cards));
    }

    games::Move canonical(const games::Move& move) const override {
        return move.kind == kMovePlay ? games::sortedMove(move) : move;
    }

    bool over() const override { return game_.over; }

    games::Outcome outcome() const override {
        games::Outcome o;
        for (const Seat& s : game_.seats) o.scores.push_back(static_cast<long long>(s.collected.size()));
        if (game_.over && game_.result >= 0) o.winners.push_back(game_.result);
        o.playerWon = resultKey(game_) == "win";
        return o;
    }

    std::string invariant() const override {
        std::vector<const CardList*> parts{&game_.drawPile, &game_.trick};
        for (const Seat& s : game_.seats) {
            parts.push_back(&s.hand);
            parts.push_back(&s.collected);
        }
        std::string broken = cards::checkConservation(parts, 54);
        if (!broken.empty()) return broken;
        for (const Seat& s : game_.seats)
            if (s.hand.size() > static_cast<std::size_t>(kHandSize)) return "a hand above five cards";
        if (game_.over && !game_.trick.empty()) return "cards left on the table after the end";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "turn", game_.turn);
        games::appendValue(out, "last", game_.lastPlayer);
        games::appendValue(out, "over", game_.over ? 1 : 0);
        games::appendValue(out, "result", game_.result);
        for (const Seat& s : game_.seats) {
            games::appendList(out, "hand", s.hand);
            games::appendList(out, "taken", s.collected);
        }
        games::appendList(out, "pile", game_.drawPile);
        games::appendList(out, "trick", game_.trick);
        games::appendList(out, "current", game_.current.cards);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        if (game_.over) return out;
        std::vector<CardList> listed;
        for (const games::Move& m : legalMoves())
            if (m.kind == kMovePlay) listed.push_back(m.values);
        const CardList& hand = game_.seats[static_cast<std::size_t>(game_.turn)].hand;
        for (CardList& c : cards::probeCardSets(hand, listed, 54, kHandSize, salt))
            out.push_back(games::Move::of(kMovePlay, std::move(c)));
        out.push_back(games::Move::pass());
        out.push_back(games::Move::of(3));
        return out;
    }

private:
    Game game_;
};

}  // namespace

std::unique_ptr<games::EngineState> newQiWuZhangEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<QiWuZhangEngine>(seed);
}

std::unique_ptr<games::EngineState> qiWuZhangEngineFrom(const Game& game) {
    return std::make_unique<QiWuZhangEngine>(game);
}

}  // namespace qiwuzhang
