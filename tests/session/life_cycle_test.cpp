/*
 * Drives a game session through starting a life, passing it to an heir, settling pending choices,
 * and ending it by death or by victory. Most tests set the session's public fields directly to
 * reach a situation, make one call, and read the result from the session, the StepResult and the
 * family record. The number of random draws counts as behaviour too: sessions with the same seed
 * are compared by rng.count(), so an extra or missing draw fails a test. The year tests try
 * several seeds, skip years that do not fit, and then check that enough cases were really seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "support/session_fixture.h"
#include "support/shipped_routes.h"

using nlohmann::json;
using testutil::newSession;

// The two sessions differ only in the age argument, so the gap between their draw counts isolates
// the age draw. An age of 16 is taken as it is, while -1 costs exactly one draw.
TEST(StartingLives, StartAgeDrawnTakesOneDraw) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        for (bool female : {false, true}) {
            auto fixed = newSession(seed);
            ASSERT_TRUE(fixed->startRoute("taishi", female, "守仁", 16));
            auto drawn = newSession(seed);
            ASSERT_TRUE(drawn->startRoute("taishi", female, "守仁", -1));
            EXPECT_EQ(drawn->rng.count(), fixed->rng.count() + 1);
            // Four ages are possible for either sex: 11 to 14 for a girl, 12 to 15 for a boy.
            const int lo = female ? 11 : 12;
            EXPECT_GE(drawn->age, lo);
            EXPECT_LE(drawn->age, lo + 3);
            EXPECT_EQ(drawn->startAge, drawn->age);
        }
    }
    // For a first life 0 is a real age and not a request for a draw, so it costs the same number
    // of draws as 16. An heir's start treats 0 differently; see
    // HeirNameDependsOnSeedAndGeneration.
    auto zero = newSession(3u);
    auto sixteen = newSession(3u);
    ASSERT_TRUE(zero->startRoute("taishi", false, "守仁", 0));
    ASSERT_TRUE(sixteen->startRoute("taishi", false, "守仁", 16));
    EXPECT_EQ(zero->age, 0);
    EXPECT_EQ(zero->rng.count(), sixteen->rng.count());
}

// The empty given name makes the start supply both names itself.
TEST(StartingLives, FreshStartState) {
    auto s = newSession(5u);
    ASSERT_TRUE(s->startRoute("taishi", false, "", 16));
    EXPECT_TRUE(s->playing);
    EXPECT_FALSE(s->dead);
    EXPECT_EQ(s->generation, 1);
    EXPECT_EQ(s->step, 0);
    EXPECT_EQ(s->pos, 0);
    EXPECT_EQ(s->age, 16);
    EXPECT_FALSE(s->familyName.empty());
    EXPECT_FALSE(s->givenName.empty());
    EXPECT_FALSE(s->eraName.empty());
    EXPECT_EQ(s->existingEras.size(), 1u);
    if (s->emperor.present) {
        EXPECT_EQ(s->emperor.reignYears, 15);
    }
    EXPECT_GT(s->lifespan, 0);
    // -1 stands for "none" in both fields, because 0 is a real value for each: the first step and
    // the lowest rung.
    EXPECT_EQ(s->conferral.firstEnlistedStep, -1);
    EXPECT_EQ(s->hereditary.newPos, -1);

    // The first person's name depends on the seed alone.
    auto t = newSession(5u);
    // Values taken from t's random source before the start must not shift the name. If names came
    // from the running stream, t and u would differ after these 17 draws.
    auto draw = t->randomSource();
    for (int i = 0; i < 17; ++i) draw();
    ASSERT_TRUE(t->startRoute("lulin", true, "", 14));
    auto u = newSession(5u);
    ASSERT_TRUE(u->startRoute("lulin", true, "", 14));
    EXPECT_EQ(t->familyName, u->familyName);
    EXPECT_EQ(t->givenName, u->givenName);
    // A given name keeps the family name the naming screens set.
    auto v = newSession(5u);
    v->familyName = "欧阳";
    ASSERT_TRUE(v->startRoute("taishi", false, "修", 16));
    EXPECT_EQ(v->familyName, "欧阳");
    EXPECT_EQ(v->givenName, "修");
}

// A failed startRoute is not free of effects: the old family's history and genealogy are gone and
// the generation is back at 1, though no life is running. startNextGeneration behaves the other
// way round and leaves the state untouched on an unknown route.
TEST(StartingLives, UnknownRouteFailsAfterTheFamilyReset) {
    auto s = newSession(2u);
    s->careerHistory.push_back({1, 3, "taishi", 19, 1, "男", 0});
    s->genealogy.emplace_back();
    s->generation = 4;
    EXPECT_FALSE(s->startRoute("nowhere", false, "守仁", 16));
    EXPECT_FALSE(s->playing);
    EXPECT_TRUE(s->careerHistory.empty());
    EXPECT_TRUE(s->genealogy.empty());
    EXPECT_EQ(s->generation, 1);
}

TEST(StartingLives, PositionClampAndLockedRouteGender) {
    // setupRoute is called directly here to pass a position. The rungs of taishi run from 0 to 18,
    // so 99 is clamped to 18 and -3 to 0.
    auto s = newSession(1u);
    s->generation = 1;
    ASSERT_TRUE(s->setupRoute("taishi", false, 0, 99, 16));
    EXPECT_EQ(s->pos, 18);
    ASSERT_TRUE(s->setupRoute("taishi", false, 0, -3, 16));
    EXPECT_EQ(s->pos, 0);
    struct Case {
        const char* locked;
        bool female;
        bool want;
    } cases[] = {{"hougong", false, true}, {"xiajiuliu", true, false}, {"taishi", true, true}, {"taishi", false, false}};
    // Each case asks for lulin, but the locked route wins, and the gender rule applied is that of
    // the locked route. Hougong turns a requested man into a woman, xiajiuliu turns a requested
    // woman into a man, and taishi keeps whatever was asked.
    for (const auto& c : cases) {
        s->lockedRoute = c.locked;
        ASSERT_TRUE(s->setupRoute("lulin", c.female, 0, 0, 16)) << c.locked;
        EXPECT_EQ(s->route, c.locked);
        EXPECT_EQ(s->female, c.want) << c.locked;
    }
    // The rule is 1 for women only, 0 for men only and -1 for either. This id differs from
    // xiajiuliu in its last letter alone and has the opposite gender, so mixing up the two would
    // flip the player's sex.
    EXPECT_EQ(core::routeGenderRule("xiajiuliv"), 1);
    EXPECT_EQ(core::routeGenderRule("situ"), 0);
    EXPECT_EQ(core::routeGenderRule("taishi"), -1);
}

TEST(StartingLives, ANewFamilyKeepsNothingOfTheOld) {
    auto dirty = newSession(9u);
    ASSERT_TRUE(dirty->startRoute("taishi", false, "守仁", 16));
    // From here on the first family is given leftovers of many kinds: items, merits, materials, a
    // season, open choices and the result of a treatment. The second start must clear them all.
    core::Item heirloom;
    heirloom.name = "宣德炉";
    heirloom.inheritable = true;
    dirty->items.inheritable = {heirloom};
    dirty->items.nonInheritable = {heirloom};
    dirty->prestige = 5;
    dirty->military = 3;
    dirty->talent = 2;
    dirty->craftingMaterials = {"茶饼"};
    dirty->season = 3;
    dirty->pendingTreatment = {true, 30, 4, 60};
    dirty->pendingCourtesyNames = {"伯安"};
    dirty->pendingHaoOptions = {"阳明"};
    dirty->lastTreatment.branch = "pay";
    dirty->lastTreatmentPaid = true;
    dirty->heirFemale = true;

    // The clean session makes the same two starts without the leftovers, so the leftovers are the
    // only possible cause of a difference in draws or in state.
    auto clean = newSession(9u);
    ASSERT_TRUE(clean->startRoute("taishi", false, "守仁", 16));
    const auto before = dirty->rng.count();
    ASSERT_EQ(before, clean->rng.count());
    ASSERT_TRUE(dirty->startRoute("lulin", false, "", 15));
    ASSERT_TRUE(clean->startRoute("lulin", false, "", 15));
    // Same draws: the clean-up takes none.
    EXPECT_EQ(dirty->rng.count(), clean->rng.count());
    EXPECT_TRUE(dirty->items.inheritable.empty());
    EXPECT_TRUE(dirty->items.nonInheritable.empty());
    EXPECT_EQ(dirty->prestige, 0);
    EXPECT_EQ(dirty->military, 0);
    EXPECT_EQ(dirty->talent, 0);
    EXPECT_TRUE(dirty->craftingMaterials.empty());
    EXPECT_EQ(dirty->season, 0);
    EXPECT_FALSE(dirty->pendingTreatment.valid);
    EXPECT_TRUE(dirty->pendingCourtesyNames.empty());
    EXPECT_TRUE(dirty->pendingHaoOptions.empty());
    EXPECT_EQ(dirty->lastTreatment.branch, "");
    EXPECT_FALSE(dirty->lastTreatmentPaid);
    EXPECT_FALSE(dirty->heirFemale);
    // Comparing the whole saved state catches a leftover in any saved field, including those not
    // named above.
    EXPECT_EQ(dirty->toJson(), clean->toJson());
}

namespace {

// A session whose first person has just died of old age, with items and wealth.
std::unique_ptr<core::GameSession> deadParent(uint32_t seed, bool success, int wealth) {
    auto s = newSession(seed);
    // EXPECT is needed here, since ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(s->startRoute("taishi", false, "守仁", 16));
    // The death is written by hand instead of stepped, so no funeral is held and no family record
    // is added. Tests that need those go through advanceStep.
    s->playing = false;
    s->dead = true;
    s->deathAge = 61;
    s->wealth = wealth;
    s->hereditary = core::HereditaryOutcome{};
    s->hereditary.success = success;
    // On success the heir is due to start on rung 3; -1 means no position is passed on.
    s->hereditary.newPos = success ? 3 : -1;
    for (int i = 0; i < 4; ++i) {
        core::Item it;
        it.name = "传家宝" + std::to_string(i);
        it.inheritable = true;
        it.value = 10 * (i + 1);
        s->items.inheritable.push_back(it);
    }
    return s;
}

}  // namespace

TEST(NextGeneration, RefusedWhenNotDeadOrBarren) {
    auto s = deadParent(1u, false, 100);
    // The first refusal is for a parent who is still alive, and it must leave the saved state as
    // it was. The second, below, is for a dead parent whose line is barren.
    s->dead = false;
    const json before = s->toJson();
    EXPECT_FALSE(s->startNextGeneration("taishi", false, "", -1));
    EXPECT_EQ(s->toJson(), before);
    s->dead = true;
    s->hereditary.barren = true;
    EXPECT_FALSE(s->startNextGeneration("taishi", false, "", -1));
}

// The route has to be checked before anything is inherited. Otherwise a failed call followed by a
// retry would pass the estate down twice.
TEST(NextGeneration, UnknownRouteChangesNothing) {
    auto s = deadParent(2u, false, 500);
    const json before = s->toJson();
    EXPECT_FALSE(s->startNextGeneration("nowhere", false, "", -1));
    // Nothing inherited, no draw: a retry on a real route inherits once.
    EXPECT_EQ(s->toJson(), before);
    EXPECT_TRUE(s->startNextGeneration("taishi", false, "", -1));
    EXPECT_EQ(s->generation, 2);
}

TEST(NextGeneration, ItemsAndRoute) {
    // With a successful succession the requested lulin is ignored: the heir stays on the parent's
    // route, starts on rung 3 and gets all four items. Without one, the same call follows the
    // requested route from rung 0, and here no item is left.
    auto heir = deadParent(3u, true, 0);
    ASSERT_TRUE(heir->startNextGeneration("lulin", false, "", 16));
    EXPECT_EQ(heir->route, "taishi");
    EXPECT_EQ(heir->pos, 3);
    EXPECT_EQ(heir->items.inheritable.size(), 4u);

    auto poor = deadParent(3u, false, 0);
    ASSERT_TRUE(poor->startNextGeneration("lulin", false, "", 16));
    EXPECT_EQ(poor->route, "lulin");
    EXPECT_EQ(poor->pos, 0);
    EXPECT_TRUE(poor->items.inheritable.empty());
    EXPECT_EQ(poor->generation, 2);
    EXPECT_TRUE(poor->playing);
}

TEST(NextGeneration, PropertyIdsAndBirthRankCache) {
    auto s = deadParent(4u, true, 1000);
    s->properties = {{"property_7", "farm", "良田", 500, 1, 3, false, 0.05, 0.8},
                     {"property_8", "shop", "铺面", 800, 1, 4, false, 0.08, 0.7}};
    // The counter restarts at 0 while the holdings carry the ids 7 and 8, so ids of property_1 and
    // property_2 afterwards show that the holdings were numbered anew.
    s->propertySeq = 0;
    // The first call fixes the heir's birth rank and later calls return it without a draw, so
    // showing the rank before the start cannot change it. The start uses that rank and then drops
    // the cache, so the next heir does not get the same one by default.
    const int rank = s->heirBirthRankCached();
    const auto draws = s->rng.count();
    EXPECT_EQ(s->heirBirthRankCached(), rank);
    EXPECT_EQ(s->rng.count(), draws);
    ASSERT_TRUE(s->startNextGeneration("taishi", false, "", 16));
    EXPECT_EQ(s->rank, rank);
    EXPECT_FALSE(s->birthRankCached);
    // The ids are checked only if both holdings reached the heir; how many do is not under test.
    if (s->properties.size() == 2u) {
        EXPECT_EQ(s->properties[0].id, "property_1");
        EXPECT_EQ(s->properties[1].id, "property_2");
    }
}

TEST(NextGeneration, HeirNameDependsOnSeedAndGeneration) {
    auto a = deadParent(6u, false, 100);
    auto b = deadParent(6u, false, 100);
    // Two extra draws move b's random source ahead of a's, yet both heirs must get the same name.
    auto extra = b->randomSource();
    extra();
    extra();
    ASSERT_TRUE(a->startNextGeneration("taishi", true, "", 15));
    ASSERT_TRUE(b->startNextGeneration("taishi", true, "", 15));
    EXPECT_EQ(a->givenName, b->givenName);
    EXPECT_EQ(a->familyName, b->familyName);
    // A start age of 0 is drawn for an heir.
    auto c = deadParent(6u, false, 100);
    ASSERT_TRUE(c->startNextGeneration("taishi", true, "", 0));
    EXPECT_GE(c->age, 11);
    EXPECT_LE(c->age, 14);
}

TEST(Choices, TreatmentSettlement) {
    auto s = testutil::playingSession("taishi", 1u);
    // With no treatment pending there is nothing to settle, and the call returns false.
    EXPECT_FALSE(s->resolveTreatment(true));
    s->lifespan = 50;
    s->wealth = 99;
    // The cost is 100 and the wealth 99, one short. The call still returns true, because it
    // reports that an offer was settled and not that it was paid; lastTreatmentPaid tells that.
    // With 500 the same offer is paid and leaves 400.
    s->pendingTreatment = {true, 100, 6, 56};
    ASSERT_TRUE(s->resolveTreatment(true));
    EXPECT_FALSE(s->lastTreatmentPaid);  // could not afford it: settled unpaid
    EXPECT_EQ(s->wealth, 99);
    EXPECT_FALSE(s->pendingTreatment.valid);
    EXPECT_EQ(s->lifespan, s->lastTreatment.lifespan);

    s->wealth = 500;
    s->pendingTreatment = {true, 100, 6, 56};
    ASSERT_TRUE(s->resolveTreatment(true));
    EXPECT_TRUE(s->lastTreatmentPaid);
    EXPECT_EQ(s->wealth, 400);
}

TEST(Choices, ArtNameOptionsStopWhenTheTablesRunDry) {
    core::GameRules rules = testutil::shippedGameRules();
    // Cutting this list down to a single title leaves too few different names to fill three
    // options. The change is made to a local copy of the rules.
    rules.hao_name_rules["strategies"]["religious"]["titles"]["僧"] = json::array({"空"});
    core::GameSession s(rules, 1u);
    s.route = "guoshi";
    s.pos = 3;
    // Asking for no options must return at once, without a draw.
    EXPECT_TRUE(s.drawHaoOptions(0).empty());
    EXPECT_EQ(s.rng.count(), 0u);
    // Fewer options than asked for is a valid answer: one or two here, where the shipped tables
    // give three further down.
    const auto options = s.drawHaoOptions(3);
    EXPECT_LE(options.size(), 2u);
    EXPECT_FALSE(options.empty());
    // Far fewer draws than 1500 attempts would take.
    EXPECT_LT(s.rng.count(), 1500u);

    auto normal = testutil::playingSession("taishi", 2u);
    const auto names = normal->drawHaoOptions(3);
    EXPECT_EQ(names.size(), 3u);
}

TEST(NamingPhases, CourtesyFeeAndPostponement) {
    auto s = testutil::playingSession("taishi", 1u);
    s->age = 20;
    s->wealth = 5;
    core::GameSession::StepResult R;
    s->offerCourtesyNames(R);
    // A family that cannot cover the fee pays what it has, 5 of 20, and the man still gets his
    // courtesy name.
    EXPECT_EQ(R.courtesyFee, 20);
    EXPECT_EQ(R.courtesyFeePaid, 5);
    EXPECT_TRUE(R.courtesyFeeShort);
    EXPECT_FALSE(s->courtesyZi.empty());

    // Here the wealth stays as playingSession gives it. The naming is put off with no name and no
    // draw, so a postponed naming does not shift the random stream.
    auto poor = testutil::playingSession("taishi", 1u);
    poor->age = 20;
    core::GameSession::StepResult P;
    poor->offerCourtesyNames(P);
    EXPECT_TRUE(P.courtesyPostponed);
    EXPECT_TRUE(poor->courtesyZi.empty());
    EXPECT_EQ(poor->rng.count(), 0u);

    // A woman is named at 15 for a fee of 8. She has an heirloom worth 40, and auctioning it
    // raises money, so the naming is not put off.
    auto woman = testutil::playingSession("taishi", 1u);
    woman->female = true;
    woman->age = 15;
    core::Item it;
    it.name = "玉簪";
    it.value = 40;
    it.inheritable = true;
    woman->items.inheritable = {it};
    core::GameSession::StepResult W;
    woman->offerCourtesyNames(W);
    EXPECT_EQ(W.courtesyFee, 8);
    EXPECT_EQ(W.courtesyAuctionCount, 1);
    EXPECT_GT(W.courtesyAuctionTotal, 0);
    EXPECT_FALSE(W.courtesyPostponed);

    // With manual choices the names wait for the player, and no more are drawn meanwhile.
    auto manual = testutil::playingSession("taishi", 3u);
    manual->manualChoices = true;
    manual->age = 20;
    manual->wealth = 100;
    core::GameSession::StepResult M;
    manual->offerCourtesyNames(M);
    ASSERT_FALSE(manual->pendingCourtesyNames.empty());
    EXPECT_LE(manual->pendingCourtesyNames.size(), 6u);
    const auto draws = manual->rng.count();
    core::GameSession::StepResult again;
    // A second offer while names are still waiting must not draw, or the list shown to the player
    // could change before the choice is made.
    manual->offerCourtesyNames(again);
    EXPECT_EQ(manual->rng.count(), draws);
}

TEST(EndOfLife, DeathAtTheYearsEnd) {
    struct Case {
        int age;        // before the step; the step adds one year
        int lifespan;
        bool pending;
        bool dies;
    } cases[] = {{59, 60, false, false}, {60, 60, false, true}, {60, 60, true, false}};
    // Death comes when the age after the birthday is above the lifespan. From 59 the person turns
    // 60 against a lifespan of 60 and lives; from 60 the person turns 61 and dies. In the third
    // case a pending treatment holds the same death back until the player has decided.
    for (const auto& c : cases) {
        bool checked = false;
        // Seeds are tried until one gives a year without interfering events; the check after the
        // loop fails if none does.
        for (uint32_t seed = 1; seed < 30 && !checked; ++seed) {
            auto s = testutil::playingSession("taishi", seed);
            s->age = c.age;
            s->lifespan = c.lifespan;
            s->wealth = 100000;
            s->courtesyZi = "伯安";
            s->pendingTreatment = {c.pending, 10, 2, 62};
            s->pendingHaoOptions = {"阳明"};
            const auto R = s->advanceStep();
            // Years changed by events are not the case under test.
            if (!R.specialEvent.empty() || !R.lifeEvent.empty()) continue;
            if (s->age != c.age + 1 || s->lifespan != c.lifespan) continue;
            EXPECT_EQ(R.died, c.dies) << c.age;
            EXPECT_EQ(s->dead, c.dies);
            if (c.dies) {
                // Death withdraws the open art name choice, so choosing one afterwards is refused.
                EXPECT_TRUE(s->pendingHaoOptions.empty());
                EXPECT_FALSE(s->chooseHaoOption(0));
                EXPECT_EQ(s->deathAge, c.age + 1);
                EXPECT_TRUE(s->conferral.naturalDeath);
            }
            checked = true;
        }
        EXPECT_TRUE(checked) << c.age;
    }
}

namespace {

// A started life that dies of old age at the end of its next year (when no
// event of that year changes its age or lifespan).
std::unique_ptr<core::GameSession> dyingThisYear(uint32_t seed) {
    auto s = newSession(seed);
    EXPECT_TRUE(s->startRoute("taishi", false, "守仁", 16));
    s->pos = 6;
    // The birthday makes the age 61 against a lifespan of 60, which is enough to die.
    s->age = 60;
    s->lifespan = 60;
    s->wealth = 3000;
    s->courtesyZi = "伯安";
    s->courtesyHao = "阳明";
    return s;
}

}  // namespace

TEST(EndOfLife, ANaturalDeathClosesTheRecord) {
    int checked = 0;
    for (uint32_t seed = 1; seed < 40 && checked < 3; ++seed) {
        auto s = dyingThisYear(seed);
        const auto R = s->advanceStep();
        // Years the person survives and deaths by starvation are skipped, so what follows holds
        // for natural deaths only.
        if (!R.died || R.starved) continue;
        ++checked;
        EXPECT_EQ(R.error, "");
        ASSERT_EQ(s->genealogy.size(), 1u);
        const core::GenealogyRecord& g = s->genealogy.back();
        EXPECT_EQ(g.generation, 1);
        // 0 marks a life that ended without victory; a victory stores the generation that won.
        EXPECT_EQ(g.victorygen, 0);
        EXPECT_EQ(g.name.courtesyZi, "伯安");
        EXPECT_EQ(g.lifespanAge, s->age);
        EXPECT_FALSE(g.deathReason.empty());
        EXPECT_FALSE(g.mainEvaluation.empty());
        EXPECT_FALSE(g.description.empty());
        EXPECT_EQ(g.description, s->lastGenealogyDescription);
        EXPECT_EQ(g.funeralScale, R.funeralScale);
        EXPECT_TRUE(R.funeralHeld);
        EXPECT_GT(R.funeralCost, 0);
        EXPECT_EQ(R.wealth, s->wealth);
        EXPECT_TRUE(s->dead);
        // The heir can start, and the record stays.
        ASSERT_TRUE(s->startNextGeneration("taishi", s->heirFemale, "", -1) || s->hereditary.barren);
        EXPECT_EQ(s->genealogy.size(), 1u);
    }
    EXPECT_EQ(checked, 3);
}

TEST(EndOfLife, TheDeathLineTellsTheAgeOfTheRecord) {
    // The rules would pick an age of their own up to three years past the
    // lifespan; the family record and the death line must both tell the age
    // the person really died at, on every route and for either sex.
    const std::regex agePattern("([0-9]+)岁");
    int deaths = 0;
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        // The remainder walks through the routes in turn, so the 120 seeds spread evenly over
        // them.
        const char* route = testutil::kShippedRoutes[seed % testutil::kShippedRouteCount];
        auto s = newSession(seed);
        if (!s->startRoute(route, seed % 3 == 0, "", -1)) continue;
        // The ages are spread from 20 to 69 by seed: seed 30 gives 50, seed 50 gives 20 again. A
        // start age above that value is kept.
        s->age = std::max(s->age, 20 + static_cast<int>(seed % 50));
        // With the lifespan equal to the age, the coming birthday already exceeds it.
        s->lifespan = s->age;
        s->wealth = 2000;
        const auto R = s->advanceStep();
        if (!R.died || R.starved || s->genealogy.empty()) continue;
        const core::GenealogyRecord& g = s->genealogy.back();
        ASSERT_FALSE(g.deathReason.empty()) << route << " seed " << seed;
        EXPECT_EQ(g.lifespanAge, s->age);
        EXPECT_EQ(R.age, s->age);
        // Every number followed by 岁 in the death reason is compared with the record, and there
        // must be exactly one. A reason with no age at all would otherwise pass the loop
        // unnoticed.
        int ages = 0;
        for (auto m = std::sregex_iterator(g.deathReason.begin(), g.deathReason.end(), agePattern);
             m != std::sregex_iterator(); ++m, ++ages)
            EXPECT_EQ(std::stoi((*m)[1].str()), g.lifespanAge) << route << " seed " << seed << ": " << g.deathReason;
        EXPECT_EQ(ages, 1) << g.deathReason;
        EXPECT_NE(R.deathText.find(std::to_string(g.lifespanAge)), std::string::npos) << R.deathText;
        ++deaths;
    }
    // At least 80 of the 120 seeds must get this far, so the skips above cannot empty the test.
    EXPECT_GE(deaths, 80);
}

TEST(EndOfLife, TheFuneralFiguresAgreeWithEachOther) {
    // What the death year's lines show: the wealth before the funeral, its
    // cost with the base it is measured against, the supports, what the
    // family paid, what it pawned and what is left. Whole lives on every
    // route, so that rich and poor families, pawned items and funerals the
    // family cannot afford all occur.
    int funerals = 0, shortOfMoney = 0, pawned = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        const char* route = testutil::kShippedRoutes[seed % testutil::kShippedRouteCount];
        auto s = newSession(seed);
        if (!s->startRoute(route, false, "", -1)) continue;
        // A life ends its own loop by clearing playing; the limit of 200 years only stops one that
        // never ends.
        for (int year = 0; year < 200 && s->playing; ++year) {
            const auto R = s->advanceStep();
            if (!R.died || !R.funeralHeld) continue;
            SCOPED_TRACE(std::string(route) + " seed " + std::to_string(seed));
            ++funerals;
            // The base named by the line is measured on the wealth shown
            // before the funeral, and the cost is never below it.
            EXPECT_EQ(R.funeralAssetBase, static_cast<int>(std::floor(R.funeralRatio * R.wealthBeforeFuneral)));
            EXPECT_GE(R.funeralCost, std::max(R.funeralAssetBase, R.funeralSalaryBase));
            // Wealth before, pawned items, the family's payment and the estate.
            EXPECT_EQ(R.wealthBeforeFuneral + R.pawnedTotal - R.funeralSelfPay, R.wealth);
            EXPECT_EQ(R.wealth, s->wealth);
            EXPECT_GE(R.funeralSelfPay, 0);
            // Payment and support together stay within the cost unless the support alone exceeds
            // it. With a cost of 100 and a support of 130 the family pays nothing and the sum of
            // 130 is allowed.
            EXPECT_LE(R.funeralSelfPay + R.funeralSupport, std::max(R.funeralCost, R.funeralSupport));
            // Money left over means the family paid its full share: a cost of 100 with a support
            // of 30 takes exactly 70. A shortfall is possible only when the estate ends at 0, as
            // checked next.
            if (R.wealth > 0) { EXPECT_EQ(R.funeralSelfPay, std::max(0, R.funeralCost - R.funeralSupport)); }
            if (R.funeralSelfPay + R.funeralSupport < R.funeralCost) {
                ++shortOfMoney;
                EXPECT_EQ(R.wealth, 0);
            }
            pawned += R.pawnedCount > 0;
        }
    }
    // These minimums make sure that the rarer cases, a funeral beyond the family's means and a
    // pawned item, really occurred.
    EXPECT_GE(funerals, 40);
    EXPECT_GE(shortOfMoney, 3);
    EXPECT_GE(pawned, 3);
}

// The title has to be revoked before the family record is written. In the other order the record
// would still show a title the person no longer held at death.
TEST(EndOfLife, RevocationInTheYearOfDeathComesFirst) {
    int checked = 0;
    for (uint32_t seed = 1; seed < 60 && checked < 2; ++seed) {
        auto s = dyingThisYear(seed);
        s->female = true;
        s->pos = 0;
        s->conferral.title = "宜人";
        s->conferral.tier = 8;
        s->conferral.lv = 40;  // far above anything the first rungs hold
        const auto R = s->advanceStep();
        if (!R.died || R.starved) continue;
        ++checked;
        EXPECT_TRUE(R.conferralRevoked);
        EXPECT_EQ(R.conferralRevokedTitle, "宜人");
        ASSERT_EQ(s->genealogy.size(), 1u);
        EXPECT_EQ(s->genealogy[0].conferralTitle, "");
        // The record keeps no title, but its history still tells how the title was lost.
        ASSERT_FALSE(s->genealogy[0].conferralHistory.empty());
        EXPECT_EQ(s->genealogy[0].conferralHistory.back().action, "revoke");
    }
    EXPECT_EQ(checked, 2);
}

TEST(EndOfLife, VictoryWritesOnlyTheRecord) {
    auto s = newSession(8u);
    ASSERT_TRUE(s->startRoute("taishi", false, "守仁", 16));
    s->pos = 18;
    // A favor above 0 shows that the 0 expected in the record below is not simply a copy of this
    // field.
    s->favor = 7;
    const auto draws = s->rng.count();
    const int ageBefore = s->age;
    const int stepBefore = s->step;
    core::GameSession::StepResult R;
    // The victory is called directly, without a year step, so the draws, age and step count
    // compared below can only have been changed by this call.
    s->completeRouteVictory(R, false);
    EXPECT_TRUE(R.victory);
    // The victory comes before the birthday: neither the age nor the step
    // count moves, and the family record keeps the age of the year before.
    EXPECT_EQ(s->age, ageBefore);
    EXPECT_EQ(R.age, ageBefore);
    EXPECT_EQ(R.step, stepBefore);
    EXPECT_TRUE(s->achievement);
    EXPECT_FALSE(s->playing);
    EXPECT_FALSE(s->dead);
    EXPECT_EQ(s->victoryGen, 1);
    ASSERT_EQ(s->genealogy.size(), 1u);
    const core::GenealogyRecord& g = s->genealogy[0];
    EXPECT_EQ(g.victorygen, 1);
    EXPECT_EQ(g.lifespanAge, ageBefore);
    EXPECT_NE(g.description.find("时年" + std::to_string(ageBefore) + "岁"), std::string::npos) << g.description;
    // Nobody has died, so the fields of the record that describe a death stay empty.
    EXPECT_EQ(g.deathReason, "");
    EXPECT_EQ(g.posthumousTitle, "");
    EXPECT_EQ(g.lifespanCategory, "");
    EXPECT_EQ(g.emperorFavorCount, 0);
    EXPECT_FALSE(g.description.empty());
    EXPECT_EQ(s->rng.count(), draws);  // no funeral, no succession, no draw
    // A victory state reads back.
    core::GameSession back(s->rules, 1u);
    std::string err;
    EXPECT_TRUE(back.fromJson(s->toJson(), &err)) << err;
}
