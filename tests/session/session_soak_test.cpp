// Whole runs through generations: a save at any year continues exactly as the
// uninterrupted run, every state the game writes reads back, and a fixed run
// keeps its signature.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "support/session_fixture.h"
#include "support/shipped_routes.h"
#include "support/soak.h"

using nlohmann::json;
using testutil::continueFamily;
using testutil::newSession;

namespace {

// The fields of a step result that tell the year's story, as text.
std::string digest(const core::GameSession::StepResult& R) {
    std::ostringstream o;
    o << R.step << '|' << R.age << '|' << R.diceOutcome << '|' << R.moves << '|' << R.fromPos << '|' << R.toPos << '|'
      << R.wealth << '|' << R.salary << '|' << R.died << R.victory << R.starved << '|' << R.specialEvent << '|'
      << R.seasonEvent << '|' << R.lifeEvent << '|' << R.title << '|' << R.conferralTitle << '|' << R.courtesyZi
      << '|' << R.courtesyHao << '|' << R.purchaseName << '|' << R.bribeAmount << '|' << R.postingText << '|'
      << R.funeralCost << '|' << R.lifespan << '|' << R.error << '\n';
    return o.str();
}

uint64_t fnv1a(const std::string& text, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

TEST(SessionSoak, ASavedRunContinuesExactly) {
    const char* routes[] = {"taishi", "hougong", "lulin", "xiajiuliu", "guoshi", "kehan"};
    for (const char* route : routes) {
        for (int saveAt : {0, 7, 45}) {
            auto a = newSession(31u);
            ASSERT_TRUE(a->startRoute(route, false, "", -1));
            for (int i = 0; i < saveAt; ++i) {
                continueFamily(*a, route);
                a->advanceStep();
            }
            const json saved = a->toJson();
            auto b = newSession(1u);
            std::string err;
            ASSERT_TRUE(b->fromJson(saved, &err)) << route << " @" << saveAt << ": " << err;
            for (int i = 0; i < 50; ++i) {
                continueFamily(*a, route);
                continueFamily(*b, route);
                const auto ra = a->advanceStep();
                const auto rb = b->advanceStep();
                ASSERT_TRUE(ra == rb) << route << " @" << saveAt << " year " << i << "\n"
                                      << digest(ra) << digest(rb);
                ASSERT_EQ(a->rng.count(), b->rng.count());
            }
            EXPECT_EQ(a->toJson(), b->toJson()) << route;
        }
    }
}

// Every route with one of the two seeds (and so one of the two starts), in
// turn; the deep soak plays both on every route.
TEST(SessionSoak, EveryWrittenStateReadsBack) {
    int routeNo = 0;
    for (const char* route : testutil::kShippedRoutes) {
        const int parity = routeNo++ % 2;
        for (uint32_t seed : {5u, 6u}) {
            if (!testutil::deepSoak() && static_cast<int>(seed % 2) != 1 - parity) continue;
            auto s = newSession(seed);
            ASSERT_TRUE(s->startRoute(route, seed % 2 == 0, "", -1));
            int lives = 1;
            for (int i = 0; i < 150; ++i) {
                const int g = s->generation;
                continueFamily(*s, route);
                if (s->generation != g) ++lives;
                const auto R = s->advanceStep();
                ASSERT_EQ(R.error, "") << route << " seed " << seed << " year " << i;
                ASSERT_LE(R.inheritableCount, 10000);
                const json saved = s->toJson();
                ASSERT_EQ(saved.size(), 64u);
                core::GameSession back(s->rules, 1u);
                std::string err;
                ASSERT_TRUE(back.fromJson(saved, &err))
                    << route << " seed " << seed << " year " << i << ": " << err;
                ASSERT_EQ(back.toJson(), saved);
            }
            EXPECT_GE(lives, 1);
        }
    }
}

TEST(SessionSoak, Signature) {
    // A fixed run over three routes and their generations. It changes only when
    // a change means to change the simulation; then state the new value in the
    // commit message.
    uint64_t h = 1469598103934665603ull;
    for (const char* route : {"taishi", "hougong", "lulin"}) {
        auto s = newSession(20261019u);
        ASSERT_TRUE(s->startRoute(route, false, "", -1));
        for (int i = 0; i < 200; ++i) {
            continueFamily(*s, route);
            h = fnv1a(digest(s->advanceStep()), h);
        }
        h = fnv1a(s->toJson().dump(), h);
        h = fnv1a(std::to_string(s->rng.count()), h);
    }
    EXPECT_EQ(h, 0x46f935f60d23e5e6ull) << "signature 0x" << std::hex << h;
}
