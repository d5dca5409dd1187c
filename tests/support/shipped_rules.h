#pragma once
// The shipped rule documents, loaded and validated once per test program.
#include <stdexcept>
#include <string>

#include "data/game_rules.h"
#include "data/paths.h"

namespace testutil {

inline const core::GameRules& shippedRules() {
    static const core::GameRules rules = [] {
        core::GameRules r;
        std::string err;
        if (!core::loadGameRules(core::findDataDir(), r, err) || !core::validateGameRules(r, err))
            throw std::runtime_error("shipped rules: " + err);
        return r;
    }();
    return rules;
}

}  // namespace testutil
