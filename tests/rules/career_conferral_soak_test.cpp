// Soak test of the career and conferral rules over the shipped documents: every
// route, every position, both genders and many seeds. Nothing may throw, every
// result must lie in its stated range, and every operation's draw count must
// match what it took from the generator.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "data/game_rules.h"
#include "data/paths.h"
#include "rules/career_rules.h"
#include "rules/conferral_rules.h"
#include "support/shipped_routes.h"

using nlohmann::json;

namespace {


// The shipped documents the rules read, kept together so that one static object owns them and
// pointers to its members stay valid for the whole test.
struct Docs {
    json career, conferral, utils, routes, descriptions, salaryScale;
};

json load(const std::string& name) {
    json out;
    std::string err;
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. A failed load therefore still reaches the caller, and the test
    // body asserts the shape of the main documents before using them.
    EXPECT_TRUE(core::loadJsonFile(core::joinPath(core::dataDir(), "game/" + name), out, err)) << err;
    return out;
}

const Docs& docs() {
    // The static is filled on the first call, which happens inside the running test, so load
    // failures are reported against that test. Later calls reuse the same documents.
    static const Docs d = [] {
        Docs x;
        x.career = load("career_rules.json");
        x.conferral = load("conferral_rules.json");
        x.utils = load("utils_data.json");
        x.routes = load("routes.json");
        x.descriptions = load("official_descriptions.json");
        x.salaryScale = load("salary_scale.json");
        return x;
    }();
    return d;
}

// The title's level from official_descriptions.json, -1 when it has none.
int titleLevel(const json& descriptions, const std::string& title) {
    auto it = descriptions.find(title);
    // A usable entry is an array whose second element holds the level as text. The size check must
    // come before [1] is read.
    if (it == descriptions.end() || !it->is_array() || it->size() < 2 || !(*it)[1].is_string()) return -1;
    const std::string& s = (*it)[1].get_ref<const std::string&>();
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // No leading digits means no level, while trailing text is ignored, so "12x" reads as 12. The
    // INT32 limits matter where long has 64 bits and a value too big for the int result raises no
    // ERANGE.
    if (end == s.c_str() || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return -1;
    return static_cast<int>(v);
}

double baseSalary(const json& scale, const std::string& route, int levelKey) {
    // at() throws when "default" is missing, even for a route with a table of its own. A route
    // table replaces the default one completely: a level it lacks gives 0.0 and is not looked up
    // in the default table.
    const json* table = &scale.at("default");
    // contains() has to come first, because operator[] on a const json must not be used with an
    // absent key.
    if (scale.contains(route) && scale[route].is_object()) table = &scale[route];
    auto it = table->find(std::to_string(levelKey));
    return (it != table->end() && it->is_number()) ? it->get<double>() : 0.0;
}

// The session's die: one draw, a face by equal weights.
std::string rollFace(const core::RandomSource& src) { return core::statName(core::pickIndex(src(), 4)); }

}  // namespace

// Runs each position through salary, bribery, consumption, banquet, honorific title and conferral
// with a single generator per route and seed. Steps share that generator, so a changed draw count
// in one step shifts the values of all later ones. Each operation is bracketed by reading
// rng.count() into before and comparing drawsSince(before) with the draws it reports.
TEST(CareerConferralSoak, AllRoutesManySeeds) {
    const Docs& d = docs();
    ASSERT_TRUE(d.career.is_object());
    ASSERT_TRUE(d.conferral.is_object());
    ASSERT_TRUE(d.routes.is_object());

    // All names a posthumous conferral may return: the ordinary tiers plus the supreme title,
    // which is stored apart from them.
    std::set<std::string> tierNames;
    for (const auto& e : d.conferral.at("titles")) tierNames.insert(e.at("name").get<std::string>());
    tierNames.insert(d.conferral.at("supremeTitle").at("name").get<std::string>());

    std::map<std::string, int> titleKinds;
    // These totals run over all routes and seeds and are checked after the loops, so the test
    // cannot pass merely because a branch was never reached.
    int granted = 0, refused = 0, supreme = 0, posthumous = 0, itemBribes = 0;
    const int kSeeds = 12;
    for (const char* route : testutil::kShippedRoutes) {
        SCOPED_TRACE(route);
        ASSERT_TRUE(d.routes.contains(route));
        const json& ladder = d.routes[route];
        ASSERT_TRUE(ladder.is_array());
        const int len = static_cast<int>(ladder.size());
        ASSERT_GT(len, 0);
        for (int seed = 1; seed <= kSeeds; ++seed) {
            // The seed depends on the loop seed and the ladder length, not on the route name: seed
            // 1 with 10 positions gives 7929, and another route of 10 positions starts from the
            // same value.
            core::CountedRng rng(static_cast<uint32_t>(seed * 7919 + len));
            core::RandomSource src = rng.source();
            auto drawsSince = [&](uint64_t before) { return static_cast<int>(rng.count() - before); };
            for (int pos = 0; pos < len; ++pos) {
                const std::string title = ladder[pos].get<std::string>();
                SCOPED_TRACE(title);
                const int described = titleLevel(d.descriptions, title);
                const int level =
                    core::officialLevelFor(d.career, route, pos, len, described >= 0, std::max(described, 0));
                ASSERT_GE(level, 0);
                ASSERT_LE(level, 18);

                // Salary: the lowest rung's random pay, then the die's bonus.
                uint64_t before = rng.count();
                auto pz = core::salaryApplyPosZeroRandom(d.career, baseSalary(d.salaryScale, route,
                                                                              described >= 0 ? described : pos),
                                                         pos, title, src);
                ASSERT_TRUE(pz.error.empty()) << pz.error;
                // The random pay takes one draw only when it replaces the salary; otherwise the
                // generator must stay untouched.
                ASSERT_EQ(drawsSince(before), pz.applied ? 1 : 0);
                if (pz.applied) {
                    ASSERT_GE(pz.salary, 1.0);
                    ASSERT_LE(pz.salary, 5.0);
                }
                ASSERT_GE(pz.salary, 0.0);
                // The die is rolled before the count is read again, so its draw is not charged to
                // the bonus.
                const int face = core::pickIndex(src(), 4);
                before = rng.count();
                auto bonus = core::salaryApplyDiceBonus(d.career, pz.salary, core::statName(face), src);
                ASSERT_TRUE(bonus.error.empty()) << bonus.error;
                ASSERT_EQ(drawsSince(before), bonus.draws);
                // The small tolerance is for a lowest multiplier that floating point may place
                // just under 0.7.
                ASSERT_GE(bonus.multiplier, 0.7 - 1e-9);
                ASSERT_LE(bonus.multiplier, 1.5);
                ASSERT_GE(bonus.salary, 0);

                // Bribery with an item maker that draws from the same generator
                // (its draws are the session's, not the bribe's).
                int makerDraws = 0;
                // makerDraws counts calls, not draws. Each call takes exactly three numbers, for
                // worth, category and the last flag, and braces fix the order of the latter two.
                // Changing that number means changing the factor 3 in the check after the bribe.
                core::BribedItemMaker maker = [&](int maxWorth) {
                    ++makerDraws;
                    // The + 1 lets the worth reach the limit itself: a limit of 17 gives 0 to 17
                    // for draws below 1.
                    int v = static_cast<int>(rng.uniform() * (maxWorth + 1));
                    return core::BribedItem{"端砚", v, rng.uniform() < 0.2 ? "WEAPON" : "CURIO", rng.uniform() < 0.8};
                };
                // Shifting by -50 gives wealth from -50 to 549, so debt and near-empty purses are
                // covered as well.
                const int wealth = static_cast<int>(src() * 600) - 50;
                std::vector<core::BriberyItemRef> heirlooms;
                for (int i = 0; i < pos % 5; ++i) heirlooms.push_back({static_cast<int>(src() * 60), "PORCELAIN"});
                before = rng.count();
                const int makerBefore = makerDraws;
                auto bribe = core::briberyGenerate(d.career, route, len, pos, level, wealth, pz.salary, heirlooms, src,
                                                   maker);
                ASSERT_TRUE(bribe.error.empty()) << bribe.error;
                // The maker shares the generator, so its numbers are taken off first: a bribe with
                // 3 draws and 2 maker calls moves the count by 9, and 9 - 6 leaves 3.
                ASSERT_EQ(drawsSince(before) - 3 * (makerDraws - makerBefore), bribe.draws);
                ASSERT_GE(bribe.draws, 2);
                // Two draws set the percentage, a third decides on an item, and a fourth occurs
                // when a low official's heirloom is picked.
                ASSERT_LE(bribe.draws, 4);
                ASSERT_GE(bribe.percentage, 5.0);
                ASSERT_LE(bribe.percentage, 30.0);
                itemBribes += bribe.itemInvolved ? 1 : 0;
                if (bribe.positionClass == "low") {
                    // Negative wealth counts as zero, so the amount must then be 0 rather than
                    // below it.
                    ASSERT_LE(bribe.amount, std::max(wealth, 0));
                    ASSERT_LE(bribe.wealthDelta, 0);
                    if (bribe.itemInvolved) {
                        ASSERT_GE(bribe.itemIndex, 0);
                        ASSERT_LT(bribe.itemIndex, static_cast<int>(heirlooms.size()));
                    }
                } else {
                    ASSERT_EQ(bribe.positionClass, "high");
                    ASSERT_GE(bribe.wealthDelta, 0);
                    ASSERT_LE(makerDraws - makerBefore, 8);
                }

                // Consumption and the banquet.
                for (bool female : {false, true}) {
                    // Ages run from 5 to 84, which takes in children, adults and the old.
                    const int age = 5 + (pos * 7 + seed) % 80;
                    before = rng.count();
                    auto c = core::consumptionCompute(d.career, route, pos, level, age, female, pos % 4 == 0, src);
                    ASSERT_TRUE(c.error.empty()) << c.error;
                    ASSERT_EQ(drawsSince(before), 1);
                    ASSERT_GT(c.bandAmount, 0);
                    ASSERT_GE(c.amount, 0);
                    // The ceiling allows two factors of 1.1, a doubling and one spare unit: a band
                    // of 100 may reach 243.
                    ASSERT_LE(c.amount, c.bandAmount * 1.1 * 1.1 * 2 + 1);
                }
                std::string err;
                const int cost = core::banquetCost(d.career, level, &err);
                ASSERT_TRUE(err.empty()) << err;
                ASSERT_GT(cost, 0);

                // Honorific titles.
                core::HonorTitleCheckContext check{false, title, route, pos, 40 + seed, 0};
                if (core::honorTitleGrantAllowed(d.career, check)) {
                    for (const char* gender : {"男", "女"}) {
                        before = rng.count();
                        // The first argument carries pointers to the documents. They refer to the
                        // static Docs object, so they remain valid during the call.
                        auto t = core::honorTitleGenerate({&d.career, &d.utils}, {gender, title, route, pos, len}, src);
                        ASSERT_TRUE(t.error.empty()) << t.error;
                        ASSERT_FALSE(t.title.empty());
                        ASSERT_EQ(drawsSince(before), t.draws);
                        ASSERT_GE(t.draws, 1);
                        ASSERT_LE(t.draws, 4);
                        ++titleKinds[t.kind];
                    }
                }

                // Conferral for a woman on this position.
                for (int held : {0, 4, 10}) {
                    for (bool revoked : {false, true}) {
                        auto choice = core::conferralChooseTitle(d.conferral, {true, route, level, held, revoked});
                        ASSERT_TRUE(choice.error.empty()) << choice.error;
                        // Not being offered a title is a normal result here; only an error string
                        // would be a failure.
                        if (!choice.chosen) continue;
                        // An offered tier has to be a real rise over the one held, yet no higher
                        // than the even level derived from the official level.
                        ASSERT_GT(choice.tier, held);
                        ASSERT_LE(choice.tier, core::conferralEvenLevel(level));
                        core::ConferralTierEntry entry;
                        ASSERT_TRUE(core::conferralTierReward(d.conferral, choice.tier, entry)) << choice.tier;
                        ASSERT_GT(entry.reward, 0);
                        before = rng.count();
                        auto decision = core::conferralApply(
                            d.conferral, {choice.tier, seed % 3, pos % 2, 0, pos}, rollFace, src);
                        ASSERT_TRUE(decision.error.empty()) << decision.error;
                        // rollFace draws from the same src, so any die rolled during the decision
                        // has to be included in decision.draws.
                        ASSERT_EQ(drawsSince(before), decision.draws);
                        ASSERT_TRUE(decision.granted || !decision.reason.empty());
                        ++(decision.granted ? granted : refused);
                        if (decision.granted) {
                            before = rng.count();
                            auto prefix = core::conferralPrefix({&d.conferral, &d.utils}, entry.name, src);
                            ASSERT_TRUE(prefix.error.empty());
                            ASSERT_EQ(drawsSince(before), prefix.draws);
                            // The prefix must not already occur in the tier name, or the joined
                            // title would repeat itself. An empty prefix fails too, since find()
                            // reports an empty text at position 0.
                            ASSERT_EQ(entry.name.find(prefix.text), std::string::npos) << prefix.text + entry.name;
                        }
                    }
                }
                // The level and route vary, but a man must always be turned down for the reason
                // "gender".
                auto man = core::conferralChooseTitle(d.conferral, {false, route, level, 0, false});
                ASSERT_EQ(man.reason, "gender");

                core::PosthumousConferralContext post{true, route, 3 + seed % 3, seed % 2 ? 0 : 10,
                                                      core::conferralEvenLevel(level), seed % 3 == 0,
                                                      pos == len - 2};
                before = rng.count();
                auto p = core::conferralPosthumous(d.conferral, post, rollFace, src);
                ASSERT_TRUE(p.error.empty()) << p.error;
                ASSERT_EQ(drawsSince(before), p.draws);
                // An empty title means nothing was conferred, which is allowed; a title that is
                // given must be one of the known names.
                if (!p.title.empty()) {
                    ASSERT_TRUE(tierNames.count(p.title)) << p.title;
                }
                supreme += p.supreme ? 1 : 0;
                posthumous += p.title.empty() ? 0 : 1;
            }
        }
    }

    // The shipped rules reach every kind of outcome (no ladder ends in a king,
    // so the one-character king title cannot occur).
    for (const char* kind : {"harem", "military", "standard"}) EXPECT_GT(titleKinds[kind], 0) << kind;
    EXPECT_GT(granted, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(supreme, 0);
    EXPECT_GT(posthumous, 0);
    EXPECT_GT(itemBribes, 0);

    // The history covers the four wordings in order: a first grant, a rise from 4 to 6, a
    // revocation, and a new grant marked by the true flag. The revocation is written without
    // repeating the title, and the parts are joined into one sentence.
    std::vector<core::ConferralHistoryEntry> history = {
        {10, "grant", "淑孺人", 4, false}, {16, "grant", "贤安人", 6, false}, {22, "revoke", "贤安人", 6, false},
        {28, "grant", "慧孺人", 4, true}};
    EXPECT_EQ(core::conferralGenealogyLines(d.conferral, history), "曾获封淑孺人，累晋贤安人，后褫夺，复封慧孺人。");
}
