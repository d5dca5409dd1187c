/*
 * Adapts the Sokoban rules to the engine contract, so that a game can be listed, played, searched,
 * checked and printed as plain moves and text. A new engine starts from a level text, which is
 * parsed, turned by a seed-chosen number of quarter turns and made into a State. That State is the
 * one thing the engine holds of its own, and its tryMove and undo do the real work. Listing and
 * searching run on copies, while play changes the held State itself.
 */
#include "games/puzzles/sokoban/sokoban_engine.h"

#include <deque>
#include <set>

#include <nlohmann/json.hpp>

#include "games/engine_trial.h"
#include "games/puzzles/puzzle_engine_kit.h"

namespace sokoban {
namespace {

// Up, right, down, left. This order fixes the order of listed steps and which of several equally
// short solutions the search finds first.
constexpr int kSteps[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};

// Two boxes to bring home around a pillar.
const char* const kBuiltIn = "#######|#.  # #|#  $  #|# $.@ #|#     #|#######";

// Splits the text at each '|' into map rows; "ab|" gives "ab" and an empty last row. A text that
// parseLevel refuses is replaced by a one-push corridor, so the caller gets a playable level
// instead of an error.
Level levelOf(const std::string& variant) {
    const std::string text = variant.empty() ? kBuiltIn : variant;
    nlohmann::json rows = nlohmann::json::array();
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = text.find('|', from);
        rows.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    Level level;
    if (!parseLevel(nlohmann::json{{"map", rows}}, level)) {
        const bool ok = parseLevel(nlohmann::json{{"map", {"#####", "#@$.#", "#####"}}}, level);
        (void)ok;
    }
    return level;
}

// Holds only what a move can change, the keeper and the box cells; walls and goals stay fixed.
// Boxes have no identity, so two positions with boxes swapped share one key.
std::string positionKey(const State& s) {
    std::string out = std::to_string(s.playerRow) + "," + std::to_string(s.playerCol) + ":";
    for (std::uint8_t b : s.boxes) out += b ? '1' : '0';
    return out;
}

class SokobanEngine final : public games::LeavableEngine {
public:
    explicit SokobanEngine(State state) : LeavableEngine(kLeaveMove), state_(std::move(state)) {}

    std::unique_ptr<EngineState> clone() const override { return std::make_unique<SokobanEngine>(*this); }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> out;
        if (over()) return out;
        for (const auto& d : kSteps) {
            // Each direction is tried on a copy, so the rules for blocked steps live in tryMove
            // alone.
            State next = state_;
            if (next.tryMove(d[0], d[1]).moved) out.push_back(games::Move::of(kStepMove, {d[0], d[1]}));
        }
        if (!state_.history.empty()) out.push_back(games::Move::of(kUndoMove));
        out.push_back(games::Move::of(kLeaveMove));
        return out;
    }

    games::ApplyResult play(const games::Move& move) override {
        // unitStep has to guard this call, because tryMove takes other offsets too: {2, 0} would
        // carry the keeper over a cell.
        if (move.kind == kStepMove && move.values.size() == 2 && unitStep(move.values[0], move.values[1])) {
            if (!state_.tryMove(move.values[0], move.values[1]).moved) return games::ApplyResult::refused("blocked");
            return games::ApplyResult::accepted();
        }
        if (move.kind == kUndoMove && move.values.empty()) {
            if (!state_.undo()) return games::ApplyResult::refused("illegal");
            return games::ApplyResult::accepted();
        }
        return games::ApplyResult::refused("illegal");
    }

    // The first step of a shortest solution from here (breadth first over
    // keeper and boxes, capped); the first listed move when none is found.
    games::Move computerMove(int) const override {
        const std::vector<games::Move> legal = legalMoves();
        if (legal.empty()) return games::Move::pass();
        struct Node {
            State state;
            int first;
        };
        std::deque<Node> queue;
        // Positions are marked when queued, not when expanded, so none enters the queue twice.
        std::set<std::string> seen{positionKey(state_)};
        queue.push_back({state_, -1});
        constexpr std::size_t kCap = 20000;
        // The cap counts distinct positions seen and is tested once per expanded node, so the set
        // can end slightly above it.
        while (!queue.empty() && seen.size() < kCap) {
            Node node = std::move(queue.front());
            queue.pop_front();
            for (int d = 0; d < 4; ++d) {
                State next = node.state;
                const MoveResult r = next.tryMove(kSteps[d][0], kSteps[d][1]);
                if (!r.moved) continue;
                // Nodes carry only the index of the opening step. The root has -1, so its children
                // take their own direction and later nodes inherit it.
                const int first = node.first < 0 ? d : node.first;
                // Nodes leave the queue in order of step count, so the first solved position lies
                // on a shortest path, counted in steps, not pushes.
                if (r.solved) return games::Move::of(kStepMove, {kSteps[first][0], kSteps[first][1]});
                // The search never undoes, and without this every queued node would carry a copy
                // of its whole path.
                next.history.clear();
                if (seen.insert(positionKey(next)).second) queue.push_back({std::move(next), first});
            }
        }
        return legal.front();
    }

    games::Outcome outcome() const override { return games::soloOutcome(state_.solved ? 1 : 0, state_.solved); }

    std::string invariant() const override {
        const std::size_t cells = static_cast<std::size_t>(state_.width) * static_cast<std::size_t>(state_.height);
        // Sizes come first because the loop below indexes both grids up to cells; inside is
        // likewise asked before the keeper's index is used.
        if (state_.boxes.size() != cells || state_.walls.size() != cells) return "grid size";
        int boxes = 0;
        for (std::size_t i = 0; i < cells; ++i) {
            boxes += state_.boxes[i];
            if (state_.boxes[i] && state_.walls[i]) return "box in a wall";
        }
        if (boxes != state_.boxCount) return "box count " + std::to_string(boxes);
        if (!state_.inside(state_.playerRow, state_.playerCol)) return "keeper off the grid";
        const auto p = static_cast<std::size_t>(state_.index(state_.playerRow, state_.playerCol));
        if (state_.walls[p] || state_.boxes[p]) return "keeper on a wall or box";
        if (state_.moves != static_cast<int>(state_.history.size())) return "moves and history differ";
        if (state_.pushes > state_.moves) return "more pushes than moves";
        if (state_.solved != state_.isSolved()) return "solved flag";
        return {};
    }

    std::string text() const override {
        std::string out = positionKey(state_) + ";";
        games::appendValue(out, "moves", state_.moves);
        games::appendValue(out, "pushes", state_.pushes);
        games::appendValue(out, "solved", state_.solved);
        games::appendValue(out, "left", left());
        std::vector<int> hist;
        for (const Step& s : state_.history) {
            hist.push_back(s.dRow);
            hist.push_back(s.dCol);
            // boxRow is -1 for a step without a push, so a walk left prints as 0, -1, -1 and a
            // push left ends in the box's old row.
            hist.push_back(s.boxRow);
        }
        games::appendList(out, "history", hist);
        return out;
    }

    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        return puzzles::probeDraws(salt, [](std::uint32_t r) {
            const int kind = static_cast<int>(r % 4);
            // Half of the draws take both offsets from -1 to 1, which includes diagonals and {0,
            // 0}. For r = 32 the offsets are 2 - 1 and 0 - 1, giving {1, -1}, which play refuses
            // as illegal. The last kind reaches two rows up or down.
            if (kind <= 1)
                return games::Move::of(kStepMove,
                                       {static_cast<int>((r >> 4) % 3) - 1, static_cast<int>((r >> 8) % 3) - 1});
            if (kind == 2) return games::Move::of(kUndoMove);
            return games::Move::of(kStepMove, {static_cast<int>((r >> 4) % 5) - 2, 0});
        });
    }

private:
    bool finished() const override { return state_.solved; }
    // Exactly one offset is non-zero, which rules out both standing still and diagonals.
    static bool unitStep(int dr, int dc) { return (dr == 0) != (dc == 0) && dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1; }

    State state_;
};

}  // namespace

std::unique_ptr<games::EngineState> sokobanEngineFrom(const State& state) {
    return std::make_unique<SokobanEngine>(state);
}

std::unique_ptr<games::EngineState> newSokobanEngine(std::uint32_t seed, const games::EngineOptions& options) {
    const Level level = levelOf(options.variant);
    const std::vector<int> turns = allowedTurns(level);
    // allowedTurns never returns an empty list, so the modulo is defined. The built-in room, 7
    // wide and 6 high, allows {0, 2}; seed 5 gives 5 % 2 = 1, a half turn.
    const int turn = turns[seed % turns.size()];
    return sokobanEngineFrom(startState(orientLevel(level, turn)));
}

}  // namespace sokoban
