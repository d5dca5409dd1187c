/*
 * Checks the river crossing from single rules up to the shipped data and the engine. Most tests
 * build a Level in code, turn it into a Game with newGame, and change that one Game through taps,
 * sails and destination choices before comparing its fields. Texts are compared through their
 * debug form, which spells out keys and arguments instead of translated words. The parsing tests
 * feed JSON to the level reader, and the data test joins both halves by reading the real levels,
 * solving them and replaying their recorded solutions. The order of calls matters throughout,
 * since a role must be aboard before a sail, and a boat with a choice of landing waits for
 * chooseDestination.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/paths.h"
#include "games/puzzles/river/river_engine.h"
#include "games/puzzles/river/river_rules.h"
#include "services/data_fault_text.h"
#include "support/scoped_language.h"

namespace {

using namespace river;
using nlohmann::json;

// Builds a small valid level: one starting bank, a 舟 and no island unless told otherwise. The far
// roles and rule flags keep the defaults of Level, so a test sets just the flag it is about.
Level makeLevel(std::vector<std::string> roles, std::string boat = "舟", std::string island = "无岛") {
    Level lv;
    lv.id = 1;
    lv.name = "t";
    lv.nearRoles = std::move(roles);
    lv.boatType = std::move(boat);
    lv.islandType = std::move(island);
    return lv;
}

// Finds the first role with a name in a place (tests only; the rules act on indices).
int at(const Game& g, Place p, const std::string& name) {
    // With several roles of one name the first is returned, so a test that means the second wolf
    // has to call toggleRole with an index itself.
    const Group& grp = groupAt(g, p);
    for (std::size_t i = 0; i < grp.size(); ++i)
        if (grp[i].name == name) return static_cast<int>(i);
    return -1;
}
// Looks the index up afresh at every tap, because earlier boardings and landings shift the
// positions in the groups.
void tap(Game& g, Place p, const std::string& name) { toggleRole(g, p, at(g, p, name)); }

// Parses a shipped file from the minigame data folder. A file that can't be opened gives an empty
// stream, on which json::parse throws, so the test fails there rather than running on no levels.
json readData(const char* name) {
    std::ifstream in(core::joinPath(core::findDataDir(), std::string("minigame/") + name));
    return json::parse(in);
}

struct DangerCase {
    std::vector<std::string> group;
    // Copied onto the level before the check; the group itself says nothing about which optional
    // rules are on.
    bool warriorWolfNotAlone, suppression;
    std::string reason;  // Text::debug of the reason, "" when safe
};

// The expected strings hold text keys, so one table serves three languages; a reason built from
// translated words would differ between them and fail.
TEST(RiverRules, DangerTableIsTheSameInEveryLanguage) {
    const std::string chow = "<ui.river_crossing.tpl.chow_level_clear_suffix|";
    // The rows come in near pairs that show what one more role changes. Wolf and sheep is a loss,
    // but a dog beside them prevents it; wolf and dog alone fight, but not with a cabbage present.
    // With wolf, sheep, cabbage and dog together, the dog stops the wolf and the sheep still eats
    // the cabbage. Under suppression two wolves overcome one dog but not two, while three overcome
    // even three dogs; three wolves with a 仕 give no danger.
    const std::vector<DangerCase> cases{
        {{"狼", "羊"}, false, false, chow + "<ui.river_crossing.label.wolf>|<ui.river_crossing.label.sheep>>"},
        {{"豺", "羔", "犬"}, false, false, ""},
        {{"狼", "犬"}, false, false, "<ui.river_crossing.label.wolf><ui.river_crossing.log.dog_fight>"},
        {{"狼", "犬", "菜"}, false, false, ""},
        {{"羊", "蔬"}, false, false, chow + "<ui.river_crossing.label.sheep>|<ui.river_crossing.label.vegetable>>"},
        {{"羊", "菜", "夫"}, false, false, ""},
        {{"狼", "羊", "菜", "犬"}, false, false, chow + "<ui.river_crossing.label.sheep>|<ui.river_crossing.label.cabbage>>"},
        {{"士", "狼"}, true, false,
         "<ui.river_crossing.tpl.put_drive_away|<ui.river_crossing.label.shi>|<ui.river_crossing.label.wolf>>"},
        {{"佐", "豺", "羊"}, true, false, chow + "<ui.river_crossing.label.jackal>|<ui.river_crossing.label.sheep>>"},
        {{"士", "狼", "羊"}, false, false, ""},
        {{"佐", "羊", "菜"}, false, false, ""},
        {{"狼", "狼", "犬"}, false, true, "<ui.river_crossing.label.wolf_jackal><ui.river_crossing.log.lost_control>"},
        {{"狼", "狼"}, false, true, ""},
        {{"狼", "狼", "犬", "犬"}, false, true, ""},
        {{"狼", "豺", "狼", "犬", "犬", "犬"}, false, true,
         "<ui.river_crossing.label.wolf_jackal><ui.river_crossing.log.lost_control>"},
        {{"狼", "狼", "狼", "仕"}, false, true, ""},
        {{"狼", "狼", "犬"}, false, false, ""},
        {{"仕", "狼", "羊"}, false, false, ""},
    };
    for (const char* lang : {"zh", "en", "zh_tw"}) {
        testutil::ScopedLanguage language(lang);
        for (const DangerCase& c : cases) {
            // The level supplies only the rule flags here. The roles being judged are passed
            // separately as the case's group, so the lone rower in the level has no bearing on the
            // result.
            Level lv = makeLevel({"夫"});
            lv.warriorWolfNotAlone = c.warriorWolfNotAlone;
            lv.suppressionRule = c.suppression;
            std::string names;
            for (const auto& n : c.group) names += n + " ";
            EXPECT_EQ(dangerOf(lv, c.group).debug(), c.reason) << lang << ": " << names;
        }
    }
}

TEST(RiverRules, ClassicLevelLosesWhenTheRowerLeavesWolfWithSheep) {
    // No sail is needed to lose: boarding the rower already leaves 狼, 羊 and 菜 unguarded on the
    // near shore. Two pairs there could do harm, and the wolf with the sheep is the one reported.
    Game g = newGame(makeLevel({"夫", "狼", "羊", "菜"}));
    tap(g, Place::NearShore, "夫");
    EXPECT_TRUE(g.lost);
    EXPECT_EQ(g.statusKind, StatusKind::Lose);
    EXPECT_EQ(g.resultText.debug(),
              "<ui.river_crossing.tpl.lose_where_reason|<ui.river_crossing.label.near_shore>|<ui.river_crossing.tpl."
              "chow_level_clear_suffix|<ui.river_crossing.label.wolf>|<ui.river_crossing.label.sheep>>>");
}

// One refused action: play leads up to it and makes it as its last call, then status, kind and
// check describe what must be left behind.
struct RefusalCase {
    const char* what;
    Level level;
    std::function<void(Game&)> play;
    std::string status;
    StatusKind kind;
    std::function<bool(const Game&)> check;
};

// A refusal may change the status line and nothing else, so each check looks at groups, boat place
// or crossings as they stood before the refused call. The casts leave no dangerous pair on a bank
// along the way, since a loss would hide the refusal.
TEST(RiverRules, RefusalsReportAndChangeNothingElse) {
    Level islet = makeLevel({"夫", "狼", "菜"}, "舟", "渚");
    Level once = makeLevel({"夫", "犬", "菜"}, "船", "岛");
    once.islandUseOnce = true;
    Level force = makeLevel({"夫", "犬", "菜"}, "船", "岛");
    force.forceTransfer = true;
    Level dogFirst = makeLevel({"夫", "犬", "菜"}, "船");
    dogFirst.dogFirst = true;
    Level big = makeLevel({"夫", "犬", "菜", "狼"}, "船");
    // The boat type sets the room, rower included: a 舟 takes two, so one of three roles stays
    // ashore, and a 船 takes three of the four in the next case.
    const std::vector<RefusalCase> cases{
        {"small boat takes two", makeLevel({"夫", "狼", "菜"}),
         [](Game& g) { tap(g, Place::NearShore, "夫"); tap(g, Place::NearShore, "狼"); tap(g, Place::NearShore, "菜"); },
         "[舟]<ui.river_crossing.status.full>", StatusKind::Info, [](const Game& g) { return g.nearShore.size() == 1; }},
        {"large boat takes three", big,
         [](Game& g) { for (const char* n : {"夫", "犬", "菜", "狼"}) tap(g, Place::NearShore, n); },
         "[船]<ui.river_crossing.status.full>", StatusKind::Info, [](const Game& g) { return g.boat.size() == 3; }},
        {"islet holds one", islet,
         [](Game& g) {
             // With a 舟 the sail reaches the islet without a destination choice. The wolf fills
             // its single place, so the rower's landing is refused and one role remains in each of
             // island and boat.
             tap(g, Place::NearShore, "夫"); tap(g, Place::NearShore, "狼"); sail(g);
             tap(g, Place::Boat, "狼"); tap(g, Place::Boat, "夫");
         },
         "<ui.river_crossing.tpl.direction_down|狼|[舟]>", StatusKind::Info,
         [](const Game& g) { return g.island.size() == 1 && g.boat.size() == 1 && g.boatPlace == Place::Island; }},
        {"island once", once,
         [](Game& g) {
             // The dog lands, boards again and tries to land a second time. The first stay is
             // counted, which is the 1 in the expected text, and the refused dog stays aboard with
             // the rower.
             tap(g, Place::NearShore, "夫"); tap(g, Place::NearShore, "犬"); sail(g); chooseDestination(g, Place::Island);
             tap(g, Place::Boat, "犬"); tap(g, Place::Island, "犬"); tap(g, Place::Boat, "犬");
         },
         "<ui.river_crossing.tpl.island_used_used_times|犬|1>", StatusKind::Info,
         [](const Game& g) { return g.boat.size() == 2 && g.island.empty(); }},
        {"transfer before landing", force,
         [](Game& g) {
             // The boat makes two crossings and ends at the far shore, but the dog is never put
             // off on the way. Landing is what gets refused, not the sailing, so the boat stays at
             // the far shore with its passengers.
             tap(g, Place::NearShore, "夫"); tap(g, Place::NearShore, "犬"); sail(g);
             sail(g); chooseDestination(g, Place::FarShore); tap(g, Place::Boat, "犬");
         },
         "<ui.river_crossing.tpl.role_must_first_stay_to_cross|[岛]>", StatusKind::Info,
         [](const Game& g) { return g.farShore.empty() && g.boatPlace == Place::FarShore && g.crossings == 2; }},
        {"dog first", dogFirst, [](Game& g) { tap(g, Place::NearShore, "夫"); sail(g); },
         "<ui.river_crossing.tip.dog_first_crossing>", StatusKind::Error,
         [](const Game& g) { return g.crossings == 0 && g.boatPlace == Place::NearShore; }},
        {"no rower", makeLevel({"夫", "狼", "菜"}), [](Game& g) { tap(g, Place::NearShore, "狼"); sail(g); },
         "<ui.river_crossing.tpl.husband_must_be_require_up|[舟]>", StatusKind::Error,
         [](const Game& g) { return g.crossings == 0; }},
        {"wrong bank", makeLevel({"夫", "菜"}),
         [](Game& g) { tap(g, Place::NearShore, "夫"); sail(g); tap(g, Place::NearShore, "菜"); },
         "<ui.river_crossing.error.role_not_operable>", StatusKind::Error,
         [](const Game& g) { return g.nearShore.size() == 1; }},
        {"boat at the island", makeLevel({"夫", "菜", "犬"}, "舟", "岛"),
         [](Game& g) { tap(g, Place::NearShore, "夫"); sail(g); tap(g, Place::NearShore, "菜"); },
         "<ui.river_crossing.tpl.boat_docked_cannot_operate_role_of|[岛]|<ui.river_crossing.label.near_shore>>",
         StatusKind::Info, [](const Game& g) { return g.nearShore.size() == 2 && g.boatPlace == Place::Island; }},
    };
    for (const RefusalCase& c : cases) {
        // A new game for every case, because play changes the game it is given while the levels
        // are shared.
        Game g = newGame(c.level);
        c.play(g);
        EXPECT_EQ(g.status.debug(), c.status) << c.what;
        // The kind is checked apart from the text, as refusals differ in it: full boats and island
        // limits are Info, while a missing rower, a missing dog on the first trip or a role on the
        // wrong bank is Error.
        EXPECT_EQ(g.statusKind, c.kind) << c.what;
        EXPECT_TRUE(c.check(g)) << c.what << ": " << positionText(g);
        EXPECT_FALSE(g.lost) << c.what;
    }
}

// The dog is needed for the first crossing only. It lands on the far shore and the rower sails
// back alone, which must count as crossing two.
TEST(RiverRules, DogFirstAllowsLaterTripsWithoutTheDog) {
    Level lv = makeLevel({"夫", "犬", "菜"}, "船");
    lv.dogFirst = true;
    Game g = newGame(lv);
    tap(g, Place::NearShore, "夫");
    tap(g, Place::NearShore, "犬");
    sail(g);
    tap(g, Place::Boat, "犬");
    sail(g);
    EXPECT_EQ(g.crossings, 2);
}

// The renaming of 仕 to 士 depends on how the boat got across, not just on where it arrived. Both
// games carry the same roles; one sails straight over and the other reaches the far shore through
// the destination choice.
TEST(RiverRules, ScholarIsPromotedOnDirectTripsOnly) {
    Game direct = newGame(makeLevel({"夫", "仕", "菜"}));
    tap(direct, Place::NearShore, "夫");
    tap(direct, Place::NearShore, "仕");
    sail(direct);
    // Passengers keep their boarding order, so index 1 is the role that boarded after the rower.
    EXPECT_EQ(direct.boat[1].name, "士");
    // The promotion note is the last piece of the status, added after the text about the trip
    // itself.
    EXPECT_EQ(direct.status.pieces.back().value, "ui.river_crossing.fragment.soldier_promoted");

    Game chosen = newGame(makeLevel({"夫", "仕", "菜"}, "船", "岛"));
    tap(chosen, Place::NearShore, "夫");
    tap(chosen, Place::NearShore, "仕");
    sail(chosen);
    // Without this check a sail that skipped the choice would turn the second half into another
    // direct trip.
    ASSERT_TRUE(chosen.choosingDestination);
    chooseDestination(chosen, Place::FarShore);
    EXPECT_EQ(chosen.boat[1].name, "仕");
}

TEST(RiverRules, SameNamedRolesAreToldApart) {
    Game g = newGame(makeLevel({"夫", "狼", "狼"}, "船"));
    tap(g, Place::NearShore, "狼");  // wolf #1 aboard
    // Index 1 is valid again because the first wolf has left the list: the shore now holds the
    // rower at 0 and the second wolf at 1. A lookup by name across boat and shore could pick the
    // wolf already aboard and put it back.
    toggleRole(g, Place::NearShore, 1);  // the shore wolf #2, not the passenger
    ASSERT_EQ(g.boat.size(), 2u);
    // Ids follow the places in the level's list, counted from 0, so the rower is 0 and the wolves
    // 1 and 2. They stay with the roles when the groups change.
    EXPECT_EQ(g.boat[0].id, 1);
    EXPECT_EQ(g.boat[1].id, 2);
    EXPECT_EQ(g.nearShore.size(), 1u);

    // Two-shore goal compared as multisets: [A,A,B] against [A,B,B] is no win.
    Level swap = makeLevel({"夫", "狼", "狼"}, "船");
    swap.farRoles = {"夫", "狼", "犬"};
    swap.twoShores = true;
    Game s = newGame(swap);
    // The end position is set by hand: the near shore already holds what farRoles asks for, so
    // only the far shore decides. It has two rowers and one wolf where the goal wants one rower
    // and two wolves; size and set of names match, and only the counts tell them apart.
    s.nearShore = {{"夫", 3}, {"狼", 4}, {"犬", 5}};
    s.farShore = {{"夫", 0}, {"夫", 1}, {"狼", 2}};
    s.boatPlace = Place::FarShore;
    // Fields written directly run no rules, so evaluate has to be called after each change for
    // finished and status to follow.
    evaluate(s);
    EXPECT_FALSE(s.finished);
    s.farShore = {{"夫", 0}, {"狼", 1}, {"狼", 2}};
    evaluate(s);
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(s.status.debug(), "<ui.river_crossing.result.win_swap>");
}

TEST(RiverRules, StepNamesSearchBoatThenDockedBankThenTheRest) {
    Game g = newGame(makeLevel({"夫", "狼", "狼", "菜"}, "船"));
    // A third wolf waits on the far bank, away from the boat, so the first search has a wrong
    // answer to avoid.
    g.farShore = {{"狼", 9}};
    Place p;
    int i;
    ASSERT_TRUE(findForStep(g, "狼", p, i));
    EXPECT_EQ(p, Place::NearShore);
    tap(g, Place::NearShore, "狼");
    // Now one wolf is aboard, one on the docked bank and one across the river, and the passenger
    // comes first. The place and index may be read only after a true result, hence the assertions.
    ASSERT_TRUE(findForStep(g, "狼", p, i));
    EXPECT_EQ(p, Place::Boat);
    EXPECT_FALSE(findForStep(g, "羊", p, i));
}

// One JSON level as text, whether it is accepted, and the debug form of the error.
struct ParseCase {
    const char* element;
    bool ok;
    std::string error;
};

TEST(RiverRules, LevelParsingChecksEveryField) {
    // The 1 is the place of the level as people count, for the index 0 handed to parseLevel. The
    // id follows it, or 0 where no whole-number id could be read.
    const std::string wrap = "<ui.river_crossing.tpl.round_prefix_levels_suffix|1|";
    // The level's refusal names the file: the fault inside it does not again.
    const auto idOutOfRange = [](const char* id) {
        // The expected text is made by the same function the screens use, then loses its leading
        // file name and colon. Cutting by the byte size of that prefix works whatever colon the
        // language has, as both strings are built in the same language.
        const std::string named = "rivercrossing_levels.json" + std::string(ui::tr("ui.common.punct.colon"));
        return ui::dataFaultText(core::DataFault{core::DataFault::Kind::kOutOfRange, "rivercrossing_levels.json", "id",
                                                 std::string(id) + " [1, 2147483647]"})
            .substr(named.size());
    };
    // Checks run in order and the first fault is reported. An id of 2147483647 passes the range
    // check and fails only on the missing name, while 2147483648 is refused for its size. The
    // value 3.0 is no integer to the JSON library, and nine roles exceed the limit of 8. The
    // accepted element must stay last, because it is read again below through cases.back().
    const std::vector<ParseCase> cases{
        {R"([1])", false, wrap + "0|<ui.river_crossing.error.not_object>>"},
        {R"({"id":3.0})", false, wrap + "0|<ui.river_crossing.error.id_not_int>>"},
        {R"({"id":-2})", false, wrap + "-2|<ui.river_crossing.error.id_positive>>"},
        // Ids beyond the int range are quoted as the file gives them, and refused.
        {R"({"id":-2147483649})", false, wrap + "-2147483649|<ui.river_crossing.error.id_positive>>"},
        {R"({"id":-9223372036854775808})", false, wrap + "-9223372036854775808|<ui.river_crossing.error.id_positive>>"},
        {R"({"id":2147483648})", false, wrap + "2147483648|" + idOutOfRange("2147483648") + ">"},
        {R"({"id":9223372036854775807})", false,
         wrap + "9223372036854775807|" + idOutOfRange("9223372036854775807") + ">"},
        {R"({"id":18446744073709551615})", false,
         wrap + "18446744073709551615|" + idOutOfRange("18446744073709551615") + ">"},
        {R"({"id":2147483647,"boatType":"舟"})", false, wrap + "2147483647|<ui.river_crossing.error.missing_name>>"},
        {R"({"id":2,"boatType":"舟"})", false, wrap + "2|<ui.river_crossing.error.missing_name>>"},
        {R"({"id":2,"name":"a","boatType":"舟","islandType":"无岛","characters":["夫",""]})", false,
         wrap + "2|<ui.river_crossing.label.role_list><ui.river_crossing.error.empty_role_name>>"},
        {R"({"id":2,"name":"a","boatType":"舟","islandType":"无岛","characters":[["夫"],[]]})", false,
         wrap + "2|<ui.river_crossing.label.far_roles><ui.river_crossing.error.must_nonempty_array>>"},
        {R"({"id":2,"name":"a","boatType":"舟","islandType":"无岛","characters":[["夫"]]})", false,
         wrap + "2|<ui.river_crossing.error.missing_far_array>>"},
        {R"({"id":2,"name":"a","boatType":"舟","islandType":"无岛","characters":["夫",1]})", false,
         wrap + "2|<ui.river_crossing.label.role_list><ui.river_crossing.error.nonstring_role>>"},
        {R"({"id":2,"name":"a","boatType":"舟","islandType":"无岛","characters":["夫","狼","狼","狼","狼","狼","狼","狼","狼"]})",
         false, wrap + "2|<ui.river_crossing.label.role_list><ui.river_crossing.error.too_many_roles|8>>"},
        {R"({"id":2,"name":"a","boatType":"舟","islandType":"无岛","characters":[["夫"],["羊"],["x"]],"dogFirst":1,"forceTransfer":"yes","islandStayLimit":2.5})",
         true, ""},
    };
    for (const ParseCase& c : cases) {
        Level lv;
        Text err;
        EXPECT_EQ(parseLevel(json::parse(c.element), 0, lv, err), c.ok) << c.element;
        EXPECT_EQ(err.debug(), c.error) << c.element;
    }
    Level lv;
    Text err;
    ASSERT_TRUE(parseLevel(json::parse(cases.back().element), 0, lv, err));
    // Nested arrays under characters mean two shores; the third array in this element is passed
    // over.
    EXPECT_TRUE(lv.twoShores);
    // Loosely typed optional fields don't refuse a level: the number 1 switches a flag on, the
    // string "yes" leaves it off, and the fraction 2.5 gives a stay limit of -1.
    EXPECT_TRUE(lv.dogFirst);
    EXPECT_FALSE(lv.forceTransfer);
    EXPECT_EQ(lv.islandStayLimit, -1);

    // Texts longer than the screen shows and counts no level can hold are refused, naming the field.
    const std::string huge(100000, 'x');
    // Each element has one bad field and is otherwise complete, so the error can be pinned to that
    // field by name. A role is named with its index from 0, as in characters[1]. The stay limit
    // given here still fits an int, so it is refused for its value and not for its width.
    const struct {
        json element;
        const char* field;
    } refused[] = {
        {{{"id", 3}, {"name", huge}, {"boatType", "舟"}, {"islandType", "无岛"}, {"characters", {"夫"}}}, "name"},
        {{{"id", 3}, {"name", "a"}, {"boatType", huge}, {"islandType", "无岛"}, {"characters", {"夫"}}}, "boatType"},
        {{{"id", 3}, {"name", "a"}, {"boatType", "舟"}, {"islandType", "无岛"}, {"LevelMessage", huge},
          {"characters", {"夫"}}},
         "LevelMessage"},
        {{{"id", 3}, {"name", "a"}, {"boatType", "舟"}, {"islandType", "无岛"}, {"characters", {"夫", huge}}},
         "characters[1]"},
        {{{"id", 3}, {"name", "a"}, {"boatType", "舟"}, {"islandType", "岛"}, {"islandStayLimit", -2147483648LL},
          {"characters", {"夫"}}},
         "islandStayLimit"},
    };
    for (const auto& r : refused) {
        Level lv;
        Text why;
        EXPECT_FALSE(parseLevel(r.element, 0, lv, why)) << r.field;
        EXPECT_NE(why.debug().find(r.field), std::string::npos) << why.debug();
    }

    std::vector<Level> levels;
    const json dup = json::parse(R"([{"id":4,"name":"a","boatType":"舟","islandType":"无岛","characters":["夫"]},
                                     {"id":4,"name":"b","boatType":"舟","islandType":"无岛","characters":["夫"]}])");
    // Two levels that are each valid still fail as a list, since solutions are looked up by id.
    EXPECT_FALSE(parseLevels(dup, "p", levels, err));
    EXPECT_EQ(err.debug(), "<ui.river_crossing.error.level_id>4<ui.river_crossing.label.duplicate>");
    // Only the shape is checked, an array for each level: an empty array passes and an object is
    // refused by its id. Whether the steps win is left to the replay of the shipped data.
    EXPECT_FALSE(checkSolutions(json::parse(R"({"1":[],"2":{}})"), "p", err));
    EXPECT_EQ(err.debug(), "<ui.river_crossing.tpl.title_colon_level_of_not_solution_array|p|2>");
    EXPECT_TRUE(checkSolutions(json::parse(R"({"1":[]})"), "p", err));
}

TEST(RiverRules, DemoStepsFollowTheRecordedTypes) {
    const json sol = json::parse(R"([{"type":"moveCharacter","character":"夫"},{"type":"moveGroup","characters":["狼",3,"羊"]},
        {"type":"moveBoat"},{"type":"moveBoattoDock"},{"type":"moveBoattoDestination"},{"type":"moveBoattoOrigin"},
        {"type":"jump"},{"type":"moveCharacter"},5])");
    int count = 0;
    const std::vector<DemoStep> steps = demoSteps(sol, count);
    // Counts the recorded objects, not the steps made from them: the unknown "jump" and the
    // moveCharacter without a name are included, and the bare 5 is not.
    EXPECT_EQ(count, 8);
    // One step for 夫, two for the group (its 3 is dropped), one for moveBoat, and two each for the
    // three moves with a named landing, a sail and then the choice: 1+2+1+6 is 10. The choices
    // therefore fall at 5, 7 and 9.
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[2].name, "羊");
    EXPECT_EQ(steps[4].kind, DemoStep::Sail);
    EXPECT_EQ(steps[5].place, Place::Island);
    EXPECT_EQ(steps[7].place, Place::FarShore);
    EXPECT_EQ(steps[9].place, Place::NearShore);
}

TEST(RiverData, EveryShippedLevelIsSoundAndItsRecordingWins) {
    std::vector<Level> levels;
    Text err;
    ASSERT_TRUE(parseLevels(readData("rivercrossing_levels.json"), "levels", levels, err)) << err.debug();
    const json solutions = readData("rivercrossing_solutions.json");
    ASSERT_TRUE(checkSolutions(solutions, "solutions", err)) << err.debug();
    ASSERT_GE(levels.size(), 20u);
    const std::set<std::string> known{"夫", "狼", "豺", "羊", "羔", "菜", "蔬", "犬", "仕", "士", "佐"};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& lv = levels[i];
        SCOPED_TRACE("level " + std::to_string(lv.id));
        // Ids run from 1 without gaps, in file order.
        EXPECT_EQ(lv.id, static_cast<int>(i) + 1);
        for (const auto* list : {&lv.nearRoles, &lv.farRoles})
            for (const std::string& n : *list) EXPECT_TRUE(known.count(n)) << n;
        if (lv.twoShores) {
            for (const auto* list : {&lv.nearRoles, &lv.farRoles}) {
                // A direct trip renames 仕 to 士, while the goal of a two-shore level compares
                // names.
                EXPECT_EQ(std::count(list->begin(), list->end(), "仕"), 0);
            }
        }
        Game g = newGame(lv);
        ASSERT_FALSE(g.lost);
        // Solved before the replay, so that the shortest count is taken from the opening position.
        const Solution best = solve(g);
        ASSERT_GT(best.crossings, 0);
        const auto member = solutions.find(std::to_string(lv.id));
        ASSERT_NE(member, solutions.end());
        int count = 0;
        // The count is a required output of demoSteps and isn't used here.
        for (const DemoStep& s : demoSteps(*member, count)) playStep(g, s);
        EXPECT_TRUE(g.finished) << positionText(g);
        // A recording may be longer than the shortest solution, up to twice its crossings: with a
        // best of 7 it may take 14.
        EXPECT_LE(g.crossings, 2 * best.crossings);
        // Pins the classic puzzle and its known shortest answer of seven crossings.
        if (lv.id == 1) {
            EXPECT_EQ(lv.nearRoles, (std::vector<std::string>{"夫", "狼", "羊", "菜"}));
            EXPECT_EQ(lv.boatType, "舟");
            EXPECT_EQ(lv.islandType, "无岛");
            EXPECT_EQ(best.crossings, 7);
        }
    }
}

// Plays level 1 through the general engine interface. Computer moves are applied until the game is
// over, and each must be accepted, so a refused move ends the test instead of repeating forever.
TEST(RiverEngine, ContractMovesMatchTheRules) {
    auto e = newRiverCrossingEngine(1, {});
    EXPECT_EQ(e->legalMoves().size(), 4u);  // each near-shore role may board
    const std::string before = e->text();
    // The sail is not among the four legal moves, and applying it anyway must fail and leave the
    // position text as it was.
    EXPECT_FALSE(e->apply(games::Move::of(kSailMove)).ok);  // no rower aboard
    EXPECT_EQ(e->text(), before);
    while (!e->over()) ASSERT_TRUE(e->apply(e->computerMove(1)).ok);
    EXPECT_TRUE(e->outcome().playerWon);
}

}  // namespace
