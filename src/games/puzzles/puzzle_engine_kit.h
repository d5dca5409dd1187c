#pragma once
// What the puzzle engines share beside the engine contract.
#include <cstdint>
#include <vector>

#include "games/engine.h"

namespace puzzles {

// Eight probe moves, each made by `make` from one draw of the probe generator
// seeded with `salt`.
template <class Make>
std::vector<games::Move> probeDraws(std::uint32_t salt, Make make) {
    std::vector<games::Move> out;
    for (int k = 0; k < 8; ++k) out.push_back(make(games::probeNext(salt)));
    return out;
}

}  // namespace puzzles
