/*
 * Plays the four-seat rules on top of the shared guailuzi round code, handing it this game's
 * highest card id, tribute setup, combo analysis and round end as arguments. Plays go through
 * playCards and pass until finishOrder decides the round; finishRound then turns that order into a
 * RoundResult. When the next round is set up, setupTribute reads lastResult to pair the seats for
 * tribute. Partners are two seats apart, so the partner of seat s is (s + 2) % 4 throughout.
 */
#include "games/cards/guailuzi/zhongguailuzi_game.h"

#include <algorithm>

#include "games/cards/guailuzi/guailuzi_round.h"
#include "games/cards/index_of.h"

namespace zhongguailuzi {

namespace {
constexpr int kMaxId = kDeckSize - 1;
}  // namespace

guailuzi::Combo analyzeCombo(const std::vector<int>& cards, int level) {
    return guailuzi::analyzeCombo(cards, level, kMaxId);
}

std::optional<guailuzi::Straight> matchStraight(const std::vector<int>& cards) {
    return guailuzi::matchStraight(cards);
}

const std::vector<guailuzi::Straight>& straights() { return guailuzi::straights(); }

std::vector<int> fullDeck() { return guailuzi::round::orderedIds(kDeckSize); }

int nextActiveSeat(const Game& game, int seat) { return guailuzi::round::nextActiveSeat(game, seat); }

void resetRound(Game& game) { guailuzi::round::resetRound(game); }

void deal(Game& game, int seat) { guailuzi::round::deal(game, seat); }

std::vector<daguailuzi::TributeRecord> setupTribute(Game& game) {
    std::vector<daguailuzi::TributeRecord> records;
    const RoundResult& last = game.lastResult;
    // An unset result has firstSeat -1, so the list stays empty when there is no earlier round to
    // settle.
    if (last.firstSeat < 0 || last.tributeCount == 0) return records;
    guailuzi::round::settlePair(game, last.fourthSeat, last.firstSeat, records);
    // A count of 2 means the first seat's partner came second, so both losers are paired: fourth
    // with first, third with second. With first seat 3 the second is (3 + 2) % 4 = 1.
    if (last.tributeCount == 2)
        guailuzi::round::settlePair(game, last.thirdSeat, (last.firstSeat + 2) % kSeats, records);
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
    RoundResult r;
    const auto& order = game.finishOrder;
    r.firstSeat = order.empty() ? -1 : order[0];
    r.partnerSeat = r.firstSeat < 0 ? -1 : (r.firstSeat + 2) % kSeats;
    const int i = r.partnerSeat < 0 ? -1 : cards::indexOf(order, r.partnerSeat);
    // A partner who is not in the order counts as fourth. Order {1, 0, 3} gives partner 3 at index
    // 2, so place 3; order {1, 0, 2} lacks seat 3, so place 4.
    r.partnerPlace = i < 0 ? 4 : i + 1;
    r.thirdSeat = order.size() >= 3 ? order[2] : -1;
    if (order.size() >= 4) {
        r.fourthSeat = order[3];
    } else {
        // With three seats in the order exactly one is missing, and that one is fourth.
        for (int s = 0; s < kSeats; ++s)
            if (cards::indexOf(order, s) < 0) {
                r.fourthSeat = s;
                break;
            }
    }
    // Partner second gives two tributes, third gives one, fourth none; the level rises in the
    // first two cases only.
    r.tributeCount = r.partnerPlace == 2 ? 2 : (r.partnerPlace == 3 ? 1 : 0);
    r.levelUp = r.partnerPlace == 2 || r.partnerPlace == 3;
    // The result is moved from here, so r must not be read afterwards.
    guailuzi::round::closeRound(game, std::move(r));
}

daguailuzi::PlayResult playCards(Game& game, int seat, const std::vector<int>& cards) {
    daguailuzi::PlayResult result = guailuzi::round::playAndPlace(game, seat, cards, analyzeCombo);
    // The rest of the function only deals with a seat that has just emptied its hand.
    if (!result.wentOut) return result;

    // The order already includes the seat that just went out. If seat 1 went out first and seat 3
    // is second, (1 + 2) % 4 = 3 and the team has finished.
    if (game.finishOrder.size() == 2 && seat == (game.finishOrder[0] + 2) % kSeats) {
        // A team finish: the two others are placed by cards left, and on
        // equal counts the one that follows the seat that went out is third.
        std::vector<int> rest;
        for (int s = 0; s < kSeats; ++s)
            if (cards::indexOf(game.finishOrder, s) < 0) rest.push_back(s);
        const auto cardsOf = [&](int s) { return game.seats[static_cast<std::size_t>(s)].hand.size(); };
        // Stands when rest[0] holds fewer cards. Two of four seats are out, so rest has exactly
        // two entries.
        int third = rest[0];
        if (cardsOf(rest[1]) < cardsOf(rest[0]))
            third = rest[1];
        else if (cardsOf(rest[1]) == cardsOf(rest[0]))
            third = nextActiveSeat(game, seat);
        const int fourth = third == rest[0] ? rest[1] : rest[0];
        guailuzi::round::rankTheRest(game, seat, {third, fourth}, finishRound, result);
        return result;
    }
    if (game.finishOrder.size() >= 3) {
        finishRound(game);
        result.roundOver = true;
        // Read only after finishRound, since closing the round can end the match.
        result.matchOver = game.matchOver;
        return result;
    }
    // One seat is out, or two from opposite teams, so the round goes on.
    game.turn = nextActiveSeat(game, seat);
    return result;
}

daguailuzi::PlayResult pass(Game& game, int seat) {
    // The callback picks who leads after the trick of a finished seat b: the partner if still in
    // play, else the next active seat after b. For b = 3 seat 1 is asked first.
    return guailuzi::round::pass(game, seat, [&game](int b) {
        const int partner = (b + 2) % kSeats;
        if (!game.seats[static_cast<std::size_t>(partner)].finished) return partner;
        return nextActiveSeat(game, b);
    });
}

daguailuzi::ReturnResult giveTributeCard(Game& game, int card) { return guailuzi::round::giveTributeCard(game, card); }

std::string resultKey(const Game& game) { return guailuzi::round::resultKey(game); }

void addCandidate(guailuzi::Candidates& into, const std::vector<int>& cards) {
    // Set before the add, because the shared function reads the id limit from the candidates and
    // not from an argument.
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

}  // namespace zhongguailuzi
