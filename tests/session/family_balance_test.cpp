// The pace of the shipped rules: whole families stepped headless on every
// route, minigames off. A first life should only sometimes reach the top; most
// families need a few generations, and some die out or stall.
//
// The default run is small enough for the sanitizer build and checks loose
// bounds. The table it prints is the balance report; for a deep measurement
// set ORINVALE_BALANCE_FAMILIES (families per route; from 200 on, the per-route
// victory bounds are checked as well), for example in a Release build:
//   ORINVALE_BALANCE_FAMILIES=2000 build/tests/session_tests --gtest_filter='FamilyBalance.*'
// Columns: first lives that reached the top; the share of the ladder a first
// life climbed (the top counting whole); years of a first life that won;
// families that won; the generation they won in; families that died out; that
// stalled; that saw a third generation; heirs who started above the lowest
// rung; years of a life; years that ended lower than they began; the faces cast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "session/game_session.h"
#include "support/session_fixture.h"
#include "support/shipped_routes.h"

namespace {

struct RouteBalance {
    int families = 0;
    int firstLifeWins = 0;
    long long firstWinYears = 0;  // years of the first lives that won
    double firstLifeClimb = 0.0;  // summed share of the ladder the first lives climbed
    int wins = 0;
    long long winGenerations = 0;  // summed over the won families
    int diedOut = 0;               // a barren line or starvation
    int stalled = 0;               // still short of the top at the generation cap
    int reachedThird = 0;          // families that saw a third generation
    int heirs = 0;
    int heirsWithStanding = 0;  // heirs who started above the lowest rung
    int lives = 0;
    long long lifeYears = 0;
    long long faces[4] = {0, 0, 0, 0};  // the die's faces cast, 德 才 功 赃
    long long years = 0;
    long long falls = 0;  // years that ended lower than they began
};

struct Depth {
    int families;
    int generationCap;
    bool deep;
};

Depth depth() {
    const char* v = std::getenv("ORINVALE_BALANCE_FAMILIES");
    const int n = v ? std::atoi(v) : 0;
    if (n > 0) return {n, 12, n >= 200};
    return {4, 3, false};
}

// The gender a player on this route has: fixed where the route fixes it,
// alternating otherwise.
bool genderOn(const std::string& route, bool otherwise) {
    const int rule = core::routeGenderRule(route);
    return rule == 1 ? true : rule == 0 ? false : otherwise;
}

double climbShare(const core::GameSession& s, int peak) {
    const int length = s.routeLength(s.route);
    return length > 1 ? static_cast<double>(peak) / (length - 1) : 0.0;
}

// One family on `route`, the way a player who always continues plays it: the
// heir after each death, on the family's route.
void runFamily(const std::string& route, uint32_t seed, int generationCap, RouteBalance& b) {
    auto s = testutil::newSession(seed);
    ASSERT_TRUE(s->startRoute(route, genderOn(route, seed % 2 == 1), "", -1));
    b.families += 1;
    int lifeStart = s->step;
    int peak = s->pos;
    for (int year = 0; year < 5000; ++year) {
        const int before = s->pos;
        const core::GameSession::StepResult R = s->advanceStep();
        peak = std::max(peak, s->pos);
        b.years += 1;
        if (s->pos < before && s->route == route) b.falls += 1;
        if (s->playing) continue;
        const int years = s->step - lifeStart;
        b.lives += 1;
        b.lifeYears += years;
        const int cast[4] = {s->statDe, s->statCai, s->statGong, s->statZang};
        for (int k = 0; k < 4; ++k) b.faces[k] += cast[k];
        if (s->generation == 1) b.firstLifeClimb += s->achievement ? 1.0 : climbShare(*s, peak);
        if (s->achievement) {
            b.wins += 1;
            b.winGenerations += s->generation;
            if (s->generation == 1) {
                b.firstLifeWins += 1;
                b.firstWinYears += years;
            }
            return;
        }
        if (R.starved || !s->dead || !s->startNextGeneration(route, genderOn(route, s->heirFemale), "", -1)) {
            b.diedOut += 1;
            return;
        }
        b.heirs += 1;
        if (s->generation == 3) b.reachedThird += 1;
        if (s->pos > 0) b.heirsWithStanding += 1;
        if (s->generation > generationCap) {
            b.stalled += 1;
            return;
        }
        lifeStart = s->step;
        peak = s->pos;
    }
    ADD_FAILURE() << route << " seed " << seed << ": the family never ended";
}

double share(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

}  // namespace

TEST(FamilyBalance, EveryRouteTakesGenerations) {
    const Depth d = depth();
    RouteBalance all;
    std::printf("%-11s %6s %6s %6s %6s %6s %6s %6s %6s %6s %6s %6s  %s\n", "route", "1st%", "climb%", "yrs1st", "win%",
                "gens", "out%", "stall%", "gen3%", "heir+%", "life", "fall%", "faces%");
    for (int i = 0; i < testutil::kShippedRouteCount; ++i) {
        const std::string route = testutil::kShippedRoutes[i];
        RouteBalance b;
        for (int f = 0; f < d.families; ++f) {
            const uint32_t seed = 0x5eed0000u + static_cast<uint32_t>(i) * 100003u + static_cast<uint32_t>(f);
            runFamily(route, seed, d.generationCap, b);
        }
        const double faces = static_cast<double>(b.faces[0] + b.faces[1] + b.faces[2] + b.faces[3]);
        const double first = share(b.firstLifeWins, b.families);
        const double climb = share(b.firstLifeClimb, b.families);
        std::printf("%-11s %6.1f %6.1f %6.1f %6.1f %6.2f %6.1f %6.1f %6.1f %6.1f %6.1f %6.1f  %.0f/%.0f/%.0f/%.0f\n",
                    route.c_str(), 100 * first, 100 * climb, share(b.firstWinYears, b.firstLifeWins),
                    100 * share(b.wins, b.families), share(b.winGenerations, b.wins),
                    100 * share(b.diedOut, b.families), 100 * share(b.stalled, b.families),
                    100 * share(b.reachedThird, b.families), 100 * share(b.heirsWithStanding, b.heirs),
                    share(b.lifeYears, b.lives), 100 * share(b.falls, b.years), 100 * share(b.faces[0], faces),
                    100 * share(b.faces[1], faces), 100 * share(b.faces[2], faces), 100 * share(b.faces[3], faces));
        // Per route: a first life neither sprints to the top nor stops low.
        // The small default run only checks that not every first life wins.
        if (d.deep) {
            EXPECT_GE(first, 0.05) << route;
            EXPECT_LE(first, 0.50) << route;
        } else {
            EXPECT_LT(first, 1.0) << route;
        }
        EXPECT_GE(climb, d.deep ? 0.5 : 0.4) << route;
        all.families += b.families;
        all.firstLifeWins += b.firstLifeWins;
        all.wins += b.wins;
        all.winGenerations += b.winGenerations;
        all.diedOut += b.diedOut;
        all.stalled += b.stalled;
        all.reachedThird += b.reachedThird;
        all.heirsWithStanding += b.heirsWithStanding;
    }
    std::printf("%-11s %6.1f %6s %6s %6.1f %6.2f %6.1f %6.1f %6.1f\n", "all",
                100 * share(all.firstLifeWins, all.families), "", "", 100 * share(all.wins, all.families),
                share(all.winGenerations, all.wins), 100 * share(all.diedOut, all.families),
                100 * share(all.stalled, all.families), 100 * share(all.reachedThird, all.families));
    // Over all routes: a first life wins sometimes, families usually take
    // more than one life, some reach a third generation, some die out, and
    // standing carries over to some heirs.
    const double first = share(all.firstLifeWins, all.families);
    EXPECT_GE(first, 0.05);
    EXPECT_LE(first, 0.40);
    EXPECT_GE(share(all.winGenerations, all.wins), d.deep ? 2.0 : 1.3);
    EXPECT_GE(share(all.reachedThird, all.families), 0.10);
    EXPECT_GE(all.diedOut, 1);
    EXPECT_GE(all.heirsWithStanding, 1);
}
