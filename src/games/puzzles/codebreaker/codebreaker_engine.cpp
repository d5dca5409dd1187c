/*
 * Wraps a CodeBreaker round as a game engine that is driven by moves and can report its legality,
 * outcome and consistency. newCodeBreakerEngine picks a tier and option set and starts a round,
 * while codeBreakerEngineFrom takes over a given one; both end in CodeBreakerEngine. That class
 * supplies the rules-specific hooks to its TrialEngine base, and its moves run through the same
 * option, slot, action and toggle functions for every player. The position text serves both as the
 * printed state and as the key that tells positions apart.
 */
#include "games/puzzles/codebreaker/codebreaker_engine.h"

#include <algorithm>
#include <set>

#include "games/engine_trial.h"

namespace codebreaker {
namespace {

// The shipped data when it reads, else a small built-in set of the same shape.
const Data& engineData() {
    // The lambda runs once, on the first call, and every later call returns the same constant
    // object, so references to it stay valid.
    static const Data data = [] {
        Data d;
        if (loadData(d, nullptr)) return d;
        // A failed load may have filled some fields already, so everything is reset before the
        // built-in values go in.
        d = Data{};
        d.colorOptions = {"红", "蓝", "绿", "黄", "紫", "橙", "粉"};
        d.numberOptions = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        d.chinesePools = {{"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"}};
        d.colorMap = {"red", "blue", "green", "yellow", "purple", "orange", "pink"};
        d.difficulties = {{1, 4, 10, "1"}};
        return d;
    }();
    return data;
}

// The position: everything but the message, the flash, the focus and sounds.
std::string positionText(const Game& g) {
    // Two games with equal text count as the same position, so any new field that affects play
    // must be added here. The count of random draws is included because games that look alike but
    // have drawn differently can continue differently.
    std::string out;
    games::appendList(out, "cfg", {g.optionSet, g.poolIndex, g.difficultyIndex, g.codeLength, g.maxAttempts, g.novice});
    games::appendList(out, "secret", g.secret);
    games::appendList(out, "guess", g.guess);
    games::appendList(out, "locked", g.locked);
    for (const GuessRecord& r : g.history) {
        games::appendList(out, "h", r.guess);
        games::appendList(out, "m", r.marks);
    }
    games::appendList(out, "play", {g.attempts, g.gameOver, g.won, g.activeSlot});
    games::appendValue(out, "draws", static_cast<long long>(g.rng.count()));
    return out;
}

class CodeBreakerEngine final : public games::TrialEngine<CodeBreakerEngine, Game> {
public:
    // Sounds still queued in the game handed over are dropped, so the engine starts with none
    // pending.
    explicit CodeBreakerEngine(Game game) : TrialEngine(std::move(game), "shape") { game_.sounds.clear(); }

    bool over() const override { return game_.gameOver; }

    // Plays with the code in view: fills the active slot with its option,
    // or with the first free one when that option stands elsewhere in the
    // row, and submits a full row. Every guess spends an attempt, so a round
    // ends however the other moves stir the row.
    games::Move computerMove(int) const override {
        const std::vector<games::Move> legal = legalMoves();
        if (legal.empty()) return games::Move::pass();
        const auto take = [&](const games::Move& m) { return std::find(legal.begin(), legal.end(), m) != legal.end(); };
        const games::Move submit = games::Move::of(kMoveAction, {kSubmit});
        if (take(submit)) return submit;
        int a = game_.activeSlot;
        // The active slot may be unset or locked. In that case the first empty slot is used
        // instead, and a stays -1 if the row has none.
        if (a < 0 || a >= game_.codeLength || game_.locked[static_cast<std::size_t>(a)] >= 0) {
            a = -1;
            for (int i = 0; i < game_.codeLength && a < 0; ++i)
                if (game_.guess[static_cast<std::size_t>(i)] < 0) a = i;
        }
        if (a >= 0) {
            const games::Move right = games::Move::of(kMoveChoose, {game_.secret[static_cast<std::size_t>(a)]});
            if (take(right)) return right;
            for (const games::Move& m : legal)
                if (m.kind == kMoveChoose) return m;
        }
        return legal.front();
    }

    games::Outcome outcome() const override { return games::soloOutcome(game_.won ? 1 : 0, game_.won); }

    // Returns an empty string when the round is consistent, else the first rule found broken.
    std::string invariant() const override {
        const Game& g = game_;
        const auto n = static_cast<std::size_t>(g.codeLength);
        const int count = static_cast<int>(activeOptions(g).size());
        // Has to come first: the loop below indexes all three rows up to n and relies on their
        // lengths.
        if (g.secret.size() != n || g.guess.size() != n || g.locked.size() != n) return "row of the wrong length";
        if (static_cast<int>(std::set<int>(g.secret.begin(), g.secret.end()).size()) != g.codeLength)
            return "code repeats an option";
        std::set<int> seen;
        for (std::size_t i = 0; i < n; ++i) {
            if (g.secret[i] < 0 || g.secret[i] >= count) return "code option out of range";
            if (g.guess[i] < -1 || g.guess[i] >= count) return "guess option out of range";
            // Empty slots hold -1 and may repeat, so only real options are entered in the set; a
            // failed insert means a duplicate.
            if (g.guess[i] >= 0 && !seen.insert(g.guess[i]).second) return "guess repeats an option";
            // Locks may exist only in novice mode, and each must hold the secret's own option for
            // that slot.
            if (g.locked[i] >= 0 && (!g.novice || g.locked[i] != g.secret[i])) return "lock on a wrong option";
        }
        if (g.attempts != static_cast<int>(g.history.size())) return "attempts and history differ";
        if (g.attempts > g.maxAttempts) return "more guesses than allowed";
        for (const GuessRecord& r : g.history)
            if (r.exact + r.partial > g.codeLength || r.marks.size() != n) return "marks do not add up";
        if (g.won && !g.gameOver) return "won before the end";
        if (g.gameOver && !g.won && g.attempts != g.maxAttempts) return "lost with guesses left";
        return {};
    }

    std::string text() const override { return positionText(game_); }

    // Deliberately mixes in moves that should be refused. The random values run from -2 to 13, so
    // they fall on both sides of the valid ranges, and kNewRound is an action that shapeOk does
    // not admit.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out{games::Move::of(kMoveAction, {kSubmit}), games::Move::of(kMoveAction, {kClearRow}),
                                     games::Move::of(kMoveAction, {kNewRound}), games::Move::of(kMoveToggle),
                                     games::Move::pass()};
        for (int k = 0; k < 6; ++k) {
            const int kind = static_cast<int>(games::probeNext(salt) % 2);
            out.push_back(games::Move::of(kind, {static_cast<int>(games::probeNext(salt) % 16) - 2}));
        }
        return out;
    }

private:
    friend TrialEngine;

    // Guards play(), which reads values[0] without checking: a move needing a value must carry
    // exactly one, and a toggle none.
    static bool shapeOk(const games::Move& m) {
        if (m.kind == kMoveChoose || m.kind == kMoveSlot) return m.values.size() == 1;
        if (m.kind == kMoveAction) return m.values.size() == 1 && (m.values[0] == kSubmit || m.values[0] == kClearRow);
        return m.kind == kMoveToggle && m.values.empty();
    }

    // Works on the game passed in, not on game_, so a move can be applied to a copy. The default
    // branch is the toggle, the one kind left after shapeOk.
    static void play(Game& g, const games::Move& m) {
        switch (m.kind) {
            case kMoveChoose: chooseOption(g, m.values[0]); break;
            case kMoveSlot: selectSlot(g, m.values[0]); break;
            case kMoveAction: pressAction(g, m.values[0]); break;
            default: toggleNovice(g); break;
        }
    }

    static std::string positionKey(const Game& g) { return positionText(g); }

    // Lists every well-formed move without judging whether it is allowed now; full rows, locks and
    // the end of the round are not considered here.
    std::vector<games::Move> candidates() const {
        std::vector<games::Move> out;
        for (int i = 0; i < static_cast<int>(activeOptions(game_).size()); ++i) out.push_back(games::Move::of(kMoveChoose, {i}));
        for (int s = 0; s < game_.codeLength; ++s) out.push_back(games::Move::of(kMoveSlot, {s}));
        out.push_back(games::Move::of(kMoveAction, {kSubmit}));
        out.push_back(games::Move::of(kMoveAction, {kClearRow}));
        out.push_back(games::Move::of(kMoveToggle));
        return out;
    }
};

}  // namespace

// The game is copied into the engine, so moves played there do not touch the caller's round.
std::unique_ptr<games::EngineState> codeBreakerEngineFrom(const Game& game) {
    return std::make_unique<CodeBreakerEngine>(game);
}

std::unique_ptr<games::EngineState> newCodeBreakerEngine(std::uint32_t seed, const games::EngineOptions& options) {
    const Data& data = engineData();
    // The level is limited to the existing tiers, of which there must be at least one. The loop
    // then steps down until the code fits the shortest option list, since a code never repeats an
    // option. With code lengths 4, 6 and 8 and a shortest list of 7, level 3 becomes tier 2.
    int tier = std::clamp(options.level, 1, static_cast<int>(data.difficulties.size()));
    while (tier > 1 && data.difficulties[static_cast<std::size_t>(tier - 1)].codeLength > smallestOptionList(data)) --tier;
    // Any variant other than "number" or "chinese" falls back to the colour set instead of
    // failing.
    const int set = options.variant == "number" ? kNumberSet : options.variant == "chinese" ? kChineseSet : kColourSet;
    return codeBreakerEngineFrom(newGame(data, seed, tier, true, set));
}

}  // namespace codebreaker
