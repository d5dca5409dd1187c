/*
 * Builds items from two JSON documents and a stream of random draws, then applies, auctions or
 * passes them on. Generation draws a rarity, then a kind weighted for that rarity, then a value
 * and a quality; the batch version repeats this until enough items fit the wanted categories. The
 * same kind of walk over the draws serves the auction and the inheritance, which pick from a list
 * of items instead of the catalog. No state is kept here, so a result depends on the documents,
 * the arguments and the sequence of draws: adding, dropping or reordering a draw shifts what
 * follows it.
 */
#include "rules/item_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/game_rules.h"
#include "rules/rule_reads.h"
#include "rules/wealth_amounts.h"

namespace core {

using nlohmann::json;

namespace {

// A value that is not an array counts as an empty list, and elements that are not strings are
// skipped because get_ref would throw on them.
bool listHasString(const json& list, const std::string& s) {
    if (!list.is_array()) return false;
    for (const auto& el : list)
        if (el.is_string() && el.get_ref<const std::string&>() == s) return true;
    return false;
}

// Points into the document, or is null when the rules or the key are absent. The section itself
// may have any JSON type, so a caller that uses find on it checks is_object first.
const json* generateSection(const ItemEnv& env) {
    if (!env.itemRules || !env.itemRules->is_object()) return nullptr;
    auto it = env.itemRules->find("generate");
    return it == env.itemRules->end() ? nullptr : &*it;
}

// This and itemOrder dereference the env pointers unchecked and use at(), so the documents must be
// bound before the call and a missing key throws.
const json& tributeItems(const ItemEnv& env) { return env.tributeData->at("TRIBUTE_ITEMS"); }
const json& itemOrder(const ItemEnv& env) { return env.itemRules->at("catalog").at("itemOrder"); }

// Keys of "itemOrder" that may be handed out: those of a category that is not
// excluded, or every key for a military route.
std::vector<std::string> fallbackPool(const ItemEnv& env, bool military) {
    std::vector<std::string> pool;
    const json& items = tributeItems(env);
    for (const auto& k : itemOrder(env)) {
        const std::string key = k.get<std::string>();
        // The military test comes first, so for such a route the category is not looked up at all.
        if (military || !itemCategoryExcluded(env, items.at(key).at("category").get<std::string>()))
            pool.push_back(key);
    }
    return pool;
}

void setError(std::string* error, const char* text) {
    if (error) *error = text;
}

}  // namespace

// The draw is taken before the size check so that an empty list uses up the same single draw as a
// full one.
int randomIndex(const RandomSource& rnd, int n) {
    const double u = rnd();
    if (n < 1) return 0;
    return pickIndex(u, n);
}

// Without a "generate" section or its list, nothing is excluded.
bool itemCategoryExcluded(const ItemEnv& env, const std::string& category) {
    const json* gen = generateSection(env);
    if (!gen || !gen->is_object()) return false;
    auto it = gen->find("excludedCategories");
    return it != gen->end() && listHasString(*it, category);
}

// An empty route is turned away first, so it is not military even if the list holds an empty
// string.
bool itemMilitaryRoute(const ItemEnv& env, const std::string& route) {
    if (route.empty()) return false;
    const json* gen = generateSection(env);
    if (!gen || !gen->is_object()) return false;
    auto it = gen->find("militaryRoutes");
    return it != gen->end() && listHasString(*it, route);
}

// Adds up the probabilities in "rarityOrder" and returns the first key whose running sum exceeds
// the draw. With 0.6, 0.3 and 0.1, a draw of 0.7 passes over 0.6 and stops at 0.9, the second key.
// "COMMON" covers a draw that the sums do not reach, for example when they end slightly below 1.
std::string itemRarityPick(const ItemEnv& env, const RandomSource& rnd) {
    const double u = rnd();
    const json& rarities = env.tributeData->at("TRIBUTE_RARITY");
    double sum = 0.0;
    for (const auto& k : env.itemRules->at("catalog").at("rarityOrder")) {
        const std::string key = k.get<std::string>();
        sum += rarities.at(key).at("probability").get<double>();
        if (u < sum) return key;
    }
    return "COMMON";
}

// Takes exactly one draw on either path. Excluded categories are left out of the weighted pick for
// military routes too; the flag only matters when no kind has a weight for this rarity.
std::string itemCatalogPick(const ItemEnv& env, const std::string& rarityKey, bool military,
                            const RandomSource& rnd) {
    const json& items = tributeItems(env);
    const json& order = itemOrder(env);
    // The pointers refer to strings inside the document, which must not change while the pick
    // runs.
    std::vector<std::pair<const std::string*, int>> weighted;
    long long total = 0;
    for (const auto& k : order) {
        const std::string& key = k.get_ref<const std::string&>();
        const json& entry = items.at(key);
        if (itemCategoryExcluded(env, entry.at("category").get_ref<const std::string&>())) continue;
        const int w = jsonToInt(entry.at("rarityWeight").at(rarityKey));
        if (w > 0) {
            weighted.emplace_back(&key, w);
            total += w;
        }
    }
    if (!weighted.empty()) {
        // Subtracts weights from a point on the total until it reaches 0 or less. Weights 3 and 1
        // with a draw of 0.8 give 3.2, then 0.2, then -0.8, so the second key is picked.
        double x = rnd() * static_cast<double>(total);
        for (const auto& [key, w] : weighted) {
            x -= w;
            if (x <= 0.0) return *key;
        }
        // Still returns a key should x remain positive after the last weight.
        return *weighted.front().first;
    }
    // Nothing weighs for this rarity: a military route takes any non-excluded
    // kind, any other route the first kind of the order.
    const std::vector<std::string> allowed = military ? fallbackPool(env, false) : std::vector<std::string>{};
    // Drawn even when the result goes unused, which keeps the count at one draw per call.
    const double u = rnd();
    if (allowed.empty()) return order.at(0).get<std::string>();
    return allowed[static_cast<size_t>(pickIndex(u, static_cast<int>(allowed.size())))];
}

// Fills in what belongs to the kind; quality, name, rarity and value are left to the caller.
// Category, description and origin are required, while a missing effect becomes an empty object,
// which itemApplyEffect treats as type "none".
void itemFillFromCatalog(Item& item, const json& entry, const std::string& key) {
    item.baseName = key;
    item.category = entry.at("category").get<std::string>();
    item.description = entry.at("description").get<std::string>();
    item.origin = entry.at("origin").get<std::string>();
    item.inheritable = entry.value("inheritable", false);
    item.effect = entry.value("effect", json::object());
}

// Unbound documents, missing top-level keys and an empty fallback pool are reported through
// `error`. Deeper keys are read with at(), which throws when one is missing.
Item itemGenerate(const ItemEnv& env, const std::string& route, int valueLimit, const RandomSource& rnd,
                  std::string* error) {
    if (!env.itemRules || !env.tributeData) {
        setError(error, "items: env is not bound");
        return Item{};
    }
    const json& tribute = *env.tributeData;
    const json& rules = *env.itemRules;
    if (!tribute.is_object() || !tribute.contains("TRIBUTE_ITEMS") || !tribute.contains("TRIBUTE_RARITY") ||
        !rules.is_object() || !rules.contains("generate")) {
        setError(error, "items: item_rules.json / tribute_data.json malformed");
        return Item{};
    }
    const json& gen = rules.at("generate");
    const json& items = tribute.at("TRIBUTE_ITEMS");
    const bool military = itemMilitaryRoute(env, route);
    // At least one attempt must run, because the code after the loop looks up rarityKey even when
    // each attempt was rejected.
    const int attempts = std::clamp(jsonToInt(gen.at("maxAttempts")), 1, kMaxGenerateAttempts);

    std::string rarityKey;
    std::string key;
    bool found = false;
    for (int i = 0; i < attempts && !found; ++i) {
        rarityKey = itemRarityPick(env, rnd);
        const std::string k = itemCatalogPick(env, rarityKey, military, rnd);
        const int base = jsonToInt(items.at(k).at("baseValue"));
        // The limit is compared with the catalog's base value, before the rarity multiplier and
        // the random factor are applied.
        if (valueLimit >= 0 && valueLimit < base) continue;
        key = k;
        found = true;
    }
    if (!found) {
        // The kind is drawn evenly here, without rarity weights or the limit, and the rarity stays
        // the one from the last attempt.
        const std::vector<std::string> pool = fallbackPool(env, military);
        if (pool.empty()) {
            setError(error, "items: catalog fallback produced no item");
            return Item{};
        }
        key = pool[static_cast<size_t>(randomIndex(rnd, static_cast<int>(pool.size())))];
    }

    const json& entry = items.at(key);
    const json& rarity = tribute.at("TRIBUTE_RARITY").at(rarityKey);
    const double span = gen.at("valueRandomSpan").get<double>();
    const double base = gen.at("valueRandomBase").get<double>();
    const int multiplier = jsonToInt(rarity.at("valueMultiplier"));
    const int baseValue = jsonToInt(entry.at("baseValue"));
    const double u = rnd();
    // With span 0.4, base 0.8 and a draw of 0.25 the factor is 0.9, so multiplier 3 and base value
    // 100 give 270. The multiplier is widened to double first so that the product cannot overflow
    // an int.
    const double value = std::round((u * span + base) * (static_cast<double>(multiplier) * baseValue));

    const json& qualities = entry.at("qualityVariations");
    // An empty quality list gives index 0, and the at() below then throws.
    const int qi = randomIndex(rnd, static_cast<int>(qualities.size()));

    Item item;
    item.quality = qualities.at(static_cast<size_t>(qi)).get<std::string>();
    item.name = item.quality + "-" + key;
    item.rarity = rarity.at("name").get<std::string>();
    item.rarityKey = rarityKey;
    item.value = eventAmountToInt(value);
    itemFillFromCatalog(item, entry, key);
    return item;
}

// May return fewer items than asked for, since a generated item of an unwanted category is dropped
// but still counts as a try.
std::vector<Item> itemGenerateMany(const ItemEnv& env, const std::string& route, int count,
                                   const std::vector<std::string>& allowed, const RandomSource& rnd,
                                   std::string* error) {
    std::vector<Item> out;
    if (count <= 0) return out;
    if (!env.itemRules || !env.itemRules->is_object()) {
        // Let the single generation report why nothing can be made.
        itemGenerate(env, route, -1, rnd, error);
        return out;
    }
    // With 5 attempts per item and a count of 3, at most 15 items are generated in total. The
    // bound ends the loop when `allowed` names a category that generation never yields.
    const int perItem = std::clamp(jsonToInt(env.itemRules->at("items").at("attemptsPerItem")), 1, kMaxGenerateAttempts);
    const long long limit = static_cast<long long>(perItem) * count;
    long long tries = 0;
    while (static_cast<long long>(out.size()) < count && tries < limit) {
        Item item = itemGenerate(env, route, -1, rnd, error);
        // A generated name contains at least the "-", so an empty one can only mean failure, and
        // trying again would not help.
        if (item.name.empty()) break;
        if (allowed.empty() || std::find(allowed.begin(), allowed.end(), item.category) != allowed.end())
            out.push_back(std::move(item));
        ++tries;
    }
    return out;
}

// Changes `stats` in place and reports what was done. An unknown type leaves the stats alone with
// `applied` at 0; `cap` concerns the lifespan only.
ItemEffectOutcome itemApplyEffect(const Item& item, ItemEffectStats& stats, int cap) {
    ItemEffectOutcome out;
    if (!item.effect.is_object()) {
        out.type = "none";
        return out;
    }
    out.type = item.effect.value("type", std::string("none"));
    const int value = intOr(item.effect, "value", 0);
    const std::string season = item.effect.value("season", std::string());
    // Adds in long long and clamps, since overflowing a signed int is undefined.
    auto add = [](int a, int b) {
        long long s = static_cast<long long>(a) + b;
        return static_cast<int>(std::clamp<long long>(s, INT_MIN, INT_MAX));
    };
    if (out.type == "emperorFavor") {
        stats.favor = add(stats.favor, value);
        out.applied = value;
    } else if (out.type == "prestige") {
        stats.prestige = add(stats.prestige, value);
        out.applied = value;
    } else if (out.type == "healthBonus") {
        const int old = stats.lifespan;
        stats.lifespan = std::min(cap, add(stats.lifespan, value));
        // Reports the real change rather than the nominal value: lifespan 78 with a bonus of 5 and
        // a cap of 80 gives 80 and an applied amount of 2.
        out.applied = static_cast<int>(std::clamp<long long>(static_cast<long long>(stats.lifespan) - old, INT_MIN, INT_MAX));
    } else if (out.type == "talentBonus") {
        stats.talent = add(stats.talent, value);
        out.applied = value;
    } else if (out.type == "militaryBonus") {
        stats.military = add(stats.military, value);
        out.applied = value;
    } else if (out.type == "seasonBonus") {
        // Changes no stat; it only tells whether the season fits. An effect without a season fits
        // any.
        out.seasonMatches = season.empty() || season == stats.season;
    } else if (out.type == "craftingMaterial") {
        stats.craftingMaterials.push_back(item.name);
        out.applied = 1;
    }
    return out;
}

int itemsCountCategory(const std::vector<Item>& items, const std::string& category) {
    return static_cast<int>(std::count_if(items.begin(), items.end(),
                                          [&](const Item& i) { return i.category == category; }));
}

bool itemsHaveCategory(const std::vector<Item>& items, const std::string& category) {
    return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.category == category; });
}

// Each round draws one item, prices it and removes it from `items`. The rules are read before the
// early return, so a missing key throws even when there is nothing to sell.
AuctionResult auctionItems(const json* itemRules, int needed, std::vector<Item>& items, const RandomSource& rnd) {
    AuctionResult res;
    if (!itemRules) {
        res.error = "auction: env is not bound";
        return res;
    }
    const json& auction = itemRules->at("auction");
    const double median = itemRules->at("economy").at("medianPrice").get<double>();
    const double minRatio = auction.at("minRatio").get<double>();
    const double maxRatio = auction.at("maxRatio").get<double>();
    if (items.empty() || needed <= 0) return res;

    long long total = 0;
    while (!items.empty()) {
        const double u = rnd();
        const int i = pickIndex(u, static_cast<int>(items.size()));
        const Item& item = items[static_cast<size_t>(i)];
        const double v = static_cast<double>(item.value) / median;
        double ratio;
        // Both curves are centred on the median, where the exponent is 0 and the ratio is base
        // plus amplitude. With base 0.3, amplitude 0.2 and decay 2, an item at half the median
        // gets 0.3 + 0.2 * exp(-1), about 0.374.
        if (v < 1.0) {
            ratio = auction.at("belowMedianBase").get<double>() +
                    auction.at("belowMedianAmp").get<double>() *
                        std::exp(-auction.at("belowMedianDecay").get<double>() * (1.0 - v));
        } else {
            ratio = auction.at("atOrAboveMedianBase").get<double>() +
                    auction.at("atOrAboveMedianAmp").get<double>() *
                        std::exp(-auction.at("atOrAboveMedianDecay").get<double>() * (v - 1.0));
        }
        // The upper bound is applied last, so maxRatio wins if the two bounds cross.
        ratio = std::min(maxRatio, std::max(minRatio, ratio));
        const int price = eventAmountToInt(std::floor(ratio * static_cast<double>(item.value)));
        // `item` refers into the list, so it has to be copied before the erase below.
        res.sold.push_back(SoldItem{item, price});
        items.erase(items.begin() + i);
        total = std::clamp<long long>(total + price, INT_MIN, INT_MAX);
        res.total = static_cast<int>(total);
        // Tested after the sale, so the total may exceed the need: with 100 needed, prices of 60
        // and 70 end at 130.
        if (total >= needed) break;
    }
    return res;
}

// maxValue is filled in even when nothing is bought, so `buy` is the field to test.
BirthdayPurchase birthdayPurchase(const json& itemRules, const std::string& route, int age, int wealth) {
    const json& p = itemRules.at("purchase");
    int threshold;
    if (route == "lulin" || route == "shuihui")
        threshold = jsonToInt(p.at("thresholdLulin"));
    else if (route == "kehan")
        threshold = jsonToInt(p.at("thresholdKehan"));
    else
        threshold = jsonToInt(p.at("threshold"));
    const int interval = jsonToInt(p.at(route == "kehan" ? "intervalKehan" : "interval"));
    BirthdayPurchase out;
    out.maxValue = jsonToInt(p.at("maxValue"));
    // The interval is tested first to keep the modulo from dividing by zero. Wealth must exceed
    // the threshold: at 500, a wealth of 500 does not buy and 501 does.
    if (!(interval > 0 && age % interval == 0 && wealth > threshold)) return out;
    out.buy = true;
    out.text = p.at("birthdayText").get<std::string>();
    // Past the threshold the plain text is replaced by one of two others. With threshold 60 and
    // step 10, age 65 gets the normal text and 70 the great one.
    if (age > jsonToInt(p.at("greatAgeThreshold"))) {
        const int step = jsonToInt(p.at("greatAgeStep"));
        // A step of 0 or less marks no age as great (and avoids a division by zero).
        const bool great = step > 0 && age % step == 0;
        out.text = p.at(great ? "birthdayTextGreat" : "birthdayTextNormal").get<std::string>();
    }
    return out;
}

// Shuffles a copy, leaving the caller's list as it was. The shuffle takes n - 1 draws whatever the
// share, even when nothing is inherited.
std::vector<Item> itemsSelectInherited(const std::vector<Item>& items, double share, const RandomSource& rnd) {
    std::vector<Item> list = items;
    const int n = static_cast<int>(list.size());
    for (int i = n - 1; i >= 1; --i) {
        const double u = rnd();
        // Picks a slot from 0 to i: with i = 3 and a draw of 0.6, floor(2.4) gives 2. The clamp
        // below keeps a draw of 1 inside the list.
        int j = eventAmountToInt(std::floor(u * (i + 1)));
        j = std::max(0, std::min(i, j));
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
    const double k = std::floor(share);
    // Written as a negation so that a NaN share also yields nothing.
    if (!(k >= 1.0)) return {};
    // The cast is made only when k is below n, so a huge share keeps the whole list without being
    // converted.
    if (k < n) list.resize(static_cast<size_t>(k));
    return list;
}

// A null itemRules is passed on, and the overload above reports it in `error`.
AuctionResult auctionItems(const ItemEnv& env, int needed, std::vector<Item>& items, const RandomSource& rnd) {
    return auctionItems(env.itemRules, needed, items, rnd);
}

BirthdayPurchase birthdayPurchase(const ItemEnv& env, const std::string& route, int age, int wealth) {
    if (!env.itemRules) return BirthdayPurchase{};
    return birthdayPurchase(*env.itemRules, route, age, wealth);
}

std::vector<Item> itemsSelectInherited(const ItemEnv&, const std::vector<Item>& items, double share,
                                       const RandomSource& rnd) {
    return itemsSelectInherited(items, share, rnd);
}

}  // namespace core
