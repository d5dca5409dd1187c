#pragma once
// What the sliding-block puzzles (Huarong road, parking) share: a board is a
// grid of piece ids, 0 for an empty cell; a piece stands on its rectangle and
// slides one cell at a time in one of four directions (0 up, 1 down, 2 left,
// 3 right). Each game keeps its own board size, pieces and goal.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/numbers.h"

namespace puzzles {

inline constexpr int kUp = 0;
inline constexpr int kDown = 1;
inline constexpr int kLeft = 2;
inline constexpr int kRight = 3;

// Why loading stopped: `key` names the check that failed (an i18n key), `text`
// is the message shown to the player.
struct LoadError {
    std::string key;
    std::string text;
};

// A kind of piece as a pieces document defines it (see readSizedDefs); a
// game derives its own to add fields.
struct SizedDef {
    int id = 0;
    std::string name;  // as written: a person's name, an i18n key or a literal text
    int width = 0;
    int height = 0;
    std::string color;  // "#rrggbb" as written; the screen parses it
};

inline void fail(LoadError* error, const char* key, std::string text) {
    if (error) *error = LoadError{key, std::move(text)};
}

// A pieces or layouts document that is no object or is empty: the message
// names the game (`titleKey`) and the file. Always false.
bool failNotObject(LoadError* error, const char* titleKey, const std::string& path);

// A refusal of what the data file `file` holds names that file first, by its
// name ("nianxing_layouts.json：…"), unless it names the file already or is
// a data-file fault, which names its own file.
void nameFileFirst(LoadError* error, const char* file);

// The texts of a pieces document within their bounds: in every object
// member, each of `fields` (a name and its most characters) that is present.
// False, with the fault in `error`, at the first one that is not.
bool boundedPieceTexts(const nlohmann::json& doc, const char* file,
                       std::initializer_list<std::pair<const char*, int>> fields, LoadError* error);

template <class Board>
int gridRows(const Board& board) {
    return static_cast<int>(board.size());
}

template <class Board>
int gridCols(const Board& board) {
    return static_cast<int>(board[0].size());
}

// Whether the strip of cells next to the rectangle at (row, col) of
// `width` x `height` in `direction` lies on the board and is empty.
template <class Board>
bool sideFree(const Board& b, int row, int col, int width, int height, int direction) {
    switch (direction) {
        case kUp:
            if (row <= 0) return false;
            for (int c = col; c < col + width; ++c)
                if (b[row - 1][c] != 0) return false;
            return true;
        case kDown:
            if (row + height >= gridRows(b)) return false;
            for (int c = col; c < col + width; ++c)
                if (b[row + height][c] != 0) return false;
            return true;
        case kLeft:
            if (col <= 0) return false;
            for (int r = row; r < row + height; ++r)
                if (b[r][col - 1] != 0) return false;
            return true;
        default:
            if (col + width >= gridCols(b)) return false;
            for (int r = row; r < row + height; ++r)
                if (b[r][col + width] != 0) return false;
            return true;
    }
}

// Whether `id` fills exactly the cells of the rectangle at (row, col) of
// `width` x `height`, which lies inside the board.
template <class Board>
bool standsOn(const Board& b, int id, int row, int col, int width, int height) {
    if (row < 0 || col < 0 || row + height > gridRows(b) || col + width > gridCols(b)) return false;
    for (int r = row; r < row + height; ++r)
        for (int c = col; c < col + width; ++c)
            if (b[r][c] != id) return false;
    return true;
}

// The direction from a piece to a cell next to one of its sides, or -1.
template <class Piece>
int directionToward(const Piece& p, int row, int col) {
    const bool inCols = col >= p.col && col < p.col + p.width;
    const bool inRows = row >= p.row && row < p.row + p.height;
    if (row == p.row - 1 && inCols) return kUp;
    if (row == p.row + p.height && inCols) return kDown;
    if (col == p.col - 1 && inRows) return kLeft;
    if (col == p.col + p.width && inRows) return kRight;
    return -1;
}

// The directions 0..3 that `can` allows, ascending.
template <class Can>
std::vector<int> directionsWhere(Can can) {
    std::vector<int> out;
    for (int d = 0; d < 4; ++d)
        if (can(d)) out.push_back(d);
    return out;
}

// Moves a piece (anything with id, row, col, width and height) one cell on
// its board; the caller has checked that it can.
template <class Board, class Piece>
void shiftPiece(Board& board, Piece& p, int direction) {
    const auto paint = [&](int value) {
        for (int r = p.row; r < p.row + p.height; ++r)
            for (int c = p.col; c < p.col + p.width; ++c) board[r][c] = value;
    };
    paint(0);
    p.row += direction == kUp ? -1 : direction == kDown ? 1 : 0;
    p.col += direction == kLeft ? -1 : direction == kRight ? 1 : 0;
    paint(p.id);
}

// A pad or arrow move while the focus is on the panel's `buttons` buttons
// (focusArea 1..buttons; 0 is the board): left goes back to the board, up
// and down step through the buttons. False, and nothing changes, while the
// focus is on the board.
inline bool stepPanelFocus(int& focusArea, int dx, int dy, int buttons) {
    if (focusArea == 0) return false;
    if (dx < 0)
        focusArea = 0;
    else if (dy != 0)
        focusArea = std::clamp(focusArea - 1 + dy, 0, buttons - 1) + 1;
    return true;
}

// An engine's invariant: "" when the board holds `cells` filled cells and
// every piece stands on its own rectangle inside it; else what is wrong, the
// piece called `noun`.
template <class Board, class Pieces>
std::string coverageFault(const Board& board, const Pieces& pieces, int cells, const char* noun) {
    int filled = 0;
    for (const auto& row : board)
        for (int id : row) filled += id != 0;
    if (filled != cells) return "cells " + std::to_string(filled) + " != " + std::to_string(cells);
    for (const auto& p : pieces) {
        const std::string name = std::string(noun) + " " + std::to_string(p.id);
        if (p.row < 0 || p.col < 0 || p.row + p.height > gridRows(board) || p.col + p.width > gridCols(board))
            return name + " off the board";
        if (!standsOn(board, p.id, p.row, p.col, p.width, p.height)) return name + " not on its cells";
    }
    return {};
}

// The messages of a faulty board: `prefix` is the i18n key of the title put
// before the layout's name; the others name the checks.
struct BoardFaults {
    const char* prefix;      // followed by the layout key
    const char* rowCount;    // prefix + key + this
    const char* colCount;    // a template of the key and the row
    const char* notInteger;  // a template of the key, the row and the column
    const char* negative;    // prefix + key + this
};

// Reads the "board" of a layout object: gridRows(out) rows of gridCols(out)
// non-negative integers (larger ones saturate). `out` is untouched on failure.
bool readBoardCells(const nlohmann::json& layout, const std::string& key, const BoardFaults& faults, int rows,
                    int cols, std::vector<int>& cells, LoadError* error);

template <class Board>
bool readBoard(const nlohmann::json& layout, const std::string& key, const BoardFaults& faults, Board& out,
               LoadError* error) {
    const int rows = static_cast<int>(out.size());
    const int cols = static_cast<int>(out[0].size());
    std::vector<int> cells;
    if (!readBoardCells(layout, key, faults, rows, cols, cells, error)) return false;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) out[r][c] = cells[static_cast<std::size_t>(r * cols + c)];
    return true;
}

// The piece definitions of a document, whatever fields a game adds: every
// object member with an id, width and height of at least 1; a later id
// replaces an earlier one. `extra` reads the game's own fields (after the
// name, so a wrongly typed one is reported in the order they are read).
template <class Defs, class Extra>
void readSizedDefs(const nlohmann::json& doc, Defs& defs, Extra extra) {
    defs.clear();
    if (!doc.is_object()) return;
    for (const auto& [member, value] : doc.items()) {
        (void)member;
        if (!value.is_object()) continue;
        typename Defs::mapped_type def;
        // Numbers through the saturating reader: 1e300 is INT_MAX, not undefined.
        const auto number = [&value](const char* key, int def) {
            const auto it = value.find(key);
            return it == value.end() ? def : core::jsonToInt(*it);
        };
        def.id = number("id", -1);
        def.name = value.value("name", std::string());
        extra(value, def);
        def.width = number("width", 0);
        def.height = number("height", 0);
        def.color = value.value("color", std::string());
        if (def.id < 1 || def.width < 1 || def.height < 1) continue;
        defs[def.id] = def;
    }
}

}  // namespace puzzles
