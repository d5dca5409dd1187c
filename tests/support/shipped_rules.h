#pragma once
// The shipped rule documents, loaded and validated once per test program, and
// the uniform values a seeded counted generator will hand out.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/game_rules.h"
#include "data/paths.h"

namespace testutil {

inline const core::GameRules& shippedGameRules() {
    static core::GameRules rules;
    static const bool loaded = [] {
        std::string err;
        const bool ok = core::loadGameRules(core::findDataDir(), rules, err) && core::validateGameRules(rules, err);
        EXPECT_TRUE(ok) << err;
        return ok;
    }();
    (void)loaded;
    return rules;
}

// The first `n` values CountedRng(seed).uniform() returns.
inline std::vector<double> countedUniforms(uint32_t seed, int n) {
    std::mt19937 gen(seed);
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<double>(gen() >> 8) * (1.0 / 16777216.0));
    return out;
}

// The first seed from 1 whose first uniform values satisfy `pred`.
template <class Pred>
uint32_t seedWhere(int n, Pred pred) {
    for (uint32_t seed = 1; seed < 200000; ++seed) {
        if (pred(countedUniforms(seed, n))) return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

}  // namespace testutil
