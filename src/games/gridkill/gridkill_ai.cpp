// Computer players: who is an enemy, how good a play is, the play-phase
// decision, the zhangba attack and the answers to prompts.
#include "games/gridkill/gridkill_ai.h"

#include <algorithm>

namespace gridkill {
namespace {

// An empty identity, as identityOf gives for a number that is no seat, counts as not on the lord's
// side.
bool lordSide(const std::string& identity) { return identity == "lord" || identity == "loyal"; }

// The score of an attack at seat t; the same values for a sha and for the
// zhangba attack.
int attackScore(const Game& g, int seat, int t) {
    const Player& p = g.players[t];
    // An enemy with 1 health and no hand scores 20 + 6 + 3 = 29. The same seat as a friend scores
    // 29 - 33 = -4, below the 0 that aiChoosePlay asks for, so a play on it is not chosen.
    int score = 21 - p.hp;
    if (p.hp == 1) score += 6;
    if (!isEnemy(g, seat, t)) score -= 33;
    if (p.hand.empty()) score += 3;
    return score;
}

// Two hand cards leave the seat's hand for the discard pile, lowest first.
void discardPair(Game& g, int seat, const std::vector<int>& pair) {
    for (int id : pair) {
        Card c;
        if (removeCard(g.players[seat].hand, id, &c)) g.discardPile.push_back(std::move(c));
    }
}

void pushVirtualSha(Game& g, int seat, int target) {
    Op o;
    o.kind = "shans";
    o.actor = seat;
    o.target = target;
    // Same op as the player's playTwoAsSha builds: the card has no deck id, since the two real
    // cards are already discarded.
    o.card = virtualSha();
    o.virtualSha = true;
    pushOp(g, o);
}

}  // namespace

bool isEnemy(const Game& g, int a, int b) {
    if (a == b) return false;
    const std::string ia = identityOf(g, a);
    const std::string ib = identityOf(g, b);
    // The relation need not be mutual: the lord's side treats the spy as an enemy at all times,
    // while the spy may side with the lord.
    if (lordSide(ia)) return ib == "rebel" || ib == "spy";
    if (ia == "rebel") return lordSide(ib);
    // The spy's view depends on the balance of power, so the other living seats are counted by
    // side, without the spy itself.
    int lordCount = 0;
    int others = 0;
    for (int s = 0; s < kSeats; ++s) {
        if (s == a || g.players[s].dead) continue;
        if (lordSide(identityOf(g, s)))
            ++lordCount;
        else
            ++others;
    }
    // Against two living rebels, a lord without his loyal seat is weak (1 < 2), and the spy turns
    // on the rebels. With the loyal seat alive it is 2 against 2, not weak, so the lord's side is
    // the enemy. A tie goes against the lord.
    const bool lordWeak = lordCount < others;
    return lordSide(ib) ? !lordWeak : lordWeak;
}

int aiScore(const Game& g, int s, const Card& c, int t) {
    const Player& own = g.players[s];
    const std::string& k = c.kind;
    const bool enemy = isSeat(t) && isEnemy(g, s, t);
    if (const EquipInfo* info = equipmentInfo(k)) {
        // Filling an empty slot is worth far more than swapping, but a swap still scores above 0
        // and is made when nothing better is in hand.
        if (info->slot == "weapon") return own.weapon.id < 0 ? 12 : 3;
        if (info->slot == "armor") return own.armor.id < 0 ? 11 : 3;
        if (info->slot == "horsePlus") return own.horsePlus.id < 0 ? 8 : 2;
        if (info->slot == "horseMinus") return own.horseMinus.id < 0 ? 8 : 2;
        return 8;
    }
    // At full health a tao scores 0, which aiChoosePlay does not accept, so it stays in hand for a
    // dying prompt.
    if (k == "tao") return own.hp < own.maxHp ? 9 : 0;
    if (k == "sha") return isSeat(t) ? attackScore(g, s, t) : 0;
    if (k == "wuzhong") return 14;
    // A target without hand cards has no sha to answer with, so the duel is worth 14 in place of
    // 8. A missing or friendly target gives a negative score, as for the next three tricks.
    if (k == "juedou") return (t < 0 || !enemy) ? -5 : (g.players[t].hand.empty() ? 14 : 8);
    if (k == "guohe") return (t < 0 || !enemy) ? -6 : 9;
    if (k == "shunshou") return (t < 0 || !enemy) ? -6 : 10;
    if (k == "le") return (t < 0 || !enemy) ? -6 : 11;
    if (k == "jiedao") return t < 0 ? -5 : 6;
    if (k == "nanman" || k == "wanjian") {
        // These tricks strike all other living seats, so friends weigh against enemies. Three
        // enemies and one friend give 15 - 7 = 8 and the card is played; two of each give 10 - 14
        // = -4 and it is held.
        int sum = 0;
        for (int i = 1; i < kSeats; ++i) {
            const int o = (s + i) % kSeats;
            if (!g.players[o].dead) sum += isEnemy(g, s, o) ? 5 : -7;
        }
        return sum;
    }
    if (k == "wugu") return 7;
    if (k == "taoyuan") return own.hp < own.maxHp ? 8 : 2;
    if (k == "shandian") return -8;
    return 0;
}

AiChoice aiChoosePlay(const Game& g, int s) {
    AiChoice best;
    // Both comparisons below are strict, so among equal scores the first card in the hand and the
    // first target listed win, and the choice is repeatable.
    int bestScore = 0;  // a play must score above 0
    for (const Card& c : g.players[s].hand) {
        if (!canPlay(g, s, c)) continue;
        std::vector<int> targets = validTargets(g, s, c);
        if (targets.empty()) {
            // Without targets, equipment goes on with target -1; any other card is passed over.
            if (!equipmentInfo(c.kind)) continue;
            targets.push_back(-1);
        }
        int target = -1;
        // Low enough that the first target is taken even at a negative score; whether the play is
        // worth making is decided against bestScore.
        int score = -1000000;
        for (int t : targets) {
            const int v = aiScore(g, s, c, t);
            if (v > score) {
                score = v;
                target = t;
            }
        }
        if (score > bestScore) {
            bestScore = score;
            best.kind = AiChoice::kPlay;
            best.card = c.id;
            best.target = target;
        }
    }
    // The zhangba attack costs two cards, so it is considered only after no single card scores
    // above 0.
    if (best.kind == AiChoice::kPlay) return best;
    if (std::optional<AiChoice> spear = aiChooseZhangba(g, s)) return *spear;
    return AiChoice{};
}

std::optional<AiChoice> aiChooseZhangba(const Game& g, int s) {
    if (!canUseZhangba(g, s)) return std::nullopt;
    int target = -1;
    int score = -1000000;
    for (int t : validTargets(g, s, virtualSha())) {
        // The score only ranks the targets here; there is no threshold to pass as there is for a
        // single card.
        const int v = attackScore(g, s, t);
        if (v > score) {
            score = v;
            target = t;
        }
    }
    AiChoice choice;
    choice.kind = AiChoice::kZhangba;
    choice.target = target;
    choice.pair = lowestCards(g.players[s].hand, 2);
    return choice;
}

AiChoice aiChooseAnswer(const Game& g, const Prompt& q) {
    const int r = q.actor;
    AiChoice decline;
    decline.kind = AiChoice::kDecline;
    if (!isSeat(r)) return decline;
    // For a kind it does not know, wantedKind says "shan", so play and discard prompts must not
    // reach this function; aiRespond handles them first.
    const std::vector<Card> wanted = cardsOfKind(g, r, wantedKind(q.kind));
    AiChoice answer;
    answer.kind = AiChoice::kAnswer;
    answer.card = wanted.empty() ? -1 : wanted.front().id;

    if (q.kind == "tao") {
        const int d = q.dyingSeat;
        // A seat saves itself and its friends. The spy also saves the lord in seat 0 while
        // treating him as an enemy.
        const bool save = r == d || !isEnemy(g, r, d) || (identityOf(g, r) == "spy" && d == 0);
        return (save && !wanted.empty()) ? answer : decline;
    }
    if (q.kind == "wuxie") {
        static const char* const kCancels[] = {"juedou", "guohe", "shunshou", "nanman", "wanjian", "le", "shandian"};
        const bool worth = std::any_of(std::begin(kCancels), std::end(kCancels),
                                       [&q](const char* k) { return q.card.kind == k; });
        const int t = q.trickTarget;
        // A wuxie is spent only on a harmful trick aimed at the seat itself or a friend. A trick
        // without a single target has no seat in trickTarget and is let through.
        const bool friendly = isSeat(t) && (t == r || !isEnemy(g, r, t));
        return (worth && friendly && !wanted.empty()) ? answer : decline;
    }
    if (q.kind == "sha") {
        const Player& p = g.players[r];
        // Obeying is worth a sha if the victim is an enemy and the weapon at stake has a range
        // above 2: a qinglong (3) is defended, a qinggang (2) is given up.
        const bool jiedaoWorth = isEnemy(g, r, q.victim) && p.weapon.id >= 0 && p.weapon.range > 2;
        if (q.jiedao && !jiedaoWorth) return decline;
        if (!wanted.empty()) return answer;
        // A real sha is preferred; the two-card substitute is used when none is in hand.
        if (!hasZhangba(g, r)) return decline;
        AiChoice spear;
        spear.kind = AiChoice::kZhangba;
        spear.target = q.source;
        spear.pair = lowestCards(p.hand, 2);
        return spear;
    }
    return wanted.empty() ? decline : answer;
}

void aiRespond(Game& g) {
    const Prompt q = g.pending;
    // Closed before anything is decided, because carrying out the answer may open a new prompt
    // that must not be cleared afterwards.
    g.hasPending = false;
    if (q.kind == "play") {
        aiPlayTurn(g);
        return;
    }
    if (q.kind == "discard") {
        // Only the player is asked to discard; answering for it (automatic
        // play) parts with the least kept cards, as a computer seat does.
        Player& p = g.players[q.actor];
        const std::vector<int> ids = lowestCards(p.hand, q.count);
        for (int id : ids) {
            Card c;
            if (removeCard(p.hand, id, &c)) g.discardPile.push_back(std::move(c));
        }
        logEvent(g, "discard", q.actor, static_cast<int>(ids.size()));
        // Ends the phase just as the player's discardCards does.
        g.phase = "end";
        return;
    }
    const AiChoice choice = aiChooseAnswer(g, q);
    const int r = q.actor;
    if (choice.kind == AiChoice::kZhangba) {
        discardPair(g, r, choice.pair);
        logEvent(g, "zhangba", r, q.source);
        // Two cards have no single card to hand to answerPrompt, so this path skips it and
        // continues the duel or jiedao directly, as respondZhangba does.
        resumeAfterSha(g, q, r);
        return;
    }
    if (choice.kind == AiChoice::kAnswer) {
        Card c;
        if (removeCard(g.players[r].hand, choice.card, &c)) {
            answerPrompt(g, q, c, true);
            return;
        }
    }
    // Reached on a decline, and also if the chosen card could not be taken from the hand, so that
    // the prompt still gets an answer.
    answerPrompt(g, q, Card{}, false);
}

void aiPlayTurn(Game& g) {
    const int s = g.turn;
    g.hasPending = false;
    // Makes one play per call and leaves the phase as it is, so the seat can decide again on the
    // changed battle. The phase moves to "discard" once neither a card nor the zhangba attack is
    // used.
    const AiChoice choice = aiChoosePlay(g, s);
    if (choice.kind == AiChoice::kPlay) {
        const Card* found = findCard(g, choice.card);
        // Passes a copy, because found points into the hand that useCard removes the card from.
        if (found && useCard(g, s, Card(*found), choice.target, std::nullopt)) return;
    }
    if (!aiZhangba(g, s)) g.phase = "discard";
}

bool aiZhangba(Game& g, int s) {
    const std::optional<AiChoice> choice = aiChooseZhangba(g, s);
    if (!choice) return false;
    discardPair(g, s, choice->pair);
    ++g.players[s].shaUsed;
    logEvent(g, "zhangba", s, choice->target);
    // A real sha is marked inside useCard; this attack does not pass through there and has to do
    // it itself.
    if (choice->target == 0) markAttacker(g, s, 0);
    pushVirtualSha(g, s, choice->target);
    return true;
}

}  // namespace gridkill
