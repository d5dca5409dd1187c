/*
 * Runs a tangram puzzle as a game engine: it lists, applies and suggests moves on a Board of
 * pieces and slots. A piece and the slot it fills point at each other through link, with a
 * negative link meaning loose or free, and invariant checks that pairing. dropFits and flips
 * decide what is allowed for both legalMoves and play, so the two agree on drops and flips. The
 * board is solved by turning or mirroring loose pieces until they match a slot and then dropping
 * them. newTangramEngine builds the starting board from a level and a seed.
 */
#include "games/puzzles/tangram/tangram_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "games/engine_trial.h"
#include "games/puzzles/puzzle_engine_kit.h"

namespace tangram {
namespace {


// Leaves link at its default; k is the orientation in steps from 0 to 7 and f the mirrored state.
Placement slot(const char* id, int k, int f, double x, double y) {
    Placement p;
    p.id = id;
    p.k = k;
    p.f = f;
    p.x = x;
    p.y = y;
    return p;
}

// The classic square and a house.
std::vector<Puzzle> builtInPuzzles() {
    // Both puzzles are 4 by 4 and have the same seven slot ids. They differ only in the slots lt1,
    // lt2 and st2.
    const auto puzzle = [](const char* id, std::vector<Placement> slots) {
        Puzzle p;
        p.id = id;
        p.w = 4;
        p.h = 4;
        p.slots = std::move(slots);
        return p;
    };
    return {puzzle("square", {slot("lt1", 0, 0, 8.0 / 3, 8.0 / 3), slot("lt2", 2, 0, 4.0 / 3, 8.0 / 3),
                              slot("mt", 1, 0, 2.0, 2.0 / 3), slot("st1", 4, 0, 5.0 / 3, 5.0 / 3),
                              slot("st2", 6, 0, 10.0 / 3, 5.0 / 3), slot("sq", 0, 0, 2.5, 1.5),
                              slot("pa", 0, 0, 1.0, 1.5)}),
            puzzle("house", {slot("lt1", 0, 0, 5.0 / 3, 8.0 / 3), slot("lt2", 4, 0, 7.0 / 3, 10.0 / 3),
                             slot("mt", 1, 0, 2.0, 2.0 / 3), slot("st1", 4, 0, 5.0 / 3, 5.0 / 3),
                             slot("st2", 0, 0, 10.0 / 3, 5.0 / 3), slot("sq", 0, 0, 2.5, 1.5),
                             slot("pa", 0, 0, 1.0, 1.5)})};
}

// A fixed six decimals keeps the state text uniform: 8.0 / 3 becomes 2.666667.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

class TangramEngine final : public games::LeavableEngine {
public:
    explicit TangramEngine(Board board) : LeavableEngine(kLeaveMove), board_(std::move(board)) {}

    // The board is held by value, so the copy can be played on without touching this engine.
    std::unique_ptr<EngineState> clone() const override { return std::make_unique<TangramEngine>(*this); }

    // The order matters: drops come first, and computerMove looks only at the front entry to learn
    // whether one exists. Taps are offered for every piece, also for one that already fills a
    // slot, while flips are offered only where the board would carry them out. The list is empty
    // once the game is over.
    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        const int n = static_cast<int>(board_.pieces.size());
        for (int i = 0; i < n; ++i)
            for (int s = 0; s < static_cast<int>(board_.slots.size()); ++s)
                if (dropFits(i, s)) out.push_back(games::Move::of(kDropMove, {i, s}));
        for (int i = 0; i < n; ++i) out.push_back(games::Move::of(kTapMove, {i}));
        for (int i = 0; i < n; ++i)
            if (flips(i)) out.push_back(games::Move::of(kFlipMove, {i}));
        out.push_back(games::Move::of(kLeaveMove));
        return out;
    }

    games::ApplyResult play(const games::Move& move) override {
        const auto& v = move.values;
        if (move.kind == kDropMove && v.size() == 2) {
            // Checked before the board is touched, so a refused drop leaves the draw order as it
            // was.
            if (!dropFits(v[0], v[1])) return games::ApplyResult::refused("illegal");
            board_.bringToFront(v[0]);
            board_.place(v[0], v[1]);
            return games::ApplyResult::accepted();
        }
        if (move.kind == kTapMove && v.size() == 1 && board_.validPiece(v[0])) {
            // The lift comes before the turn because a piece that fills a slot must have the
            // slot's k; turned in place it would break the invariant.
            board_.lift(v[0]);
            board_.rotate(v[0], 1);
            return games::ApplyResult::accepted();
        }
        if (move.kind == kFlipMove && v.size() == 1 && flips(v[0])) {
            board_.flip(v[0]);
            return games::ApplyResult::accepted();
        }
        return games::ApplyResult::refused("illegal");
    }

    // Drops what fits; else turns (or mirrors) the first loose piece that has
    // a free slot of its kind until it fits.
    games::Move computerMove(int) const override {
        const std::vector<games::Move> legal = legalMoves();
        if (legal.empty()) return games::Move::pass();
        if (legal.front().kind == kDropMove) return legal.front();
        for (int i = 0; i < static_cast<int>(board_.pieces.size()); ++i) {
            const Placement& p = board_.pieces[static_cast<std::size_t>(i)];
            if (p.link >= 0) continue;
            for (const Placement& s : board_.slots) {
                // Compares kinds and not ids, so pieces of the same kind can fill each other's
                // slots.
                if (s.link >= 0 || pieceKindIndex(s.id) != pieceKindIndex(p.id)) continue;
                bool someTurnFits = false;
                // Tries all eight turns with the piece's present f. If none matches, turning alone
                // cannot help and the piece is mirrored first; otherwise it is tapped one step at
                // a time. A piece at k 1 for a slot that needs k 4 gets three taps, after which
                // the drop is legal and is chosen above.
                for (int k = 0; k < 8; ++k) someTurnFits |= sameShape(p.id, k, p.f, s.id, s.k, s.f);
                if (!someTurnFits && flips(i)) return games::Move::of(kFlipMove, {i});
                return games::Move::of(kTapMove, {i});
            }
        }
        // Reached when no loose piece has a free slot of its kind; as no drop is legal, the front
        // entry is then the tap on piece 0.
        return legal.front();
    }

    games::Outcome outcome() const override { return games::soloOutcome(board_.filledCount(), board_.solved()); }

    // Returns an empty string when the checks pass, else the first rule found broken.
    std::string invariant() const override {
        if (board_.pieces.size() != pieceCatalog().size()) return "piece count";
        std::vector<int> order = board_.drawOrder;
        // Once sorted, each entry has to equal its position, so a duplicate as in 0, 1, 1 fails at
        // position 2.
        std::sort(order.begin(), order.end());
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] != static_cast<int>(i) || order.size() != board_.pieces.size()) return "draw order";
        for (std::size_t i = 0; i < board_.pieces.size(); ++i) {
            const Placement& p = board_.pieces[i];
            if (p.link < 0) continue;
            if (!board_.validSlot(p.link)) return "piece linked to no slot";
            const Placement& s = board_.slots[static_cast<std::size_t>(p.link)];
            if (s.link != static_cast<int>(i)) return "links not paired";
            // A filling piece takes over its slot's place and orientation; the small tolerance
            // applies only to the coordinates.
            if (std::abs(s.x - p.x) > 1e-9 || std::abs(s.y - p.y) > 1e-9 || s.k != p.k || s.f != p.f)
                return "a filling piece off its slot";
        }
        // The loop above starts from the pieces; this one starts from the slots and finds a slot
        // that still names a piece which is loose or linked elsewhere.
        for (std::size_t s = 0; s < board_.slots.size(); ++s) {
            const int l = board_.slots[s].link;
            if (l >= 0 && (!board_.validPiece(l) || board_.pieces[static_cast<std::size_t>(l)].link != static_cast<int>(s)))
                return "slot linked to a piece elsewhere";
        }
        return {};
    }

    std::string text() const override {
        std::string out;
        for (const Placement& p : board_.pieces)
            out += p.id + "(" + std::to_string(p.k) + "," + std::to_string(p.f) + "," + number(p.x) + "," + number(p.y) +
                   "," + std::to_string(p.link) + ");";
        games::appendList(out, "order", board_.drawOrder);
        games::appendValue(out, "left", left());
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        return puzzles::probeDraws(salt, [](std::uint32_t r) {
            // Gives -1 to 7, so with seven pieces both ends are invalid indices. For r = 300 the
            // move is a drop, as 300 % 3 is 0, with piece 18 % 9 - 1 = -1 and slot 1 % 9 - 1 = 0,
            // which play refuses.
            const int piece = static_cast<int>((r >> 4) % 9) - 1;
            switch (r % 3) {
                case 0: return games::Move::of(kDropMove, {piece, static_cast<int>((r >> 8) % 9) - 1});
                case 1: return games::Move::of(kFlipMove, {piece});
                // play accepts a tap on any valid piece, so taps are given 7 to 9, past the last
                // of seven pieces.
                default: return games::Move::of(kTapMove, {static_cast<int>((r >> 4) % 3) + 7});
            }
        });
    }

private:
    bool finished() const override { return board_.solved(); }

    // A loose piece dropped on a free slot's centre snaps when it fits as turned.
    bool dropFits(int i, int s) const {
        // The indices come straight from a move's values, so they are checked before either vector
        // is read.
        if (!board_.validPiece(i) || !board_.validSlot(s)) return false;
        const Placement& p = board_.pieces[static_cast<std::size_t>(i)];
        const Placement& slot = board_.slots[static_cast<std::size_t>(s)];
        return p.link < 0 && slot.link < 0 && sameShape(p.id, p.k, p.f, slot.id, slot.k, slot.f);
    }

    bool flips(int i) const {
        if (!board_.validPiece(i)) return false;
        // Board::flip changes the board it is called on, so the question is put to a copy and the
        // real board stays as it is.
        Board copy = board_;
        return copy.flip(i);
    }

    Board board_;
};

}  // namespace

std::unique_ptr<games::EngineState> tangramEngineFrom(const Board& board) {
    return std::make_unique<TangramEngine>(board);
}

std::unique_ptr<games::EngineState> newTangramEngine(std::uint32_t seed, const games::EngineOptions& options) {
    const std::vector<Puzzle> puzzles = builtInPuzzles();
    const int n = static_cast<int>(puzzles.size());
    // The double modulo brings any level into range, negative ones too: with two puzzles, level 3
    // gives 1 and level -1 gives (-1 + 2) % 2 = 1.
    Board board(puzzles[static_cast<std::size_t>(((options.level % n) + n) % n)]);
    // Pieces start loose beside the silhouette, each turned by the seed.
    for (std::size_t i = 0; i < board.pieces.size(); ++i) {
        // Lays the pieces out in two columns right of the puzzle: with w = 4, piece 0 lies at
        // (5.5, 1), piece 1 at (8, 1) and piece 6 at (5.5, 7).
        board.pieces[i].x = board.w + 1.5 + static_cast<double>(i % 2) * 2.5;
        board.pieces[i].y = 1.0 + static_cast<double>(i / 2) * 2.0;
        // Each piece takes its own three bits of the seed, which gives a k from 0 to 7. Seed 10
        // turns piece 0 to 2 and piece 1 to 1, and leaves the rest at 0. Seven pieces use the
        // lowest 21 bits, so seeds that differ only above those start alike.
        board.pieces[i].k = static_cast<int>((seed >> (i * 3)) & 7u);
    }
    return tangramEngineFrom(board);
}

}  // namespace tangram
