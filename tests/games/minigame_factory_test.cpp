// The factory table: in step with the catalogue's ported games, and the
// conformance run every registered game goes through: create, init at
// 1280x720 and at its smallest accepted size, a stretch of seeded random
// input through the runner on a clock of its own, destroy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "data/game_rules.h"
#include "data/paths.h"
#include "games/minigame_factory.h"
#include "minigame/minigame_runner.h"
#include "rules/records.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/shipped_rules.h"
#include "support/temp_env.h"

namespace {

using nlohmann::json;

bool listed(const json& list, const std::string& id) {
    return list.is_array() && std::find(list.begin(), list.end(), json(id)) != list.end();
}

// The ported list holds exactly what can be played: "peg" (its own loop) and
// games the factory builds; every built game has a catalogue entry offered by
// the lab's order or kept for the main game.
TEST(MiniGameFactory, PortedGamesAreTheFactorysGames) {
    json mg;
    std::string error;
    ASSERT_TRUE(core::loadJsonFile(core::findDataDir() + "/game/minigame_rules.json", mg, error)) << error;
    const json& catalog = mg.at("games").at("catalog");
    for (const auto& id : mg.at("coverage").at("portedGames")) {
        if (id != "peg") { EXPECT_TRUE(ui::hasMiniGame(id.get<std::string>())) << id; }
    }
    for (const ui::MiniGameRegistration& row : ui::miniGameRegistrations()) {
        EXPECT_TRUE(listed(mg.at("coverage").at("portedGames"), row.id)) << row.id;
        EXPECT_TRUE(catalog.contains(row.id)) << row.id;
        EXPECT_TRUE(listed(mg["games"]["order"], row.id) || listed(mg["games"]["mainOnly"], row.id)) << row.id;
    }
}

TEST(MiniGameFactory, HasAndCreateAgreeOnEveryId) {
    std::set<std::string> ids;
    ASSERT_FALSE(ui::miniGameRegistrations().empty());
    for (const ui::MiniGameRegistration& row : ui::miniGameRegistrations()) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(ids.insert(row.id).second) << "listed twice";
        EXPECT_TRUE(ui::hasMiniGame(row.id));
        EXPECT_NE(ui::createMiniGame(row.id, ui::MiniGameContext{}), nullptr);
    }
    EXPECT_TRUE(ids.count("testBoard"));
}

TEST(MiniGameFactory, UnknownIdsGiveNothing) {
    for (const char* id : {"", "peg", "TestBoard", "testboard", "testBoard ", "domino_", "mahjong_sh_q", "Tractor",
                           "junqi_", "notAGame"}) {
        EXPECT_FALSE(ui::hasMiniGame(id)) << id;
        EXPECT_EQ(ui::createMiniGame(id, ui::MiniGameContext{}), nullptr) << id;
    }
}

// A screen that keeps the context it was built from.
struct ContextProbe : ui::MiniGameScreen {
    explicit ContextProbe(const ui::MiniGameContext& c) : ctx(c) {}
    bool init(std::string*) override { return true; }
    void render(SDL_Renderer*, ui::TextCache&, int, int) override {}
    void onEvent(const input::Event&) override {}
    bool done() const override { return true; }
    bool won() const override { return false; }
    ui::MiniGameContext ctx;
};

std::unique_ptr<ui::MiniGameScreen> makeProbe(const ui::MiniGameContext& c) {
    return std::make_unique<ContextProbe>(c);
}

TEST(MiniGameFactory, VariantRowsBuildFromACopy) {
    int sounds = 0;
    ui::MiniGameContext caller;
    caller.wealth = 77;
    caller.playSound = [&sounds](const std::string&) { ++sounds; };
    const ui::MiniGameRegistration variantRow{"junqi_flip", &makeProbe, "flip"};
    auto screen = ui::createFromRegistration(variantRow, caller);
    const auto& built = static_cast<ContextProbe&>(*screen).ctx;
    EXPECT_TRUE(built.campaign);
    EXPECT_EQ(built.variant, "flip");
    EXPECT_EQ(built.wealth, 77);
    ui::MiniGameScreen::playSound(built, "click");
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(caller.campaign);
    EXPECT_EQ(caller.variant, "");

    const ui::MiniGameRegistration plainRow{"junqi", &makeProbe, nullptr};
    auto plain = ui::createFromRegistration(plainRow, caller);
    EXPECT_FALSE(static_cast<ContextProbe&>(*plain).ctx.campaign);
    EXPECT_EQ(static_cast<ContextProbe&>(*plain).ctx.variant, "");
}

// Seeded random input of every kind a screen receives, a frame's time apart
// on the run's clock.
ui::MiniGameWaitEvent randomInput(core::CountedRng& rng, int& left, int width, int height, std::uint32_t& clock) {
    return [&rng, &left, width, height, &clock](input::Event& ev) {
        if (left-- <= 0) return false;
        clock += 16;
        static const int kKinds[] = {input::Tap,   input::Tap,      input::Confirm,  input::Back,
                                     input::Enter, input::Move,     input::DragStart, input::DragMove,
                                     input::DragEnd, input::Help,   input::Tab,      input::Wheel,
                                     input::Start};
        ev = input::Event{};
        ev.kind = kKinds[rng.below(sizeof kKinds / sizeof kKinds[0])];
        ev.x = static_cast<int>(rng.below(static_cast<std::uint32_t>(width)));
        ev.y = static_cast<int>(rng.below(static_cast<std::uint32_t>(height)));
        ev.dx = static_cast<int>(rng.below(3)) - 1;
        ev.dy = static_cast<int>(rng.below(3)) - 1;
        return true;
    };
}

// One test a registered game, so that gtest's shards can share the games;
// the canvas with its font, the rules and the biographies are loaded once.
class MiniGameConformance : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        canvas_ = new rendertest::TextCanvas();
        bio_ = new json(json::parse(testutil::readFile(OV_SOURCE_DIR "/data/bio.json")));
    }
    static void TearDownTestSuite() {
        delete canvas_;
        delete bio_;
        canvas_ = nullptr;
        bio_ = nullptr;
    }
    static rendertest::TextCanvas* canvas_;
    static json* bio_;
};
rendertest::TextCanvas* MiniGameConformance::canvas_ = nullptr;
json* MiniGameConformance::bio_ = nullptr;

TEST_P(MiniGameConformance, RunsAndEndsConsistently) {
    rendertest::TextCanvas& tc = *canvas_;
    ASSERT_TRUE(tc.fontLoaded);
    // What callers hand every game: the rule documents, and the biographies
    // (the figure quiz needs them).
    const core::GameRules& rules = testutil::shippedGameRules();
    const json& bio = *bio_;
    const std::string& id = GetParam();
    // 1280x720, then the smallest of these sizes the game accepts.
    std::vector<std::pair<int, int>> sizes = {{1280, 720}};
    for (const auto& size : {std::pair{640, 360}, std::pair{960, 540}}) {
        ui::MiniGameContext probe;
        probe.renderer = tc.renderer();
        probe.textCache = &tc.text;
        probe.width = size.first;
        probe.height = size.second;
        probe.seed = 7;
        probe.rules = &rules;
        probe.bio = &bio;
        std::string error;
        if (ui::createMiniGame(id, probe)->init(&error)) {
            sizes.push_back(size);
            break;
        }
    }
    for (const auto& [w, h] : sizes) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " seed " + std::to_string(seed));
            ui::MiniGameContext ctx;
            ctx.renderer = tc.renderer();
            ctx.textCache = &tc.text;
            ctx.width = w;
            ctx.height = h;
            ctx.seed = static_cast<int>(seed);
            ctx.rules = &rules;
            ctx.bio = &bio;
            ctx.playSound = [](const std::string&) {};
            // A clock of the run's own: the runner's frame pacing advances it
            // instead of waiting, and every run sees the same times.
            std::uint32_t clock = 5000;
            ctx.ticks = [&clock] { return clock; };
            ctx.sleep = [&clock](std::uint32_t ms) { clock += ms; };
            std::unique_ptr<ui::MiniGameScreen> screen = ui::createMiniGame(id, ctx);
            ASSERT_NE(screen, nullptr);
            core::CountedRng rng(seed);
            int left = 40;
            const ui::MiniGameResult r = ui::runMiniGame(*screen, ctx, randomInput(rng, left, w, h, clock),
                                                         [](int frame) { return frame < 60; });
            ASSERT_TRUE(r.finished) << r.error;
            EXPECT_EQ(r.error, "");
            if (r.aborted) {
                EXPECT_FALSE(r.won);
            } else {
                EXPECT_TRUE(screen->done());
                EXPECT_EQ(r.won, screen->won());
            }
            (void)screen->debugState();
            screen.reset();
        }
    }
}

std::vector<std::string> registeredIds() {
    std::vector<std::string> ids;
    for (const ui::MiniGameRegistration& row : ui::miniGameRegistrations()) ids.emplace_back(row.id);
    return ids;
}

std::string idName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param) name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return name;
}

// Without a renderer and a text cache a game refuses to start, saying why in
// the player's language.
TEST_P(MiniGameConformance, RefusesAContextItCannotDrawOn) {
    const std::string& id = GetParam();
    std::string said[2];
    int i = 0;
    for (const char* language : {"zh", "en"}) {
        testutil::ScopedLanguage scoped(language);
        ui::MiniGameContext ctx;
        ctx.width = 1280;
        ctx.height = 720;
        ctx.seed = 7;
        ctx.rules = &testutil::shippedGameRules();
        ctx.bio = bio_;
        std::string& error = said[i++];
        EXPECT_FALSE(ui::createMiniGame(id, ctx)->init(&error)) << language;
        EXPECT_FALSE(error.empty()) << language;
    }
    EXPECT_NE(said[0], said[1]);
}

INSTANTIATE_TEST_SUITE_P(Registered, MiniGameConformance, ::testing::ValuesIn(registeredIds()), idName);

}  // namespace
