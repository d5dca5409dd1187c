#pragma once
// Huarong road: rectangular pieces slide one cell at a time on a board of five
// rows and four columns until Cao Cao, the 2x2 piece with id 1, stands on the
// two middle columns of the two bottom rows. Plain records and free
// functions; the screen reads the files and draws.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/puzzles/slide_grid.h"

namespace huarong {

inline constexpr int kRows = 5;
inline constexpr int kCols = 4;
inline constexpr int kGoalId = 1;

// The two data files, as a refusal names them.
inline constexpr const char* kPiecesFile = "huarongroad_pieces.json";
inline constexpr const char* kLayoutsFile = "huarongroad_layouts.json";

// Directions: 0 up, 1 down, 2 left, 3 right.
using puzzles::kUp, puzzles::kDown, puzzles::kLeft, puzzles::kRight;

using Board = std::array<std::array<int, kCols>, kRows>;  // piece id per cell, 0 empty

// Pieces of the pieces file: the name is a person's full name, surname first.
using PieceDef = puzzles::SizedDef;
using PieceDefs = std::map<int, PieceDef>;

struct Piece {
    int id = 0;
    int row = 0;
    int col = 0;
    int width = 0;
    int height = 0;
    std::string name;
    std::string color;
};

using puzzles::LoadError;

// Fills the table from a pieces document: every object member with an id,
// width and height of at least 1; a later id replaces an earlier one. A value
// of the wrong type throws std::runtime_error: the file's name, then the JSON
// library's type error.
void readPieceDefs(const nlohmann::json& doc, PieceDefs& defs);

// Layout ids of a layouts document: member names of 1 to 9 decimal digits,
// ascending.
std::vector<int> layoutIds(const nlohmann::json& doc);

// The layout played: the smallest id, or with `random` one drawn from a
// Mersenne Twister seeded with `seed`. `ids` is not empty.
int chooseLayout(const std::vector<int>& ids, bool random, std::uint32_t seed);

// Reads layout `id` (looked up under its decimal name without leading zeros)
// into name and board; nothing is stored on failure.
bool loadLayout(const nlohmann::json& doc, int id, std::string& name, Board& board, LoadError* error);

// Checks a board against the definitions and lists its pieces in ascending
// id order: every id defined, its cell count equal to its size, its cells
// forming its rectangle inside the board.
bool buildPieces(const PieceDefs& defs, const Board& board, std::vector<Piece>& pieces, LoadError* error);

// A loaded layout ready to play.
struct Setup {
    PieceDefs defs;
    int layoutId = 0;
    std::string layoutName;
    Board board{};
    std::vector<Piece> pieces;
};

// Everything the screen's loading does after reading the two files: the
// paths are those a refusal of a whole file names; one of what a file holds
// names the file. A value of the wrong JSON type raises the library's error
// as a std::runtime_error with the file's name before it.
bool setupFromDocuments(const nlohmann::json& piecesDoc, const std::string& piecesPath,
                        const nlohmann::json& layoutsDoc, const std::string& layoutsPath, bool random,
                        std::uint32_t seed, Setup& setup, LoadError* error);

// The playing position.
struct Position {
    Board board{};
    std::vector<Piece> pieces;  // ascending id; only row and col change
    int moves = 0;              // single-cell slides
};

Position startPosition(const Setup& setup);
bool solved(const Board& board);
bool canMove(const Position& pos, int index, int direction);
std::vector<int> legalDirections(const Position& pos, int index);
int pieceAt(const Position& pos, int row, int col);
// The direction from a piece to a cell next to it, or -1.
using puzzles::directionToward;
// Slides one cell; false (and nothing changes) when it cannot.
bool movePiece(Position& pos, int index, int direction);

// The fewest single-cell slides that solve the position (pieces of one shape
// count as alike), or -1 when it cannot be solved within `limit` positions.
// `explored` receives the number of positions seen.
int minimumSlides(const Position& pos, int limit = 200000, int* explored = nullptr);

// Selection, keyboard focus and buttons: everything the player's input does
// besides hit-testing pixels.
struct Controls {
    int selected = -1;
    int focusRow = 0;
    int focusCol = 0;
    int focusArea = 0;  // 0 board, 1 Reset, 2 Rules, 3 Quit
    bool rulesShown = false;
    bool resultShown = false;
    bool won = false;
    bool done = false;
};

// The game a screen drives: setup, position, controls and the sound hook.
struct Game {
    Setup setup;
    Position pos;
    Controls ui;
    std::function<void(const char*)> playSound;  // "softClick", "slide", "winSoft"
};

void reset(Game& game);
// Slide with its side effects: counter, selection cleared, focus follows,
// the solving slide shows the result.
bool slide(Game& game, int index, int direction);
void selectPiece(Game& game, int index);
// Confirm on whatever has the focus.
void activate(Game& game);
// A tap on board cell (row, col).
void tapCell(Game& game, int row, int col);
// A Move of the pad or the arrow keys.
void moveInput(Game& game, int dx, int dy);

}  // namespace huarong
