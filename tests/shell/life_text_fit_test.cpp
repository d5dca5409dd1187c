// The fit check and the text audit over the life simulation's own screens,
// in zh, zh_tw, en and ja: every page --shot-screen prepares, the playing
// screen through a seeded run of years, the blocking questions (the
// minigame offer and the conferral), the choice dialogs the pages open and
// the toasts (a failed update check among them). The seeded life must reach
// its rare pages (the heir's inherited belongings, a death after a
// demotion, a titled obituary, the art-name choice, a victory), each drawn
// as it opens, so that a change of the rules cannot quietly drop one. A
// text that leaves its box or the window, is cut, lacks a glyph, is drawn
// too small, is covered by a later draw, keeps a Simplified or a wrong
// one-to-many form in Traditional Chinese, keeps Chinese in English or
// Japanese, misuses "a" and "an" or runs Chinese into a Latin word in
// English, or breaks a Japanese line inside a word fails, named with the
// page, and so does a choice dialog's title wider than its panel;
// text_fit_allowed.txt may list known findings under the id "life".
// ORINVALE_SOAK=deep also plays many more seeded lives, each drawn every
// year, so that every line of the log is drawn and read.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "app/asset_loader.h"
#include "app/frame_logic.h"
#include "app/input.h"
#include "app/options.h"
#include "app/settings_panel.h"
#include "app/sound.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "screens/main_screen.h"
#include "screens/modal_choice.h"
#include "services/i18n.h"
#include "shell/shell.h"
#include "support/life_shell.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/shipped_rules.h"
#include "support/soak.h"
#include "support/text_findings.h"

namespace {

// A seeded life, played as the test plays it, that reaches the rare pages:
// an heir who inherits belongings, a death after a demotion, an obituary
// with an honour title and an office, the art-name choice and, last, the
// victory (in its 115th year), which ends the run; kMaxYears only bounds a
// run that a change of the rules keeps from winning.
constexpr std::uint32_t kSeed = 867;
constexpr int kMaxYears = 200;
// The playing screen is drawn every so many years besides its pages.
constexpr int kDrawEveryYears = 15;
// The deep run's lives, seeds 1 to kSweepLives (the seed above aside).
constexpr std::uint32_t kSweepLives = 50;

// The shell as the program builds it for a screenshot; every frame drawn
// whole, under the audit.
struct LifeShell : testutil::LifeShell {
    LifeShell(const std::string& page, int turns, std::uint32_t seed = kSeed)
        : testutil::LifeShell(page, turns, seed) {
        screen->drawFrame = [this] {
            const ui::TextRoleScope earlier(namesSoFar());
            ui::drawFrame(sh);
        };
    }

    // Every name the screen has gone by in this run, noted after each year:
    // the log keeps lines written under names it no longer holds (an
    // earlier life's postings, an honour title since withdrawn), and they
    // stay names.
    std::set<std::string> namesShown;
    void noteNames() {
        for (std::string& n : screen->shownNames()) namesShown.insert(std::move(n));
    }
    // Those names and the screen's present ones, longest first.
    std::vector<std::string> namesSoFar() {
        noteNames();
        std::vector<std::string> names(namesShown.begin(), namesShown.end());
        std::stable_sort(names.begin(), names.end(),
                         [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        return names;
    }

    // One whole frame under the audit.
    void draw() {
        const ui::TextRoleScope earlier(namesSoFar());
        ui::beginAuditFrame(canvas.renderer());
        SDL_SetRenderDrawBlendMode(canvas.renderer(), SDL_BLENDMODE_NONE);
        ui::drawFrame(sh);
        SDL_RenderFlush(canvas.renderer());
        ui::endAuditFrame();
    }
};

// The toasts the life screens push (keys or texts, as pushed), and the
// update check's outcomes.
std::vector<std::string> toastTexts() {
    std::vector<std::string> out = {"ui.main.error.life_sim_unavailable", "ui.main.error.name_gen_fail",
                                    "ui.main.error.start_fail",           "ui.main.error.start_no_route",
                                    "ui.main.label.heredity_fail",        "ui.main.error.copy_failed",
                                    "ui.main.error.lab_unavailable"};
    for (const char* reason : {"地址不合法", "WinHTTP 初始化失败", "连接失败", "请求创建失败", "发送或响应失败", "响应过大",
                               "无响应", "HTTP 503"})
        out.push_back(ui::updateStatusView(4, "1.3.1", "", "", reason).statusText);
    out.push_back(ui::updateStatusView(2, "1.3.1", "", "", "").statusText);
    out.push_back(ui::updateStatusView(3, "1.3.1", "1.4.0", "", "").statusText);
    out.push_back(ui::updateStatusView(5, "1.3.1", "", "", "").statusText);
    return out;
}

// The rare pages of a life, each drawn as it opens.
enum LifePage { kHeirItems, kDemotedDeath, kTitledObituary, kArtNameChoice, kVictory, kLifePageCount };
const char* const kLifePageNames[kLifePageCount] = {
    "an heir's opening page listing inherited belongings",
    "the death of a person who held a ranked post and had none at death",
    "an obituary naming an honour title and an office",
    "the art-name choice",
    "a victory and its ending summary",
};

struct LifePages {
    std::bitset<kLifePageCount> reached;
    int years = 0;
};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The choice dialog draws its title centred over the panel (280..999) at
// size 22 without a box of its own: one wider than the panel is said as a
// text that leaves its box.
void checkDialogTitle(LifeShell& life) {
    const ui::ChoiceDialog& dialog = life.screen->choiceDialog;
    constexpr int kPanelLeft = 280, kPanelWidth = 720, kTitleSize = 22;
    int w = 0, h = 0;
    life.canvas.text.measureText(dialog.title, kTitleSize, w, h);
    const int left = 640 - w / 2;
    if (left < kPanelLeft || left + w > kPanelLeft + kPanelWidth)
        ui::reportTextMisfit(ui::TextMisfit(ui::TextMisfit::Kind::Box, dialog.title,
                                            SDL_Rect{kPanelLeft, dialog.top(), kPanelWidth, kTitleSize + 10}, w, h));
}

// Plays the seeded life as a player who takes every default: the quick
// start, no minigames, the first row of every choice. `draw` is called
// with where it is at each page as it opens, and every `drawEvery` years.
LifePages playLife(LifeShell& life, const std::function<void(const std::string&)>& draw,
                   int drawEvery = kDrawEveryYears) {
    ui::MainScreen& screen = *life.screen;
    core::GameSession& game = *life.session;
    screen.quickStartDefaults(false);
    screen.minigamesEnabled = false;
    game.miniGameEnabled = false;
    game.miniGameCallback = nullptr;
    game.conferralCallback = nullptr;
    const std::string unranked = ui::tr("ui.main.label.unranked");
    const std::string servedAs = ui::tr("ui.main.fragment.appointed_as");
    const std::string titledAs = ui::tr("ui.main.fragment.enfeoff_comma");
    constexpr std::uint32_t kObituaryColour = 0xffffff00u;
    LifePages pages;
    bool heldRank = false;  // the person playing held a ranked post in an earlier year
    std::set<std::string> dialogsDrawn;
    for (int year = 1; year <= kMaxYears; ++year) {
        const std::string after = " after year " + std::to_string(year - 1);
        if (!game.playing) {
            if (screen.state != ui::Opening || !screen.pendingPerson.isHeir) break;
            draw("run, the heir's pages" + after);
            screen.optionGrid.close();
            screen.quickStartDefaults(true);
            if (screen.state != ui::Playing) break;
            heldRank = false;
            const ui::PendingPerson& heir = screen.pendingPerson;
            if (heir.inheritedWealth > 0 && heir.inheritableItemCount > 0 && !game.items.inheritable.empty()) {
                pages.reached.set(kHeirItems);
                draw("run, the heir's inherited belongings" + after);
            }
        }
        const std::size_t logBefore = screen.logPanel.lines().size();
        screen.playStep();
        life.noteNames();
        pages.years = year;
        const std::string at = "run, year " + std::to_string(year);
        bool page = year % drawEvery == 0;
        const std::vector<ui::LogLine>& lines = screen.logPanel.lines();
        for (std::size_t i = std::min(logBefore, lines.size()); i < lines.size(); ++i) {
            const ui::LogLine& line = lines[i];
            if (heldRank && endsWith(line.text, unranked)) {
                pages.reached.set(kDemotedDeath);
                page = true;
            }
            if (line.color == kObituaryColour && (line.text.find(servedAs) != std::string::npos ||
                                                  line.text.find(titledAs) != std::string::npos)) {
                pages.reached.set(kTitledObituary);
                page = true;
            }
        }
        // The victory's lines are drawn as the run ends.
        if (screen.state == ui::Ending && !screen.shareText.empty()) pages.reached.set(kVictory);
        if (page) draw(at);
        // The choices the year leaves, one dialog after another, each
        // answered with its first row; each kind is drawn the first time it
        // opens on a route (its wording goes by the route).
        for (int asked = 0; asked < 8 && screen.choiceDialog.visible; ++asked) {
            const char* kind = game.pendingTreatment.valid            ? "the treatment offer"
                               : !game.pendingCourtesyNames.empty() ? "the courtesy-name choice"
                                                                      : "the art-name choice";
            if (!game.pendingTreatment.valid && game.pendingCourtesyNames.empty() && !game.pendingHaoOptions.empty())
                pages.reached.set(kArtNameChoice);
            if (dialogsDrawn.insert(std::string(kind) + " on " + game.route).second) draw(at + ", " + kind);
            checkDialogTitle(life);
            screen.choiceDialog.selection = 0;
            screen.choiceDialog.confirm();
        }
        screen.choiceDialog.close();
        if (game.playing && game.currentPositionLevel() > 0) heldRank = true;
    }
    return pages;
}

// What the fit check and the audit find while it is alive, each finding
// once with where it was first seen; `where` names the page being drawn.
struct Findings {
    std::map<std::tuple<int, std::string>, std::string> found;  // (kind, text) -> where first seen
    std::map<std::tuple<int, std::string>, ui::TextMisfit> misfits;
    std::string where;

    Findings() {
        testutil::useGameScriptTables();
        ui::setTextMisfitSink([this](const ui::TextMisfit& m) {
            const auto key = std::make_tuple(static_cast<int>(m.kind), m.text);
            if (found.emplace(key, where).second) misfits.emplace(key, m);
        });
        ui::forgetAuditedLines();
        ui::setTextAuditChecks(ui::kAuditAll);
    }
    ~Findings() {
        ui::setTextAuditChecks(0);
        ui::setTextMisfitSink({});
    }
    Findings(const Findings&) = delete;
    Findings& operator=(const Findings&) = delete;

    // Fails on each finding text_fit_allowed.txt does not list; with
    // `listedMustShow`, also on each listed one no longer found.
    void report(const std::string& lang, bool listedMustShow) const {
        const auto known = testutil::knownFindingsOf("life");
        std::set<std::tuple<std::string, std::string, std::string>> seenKnown;
        for (const auto& [key, page] : found) {
            const ui::TextMisfit& m = misfits.at(key);
            const auto entry =
                std::make_tuple(lang, std::string(ui::textMisfitKindName(m.kind)), testutil::listedText(m.text));
            if (known.count(entry)) {
                seenKnown.insert(entry);
                continue;
            }
            ADD_FAILURE() << "[" << lang << ", " << page << "] " << testutil::describeMisfit(m);
        }
        if (!listedMustShow) return;
        for (const auto& entry : known)
            if (std::get<0>(entry) == lang && !seenKnown.count(entry))
                ADD_FAILURE() << "the known finding " << std::get<1>(entry) << " [" << lang << "] \""
                              << std::get<2>(entry) << "\" is no longer found: take its line out of text_fit_allowed.txt";
    }
};

class LifeTextFit : public ::testing::TestWithParam<std::string> {};

TEST_P(LifeTextFit, EveryLifeScreenTextFitsAndReads) {
    const std::string lang = GetParam();
    testutil::ScopedLanguage language(lang);
    Findings findings;
    std::string& where = findings.where;

    // Every page the screenshot mode prepares, as it prepares it.
    for (const std::string& page : ui::shotScreenNames()) {
        LifeShell life(page, 6);
        where = "page " + page + " (preparing)";
        ASSERT_TRUE(ui::prepareScreenshot(life.sh)) << page;
        where = "page " + page;
        life.draw();
    }

    // The playing screen through a seeded run of years, with its pages (the
    // choice dialogs, the heir's, the death's, the victory's) drawn as they
    // open; each rare page must be reached.
    {
        LifeShell life("playing", kMaxYears);
        const LifePages pages = playLife(life, [&](const std::string& at) {
            where = at;
            life.draw();
        });
        for (int p = 0; p < kLifePageCount; ++p)
            EXPECT_TRUE(pages.reached[static_cast<std::size_t>(p)])
                << "[" << lang << "] the seeded life (seed " << kSeed << ") never reached " << kLifePageNames[p]
                << " in " << pages.years << " years";
        where = "run, the end";
        life.draw();
        life.screen->showGenealogy();
        where = "run, the family tree";
        life.draw();

        // The blocking questions, over the playing screen.
        core::GameSession::MiniGameRequest request;
        request.diceOutcome = 1;
        request.targetLevel = 3;
        request.posIndex = 2;
        request.routeLength = 10;
        request.route = life.session->route;
        where = "the minigame offer";
        ui::beginAuditFrame(life.canvas.renderer());
        life.screen->onMiniGameRequest(request);
        ui::endAuditFrame();
        for (const char* title : {"孺人", "郡夫人", "国夫人"}) {
            where = std::string("the conferral offer of ") + title;
            ui::beginAuditFrame(life.canvas.renderer());
            life.screen->onEnfeoffResponse(1, title, 160);
            ui::endAuditFrame();
        }
    }

    // The toasts, each at full strength over the title.
    for (const std::string& text : toastTexts()) {
        LifeShell life("title", 1);
        life.screen->toasts.push(text, 2600);
        life.screen->toasts.advance(1000);
        where = "toast " + text;
        life.draw();
    }

    findings.report(lang, true);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LifeTextFit, ::testing::Values("zh", "zh_tw", "en", "ja"));

// The deep run: many more seeded lives, each drawn every year so that every
// line its log writes is drawn, with the heir's pages, the dialogs, the end
// and the family tree. The test command's run skips it.
class LifeTextSweep : public ::testing::TestWithParam<std::string> {};

TEST_P(LifeTextSweep, ManySeededLivesFitAndRead) {
    if (!testutil::deepSoak()) GTEST_SKIP() << "ORINVALE_SOAK=deep plays " << kSweepLives << " seeded lives";
    const std::string lang = GetParam();
    testutil::ScopedLanguage language(lang);
    Findings findings;
    for (std::uint32_t seed = 1, played = 0; played < kSweepLives; ++seed) {
        if (seed == kSeed) continue;
        ++played;
        const std::string life = "seed " + std::to_string(seed) + ", ";
        LifeShell shell("playing", kMaxYears, seed);
        const LifePages pages = playLife(
            shell,
            [&](const std::string& at) {
                findings.where = life + at;
                shell.draw();
            },
            1);
        findings.where = life + "the end after " + std::to_string(pages.years) + " years";
        shell.draw();
        shell.screen->showGenealogy();
        findings.where = life + "the family tree";
        shell.draw();
    }
    findings.report(lang, false);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LifeTextSweep, ::testing::Values("zh", "zh_tw", "en", "ja"));

}  // namespace
