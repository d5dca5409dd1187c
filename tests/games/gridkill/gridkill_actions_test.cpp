// Grid-kill player actions: every refusal leaves the battle exactly as it
// was, and the accepted actions and answers do what the table expects.
#include <gtest/gtest.h>

#include <functional>

#include "games/gridkill/gridkill_ai.h"
#include "games/gridkill/gridkill_game.h"
#include "support/gridkill_fixture.h"

namespace gridkill::actions_test {

using namespace gridkill_fixture;

// Each test arranges a battle with the fixture helpers, acts through the player entry points, or
// through useCard and answerPrompt when another seat acts, and then reads hands, piles, table,
// operation stack and log. base() gives the common start with the play prompt open; tests replace
// the prompt or the equipment from there. A played card may leave an operation waiting on the
// stack, so a test that needs a second play settles it and opens the prompt again. Refusals are
// judged by comparing describe() before and after.
const int kSha = idOf("sha", 0, 7);      // black
const int kShan = idOf("shan");
const int kTao = idOf("tao");
const int kGuohe = idOf("guohe");
const int kLe = idOf("le");
const int kJiedao = idOf("jiedao");
const int kBagua = idOf("bagua");
const int kZhangba = idOf("zhangba");

// The player holds sha, shan, tao, guohe and le at 4 of 5 health, in the
// play phase; seat 1 wears a crossbow.
Game base() {
    Game g = arranged();
    give(g, 0, {kSha, kShan, kTao, kGuohe, kLe});
    // One below full, so that a tao can be played; the case of a tao at full health raises this to
    // 5.
    g.players[0].hp = 4;
    equip(g, 1, idOf("crossbow"));
    playPrompt(g);
    return g;
}

// Actor 0 is the player. Fields not set here keep their defaults, which the "bagua not offered"
// case depends on.
Prompt promptOf(const char* kind, int actor = 0) {
    Prompt q;
    q.kind = kind;
    q.actor = actor;
    return q;
}

TEST(GridKillActions, EveryRefusalChangesNothing) {
    // arrange runs before the state is recorded and act after it, so the setup's own changes are
    // not taken for changes made by the refused action.
    struct Case {
        const char* name;
        std::function<void(Game&)> arrange;
        std::function<bool(Game&)> act;
    };
    // Most cases are arranged so that one condition alone stands against the action. A jiedao
    // target packs two seats into one number, the first times 5 plus the second: seats 1 and 3
    // give 8, seats 1 and 0 give 5.
    const std::vector<Case> cases = {
        {"battle over", [](Game& g) { g.over = true; }, [](Game& g) { return playCard(g, kSha, 1); }},
        {"no prompt open", [](Game& g) { g.hasPending = false; }, [](Game& g) { return endPlay(g); }},
        {"a computer seat is asked", [](Game& g) { setPending(g, promptOf("shan", 2)); },
         [](Game& g) { return respondCard(g, -1); }},
        {"answer during play", [](Game&) {}, [](Game& g) { return respondCard(g, kShan); }},
        {"discard during play", [](Game&) {}, [](Game& g) { return discardCards(g, {kSha}); }},
        {"bagua during play", [](Game&) {}, [](Game& g) { return useBagua(g); }},
        {"end play while discarding",
         [](Game& g) {
             // The prompt is the player's own, so only its kind speaks against ending the play
             // phase.
             Prompt q = promptOf("discard");
             q.count = 2;
             setPending(g, q);
         },
         [](Game& g) { return endPlay(g); }},
        {"one card too few",
         [](Game& g) {
             Prompt q = promptOf("discard");
             q.count = 2;
             setPending(g, q);
         },
         [](Game& g) { return discardCards(g, {kSha}); }},
        {"one card too many",
         [](Game& g) {
             // All three cards offered are in the hand, which leaves the count as the reason to
             // refuse.
             Prompt q = promptOf("discard");
             q.count = 2;
             setPending(g, q);
         },
         [](Game& g) { return discardCards(g, {kSha, kShan, kTao}); }},
        {"a repeated id",
         [](Game& g) {
             // Two ids are asked for and two are given, both of a held card. A check of count and
             // possession alone would accept this and discard just one card.
             Prompt q = promptOf("discard");
             q.count = 2;
             setPending(g, q);
         },
         [](Game& g) { return discardCards(g, {kSha, kSha}); }},
        {"a card not in the hand",
         [](Game& g) {
             // The sha is held and the wuxie is not. The answer must be refused as a whole, so no
             // card may leave the hand before every id is checked.
             Prompt q = promptOf("discard");
             q.count = 2;
             setPending(g, q);
         },
         [](Game& g) { return discardCards(g, {kSha, idOf("wuxie")}); }},
        {"play a card not in the hand", [](Game&) {}, [](Game& g) { return playCard(g, idOf("juedou"), 1); }},
        {"sha at oneself", [](Game&) {}, [](Game& g) { return playCard(g, kSha, 0); }},
        {"sha out of range", [](Game&) {}, [](Game& g) { return playCard(g, kSha, 2); }},
        {"sha at a dead seat", [](Game& g) {
             // base() put this crossbow on seat 1. It goes to the discard pile so that the dead
             // seat wears nothing and the card still has a place.
             g.discardPile.push_back(take(g, idOf("crossbow")));
             g.players[1].dead = true;
         },
         [](Game& g) { return playCard(g, kSha, 1); }},
        {"sha without a target", [](Game&) {}, [](Game& g) { return playCard(g, kSha, -1); }},
        {"second sha of the turn", [](Game& g) { g.players[0].shaUsed = 1; },
         [](Game& g) { return playCard(g, kSha, 1); }},
        {"guohe at oneself", [](Game&) {}, [](Game& g) { return playCard(g, kGuohe, 0); }},
        {"guohe without a target", [](Game&) {}, [](Game& g) { return playCard(g, kGuohe, -1); }},
        {"le at a dead seat", [](Game& g) { g.players[3].dead = true; },
         [](Game& g) { return playCard(g, kLe, 3); }},
        {"tao aimed at another seat", [](Game&) {}, [](Game& g) { return playCard(g, kTao, 2); }},
        {"tao at full health", [](Game& g) { g.players[0].hp = 5; }, [](Game& g) { return playCard(g, kTao, -1); }},
        {"shan in the play phase", [](Game&) {}, [](Game& g) { return playCard(g, kShan, -1); }},
        {"equipment at a seat",
         [](Game& g) { give(g, 0, {kBagua}); },
         [](Game& g) { return playCard(g, kBagua, 1); }},
        {"jiedao with a pair nobody listed",
         [](Game& g) { give(g, 0, {kJiedao}); },
         [](Game& g) { return playCard(g, kJiedao, 1 * 5 + 3); }},
        {"jiedao at the user's own seat",
         [](Game& g) { give(g, 0, {kJiedao}); },
         [](Game& g) { return playCard(g, kJiedao, 1 * 5 + 0); }},
        {"a tao answer to a shan prompt", [](Game& g) { setPending(g, promptOf("shan")); },
         [](Game& g) { return respondCard(g, kTao); }},
        {"a sha answer to a tao prompt",
         [](Game& g) {
             // The player is asked to save seat 1 and does hold the sha, so only the kind of card
             // is wrong.
             Prompt q = promptOf("tao");
             q.dyingSeat = 1;
             g.players[1].hp = 0;
             setPending(g, q);
         },
         [](Game& g) { return respondCard(g, kSha); }},
        {"an answer not in the hand", [](Game& g) { setPending(g, promptOf("shan")); },
         [](Game& g) { return respondCard(g, idOf("shan", 3)); }},
        {"two as sha without the spear", [](Game&) {},
         [](Game& g) { return playTwoAsSha(g, {kShan, kTao}, 1); }},
        {"two as sha with a repeated id", [](Game& g) { equip(g, 0, kZhangba); },
         [](Game& g) { return playTwoAsSha(g, {kShan, kShan}, 1); }},
        {"two as sha with three ids", [](Game& g) { equip(g, 0, kZhangba); },
         [](Game& g) { return playTwoAsSha(g, {kShan, kTao, kLe}, 1); }},
        {"two as sha at oneself", [](Game& g) { equip(g, 0, kZhangba); },
         [](Game& g) { return playTwoAsSha(g, {kShan, kTao}, 0); }},
        {"two as sha after the turn's sha",
         [](Game& g) {
             // The spear is worn and both cards are held, so the sha already used is what forbids
             // this one.
             equip(g, 0, kZhangba);
             g.players[0].shaUsed = 1;
         },
         [](Game& g) { return playTwoAsSha(g, {kShan, kTao}, 1); }},
        {"zhangba answer to a shan prompt",
         [](Game& g) {
             // With the spear worn and the cards held, the refusal has to come from the prompt:
             // two cards stand for a sha, not for a shan.
             equip(g, 0, kZhangba);
             setPending(g, promptOf("shan"));
         },
         [](Game& g) { return respondZhangba(g, {kShan, kTao}); }},
        {"zhangba answer with a repeated id",
         [](Game& g) {
             // This prompt does accept a sha, which leaves the repeated tao as the reason.
             equip(g, 0, kZhangba);
             setPending(g, promptOf("sha"));
         },
         [](Game& g) { return respondZhangba(g, {kTao, kTao}); }},
        {"bagua not offered",
         [](Game& g) {
             // Wearing the bagua is not enough. The prompt must offer it through canBagua, which
             // stays unset here.
             equip(g, 0, kBagua);
             setPending(g, promptOf("shan"));
         },
         [](Game& g) { return useBagua(g); }},
        {"a computer seat uses a card it does not hold", [](Game&) {},
         [](Game& g) { return useCard(g, 2, deckCard(kSha), 1, std::nullopt); }},
    };
    for (const Case& c : cases) {
        Game g = base();
        // Has to precede the describe() below, or the arranged changes would show up as a
        // difference.
        c.arrange(g);
        const std::string before = describe(g);
        EXPECT_FALSE(c.act(g)) << c.name;
        EXPECT_EQ(describe(g), before) << c.name;
    }
    // The same guard for every entry point once the battle is over.
    Game g = base();
    // The play prompt is still open, so endPlay, which is accepted from this same position in the
    // next test, is stopped by this flag alone.
    g.over = true;
    const std::string before = describe(g);
    EXPECT_FALSE(playTwoAsSha(g, {kShan, kTao}, 1));
    EXPECT_FALSE(endPlay(g));
    EXPECT_FALSE(discardCards(g, {}));
    EXPECT_FALSE(respondCard(g, -1));
    EXPECT_FALSE(respondZhangba(g, {kShan, kTao}));
    EXPECT_FALSE(useBagua(g));
    EXPECT_EQ(describe(g), before);
}

TEST(GridKillActions, PlayingCardsPutsThemIntoEffect) {
    // A sha stays on the table with its operation on the stack.
    Game g = base();
    ASSERT_TRUE(playCard(g, kSha, 1));
    EXPECT_FALSE(g.hasPending);
    ASSERT_EQ(g.table.size(), 1u);
    EXPECT_EQ(g.table[0].id, kSha);
    ASSERT_EQ(g.ops.size(), 1u);
    EXPECT_EQ(g.ops[0].kind, "shans");
    EXPECT_EQ(g.players[0].shaUsed, 1);
    // The target of the player's sha gets no mark; further down, seat 1 is marked for playing one
    // at the player.
    EXPECT_TRUE(g.marks[1].empty());

    // A tao heals and goes to the discard pile; a self card takes -1 or the seat.
    for (int target : {-1, 0}) {
        Game t = base();
        ASSERT_TRUE(playCard(t, kTao, target));
        EXPECT_EQ(t.players[0].hp, 5);
        EXPECT_TRUE(t.table.empty());
        EXPECT_EQ(t.discardPile.back().id, kTao);
    }

    // Wuzhong: one card fewer and two more, "trick" before "draw".
    Game w = base();
    const int wuzhong = idOf("wuzhong");
    give(w, 0, {wuzhong});
    // Measured after the wuzhong was added: 6 cards, less the one played, plus two drawn, makes 7,
    // hence hand + 1.
    const std::size_t hand = w.players[0].hand.size();
    const std::size_t before = w.log.size();
    ASSERT_TRUE(playCard(w, wuzhong, -1));
    EXPECT_EQ(w.players[0].hand.size(), hand + 1);
    EXPECT_EQ(eventsAfter(w, before), (std::vector<LogEvent>{{"trick", 0, wuzhong}, {"draw", 0, 2}}));

    // Ending the play phase moves to the discard phase.
    Game e = base();
    ASSERT_TRUE(endPlay(e));
    EXPECT_EQ(e.phase, "discard");
    EXPECT_FALSE(e.hasPending);

    // A computer seat's sha at the player marks it, once.
    Game m = base();
    // useCard is told which seat acts and needs no prompt, so the player's is closed first.
    m.hasPending = false;
    give(m, 1, {idOf("sha", 1)});
    ASSERT_TRUE(useCard(m, 1, deckCard(idOf("sha", 1)), 0, std::nullopt));
    EXPECT_EQ(m.marks[1], "rebel");
    // Set beforehand to show that a sha at the player does not replace a mark already there.
    m.marks[4] = "spy";
    give(m, 4, {idOf("sha", 2)});
    ASSERT_TRUE(useCard(m, 4, deckCard(idOf("sha", 2)), 0, std::nullopt));
    EXPECT_EQ(m.marks[4], "spy");
}

TEST(GridKillActions, TwoCardShaUsesUpTheTurnsSha) {
    // Both rounds use up the turn's sha in the same way; only the second then swaps the spear for
    // a crossbow.
    for (bool crossbow : {false, true}) {
        Game g = base();
        equip(g, 0, kZhangba);
        ASSERT_TRUE(playTwoAsSha(g, {kShan, kTao}, 1));
        EXPECT_EQ(g.players[0].shaUsed, 1);
        EXPECT_EQ(g.log.back(), (LogEvent{"zhangba", 0, 1}));
        ASSERT_EQ(g.ops.size(), 1u);
        EXPECT_TRUE(g.ops[0].virtualSha);
        // Both cards are discarded at once. The sha they form has no card of its own to lie on the
        // table, which is why the operation is flagged as virtual.
        EXPECT_EQ(g.discardPile.size(), 2u);
        // The first sha is still on the stack and must be worked off before the player is asked
        // again.
        settleAll(g);
        playPrompt(g);
        if (crossbow) {
            // The crossbow replaces the spear and lifts the limit.
            give(g, 0, {idOf("crossbow", 3)});
            ASSERT_TRUE(playCard(g, idOf("crossbow", 3), -1));
            playPrompt(g);
        }
        // shaUsed should block the second sha in one round and the crossbow should permit it in
        // the other, so the flag is itself the expected result.
        EXPECT_EQ(playCard(g, kSha, 1), crossbow);
    }
}

TEST(GridKillActions, DiscardAndDecline) {
    Game g = base();
    Prompt q = promptOf("discard");
    q.count = 2;
    setPending(g, q);
    // Set to a value the prompt would not suggest, to show that discarding leaves the phase alone.
    g.phase = "end";
    ASSERT_TRUE(discardCards(g, {kLe, kSha}));
    EXPECT_EQ(g.phase, "end");
    EXPECT_EQ(g.players[0].hand.size(), 3u);
    // The pile follows the order in which the ids were given, not the order in the hand, where the
    // sha came first.
    EXPECT_EQ(g.discardPile[0].id, kLe);
    EXPECT_EQ(g.discardPile[1].id, kSha);
    // One event for the whole discard, with the number of cards as its last value.
    EXPECT_EQ(g.log.back(), (LogEvent{"discard", 0, 2}));

    // Declining a shan against a sha: the sha goes to the discard pile and one
    // damage with the sha's card waits on the stack.
    Game d = base();
    const int sha = idOf("sha", 1);
    Prompt s = promptOf("shan");
    s.source = 3;
    s.forSha = true;
    // take() removes the card from where it lay before it is put on the table. The prompt keeps
    // only a copy, so the card still has one place.
    s.card = take(d, sha);
    d.table.push_back(s.card);
    setPending(d, s);
    ASSERT_TRUE(respondCard(d, -1));
    EXPECT_TRUE(d.table.empty());
    EXPECT_EQ(d.discardPile.back().id, sha);
    ASSERT_EQ(d.ops.size(), 1u);
    EXPECT_EQ(d.ops[0].kind, "damage");
    // The damage comes from the prompt's source, seat 3, and falls on the seat that declined.
    EXPECT_EQ(d.ops[0].actor, 3);
    EXPECT_EQ(d.ops[0].target, 0);
    EXPECT_EQ(d.ops[0].card.id, sha);
    EXPECT_EQ(d.ops[0].subject, kCauseSha);

    // Answered with a shan: the shan, then the sha, go to the discard pile.
    Game a = base();
    a.table.push_back(take(a, sha));
    // The prompt built for the previous battle can be reused, because this one has the same sha on
    // its table.
    setPending(a, s);
    ASSERT_TRUE(respondCard(a, kShan));
    EXPECT_EQ(a.discardPile[a.discardPile.size() - 2].id, kShan);
    EXPECT_EQ(a.discardPile.back().id, sha);
    EXPECT_TRUE(a.ops.empty());
    EXPECT_EQ(a.log.back(), (LogEvent{"shanDone", 0, 0}));
}

TEST(GridKillActions, BaguaAnswers) {
    // In these cases reasked and damage are never both true; with both false the sha was dodged.
    struct Case {
        const char* name;
        int judgeCard;
        bool holdsShan;
        bool reasked;
        bool damage;
    };
    const Case cases[] = {{"red judge dodges", idOf("tao", 1), true, false, false},
                          {"black judge with a shan asks again", idOf("sha", 2), true, true, false},
                          {"black judge without a shan hits", idOf("sha", 2), false, false, true}};
    for (const Case& c : cases) {
        Game g = base();
        // Moved to the discard pile and not simply dropped, so that the audit at the end can still
        // account for it.
        if (!c.holdsShan) g.discardPile.push_back(take(g, kShan));
        equip(g, 0, kBagua);
        // Placed on top of the draw pile, so that the judgement turns up this very card.
        onTop(g, c.judgeCard);
        const int sha = idOf("sha", 1);
        Prompt q = promptOf("shan");
        q.source = 2;
        q.forSha = true;
        q.canBagua = true;
        q.card = take(g, sha);
        g.table.push_back(q.card);
        setPending(g, q);
        ASSERT_TRUE(useBagua(g)) << c.name;
        EXPECT_EQ(g.hasPending, c.reasked) << c.name;
        EXPECT_EQ(g.ops.size(), c.damage ? 1u : 0u) << c.name;
        // The sha stays on the table only while the question is open; a dodge and a hit both clear
        // it away.
        EXPECT_EQ(g.table.empty(), !c.reasked) << c.name;
        if (c.reasked) {
            EXPECT_EQ(g.pending.kind, "shan");
            // The second question comes without the offer, so one sha allows one judgement.
            // Another try must be refused and change nothing.
            EXPECT_FALSE(g.pending.canBagua);
            const std::string before = describe(g);
            EXPECT_FALSE(useBagua(g));
            EXPECT_EQ(describe(g), before);
        }
        EXPECT_EQ(audit(g), "") << c.name;
    }
}

TEST(GridKillActions, PromptAnswersOfEveryKind) {
    // A jiedao declined by a seat without a weapon only discards the jiedao card.
    Game j = arranged();
    Prompt q = promptOf("sha", 3);
    q.jiedao = true;
    q.victim = 1;
    q.jiedaoUser = 2;
    q.card = take(j, kJiedao);
    j.table.push_back(q.card);
    // Seat 3 answers here, so the prompt is passed in directly and not opened as pending. An empty
    // card with false means declining.
    answerPrompt(j, q, Card{}, false);
    EXPECT_TRUE(j.table.empty());
    EXPECT_EQ(j.discardPile.back().id, kJiedao);
    EXPECT_TRUE(j.players[2].hand.empty());

    // A wuxie with an empty stack, or with another operation on top, only
    // goes to the discard pile.
    for (bool otherOnTop : {false, true}) {
        Game w = arranged();
        if (otherOnTop) {
            // An operation that the wuxie is not aimed at. It must stay on the stack with its
            // cancelled flag unset.
            Op o;
            o.kind = "discardTo";
            o.subject = 3;
            pushOp(w, o);
        }
        Prompt x = promptOf("wuxie", 2);
        // The guohe is only looked up, as the trick being answered, and its id is what the log
        // records; the wuxie itself is taken and discarded.
        x.card = deckCard(kGuohe);
        answerPrompt(w, x, take(w, idOf("wuxie")), true);
        EXPECT_EQ(w.log.back(), (LogEvent{"wuxie", 2, kGuohe}));
        EXPECT_EQ(w.discardPile.back().kind, "wuxie");
        EXPECT_EQ(w.ops.size(), otherOnTop ? 1u : 0u);
        if (otherOnTop) {
            EXPECT_FALSE(w.ops[0].cancelled);
        }
    }

    // A dodged two-card sha discards only the shan.
    Game v = arranged();
    Prompt z = promptOf("shan", 2);
    z.forSha = true;
    // The virtual sha stands for no single card, so nothing is discarded for it and the pile holds
    // just the shan.
    z.card = virtualSha();
    answerPrompt(v, z, take(v, kShan), true);
    ASSERT_EQ(v.discardPile.size(), 1u);
    EXPECT_EQ(v.discardPile[0].id, kShan);

    // A tao given to a dying seat adds one health, uncapped.
    Game t = arranged();
    // Starts below zero, so one tao brings it only to 0. The healed seat 3, not the giver in seat
    // 1, is the one logged.
    t.players[3].hp = -1;
    Prompt r = promptOf("tao", 1);
    r.dyingSeat = 3;
    answerPrompt(t, r, take(t, kTao), true);
    EXPECT_EQ(t.players[3].hp, 0);
    EXPECT_EQ(t.log.back(), (LogEvent{"heal", 3, 1}));
}

TEST(GridKillActions, AutoRunContinuesUntilThePlayerActs) {
    for (std::uint32_t seed : {4u, 5u, 6u}) {
        Game g = newGame(seed);
        // A result of 0 means there is more to run. For these seeds the loop must stop at the
        // player's play prompt, since endPlay is then expected to be accepted.
        while (advance(g) == 0) {
        }
        // With true the battle runs on by itself, unlike the plain endPlay(e) above, which stops
        // in the discard phase with no prompt open.
        ASSERT_TRUE(endPlay(g, true));
        EXPECT_TRUE(g.over || (g.hasPending && g.pending.actor == 0)) << seed;
        EXPECT_EQ(audit(g), "") << seed;
    }
}

}  // namespace gridkill::actions_test
