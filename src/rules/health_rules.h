#pragma once
// Treatment after an illness, the main trait from the four stats, and when
// art names (号) are offered (lifespan_rules.json, attribute_rules.json).
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

struct TreatmentRequest {
    bool pay = false;    // the player pays a physician
    int damage = 0;      // the lifespan the illness took
    int original = 0;    // the lifespan before the illness
    int spiceCount = 0;  // spice items held
};

struct TraitScores {
    int de = 0;
    int cai = 0;
    int gong = 0;
    int zang = 0;
    int total = 0;      // the sum of the four stats
    std::string trait;  // the main trait
};

struct HaoTimingInput {
    std::array<bool, 2> gate{};  // either set: no offer
    std::string route;
    int age = 0;
    int pos = 0;
    int routeLength = 0;
    bool female = false;
    int statDe = 0;
    int statCai = 0;
    int statGong = 0;
    int statZang = 0;
    int lifespan = 0;
};

struct HaoTimingResult {
    bool offer = false;
    std::string reason;  // "cai", "position", "guoshi", "gate" or empty
    double caiPercent = 0.0;
    int minAge = 0;
    std::string error;
};

// A paid treatment takes one draw, two when it works; going without takes one
// draw when spice items are held, none otherwise.
TreatmentOutcome treatmentOutcome(const nlohmann::json* lifespanRules, const TreatmentRequest& request,
                                  const RandomSource& random);

// Percentage scores and the main trait; no draw. `attributeRules` may be null.
TraitScores mainTraitCompute(const nlohmann::json* attributeRules, int statDe, int statCai, int statGong,
                             int statZang);

// Whether art names are offered this year. At most one draw (the talent way).
HaoTimingResult haoTimingCheck(const nlohmann::json* attributeRules, const HaoTimingInput& input,
                               const RandomSource& random);

}  // namespace core
