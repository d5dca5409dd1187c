/*
 * Plays FreeCell through the engine contract by turning numbered moves into the pile references
 * that the rules code works with. A new engine holds the State dealt from the seed; addPlays lists
 * what canMove accepts and play carries one move out with move(), both through refOf, so listing
 * and playing obey the same rules. computerMove chooses from the legal list by a fixed preference,
 * with no search or randomness. The remaining methods report on the same State without changing
 * it.
 */
#include "games/cards/solitaire/freecell_engine.h"

#include <random>

#include "games/cards/solitaire/freecell_game.h"
#include "games/cards/solitaire/patience_engine.h"

namespace freecell {
namespace {

// Indexed by the pile kind number of a move, so reordering the names would change what existing
// moves mean.
const char* const kKinds[] = {"col", "free", "foundation"};

PileRef refOf(int kind, int index, int start) {
    // The kind is checked before the array is read. An unknown kind gives a reference with valid
    // false, which canMove refuses; index and start pass through unchecked, because canMove tests
    // them too.
    if (kind < 0 || kind > 2) return PileRef{};
    return PileRef{kKinds[kind], index, start, true};
}

class FreeCellEngine : public solitaire::PatienceEngine<FreeCellEngine, State, kMoveGiveUp> {
public:
    using PatienceEngine::PatienceEngine;

    // Home first, then a run onto a non-empty column, then anything else; the
    // exit only when nothing moves.
    games::Move computerMove(int) const override {
        const std::vector<games::Move> legal = legalMoves();
        for (const games::Move& m : legal)
            if (m.kind == kMoveCards && m.values[3] == 2) return m;
        // Destination kind 0 with cards already in it: filling an empty column is left to the
        // fallback below.
        for (const games::Move& m : legal)
            if (m.kind == kMoveCards && m.values[3] == 0 &&
                !game_.columns[static_cast<std::size_t>(m.values[4])].empty())
                return m;
        return legal.front();
    }

    std::string invariant() const override {
        std::vector<int> all;
        for (const auto& c : game_.columns) all.insert(all.end(), c.begin(), c.end());
        for (int c : game_.freeCells)
            if (c >= 0) all.push_back(c);
        const std::string broken = foundationsAndDeckBroken(game_.foundations, std::move(all));
        if (!broken.empty()) return broken;
        // Both flags must agree with the foundations in either direction: set with 51 cards home
        // is as broken as unset with 52.
        const bool full = homeCount(game_.foundations) == 52;
        if (game_.won != full || game_.over != full) return "won/over do not match the foundations";
        return "";
    }

    std::string text() const override {
        std::string out;
        for (const auto& c : game_.columns) games::appendList(out, "c", c);
        games::appendList(out, "free", {game_.freeCells.begin(), game_.freeCells.end()});
        for (const auto& f : game_.foundations) games::appendList(out, "f", f);
        out += "sel=" + game_.selection.kind + ";";
        appendEnd(out);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::mt19937 gen(salt);
        std::vector<games::Move> out;
        for (int i = 0; i < 24; ++i) {
            const int fk = static_cast<int>(gen() % 3), tk = static_cast<int>(gen() % 3);
            // Index 8 can come up, one past the last column, and the first probe's source index is
            // always negative (0..8 minus 9). The braces evaluate left to right, so a salt always
            // gives the same probes.
            out.push_back(games::Move::of(kMoveCards, {fk, static_cast<int>(gen() % 9) - (i == 0 ? 9 : 0),
                                                       static_cast<int>(gen() % 8), tk, static_cast<int>(gen() % 9)}));
        }
        // Three fixed odd shapes: a destination kind that does not exist, a card move with too few
        // values, and a give-up that carries a value.
        out.push_back(games::Move::of(kMoveCards, {0, 0, 0, 3, 0}));
        out.push_back(games::Move::of(kMoveCards, {0, 0}));
        out.push_back(games::Move::of(kMoveGiveUp, {1}));
        return out;
    }

private:
    bool finished() const override { return game_.over; }

    void addPlays(std::vector<games::Move>& out) const override {
        // Every position in a column is offered as a start, even where the cards above it form no
        // run; canMove drops those.
        std::vector<std::vector<int>> sources;
        for (int c = 0; c < kColumns; ++c)
            for (int s = 0; s < static_cast<int>(game_.columns[static_cast<std::size_t>(c)].size()); ++s)
                sources.push_back({0, c, s});
        for (int f = 0; f < kCells; ++f) sources.push_back({1, f, 0});
        for (const auto& src : sources)
            for (int kind = 0; kind < 3; ++kind)
                for (int to = 0; to < (kind == 0 ? kColumns : 4); ++to)
                    if (canMove(game_, refOf(src[0], src[1], src[2]), refOf(kind, to, 0)))
                        out.push_back(games::Move::of(kMoveCards, {src[0], src[1], src[2], kind, to}));
    }

    games::ApplyResult play(const games::Move& m) override {
        // The size is checked first because all five values are read by position below.
        if (m.kind != kMoveCards || m.values.size() != 5) return games::ApplyResult::refused("shape");
        const auto& v = m.values;
        // Only a column source reads its start; any other must name 0.
        if (v[0] != 0 && v[2] != 0) return games::ApplyResult::refused("shape");
        if (!move(game_, refOf(v[0], v[1], v[2]), refOf(v[3], v[4], 0), true))
            return games::ApplyResult::refused("illegal");
        return games::ApplyResult::accepted();
    }

    long long progress() const override { return homeCount(game_.foundations); }
};

}  // namespace

std::unique_ptr<games::EngineState> newFreeCellEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<FreeCellEngine>(newGame(seed));
}

}  // namespace freecell
