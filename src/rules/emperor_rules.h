#pragma once
// Emperors and reigns: the first emperor of a run, the yearly ageing of the
// reign and the change of emperor (with a new era name) from emperor_rules.json.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

// The two documents the emperor rules read; either may be absent (a null
// pointer or a JSON null).
struct EmperorEnv {
    const nlohmann::json* emperorRules = nullptr;
    const nlohmann::json* eraRules = nullptr;
};

struct NewReign {
    int reignLength = 0;
    int rulingStyle = 0;
    int accessionAge = 0;
    int draws = 0;  // draws taken from the random source
    std::string error;
};

struct EmperorStep {
    bool changed = false;  // a new emperor took the throne in this step
    std::string error;
};

// Draws accession age, reign length and ruling style: exactly four draws
// when the rules hold "reign" and "style", none otherwise.
NewReign emperorNewReign(const EmperorEnv& env, const RandomSource& random);

// Ages the reign by one year; at its end a new emperor accedes and, unless
// the rules say otherwise, a new era name is drawn and appended to
// `existingEras`. The state and both era values change in place.
EmperorStep advanceEmperor(const EmperorEnv& env, EmperorState& state, std::string& eraName,
                           std::vector<std::string>& existingEras, const RandomSource& random);

// The reigning emperor's age; 30 when no emperor is present.
int emperorAge(const EmperorState& state);

}  // namespace core
