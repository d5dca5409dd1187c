// Runs the event, item and property rules over the shipped rule documents for
// every route and many seeds: nothing may throw and every result must stay in
// its range.
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "rules/item_rules.h"
#include "rules/property_rules.h"
#include "rules/special_events.h"
#include "support/shipped_routes.h"

using nlohmann::json;

namespace {


// A set and non-empty ORINVALE_DATA takes precedence over the source tree. In both cases "/game/"
// is appended, so the variable must name the directory that contains game, and file names can be
// joined on directly.
std::string gameDir() {
    const char* env = std::getenv("ORINVALE_DATA");
    return std::string(env && *env ? env : OV_SOURCE_DIR "/data") + "/game/";
}

// Parsing runs with exceptions off, so bad JSON yields a discarded value and a false return. A
// file that cannot be opened leaves out untouched, while one that fails to parse overwrites it.
bool readDoc(const std::string& name, json& out) {
    std::ifstream in(gameDir() + name, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = json::parse(ss.str(), nullptr, false);
    return !out.is_discarded();
}

// Holds the documents the tests share. The five rule documents are required, whereas routes and
// lifespan are optional and carry flags that tests must look at before relying on them.
struct Shipped {
    core::GameRules rules;
    json lifespan;
    bool haveRoutes = false;
    bool haveLifespan = false;
    // EXPECT is used because the fatal ASSERT macros cannot be used in a constructor. Loading goes
    // on after a failure, so one run reports every unreadable rule document.
    Shipped() {
        EXPECT_TRUE(readDoc("special_events.json", rules.special_events));
        EXPECT_TRUE(readDoc("special_events_range.json", rules.special_events_range));
        EXPECT_TRUE(readDoc("item_rules.json", rules.item_rules));
        EXPECT_TRUE(readDoc("tribute_data.json", rules.tribute_data));
        EXPECT_TRUE(readDoc("property_rules.json", rules.property_rules));
        haveRoutes = readDoc("routes.json", rules.routes);
        haveLifespan = readDoc("lifespan_rules.json", lifespan);
    }
    // The returned environment points into this object and must not outlive it; the static in
    // shipped() lasts until the program ends.
    core::ItemEnv env() const { return core::ItemEnv{&rules.item_rules, &rules.tribute_data}; }
    // Throws for a route that routes.json lacks, so callers first check that the route is present.
    int routeLength(const std::string& r) const { return static_cast<int>(rules.routes.at(r).size()); }
};

const Shipped& shipped() {
    static const Shipped s;
    return s;
}

// Every route id named in a condition, an exclusion or a skip list.
void collectRouteIds(const json& v, std::set<std::string>& out) {
    if (v.is_object()) {
        // These three keys hold route ids wherever they occur, either as one string or as a list.
        // A list entry that is not a string throws and fails the test.
        for (const char* k : {"routes", "exclude", "skipRoutes"}) {
            auto it = v.find(k);
            if (it == v.end()) continue;
            if (it->is_string()) out.insert(it->get<std::string>());
            if (it->is_array())
                for (const auto& r : *it) out.insert(r.get<std::string>());
        }
        // When routes is an object it maps route ids to effects, so its keys are collected as ids
        // and its values searched in turn. For example, {"taishi": {...}, "_default": {...}} adds
        // only taishi. Every other child is simply searched.
        for (const auto& [key, child] : v.items())
            if (key != "routes" || !child.is_object()) collectRouteIds(child, out);
            else
                for (const auto& [route, effect] : child.items()) {
                    // The key "_default" is the fallback entry of such a table and not the id of a
                    // route.
                    if (route != "_default") out.insert(route);
                    collectRouteIds(effect, out);
                }
    } else if (v.is_array()) {
        for (const auto& c : v) collectRouteIds(c, out);
    }
}

}  // namespace

TEST(ShippedRules, EventDocumentsAreWellFormed) {
    const Shipped& s = shipped();
    const json& events = s.rules.special_events;
    ASSERT_TRUE(events.is_array());
    ASSERT_FALSE(events.empty());
    std::set<std::string> names;
    for (const auto& e : events) {
        ASSERT_TRUE(e.is_object() && e.contains("name") && e.contains("chance"));
        const std::string name = e.at("name").get<std::string>();
        // The set does double duty: insert reports a repeated name here, and the range table is
        // checked against the collected names further down.
        EXPECT_TRUE(names.insert(name).second) << "duplicate event " << name;
        const json& c = e.at("chance");
        // A chance is either a descriptor, which needs a numeric base, or a plain number. The
        // plain number has to lie within 0 and 1 in the document because eventChance returns it
        // without clamping.
        if (c.is_object()) {
            EXPECT_TRUE(c.contains("base") && c.at("base").is_number()) << name;
        } else {
            ASSERT_TRUE(c.is_number()) << name;
            EXPECT_GE(c.get<double>(), 0.0) << name;
            EXPECT_LE(c.get<double>(), 1.0) << name;
        }
        const std::string state = e.value("state", std::string());
        EXPECT_TRUE(state.empty() || state == "mourning" || state == "clearPeace") << name;
        const std::string health = e.value("health", std::string());
        // Profile names can be checked only when the lifespan document was read; otherwise the
        // check is skipped and the test does not fail for it.
        if (!health.empty() && s.haveLifespan && s.lifespan.contains("healthProfiles")) {
            EXPECT_TRUE(s.lifespan.at("healthProfiles").contains(health)) << name << " names health profile " << health;
        }
    }
    for (const char* required : {"遭奸臣弹劾", "卷入党派纷争"}) EXPECT_TRUE(names.count(required)) << required;

    // The known ids come from the support header, so misspelled routes are found even when
    // routes.json is absent.
    const std::set<std::string> known(std::begin(testutil::kShippedRoutes), std::end(testutil::kShippedRoutes));
    std::set<std::string> used;
    collectRouteIds(events, used);
    for (const auto& r : used) EXPECT_TRUE(known.count(r)) << "unknown route id " << r;

    const json& ranges = s.rules.special_events_range;
    ASSERT_TRUE(ranges.is_array());
    ASSERT_FALSE(ranges.empty());
    for (const auto& r : ranges) {
        // A range row without max would parse but match no position, so its absence has to be
        // caught here in the document. The name and route checks that follow catch rows that could
        // not match any event or route.
        for (const char* k : {"name", "chance", "route", "min", "max", "delta"}) EXPECT_TRUE(r.contains(k)) << r.dump();
        EXPECT_TRUE(names.count(r.value("name", std::string()))) << r.dump();
        EXPECT_TRUE(known.count(r.value("route", std::string()))) << r.dump();
    }
}

TEST(ShippedRules, ItemAndPropertyDocumentsAreWellFormed) {
    const Shipped& s = shipped();
    const json& rules = s.rules.item_rules;
    const json& tribute = s.rules.tribute_data;
    // These are fatal because the lookups below use at(), which would otherwise throw and hide
    // which key was missing.
    for (const char* k : {"catalog", "generate", "economy", "auction", "inherit", "purchase", "items"})
        ASSERT_TRUE(rules.contains(k)) << k;
    for (const char* k : {"TRIBUTE_CATEGORIES", "TRIBUTE_RARITY", "TRIBUTE_ITEMS"}) ASSERT_TRUE(tribute.contains(k)) << k;
    const json& order = rules.at("catalog").at("itemOrder");
    const json& rarities = rules.at("catalog").at("rarityOrder");
    EXPECT_GE(order.size(), 40u);
    EXPECT_LE(order.size(), 100u);
    // Equal sizes, together with the lookup of each ordered key below, show that no item is left
    // out of the order, as long as the order repeats none.
    EXPECT_EQ(order.size(), tribute.at("TRIBUTE_ITEMS").size());
    // JSON arrays compare element by element, so the order of the two categories matters here too.
    EXPECT_EQ(rules.at("generate").at("excludedCategories"), json::parse(R"(["WEAPON","ARMOR"])"));
    EXPECT_EQ(rules.at("inherit").at("selection"), "shufflePick");
    EXPECT_GT(rules.at("economy").at("medianPrice").get<double>(), 0.0);
    EXPECT_GE(rules.at("purchase").at("maxValue").get<int>(), 0);
    EXPECT_GT(rules.at("purchase").at("greatAgeStep").get<int>(), 0);

    double probability = 0.0;
    for (const auto& rk : rarities) probability += tribute.at("TRIBUTE_RARITY").at(rk.get<std::string>()).at("probability").get<double>();
    // Decimal fractions such as 0.1 have no exact binary form, so the sum is compared with a small
    // tolerance.
    EXPECT_NEAR(probability, 1.0, 1e-9);
    ASSERT_TRUE(tribute.at("TRIBUTE_RARITY").contains("COMMON"));

    // Totals the weights of each rarity over the items outside WEAPON and ARMOR. Those two are the
    // excluded categories, so each rarity still needs a positive total without them or it would
    // have no item left to offer.
    std::map<std::string, int> weightPerRarity;
    std::set<std::string> categories;
    for (const auto& k : order) {
        const std::string key = k.get<std::string>();
        const json& e = tribute.at("TRIBUTE_ITEMS").at(key);
        const std::string cat = e.at("category").get<std::string>();
        categories.insert(cat);
        EXPECT_TRUE(tribute.at("TRIBUTE_CATEGORIES").contains(cat)) << key;
        EXPECT_GT(e.at("baseValue").get<int>(), 0) << key;
        EXPECT_FALSE(e.at("qualityVariations").empty()) << key;
        EXPECT_TRUE(e.at("description").is_string() && e.at("origin").is_string()) << key;
        for (const auto& rk : rarities) {
            const int w = e.at("rarityWeight").at(rk.get<std::string>()).get<int>();
            if (cat != "WEAPON" && cat != "ARMOR") weightPerRarity[rk.get<std::string>()] += w;
        }
    }
    // A rarity that got no entry above is created here with the value 0, so it fails the
    // comparison instead of going unnoticed.
    for (const auto& rk : rarities) EXPECT_GT(weightPerRarity[rk.get<std::string>()], 0) << rk;
    for (const char* cat : {"WEAPON", "ARMOR", "SPICE", "BOOK", "CURIO", "CALLIGRAPHY", "PORCELAIN"})
        EXPECT_TRUE(categories.count(cat)) << cat;

    const json& prop = s.rules.property_rules;
    for (const char* k : {"types", "typeOrder", "create", "sell", "inherit", "income", "name"}) ASSERT_TRUE(prop.contains(k)) << k;
    // As with the items, the equal sizes and the lookup of each ordered type tie the two lists
    // together.
    ASSERT_EQ(prop.at("types").size(), prop.at("typeOrder").size());
    for (const auto& t : prop.at("typeOrder")) {
        const json& e = prop.at("types").at(t.get<std::string>());
        EXPECT_GT(e.at("baseValue").get<double>(), 0.0);
        EXPECT_GT(e.at("annualIncomeRate").get<double>(), 0.0);
        EXPECT_LT(e.at("annualIncomeRate").get<double>(), 0.25);
        EXPECT_GT(e.at("inheritanceRate").get<double>(), 0.0);
        // A rate of exactly 1 is allowed for a single type; the soak test below still requires the
        // shipped set as a whole to lose value when inherited.
        EXPECT_LE(e.at("inheritanceRate").get<double>(), 1.0);
    }
}

TEST(ShippedRules, EveryEventCanHappen) {
    const Shipped& s = shipped();
    if (!s.haveRoutes) GTEST_SKIP() << "routes.json not present";
    for (const auto& e : s.rules.special_events) {
        // Each event is run alone, so no earlier entry can win in its place. Routes and the range
        // table are kept because the position limits and the events without a full condition and
        // effect depend on them.
        core::GameRules one;
        one.routes = s.rules.routes;
        one.special_events_range = s.rules.special_events_range;
        json forced = e;
        // With a chance of 1 the draw cannot fail, so only the condition or the range table
        // decides whether the event happens.
        forced["chance"] = 1;
        one.special_events = json::array({forced});
        bool happened = false;
        core::CountedRng rng(17u);
        for (const char* route : testutil::kShippedRoutes) {
            if (happened || !s.rules.routes.contains(route)) continue;
            const int L = s.routeLength(route);
            // The last two positions follow the length of the ladder, for conditions such as
            // posFromEnd that count from its top; the fixed ones cover the lower and middle rungs.
            for (int pos : {0, 3, 8, 14, L - 2, L - 1})
                for (int age : {16, 30, 70})
                    for (bool female : {false, true})
                        for (int emperorAge : {10, 30, 65}) {
                            // This leaves only the innermost loop. The outer loops go on, but each
                            // new pass breaks here again before another event is run.
                            if (happened) break;
                            core::SpecialEventContext ctx{route, pos, age, female, emperorAge, 2000, 2, 0};
                            core::SpecialEventResult r;
                            happened = core::specialEventRun(one, ctx, rng, r);
                        }
        }
        EXPECT_TRUE(happened) << e.at("name").get<std::string>() << " can never happen";
    }
}

TEST(ShippedRules, SoakEventsItemsAndPropertiesOnEveryRoute) {
    const Shipped& s = shipped();
    if (!s.haveRoutes) GTEST_SKIP() << "routes.json not present";
    const core::ItemEnv env = s.env();
    const json* propRules = &s.rules.property_rules;
    int events = 0;
    for (const char* route : testutil::kShippedRoutes) {
        SCOPED_TRACE(route);
        ASSERT_TRUE(s.rules.routes.contains(route));
        const int L = s.routeLength(route);
        // Needed before the position draw below, which uses L as its exclusive limit.
        ASSERT_GT(L, 0);
        const bool military = core::itemMilitaryRoute(env, route);
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            // Unsigned multiplication wraps by definition, so the product is a valid seed whatever
            // its size.
            core::CountedRng rng(seed * 2654435761u);
            // Shares the generator with rng, so item, auction and inheritance draws all advance
            // the same sequence that the events use.
            core::RandomSource rnd = rng.source();
            std::vector<core::Item> items;
            // Starts between -200 and 19799, so some lives begin in debt.
            int wealth = static_cast<int>(rng.below(20000)) - 200;
            for (int year = 0; year < 8; ++year) {
                core::SpecialEventContext ctx;
                ctx.route = route;
                ctx.position = static_cast<int>(rng.below(static_cast<uint32_t>(L)));
                ctx.age = 14 + static_cast<int>(rng.below(80));
                ctx.female = rng.below(2) == 1;
                ctx.emperorAge = 6 + static_cast<int>(rng.below(75));
                ctx.wealth = wealth;
                ctx.itemCount = static_cast<int>(items.size());
                core::SpecialEventResult r;
                const uint64_t before = rng.count();
                bool happened = false;
                ASSERT_NO_THROW(happened = core::specialEventRun(s.rules, ctx, rng, r));
                // The counter may stay equal, since an event with a chance of 0 takes no draw, but
                // it must not run backwards.
                ASSERT_GE(rng.count(), before);
                if (happened) {
                    ++events;
                    SCOPED_TRACE(r.name);
                    EXPECT_EQ(r.posBefore, ctx.position);
                    EXPECT_GE(r.posAfter, 0);
                    EXPECT_LT(r.posAfter, L);
                    EXPECT_GE(r.ageChange, 0);
                    EXPECT_LE(r.ageChange, 5);
                    // The effect format lets age and step differ, so this equality is a property
                    // of the shipped documents and not of the reader.
                    EXPECT_EQ(r.ageChange, r.stepChange);
                    EXPECT_GE(r.wealthMagnitude, 0);
                    EXPECT_GE(r.charity, 0);
                    // A loss may bring positive wealth down to 0 and no further, and someone
                    // already in debt must not sink deeper: with 500 the floor is 0, with -200 it
                    // is -200. The sum is widened first so that it cannot overflow an int.
                    EXPECT_GE(static_cast<long long>(wealth) + r.wealthDelta, std::min(wealth, 0));
                    // Gains stay within a quarter of the wealth plus a few hundred taels.
                    EXPECT_LE(r.wealthDelta, std::max(wealth, 0) / 4 + 600);
                    EXPECT_EQ(static_cast<size_t>(r.itemsTaken), r.takenItemIndices.size());
                    EXPECT_LE(r.itemsTaken, ctx.itemCount);
                    for (size_t i = 0; i < r.takenItemIndices.size(); ++i) {
                        EXPECT_GE(r.takenItemIndices[i], 0);
                        // Each index refers to the list as it stands after the earlier removals.
                        // With four items the limits are 4, 3, 2 and 1, which is why the items
                        // must be erased in the order given.
                        EXPECT_LT(r.takenItemIndices[i], ctx.itemCount - static_cast<int>(i));
                        items.erase(items.begin() + r.takenItemIndices[i]);
                    }
                    EXPECT_GE(r.gift, 0);
                    EXPECT_LE(r.gift, 3);
                    EXPECT_GE(r.favor, -5);
                    EXPECT_LE(r.favor, 5);
                    EXPECT_TRUE(r.state.empty() || r.state == "mourning" || r.state == "clearPeace");
                    wealth += r.wealthDelta;
                    std::string err;
                    auto gifts = core::itemGenerateMany(env, route, r.gift, {}, rnd, &err);
                    EXPECT_EQ(err, "");
                    // The event only states how many gifts are due; the items themselves are
                    // generated here from the same random stream.
                    EXPECT_EQ(gifts.size(), static_cast<size_t>(r.gift));
                    for (auto& g : gifts)
                        if (g.inheritable) items.push_back(g);
                }

                // A bribe-sized item, a purchase and the yearly auction.
                std::string err;
                core::Item bribe = core::itemGenerate(env, route, 60, rnd, &err);
                ASSERT_EQ(err, "");
                ASSERT_FALSE(bribe.name.empty());
                EXPECT_GT(bribe.value, 0);
                // Weapons and armour may turn up only on a military route.
                EXPECT_TRUE(military || (bribe.category != "WEAPON" && bribe.category != "ARMOR")) << bribe.name;
                if (bribe.inheritable) items.push_back(bribe);
                // Takes no random source, so the decision to buy follows from the rules, route,
                // age and wealth alone and does not disturb the sequence.
                core::BirthdayPurchase buy = core::birthdayPurchase(s.rules.item_rules, route, ctx.age, wealth);
                if (buy.buy) {
                    EXPECT_FALSE(buy.text.empty());
                    core::Item bought = core::itemGenerate(env, route, buy.maxValue, rnd, &err);
                    ASSERT_FALSE(bought.name.empty());
                    // The item is generated before its price is known, so the purchase goes
                    // through only if wealth covers it. This keeps buying from creating a debt.
                    if (wealth >= bought.value) {
                        wealth -= bought.value;
                        if (bought.inheritable) items.push_back(bought);
                    }
                }
                const int needed = static_cast<int>(rng.below(300));
                // Taken before the sale because auctionItems removes what it sells from items
                // itself. Items left plus items sold must equal this count, so none is lost or
                // sold twice.
                const size_t held = items.size();
                core::AuctionResult sale = core::auctionItems(&s.rules.item_rules, needed, items, rnd);
                EXPECT_EQ(sale.error, "");
                EXPECT_EQ(items.size() + sale.sold.size(), held);
                for (const auto& sold : sale.sold) {
                    EXPECT_GE(sold.price, 0);
                    // An auction may bring less than the value of an item but never more, so
                    // selling cannot be used to gain wealth.
                    EXPECT_LE(sold.price, sold.item.value);
                }
                wealth += sale.total;
            }
            const size_t n = items.size();
            // The amount to inherit is passed as a fraction: with 7 items it is 4.2. A life that
            // ends without items passes 0.
            auto heir = core::itemsSelectInherited(items, static_cast<double>(n) * 0.6, rnd);
            EXPECT_LE(heir.size(), n);
        }
    }
    // Most checks on events sit inside the branch for one that happened, so without this minimum
    // the soak could pass with hardly any event being tested.
    EXPECT_GT(events, 40);

    // Properties of every type, every quality.
    std::vector<core::Property> props;
    std::vector<std::string> ids;
    for (const auto& t : propRules->at("typeOrder")) {
        // Three qualities of each type at base value, so the totals below cover each rate in the
        // document.
        for (int q = 1; q <= 3; ++q) {
            core::Property p;
            // Uses the size before the push, which makes the ids p0, p1 and so on, unique within
            // the list.
            p.id = "p" + std::to_string(props.size());
            p.type = t.get<std::string>();
            p.name = propRules->at("types").at(p.type).at("name").get<std::string>();
            p.value = propRules->at("types").at(p.type).at("baseValue").get<int>();
            p.quality = q;
            props.push_back(p);
            // Kept in step with props: the heir of p0 is offered the id np0.
            ids.push_back("n" + p.id);
        }
    }
    const int income = core::propertyAnnualIncome(propRules, props);
    EXPECT_GT(income, 0);
    // Yearly income from the whole set must stay below what the set is worth.
    EXPECT_LT(income, core::propertyTotalValue(props));
    EXPECT_TRUE(core::propertyInheritAllowed(propRules, true, 0));
    std::string err;
    auto heirs = core::propertyInherit(propRules, props, ids, &err);
    EXPECT_EQ(err, "");
    // Fatal, so that the value comparison below is made only when every property was passed on.
    ASSERT_EQ(heirs.size(), props.size());
    EXPECT_LT(core::propertyTotalValue(heirs), core::propertyTotalValue(props));
}
