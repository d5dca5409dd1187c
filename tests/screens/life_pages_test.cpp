// Playing a family on screen: the year's lines, the death year, the opening
// pages in every language, the minigame bridge, the pending choices and the
// ending with its share text.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/asset_loader.h"
#include "app/settings_panel.h"
#include "app/sound.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "rules/name_rules.h"
#include "screens/main_screen.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/settings.h"
#include "services/text_format.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/shipped_rules.h"

namespace {

using rendertest::Canvas;
using Step = core::GameSession::StepResult;

struct LifePagesTest : testing::Test {
    Canvas canvas{1280, 720};
    std::unique_ptr<ui::TextCache> text;
    std::unique_ptr<ui::AssetLoader> assets;
    ui::SoundBank sound;
    std::unique_ptr<ui::SettingsPanel> panel;
    core::GameRules rules = testutil::shippedGameRules();
    std::unique_ptr<ui::MainScreen> screen;
    std::unique_ptr<core::GameSession> game;

    void SetUp() override {
        ui::languageOverride() = "zh";
        text = std::make_unique<ui::TextCache>(canvas.renderer);
        ASSERT_TRUE(text->loadFont(rendertest::systemFontPath(), 24));
        assets = std::make_unique<ui::AssetLoader>(canvas.renderer, ui::AssetLoader::Worker::None);
        panel = std::make_unique<ui::SettingsPanel>(canvas.renderer, text.get());
        make();
    }
    void TearDown() override { ui::languageOverride().clear(); }

    void make() {
        game.reset();
        screen = std::make_unique<ui::MainScreen>(rules, canvas.renderer, *text, *assets, sound, *panel, true);
        screen->setUp();
        screen->seedGenerators(5);
        game = std::make_unique<core::GameSession>(rules, 17);
        screen->attachSession(*game);
    }

    // A first life on taishi, as the route start leaves it.
    void startLife() {
        screen->pendingPerson = {};
        screen->pendingPerson.surname = "王";
        screen->pendingPerson.givenName = "守仁";
        screen->pendingPerson.startAge = 14;
        screen->lockedRoute.clear();
        screen->startRoute({}, "taishi");
        ASSERT_EQ(screen->state, ui::Playing);
        screen->logPanel.clear();
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const ui::LogLine& l : screen->logPanel.lines()) out.push_back(l.text);
        return out;
    }
    bool hasLine(const std::string& t) const {
        for (const std::string& l : lines())
            if (l == t) return true;
        return false;
    }
    bool hasLineStarting(const std::string& t) const {
        for (const std::string& l : lines())
            if (l.rfind(t, 0) == 0) return true;
        return false;
    }

    // An event source that hands out the given events, then reports quitting.
    ui::WaitEventFn script(std::vector<input::Event> events) {
        auto queue = std::make_shared<std::deque<input::Event>>(events.begin(), events.end());
        return [queue](input::Event& out) {
            if (queue->empty()) return false;
            out = queue->front();
            queue->pop_front();
            return true;
        };
    }
};

Step quietYear() {
    Step R;
    R.age = 20;
    R.diceOutcome = 1;
    R.fromPos = 1;
    R.salary = 100;
    R.baseSalary = 90;
    R.wealth = 50;
    R.consumptionPaid = 30;
    return R;
}

TEST_F(LifePagesTest, AnUneventfulYearWritesExactlyItsLines) {
    startLife();
    screen->writeYear(quietYear());
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "一年花销30两");
    EXPECT_EQ(got[1], "考评结果：才");
    EXPECT_EQ(got[2], "领取俸禄100两（基本90两，才干出众）");
    EXPECT_EQ(got[3].rfind("第1代，", 0), 0u);
    EXPECT_EQ(got[4], "家资：50两");
    EXPECT_EQ(screen->state, ui::Playing);
    EXPECT_FALSE(screen->choiceDialog.visible);
}

// A year that starts at the ladder's foot names the income it paid instead
// of "nothing gained"; a year that paid nothing says so.
TEST_F(LifePagesTest, AYearAtTheFootOfTheLadderNamesWhatItPaid) {
    startLife();
    Step R = quietYear();
    R.fromPos = 0;
    R.salary = 3;
    R.baseSalary = 3;
    screen->writeYear(R);
    EXPECT_TRUE(hasLineStarting("领取俸禄3两（基本3两，")) << lines()[2];
    EXPECT_FALSE(hasLineStarting("白丁"));

    startLife();
    R.salary = 0;
    R.baseSalary = 0;
    screen->writeYear(R);
    EXPECT_TRUE(hasLineStarting("白丁"));
}

TEST_F(LifePagesTest, AVictoryThroughTheSpecialEventWritesOnlyItsStepsAndTheEnding) {
    startLife();
    Step R = quietYear();
    R.specialEvent = "擢升太师";
    R.victory = true;
    R.victoryBySpecialEvent = true;
    R.year = 12;
    screen->writeYear(R);
    EXPECT_EQ(lines().front(), "擢升太师。");
    EXPECT_FALSE(hasLineStarting("一年花销"));
    EXPECT_FALSE(hasLineStarting("考评结果"));
    EXPECT_TRUE(hasLineStarting("历经12年，"));
    EXPECT_EQ(lines().back(), "—— 游戏结束 ——");
    EXPECT_EQ(screen->state, ui::Ending);
    EXPECT_TRUE(ui::sharePending(*screen));
}

TEST_F(LifePagesTest, StarvationEndsTheRunWithTheGenealogyAndNoLifeRecord) {
    startLife();
    Step R = quietYear();
    R.starved = true;
    R.died = true;
    game->dead = true;
    game->playing = false;
    screen->writeYear(R);
    EXPECT_EQ(lines().front(), "家徒四壁，冻饿而死。");
    EXPECT_FALSE(hasLineStarting("考评结果"));
    EXPECT_FALSE(hasLineStarting("家资"));
    EXPECT_FALSE(hasLineStarting("第1代享年"));
    EXPECT_TRUE(hasLine("尚无族谱。"));
    EXPECT_EQ(lines().back(), "—— 游戏结束 ——");
    EXPECT_EQ(screen->state, ui::Ending);
    EXPECT_TRUE(screen->lifeRecords.empty());
}

TEST_F(LifePagesTest, ACommonersDeathDrawsOnceInEveryLanguage) {
    // A seed whose first draw makes the commoner ordinary (below 0.85).
    std::uint32_t seed = 1;
    while (testutil::countedUniforms(seed, 1)[0] >= 0.85) ++seed;
    for (const char* lang : {"zh", "en", "ja", "zh_tw"}) {
        SCOPED_TRACE(lang);
        ui::languageOverride() = lang;
        make();
        startLife();
        game->route = "nowhere";  // no title: a commoner
        game->dead = true;
        game->playing = false;
        screen->bioRng = core::CountedRng(seed);
        Step R = quietYear();
        R.died = true;
        screen->writeYear(R);
        EXPECT_EQ(screen->bioRng.count(), 1u);
        const std::string ordinary = screen->lookupFigureBio("平常人");
        EXPECT_TRUE(hasLine(ordinary.empty() ? std::string(ui::tr("ui.main.bio.ordinary_life")) : ui::translate(ordinary)));
        EXPECT_EQ(screen->lifeRecords.size(), 1u);
        EXPECT_EQ(screen->state, ui::Opening);  // the heir's pages
        EXPECT_TRUE(screen->pendingPerson.isHeir);
    }
}

TEST_F(LifePagesTest, TraditionalPagesShowComposedTextsPieceByPiece) {
    // Name and place conversion follow the settings, the lookups the override.
    struct SettingsLanguage {
        std::string saved = ui::settings().language;
        ~SettingsLanguage() { ui::settings().language = saved; }
    } restore;
    ui::settings().language = "zh_tw";
    ui::languageOverride() = "zh_tw";
    startLife();
    game->route = "hougong";
    game->pos = screen->positionIndexOf("皇后");
    ASSERT_GE(game->pos, 0);
    screen->statusPanel(quietYear());
    bool empress = false;
    for (const std::string& l : lines()) {
        EXPECT_EQ(l.find("皇後"), std::string::npos) << l;  // not a place: 后 stays
        empress = empress || l.find("皇后") != std::string::npos;
    }
    EXPECT_TRUE(empress);
    EXPECT_EQ(screen->titleText("懿皇后"), "懿皇后");
    game->route = "taishi";
    game->pos = 5;
    const std::string office = game->currentPositionTitle();
    EXPECT_EQ(screen->postingText("苏州" + office), "蘇州" + ui::translate(office));
    EXPECT_EQ(ui::MainScreen::itemNameText("残本-《天工开物》"), "殘本-《天工開物》");
    EXPECT_EQ(ui::MainScreen::itemNameText("宣德炉"), "宣德爐");
}

TEST_F(LifePagesTest, NamingPageOffersDistinctNamesInEveryLanguage) {
    for (const char* lang : {"en", "ja", "zh_tw", "zh"}) {
        SCOPED_TRACE(lang);
        ui::languageOverride() = lang;
        make();
        screen->beginNewPerson(false);
        for (int i = 0; i < 4; ++i) screen->optionGrid.confirm();  // start, two asks, first category
        ASSERT_TRUE(screen->optionGrid.visible);
        const auto& names = screen->pendingPerson.nameCandidates;
        EXPECT_GE(names.size(), 2u);
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
        EXPECT_TRUE(screen->toasts.empty());
        EXPECT_EQ(screen->pendingPerson.categoryLabel, screen->pendingPerson.female ? "温柔" : "刚强");
    }
}

// The birth page names the generation about to live: an heir's follows the
// session's, while a new family started after an ending is the first again,
// though the session still holds the family that ended.
TEST_F(LifePagesTest, BirthPageNamesTheGenerationAboutToLive) {
    struct Case {
        bool heir;
        int confirms;  // the start menu's answers up to the birth page
        const char* line;
    };
    for (const Case& c : {Case{false, 3, "第1代·新生"}, Case{true, 1, "第4代·新生"}}) {
        SCOPED_TRACE(c.heir ? "heir" : "new family");
        make();
        startLife();
        game->generation = 3;
        screen->beginNewPerson(c.heir);
        for (int i = 0; i < c.confirms; ++i) screen->optionGrid.confirm();
        EXPECT_TRUE(hasLine(c.line)) << testing::PrintToString(lines());
    }
}

TEST_F(LifePagesTest, BridgeKeepsTheDieOrPlaysByTheFocusedOption) {
    startLife();
    core::GameSession::MiniGameRequest req;
    req.playId = "no_such_game";
    req.diceOutcome = 2;

    // Back at once: the focus is on the option that keeps the die.
    screen->waitEvent = script({{input::Back, 0, 0, 0, 0}});
    EXPECT_FALSE(screen->onMiniGameRequest(req));
    EXPECT_TRUE(lines().empty());

    // Confirm after moving down: "change" plays, and an unknown game is skipped.
    screen->waitEvent = script({{input::Move, 0, 0, 0, 1}, {input::Back, 0, 0, 0, 0}});
    EXPECT_FALSE(screen->onMiniGameRequest(req));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0], std::string("「no_such_game") + ui::tr("ui.main.tip.not_ported_skip"));

    // "Always accept": one line, later offers declined without asking.
    screen->logPanel.clear();
    screen->waitEvent = script({{input::Move, 0, 0, 1, 0}, {input::Confirm, 0, 0, 0, 0}});
    EXPECT_FALSE(screen->onMiniGameRequest(req));
    EXPECT_TRUE(screen->alwaysAccept);
    EXPECT_EQ(lines(), std::vector<std::string>{ui::tr("ui.main.tip.accept_preassessment")});
    screen->waitEvent = script({});
    EXPECT_FALSE(screen->onMiniGameRequest(req));
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(LifePagesTest, BridgeReadsAPromptWithNumbersWithoutFailing) {
    rules.minigame_rules["system"]["prompt"] = {{"question", 7}, {"options", {{{"label", 5}, {"mode", 3}}}}};
    make();
    startLife();
    core::GameSession::MiniGameRequest req;
    req.playId = "no_such_game";
    screen->waitEvent = script({{input::Confirm, 0, 0, 0, 0}});
    bool won = true;
    EXPECT_NO_THROW(won = screen->onMiniGameRequest(req));
    EXPECT_FALSE(won);
    // A mode that is not a text is no keep answer: the game is tried.
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(LifePagesTest, PendingChoicesComeInOrderAndTreatingNeedsTheMoney) {
    startLife();
    game->wealth = 5;
    game->pendingTreatment = {true, 40, 3, 60};
    game->pendingCourtesyNames = {"伯安", "文成"};
    game->pendingHaoOptions = {"阳明子"};
    screen->pendingIllness = "风寒";

    screen->showPendingChoice();
    ASSERT_TRUE(screen->choiceDialog.visible);
    EXPECT_EQ(screen->choiceDialog.title, "风寒：恐折寿3年，延医需40两，是否医治？");
    screen->choiceDialog.moveSelection(1);  // onto "treat"
    screen->choiceDialog.confirm();
    EXPECT_EQ(game->wealth, 5);  // nothing taken
    EXPECT_FALSE(game->pendingTreatment.valid);
    EXPECT_TRUE(hasLine("选择：花钱医治"));
    EXPECT_TRUE(hasLine("风寒，无钱医治，折寿3年。"));

    ASSERT_TRUE(screen->choiceDialog.visible);
    EXPECT_EQ(screen->choiceDialog.options, (std::vector<std::string>{"伯安", "文成"}));
    screen->choiceDialog.moveSelection(1);
    screen->choiceDialog.confirm();
    EXPECT_EQ(game->courtesyZi, "伯安");

    ASSERT_TRUE(screen->choiceDialog.visible);
    EXPECT_EQ(screen->choiceDialog.options, std::vector<std::string>{"阳明子"});
    screen->choiceDialog.moveSelection(1);
    screen->choiceDialog.confirm();
    EXPECT_EQ(game->courtesyHao, "阳明子");
    EXPECT_FALSE(screen->choiceDialog.visible);
}

TEST_F(LifePagesTest, CourtesyTitleSpansFollowWhereTheNamesLand) {
    ui::languageOverride() = "en";
    startLife();
    game->pendingCourtesyNames = {"伯安"};
    screen->showPendingChoice();
    const std::string& title = screen->choiceDialog.title;
    std::string coloured;
    std::uint64_t covered = 0;
    for (const ui::ColorSpan& s : screen->choiceDialog.titleSpans) {
        EXPECT_EQ(s.start, covered);  // the spans cover the title without gaps
        covered = s.end;
        if (s.color == ui::tipColor) coloured += title.substr(s.start, s.end - s.start);
    }
    EXPECT_EQ(covered, title.size());
    EXPECT_EQ(coloured, "王守仁");
}

TEST_F(LifePagesTest, NamesOfSomeoneWhoDiedThisYearAreNotOffered) {
    startLife();
    game->pendingCourtesyNames = {"伯安"};
    game->dead = true;
    game->playing = false;
    Step R = quietYear();
    R.died = true;
    screen->writeYear(R);
    EXPECT_FALSE(screen->choiceDialog.visible);
    EXPECT_TRUE(game->pendingCourtesyNames.empty());
    EXPECT_FALSE(hasLineStarting("姓王名守仁"));
}

TEST_F(LifePagesTest, EndingShareTextAndAFailingClipboard) {
    startLife();
    game->wealth = 321;
    game->hereditaryCount = 0;
    game->emperorChangeCount = 0;
    game->items.inheritable.clear();
    Step R = quietYear();
    R.year = 30;
    R.age = 44;
    screen->showEnding(R);
    const std::string title = ui::translate(game->currentTitle());
    EXPECT_EQ(screen->shareText,
              std::string(ui::tr("ui.main.share.url_prefix")) + "历经30年，第1代于44岁位至" + title + "，累积家资321两！");
    EXPECT_TRUE(hasLine("历经30年，第1代于44岁位至" + title + "！"));

    screen->setClipboard = [](const char*) { return -1; };
    screen->copyShareText();
    EXPECT_FALSE(screen->shareCopied);
    EXPECT_EQ(lines().back(), ui::tr("ui.main.error.copy_failed"));

    std::string copied;
    screen->setClipboard = [&copied](const char* t) {
        copied = t;
        return 0;
    };
    screen->copyShareText();
    EXPECT_TRUE(screen->shareCopied);
    EXPECT_EQ(copied, screen->shareText);

    // Two heirlooms and an emperor's change.
    game->items.inheritable.resize(2);
    game->emperorChangeCount = 2;
    screen->showEnding(R);
    EXPECT_EQ(screen->shareText.substr(screen->shareText.size() - std::string("，家藏传世之宝2件！共历2位帝王。").size()),
              "，家藏传世之宝2件！共历2位帝王。");
}

// An heir's inherited belongings are named as the yearly log names items:
// quality and kind in the player's language, not the data's own name.
TEST_F(LifePagesTest, InheritedBelongingsAreNamedInThePlayersLanguage) {
    struct SettingsLanguage {
        std::string saved = ui::settings().language;
        ~SettingsLanguage() { ui::settings().language = saved; }
    } restore;
    struct Case {
        const char* lang;
        std::vector<std::string> items;  // the lines after the heading
    };
    const Case cases[] = {
        {"zh", {"1.寻常-西洋自鸣钟", "2.残本-《资治通鉴》"}},
        {"zh_tw", {"1.尋常-西洋自鳴鐘", "2.殘本-《資治通鑑》"}},
        {"en", {"1. Common Western chiming clock", "2. Incomplete copy Comprehensive Mirror for Rulers"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        ui::settings().language = c.lang;
        ui::languageOverride() = c.lang;
        make();
        startLife();
        game->items.inheritable.resize(2);
        game->items.inheritable[0].name = "寻常-西洋自鸣钟";
        game->items.inheritable[1].name = "残本-《资治通鉴》";
        screen->pendingPerson.isHeir = true;
        screen->pendingPerson.inheritedWealth = 500;
        screen->pendingPerson.inheritableItemCount = 2;
        screen->showInheritance();
        const std::vector<std::string> got = lines();
        ASSERT_EQ(got.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(got.begin() + 2, got.end()), c.items);
    }
}

// The obituary names the honour title and the office as one name: run
// together in Chinese, a space between them in English.
TEST_F(LifePagesTest, ObituaryJoinsTheHonourTitleToTheOfficeAsTheLanguageWrites) {
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        ui::languageOverride() = lang;
        make();
        startLife();
        game->pos = 12;
        game->title = "信勤相";
        core::GenealogyRecord record;
        record.posthumousTitle = "文正";
        game->genealogy.push_back(record);
        game->dead = true;
        game->playing = false;
        Step R = quietYear();
        R.died = true;
        screen->writeYear(R);
        const std::string office = ui::translate(game->currentPositionTitle());
        ASSERT_FALSE(office.empty());
        const std::string named = std::string(ui::tr("ui.main.fragment.appointed_as")) + "信勤相" +
                                  (std::string(lang) == "en" ? " " : "") + office;
        bool found = false;
        for (const std::string& l : lines()) found = found || l.find(named) != std::string::npos;
        EXPECT_TRUE(found) << named << "\n" << testing::PrintToString(lines());
    }
}

// The reward phrase names the die's verdict, never a raise or a cut: on a
// small salary the multiplier may leave the pay at its base.
TEST_F(LifePagesTest, TheSalaryLineClaimsNoRaiseItDoesNotShow) {
    struct Case {
        const char* lang;
        std::vector<std::string> claims;
    };
    const Case cases[] = {
        {"zh", {"加俸", "罚俸"}},
        {"zh_tw", {"加俸", "罰俸"}},
        {"ja", {"加俸", "減俸"}},
        {"en", {"raise", "rewarded", "cut", "bonus"}},
    };
    for (const Case& c : cases) {
        ui::languageOverride() = c.lang;
        make();
        for (int face = 0; face < 4; ++face) {
            SCOPED_TRACE(testing::Message() << c.lang << " face " << face);
            startLife();
            Step R = quietYear();
            R.diceOutcome = face;
            R.salary = 5;
            R.baseSalary = 5;
            screen->writeYear(R);
            const std::string income = lines().at(2);
            ASSERT_NE(income.find('5'), std::string::npos) << income;
            for (const std::string& claim : c.claims) EXPECT_EQ(income.find(claim), std::string::npos) << income;
        }
    }
}

// A high official's bribe is a share of the salary, a low official's gift
// is set by a rate with a floor and a cap: neither line calls its figure a
// share of the wealth, which the status line shows beside it.
TEST_F(LifePagesTest, BribeLinesNameWhatTheirFigureIsOf) {
    struct Case {
        const char* lang;
        const char* wealth;
        const char* salary;
    };
    const Case cases[] = {
        {"zh", "家资", "俸禄"}, {"zh_tw", "家資", "俸祿"}, {"en", "wealth", "salary"}, {"ja", "家産", "俸禄"}};
    for (const Case& c : cases) {
        ui::languageOverride() = c.lang;
        make();
        for (const char* kind : {"high", "low"}) {
            SCOPED_TRACE(testing::Message() << c.lang << " " << kind);
            startLife();
            Step R = quietYear();
            R.bribeKind = kind;
            R.bribeAmount = 44;
            R.bribePercent = 28.4;
            R.wealth = 1566;
            screen->writeYear(R);
            std::string bribe;
            for (const std::string& l : lines())
                if (l.find("44") != std::string::npos && l.find("28.4") != std::string::npos) bribe = l;
            ASSERT_FALSE(bribe.empty()) << testing::PrintToString(lines());
            EXPECT_EQ(bribe.find(c.wealth), std::string::npos) << bribe;
            if (std::string(kind) == "high") {
                EXPECT_NE(bribe.find(c.salary), std::string::npos) << bribe;
            }
        }
    }
}

// A person who held a ranked post and had none at death: the family line
// says so of the death, not of the whole life.
TEST_F(LifePagesTest, AnUnrankedDeathClaimsNothingOfTheWholeLife) {
    struct Case {
        const char* lang;
        const char* claim;
    };
    const Case cases[] = {{"zh", "一生未"}, {"zh_tw", "一生未"}, {"en", "never"}, {"ja", "生涯品外"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        ui::languageOverride() = c.lang;
        make();
        startLife();
        ASSERT_EQ(game->currentPositionLevel(), 0);
        ASSERT_NE(game->currentPositionTitle(), "白丁");
        game->dead = true;
        game->playing = false;
        Step R = quietYear();
        R.died = true;
        screen->writeYear(R);
        const std::string unranked = ui::tr("ui.main.label.unranked");
        std::string line;
        for (const std::string& l : lines())
            if (l.size() >= unranked.size() && l.compare(l.size() - unranked.size(), unranked.size(), unranked) == 0)
                line = l;
        ASSERT_FALSE(line.empty()) << testing::PrintToString(lines());
        EXPECT_EQ(line.find(c.claim), std::string::npos) << line;
    }
}

// The family line of a death without heredity ends its sentence in every
// branch: a commoner all along, an office reached, a rank in the palace, a
// craft, a cultivation, an outlaw's role, no rank at death.
TEST_F(LifePagesTest, TheFamilyLineEndsItsSentenceInEveryBranch) {
    struct Case {
        const char* route;
        int pos;               // from the top of the ladder when negative
        const char* toTitle;   // the year's demotion
    };
    const Case cases[] = {{"taishi", 0, "白丁"}, {"taishi", -2, ""}, {"hougong", -2, ""}, {"nitu", -2, ""},
                          {"guoshi", -2, ""},   {"lulin", -2, ""},  {"taishi", 0, ""}};
    for (const char* lang : {"zh", "zh_tw", "en", "ja"}) {
        ui::languageOverride() = lang;
        make();
        const std::string prefix = ui::trFormat("ui.main.tpl.ordinal_prefix_generation_end", "1");
        const std::string period = ui::tr("ui.main.punct.period");
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << lang << " " << c.route << " " << c.pos);
            startLife();
            game->route = c.route;
            game->pos = c.pos < 0 ? game->routeLength(c.route) + c.pos : c.pos;
            game->hereditary = {};
            game->dead = true;
            game->playing = false;
            Step R = quietYear();
            R.died = true;
            R.toTitle = c.toTitle;
            screen->writeYear(R);
            std::string line;
            for (const std::string& l : lines())
                if (l.rfind(prefix, 0) == 0) line = l;
            ASSERT_FALSE(line.empty()) << testing::PrintToString(lines());
            EXPECT_EQ(line.compare(line.size() - period.size(), period.size(), period), 0) << line;
        }
    }
}

// The art-name dialog of every kind of route reads right in English: no "a"
// before a word that needs "an".
TEST_F(LifePagesTest, ArtNameDialogTakesTheArticleItsWordNeeds) {
    ui::languageOverride() = "en";
    for (const char* route : {"taishi", "guoshi", "lulin", "shuihui"}) {
        SCOPED_TRACE(route);
        startLife();
        game->route = route;
        game->pendingHaoOptions = {"阳明子"};
        screen->showPendingChoice();
        ASSERT_TRUE(screen->choiceDialog.visible);
        const std::string& title = screen->choiceDialog.title;
        for (const char* wrong : {" a a", " a e", " a i", " a o", " a u", " a A", " a E", " a I", " a O", " a U"})
            EXPECT_EQ(title.find(wrong), std::string::npos) << title;
        screen->choiceDialog.close();
    }
}

// An outlaw goes by art name, surname and given name in one; in Traditional
// Chinese each part reads as its own kind of name: a surname as a surname
// even where a given name writes the character otherwise (余 stays 余 beside
// the 餘 of 有余), a double surname whole.
TEST_F(LifePagesTest, AnOutlawsIdentityReadsItsSurnameAsASurname) {
    const testutil::ScopedLanguage names("zh_tw");
    ui::languageOverride() = "zh_tw";
    make();
    struct Case {
        const char* route;
        const char* surname;
        const char* given;
        const char* identity;
    };
    const Case cases[] = {
        {"lulin", "余", "有余", "紅娘子余有餘"},
        {"lulin", "贺兰", "贞", "紅娘子賀蘭貞"},
        {"shuihui", "澹台", "明", "紅娘子澹臺明"},
        {"taishi", "余", "有余", "余有餘"},  // an official goes by surname and given name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        startLife();
        game->route = c.route;
        game->courtesyHao = "红娘子";
        screen->currentName = {c.surname, c.given};
        game->familyName = c.surname;
        game->givenName = c.given;
        screen->statusPanel(quietYear());
        const std::string status = lines().at(0);
        EXPECT_NE(status.find(std::string("，") + c.identity + "，"), std::string::npos) << status;
    }
}

// The names the screen declares to the text audit cover the identity its
// status line shows, also when a courtesy name begins with the given name's
// character (郭 蕙, courtesy name 蕙芷: 郭蕙芷, not 郭蕙 and a stray 芷).
TEST_F(LifePagesTest, TheDeclaredNamesCoverTheIdentityShown) {
    ui::languageOverride() = "en";
    make();
    startLife();
    screen->currentName = {"郭", "蕙"};
    game->familyName = "郭";
    game->givenName = "蕙";
    game->courtesyZi = "蕙芷";
    screen->statusPanel(quietYear());
    const std::string status = lines().at(0);
    ASSERT_NE(status.find("郭蕙芷"), std::string::npos) << status;
    EXPECT_EQ(ui::untranslatedChinese(status, "en", ui::scriptTables(), screen->shownNames()), "") << status;
}

// The longest names the name rules can make from the shipped data, by the
// way each rule builds them: a surname of the longest group entry; a given
// name of two of the longest name-table picks, or the longest milk name,
// nickname or cyclical name; a courtesy name of the longest first and second
// characters; an art name of the longest pieces each kind joins.
struct LongestNames {
    std::string surname, given, courtesy, artName;
};

std::string longerOf(const std::string& a, const std::string& b) {
    return ui::utf8Length(b) > ui::utf8Length(a) ? b : a;
}

// The longest string anywhere in the value (arrays and object values).
std::string longestString(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    std::string best;
    if (v.is_array() || v.is_object())
        for (const auto& e : v) best = longerOf(best, longestString(e));
    return best;
}

LongestNames longestNames(const core::GameRules& rules) {
    LongestNames n;
    for (const char* group : {"single", "double", "ancient", "minority"})
        n.surname = longerOf(n.surname, longestString(rules.surnames.value(group, nlohmann::json())));
    const nlohmann::json& d = rules.name_data;
    std::string pick;
    for (const char* table : {"femaleNames", "maleNames", "neutralNames", "birthPlaces"})
        pick = longerOf(pick, longestString(d.at(table)));
    const std::string direction = longerOf(longestString(d.at("fangwei")), longestString(d.at("bagua")));
    std::string nickname;
    for (const char* table : {"femaleFoodNicknames", "maleFoodNicknames", "femaleObjectNicknames", "maleObjectNicknames"})
        nickname = longerOf(nickname, longestString(d.at(table)));
    for (const std::string& candidate :
         {pick + pick, pick + direction, std::string(core::kMilkRankChars[0]) + longestString(d.at("milkNames")),
          std::string(core::kNicknamePrefixes[0]) + nickname,
          longestString(d.at("tiangan")) + longestString(d.at("dizhi")),
          longestString(d.at("dizhi")) + longestString(d.at("shuxiang"))})
        n.given = longerOf(n.given, candidate);
    const nlohmann::json& c = rules.courtesy_name_rules;
    const std::string second = longerOf(longestString(c.at("suffixes")),
                                        longerOf(longestString(c.at("nameRelated")),
                                                 longestString(rules.courtesy_name_supplement)));
    n.courtesy = longerOf(longestString(c.at("prefixes")) + second, longestString(c.at("rankChars")) + second);
    const nlohmann::json& h = rules.hao_name_rules.at("strategies");
    const nlohmann::json& religious = h.at("religious").at("length");
    const nlohmann::json& lulin = h.at("lulin").at("modifier");
    const nlohmann::json& underworld = h.at("underworld");
    const nlohmann::json& standard = h.at("standard");
    auto repeat = [](const std::string& piece, std::size_t chars) {
        std::string out;
        while (ui::utf8Length(out) < chars) out += piece;
        return out;
    };
    for (const std::string& candidate :
         {repeat("空", religious.at("maxTotal").get<std::size_t>()), repeat("黑", lulin.at("trimTo").get<std::size_t>()),
          longestString(underworld.at("positionModifiers")) + longestString(underworld.at("tables")),
          longestString(standard.at("prefixes")) + longestString(standard.at("middleChars")) +
              longestString(standard.at("suffixes"))})
        n.artName = longerOf(n.artName, candidate);
    return n;
}

// Every choice dialog a life opens for a name, filled with the longest
// names, keeps its title inside the panel (280..999, a small margin from
// its frame) at the size it is drawn, and each option inside its row, in
// every language, for both genders and each route's wording.
TEST_F(LifePagesTest, NameDialogsFitTheirPanelWithTheLongestNames) {
    const testutil::ScopedLanguage restore("zh");
    constexpr int kPanelLeft = 280, kPanelRight = 1000, kMargin = 8, kRowLeft = 320, kRowRight = 960;
    const LongestNames longest = longestNames(rules);
    ASSERT_GE(ui::utf8Length(longest.surname), 2u);
    ASSERT_GE(ui::utf8Length(longest.given), 2u);
    std::string found;
    for (const char* lang : {"zh", "zh_tw", "en", "ja"}) {
        ui::settings().language = lang;
        ui::languageOverride() = lang;
        make();
        for (const char* route : {"", "taishi", "guoshi", "lulin", "shuihui"}) {
            for (const bool female : {false, true}) {
                startLife();
                game->female = female;
                screen->currentName = {longest.surname, longest.given};
                game->courtesyZi = longest.courtesy;
                if (*route == '\0') {
                    game->pendingCourtesyNames = {longest.courtesy};
                } else {
                    game->route = route;
                    game->pendingHaoOptions = {longest.artName};
                }
                screen->showPendingChoice();
                const ui::ChoiceDialog& dialog = screen->choiceDialog;
                if (!dialog.visible) {
                    found += std::string("  [") + lang + "] no dialog for " + (*route ? route : "the courtesy name") + "\n";
                    continue;
                }
                int w = 0, h = 0;
                text->measureText(dialog.title, 22, w, h);
                const int left = 640 - w / 2;  // as the dialog centres it
                if (left < kPanelLeft + kMargin || left + w > kPanelRight - kMargin)
                    found += std::string("  [") + lang + "] x " + std::to_string(left) + ".." +
                             std::to_string(left + w) + ": " + dialog.title + "\n";
                for (const std::string& option : dialog.options) {
                    text->measureText(option, 22, w, h);
                    if (w > kRowRight - kRowLeft - 2 * kMargin)
                        found += std::string("  [") + lang + "] option " + option + " is " + std::to_string(w) + " wide\n";
                }
                screen->choiceDialog.close();
                game->pendingCourtesyNames.clear();
                game->pendingHaoOptions.clear();
            }
        }
    }
    EXPECT_TRUE(found.empty()) << "surname " << longest.surname << ", given name " << longest.given << ", courtesy name "
                               << longest.courtesy << ", art name " << longest.artName << "; panel " << kPanelLeft
                               << ".." << kPanelRight << ":\n"
                               << found;
}

TEST(LifePageTexts, DecimalTextDropsTrailingZeros) {
    EXPECT_EQ(ui::MainScreen::decimalText(12.5), "12.5");
    EXPECT_EQ(ui::MainScreen::decimalText(7.0), "7");
    EXPECT_EQ(ui::MainScreen::decimalText(0.04), "0");
    EXPECT_EQ(ui::MainScreen::decimalText(15.0), "15");
    EXPECT_EQ(ui::MainScreen::decimalText(1e300).size() > 100, true);  // no fixed buffer to overrun
}

TEST(LifePageTexts, SeasonEventSentences) {
    ui::languageOverride() = "zh";
    EXPECT_EQ(ui::MainScreen::seasonEventSentence("夏至祭祀"), "主持夏至祭祀，德望提升");
    EXPECT_EQ(ui::MainScreen::seasonEventSentence("大雪封途，设厂施粥"), "大雪封途，设厂施粥");
    ui::languageOverride().clear();
}

}  // namespace
