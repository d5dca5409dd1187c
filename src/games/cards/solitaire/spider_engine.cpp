/*
 * Lets a generic player drive Spider: legal plays are listed, a chosen Move is checked and
 * applied, and the position can be written as text or tested for consistency. The rules stay in
 * the free functions over State, so addPlays and play rest on the same canDealRow and canMoveRun.
 * computerMove picks from the listed moves in a fixed order of preference. The functions at the
 * end build engines from a fresh deal, a given state or positions close to a win.
 */
#include "games/cards/solitaire/spider_engine.h"

#include <string>

#include "games/cards/solitaire/patience_engine.h"
#include "games/cards/solitaire/spider_game.h"

namespace spider {
namespace {

using games::ApplyResult;
using games::Move;

// Giving up is handed to the base as a template argument: play below knows only deals and runs,
// and answers kind 2 with "shape".
class SpiderEngine : public solitaire::PatienceEngine<SpiderEngine, State, kMoveGiveUp> {
public:
    using PatienceEngine::PatienceEngine;

    // A run that turns up a face-down card, then a whole run onto its own suit,
    // then a deal, then a run into an empty column that turns a card up;
    // otherwise the deal is given up.
    Move computerMove(int) const override {
        const std::vector<Move> legal = legalMoves();
        auto cardAt = [&](int c, int j) { return game_.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)]; };
        // A run is whole when the card before it cannot be lifted along with it: 9 8 7 of one suit
        // is whole from the 9 but not from the 8.
        auto wholeRun = [&](int c, int start) { return start == 0 || !canPickUp(game_, c, start - 1); };
        // A deal carries no values, so kMoveRun must be tested before this or targetEmpty is
        // called. Start 0 is ruled out before the card at start - 1 is read.
        auto turnsUp = [&](const Move& m) { return m.values[1] > 0 && !cardAt(m.values[0], m.values[1] - 1).faceUp; };
        auto targetEmpty = [&](const Move& m) { return game_.columns[static_cast<std::size_t>(m.values[2])].empty(); };
        for (const Move& m : legal)
            if (m.kind == kMoveRun && turnsUp(m) && !targetEmpty(m)) return m;
        for (const Move& m : legal) {
            // Each move taken here adds a same-suit join and breaks none, so this step cannot
            // repeat forever. Part of a run could shuttle between two equal cards of the double
            // deck.
            if (m.kind != kMoveRun || targetEmpty(m) || !wholeRun(m.values[0], m.values[1])) continue;
            const auto& target = game_.columns[static_cast<std::size_t>(m.values[2])];
            const int mover = cardAt(m.values[0], m.values[1]).id;
            if (suitOf(target.back().id, game_.suits) == suitOf(mover, game_.suits)) return m;
        }
        // addPlays lists the deal ahead of the runs, so only the front move needs a look. While a
        // column is empty no deal is legal, and the search goes on.
        if (legal.front().kind == kMoveDeal) return legal.front();
        for (const Move& m : legal)
            if (m.kind == kMoveRun && turnsUp(m)) return m;
        return legal.back();
    }

    std::string invariant() const override {
        std::vector<int> all;
        for (const auto& col : game_.columns) {
            if (!col.empty() && !col.back().faceUp) return "a column's top card is face down";
            // Cards lie from the buried end to the playable back, so after the first face-up card
            // the rest must be face up too.
            bool up = false;
            for (const Card& c : col) {
                if (up && !c.faceUp) return "a face-down card lies on a face-up one";
                up = up || c.faceUp;
                all.push_back(c.id);
            }
        }
        for (const auto& p : game_.stock) {
            if (p.size() != static_cast<std::size_t>(kColumns)) return "a packet is not ten cards";
            all.insert(all.end(), p.begin(), p.end());
        }
        for (const auto& run : game_.completed) {
            if (!isCompleteRun(run, game_.suits)) return "a removed run is not king to ace of one suit";
            all.insert(all.end(), run.begin(), run.end());
        }
        // By now the ids of columns, stock and removed runs are all gathered, so the check covers
        // the whole double deck.
        const std::string broken = solitaire::deckBroken(std::move(all), kDeckSize);
        if (!broken.empty()) return broken;
        const bool full = game_.completed.size() == static_cast<std::size_t>(kRunsToWin);
        if (game_.won != full || game_.over != full) return "won/over do not match the removed runs";
        if (game_.selection.valid) return "the engine left a pick";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "suits", game_.suits);
        for (const auto& col : game_.columns) {
            std::vector<int> ids;
            // Face-down ids are shifted by one as they turn negative, since 0 has no negative of
            // its own: 0 becomes -1 and 5 becomes -6.
            for (const Card& c : col) ids.push_back(c.faceUp ? c.id : -1 - c.id);
            games::appendList(out, "c", ids);
        }
        for (const auto& p : game_.stock) games::appendList(out, "p", p);
        for (const auto& r : game_.completed) games::appendList(out, "done", r);
        games::appendList(out, "sel", {game_.selection.valid ? 1 : 0, game_.selection.column, game_.selection.start});
        appendEnd(out);
        return out;
    }

    std::vector<Move> probeMoves(std::uint32_t salt) const override {
        std::vector<Move> out;
        std::uint32_t g = salt;
        addRandomProbes(out, g, kMoveRun, {12, 26, 12});  // from, start, to
        const int c = static_cast<int>(games::probeNext(g) % kColumns);
        const int top = static_cast<int>(game_.columns[static_cast<std::size_t>(c)].size()) - 1;
        // A run onto its own column, which canMoveRun refuses; top is -1 when the column is empty.
        out.push_back(Move::of(kMoveRun, {c, top, c}));
        // This deal with a value and the next run with only two values both have a shape that play
        // refuses.
        out.push_back(Move::of(kMoveDeal, {0}));
        out.push_back(Move::of(kMoveRun, {c, top}));
        out.push_back(Move::of(kMoveGiveUp, {1}));
        return out;
    }

private:
    bool finished() const override { return game_.over; }

    void addPlays(std::vector<Move>& out) const override {
        if (canDealRow(game_)) out.push_back(Move::of(kMoveDeal));
        for (int from = 0; from < kColumns; ++from) {
            const int n = static_cast<int>(game_.columns[static_cast<std::size_t>(from)].size());
            // Starting from the last card, the first start that cannot be lifted ends the search,
            // because any longer run would contain the same break.
            for (int start = n - 1; start >= 0 && canPickUp(game_, from, start); --start)
                for (int to = 0; to < kColumns; ++to)
                    if (canMoveRun(game_, from, start, to)) out.push_back(Move::of(kMoveRun, {from, start, to}));
        }
    }

    ApplyResult play(const Move& m) override {
        if (m.kind == kMoveDeal && m.values.empty())
            return dealRow(game_) ? ApplyResult::accepted() : ApplyResult::refused("stock");
        if (m.kind != kMoveRun || m.values.size() != 3) return ApplyResult::refused("shape");
        // moveRun tests the rule before it changes anything, so a refused move leaves the position
        // as it was.
        if (!moveRun(game_, m.values[0], m.values[1], m.values[2])) return ApplyResult::refused("illegal");
        return ApplyResult::accepted();
    }

    long long progress() const override { return static_cast<long long>(game_.completed.size()); }
};

// A state `runsLeft` moves from a win: those runs stand king to two, each ace
// alone in one of the last columns; the other runs are already removed and
// the stock is spent.
State nearWon(int suits, int runsLeft) {
    State s;
    s.suits = normalisedSuits(suits);
    // Runs by their king's id: ids 12, 25, 38, ... each with the 12 below it.
    for (int run = 0; run < kRunsToWin; ++run) {
        std::vector<int> ids;
        // Run 1 gives 25 down to 13, king to ace. A block of 13 ids has one suit in every suit
        // count, so each block is a valid run.
        for (int r = 12; r >= 0; --r) ids.push_back(run * 13 + r);
        if (run >= runsLeft) {
            s.completed.push_back(ids);
            continue;
        }
        auto& col = s.columns[static_cast<std::size_t>(run)];
        for (int k = 0; k < 12; ++k) col.push_back({ids[static_cast<std::size_t>(k)], true});
        // The ace of run 0 goes to column 9, that of run 1 to column 8, that of run 2 to column 9
        // again.
        s.columns[static_cast<std::size_t>(kColumns - 1 - run % 2)].push_back({ids.back(), true});
    }
    // No column holds a full run yet; the call is here to set won and over from the runs already
    // removed.
    collectCompleted(s);
    return s;
}

}  // namespace

std::unique_ptr<games::EngineState> newSpiderEngine(std::uint32_t seed, const games::EngineOptions& options) {
    const int suits = options.variant == "1" ? 1 : options.variant == "2" ? 2 : 4;
    return std::make_unique<SpiderEngine>(newGame(seed, suits));
}

std::unique_ptr<games::EngineState> spiderEngineFrom(const State& state) { return std::make_unique<SpiderEngine>(state); }

std::vector<std::unique_ptr<games::EngineState>> spiderPositions() {
    std::vector<std::unique_ptr<games::EngineState>> out;
    // With two runs left, the aces in columns 9 and 8 go onto the twos in columns 0 and 1.
    for (int suits : {1, 2, 4}) out.push_back(spiderEngineFrom(nearWon(suits, 2)));
    return out;
}

}  // namespace spider
