/*
 * Reads the two JSON documents into a checked Setup, plays the sliding moves on a copy of it, and
 * searches for the shortest solution. Loading runs in stages that stop at the first refusal:
 * definitions, choice of layout, board, then the pieces found on that board. In play a Position
 * holds the same facts twice, as a grid of ids and as a list of pieces, and movePiece changes both
 * together. Taps, confirms and direction moves all end in slide, which updates focus, selection,
 * result and sound. The search works on its own packed copy and leaves the game untouched.
 */
#include "games/puzzles/huarong/huarong_board.h"

#include <algorithm>
#include <deque>
#include <random>
#include <stdexcept>
#include <unordered_set>

#include "data/bounded_json.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace huarong {
namespace {

using puzzles::fail;

std::string layoutPrefix(const std::string& key) { return std::string(ui::tr("ui.huarong.title_layout")) + key; }

// The cap of nine digits keeps std::stoi in layoutIds within a 32-bit int, since 999999999 fits
// and a tenth digit might not.
bool isIdName(const std::string& name) {
    if (name.empty() || name.size() > 9) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The JSON library's type errors name no file: the file read goes first.
template <class Read>
auto namingFile(const char* file, Read read) {
    // Only the JSON library's exceptions are reworded; others pass through as they are. The result
    // type follows the callable, so the same wrapper serves a void read and one returning bool.
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string(file) + ui::tr("ui.common.punct.colon") + e.what());
    }
}

constexpr puzzles::BoardFaults kBoardFaults{
    "ui.huarong.title_layout", "ui.huarong.error.board_not_5_rows",
    "ui.huarong.tpl.title_layout_round_prefix_row_not_4_cols",
    "ui.huarong.tpl.title_layout_round_prefix_row_col_column_not_int", "ui.huarong.error.negative_piece_id"};

}  // namespace

void readPieceDefs(const nlohmann::json& doc, PieceDefs& defs) {
    namingFile(kPiecesFile, [&] { puzzles::readSizedDefs(doc, defs, [](const nlohmann::json&, PieceDef&) {}); });
}

std::vector<int> layoutIds(const nlohmann::json& doc) {
    std::vector<int> ids;
    if (!doc.is_object()) return ids;
    for (const auto& [member, value] : doc.items()) {
        (void)value;
        if (isIdName(member)) ids.push_back(std::stoi(member));
    }
    // The JSON object yields its names in text order, where "10" comes before "2"; sorting the
    // numbers makes front() in chooseLayout the smallest id.
    std::sort(ids.begin(), ids.end());
    return ids;
}

int chooseLayout(const std::vector<int>& ids, bool random, std::uint32_t seed) {
    if (ids.empty()) return 0;
    if (!random) return ids.front();
    std::mt19937 gen(seed);
    // The engine's output is fixed by the C++ standard, so one seed with one id list picks the
    // same layout on every platform.
    return ids[gen() % ids.size()];
}

bool loadLayout(const nlohmann::json& doc, int id, std::string& name, Board& board, LoadError* error) {
    const std::string key = std::to_string(id);
    // The order of the tests matters: contains needs an object, and indexing a const document by a
    // missing key is undefined.
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_object()) {
        fail(error, "ui.parking.error.not_exist", layoutPrefix(key) + ui::tr("ui.parking.error.not_exist"));
        return false;
    }
    const nlohmann::json& layout = doc[key];
    // An absent name becomes the empty string and is refused below, but a name of another type
    // throws here, which is why setupFromDocuments calls this through namingFile.
    const std::string readName = layout.value("name", std::string());
    if (readName.empty()) {
        fail(error, "ui.huarong.error.missing_name", layoutPrefix(key) + ui::tr("ui.huarong.error.missing_name"));
        return false;
    }
    // The name stands on the panel's title line.
    core::JsonFields f(kLayoutsFile);
    core::JsonFields::Scope at(f, key);
    if (std::string checked; !f.text(layout, "name", 24, checked)) {
        fail(error, "ui.data_file.error.too_long", ui::dataFaultText(f.fault()));
        return false;
    }
    // The board is read into a local so that a refusal halfway leaves the caller's name and board
    // as they were.
    Board read{};
    if (!puzzles::readBoard(layout, key, kBoardFaults, read, error)) return false;
    name = readName;
    board = read;
    return true;
}

// One id stands for one piece, so two pieces of equal size need two ids. The list is cleared first
// and may hold some pieces when the result is false; use it only after true.
bool buildPieces(const PieceDefs& defs, const Board& board, std::vector<Piece>& pieces, LoadError* error) {
    pieces.clear();
    struct Seen {
        int row = 0, col = 0, count = 0;
    };
    // The ordered map is what gives the pieces their ascending id order.
    std::map<int, Seen> seen;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const int id = board[r][c];
            if (id == 0) continue;
            // The scan goes row by row, so the first cell met is the top-left corner if the id
            // forms a rectangle; try_emplace keeps that cell on later meetings. An id on (0,1),
            // (0,2), (1,1) and (1,2) ends as row 0, column 1, count 4.
            auto [it, fresh] = seen.try_emplace(id, Seen{r, c, 0});
            (void)fresh;
            ++it->second.count;
        }
    for (const auto& [id, s] : seen) {
        const auto def = defs.find(id);
        if (def == defs.end()) {
            fail(error, "ui.huarong.error.undefined_piece_id",
                 std::string(ui::tr("ui.huarong.error.undefined_piece_id")) + std::to_string(id));
            return false;
        }
        const PieceDef& d = def->second;
        // A count equal to the area rules out a stray cell away from the rectangle: a 2x2 piece
        // with a fifth cell elsewhere is refused here, before its shape is looked at.
        if (s.count != d.width * d.height) {
            fail(error, "ui.huarong.tpl.piece_prefix_occupy_cell_with_size_mismatch_suffix",
                 ui::trFormat("ui.huarong.tpl.piece_prefix_occupy_cell_with_size_mismatch_suffix", d.name,
                              std::to_string(s.count), std::to_string(d.width), std::to_string(d.height)));
            return false;
        }
        if (!puzzles::standsOn(board, id, s.row, s.col, d.width, d.height)) {
            fail(error, "ui.huarong.tpl.piece_prefix_not_is_rect_of",
                 ui::trFormat("ui.huarong.tpl.piece_prefix_not_is_rect_of", d.name, std::to_string(d.width),
                              std::to_string(d.height)));
            return false;
        }
        pieces.push_back(Piece{id, s.row, s.col, d.width, d.height, d.name, d.color});
    }
    return true;
}

// The setup is filled as the stages pass, so after a false result or an exception it may be partly
// written and is not fit to play.
bool setupFromDocuments(const nlohmann::json& piecesDoc, const std::string& piecesPath,
                        const nlohmann::json& layoutsDoc, const std::string& layoutsPath, bool random,
                        std::uint32_t seed, Setup& setup, LoadError* error) {
    const auto notObject = [&](const std::string& path) {
        return puzzles::failNotObject(error, "ui.huarong.title_colon", path);
    };
    if (!piecesDoc.is_object() || piecesDoc.empty()) return notObject(piecesPath);
    // A name stands on its piece: longer than a tile shows is no name.
    if (!puzzles::boundedPieceTexts(piecesDoc, kPiecesFile, {{"name", 16}, {"color", 16}}, error)) return false;
    readPieceDefs(piecesDoc, setup.defs);
    if (!setup.defs.count(kGoalId)) {
        fail(error, "ui.huarong.error.missing_caocao", ui::tr("ui.huarong.error.missing_caocao"));
        return false;
    }
    if (!layoutsDoc.is_object() || layoutsDoc.empty()) return notObject(layoutsPath);
    const std::vector<int> ids = layoutIds(layoutsDoc);
    if (ids.empty()) {
        fail(error, "ui.parking.error.no_layout_id",
             std::string(ui::tr("ui.huarong.title_colon")) + layoutsPath + ui::tr("ui.parking.error.no_layout_id"));
        return false;
    }
    setup.layoutId = chooseLayout(ids, random, seed);
    // A refusal of the chosen layout names the file it is in, not only the layout.
    const auto inLayouts = [&] {
        puzzles::nameFileFirst(error, kLayoutsFile);
        return false;
    };
    const auto readLayout = [&] {
        return loadLayout(layoutsDoc, setup.layoutId, setup.layoutName, setup.board, error);
    };
    if (!namingFile(kLayoutsFile, readLayout)) return inLayouts();
    if (!buildPieces(setup.defs, setup.board, setup.pieces, error)) return inLayouts();
    // The size is checked as well as the id because solved tests four cells and minimumSlides
    // takes the goal piece as 2x2.
    const bool hasGoal = std::any_of(setup.pieces.begin(), setup.pieces.end(), [](const Piece& p) {
        return p.id == kGoalId && p.width == 2 && p.height == 2;
    });
    // An empty board also has no goal piece, so this test must come first for its own message to
    // be given.
    if (setup.pieces.empty()) {
        fail(error, "ui.huarong.error.no_pieces", ui::tr("ui.huarong.error.no_pieces"));
        return inLayouts();
    }
    if (!hasGoal) {
        fail(error, "ui.huarong.error.no_caocao", ui::tr("ui.huarong.error.no_caocao"));
        return inLayouts();
    }
    return true;
}

// Copies the board and pieces, so play never alters the setup and reset can start from it again.
Position startPosition(const Setup& setup) { return Position{setup.board, setup.pieces, 0}; }

bool solved(const Board& board) {
    return board[3][1] == kGoalId && board[3][2] == kGoalId && board[4][1] == kGoalId && board[4][2] == kGoalId;
}

// An index or direction out of range is simply not movable, so callers may pass -1.
bool canMove(const Position& pos, int index, int direction) {
    if (index < 0 || index >= static_cast<int>(pos.pieces.size()) || direction < 0 || direction > 3) return false;
    const Piece& p = pos.pieces[index];
    return puzzles::sideFree(pos.board, p.row, p.col, p.width, p.height, direction);
}

std::vector<int> legalDirections(const Position& pos, int index) {
    return puzzles::directionsWhere([&](int d) { return canMove(pos, index, d); });
}

// Returns an index into pos.pieces, not a piece id; -1 stands for an empty cell or one off the
// board.
int pieceAt(const Position& pos, int row, int col) {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) return -1;
    const int id = pos.board[row][col];
    if (id == 0) return -1;
    for (std::size_t i = 0; i < pos.pieces.size(); ++i)
        if (pos.pieces[i].id == id) return static_cast<int>(i);
    return -1;
}

bool movePiece(Position& pos, int index, int direction) {
    if (!canMove(pos, index, direction)) return false;
    // The grid and the piece's own row and column have to move together: pieceAt looks up the
    // grid, while canMove starts from the piece's corner.
    puzzles::shiftPiece(pos.board, pos.pieces[index], direction);
    ++pos.moves;
    return true;
}

// The search is breadth first: positions leave the queue in order of depth, so the first solving
// position reached has the fewest slides.
int minimumSlides(const Position& start, int limit, int* explored) {
    // A search over shapes: pieces of one size are alike for the rules, so
    // two soldiers swapped are one position. A position is its 20 cells of
    // three bits each: 0 empty, 1 Cao Cao, 2..7 the other sizes.
    using Key = std::uint64_t;
    std::vector<std::pair<int, int>> sizes;  // width, height of each shape code 2..7
    const auto codeOf = [&](const Piece& p) {
        // The goal piece is known by id, so another 2x2 piece gets a code of its own and cannot
        // pass for it.
        if (p.id == kGoalId) return 1;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            if (sizes[i] == std::make_pair(p.width, p.height)) return static_cast<int>(i) + 2;
        sizes.emplace_back(p.width, p.height);
        // Codes follow first appearance: the first size added makes the list one long and gets 2,
        // the next gets 3. sizeOf undoes this with code - 2.
        return static_cast<int>(sizes.size()) + 1;
    };
    std::array<int, kRows * kCols> cells{};
    for (const Piece& p : start.pieces) {
        const int code = codeOf(p);
        for (int r = p.row; r < p.row + p.height; ++r)
            for (int c = p.col; c < p.col + p.width; ++c) cells[r * kCols + c] = code;
    }
    if (explored) *explored = 1;
    if (solved(start.board)) return 0;
    // Six sizes use up codes 2 to 7; a seventh would need 8, which does not fit in three bits, so
    // the search gives up before packing.
    if (sizes.size() > 6) return -1;
    // Cell n occupies bits 3n to 3n + 2, so row 1, column 1 is cell 5 at bits 15 to 17. The twenty
    // cells take 60 bits, which is why the mask in put must be a 64-bit Key.
    const auto at = [](Key k, int cell) { return static_cast<int>((k >> (3 * cell)) & 7u); };
    const auto put = [](Key k, int cell, int code) {
        return (k & ~(Key{7} << (3 * cell))) | (static_cast<Key>(code) << (3 * cell));
    };
    Key first = 0;
    for (int i = 0; i < kRows * kCols; ++i) first = put(first, i, cells[i]);
    const auto sizeOf = [&](int code) { return code == 1 ? std::make_pair(2, 2) : sizes[code - 2]; };
    std::unordered_set<Key> seen{first};
    std::deque<std::pair<Key, int>> queue{{first, 0}};
    static constexpr int kDr[4] = {-1, 1, 0, 0};
    static constexpr int kDc[4] = {0, 0, -1, 1};
    while (!queue.empty()) {
        // The entry is copied out, as pop_front would leave a reference dangling.
        const auto [key, depth] = queue.front();
        queue.pop_front();
        // Top-left cells of pieces: a piece's cells are its rectangle, so a
        // cell starts a piece when the cells above and left of it, within
        // its own size, do not continue it. Walk cells marking covered ones.
        std::array<bool, kRows * kCols> covered{};
        for (int cell = 0; cell < kRows * kCols; ++cell) {
            const int code = at(key, cell);
            // Marking covered cells separates touching pieces of one code. With two pieces 1 wide
            // and 2 high side by side at the top left, cell 0 covers 0 and 4, and cell 1 is still
            // uncovered and starts the second piece.
            if (code == 0 || covered[cell]) continue;
            const auto [w, h] = sizeOf(code);
            const int row = cell / kCols, col = cell % kCols;
            for (int r = row; r < row + h; ++r)
                for (int c = col; c < col + w; ++c) covered[r * kCols + c] = true;
            for (int d = 0; d < 4; ++d) {
                const int nr = row + kDr[d], nc = col + kDc[d];
                // The edges are tested before any cell is read, because column 4 of row 0 would
                // otherwise index cell 4, the start of row 1.
                if (nr < 0 || nc < 0 || nr + h > kRows || nc + w > kCols) continue;
                bool free = true;
                for (int r = nr; free && r < nr + h; ++r)
                    for (int c = nc; free && c < nc + w; ++c) {
                        // A piece longer than one cell along the move overlaps its old place, so
                        // its own cells count as free.
                        const bool own = r >= row && r < row + h && c >= col && c < col + w;
                        free = own || at(key, r * kCols + c) == 0;
                    }
                if (!free) continue;
                // The old rectangle is emptied completely before the new one is written; in the
                // other order, clearing would wipe the cells where the two overlap.
                Key next = key;
                for (int r = row; r < row + h; ++r)
                    for (int c = col; c < col + w; ++c) next = put(next, r * kCols + c, 0);
                for (int r = nr; r < nr + h; ++r)
                    for (int c = nc; c < nc + w; ++c) next = put(next, r * kCols + c, code);
                // Positions are marked when queued, not when taken out, so each is queued once and
                // at its smallest depth.
                if (!seen.insert(next).second) continue;
                if (explored) *explored = static_cast<int>(seen.size());
                // Only the piece just moved can have reached the exit, so its corner at row 3,
                // column 1 is enough. This stands before the limit test, so a solution found on
                // the last allowed position still counts.
                if (code == 1 && nr == 3 && nc == 1) return depth + 1;
                if (static_cast<int>(seen.size()) >= limit) return -1;
                queue.emplace_back(next, depth + 1);
            }
        }
    }
    return -1;
}

// Needs a loaded setup. The focus starts on the goal piece's top-left cell; focusArea and done are
// left alone, so a caller that wants the focus back on the board sets it.
void reset(Game& game) {
    game.pos = startPosition(game.setup);
    game.ui.selected = -1;
    game.ui.resultShown = game.ui.won = game.ui.rulesShown = false;
    game.ui.focusRow = game.ui.focusCol = 0;
    for (const Piece& p : game.pos.pieces)
        if (p.id == kGoalId) {
            game.ui.focusRow = p.row;
            game.ui.focusCol = p.col;
            break;
        }
}

bool slide(Game& game, int index, int direction) {
    if (!movePiece(game.pos, index, direction)) return false;
    // Read after the move, so row and column are already the new ones and the focus lands on the
    // piece's new corner.
    const Piece& p = game.pos.pieces[index];
    game.ui.selected = -1;
    game.ui.focusRow = p.row;
    game.ui.focusCol = p.col;
    game.ui.focusArea = 0;
    const bool done = solved(game.pos.board);
    if (done) game.ui.resultShown = game.ui.won = true;
    // One sound per slide, played after the state is set; the solving slide has its own instead of
    // the usual one. The hook may be unset, and calling an empty std::function would throw.
    if (game.playSound) game.playSound(done ? "winSoft" : "slide");
    return true;
}

void selectPiece(Game& game, int index) {
    if (index < 0 || index >= static_cast<int>(game.pos.pieces.size())) return;
    // Choosing the selected piece again drops the selection, without a sound.
    if (game.ui.selected == index) {
        game.ui.selected = -1;
        return;
    }
    game.ui.selected = index;
    if (game.playSound) game.playSound("softClick");
    const std::vector<int> dirs = legalDirections(game.pos, index);
    // With a single way to go the piece slides at once, and slide clears the selection just made.
    // With none or several it stays selected and waits for a direction or an empty cell.
    if (dirs.size() == 1) slide(game, index, dirs.front());
}

namespace {

// An empty cell chosen while a piece is selected: slide toward it when it is
// next to the piece and free that way, else drop the selection.
void slideToward(Game& game, int row, int col) {
    // Used directly as an index, so callers must first check that a piece is selected, as activate
    // and tapCell do.
    const int sel = game.ui.selected;
    const int d = directionToward(game.pos.pieces[sel], row, col);
    if (d >= 0 && canMove(game.pos, sel, d)) {
        slide(game, sel, d);
        return;
    }
    game.ui.selected = -1;
}

}  // namespace

void activate(Game& game) {
    switch (game.ui.focusArea) {
        case 0: {
            const int index = pieceAt(game.pos, game.ui.focusRow, game.ui.focusCol);
            if (index >= 0)
                selectPiece(game, index);
            else if (game.ui.selected >= 0)
                slideToward(game, game.ui.focusRow, game.ui.focusCol);
            break;
        }
        case 1:
            reset(game);
            // reset does not touch the focus area, so it is returned to the board here.
            game.ui.focusArea = 0;
            break;
        case 2:
            game.ui.rulesShown = true;
            break;
        case 3:
            game.ui.done = true;
            break;
        default:
            break;
    }
}

void tapCell(Game& game, int row, int col) {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) return;
    // The focus follows the tap even if nothing else comes of it; a slide then moves it on to the
    // piece's corner.
    game.ui.focusArea = 0;
    game.ui.focusRow = row;
    game.ui.focusCol = col;
    const int index = pieceAt(game.pos, row, col);
    if (index >= 0)
        selectPiece(game, index);
    else if (game.ui.selected >= 0)
        slideToward(game, row, col);
}

void moveInput(Game& game, int dx, int dy) {
    Controls& ui = game.ui;
    if (ui.focusArea == 0 && ui.selected >= 0) {
        // Horizontal wins when both axes are set. A zero move would come out as down, hence the
        // test before slide is called.
        const int d = dx < 0 ? kLeft : dx > 0 ? kRight : dy < 0 ? kUp : kDown;
        // If the selected piece cannot go that way, the input falls through and moves the focus
        // instead, with the piece still selected.
        if ((dx != 0 || dy != 0) && slide(game, ui.selected, d)) return;
    }
    if (dx == 0 && dy == 0) return;
    if (puzzles::stepPanelFocus(ui.focusArea, dx, dy, 3)) return;
    // Going right from the last column leaves the board for the first button. The clamps below
    // stop the focus at the other edges: column 0 with dx -1 stays at 0.
    if (dx >= 1 && ui.focusCol >= kCols - 1) {
        ui.focusArea = 1;
        return;
    }
    ui.focusCol = std::clamp(ui.focusCol + dx, 0, kCols - 1);
    ui.focusRow = std::clamp(ui.focusRow + dy, 0, kRows - 1);
}

}  // namespace huarong
