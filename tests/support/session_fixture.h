#pragma once
// Sessions over the shipped rules for the session tests.
#include <memory>
#include <string>

#include "session/game_session.h"
#include "support/shipped_rules.h"

namespace testutil {

inline std::unique_ptr<core::GameSession> newSession(uint32_t seed) {
    return std::make_unique<core::GameSession>(shippedGameRules(), seed);
}

// A session in the first year of a first life on `route`, set up by hand so a
// phase can be driven on its own.
inline std::unique_ptr<core::GameSession> playingSession(const std::string& route, uint32_t seed) {
    auto s = newSession(seed);
    s->route = route;
    s->generation = 1;
    s->playing = true;
    s->startAge = s->age;
    s->familyName = "王";
    s->givenName = "守仁";
    return s;
}

}  // namespace testutil
