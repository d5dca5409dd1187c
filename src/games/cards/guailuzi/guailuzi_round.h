#pragma once
// Round mechanics the six- and four-seat games share, written once over the
// game record: the reset, the deal, the tribute settlement, the human's
// return, the checks before a play or a pass, and the pass itself. G is
// daguailuzi::Game or zhongguailuzi::Game (kSeatCount, kCardCount).
#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "games/cards/guailuzi/daguailuzi_game.h"

namespace guailuzi::round {

inline bool wholeDeck(const std::vector<int>& deck, int count) {
    if (static_cast<int>(deck.size()) != count) return false;
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (int id : deck) {
        if (id < 0 || id >= count || seen[static_cast<std::size_t>(id)]) return false;
        seen[static_cast<std::size_t>(id)] = true;
    }
    return true;
}

// The ids 0..count-1 in order.
inline std::vector<int> orderedIds(int count) {
    std::vector<int> ids(static_cast<std::size_t>(count));
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

inline bool validSeat(int seat, int seats) { return seat >= 0 && seat < seats; }

template <class G>
void sortHands(G& game) {
    for (auto& seat : game.seats) sortHandOrder(seat.hand, game.level);
}

template <class G>
void resetRound(G& game) {
    game.tableCards.clear();
    game.tableCombo = {};
    game.lastPlayer = -1;
    game.passCount = 0;
    game.finishOrder.clear();
    game.roundOver = false;
    game.autoRanked = false;
    game.autoRankedSeats.clear();
    game.roundEnder = -1;
    game.tributePending = false;
    game.pendingGiver = game.pendingReceiver = game.pendingCard = -1;
    for (auto& seat : game.seats) {
        seat.finished = false;
        seat.place = 0;
    }
}

template <class G>
void deal(G& game, int s) {
    constexpr int n = G::kSeatCount;
    constexpr int count = G::kCardCount;
    std::vector<int> deck;
    // A preset deck that is not the whole deck would deal past its end or
    // deal a card twice: it is dropped and the deck shuffled instead.
    if (!game.presetDeck.empty() && wholeDeck(game.presetDeck, count)) {
        deck = game.presetDeck;
    } else {
        deck = orderedIds(count);
        for (int i = count; i >= 2; --i) {
            ++game.draws;
            const std::uint32_t r = static_cast<std::uint32_t>(game.rng());
            const std::uint32_t j = r % static_cast<std::uint32_t>(i);
            std::swap(deck[static_cast<std::size_t>(i - 1)], deck[j]);
        }
    }
    game.presetDeck.clear();
    for (auto& seat : game.seats) {
        seat.hand.clear();
        seat.finished = false;
        seat.place = 0;
    }
    if (!validSeat(s, n)) s = 0;
    while (!deck.empty())
        for (int k = 0; k < n && !deck.empty(); ++k) {
            game.seats[static_cast<std::size_t>((s + k) % n)].hand.push_back(deck.back());
            deck.pop_back();
        }
    sortHands(game);
}

template <class G>
int nextActiveSeat(const G& game, int seat) {
    constexpr int n = G::kSeatCount;
    for (int k = 1; k <= n; ++k) {
        const int s = (((seat + k) % n) + n) % n;
        if (!game.seats[static_cast<std::size_t>(s)].finished) return s;
    }
    return seat;
}

inline void eraseOne(std::vector<int>& hand, int id) {
    const auto it = std::find(hand.begin(), hand.end(), id);
    if (it != hand.end()) hand.erase(it);
}

// Settles one tribute pair: resistance with two big jokers, the human
// receiver's awaited return, or a tribute and a computer return at once.
template <class G>
void settlePair(G& game, int giver, int receiver, std::vector<daguailuzi::TributeRecord>& records) {
    constexpr int n = G::kSeatCount;
    if (!validSeat(giver, n) || !validSeat(receiver, n)) return;
    std::vector<int>& from = game.seats[static_cast<std::size_t>(giver)].hand;
    std::vector<int>& to = game.seats[static_cast<std::size_t>(receiver)].hand;
    std::vector<int> bigJokers;
    std::vector<int> ordered = from;
    sortHandOrder(ordered, game.level);
    for (int id : ordered)
        if (baseCard(id) == kBigJoker) bigJokers.push_back(id);
    if (bigJokers.size() >= 2) {
        daguailuzi::TributeRecord r;
        r.giver = giver;
        r.receiver = receiver;
        r.resisted = true;
        r.shownJokers = {bigJokers[0], bigJokers[1]};
        records.push_back(r);
        return;
    }
    const int card = chooseTributeCard(from, game.level);
    if (card < 0) return;
    if (game.tributePending || receiver != game.humanSeat) {
        const int ret = chooseReturnCard(to, game.level, -1);
        if (ret < 0) return;
        eraseOne(from, card);
        eraseOne(to, ret);
        to.push_back(card);
        from.push_back(ret);
        records.push_back({giver, receiver, false, {}, card, ret, false});
        return;
    }
    eraseOne(from, card);
    to.push_back(card);
    game.tributePending = true;
    game.pendingGiver = giver;
    game.pendingReceiver = receiver;
    game.pendingCard = card;
    records.push_back({giver, receiver, false, {}, card, -1, true});
}

template <class G>
daguailuzi::ReturnResult giveTributeCard(G& game, int card) {
    if (!game.tributePending) return {false, "noPending", -1};
    if (isJokerId(card)) return {false, "joker", -1};
    if (card == game.pendingCard) return {false, "given", -1};
    if (!validSeat(game.pendingReceiver, G::kSeatCount) || !validSeat(game.pendingGiver, G::kSeatCount))
        return {false, "noPending", -1};
    std::vector<int>& hand = game.seats[static_cast<std::size_t>(game.pendingReceiver)].hand;
    if (std::find(hand.begin(), hand.end(), card) == hand.end()) return {false, "notInHand", -1};
    eraseOne(hand, card);
    game.seats[static_cast<std::size_t>(game.pendingGiver)].hand.push_back(card);
    sortHands(game);
    for (auto& r : game.tributes)
        if (r.pending && r.giver == game.pendingGiver && r.receiver == game.pendingReceiver) {
            r.returnCard = card;
            r.pending = false;
        }
    game.tributePending = false;
    return {true, "", card};
}

// The checks a pass and a play share, in order; "" when they pass.
template <class G>
std::string turnRefusal(const G& game, int seat) {
    if (game.matchOver || game.roundOver) return "over";
    if (game.tributePending) return "tribute";
    if (!validSeat(seat, G::kSeatCount) || seat != game.turn) return "turn";
    if (game.seats[static_cast<std::size_t>(seat)].finished) return "out";
    return "";
}

// Checks a play and, when sound, removes the cards and puts them on the
// table. Returns the refusal, or "" with the play applied.
template <class G, class Analyze>
std::string applyPlay(G& game, int seat, const std::vector<int>& cards, Analyze analyze) {
    if (std::string why = turnRefusal(game, seat); !why.empty()) return why;
    if (cards.empty()) return "empty";
    std::vector<int>& hand = game.seats[static_cast<std::size_t>(seat)].hand;
    for (int id : cards)
        if (std::find(hand.begin(), hand.end(), id) == hand.end()) return "cards";
    Combo combo = analyze(cards, game.level);
    if (combo.kind == kNone) return "combo";
    if (game.tableCombo.kind != kNone && !comboBeats(combo, game.tableCombo)) return "beat";
    std::erase_if(hand, [&](int id) { return std::find(cards.begin(), cards.end(), id) != cards.end(); });
    game.tableCards = cards;
    game.tableCombo = std::move(combo);
    game.lastPlayer = seat;
    game.passCount = 0;
    return "";
}

// A play (see applyPlay) and where it leaves the seat: the turn moves on
// while the seat holds cards, else the seat goes out in the next place
// (wentOut) and the turn stays for the caller to settle.
template <class G, class Analyze>
daguailuzi::PlayResult playAndPlace(G& game, int seat, const std::vector<int>& cards, Analyze analyze) {
    daguailuzi::PlayResult result;
    result.reason = applyPlay(game, seat, cards, analyze);
    if (!result.reason.empty()) return result;
    result.ok = true;
    daguailuzi::Seat& me = game.seats[static_cast<std::size_t>(seat)];
    if (!me.hand.empty()) {
        game.turn = nextActiveSeat(game, seat);
        return result;
    }
    me.finished = true;
    game.finishOrder.push_back(seat);
    me.place = static_cast<int>(game.finishOrder.size());
    result.wentOut = true;
    return result;
}

// The round ended by `seat` finishing its team: the seats still playing go
// out in `ranked` order, finishRound closes the round, and `result` says so.
template <class G, class Finish>
void rankTheRest(G& game, int seat, const std::vector<int>& ranked, Finish finishRound,
                 daguailuzi::PlayResult& result) {
    for (int s : ranked) {
        daguailuzi::Seat& st = game.seats[static_cast<std::size_t>(s)];
        st.finished = true;
        game.finishOrder.push_back(s);
        st.place = static_cast<int>(game.finishOrder.size());
    }
    game.autoRanked = true;
    game.roundEnder = seat;
    game.autoRankedSeats = ranked;
    finishRound(game);
    result.roundOver = true;
    result.matchOver = game.matchOver;
    result.autoRanked = true;
    result.autoRankedSeats = ranked;
}

// A pass; `leadAfterFinished(b)` names who leads after a trick whose last
// player b has gone out.
template <class G, class Lead>
daguailuzi::PlayResult pass(G& game, int seat, Lead leadAfterFinished) {
    daguailuzi::PlayResult result;
    std::string why = turnRefusal(game, seat);
    if (why.empty() && game.tableCombo.kind == kNone) why = "leadRequired";
    if (!why.empty()) {
        result.reason = why;
        return result;
    }
    ++game.passCount;
    int active = 0;
    for (const auto& s : game.seats)
        if (!s.finished) ++active;
    const bool lastActive = validSeat(game.lastPlayer, G::kSeatCount) &&
                            !game.seats[static_cast<std::size_t>(game.lastPlayer)].finished;
    const int needed = active - (lastActive ? 1 : 0);
    result.ok = true;
    if (game.passCount < needed) {
        game.turn = nextActiveSeat(game, seat);
        return result;
    }
    const int b = game.lastPlayer;
    game.tableCards.clear();
    game.tableCombo = {};
    game.lastPlayer = -1;
    game.passCount = 0;
    if (lastActive)
        game.turn = b;
    else if (validSeat(b, G::kSeatCount))
        game.turn = leadAfterFinished(b);
    else
        game.turn = nextActiveSeat(game, seat);
    result.trickCleared = true;
    result.leader = game.turn;
    return result;
}

// Reset, deal from `seat`, settle the tributes the last round calls for.
template <class G, class Tribute>
void startRound(G& game, int seat, Tribute setupTribute) {
    if (!validSeat(seat, G::kSeatCount)) seat = 0;
    resetRound(game);
    deal(game, seat);
    game.tributes = setupTribute(game);
    game.roundNumber += 1;
    game.turn = seat;
    game.roundStarter = seat;
}

template <class G, class Tribute>
G newGame(std::uint32_t seed, int startSeat, int humanSeat, Tribute setupTribute) {
    G game;
    if (!validSeat(startSeat, G::kSeatCount)) startSeat = 0;
    if (!validSeat(humanSeat, G::kSeatCount)) humanSeat = 0;
    game.level = kMinLevel;
    game.roundStarter = game.turn = startSeat;
    game.humanSeat = humanSeat;
    // No entropy here: the screen supplies a seed, and 0 is taken as 1.
    game.seed = seed == 0 ? 1u : seed;
    game.draws = 0;
    game.rng.seed(game.seed);
    startRound(game, startSeat, setupTribute);
    return game;
}

// The first finisher of the last round leads the next one.
template <class G, class Tribute>
bool nextRound(G& game, const std::optional<std::vector<int>>& presetDeck, Tribute setupTribute) {
    if (game.matchOver || !game.roundOver) return false;
    if (presetDeck && !wholeDeck(*presetDeck, G::kCardCount)) return false;
    const int starter = game.lastResult.firstSeat >= 0 ? game.lastResult.firstSeat : game.turn;
    if (presetDeck) game.presetDeck = *presetDeck;
    startRound(game, starter, setupTribute);
    return true;
}

// A level-up raises the shared level; at the top it ends the match for the
// first finisher's team.
template <class G>
void applyLevelUp(G& game, bool levelUp, int firstSeat) {
    if (levelUp) {
        if (game.level < kMaxLevel) {
            game.level += 1;
        } else {
            game.matchOver = true;
            game.winnerTeam = firstSeat % 2;
        }
    }
    game.roundOver = true;
}

// Keeps `r` (places and tributes set) as the last round's result once the
// level has moved and the match state is copied into it.
template <class G, class Result>
void closeRound(G& game, Result r) {
    r.levelBefore = game.level;
    applyLevelUp(game, r.levelUp, r.firstSeat);
    r.levelAfter = game.level;
    r.matchOver = game.matchOver;
    r.winnerTeam = game.winnerTeam;
    r.autoRanked = game.autoRanked;
    r.autoRankedSeats = game.autoRankedSeats;
    game.lastResult = std::move(r);
}

template <class G>
std::string resultKey(const G& game) {
    if (!game.matchOver) return "";
    if (game.winnerTeam == 0) return "win";
    if (game.winnerTeam == 1) return "lose";
    return "";
}

}  // namespace guailuzi::round
