// The battle's step machine: the turn phases and judgements, the operation
// stack, damage and trick effects, death and the end of the battle.
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "games/gridkill/gridkill_ai.h"
#include "games/gridkill/gridkill_game.h"

namespace gridkill {
namespace {

bool holds(const Game& g, int seat, const std::string& kind) {
    const std::vector<Card>& hand = g.players[seat].hand;
    return std::any_of(hand.begin(), hand.end(), [&kind](const Card& c) { return c.kind == kind; });
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Living seats from `first` on, `count` of them in seat order.
std::vector<int> livingFrom(const Game& g, int first, int count) {
    // The count is of seats visited, not of seats returned: dead ones are dropped without
    // replacement. Seats wrap past 4, so first 5 with count 4 visits 0, 1, 2, 3.
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        const int s = (first + i) % kSeats;
        if (!g.players[s].dead) out.push_back(s);
    }
    return out;
}

// The resolvers get a const operation that is already off the stack, so moving on to the next seat
// means pushing this copy with its step raised by one.
Op advanced(const Op& o) {
    Op next = o;
    ++next.step;
    return next;
}

// The seat check comes first because an attacker may be -1, for no source, which must not index
// the player array.
bool ignoresArmor(const Game& g, int attacker) {
    return isSeat(attacker) && g.players[attacker].hasEffect("ignoreArmor");
}

// Finds one more seat that could answer the trick with a wuxie, or lets the trick go ahead. It
// goes round from the seat after the actor and leaves the actor out: for actor 3 the order is 4,
// 0, 1, 2. Seats without a wuxie in hand are passed over without a prompt.
void resolveWuxieWindow(Game& g, const Op& o) {
    for (int i = 1; i < kSeats; ++i) {
        const int s = ((o.actor + i) % kSeats + kSeats) % kSeats;
        if (g.players[s].dead || contains(o.asked, s) || !holds(g, s, "wuxie")) continue;
        Op again = o;
        // The window goes back on the stack with this seat marked as asked before the prompt is
        // set, so the search resumes after the answer and does not ask the same seat from this
        // copy again.
        again.asked.push_back(s);
        pushOp(g, again);
        Prompt p;
        p.kind = "wuxie";
        p.actor = s;
        p.source = o.actor;
        p.trickTarget = o.trickTarget;
        p.card = o.card;
        setPending(g, p);
        return;
    }
    // Nobody is left to ask, so the window becomes the trick itself. The cancelled flag travels
    // along and resolveTrick acts on it; the pick must be copied too, or guohe and shunshou would
    // lose the chosen card.
    Op trick;
    trick.kind = "trick";
    trick.actor = o.actor;
    trick.card = o.card;
    trick.trickTarget = o.trickTarget;
    trick.cancelled = o.cancelled;
    trick.pick = o.pick;
    pushOp(g, trick);
}

// The prompt asking `seat` to answer the card of `o` with a `kind` card
// ("shan" or "sha"); the bagua and the zhangba are offered to seat 0 only,
// where they apply.
Prompt answerPrompt(const std::string& kind, int seat, const Op& o, bool bagua, bool zhangba) {
    Prompt p;
    p.kind = kind;
    p.actor = seat;
    p.source = o.actor;
    p.card = o.card;
    p.canBagua = bagua && seat == 0;
    p.canZhangba = zhangba && seat == 0;
    return p;
}

// Settles a sha against one target: a dead target or the renwang armour ends it, then comes a
// prompt or an automatic bagua judgement, and failing those the damage is pushed. On the paths
// that end here the card is discarded; when a prompt is set, the card stays in play and goes with
// the prompt.
void resolveSha(Game& g, const Op& o) {
    const int t = o.target;
    const int a = o.actor;
    if (!isAlive(g, t)) {
        discardCard(g, o.card);
        return;
    }
    const Player& target = g.players[t];
    const bool ignoreArmor = ignoresArmor(g, a);
    const bool black = o.card.suit == 0 || o.card.suit == 2;
    // Black is spade (0) or club (2). A virtual sha has no colour, so its suit must not be read
    // here; an empty card's suit field is 0, which would otherwise count as spade.
    if (!o.virtualSha && target.armor.id >= 0 && target.armor.effect == "renwang" && black && !ignoreArmor) {
        discardCard(g, o.card);
        logEvent(g, "renwang", t, 0);
        return;
    }
    const bool baguaOk = target.hasEffect("bagua") && !ignoreArmor;
    const bool hasShan = holds(g, t, "shan");
    // Seat 0 is prompted even without a shan when its bagua applies, because using it is the
    // player's choice. A computer seat is prompted only if it holds a shan; without one, its bagua
    // judges at once below.
    if (hasShan || (t == 0 && baguaOk)) {
        Prompt p = answerPrompt("shan", t, o, baguaOk, false);
        p.forSha = true;
        setPending(g, p);
        return;
    }
    if (baguaOk && baguaJudge(g, t)) {
        discardCard(g, o.card);
        return;
    }
    discardCard(g, o.card);
    logEvent(g, "noShan", t, 0);
    pushOp(g, damageOp(o.actor, t, kCauseSha, o.card));
}

// Handles one seat per call for both nanman, which needs a sha, and wanjian, which needs a shan.
// The step indexes the seat list fixed when the trick took effect, and the card is discarded only
// once the list is used up.
void resolveMassAttack(Game& g, const Op& o) {
    const bool nanman = o.kind == "nanman";
    const std::string need = nanman ? "sha" : "shan";
    const int cause = nanman ? kCauseNanman : kCauseWanjian;
    if (o.step >= static_cast<int>(o.seats.size())) {
        discardCard(g, o.card);
        return;
    }
    const int s = o.seats[static_cast<std::size_t>(o.step)];
    // A listed seat may have died since the list was made, so life is checked again at its turn.
    if (!isAlive(g, s)) {
        pushOp(g, advanced(o));
        return;
    }
    const bool has = holds(g, s, need);
    const bool baguaOk = !nanman && g.players[s].hasEffect("bagua") && !ignoresArmor(g, o.actor);
    const bool zhangbaOk = nanman && hasZhangba(g, s);
    if (!has) {
        if (baguaOk && s != 0) {
            // The advanced attack is pushed first and the damage on top of it. The damage, and a
            // dying operation it may cause, is then finished before the next seat is attacked.
            pushOp(g, advanced(o));
            if (!baguaJudge(g, s)) pushOp(g, damageOp(o.actor, s, cause, o.card));
            return;
        }
        if (!zhangbaOk) {
            logEvent(g, nanman ? "noSha" : "noShan", s, 0);
            pushOp(g, advanced(o));
            pushOp(g, damageOp(o.actor, s, cause, o.card));
            return;
        }
    }
    // The rest of the attack waits under the prompt. The prompt carries the cause, since this
    // seat's own step is already off the stack.
    pushOp(g, advanced(o));
    Prompt p = answerPrompt(need, s, o, baguaOk, zhangbaOk);
    p.cause = cause;
    setPending(g, p);
}

// Each call asks one side for a sha, the target first. If seat 0 duels seat 2, the calls ask 2,
// then 0, then 2 again, until one side has neither a sha nor the zhangba, or one of them is dead.
void resolveDuel(Game& g, const Op& o) {
    if (!isAlive(g, o.duelTarget) || !isAlive(g, o.duelUser)) {
        discardCard(g, o.card);
        return;
    }
    const int w = o.targetTurn ? o.duelTarget : o.duelUser;
    const bool canZ = hasZhangba(g, w);
    if (!holds(g, w, "sha") && !canZ) {
        discardCard(g, o.card);
        logEvent(g, "noSha", w, 1);
        pushOp(g, damageOp(o.actor, w, kCauseDuel, o.card));
        return;
    }
    // The duel with the turn flipped is stored in the prompt, not pushed on the stack. It goes on
    // only if whoever handles the answer puts it back, so the prompt's resume flag and op belong
    // together.
    Op flipped = o;
    flipped.targetTurn = !o.targetTurn;
    Prompt p = answerPrompt("sha", w, o, false, canZ);
    p.duel = true;
    p.resume = true;
    p.op = std::make_shared<Op>(std::move(flipped));
    setPending(g, p);
}

// The holder of the weapon must use a sha on the victim or give the weapon up. Without a living
// holder or a weapon the trick is simply discarded.
void resolveJiedao(Game& g, const Op& o) {
    const int h = o.trickTarget;
    if (!isAlive(g, h) || g.players[h].weapon.id < 0) {
        discardCard(g, o.card);
        return;
    }
    const bool canZ = hasZhangba(g, h);
    if (!holds(g, h, "sha") && !canZ) {
        Player& holder = g.players[h];
        // The weapon is copied to the user's hand before the slot is emptied. Both steps are
        // needed, or the card would be doubled or lost.
        g.players[o.actor].hand.push_back(holder.weapon);
        holder.weapon = Card{};
        discardCard(g, o.card);
        logEvent(g, "jiedaoTake", o.actor, h);
        return;
    }
    Prompt p = answerPrompt("sha", h, o, false, canZ);
    p.jiedao = true;
    p.victim = o.victim;
    p.jiedaoUser = o.actor;
    setPending(g, p);
}

// Serves one seat per call: wugu draws one card for the seat, taoyuan heals one health up to its
// maximum. The next step is pushed before the seat is looked at, so a dead seat is skipped without
// ending the round.
void resolveServe(Game& g, const Op& o) {
    if (o.step >= static_cast<int>(o.seats.size())) {
        discardCard(g, o.card);
        return;
    }
    const int s = o.seats[static_cast<std::size_t>(o.step)];
    pushOp(g, advanced(o));
    if (!isAlive(g, s)) return;
    if (o.kind == "wugu") {
        drawCards(g, s, 1, false);
        return;
    }
    Player& p = g.players[s];
    if (p.hp < p.maxHp) {
        ++p.hp;
        logEvent(g, "heal", s, 1);
    }
}

// Asks the listed seats in turn for a tao, one per call, starting with the dying seat itself.
// Health is read again on every call, so once it is back to 1 the operation ends without asking
// the others. Death follows only when the list is used up.
void resolveDying(Game& g, const Op& o) {
    const int d = o.subject;
    if (!isSeat(d) || g.players[d].dead || g.players[d].hp >= 1) return;
    if (o.step < static_cast<int>(o.seats.size())) {
        const int r = o.seats[static_cast<std::size_t>(o.step)];
        // This is pushed whether or not the seat can help, so the round goes on after a prompt as
        // well as after a seat that has no tao.
        pushOp(g, advanced(o));
        if (isAlive(g, r) && holds(g, r, "tao")) {
            Prompt p;
            p.kind = "tao";
            p.actor = r;
            p.dyingSeat = d;
            setPending(g, p);
        }
        return;
    }
    onDeath(g, d, o.source);
}

// The excess is worked out here and not handed over by runPhase: five cards at 2 health means
// three must go. Negative health counts as a limit of 0. The player gets a prompt; a computer seat
// drops its lowest valued cards at once.
void resolveDiscardTo(Game& g, const Op& o) {
    const int s = o.subject;
    if (!isSeat(s)) return;
    Player& p = g.players[s];
    const int excess = static_cast<int>(p.hand.size()) - std::max(p.hp, 0);
    if (excess <= 0) return;
    if (s == 0) {
        Prompt q;
        q.kind = "discard";
        q.actor = 0;
        q.count = excess;
        setPending(g, q);
        return;
    }
    const std::vector<int> ids = lowestCards(p.hand, excess);
    for (int id : ids) {
        Card c;
        if (removeCard(p.hand, id, &c)) g.discardPile.push_back(std::move(c));
    }
    logEvent(g, "discard", s, static_cast<int>(ids.size()));
}

// A trick's effect, unless a wuxie cancelled it.
void resolveTrick(Game& g, const Op& o) {
    if (o.cancelled) {
        discardCard(g, o.card);
        logEvent(g, "wuxieDone", o.actor, o.card.id);
    } else {
        trickEffect(g, o.actor, o.card, o.trickTarget, o.pick);
    }
}

// Takes one card from a seat for guohe/shunshou without a usable pick: the
// newest delayed trick, else the first equipment, else a random hand card.
bool takeAutomatic(Game& g, int seat, Card& out) {
    Player& p = g.players[seat];
    if (!p.judge.empty()) {
        out = p.judge.back();
        p.judge.pop_back();
        return true;
    }
    // Only the first filled slot is taken, in the order weapon, armour, horsePlus, horseMinus. The
    // slot is emptied after copying so that the card exists once.
    for (Card* slot : {&p.weapon, &p.armor, &p.horsePlus, &p.horseMinus}) {
        if (slot->id < 0) continue;
        out = *slot;
        *slot = Card{};
        return true;
    }
    if (p.hand.empty()) return false;
    const std::size_t i = g.rng.below(0) % p.hand.size();
    out = p.hand[i];
    p.hand.erase(p.hand.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

}  // namespace

// ---- turn flow ----

int advance(Game& g) {
    if (g.over) return 2;
    // The win check runs before anything else, so a finished battle makes no further step even if
    // prompts or operations remain.
    checkWin(g);
    if (g.over) return 2;
    // The order matters: a pending prompt comes before the stack, and the stack before the phase.
    // An operation below a prompt waits for the answer, and a phase moves on only when all effects
    // of the previous one are settled.
    if (g.hasPending) {
        if (g.pending.actor == 0) return 1;
        aiRespond(g);
        return 0;
    }
    if (!g.ops.empty()) {
        resolveOps(g);
        return 0;
    }
    runPhase(g);
    return 0;
}

// Makes one phase move for the seat whose turn it is. Operations pushed here are resolved by later
// calls of advance before the next phase begins, so the phase name can be moved forward straight
// away. The result is true on every path.
bool runPhase(Game& g) {
    const int s = g.turn;
    Player& p = g.players[s];
    // The seat may have died in its own turn, for example from a shandian judgement; the rest of
    // its turn is then dropped.
    if (p.dead) {
        g.turn = nextAlive(g, s);
        g.phase = "judge";
        return true;
    }
    if (g.phase == "judge") {
        ++g.turnNo;
        // The counters of the turn are cleared before the judgements, because judgePhase may set
        // skipPlay, which has to last until the play phase.
        p.shaUsed = 0;
        p.skipPlay = false;
        logEvent(g, "turn", s, g.turnNo);
        judgePhase(g, s);
        g.phase = "draw";
    } else if (g.phase == "draw") {
        drawCards(g, s, 2, false);
        g.phase = "play";
    } else if (g.phase == "play") {
        if (!p.skipPlay) {
            // The phase stays "play" after the prompt is set, so the seat is asked again once a
            // played card has been settled. Something other than this branch must move the phase
            // to "discard".
            Prompt q;
            q.kind = "play";
            q.actor = s;
            setPending(g, q);
        } else {
            logEvent(g, "skipPlay", s, 0);
            g.phase = "discard";
        }
    } else if (g.phase == "discard") {
        if (static_cast<int>(p.hand.size()) > std::max(p.hp, 0)) {
            Op o;
            o.kind = "discardTo";
            o.subject = s;
            pushOp(g, o);
        }
        g.phase = "end";
    } else {
        g.turn = nextAlive(g, s);
        g.phase = "judge";
    }
    return true;
}

// Judges each delayed trick of the seat, oldest first, with one drawn card apiece. Damage from a
// hit is only pushed, so the remaining tricks are still judged before it takes effect.
void judgePhase(Game& g, int seat) {
    Player& p = g.players[seat];
    if (p.judge.empty()) return;
    // The area is emptied before the loop because a shandian may be passed on, and nextAlive can
    // return this same seat. Adding to the vector being walked would invalidate the loop. The
    // clear is needed since a moved-from vector has no guaranteed content.
    const std::vector<Card> working = std::move(p.judge);
    p.judge.clear();
    std::vector<Card> kept;
    for (const Card& d : working) {
        const Card j = drawCard(g);
        // With no card left to draw there is no judgement, and the trick stays for a later turn.
        if (j.id < 0) {
            kept.push_back(d);
            continue;
        }
        g.discardPile.push_back(j);
        logEvent(g, "judge", seat, j.id);
        if (d.kind == "le") {
            g.discardPile.push_back(d);
            // Suit 1 is heart: a heart lets the seat play as usual, any other suit costs it the
            // play phase. The trick is discarded either way.
            if (j.suit != 1) {
                p.skipPlay = true;
                logEvent(g, "leHit", seat, 0);
            }
        } else if (d.kind == "shandian") {
            // Only spades from 2 to 9 hit: a spade 9 deals 3 damage without a source, while a
            // spade 10 or a heart 5 sends the trick on to the next living seat.
            if (j.suit == 0 && j.num >= 2 && j.num <= 9) {
                g.discardPile.push_back(d);
                logEvent(g, "shandianHit", seat, 3);
                pushOp(g, damageOp(-1, seat, kCauseShandian, Card{}, 3));
            } else {
                const int next = nextAlive(g, seat);
                g.players[next].judge.push_back(d);
                logEvent(g, "shandianMove", next, 0);
            }
        } else {
            kept.push_back(d);
        }
    }
    // Kept tricks are appended, not assigned, so that a shandian passed back to this same seat
    // during the loop is not overwritten.
    p.judge.insert(p.judge.end(), kept.begin(), kept.end());
}

// ---- the operation stack ----
//
// Fields by kind: "shans" actor/target/card/virtualSha; "wuxie" and "trick"
// actor/card/trickTarget/pick (+asked, cancelled); "duel" actor/duelTarget/
// duelUser/card/targetTurn; "jiedao" actor/trickTarget (holder)/victim/card;
// "nanman", "wanjian", "wugu", "taoyuan" actor/card/seats/step; "damage"
// actor/target/amount/subject (cause)/card; "dying" subject/source/seats/
// step; "discardTo" subject.

void resolveOps(Game& g) {
    // Who resolves each kind of operation.
    using Resolve = void (*)(Game&, const Op&);
    // The array size has to match the rows: a larger number would leave entries with an empty kind
    // and a null function.
    static const std::array<std::pair<std::string_view, Resolve>, 12> kResolvers{{
        {"wuxie", &resolveWuxieWindow},
        {"trick", &resolveTrick},
        {"shans", &resolveSha},
        {"nanman", &resolveMassAttack},
        {"wanjian", &resolveMassAttack},
        {"duel", &resolveDuel},
        {"jiedao", &resolveJiedao},
        {"wugu", &resolveServe},
        {"taoyuan", &resolveServe},
        {"damage", &applyDamage},
        {"dying", &resolveDying},
        {"discardTo", &resolveDiscardTo},
    }};
    if (g.ops.empty()) return;
    // The operation is moved out and popped before it is resolved. Resolvers push onto the same
    // vector, which may reallocate it, and what they push must land above the older operations,
    // not above this one. A kind missing from the table is dropped without effect.
    const Op o = std::move(g.ops.back());
    g.ops.pop_back();
    for (const auto& [kind, resolve] : kResolvers) {
        if (o.kind != kind) continue;
        resolve(g, o);
        return;
    }
}

// ---- damage and trick effects ----

void applyDamage(Game& g, const Op& o) {
    const int t = o.target;
    const int src = o.actor;
    if (!isAlive(g, t)) return;
    Player& target = g.players[t];
    target.hp -= o.amount;
    logEvent(g, "damage", t, o.amount);
    // The first seat to hurt the player is marked as a rebel, but only if it has no mark yet, so
    // an existing guess is kept.
    if (t == 0 && src >= 1 && src < kSeats && g.marks[src].empty()) g.marks[src] = "rebel";
    if (o.subject == kCauseSha && isSeat(src) && g.players[src].weapon.id >= 0 &&
        g.players[src].weapon.effect == "qilin") {
        // At most one horse is lost, horsePlus before horseMinus.
        Card* horse = target.horsePlus.id >= 0 ? &target.horsePlus : target.horseMinus.id >= 0 ? &target.horseMinus
                                                                                               : nullptr;
        if (horse) {
            g.discardPile.push_back(*horse);
            *horse = Card{};
            logEvent(g, "qilin", src, t);
        }
    }
    if (target.hp <= 0) {
        logEvent(g, "dying", t, 0);
        Op dying;
        dying.kind = "dying";
        dying.subject = t;
        dying.source = src;
        dying.step = 0;
        // The target is not marked dead yet, so it is in its own list and comes first. If seat 3
        // is dying and all live, the order is 3, 4, 0, 1, 2.
        dying.seats = livingFrom(g, t, kSeats);
        pushOp(g, dying);
    }
}

// Starts the effect of a trick that was not cancelled. Longer effects become an operation that
// keeps the card until it ends; the others finish here, where the card goes to a judge area or the
// discard pile.
void trickEffect(Game& g, int a, const Card& c, int b, const std::optional<Pick>& pick) {
    const std::string& k = c.kind;
    // A shandian goes into its user's own judge area, whatever target was passed.
    if (k == "shandian") b = a;
    const bool massTrick = k == "nanman" || k == "wanjian" || k == "wugu" || k == "taoyuan";
    bool targetOk = true;
    if (k == "jiedao")
        targetOk = b >= 0 && b < kSeats * kSeats;
    else if (!massTrick)
        targetOk = isAlive(g, b);  // a dead seat's areas are never played again
    if (!targetOk) {
        discardCard(g, c);
        return;
    }
    if (k == "juedou") {
        Op duel;
        duel.kind = "duel";
        duel.actor = a;
        duel.duelTarget = b;
        duel.duelUser = a;
        duel.card = c;
        duel.targetTurn = true;
        pushOp(g, duel);
    } else if (k == "jiedao") {
        Op o;
        o.kind = "jiedao";
        o.actor = a;
        // For jiedao the target packs two seats as holder * 5 + victim: 13 means holder 2 and
        // victim 3. Hence the range check above up to 24 in place of a plain seat check.
        o.trickTarget = b / kSeats;
        o.victim = b % kSeats;
        o.card = c;
        pushOp(g, o);
    } else if (massTrick) {
        Op o;
        o.kind = k;
        o.actor = a;
        o.card = c;
        o.step = 0;
        const bool userFirst = k == "wugu" || k == "taoyuan";
        // The helpful tricks start with the user and reach everyone; the attacks start after the
        // user and leave it out. For user 3, taoyuan goes 3, 4, 0, 1, 2 and nanman goes 4, 0, 1,
        // 2.
        o.seats = livingFrom(g, userFirst ? a : a + 1, userFirst ? kSeats : kSeats - 1);
        pushOp(g, o);
    } else if (k == "le" || k == "shandian") {
        // The card moves from the table into the judge area instead of being discarded, because it
        // stays with the seat until it is judged.
        takeFromTable(g, c);
        g.players[b].judge.push_back(c);
        logEvent(g, k, a, b);
    } else if (k == "guohe" || k == "shunshou") {
        Card taken;
        // The pick may no longer fit by the time the trick resolves, such as a slot that is now
        // empty, so a failed pick falls back to the automatic choice. If the target has no cards
        // at all, the trick is spent for nothing.
        bool got = pick && takePicked(g, b, *pick, taken);
        if (!got) got = takeAutomatic(g, b, taken);
        if (got) {
            if (k == "guohe")
                g.discardPile.push_back(taken);
            else
                g.players[a].hand.push_back(taken);
            logEvent(g, k, a, b);
        }
        discardCard(g, c);
    } else {
        discardCard(g, c);
    }
}

// Removes the chosen card from the seat and hands it out; the caller must place it in a hand or
// pile. On false nothing was removed and the output is unchanged.
bool takePicked(Game& g, int seat, const Pick& pick, Card& out) {
    if (!isSeat(seat)) return false;
    Player& p = g.players[seat];
    if (pick.area == "judge") {
        if (p.judge.empty()) return false;
        const int size = static_cast<int>(p.judge.size());
        // An index outside the judge area means the newest trick: with two tricks, -1 or 5 both
        // give index 1.
        const int i = (pick.index < 0 || pick.index >= size) ? size - 1 : pick.index;
        out = p.judge[static_cast<std::size_t>(i)];
        p.judge.erase(p.judge.begin() + i);
        return true;
    }
    if (pick.area == "equip") {
        Card* slot = pick.slot == "weapon"       ? &p.weapon
                     : pick.slot == "armor"      ? &p.armor
                     : pick.slot == "horsePlus"  ? &p.horsePlus
                     : pick.slot == "horseMinus" ? &p.horseMinus
                                                 : nullptr;
        if (!slot || slot->id < 0) return false;
        out = *slot;
        *slot = Card{};
        return true;
    }
    if (pick.area == "hand") {
        if (p.hand.empty()) return false;
        const std::size_t i = g.rng.below(0) % p.hand.size();
        out = p.hand[i];
        p.hand.erase(p.hand.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

// Draws a judgement card and counts as a successful dodge when it is red. The drawn card is
// discarded whatever the result, and an empty draw fails. The caller deals with the card being
// answered.
bool baguaJudge(Game& g, int seat) {
    const Card j = drawCard(g);
    if (j.id < 0) return false;
    g.discardPile.push_back(j);
    logEvent(g, "judge", seat, j.id);
    if (!isRedSuit(j.suit)) return false;
    logEvent(g, "bagua", seat, 0);
    return true;
}

// ---- death and the end of the battle ----

void onDeath(Game& g, int d, int k) {
    if (!isSeat(d) || g.players[d].dead) return;
    Player& dead = g.players[d];
    // The flag is set before the reward is considered, so a rebel who is its own killer counts as
    // dead and draws nothing.
    dead.dead = true;
    // The cards are gathered into the discard pile before the areas are cleared, and before the
    // reward is drawn, so they can already be part of a reshuffle.
    for (Card& c : allCards(dead)) g.discardPile.push_back(std::move(c));
    dead.hand.clear();
    dead.judge.clear();
    dead.clearEquipment();
    logEvent(g, "death", d, 0);
    if (d != 0) {
        if (g.identity[d] == "rebel" && isAlive(g, k)) {
            drawCards(g, k, 3, false);
            logEvent(g, "reward", k, 3);
        }
        // A lord who kills the loyal seat loses hand, equipment and judge area alike. The cards
        // are copied out first, since clearing comes next.
        if (g.identity[d] == "loyal" && k == 0) {
            Player& lord = g.players[0];
            const std::vector<Card> lost = allCards(lord);
            g.discardPile.insert(g.discardPile.end(), lost.begin(), lost.end());
            lord.hand.clear();
            lord.judge.clear();
            lord.clearEquipment();
            logEvent(g, "punish", 0, static_cast<int>(lost.size()));
        }
    }
    checkWin(g);
}

// Does nothing once a winner is set, so the win is logged once although both advance and onDeath
// call this.
void checkWin(Game& g) {
    if (g.over) return;
    std::vector<int> living;
    for (int s = 0; s < kSeats; ++s)
        if (!g.players[s].dead) living.push_back(s);
    std::string winner;
    if (g.players[0].dead) {
        // With the lord dead, the spy wins only as the sole survivor; in every other case the
        // rebels win, even if none of them lives. The size test also protects front() from an
        // empty list.
        winner = (living.size() == 1 && g.identity[living.front()] == "spy") ? "spy" : "rebel";
    } else {
        const bool foes = std::any_of(living.begin(), living.end(), [&g](int s) {
            return g.identity[s] == "rebel" || g.identity[s] == "spy";
        });
        // The lord wins as soon as no rebel or spy lives, whether or not the loyal seat survived.
        if (!foes) winner = "lord";
    }
    if (winner.empty()) return;
    g.over = true;
    g.winner = winner;
    logEvent(g, "win", 0, 0);
}

}  // namespace gridkill
