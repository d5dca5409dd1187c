/*
 * Offers a betting seat its moves and checks what comes back against the same bounds, so a raise
 * passes the check exactly when its target lies in the listed range. BettingEngine::apply() tests
 * the shape first, then hands the action to act(), and counts the move only when both accept.
 */
#include "games/cards/poker/betting_moves.h"

#include <algorithm>

namespace poker {
namespace {

constexpr int kFold = 0, kCheck = 1, kCall = 2, kRaise = 3, kAllIn = 4;

}  // namespace

std::vector<games::Move> bettingMoves(const BettingOptions& o) {
    std::vector<games::Move> moves{games::Move::of(kFold)};
    if (o.canCheck) moves.push_back(games::Move::of(kCheck));
    if (o.canCall) moves.push_back(games::Move::of(kCall));
    // One move per target: a lowest target of 40 and an all-in total of 43 list raises to 40, 41,
    // 42 and 43. A lowest target above the total lists none.
    for (int target = o.lowestTarget; target <= o.allInTotal; ++target)
        moves.push_back(games::Move::of(kRaise, {target}));
    moves.push_back(games::Move::of(kAllIn));
    return moves;
}

std::string bettingShapeError(const games::Move& m, const BettingOptions& o) {
    if (m.kind < kFold || m.kind > kAllIn) return "action";
    if (m.kind != kRaise) return m.values.empty() ? "" : "shape";
    if (m.values.size() != 1) return "shape";
    const int target = m.values.front();
    return target >= o.lowestTarget && target <= o.allInTotal ? "" : "amount";
}

games::Move bettingMove(int action, int amount, const BettingOptions& o) {
    if (action != kRaise) return games::Move::of(action);
    // The cap comes last, so it wins when the bounds cross: amount 10 with lowest 40 and total 30
    // gives 30.
    return games::Move::of(kRaise, {std::min(std::max(amount, o.lowestTarget), o.allInTotal)});
}

std::vector<games::Move> bettingProbes(std::uint32_t salt, int allInTotal) {
    std::uint32_t state = salt;
    std::vector<games::Move> probes;
    for (int i = 0; i < 12; ++i) {
        const int kind = static_cast<int>(games::probeNext(state) % 7) - 1;  // -1..5
        games::Move m = games::Move::of(kind);
        // A raise skips the one-in-four draw. With a total of 100 the value falls in -20..119+20,
        // so both sides of the valid range are hit.
        if (kind == kRaise || games::probeNext(state) % 4 == 0)
            m.values.push_back(static_cast<int>(games::probeNext(state) % static_cast<std::uint32_t>(allInTotal + 60)) - 20);
        probes.push_back(std::move(m));
    }
    return probes;
}

std::vector<games::Move> BettingEngine::legalMoves() const {
    if (over()) return {};
    const BettingOptions o = options();
    return o.ok ? bettingMoves(o) : std::vector<games::Move>{};
}

games::ApplyResult BettingEngine::apply(const games::Move& move) {
    if (over()) return games::ApplyResult::refused("over");
    const std::string shape = bettingShapeError(move, options());
    if (!shape.empty()) return games::ApplyResult::refused(shape);
    if (!act(move.kind, move.values.empty() ? 0 : move.values.front())) return games::ApplyResult::refused("illegal");
    ++moves_;
    return games::ApplyResult::accepted();
}

games::Move BettingEngine::computerMove(int) const {
    // Seeded afresh from the count of accepted moves, so asking twice in one position starts from
    // the same numbers.
    core::CountedRng rng(games::roundSeed(seed_, static_cast<std::uint32_t>(moves_) + 1));
    const showhand::Decision d = decide(rng);
    return bettingMove(d.action, d.amount, options());
}

std::vector<games::Move> BettingEngine::probeMoves(std::uint32_t salt) const {
    return bettingProbes(salt, std::max(1, options().allInTotal));
}

void appendLog(std::string& out, const std::vector<showhand::LogEntry>& log) {
    for (const showhand::LogEntry& e : log) out += e.key + "(" + std::to_string(e.a) + "," + std::to_string(e.b) + ");";
}

}  // namespace poker
