/*
 * Runs the play of a round on a RoundState: it accepts or refuses a play, closes tricks and turns
 * the final points into a result. playCards checks a lead through analyzeLead and an answer
 * through checkFollow, moves the cards from hand to trick, and calls endTrick once each seat has
 * played. endTrick scores the trick and passes the turn to its winner or, when the hands are
 * empty, adds the kitty and stores makeRoundResult. legalPlay goes the other way and builds one
 * answer from the hand, using the same pattern counts that checkFollow tests.
 */
#include "games/cards/tractor/tractor_play.h"

#include <algorithm>
#include <map>

#include "games/cards/tractor/tractor_cards.h"
#include "games/cards/tractor/tractor_deal.h"

namespace tractor {

using cards::refusal;

namespace {

// Ranks the units of a failed throw: singles before pairs before tractors,
// then fewer cards, then lower power.
bool smallerThrownUnit(const PlayUnit& a, const PlayUnit& b) {
    const int ka = a.kind == Single ? 0 : (a.kind == Pair ? 1 : 2);
    const int kb = b.kind == Single ? 0 : (b.kind == Pair ? 1 : 2);
    if (ka != kb) return ka < kb;
    if (a.count != b.count) return a.count < b.count;
    return a.power < b.power;
}

bool isTrumpUnit(const PlayUnit& u) { return u.suitClass == kTrumpClass; }

}  // namespace

// Cards leave the hand only after the lead or follow check, because those checks need the hand as
// it was before the play. What goes on the table can be less than what was played when a throw
// fails; the result's throwFailed and throwInfo tell the caller so.
PlayResult playCards(RoundState& st, int seat, const Cards& played) {
    if (st.roundOver || st.phase != Playing) return refusal<PlayResult>("over");
    if (!validSeat(seat) || seat != st.turn) return refusal<PlayResult>("turn");
    if (played.empty()) return refusal<PlayResult>("empty");
    Cards& hand = st.hands[static_cast<std::size_t>(seat)];
    if (std::string problem = heldCardsProblem(hand, played); !problem.empty())
        return refusal<PlayResult>(std::move(problem));
    st.hasLastTrick = false;

    PlayResult r;
    PlayUnit unit;
    Cards onTable = played;
    if (st.trick.empty()) {
        LeadInfo lead = analyzeLead(st, seat, played);
        if (!lead.isThrow) {
            // The cards form neither one unit nor a throw within one suit class.
            if (lead.unit.kind == None) return refusal<PlayResult>("combo");
            unit = lead.unit;
        } else if (lead.throwOk) {
            unit.kind = Throw;
            unit.count = lead.cardCount;
            unit.suitClass = lead.throwSuitClass;
            unit.power = 0;
            // A throw carries the power of its strongest part; its parts are kept because
            // throwShape reads them to judge the answers.
            for (const PlayUnit& p : lead.units) unit.power = std::max(unit.power, p.power);
            unit.cards = played;
            unit.parts = lead.units;
        } else {
            // A throw that another hand can beat shrinks to its smallest unit, chosen among all
            // its units and not just the blocked ones. A pair of 4s thrown with a single king puts
            // the king down, as singles rank below pairs whatever their power. The other cards
            // stay in the hand.
            std::size_t best = 0;
            for (std::size_t i = 1; i < lead.units.size(); ++i)
                if (smallerThrownUnit(lead.units[i], lead.units[best])) best = i;
            unit = lead.units[best];
            onTable = unit.cards;
            r.throwFailed = true;
            r.throwInfoValid = true;
            // Moving lead empties it, so the unit has to be copied out first.
            r.throwInfo = std::move(lead);
        }
    } else {
        // This refers into the trick itself and must not be used after the push_back below, which
        // may move the elements.
        const PlayUnit& leadUnit = st.trick.front().unit;
        if (leadUnit.kind == None) return refusal<PlayResult>("lead");
        const FollowCheck check = checkFollow(st, hand, played, leadUnit);
        if (!check.ok) return refusal<PlayResult>(check.reason);
        // An answer may be a legal mix of cards that forms no unit; it then lies with kind None
        // and trickWinner passes over it.
        unit = analyzePlay(st, played);
    }

    removeCards(hand, onTable);
    st.trick.push_back({seat, onTable, unit});
    if (st.trick.size() >= static_cast<std::size_t>(kSeats))
        endTrick(st);
    else
        st.turn = (seat + 1) % kSeats;
    r.ok = true;
    r.unit = std::move(unit);
    return r;
}

// The tests run from general to specific: card count, cards held, suit, then shape. The shape
// tests look only at the cards of the led class, so a hand without that class passes them with any
// cards.
FollowCheck checkFollow(const RoundState& st, const Cards& hand, const Cards& played, const PlayUnit& lead) {
    if (static_cast<int>(played.size()) != lead.count) return refusal<FollowCheck>("count");
    if (std::string problem = heldCardsProblem(hand, played); !problem.empty())
        return refusal<FollowCheck>(std::move(problem));
    const Cards held = cardsOfClass(st, hand, lead.suitClass);
    // With four cards led and three of the class in hand, all three must be played and the fourth
    // is free.
    const int need = std::min(lead.count, static_cast<int>(held.size()));
    if (static_cast<int>(cardsOfClass(st, played, lead.suitClass).size()) < need) return refusal<FollowCheck>("suit");
    if (lead.kind == Throw) {
        if (!followsThrow(st, hand, played, lead)) return refusal<FollowCheck>("throw");
    } else if (lead.kind == Pair) {
        if (!listPairs(held).empty() && countPairs(st, played, lead.suitClass) < 1) return refusal<FollowCheck>("pair");
    } else if (lead.kind == Tractor) {
        // A hand that can show a tractor of the led length must answer with one, though not a
        // higher one.
        if (!listTractors(st, held, lead.count).empty()) {
            const PlayUnit u = analyzePlay(st, played);
            if (u.kind != Tractor || u.count != lead.count || u.suitClass != lead.suitClass)
                return refusal<FollowCheck>("tractor");
        } else {
            // Without such a tractor, pairs are owed as far as they go. Against a four-card
            // tractor, a hand with pairs of 3 and 9 in the class must play both, and a hand with
            // one pair must play that one.
            const int pairsHeld = static_cast<int>(listPairs(held).size());
            if (countPairs(st, played, lead.suitClass) < std::min(pairsHeld, lead.count / 2))
                return refusal<FollowCheck>("pair");
        }
    }
    FollowCheck c;
    c.ok = true;
    return c;
}

bool followsThrow(const RoundState& st, const Cards& hand, const Cards& played, const PlayUnit& lead) {
    const Cards held = cardsOfClass(st, hand, lead.suitClass);
    const Cards shown = cardsOfClass(st, played, lead.suitClass);
    const ThrowShape wanted = throwShape(lead);
    // Tractors count longest first and no card serves two of them, in the
    // hand as in the answer; a tractor shown for one length is not shown
    // again for a shorter one.
    const std::map<int, int> available = countTractorsByLength(st, held, lead.suitClass, wanted.tractors);
    const std::map<int, int> answered = countTractorsByLength(st, shown, lead.suitClass, wanted.tractors);
    // Both maps were built from the same wanted lengths, so at() finds every key. A throw of
    // singles and pairs has no lengths and leaves only the pair test.
    for (const auto& [count, n] : available)
        if (answered.at(count) < n) return false;
    // If the throw asks for three pairs and the hand holds two, two are enough.
    const int pairsHeld = static_cast<int>(listPairs(held).size());
    return static_cast<int>(listPairs(shown).size()) >= std::min(pairsHeld, wanted.pairs);
}

// Walks the plays in order, keeping the best so far. A challenger needs the same kind and card
// count; within one class it needs higher power, so on a tie the earlier play stays ahead. A trump
// unit beats a plain one, and a plain suit other than the one in front never wins: a pair of
// hearts loses to a trump pair, not to a pair of clubs.
TrickWinner trickWinner(const RoundState& st) {
    TrickWinner w;
    if (st.trick.empty()) return w;
    w.unit = st.trick.front().unit;
    w.valid = w.unit.kind != None;
    for (std::size_t i = 1; i < st.trick.size(); ++i) {
        const PlayUnit& u = st.trick[i].unit;
        if (u.kind == None) continue;
        // If the lead has no unit, the first play that does becomes the one to beat.
        if (w.valid) {
            if (u.kind != w.unit.kind || u.count != w.unit.count) continue;
            if (isTrumpUnit(u) == isTrumpUnit(w.unit)) {
                if (u.suitClass != w.unit.suitClass || u.power <= w.unit.power) continue;
            } else if (!isTrumpUnit(u)) {
                continue;
            }
        }
        w.index = static_cast<int>(i);
        w.valid = true;
        w.unit = u;
    }
    return w;
}

// Must run with the full trick still in place, and it reads the hands after the last cards have
// been removed from them.
void endTrick(RoundState& st) {
    if (st.trick.empty()) return;
    const bool throwLead = st.trick.front().unit.kind == Throw;
    // A throw on the table was already tested against the other hands when it was led, so its
    // leader takes the trick without a comparison.
    const TrickWinner w = throwLead ? TrickWinner{0, true, st.trick.front().unit} : trickWinner(st);
    const TrickPlay& winning = st.trick[static_cast<std::size_t>(w.index)];
    const int winner = winning.seat;
    // Seat and kind are copied because winning refers into the trick, which is cleared below.
    const int winningKind = winning.unit.kind;
    int points = 0;
    for (const TrickPlay& p : st.trick) points += sumPoints(p.cards);
    const int dealer = validSeat(st.dealer) ? st.dealer : 0;
    const int attackers = 1 - teamOf(dealer);
    const bool attackersWon = teamOf(winner) == attackers;
    // Only points taken by the attackers are added; a trick won by the dealer's side adds nothing
    // to either total.
    if (attackersWon) st.teamPoints[static_cast<std::size_t>(attackers)] += points;
    ++st.tricksPlayed;
    st.lastTrick = st.trick;
    st.lastTrickWinner = winner;
    st.lastTrickWinnerTeam = teamOf(winner);
    st.lastTrickPoints = points;
    st.hasLastTrick = true;
    st.trick.clear();
    const bool handsEmpty =
        std::all_of(st.hands.begin(), st.hands.end(), [](const Cards& h) { return h.empty(); });
    if (!handsEmpty) {
        st.turn = st.leader = winner;
        return;
    }
    // A single or a throw doubles the kitty, a pair counts it four times and a tractor eight. With
    // 15 points buried, attackers who win the last trick with a pair gain 60.
    const int multiplier = winningKind == Pair ? 4 : (winningKind == Tractor ? 8 : 2);
    st.kittyPoints = sumPoints(st.kitty);
    st.kittyMultiplier = multiplier;
    st.lastTrickKind = winningKind;
    st.kittyScored = true;
    st.attackersWonLastTrick = attackersWon;
    st.kittyBonus = attackersWon ? multiplier * st.kittyPoints : 0;
    st.teamPoints[static_cast<std::size_t>(attackers)] += st.kittyBonus;
    st.roundOver = true;
    st.phase = Over;
    // The result reads teamPoints and kittyBonus, so it has to be made after the kitty is added.
    st.result = makeRoundResult(st);
    st.hasResult = true;
}

// With 200 points in all, the bands are 40 wide from a base of 80. Defenders who held rise 3
// levels at 0 points, 2 at 35 and 1 at 75; attackers rise 0 at 80, 1 at 120 and 2 at 165.
int levelStepsFor(int p, bool held, int total) {
    // A pack of fewer than five points still counts in steps of one.
    const int fifth = std::max(1, total / 5);
    const int twoFifths = 2 * total / 5;
    if (held) {
        if (p < 1) return 3;
        if (p < fifth) return 2;
        if (p < twoFifths) return 1;
        return 0;
    }
    if (p < twoFifths) return 0;
    return (p - twoFifths) / fifth;
}

// Repeats the bands of levelStepsFor for the held case, so a change to one has to be made in the
// other, or the grade will not match the steps.
std::string gradeKey(int p, bool held, int total) {
    const int fifth = std::max(1, total / 5);
    const int twoFifths = 2 * total / 5;
    if (held) {
        if (p < 1) return "poker.tractor.grade.bigLight";
        if (p < fifth) return "poker.tractor.grade.smallLight";
        if (p < twoFifths) return "poker.tractor.grade.upOne";
        return "poker.tractor.grade.keepDealer";
    }
    return levelStepsFor(p, held, total) >= 1 ? "poker.tractor.grade.attackerUp"
                                              : "poker.tractor.grade.attackerNoUp";
}

// Works out the outcome from the final attacker points, without changing the state. Level fields
// follow the winning team, so the from and to levels are the attackers' when the defenders failed.
RoundResult makeRoundResult(const RoundState& st) {
    RoundResult r;
    const int d = validSeat(st.dealer) ? st.dealer : 0;
    const int D = teamOf(d);
    const int A = 1 - D;
    const int P = st.teamPoints[static_cast<std::size_t>(A)];
    r.fixedLevel = st.fixedLevel;
    r.requestLevel = st.requestLevel;
    r.levelRank = st.levelRank;
    r.levelIndex = st.levelIndex;
    r.levelName = rankName(st.levelRank);
    r.teamPoints = st.teamPoints;
    r.attackerPoints = P;
    r.dealer = d;
    r.dealerTeam = D;
    r.attackerTeam = A;
    // Reaching the target exactly already counts as a win for the attackers.
    r.defendersHeld = P < st.attackerTarget;
    // The deal passes to the next seat when the attackers won and to the one after it when the
    // defenders held, so it lands two seats on from the dealer.
    r.nextDealer = (d + 1 + (r.defendersHeld ? 1 : 0)) % kSeats;
    r.attackerTarget = st.attackerTarget;
    r.kittyBonus = st.kittyBonus;
    r.winnerTeam = r.defendersHeld ? D : A;
    r.playerTeamWon = r.winnerTeam == 0;
    r.levelSteps = levelStepsFor(P, r.defendersHeld, st.totalPoints);
    r.gradeKey = gradeKey(P, r.defendersHeld, st.totalPoints);
    r.fromLevelIndex =
        clampLevel(st.hasTeamLevels ? st.teamLevel[static_cast<std::size_t>(r.winnerTeam)] : st.levelIndex);
    // Steps past the ace are lost: one level below it, a gain of 3 still ends on the ace.
    r.newLevelIndex = r.toLevelIndex = std::min(r.fromLevelIndex + r.levelSteps, kAceLevel);
    r.newLevelName = rankName(levelRankAt(r.newLevelIndex));
    r.maxLevelIndex = kAceLevel;
    r.levelsToAce = std::max(0, kAceLevel - r.newLevelIndex);
    if (st.hasTeamLevels) {
        r.hasTeamLevels = true;
        r.teamLevelBefore = st.teamLevel;
        r.teamLevelAfter = st.teamLevel;
        if (r.levelSteps > 0) r.teamLevelAfter[static_cast<std::size_t>(r.winnerTeam)] = r.newLevelIndex;
        for (std::size_t t = 0; t < 2; ++t) {
            r.teamLevelAfter[t] = clampLevel(r.teamLevelAfter[t]);
            r.teamLevelNameBefore[t] = rankName(levelRankAt(r.teamLevelBefore[t]));
            r.teamLevelNameAfter[t] = rankName(levelRankAt(r.teamLevelAfter[t]));
        }
    }
    if (!st.fixedLevel) {
        // Reaching the ace does not end the match; the dealer's team must hold a round it began at
        // that level. A fixed-level round never sets this.
        r.matchOver = r.defendersHeld && r.fromLevelIndex == kAceLevel;
        r.matchWinnerTeam = r.matchOver ? D : -1;
    }
    return r;
}

namespace {

bool weakerCard(const RoundState& st, CardId a, CardId b) { return weakestFirstLess(st, a, b); }

Cards weakestOrder(const RoundState& st, Cards ids) {
    std::stable_sort(ids.begin(), ids.end(), [&](CardId a, CardId b) { return weakerCard(st, a, b); });
    return ids;
}

void appendCards(Cards& to, const Cards& from) { to.insert(to.end(), from.begin(), from.end()); }

// Adds pairs of `pool` (lowest first) until `played` holds `want` pairs of the class.
void addPairsUntil(const RoundState& st, Cards& played, Cards& pool, int cls, int want) {
    // Pairs already in played count towards the goal, including those inside tractors. The pool
    // shrinks with each pair added, so the loop ends even if the goal is out of reach.
    while (countPairs(st, played, cls) < want) {
        std::vector<Cards> pairs = listPairs(pool);
        if (pairs.empty()) return;
        std::stable_sort(pairs.begin(), pairs.end(),
                         [&](const Cards& a, const Cards& b) { return leadCardLess(st, a, b); });
        appendCards(played, pairs.front());
        removeCards(pool, pairs.front());
    }
}

}  // namespace

// Builds the answer in the order of what is owed: tractors, pairs, other cards of the led class,
// then anything else. It returns an empty set when the seat cannot act, and a single weakest card
// when it leads.
Cards legalPlay(const RoundState& st, int seat) {
    if (st.roundOver || st.phase != Playing || !validSeat(seat) || seat != st.turn) return {};
    const Cards& hand = st.hands[static_cast<std::size_t>(seat)];
    if (hand.empty()) return {};
    if (st.trick.empty()) return {weakestOrder(st, hand).front()};
    const PlayUnit& lead = st.trick.front().unit;
    if (lead.kind == None) return {};
    const int cls = lead.suitClass;
    Cards pool = cardsOfClass(st, hand, cls);
    Cards played;
    if (lead.kind == Tractor) {
        const std::vector<Cards> tractors = listTractors(st, pool, lead.count);
        // A window of the led length already has the full card count, so nothing needs filling up.
        if (!tractors.empty()) return tractors.front();
        addPairsUntil(st, played, pool, cls, std::min(static_cast<int>(listPairs(pool).size()), lead.count / 2));
    } else if (lead.kind == Pair) {
        addPairsUntil(st, played, pool, cls, std::min(1, static_cast<int>(listPairs(pool).size())));
    } else if (lead.kind == Throw) {
        // Each tractor the throw shows, as many as the hand can give (longest
        // first, each from the lowest window), then pairs until the answer
        // holds as many as the throw (its tractors' pairs included).
        const ThrowShape wanted = throwShape(lead);
        const std::map<int, int> available = countTractorsByLength(st, pool, cls, wanted.tractors);
        for (auto it = available.rbegin(); it != available.rend(); ++it) {
            for (int n = 0; n < it->second; ++n) {
                // Searching the same pool in the same order as the count above finds the same
                // windows again.
                const std::vector<Cards> found = listTractors(st, pool, it->first);
                if (found.empty()) break;
                appendCards(played, found.front());
                removeCards(pool, found.front());
            }
        }
        // Counted from the whole hand, because the pool has by now lost the pairs that went into
        // tractors, while addPairsUntil counts them in played.
        const int pairsHeld = static_cast<int>(listPairs(cardsOfClass(st, hand, cls)).size());
        addPairsUntil(st, played, pool, cls, std::min(wanted.pairs, pairsHeld));
    }
    // What is left of the class goes down before other suits, weakest first, which meets the suit
    // rule of checkFollow.
    for (CardId id : weakestOrder(st, pool)) {
        if (static_cast<int>(played.size()) >= lead.count) break;
        played.push_back(id);
    }
    Cards others = hand;
    removeCards(others, played);
    removeCards(others, cardsOfClass(st, hand, cls));
    // Other suits are reached only when the class has run out: a pair of hearts led to a hand with
    // one heart gets that heart and the weakest card from elsewhere.
    for (CardId id : weakestOrder(st, others)) {
        if (static_cast<int>(played.size()) >= lead.count) break;
        played.push_back(id);
    }
    return played;
}

}  // namespace tractor
