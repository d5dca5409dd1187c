/*
 * Picks a move for the current seat as a short text answer and carries such answers out on the
 * game state. The choice reads the state without changing it; applying an answer either performs
 * the action and leaves the turn open, or ends the turn. The automatic step ties the two together:
 * pending landings come first, then the roll, then one decision per call.
 */
#include "games/board/qiangshouqi/qiangshouqi_ai.h"

#include "data/numbers.h"

namespace qiangshouqi {
namespace {

constexpr int kKeepAfterBuy = 3000;
constexpr int kKeepAfterCheapBuy = 9000;
constexpr int kCheapBelow = 1400;

// Both operands are widened before subtracting, so a price above the cash gives a negative
// remainder. With 5000 in cash, a property at 1500 leaves 3500 and is bought; one at 1200 leaves
// 3800 and is declined, because a cheap property needs 9000 left. Other tile types need only the
// 3000 reserve.
bool wantsBuy(const GameState& s) {
    const int tile = s.pos[static_cast<std::size_t>(s.current)];
    const std::int32_t price = tilePrice(*s.board, tile);
    const long long left = static_cast<long long>(s.cash[static_cast<std::size_t>(s.current)]) - price;
    const bool property = s.board->tiles[static_cast<std::size_t>(tile)].type == kProperty;
    return left >= kKeepAfterBuy && (!property || price >= kCheapBelow || left >= kKeepAfterCheapBuy);
}

// A negative owner counts as nobody, so an unowned tile is not foreign.
bool foreignOwner(const GameState& s, int tile, int seat) {
    const int owner = s.owner[static_cast<std::size_t>(tile)];
    return owner >= 0 && owner != seat;
}

// The item answer for `kind`, or "" when the seat would not play it now.
std::string itemAnswer(const GameState& s, int seat, int kind) {
    const std::string name = "item:" + itemName(kind);
    // Relies on the numeric order of the kinds: the up kinds come first, then the down kinds, then
    // the rest.
    if (kind <= kHouseDown3) {
        int tiles[3];
        const int n = houseItemTargets(s, seat, kind, tiles);
        if (n == 0) return "";
        const bool up = kind <= kHouseUp3;
        // One unsuitable tile rejects the card: an up card needs every target to be not foreign, a
        // down card needs every target foreign.
        for (int k = 0; k < n; ++k)
            if (foreignOwner(s, tiles[k], seat) != !up) return "";
        return name;
    }
    switch (kind) {
        case kEqualize: return name;
        case kRob:
        case kGrab: {
            int seats[4];
            const int n = robGrabTargets(s, seat, kind, seats);
            if (n == 0) return "";
            // Starting at -1 lets a seat that scores 0 still be chosen; on a tie the earlier
            // listed seat stays.
            int best = -1, bestScore = -1;
            for (int k = 0; k < n; ++k) {
                const auto v = static_cast<std::size_t>(seats[k]);
                int score = 0;
                if (kind == kRob) {
                    score = s.cash[v];
                } else {
                    // Counts different kinds held, not copies, and leaves out kGrab itself.
                    for (int i = 0; i < kItemKinds; ++i)
                        if (i != kGrab && s.items[v][static_cast<std::size_t>(i)] > 0) ++score;
                }
                if (score > bestScore) {
                    bestScore = score;
                    best = seats[k];
                }
            }
            return name + ":" + std::to_string(best);
        }
        case kBuyLand: {
            const int tile = s.pos[static_cast<std::size_t>(seat)];
            const TileType type = s.board->tiles[static_cast<std::size_t>(tile)].type;
            const bool buyable = type == kProperty || type == kStation || type == kUtility;
            return buyable && foreignOwner(s, tile, seat) ? name : "";
        }
        case kSpyItem: return s.spy[static_cast<std::size_t>(seat)] ? "" : name;
        default: return "";
    }
}

}  // namespace

std::string aiDecide(const GameState& s) {
    if (s.over || !s.board) return "end";
    if (s.phase == kPhaseRoll) return "roll";
    if (canBuy(s) && wantsBuy(s)) return "buy";
    if (canBuild(s)) return "build";
    const int seat = s.current;
    // The order is the priority: the first held kind with a non-empty answer wins.
    static const int order[] = {kHouseUp1, kHouseUp2, kHouseUp3, kHouseDown1, kHouseDown2, kHouseDown3,
                                kEqualize, kRob,      kGrab,     kBuyLand,    kSpyItem};
    for (int kind : order) {
        if (s.items[static_cast<std::size_t>(seat)][static_cast<std::size_t>(kind)] < 1) continue;
        std::string answer = itemAnswer(s, seat, kind);
        if (!answer.empty()) return answer;
    }
    return "end";
}

// True means the action took effect and the same call did not end the turn. "end", unknown text
// and a refused action all fall through to endTurn, so a bad answer cannot stall the game.
bool applyAnswer(GameState& s, const std::string& answer) {
    if (answer == "buy") {
        if (buy(s)) return true;
    } else if (answer == "build") {
        if (build(s)) return true;
    } else if (answer.rfind("item:", 0) == 0) {
        const std::string rest = answer.substr(5);
        const std::size_t colon = rest.find(':');
        const int kind = itemIndex(rest.substr(0, colon));
        int target = -1;
        bool targetOk = true;
        if (colon != std::string::npos) {
            // Only digits name a seat; other text is not an answer.
            const std::string digits = rest.substr(colon + 1);
            // "item:<name>:2" gives target 2, while an empty or three-digit suffix is rejected
            // before useItem is called.
            targetOk = !digits.empty() && digits.size() <= 2 &&
                       digits.find_first_not_of("0123456789") == std::string::npos;
            if (targetOk) target = core::parseIntSaturating(digits);
        }
        if (targetOk && useItem(s, s.current, kind, target)) return true;
    }
    endTurn(s);
    return false;
}

bool autoStep(GameState& s) {
    if (s.over) return false;
    if (s.pendingLanding) {
        resolveMove(s);
        return true;
    }
    if (s.phase == kPhaseRoll) {
        const RollResult r = roll(s);
        // Resolving a landing may leave another one pending, hence the loop.
        if (r.ok && !r.skipped)
            while (s.pendingLanding) resolveMove(s);
        return true;
    }
    applyAnswer(s, aiDecide(s));
    return true;
}

}  // namespace qiangshouqi
