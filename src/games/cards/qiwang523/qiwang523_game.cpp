/*
 * Runs the rules of one game on a plain Game record, from the deal to the final result. playCards
 * puts cards on the trick and pass may close it, which pays the taker, refills the hands and hands
 * over the lead. Both check first and change the record only once the action is accepted. The game
 * ends in playCards by a sweep, or in pass by the target or by running out of cards.
 */
#include "games/cards/qiwang523/qiwang523_game.h"

#include <algorithm>

#include "data/numbers.h"
#include "games/cards/card_refusal.h"
#include "games/cards/card_utils.h"
#include "games/cards/climbing_core.h"

namespace qiwang523 {
namespace {

ActionResult refuse(const char* reason) { return cards::refusal<ActionResult>(reason); }

// Resetting `current` to no type is what makes the next seat a leader: playCards then accepts any
// valid combination and pass is refused.
void clearTable(Game& g) {
    g.trick.clear();
    g.current = {};
    g.lastPlayer = -1;
    g.passCount = 0;
}

void endGame(Game& g, const char* reason, int winner) {
    g.over = true;
    g.endReason = reason;
    g.winner = winner;
}

}  // namespace

Game newGameSeeded(std::uint32_t seed, int target) {
    return dealFromDeck(cards::shuffledDeck54(seed == 0 ? 1u : seed), target);
}

// A negative target becomes 0, meaning none. `carried` stays 0 here, so a caller continuing a
// match has to set it before pass checks the target.
Game dealFromDeck(const std::vector<CardId>& deck, int target) {
    Game g;
    g.target = std::max(target, 0);
    cards::dealSmallHands(g.seats, g.drawPile, deck, kHandSize);
    g.leader = cards::leaderByLowestCard(g.seats, g.lowestCard, compareCards);
    g.turn = g.leader;
    return g;
}

ActionResult playCards(Game& g, int seat, const std::vector<CardId>& ids) {
    const ComboInfo combo = analyzeCombo(ids);
    if (const char* why = cards::playRefusal(g, seat, ids, combo.type != None)) return refuse(why);
    auto& hand = g.seats[seat].hand;

    // `placed` is what the next seat must beat. It differs from `combo` when a pair joins a
    // single: two 9s on a 9 leave a triple of 9s on the table.
    ComboInfo placed = combo;
    bool accepted = g.current.type == None;
    if (!accepted && g.current.type == Single && ids.size() == 2 && !g.current.cards.empty()) {
        // Two cards of the single's rank join it into a triple.
        const int rank = cards::rankOf(g.current.cards[0]);
        if (cards::rankOf(ids[0]) == rank && cards::rankOf(ids[1]) == rank) {
            std::vector<CardId> joined = g.current.cards;
            joined.insert(joined.end(), ids.begin(), ids.end());
            const ComboInfo triple = analyzeCombo(joined);
            if (triple.type == Triple) {
                placed = triple;
                accepted = true;
            }
        }
    }
    if (!accepted && !beats(combo, g.current)) return refuse("beat");

    g.played.insert(g.played.end(), ids.begin(), ids.end());
    cards::playOntoTrick(hand, g.trick, ids, {g.turn, g.lastPlayer, g.passCount}, seat, kSeats);
    g.current = placed;

    ActionResult r;
    r.ok = true;
    // Tested after the play has gone onto the trick, so the cards just played are part of what is
    // collected.
    if (g.drawPile.empty() && hand.empty()) {
        std::vector<CardId> collected = g.trick;
        r.hands.assign(kSeats, {});
        for (int o = 0; o < kSeats; ++o) {
            if (o == seat) continue;
            r.hands[o] = g.seats[o].hand;
            collected.insert(collected.end(), g.seats[o].hand.begin(), g.seats[o].hand.end());
            g.seats[o].hand.clear();
        }
        // The sweeper scores the trick and all opposing hands together: 15 on the table with 10
        // and 5 still held gives 30. The score must be added before winnerByScore runs, and the
        // sweeper does not win automatically if another seat still has more.
        r.points = cards::sumRankPoints(collected);
        g.seats[seat].score += r.points;
        g.seats[seat].lastCaptured = std::move(collected);
        clearTable(g);
        endGame(g, "sweep", winnerByScore(g));
        r.trickTaken = true;
        r.seat = seat;
        r.gameOver = true;
        r.winner = g.winner;
        r.sweep = true;
    }
    return r;
}

ActionResult pass(Game& g, int seat) {
    if (g.over) return refuse("over");
    if (seat != g.turn) return refuse("turn");
    if (g.current.type == None) return refuse("leadRequired");
    ActionResult r;
    r.ok = true;
    const cards::TrickStep step = cards::trickPassed({g.turn, g.lastPlayer, g.passCount}, seat, kSeats);
    if (!step.closed) return r;
    const int taker = step.taker;
    r.trickTaken = true;
    r.seat = taker;
    // Points and captured cards are taken from the trick before clearTable empties it.
    r.points = cards::sumRankPoints(g.trick);
    g.seats[taker].score += r.points;
    g.seats[taker].lastCaptured = g.trick;
    ++g.tricksTaken;
    clearTable(g);

    // Only seat 0 can end the game this way, whatever the other scores are. With target 60 and 40
    // carried, a score of 20 is enough. The return comes before drawUp, so no new cards are dealt.
    if (g.target > 0 && taker == 0 && g.carried + g.seats[0].score >= g.target) {
        endGame(g, "target", 0);
        r.gameOver = true;
        r.winner = 0;
        return r;
    }
    // The taker draws first, which matters when the pile cannot fill every hand.
    drawUp(g, taker);
    const bool handsEmpty = std::all_of(g.seats.begin(), g.seats.end(), [](const Seat& s) { return s.hand.empty(); });
    if (g.drawPile.empty() && handsEmpty) {
        endGame(g, "allPlayed", winnerByScore(g));
        r.gameOver = true;
        r.winner = g.winner;
        return r;
    }
    g.turn = taker;
    // k = 0 tries the taker itself; the lead moves on to the next seat in order only if that hand
    // is empty.
    for (int k = 0; k < kSeats; ++k) {
        const int s = (taker + k) % kSeats;
        if (!g.seats[s].hand.empty()) {
            g.turn = s;
            break;
        }
    }
    return r;
}

void drawUp(Game& g, int first) { cards::drawUpHands(g.seats, g.drawPile, kHandSize, first); }

int winnerByScore(const Game& g) {
    int best = 0;
    for (int s = 1; s < kSeats; ++s)
        if (g.seats[s].score > g.seats[best].score) best = s;
    // The second pass looks for another seat level with the best: 30, 30, 24 gives -1, while 30,
    // 20, 20 gives seat 0.
    for (int s = 0; s < kSeats; ++s)
        if (s != best && g.seats[s].score == g.seats[best].score) return -1;
    return best;
}

std::string resultKey(const Game& g) {
    if (!g.over) return "";
    if (g.winner == 0) return "win";
    if (g.winner > 0) return "lose";
    // With no single winner, seat 0 draws only if it shares the top score; 20, 30, 30 is a loss.
    int top = g.seats[0].score;
    for (const Seat& s : g.seats) top = std::max(top, s.score);
    return g.seats[0].score == top ? "draw" : "lose";
}

std::pair<int, int> roundStatus(int score, int target, int carried, int round) {
    const int total = score + carried;
    if (target <= 0) return {total, 0};
    if (total >= target) return {total, 1};
    // Below the target, the first round is lost with a total of 34 or less, while 35 plays on.
    // From round 2 on, any total below the target plays on.
    return {total, (round > 1 || total > 34) ? 3 : 2};
}

// Level 0 or below gives 50, level 1 gives 60, and each level adds 10. The sum is done in long
// long and then saturated, so a huge level cannot overflow int.
int targetScore(int level) { return core::saturateInt((level <= 0 ? 5 : static_cast<long long>(level) + 5) * 10); }

std::vector<CardId> sortedHand(const std::vector<CardId>& ids) {
    std::vector<CardId> out = ids;
    std::stable_sort(out.begin(), out.end(), [](CardId a, CardId b) { return compareCards(a, b) > 0; });
    return out;
}

}  // namespace qiwang523
