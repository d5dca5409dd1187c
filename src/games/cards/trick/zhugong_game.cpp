/*
 * Deals, restricts, scores and settles ZhuGong hands, and picks the computer's card. A hand runs
 * from newHand through repeated legalCards and playCard to settleHand, which adds the pile scores
 * to the match and notes who took the pig. That note feeds the next newHand, so a hand must be
 * settled before the following one is dealt. The functions keep no state of their own; it all sits
 * in the records passed in.
 */
#include "games/cards/trick/zhugong_game.h"

#include <algorithm>

#include "games/cards/card_utils.h"
#include "games/cards/trick/trick_deal.h"

namespace zhugong {
namespace {

using cards::CardId;
using trick::cardStrength;

bool isHeart(CardId id) { return id >= 0 && id <= 51 && cards::suitOf(id) == kHeartSuit; }

// All thirteen would add up to 50 + 40 + 30 + 20 + 9 x 10 = 230, but pileScore replaces that sum
// with its flat amounts.
int heartValue(CardId id) {
    switch (cards::rankOf(id)) {
        case 14: return 50;
        case 13: return 40;
        case 12: return 30;
        case 11: return 20;
        default: return 10;
    }
}

CardId pick(const std::vector<CardId>& ids, bool highest) { return trick::strengthPick(ids, highest); }

bool notPigOrSheep(CardId id) { return id != kPig && id != kSheep; }

}  // namespace

MatchScore newMatch() { return MatchScore{}; }

HandState newHand(const MatchScore& match, std::uint32_t seed) {
    trick::Deal deal = trick::dealFour(seed, match.handsPlayed);
    HandState state;
    state.hands = std::move(deal.hands);
    int first;
    // The seat after the last taker of the pig leads: seat 3 took it, so (3 + 1) % 4 gives seat 0.
    // Without a known taker the lead is drawn from the generator state that came back with the
    // deal.
    if (match.handsPlayed > 0 && match.lastPigSeat >= 0) {
        first = (match.lastPigSeat + 1) % 4;
    } else {
        first = static_cast<int>(cards::lcgNext(deal.state) % 4u);
    }
    state.leader = state.turn = first;
    return state;
}

std::vector<CardId> legalCards(const HandState& state, int seat) {
    if (seat < 0 || seat > 3) return {};
    const auto& hand = state.hands[seat];
    if (hand.empty()) return {};
    if (state.trick.empty()) {
        // The pig and the sheep are held back only when leading; a hand with nothing else may lead
        // them, so a seat with cards has a legal one.
        std::vector<CardId> leads = trick::keepIf(hand, notPigOrSheep);
        return leads.empty() ? hand : leads;
    }
    const int led = cards::suitOf(state.trick.front().card);
    std::vector<CardId> follow = trick::keepIf(hand, [&](CardId id) { return cards::suitOf(id) == led; });
    return follow.empty() ? hand : follow;
}

int trickWinner(const HandState& state) { return trick::winningPlay(state.trick); }

PlayResult playCard(HandState& state, int seat, CardId card) {
    PlayResult result;
    trick::playOnto(state, seat, card, result);
    return result;
}

int pileScore(const std::vector<CardId>& pile) {
    const int hearts = static_cast<int>(std::count_if(pile.begin(), pile.end(), isHeart));
    const bool pig = trick::holds(pile, kPig);
    const bool sheep = trick::holds(pile, kSheep);
    int score;
    if (hearts == 13 && pig && sheep) {
        score = 400;
    } else {
        score = 0;
        if (hearts == 13) {
            score = 200;
        } else {
            for (CardId id : pile)
                if (isHeart(id)) score += heartValue(id);
        }
        if (pig) score -= 100;
        if (sheep) score += 100;
    }
    // Doubling works on losses too: the ace of hearts and the pig make 50 - 100 = -50, and with
    // the transformer -100. Zero has nothing to double and becomes 50.
    if (trick::holds(pile, kTransformer)) score = score == 0 ? 50 : score * 2;
    return score;
}

std::array<int, 4> handScores(const HandState& state) {
    std::array<int, 4> scores{};
    for (int s = 0; s < 4; ++s) scores[s] = pileScore(state.piles[s]);
    return scores;
}

HandResult settleHand(MatchScore& match, const HandState& state) {
    const HandResult result = trick::addHand(match, handScores(state));
    // Cleared first, so that a taker from an earlier hand cannot decide the next lead.
    match.lastPigSeat = -1;
    for (int s = 0; s < 4; ++s)
        if (trick::holds(state.piles[s], kPig)) {
            match.lastPigSeat = s;
            break;
        }
    if (match.handsPlayed >= kHandsPerMatch) {
        match.over = true;
        // max_element returns the first of equals, so a tie goes to the lowest seat: totals 120,
        // 300, 300, -50 make seat 1 the winner.
        match.winner = static_cast<int>(std::max_element(match.scores.begin(), match.scores.end()) - match.scores.begin());
    }
    return result;
}

// Looks only at the seat's own hand and the trick on the table, and answers -1 for a bad seat or
// an empty hand. Nothing random enters the choice.
CardId aiChooseCard(const HandState& state, int seat, int level, const std::uint32_t*) {
    if (seat < 0 || seat > 3 || state.hands[seat].empty()) return -1;
    const auto& hand = state.hands[seat];
    const std::vector<CardId> legal = legalCards(state, seat);
    if (state.trick.empty()) {
        std::vector<CardId> pool = trick::keepIf(legal, notPigOrSheep);
        if (pool.empty()) pool = legal;
        if (level >= 2) {
            // From level 2 the computer leads a heart only when its pool holds nothing else.
            std::vector<CardId> plain = trick::keepIf(pool, [](CardId id) { return !isHeart(id); });
            if (!plain.empty()) pool = std::move(plain);
        }
        return pick(pool, false);
    }
    const int led = cards::suitOf(state.trick.front().card);
    if (std::any_of(hand.begin(), hand.end(), [&](CardId id) { return cards::suitOf(id) == led; }))
        return pick(legal, false);
    // Out of the led suit any card is legal, so the pig goes first, then the highest card that is
    // neither a heart nor the sheep.
    if (trick::holds(hand, kPig)) return kPig;
    const std::vector<CardId> rest = trick::keepIf(hand, [](CardId id) { return !isHeart(id) && notPigOrSheep(id); });
    return rest.empty() ? hand.front() : pick(rest, true);
}

}  // namespace zhugong
