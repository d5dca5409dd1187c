/*
 * Steps a 32-bit state and scales the mixed word by 2^32, a number from which the die and the
 * shuffle derive their results.
 */
#include "games/mahjong/common/mulberry32.h"

#include <utility>

namespace mahjong {

double nextRandom(Mulberry32& rng) {
    rng.state += 0x6D2B79F5u;
    std::uint32_t t = rng.state;
    t = (t ^ (t >> 15)) * (t | 1u);
    t ^= t + (t ^ (t >> 7)) * (t | 61u);
    return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
}

int rollDie(Mulberry32& rng) { return 1 + static_cast<int>(6.0 * nextRandom(rng)); }

void shuffleTiles(std::vector<int>& tiles, Mulberry32& rng) {
    // An empty or one-tile list ends here at once, without using a draw.
    for (std::size_t i = tiles.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(nextRandom(rng) * static_cast<double>(i + 1));
        std::swap(tiles[i], tiles[j]);  // r < 1, so j <= i
    }
}

}  // namespace mahjong
