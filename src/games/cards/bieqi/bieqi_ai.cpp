/*
 * Picks the computer's lays and the cards it hands over, by fixed rules over the whole Game, other
 * seats' hands included. aiChooseMove takes a natural card whenever legalMoves offers one and
 * weighs jokers only after that. aiChooseGive rates the giver's cards with giveScore, where a
 * higher score means readier to part with. Nothing here changes the Game.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "games/cards/bieqi/bieqi_game.h"

namespace bieqi {

Move aiChooseMove(const Game& g, int seat, int tier) {
    const std::vector<CardId> legal = legalMoves(g, seat);
    if (!legal.empty()) {
        // New suits are opened last.
        const auto it = std::find_if(legal.begin(), legal.end(), [](CardId c) { return naturalRank(c) != 7; });
        Move m;
        m.kind = 1;
        m.card = it != legal.end() ? *it : legal.front();
        return m;
    }
    const std::vector<Move> jm = jokerMoves(g, seat);
    // computerMove reads a result that is neither kind 1 nor kind 2 as no lay, and asks for a card
    // instead if it can.
    if (jm.empty()) return Move{};
    if (tier <= 1) return jm.front();
    std::vector<Move> kept;
    const auto& own = g.hands[seat];
    // From tier 2 up, a joker is not laid over the seat's own card, since a covered card stays
    // stuck in its hand until given away.
    for (const Move& m : jm)
        if (std::find(own.begin(), own.end(), m.covers) == own.end()) kept.push_back(m);
    if (kept.empty()) return Move{};
    if (tier >= 3) {
        for (const Move& m : kept) {
            for (int k = 1; k < kSeats; ++k) {
                const auto& other = g.hands[(seat + k) % kSeats];
                if (std::find(other.begin(), other.end(), m.covers) != other.end()) return m;
            }
        }
    }
    return kept.front();
}

int giveScore(const Game& g, int giver, CardId card, const std::vector<CardId>& legal,
              const std::vector<Move>& jokers) {
    if (card >= 0 && card < kDeckSize && g.covered[card]) return 1000;
    if (isJoker(card)) {
        const bool usable = std::any_of(jokers.begin(), jokers.end(), [&](const Move& m) { return m.joker == card; });
        return usable ? 1 : 3;
    }
    if (std::find(legal.begin(), legal.end(), card) != legal.end()) return 5;
    const int c = naturalRank(card);
    const int s = cardSuit(card);
    const bool open = s >= 0 && s < 4 && g.suitOpen[s];
    int score = (c == 7 && !open) ? 15 : 40;
    // A neighbour in the same suit makes the card worth keeping: 40 drops to 32, once only, even
    // if both neighbours are held.
    for (CardId other : g.hands[giver]) {
        if (isJoker(other) || cardSuit(other) != s) continue;
        if (std::abs(naturalRank(other) - c) == 1) {
            score -= 8;
            break;
        }
    }
    // Cards far from both ends of the chain go more readily: with a chain of 6 to 9, a queen is 2
    // from the 10 and 7 from the 5, so it adds 2.
    if (open) score += std::min({std::abs(c - (g.chainHigh[s] + 1)), std::abs(c - (g.chainLow[s] - 1)), 10});
    if (c == 1 || c == 2) score += 2;
    return score;
}

CardId aiChooseGive(const Game& g, int giver, const GiveLog& log) {
    if (giver < 0 || giver >= kSeats || g.hands[giver].empty()) return -1;
    const std::vector<CardId>& hand = g.hands[giver];
    std::vector<CardId> candidates;
    for (CardId c : hand)
        if (!isJoker(c)) candidates.push_back(c);
    if (candidates.empty()) candidates = hand;

    const std::vector<CardId> legal = legalMoves(g, giver);
    const std::vector<Move> jokers = jokerMoves(g, giver);
    CardId choice = -1;
    // A covered card can no longer be laid by anyone, so the first one found goes at once without
    // scoring.
    for (CardId c : candidates) {
        if (c >= 0 && c < kDeckSize && g.covered[c]) {
            choice = c;
            break;
        }
    }
    if (choice < 0) {
        int bestScore = -1000000;
        int bestNatural = -1;
        for (CardId c : candidates) {
            const int score = giveScore(g, giver, c, legal, jokers);
            const int natural = isJoker(c) ? -1 : naturalRank(c);
            if (score > bestScore || (score == bestScore && natural > bestNatural)) {
                choice = c;
                bestScore = score;
                bestNatural = natural;
            }
        }
    }
    if (log) {
        std::string line = "[bieqi-give] bieqi::aiChooseGive giver=" + std::to_string(giver) + " hand=";
        for (CardId c : hand) line += cardLabel(c) + ":" + std::to_string(giveScore(g, giver, c, legal, jokers)) + " ";
        line += "=> " + cardLabel(choice) + "\n";
        log(line);
    }
    return choice;
}

}  // namespace bieqi
