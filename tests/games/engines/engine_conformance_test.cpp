// Plays every engine of the engine table by its rules: random legal moves and
// computer moves to the end, checking after every move that the state is
// sound, that listed moves are accepted, that unlisted ones are refused with
// the state unchanged, and that one seed always gives one game.
// ORINVALE_SOAK=deep plays many more seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "games/engine_table.h"

namespace {

using games::EngineEntry;
using games::EngineState;
using games::Move;

// Plays each engine through one shared loop, playFrom, which takes both fresh games and stored
// positions: check the state, try moves on it, choose one, apply it, record the text. The
// parameterized tests receive an engine id and look its row up again. The loop reports failures
// without throwing, so the tests that run many seeds ask HasFailure after each game and stop
// there. The test's own random picks depend on the seed argument alone, which SameSeedSameGame
// relies on. The EngineTable tests check the table and its text helpers without playing.
bool deepSoak() {
    const char* soak = std::getenv("ORINVALE_SOAK");
    return soak && std::string(soak) == "deep";
}

std::vector<std::string> engineIds() {
    std::vector<std::string> ids;
    for (const EngineEntry& row : games::engineTable()) ids.emplace_back(row.id);
    return ids;
}

// Compares with Move's own equality, so callers pass a probe or a computer move through
// canonical() first; otherwise another form of a listed move could count as unlisted.
bool listed(const std::vector<Move>& moves, const Move& m) {
    return std::find(moves.begin(), moves.end(), m) != moves.end();
}

// Plays a game on from `state` and returns the state texts after every move.
// Failures are reported through gtest; the run stops at the first fatal one.
std::vector<std::string> playFrom(const EngineEntry& row, std::unique_ptr<EngineState> state, const std::string& label,
                                  std::uint32_t seed, int strength) {
    // texts[0] is the starting state and texts[n] the state after n moves, so a finished game of
    // 30 moves returns 31 texts. A failed run returns what it had so far.
    std::vector<std::string> texts;
    if (!state) {
        ADD_FAILURE() << row.id << " " << label << ": no state";
        return texts;
    }
    // Unsigned arithmetic wraps here, and since the multiplier is odd, different seeds never share
    // a generator seed. Seed 0 gives 17.
    std::mt19937 pick(seed * 2654435761u + 17u);
    texts.push_back(state->text());
    // The loop has no condition of its own: it ends by a return when the game is over, the cap is
    // reached or a check fails.
    for (int moveNo = 0;; ++moveNo) {
        // Built only for a failure's message.
        const auto context = [&] { return std::string(row.id) + " " + label + " move " + std::to_string(moveNo) + ": "; };
        const std::string broken = state->invariant();
        if (!broken.empty()) {
            ADD_FAILURE() << context() << "invariant: " << broken;
            return texts;
        }
        // The checks of a finished game are reported without returning early, so one game can show
        // several faults at once.
        if (state->over()) {
            if (state->currentSeat() != -1) ADD_FAILURE() << context() << "over but seat " << state->currentSeat();
            if (!state->legalMoves().empty()) ADD_FAILURE() << context() << "over but moves are listed";
            const games::Outcome outcome = state->outcome();
            if (outcome.scores.size() != static_cast<std::size_t>(state->seatCount()))
                ADD_FAILURE() << context() << "outcome has " << outcome.scores.size() << " scores";
            return texts;
        }
        // Tested after over(), so a game may use its whole cap: with a cap of 10, a game that ends
        // on its tenth move passes, and one still running then fails.
        if (moveNo >= row.moveCap) {
            ADD_FAILURE() << context() << "not over within " << row.moveCap << " moves";
            return texts;
        }
        const int seat = state->currentSeat();
        if (seat < 0 || seat >= state->seatCount()) {
            ADD_FAILURE() << context() << "seat " << seat << " to move";
            return texts;
        }
        const std::vector<Move> legal = state->legalMoves();
        // Must come before the picks below, which take a remainder by legal.size() and would
        // divide by zero on an empty list.
        if (legal.empty()) {
            ADD_FAILURE() << context() << "no legal move while not over";
            return texts;
        }

        // A few listed moves are each accepted, on copies.
        for (int k = 0; k < 3; ++k) {
            // The same move may be drawn more than once; with a single legal move all three rounds
            // take it. The number of draws per turn is fixed, which keeps later picks repeatable.
            const Move& m = legal[pick() % legal.size()];
            std::unique_ptr<EngineState> copy = state->clone();
            const games::ApplyResult r = copy->apply(m);
            if (!r.ok) {
                ADD_FAILURE() << context() << "listed move " << m.text() << " refused: " << r.reason;
                return texts;
            }
            const std::string after = copy->invariant();
            if (!after.empty()) {
                ADD_FAILURE() << context() << "after listed " << m.text() << ": " << after;
                return texts;
            }
        }

        // Moves of the right shape that are not listed are refused and change
        // nothing: the text recorded on reaching this state is compared.
        const std::string& before = texts.back();
        // The turn number is mixed in so that probes differ from move to move: with seed 1, move 0
        // uses 1 and move 1 uses 1 ^ 7919, which is 7918.
        for (const Move& probe : state->probeMoves(seed ^ (static_cast<std::uint32_t>(moveNo) * 7919u))) {
            // A probe may happen to be legal. Applying it would advance the real game, so it is
            // skipped.
            if (listed(legal, state->canonical(probe))) continue;
            // Applied to the game itself and not to a copy, so play goes on from the very state
            // that refused the probe.
            const games::ApplyResult r = state->apply(probe);
            if (r.ok) {
                ADD_FAILURE() << context() << "unlisted move " << probe.text() << " accepted";
                return texts;
            }
            if (r.reason.empty()) ADD_FAILURE() << context() << "refusal of " << probe.text() << " has no reason";
            if (state->text() != before) {
                ADD_FAILURE() << context() << "refused " << probe.text() << " changed the state";
                return texts;
            }
        }

        // The computer plays odd seats (and every seat of a one-seat game on
        // odd moves); random legal moves elsewhere.
        const bool computer = state->seatCount() > 1 ? (seat % 2 == 1) : (moveNo % 2 == 1);
        Move chosen;
        // In a one-seat game the seat is always 0, so by seat parity the computer would never get
        // a turn; there the move number decides.
        if (computer) {
            chosen = state->computerMove(strength);
            if (!listed(legal, state->canonical(chosen))) {
                ADD_FAILURE() << context() << "computer move " << chosen.text() << " is not listed";
                return texts;
            }
        } else {
            chosen = legal[pick() % legal.size()];
        }
        const games::ApplyResult r = state->apply(chosen);
        if (!r.ok) {
            ADD_FAILURE() << context() << "move " << chosen.text() << " refused: " << r.reason;
            return texts;
        }
        // Pushed only after the last use of `before`, which refers into this vector and would
        // dangle if it grew earlier.
        texts.push_back(state->text());
    }
}

// One seed feeds both the engine's new game and the test's picks, so the label is enough to play a
// failure again.
std::vector<std::string> playOne(const EngineEntry& row, std::uint32_t seed, int strength) {
    return playFrom(row, row.newGame(seed, row.options), "seed " + std::to_string(seed), seed, strength);
}

class EngineConformance : public ::testing::TestWithParam<std::string> {};

// The seeds of the conformance run; the second is played by SameSeedSameGame,
// twice, which checks its every move just as well.
constexpr int kRepeatedSeed = 2;
// The product is formed as an int before the cast, so s may go up to 2147; the deep run's 200
// gives 200000600.
std::uint32_t seedNumber(int s) { return static_cast<std::uint32_t>(s * 1000003); }
// Seeds 1 to 4 give strengths 2, 3, 4 and 1, so even the short run covers each strength, with seed
// 2 played by SameSeedSameGame.
int strengthOf(int s) { return 1 + s % 4; }

TEST_P(EngineConformance, PlaysByItsRules) {
    const EngineEntry* row = games::findEngine(GetParam());
    ASSERT_NE(row, nullptr);
    const int seeds = deepSoak() ? 200 : 4;
    for (int s = 1; s <= seeds; ++s) {
        if (s == kRepeatedSeed) continue;
        playOne(*row, seedNumber(s), strengthOf(s));
        if (HasFailure()) return;
    }
}

TEST_P(EngineConformance, PlaysOnFromItsPositions) {
    const EngineEntry* row = games::findEngine(GetParam());
    ASSERT_NE(row, nullptr);
    // Stored positions are optional; an engine without them passes here without playing.
    if (!row->positions) return;
    std::vector<std::unique_ptr<EngineState>> positions = row->positions();
    const int seeds = deepSoak() ? 20 : 2;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        for (int s = 1; s <= seeds; ++s) {
            // Cloned because playFrom uses up the state it is given, and the next seed must start
            // from the same position.
            playFrom(*row, positions[i]->clone(), "position " + std::to_string(i), static_cast<std::uint32_t>(s),
                     1 + s % 4);
            if (HasFailure()) return;
        }
    }
}

TEST_P(EngineConformance, SameSeedSameGame) {
    const EngineEntry* row = games::findEngine(GetParam());
    ASSERT_NE(row, nullptr);
    const std::vector<std::string> first = playOne(*row, seedNumber(kRepeatedSeed), strengthOf(kRepeatedSeed));
    const std::vector<std::string> second = playOne(*row, seedNumber(kRepeatedSeed), strengthOf(kRepeatedSeed));
    // Two empty lists would compare equal, so a game that never started must fail here.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_P(EngineConformance, CloneIsIndependent) {
    const EngineEntry* row = games::findEngine(GetParam());
    ASSERT_NE(row, nullptr);
    std::unique_ptr<EngineState> state = row->newGame(5, row->options);
    ASSERT_NE(state, nullptr);
    ASSERT_FALSE(state->over());
    const std::string before = state->text();
    std::unique_ptr<EngineState> copy = state->clone();
    const std::vector<Move> legal = copy->legalMoves();
    ASSERT_FALSE(legal.empty());
    ASSERT_TRUE(copy->apply(legal.front()).ok);
    EXPECT_EQ(state->text(), before);
}

// GoogleTest allows only letters, digits and underscores in these names, so "a-b" becomes "a_b";
// ids that differ only in punctuation would clash. The cast is needed because isalnum is undefined
// for negative char values.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param) name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineConformance, ::testing::ValuesIn(engineIds()), testName);
// An empty engine table yields no tests for the suite, which GoogleTest would otherwise report as
// a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EngineConformance);

TEST(EngineTable, IdsAreUniqueAndCapsPositive) {
    std::vector<std::string> ids = engineIds();
    // adjacent_find sees only neighbours, so duplicates have to be sorted together first.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    for (const EngineEntry& row : games::engineTable()) {
        EXPECT_GT(row.moveCap, 0) << row.id;
        EXPECT_NE(row.newGame, nullptr) << row.id;
    }
}

// State texts write numbers as std::to_string does, lists of any length.
TEST(EngineTable, StateTextsWriteNumbersAsToString) {
    // The smallest values are written as a subtraction because their positive counterparts do not
    // fit the type; a writer that simply negates the number would overflow on them.
    const std::vector<long long> values = {0, 7, -1, 10, -10, 2147483647, -2147483647 - 1, 9223372036854775807LL,
                                           -9223372036854775807LL - 1};
    for (long long v : values) {
        std::string out;
        games::appendValue(out, "v", v);
        EXPECT_EQ(out, "v=" + std::to_string(v) + ";");
    }
    std::vector<int> list;
    std::string expected = "l=";
    for (int i = 0; i < 300; ++i) {
        // Mixes signs and lengths: the list starts 0, 1, 2, -3000009.
        list.push_back(i % 3 == 0 ? -i * 1000003 : i);
        expected += (i ? "," : "") + std::to_string(list.back());
    }
    // Text already in the string must survive, since the helper appends.
    std::string out = "x;";
    games::appendList(out, "l", list);
    EXPECT_EQ(out, "x;" + expected + ";");
    out.clear();
    games::appendList(out, "e", {});
    EXPECT_EQ(out, "e=;");
}

TEST(EngineTable, RoundSeedsDifferAndStartAtTheMatchSeed) {
    EXPECT_EQ(games::roundSeed(12345, 0), 12345u);
    EXPECT_NE(games::roundSeed(12345, 1), games::roundSeed(12345, 2));
    EXPECT_NE(games::roundSeed(12345, 1), games::roundSeed(12346, 1));
    EXPECT_EQ(games::roundSeed(7, 3), games::roundSeed(7, 3));
    EXPECT_NE(games::roundSeed(0, 1), 0u);
}

}  // namespace
