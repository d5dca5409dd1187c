/*
 * Plays Pyramid through the shared patience engine: each move is checked for shape, handed to the
 * rules in pyramid_game, and answered as accepted or refused with a reason. Legal moves are listed
 * as draw, exposed cards row by row, waste, then giving up, and the computer's choice leans on
 * that order. A pair takes two moves, since the first pick only marks a card in the state and the
 * second completes the 13. The rest serves checking: an invariant over all 52 cards, a text form,
 * probe moves and ready-made positions.
 */
#include "games/cards/solitaire/pyramid_engine.h"

#include <algorithm>
#include <string>

#include "games/cards/card_utils.h"
#include "games/cards/solitaire/patience_engine.h"
#include "games/cards/solitaire/pyramid_game.h"

namespace pyramid {
namespace {

using games::ApplyResult;
using games::Move;

// Tells in advance whether draw() would succeed, so the two must agree or legalMoves would offer a
// refused move. A redrawLimit of 0 or less means no limit; with a limit of 2, the waste turns back
// while redraws is 0 or 1.
bool canDraw(const State& s) {
    if (s.won) return false;
    if (!s.stock.empty()) return true;
    return !s.waste.empty() && (s.redrawLimit <= 0 || s.redraws < s.redrawLimit);
}

class PyramidEngine : public solitaire::PatienceEngine<PyramidEngine, State, kMoveGiveUp> {
public:
    using PatienceEngine::PatienceEngine;

    // A king goes at once; a selection's partner completes the pair; else the
    // first card of a pair is picked; else the stock turns; else give up.
    Move computerMove(int) const override {
        // Needs a deal still going on: after the end legalMoves is empty and has no front or back.
        const std::vector<Move> legal = legalMoves();
        auto cardOf = [&](const Move& m) {
            if (m.kind == kMoveWaste) return game_.waste.back();
            if (m.kind == kMovePyramid)
                return game_.pyramid[static_cast<std::size_t>(m.values[0])][static_cast<std::size_t>(m.values[1])];
            // Draw and give-up have no card; -1 keeps them out of the pairs below because sumsTo13
            // refuses negatives.
            return -1;
        };
        auto isSelection = [&](const Move& m) {
            return (m.kind == kMoveWaste && game_.selKind == pick_kind::Waste) ||
                   (m.kind == kMovePyramid && game_.selKind == pick_kind::Pyramid && m.values[0] == game_.selRow &&
                    m.values[1] == game_.selCol);
        };
        for (const Move& m : legal)
            if (cardOf(m) >= 0 && cards::faceValue52(cardOf(m)) == 13) return m;
        // Here other is the marked card and m its partner, so playing m removes the pair. The
        // marked card itself is skipped, as picking it again would only unmark it.
        for (const Move& m : legal)
            for (const Move& other : legal)
                if (isSelection(other) && !isSelection(m) && sumsTo13(cardOf(m), cardOf(other))) return m;
        // The current mark has no partner in reach, so m replaces it; the next call then finds m's
        // partner in the loop above.
        for (const Move& m : legal)
            for (const Move& other : legal)
                if (!(m == other) && !isSelection(m) && sumsTo13(cardOf(m), cardOf(other))) return m;
        // addPlays puts the draw first whenever it is possible, so a look at the front is enough;
        // the back is the give-up move.
        return legal.front().kind == kMoveDraw ? legal.front() : legal.back();
    }

    std::string invariant() const override {
        std::vector<int> all = game_.stock;
        all.insert(all.end(), game_.waste.begin(), game_.waste.end());
        all.insert(all.end(), game_.removed.begin(), game_.removed.end());
        // Rows past the mode's own must be empty. A removed card leaves -1 in its slot, so a row
        // never gets shorter.
        for (int r = 0; r < kMaxRows; ++r) {
            const auto& row = game_.pyramid[static_cast<std::size_t>(r)];
            const int want = r < game_.rows ? rowLength(game_, r) : 0;
            if (static_cast<int>(row.size()) != want) return "row " + std::to_string(r) + " has the wrong length";
            for (int c : row)
                if (c >= 0) all.push_back(c);
        }
        const std::string broken = solitaire::deckBroken(std::move(all), 52);
        if (!broken.empty()) return broken;
        // The removed list is read in order of play: a king stands alone and any other card is
        // followed at once by its partner. Queen, ace, king passes; queen, king, ace does not.
        for (std::size_t i = 0; i < game_.removed.size();) {
            const int a = game_.removed[i];
            if (cards::faceValue52(a) == 13) {
                ++i;
                continue;
            }
            if (i + 1 >= game_.removed.size() || !sumsTo13(a, game_.removed[i + 1])) return "a removal does not make 13";
            i += 2;
        }
        // The win rule of finishRemoval, worked out again from the table alone.
        const bool cleared = cardsLeft(game_) == 0 && (!game_.clearAll || (game_.stock.empty() && game_.waste.empty()));
        if (game_.won != cleared || game_.finished != cleared) return "won/finished do not match the table";
        if (game_.redrawLimit > 0 && game_.redraws > game_.redrawLimit) return "more redraws than allowed";
        switch (game_.selKind) {
        case pick_kind::None:
            if (game_.selRow != -1 || game_.selCol != -1) return "an empty selection names a place";
            break;
        case pick_kind::Waste:
            if (game_.waste.empty()) return "the selected waste is empty";
            break;
        case pick_kind::Pyramid:
            // Removals only uncover cards and also clear the mark, so a marked card stays exposed.
            if (!isExposed(game_, game_.selRow, game_.selCol)) return "the selected card is not exposed";
            break;
        default:
            return "an unknown selection";
        }
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendList(out, "mode", {game_.rows, game_.peaks, game_.drawCount, game_.faceDownCovered ? 1 : 0,
                                        game_.clearAll ? 1 : 0, game_.redrawLimit});
        for (const auto& row : game_.pyramid) games::appendList(out, "r", row);
        games::appendList(out, "stock", game_.stock);
        games::appendList(out, "waste", game_.waste);
        games::appendList(out, "removed", game_.removed);
        games::appendList(out, "sel", {game_.selKind, game_.selRow, game_.selCol});
        appendEnd(out, {{"redraws", game_.redraws}});
        return out;
    }

    std::vector<Move> probeMoves(std::uint32_t salt) const override {
        std::vector<Move> out;
        std::uint32_t g = salt;
        addRandomProbes(out, g, kMovePyramid, {9, 14});  // row, column
        out.push_back(Move::of(kMoveDraw));
        out.push_back(Move::of(kMoveWaste));
        // From here each move has the wrong number of values and is refused as "shape". The
        // give-up with a value gets that far because apply ends the deal only when the list is
        // empty.
        out.push_back(Move::of(kMoveDraw, {0}));
        out.push_back(Move::of(kMoveWaste, {0, 0}));
        out.push_back(Move::of(kMovePyramid, {0}));
        out.push_back(Move::of(kMoveGiveUp, {2}));
        return out;
    }

private:
    bool finished() const override { return game_.won; }

    void addPlays(std::vector<Move>& out) const override {
        if (canDraw(game_)) out.push_back(Move::of(kMoveDraw));
        for (int r = 0; r < game_.rows; ++r)
            for (int c = 0; c < rowLength(game_, r); ++c)
                if (isExposed(game_, r, c)) out.push_back(Move::of(kMovePyramid, {r, c}));
        if (!game_.waste.empty()) out.push_back(Move::of(kMoveWaste));
    }

    // Selecting and unselecting are accepted too, though they add nothing to the move count. A
    // place off the table is refused as "covered", since isExposed also checks the range.
    ApplyResult play(const Move& m) override {
        if (m.kind == kMoveDraw && m.values.empty()) {
            const DrawResult r = draw(game_);
            if (r == DrawResult::RedrawsUsed) return ApplyResult::refused("redraws");
            return r == DrawResult::Nothing ? ApplyResult::refused("empty") : ApplyResult::accepted();
        }
        if (m.kind == kMoveWaste && m.values.empty())
            return pick(game_, pick_kind::Waste, 0, 0) == PickResult::Ignored ? ApplyResult::refused("empty")
                                                                               : ApplyResult::accepted();
        if (m.kind != kMovePyramid || m.values.size() != 2) return ApplyResult::refused("shape");
        if (pick(game_, pick_kind::Pyramid, m.values[0], m.values[1]) == PickResult::Ignored)
            return ApplyResult::refused("covered");
        return ApplyResult::accepted();
    }

    long long progress() const override { return static_cast<long long>(game_.removed.size()); }
};

int modeOf(const std::string& variant) {
    if (variant.size() == 1 && variant[0] >= '0' && variant[0] < '0' + kModeCount) return variant[0] - '0';
    return 0;
}

}  // namespace

std::unique_ptr<games::EngineState> newPyramidEngine(std::uint32_t seed, const games::EngineOptions& options) {
    return std::make_unique<PyramidEngine>(newGame(seed, modeOf(options.variant)));
}

std::unique_ptr<games::EngineState> pyramidEngineFrom(const State& state) { return std::make_unique<PyramidEngine>(state); }

std::vector<std::unique_ptr<games::EngineState>> pyramidPositions() {
    std::vector<std::unique_ptr<games::EngineState>> out;
    for (int mode = 1; mode < kModeCount; ++mode) out.push_back(pyramidEngineFrom(newGame(1000u + static_cast<std::uint32_t>(mode), mode)));
    // Clear everything with five cards left: an ace, a queen and a jack at the
    // foot of the pyramid, a two and a king in the stock; the other 47 went
    // off before as kings alone and pairs of 13.
    constexpr int jack = 8, queen = 9, king = 10, ace = 11, two = 12;  // suit 0
    State s = deal(cards::orderedDeck52(), 4);
    // Filling with -1 instead of emptying the rows keeps the lengths that invariant checks.
    for (auto& row : s.pyramid) std::fill(row.begin(), row.end(), -1);
    s.pyramid[6][0] = ace;
    s.pyramid[6][1] = queen;
    s.pyramid[6][2] = jack;
    // The back is drawn first, so the king reaches the waste before the two.
    s.stock = {two, king};
    std::vector<int> others;
    for (int id = 0; id < 52; ++id) {
        if (id >= jack && id <= two) continue;
        if (cards::faceValue52(id) == 13)
            s.removed.push_back(id);
        else
            others.push_back(id);
    }
    // The kings are already in the list, so partners can be appended side by side, as invariant
    // reads them. A card used as a partner becomes -1 so that it is not paired twice.
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (others[i] < 0) continue;
        for (std::size_t j = i + 1; j < others.size(); ++j)
            if (sumsTo13(others[i], others[j])) {
                s.removed.push_back(others[i]);
                s.removed.push_back(others[j]);
                others[j] = -1;
                break;
            }
    }
    out.push_back(pyramidEngineFrom(s));
    return out;
}

}  // namespace pyramid
