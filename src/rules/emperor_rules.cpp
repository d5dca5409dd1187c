/*
 * Draws the reigns of emperors and moves the current one on by a year at a time. The yearly step
 * creates a first reign when there is none, counts the year, and at the end of the reign draws a
 * successor and, by default, a new era name. Reign draws come before the era draws, from the same
 * random source. The state, era name and list of past eras belong to the caller and are changed in
 * place.
 */
#include "rules/emperor_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/game_rules.h"
#include "data/numbers.h"
#include "rules/era_name_rules.h"

namespace core {

using nlohmann::json;

namespace {


// Rounds a reign length (already cut to [minReign, cap] in double precision)
// to an int; a length that is not a number counts as the minimum.
int clampedInt(double v, double lo, double hi) {
    // Must come first: comparisons with NaN are false, so std::min would hand it on unchanged.
    if (std::isnan(v)) v = lo;
    v = std::min(v, hi);
    v = std::max(v, lo);
    return truncToInt(v);
}

}  // namespace

NewReign emperorNewReign(const EmperorEnv& env, const RandomSource& random) {
    NewReign out;
    const json* rules = env.emperorRules;
    if (!documentPresent(rules) || !rules->is_object() || !rules->contains("reign") || !rules->contains("style")) {
        out.error = "emperor_rules.json 缺少 reign/style";
        return out;
    }
    const json& reign = rules->at("reign");
    const int ageMin = jsonToInt(reign.at("accessionAgeMin"));
    const int ageMax = jsonToInt(reign.at("accessionAgeMax"));
    const double baseMean = reign.at("baseMean").get<double>();
    const double meanAgeBase = reign.at("meanAgeBase").get<double>();
    const int minReign = jsonToInt(reign.at("minReign"));
    const int maxReign = jsonToInt(reign.at("maxReign"));
    const int lifespanCap = jsonToInt(reign.at("lifespanCap"));

    const double u1 = random();
    ++out.draws;
    // The extra 1 lets both ends occur: ages 20 to 40 span 21 values, and a draw of 0.99 gives 20
    // + floor(20.79) = 40. Doubles keep the subtraction from overflowing int.
    const double ageSpan = static_cast<double>(ageMax) - static_cast<double>(ageMin) + 1.0;
    const int age = clampedInt(static_cast<double>(ageMin) + std::floor(ageSpan * u1), INT_MIN, INT_MAX);

    // A young emperor is expected to reign longer than baseMean.
    const double mean = baseMean * (1.0 + (meanAgeBase - age) / meanAgeBase);
    const double u2 = random();
    ++out.draws;
    // Turns an even draw into an exponentially distributed length, so short reigns are common and
    // long ones rare. With baseMean 20, meanAgeBase 40 and age 20 the mean is 30, and a draw of
    // 0.5 gives about 20.8 years.
    double length = -mean * std::log(1.0 - u2);

    const double u3 = random();
    ++out.draws;
    for (const auto& mod : reign.at("eventModifiers")) {
        // One draw serves the whole list and the first entry above it applies, so entries should
        // rise by "below". With 0.1 and 0.3, a draw of 0.2 takes the second, which thus has a
        // chance of 0.2.
        if (mod.at("below").get<double>() > u3) {
            length *= mod.at("multiplier").get<double>();
            break;
        }
    }
    // The reign may not carry the emperor past lifespanCap: accession at 30 under a cap of 70
    // leaves 40 years, even if maxReign is 60.
    const double cap = std::min(static_cast<double>(maxReign),
                                static_cast<double>(lifespanCap) - static_cast<double>(age));
    double rounded = std::floor(length + 0.5);
    if (rounded > cap) rounded = cap;
    // minReign wins over the cap; a length that is not a number counts as minReign.
    out.reignLength = clampedInt(rounded, static_cast<double>(minReign), std::max(cap, static_cast<double>(minReign)));

    const double u4 = random();
    ++out.draws;
    const json& style = rules->at("style");
    const double baseSpan = style.at("baseSpan").get<double>();
    const double ageBase = style.at("ageBase").get<double>();
    const double styleAgeSpan = style.at("ageSpan").get<double>();
    const int styleMin = jsonToInt(style.at("min"));
    const int styleMax = jsonToInt(style.at("max"));
    // Centred on 0, with a spread that grows once the age passes ageBase; below it the factor
    // stays 1. With baseSpan 10, ageBase 30, ageSpan 20 and age 50 the factor is 2, so a draw of
    // 0.9 gives floor(8.5) = 8.
    double k = std::floor(baseSpan * (u4 - 0.5) * (1.0 + std::max(0.0, (age - ageBase) / styleAgeSpan)) + 0.5);
    // An ageSpan of 0 can make the factor infinite, and infinity times 0 is NaN. The limits below
    // would let that through, and casting it to int is undefined.
    if (std::isnan(k)) k = 0.0;
    k = std::min(k, static_cast<double>(styleMax));
    k = std::max(k, static_cast<double>(styleMin));
    out.rulingStyle = static_cast<int>(k);
    out.accessionAge = age;
    return out;
}

EmperorStep advanceEmperor(const EmperorEnv& env, EmperorState& state, std::string& eraName,
                           std::vector<std::string>& existingEras, const RandomSource& random) {
    EmperorStep step;
    const json* rules = env.emperorRules;
    if (!documentPresent(rules) || !rules->is_object() || !rules->contains("change")) {
        step.error = "emperor_rules.json 缺少 change";
        return step;
    }
    // Also covers a stored reign without a positive length. The first reign starts at 0 years
    // because the count below adds this year; the era name is left as it is.
    if (!state.present || state.reignTime <= 0) {
        NewReign first = emperorNewReign(env, random);
        if (!first.error.empty()) {
            step.error = first.error;
            return step;
        }
        state.present = true;
        state.reignTime = first.reignLength;
        state.reignYears = 0;
        state.accessionAge = first.accessionAge;
        state.rulingStyle = first.rulingStyle;
    }
    // Stops at INT_MAX, since overflowing a signed int is undefined.
    if (state.reignYears < INT_MAX) state.reignYears += 1;
    // A reign of 3 started at 0 years ends on the third call. A first reign of length 1 ends in
    // the very call that created it.
    if (state.reignYears < state.reignTime) return step;

    NewReign next = emperorNewReign(env, random);
    if (!next.error.empty()) {
        step.error = next.error;
        return step;
    }
    const json& change = rules->at("change");
    // The fallback matters when the rules' own minReign lets a length of 0 or less through.
    state.reignTime = next.reignLength > 0 ? next.reignLength : jsonToInt(change.at("minNewReign"));
    state.reignYears = jsonToInt(change.at("reignYearsAfterChange"));
    state.accessionAge = next.accessionAge;
    state.rulingStyle = next.rulingStyle;
    state.present = true;

    if (change.value("regenerateEra", true)) {
        if (!documentPresent(env.eraRules)) {
            step.error = "advanceEmperor 缺少 eraRules，无法改元";
            return step;
        }
        EraNameResult era = eraNameGenerate(*env.eraRules, existingEras, random);
        // A "fallback" name is accepted, although it may repeat an earlier era.
        if (era.status == "invalid" || era.name.empty()) {
            step.error = "改元失败：era_name_rules.json 结构错误";
            return step;
        }
        eraName = era.name;
        // Remembered so that later changes of emperor try to avoid this name.
        existingEras.push_back(era.name);
    }
    step.changed = true;
    return step;
}

int emperorAge(const EmperorState& state) {
    if (!state.present) return 30;
    // Added as long long and then clamped, so extreme stored values cannot overflow. Accession at
    // 25 with 4 reign years gives 29.
    long long age = static_cast<long long>(state.accessionAge) + state.reignYears;
    return static_cast<int>(std::clamp<long long>(age, INT_MIN, INT_MAX));
}

}  // namespace core
