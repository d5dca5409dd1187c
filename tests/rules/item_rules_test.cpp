/*
 * Tests item generation, item effects, auctions, birthday purchases and inheritance against a
 * four-item catalogue with scripted draws. Generation chains several rules: a rarity is picked,
 * then a kind weighted by that rarity, then the value and the quality, and after too many misses a
 * fallback pool takes over. Each of those steps uses up random numbers in a fixed order, so a
 * script reads as a trace of the call. Broken input shows up in two ways: an unbound or plainly
 * malformed environment gives an error text, while a gap deeper in the documents throws.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "rules/item_rules.h"
#include "support/scripted_random.h"

using nlohmann::json;

namespace {

// A small catalogue: two curios, a spice and a sword.
struct Fixture {
    // The weights are chosen to reach special paths. 沉香 weighs 0 for every rarity, so a weighted
    // pick cannot return it. RARE has weight only on the sword, whose category is excluded, so
    // picking a RARE kind finds no weight at all.
    json tribute = json::parse(R"({
      "TRIBUTE_CATEGORIES": {},
      "TRIBUTE_RARITY": {
        "COMMON": {"name": "寻常", "probability": 0.6, "valueMultiplier": 1},
        "UNCOMMON": {"name": "精良", "probability": 0.3, "valueMultiplier": 2.9},
        "RARE": {"name": "珍贵", "probability": 0.1, "valueMultiplier": 3}
      },
      "TRIBUTE_ITEMS": {
        "玉如意": {"baseValue": 50, "category": "CURIO", "description": "d1", "origin": "于阗", "inheritable": true,
                   "effect": {"type": "emperorFavor", "value": 2}, "qualityVariations": ["寻常", "上品"],
                   "rarityWeight": {"COMMON": 3, "UNCOMMON": 1, "RARE": 0}},
        "宣德炉": {"baseValue": 100, "category": "CURIO", "description": "d2", "origin": "北京",
                   "qualityVariations": ["内造"], "rarityWeight": {"COMMON": 1, "UNCOMMON": 1, "RARE": 0}},
        "沉香": {"baseValue": 120, "category": "SPICE", "description": "d3", "origin": "琼州", "inheritable": true,
                 "effect": {"type": "healthBonus", "value": 2}, "qualityVariations": ["上等"],
                 "rarityWeight": {"COMMON": 0, "UNCOMMON": 0, "RARE": 0}},
        "雁翎刀": {"baseValue": 40, "category": "WEAPON", "description": "d4", "origin": "北京",
                   "qualityVariations": ["精锻"], "rarityWeight": {"COMMON": 9, "UNCOMMON": 9, "RARE": 9}}
      }})");
    // A plain nlohmann::json object sorts its keys, so the catalogue's own order is not kept.
    // itemOrder and rarityOrder fix the sequence in which weights and probabilities are added up,
    // and changing them changes what a given draw yields.
    json rules = json::parse(R"({
      "catalog": {"itemOrder": ["玉如意", "宣德炉", "沉香", "雁翎刀"], "rarityOrder": ["COMMON", "UNCOMMON", "RARE"]},
      "generate": {"maxAttempts": 2, "valueRandomBase": 0.8, "valueRandomSpan": 0.4,
                   "excludedCategories": ["WEAPON", "ARMOR"], "militaryRoutes": ["dasima"]},
      "items": {"attemptsPerItem": 2},
      "economy": {"medianPrice": 100},
      "auction": {"minRatio": 0.3, "maxRatio": 1.0, "belowMedianBase": 0.5, "belowMedianAmp": 0.3,
                  "belowMedianDecay": 1.5, "atOrAboveMedianBase": 0.6, "atOrAboveMedianAmp": 0.2,
                  "atOrAboveMedianDecay": 0.5},
      "purchase": {"threshold": 800, "thresholdLulin": 400, "thresholdKehan": 600, "interval": 10,
                   "intervalKehan": 12, "maxValue": 200, "greatAgeThreshold": 59, "greatAgeStep": 10,
                   "birthdayText": "生辰", "birthdayTextGreat": "大寿", "birthdayTextNormal": "寿诞"}})");
    // The environment points into this fixture: edits to rules or tribute show up in later calls,
    // and the fixture has to outlive the environment.
    core::ItemEnv env() const { return core::ItemEnv{&rules, &tribute}; }
};

core::Item itemWorth(const std::string& name, int value, const std::string& category = "CURIO") {
    core::Item i;
    i.name = name;
    i.baseName = name;
    i.category = category;
    i.value = value;
    return i;
}

}  // namespace

TEST(ItemGenerate, FirstAttemptTakesFourDraws) {
    Fixture f;
    // rarity 0.1 -> COMMON; kind 0.75 -> x = 3 -> 玉如意 (3 - 3 = 0 counts); value; quality.
    testutil::ScriptedRandom rnd({0.1, 0.75, 0.5, 0.6});
    std::string err;
    // The limit of -1 means no limit on the value. The last draw picks the quality: 0.6 x 2
    // variations = 1.2, so index 1, which is 上品, and it becomes the prefix of the name.
    core::Item it = core::itemGenerate(f.env(), "taishi", -1, rnd.source(), &err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(it.name, "上品-玉如意");
    EXPECT_EQ(it.baseName, "玉如意");
    EXPECT_EQ(it.quality, "上品");
    EXPECT_EQ(it.rarity, "寻常");
    EXPECT_EQ(it.rarityKey, "COMMON");
    EXPECT_EQ(it.category, "CURIO");
    EXPECT_EQ(it.value, 50);  // round((0.5 * 0.4 + 0.8) * (1 * 50))
    EXPECT_EQ(it.description, "d1");
    EXPECT_EQ(it.origin, "于阗");
    EXPECT_TRUE(it.inheritable);
    EXPECT_EQ(it.effect, json::parse(R"({"type": "emperorFavor", "value": 2})"));
}

// For UNCOMMON the two curios weigh 1 each, so the kind draw is 0.9 x 2 = 1.8; taking off 1 leaves
// 0.8 and taking off 1 more goes below zero, which selects 宣德炉. The full multiplier 2.9 would give
// a value of 232 instead of 160.
TEST(ItemGenerate, ValueUsesTheTruncatedMultiplier) {
    Fixture f;
    // UNCOMMON (multiplier 2.9 read as 2), kind 0.9 -> x = 3.6 - 3 - 1 < 0 -> 宣德炉 (base 100, no effect).
    testutil::ScriptedRandom rnd({0.7, 0.9, 0.0, 0.0});
    core::Item it = core::itemGenerate(f.env(), "taishi", -1, rnd.source());
    EXPECT_EQ(it.baseName, "宣德炉");
    EXPECT_EQ(it.rarityKey, "UNCOMMON");
    EXPECT_EQ(it.value, 160);  // 0.8 * (2 * 100)
    EXPECT_FALSE(it.inheritable);
    // A kind without an effect gets an empty object, which itemApplyEffect treats as type "none".
    EXPECT_EQ(it.effect, json::object());
}

TEST(ItemGenerate, LimitBelowEveryKindFallsBack) {
    Fixture f;
    // Two attempts (rarity, kind) fail the limit; then fallback index, value, quality.
    testutil::ScriptedRandom rnd({0.1, 0.1, 0.1, 0.1, 0.99, 0.5, 0.0});
    // A miss costs two draws, not four, because the limit is checked before the value is rolled.
    // The fallback does not apply the limit, so the result may be worth more: here 120 against a
    // limit of 10.
    core::Item it = core::itemGenerate(f.env(), "taishi", 10, rnd.source());
    // Pool without the excluded sword: 玉如意, 宣德炉, 沉香 -> index 2.
    EXPECT_EQ(it.baseName, "沉香");
    EXPECT_EQ(it.rarityKey, "COMMON");
    EXPECT_EQ(it.value, 120);
}

TEST(ItemGenerate, MilitaryFallbackMayYieldWeapons) {
    Fixture f;
    testutil::ScriptedRandom rnd({0.1, 0.1, 0.1, 0.1, 0.99, 0.5, 0.0});
    // The draws are those of the test above, but a military route keeps the sword in its pool:
    // 0.99 x 4 = 3.96 picks index 3 instead of index 2 of three.
    core::Item it = core::itemGenerate(f.env(), "dasima", 10, rnd.source());
    EXPECT_EQ(it.baseName, "雁翎刀");
}

TEST(ItemGenerate, RarityWithoutWeightsGivesTheFirstKind) {
    Fixture f;
    // With the sword in front, the first entry of itemOrder and the first entry of the filtered
    // pool are different kinds, so the two routes below can be told apart.
    f.rules["catalog"]["itemOrder"] = json::array({"雁翎刀", "沉香", "玉如意", "宣德炉"});
    // RARE: nobody outside the excluded sword weighs; a non-military route gets itemOrder[0], the sword.
    testutil::ScriptedRandom rnd({0.95, 0.3, 0.5, 0.0});
    core::Item it = core::itemGenerate(f.env(), "taishi", -1, rnd.source());
    EXPECT_EQ(it.baseName, "雁翎刀");
    EXPECT_EQ(it.value, 120);  // 1.0 * 3 * 40
    // A military route draws among the non-excluded kinds instead.
    testutil::ScriptedRandom rnd2({0.95, 0.0, 0.5, 0.0});
    EXPECT_EQ(core::itemGenerate(f.env(), "dasima", -1, rnd2.source()).baseName, "沉香");
}

TEST(ItemGenerate, Errors) {
    Fixture f;
    // The last two cases bind both pointers but pass the wrong document for one of them, so the
    // check has to look at the content and not just for null.
    struct Case { core::ItemEnv env; const char* error; } cases[] = {
        {core::ItemEnv{nullptr, &f.tribute}, "items: env is not bound"},
        {core::ItemEnv{&f.rules, nullptr}, "items: env is not bound"},
        {core::ItemEnv{&f.tribute, &f.tribute}, "items: item_rules.json / tribute_data.json malformed"},
        {core::ItemEnv{&f.rules, &f.rules}, "items: item_rules.json / tribute_data.json malformed"},
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandom rnd({});
        std::string err;
        // An empty name is the sign of failure. The error pointer is optional, as the second call
        // below shows.
        EXPECT_TRUE(core::itemGenerate(c.env, "taishi", -1, rnd.source(), &err).name.empty());
        EXPECT_EQ(err, c.error);
        EXPECT_TRUE(core::itemGenerate(c.env, "taishi", -1, rnd.source()).name.empty());  // no error text asked
    }
    // Every non-military kind excluded: the fallback pool is empty.
    f.rules["catalog"]["itemOrder"] = json::array({"雁翎刀"});
    // With no weights to go by, both attempts get the first kind, the sword. At 40 x 1 it is over
    // the limit of 10, and the fallback for this route then leaves out its category.
    testutil::ScriptedRandom rnd({0.1, 0.1, 0.1, 0.1});
    std::string err;
    EXPECT_TRUE(core::itemGenerate(f.env(), "taishi", 10, rnd.source(), &err).name.empty());
    EXPECT_EQ(err, "items: catalog fallback produced no item");
}

TEST(ItemGenerate, MalformedCatalogRaises) {
    Fixture f;
    f.tribute["TRIBUTE_ITEMS"]["玉如意"]["qualityVariations"] = json::array();
    testutil::ScriptedRandom rnd({0.1, 0.1, 0.5, 0.3});
    // An empty list of variations still uses up the fourth draw and yields index 0, and the lookup
    // at that index throws.
    EXPECT_THROW(core::itemGenerate(f.env(), "taishi", -1, rnd.source()), json::out_of_range);
    Fixture g;
    g.tribute["TRIBUTE_ITEMS"]["玉如意"]["rarityWeight"].erase("COMMON");
    testutil::ScriptedRandom rnd2({0.1});
    // The script holds just the rarity draw: the missing weight is met while the weights are added
    // up, before a kind is drawn.
    EXPECT_THROW(core::itemGenerate(g.env(), "taishi", -1, rnd2.source()), json::out_of_range);
}

TEST(ItemRarityPick, Accumulates) {
    Fixture f;
    // The running sums are 0.6, 0.9 and 1.0, and a draw has to be below a sum to take its rarity.
    // So 0.6 moves on to UNCOMMON.
    struct Case { double u; const char* want; } cases[] = {{0.0, "COMMON"}, {0.5999, "COMMON"}, {0.6, "UNCOMMON"},
                                                          {0.95, "RARE"}};
    for (const auto& c : cases) {
        testutil::ScriptedRandom rnd({c.u});
        EXPECT_EQ(core::itemRarityPick(f.env(), rnd.source()), c.want) << c.u;
    }
    // The probabilities now add up to 0.95, so a draw of 0.97 lies past the last one and the pick
    // falls back to COMMON.
    f.tribute["TRIBUTE_RARITY"]["RARE"]["probability"] = 0.05;
    // The result is the key of the rarity, so changing the display name has no influence on it.
    f.tribute["TRIBUTE_RARITY"]["COMMON"]["name"] = "x";
    testutil::ScriptedRandom rnd({0.97});
    EXPECT_EQ(core::itemRarityPick(f.env(), rnd.source()), "COMMON");  // sums below the draw
}

TEST(ItemCatalogPick, WeightsAndZeroCounts) {
    Fixture f;
    // The draw is scaled by the total weight and each kind's weight is taken off until the rest is
    // zero or less. For COMMON the total is 4: 0.75 gives 3 - 3 = 0 and stops at 玉如意, while 0.76
    // gives 3.04, leaves 0.04 and goes on to 宣德炉.
    struct Case { const char* rarity; double u; const char* want; } cases[] = {
        {"COMMON", 0.0, "玉如意"}, {"COMMON", 0.75, "玉如意"}, {"COMMON", 0.76, "宣德炉"}, {"UNCOMMON", 0.5, "玉如意"},
        {"UNCOMMON", 0.51, "宣德炉"},
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandom rnd({c.u});
        EXPECT_EQ(core::itemCatalogPick(f.env(), c.rarity, false, rnd.source()), c.want) << c.rarity << " " << c.u;
    }
    // No weight: one draw is still taken; military picks among the non-excluded kinds.
    testutil::ScriptedRandom rnd({0.4});
    // Three kinds are not excluded, so 0.4 x 3 = 1.2 picks index 1.
    EXPECT_EQ(core::itemCatalogPick(f.env(), "RARE", true, rnd.source()), "宣德炉");
}

TEST(ItemGenerateMany, BatchesFiltersAndStops) {
    Fixture f;
    // Filter no item meets: 3 items x 2 attempts each = 6 tries of four draws.
    std::deque<double> draws;
    // Every try builds a complete 玉如意 before its category is compared with the filter, so a
    // rejected item costs the full four draws.
    for (int i = 0; i < 6; ++i) draws.insert(draws.end(), {0.1, 0.0, 0.5, 0.0});
    testutil::ScriptedRandom rnd(draws);
    EXPECT_TRUE(core::itemGenerateMany(f.env(), "taishi", 3, {"SILK"}, rnd.source()).empty());
    EXPECT_EQ(rnd.draws(), 24);

    testutil::ScriptedRandom rnd2({0.1, 0.0, 0.5, 0.0, 0.1, 0.9, 0.5, 0.0});
    // An empty filter accepts any category. The kind draws 0.0 and 0.9 scale to 0 and 3.6 on the
    // COMMON weights, hence one curio of each kind.
    auto two = core::itemGenerateMany(f.env(), "taishi", 2, {}, rnd2.source());
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].baseName, "玉如意");
    EXPECT_EQ(two[1].baseName, "宣德炉");

    testutil::ScriptedRandom none({});
    EXPECT_TRUE(core::itemGenerateMany(f.env(), "taishi", 0, {}, none.source()).empty());
    std::string err;
    EXPECT_TRUE(core::itemGenerateMany(core::ItemEnv{}, "taishi", 2, {}, none.source(), &err).empty());
    EXPECT_EQ(err, "items: env is not bound");
}

TEST(RandomIndex, DrawsEvenForEmpty) {
    // The order proves that the empty call takes a number. If it did not, the last call would read
    // 0.999999 and return 3 instead of 2.
    testutil::ScriptedRandom rnd({0.7, 0.999999, 0.5});
    EXPECT_EQ(core::randomIndex(rnd.source(), 0), 0);
    EXPECT_EQ(core::randomIndex(rnd.source(), 3), 2);
    EXPECT_EQ(core::randomIndex(rnd.source(), 4), 2);
}

TEST(ItemEffect, EveryKind) {
    // The applied field is the change that really took place, not the value asked for. A
    // healthBonus of 5 at lifespan 60 with a cap of 62 gives 2, while a loss of 3 is not limited.
    // A season bonus changes no stat and just reports whether the season fits; with no season
    // given it fits. Crafting material adds one entry whatever its value. An unknown type keeps
    // its name but does nothing, and an effect that is not an object reads as "none".
    struct Case { const char* effect; const char* type; int applied; bool seasonMatches; int lifespan; int favor;
                  int prestige; int talent; int military; size_t materials; } cases[] = {
        {R"({"type":"emperorFavor","value":2})", "emperorFavor", 2, true, 60, 3, 0, 0, 0, 0},
        {R"({"type":"prestige","value":-1})", "prestige", -1, true, 60, 1, -1, 0, 0, 0},
        {R"({"type":"healthBonus","value":5})", "healthBonus", 2, true, 62, 1, 0, 0, 0, 0},
        {R"({"type":"healthBonus","value":-3})", "healthBonus", -3, true, 57, 1, 0, 0, 0, 0},
        {R"({"type":"talentBonus","value":1})", "talentBonus", 1, true, 60, 1, 0, 1, 0, 0},
        {R"({"type":"militaryBonus","value":4})", "militaryBonus", 4, true, 60, 1, 0, 0, 4, 0},
        {R"({"type":"seasonBonus","season":"春"})", "seasonBonus", 0, true, 60, 1, 0, 0, 0, 0},
        {R"({"type":"seasonBonus","season":"冬"})", "seasonBonus", 0, false, 60, 1, 0, 0, 0, 0},
        {R"({"type":"seasonBonus"})", "seasonBonus", 0, true, 60, 1, 0, 0, 0, 0},
        {R"({"type":"craftingMaterial","value":9})", "craftingMaterial", 1, true, 60, 1, 0, 0, 0, 1},
        {R"({"type":"alchemy","value":9})", "alchemy", 0, true, 60, 1, 0, 0, 0, 0},
        {R"({})", "none", 0, true, 60, 1, 0, 0, 0, 0},
        {R"(7)", "none", 0, true, 60, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        core::Item item = itemWorth("上等-沉香", 10);
        item.effect = json::parse(c.effect);
        core::ItemEffectStats s;
        s.lifespan = 60;
        s.favor = 1;
        s.season = "春";
        // The stats are changed in place, so s is built anew for each case.
        core::ItemEffectOutcome o = core::itemApplyEffect(item, s, 62);
        EXPECT_EQ(o.type, c.type) << c.effect;
        EXPECT_EQ(o.applied, c.applied) << c.effect;
        EXPECT_EQ(o.seasonMatches, c.seasonMatches) << c.effect;
        EXPECT_EQ(s.lifespan, c.lifespan) << c.effect;
        EXPECT_EQ(s.favor, c.favor) << c.effect;
        EXPECT_EQ(s.prestige, c.prestige) << c.effect;
        EXPECT_EQ(s.talent, c.talent) << c.effect;
        EXPECT_EQ(s.military, c.military) << c.effect;
        EXPECT_EQ(s.craftingMaterials.size(), c.materials) << c.effect;
    }
    // With the cap at the current lifespan a positive bonus changes nothing.
    core::Item tonic = itemWorth("人参", 10);
    tonic.effect = json::parse(R"({"type":"healthBonus","value":3})");
    core::ItemEffectStats s;
    s.lifespan = 50;
    EXPECT_EQ(core::itemApplyEffect(tonic, s, 50).applied, 0);
    EXPECT_EQ(s.lifespan, 50);
}

TEST(ItemLists, CountAndHaveCategory) {
    std::vector<core::Item> items = {itemWorth("a", 1, "SPICE"), itemWorth("b", 1, "CURIO"), itemWorth("c", 1, "SPICE")};
    EXPECT_EQ(core::itemsCountCategory(items, "SPICE"), 2);
    EXPECT_EQ(core::itemsCountCategory(items, "WEAPON"), 0);
    EXPECT_TRUE(core::itemsHaveCategory(items, "CURIO"));
    EXPECT_FALSE(core::itemsHaveCategory({}, "CURIO"));
}

TEST(Auction, PricesAndStops) {
    Fixture f;
    // exp(-0.75) is about 0.472, so the price ratio is about 0.642 and 50 sells for 32. Prices are
    // rounded down.
    const double below = std::floor((0.5 + 0.3 * std::exp(-0.5 * 1.5)) * 50);  // worth 50 against median 100
    // At or above the median the ratio is 0.6 + 0.2 x exp(-0.5 x (worth / 100 - 1)). At 100 that
    // is 0.8; at 150 it is about 0.756, so the price is 113; far above, it settles at 0.6. Selling
    // stops once the total covers the need or the list is empty, and falling short is not an
    // error.
    struct Case { const char* label; std::vector<int> values; int needed; std::initializer_list<double> draws;
                  int total; std::vector<int> prices; size_t left; } cases[] = {
        {"at the median", {100}, 50, {0.0}, 80, {80}, 0},
        {"below the median", {50}, 10, {0.0}, static_cast<int>(below), {static_cast<int>(below)}, 0},
        {"far above: ratio floor of the curve", {10000}, 10, {0.0}, 6000, {6000}, 0},
        {"one sale covers", {150, 150}, 100, {0.9}, 113, {113}, 1},
        {"runs out", {100, 100}, 1000, {0.0, 0.0}, 160, {80, 80}, 0},
        {"nothing needed", {100}, 0, {}, 0, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<core::Item> items;
        for (size_t i = 0; i < c.values.size(); ++i) items.push_back(itemWorth("i" + std::to_string(i), c.values[i]));
        testutil::ScriptedRandom rnd(c.draws);
        // Each sale takes one draw to choose the item and removes it from the caller's list, which
        // is why the items left are counted below.
        core::AuctionResult r = core::auctionItems(&f.rules, c.needed, items, rnd.source());
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.total, c.total);
        ASSERT_EQ(r.sold.size(), c.prices.size());
        for (size_t i = 0; i < c.prices.size(); ++i) EXPECT_EQ(r.sold[i].price, c.prices[i]);
        EXPECT_EQ(items.size(), c.left);
    }
}

TEST(Auction, RatioBoundsAndOrderOfRemoval) {
    Fixture f;
    f.rules["auction"]["maxRatio"] = 0.7;
    f.rules["auction"]["minRatio"] = 0.65;
    std::vector<core::Item> items = {itemWorth("a", 100), itemWorth("b", 10000), itemWorth("c", 100)};
    // 0.5 x 3 = 1.5 picks b. Removing it keeps the order of the rest, so 0.5 x 2 = 1 then picks c.
    // The need of 6550 lies just above the first price of 6500, which forces the second sale.
    testutil::ScriptedRandom rnd({0.5, 0.5});
    core::AuctionResult r = core::auctionItems(&f.rules, 6550, items, rnd.source());
    ASSERT_EQ(r.sold.size(), 2u);
    EXPECT_EQ(r.sold[0].item.name, "b");
    EXPECT_EQ(r.sold[0].price, 6500);  // 0.6 raised to minRatio
    EXPECT_EQ(r.sold[1].item.name, "c");
    EXPECT_EQ(r.sold[1].price, 70);    // 0.8 cut to maxRatio
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "a");
}

TEST(Auction, UnboundAndMalformed) {
    std::vector<core::Item> items = {itemWorth("a", 100)};
    testutil::ScriptedRandom rnd({});
    EXPECT_EQ(core::auctionItems(nullptr, 10, items, rnd.source()).error, "auction: env is not bound");
    // The call gives up before it sells anything, so the list is left as it was.
    EXPECT_EQ(items.size(), 1u);
    json broken = json::parse(R"({"economy":{"medianPrice":100},"auction":{"minRatio":0.1}})");
    EXPECT_THROW(core::auctionItems(&broken, 10, items, rnd.source()), json::out_of_range);
}

TEST(BirthdayPurchase, ThresholdsIntervalsAndTexts) {
    Fixture f;
    // Wealth has to exceed the threshold, so 800 is not enough. The age has to be a multiple of
    // the interval: 10 in general, 12 for kehan, which is why 36 and 72 buy and 40 does not.
    // shuihui has no key of its own and shares the lulin threshold. Past 59 the text depends on
    // greatAgeStep: 60 is a multiple of 10, while 72 is not and gets the normal text.
    struct Case { const char* route; int age; int wealth; bool buy; const char* text; } cases[] = {
        {"taishi", 60, 801, true, "大寿"},
        {"taishi", 60, 800, false, ""},
        {"taishi", 65, 5000, false, ""},
        {"taishi", 50, 5000, true, "生辰"},
        {"taishi", 70, 5000, true, "大寿"},
        {"lulin", 40, 401, true, "生辰"},
        {"shuihui", 40, 401, true, "生辰"},
        {"lulin", 40, 400, false, ""},
        {"kehan", 36, 601, true, "生辰"},
        {"kehan", 40, 5000, false, ""},
        {"kehan", 72, 601, true, "寿诞"},
    };
    for (const auto& c : cases) {
        core::BirthdayPurchase p = core::birthdayPurchase(f.rules, c.route, c.age, c.wealth);
        EXPECT_EQ(p.buy, c.buy) << c.route << " " << c.age;
        EXPECT_EQ(p.text, c.text) << c.route << " " << c.age;
        // The maximum value is filled in even when nothing is bought, whereas the text stays
        // empty.
        EXPECT_EQ(p.maxValue, 200);
    }
    f.rules["purchase"]["greatAgeStep"] = 0;  // no age counts as great, and no division by zero
    EXPECT_EQ(core::birthdayPurchase(f.rules, "taishi", 60, 900).text, "寿诞");
    f.rules["purchase"]["interval"] = 0;
    // An interval of 0 means no age brings a purchase, so the call returns without dividing by it.
    EXPECT_FALSE(core::birthdayPurchase(f.rules, "taishi", 60, 900).buy);
    f.rules["purchase"].erase("threshold");
    EXPECT_THROW(core::birthdayPurchase(f.rules, "taishi", 60, 900), json::out_of_range);
}

TEST(InheritedItems, ShuffleFromTheBackThenTakeTheShare) {
    std::vector<core::Item> five;
    for (const char* n : {"a", "b", "c", "d", "e"}) five.push_back(itemWorth(n, 1));
    // The share is cut to a whole number, so 2.9 takes two items and 0.5 takes none. A share above
    // the size takes the whole list.
    struct Case { double share; std::vector<std::string> want; } cases[] = {
        {2.9, {"c", "b"}},
        {7.0, {"c", "b", "e", "d", "a"}},
        {0.5, {}},
    };
    for (const auto& c : cases) {
        // i=4: j=floor(0.1*5)=0 -> swap a,e; i=3: j=3; i=2: j=floor(0.0*3)=0 -> swap; i=1: j=1.
        testutil::ScriptedRandom rnd({0.1, 0.99, 0.0, 0.99});
        auto got = core::itemsSelectInherited(five, c.share, rnd.source());
        std::vector<std::string> names;
        for (const auto& i : got) names.push_back(i.name);
        EXPECT_EQ(names, c.want) << c.share;
    }
    testutil::ScriptedRandom none({});
    // A single item needs no shuffle and so no draw, which is why an empty script is enough.
    EXPECT_EQ(core::itemsSelectInherited({itemWorth("x", 1)}, 3.0, none.source()).size(), 1u);
    EXPECT_TRUE(core::itemsSelectInherited({}, 3.0, none.source()).empty());
}

TEST(ItemGenerate, ValueRoundsHalvesAwayFromZero) {
    Fixture f;
    f.rules["generate"]["valueRandomBase"] = 0.5;
    f.rules["generate"]["valueRandomSpan"] = 0.0;
    f.tribute["TRIBUTE_ITEMS"]["玉如意"]["baseValue"] = 5;
    testutil::ScriptedRandom rnd({0.1, 0.0, 0.3, 0.0});
    // With a span of 0.0 the value draw has no effect and the factor is exactly 0.5, so 0.5 x 5
    // hits the half.
    EXPECT_EQ(core::itemGenerate(f.env(), "taishi", -1, rnd.source()).value, 3);  // 2.5
}

TEST(ItemEnvOverloads, AuctionPurchaseAndInheritance) {
    Fixture f;
    std::vector<core::Item> items = {itemWorth("a", 100)};
    testutil::ScriptedRandom rnd({0.0});
    EXPECT_EQ(core::auctionItems(f.env(), 10, items, rnd.source()).total, 80);
    testutil::ScriptedRandom none({});
    EXPECT_EQ(core::auctionItems(core::ItemEnv{}, 10, items, none.source()).error, "auction: env is not bound");
    EXPECT_TRUE(core::birthdayPurchase(f.env(), "taishi", 60, 900).buy);
    // An unbound environment makes the purchase answer no without an error text, while the auction
    // above reports one.
    EXPECT_FALSE(core::birthdayPurchase(core::ItemEnv{}, "taishi", 60, 900).buy);
    EXPECT_EQ(core::itemsSelectInherited(f.env(), {itemWorth("x", 1)}, 1.0, none.source()).size(), 1u);
}
