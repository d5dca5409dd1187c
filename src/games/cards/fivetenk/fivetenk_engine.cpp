/*
 * Runs a whole match as one state object that takes moves and reports on itself. A play or a pass
 * goes to the rules functions on the held Game; settle turns their result into accepted or
 * refused, and deals again when a round has ended without deciding the match. The moves on offer
 * come from legalPlays, which proposes card sets by shape and lets checkPlay judge them, so the
 * listing and the refusals follow one set of rules. invariant compares the Game with a score total
 * noted when the round began.
 */
#include "games/cards/fivetenk/fivetenk_engine.h"

#include <algorithm>

#include "games/cards/climbing_engine.h"
#include "games/cards/climbing_core.h"
#include "games/cards/fivetenk/fivetenk_ai.h"

namespace fivetenk {
namespace {

using cards::CardList;

int scoreSum(const Game& g) {
    int sum = 0;
    for (const Seat& s : g.seats) sum += s.score;
    return sum;
}

class FiveTenKEngine final : public cards::ClimbingEngine {
public:
    explicit FiveTenKEngine(std::uint32_t seed) : game_(newGameSeeded(seed, kDefaultTarget)) {}
    // The sum taken here is the baseline for invariant, so the Game must stand at the start of a
    // round. Points already won in a round under way would be in the baseline and in roundPlayed,
    // and the check would fail.
    explicit FiveTenKEngine(const Game& game) : game_(game), roundStartScores_(scoreSum(game)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<FiveTenKEngine>(*this); }
    int seatCount() const override { return kSeats; }
    // turn still names the seat that made the last play after the match ends, hence the separate
    // test.
    int currentSeat() const override { return game_.matchOver ? -1 : game_.turn; }

    games::Move computerMove(int strength) const override {
        return playOrPass(aiChoosePlay(game_, game_.turn, std::clamp(strength, 1, 4)));
    }

    bool over() const override { return game_.matchOver; }

    games::Outcome outcome() const override {
        games::Outcome o;
        for (const Seat& s : game_.seats) o.scores.push_back(s.score);
        if (game_.matchOver) {
            int top = game_.seats[0].score;
            for (const Seat& s : game_.seats) top = std::max(top, s.score);
            for (int s = 0; s < kSeats; ++s)
                if (game_.seats[static_cast<std::size_t>(s)].score == top) o.winners.push_back(s);
        }
        o.playerWon = resultKey(game_) == "win";
        return o;
    }

    std::string invariant() const override {
        // The open trick is left out because playCards puts each card into roundPlayed as well as
        // trickCards; listing both would count it twice.
        std::vector<const CardList*> parts{&game_.roundPlayed};
        for (const Seat& s : game_.seats) parts.push_back(&s.hand);
        std::string broken = cards::checkConservation(parts, 52);
        if (!broken.empty()) return broken;
        for (int s = 0; s < kSeats; ++s) {
            const Seat& seat = game_.seats[static_cast<std::size_t>(s)];
            if (seat.finished != seat.hand.empty()) return "seat " + std::to_string(s) + " out with cards or in without";
        }
        // This round's points: the closed tricks, then at the end the bonus of
        // the first out less the points the last seat still holds.
        int expected = cards::sumRankPoints(game_.roundPlayed) - cards::sumRankPoints(game_.trickCards);
        if (game_.roundOver) expected += kFirstOutBonus - game_.roundLastPenalty;
        // Example: with 60 points in closed tricks, the 20 bonus and 15 points left in the last
        // hand, the three scores together must have grown by 65.
        const int gained = scoreSum(game_) - roundStartScores_;
        if (gained != expected)
            return "this round's scores grew by " + std::to_string(gained) + ", the rules give " +
                   std::to_string(expected);
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "round", game_.roundNumber);
        cards::appendTrickTurn(out, game_.turn, game_.lastPlayer, game_.passCount);
        games::appendValue(out, "over", game_.matchOver ? 1 : 0);
        cards::appendHandsAndScores(out, game_.seats);
        games::appendList(out, "trick", game_.trickCards);
        games::appendList(out, "current", game_.current.cards);
        games::appendList(out, "out", game_.finishOrder);
        return out;
    }

private:
    const CardList& handToMove() const override { return game_.seats[static_cast<std::size_t>(game_.turn)].hand; }
    std::vector<CardList> plays() const override { return legalPlays(game_, game_.turn); }
    // A seat that leads has to play, matching the leadRequired refusal of the rules.
    bool mayPass() const override { return game_.current.type != None; }
    int deckSize() const override { return 52; }
    int probeSize() const override { return 10; }

    games::ApplyResult play(const CardList& cards) override { return settle(playCards(game_, game_.turn, cards)); }
    // Qualified, since the member pass() hides the free function of that name.
    games::ApplyResult pass() override { return settle(fivetenk::pass(game_, game_.turn)); }

    // A round that ended without ending the match: the next one is dealt.
    games::ApplyResult settle(const MoveResult& r) {
        if (!r.ok) return games::ApplyResult::refused(r.reason);
        if (r.roundEnded && !r.matchOver) {
            // nextRound empties roundPlayed but keeps the scores, so the baseline has to be taken
            // again after it. A finished match is left undealt, and outcome and invariant can
            // still read its last round.
            nextRound(game_);
            roundStartScores_ = scoreSum(game_);
        }
        return games::ApplyResult::accepted();
    }

    Game game_;
    int roundStartScores_ = 0;
};

}  // namespace

std::vector<std::vector<int>> legalPlays(const Game& g, int seat) {
    if (g.matchOver || g.roundOver || seat != g.turn || seat < 0 || seat >= kSeats) return {};
    cards::PlaySearch search(g.seats[static_cast<std::size_t>(seat)].hand,
                             [&](const CardList& cards) { return checkPlay(g, seat, cards).empty(); });

    // One rank: singles, pairs, bombs; 5-10-K, pure or mixed.
    search.offerSameRank();
    for (const CardList& c : search.ofEachRank({fiveRank(), tenRank(), kingRank()}, 1)) search.offer(c);
    // A triple with one card (to finish) or two.
    for (const auto& [rank, ids] : search.groups()) {
        if (ids.size() < 3) continue;
        // The triple's own rank is kept out of the extras: a fourth card of it would make a bomb,
        // and four of a rank plus another card is no combination.
        const CardList rest = search.cardsOutside({rank});
        for (const CardList& triple : cards::choicesOf(ids, 3))
            for (int extra = 1; extra <= 2; ++extra)
                cards::forEachChoice(rest, extra, [&](const CardList& with) { search.offer(cards::joined(triple, with)); });
    }
    // Straights of five or more, runs of two or more pairs, planes with one
    // or two cards per triple.
    const int shortest[4] = {0, 5, 2, 2};
    for (int width = 1; width <= 3; ++width) {
        for (int len = shortest[width];; ++len) {
            const std::vector<std::vector<int>> windows = cards::runWindows(search.histogram(), width, len, aceRank());
            // A run contains the runs one shorter, so once a length has no window, no greater
            // length has one.
            if (windows.empty()) break;
            for (const std::vector<int>& window : windows) {
                const CardList rest = width == 3 ? search.cardsOutside(window) : CardList{};
                for (const CardList& base : search.ofEachRank(window, width)) {
                    if (width != 3) {
                        search.offer(base);
                        continue;
                    }
                    // Each triple takes the same number of extras, so a window of three triples is
                    // tried with 3 and with 6 other cards, 12 or 15 in all.
                    for (int per = 1; per <= 2; ++per)
                        cards::forEachChoice(rest, per * len,
                                             [&](const CardList& with) { search.offer(cards::joined(base, with)); });
                }
            }
        }
    }
    return search.plays();
}

std::unique_ptr<games::EngineState> newFiveTenKEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FiveTenKEngine>(seed);
}

std::unique_ptr<games::EngineState> fiveTenKEngineFrom(const Game& game) {
    return std::make_unique<FiveTenKEngine>(game);
}

}  // namespace fivetenk
