/*
 * Runs a one-player pair-removal game as an engine that is dealt from a seed and fed moves one at
 * a time. The constructor turns seed and options into a board; apply then changes it, checking a
 * move fully before it clears two cells. Whether the game is over follows from the tiles left and
 * from lost_, which is set when tiles remain without a joinable pair. The deal and the reshuffles
 * draw on the same rng_.
 */
#include "games/arcade/lianliankan/lianliankan_engine.h"

#include <algorithm>
#include <map>

#include "games/engine_trial.h"

namespace lianliankan {
namespace {

int styleOf(const std::string& variant) {
    if (variant == "text") return kTextStyle;
    if (variant == "poker") return kPokerStyle;
    return kMahjongStyle;
}

class LianLianKanEngine final : public games::EngineState {
public:
    LianLianKanEngine(std::uint32_t seed, const games::EngineOptions& options)
        : rng_(seed), stage_(std::clamp(options.level, 0, kLastStage)), style_(styleOf(options.variant)) {
        // The picked character groups are shared by the process; a new game
        // starts from none so that one seed always deals one board.
        resetTextGroups();
        int lastMask = 0;
        // stageConfig and generateBoard take the same generator in turn, so their order is part of
        // what a seed deals.
        const BoardConfig config = stageConfig(stage_, style_, lastMask, rng_);
        board_ = generateBoard(config, rng_);
        startTiles_ = board_.tilesLeft();
        // A deal that has tiles but no joinable pair is lost at once; an empty board is over
        // through its tile count instead.
        lost_ = board_.tilesLeft() > 0 && !board_.hasMove();
    }

    std::unique_ptr<EngineState> clone() const override { return std::make_unique<LianLianKanEngine>(*this); }
    int seatCount() const override { return 1; }
    int currentSeat() const override { return over() ? -1 : 0; }
    bool over() const override { return lost_ || board_.tilesLeft() == 0; }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        const int n = static_cast<int>(board_.cells.size());
        for (int i = 0; i < n; ++i) {
            if (board_.cells[static_cast<std::size_t>(i)] < 0) continue;
            for (int j = i + 1; j < n; ++j)
                if (board_.findPath(cellOf(i), cellOf(j), nullptr)) out.push_back(games::Move::of(kRemoveMove, {i, j}));
        }
        return out;
    }

    games::Move canonical(const games::Move& move) const override { return games::sortedMove(move); }

    games::ApplyResult apply(const games::Move& move) override {
        if (over()) return games::ApplyResult::refused("over");
        if (move.kind != kRemoveMove || move.values.size() != 2) return games::ApplyResult::refused("illegal");
        const int n = static_cast<int>(board_.cells.size());
        const int i = move.values[0], j = move.values[1];
        if (i < 0 || j < 0 || i >= n || j >= n) return games::ApplyResult::refused("illegal");
        const CellPos a = cellOf(i), b = cellOf(j);
        // The range check has to come before cellOf and this search. Up to here the board is
        // untouched, so a refused move changes nothing.
        if (!board_.findPath(a, b, nullptr)) return games::ApplyResult::refused("illegal");
        board_.set(a, -1);
        board_.set(b, -1);
        ++removed_;
        // Both cells must be empty before the next pair is looked for. The tests run left to
        // right, so a reshuffle is tried when tiles remain and none can be joined, and a cleared
        // board does not count as lost.
        if (board_.tilesLeft() > 0 && !board_.hasMove() && !board_.reshuffle(rng_, 80)) lost_ = true;
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        CellPos a, b;
        if (!board_.findMove(&a, &b, nullptr)) return games::Move::pass();
        return games::sortedMove(games::Move::of(kRemoveMove, {indexOf(a), indexOf(b)}));
    }

    games::Outcome outcome() const override { return games::soloOutcome(removed_, board_.tilesLeft() == 0); }

    std::string invariant() const override {
        if (static_cast<int>(board_.cells.size()) != board_.cols * board_.rows) return "cell count";
        std::map<int, int> perKey;
        const int size = static_cast<int>(faceCatalog().faces.size());
        for (const int face : board_.cells) {
            if (face < -1 || face >= size) return "face " + std::to_string(face) + " outside the catalogue";
            // Counted by match key, not by face, because different faces may pair: one 春 and one 夏
            // make an even two under huaSeason.
            if (face >= 0) ++perKey[matchIdAt(face)];
        }
        for (const auto& [key, count] : perKey)
            if (count % 2) return "match key " + std::to_string(key) + " left an odd number of times";
        // A removal takes two tiles: from 60 at the start, 4 removals must leave 52.
        if (board_.tilesLeft() + 2 * removed_ != startTiles_) return "tiles lost or doubled";
        return {};
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "stage", stage_);
        games::appendValue(out, "style", style_);
        games::appendValue(out, "grid", board_.cols * 1000 + board_.rows);
        games::appendList(out, "cells", board_.cells);
        games::appendValue(out, "removed", removed_);
        games::appendValue(out, "lost", lost_ ? 1 : 0);
        games::appendValue(out, "draws", static_cast<long long>(rng_.count()));
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        const int n = static_cast<int>(board_.cells.size());
        for (int k = 0; k < 8; ++k) {
            // The remainder lies in 0 to n + 1, so i runs from -1 to n and can fall one step
            // outside the board at either end. The first probe names the same cell twice.
            const int i = static_cast<int>(games::probeNext(salt) % static_cast<std::uint32_t>(n + 2)) - 1;
            const int j = k == 0 ? i : static_cast<int>(games::probeNext(salt) % static_cast<std::uint32_t>(n + 2)) - 1;
            out.push_back(games::Move::of(kRemoveMove, {i, j}));
        }
        return out;
    }

private:
    // Inverse of indexOf: with 14 columns, index 17 is row 1, column 3, and 1 * 14 + 3 gives 17
    // again.
    CellPos cellOf(int index) const { return {index / board_.cols, index % board_.cols}; }
    int indexOf(const CellPos& p) const { return p.row * board_.cols + p.col; }

    core::CountedRng rng_;
    int stage_ = 0;
    int style_ = kMahjongStyle;
    Board board_;
    int startTiles_ = 0;
    int removed_ = 0;
    bool lost_ = false;
};

}  // namespace

std::unique_ptr<games::EngineState> newLianLianKanEngine(std::uint32_t seed, const games::EngineOptions& options) {
    return std::make_unique<LianLianKanEngine>(seed, options);
}

}  // namespace lianliankan
