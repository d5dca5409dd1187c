/*
 * Puts the pick-red-dot rules behind the generic engine interface. Moves come in as a kind and a
 * list of values, are checked for shape here and are then judged by playCard or flip, so legality
 * is decided in one place. legalMoves and computerMove branch on game_.pending: while a turned
 * card waits, the answer is a flip, otherwise a play. invariant and text read the whole record,
 * one to check it and the other to write it out.
 */
#include "games/cards/pickreddot/pickreddot_engine.h"

#include <algorithm>

#include "games/cards/fishing/capture_engine.h"
#include "games/cards/pickreddot/pickreddot_game.h"

namespace pickreddot {
namespace {

class PickRedDotEngine : public capture::CaptureEngine<PickRedDotEngine, Game> {
public:
    using CaptureEngine::CaptureEngine;

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (game_.over || game_.turn < 0) return out;
        if (game_.pending) {
            // Keeping the turned card is open to the seat even when it has partners, so -1 is
            // listed ahead of the options.
            out.push_back(games::Move::of(kMoveFlip, {-1}));
            for (int option : game_.pendingOptions) out.push_back(games::Move::of(kMoveFlip, {option}));
            return out;
        }
        // Laying is legal for each hand card, even one that could capture. A card with two
        // partners in the sea therefore gives three moves.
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
        // Reached for an unknown kind or a wrong number of values; checking the size first keeps
        // the indexing above in range.
        return games::ApplyResult::refused("shape");
    }

    games::Move computerMove(int) const override {
        // bestPendingCapture may answer -1, which flip reads as keeping the card, so the value
        // passes through unchanged.
        if (game_.pending) return games::Move::of(kMoveFlip, {bestPendingCapture(game_, game_.turn)});
        const AiMove m = aiChooseMove(game_, game_.turn);
        return games::Move::of(kMovePlay, {m.card, m.target});
    }

    games::Outcome outcome() const override {
        std::vector<long long> scores;
        // Scores are pushed in seat order, while game_.ranking is in the order of the standings.
        for (int s = 0; s < kSeats; ++s) scores.push_back(seatPoints(game_, s));
        return outcomeOf(std::move(scores), game_.ranking);
    }

    std::string invariant() const override {
        std::vector<int> elsewhere = game_.sea;
        elsewhere.insert(elsewhere.end(), game_.deck.begin(), game_.deck.end());
        // A turned card that waits has left the deck and is not yet in the sea, so it must be
        // counted on its own or the total would miss it.
        if (game_.pending) elsewhere.push_back(game_.pendingCard);
        int points = 0;
        // Captures move points between places but never create them: sea, stock, waiting card,
        // hands and captured piles must add up to kDeckPoints, 240. The sum has to be taken before
        // elsewhere is moved into seatFault.
        for (int c : elsewhere) points += cardPoints(c);
        for (int s = 0; s < kSeats; ++s) {
            for (int c : game_.seats[static_cast<size_t>(s)].hand) points += cardPoints(c);
            points += seatPoints(game_, s);
        }
        const std::string fault = seatFault(std::move(elsewhere));
        if (!fault.empty()) return fault;
        if (points != kDeckPoints) return "points do not add up to a whole deck";
        if (game_.pending) {
            if (game_.pendingSeat != game_.turn) return "a turned card waits for a seat not to move";
            // playCard puts a turned card without partners straight into the sea, so a waiting
            // card has at least one option.
            if (game_.pendingOptions.empty()) return "a turned card waits without options";
            for (int option : game_.pendingOptions)
                if (std::find(game_.sea.begin(), game_.sea.end(), option) == game_.sea.end() ||
                    !canPair(game_.pendingCard, option))
                    return "a pending option is not a partner in the sea";
        }
        // The last hand card's turned card may still wait for its seat.
        if ((handsEmpty() && !game_.pending) != game_.over) return "over does not match the empty hands";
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
        appendSeats(out);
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

    // Mixes well-formed moves from probePairs with ones that name no card or have no values, so
    // that apply meets refusals as well as legal moves.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        for (const auto& [a, b] : probePairs(salt)) {
            out.push_back(games::Move::of(kMovePlay, {a, b}));
            out.push_back(games::Move::of(kMovePlay, {a, -1}));
            out.push_back(games::Move::of(kMoveFlip, {b}));
        }
        out.push_back(games::Move::of(kMoveFlip, {-1}));
        out.push_back(games::Move::of(kMovePlay, {-1, -1}));
        out.push_back(games::Move::of(kMovePlay, {}));
        return out;
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newPickRedDotEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<PickRedDotEngine>(newGame(seed, 0));
}

}  // namespace pickreddot
