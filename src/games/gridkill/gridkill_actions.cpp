// The player's actions (seat 0) and the card use and prompt answers that
// every seat's decisions end in. An action checks everything before the
// first card moves, so a refusal leaves the battle exactly as it was.
#include <algorithm>

#include "games/gridkill/gridkill_ai.h"
#include "games/gridkill/gridkill_game.h"

namespace gridkill {
namespace {

// The player must act on an open prompt of this kind (empty: any kind).
bool playerPrompt(const Game& g, const char* kind = nullptr) {
    // Closing a prompt clears hasPending but leaves the old record in g.pending, so its actor and
    // kind count only after the flag has been checked.
    if (g.over || !g.hasPending || g.pending.actor != 0) return false;
    return !kind || g.pending.kind == kind;
}

bool inHand(const Game& g, int id) {
    const std::vector<Card>& hand = g.players[0].hand;
    return std::any_of(hand.begin(), hand.end(), [id](const Card& c) { return c.id == id; });
}

// Distinct ids, every one in the player's hand.
bool handCards(const Game& g, const std::vector<int>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!inHand(g, ids[i])) return false;
        // Looks for ids[i] among the ids before it: for {7, 7} the second pass finds 7 at position
        // 0 and refuses. Without this, one card could pay for two, because discardFromHand skips
        // an id that has already left the hand.
        if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), ids[i]) !=
            ids.begin() + static_cast<std::ptrdiff_t>(i))
            return false;
    }
    return true;
}

// The listed cards leave the player's hand, in list order, for the discard pile.
void discardFromHand(Game& g, const std::vector<int>& ids) {
    for (int id : ids) {
        Card c;
        if (removeCard(g.players[0].hand, id, &c)) g.discardPile.push_back(std::move(c));
    }
}

// Common tail of the player's actions. With autoRun false the queued ops and the next phase stay
// untouched until autoContinue is called.
bool done(Game& g, bool autoRun) {
    if (autoRun) autoContinue(g);
    return true;
}

}  // namespace

// ---- the player's actions ----

bool playCard(Game& g, int cardId, int target, const std::optional<Pick>& pick, bool autoRun) {
    if (!playerPrompt(g, "play")) return false;
    const std::vector<Card>& hand = g.players[0].hand;
    const auto it = std::find_if(hand.rbegin(), hand.rend(), [cardId](const Card& c) { return c.id == cardId; });
    if (it == hand.rend()) return false;
    // A copy, because useCard erases the card from the same hand that `it` points into.
    const Card card = *it;
    if (!canPlay(g, 0, card) || !acceptsTarget(g, 0, card, target)) return false;
    // The prompt has to be closed before the battle runs on: autoContinue returns at once while a
    // prompt for seat 0 is open.
    g.hasPending = false;
    useCard(g, 0, card, target, pick);
    return done(g, autoRun);
}

bool playTwoAsSha(Game& g, const std::vector<int>& ids, int target, bool autoRun) {
    if (!playerPrompt(g, "play") || !canUseZhangba(g, 0) || ids.size() != 2) return false;
    // The virtual sha stands in for the two cards, so the attack gets the same target rules as a
    // sha, and the target is checked before any card is given up.
    const std::vector<int> targets = validTargets(g, 0, virtualSha());
    if (std::find(targets.begin(), targets.end(), target) == targets.end()) return false;
    if (!handCards(g, ids)) return false;
    discardFromHand(g, ids);
    // Counts as a use of sha, just as useCard counts a real one.
    ++g.players[0].shaUsed;
    logEvent(g, "zhangba", 0, target);
    g.hasPending = false;
    Op o;
    o.kind = "shans";
    o.actor = 0;
    o.target = target;
    // The two paid cards are already in the discard pile. The op carries a card without a deck id,
    // so discardCard later adds nothing for it.
    o.card = virtualSha();
    o.virtualSha = true;
    pushOp(g, o);
    return done(g, autoRun);
}

bool endPlay(Game& g, bool autoRun) {
    if (!playerPrompt(g, "play")) return false;
    g.hasPending = false;
    g.phase = "discard";
    return done(g, autoRun);
}

bool discardCards(Game& g, const std::vector<int>& ids, bool autoRun) {
    if (!playerPrompt(g, "discard")) return false;
    // The number of cards has to match the prompt exactly; one too many is refused like one too
    // few.
    if (static_cast<int>(ids.size()) != g.pending.count || !handCards(g, ids)) return false;
    discardFromHand(g, ids);
    logEvent(g, "discard", 0, static_cast<int>(ids.size()));
    g.hasPending = false;
    g.phase = "end";
    return done(g, autoRun);
}

bool respondCard(Game& g, int cardId, bool autoRun) {
    // Play and discard prompts have their own actions. They must be kept out here because
    // wantedKind would answer "shan" for them.
    if (!playerPrompt(g) || g.pending.kind == "play" || g.pending.kind == "discard") return false;
    const Prompt q = g.pending;
    Card card;
    // A negative id means declining: nothing leaves the hand and answerPrompt gets a blank card
    // with hasCard false.
    const bool given = cardId >= 0;
    if (given) {
        const std::vector<Card>& hand = g.players[0].hand;
        const auto it = std::find_if(hand.begin(), hand.end(), [cardId](const Card& c) { return c.id == cardId; });
        // Only a card of the kind asked for answers the prompt.
        if (it == hand.end() || it->kind != wantedKind(q.kind)) return false;
        // From here until answerPrompt puts it on the discard pile, the card exists only in this
        // local variable.
        removeCard(g.players[0].hand, cardId, &card);
    }
    g.hasPending = false;
    answerPrompt(g, q, card, given);
    return done(g, autoRun);
}

bool respondZhangba(Game& g, const std::vector<int>& ids, bool autoRun) {
    if (!playerPrompt(g, "sha") || !hasZhangba(g, 0) || ids.size() != 2 || !handCards(g, ids)) return false;
    const Prompt q = g.pending;
    discardFromHand(g, ids);
    logEvent(g, "zhangba", 0, q.source);
    g.hasPending = false;
    // The pair counts as the sha asked for, so the battle goes on as after a real one. Being an
    // answer and not an attack of the turn, it leaves shaUsed alone.
    resumeAfterSha(g, q, 0);
    return done(g, autoRun);
}

bool useBagua(Game& g, bool autoRun) {
    if (!playerPrompt(g, "shan") || !g.pending.canBagua) return false;
    Prompt q = g.pending;
    g.hasPending = false;
    // A successful judgement replaces the shan: the attack ends without damage, and a sha's own
    // card goes to the discard pile.
    if (baguaJudge(g, 0)) {
        if (q.forSha) discardCard(g, q.card);
    } else if (!cardsOfKind(g, 0, "shan").empty()) {
        // The judgement failed but a shan is in hand, so the same prompt opens again without the
        // bagua. autoContinue then stops at once and waits for the player.
        q.canBagua = false;
        setPending(g, q);
    } else {
        // With no shan left to ask for, the result is the same as declining in answerPrompt: the
        // sha card is discarded first, then the damage op is queued with a copy of it.
        if (q.forSha) discardCard(g, q.card);
        pushOp(g, damageOp(q.source, 0, q.cause == kCauseWanjian ? kCauseWanjian : kCauseSha, q.card));
    }
    return done(g, autoRun);
}

void autoContinue(Game& g) {
    checkWin(g);
    // Each step does the most urgent thing: an open prompt first, then queued ops, and a phase
    // only when both are absent. The loop ends at a prompt for seat 0, at the end of the battle,
    // when runPhase returns false or after kAutoRunSteps steps.
    for (int step = 0; step < kAutoRunSteps && !g.over; ++step) {
        if (g.hasPending) {
            if (g.pending.actor == 0) return;
            aiRespond(g);
        } else if (!g.ops.empty()) {
            resolveOps(g);
        } else if (!runPhase(g)) {
            return;
        }
    }
}

// ---- card use and prompt answers ----

bool useCard(Game& g, int s, const Card& card, int t, const std::optional<Pick>& pick) {
    // Checks no more than the seat and that the card is in its hand; whether the play and its
    // target are allowed is for the caller to settle first.
    if (!isSeat(s)) return false;
    Card c;
    if (!removeCard(g.players[s].hand, card.id, &c)) return false;
    Player& p = g.players[s];
    // The card lies on the table while it is being used. Each branch below either takes it off or
    // leaves it there for a queued op; audit reports cards left on the table once no op or prompt
    // remains.
    g.table.push_back(c);
    if (const EquipInfo* info = equipmentInfo(c.kind)) {
        Card* slot = info->slot == "weapon"      ? &p.weapon
                     : info->slot == "armor"     ? &p.armor
                     : info->slot == "horsePlus" ? &p.horsePlus
                                                 : &p.horseMinus;
        // A replaced piece goes to the discard pile before the slot is overwritten, or the card
        // would vanish from the battle.
        if (slot->id >= 0) g.discardPile.push_back(*slot);
        takeFromTable(g, c);
        *slot = c;
        logEvent(g, "equip", s, c.id);
        return true;
    }
    if (c.kind == "tao") {
        p.hp = std::min(p.hp + 1, p.maxHp);
        discardCard(g, c);
        logEvent(g, "heal", s, 1);
        return true;
    }
    if (c.kind == "wuzhong") {
        // Discarded before drawing, so if the draw pile runs out during the two draws, this card
        // is shuffled back in with the rest. The trick takes effect here directly, without the
        // "wuxie" op that the tricks at the end go through.
        discardCard(g, c);
        logEvent(g, "trick", s, c.id);
        drawCards(g, s, 2, false);
        return true;
    }
    if (c.kind == "sha") {
        ++p.shaUsed;
        logEvent(g, "sha", s, t);
        markAttacker(g, s, t);
        // The sha stays on the table, and the op holds a copy that the later steps use to discard
        // it.
        Op o;
        o.kind = "shans";
        o.actor = s;
        o.target = t;
        o.card = c;
        pushOp(g, o);
        return true;
    }
    logEvent(g, "trick", s, c.id);
    Op o;
    // The other tricks do not act yet. They wait as a "wuxie" op that answerPrompt can mark
    // cancelled, with the target kept in trickTarget and not in target.
    o.kind = "wuxie";
    o.actor = s;
    o.card = c;
    o.trickTarget = t;
    if (pick) o.pick = *pick;
    pushOp(g, o);
    return true;
}

void answerPrompt(Game& g, const Prompt& q, const Card& c, bool hasCard) {
    // The caller has already taken c out of the hand and closed the prompt; this function places
    // the card and queues what follows.
    const int b = q.actor;
    if (q.kind == "shan") {
        if (!hasCard) {
            // A sha is finished with this one answer, so its card is discarded. Without forSha the
            // card stays where it is. For a virtual sha the call does nothing.
            if (q.forSha) discardCard(g, q.card);
            pushOp(g, damageOp(q.source, b, q.cause == kCauseWanjian ? kCauseWanjian : kCauseSha, q.card));
            return;
        }
        g.discardPile.push_back(c);
        if (q.forSha) discardCard(g, q.card);
        logEvent(g, "shanDone", b, 0);
    } else if (q.kind == "sha") {
        if (hasCard) {
            g.discardPile.push_back(c);
            logEvent(g, "shaDone", b, 0);
            resumeAfterSha(g, q, b);
        } else if (q.duel) {
            // In a duel the seat that gives no sha takes the damage, with q.source as its origin,
            // and the trick's card is finished.
            discardCard(g, q.card);
            logEvent(g, "noSha", b, 1);
            pushOp(g, damageOp(q.source, b, kCauseDuel, q.card));
        } else if (q.jiedao) {
            // Refusing costs the holder its weapon, which goes to the hand of jiedaoUser, and no
            // damage follows. The slot must be blanked, or the card would exist twice.
            Player& holder = g.players[b];
            if (holder.weapon.id >= 0 && isSeat(q.jiedaoUser)) {
                g.players[q.jiedaoUser].hand.push_back(holder.weapon);
                holder.weapon = Card{};
                logEvent(g, "jiedaoTake", q.jiedaoUser, b);
            }
            discardCard(g, q.card);
        } else {
            logEvent(g, "noSha", b, 0);
            pushOp(g, damageOp(q.source, b, q.cause == kCauseWanjian ? kCauseWanjian : kCauseNanman, q.card));
        }
    } else if (q.kind == "tao") {
        if (!hasCard) return;
        g.discardPile.push_back(c);
        // One tao gives one health: from 0 to 1.
        if (isSeat(q.dyingSeat)) ++g.players[q.dyingSeat].hp;
        logEvent(g, "heal", q.dyingSeat, 1);
    } else if (q.kind == "wuxie") {
        if (!hasCard) return;
        g.discardPile.push_back(c);
        logEvent(g, "wuxie", b, q.card.id);
        // The prompt does not hold the waiting trick itself, so the flag is set on the last op in
        // the list, provided it is still the "wuxie" one.
        if (!g.ops.empty() && g.ops.back().kind == "wuxie") g.ops.back().cancelled = true;
    } else if (hasCard) {
        // A card given to a prompt that takes none is not lost.
        g.discardPile.push_back(c);
    }
}

void markAttacker(Game& g, int a, int t) {
    // Attacking seat 0 marks the attacker as a rebel, but a mark already set is kept. Seat 0
    // itself gets no mark.
    if (t == 0 && a >= 1 && a < kSeats && g.marks[a].empty()) g.marks[a] = "rebel";
}

void resumeAfterSha(Game& g, const Prompt& q, int w) {
    if (q.duel) {
        // The duel's saved op is queued again so that the exchange goes on. A sha given to a
        // prompt that is neither duel nor jiedao needs nothing further.
        if (q.resume && q.op) pushOp(g, *q.op);
    } else if (q.jiedao) {
        Op o;
        o.kind = "shans";
        o.actor = w;
        o.target = q.victim;
        // The new attack on the victim carries q.card, the card that answerPrompt discards at once
        // when the holder refuses.
        o.card = q.card;
        pushOp(g, o);
    }
}

}  // namespace gridkill
