/*
 * Plugs the riichi rules into the generic flow engine, which is built over JpOps. JpOps deals the
 * hand, offers and applies riichi as the one extra move, writes the riichi fields into the state
 * description and checks what must hold between them. Its checks mirror the bookkeeping of the
 * rule code, so a change to deposits, the dead wall or win records has to be followed here.
 */
#include "games/mahjong/jp/jp_engine.h"

#include <numeric>

#include "games/mahjong/common/flow_engine.h"
#include "games/mahjong/jp/jp_rules.h"

namespace mahjong::jp {
namespace {

inline constexpr int kRiichiMove = kFlowOwnMove;

struct JpOps : RuleSetOps<TableState> {
    static const HandRules& rules() { return jp::rules(); }
    // Dealer 0, east round, round 1, no repeats and no deposits; without given scores startHand
    // uses the starting points.
    static State newHand(std::uint32_t seed) { return startHand(seed, 0, kEast, 1, 0, std::nullopt, 0); }

    // Deposits have left the seats' scores but are still in play: two sticks account for 2 *
    // kRiichiCost points.
    static int pointsOffSeats(const State& s) { return s.riichiSticks * kRiichiCost; }
    static void ownMoves(const State& s, std::vector<games::Move>& moves) {
        if (riichiAllowed(s)) moves.push_back(games::Move::of(kRiichiMove));
    }
    // playerRiichi tests riichiAllowed before it changes anything, so a refused move leaves the
    // state as it was.
    static bool applyOwnMove(State& s, const games::Move& move) {
        return move.kind == kRiichiMove && move.values.empty() && playerRiichi(s);
    }

    static void describeOwn(const State& s, std::string& out) {
        games::appendList(out, "jp", {s.repeatCount, s.riichiSticks, s.canRiichi, s.resultFu});
        // Widens the bools to ints, the element type of the other lists.
        const auto flags = [](const std::array<bool, kSeats>& f) { return std::vector<int>(f.begin(), f.end()); };
        games::appendList(out, "riichi", flags(s.riichi));
        games::appendList(out, "passFuriten", flags(s.passFuriten));
        games::appendList(out, "discardFuriten", flags(s.discardFuriten));
        games::appendList(out, "ippatsu", flags(s.ippatsu));
        games::appendList(out, "dora", s.doraIndicators);
        games::appendList(out, "ura", s.uraIndicators);
        games::appendList(out, "deadWall", s.deadWall);
        games::appendList(out, "kanDora", s.kanDoraIndicators);
        for (const WinRecord& w : s.wins) {
            // Seven fixed numbers come first, then one delta per seat.
            std::vector<int> v{w.seat, w.from, w.selfDrawn, w.tile, w.han, w.fu, w.basePoints};
            v.insert(v.end(), w.delta.begin(), w.delta.end());
            games::appendList(out, "win", v);
        }
    }

    static std::string extraInvariant(const State& s) {
        if (s.deadWall.size() + s.kanDoraIndicators.size() != static_cast<std::size_t>(kDeadWallTiles))
            return "dead wall and kan-dora indicators do not hold 14 tiles";
        std::size_t exposedKongs = 0;
        for (const auto& melds : s.melds)
            for (const Meld& m : melds)
                if (m.kind == kExposedKong) ++exposedKongs;
        // Each claimed exposed kong turns over one dead wall tile, so the two counts move
        // together.
        if (s.kanDoraIndicators.size() != exposedKongs) return "kan-dora indicators do not follow the exposed kongs";
        if (s.doraIndicators.size() != 1 || s.uraIndicators.size() != 1) return "one dora and one ura indicator";
        if (s.riichiSticks < 0) return "negative deposits";
        for (int seat = 1; seat < kSeats; ++seat)
            if (s.riichi[static_cast<std::size_t>(seat)] || s.ippatsu[static_cast<std::size_t>(seat)])
                return "a computer seat declared riichi";
        if (s.ippatsu[0] && !s.riichi[0]) return "ippatsu without riichi";
        if (std::string why = oneWinnerInvariant(s, s.wins); !why.empty()) return why;
        for (const WinRecord& w : s.wins) {
            // Payments between seats cancel out, so what remains is the deposits the winner took:
            // 0 without any, 2 * kRiichiCost with two.
            const int sum = std::accumulate(w.delta.begin(), w.delta.end(), 0);
            if (sum < 0 || sum % kRiichiCost != 0) return "win deltas are not payments plus deposits";
            if (w.basePoints != basePoints(w.han, w.fu, false))  // a limit hand's 13 han reach the cap anyway
                return "base points do not follow han and fu";
        }
        // canRiichi is a stored copy of riichiAllowed; this catches an action that changed the
        // state without refreshing it.
        if (s.canRiichi != riichiAllowed(s)) return "riichi prompt out of date";
        return {};
    }
};

}  // namespace

std::unique_ptr<games::EngineState> newMahjongJpEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FlowEngine<JpOps>>(seed);
}

}  // namespace mahjong::jp
