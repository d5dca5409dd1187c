/*
 * Sets a session's fields by hand, runs one year or a single phase of it, and checks both the step
 * result and the session left behind. Whole years go through advanceStep; phases such as
 * yearlyConsumption, requestMiniGame and conferralStep are called directly with a fresh
 * StepResult, so nothing else in the year disturbs the numbers. The generator's draw count is
 * checked as part of the behaviour, because one draw more or less shifts everything random that
 * follows it. Where an outcome depends on luck, a test tries seeds in turn and fails if none
 * produces it. The last tests run whole lives and feed the session broken rule documents.
 */
#include <gtest/gtest.h>

#include "rules/career_rules.h"
#include "support/session_fixture.h"
#include "support/shipped_routes.h"

using nlohmann::json;
using testutil::playingSession;

// The 14 moves lead from 2 to 16, two places short of the top index 18. Several seeds are tried
// because the move on a locked route must not depend on the dice here.
TEST(YearlyStep, CatchUpOnALockedRoute) {
    // Position 2 of 19, age 40, lifespan 43: need = 19 - 2 - 2 - 1 = 14 moves.
    for (uint32_t seed : {1u, 2u, 3u}) {
        auto s = playingSession("taishi", seed);
        s->lockedRoute = "taishi";
        s->pos = 2;
        s->age = 40;
        s->lifespan = 43;
        const auto R = s->advanceStep();
        EXPECT_EQ(R.error, "");
        EXPECT_EQ(R.fromPos, 2);
        EXPECT_EQ(R.moves, 14) << seed;
        EXPECT_EQ(R.toPos, 16) << seed;
        EXPECT_EQ(R.toTitle, s->positionTitle("taishi", 16));
    }
}

// The victory comes in the year's last phases but before the birthday: the
// victory year's line, the family record and the share text give the age of
// the year before (the last two year lines show the same age).
TEST(YearlyStep, AVictoryYearKeepsTheAgeOfTheYearBefore) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        auto s = playingSession("taishi", seed);
        s->lockedRoute = "taishi";
        s->pos = 17;  // one below the top; the catch-up rule moves at least one
        s->age = 40;
        s->lifespan = 41;
        // Taken before the step, since a victory year must leave the step counter where it was.
        const int step = s->step;
        const auto R = s->advanceStep();
        ASSERT_TRUE(R.victory) << seed;
        EXPECT_EQ(R.age, 40) << seed;
        EXPECT_EQ(s->age, 40) << seed;
        EXPECT_EQ(s->step, step) << seed;
        // Must stop the test on an empty record, because back() on an empty container is
        // undefined.
        ASSERT_FALSE(s->genealogy.empty());
        EXPECT_EQ(s->genealogy.back().lifespanAge, 40) << seed;
    }
}

// Both flags work for one year: the step reports the flag in its result, applies it to the salary
// and then clears it in the session. Mourning pays nothing, while clear peace pays exactly the
// base salary.
TEST(YearlyStep, MourningAndClearPeaceChangeOneSalary) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        auto s = playingSession("taishi", seed);
        s->pos = 5;
        s->wealth = 100000;
        s->mourning = true;
        auto R = s->advanceStep();
        EXPECT_TRUE(R.mourning);
        EXPECT_EQ(R.salary, 0);
        // The cleared flag is checked only in years without a special event, so that whatever an
        // event does to the session cannot fail this check.
        if (R.specialEvent.empty()) {
            EXPECT_FALSE(s->mourning);
        }

        auto t = playingSession("taishi", seed);
        t->pos = 5;
        t->wealth = 100000;
        t->clearPeace = true;
        R = t->advanceStep();
        EXPECT_TRUE(R.clearPeace);
        EXPECT_EQ(R.salary, R.baseSalary);
        if (R.specialEvent.empty()) {
            EXPECT_FALSE(t->clearPeace);
        }
    }
}

TEST(YearlyStep, StarvationOnALowerNineRouteKills) {
    auto s = playingSession("xiajiuliu", 4u);
    // Two unpaid years are already counted, so one more with no money is enough to starve.
    s->annualExpenseCount = 2;
    s->wealth = 0;
    core::GameSession::StepResult R;
    s->yearlyConsumption(R);
    EXPECT_EQ(R.consumptionPaid, 0);
    EXPECT_TRUE(R.starving);
    EXPECT_TRUE(R.starved);
    EXPECT_TRUE(R.died);
    // Death by starvation must end the run within the phase itself: the session is marked dead,
    // stops playing and records the current age as the age of death.
    EXPECT_TRUE(s->dead);
    EXPECT_FALSE(s->playing);
    EXPECT_EQ(s->deathAge, s->age);

    // Elsewhere the starving person is moved to the rules' route for the gender.
    auto t = playingSession("taishi", 4u);
    t->annualExpenseCount = 2;
    core::GameSession::StepResult T;
    t->yearlyConsumption(T);
    EXPECT_TRUE(T.starving);
    EXPECT_FALSE(T.starved);
    EXPECT_EQ(T.switchedRoute, "lulin");
    EXPECT_EQ(t->route, "lulin");
    EXPECT_EQ(t->pos, 1);
    // Changing route leaves the count at 2, whereas the locked run below stays where it is and
    // counts on to 3.
    EXPECT_EQ(t->annualExpenseCount, 2);

    // A locked route is never left.
    auto u = playingSession("taishi", 4u);
    u->lockedRoute = "taishi";
    u->annualExpenseCount = 2;
    core::GameSession::StepResult U;
    u->yearlyConsumption(U);
    EXPECT_TRUE(U.starving);
    EXPECT_EQ(U.switchedRoute, "");
    EXPECT_EQ(u->annualExpenseCount, 3);
}

TEST(YearlyStep, ConsumptionPaysWhatThereIs) {
    auto s = playingSession("taishi", 6u);
    s->pos = 3;
    // Probe the amount with a twin of the generator: the phase takes the same draw.
    core::CountedRng twin = s->rng;
    // Uses the position, level and age the session itself has, so the twin's amount is the one the
    // phase will ask for. Any difference in these arguments would make the expected payment wrong.
    const auto c = core::consumptionCompute(s->rules.career_rules, "taishi", 3, s->positionLevel("taishi", 3), s->age,
                                            false, false, twin.source());
    ASSERT_EQ(c.error, "");
    // At least 2 is needed, so that one less still leaves some money to pay with; a wealth of 0
    // would test the unpaid case instead.
    ASSERT_GT(c.amount, 1);
    s->wealth = c.amount - 1;
    s->annualExpenseCount = 2;
    core::GameSession::StepResult R;
    s->yearlyConsumption(R);
    EXPECT_EQ(R.consumptionPaid, c.amount - 1);
    EXPECT_EQ(s->wealth, 0);
    // A part payment counts as paid: with an amount of 100 and a wealth of 99, all 99 go, and the
    // count of unpaid years falls from 2 to 0.
    EXPECT_EQ(s->annualExpenseCount, 0);
    EXPECT_EQ(s->rng.count(), twin.count());
}

TEST(YearlyStep, MiniGameDrawsOnlyWhenOffered) {
    // Builds equal sessions from one seed, so their draw counts and chosen games can be compared.
    // An answer of 1 wins, 0 loses, and -1 sets no callback.
    auto base = [](bool enabled, int answer) {
        auto s = playingSession("taishi", 8u);
        s->pos = 5;
        s->miniGameEnabled = enabled;
        if (answer >= 0) s->miniGameCallback = [answer](const core::GameSession::MiniGameRequest&) { return answer == 1; };
        return s;
    };
    {
        auto s = base(false, 1);
        core::GameSession::StepResult R;
        int outcome = 2;
        s->requestMiniGame(R, outcome);
        // Comparing with a default result shows that a disabled mini game touches no field at all,
        // and the zero count shows that it takes no draw.
        EXPECT_EQ(R, core::GameSession::StepResult{});
        EXPECT_EQ(s->rng.count(), 0u);
    }
    auto lost = base(true, 0);
    core::GameSession::StepResult L;
    int lostOutcome = 2;
    lost->requestMiniGame(L, lostOutcome);
    EXPECT_TRUE(L.miniGameTriggered);
    EXPECT_TRUE(L.miniGamePlayed);
    EXPECT_FALSE(L.miniGameWon);
    EXPECT_EQ(lostOutcome, 2);
    EXPECT_FALSE(L.diceRerolled);

    auto won = base(true, 1);
    core::GameSession::StepResult W;
    int wonOutcome = 2;
    won->requestMiniGame(W, wonOutcome);
    EXPECT_TRUE(W.miniGameWon);
    EXPECT_TRUE(W.diceRerolled);
    // A win replaces the caller's dice outcome through the reference and keeps the old value, 2,
    // in diceBeforeMiniGame.
    EXPECT_NE(wonOutcome, 2);
    EXPECT_EQ(W.diceBeforeMiniGame, 2);
    // A lost game takes no re-roll draw.
    EXPECT_GT(won->rng.count(), lost->rng.count());
    EXPECT_EQ(L.miniGameId, W.miniGameId);

    // No callback: the game is chosen, nothing is played.
    auto none = base(true, -1);
    core::GameSession::StepResult N;
    int outcome = 1;
    none->requestMiniGame(N, outcome);
    EXPECT_TRUE(N.miniGameTriggered);
    EXPECT_FALSE(N.miniGamePlayed);
    // Choosing the game costs the same draws whether or not it is then played; only the re-roll
    // after a win adds more.
    EXPECT_EQ(none->rng.count(), lost->rng.count());

    // Below the trigger's position nothing happens.
    auto low = base(true, 1);
    low->pos = 1;
    core::GameSession::StepResult B;
    low->requestMiniGame(B, outcome);
    EXPECT_FALSE(B.miniGameTriggered);
    EXPECT_EQ(low->rng.count(), 0u);
}

TEST(YearlyStep, PegTargetFromTheShippedRule) {
    // Find a seed whose draw picks peg solitaire on "taishi", then check its level.
    for (uint32_t seed = 1; seed < 200; ++seed) {
        auto s = playingSession("taishi", seed);
        s->pos = 9;
        s->miniGameEnabled = true;
        core::GameSession::MiniGameRequest seen;
        // The request is copied out so that what the player's side receives can be compared with
        // the result. Answering false avoids the re-roll.
        s->miniGameCallback = [&seen](const core::GameSession::MiniGameRequest& r) {
            seen = r;
            return false;
        };
        core::GameSession::StepResult R;
        int outcome = 0;
        s->requestMiniGame(R, outcome);
        // Other games carry no target level, so 0 is expected for them and the search goes on to
        // the next seed.
        if (R.miniGamePlayId != "peg") {
            EXPECT_EQ(seen.targetLevel, 0);
            continue;
        }
        // min(5, 1 + floor(9 / 18 * 4)) = 3
        EXPECT_EQ(R.miniGameTargetLevel, 3);
        EXPECT_EQ(seen.targetLevel, 3);
        EXPECT_EQ(seen.posIndex, 9);
        EXPECT_EQ(seen.routeLength, 19);
        return;
    }
    // Without this, a run in which no seed picks the game would pass with its level unchecked.
    FAIL() << "no seed chose peg solitaire";
}

// One session goes through three windows in turn: banned, offered without a callback, and
// declined. None of them may take a draw.
TEST(YearlyStep, ConferralBanAndDeclineAndEmptyCallback) {
    auto s = playingSession("taishi", 3u);
    s->pos = 15;
    s->female = true;
    s->conferral.banCount = 2;
    core::GameSession::StepResult R;
    s->conferralStep(R, true);
    ASSERT_TRUE(R.conferralWindow);
    EXPECT_TRUE(R.conferralBanned);
    // A banned window uses up one from the count, 2 to 1, and makes no draw for a title.
    EXPECT_EQ(s->conferral.banCount, 1);
    EXPECT_EQ(s->rng.count(), 0u);

    s->conferral.banCount = 0;
    core::GameSession::StepResult E;
    s->conferralStep(E, true);
    ASSERT_TRUE(E.conferralOffered);
    EXPECT_FALSE(E.conferralAccepted);
    EXPECT_EQ(s->rng.count(), 0u);  // nothing applied without a callback
    EXPECT_GE(s->conferral.firstEnlistedStep, 0);

    int asked = 0;
    s->conferralCallback = [&asked](int, const std::string&, int) {
        ++asked;
        return false;
    };
    core::GameSession::StepResult D;
    s->conferralStep(D, true);
    ASSERT_TRUE(D.conferralOffered);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(D.conferralDeclined);
    // Declining costs nothing later; a ban follows only when the offer is accepted and the grant
    // then fails, as the next test shows.
    EXPECT_EQ(s->conferral.banCount, 0);
    EXPECT_EQ(s->rng.count(), 0u);
}

TEST(YearlyStep, ConferralGrantAddsPrefixRewardAndHistory) {
    for (uint32_t seed = 1; seed < 100; ++seed) {
        auto s = playingSession("taishi", seed);
        s->pos = 15;
        s->female = true;  // the titles are those of titled ladies
        s->conferralCallback = [](int, const std::string&, int) { return true; };
        const int w0 = s->wealth;
        core::GameSession::StepResult R;
        s->conferralStep(R, true);
        ASSERT_TRUE(R.conferralOffered);
        ASSERT_EQ(R.conferralMessage, "");
        // Accepting is not enough, as the grant is also left to chance. A failed grant sets a ban
        // of one window, and the next seed is tried.
        if (!R.conferralGranted) {
            EXPECT_EQ(s->conferral.banCount, 1);
            continue;
        }
        EXPECT_EQ(s->conferral.title, R.conferralTitle);
        // The granted title must end with the offered one, whatever prefix stands before it. If it
        // were shorter than the offer, the unsigned subtraction would wrap and substr would throw.
        EXPECT_EQ(R.conferralTitle.substr(R.conferralTitle.size() - R.conferralOfferTitle.size()),
                  R.conferralOfferTitle);
        EXPECT_EQ(s->wealth, w0 + R.conferralGrantReward);
        ASSERT_EQ(s->conferral.history.size(), 1u);
        EXPECT_EQ(s->conferral.history[0].action, "grant");
        EXPECT_EQ(s->conferral.lv, s->currentOfficialLevel());
        return;
    }
    FAIL() << "no seed granted a title";
}

TEST(YearlyStep, PostingDrawnOncePerKind) {
    for (const char* route : testutil::kShippedRoutes) {
        auto s = playingSession(route, 5u);
        // The same session walks up the whole route, so postings drawn at lower positions are
        // still held when higher ones are tried.
        for (int p = 0; p < s->routeLength(route); ++p) {
            s->pos = p;
            const auto before = s->postings;
            const int count = s->postingCount;
            core::GameSession::StepResult R;
            s->updatePosting(R);
            // An empty text means this position brought no new posting, so there is nothing to
            // repeat.
            if (R.postingText.empty()) continue;
            EXPECT_EQ(s->postingCount, count + 1);
            // Drawing again for the same position changes nothing.
            core::GameSession::StepResult again;
            const auto draws = s->rng.count();
            s->updatePosting(again);
            EXPECT_EQ(again.postingText, "");
            EXPECT_EQ(s->rng.count(), draws);
        }
        EXPECT_LE(s->postingCount, 8);
    }
}

TEST(YearlyStep, SpecialEventGateDrawsEveryYear) {
    // Whatever else happens, a year that reaches the special event takes its gate
    // draw: two runs that differ only in the gate's outcome would diverge, so
    // check instead that the year's draws are at least the fixed ones.
    auto s = playingSession("taishi", 12u);
    s->pos = 3;
    const auto R = s->advanceStep();
    EXPECT_EQ(R.error, "");
    EXPECT_GE(s->rng.count(), 3u);  // season, die, gate at the least
}

TEST(YearlyStep, ItemsGivenAndEffectsCapped) {
    auto s = playingSession("taishi", 1u);
    s->lifespan = 50;
    core::Item up;
    up.name = "人参";
    up.effect = json{{"type", "healthBonus"}, {"value", 5}};
    EXPECT_TRUE(s->giveItem(up));
    // A bonus of 5 leaves the lifespan at 50, but the malus below is applied in full: 50 - 5 = 45.
    EXPECT_EQ(s->lifespan, 50);
    core::Item down = up;
    down.name = "丹砂";
    down.inheritable = true;
    down.effect = json{{"type", "healthBonus"}, {"value", -5}};
    EXPECT_TRUE(s->giveItem(down));
    EXPECT_EQ(s->lifespan, 45);
    // The inheritable flag alone decides the list: the first item lacks it and the second sets it.
    EXPECT_EQ(s->items.nonInheritable.size(), 1u);
    EXPECT_EQ(s->items.inheritable.size(), 1u);
    std::string err;
    EXPECT_FALSE(s->giveItem(core::Item{}, &err));
    EXPECT_EQ(err, "giveItem: empty item");
}

TEST(YearlyStep, TitlesAndChoices) {
    auto s = playingSession("hougong", 1u);
    EXPECT_EQ(s->currentTitle(), s->positionTitle("hougong", 0));
    s->title = "贤";
    EXPECT_EQ(s->currentTitle(), "贤" + s->positionTitle("hougong", 0));
    // The same title is still set, yet it goes before the position's name only on the first route.
    // With no route at all, a fixed title is given.
    s->route = "taishi";
    EXPECT_EQ(s->currentTitle(), s->positionTitle("taishi", 0));
    s->route = "";
    EXPECT_EQ(s->currentTitle(), "白丁");

    s->pendingHaoOptions = {"阳明", "伯安"};
    // Two options allow indexes 0 and 1. A refused index must leave the list alone, or the valid
    // choice after it would fail; a successful choice empties it.
    EXPECT_FALSE(s->chooseHaoOption(2));
    EXPECT_TRUE(s->chooseHaoOption(1));
    EXPECT_EQ(s->courtesyHao, "伯安");
    EXPECT_TRUE(s->pendingHaoOptions.empty());
    EXPECT_FALSE(s->chooseCourtesyName(0));
    s->pendingCourtesyNames = {"伯安"};
    EXPECT_TRUE(s->chooseCourtesyName(0));
    EXPECT_EQ(s->courtesyZi, "伯安");
}

TEST(YearlyStep, RunsToTheEndOnEveryRoute) {
    for (const char* route : testutil::kShippedRoutes) {
        for (uint32_t seed : {1u, 2u}) {
            auto s = playingSession(route, seed);
            int years = 0;
            // The limit keeps a life that never ends from hanging the test; the check after the
            // loop then fails.
            while (s->playing && years < 300) {
                const auto R = s->advanceStep();
                ASSERT_EQ(R.error, "") << route << " seed " << seed << " year " << years;
                ASSERT_GE(s->pos, 0);
                // Measured on the session's current route, not the one it began on, since
                // starvation can move the person to another.
                ASSERT_LT(s->pos, s->routeLength(s->route));
                ++years;
            }
            EXPECT_FALSE(s->playing) << route;
        }
    }
}

TEST(YearlyStep, AFailingDocumentIsThatPhasesErrorNotTheProgramsEnd) {
    struct Case {
        const char* label;
        void (*spoil)(core::GameRules&);
        const char* phase;
    } cases[] = {
        {"dice rules", [](core::GameRules& r) { r.dice_rules = json::array({3}); }, "move: "},
        {"starvation rules", [](core::GameRules& r) { r.career_rules["consumption"].erase("starvation"); },
         "consumption: "},
        {"salary scale", [](core::GameRules& r) { r.salary_scale = json::array(); }, "salary: "},
        {"honour title rules", [](core::GameRules& r) { r.career_rules["title"] = json::array(); }, "honour title: "},
    };
    // Each case spoils its own fresh copy of the rules before the session is built, so one broken
    // document cannot affect the next case.
    for (const auto& c : cases) {
        core::GameRules rules = testutil::shippedGameRules();
        c.spoil(rules);
        core::GameSession s(rules, 3u);
        // The playing state is set by hand rather than through startRoute, so that the broken
        // document is first met inside the yearly step.
        s.route = "taishi";
        s.generation = 1;
        s.playing = true;
        s.pos = 2;
        const auto R = s.advanceStep();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the error begins with the failing phase's name, such as "salary: ".
        EXPECT_EQ(R.error.rfind(c.phase, 0), 0u) << c.label << ": " << R.error;
        // The year still ran to its end.
        EXPECT_EQ(s.step, 1) << c.label;
    }
    // A start that meets a broken document fails cleanly.
    core::GameRules rules = testutil::shippedGameRules();
    rules.lifespan_rules = json::array({1});
    core::GameSession s(rules, 3u);
    EXPECT_FALSE(s.startRoute("taishi", false, "守仁", 16));
    EXPECT_FALSE(s.playing);
}
