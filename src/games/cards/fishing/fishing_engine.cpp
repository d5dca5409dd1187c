/*
 * Adapts the fishing rules to the shared engine contract. The calls here read or change one Game,
 * while the rules themselves stay in free functions. A move enters through apply, which checks its
 * shape and hands it to collect or playToTable; those also advance the turn and close the round.
 * legalMoves, computerMove and outcome read that same Game without changing it, and invariant and
 * text report on its state.
 */
#include "games/cards/fishing/fishing_engine.h"

#include "games/cards/fishing/capture_engine.h"
#include "games/cards/fishing/fishing_game.h"

namespace fishing {
namespace {

class FishingEngine : public capture::CaptureEngine<FishingEngine, Game> {
public:
    using CaptureEngine::CaptureEngine;

    // Captures come first, then laying each hand card. Laying needs no partner on the table, so
    // the list is not empty while the seat to move holds a card.
    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (game_.over || game_.turn < 0) return out;
        const std::vector<int>& hand = game_.seats[static_cast<size_t>(game_.turn)].hand;
        for (int h : hand)
            for (int t : game_.table)
                if (pairSum(h, t) == kPairSum) out.push_back(games::Move::of(kMoveCollect, {h, t}));
        for (int h : hand) out.push_back(games::Move::of(kMovePlay, {h}));
        return out;
    }

    // The kind and the number of values are tested before values is indexed. Whether the cards may
    // be played is left to collect and playToTable, which leave the game unchanged when they
    // refuse.
    games::ApplyResult apply(const games::Move& move) override {
        MoveResult r;
        if (move.kind == kMoveCollect && move.values.size() == 2)
            r = collect(game_, game_.turn, move.values[0], move.values[1]);
        else if (move.kind == kMovePlay && move.values.size() == 1)
            r = playToTable(game_, game_.turn, move.values[0]);
        else
            return games::ApplyResult::refused("shape");
        return r.ok ? games::ApplyResult::accepted() : games::ApplyResult::refused(r.reason);
    }

    // Ignores the seat argument and chooses for game_.turn. After the end turn is -1, so the
    // answer is to lay card -1, which apply refuses.
    games::Move computerMove(int) const override {
        const AiMove m = aiChooseMove(game_, game_.turn);
        if (m.action == "collect") return games::Move::of(kMoveCollect, {m.handCard, m.tableCard});
        return games::Move::of(kMovePlay, {m.handCard});
    }

    games::Outcome outcome() const override {
        std::vector<long long> scores;
        for (int s = 0; s < kSeats; ++s) scores.push_back(suitWeightSum(game_, s));
        return outcomeOf(std::move(scores), game_.standings);
    }

    // Returns the first broken rule found, or an empty string when all of them hold.
    std::string invariant() const override {
        std::vector<int> elsewhere = game_.table;
        elsewhere.insert(elsewhere.end(), game_.deck.begin(), game_.deck.end());
        const std::string fault = seatFault(std::move(elsewhere));
        if (!fault.empty()) return fault;
        // Each move draws a replacement for the hand card it used, so hands stay at five until the
        // deck runs out.
        for (const Seat& s : game_.seats)
            if (!game_.deck.empty() && s.hand.size() != static_cast<size_t>(kHandSize))
                return "a hand short while the deck lasts";
        if ((game_.deck.empty() && handsEmpty()) != game_.over) return "over does not match the empty deck and hands";
        if (game_.over != (game_.turn == -1)) return "turn does not match over";
        // Captured weights plus the leftover table cards must make 325: standings of 120, 90 and
        // 75 leave exactly 40 for the table.
        if (game_.over) {
            int weight = 0;
            for (const Standing& st : game_.standings) {
                if (st.points != suitWeightSum(game_, st.seat)) return "a standing's points differ from its captures";
                weight += st.points;
            }
            for (int c : game_.table) weight += suitWeight(c);
            if (game_.standings.size() != static_cast<size_t>(kSeats) || weight != kDeckWeight)
                return "standings and table do not weigh a whole deck";
        }
        return "";
    }

    std::string text() const override {
        std::string out;
        appendSeats(out);
        games::appendList(out, "table", game_.table);
        games::appendList(out, "deck", game_.deck);
        games::appendValue(out, "turn", game_.turn);
        games::appendValue(out, "over", game_.over ? 1 : 0);
        out += "last=" + game_.last.kind + ";";
        games::appendList(out, "lastCards",
                          {game_.last.seat, game_.last.handCard, game_.last.tableCard, game_.last.sum});
        for (const Standing& st : game_.standings)
            games::appendList(out, "st", {st.seat, st.points, st.cards, st.spades, st.rank});
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        for (const auto& [a, b] : probePairs(salt)) {
            out.push_back(games::Move::of(kMoveCollect, {a, b}));
            out.push_back(games::Move::of(kMovePlay, {b}));
        }
        // A hand card on a table card it may not pair with.
        if (!game_.over && !game_.table.empty() && game_.turn >= 0) {
            const std::vector<int>& hand = game_.seats[static_cast<size_t>(game_.turn)].hand;
            if (!hand.empty()) out.push_back(games::Move::of(kMoveCollect, {hand.front(), game_.table.back()}));
        }
        // Neither of these can be accepted: no hand holds card -1, and a move without values fails
        // the shape test.
        out.push_back(games::Move::of(kMovePlay, {-1}));
        out.push_back(games::Move::of(kMovePlay, {}));
        return out;
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newFishingEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FishingEngine>(newGame(seed, 0));
}

}  // namespace fishing
