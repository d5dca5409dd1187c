// The keys paragraph of the card tables' rules pages names each key once,
// with every action its rows give it ("Esc Clear selection/Quit"), and
// leaves no key with words out: over every game whose rules page has the
// paragraph, on the tables its first frame and a few moves of the lab's bot
// reach.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "games/cards/card_table_screen.h"
#include "support/key_walk.h"
#include "support/scoped_language.h"

namespace {

std::vector<std::string> splitOn(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + sep.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// Each key name of the line (English keyboard names hold no space: an item is
// "<names> <words>"), with the items naming it.
std::map<std::string, int> keyNameCounts(const std::string& line) {
    std::map<std::string, int> counts;
    for (const std::string& item : splitOn(line, ui::lookupText("ui.key.separator")))
        for (const std::string& name : splitOn(item.substr(0, item.find(' ')), "/")) ++counts[name];
    return counts;
}

void checkLine(const std::string& where, const ui::KeyTable& table) {
    const std::string label = ui::lookupText("ui.common.label.keys");
    const std::string line = cards::keyRulesLine(table);
    ASSERT_EQ(line.rfind(label, 0), 0u) << where << ": " << line;
    const std::string items = line.substr(label.size());
    for (const auto& [name, count] : keyNameCounts(items)) EXPECT_EQ(count, 1) << where << ": \"" << name << "\" in " << line;
    for (const ui::KeyTable::Row& row : table.rows()) {
        if (row.action.empty() || ui::keyName(row.input, ui::InputDevice::Keyboard).empty()) continue;
        EXPECT_NE(items.find(ui::translate(row.action)), std::string::npos)
            << where << ": the words \"" << row.action << "\" left out of " << line;
    }
}

class RulesKeysLine : public ::testing::TestWithParam<std::string> {};

TEST_P(RulesKeysLine, NamesEachKeyOnceWithAllItsActions) {
    const testutil::ScopedLanguage english("en");
    const ui::InputDevice device = ui::lastInputDevice();
    ui::setLastInputDevice(ui::InputDevice::Keyboard);
    keywalk::Baseline::take();
    for (const int steps : {0, 12}) {
        keywalk::Recipe recipe;
        recipe.steps = steps;
        keywalk::Replay r(GetParam(), recipe);
        ASSERT_TRUE(r.ok);
        if (r.done() || !r.keys()) continue;
        checkLine(GetParam() + " after " + std::to_string(steps) + " bot events", *r.keys());
    }
    ui::setLastInputDevice(device);
}

// A key with several rows, one a state, is named once.
TEST(RulesKeysLine, JoinsTheWordsOfOneKeysRows) {
    const testutil::ScopedLanguage english("en");
    const ui::InputDevice device = ui::lastInputDevice();
    ui::setLastInputDevice(ui::InputDevice::Keyboard);
    ui::KeyTable table;
    bool chosen = false;
    table.on(input::Back, "ui.cards.action.clear", [] {}, [&] { return chosen; })
        .on(input::Back, "ui.common.action.quit", [] {}, [&] { return !chosen; })
        .on(ui::KeyInput(input::Move, ui::MoveAxis::Left), "ui.hearts.key.choose_card", [] {})
        .on(ui::KeyInput(input::Move, ui::MoveAxis::Right), "ui.hearts.key.choose_card", [] {})
        .on(input::Start, "", [] {});
    EXPECT_EQ(cards::keyRulesLine(table),
              ui::lookupText("ui.common.label.keys") + "Esc " + ui::translate("ui.cards.action.clear") + "/" +
                  ui::translate("ui.common.action.quit") + ui::lookupText("ui.key.separator") + "Left/Right/AD " +
                  ui::translate("ui.hearts.key.choose_card"));
    ui::setLastInputDevice(device);
}

// Every game whose rules page opens with the keys paragraph.
INSTANTIATE_TEST_SUITE_P(EveryCardTable, RulesKeysLine,
                         ::testing::Values("bieQi", "douDiZhu", "qiWang523", "qiWuZhang", "fiveTenK", "tractor",
                                           "shengji", "genhua", "genpai", "guandan", "bigTwo", "paodekuai",
                                           "daGuaiLuZi", "zhongGuaiLuZi", "fishing", "pickRedDot"));

}  // namespace
