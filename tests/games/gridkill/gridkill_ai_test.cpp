// Grid-kill computer players: enemies, rescues, wuxie, sha answers with and
// without the zhangba spear, and the play-phase choices.
#include <gtest/gtest.h>

#include "games/gridkill/gridkill_ai.h"
#include "games/gridkill/gridkill_game.h"
#include "support/gridkill_fixture.h"

namespace gridkill::ai_test {

using namespace gridkill_fixture;

// Seats: 0 lord, 1 loyal, 2 and 3 rebels, 4 spy.

TEST(GridKillAi, SpyChangesSidesWhenTheLordIsOutnumbered) {
    // With the loyal alive the lord's side counts two against two rebels, so the spy treats seats
    // 0 and 1 as enemies and leaves the rebels alone.
    Game g = arranged();
    EXPECT_TRUE(isEnemy(g, 4, 0));
    EXPECT_TRUE(isEnemy(g, 4, 1));
    EXPECT_FALSE(isEnemy(g, 4, 2));
    EXPECT_FALSE(isEnemy(g, 4, 4));
    EXPECT_TRUE(isEnemy(g, 1, 4));
    EXPECT_TRUE(isEnemy(g, 2, 1));
    EXPECT_FALSE(isEnemy(g, 2, 3));
    // One loyal fewer leaves the lord alone against two rebels, and the same questions about seats
    // 0 and 2 must now give the opposite answers.
    g.players[1].dead = true;
    EXPECT_FALSE(isEnemy(g, 4, 0));
    EXPECT_TRUE(isEnemy(g, 4, 2));
    EXPECT_TRUE(isEnemy(g, 4, 3));
}

TEST(GridKillAi, AnswersToPrompts) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, which is why the rows call
        // idOf again instead of using the locals below.
        void (*arrange)(Game&);
        Prompt prompt;
        AiChoice::Kind kind;
        std::vector<int> cards;  // the answer card, or the zhangba pair
    };
    const int tao = idOf("tao");
    const int wuxie = idOf("wuxie");
    const int sha = idOf("sha");
    const auto prompt = [](const char* kind, int actor) {
        Prompt q;
        q.kind = kind;
        q.actor = actor;
        return q;
    };
    const auto dying = [&](int actor, int seat) {
        Prompt q = prompt("tao", actor);
        q.dyingSeat = seat;
        return q;
    };
    // A wuxie prompt carries the trick being answered and the seat it is aimed at, since the
    // decision depends on whom the trick would hurt.
    const auto trick = [&](int actor, const char* kind, int target) {
        Prompt q = prompt("wuxie", actor);
        q.card = deckCard(idOf(kind));
        q.trickTarget = target;
        return q;
    };
    Prompt nanman = prompt("sha", 3);
    nanman.cause = kCauseNanman;
    nanman.source = 1;
    // Seat 1 asks seat 3 to use a sha on seat 2, its fellow rebel. The copy below changes just the
    // victim to the lord, so the two prompts differ only in friend or enemy.
    Prompt jiedao = prompt("sha", 3);
    jiedao.jiedao = true;
    jiedao.victim = 2;
    jiedao.jiedaoUser = 1;
    Prompt jiedaoEnemy = jiedao;
    jiedaoEnemy.victim = 0;

    const Case cases[] = {
        {"loyal saves the lord", [](Game& g) { give(g, 1, {idOf("tao")}); }, dying(1, 0), AiChoice::kAnswer, {tao}},
        {"rebel lets the lord die", [](Game& g) { give(g, 2, {idOf("tao")}); }, dying(2, 0), AiChoice::kDecline, {}},
        {"spy saves the lord", [](Game& g) { give(g, 4, {idOf("tao")}); }, dying(4, 0), AiChoice::kAnswer, {tao}},
        {"spy saves a rebel while the lord holds out", [](Game& g) { give(g, 4, {idOf("tao")}); }, dying(4, 2),
         AiChoice::kAnswer, {tao}},
        {"spy lets a rebel die once the loyal is gone",
         [](Game& g) {
             // The spy still holds a tao, so the refusal comes from the changed balance of sides
             // and not from an empty hand.
             give(g, 4, {idOf("tao")});
             g.players[1].dead = true;
         },
         dying(4, 2), AiChoice::kDecline, {}},
        {"anyone saves itself", [](Game& g) { give(g, 2, {idOf("tao")}); }, dying(2, 2), AiChoice::kAnswer, {tao}},
        {"no tao, no rescue", [](Game&) {}, dying(1, 0), AiChoice::kDecline, {}},
        {"rebel cancels a guohe at a rebel", [](Game& g) { give(g, 2, {idOf("wuxie")}); }, trick(2, "guohe", 3),
         AiChoice::kAnswer, {wuxie}},
        {"rebel lets a guohe at the lord be", [](Game& g) { give(g, 2, {idOf("wuxie")}); }, trick(2, "guohe", 0),
         AiChoice::kDecline, {}},
        {"nobody cancels a wugu", [](Game& g) { give(g, 2, {idOf("wuxie")}); }, trick(2, "wugu", 2),
         AiChoice::kDecline, {}},
        {"nanman answered with a sha", [](Game& g) { give(g, 3, {idOf("shan"), idOf("sha")}); }, nanman,
         AiChoice::kAnswer, {sha}},
        {"nanman answered with the spear's two cheapest",
         [](Game& g) {
             // No sha is in hand, so the spear must supply one from two cards. Of the four,
             // shandian and horsePlus are given up first, while tao and shan are kept.
             equip(g, 3, idOf("zhangba"));
             give(g, 3, {idOf("shandian"), idOf("tao"), idOf("shan"), idOf("horsePlus")});
         },
         nanman, AiChoice::kZhangba, {idOf("shandian"), idOf("horsePlus")}},
        {"jiedao at a friend is refused despite a sha",
         [](Game& g) {
             equip(g, 3, idOf("qilin"));
             give(g, 3, {idOf("sha")});
         },
         jiedao, AiChoice::kDecline, {}},
        {"jiedao at an enemy with a long weapon", [](Game& g) {
             equip(g, 3, idOf("qilin"));
             give(g, 3, {idOf("sha")});
         },
         jiedaoEnemy, AiChoice::kAnswer, {sha}},
        {"jiedao at an enemy with a short weapon",
         [](Game& g) {
             // Only the weapon differs from the row before: the sha and the enemy victim are the
             // same, so the reach decides.
             equip(g, 3, idOf("hanbing"));
             give(g, 3, {idOf("sha")});
         },
         jiedaoEnemy, AiChoice::kDecline, {}},
        {"shan when it has one", [](Game& g) { give(g, 3, {idOf("sha"), idOf("shan")}); }, prompt("shan", 3),
         AiChoice::kAnswer, {idOf("shan")}},
    };
    for (const Case& c : cases) {
        Game g = arranged();
        c.arrange(g);
        // The choice is made from the prompt alone, before anything is pending, which lets the
        // jiedao rows be checked without a trick on the table.
        const AiChoice choice = aiChooseAnswer(g, c.prompt);
        EXPECT_EQ(choice.kind, c.kind) << c.name;
        if (c.kind == AiChoice::kAnswer) {
            EXPECT_EQ(std::vector<int>{choice.card}, c.cards) << c.name;
        }
        if (c.kind == AiChoice::kZhangba) {
            EXPECT_EQ(choice.pair, c.cards) << c.name;
        }

        // Carried out, the chosen cards leave the hand for the discard pile.
        if (c.prompt.jiedao) continue;  // its card is not on the table here
        // The arranged seats are not dying, so the health is set to 0 here to give the tao a seat
        // to bring back.
        if (c.prompt.kind == "tao") g.players[c.prompt.dyingSeat].hp = 0;
        setPending(g, c.prompt);
        // aiRespond receives only the game and decides again from the pending prompt, so it must
        // reach the same choice as the call above.
        aiRespond(g);
        EXPECT_FALSE(g.hasPending) << c.name;
        for (int id : c.cards) {
            const Card* where = findCard(g, id);
            ASSERT_NE(where, nullptr) << c.name;
            // The cards must lie on top of the pile in the order chosen. For the spear pair,
            // horsePlus is the last card and shandian the one before it; a single card is its own
            // last card. Declining rows have no cards, so the loop does nothing.
            EXPECT_EQ(where, &g.discardPile.back() - (id == c.cards.back() ? 0 : 1)) << c.name;
        }
        EXPECT_EQ(audit(g), "") << c.name;
    }
}

TEST(GridKillAi, PlayPhaseChoices) {
    // A sha at a weak enemy beats an armour; then the armour goes on.
    Game g = arranged();
    const std::vector<int> shas = idsOf("sha");
    give(g, 2, {idOf("bagua"), shas[0]});
    g.players[1].hp = 1;
    give(g, 1, {idOf("shan")});
    give(g, 3, {idOf("tao")});
    // The three scores explain the choice that follows: 26 for the sha at the lone-health loyal
    // beats 11 for the armour, and the same sha at a fellow rebel is negative.
    EXPECT_EQ(aiScore(g, 2, deckCard(shas[0]), 1), 26);
    EXPECT_EQ(aiScore(g, 2, deckCard(shas[0]), 3), -16);
    EXPECT_EQ(aiScore(g, 2, deckCard(idOf("bagua")), -1), 11);
    AiChoice c = aiChoosePlay(g, 2);
    EXPECT_EQ(c.kind, AiChoice::kPlay);
    EXPECT_EQ(c.card, shas[0]);
    EXPECT_EQ(c.target, 1);
    // One sha counted as used closes that option for the turn, so the next best score, the
    // armour's 11, wins. Equipment has no target, hence -1.
    g.players[2].shaUsed = 1;
    c = aiChoosePlay(g, 2);
    EXPECT_EQ(c.kind, AiChoice::kPlay);
    EXPECT_EQ(c.card, idOf("bagua"));
    EXPECT_EQ(c.target, -1);

    // Only a friend in range: no sha.
    Game f = arranged();
    give(f, 2, {shas[0]});
    // The horse moves seat 1 out of the unarmed reach of seat 2, leaving the fellow rebel in seat
    // 3 as the only neighbour to hit.
    equip(f, 1, idOf("horsePlus"));
    EXPECT_EQ(aiChoosePlay(f, 2).kind, AiChoice::kEndPlay);

    // With the spear the weakest enemy is attacked with the two cheapest cards.
    Game z = arranged();
    equip(z, 2, idOf("zhangba"));
    // The hand holds no sha, and the expected pair leaves the tao behind.
    give(z, 2, {idOf("tao"), idOf("shandian"), idOf("shan")});
    z.players[1].hp = 1;
    give(z, 1, {idOf("sha", 1)});
    c = aiChoosePlay(z, 2);
    ASSERT_EQ(c.kind, AiChoice::kZhangba);
    EXPECT_EQ(c.target, 1);
    EXPECT_EQ(c.pair, (std::vector<int>{idOf("shandian"), idOf("shan")}));

    // With the crossbow every decision plays one more sha.
    for (bool crossbow : {true, false}) {
        Game x = arranged();
        if (crossbow) equip(x, 2, idOf("crossbow"));
        give(x, 2, {shas[0], shas[1], shas[2]});
        x.turn = 2;
        int played = 0;
        for (int i = 0; i < 3; ++i) {
            // Each aiRespond takes a single decision, so the play prompt has to be set again on
            // every round.
            playPrompt(x, 2);
            aiRespond(x);
            // Ending the play phase is a decision too and must not be counted. Without the
            // crossbow the first round plays a sha and the second leaves the phase, so played
            // stops at 1.
            if (x.phase != "play") break;
            ++played;
            settleAll(x);
        }
        EXPECT_EQ(played, crossbow ? 3 : 1);
        EXPECT_EQ(audit(x), "");
    }
}

}  // namespace gridkill::ai_test
