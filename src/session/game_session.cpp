#include "session/game_session.h"

#include <climits>

#include "data/numbers.h"

namespace core {

namespace {

// The JSON size: 0 for null, the element count of an array or object, 1 else.
int jsonEntryCount(const nlohmann::json& doc) {
    const auto n = doc.size();
    return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

}  // namespace

GameSession::GameSession(const GameRules& r, uint32_t seed)
    : rules(r),
      heirEnv{&r.inheritance_rules, &r.hereditary_positions, jsonEntryCount(r.hereditary_rank_text)},
      courtesyEnv{&r.courtesy_name_rules, &r.courtesy_name_supplement},
      haoEnv(&r.hao_name_rules),
      lifespanEnv{&r.lifespan_rules, &r.attribute_rules},
      funeralEnv(&r.funeral_data),
      emperorEnv{&r.emperor_rules, &r.era_name_rules},
      itemEnv{&r.item_rules, &r.tribute_data},
      miniGameRules(MiniGameRules::fromRules(r)),
      conferralEnv{&r.conferral_rules, &r.utils_data},
      routeMapEnv{&r.route_map_rules, &r.utils_data} {
    rng = CountedRng(seed);
}

int GameSession::year() const { return generation >= 1 ? addSaturating(step, generation) : step; }

std::string GameSession::rollDiceName(const RandomSource& random) const {
    return statName(diceRoll(rules.season_events_rules, seasonBonus, random));
}

BribedItem GameSession::makeBribedItem(int maxWorth) {
    Item item = itemGenerate(itemEnv, route, maxWorth, randomSource());
    BribedItem out{item.name, item.value, item.category, item.inheritable};
    pendingBribeItem = std::move(item);
    return out;
}

std::vector<Item> GameSession::generateItems(int count, const std::vector<std::string>& excludedCategories,
                                             const RandomSource& random) const {
    // The item rules take an allow-list; the categories the life events name
    // are ones they exclude, so every category is allowed here.
    (void)excludedCategories;
    return itemGenerateMany(itemEnv, route, count, {}, random);
}

bool GameSession::hasItemCategory(const std::string& category) const {
    return itemsHaveCategory(items.inheritable, category);
}

}  // namespace core
