/*
 * Adapts the two-seat card game to the common engine interface, so that a caller can run it
 * through games::EngineState alone. The inherited game_ holds the state; the class adds the
 * computer's choice, the scores, a consistency check and a text dump, and leaves the rules to the
 * qiwuzhang functions. The two factories differ just in how the game starts: dealt from a seed, or
 * taken from a finished record.
 */
#include "games/cards/qiwuzhang/qiwuzhang_engine.h"

#include "games/cards/climbing_engine.h"

namespace qiwuzhang {
namespace {

using cards::CardList;

class QiWuZhangEngine final : public cards::SmallHandEngine<Game, QiWuZhangEngine> {
public:
    explicit QiWuZhangEngine(std::uint32_t seed) : SmallHandEngine(newGameSeeded(seed)) {}
    explicit QiWuZhangEngine(const Game& game) : SmallHandEngine(game) {}

    int seatCount() const override { return kSeats; }

    // An empty list from aiChoosePlay stands for a pass, so one return value covers both kinds of
    // move.
    games::Move computerMove(int) const override { return playOrPass(aiChoosePlay(game_, game_.turn)); }

    games::Outcome outcome() const override {
        games::Outcome o;
        for (const Seat& s : game_.seats) o.scores.push_back(static_cast<long long>(s.collected.size()));
        // On a tie result stays -1, so the winner list stays empty.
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
        // A card must be in exactly one of these lists. With two full hands and nothing played
        // yet, the pile must hold 54 - 5 - 5 = 44.
        std::string broken = cards::checkConservation(parts, 54);
        if (!broken.empty()) return broken;
        for (const Seat& s : game_.seats)
            if (s.hand.size() > static_cast<std::size_t>(kHandSize)) return "a hand above five cards";
        if (game_.over && !game_.trick.empty()) return "cards left on the table after the end";
        // Type None means there is nothing to beat and goes with lastPlayer -1; a change to one
        // without the other is reported here.
        if ((game_.current.type == None) != (game_.lastPlayer == -1)) return "the table and its last player disagree";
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
        // The cards are enough, since analyzeCombo can work out type, count and rank from them.
        games::appendList(out, "current", game_.current.cards);
        return out;
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newQiWuZhangEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<QiWuZhangEngine>(seed);
}

std::unique_ptr<games::EngineState> qiWuZhangEngineFrom(const Game& game) {
    return std::make_unique<QiWuZhangEngine>(game);
}

}  // namespace qiwuzhang
