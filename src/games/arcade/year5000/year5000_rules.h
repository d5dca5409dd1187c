#pragma once
// Year5000: a 4x4 slide-and-merge board whose tiles are the dynasties from
// 夏 (1) to 清 (2048). Plain records and free functions; no drawing, no sound.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace year5000 {

inline constexpr int kMaxValue = 2048;

struct Board {
    std::array<int, 16> cells{};  // row-major, row 0 at the top; 0 empty
    int score = 0;
    int moves = 0;
    bool reached = false;  // a 2048 tile has appeared
    bool over = false;     // no move can change the board any more
    std::uint32_t rngState = 0;
};

struct MoveResult {
    bool moved = false;
    int gained = 0;
    int merges = 0;
    bool reachedNow = false;
    bool over = false;
};

// Directions.
enum Direction : int { Up = 0, Right = 1, Down = 2, Left = 3 };

// A fresh board with two tiles; seed 0 plays as 0x9e3779b9.
Board newBoard(std::uint32_t seed);
// Puts a 1 (nine times in ten) or a 2 on a random empty cell; -1 when full.
int spawnTile(Board& board);
// One move; a move that changes nothing spawns nothing.
MoveResult slide(Board& board, int direction);
bool canMove(const Board& board);
int maxTile(const Board& board);
// log2 of a positive power of two, else -1.
int tileLevel(int value);
// The dynasty of one of the twelve tile values, else "".
std::string eraName(int value);
// The pieces between separators, empty ones included; at least one.
std::vector<std::string> splitText(const std::string& text, char separator);

}  // namespace year5000
