/*
 * Rules of the six-seat match, built on the shared guailuzi::round code, which receives the parts
 * that differ here as callbacks. When a play empties a hand, playCards either moves the turn on or
 * ranks the remaining seats and passes finishRound along to score the round. The result decides
 * the tribute: setupTribute, handed to each new deal, reads game.lastResult, so a round must be
 * closed before the next one starts.
 */
#include "games/cards/guailuzi/daguailuzi_game.h"

#include <algorithm>

#include "games/cards/guailuzi/guailuzi_round.h"
#include "games/cards/index_of.h"

namespace daguailuzi {

namespace {
constexpr int kMaxId = kDeckSize - 1;
}  // namespace

bool isWholeDeck(const std::vector<int>& deck, int count) { return guailuzi::round::wholeDeck(deck, count); }

std::vector<int> fullDeck() { return guailuzi::round::orderedIds(kDeckSize); }

int nextActiveSeat(const Game& game, int seat) { return guailuzi::round::nextActiveSeat(game, seat); }

// Teams are the even and the odd seats: seat 5 has partners 1 and 3. Other code here relies on
// that parity.
std::vector<int> partnersOf(int seat) { return {(seat + 2) % kSeats, (seat + 4) % kSeats}; }

void resetRound(Game& game) { guailuzi::round::resetRound(game); }

void deal(Game& game, int seat) { guailuzi::round::deal(game, seat); }

std::vector<TributeRecord> setupTribute(Game& game) {
    std::vector<TributeRecord> records;
    const RoundResult& last = game.lastResult;
    if (last.firstSeat < 0 || last.tributeCount == 0) return records;
    // Places count from 0, so placed(5) is the last seat and placed(4) the one before it; a short
    // placing gives -1 instead of reading past its end.
    const auto placed = [&](std::size_t i) { return i < last.placing.size() ? last.placing[i] : -1; };
    guailuzi::round::settlePair(game, placed(5), last.firstSeat, records);
    // A double tribute also pairs the fifth-placed seat with the first seat's better partner.
    if (last.tributeCount == 2) guailuzi::round::settlePair(game, placed(4), last.partnerSeat, records);
    guailuzi::round::sortHands(game);
    return records;
}

void startRound(Game& game, int seat) { guailuzi::round::startRound(game, seat, setupTribute); }

Game newGame(std::uint32_t seed, int startSeat, int humanSeat) {
    return guailuzi::round::newGame<Game>(seed, startSeat, humanSeat, setupTribute);
}

bool nextRound(Game& game, const std::optional<std::vector<int>>& presetDeck) {
    return guailuzi::round::nextRound(game, presetDeck, setupTribute);
}

void finishRound(Game& game) {
    const int b = game.finishOrder.empty() ? -1 : game.finishOrder[0];
    RoundResult r;
    r.firstSeat = b;
    if (b >= 0) {
        for (int p : partnersOf(b)) {
            const int i = cards::indexOf(game.finishOrder, p);
            // A partner who never went out counts as sixth. Sorting then puts the better partner
            // in front.
            r.partnerPlaces.push_back(i < 0 ? 6 : i + 1);
        }
        std::sort(r.partnerPlaces.begin(), r.partnerPlaces.end());
    } else {
        r.partnerPlaces = {6, 6};
    }
    const int best = r.partnerPlaces.front();
    r.partnerPlace = best;
    // A best place beyond the finish order has no seat, hence -1.
    r.partnerSeat = best - 1 < static_cast<int>(game.finishOrder.size()) ? game.finishOrder[best - 1] : -1;
    r.placing = game.finishOrder;
    r.placing.resize(kSeats, -1);
    // The first seat's better partner decides everything: second place gives two tributes, third
    // gives one, and both raise the level; fourth or later gives neither. With finish order 2, 4,
    // 0 the partners of seat 2 hold places 2 and 3, so best is 2 and partnerSeat is 4.
    r.tributeCount = best == 2 ? 2 : (best == 3 ? 1 : 0);
    r.levelUp = best == 2 || best == 3;
    guailuzi::round::closeRound(game, std::move(r));
}

PlayResult playCards(Game& game, int seat, const std::vector<int>& cards) {
    PlayResult result = guailuzi::round::playAndPlace(game, seat, cards, analyzeCombo);
    if (!result.wentOut) return result;

    // The round ends once the whole team of the first finisher is out. If the other team empties
    // its hands first, play goes on.
    const bool firstTeam = seat % 2 == game.finishOrder[0] % 2;
    const std::vector<int> partners = partnersOf(seat);
    const bool teamOut = std::all_of(partners.begin(), partners.end(),
                                     [&](int p) { return game.seats[static_cast<std::size_t>(p)].finished; });
    if (!(firstTeam && teamOut)) {
        game.turn = nextActiveSeat(game, seat);
        return result;
    }

    // The rest are ranked by cards left, then by how soon they follow the seat that went out.
    struct Rest {
        int seat, cards, distance;
    };
    // With seats 0, 1, 2 and 4 out, 4 being the latest, and equal hands at 3 and 5, the distances
    // are 5 and 1, so seat 5 ranks ahead. Distances are distinct, so no tie remains.
    std::vector<Rest> rest;
    for (int s = 0; s < kSeats; ++s)
        if (cards::indexOf(game.finishOrder, s) < 0)
            rest.push_back({s, static_cast<int>(game.seats[static_cast<std::size_t>(s)].hand.size()),
                            (kSeats + s - seat) % kSeats});
    std::stable_sort(rest.begin(), rest.end(), [](const Rest& a, const Rest& b) {
        if (a.cards != b.cards) return a.cards < b.cards;
        return a.distance < b.distance;
    });
    std::vector<int> ranked;
    for (const Rest& r : rest) ranked.push_back(r.seat);
    guailuzi::round::rankTheRest(game, seat, ranked, finishRound, result);
    return result;
}

PlayResult pass(Game& game, int seat) {
    // The callback names who takes over from seat b: the partner two seats on, then the one four
    // seats on, and the next active seat if both are out.
    return guailuzi::round::pass(game, seat, [&game](int b) {
        for (int p : partnersOf(b))
            if (!game.seats[static_cast<std::size_t>(p)].finished) return p;
        return nextActiveSeat(game, b);
    });
}

ReturnResult giveTributeCard(Game& game, int card) { return guailuzi::round::giveTributeCard(game, card); }

std::string resultKey(const Game& game) { return guailuzi::round::resultKey(game); }

void addCandidate(Candidates& into, const std::vector<int>& cards) {
    // Set before the shared call, which gets its id limit through the container.
    into.maxId = kMaxId;
    guailuzi::addCandidate(into, cards);
}

std::vector<guailuzi::Combo> enumeratePlays(const std::vector<int>& hand, int level) {
    return guailuzi::enumeratePlays(hand, level, kMaxId);
}

std::vector<int> aiChoosePlay(const Game& game, int seat, int aiTier) {
    return guailuzi::aiChoosePlayIn(game, seat, aiTier, kMaxId);
}

std::vector<int> hintPlay(const std::vector<int>& hand, const std::optional<guailuzi::Combo>& current, int level) {
    return guailuzi::hintPlay(hand, current, level, kMaxId);
}

}  // namespace daguailuzi
