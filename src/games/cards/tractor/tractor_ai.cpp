/*
 * Picks declarations and plays for a computer seat from a RoundState it only reads. aiChoosePlay
 * is the entry for plays: it asks aiLead or aiFollow, then swaps an answer the rules refuse for
 * legalPlay. aiFollow sets a mode from the tier and from who is winning the trick, and
 * aiFollowUnit or aiFollowThrow builds the cards for it, with aiRuff trying trumps when the led
 * suit is missing. Candidates are ranked by the comparators of tractor_cards, whose last tie-break
 * is the card ids, so the choice doesn't depend on how the groups were listed.
 */
#include "games/cards/tractor/tractor_ai.h"

#include <algorithm>

#include "games/cards/tractor/tractor_cards.h"
#include "games/cards/tractor/tractor_deal.h"
#include "games/cards/tractor/tractor_patterns.h"

namespace tractor {

namespace {

using GroupLess = bool (*)(const RoundState&, const Cards&, const Cards&);

// Returns the group that sorts first under less, or an empty play when there are none. Callers
// read the empty result as "nothing found" and go on to their next idea.
Cards firstGroup(const RoundState& st, std::vector<Cards> groups, GroupLess less) {
    if (groups.empty()) return {};
    return *std::min_element(groups.begin(), groups.end(),
                             [&](const Cards& a, const Cards& b) { return less(st, a, b); });
}

// Like firstGroup, but the comparator also takes the points mode, and the tractors flag says which
// of the two orders fits the groups.
Cards firstCandidate(const RoundState& st, bool points, const std::vector<Cards>& groups, bool tractors) {
    if (groups.empty()) return {};
    return *std::min_element(groups.begin(), groups.end(), [&](const Cards& a, const Cards& b) {
        return tractors ? tractorCandidateLess(st, points, a, b) : pairCandidateLess(st, points, a, b);
    });
}

// Works on its own copy, so the caller's hand keeps its order.
Cards sortedBy(const RoundState& st, Cards ids, bool pointsFirst) {
    std::stable_sort(ids.begin(), ids.end(), [&](CardId a, CardId b) {
        return pointsFirst ? pointsFirstLess(st, a, b) : weakestFirstLess(st, a, b);
    });
    return ids;
}

// Gives fewer than n cards when ids is shorter, and none for a negative n; callers that need an
// exact count have to fill up or check.
Cards takeFirst(Cards ids, int n) {
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < ids.size()) ids.resize(static_cast<std::size_t>(n));
    return ids;
}

// Appends cards of `from` not yet in `play`, in the mode's order, up to `count`.
void fillFrom(const RoundState& st, Cards& play, const Cards& from, bool pointsFirst, int count) {
    // Cards already in play are skipped, so callers may pass a whole suit that still contains
    // them. With count 4, two cards in play and five in from including those two, the best two of
    // the other three are added.
    for (CardId id : sortedBy(st, from, pointsFirst)) {
        if (static_cast<int>(play.size()) >= count) return;
        if (!handHolds(play, id)) play.push_back(id);
    }
}

// A negative team means no team, so two such seats don't count as partners.
bool sameTeam(int a, int b) { return teamOf(a) >= 0 && teamOf(a) == teamOf(b); }

// Whether the play is one the engine takes from this seat now.
bool accepted(const RoundState& st, int seat, const Cards& play) {
    if (play.empty()) return false;
    const Cards& hand = st.hands[static_cast<std::size_t>(seat)];
    // An id given twice would pass the holding test below both times, so repeats are ruled out
    // first.
    if (!allDistinct(play)) return false;
    for (CardId id : play)
        if (!handHolds(hand, id)) return false;
    if (st.trick.empty()) {
        const LeadInfo info = analyzeLead(st, seat, play);
        // A lead passes either as a throw or as one recognised unit; any other mix of cards has
        // kind None and fails.
        return info.isThrow || info.unit.kind != None;
    }
    const PlayUnit& lead = st.trick.front().unit;
    return lead.kind != None && checkFollow(st, hand, play, lead).ok;
}

}  // namespace

// Only units of the same kind and size compare. A trump unit beats a plain one whatever the
// powers, two different plain suits don't beat each other, and within a class the power must be
// strictly higher, so an equal unit played later doesn't take the trick.
bool unitBeats(const PlayUnit& a, const PlayUnit& b) {
    if (a.kind == None || b.kind == None || a.kind != b.kind || a.count != b.count) return false;
    const bool ta = a.suitClass == kTrumpClass;
    const bool tb = b.suitClass == kTrumpClass;
    if (ta != tb) return ta;
    if (a.suitClass == b.suitClass) return a.power > b.power;
    return false;
}

// Most points first, and the stronger card first among equal points.
Cards topPointCards(const RoundState& st, const Cards& ids, int n) { return takeFirst(sortedBy(st, ids, true), n); }
Cards lowestCards(const RoundState& st, const Cards& ids, int n) { return takeFirst(sortedBy(st, ids, false), n); }

// Returns false and leaves out untouched when the seat has nothing to declare or prefers to wait.
bool aiChooseDeclaration(const RoundState& st, int seat, Declaration& out) {
    if (st.phase != Drawing || !validSeat(seat)) return false;
    std::vector<Declaration> options = declarationOptions(st, seat);
    if (options.empty()) return false;
    if (st.hasDeclaration) {
        // Over its own side's declaration the seat shows its strongest option. Over the opponents'
        // it spends as little as it can: the weakest suit pair, or else the weakest option of any
        // sort.
        if (sameTeam(seat, st.declaration.seat)) {
            std::stable_sort(options.begin(), options.end(), declarationStrongerFirst);
            out = options.front();
            return true;
        }
        std::stable_sort(options.begin(), options.end(), declarationWeakerFirst);
        // The list is sorted weakest first, so the first suit pair found is also the weakest one.
        auto suitPair = std::find_if(options.begin(), options.end(),
                                     [](const Declaration& d) { return d.noTrump == 0 && d.isPair; });
        out = suitPair != options.end() ? *suitPair : options.front();
        return true;
    }
    // With nothing declared yet the seat holds back until six cards are counted as drawn, so that
    // the suit lengths below mean something.
    if (st.drawnCount < 6) return false;
    std::vector<Declaration> jokers;
    for (const Declaration& d : options)
        if (d.noTrump) jokers.push_back(d);
    std::stable_sort(jokers.begin(), jokers.end(), declarationStrongerFirst);
    const Cards& hand = st.hands[static_cast<std::size_t>(seat)];
    // Points into options, which must not be sorted or changed from here on.
    const Declaration* bestSuit = nullptr;
    int bestScore = 0;
    int mostCards = 0;
    for (const Declaration& d : options) {
        if (d.noTrump) continue;
        // Counts only ordinary cards of the suit. Jokers and level cards are trumps whatever suit
        // is named, so they say nothing in favour of this one.
        const int held = static_cast<int>(std::count_if(hand.begin(), hand.end(), [&](CardId id) {
            return !isJoker(id) && rankClass(id) != st.levelRank && suitOf(id) == d.suit;
        }));
        // Length weighs ten times as much as strength: strength 1 with six cards scores 61 and
        // beats strength 2 with five, which scores 52. On equal scores the earlier option stays.
        const int score = d.strength + 10 * held;
        if (!bestSuit || score > bestScore) {
            bestSuit = &d;
            bestScore = score;
        }
        mostCards = std::max(mostCards, held);
    }
    // No suit on offer has more than three ordinary cards, so naming one would gain little and the
    // strongest joker declaration is taken instead.
    if (!jokers.empty() && mostCards <= 3) {
        out = jokers.front();
        return true;
    }
    if (bestSuit) {
        out = *bestSuit;
        return true;
    }
    if (!jokers.empty()) {
        out = jokers.front();
        return true;
    }
    return false;
}

// Leads from the plain cards and touches trumps only when the hand has nothing else. Below tier 2
// it leads the weakest single card; from tier 2 it prefers a tractor, then a pair.
Cards aiLead(const RoundState& st, int seat, int tier) {
    if (!validSeat(seat)) return {};
    const Cards& hand = st.hands[static_cast<std::size_t>(seat)];
    if (hand.empty()) return {};
    Cards pool;
    for (CardId id : hand)
        if (!isTrump(st, id)) pool.push_back(id);
    if (pool.empty()) pool = hand;
    if (tier >= 2) {
        std::vector<Cards> tractors;
        // All three lengths go into one list, and topRankLess then compares the highest rank, not
        // the length. A four-card tractor up to 6 is therefore led before an eight-card one up to
        // 10.
        for (int n : {8, 6, 4})
            for (Cards& t : listTractors(st, pool, n)) tractors.push_back(std::move(t));
        if (!tractors.empty()) return firstGroup(st, tractors, topRankLess);
        std::vector<Cards> pairs = listPairs(pool);
        if (!pairs.empty()) return firstGroup(st, pairs, leadCardLess);
    }
    return lowestCards(st, pool, 1);
}

// Finds the cheapest trump unit that takes the trick: it lists the trump groups of the lead's
// shape, keeps those that beat the current winner and returns the one with the lowest top power.
// The result is empty when none wins, and for a throw, which isn't ruffed here.
Cards aiRuff(const RoundState& st, const Cards& hand, const PlayUnit& lead, const PlayUnit& winner) {
    Cards trumps = cardsOfClass(st, hand, kTrumpClass);
    if (trumps.empty()) return {};
    std::vector<Cards> candidates;
    if (lead.kind == Single) {
        for (CardId id : trumps) candidates.push_back({id});
    } else if (lead.kind == Pair) {
        candidates = listPairs(trumps);
    } else if (lead.kind == Tractor) {
        candidates = listTractors(st, trumps, lead.count);
    } else {
        return {};
    }
    std::vector<Cards> winning;
    for (const Cards& c : candidates)
        if (static_cast<int>(c.size()) == lead.count && unitBeats(analyzePlay(st, c), winner)) winning.push_back(c);
    return firstGroup(st, winning, topPowerLess);
}

// Builds a play of lead.count cards in stages: a unit of the lead's shape, then other cards of the
// led class, then anything else. In beat mode it falls back to an ordinary follow when nothing
// wins, so the caller must test whether the result really beats.
Cards aiFollowUnit(const RoundState& st, int seat, const PlayUnit& lead, const std::string& mode) {
    if (lead.kind == Throw) return aiFollowThrow(st, seat, lead, mode);
    if (!validSeat(seat)) return {};
    const Cards& hand = st.hands[static_cast<std::size_t>(seat)];
    const bool pointsFirst = mode == "points";
    Cards same, other;
    for (CardId id : hand) (suitClass(st, id) == lead.suitClass ? same : other).push_back(id);
    const TrickWinner w = trickWinner(st);
    const bool beating = mode == "beat" && w.valid;
    // Ruffing needs a hand with no card of the led class. Even one such card has to be followed
    // with, and then the normal path below applies.
    if (beating && same.empty() && lead.suitClass != kTrumpClass) {
        Cards ruff = aiRuff(st, hand, lead, w.unit);
        if (!ruff.empty()) return ruff;
    }
    Cards play;
    if (lead.kind == Single) {
        if (beating) {
            Cards winners;
            for (CardId id : same)
                if (unitBeats(analyzePlay(st, {id}), w.unit)) winners.push_back(id);
            // Takes the weakest of the winning cards, to keep the stronger ones.
            play = lowestCards(st, winners, 1);
        }
        if (play.empty()) play = takeFirst(sortedBy(st, same, pointsFirst), 1);
    } else if (lead.kind == Pair) {
        const std::vector<Cards> pairs = listPairs(same);
        if (beating) {
            std::vector<Cards> winners;
            for (const Cards& p : pairs)
                if (unitBeats(analyzePlay(st, p), w.unit)) winners.push_back(p);
            play = firstGroup(st, winners, leadCardLess);
        }
        if (play.empty()) play = firstCandidate(st, pointsFirst, pairs, false);
        // Without a pair this adds up to two loose cards of the led class; with one, play is
        // already full and nothing happens.
        fillFrom(st, play, same, pointsFirst, lead.count);
    } else if (lead.kind == Tractor) {
        const std::vector<Cards> tractors = listTractors(st, same, lead.count);
        if (beating) {
            std::vector<Cards> winners;
            for (const Cards& t : tractors)
                if (unitBeats(analyzePlay(st, t), w.unit)) winners.push_back(t);
            play = firstGroup(st, winners, topRankLess);
        }
        if (play.empty()) play = firstGroup(st, tractors, topRankLess);
        // With no tractor of the full length, pairs go in before loose cards. For a lead of four
        // and pairs of 3, 9 and king, the 3s and 9s are played and the kings stay because no room
        // is left.
        if (static_cast<int>(play.size()) < lead.count) {
            Cards rest = same;
            removeCards(rest, play);
            std::vector<Cards> pairs = listPairs(rest);
            std::stable_sort(pairs.begin(), pairs.end(),
                             [&](const Cards& a, const Cards& b) { return leadCardLess(st, a, b); });
            for (const Cards& p : pairs)
                if (static_cast<int>(play.size()) + 2 <= lead.count) play.insert(play.end(), p.begin(), p.end());
        }
        fillFrom(st, play, same, pointsFirst, lead.count);
    }
    // Reached with room left only if the led class ran out. Weakest first also puts trumps last,
    // since their power lies above that of every plain card.
    fillFrom(st, play, other, pointsFirst, lead.count);
    return play;
}

// Answers a throw by matching its pairs and tractors one at a time from the led class, then
// filling up. There is no attempt to win here: any mode other than "points" plays low.
Cards aiFollowThrow(const RoundState& st, int seat, const PlayUnit& lead, const std::string& mode) {
    if (!validSeat(seat)) return {};
    const Cards& hand = st.hands[static_cast<std::size_t>(seat)];
    const bool pointsFirst = mode == "points";
    Cards same, other;
    for (CardId id : hand) (suitClass(st, id) == lead.suitClass ? same : other).push_back(id);
    std::vector<PlayUnit> parts;
    // Singles need no matching, because the fill below supplies loose cards.
    for (const PlayUnit& p : lead.parts)
        if (p.kind != Single) parts.push_back(p);
    // Larger parts come first, since a pair matched early could break up the only tractor that
    // fits.
    std::stable_sort(parts.begin(), parts.end(), leadUnitLess);
    Cards play;
    for (const PlayUnit& p : parts) {
        // Skips a part that would push the play past the size of the throw.
        if (lead.count < static_cast<int>(play.size()) + p.count) continue;
        std::vector<Cards> fits;
        if (p.kind == Pair)
            fits = listPairs(same);
        else if (p.kind == Tractor)
            fits = listTractors(st, same, p.count);
        const Cards pick = firstCandidate(st, pointsFirst, fits, p.kind == Tractor);
        if (pick.empty()) continue;
        play.insert(play.end(), pick.begin(), pick.end());
        // Cards used for one part must not be offered again for the next.
        removeCards(same, pick);
    }
    fillFrom(st, play, same, pointsFirst, lead.count);
    fillFrom(st, play, other, pointsFirst, lead.count);
    // Matching the throw part by part can use up a run the rules still
    // count; then the engine's own construction answers.
    if (static_cast<int>(play.size()) == lead.count && checkFollow(st, hand, play, lead).ok) return play;
    Cards legal = legalPlay(st, seat);
    return legal.empty() ? play : legal;
}

Cards aiFollow(const RoundState& st, int seat, int tier) {
    if (st.trick.empty() || !validSeat(seat)) return {};
    const PlayUnit lead = st.trick.front().unit;
    if (lead.kind == None) return {};
    // For a throw the question is whether the partner led it, not who is winning now.
    if (lead.kind == Throw)
        return aiFollowThrow(st, seat, lead, tier >= 2 && sameTeam(st.trick.front().seat, seat) ? "points" : "low");
    // The lowest tier ignores the state of the trick and follows with its low cards.
    if (tier <= 1) return aiFollowUnit(st, seat, lead, "low");
    const TrickWinner w = trickWinner(st);
    if (w.valid && sameTeam(st.trick[static_cast<std::size_t>(w.index)].seat, seat))
        return aiFollowUnit(st, seat, lead, "points");
    // The attempt may come back as a plain follow, so it is tested against the winner. If it
    // doesn't win, a fresh low play is built, so that nothing chosen for winning is wasted.
    const Cards beat = aiFollowUnit(st, seat, lead, "beat");
    if (w.valid && unitBeats(analyzePlay(st, beat), w.unit)) return beat;
    return aiFollowUnit(st, seat, lead, "low");
}

Cards aiChoosePlay(const RoundState& st, int seat, int tier) {
    if (!validSeat(seat)) return {};
    Cards play = st.trick.empty() ? aiLead(st, seat, tier) : aiFollow(st, seat, tier);
    // The check runs only when it is this seat's turn in the Playing phase. At other times, for
    // example when asked ahead of the turn, the heuristic answer is returned unchecked.
    if (st.phase == Playing && seat == st.turn && !accepted(st, seat, play)) return legalPlay(st, seat);
    return play;
}

}  // namespace tractor
