#pragma once
// The per-table random source of every mahjong rule set: the mulberry32
// generator on one 32-bit word. Each table state owns one; every use (a die,
// a shuffle step, a claim chance) takes exactly one step, so the order of
// uses is part of a rule set's reproducibility.
#include <cstdint>
#include <vector>

namespace mahjong {

struct Mulberry32 {
    std::uint32_t state = 1;

    Mulberry32() = default;
    // Seed 0 counts as 1, so both give the same sequence.
    explicit Mulberry32(std::uint32_t seed) : state(seed ? seed : 1u) {}

    bool operator==(const Mulberry32&) const = default;
};

// Advances the generator and returns a double in [0, 1).
double nextRandom(Mulberry32& rng);

// One die, 1..6.
int rollDie(Mulberry32& rng);

// A chance p: taken when the next draw is below p.
inline bool takeChance(Mulberry32& rng, double p) { return nextRandom(rng) < p; }

// Fisher-Yates from the last index down to 1, one draw per swap.
void shuffleTiles(std::vector<int>& tiles, Mulberry32& rng);

}  // namespace mahjong
