/*
 * Plays mancala with numbered seeds that move between pits and stores, side 0 being the player and
 * side 1 the computer. A move is first planned on a copy of the pits, then applied to the board in
 * steps: sowing, capture, choice of the next turn and, once a row is empty, collection of what is
 * left. The steps must run in that order, with one plan made from the board as it stood before the
 * move. playMove runs them all in one call.
 */
#include "games/board/mancala/mancala.h"

namespace mancala {

// Ids count up from 0 through side 0 and then side 1. Moves only pass them on, so each seed keeps
// its id for the whole game.
Board startBoard() {
    Board b;
    int id = 0;
    for (int s = 0; s < kSides; ++s)
        for (int p = 0; p < kPits; ++p)
            for (int k = 0; k < kSeedsPerPit; ++k) b.pits[s][p].push_back(id++);
    return b;
}

Game newGame() {
    Game g;
    g.board = startBoard();
    return g;
}

int pitCount(const Board& board, int side, int pit) {
    if (side < 0 || side >= kSides || pit < 0 || pit >= kPits) return 0;
    return static_cast<int>(board.pits[side][pit].size());
}

bool rowEmpty(const Board& board, int side) {
    for (int p = 0; p < kPits; ++p)
        if (!board.pits[side][p].empty()) return false;
    return true;
}

int storeCount(const Board& board, int side) { return static_cast<int>(board.stores[side].size()); }

bool isLegalMove(const Game& game, int side, int pit) {
    return !game.over && side == game.turn && pit >= 0 && pit < kPits && pitCount(game.board, side, pit) > 0;
}

// Works out where each seed goes without touching the board. Steps are appended and old flags are
// not reset, so pass a fresh plan. A bad side or pit, or an empty pit, adds no steps. Positions 0
// to 5 are pits and 6 is the store: four seeds from pit 2 reach pits 3, 4 and 5 and then the
// store, which earns an extra turn.
void planSowing(const Board& board, int side, int pit, SowPlan& plan) {
    if (side < 0 || side >= kSides || pit < 0 || pit >= kPits) return;
    auto pits = board.pits;
    const std::vector<int> seeds = pits[side][pit];
    pits[side][pit].clear();
    int cs = side;
    int pos = pit + 1;
    for (int seed : seeds) {
        if (pos <= 5) {
            plan.steps.push_back(SowStep{seed, false, cs, pos});
            pits[cs][pos].push_back(seed);
            ++pos;
        } else if (pos == 6 && cs == side) {
            plan.steps.push_back(SowStep{seed, true, side, -1});
            // Position 7 matches neither test above, so the next seed crosses to the other side's
            // pit 0.
            pos = 7;
        } else {
            // Also reached at position 6 on the opponent's side, whose store is passed over. Eight
            // seeds from pit 5 go to the own store, the six opposing pits and then the own pit 0.
            cs = 1 - cs;
            plan.steps.push_back(SowStep{seed, false, cs, 0});
            pits[cs][0].push_back(seed);
            pos = 1;
        }
    }
    if (plan.steps.empty()) return;
    const SowStep& last = plan.steps.back();
    if (last.toStore) {
        plan.extraTurn = true;
        return;
    }
    plan.extraTurn = false;
    const int p = last.pit;
    const int opposite = kPits - 1 - p;
    // A count of one in the copy means the pit was empty before the last seed fell. That includes
    // the starting pit: 13 seeds make a full lap and end there.
    if (last.side == side && pits[side][p].size() == 1 && !pits[1 - side][opposite].empty()) {
        plan.capture = true;
        plan.captureSide = side;
        plan.capturePit = p;
        plan.oppositePit = opposite;
        plan.capturedSeeds = pits[1 - side][opposite];
        plan.capturedSeeds.push_back(last.seed);
    }
}

// The starting pit is emptied before the steps are applied, because a lap of 13 or more seeds
// drops one back into it.
void finishSowing(Board& board, int side, int pit, const SowPlan& plan) {
    board.pits[side][pit].clear();
    for (const SowStep& st : plan.steps) {
        if (st.toStore)
            board.stores[st.side].push_back(st.seed);
        else
            board.pits[st.side][st.pit].push_back(st.seed);
    }
    if (plan.capture) {
        // From here until finishCapture the captured seeds are on neither pits nor stores, only in
        // the plan, so keep the plan until then.
        board.pits[plan.captureSide][plan.capturePit].clear();
        board.pits[1 - plan.captureSide][plan.oppositePit].clear();
    }
}

void finishCapture(Board& board, const SowPlan& plan) {
    if (!plan.capture) return;
    auto& store = board.stores[plan.captureSide];
    store.insert(store.end(), plan.capturedSeeds.begin(), plan.capturedSeeds.end());
}

// Sets the turn even when the answer is Collect. It reads the rows, so sowing must already be on
// the board.
After nextTurn(Game& game, int sowSide, bool extra) {
    game.turn = extra ? sowSide : 1 - sowSide;
    if (rowEmpty(game.board, 0) || rowEmpty(game.board, 1)) return After::Collect;
    return game.turn == 1 ? After::ComputerMoves : After::PlayerMoves;
}

// Gives the side that still has seeds, or -1 if neither has. With both rows filled it answers 0,
// so ask only after nextTurn returns Collect.
int collectSide(const Board& board) {
    const bool empty0 = rowEmpty(board, 0);
    const bool empty1 = rowEmpty(board, 1);
    if (empty0 && empty1) return -1;
    return empty0 ? 1 : 0;
}

std::vector<int> collectingSeeds(const Board& board, int side) {
    std::vector<int> out;
    if (side < 0 || side >= kSides) return out;
    for (int p = 0; p < kPits; ++p) out.insert(out.end(), board.pits[side][p].begin(), board.pits[side][p].end());
    return out;
}

void finishCollecting(Board& board, int side) {
    if (side < 0 || side >= kSides) return;
    const std::vector<int> seeds = collectingSeeds(board, side);
    board.stores[side].insert(board.stores[side].end(), seeds.begin(), seeds.end());
    for (auto& pit : board.pits[side]) pit.clear();
}

// Moves for whichever side has the turn. An illegal pit returns false and changes nothing.
bool playMove(Game& game, int pit) {
    const int side = game.turn;
    if (!isLegalMove(game, side, pit)) return false;
    SowPlan plan;
    planSowing(game.board, side, pit, plan);
    finishSowing(game.board, side, pit, plan);
    finishCapture(game.board, plan);
    if (nextTurn(game, side, plan.extraTurn && !plan.capture) == After::Collect) {
        finishCollecting(game.board, collectSide(game.board));
        game.over = true;
    }
    return true;
}

// Rates a pit without checking that the move is legal; an empty pit gets a score too.
double scorePit(const Board& board, int side, int b, double u) {
    const int c = pitCount(board, side, b);
    double score = 0.0;
    // A lap is 13 stops, so pit 2 with 4 or 17 seeds ends in the store.
    if ((b + c) % 13 == 6) score += 50.0;
    // The capture guess wraps at 12, a lap's pits without the store.
    const int d = (b + c) % 12;
    if (d < 6 && pitCount(board, side, d) == 0) {
        const int n = pitCount(board, 1 - side, kPits - 1 - d);
        // Two seeds in pit 1 point at pit 3; if that is empty and pit 2 opposite holds 4, this
        // adds 38. Above 10 seeds it outweighs the store bonus.
        if (n > 0) score += 30.0 + 2.0 * n;
    }
    score += 0.5 * c;
    score += 0.3 * (5 - b);
    // A u from 0 to 1 shifts the score by -1 to 1, enough to reorder pits that are nearly equal.
    score += 2.0 * u - 1.0;
    return score;
}

// Counts the stores alone, so seeds left in pits matter only after finishCollecting.
Result result(const Board& board) {
    const int player = storeCount(board, 0);
    const int computer = storeCount(board, 1);
    if (player > computer) return Result::PlayerWin;
    if (computer > player) return Result::ComputerWin;
    return Result::Draw;
}

}  // namespace mancala
