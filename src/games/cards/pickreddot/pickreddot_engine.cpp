#include "games/cards/pickreddot/pickreddot_engine.h"

#include <algorithm>

#include "games/cards/card_utils.h"
#include "games/cards/fishing/fishing_game.h"
#include "games/cards/pickreddot/pickreddot_game.h"

namespace pickreddot {
namespace {

class PickRedDotEngine : public games::EngineState {
public:
    explicit PickRedDotEngine(Game game) : game_(std::move(game)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<PickRedDotEngine>(*this); }
    int seatCount() const override { return kSeats; }
    int currentSeat() const override { return game_.over ? -1 : game_.turn; }
    bool over() const override { return game_.over; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (game_.over || game_.turn < 0) return out;
        if (game_.pending) {
            out.push_back(games::Move::of(kMoveFlip, {-1}));
            for (int option : game_.pendingOptions) out.push_back(games::Move::of(kMoveFlip, {option}));
            return out;
        }
        for (int h : game_.seats[static_cast<size_t>(game_.turn)].hand) {
            out.push_back(games::Move::of(kMovePlay, {h, -1}));
            for (int c : game_.sea)
                if (canPair(h, c)) out.push_back(games::Move::of(kMovePlay, {h, c}));
        }
        return out;
    }

    games::ApplyResult apply(const games::Move& move) override {
        if (move.kind == kMovePlay && move.values.size() == 2) {
            const PlayResult r = playCard(game_, game_.turn, move.values[0], move.values[1]);
            return r.ok ? games::ApplyResult::accepted() : games::ApplyResult::refused(r.reason);
        }
        if (move.kind == kMoveFlip && move.values.size() == 1) {
            const FlipResult r = flip(game_, game_.turn, move.values[0]);
            return r.ok ? games::ApplyResult::accepted() : games::ApplyResult::refused(r.reason);
        }
        return games::ApplyResult::refused("shape");
    }

    games::Move computerMove(int) const override {
        if (game_.pending) return games::Move::of(kMoveFlip, {bestPendingCapture(game_, game_.turn)});
        const AiMove m = aiChooseMove(game_, game_.turn);
        return games::Move::of(kMovePlay, {m.card, m.target});
    }

    games::Outcome outcome() const override {
        games::Outcome o;
        for (int s = 0; s < kSeats; ++s) o.scores.push_back(seatPoints(game_, s));
        for (const Standing& st : game_.ranking)
            if (st.rank == 1) o.winners.push_back(st.seat);
        std::sort(o.winners.begin(), o.winners.end());
        o.playerWon = fishing::resultKey(game_.over, fishing::seatRanks(game_.ranking)) == "win";
        return o;
    }

    std::string invariant() const override {
        std::vector<int> all = game_.sea;
        all.insert(all.end(), game_.deck.begin(), game_.deck.end());
        if (game_.pending) all.push_back(game_.pendingCard);
        int points = 0;
        for (int c : all) points += cardPoints(c);
        for (int s = 0; s < kSeats; ++s) {
            const Seat& seat = game_.seats[static_cast<size_t>(s)];
            all.insert(all.end(), seat.hand.begin(), seat.hand.end());
            all.insert(all.end(), seat.captured.begin(), seat.captured.end());
            for (int c : seat.hand) points += cardPoints(c);
            points += seatPoints(game_, s);
            if (!std::is_sorted(seat.hand.begin(), seat.hand.end(), fishing::handLess)) return "a hand out of order";
            if (seat.captured.size() % 2 != 0) return "captured cards not in pairs";
        }
        if (games::sortedValues(all) != cards::orderedDeck52()) return "cards lost or doubled";
        if (points != kDeckPoints) return "points do not add up to a whole deck";
        if (game_.pending) {
            if (game_.pendingSeat != game_.turn) return "a turned card waits for a seat not to move";
            if (game_.pendingOptions.empty()) return "a turned card waits without options";
            for (int option : game_.pendingOptions)
                if (std::find(game_.sea.begin(), game_.sea.end(), option) == game_.sea.end() ||
                    !canPair(game_.pendingCard, option))
                    return "a pending option is not a partner in the sea";
        }
        bool empty = true;
        for (const Seat& s : game_.seats) empty = empty && s.hand.empty();
        // The last hand card's turned card may still wait for its seat.
        if ((empty && !game_.pending) != game_.over) return "over does not match the empty hands";
        if (game_.over != (game_.turn == -1)) return "turn does not match over";
        if (game_.over) {
            if (game_.ranking.size() != static_cast<size_t>(kSeats)) return "ranking incomplete";
            for (const Standing& st : game_.ranking)
                if (st.points != seatPoints(game_, st.seat)) return "a ranking entry's points differ from its captures";
        }
        return "";
    }

    std::string text() const override {
        std::string out;
        for (int s = 0; s < kSeats; ++s) {
            const std::string tag = "s" + std::to_string(s);
            games::appendList(out, (tag + "h").c_str(), game_.seats[static_cast<size_t>(s)].hand);
            games::appendList(out, (tag + "c").c_str(), game_.seats[static_cast<size_t>(s)].captured);
        }
        games::appendList(out, "sea", game_.sea);
        games::appendList(out, "deck", game_.deck);
        games::appendValue(out, "turn", game_.turn);
        games::appendValue(out, "over", game_.over ? 1 : 0);
        games::appendList(out, "pending", {game_.pending ? 1 : 0, game_.pendingSeat, game_.pendingCard});
        games::appendList(out, "options", game_.pendingOptions);
        out += "last=" + game_.last.kind + ";";
        games::appendList(out, "lastCards", {game_.last.seat, game_.last.card, game_.last.target, game_.last.flipped,
                                             game_.last.points});
        games::appendValue(out, "redeals", game_.redeals);
        for (const Standing& st : game_.ranking)
            games::appendList(out, "st", {st.seat, st.points, st.redAces, st.cards, st.rank});
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        std::uint32_t state = salt;
        for (int k = 0; k < 6; ++k) {
            const int a = static_cast<int>(games::probeNext(state) % 52);
            const int b = static_cast<int>(games::probeNext(state) % 52);
            out.push_back(games::Move::of(kMovePlay, {a, b}));
            out.push_back(games::Move::of(kMovePlay, {a, -1}));
            out.push_back(games::Move::of(kMoveFlip, {b}));
        }
        out.push_back(games::Move::of(kMoveFlip, {-1}));
        out.push_back(games::Move::of(kMovePlay, {-1, -1}));
        out.push_back(games::Move::of(kMovePlay, {}));
        return out;
    }

private:
    Game game_;
};

}  // namespace

std::unique_ptr<games::EngineState> newPickRedDotEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<PickRedDotEngine>(newGame(seed, 0));
}

}  // namespace pickreddot
