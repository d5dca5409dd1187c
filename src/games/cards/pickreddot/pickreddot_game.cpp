/*
 * Holds the rules of pick-red-dot as functions over one Game record: the deal, pairing, scoring,
 * the two kinds of move and the computer's choices. A turn starts in playCard, which also turns
 * the top stock card. If that card has partners the game goes pending and the same seat must call
 * flip, otherwise the turn passes at once. advanceTurn finds the next seat with cards and ends the
 * game when there is none. Both moves finish their checks before they change anything, so a
 * refusal leaves the game as it was.
 */
#include "games/cards/pickreddot/pickreddot_game.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "games/cards/card_utils.h"
#include "games/cards/fishing/fishing_game.h"

namespace pickreddot {
namespace {

using fishing::holdsCard;
using fishing::removeCard;

// Ids run through 13 ranks per suit, and the first two suits are red: 0 to 25 red, 26 to 51 black.
bool isRed(int card) { return card >= 0 && card / 13 < 2; }

// Rank value 3..15 as in the card table (ace 14, two 15).
int rankValue(int card) { return card % 13 + 3; }

void clearPending(Game& game) {
    game.pending = false;
    game.pendingSeat = -1;
    game.pendingCard = -1;
    game.pendingOptions.clear();
}

std::vector<int> pairingCards(const std::vector<int>& sea, int card) {
    std::vector<int> out;
    for (int c : sea)
        if (canPair(card, c)) out.push_back(c);
    return out;
}

}  // namespace

Game setupFromDeck(const std::vector<int>& deck, int startSeat) {
    fishing::checkDeck52(deck, "捡红点");
    Game g;
    // Three hands of eight use deck positions 0 to 23, so the sea takes 24 to 27 and the other 24
    // cards form the stock.
    std::size_t next = fishing::dealRounds(g.seats, deck, 0, kHandSize, startSeat);
    for (int k = 0; k < kSeaSize; ++k) g.sea.push_back(deck[next++]);
    g.deck.assign(deck.begin() + static_cast<long>(next), deck.end());
    for (Seat& s : g.seats) fishing::sortHand(s.hand);
    g.turn = startSeat;
    return g;
}

bool seaIsLegal(const std::vector<int>& sea) {
    if (sea.size() < 4) return true;
    for (int c : sea) {
        // Ids 2, 15 and 28 all leave 2 when divided by 13, so a sea holding them is refused; two
        // pairs pass.
        const auto same = std::count_if(sea.begin(), sea.end(), [c](int o) { return o % 13 == c % 13; });
        if (same >= 3) return false;
    }
    return true;
}

Game newGame(std::uint32_t seed, int startSeat) {
    // The generator lives outside the loop on purpose: each attempt goes on with its sequence,
    // whereas reseeding would repeat the rejected deal. The deck is rebuilt in order each time, so
    // a deal does not depend on what the last shuffle left.
    std::mt19937 gen(seed);
    for (int attempt = 0; attempt < kMaxDealAttempts; ++attempt) {
        std::vector<int> deck = cards::orderedDeck52();
        cards::shuffleFromEnd(deck, gen);
        Game g = setupFromDeck(deck, startSeat);
        if (!seaIsLegal(g.sea)) continue;
        g.redeals = attempt;
        return g;
    }
    throw std::runtime_error("捡红点：连续 1001 次发牌的海底都不合法");
}

bool canPair(int a, int b) {
    if (a < 0 || b < 0) return false;
    const int fa = cards::faceValue52(a);
    const int fb = cards::faceValue52(b);
    // Below ten the faces must add to ten: ace with nine, two with eight, five with five. A ten
    // cannot join in, since even an ace would make eleven.
    if (fa < 10 || fb < 10) return fa + fb == 10;
    return fa == fb;
}

int cardPoints(int card) {
    if (card < 0) return 0;
    const int face = cards::faceValue52(card);
    if (face == 1) return isRed(card) ? 20 : 15;
    if (!isRed(card)) return 0;
    // Red two to eight count their face; red nine, ten, jack, queen and king fall through to 10.
    if (face <= 8) return face;
    return 10;
}

PlayResult playCard(Game& game, int seat, int card, int target) {
    PlayResult r;
    if (game.over) {
        r.reason = "over";
        return r;
    }
    if (game.pending) {
        r.reason = "pending";
        return r;
    }
    if (seat < 0 || seat >= kSeats || seat != game.turn) {
        r.reason = "turn";
        return r;
    }
    Seat& s = game.seats[static_cast<size_t>(seat)];
    if (!holdsCard(s.hand, card)) {
        r.reason = "hand";
        return r;
    }
    if (target != -1 && !holdsCard(game.sea, target)) {
        r.reason = "table";
        return r;
    }
    if (target != -1 && !canPair(card, target)) {
        r.reason = "eat";
        return r;
    }
    removeCard(s.hand, card);
    r.ok = true;
    r.seat = seat;
    r.card = card;
    if (target == -1) {
        game.sea.push_back(card);
    } else {
        removeCard(game.sea, target);
        s.captured.push_back(card);
        s.captured.push_back(target);
        r.target = target;
        r.points = cardPoints(card) + cardPoints(target);
    }
    game.last = LastAction{target == -1 ? "play" : "collect", seat, card, target, -1, 0};
    // The stock card is turned after the hand card has landed, so a four just laid in the sea can
    // be a partner for a turned six, and a sea card just captured cannot.
    if (!game.deck.empty()) {
        const int turned = game.deck.front();
        game.deck.erase(game.deck.begin());
        r.flipped = turned;
        game.last.flipped = turned;
        r.flipOptions = pairingCards(game.sea, turned);
        if (r.flipOptions.empty()) {
            game.sea.push_back(turned);
        } else {
            game.pending = true;
            game.pendingSeat = seat;
            game.pendingCard = turned;
            game.pendingOptions = r.flipOptions;
            r.pending = true;
        }
    }
    // While a card waits, turn stays on this seat because flip accepts no other.
    if (!game.pending) advanceTurn(game);
    r.over = game.over;
    return r;
}

FlipResult flip(Game& game, int seat, int target) {
    FlipResult r;
    if (game.over) {
        r.reason = "over";
        return r;
    }
    if (!game.pending) {
        r.reason = "noflip";
        return r;
    }
    if (seat != game.turn || seat != game.pendingSeat) {
        r.reason = "turn";
        return r;
    }
    if (target != -1 && !holdsCard(game.pendingOptions, target)) {
        r.reason = "eat";
        return r;
    }
    // Copied first, because clearPending resets pendingCard before the result is filled in.
    const int turned = game.pendingCard;
    if (target == -1) {
        game.sea.push_back(turned);
        game.last = LastAction{"flipKeep", seat, -1, -1, turned, 0};
    } else {
        removeCard(game.sea, target);
        Seat& s = game.seats[static_cast<size_t>(seat)];
        s.captured.push_back(turned);
        s.captured.push_back(target);
        r.points = cardPoints(turned) + cardPoints(target);
        game.last = LastAction{"flipCollect", seat, -1, target, turned, r.points};
    }
    clearPending(game);
    advanceTurn(game);
    r.ok = true;
    r.collected = target != -1;
    r.card = turned;
    r.target = target;
    r.over = game.over;
    return r;
}

void advanceTurn(Game& game) {
    // The loop runs to kSeats inclusive, so it ends on the seat that just moved: from seat 2 it
    // tries 0, 1, then 2. A seat that alone still has cards therefore moves again.
    for (int i = 1; i <= kSeats; ++i) {
        const int next = (game.turn + i) % kSeats;
        if (!game.seats[static_cast<size_t>(next)].hand.empty()) {
            game.turn = next;
            return;
        }
    }
    finishGame(game);
}

void finishGame(Game& game) {
    // Ranking counts captured cards only, so whatever is left in the sea scores for nobody.
    game.turn = -1;
    game.over = true;
    clearPending(game);
    game.ranking = computeRanking(game);
}

std::vector<Standing> computeRanking(const Game& game) {
    const auto standingOf = [&](int s) {
        return Standing{s, seatPoints(game, s), redAceCount(game, s),
                        fishing::capturedCount(game.seats[static_cast<size_t>(s)]), 1};
    };
    return fishing::rankedStandings<Standing>(
        kSeats, standingOf, [](const Standing& e) { return std::make_tuple(e.points, e.redAces, e.cards); });
}

std::vector<CaptureOption> captureOptions(const Game& game, int seat) {
    if (seat < 0 || seat >= kSeats) return {};
    std::vector<CaptureOption> out = fishing::pairOptions<CaptureOption>(
        game.seats[static_cast<size_t>(seat)].hand, game.sea, canPair,
        [](int h, int c) { return CaptureOption{h, c, cardPoints(h) + cardPoints(c)}; });
    // Stable: options equal in every key keep hand order, then sea order, so
    // the computer and the hint agree on every standard library.
    std::stable_sort(out.begin(), out.end(), [](const CaptureOption& a, const CaptureOption& b) {
        if (a.points != b.points) return a.points > b.points;
        // With equal totals the richer sea card wins: a black nine on a red ace and a red ten on a
        // red ten both make 20, and the ace (20) goes before the ten (10).
        if (cardPoints(a.seaCard) != cardPoints(b.seaCard)) return cardPoints(a.seaCard) > cardPoints(b.seaCard);
        if (cardPoints(a.handCard) != cardPoints(b.handCard)) return cardPoints(a.handCard) > cardPoints(b.handCard);
        return a.seaCard < b.seaCard;
    });
    return out;
}

AiMove aiChooseMove(const Game& game, int seat) {
    if (seat < 0 || seat >= kSeats) return {};
    const std::vector<CaptureOption> options = captureOptions(game, seat);
    if (!options.empty()) return {"collect", options.front().handCard, options.front().seaCard};
    // With nothing to capture, lays the card that gives away least: a black two (0 points, face 2)
    // goes before a black three, and both before a red two (2 points).
    const int best = fishing::lowestCard(game.seats[static_cast<size_t>(seat)].hand, [](int c) {
        return std::make_pair(cardPoints(c), cards::faceValue52(c));
    });
    if (best < 0) return {};
    return {"play", best, -1};
}

int bestPendingCapture(const Game& game, int seat) {
    if (!game.pending || seat != game.pendingSeat || game.pendingOptions.empty()) return -1;
    int best = -1;
    int bestGain = 0;
    for (int option : game.pendingOptions) {
        const int gain = cardPoints(game.pendingCard) + cardPoints(option);
        if (best < 0 || gain > bestGain || (gain == bestGain && cardPoints(option) > cardPoints(best))) {
            best = option;
            bestGain = gain;
        }
    }
    // A pair worth nothing, such as a black four and a black six, is left alone and the turned
    // card stays in the sea. Among equal gains the earliest option in sea order is chosen.
    return bestGain > 0 ? best : -1;
}

int seatPoints(const Game& game, int seat) {
    return fishing::capturedSum(game.seats[static_cast<size_t>(seat)], cardPoints);
}

int redAceCount(const Game& game, int seat) {
    // Rank value 14 is the ace, so the two ids counted are 11 and 24.
    return fishing::capturedSum(game.seats[static_cast<size_t>(seat)],
                                [](int c) { return isRed(c) && rankValue(c) == 14 ? 1 : 0; });
}

}  // namespace pickreddot
