// Grid-kill turn flow and judgements, the order in which the operation stack
// serves seats, the equipment effects, damage, dying, death and victory.
#include <gtest/gtest.h>

#include "games/gridkill/gridkill_ai.h"
#include "games/gridkill/gridkill_game.h"
#include "support/gridkill_fixture.h"

namespace gridkill::flow_test {

using namespace gridkill_fixture;

using Events = std::vector<LogEvent>;

// Runs the seat's judge phase with the given judge cards on top of the pile
// (the first drawn first).
void judgeWith(Game& g, int seat, std::initializer_list<int> judgeCards) {
    // Each onTop call covers the card placed before it, so the list is walked backwards. For {a,
    // b}, b goes down first and a ends on top, to be drawn first.
    for (auto it = std::rbegin(judgeCards); it != std::rend(judgeCards); ++it) onTop(g, *it);
    g.turn = seat;
    g.phase = "judge";
    // One call handles all the delayed cards of the seat and moves the game on to the next phase.
    runPhase(g);
}

TEST(GridKillTurn, LeJudgementTakesThePlayPhaseUnlessHearts) {
    struct Case {
        const char* name;
        int judgeCard;
        bool skipped;
    };
    // The second argument of idOf picks the suit: as the row names here and further down show, 0
    // is spade, 1 heart, 2 club and 3 diamond.
    const Case cases[] = {{"heart keeps the play phase", idOf("tao", 1), false},
                          {"spade takes it", idOf("sha", 0), true},
                          {"diamond takes it", idOf("shan", 3), true}};
    for (const Case& c : cases) {
        Game g = arranged();
        addJudge(g, 2, idOf("le"));
        judgeWith(g, 2, {c.judgeCard});
        EXPECT_EQ(g.phase, "draw") << c.name;
        EXPECT_TRUE(g.players[2].judge.empty()) << c.name;
        // The le is discarded after its judge card, whichever way the judgement went.
        EXPECT_EQ(g.discardPile.back().kind, "le") << c.name;
        // The judgement only sets a flag. The draw phase still runs, and the flag takes effect
        // when the play phase is reached.
        EXPECT_EQ(g.players[2].skipPlay, c.skipped) << c.name;
        runPhase(g);  // draw
        runPhase(g);  // play
        // A kept play phase stops at a prompt and stays in "play". A skipped one sets no prompt
        // and has already moved on to "discard".
        EXPECT_EQ(g.hasPending, !c.skipped) << c.name;
        EXPECT_EQ(g.phase, c.skipped ? "discard" : "play") << c.name;
        EXPECT_EQ(g.log.back().key, c.skipped ? "skipPlay" : "draw") << c.name;
        EXPECT_EQ(audit(g), "") << c.name;
    }
}

TEST(GridKillTurn, ShandianStrikesOnLowSpadesAndMovesOtherwise) {
    struct Case {
        const char* name;
        int judgeCard;
        std::vector<int> dead;
        int movesTo;  // -1: it strikes
    };
    // The rows test both edges of the range: spades 2 and 9 strike, while the spades 10 and A and
    // a red card send the shandian on.
    const Case cases[] = {{"spade 2 strikes", idOf("hanbing"), {}, -1},
                          {"spade 9 strikes", idOf("sha", 0, 9), {}, -1},
                          {"spade 10 moves on", idOf("sha", 0, 10), {}, 3},
                          {"spade A moves on", idOf("juedou", 0), {}, 3},
                          {"a red card moves on", idOf("shan", 1), {}, 3},
                          {"past a dead seat", idOf("shan", 1), {3}, 4}};
    for (const Case& c : cases) {
        Game g = arranged();
        for (int s : c.dead) g.players[s].dead = true;
        const int shandian = idOf("shandian");
        addJudge(g, 2, shandian);
        judgeWith(g, 2, {c.judgeCard});
        // The judge event comes just before the outcome, so it is the last but one entry in the
        // log.
        EXPECT_EQ(g.log[g.log.size() - 2], (LogEvent{"judge", 2, c.judgeCard})) << c.name;
        if (c.movesTo < 0) {
            EXPECT_EQ(g.log.back(), (LogEvent{"shandianHit", 2, 3})) << c.name;
            EXPECT_EQ(g.discardPile.back().id, shandian) << c.name;
            // The strike is only placed on the stack here and no health is lost yet. An actor of
            // -1 means that no seat caused the damage.
            ASSERT_EQ(g.ops.size(), 1u) << c.name;
            EXPECT_EQ(g.ops[0].kind, "damage");
            EXPECT_EQ(g.ops[0].target, 2);
            EXPECT_EQ(g.ops[0].amount, 3);
            EXPECT_EQ(g.ops[0].actor, -1);
            EXPECT_EQ(g.ops[0].subject, kCauseShandian);
        } else {
            EXPECT_EQ(g.log.back(), (LogEvent{"shandianMove", c.movesTo, 0})) << c.name;
            // The card goes to the next living seat. From seat 2 that is seat 3, or seat 4 when
            // seat 3 is dead.
            ASSERT_EQ(g.players[c.movesTo].judge.size(), 1u) << c.name;
            EXPECT_EQ(g.players[c.movesTo].judge[0].id, shandian);
            EXPECT_TRUE(g.ops.empty());
        }
    }
}

TEST(GridKillTurn, DelayedCardsAreJudgedInOrderAndWaitWhenThePilesAreDry) {
    Game g = arranged();
    const int le = idOf("le");
    const int shandian = idOf("shandian");
    addJudge(g, 1, le);
    addJudge(g, 1, shandian);
    const int first = idOf("tao", 1);
    const int second = idOf("shan", 1);
    // Remembering the log length lets the comparison below cover only what this judge phase adds.
    const std::size_t before = g.log.size();
    // Both judge cards are hearts. The first goes to the le, which was laid first, and the second
    // to the shandian, which then moves on to seat 2.
    judgeWith(g, 1, {first, second});
    EXPECT_EQ(eventsAfter(g, before),
              (Events{{"turn", 1, 1}, {"judge", 1, first}, {"judge", 1, second}, {"shandianMove", 2, 0}}));

    // Nothing to draw: the delayed card stays for the next turn.
    Game dry = arranged();
    // The loop below moves the whole draw pile into the hand of seat 4, and the discard pile has
    // nothing to refill it, so no judge card can be drawn.
    addJudge(dry, 3, le);
    while (!dry.drawPile.empty()) dry.players[4].hand.push_back(take(dry, dry.drawPile.back().id));
    judgeWith(dry, 3, {});
    ASSERT_EQ(dry.players[3].judge.size(), 1u);
    EXPECT_EQ(dry.players[3].judge[0].id, le);
    // Without a judge card the le has no outcome, so it must not cost the play phase either.
    EXPECT_FALSE(dry.players[3].skipPlay);
}

TEST(GridKillTurn, DiscardPhaseAndComputerDiscards) {
    // Three health: five cards must go down to three, three cards stay.
    for (int cards : {5, 3}) {
        Game g = arranged();
        g.players[3].hp = 3;
        for (int i = 0; i < cards; ++i) give(g, 3, {i});
        g.turn = 3;
        g.phase = "discard";
        runPhase(g);
        EXPECT_EQ(g.phase, "end");
        // Five cards against three health leave one discard operation waiting. Three cards leave
        // none, and both cases have already reached the end phase.
        EXPECT_EQ(g.ops.size(), cards > 3 ? 1u : 0u);
    }
    // A computer seat with 2 health parts with its three least kept cards.
    Game g = arranged();
    g.players[2].hp = 2;
    const int tao = idOf("tao");
    const int shan = idOf("shan");
    const int sha = idOf("sha");
    const int shandian = idOf("shandian");
    const int horse = idOf("horsePlus");
    give(g, 2, {tao, sha, shandian, shan, horse});
    // The operation names the seat in subject and needs no count, because the number to discard
    // follows from hand and health: 5 - 2 = 3.
    Op o;
    o.kind = "discardTo";
    o.subject = 2;
    pushOp(g, o);
    resolveOps(g);
    ASSERT_EQ(g.players[2].hand.size(), 2u);
    // The kept cards stay in their old order in the hand.
    EXPECT_EQ(g.players[2].hand[0].id, tao);
    EXPECT_EQ(g.players[2].hand[1].id, shan);
    ASSERT_EQ(g.discardPile.size(), 3u);
    // The discards go down with the least valued first: shandian, horse, then sha.
    EXPECT_EQ(g.discardPile[0].id, shandian);
    EXPECT_EQ(g.discardPile[1].id, horse);
    EXPECT_EQ(g.discardPile[2].id, sha);
    EXPECT_EQ(g.log.back(), (LogEvent{"discard", 2, 3}));
}

TEST(GridKillTurn, AdvanceWaitsForThePlayer) {
    Game g = newGame(3);
    // The count bounds the loop, so a game that never asks the player fails at the assertion below
    // and does not hang.
    int steps = 0;
    while (advance(g) == 0 && steps < 100) ++steps;
    ASSERT_TRUE(g.hasPending);
    EXPECT_EQ(g.pending.actor, 0);
    EXPECT_EQ(g.pending.kind, "play");
    const std::string before = describe(g);
    // advance returns 0 after a step, 1 while the player is awaited and 2 once the game is over.
    // Calling it while waiting must change nothing, so a caller may do so every frame.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(advance(g), 1);
    EXPECT_EQ(describe(g), before);
    g.over = true;
    EXPECT_EQ(advance(g), 2);
}

TEST(GridKillStack, NanmanServesEachSeatCompletelyInTurn) {
    Game g = arranged();
    const int nanman = idOf("nanman");
    give(g, 2, {nanman});
    // With one health and a tao, seat 3 goes through damage, dying and rescue. All of that must
    // finish before seat 4 is asked.
    g.players[3].hp = 1;
    give(g, 3, {idOf("tao")});
    give(g, 4, {idOf("sha")});
    g.turn = 2;
    const std::size_t before = g.log.size();
    ASSERT_TRUE(useCard(g, 2, deckCard(nanman), -1, std::nullopt));
    settleAll(g);
    // The seats are served from the one after the user: 3, 4, 0, 1. The heal of seat 3 stands
    // before the answer of seat 4, so nested operations are finished first.
    EXPECT_EQ(eventsAfter(g, before), (Events{{"trick", 2, nanman},
                                              {"noSha", 3, 0},
                                              {"damage", 3, 1},
                                              {"dying", 3, 0},
                                              {"heal", 3, 1},
                                              {"shaDone", 4, 0},
                                              {"noSha", 0, 0},
                                              {"damage", 0, 1},
                                              {"noSha", 1, 0},
                                              {"damage", 1, 1}}));
    // The nanman hurt the lord, so its user is marked as a rebel.
    EXPECT_EQ(g.marks[2], "rebel");
    // The trick stays on the table until every seat is served, so it lands above the tao and the
    // sha played meanwhile.
    EXPECT_EQ(g.discardPile.back().id, nanman);
    EXPECT_TRUE(g.table.empty());
    EXPECT_EQ(audit(g), "");
}

TEST(GridKillStack, WuxieWindowAsksHoldersInSeatOrderOnce) {
    struct Case {
        const char* name;
        std::vector<int> answering;  // seats that play their wuxie when asked
        bool cancelled;
    };
    const Case cases[] = {{"nobody answers", {}, false},
                          {"one wuxie cancels", {2}, true},
                          {"a second does not restore", {2, 4}, true}};
    for (const Case& c : cases) {
        Game g = arranged();
        const int guohe = idOf("guohe");
        const std::vector<int> wuxies = idsOf("wuxie");
        // Seat 1 is the user, so the holders are asked in the order 2, 4, 0. Seat 3 is the target
        // but has no wuxie and is passed over.
        give(g, 1, {guohe});
        give(g, 4, {wuxies[0]});
        give(g, 0, {wuxies[1]});
        give(g, 2, {wuxies[2]});
        give(g, 3, {idOf("tao")});
        g.turn = 1;
        ASSERT_TRUE(useCard(g, 1, deckCard(guohe), 3, std::nullopt));
        std::vector<int> asked;
        for (int i = 0; i < 50 && (!g.ops.empty() || g.hasPending); ++i) {
            // The stack runs by itself until it needs an answer. The loop then plays every seat,
            // computer ones included, so that each row fixes who answers.
            if (!g.hasPending) {
                resolveOps(g);
                continue;
            }
            // The prompt is copied because it is cleared before the answer is handed in, and
            // answerPrompt needs it as an argument.
            const Prompt q = g.pending;
            ASSERT_EQ(q.kind, "wuxie");
            asked.push_back(q.actor);
            g.hasPending = false;
            Card w;
            const bool answers = std::find(c.answering.begin(), c.answering.end(), q.actor) != c.answering.end();
            // The caller takes the card out of the hand before answering. A seat that declines
            // passes an empty card together with false.
            if (answers) removeCard(g.players[q.actor].hand, cardsOfKind(g, q.actor, "wuxie")[0].id, &w);
            answerPrompt(g, q, w, answers);
        }
        // The list is the same in every row, so the other holders are still asked after the trick
        // has been cancelled, and no seat is asked twice.
        EXPECT_EQ(asked, (std::vector<int>{2, 4, 0})) << c.name;
        // The tao is the only card of seat 3, so an empty hand shows that the guohe worked.
        EXPECT_EQ(g.players[3].hand.size(), c.cancelled ? 1u : 0u) << c.name;
        EXPECT_EQ(g.log.back().key, c.cancelled ? "wuxieDone" : "guohe") << c.name;
        EXPECT_EQ(g.discardPile.back().id, guohe) << c.name;
        EXPECT_TRUE(g.table.empty()) << c.name;
        EXPECT_EQ(audit(g), "") << c.name;
    }
}

TEST(GridKillStack, DuelAlternatesAndTheUserIsTheSource) {
    // Seat 3 challenges the player: the player answers first, once with a
    // sha and once with two cards through the zhangba spear.
    Game g = arranged();
    const std::vector<int> shas = idsOf("sha");
    const int juedou = idOf("juedou");
    // Seat 3 can answer twice and so can the player, who has one sha and one spear pair. The
    // player answers first and is therefore the first to run out.
    give(g, 3, {juedou, shas[0], shas[1]});
    equip(g, 0, idOf("zhangba"));
    give(g, 0, {shas[2], idOf("shan"), idOf("tao")});
    g.turn = 3;
    const std::size_t before = g.log.size();
    ASSERT_TRUE(useCard(g, 3, deckCard(juedou), 0, std::nullopt));
    int answers = 0;
    for (int i = 0; i < 100 && (g.hasPending || !g.ops.empty()); ++i) {
        // Any result other than 1 means that the game moved on by itself, including the answers of
        // the computer seat.
        if (advance(g) != 1) continue;
        ASSERT_EQ(g.pending.kind, "sha");
        ASSERT_TRUE(g.pending.duel);
        if (answers++ == 0) {
            ASSERT_TRUE(respondCard(g, shas[2]));
        } else {
            // The second answer has no sha left, so the prompt has to offer the spear for the two
            // remaining cards.
            EXPECT_TRUE(g.pending.canZhangba);
            ASSERT_TRUE(respondZhangba(g, {idOf("shan"), idOf("tao")}));
        }
    }
    EXPECT_EQ(eventsAfter(g, before), (Events{{"trick", 3, juedou},
                                              {"shaDone", 0, 0},
                                              {"shaDone", 3, 0},
                                              {"zhangba", 0, 3},
                                              {"shaDone", 3, 0},
                                              {"noSha", 0, 1},
                                              {"damage", 0, 1}}));
    // The lord starts with five health and loses one.
    EXPECT_EQ(g.players[0].hp, 4);
    EXPECT_EQ(g.marks[3], "rebel");
    EXPECT_EQ(audit(g), "");

    // When the user runs out first, the damage is still the user's.
    Game h = arranged();
    give(h, 3, {juedou});
    give(h, 1, {shas[0]});
    h.turn = 3;
    ASSERT_TRUE(useCard(h, 3, deckCard(juedou), 1, std::nullopt));
    // The loop stops as soon as the damage is the only operation left, before it is applied, so
    // that its fields can still be read.
    for (int i = 0; i < 20 && !(h.ops.size() == 1 && h.ops.back().kind == "damage"); ++i) advance(h);
    ASSERT_EQ(h.ops.size(), 1u);
    // Seat 3 is both target and actor: it lost its own duel, and the source remains the seat that
    // played the card.
    EXPECT_EQ(h.ops.back().target, 3);
    EXPECT_EQ(h.ops.back().actor, 3);
    EXPECT_EQ(h.ops.back().subject, kCauseDuel);
}

TEST(GridKillStack, JiedaoRefusalHandsOverTheWeapon) {
    struct Case {
        const char* name;
        int holder;
        bool holderHasSha;
        bool weaponMoves;
    };
    // The player declines; a computer holder without sha cannot answer; a
    // computer holder attacking a friend declines too.
    const Case cases[] = {{"player declines", 0, true, true},
                          {"computer without sha", 1, false, true},
                          {"computer asked to hit a friend", 1, true, true}};
    for (const Case& c : cases) {
        Game g = arranged();
        const int jiedao = idOf("jiedao");
        const int weapon = idOf("crossbow");
        give(g, 2, {jiedao});
        equip(g, c.holder, weapon);
        if (c.holderHasSha) give(g, c.holder, {idOf("sha")});
        const std::vector<int> targets = validTargets(g, 2, deckCard(jiedao));
        ASSERT_FALSE(targets.empty()) << c.name;
        // The target number packs more than the holder. Dividing by 5 gives the holder, so 5 to 9
        // all mean seat 1.
        const int encoded = targets.front();
        ASSERT_EQ(encoded / 5, c.holder) << c.name;
        g.turn = 2;
        ASSERT_TRUE(useCard(g, 2, deckCard(jiedao), encoded, std::nullopt));
        for (int i = 0; i < 50 && (g.hasPending || !g.ops.empty()); ++i) {
            // Only the player's prompt returns 1, and -1 declines it. The computer holders settle
            // theirs inside advance.
            if (advance(g) == 1) {
                ASSERT_TRUE(respondCard(g, -1)) << c.name;
            }
        }
        // An id of -1 marks an empty slot.
        EXPECT_EQ(g.players[c.holder].weapon.id, -1) << c.name;
        ASSERT_FALSE(g.players[2].hand.empty()) << c.name;
        // The weapon goes to the hand of the user and is not equipped.
        EXPECT_EQ(g.players[2].hand.back().id, weapon) << c.name;
        EXPECT_EQ(g.log.back(), (LogEvent{"jiedaoTake", 2, c.holder})) << c.name;
        EXPECT_EQ(g.discardPile.back().id, jiedao) << c.name;
        EXPECT_EQ(audit(g), "") << c.name;
    }
}

TEST(GridKillStack, DyingSeatIsSavedByTheFirstTao) {
    Game g = arranged();
    const std::vector<int> taos = idsOf("tao");
    give(g, 3, {taos[0]});
    // Seat 4 holds a tao as well, and it must still have it at the end, because the asking stops
    // at the first rescue.
    give(g, 4, {taos[1]});
    g.players[2].hp = 1;
    Op hit;
    hit.kind = "damage";
    hit.actor = 1;
    hit.target = 2;
    hit.amount = 1;
    hit.subject = kCauseSha;
    pushOp(g, hit);
    settleAll(g);
    // The hit takes seat 2 from 1 to 0 and the tao of seat 3 brings it back to 1.
    EXPECT_EQ(g.players[2].hp, 1);
    EXPECT_FALSE(g.players[2].dead);
    EXPECT_TRUE(g.players[3].hand.empty());
    EXPECT_EQ(g.players[4].hand.size(), 1u);
    EXPECT_EQ(g.log.back(), (LogEvent{"heal", 2, 1}));
}

TEST(GridKillEquipment, RenwangStopsOnlyPlainBlackSha) {
    struct Case {
        const char* name;
        int sha;
        bool virtualSha;
        bool qinggang;
        bool stopped;
    };
    const Case cases[] = {{"black sha", idOf("sha", 0), false, false, true},
                          {"club sha", idOf("sha", 2), false, false, true},
                          {"red sha", idOf("sha", 1), false, false, false},
                          {"black sha from qinggang", idOf("sha", 0), false, true, false},
                          {"two-card sha", -1, true, false, false}};
    for (const Case& c : cases) {
        Game g = arranged();
        equip(g, 3, idOf("renwang"));
        if (c.qinggang) equip(g, 0, idOf("qinggang"));
        Op o;
        o.kind = "shans";
        // The operation is pushed directly, without useCard, so neither range nor the use limit
        // plays a part.
        o.actor = 0;
        o.target = 3;
        o.virtualSha = c.virtualSha;
        if (c.sha >= 0) {
            // A real sha has to lie on the table while it is answered. The two-card sha has no
            // card of its own, so nothing is put there.
            o.card = take(g, c.sha);
            g.table.push_back(o.card);
        } else {
            o.card = virtualSha();
        }
        pushOp(g, o);
        resolveOps(g);
        // Seat 3 has no shan, so a sha that passes the armour ends in "noShan" and leaves one
        // damage operation waiting.
        EXPECT_EQ(g.log.back().key, c.stopped ? "renwang" : "noShan") << c.name;
        EXPECT_EQ(g.ops.size(), c.stopped ? 0u : 1u) << c.name;
        // The sha leaves the table in both outcomes, even while its damage is still to come.
        EXPECT_TRUE(g.table.empty()) << c.name;
        EXPECT_EQ(audit(g), "") << c.name;
    }
}

TEST(GridKillEquipment, BaguaJudgesForTheComputerAndIsOfferedToThePlayer) {
    struct Case {
        const char* name;
        int target;
        int judgeCard;
        const char* lastKey;  // the last log event after resolving
        bool damage;
        bool prompt;
    };
    const Case cases[] = {{"computer, red judge dodges", 3, idOf("tao", 1), "bagua", false, false},
                          {"computer, black judge hits", 3, idOf("sha", 2), "noShan", true, false},
                          {"player is asked", 0, idOf("tao", 1), "", false, true}};
    for (const Case& c : cases) {
        Game g = arranged();
        equip(g, c.target, idOf("bagua"));
        onTop(g, c.judgeCard);
        // The attacker is always a seat other than the target: seat 3 against the player,
        // otherwise the player.
        const int attacker = c.target == 0 ? 3 : 0;
        Op o;
        o.kind = "shans";
        o.actor = attacker;
        o.target = c.target;
        o.card = take(g, idOf("sha", 1));
        g.table.push_back(o.card);
        pushOp(g, o);
        const std::size_t before = g.log.size();
        resolveOps(g);
        EXPECT_EQ(g.hasPending, c.prompt) << c.name;
        if (c.prompt) {
            EXPECT_EQ(g.pending.kind, "shan");
            EXPECT_TRUE(g.pending.canBagua);
            // The player has not chosen yet, so no judgement may have been drawn or logged.
            EXPECT_EQ(g.log.size(), before);
            continue;
        }
        // The old log length is the index of the first new event, which must be the judgement.
        EXPECT_EQ(g.log[before], (LogEvent{"judge", c.target, c.judgeCard})) << c.name;
        // Red counts as a dodge, so the bagua has the last word. Black falls back to a shan from
        // the hand, and seat 3 has none.
        EXPECT_EQ(g.log.back().key, c.lastKey) << c.name;
        EXPECT_EQ(g.ops.size(), c.damage ? 1u : 0u) << c.name;
        EXPECT_TRUE(g.table.empty()) << c.name;
    }
}

TEST(GridKillEquipment, QilinTakesOneHorseOnASha) {
    Game g = arranged();
    equip(g, 0, idOf("qilin"));
    equip(g, 3, idOf("horsePlus"));
    equip(g, 3, idOf("horseMinus"));
    Op hit;
    hit.kind = "damage";
    hit.actor = 0;
    hit.target = 3;
    hit.amount = 1;
    // Damage from a nanman leaves both horses alone although the attacker holds the qilin. Only
    // the cause changes for the next hit.
    hit.subject = kCauseNanman;
    applyDamage(g, hit);
    EXPECT_GE(g.players[3].horsePlus.id, 0);
    hit.subject = kCauseSha;
    applyDamage(g, hit);
    // One hit takes one horse, the plus horse first. The minus horse goes with the following hit.
    EXPECT_EQ(g.players[3].horsePlus.id, -1);
    EXPECT_GE(g.players[3].horseMinus.id, 0);
    EXPECT_EQ(g.log.back(), (LogEvent{"qilin", 0, 3}));
    applyDamage(g, hit);
    EXPECT_EQ(g.players[3].horseMinus.id, -1);
    const std::size_t events = g.log.size();
    // Three hits have been taken by now. The health is restored so that the last one cannot start
    // a dying event and add a second log entry.
    g.players[3].hp = 4;
    applyDamage(g, hit);
    EXPECT_EQ(g.log.size(), events + 1);  // "damage" only
    EXPECT_EQ(audit(g), "");
}

TEST(GridKillEquipment, SecondWeaponDiscardsTheFirst) {
    Game g = arranged();
    const int first = idOf("hanbing");
    const int second = idOf("qinglong");
    give(g, 0, {first, second});
    ASSERT_TRUE(useCard(g, 0, deckCard(first), -1, std::nullopt));
    ASSERT_TRUE(useCard(g, 0, deckCard(second), -1, std::nullopt));
    // The slot holds one weapon, so the new one takes it and the old one is the only card in the
    // discard pile.
    EXPECT_EQ(g.players[0].weapon.id, second);
    ASSERT_EQ(g.discardPile.size(), 1u);
    EXPECT_EQ(g.discardPile[0].id, first);
    EXPECT_TRUE(g.table.empty());
    EXPECT_EQ(g.log.back(), (LogEvent{"equip", 0, second}));
}

TEST(GridKillDamage, MarksTheLordsAttackerAndStartsDying) {
    struct Case {
        const char* name;
        int source;
        const char* markBefore;
        const char* markAfter;
    };
    // Hurting the lord turns only an empty mark into "rebel"; a mark that is already set stays.
    const Case cases[] = {{"unmarked attacker", 3, "", "rebel"},
                          {"marked loyal stays", 3, "loyal", "loyal"},
                          {"marked spy stays", 3, "spy", "spy"},
                          {"shandian marks nobody", -1, "", ""}};
    for (const Case& c : cases) {
        Game g = arranged();
        g.marks[3] = c.markBefore;
        Op hit;
        hit.kind = "damage";
        hit.actor = c.source;
        hit.target = 0;
        hit.amount = 1;
        // The row without a source is a shandian strike, so there is no seat to mark.
        hit.subject = c.source < 0 ? kCauseShandian : kCauseSha;
        applyDamage(g, hit);
        EXPECT_EQ(g.marks[3], c.markAfter) << c.name;
        EXPECT_EQ(g.players[0].hp, 4) << c.name;
    }

    Game g = arranged();
    g.players[2].hp = 2;
    g.players[4].dead = true;
    Op strike;
    strike.kind = "damage";
    // The actor is left at its default, and the dying operation below shows it as source -1.
    strike.target = 2;
    strike.amount = 3;
    strike.subject = kCauseShandian;
    applyDamage(g, strike);
    // The health is not cut off at zero: 2 - 3 gives -1.
    EXPECT_EQ(g.players[2].hp, -1);
    ASSERT_EQ(g.ops.size(), 1u);
    EXPECT_EQ(g.ops[0].kind, "dying");
    EXPECT_EQ(g.ops[0].source, -1);
    // The dying seat is asked first, then the others in turn order, without the dead seat 4.
    EXPECT_EQ(g.ops[0].seats, (std::vector<int>{2, 3, 0, 1}));
    EXPECT_EQ(g.log.back(), (LogEvent{"dying", 2, 0}));
}

TEST(GridKillTricks, TakingAndPlacingCards) {
    const int guohe = idOf("guohe");
    const int shunshou = idOf("shunshou");
    const int le = idOf("le");

    // Guohe without a pick takes the delayed trick before equipment and hand.
    Game g = arranged();
    // Seat 3 gets one card in each area, so the result shows which area is taken from first.
    addJudge(g, 3, le);
    equip(g, 3, idOf("bagua"));
    give(g, 3, {0});
    // trickEffect expects the trick card on the table already and moves it away itself.
    g.table.push_back(take(g, guohe));
    trickEffect(g, 1, deckCard(guohe), 3, std::nullopt);
    EXPECT_TRUE(g.players[3].judge.empty());
    EXPECT_GE(g.players[3].armor.id, 0);
    ASSERT_EQ(g.discardPile.size(), 2u);
    // The taken card is discarded before the trick that took it.
    EXPECT_EQ(g.discardPile[0].id, le);
    EXPECT_EQ(g.discardPile[1].id, guohe);
    EXPECT_EQ(g.log.back(), (LogEvent{"guohe", 1, 3}));

    // A pick of an empty slot falls back to the automatic choice.
    Game h = arranged();
    equip(h, 3, idOf("horseMinus"));
    h.table.push_back(take(h, shunshou));
    // The pick names the armour slot, which is empty, so the horse is taken in its place.
    trickEffect(h, 4, deckCard(shunshou), 3, Pick{"equip", "armor", -1});
    EXPECT_EQ(h.players[3].horseMinus.id, -1);
    // Shunshou moves the card into the hand of its user, where guohe would discard it.
    ASSERT_EQ(h.players[4].hand.size(), 1u);
    EXPECT_EQ(h.players[4].hand[0].kind, "horseMinus");

    // Nothing to take: only the trick card moves.
    Game e = arranged();
    e.table.push_back(take(e, guohe));
    const std::size_t events = e.log.size();
    trickEffect(e, 1, deckCard(guohe), 3, std::nullopt);
    // A trick that finds nothing leaves no event in the log.
    EXPECT_EQ(e.log.size(), events);
    EXPECT_EQ(e.discardPile.size(), 1u);
    EXPECT_TRUE(e.table.empty());

    // A le lands in the target's judge area.
    Game l = arranged();
    l.table.push_back(take(l, le));
    trickEffect(l, 0, deckCard(le), 3, std::nullopt);
    ASSERT_EQ(l.players[3].judge.size(), 1u);
    EXPECT_EQ(l.log.back(), (LogEvent{"le", 0, 3}));
    EXPECT_TRUE(l.table.empty());

    // Aimed at a seat that has died meanwhile, a trick only goes to the discard pile.
    Game d = arranged();
    d.players[3].dead = true;
    d.table.push_back(take(d, le));
    trickEffect(d, 0, deckCard(le), 3, std::nullopt);
    EXPECT_TRUE(d.players[3].judge.empty());
    EXPECT_EQ(d.discardPile.back().id, le);
    EXPECT_EQ(audit(d), "");
}

TEST(GridKillDeath, RewardPunishmentAndTheirOrderBeforeTheWin) {
    struct Case {
        const char* name;
        std::vector<int> alreadyDead;
        int dead;
        int killer;
        // With 4 hand cards and a weapon the punishment takes 5 cards, the number in the "punish"
        // event.
        int lordCards;  // hand cards of seat 0 before the death, plus a weapon when > 0
        Events expected;
        const char* winner;
    };
    const Case cases[] = {
        {"player kills a rebel", {}, 2, 0, 0, {{"death", 2, 0}, {"draw", 0, 3}, {"reward", 0, 3}}, ""},
        {"a rebel killed by shandian", {}, 2, -1, 0, {{"death", 2, 0}}, ""},
        {"a rebel killed by a dead seat", {1}, 2, 1, 0, {{"death", 2, 0}}, ""},
        {"the lord kills the loyal", {}, 1, 0, 4, {{"death", 1, 0}, {"punish", 0, 5}}, ""},
        {"the lord kills the loyal with nothing", {}, 1, 0, 0, {{"death", 1, 0}, {"punish", 0, 0}}, ""},
        {"killing the spy", {}, 4, 1, 0, {{"death", 4, 0}}, ""},
        {"the last rebel falls to the lord",
         {2, 4},
         3,
         0,
         0,
         {{"death", 3, 0}, {"draw", 0, 3}, {"reward", 0, 3}, {"win", 0, 0}},
         "lord"},
    };
    for (const Case& c : cases) {
        Game g = arranged();
        for (int s : c.alreadyDead) g.players[s].dead = true;
        // The dead seat owns a hand card and an armour, so the audit also covers what becomes of
        // its belongings.
        give(g, c.dead, {idOf("shan")});
        equip(g, c.dead, idOf("bagua"));
        if (c.lordCards > 0) {
            for (int i = 0; i < c.lordCards; ++i) give(g, 0, {i});
            equip(g, 0, idOf("guanshi"));
        }
        const std::size_t before = g.log.size();
        // The expected events fix the order: the death, then three cards and the reward for
        // killing a rebel, and the win last. A killer of -1 or one that is already dead gets
        // nothing.
        onDeath(g, c.dead, c.killer);
        EXPECT_EQ(eventsAfter(g, before), c.expected) << c.name;
        EXPECT_EQ(g.winner, c.winner) << c.name;
        EXPECT_TRUE(g.players[c.dead].dead);
        if (c.lordCards > 0) {
            EXPECT_TRUE(allCards(g.players[0]).empty()) << c.name;
        }
        EXPECT_EQ(audit(g), "") << c.name;
    }
}

TEST(GridKillDeath, CheckWinByWhoIsLeft) {
    struct Case {
        std::vector<int> dead;  // seats 1 loyal, 2 and 3 rebels, 4 spy
        const char* winner;
    };
    // While the lord lives, the game goes on until both rebels and the spy are dead. Once the lord
    // is dead, the spy wins only as the sole survivor and the rebels win in the other rows, even
    // with just one of them left.
    const Case cases[] = {
        {{}, ""},
        {{2, 3}, ""},
        {{2, 3, 4}, "lord"},
        {{1, 2, 3, 4}, "lord"},
        {{0, 1, 2, 3}, "spy"},
        {{0, 1, 2}, "rebel"},
        {{0, 1, 3, 4}, "rebel"},
        {{0}, "rebel"},
    };
    for (const Case& c : cases) {
        Game g = arranged();
        for (int s : c.dead) g.players[s].dead = true;
        checkWin(g);
        EXPECT_EQ(g.winner, c.winner);
        // The game is over exactly when a winner is named, so the first character of the expected
        // name decides.
        EXPECT_EQ(g.over, *c.winner != '\0');
        if (g.over) {
            EXPECT_EQ(g.log.back(), (LogEvent{"win", 0, 0}));
        }
    }
}

}  // namespace gridkill::flow_test
