/*
 * Adapts a QiWang523 game to the common engine interface, with the move handling left to the
 * SmallHandEngine base and the play choice to aiChoosePlay. The class adds the reporting side:
 * result, consistency check and text dump. Besides the game it keeps the hands taken by a sweep,
 * since those cards leave the seats without entering the played list.
 */
#include "games/cards/qiwang523/qiwang523_engine.h"

#include <algorithm>

#include "games/cards/climbing_core.h"
#include "games/cards/climbing_engine.h"
#include "games/cards/qiwang523/qiwang523_ai.h"

namespace qiwang523 {
namespace {

using cards::CardList;

class QiWang523Engine final : public cards::SmallHandEngine<Game, QiWang523Engine> {
public:
    // The level test is needed because targetScore(0) gives 50, whereas level 0 here has to mean
    // no target.
    QiWang523Engine(std::uint32_t seed, int level)
        : SmallHandEngine(newGameSeeded(seed, level > 0 ? targetScore(level) : 0)) {}
    explicit QiWang523Engine(const Game& game) : SmallHandEngine(game) {}

    int seatCount() const override { return kSeats; }

    games::Move computerMove(int strength) const override {
        return playOrPass(aiChoosePlay(game_, game_.turn, std::clamp(strength, 1, 4)));
    }

    games::Outcome outcome() const override {
        games::Outcome o;
        for (const Seat& s : game_.seats) o.scores.push_back(s.score);
        // A tie for the top score leaves winner at -1, so the winners list stays empty even though
        // the game is over.
        if (game_.over && game_.winner >= 0) o.winners.push_back(game_.winner);
        o.playerWon = resultKey(game_) == "win";
        return o;
    }

    std::string invariant() const override {
        // The trick is not listed as a part because its cards are already in `played`; adding it
        // would count them twice.
        std::vector<const CardList*> parts{&game_.drawPile, &game_.played, &swept_};
        for (const Seat& s : game_.seats) parts.push_back(&s.hand);
        std::string broken = cards::checkConservation(parts, 54);
        if (!broken.empty()) return broken;
        for (const Seat& s : game_.seats)
            if (s.hand.size() > static_cast<std::size_t>(kHandSize)) return "a hand above five cards";
        // Every point taken came from a closed trick or a sweep.
        const int onTable = cards::sumRankPoints(game_.trick);
        // Cards still on the table have been played but not scored. If the played cards hold 40
        // points and the trick 10, the scores must sum to 30 before a sweep.
        const int taken = cards::sumRankPoints(game_.played) - onTable + cards::sumRankPoints(swept_);
        int scored = 0;
        for (const Seat& s : game_.seats) scored += s.score;
        if (scored != taken)
            return "scores sum to " + std::to_string(scored) + ", the taken cards hold " + std::to_string(taken);
        return "";
    }

    std::string text() const override {
        std::string out;
        cards::appendTrickTurn(out, game_.turn, game_.lastPlayer, game_.passCount);
        games::appendValue(out, "tricks", game_.tricksTaken);
        games::appendValue(out, "over", game_.over ? 1 : 0);
        games::appendValue(out, "winner", game_.winner);
        cards::appendHandsAndScores(out, game_.seats);
        games::appendList(out, "pile", game_.drawPile);
        games::appendList(out, "trick", game_.trick);
        games::appendList(out, "current", game_.current.cards);
        games::appendList(out, "swept", swept_);
        return out;
    }

private:
    // The result's hands are copied here because playCards has already cleared them in the seats.
    // Without this the card count in invariant would fall short after a sweep.
    void played(const ActionResult& r) override {
        if (r.sweep)
            for (const CardList& held : r.hands) swept_.insert(swept_.end(), held.begin(), held.end());
    }
    CardList swept_;  // the other hands a sweep took
};

}  // namespace

std::unique_ptr<games::EngineState> newQiWang523Engine(std::uint32_t seed, const games::EngineOptions& options) {
    return std::make_unique<QiWang523Engine>(seed, options.level);
}

std::unique_ptr<games::EngineState> qiWang523EngineFrom(const Game& game) {
    return std::make_unique<QiWang523Engine>(game);
}

}  // namespace qiwang523
