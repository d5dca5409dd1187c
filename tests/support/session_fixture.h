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

// Keeps a run going the way a player who always continues would: the heir
// after a death, a new family on `route` after a victory, starvation or a
// barren line. Uses no unsaved state, so a restored session continues alike.
inline void continueFamily(core::GameSession& s, const std::string& route) {
    if (s.playing) return;
    if (s.dead && s.startNextGeneration(route, s.heirFemale, "", -1)) return;
    s.startRoute(route, false, "", -1);
}

}  // namespace testutil
