#pragma once
// Plain records shared by the rule modules, the session and the screens.
// No SDL here: everything below is usable from tests and headless runs.
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/numbers.h"

namespace core {

// A uniform double in [0, 1); every call is one counted draw of the session.
using RandomSource = std::function<double()>;

// Small counted generator: seed, draw count and a standard mt19937.
class CountedRng {
public:
    explicit CountedRng(uint32_t seed = 5489u) : seed_(seed), gen_(seed) {}
    double uniform() {
        ++count_;
        return static_cast<double>(gen_() >> 8) * (1.0 / 16777216.0);
    }
    uint32_t below(uint32_t n) {
        ++count_;
        uint32_t v = static_cast<uint32_t>(gen_());
        return n == 0 ? v : v % n;
    }
    uint32_t seed() const { return seed_; }
    uint64_t count() const { return count_; }
    std::mt19937& engine() { return gen_; }
    const std::mt19937& engine() const { return gen_; }
    void restore(uint32_t seed, uint64_t count, const std::mt19937& state) {
        seed_ = seed;
        count_ = count;
        gen_ = state;
    }
    // Replaying more than this many outputs is refused: a restore from a
    // saved draw count must stay quick.
    static constexpr uint64_t kMaxReplayDraws = 10'000'000u;
    // Re-seeds and replays `draws` outputs, so the next draw is the one a
    // generator that had taken `draws` outputs would give. False, with the
    // generator untouched, when `draws` is above the replay bound.
    bool restore(uint32_t seed, uint64_t draws) {
        if (draws > kMaxReplayDraws) return false;
        std::mt19937 engine(seed);
        engine.discard(draws);
        seed_ = seed;
        count_ = draws;
        gen_ = engine;
        return true;
    }
    // A RandomSource over this generator; each call counts a draw.
    RandomSource source() {
        return [this] { return uniform(); };
    }

private:
    uint32_t seed_;
    uint64_t count_ = 0;
    std::mt19937 gen_;
};

// Wraps `src` so that every value handed out adds one to `counter`.
inline RandomSource randomDrawCounted(const RandomSource& src, int& counter) {
    return [src, &counter] {
        ++counter;
        return src();
    };
}

// Die faces and stats: 0 德, 1 才, 2 功, 3 赃.
inline const char* statName(int index) {
    static const char* kNames[4] = {"德", "才", "功", "赃"};
    return (index >= 0 && index < 4) ? kNames[index] : "?";
}

// floor(n * r) clamped to 0..n-1; 0 when n < 1.
inline int pickIndex(double r, int n) {
    if (n < 1) return 0;
    double f = std::floor(static_cast<double>(n) * r);
    if (!(f >= 0.0)) return 0;
    if (f >= static_cast<double>(n)) return n - 1;
    return static_cast<int>(f);
}

// One draw u and the whole number lo + floor(u * (hi - lo + 1)); the bounds
// are not checked for order. Saturates at the int range.
inline int randomIntInclusive(int lo, int hi, const RandomSource& random) {
    const double u = random();
    const double span = static_cast<double>(static_cast<long long>(hi) - lo + 1);
    return truncToInt(static_cast<double>(lo) + std::floor(u * span));
}

struct Item {
    std::string name;
    std::string baseName;
    std::string quality;
    std::string rarity;
    std::string rarityKey;
    std::string category;
    int value = 0;
    std::string description;
    std::string origin;
    bool inheritable = false;
    nlohmann::json effect = nlohmann::json::object();  // {type, value, season}
};

struct BribedItem {
    std::string name;  // empty when no item could be made
    int value = 0;
    std::string category;
    bool inheritable = false;
};

struct Property {
    std::string id;
    std::string type;
    std::string name;
    int value = 0;
    int quality = 1;  // income multiplier
    int purchasedYear = 0;
    bool isForSale = false;
    double annualIncomeRate = 0.0;
    double inheritanceRate = 0.0;
};

struct CareerPoint {
    int generation = 0;
    int year = 0;  // also saved as "step"
    std::string route;
    int routeLength = 0;
    int posIndex = 0;
    std::string gender;  // "男" or "女"
    int wealth = 0;
};

struct CareerPosition {
    std::string route;
    std::string title;  // "白丁" when the ladder has none
    int posIndex = 0;
    int routeLength = 0;
    int year = 0;
};

struct EmperorState {
    bool present = false;
    int reignTime = 0;
    int reignYears = 0;
    int accessionAge = 30;
    int rulingStyle = 0;
};

struct ConferralHistoryEntry {
    int step = 0;
    std::string action;  // "grant" or "revoke"
    std::string title;
    int tier = 0;
    bool reGrant = false;
};

// The best position reached on one route in one life.
struct RouteHighestPosition {
    std::string route;
    std::string title;
    int posIndex = 0;
    std::string label;  // tenure label
};

// A person's name as two UTF-8 strings.
struct PersonName {
    std::string surname;
    std::string givenName;
};

// The place names of the current posting; empty when there is no place of that kind.
struct PostingPlaces {
    std::string countyname1;
    std::string countyname2;
    std::string countyname3;
    std::string statename;
    std::string cityname;
    std::string cityname2;
    std::string provincename;
    std::string multiprovincename;
};

// The names and birth rank of the person a family record describes.
struct GenealogyName {
    std::string familyName;
    std::string givenName;
    std::string courtesyZi;
    std::string courtesyHao;
    std::string gender = "男";  // "男" or "女"
    int hereditaryRank = 0;
};

// The family record of one life.
struct GenealogyRecord {
    int generation = 0;
    int step = 0;        // the year at the end of the life
    int victorygen = 0;  // the generation number for a victory, else 0
    GenealogyName name;
    std::vector<RouteHighestPosition> highestPositionsInRoutes;
    std::vector<std::string> specialPositions;
    std::string highestPosition;
    int servedEmperorsCount = 0;
    std::string titlename;
    int lifespanAge = 0;
    std::string lifespanCategory;
    std::string deathReason;
    std::string posthumousTitle;
    std::string titleType;
    std::string wealthCategory;
    int inheritedWealth = 0;
    int inheritableItemsCount = 0;
    std::string inheritableItemsDescription;
    std::string nonInheritableItemsDescription;
    std::string mainEvaluation;
    int emperorFavorCount = 0;
    int dingyouCount = 0;
    int qingjingCount = 0;
    std::string funeralScale;
    std::string conferralTitle;
    std::string conferralPosthumous;
    std::vector<ConferralHistoryEntry> conferralHistory;
    std::string description;
};

// The succession rules' answer, kept by the session as `hereditary`.
struct HereditaryOutcome {
    bool barren = false;    // the route or position bars succession
    bool eligible = false;  // the position is hereditary
    bool success = false;
    int demotion = 0;       // steps lost
    int newPos = -1;        // the heir's position, -1 when none
    double prob = 0.0;      // the chance used
    int draws = 0;          // draws taken
};

// A treatment's answer, kept by the session as `lastTreatment`.
struct TreatmentOutcome {
    int lifespan = 0;        // the lifespan after treatment
    std::string branch;      // "pay" or "hoard", empty on error
    bool success = false;    // a paid treatment worked
    bool cured = false;      // spice cured the illness
    int reducedDamage = 0;   // the damage that remains
    int draws = 0;
    std::string error;       // empty on success
};

}  // namespace core
