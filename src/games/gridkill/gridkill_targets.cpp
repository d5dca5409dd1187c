// Table geometry: distance between seats, attack range, the seats a card may
// be aimed at, and whether a seat may play a card now. Pure queries; the
// player's actions, the computer players and the screen all ask these.
#include <algorithm>
#include <cstdlib>

#include "games/gridkill/gridkill_game.h"

namespace gridkill {
namespace {

// Ascending seat order here fixes the order of the targets that validTargets returns.
std::vector<int> othersOf(const Game& g, int seat) {
    std::vector<int> out;
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && !g.players[s].dead) out.push_back(s);
    return out;
}

bool isTrickKind(const std::string& kind) {
    static const char* const kTricks[] = {"juedou", "guohe",   "shunshou", "wuzhong", "jiedao", "nanman",
                                          "wanjian", "taoyuan", "wugu",     "wuxie",   "le",     "shandian"};
    return std::any_of(std::begin(kTricks), std::end(kTricks), [&kind](const char* k) { return kind == k; });
}

// canPlay and canUseZhangba both ask this, so a sha card and a zhangba sha share the same one-use
// limit.
bool shaAllowed(const Player& p) { return p.shaUsed < 1 || p.hasEffect("unlimitedSha"); }

}  // namespace

// Seats are counted around the circle of the living, so a dead seat closes the gap: with only 0, 3
// and 4 alive, 0 to 3 is one step. A dead end of the pair gives 99, out of reach in practice.
int distance(const Game& g, int from, int to) {
    if (from == to) return 0;
    std::vector<int> living;
    for (int s = 0; s < kSeats; ++s)
        if (!g.players[s].dead) living.push_back(s);
    const auto ia = std::find(living.begin(), living.end(), from);
    const auto ib = std::find(living.begin(), living.end(), to);
    if (ia == living.end() || ib == living.end()) return 99;
    const int n = static_cast<int>(living.size());
    const int k = static_cast<int>(std::abs(ia - ib));
    int d = std::min(k, n - k);
    // Both tests look for an empty slot (id below 0), and the two adjustments cancel when neither
    // horse is there. For neighbours at 1: no horses give 1+1-1 = 1, a horsePlus on the target
    // gives 2, and a horseMinus on the source gives 0, which the final max lifts back to 1.
    if (g.players[from].horseMinus.id < 0) d += 1;
    if (g.players[to].horsePlus.id < 0) d -= 1;
    return std::max(d, 1);
}

int attackRange(const Player& p) {
    if (p.weapon.id < 0) return 1;
    return std::max(p.weapon.range, 1);
}

bool inAttackRange(const Game& g, int from, int to) {
    if (from == to || !isAlive(g, to) || !isAlive(g, from)) return false;
    return attackRange(g.players[from]) >= distance(g, from, to);
}

// Checks only that the seat exists; whether it is alive, has a sha left or needs healing is for
// canPlay to decide. Equipment and unlisted kinds get an empty list.
std::vector<int> validTargets(const Game& g, int seat, const Card& card) {
    if (!isSeat(seat)) return {};
    const std::vector<int> others = othersOf(g, seat);
    const std::string& k = card.kind;
    std::vector<int> out;
    if (k == "sha") {
        const int range = attackRange(g.players[seat]);
        for (int t : others)
            if (range >= distance(g, seat, t)) out.push_back(t);
    } else if (k == "juedou" || k == "guohe" || k == "le") {
        out = others;
    } else if (k == "shunshou") {
        for (int t : others)
            if (distance(g, seat, t) <= 1) out.push_back(t);
    } else if (k == "jiedao") {
        for (int h : others) {
            if (g.players[h].weapon.id < 0) continue;
            for (int v : others) {
                if (v != h && inAttackRange(g, h, v)) {
                    // One number packs both seats, holder first: with five seats, holder 2 and
                    // victim 4 give 14. Each holder is listed once, with the first victim in its
                    // range, and the acting seat is never the victim.
                    out.push_back(h * kSeats + v);
                    break;
                }
            }
        }
    } else if (k == "wuzhong" || k == "tao" || k == "taoyuan" || k == "wugu" || k == "nanman" || k == "wanjian" ||
               k == "shandian") {
        out.push_back(seat);
    }
    return out;
}

bool canPlay(const Game& g, int seat, const Card& card) {
    if (!isAlive(g, seat)) return false;
    const Player& p = g.players[seat];
    const std::string& k = card.kind;
    if (k == "shan" || k == "wuxie") return false;
    if (k == "sha") return shaAllowed(p) && !validTargets(g, seat, card).empty();
    if (k == "tao") return p.hp < p.maxHp;
    // Must come before any target test, since validTargets has no entry for equipment.
    if (equipmentInfo(k)) return true;
    if (isTrickKind(k)) return !validTargets(g, seat, card).empty();
    return false;
}

bool hasZhangba(const Game& g, int seat) {
    if (!isAlive(g, seat)) return false;
    const Player& p = g.players[seat];
    return p.weapon.id >= 0 && p.weapon.kind == "zhangba" && p.hand.size() >= 2;
}

bool canUseZhangba(const Game& g, int seat) {
    return hasZhangba(g, seat) && shaAllowed(g.players[seat]) && !validTargets(g, seat, virtualSha()).empty();
}

std::vector<int> playableCards(const Game& g, int seat) {
    std::vector<int> ids;
    if (!isSeat(seat)) return ids;
    for (const Card& c : g.players[seat].hand)
        if (canPlay(g, seat, c)) ids.push_back(c.id);
    return ids;
}

// A target of -1 means none was chosen. It passes for equipment and for cards whose single target
// is the player's own seat, such as wuzhong; juedou with -1 is refused. This does not replace
// canPlay.
bool acceptsTarget(const Game& g, int seat, const Card& card, int target) {
    const std::vector<int> targets = validTargets(g, seat, card);
    if (std::find(targets.begin(), targets.end(), target) != targets.end()) return true;
    if (target != -1) return false;
    return equipmentInfo(card.kind) != nullptr || (targets.size() == 1 && targets.front() == seat);
}

}  // namespace gridkill
