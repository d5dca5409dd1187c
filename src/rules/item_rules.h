#pragma once
// Items: generation from tribute_data.json and item_rules.json, item effects,
// the auction of inheritable items, birthday purchases and inherited items.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

// The two documents the item rules read; either may be absent (nullptr).
struct ItemEnv {
    const nlohmann::json* itemRules = nullptr;    // item_rules.json
    const nlohmann::json* tributeData = nullptr;  // tribute_data.json
};

struct ItemEffectStats {
    int lifespan = 0;
    int favor = 0;
    int prestige = 0;
    int talent = 0;
    int military = 0;
    std::string season;  // current season name
    std::vector<std::string> craftingMaterials;
};

struct ItemEffectOutcome {
    std::string type;
    int applied = 0;
    bool seasonMatches = true;
};

struct SoldItem {
    Item item;
    int price = 0;
};

struct AuctionResult {
    int total = 0;
    std::vector<SoldItem> sold;  // in the order sold
    std::string error;
};

struct BirthdayPurchase {
    bool buy = false;
    std::string text;
    int maxValue = 0;
};

// min(n - 1, floor(n * u)) of one draw; 0 when n < 1 (the draw is taken even then).
int randomIndex(const RandomSource& rnd, int n);

bool itemCategoryExcluded(const ItemEnv& env, const std::string& category);
bool itemMilitaryRoute(const ItemEnv& env, const std::string& route);
std::string itemRarityPick(const ItemEnv& env, const RandomSource& rnd);
std::string itemCatalogPick(const ItemEnv& env, const std::string& rarityKey, bool military,
                            const RandomSource& rnd);
void itemFillFromCatalog(Item& item, const nlohmann::json& entry, const std::string& key);

// One item for the route, worth at most `valueLimit` (negative = no limit);
// an empty item (empty name) on failure, with the reason in `error` when given.
Item itemGenerate(const ItemEnv& env, const std::string& route, int valueLimit, const RandomSource& rnd,
                  std::string* error = nullptr);
// Up to `count` items whose category is in `allowed` (empty = any).
std::vector<Item> itemGenerateMany(const ItemEnv& env, const std::string& route, int count,
                                   const std::vector<std::string>& allowed, const RandomSource& rnd,
                                   std::string* error = nullptr);

ItemEffectOutcome itemApplyEffect(const Item& item, ItemEffectStats& stats, int cap);
int itemsCountCategory(const std::vector<Item>& items, const std::string& category);
bool itemsHaveCategory(const std::vector<Item>& items, const std::string& category);

// Sells drawn items of `items` until `needed` is covered or nothing is left;
// sold items are removed from the list.
AuctionResult auctionItems(const nlohmann::json* itemRules, int needed, std::vector<Item>& items,
                           const RandomSource& rnd);
BirthdayPurchase birthdayPurchase(const nlohmann::json& itemRules, const std::string& route, int age, int wealth);
// The heir's share: the list shuffled from the back, then its first floor(share) items.
std::vector<Item> itemsSelectInherited(const std::vector<Item>& items, double share, const RandomSource& rnd);

// The same rules over the session's item documents.
AuctionResult auctionItems(const ItemEnv& env, int needed, std::vector<Item>& items, const RandomSource& rnd);
// An env without item_rules.json buys nothing.
BirthdayPurchase birthdayPurchase(const ItemEnv& env, const std::string& route, int age, int wealth);
std::vector<Item> itemsSelectInherited(const ItemEnv& env, const std::vector<Item>& items, double share,
                                       const RandomSource& rnd);

}  // namespace core
