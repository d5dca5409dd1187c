// CodeBreaker rules: the answer to a guess, tiers from the route, the assist
// locks, refused tiers, the end of a round and the shipped data file.
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "games/puzzles/codebreaker/codebreaker_engine.h"
#include "games/puzzles/codebreaker/codebreaker_rules.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace cbtest {

using codebreaker::checkTier;
using codebreaker::chooseOption;
using codebreaker::Data;
using codebreaker::Difficulty;
using codebreaker::evaluateGuess;
using codebreaker::FocusArea;
using codebreaker::flashing;
using codebreaker::Game;
using codebreaker::GuessRecord;
using codebreaker::kChineseSet;
using codebreaker::kClearRow;
using codebreaker::kNewRound;
using codebreaker::loadData;
using codebreaker::newCodeBreakerEngine;
using codebreaker::newGame;
using codebreaker::parseData;
using codebreaker::pressAction;
using codebreaker::selectDifficulty;
using codebreaker::selectSlot;
using codebreaker::smallestOptionList;
using codebreaker::submitGuess;
using codebreaker::TierChoice;
using codebreaker::tierFor;
using codebreaker::toggleNovice;
using codebreaker::update;

// The three lists differ in length on purpose: 8 colours, 9 numbers and one pool of 7. The pool is
// the shortest, so 7 is the limit that a tier's code length is checked against in the tests below.
// Tier 1 has 4 slots and 8 attempts, tier 2 has 5 slots and 10 attempts.
Data smallData() {
    Data d;
    d.colorOptions = {"a", "b", "c", "d", "e", "f", "g", "h"};
    d.numberOptions = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    d.chinesePools = {{"甲", "乙", "丙", "丁", "戊", "己", "庚"}};
    d.colorMap = {"red"};
    d.difficulties = {{1, 4, 8, "一"}, {2, 5, 10, "二"}};
    return d;
}

// A four-slot game in the colour set with a known code.
Game gameWithCode(std::vector<int> code, bool novice = true) {
    // The seed is 7 and the tier is 1. The drawn code is then replaced, so the caller must pass
    // four distinct indices into the option list to match the tier's four slots.
    Game g = newGame(smallData(), 7, 1, novice);
    g.secret = std::move(code);
    return g;
}

// Takes indices into the active option list, not labels. It goes through chooseOption, so locks,
// refused repeats and the step to the next empty slot all apply, and a partly filled row is
// completed rather than overwritten.
void fillRow(Game& g, const std::vector<int>& options) {
    for (int o : options) chooseOption(g, o);
}

// A mark belongs to a position in the guess: 2 is the right option in the right slot, 1 is an
// option the code holds elsewhere, 0 is an option the code lacks. In the first row 5 and 2 are
// swapped (1, 1), 1 sits in its own slot (2) and 3 is absent (0), which gives 1 exact and 2
// partial.
TEST(CodeBreakerRules, EvaluateGuessTable) {
    struct Case {
        std::vector<int> secret, guess;
        int exact, partial;
        std::vector<int> marks;
    };
    const Case cases[] = {
        {{2, 5, 1, 0}, {5, 2, 1, 3}, 1, 2, {1, 1, 2, 0}},
        {{2, 5, 1, 0}, {2, 5, 1, 0}, 4, 0, {2, 2, 2, 2}},
        {{2, 5, 1, 0}, {3, 4, 6, 7}, 0, 0, {0, 0, 0, 0}},
        {{2, 5, 1, 0}, {0, 1, 5, 2}, 0, 4, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const GuessRecord r = evaluateGuess(c.secret, c.guess);
        EXPECT_EQ(r.exact, c.exact);
        EXPECT_EQ(r.partial, c.partial);
        EXPECT_EQ(r.marks, c.marks);
        // The record carries the guess itself, so the history can be read without the row, which
        // is emptied after submission.
        EXPECT_EQ(r.guess, c.guess);
    }
}

// A difficulty above zero decides the tier whatever the position: 2 at position 9 of 10 gives tier
// 2, and 9 is capped at 6, both with assist. With difficulty 0 the position decides: of ten steps,
// position 4 gives tier 3 with assist and position 5 gives tier 4 without. A position equal to the
// length ends at tier 6, and a length of 0 falls back to tier 1.
TEST(CodeBreakerRules, TierAndAssistFromTheRoute) {
    struct Case {
        int difficulty, pos, routeLength, tier;
        bool novice;
    };
    const Case cases[] = {
        {0, 0, 10, 1, true}, {0, 4, 10, 3, true},  {0, 5, 10, 4, false}, {0, 9, 10, 6, false},
        {0, 0, 1, 1, true},  {0, 1, 1, 6, false},  {2, 9, 10, 2, true},  {9, 0, 10, 6, true},
        {0, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        const TierChoice t = tierFor(c.difficulty, c.pos, c.routeLength);
        EXPECT_EQ(t.tier, c.tier) << c.difficulty << "/" << c.pos << "/" << c.routeLength;
        EXPECT_EQ(t.novice, c.novice) << c.difficulty << "/" << c.pos << "/" << c.routeLength;
    }
}

TEST(CodeBreakerRules, StartCheckNamesMissingAndTooLongTiers) {
    Data d = smallData();
    // Tiers are counted from 1, so tier 4 is the entry at index 3 and tier 6 is the first one past
    // the end.
    d.difficulties = {{1, 4, 8, "一"}, {2, 4, 8, "二"}, {3, 4, 8, "三"}, {4, 4, 8, "四"}, {5, 8, 8, "五"}};
    std::string error;
    EXPECT_TRUE(checkTier(d, 4, error));
    EXPECT_FALSE(checkTier(d, 6, error));
    // The arguments are the tier asked for and the number of tiers in the data.
    EXPECT_EQ(error, ui::trFormat("ui.codebreaker.tpl.missing_difficulty_difficulties_only_tier_close", "6", "5"));
    EXPECT_FALSE(checkTier(d, 5, error));  // eight slots, but a pool of seven
    // The arguments are the tier, its code length and the size of the shortest option list: 5, 8
    // and 7.
    EXPECT_EQ(error, ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_code_length_prefix_exceeds_option_pool_no_",
                                  "5", "8", "7"));
}

// With assist on, a submitted guess locks its exact slots. The steps build on each other: the
// locks made by the first guess are what the later choices, the clearing and the two toggles are
// checked against.
TEST(CodeBreakerRules, AssistLocksHoldUntilAssistIsSwitchedOff) {
    Game g = gameWithCode({2, 5, 1, 0});
    fillRow(g, {5, 2, 1, 3});
    EXPECT_EQ(g.guess, (std::vector<int>{5, 2, 1, 3}));
    submitGuess(g);
    ASSERT_EQ(g.history.size(), 1u);
    EXPECT_EQ(g.history[0].marks, (std::vector<int>{1, 1, 2, 0}));
    // Just the slot marked 2 is locked, and it keeps its option 1 in the new row. The other slots
    // go back to -1, and the active slot returns to the first empty one.
    EXPECT_EQ(g.locked, (std::vector<int>{-1, -1, 1, -1}));
    EXPECT_EQ(g.guess, (std::vector<int>{-1, -1, 1, -1}));
    EXPECT_EQ(g.activeSlot, 0);

    // The locked option cannot be chosen again, and its slot cannot be selected.
    update(g, 1000);
    chooseOption(g, 1);
    // The flash is on the slot that was about to be filled, not on slot 2 where the option already
    // sits.
    EXPECT_EQ(g.flashSlot, 0);
    EXPECT_TRUE(flashing(g));
    EXPECT_EQ(g.guess, (std::vector<int>{-1, -1, 1, -1}));
    // The refusal at time 1000 flashes for 300 ticks with the end excluded: 1299 is still inside,
    // 1300 is not.
    update(g, 1299);
    EXPECT_TRUE(flashing(g));
    update(g, 1300);
    EXPECT_FALSE(flashing(g));
    // Here the locked slot itself flashes, and the active slot stays where it was, so the next
    // option still goes to slot 0.
    selectSlot(g, 2);
    EXPECT_EQ(g.flashSlot, 2);
    EXPECT_EQ(g.activeSlot, 0);

    fillRow(g, {4, 6});
    EXPECT_EQ(g.guess, (std::vector<int>{4, 6, 1, -1}));
    EXPECT_EQ(g.activeSlot, 3);  // the locked slot is stepped over
    pressAction(g, kClearRow);
    // Clearing takes out the player's own choices, 4 and 6, and leaves the locked option in place.
    EXPECT_EQ(g.guess, (std::vector<int>{-1, -1, 1, -1}));

    fillRow(g, {4, 6});
    toggleNovice(g);
    EXPECT_FALSE(g.novice);
    // Switching assist off frees the slots but keeps what they hold, so option 1 stays in slot 2
    // as an ordinary choice.
    EXPECT_EQ(g.locked, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(g.guess, (std::vector<int>{4, 6, 1, -1}));
    // Switching it on again does not rebuild the locks from the history, even though the earlier
    // guess had an exact slot.
    toggleNovice(g);
    EXPECT_EQ(g.locked, (std::vector<int>{-1, -1, -1, -1}));
}

// Assist is off, so these refusals come from the row itself and not from locks.
TEST(CodeBreakerRules, RepeatedAndIncompleteGuessesAreRefused) {
    Game g = gameWithCode({2, 5, 1, 0}, false);
    fillRow(g, {3, 4});
    chooseOption(g, 3);  // already in the row
    // Option 3 is in slot 0, but the flash is on slot 2, the slot waiting for a choice.
    EXPECT_EQ(g.flashSlot, 2);
    EXPECT_EQ(g.guess, (std::vector<int>{3, 4, -1, -1}));
    // Emptied so that the list compared below holds just the sound of the refused submission.
    g.sounds.clear();
    submitGuess(g);
    // An incomplete row costs no attempt.
    EXPECT_EQ(g.attempts, 0);
    EXPECT_EQ(g.message.key, "ui.codebreaker.error.incomplete_selection");
    EXPECT_EQ(g.sounds, (std::vector<std::string>{"buzz"}));
    // A filled slot that is selected again takes a new option in place.
    selectSlot(g, 0);
    EXPECT_EQ(g.focusArea, FocusArea::Palette);
    EXPECT_EQ(g.focusIndex, 0);
    chooseOption(g, 7);
    EXPECT_EQ(g.guess, (std::vector<int>{7, 4, -1, -1}));
    // After the replacement the active slot is the first empty one, 2, and not slot 1 next to the
    // one just changed, since that holds 4.
    EXPECT_EQ(g.activeSlot, 2);
}

// Tier 1 allows 8 attempts. The guess 4, 6, 7, 3 shares no option with the code 2, 5, 1, 0, so it
// can be repeated as a sure miss up to the last attempt.
TEST(CodeBreakerRules, RoundEndsWonOrLostOnTheLastAttempt) {
    Game g = gameWithCode({2, 5, 1, 0}, false);
    for (int i = 0; i < 3; ++i) {
        fillRow(g, {4, 6, 7, 3});
        submitGuess(g);
    }
    EXPECT_EQ(g.message.key, "ui.codebreaker.label.attempt");
    EXPECT_EQ(g.message.suffix, "3/8");
    for (int i = 3; i < 7; ++i) {
        fillRow(g, {4, 6, 7, 3});
        submitGuess(g);
    }
    // Copied after seven misses, so that one state can be played to both endings. The copy must be
    // taken before the eighth guess, because after it the round is over and takes no more input.
    Game winning = g;
    fillRow(g, {4, 6, 7, 3});
    g.sounds.clear();
    submitGuess(g);
    EXPECT_TRUE(g.gameOver);
    EXPECT_FALSE(g.won);
    EXPECT_EQ(g.message.key, "ui.codebreaker.result.fail");
    EXPECT_EQ(g.sounds.back(), "loseSoft");
    chooseOption(g, 1);  // inert once over
    // The losing guess emptied the row, and the choice made afterwards did not fill a slot.
    EXPECT_EQ(g.guess, (std::vector<int>{-1, -1, -1, -1}));

    // A right guess on the eighth and last attempt counts as a win, so the match has to be judged
    // before the used-up attempts. The message carries the number of attempts taken.
    fillRow(winning, {2, 5, 1, 0});
    submitGuess(winning);
    EXPECT_TRUE(winning.gameOver);
    EXPECT_TRUE(winning.won);
    EXPECT_EQ(winning.message.args, (std::vector<std::string>{"8"}));
    EXPECT_EQ(winning.focusArea, FocusArea::Slots);  // the row is empty again without assist
}

// A refused tier must leave the running round as it was, and an accepted one starts a new round
// with the new length.
TEST(CodeBreakerRules, TierLongerThanAnOptionListIsRefused) {
    Data d = smallData();
    d.difficulties.push_back({3, 8, 10, "三"});  // eight slots; the pool has seven
    Game g = newGame(d, 3, 1, true);
    update(g, 500);
    // Kept by value, so the later comparison shows whether the refused call drew a new code.
    const std::vector<int> code = g.secret;
    EXPECT_FALSE(selectDifficulty(g, 3));
    EXPECT_EQ(g.codeLength, 4);
    EXPECT_EQ(g.difficultyIndex, 1);
    EXPECT_EQ(g.secret, code);
    // The refused tier is flashed by its number, while difficultyIndex still names the tier in
    // play.
    EXPECT_EQ(g.flashTier, 3);
    EXPECT_TRUE(flashing(g));
    EXPECT_EQ(g.message.key, "ui.codebreaker.tpl.difficulty_prefix_code_length_prefix_exceeds_option_pool_no_");
    EXPECT_EQ(g.message.args, (std::vector<std::string>{"3", "8", "7"}));

    EXPECT_TRUE(selectDifficulty(g, 2));
    EXPECT_EQ(g.codeLength, 5);
    EXPECT_EQ(g.maxAttempts, 10);
    EXPECT_EQ(g.secret.size(), 5u);
    // A set drops duplicates, so five entries in it mean that the code repeats no option.
    EXPECT_EQ(std::set<int>(g.secret.begin(), g.secret.end()).size(), 5u);
}

// The second pool makes the choice of pool part of what the seed decides. Both games must be
// driven by the same calls in the same order, as each new round goes on from the generator's
// state.
TEST(CodeBreakerRules, SameSeedSameCodesAndPools) {
    Data d = smallData();
    d.chinesePools.push_back({"子", "丑", "寅", "卯", "辰", "巳", "午", "未"});
    Game a = newGame(d, 42, 1, true, kChineseSet);
    Game b = newGame(d, 42, 1, true, kChineseSet);
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(a.secret, b.secret);
        EXPECT_EQ(a.poolIndex, b.poolIndex);
        pressAction(a, kNewRound);
        pressAction(b, kNewRound);
    }
    // Equal codes alone could hide an extra draw in one of the games, so the generators' counts
    // are compared too.
    EXPECT_EQ(a.rng.count(), b.rng.count());
}

// Starts from one small valid document and changes a single place at a time, so that a refusal can
// be traced to that change.
TEST(CodeBreakerData, ReaderRefusesMalformedFiles) {
    const nlohmann::json good = nlohmann::json::parse(R"({
        "gameConfig": {"options": {"color": ["a","b"], "number": ["1","2"], "chinese": [["甲","乙"]]},
                       "colorMap": ["red"]},
        "difficulties": [{"level": 5, "codeLength": 2.9, "maxAttempts": true}]})");
    Data d;
    std::string error;
    ASSERT_TRUE(parseData(good, "p", d, error)) << error;
    // Numbers are read leniently: 2.9 is cut to 2 and true counts as 1. A tier without a label
    // gets one built from the word for difficulty and its level.
    EXPECT_EQ(d.difficulties[0].codeLength, 2);
    EXPECT_EQ(d.difficulties[0].maxAttempts, 1);
    EXPECT_EQ(d.difficulties[0].label, ui::tr("ui.codebreaker.label.difficulty") + std::string("5"));
    nlohmann::json huge = good;
    // The largest signed 64-bit value shows that the label keeps all the digits of the level
    // instead of passing through an int.
    huge["difficulties"][0]["level"] = 9223372036854775807LL;
    Data h;
    ASSERT_TRUE(parseData(huge, "p", h, error)) << error;
    EXPECT_EQ(h.difficulties[0].label, ui::tr("ui.codebreaker.label.difficulty") + std::string("9223372036854775807"));

    // The pointer names the place to overwrite, value is what goes there and message is the full
    // refusal expected.
    struct Case {
        const char* pointer;
        nlohmann::json value;
        std::string message;
    };
    // The pointer ending in chinese/1 is one past the only pool, so assigning there appends a
    // second pool. The code lengths 1 and 13 and the attempt count 21 are out of range. A level is
    // quoted in the message even when it is odd: 2.9 appears as 2 and true as 1.
    const Case cases[] = {
        {"/gameConfig/options/chinese", nlohmann::json::array(), ui::tr("ui.codebreaker.error.options_chinese_missing")},
        {"/gameConfig/options/chinese/1", nlohmann::json::array(), ui::tr("ui.codebreaker.error.options_chinese_invalid")},
        {"/gameConfig/options/chinese/1", {"丙", 3}, ui::tr("ui.codebreaker.error.options_chinese_invalid")},
        {"/gameConfig/options/color", "red", ui::tr("ui.codebreaker.error.options_color_missing")},
        {"/gameConfig/colorMap", nlohmann::json::array(), ui::tr("ui.codebreaker.error.color_map_invalid")},
        {"/difficulties/0", {{"level", 3}, {"codeLength", 13}, {"maxAttempts", 10}},
         ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_code_length_range", "3")},
        {"/difficulties/0", {{"level", 3}, {"codeLength", 2}, {"maxAttempts", 21}},
         ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_max_attempts_range", "3")},
        // A level beyond the int range is quoted as the file gives it, not clamped.
        {"/difficulties/0", {{"level", -2147483649LL}, {"codeLength", 13}, {"maxAttempts", 10}},
         ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_code_length_range", "-2147483649")},
        {"/difficulties/0", {{"level", 9223372036854775807LL}, {"codeLength", 2}, {"maxAttempts", 21}},
         ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_max_attempts_range", "9223372036854775807")},
        {"/difficulties/0", {{"level", 18446744073709551615ULL}, {"codeLength", 1}, {"maxAttempts", 1}},
         ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_code_length_range", "18446744073709551615")},
        {"/difficulties/0", {{"level", 1e20}, {"codeLength", 1}, {"maxAttempts", 1}},
         ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_code_length_range", "1e+20")},
        {"/difficulties/0", {{"level", 2.9}, {"codeLength", 1}, {"maxAttempts", 1}},
         ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_code_length_range", "2")},
        {"/difficulties/0", {{"level", true}, {"codeLength", 1}, {"maxAttempts", 1}},
         ui::trFormat("ui.codebreaker.tpl.difficulty_prefix_code_length_range", "1")},
        {"/difficulties/0", {{"codeLength", "4"}, {"maxAttempts", 8}}, ui::tr("ui.codebreaker.error.difficulty_item")},
        {"/difficulties/0", 4, ui::tr("ui.codebreaker.error.difficulty_item")},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row keeps the changes from adding up.
        nlohmann::json doc = good;
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        Data out;
        std::string why;
        EXPECT_FALSE(parseData(doc, "p", out, why)) << c.pointer;
        EXPECT_EQ(why, c.message) << c.pointer;
        // Each names the file by its name, as every data fault does.
        EXPECT_EQ(why.rfind(codebreaker::kDataFileName + std::string(ui::tr("ui.common.punct.colon")), 0), 0u) << why;
    }
    // Options the player cannot tell apart and colours the screen cannot
    // paint are refused naming the field.
    const struct {
        const char* pointer;
        nlohmann::json value;
        const char* field;
    } unusable[] = {
        {"/gameConfig/options/color/1", "", "gameConfig.options.color[1]"},
        {"/gameConfig/options/color/1", "a", "gameConfig.options.color[1]"},
        {"/gameConfig/options/number/0", std::string(100000, '9'), "gameConfig.options.number[0]"},
        {"/gameConfig/options/chinese/0/1", "甲", "gameConfig.options.chinese[0][1]"},
        {"/gameConfig/colorMap/0", "", "gameConfig.colorMap[0]"},
        {"/gameConfig/colorMap/0", "#12345g", "gameConfig.colorMap[0]"},
        {"/difficulties/0/label", std::string(100000, 'x'), "difficulties[0].label"},
    };
    for (const auto& u : unusable) {
        nlohmann::json doc = good;
        doc[nlohmann::json::json_pointer(u.pointer)] = u.value;
        Data out;
        std::string why;
        EXPECT_FALSE(parseData(doc, "p", out, why)) << u.pointer;
        // Failure output is cut to 120 bytes, because some of the values run to 100000 characters.
        EXPECT_NE(why.find(u.field), std::string::npos) << why.substr(0, 120);
        EXPECT_EQ(why.rfind(codebreaker::kDataFileName + std::string(ui::tr("ui.common.punct.colon")), 0), 0u)
            << why.substr(0, 120);
    }
    nlohmann::json noMap = good;
    // An absent colorMap takes another path than an empty one: the message starts with the title
    // and the path passed in, here p, and not with the data file's name.
    noMap["gameConfig"].erase("colorMap");
    Data out;
    EXPECT_FALSE(parseData(noMap, "p", out, error));
    EXPECT_EQ(error, ui::tr("ui.codebreaker.title_colon") + std::string("p") + ui::tr("ui.codebreaker.error.missing_options"));
    EXPECT_FALSE(parseData(nlohmann::json::array(), "p", out, error));
    EXPECT_EQ(error, ui::tr("ui.codebreaker.title_colon") + std::string("p") + ui::tr("ui.river_crossing.error.parse_fail"));
}

// Guards the real data against edits that would break play: too few options, repeated ones, or a
// tier longer than a list.
TEST(CodeBreakerData, ShippedFileHasFittingTiersAndRealPools) {
    Data d;
    std::string error;
    ASSERT_TRUE(loadData(d, &error)) << error;
    EXPECT_GE(d.colorOptions.size(), 8u);
    // There must be at least as many paints as colour options, and no two paints may be the same,
    // or two options would look alike.
    EXPECT_GE(d.colorMap.size(), d.colorOptions.size());
    EXPECT_EQ(std::set<std::string>(d.colorMap.begin(), d.colorMap.end()).size(), d.colorMap.size());
    EXPECT_EQ(d.numberOptions, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    ASSERT_GE(d.chinesePools.size(), 6u);
    bool colourPool = false;
    for (const auto& pool : d.chinesePools) {
        EXPECT_GE(std::set<std::string>(pool.begin(), pool.end()).size(), 6u);
        EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), pool.size());
        // The comparison is exact, so the characters and their order must both match in at least
        // one pool.
        colourPool = colourPool || pool == std::vector<std::string>{"红", "蓝", "绿", "黄", "紫", "橙", "粉"};
    }
    EXPECT_TRUE(colourPool);
    ASSERT_GE(d.difficulties.size(), 6u);
    for (std::size_t t = 0; t < d.difficulties.size(); ++t) {
        const Difficulty& tier = d.difficulties[t];
        // Measured against the shortest list of all, so that the tier can be played in whichever
        // set or pool is active.
        EXPECT_LE(tier.codeLength, smallestOptionList(d)) << "tier " << t + 1;
        EXPECT_FALSE(tier.label.empty());
        std::string why;
        EXPECT_TRUE(checkTier(d, static_cast<int>(t) + 1, why)) << why;
    }
}

// The level serves as both seed and tier, so the six runs are repeatable. Each move the engine
// proposes is fed back to it and must be accepted.
TEST(CodeBreakerEngine, ComputerWinsEveryTierAlone) {
    for (int level = 1; level <= 6; ++level) {
        std::unique_ptr<games::EngineState> s = newCodeBreakerEngine(static_cast<std::uint32_t>(level), {"number", level});
        int moves = 0;
        // The cap of 200 moves keeps a round that never ends from hanging the test; the win check
        // then fails instead.
        while (!s->over() && moves < 200) {
            ASSERT_TRUE(s->apply(s->computerMove(1)).ok);
            ++moves;
        }
        EXPECT_TRUE(s->outcome().playerWon) << "tier " << level;
    }
}

}  // namespace cbtest
