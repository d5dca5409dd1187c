#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/game_rules.h"
#include "data/paths.h"
#include "games/puzzles/parking/parking_controls.h"
#include "games/puzzles/parking/parking_engine.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/scoped_language.h"

namespace parking_controls_test {

using parking::Board;

nlohmann::json levelJson(const Board& board, int goal) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : board) rows.push_back(std::vector<int>(row.begin(), row.end()));
    return nlohmann::json{{"goal", goal}, {"board", rows}};
}

// A game on the given levels document, started on its first level, with the
// sounds it plays and the failures it reports recorded.
struct Fixture {
    parking::Game game;
    std::vector<std::string> sounds;
    std::vector<std::string> failures;

    explicit Fixture(const nlohmann::json& levels, int first = 0) {
        game.defs = parking::engineCarDefs();
        game.levelsDoc = levels;
        game.levelIds = parking::levelIds(levels);
        parking::LoadError error;
        const int id = first ? first : game.levelIds.front();
        EXPECT_TRUE(parking::loadLayout(game.defs, levels, id, game.level, &error)) << error.text;
        game.playSound = [this](const char* s) { sounds.push_back(s); };
        game.switchFailed = [this](const std::string& why) { failures.push_back(why); };
        parking::reset(game);
    }
    int indexOf(int id) const {
        for (std::size_t i = 0; i < game.pos.cars.size(); ++i)
            if (game.pos.cars[i].id == id) return static_cast<int>(i);
        return -1;
    }
};

// Goal 1 (1x2) at rows 0-1 of column 3; a sedan 3 (2x1) at row 3, columns
// 0-1; a tricycle 15 (1x1) at (4, 4).
Board sample() {
    Board b{};
    b[0][3] = b[1][3] = 1;
    b[3][0] = b[3][1] = 3;
    b[4][4] = 15;
    return b;
}

TEST(ParkingControls, StartLevelFollowsThePositionWhenItNamesALevel) {
    const nlohmann::json levels{{"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}};
    EXPECT_EQ(parking::startLevel(levels, 3), 3);
    EXPECT_EQ(parking::startLevel(levels, 7), 1);
    EXPECT_EQ(parking::startLevel(levels, 0), 1);
    EXPECT_EQ(parking::startLevel(levels, -2), 1);

    nlohmann::json pieces, shipped;
    std::string err;
    ASSERT_TRUE(core::loadJsonFile(core::joinPath(core::findDataDir(), "minigame/nianxing_pieces.json"), pieces, err));
    ASSERT_TRUE(core::loadJsonFile(core::joinPath(core::findDataDir(), "minigame/nianxing_layouts.json"), shipped, err));
    parking::Game game;
    parking::LoadError error;
    ASSERT_TRUE(parking::setupFromDocuments(pieces, "p", shipped, "l", 3, game, &error)) << error.text;
    EXPECT_EQ(game.level.id, 3);
    EXPECT_EQ(game.pos.moves, 0);
    EXPECT_EQ(game.pos.cars[static_cast<std::size_t>(game.ui.focusCar)].id, game.level.goalId);

    // Without a level "1" a start at position 0 has nothing to play.
    nlohmann::json noFirst = shipped;
    noFirst.erase("1");
    parking::Game other;
    EXPECT_FALSE(parking::setupFromDocuments(pieces, "p", noFirst, "/data/minigame/nianxing_layouts.json", 0, other,
                                             &error));
    EXPECT_EQ(error.key, "ui.parking.tpl.missing_layout_level_layout");
    // The file by its name, then the level.
    EXPECT_EQ(error.text.rfind(std::string(parking::kLevelsFile) + ui::tr("ui.common.punct.colon"), 0), 0u)
        << error.text;

    // The game keeps each level's goal and board, not the rest of the document.
    shipped["3"]["note"] = nlohmann::json::array({1, 2, 3});
    parking::Game slim;
    ASSERT_TRUE(parking::setupFromDocuments(pieces, "p", shipped, "l", 3, slim, &error)) << error.text;
    EXPECT_FALSE(slim.levelsDoc["3"].contains("note"));
    EXPECT_TRUE(slim.levelsDoc["3"].contains("board"));

    // A vehicle's texts longer than it can show refuse the file, naming the field.
    for (const char* key : {"name", "icon", "color"}) {
        nlohmann::json long_ = pieces;
        long_[long_.begin().key()][key] = std::string(100000, 'x');
        parking::Game refused;
        EXPECT_FALSE(parking::setupFromDocuments(long_, "p", shipped, "l", 3, refused, &error)) << key;
        EXPECT_NE(error.text.find(std::string(long_.begin().key()) + "." + key), std::string::npos) << error.text;
    }
}

TEST(ParkingControls, SelectingAVehicleWithOneWayOutMovesItAtOnce) {
    Board b = sample();
    b[2][3] = 7;  // a taxi (1x2) below the goal blocks it; the goal can only go... nowhere
    b[3][3] = 7;
    Fixture f(nlohmann::json{{"1", levelJson(b, 1)}});
    // The tricycle can go every way: selecting it only selects it.
    const int tri = f.indexOf(15);
    parking::selectCar(f.game, tri);
    EXPECT_EQ(f.game.ui.selected, tri);
    EXPECT_EQ(f.game.pos.moves, 0);
    parking::selectCar(f.game, tri);  // again: deselects, no sound
    EXPECT_EQ(f.game.ui.selected, -1);
    EXPECT_EQ(f.sounds, (std::vector<std::string>{"softClick"}));
    // The goal is blocked both ways: selecting it only selects it.
    parking::selectCar(f.game, f.indexOf(1));
    EXPECT_EQ(f.game.pos.moves, 0);
    f.game.ui.selected = -1;
    // The taxi can only go down: it moves at once and the focus follows it.
    f.sounds.clear();
    parking::selectCar(f.game, f.indexOf(7));
    EXPECT_EQ(f.sounds, (std::vector<std::string>{"softClick", "engine"}));
    EXPECT_EQ(f.game.pos.moves, 1);
    EXPECT_EQ(f.game.ui.selected, -1);
    EXPECT_EQ(f.game.pos.cars[static_cast<std::size_t>(f.game.ui.focusCar)].id, 7);
    EXPECT_EQ(f.game.pos.board[4][3], 7);
}

TEST(ParkingControls, SlidingTheGoalOntoTheExitWins) {
    Fixture f(nlohmann::json{{"1", levelJson(sample(), 1)}});
    f.game.ui.selected = f.indexOf(1);
    // A horizontal Move on a vertical vehicle is refused and keeps it selected.
    parking::moveInput(f.game, 1, 0, 86);
    EXPECT_EQ(f.game.ui.selected, f.indexOf(1));
    EXPECT_EQ(f.game.pos.moves, 0);
    for (int step = 0; step < 4; ++step) {
        f.game.ui.selected = f.indexOf(1);
        parking::moveInput(f.game, 0, 1, 86);
    }
    EXPECT_EQ(f.game.pos.moves, 4);
    EXPECT_TRUE(f.game.ui.resultShown && f.game.ui.won);
    EXPECT_EQ(f.sounds.back(), "winSoft");
    EXPECT_EQ(f.sounds[f.sounds.size() - 2], "engine");
    // Nothing moves or selects once it is solved.
    parking::selectCar(f.game, f.indexOf(15));
    EXPECT_EQ(f.game.ui.selected, -1);
}

TEST(ParkingControls, DragsPastThirtyTwoPixelsMoveTheVehicle) {
    struct Case {
        int dx, dy;
        int row, col;  // where the tricycle ends
        bool selected;
    };
    const std::vector<Case> cases{{40, 50, 5, 4, false}, {40, 40, 4, 5, false}, {31, 31, 4, 4, false},
                                  {-60, 0, 4, 3, false}};
    for (const Case& c : cases) {
        Fixture f(nlohmann::json{{"1", levelJson(sample(), 1)}});
        parking::dragStart(f.game, f.indexOf(15), 500, 500);
        parking::dragEnd(f.game, 500 + c.dx, 500 + c.dy);
        const parking::Car& tri = f.game.pos.cars[static_cast<std::size_t>(f.indexOf(15))];
        EXPECT_EQ(tri.row, c.row) << c.dx << "," << c.dy;
        EXPECT_EQ(tri.col, c.col) << c.dx << "," << c.dy;
        EXPECT_FALSE(f.game.ui.dragActive);
    }
    // A vertical drag on a horizontal vehicle is refused and leaves it selected.
    Fixture f(nlohmann::json{{"1", levelJson(sample(), 1)}});
    const int sedan = f.indexOf(3);
    parking::dragStart(f.game, sedan, 100, 100);
    parking::dragEnd(f.game, 100, 160);
    EXPECT_EQ(f.game.ui.selected, sedan);
    EXPECT_EQ(f.game.pos.moves, 0);
    // A drag that began on nothing does nothing.
    parking::dragStart(f.game, -1, 0, 0);
    parking::dragEnd(f.game, 100, 0);
    EXPECT_EQ(f.game.pos.moves, 0);
}

TEST(ParkingControls, LevelSwitchWrapsAndAFailedSwitchChangesNothing) {
    Board two = sample();
    two[5][0] = 15;
    two[4][4] = 0;
    nlohmann::json levels{{"1", levelJson(sample(), 1)}, {"2", levelJson(two, 1)}, {"4", levelJson(sample(), 1)}};
    Fixture f(levels);
    f.game.ui.selected = f.indexOf(15);
    parking::moveInput(f.game, 0, 1, 86);
    ASSERT_EQ(f.game.pos.moves, 1);
    EXPECT_TRUE(parking::switchLevel(f.game, -1));
    EXPECT_EQ(f.game.level.id, 4);
    EXPECT_EQ(f.game.pos.moves, 0);
    EXPECT_TRUE(parking::switchLevel(f.game, +1));
    EXPECT_EQ(f.game.level.id, 1);
    EXPECT_TRUE(parking::switchLevel(f.game, +1));
    EXPECT_EQ(f.game.level.id, 2);
    EXPECT_EQ(f.game.pos.board, two);

    // Level 4 made faulty after the start: a vehicle drawn one cell short, and
    // then a value of the wrong type. Each switch is refused and reported,
    // and the level, its goal and its board stay.
    Board shortCar = sample();
    shortCar[3][1] = 0;
    for (const nlohmann::json& bad : {levelJson(shortCar, 1), nlohmann::json{{"goal", "one"}, {"board", 0}}}) {
        f.game.levelsDoc["4"] = bad;
        f.failures.clear();
        const parking::Position before = f.game.pos;
        f.game.ui.focusArea = 2;
        parking::activate(f.game);
        EXPECT_EQ(f.game.level.id, 2);
        EXPECT_EQ(f.game.level.goalId, 1);
        EXPECT_EQ(f.game.pos.board, before.board);
        ASSERT_EQ(f.failures.size(), 1u);
        EXPECT_NE(f.failures[0].find('4'), std::string::npos) << f.failures[0];
        // The refusal names the file as well as the level.
        EXPECT_EQ(f.failures[0].rfind(parking::kLevelsFile, 0), 0u) << f.failures[0];
    }
    EXPECT_EQ(f.failures[0], std::string(parking::kLevelsFile) + ui::tr("ui.common.punct.colon") +
                                 ui::trFormat("ui.parking.tpl.title_layout_field_not_number", "4", "goal"));
}

// A value of the wrong type or a field missing, in either file, is refused
// naming the file it is in, the level or vehicle and the field, in the
// player's words: never the JSON library's text, never Chinese punctuation
// after English. A vehicle left out names the vehicles file, though the
// level that uses it is refused.
TEST(ParkingControls, DataFaultsNameTheirFileLevelAndField) {
    nlohmann::json pieces, shipped;
    std::string err;
    const std::string dir = core::findDataDir();
    ASSERT_TRUE(core::loadJsonFile(core::joinPath(dir, "minigame/nianxing_pieces.json"), pieces, err));
    ASSERT_TRUE(core::loadJsonFile(core::joinPath(dir, "minigame/nianxing_layouts.json"), shipped, err));
    ASSERT_EQ(shipped["1"]["board"][5][0], 3) << "level 1 uses car_3";
    shipped = nlohmann::json{{"1", shipped["1"]}};
    using Kind = core::DataFault::Kind;
    const auto piecesFault = [](Kind kind, const char* field, const char* detail) {
        return ui::dataFaultText(core::DataFault{kind, parking::kPiecesFile, field, detail});
    };
    const auto inLevels = [](const std::string& text) {
        return parking::kLevelsFile + std::string(ui::tr("ui.common.punct.colon")) + text;
    };
    const auto goalNotNumber = [&] {
        return inLevels(ui::trFormat("ui.parking.tpl.title_layout_field_not_number", "1", "goal"));
    };
    const auto goalAbsent = [&](const char* quoted) {
        return [&, quoted] {
            return inLevels(ui::trFormat("ui.parking.tpl.title_layout_no_goal_car_cannot_judge", "1", quoted));
        };
    };
    const auto level1 = [&](const char* fragmentKey, const std::string& tail = {}) {
        return [&, fragmentKey, tail] {
            return inLevels(ui::tr("ui.parking.title_layout") + std::string("1") + ui::tr(fragmentKey) + tail);
        };
    };
    const auto inPieces = [&](Kind kind, const char* field, const char* detail) {
        return [&, kind, field, detail] { return piecesFault(kind, field, detail); };
    };
    struct Case {
        bool inPieces;
        const char* pointer;
        nlohmann::json value;  // discarded: the member is removed
        std::function<std::string()> expected;
    };
    const nlohmann::json removed(nlohmann::json::value_t::discarded);
    const std::vector<Case> cases{
        {false, "/1/goal", "bad", goalNotNumber},
        {false, "/1/goal", nullptr, goalNotNumber},
        {false, "/1/goal", {2}, goalNotNumber},
        // A goal beyond the int range is quoted as the file gives it.
        {false, "/1/goal", 1e300, goalAbsent("1e+300")},
        {false, "/1/goal", 9223372036854775807LL, goalAbsent("9223372036854775807")},
        {false, "/1/board", removed, level1("ui.parking.error.board_not_6_rows")},
        {true, "/car_3/width", "2", inPieces(Kind::kWrongType, "car_3.width", "number")},
        {true, "/car_3/id", "x", inPieces(Kind::kWrongType, "car_3.id", "number")},
        {true, "/car_3/id", true, inPieces(Kind::kWrongType, "car_3.id", "number")},
        {true, "/car_3/height", nullptr, inPieces(Kind::kWrongType, "car_3.height", "number")},
        {true, "/car_3/name", 5, inPieces(Kind::kWrongType, "car_3.name", "string")},
        {true, "/car_3/color", false, inPieces(Kind::kWrongType, "car_3.color", "string")},
        // A vehicle left out for its size is the vehicles file's fault when a level uses it.
        {true, "/car_3/width", 0, inPieces(Kind::kOutOfRange, "car_3.width", "0 [1, 2147483647]")},
        {true, "/car_3/height", removed, inPieces(Kind::kMissing, "car_3.height", "")},
        // Without its id, or with one below 1, the vehicle is left out and
        // nothing says which it was: the level's id is one the vehicles file
        // does not define, and the refusal says so.
        {true, "/car_3/id", removed, level1("ui.parking.error.undefined_car_id", "3")},
        {true, "/car_3/id", 0, level1("ui.parking.error.undefined_car_id", "3")},
        {true, "/car_3/id", -1e300, level1("ui.parking.error.undefined_car_id", "3")},
        {true, "", {{"car", {{"id", 0}, {"width", 1}, {"height", 2}}}},
         [] { return std::string(ui::tr("ui.parking.error.vehicle_table_empty")); }},
    };
    for (const char* language : {"en", "zh"}) {
        testutil::ScopedLanguage scoped(language);
        for (const Case& c : cases) {
            nlohmann::json p = pieces, l = shipped;
            nlohmann::json& doc = c.inPieces ? p : l;
            const nlohmann::json::json_pointer at(c.pointer);
            if (c.value.is_discarded())
                doc[at.parent_pointer()].erase(at.back());
            else
                doc[at] = c.value;
            parking::Game game;
            parking::LoadError error;
            const std::string what = std::string(language) + " " + c.pointer + " = " +
                                     (c.value.is_discarded() ? std::string("(removed)") : c.value.dump());
            EXPECT_FALSE(parking::setupFromDocuments(p, "pieces.json", l, "levels.json", 1, game, &error)) << what;
            EXPECT_EQ(error.text, c.expected()) << what;
            EXPECT_EQ(error.text.find("json.exception"), std::string::npos) << what;
            // Named as every data fault names its file: by its name alone.
            EXPECT_NE(error.text.find(c.inPieces ? parking::kPiecesFile : parking::kLevelsFile), std::string::npos)
                << what << ": " << error.text;
            EXPECT_EQ(error.text.find("minigame/"), std::string::npos) << what << ": " << error.text;
            if (std::string(language) == "en") {
                EXPECT_EQ(error.text.find("\xef\xbc"), std::string::npos) << what << ": full-width punctuation";
            }
        }
    }
}

TEST(ParkingControls, FocusWalksBetweenVehiclesAndDownTheButtons) {
    Fixture f(nlohmann::json{{"1", levelJson(sample(), 1)}});
    EXPECT_EQ(f.game.ui.focusCar, f.indexOf(1));
    // Below the goal the tricycle lies nearer its column than the sedan.
    parking::moveInput(f.game, 0, 1, 86);
    EXPECT_EQ(f.game.ui.focusCar, f.indexOf(15));
    parking::moveInput(f.game, -1, 0, 86);
    EXPECT_EQ(f.game.ui.focusCar, f.indexOf(3));
    parking::moveInput(f.game, 1, 0, 86);
    EXPECT_EQ(f.game.ui.focusCar, f.indexOf(15));
    parking::moveInput(f.game, 1, 0, 86);  // nothing further right
    EXPECT_EQ(f.game.ui.focusArea, 1);
    for (int want : {2, 3, 4, 5, 5}) {
        parking::moveInput(f.game, 0, 1, 86);
        EXPECT_EQ(f.game.ui.focusArea, want);
    }
    parking::moveInput(f.game, -1, 0, 86);
    EXPECT_EQ(f.game.ui.focusArea, 0);
    EXPECT_EQ(f.game.ui.focusCar, f.indexOf(15));
    // Confirm toggles the selection of the focused vehicle.
    parking::activate(f.game);
    EXPECT_EQ(f.game.ui.selected, f.indexOf(15));
    parking::activate(f.game);
    EXPECT_EQ(f.game.ui.selected, -1);
}

TEST(ParkingControls, TappingAFreeCellBesideTheSelectionMovesIt) {
    Fixture f(nlohmann::json{{"1", levelJson(sample(), 1)}});
    f.game.ui.selected = f.indexOf(3);
    parking::tapCell(f.game, 3, 2);  // right of the sedan
    EXPECT_EQ(f.game.pos.board[3][2], 3);
    EXPECT_EQ(f.game.pos.board[3][0], 0);
    f.game.ui.selected = f.indexOf(3);
    parking::tapCell(f.game, 2, 1);  // above a horizontal vehicle: dropped
    EXPECT_EQ(f.game.ui.selected, -1);
    EXPECT_EQ(f.game.pos.moves, 1);
}

}  // namespace parking_controls_test
