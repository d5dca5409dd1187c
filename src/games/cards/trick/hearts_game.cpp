/*
 * Implements the rules of a hearts hand, its scoring and the computer's choices as free functions
 * over HandState and MatchScore. A hand starts in newHand and must go through passCards even when
 * no cards change hands, since that sets the first turn and legalCards returns nothing before it.
 * Cards then go through playCard, and settleHand adds the finished hand to the match. The two ai
 * functions only read the state and return cards, leaving the caller to play or pass them.
 */
#include "games/cards/trick/hearts_game.h"

#include <algorithm>

#include "games/cards/card_utils.h"
#include "games/cards/trick/trick_deal.h"

namespace hearts {
namespace {

using cards::CardId;
using trick::cardStrength;

// The range test comes first so that -1, used for "no card", never reaches suitOf.
bool isHeart(CardId id) { return id >= 0 && id <= 51 && cards::suitOf(id) == kHeartSuit; }

CardId highestCard(const std::vector<CardId>& ids) { return trick::strengthPick(ids, true); }

}  // namespace

MatchScore newMatch() { return MatchScore{}; }

int passDirectionFor(int handsPlayed) {
    static constexpr int kCycle[4] = {0, 1, 2, -1};
    // The second modulo keeps the index in 0..3 for a negative count too: -1 gives 3, while 5
    // gives 1.
    return kCycle[((handsPlayed % 4) + 4) % 4];
}

// Each direction is a fixed offset around the table, so every seat gives to one seat and receives
// from one. Direction 0 sends seat 1's cards to (1 + 3) % 4 = 0.
int passTarget(int direction, int seat) {
    switch (direction) {
        case 0: return (seat + 3) % 4;
        case 1: return (seat + 1) % 4;
        case 2: return (seat + 2) % 4;
        default: return -1;
    }
}

// The hand comes back with passing still true and leader and turn at -1, whatever the direction.
HandState newHand(const MatchScore& match, std::uint32_t seed) {
    HandState state;
    state.hands = trick::dealFour(seed, match.handsPlayed).hands;
    state.passDirection = passDirectionFor(match.handsPlayed);
    return state;
}

void sortByStrength(std::vector<CardId>& ids) {
    // Cards of different suits can be equally strong; the stable sort keeps those in their
    // incoming order, so the result is repeatable.
    std::stable_sort(ids.begin(), ids.end(), [](CardId a, CardId b) { return cardStrength(a) > cardStrength(b); });
}

std::vector<CardId> aiChoosePass(const HandState& state, int seat, int) {
    if (seat < 0 || seat > 3) return {};
    const std::vector<CardId> pool = trick::keepIf(state.hands[seat], [](CardId id) { return id != kOpeningCard; });
    // Low hearts and spades count as well: with three or more of them in the pool, a high club or
    // diamond is not passed.
    std::vector<CardId> danger =
        trick::keepIf(pool, [](CardId id) { return isHeart(id) || cards::suitOf(id) == cards::suitOf(kQueen); });
    if (danger.empty()) danger = pool;
    sortByStrength(danger);
    std::vector<CardId> out(danger.begin(), danger.begin() + std::min<std::ptrdiff_t>(3, std::ssize(danger)));
    // One or two hearts and spades are topped up with the strongest remaining cards. A hand with a
    // single heart and no spades passes that heart and its two strongest others, the opening card
    // excepted.
    if (out.size() < 3) {
        std::vector<CardId> rest = trick::keepIf(pool, [&](CardId id) { return !trick::holds(out, id); });
        sortByStrength(rest);
        for (CardId id : rest) {
            if (out.size() == 3) break;
            out.push_back(id);
        }
    }
    return out;
}

bool passCards(HandState& state, const std::array<std::vector<CardId>, 4>& chosen) {
    if (!state.passing) return false;
    const std::size_t need = state.passDirection == -1 ? 0 : 3;
    // All four lists are checked before any hand is touched, which is what lets a refusal leave
    // the state unchanged.
    for (int s = 0; s < 4; ++s) {
        const auto& list = chosen[s];
        if (list.size() != need) return false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!trick::holds(state.hands[s], list[i])) return false;
            // A card named twice would be handed over twice.
            if (std::find(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(), list[i]) != list.end())
                return false;
        }
    }
    for (int s = 0; s < 4; ++s)
        for (CardId id : chosen[s]) trick::takeOut(state.hands[s], id);
    // passTarget gives -1 for a hand without a pass, which must not be used as an index.
    if (state.passDirection != -1)
        for (int s = 0; s < 4; ++s) {
            auto& to = state.hands[passTarget(state.passDirection, s)];
            to.insert(to.end(), chosen[s].begin(), chosen[s].end());
        }
    for (auto& hand : state.hands) cards::sortBySuitThenRank(hand);
    // The opener is looked up only now, because the opening card may have moved in the pass. Seat
    // 0 leads if no hand holds it.
    int opener = 0;
    for (int s = 0; s < 4; ++s)
        if (trick::holds(state.hands[s], kOpeningCard)) {
            opener = s;
            break;
        }
    state.leader = state.turn = opener;
    state.passing = false;
    return true;
}

// An empty result means the pass is still on, the seat is out of range or the hand is empty; in
// other cases at least one card may be played.
std::vector<CardId> legalCards(const HandState& state, int seat) {
    if (state.passing || seat < 0 || seat > 3) return {};
    const auto& hand = state.hands[seat];
    if (hand.empty()) return {};
    if (state.trick.empty()) {
        if (state.tricksPlayed == 0) return trick::holds(hand, kOpeningCard) ? std::vector<CardId>{kOpeningCard} : hand;
        if (state.heartsBroken) return hand;
        std::vector<CardId> plain = trick::keepIf(hand, [](CardId id) { return !isHeart(id); });
        // A seat with nothing but hearts may lead one before they are broken, or it would have no
        // move.
        return plain.empty() ? hand : plain;
    }
    const int led = cards::suitOf(state.trick.front().card);
    std::vector<CardId> follow = trick::keepIf(hand, [&](CardId id) { return cards::suitOf(id) == led; });
    if (!follow.empty()) return follow;
    if (state.tricksPlayed > 0) return hand;
    // A seat that cannot follow in the first trick may not discard a heart or the queen, unless it
    // holds nothing else.
    std::vector<CardId> clean = trick::keepIf(hand, [](CardId id) { return !isHeart(id) && id != kQueen; });
    return clean.empty() ? hand : clean;
}

int trickWinner(const HandState& state) { return trick::winningPlay(state.trick); }

PlayResult playCard(HandState& state, int seat, CardId card) {
    PlayResult result;
    // The queen of spades does not break hearts; any heart does.
    if (trick::playOnto(state, seat, card, result) && isHeart(card)) state.heartsBroken = true;
    return result;
}

CardId lowestCard(const std::vector<CardId>& ids) { return trick::strengthPick(ids, false); }

std::array<int, 4> handScores(const HandState& state) {
    std::array<int, 4> points{};
    for (int s = 0; s < 4; ++s) {
        const auto& pile = state.piles[s];
        const int hearts = static_cast<int>(std::count_if(pile.begin(), pile.end(), isHeart));
        const bool queen = trick::holds(pile, kQueen);
        if (hearts == 13 && queen) {
            // Overwrites the points already stored for earlier seats: if seat 2 took everything,
            // the result is 26, 26, 0, 26. In an ordinary hand, four hearts and the queen make 4 +
            // 13 = 17.
            points.fill(26);
            points[s] = 0;
            return points;
        }
        points[s] = hearts + (queen ? 13 : 0);
    }
    return points;
}

HandResult settleHand(MatchScore& match, const HandState& state) {
    const HandResult result = trick::addHand(match, handScores(state));
    // Tested after addHand, so this hand's points count. On equal lowest totals min_element takes
    // the first seat: 104, 30, 30, 44 makes seat 1 the winner.
    if (*std::max_element(match.scores.begin(), match.scores.end()) >= kGoal) {
        match.over = true;
        match.winner = static_cast<int>(std::min_element(match.scores.begin(), match.scores.end()) - match.scores.begin());
    }
    return result;
}

CardId aiChooseCard(const HandState& state, int seat, int level, const std::uint32_t*) {
    if (seat < 0 || seat > 3 || state.hands[seat].empty()) return -1;
    const std::vector<CardId> legal = legalCards(state, seat);
    // Reached while the hand is still passing, when legalCards returns nothing though cards are
    // held.
    if (legal.empty()) return state.hands[seat].front();
    const auto clean = [](CardId id) { return !isHeart(id) && id != kQueen; };
    if (state.trick.empty()) {
        if (state.tricksPlayed == 0 && trick::holds(legal, kOpeningCard)) return kOpeningCard;
        // From level 2 up the computer leads a heart only when it has nothing else, even once
        // hearts are broken.
        if (level >= 2) {
            const std::vector<CardId> plain = trick::keepIf(legal, [](CardId id) { return !isHeart(id); });
            return lowestCard(plain.empty() ? legal : plain);
        }
        return lowestCard(legal);
    }
    const int led = cards::suitOf(state.trick.front().card);
    const auto& hand = state.hands[seat];
    // When the seat can follow, legal holds only the led suit, so this plays its lowest card there
    // at every level.
    if (std::any_of(hand.begin(), hand.end(), [&](CardId id) { return cards::suitOf(id) == led; }))
        return lowestCard(legal);
    // A seat that cannot follow cannot win the trick, so this is the moment to give the queen
    // away.
    if (level >= 2 && trick::holds(legal, kQueen)) return kQueen;
    const std::vector<CardId> safe = trick::keepIf(legal, clean);
    // With a heart or the queen already in the trick, the highest harmless card goes; otherwise
    // the lowest one does.
    if (level >= 2 && !safe.empty() &&
        std::any_of(state.trick.begin(), state.trick.end(), [&](const Play& p) { return !clean(p.card); }))
        return highestCard(safe);
    if (!safe.empty()) return lowestCard(safe);
    return lowestCard(legal);
}

}  // namespace hearts
