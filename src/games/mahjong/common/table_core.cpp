#include "games/mahjong/common/table_core.h"

#include <algorithm>

namespace mahjong {

void appendLog(TableCore& state, const std::string& key, int a, int b, int c) {
    std::string line = key;
    for (int v : {a, b, c})
        if (v >= 0) line += ' ' + std::to_string(v);
    state.log.push_back(std::move(line));
    if (state.log.size() > kMaxLogLines)
        state.log.erase(state.log.begin(), state.log.begin() + static_cast<long>(state.log.size() - kMaxLogLines));
}

std::vector<int> concealedWithoutFlowers(const TableCore& state, int seat) {
    std::vector<int> out;
    if (seat < 0 || seat >= kSeats) return out;
    for (int t : state.hands[static_cast<std::size_t>(seat)])
        if (!isFlower(t)) out.push_back(t);
    return out;
}

int heldCount(const TableCore& state, int seat, int tile) {
    if (seat < 0 || seat >= kSeats) return 0;
    const auto& hand = state.hands[static_cast<std::size_t>(seat)];
    return static_cast<int>(std::count(hand.begin(), hand.end(), tile));
}

bool removeOneTile(std::vector<int>& hand, int tile) {
    const auto it = std::find(hand.begin(), hand.end(), tile);
    if (it == hand.end()) return false;
    hand.erase(it);
    return true;
}

void addTileSorted(std::vector<int>& hand, int tile) {
    hand.insert(std::upper_bound(hand.begin(), hand.end(), tile), tile);
}

int pungIndex(const TableCore& state, int seat, int tile) {
    if (seat < 0 || seat >= kSeats) return -1;
    const auto& melds = state.melds[static_cast<std::size_t>(seat)];
    for (std::size_t i = 0; i < melds.size(); ++i)
        if (melds[i].kind == kPung && !melds[i].tiles.empty() && melds[i].tiles.front() == tile)
            return static_cast<int>(i);
    return -1;
}

}  // namespace mahjong
