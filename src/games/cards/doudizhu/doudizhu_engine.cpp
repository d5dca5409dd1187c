/*
 * Adapts the DouDiZhu game record to the climbing engine and lists the legal plays of a seat. The
 * phase steers nearly everything: while bidding the seat to move is bidSeat, with a bid or a pass
 * to choose from, and while playing it is `turn`, with card sets and perhaps a pass. Moves reach
 * the rules through playCards, passTurn and answerBid, whose answers become accepted or refused
 * results. The listing works the other way round, offering sets by shape and letting checkPlay
 * decide which ones stand.
 */
#include "games/cards/doudizhu/doudizhu_engine.h"

#include <algorithm>

#include "games/cards/climbing_engine.h"
#include "games/cards/climbing_core.h"

namespace doudizhu {
namespace {

using cards::CardList;

// The shortest run of each width: five singles, three pairs, two triples.
constexpr int kShortestRun[4] = {0, 5, 3, 2};

// Owns the game record and, beside it, the cards already played, which invariant() needs to
// account for the whole deck. Cloning copies both, so a clone can be played on without touching
// the original.
class DouDiZhuEngine final : public cards::ClimbingEngine {
public:
    // The seed has to be in the record before deal runs.
    explicit DouDiZhuEngine(std::uint32_t seed) {
        game_.rngState = seed;
        deal(game_);
    }
    explicit DouDiZhuEngine(const Game& game) : game_(game) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<DouDiZhuEngine>(*this); }
    int seatCount() const override { return kSeats; }

    // Outside bidding and playing nobody is to move; the base class then lists no moves and
    // refuses every one with "over".
    int currentSeat() const override {
        if (game_.phase == Bidding) return game_.bidSeat;
        if (game_.phase == Playing) return game_.turn;
        return -1;
    }

    games::Move computerMove(int) const override {
        if (game_.phase == Bidding) {
            const bool take = aiTakesLandlord(game_.hands[static_cast<std::size_t>(game_.bidSeat)]);
            return take ? games::Move::of(kMoveBid) : games::Move::pass();
        }
        const int seat = game_.turn;
        std::vector<int> cards = aiMove(game_, seat);
        // An empty answer is a pass only when the seat has something to beat, since a leader may
        // not pass.
        if (cards.empty() && mustAnswer(game_, seat)) return games::Move::pass();
        // A leader always has a play; the hint covers the case all the same.
        if (cards.empty()) cards = hintMove(game_, seat);
        return playOrPass(cards);
    }

    bool over() const override { return game_.phase == Over; }

    games::Outcome outcome() const override {
        games::Outcome o;
        o.scores.assign(kSeats, 0);
        if (game_.phase != Over) return o;
        for (int s = 0; s < kSeats; ++s) {
            if (!sideWon(game_, s)) continue;
            o.scores[static_cast<std::size_t>(s)] = 1;
            o.winners.push_back(s);
        }
        o.playerWon = sideWon(game_, 0);
        return o;
    }

    std::string invariant() const override {
        std::vector<const CardList*> parts{&game_.bottom, &played_};
        for (const auto& hand : game_.hands) parts.push_back(&hand);
        // The bottom, the played cards and the three hands must make up the 54 cards in every
        // phase. While bidding that is 3 * 17 + 3 with nothing played.
        std::string broken = cards::checkConservation(parts, 54);
        if (!broken.empty()) return broken;
        if (game_.phase == Bidding) {
            for (const auto& hand : game_.hands)
                if (hand.size() != 17) return "a hand of " + std::to_string(hand.size()) + " while bidding";
            if (game_.bottom.size() != 3) return "a bottom of " + std::to_string(game_.bottom.size());
            return "";
        }
        if (game_.landlord < 0 || game_.landlord >= kSeats) return "no landlord in play";
        if (!game_.bottom.empty()) return "the bottom was not taken";
        const bool someEmpty =
            std::any_of(game_.hands.begin(), game_.hands.end(), [](const std::vector<int>& h) { return h.empty(); });
        // Must hold both ways: a hand runs empty exactly when the game is over.
        if (someEmpty != (game_.phase == Over)) return "an empty hand and the phase disagree";
        if (game_.phase == Over && game_.hands[static_cast<std::size_t>(game_.winner)].size() != 0)
            return "the winner still holds cards";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "phase", game_.phase);
        games::appendValue(out, "rng", game_.rngState);
        games::appendValue(out, "bid", game_.bidSeat);
        games::appendValue(out, "landlord", game_.landlord);
        cards::appendTrickTurn(out, game_.turn, game_.lastPlayer, game_.passCount);
        games::appendValue(out, "winner", game_.winner);
        for (const auto& hand : game_.hands) games::appendList(out, "hand", hand);
        games::appendList(out, "bottom", game_.bottom);
        // Without a combination to beat the line is an empty list, whatever `current` still
        // contains.
        games::appendList(out, "current", game_.hasCurrent ? game_.current.cards : std::vector<int>{});
        for (const auto& shown : game_.shown) games::appendList(out, "shown", shown);
        games::appendList(out, "played", played_);
        return out;
    }

private:
    // Going through currentSeat() gives the bidder's hand while bidding and the player's hand
    // afterwards. Callers check for -1 first, as it would index outside the hands.
    const CardList& handToMove() const override { return game_.hands[static_cast<std::size_t>(currentSeat())]; }

    // Empty while bidding, because legalPlays answers only in the playing phase.
    std::vector<CardList> plays() const override { return legalPlays(game_, game_.turn); }

    // While bidding a pass declines the landlord role.
    bool mayPass() const override { return game_.phase == Bidding || mustAnswer(game_, game_.turn); }

    games::ApplyResult play(const CardList& cards) override {
        const std::string refusal = playCards(game_, game_.turn, cards);
        if (!refusal.empty()) return games::ApplyResult::refused(refusal);
        // Recorded only once playCards has accepted, when the cards have left the hand; otherwise
        // they would be counted twice.
        played_.insert(played_.end(), cards.begin(), cards.end());
        return games::ApplyResult::accepted();
    }

    games::ApplyResult pass() override {
        if (game_.phase == Bidding) return bid(false);
        const std::string refusal = passTurn(game_, game_.turn);
        return refusal.empty() ? games::ApplyResult::accepted() : games::ApplyResult::refused(refusal);
    }

    std::vector<games::Move> ownMoves() const override {
        if (game_.phase == Bidding) return {games::Move::of(kMoveBid)};
        return {};
    }
    // Names the bid in every phase, so the probes also try one during play, where applyOwn refuses
    // it with "phase".
    std::vector<int> ownKinds() const override { return {kMoveBid}; }

    games::ApplyResult applyOwn(const games::Move& move) override {
        if (move.kind != kMoveBid || !move.values.empty()) return games::ApplyResult::refused("illegal");
        if (game_.phase != Bidding) return games::ApplyResult::refused("phase");
        return bid(true);
    }

    games::ApplyResult bid(bool take) {
        const BidOutcome outcome = answerBid(game_, game_.bidSeat, take);
        if (outcome == BidOutcome::Ignored) return games::ApplyResult::refused("turn");
        // A redeal puts the full deck back into the hands and the bottom, so no card may still
        // count as played.
        if (outcome == BidOutcome::Redeal) played_.clear();
        return games::ApplyResult::accepted();
    }

    Game game_;
    CardList played_;  // every card played since the deal, in order
};

}  // namespace

std::vector<std::vector<int>> legalPlays(const Game& g, int seat) {
    if (g.phase != Playing || seat != g.turn || seat < 0 || seat >= kSeats) return {};
    // The search keeps a reference to the hand, and the check reads `g`, so neither may change
    // until the plays are returned.
    cards::PlaySearch search(g.hands[static_cast<std::size_t>(seat)],
                             [&](const CardList& cards) { return checkPlay(g, seat, cards).empty(); });
    const cards::RankGroups& groups = search.groups();

    // One rank: singles, pairs, triples, bombs; and the rocket.
    search.offerSameRank();
    if (groups.count(16) && groups.count(17)) search.offer({groups.at(16).front(), groups.at(17).front()});

    // Runs of singles, pairs and triples; triples with their wings.
    for (int width = 1; width <= 3; ++width) {
        // Stops at the first length without a window, since a longer run would contain a shorter
        // one. Singles of ranks 3 to 9 give three windows of five, two of six, one of seven and
        // none of eight.
        for (int len = kShortestRun[width];; ++len) {
            const std::vector<std::vector<int>> windows =
                cards::runWindows(search.histogram(), width, len, kMaxStraightRank);
            if (windows.empty()) break;
            for (const std::vector<int>& window : windows) {
                // Each choice of cards is its own base: five singles with two cards in one of the
                // ranks give two bases.
                for (const CardList& base : search.ofEachRank(window, width)) {
                    search.offer(base);
                    if (width != 3) continue;
                    // Each triple brings one wing, a single card or a pair, so two triples make 8
                    // or 10 cards. Wings come from ranks outside the window, so the fourth card of
                    // a triple's rank is not offered.
                    cards::forEachChoice(search.cardsOutside(window), len,
                                         [&](const CardList& wings) { search.offer(cards::joined(base, wings)); });
                    for (const CardList& wings : search.pairsOutside(window, len))
                        search.offer(cards::joined(base, wings));
                }
            }
        }
    }

    // A triple with a single or a pair; four with two singles or two pairs.
    for (const auto& [rank, ids] : groups) {
        const std::vector<int> own{rank};
        if (ids.size() >= 3) {
            // A rank held four times gives four different triples, each tried with every kicker.
            for (const CardList& triple : cards::choicesOf(ids, 3)) {
                for (int other : search.cardsOutside(own)) search.offer(cards::joined(triple, {other}));
                for (const CardList& pair : search.pairsOutside(own, 1)) search.offer(cards::joined(triple, pair));
            }
        }
        if (ids.size() == 4) {
            // The two cards may share a rank; checkPlay settles whether that counts.
            cards::forEachChoice(search.cardsOutside(own), 2,
                                 [&](const CardList& two) { search.offer(cards::joined(ids, two)); });
            for (const CardList& pairs : search.pairsOutside(own, 2)) search.offer(cards::joined(ids, pairs));
        }
    }
    return search.plays();
}

std::unique_ptr<games::EngineState> newDouDiZhuEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<DouDiZhuEngine>(seed);
}

// The record is copied, so later changes to `game` do not reach the engine.
std::unique_ptr<games::EngineState> douDiZhuEngineFrom(const Game& game) {
    return std::make_unique<DouDiZhuEngine>(game);
}

}  // namespace doudizhu
