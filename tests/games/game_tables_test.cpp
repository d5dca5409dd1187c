// Three lists name the built games: the factory's screen rows, the engine
// table's rows and the catalogue's ported games. A ported game has a screen
// row and an engine row, and every screen row is a ported game.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "games/engine_table.h"
#include "games/minigame_factory.h"
#include "support/shipped_rules.h"

namespace {

TEST(GameTables, FactoryEngineTableAndCatalogueAgree) {
    const nlohmann::json& ported = testutil::shippedGameRules().minigame_rules.at("coverage").at("portedGames");
    std::set<std::string> catalogue;
    for (const nlohmann::json& id : ported) catalogue.insert(id.get<std::string>());
    ASSERT_FALSE(catalogue.empty());
    // Peg solitaire and the test board have no engine row: the first is sent
    // to its own screen before the factory, the second only proves the runner.
    const std::set<std::string> noEngine = {"peg", "testBoard"};

    std::set<std::string> screens;
    for (const ui::MiniGameRegistration& row : ui::miniGameRegistrations()) screens.insert(row.id);
    std::set<std::string> engines;
    for (const games::EngineEntry& row : games::engineTable()) engines.insert(row.id);

    for (const std::string& id : catalogue) {
        if (noEngine.count(id)) continue;
        EXPECT_TRUE(screens.count(id)) << id << " is ported but has no factory row";
        EXPECT_TRUE(engines.count(id)) << id << " is ported but has no engine row";
    }
    for (const std::string& id : screens)
        EXPECT_TRUE(catalogue.count(id)) << id << " has a factory row but is not in coverage.portedGames";
    // An engine may land before its screen: its row waits for the game's
    // factory row and catalogue entry, and EngineConformance plays it already.
}

}  // namespace
