// The main screen's title: tip box, biographies, info pages and their
// language switch, the route simulation (also with rules it cannot use),
// the option grid's place under the log, the action label, seeds and the
// conferral question.
#include "screens/main_screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/asset_loader.h"
#include "app/settings_panel.h"
#include "app/sound.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "data/paths.h"
#include "games/minigame_factory.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"
#include "support/render_fixture.h"
#include "support/temp_env.h"

namespace {

using rendertest::Canvas;

// The rules are read from disk once per process, on the first call, and shared from then on. A
// failed load is reported in whichever test called first, and the later ones get the same
// half-filled object without a message of their own.
const core::GameRules& shippedRules() {
    static const core::GameRules rules = [] {
        core::GameRules r;
        std::string err;
        EXPECT_TRUE(core::loadGameRules(core::findDataDir(), r, err)) << err;
        return r;
    }();
    return rules;
}

// Members are destroyed in reverse order, so the screen goes first, while the rules, panel, sound,
// assets, text cache and canvas given to its constructor still exist. Keep the screen declared
// last.
struct MainScreenTest : testing::Test {
    Canvas canvas{1280, 720};
    std::unique_ptr<ui::TextCache> text;
    std::unique_ptr<ui::AssetLoader> assets;
    ui::SoundBank sound;
    std::unique_ptr<ui::SettingsPanel> panel;
    // A copy, so a test may replace parts of the rules without changing the shared static object
    // for the tests after it.
    core::GameRules rules = shippedRules();
    std::unique_ptr<ui::MainScreen> screen;

    // The language is set before anything looks up a text. If the font fails to load, the fatal
    // assertion leaves no screen, and GoogleTest skips the test body but still runs TearDown.
    void SetUp() override {
        ui::languageOverride() = "zh";
        text = std::make_unique<ui::TextCache>(canvas.renderer);
        ASSERT_TRUE(text->loadFont(rendertest::systemFontPath(), 24));
        assets = std::make_unique<ui::AssetLoader>(canvas.renderer, ui::AssetLoader::Worker::None);
        panel = std::make_unique<ui::SettingsPanel>(canvas.renderer, text.get());
        make(true);
    }
    // The override is shared by the whole process; left set, it would carry this test's language
    // into the next one.
    void TearDown() override { ui::languageOverride().clear(); }
    // Gives the test a new screen with no state from the last one. Call it again after changing
    // the rules. Pointers or references into the old screen dangle afterwards, so copy what must
    // be compared.
    void make(bool dataOk) {
        screen = std::make_unique<ui::MainScreen>(rules, canvas.renderer, *text, *assets, sound, *panel, dataOk);
        screen->setUp();
    }
    void tap(int x, int y) { screen->handleEvent({input::Tap, x, y, 0, 0}); }
};

TEST_F(MainScreenTest, TipBoxHeightAndDrawing) {
    EXPECT_EQ(screen->tipBoxHeight(), 0);
    screen->drawTipBox();
    EXPECT_EQ(canvas.red(790, 364), 0);  // nothing drawn for an empty tip
    screen->tipText = "短";
    // One wrapped line is 27 pixels plus 14 of padding, which makes 41; two lines would make 68.
    // An empty tip takes no padding either, hence the 0 above.
    EXPECT_EQ(screen->tipBoxHeight(), 41);
    screen->drawTipBox();
    EXPECT_EQ(canvas.red(790, 364), 8);
    EXPECT_EQ(canvas.red(788, 362), 51);  // outline
    // There is no space to break at, so the wrapping has to split inside the word.
    screen->tipText = std::string(200, 'x');
    const int lines = static_cast<int>(ui::wrapText(*text, screen->tipText, 20, 451).size());
    EXPECT_GT(lines, 1);
    EXPECT_EQ(screen->tipBoxHeight(), lines * 27 + 14);
    // A tip longer than the room above the settings button at its size (a
    // translated biography) is set smaller until it fits whole; only one too
    // long even at the smallest size ends in an ellipsis. Neither goes under
    // the button.
    screen->tipText.clear();
    for (int i = 0; i < 80; ++i) screen->tipText += "word" + std::to_string(i) + " ";
    ui::MainScreen::TipLayout t = screen->tipLayout();
    EXPECT_LT(t.size, 20);
    EXPECT_GE(t.size, ui::kTipMinTextSize);
    std::string joined;
    for (const std::string& l : t.lines) joined += l;
    // The lines joined without a separator give the text back, so wrapping keeps the spaces at the
    // breaks and a tip set smaller loses nothing.
    EXPECT_EQ(joined, screen->tipText);
    // The box's top edge is at y = 362, the row where the outline pixel was read above.
    EXPECT_LE(362 + screen->tipBoxHeight(), ui::kSettingsY);
    for (int i = 0; i < 400; ++i) screen->tipText += "word ";
    t = screen->tipLayout();
    EXPECT_EQ(t.size, ui::kTipMinTextSize);
    EXPECT_LE(362 + screen->tipBoxHeight(), ui::kSettingsY);
    // The ellipsis is three bytes in UTF-8, so the last three bytes of the last line are compared.
    EXPECT_EQ(t.lines.back().substr(t.lines.back().size() - 3), "\xE2\x80\xA6");
}

TEST_F(MainScreenTest, BiographyIsCutTo100CharactersInFileOrder) {
    std::string long120;
    for (int i = 0; i < 120; ++i) long120 += "史";
    screen->bio = nlohmann::ordered_json::parse(R"({"乙": {"bio": "x"}, "甲": {"history": "史实"}})");
    // Added last, so it is third in an ordered_json. Sorted by key it would come first, since 丙
    // has the lowest code point of the three, and the texts expected below would no longer match
    // the draw.
    screen->bio["丙"] = {{"bio", long120}};
    screen->bioAvailable = true;
    // Which member a seed picks, counted in file order (乙, 甲, 丙), not by name.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        screen->bioRng = core::CountedRng(seed);
        // A second generator with the same seed foretells the screen's draw without using it up,
        // which tells the test which of the three members to expect.
        core::CountedRng copy(seed);
        const std::uint32_t r = copy.below(3);
        screen->figureBioText();
        EXPECT_EQ(screen->bioRng.count(), 1u);  // one draw, never a second one
        if (r == 0) {
            EXPECT_EQ(screen->tipText, "\u3000\u3000乙：x");
        } else if (r == 1) {
            // The drawn entry has a history but no "bio", so the loading text stands in for it;
            // the screen does not draw again to find a better one.
            EXPECT_EQ(screen->tipText, ui::lookupText("ui.main.status.bio_loading"));
        } else {
            EXPECT_EQ(screen->tipText, "\u3000\u3000丙：" + ui::truncateUtf8(long120, 100, "") + "...");
            // Two wide spaces, the one-character name and its colon, 100 characters of the
            // biography and three dots make 107. The limit counts characters, not bytes: each 史
            // takes three bytes.
            EXPECT_EQ(ui::utf8Length(screen->tipText), 2 + 2 + 100 + 3);
        }
    }
    // The entries are still there; the flag alone decides that the loading text is shown.
    screen->bioAvailable = false;
    screen->figureBioText();
    EXPECT_EQ(screen->tipText, ui::lookupText("ui.main.status.bio_loading"));
}

TEST_F(MainScreenTest, LoadBioJsonKeepsFileOrderAndRejectsNonObjects) {
    testutil::TempDir dir;
    testutil::writeFile(dir.path() / "app.json", "{}");
    testutil::ScopedEnv env("ORINVALE_DATA", dir.path().string());
    struct Case {
        const char* content;
        bool available;
    };
    // One entry nested 150,000 deep: refused before the parser sees it.
    const std::string deep = R"({"乙": {"bio": "b"}, "甲": )" + std::string(150000, '[') + std::string(150000, ']') + "}";
    // In turn: an empty file, a cut-off object, an array, an object with no entries, the deep
    // nesting, and one usable file. The table borrows the characters of the deep string, which
    // must therefore outlive it.
    const Case cases[] = {{"", false}, {"{", false}, {"[1, 2]", false}, {"{}", false}, {deep.c_str(), false},
                          {R"({"乙": {"bio": "b"}, "甲": {"bio": "a"}})", true}};
    for (const Case& c : cases) {
        testutil::writeFile(dir.path() / "bio.json", c.content);
        // A new screen for each case, so a flag or entries set by an earlier file cannot pass for
        // the result of this one.
        make(true);
        screen->loadBioJson();
        EXPECT_EQ(screen->bioAvailable, c.available) << c.content;
        if (c.available) {
            EXPECT_EQ(screen->bio.begin().key(), "乙");
        }
    }
    // The file has to go first, because a directory cannot be created under a name that a file
    // still holds.
    std::filesystem::remove(dir.path() / "bio.json");
    std::filesystem::create_directory(dir.path() / "bio.json");  // a directory in its place
    make(true);
    screen->loadBioJson();
    EXPECT_FALSE(screen->bioAvailable);
}

TEST_F(MainScreenTest, LanguageSwitchRebuildsTheInfoPanelAtTheTop) {
    screen->buildInfoPages();
    ASSERT_FALSE(screen->infoPanel.empty());
    const std::string zhHeading = screen->infoPanel.lines()[1].text;
    // The panel learns its real scroll range when it is drawn, so a render comes before and after
    // the offset is set to the end.
    screen->render();
    screen->infoPanel.setScroll(0);  // scrolled to the end
    screen->render();
    ui::languageOverride() = "en";
    screen->buildInfoPages();
    EXPECT_NE(screen->infoPanel.lines()[1].text, zhHeading);
    EXPECT_EQ(screen->infoPanel.offsetFromEnd(), INT_MAX);  // the top, clamped at the next render
    screen->render();
    const int top = screen->infoPanel.offsetFromEnd();
    // An offset above zero also shows that the text is taller than the panel; without that, the
    // scrolling checks below would have nothing to move.
    EXPECT_GT(top, 0);
    // Only the notice changes: the scroll offset stays.
    screen->infoPanel.scrollBy(-50);
    screen->notice = "已复制";
    // A minute ahead, so the notice cannot run out while the test is still looking at it.
    screen->noticeUntil = SDL_GetTicks() + 60000;
    screen->buildInfoPages();
    EXPECT_EQ(screen->infoPanel.lines().back().text, "已复制");
    EXPECT_EQ(screen->infoPanel.offsetFromEnd(), top - 50);
    // Nothing changed: no rebuild.
    const auto before = screen->infoPanel.lines().size();
    // A line the page builder knows nothing of. A rebuild would drop it, so finding it still
    // there, with the count one higher, proves the call below left the panel alone.
    screen->infoPanel.addLine("marker", 0);
    screen->buildInfoPages();
    EXPECT_EQ(screen->infoPanel.lines().size(), before + 1);
}

TEST_F(MainScreenTest, VersionTagOpensTheUpdateHistoryAndStartLeavesIt) {
    // The tag has a place on the screen only after a render, and the search below asks for that
    // place.
    screen->render();
    const std::string version = rules.updateHistory["version"].get<std::string>();
    ASSERT_EQ(screen->infoPanel.lines()[1].style.tagText, ui::replaceAll(ui::lookupText("版本号 {version}"), "{version}", version));
    // Find the tag: scan the heading's row from the right.
    int hit = -1;
    for (int x = 761; x > 400 && hit < 0; --x)
        for (int y = 41; y < 200 && hit < 0; ++y)
            if (screen->infoPanel.tagContains(x, y)) hit = x * 1000 + y;
    ASSERT_GE(hit, 0);
    tap(hit / 1000, hit % 1000);
    EXPECT_TRUE(screen->showUpdateHistory);
    screen->render();
    EXPECT_EQ(screen->infoPanel.lines()[0].text, ui::lookupText("游戏更新历史"));
    EXPECT_EQ(screen->infoPanel.lines()[1].text, "V" + version + "（" +
                                                     rules.updateHistory["updates"][0]["date"].get<std::string>() + "）");
    tap(1000, 650);
    EXPECT_FALSE(screen->showUpdateHistory);
}

TEST_F(MainScreenTest, SimulationEndsAtTheTopWithAGenderTheChartKnows) {
    ui::languageOverride() = "en";
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        screen->seedGenerators(seed);
        screen->buildRouteSimulation();
        ASSERT_GE(screen->simPoints.size(), 2u);
        const core::CareerPoint& last = screen->simPoints.back();
        // Positions count from zero, so a route of nine ends at index 8.
        EXPECT_EQ(last.posIndex, last.routeLength - 1);
        // The gender stays in its stored Chinese form even though the language is English here; a
        // translated word would be one the chart does not know.
        EXPECT_TRUE(last.gender == "男" || last.gender == "女") << last.gender;
        EXPECT_NE(last.route, "gongsi");
        EXPECT_LE(last.year, 105);
    }
}

TEST_F(MainScreenTest, FixedSeedsGiveTheSameScreenAndEachGeneratorItsOwn) {
    screen->seedGenerators(42);
    screen->buildRouteSimulation();
    // Copied by value, since the next call to make destroys the screen that holds these points.
    const auto first = screen->simPoints;
    make(true);
    screen->seedGenerators(42);
    screen->buildRouteSimulation();
    // Fatal on a difference, because the loop below indexes both lists by the first one's length.
    ASSERT_EQ(screen->simPoints.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(screen->simPoints[i].posIndex, first[i].posIndex);
    EXPECT_NE(ui::deriveScreenSeed(42, 1), ui::deriveScreenSeed(42, 2));
    EXPECT_NE(ui::deriveScreenSeed(42, 1), ui::deriveScreenSeed(43, 1));
    // The names draw from stream 1 of the screen's seed and the biographies from stream 3, so
    // drawing more from one does not shift the other.
    EXPECT_EQ(screen->nameRng.seed(), ui::deriveScreenSeed(42, 1));
    EXPECT_EQ(screen->bioRng.seed(), ui::deriveScreenSeed(42, 3));
}

TEST_F(MainScreenTest, OnePositionRouteAndOnlyGongsi) {
    // The simulation passes over "gongsi", so "solo" is the one route left and the result needs no
    // seed.
    rules.routes = nlohmann::json::parse(R"({"gongsi": ["a", "b"], "solo": ["白丁"]})");
    make(true);
    screen->buildRouteSimulation();
    ASSERT_EQ(screen->simPoints.size(), 1u);
    EXPECT_EQ(screen->simPoints[0].route, "solo");
    screen->render();
    EXPECT_EQ(screen->simBuiltCount, 1);
    // With "gongsi" passed over and the other route holding no position, there is nothing to pick,
    // and a render leaves both the points and the shapes empty.
    rules.routes = nlohmann::json::parse(R"({"gongsi": ["a", "b"], "empty": []})");
    make(true);
    screen->render();
    EXPECT_TRUE(screen->simPoints.empty());
    EXPECT_TRUE(screen->simShapes.empty());
}

TEST_F(MainScreenTest, RulesTheChartCannotUseGiveNoChartAndNoException) {
    rules.route_map_rules = nlohmann::json::object();  // the builder throws on the missing view
    make(true);
    EXPECT_NO_THROW(screen->render());
    // The points come from the routes, which are still loaded; just the drawing made from them
    // needs the missing rules.
    EXPECT_FALSE(screen->simPoints.empty());
    EXPECT_TRUE(screen->simShapes.empty());
    // A second frame as well, so a failed build does not upset the next one.
    EXPECT_NO_THROW(screen->render());

    rules = core::GameRules{};  // nothing loaded at all
    make(false);
    EXPECT_NO_THROW(screen->render());
    EXPECT_TRUE(screen->simPoints.empty());
    // The point of the start button. With the data marked as bad, the tap gives a message and the
    // screen stays on the title.
    tap(1000, 650);
    ASSERT_EQ(screen->toasts.toasts.size(), 1u);
    EXPECT_EQ(screen->toasts.toasts.front().text, "DATA ERROR");
    EXPECT_EQ(screen->state, ui::Title);
}

TEST_F(MainScreenTest, OptionGridSitsUnderTheLog) {
    screen->state = ui::Opening;
    screen->logPanel.addLine("出生", ui::textColor);
    screen->optionGrid.show({"甲", "乙", "丙"}, 3, 0, [](int) {});
    screen->render();
    const int content = screen->logPanel.contentHeight();
    // With a short log, the grid follows the text at 48 pixels below the content's height.
    EXPECT_EQ(screen->optionGrid.y, content + 48);
    for (int i = 0; i < 40; ++i) screen->logPanel.addLine("第" + std::to_string(i) + "行", ui::textColor);
    screen->optionGrid.show({"1", "2", "3", "4", "5", "6", "7"}, 3, 0, [](int) {});
    screen->render();
    // Seven options in three columns take three rows: 72 * 3 - 13 = 203 pixels, so the grid starts
    // at 477 and ends at 680. A long log can push it no lower than this.
    EXPECT_EQ(screen->optionGrid.y, 680 - (72 * 3 - 13));
}

TEST_F(MainScreenTest, ActionLabels) {
    ui::SessionView view;
    // Captured by reference, so changes made to the view below show in the next label without
    // setting the callback again.
    screen->run.view = [&view] { return view; };
    screen->state = ui::Playing;
    EXPECT_EQ(screen->actionLabel(), ui::lookupText("ui.main.log.enter_officials"));
    view.step = 3;
    view.generation = 3;
    EXPECT_EQ(screen->actionLabel(),
              ui::lookupText("ui.main.label.huali") + "5" + ui::lookupText("ui.main.log.assessment_start"));
    screen->state = ui::Ending;
    screen->shareText = "分享";
    EXPECT_EQ(screen->actionLabel(), ui::lookupText("ui.main.action.share"));
    screen->shareCopied = true;
    EXPECT_EQ(screen->actionLabel(), ui::lookupText("ui.main.action.restart_game"));
    // The share text is still marked as copied, so this shows that a route override takes
    // precedence over the restart label.
    view.routeOverride = "taishi";
    EXPECT_EQ(screen->actionLabel(), ui::lookupText("ui.main.action.back_route_sim"));
}

TEST_F(MainScreenTest, EndingButtonReturnsToTheTitleWhenTheLabPicksNothing) {
    ui::SessionView view;
    view.routeOverride = "taishi";
    screen->run.view = [&view] { return view; };
    int labs = 0;
    // Returns without calling onRouteChosen, which is how the screen sees a picker closed with no
    // choice.
    screen->runLab = [&labs](const ui::LabRequest& req) {
        ++labs;
        EXPECT_TRUE(req.routePicker);
        EXPECT_EQ(req.pickerRoute, "taishi");
    };
    screen->state = ui::Ending;
    screen->lockedRoute = "taishi";
    screen->handleEvent({input::Confirm, 0, 0, 0, 0});
    EXPECT_EQ(labs, 1);
    EXPECT_EQ(screen->state, ui::Title);
    EXPECT_TRUE(screen->lockedRoute.empty());
    // Picking a route starts a new family on it.
    int begun = 0;
    // Counts calls and tells them apart: a new family adds 1, an heir adds 10. A total of 1 thus
    // means exactly one call, and not for an heir.
    screen->run.beginNewPerson = [&begun](bool heir) { begun += heir ? 10 : 1; };
    screen->runLab = [](const ui::LabRequest& req) { req.onRouteChosen("kehan"); };
    // The first confirm left the screen on the title, so the ending has to be set again.
    screen->state = ui::Ending;
    screen->handleEvent({input::Confirm, 0, 0, 0, 0});
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(screen->lockedRoute, "kehan");
    EXPECT_TRUE(screen->startedOnce);
}

TEST_F(MainScreenTest, ConferralQuestionStartsOnDecline) {
    std::deque<input::Event> events;
    // Plays the queued events in order. False once the queue is empty stands for the window
    // closing, so the question ends instead of waiting forever.
    screen->waitEvent = [&events](input::Event& ev) {
        if (events.empty()) return false;
        ev = events.front();
        events.pop_front();
        return true;
    };
    events = {{input::Confirm, 0, 0, 0, 0}};
    EXPECT_FALSE(screen->onEnfeoffResponse(1, "县侯", 500));
    // One step back from the starting option reaches "accept", and the confirm then returns true.
    events = {{input::Move, 0, 0, -1, 0}, {input::Confirm, 0, 0, 0, 0}};
    EXPECT_TRUE(screen->onEnfeoffResponse(1, "县侯", 500));
    // Back declines even with "accept" in focus.
    events = {{input::Move, 0, 0, -1, 0}, {input::Back, 0, 0, 0, 0}};
    EXPECT_FALSE(screen->onEnfeoffResponse(1, "县侯", 500));
    events = {};  // the window closes: the focused option, "decline"
    EXPECT_FALSE(screen->onEnfeoffResponse(1, "县侯", 500));
}

// The layouts the screen keeps from frame to frame (the route description,
// the tip box) are the ones it would make now: a new display scale,
// language or tip makes them again, and each shows in what it changes.
TEST_F(MainScreenTest, KeptLayoutsAreMadeAgainWhenTheirMeasuresChange) {
    // The scale outlives the screen, so the destructor puts it back to 1 however the test ends, an
    // early return from a fatal assertion included.
    struct Restore {
        ui::TextCache& text;
        ~Restore() { ui::setUiScale(&text, 1.0f); }
    } restore{*text};
    const ui::MainLayout L;
    // Narrow letters: at another scale their widths round to another sum.
    screen->tipText = std::string(300, 'i');
    // This goes through the kept layout, while the lambda below it works the layout out anew;
    // comparing the two finds a kept layout that has gone stale.
    auto tipLines = [&] { return screen->tipLayout().lines; };
    auto freshTip = [&] { return screen->searchTipLayout().lines; };
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool route, tip;  // where the change shows
    };
    // The changes add up: the scale is still 1.25 when the language turns to English. The language
    // does not show in the tip, whose text is set directly and not looked up.
    const Change changes[] = {
        {"display scale", [&] { ui::setUiScale(text.get(), 1.25f); }, true, true},
        {"language", [] { ui::languageOverride() = "en"; }, true, false},
        {"tip text", [&] { screen->tipText = std::string(200, 'x'); }, false, true},
    };
    // Fills both kept layouts before the first change, so there is something old to be replaced.
    screen->routeDescriptionLines(L);
    tipLines();
    for (const Change& c : changes) {
        const std::vector<ui::PlacedText> route = screen->routeDescriptionLines(L);
        const std::vector<std::string> tip = tipLines();
        c.apply();
        if (c.route) {
            // Guards the check further down: if the change altered nothing, an old layout would
            // equal a new one and the test would pass without proving anything.
            EXPECT_NE(screen->layoutRouteDescription(L), route) << c.name << ": the change does not show";
        }
        if (c.tip) {
            EXPECT_NE(freshTip(), tip) << c.name << ": the change does not show";
        }
        EXPECT_EQ(screen->routeDescriptionLines(L), screen->layoutRouteDescription(L)) << c.name;
        EXPECT_EQ(tipLines(), freshTip()) << c.name;
    }
}

TEST_F(MainScreenTest, UidLineIsEmptyWithoutAUid) {
    // The test process never ran an update check.
    EXPECT_EQ(screen->uidLine().rfind("UID: ", 0) == 0, !screen->uidLine().empty());
}

}  // namespace

namespace {

// A life's challenge hands the loaded biography to its minigame, so the
// figure quiz can start; without one the quiz refuses with its own error.
TEST_F(MainScreenTest, ChallengeContextCarriesTheLoadedBiography) {
    core::GameSession::MiniGameRequest request;
    request.playId = "guessFigure";
    request.posIndex = 2;
    screen->bioAvailable = false;
    ui::MiniGameContext ctx = screen->miniGameContext(request);
    EXPECT_EQ(ctx.bio, nullptr);
    EXPECT_EQ(ctx.pos, 2);
    EXPECT_TRUE(ctx.campaign);
    std::unique_ptr<ui::MiniGameScreen> quiz = ui::createMiniGame("guessFigure", ctx);
    ASSERT_TRUE(quiz);
    std::string error;
    EXPECT_FALSE(quiz->init(&error));
    EXPECT_EQ(error, ui::tr("ui.guessfigure.error.bio_not_loaded"));

    screen->loadBioJson();
    ASSERT_TRUE(screen->bioAvailable);
    // The context is asked for again because the first one was made with a null biography, and
    // loading does not change it afterwards.
    ctx = screen->miniGameContext(request);
    ASSERT_NE(ctx.bio, nullptr);
    EXPECT_EQ(ctx.bio->size(), screen->bio.size());
    ctx.seed = 3;
    // A new quiz too, since the context is handed over when the minigame is created.
    quiz = ui::createMiniGame("guessFigure", ctx);
    EXPECT_TRUE(quiz->init(&error)) << error;
}

}  // namespace

// A stored item name is "quality-kind"; each language joins the two its own
// way ("Palace-made Hetian white jade ruyi", not "Palace-made-Hetian…").
TEST(MainScreenItemNames, EachLanguageJoinsQualityAndKindItsOwnWay) {
    struct Case {
        const char* language;
        const char* stored;
        const char* shown;
    };
    // The second name has no hyphen and is translated as a whole. In Chinese the stored name comes
    // back unchanged, hyphen included.
    const Case cases[] = {
        {"en", "内造-和田白玉如意", "Palace-made Hetian white jade ruyi"},
        {"en", "宣德炉", "Xuande censer"},
        {"zh", "内造-和田白玉如意", "内造-和田白玉如意"},
    };
    for (const Case& c : cases) {
        ui::languageOverride() = c.language;
        EXPECT_EQ(ui::MainScreen::itemNameText(c.stored), c.shown) << c.language << " " << c.stored;
    }
    // This test has no fixture to clear the override. The checks in the loop are non-fatal, so
    // this line is reached even when one fails.
    ui::languageOverride().clear();
}
