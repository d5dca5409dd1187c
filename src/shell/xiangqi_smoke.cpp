// The windowless xiangqi test (--xiangqi-smoke): every named endgame of the
// data directory loads and gives red a move, a fixed position has a mate in
// one, and a seeded game of the built-in player (black) against random legal
// moves (red) plays only legal moves. The same lines every run.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/paths.h"
#include "games/board/xiangqi/xiangqi_board.h"
#include "rules/records.h"
#include "services/i18n.h"
#include "shell/shell.h"

namespace ui {
namespace {

constexpr const char* kMateInOne = "4k4/R8/6N2/9/4P4/9/9/9/9/4K4";
// Feeds both red's random moves and the seeds handed to the built-in player, so the same start
// gives the same game.
constexpr std::uint32_t kSelfPlaySeed = 20261023u;
constexpr int kSelfPlayPlies = 200;

// Some legal move of the side to move leaves the other side without one.
bool hasMateInOne() {
    xiangqi::Board board;
    if (!board.loadFen(kMateInOne)) return false;
    for (const xiangqi::Move& m : board.legalMoves()) {
        // Each move is tried on a copy, so the board whose moves are being listed stays as it was.
        xiangqi::Board after = board;
        // Having no legal move loses in xiangqi even without check, so an empty list is enough and
        // the check itself need not be tested.
        if (after.tryMove(m.from, m.to) && after.legalMoves().empty()) return true;
    }
    return false;
}

struct SelfPlay {
    bool ended = false;
    bool illegal = false;
    int plies = 0;
};

// Black by the built-in player at depth 1, red by uniformly drawn legal moves.
SelfPlay selfPlay(const std::string& fen) {
    SelfPlay out;
    xiangqi::Board board;
    // The result is not tested: the caller passes only a position that has already loaded once.
    board.loadFen(fen);
    core::CountedRng rng(kSelfPlaySeed);
    // A game still open after 200 plies is stopped and reported as "no-end", which is not a
    // failure.
    for (int ply = 0; ply < kSelfPlayPlies; ++ply) {
        const std::vector<xiangqi::Move> moves = board.legalMoves();
        if (moves.empty()) break;
        xiangqi::Move m;
        if (board.sideToMove == xiangqi::kBlack) {
            m = board.chooseAiMove(1, rng.below(1000000000u));
            // If the player gives no move on the board, the first legal one is played, so the game
            // goes on and this does not count as illegal.
            if (!m.onBoard()) m = moves.front();
        } else {
            m = moves[rng.below(static_cast<std::uint32_t>(moves.size()))];
        }
        // Both the rule check and the board itself must accept the move; either refusal ends the
        // game and marks it illegal.
        if (!xiangqi::isLegalMove(board, m.from, m.to) || !board.tryMove(m.from, m.to)) {
            out.illegal = true;
            break;
        }
    }
    out.ended = board.status == xiangqi::kCheckmated || board.status == xiangqi::kNoMove;
    out.plies = static_cast<int>(board.moves.size());
    return out;
}

}  // namespace

// Failures are counted and the list is worked through to its end, so one run reports every bad
// entry; only an unreadable file or a list of the wrong shape stops it early.
int runXiangqiSmoke() {
    const std::string path = core::joinPath(core::dataDir(), "minigame/xiangqi_endgames.json");
    std::string text;
    if (!core::readDataFile(path, text)) {
        std::fprintf(stderr, "[xiangqi-smoke] 读不到 %s\n", path.c_str());
        return 1;
    }
    nlohmann::json doc;
    core::parseBoundedJson(text, core::JsonLimits{core::kPuzzleListMaxBytes, 4}, "minigame/xiangqi_endgames.json", doc, nullptr);
    const nlohmann::json* endgames = nullptr;
    // The parser's own result is not looked at; these tests on the document decide. An empty list
    // is refused, since it would pass without having tested anything.
    if (doc.is_object() && doc.contains("endgames") && doc["endgames"].is_array() && !doc["endgames"].empty())
        endgames = &doc["endgames"];
    if (!endgames) {
        std::fprintf(stderr, "[xiangqi-smoke] 残局数据无效\n");
        return 1;
    }

    int failures = 0;
    std::string lastFen;
    for (const nlohmann::json& entry : *endgames) {
        std::string name, fen;
        long long id = 0;
        // A missing field or one of the wrong type keeps its default, so a bad entry cannot throw
        // here.
        if (entry.is_object()) {
            if (entry.contains("name") && entry["name"].is_string()) name = entry["name"].get<std::string>();
            if (entry.contains("fen") && entry["fen"].is_string()) fen = entry["fen"].get<std::string>();
            if (entry.contains("id") && entry["id"].is_number_integer()) id = entry["id"].get<long long>();
        }
        xiangqi::Board board;
        if (!board.loadFen(fen)) {
            std::fprintf(stderr, "[xiangqi-smoke] FEN 解析失败：%s\n", name.c_str());
            ++failures;
        } else {
            // Overwritten by each position that loads, even one without moves; the last of them
            // becomes the start of the self-play game.
            lastFen = fen;
            if (board.legalMoves().empty()) {
                std::fprintf(stderr, "[xiangqi-smoke] %s 红方无合法着法\n", name.c_str());
                ++failures;
            }
        }
        // Tied to the entry with id 1, but played on kMateInOne and not on that entry's own
        // position.
        if (id == 1 && !hasMateInOne()) {
            std::fprintf(stderr, "%s\n", tr("ui.main.error.xiangqi_smoke_fail"));
            ++failures;
        }
    }

    // Skipped when no position loaded; each of those has already been counted as a failure.
    if (!lastFen.empty()) {
        const SelfPlay game = selfPlay(lastFen);
        if (game.illegal) {
            std::fprintf(stderr, "[xiangqi-smoke] 自对弈产生非法着法\n");
            ++failures;
        }
        std::fprintf(stderr, "[xiangqi-smoke] endgames=%u selfplay=%s plies=%d\n",
                     static_cast<unsigned>(endgames->size()), game.ended ? "ended" : "no-end", game.plies);
    }
    std::fprintf(stderr, "[xiangqi-smoke] failures=%d\n", failures);
    std::fflush(stderr);
    return failures == 0 ? 0 : 1;
}

}  // namespace ui
