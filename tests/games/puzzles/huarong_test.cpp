/*
 * Checks the sliding-block game from loading to play. The loading tests build piece and layout
 * documents in memory, spoil one value or cell, and read the error key and text that
 * setupFromDocuments or loadLayout hands back. The input tests send taps, moves and confirms to a
 * freshly reset game and read its position, selection, focus and recorded sounds. Their steps
 * build on each other, since a slide changes which cells are empty for the next one. The last test
 * searches the shipped layouts and compares the fewest slides with a table.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/game_rules.h"
#include "data/paths.h"
#include "games/puzzles/huarong/huarong_board.h"
#include "games/puzzles/huarong/huarong_engine.h"
#include "services/i18n.h"
#include "support/scoped_language.h"

namespace huarong_test {

using huarong::Board;
using huarong::Game;
using huarong::LoadError;

// A failed read is recorded with EXPECT, because ASSERT needs a function that returns void; the
// caller then gets the document as the loader left it.
nlohmann::json shipped(const char* file) {
    nlohmann::json doc;
    std::string err;
    EXPECT_TRUE(core::loadJsonFile(core::joinPath(core::findDataDir(), file), doc, err)) << err;
    return doc;
}

// The fields are id, name, width, height and colour, so piece 1 is 2x2, piece 2 is 1 wide and 2
// high, and piece 3 is a single cell.
huarong::PieceDefs smallDefs() {
    huarong::PieceDefs defs;
    defs[1] = {1, "曹操", 2, 2, "#ff0000"};
    defs[2] = {2, "关羽", 1, 2, "#00ff00"};
    defs[3] = {3, "兵", 1, 1, "#888888"};
    return defs;
}

TEST(HuarongLoad, BuildPiecesReportsTheFirstFailingCheck) {
    struct Case {
        const char* what;
        Board board;
        huarong::PieceDefs defs;
        const char* key;  // "" when the build and the goal check pass
    };
    // Id 1 stays defined, but as 1x2. Its board fills two cells in just that shape, so the pieces
    // build and the lack of a 2x2 one is left to report.
    huarong::PieceDefs caoNarrow = smallDefs();
    caoNarrow[1] = {1, "曹操", 1, 2, ""};
    // A row written {0} is empty throughout, as the cells not listed are zero too. For a defined
    // id the cells are counted before the shape is looked at: id 2 needs 1x2 = 2 cells, so three
    // cells, or the one in the bottom right corner, give the size message, while two diagonal
    // cells pass the count and fail on shape.
    const std::vector<Case> cases{
        {"sound", Board{{{1, 1, 2, 0}, {1, 1, 2, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}, smallDefs(), ""},
        {"undefined id", Board{{{1, 1, 9, 0}, {1, 1, 0, 0}, {0}, {0}, {0}}}, smallDefs(),
         "ui.huarong.error.undefined_piece_id"},
        // Three cells: the size message, though the shape is wrong as well.
        {"three cells", Board{{{1, 1, 2, 0}, {1, 1, 2, 2}, {0}, {0}, {0}}}, smallDefs(),
         "ui.huarong.tpl.piece_prefix_occupy_cell_with_size_mismatch_suffix"},
        {"two cells, wrong shape", Board{{{1, 1, 2, 0}, {1, 1, 0, 2}, {0}, {0}, {0}}}, smallDefs(),
         "ui.huarong.tpl.piece_prefix_not_is_rect_of"},
        {"rectangle past the bottom", Board{{{1, 1, 0, 0}, {1, 1, 0, 0}, {0}, {0}, {0, 0, 0, 2}}}, smallDefs(),
         "ui.huarong.tpl.piece_prefix_occupy_cell_with_size_mismatch_suffix"},
        {"empty board", Board{}, smallDefs(), "ui.huarong.error.no_pieces"},
        {"cao cao defined 1x2", Board{{{1, 0, 0, 0}, {1, 0, 0, 0}, {0}, {0}, {0}}}, caoNarrow,
         "ui.huarong.error.no_caocao"},
    };
    for (const Case& c : cases) {
        // The definitions go through JSON so that a case takes the whole path of
        // setupFromDocuments, not buildPieces alone. The colour is left out, and the sound case
        // loads without it.
        nlohmann::json pieces = nlohmann::json::object();
        for (const auto& [id, d] : c.defs)
            pieces[std::to_string(id)] = {{"id", d.id}, {"name", d.name}, {"width", d.width}, {"height", d.height}};
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& row : c.board) rows.push_back(std::vector<int>(row.begin(), row.end()));
        const nlohmann::json layouts{{"1", {{"name", "x"}, {"board", rows}}}};
        huarong::Setup setup;
        LoadError error;
        const bool ok = huarong::setupFromDocuments(pieces, "p", layouts, "layouts.json", false, 1, setup, &error);
        EXPECT_EQ(ok, std::string(c.key).empty()) << c.what;
        EXPECT_EQ(error.key, c.key) << c.what << ": " << error.text;
        // A refusal of the layout names its file, not only the layout.
        if (!ok) {
            // rfind with position 0 can match only at the beginning, so 0 means that the text
            // starts with the file's name.
            EXPECT_EQ(error.text.rfind(huarong::kLayoutsFile, 0), 0u) << c.what << ": " << error.text;
        }
    }
    // A piece name or a layout name longer than it can show refuses the files.
    nlohmann::json pieces = nlohmann::json::object();
    for (const auto& [id, d] : smallDefs())
        pieces[std::to_string(id)] = {{"id", d.id}, {"name", d.name}, {"width", d.width}, {"height", d.height}};
    const nlohmann::json rows = {{1, 1, 2, 0}, {1, 1, 2, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const std::string huge(100000, 'x');
    huarong::Setup setup;
    LoadError error;
    // The long name goes into a copy, since the sound pieces are needed again below, where the
    // layout name alone is too long.
    nlohmann::json longPiece = pieces;
    longPiece["1"]["name"] = huge;
    EXPECT_FALSE(huarong::setupFromDocuments(longPiece, "p", {{"1", {{"name", "x"}, {"board", rows}}}}, "l", false, 1,
                                             setup, &error));
    // The place is given as the entry's key and its field. Both documents use the key 1, so the
    // same words are looked for in both refusals.
    EXPECT_NE(error.text.find("1.name"), std::string::npos) << error.text;
    EXPECT_FALSE(huarong::setupFromDocuments(pieces, "p", {{"1", {{"name", huge}, {"board", rows}}}}, "l", false, 1,
                                             setup, &error));
    EXPECT_NE(error.text.find("1.name"), std::string::npos) << error.text;
}

// Each refusal names the file that holds the fault, by its name as every
// data fault does: a piece the pieces file leaves out (its id below 1, its
// size 0) names that file though the layout that uses it is refused, and a
// value of the wrong type comes with its file's name before the library's
// words.
TEST(HuarongLoad, RefusalsNameTheFileThatHoldsTheFault) {
    nlohmann::json pieces = nlohmann::json::object();
    for (const auto& [id, d] : smallDefs())
        pieces[std::to_string(id)] = {{"id", d.id}, {"name", d.name}, {"width", d.width}, {"height", d.height}};
    const nlohmann::json layouts{
        {"1", {{"name", "x"}, {"board", {{1, 1, 2, 0}, {1, 1, 2, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}}}};
    struct Case {
        const char* what;
        bool inPieces;
        // A JSON pointer counts array entries from 0, so /1/board/2 is the third row of layout 1.
        const char* pointer;
        nlohmann::json value;
        const char* file;  // the file the refusal names
    };
    const Case cases[] = {
        {"cao cao's id 0", true, "/1/id", 0, huarong::kPiecesFile},
        {"a piece's id below 1", true, "/2/id", -1e300, huarong::kPiecesFile},
        {"a piece 0 wide", true, "/2/width", 0, huarong::kPiecesFile},
        {"a piece's id of the wrong type", true, "/2/id", "2", huarong::kPiecesFile},
        {"a piece's name of the wrong type", true, "/3/name", 3, huarong::kPiecesFile},
        {"a layout's name of the wrong type", false, "/1/name", 5, huarong::kLayoutsFile},
        {"a layout's row of three", false, "/1/board/2", {3, 0, 0}, huarong::kLayoutsFile},
        {"a layout's name too long", false, "/1/name", std::string(100, 'x'), huarong::kLayoutsFile},
    };
    // Both languages run because the colon after the file's name is itself a translated text.
    for (const char* language : {"en", "zh"}) {
        testutil::ScopedLanguage scoped(language);
        for (const Case& c : cases) {
            // Fresh copies for each case keep the damage to one value.
            nlohmann::json p = pieces, l = layouts;
            (c.inPieces ? p : l)[nlohmann::json::json_pointer(c.pointer)] = c.value;
            huarong::Setup setup;
            LoadError error;
            std::string said;
            // A refusal comes either as false with the error filled in or as an exception. The
            // library's own type_error derives from std::exception and not from
            // std::runtime_error, so the catch relies on the loader passing it on as a
            // runtime_error with the file's name in front.
            try {
                EXPECT_FALSE(huarong::setupFromDocuments(p, "/data/minigame/huarongroad_pieces.json", l,
                                                         "/data/minigame/huarongroad_layouts.json", false, 1, setup,
                                                         &error))
                    << c.what;
                said = error.text;
            } catch (const std::runtime_error& e) {
                said = e.what();
                EXPECT_EQ(said.rfind(c.file + std::string(ui::tr("ui.common.punct.colon")) + "[json.exception.type_error",
                                     0),
                          0u)
                    << c.what << ": " << said;
            }
            EXPECT_NE(said.find(c.file), std::string::npos) << language << " " << c.what << ": " << said;
            // The loader is given full paths, yet the message must show the bare file name without
            // its folder.
            EXPECT_EQ(said.find("minigame/"), std::string::npos) << language << " " << c.what << ": " << said;
        }
    }
}

TEST(HuarongLoad, LayoutsAreLookedUpByCanonicalName) {
    const nlohmann::json board = {{5, 1, 1, 7}, {5, 1, 1, 7}, {9, 2, 2, 11}, {9, 12, 13, 11}, {14, 0, 0, 15}};
    const nlohmann::json layouts{{"007", {{"name", "x"}, {"board", board}}}, {"layout1", 3}};
    // 007 is read as the number 7, while layout1 is no number and gives no id.
    EXPECT_EQ(huarong::layoutIds(layouts), std::vector<int>{7});
    std::string name;
    Board read{};
    LoadError error;
    // The lookup goes by the plain name 7, which is not the key 007, so an id that was listed
    // still cannot be loaded.
    EXPECT_FALSE(huarong::loadLayout(layouts, 7, name, read, &error));
    EXPECT_EQ(error.key, "ui.parking.error.not_exist");

    // Layout 2 has a second row of three cells. In layout 3 each row has four, so the width check
    // passes and the 1.5 at the end of the fifth row is reached.
    const nlohmann::json rows{{"2", {{"name", "x"}, {"board", {{0, 0, 0, 0}, {0, 0, 0}, {0}, {0}, {0}}}}},
                              {"3", {{"name", "x"}, {"board", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
                                                                {0, 0, 0, 0}, {0, 0, 0, 1.5}}}}}};
    EXPECT_FALSE(huarong::loadLayout(rows, 2, name, read, &error));
    EXPECT_EQ(error.key, "ui.huarong.tpl.title_layout_round_prefix_row_not_4_cols");
    EXPECT_FALSE(huarong::loadLayout(rows, 3, name, read, &error));
    EXPECT_EQ(error.key, "ui.huarong.tpl.title_layout_round_prefix_row_col_column_not_int");
    EXPECT_NE(error.text.find('5'), std::string::npos);
}

TEST(HuarongLoad, RandomChoiceFollowsTheSeed) {
    const std::vector<int> ids{1, 4, 9, 12, 30};
    // Without the random switch the first id is taken and the seed plays no part.
    EXPECT_EQ(huarong::chooseLayout(ids, false, 77), 1);
    for (std::uint32_t seed : {1u, 5u, 123456u})
        EXPECT_EQ(huarong::chooseLayout(ids, true, seed), huarong::chooseLayout(ids, true, seed));
    std::map<int, int> seen;
    // The map gets one entry for each different id, so a size of five means that seeds 1 to 60
    // picked five different layouts.
    for (std::uint32_t seed = 1; seed <= 60; ++seed) ++seen[huarong::chooseLayout(ids, true, seed)];
    EXPECT_EQ(seen.size(), ids.size());
}

// The callback keeps the pointer, so the vector must live as long as the game, also after the game
// has been returned by value. With null no callback is set.
Game classicGame(std::vector<std::string>* sounds) {
    Game game;
    game.setup = huarong::classicSetup();
    if (sounds) game.playSound = [sounds](const char* s) { sounds->push_back(s); };
    // The setup has to be in place first, because the starting position comes from it.
    huarong::reset(game);
    return game;
}

TEST(HuarongInput, APieceWithOneWayOutSlidesOnSelection) {
    std::vector<std::string> sounds;
    Game game = classicGame(&sounds);
    // Soldier 12 at (3,1) can only go down into (4,1).
    const int soldier = huarong::pieceAt(game.pos, 3, 1);
    huarong::tapCell(game, 3, 1);
    EXPECT_EQ(game.pos.pieces[soldier].row, 4);
    EXPECT_EQ(game.pos.moves, 1);
    EXPECT_EQ(game.ui.selected, -1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"softClick", "slide"}));

    // Soldier 14 at (4,0) now has no way out: it is only selected.
    sounds.clear();
    // The slide above filled its right neighbour (4,1), and its other sides are a piece or the
    // edge.
    huarong::tapCell(game, 4, 0);
    EXPECT_EQ(game.ui.selected, huarong::pieceAt(game.pos, 4, 0));
    EXPECT_EQ(game.pos.moves, 1);
    huarong::tapCell(game, 4, 0);  // a second tap deselects without a sound
    EXPECT_EQ(game.ui.selected, -1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"softClick"}));
}

TEST(HuarongInput, ABlockedMoveMovesTheFocusAndConfirmSlidesIntoAnEmptyCell) {
    Game game = classicGame(nullptr);
    // Soldier at (3,2) may go down only, so free (3,1) first to give it two ways.
    huarong::tapCell(game, 3, 1);  // soldier 12 slides down to (4,1)
    // With (3,1) and (4,2) empty this soldier can go left or down, and with two ways open a
    // confirm selects it without sliding it.
    const int soldier = huarong::pieceAt(game.pos, 3, 2);
    game.ui.focusRow = 3;
    game.ui.focusCol = 2;
    huarong::activate(game);  // left and down are open: it stays selected
    ASSERT_EQ(game.ui.selected, soldier);
    // The arguments are the column step and then the row step, so (0, -1) is up. The blocked move
    // takes the focus from row 3 to row 2 and keeps the selection.
    huarong::moveInput(game, 0, -1);  // up is blocked by Guan Yu
    EXPECT_EQ(game.ui.selected, soldier);
    EXPECT_EQ(game.ui.focusRow, 2);
    EXPECT_EQ(game.pos.moves, 1);
    // The slide acts on the selected piece and not on the focused cell, which by now is Guan Yu's.
    huarong::moveInput(game, 0, 1);   // down is free: this Move slides
    EXPECT_EQ(game.pos.pieces[soldier].row, 4);
    EXPECT_EQ(game.pos.moves, 2);

    // Confirm on an empty cell next to the selected piece slides it there;
    // on one it cannot reach, the selection is dropped.
    game.ui.focusRow = 4;
    game.ui.focusCol = 2;
    huarong::activate(game);  // the soldier, now with the one way up: slides back
    EXPECT_EQ(game.pos.pieces[soldier].row, 3);
    EXPECT_EQ(game.pos.moves, 3);
    huarong::selectPiece(game, soldier);  // left and down open again
    game.ui.focusRow = 3;
    game.ui.focusCol = 1;
    huarong::activate(game);
    EXPECT_EQ(game.pos.pieces[soldier].col, 1);
    EXPECT_EQ(game.pos.moves, 4);

    // A second game shows the confirm that cannot slide. One tap frees just half of the space
    // under Guan Yu: (3,1) is empty, (3,2) is not.
    Game g2 = classicGame(nullptr);
    huarong::tapCell(g2, 3, 1);                 // (3,1) empty now
    const int guan = huarong::pieceAt(g2.pos, 2, 1);
    huarong::tapCell(g2, 2, 1);                 // Guan Yu: no free way, just selected
    ASSERT_EQ(g2.ui.selected, guan);
    g2.ui.focusRow = 3;
    g2.ui.focusCol = 1;
    huarong::activate(g2);                      // down is blocked by the other soldier
    EXPECT_EQ(g2.pos.pieces[guan].row, 2);
    EXPECT_EQ(g2.ui.selected, -1);
}

TEST(HuarongInput, FocusWalksToTheButtonsAndBack) {
    Game game = classicGame(nullptr);
    game.ui.focusRow = 1;
    game.ui.focusCol = 3;
    // Column 3 is the last one, so a step right leaves the board, area 0, for the first button,
    // area 1. The board's row and column are kept for the way back.
    huarong::moveInput(game, 1, 0);
    EXPECT_EQ(game.ui.focusArea, 1);
    // Three steps down from area 1 give 2, 3 and 3: the buttons do not wrap round.
    huarong::moveInput(game, 0, 1);
    huarong::moveInput(game, 0, 1);
    huarong::moveInput(game, 0, 1);
    EXPECT_EQ(game.ui.focusArea, 3);  // stays on Quit
    huarong::moveInput(game, -1, 0);
    EXPECT_EQ(game.ui.focusArea, 0);
    EXPECT_EQ(game.ui.focusRow, 1);
    EXPECT_EQ(game.ui.focusCol, 3);
}

TEST(HuarongInput, TheSolvingSlideShowsTheResult) {
    std::vector<std::string> sounds;
    Game game;
    game.setup = huarong::classicSetup();
    // The 2x2 piece stands alone in rows 2 and 3, so a single slide down to rows 3 and 4 solves
    // the board.
    game.setup.board = Board{{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}};
    // The pieces in the setup still belong to the classic board, so they must be built again after
    // the board is replaced and before the reset.
    ASSERT_TRUE(huarong::buildPieces(game.setup.defs, game.setup.board, game.setup.pieces, nullptr));
    game.playSound = [&](const char* s) { sounds.push_back(s); };
    huarong::reset(game);
    // The board has one piece, so its index is 0. With free cells on several sides it stays
    // selected until the move.
    huarong::selectPiece(game, 0);
    huarong::moveInput(game, 0, 1);
    EXPECT_TRUE(game.ui.won);
    EXPECT_TRUE(game.ui.resultShown);
    EXPECT_EQ(sounds.back(), "winSoft");
}

// Every shipped layout loads, is not solved at the start and is solvable in
// the number of single-cell slides recorded here.
TEST(HuarongData, ShippedLayoutsAreSolvableInTheirRecordedSlides) {
    // Keyed by layout id. A layout added to the data needs its entry here, as an id missing from
    // the table stops the test.
    const std::map<int, int> fewest{{1, 116}, {2, 100}, {3, 114}, {4, 85},  {5, 92},  {6, 59},  {7, 49},
                                    {8, 45},  {9, 107}, {10, 99}, {11, 86}, {12, 101}, {13, 134}, {14, 89},
                                    {15, 31}, {16, 119}, {17, 135}, {18, 49}, {19, 89}, {20, 82}};
    const nlohmann::json pieces = shipped("minigame/huarongroad_pieces.json");
    const nlohmann::json layouts = shipped("minigame/huarongroad_layouts.json");
    for (const auto& [name, value] : layouts.items()) {
        (void)value;
        // stoi drops leading zeros, so 007 would come back as 7 and differ. A name that does not
        // begin with a number makes it throw.
        EXPECT_EQ(name, std::to_string(std::stoi(name))) << "layout names are decimal without leading zeros";
    }
    for (const auto& [name, value] : pieces.items()) EXPECT_TRUE(value.is_object()) << name;
    const std::vector<int> ids = huarong::layoutIds(layouts);
    ASSERT_GE(ids.size(), 20u);
    huarong::PieceDefs defs;
    huarong::readPieceDefs(pieces, defs);
    for (int id : ids) {
        huarong::Setup setup;
        setup.defs = defs;
        LoadError error;
        setup.layoutId = id;
        ASSERT_TRUE(huarong::loadLayout(layouts, id, setup.layoutName, setup.board, &error)) << error.text;
        ASSERT_TRUE(huarong::buildPieces(defs, setup.board, setup.pieces, &error)) << id << ": " << error.text;
        const huarong::Position start = huarong::startPosition(setup);
        EXPECT_FALSE(huarong::solved(start.board)) << id;
        int explored = 0;
        const int slides = huarong::minimumSlides(start, 70000, &explored);
        // Checked before at(), which throws for an id it does not hold.
        ASSERT_TRUE(fewest.count(id)) << id;
        EXPECT_EQ(slides, fewest.at(id)) << id << " " << setup.layoutName << " explored " << explored;
    }
    // The layout played without the random switch is the classic one.
    huarong::Setup first;
    ASSERT_TRUE(huarong::setupFromDocuments(pieces, "p", layouts, "l", false, 1, first, nullptr));
    EXPECT_EQ(first.layoutName, "横刀立马");
    // The board in the data file and the one classicSetup gives must stay equal, so a change to
    // one needs the same change to the other.
    EXPECT_EQ(first.board, huarong::classicSetup().board);
}

}  // namespace huarong_test
