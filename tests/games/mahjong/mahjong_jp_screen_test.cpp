// The riichi mahjong screen: points from 25000 and when the player has won,
// the wind, repeat counter and deposits carried between hands, the language
// button and the process-wide language it sets, the tile font and its
// fallback, the discard and riichi buttons, and turbo sessions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "data/paths.h"
#include "games/mahjong/jp/mahjong_jp_screen.h"
#include "services/i18n.h"
#include "support/mahjong_fixture.h"
#include "support/mahjong_screen_table.h"
#include "support/scoped_language.h"

namespace jp_screen_test {

using JpTable = testutil::MahjongScreenTable<ui::MahjongJpScreen>;

// A target of 0 leaves the session without a goal, and winning then means standing above the
// starting points.
ui::MahjongSwitches turbo(int target = 0) {
    ui::MahjongSwitches s;
    s.turbo = true;
    s.target = target;
    return s;
}

void tapCentre(JpTable& t, const SDL_Rect& r) { t.send(input::Tap, r.x + r.w / 2, r.y + r.h / 2); }

// Returns a pointer into the screen's own region list, or nullptr when that kind is not shown.
// Fetch it again after each layoutRegions call, as the tests do, because the layout changes the
// list behind it.
const ui::MahjongHitRegion* regionOf(const JpTable& t, int kind) {
    for (const auto& r : t.screen->regions())
        if (r.kind == kind) return &r;
    return nullptr;
}

TEST(MahjongJpScreen, PointsStartAt25000AndWithoutATargetAWinIsBeingAboveThem) {
    JpTable t(7, {});
    EXPECT_EQ(t.screen->session().scores, (std::array<int, 4>{25000, 25000, 25000, 25000}));
    // The session holds the points between hands and the state those of the running hand; they
    // start equal and part when a riichi deposit is paid.
    EXPECT_EQ(t.screen->state().scores, t.screen->session().scores);
    EXPECT_FALSE(t.screen->won());  // leaving at once is no win

    // The comparison is strict: exactly 25000 is no win, while 25100, one step of a hundred
    // higher, is.
    for (const auto& [points, won] : {std::pair{25000, false}, std::pair{25100, true}, std::pair{24000, false}}) {
        SCOPED_TRACE(points);
        ui::MahjongSwitches s = turbo();
        // The forced value travels with its own flag, so that any number, 0 included, can be a
        // real score.
        s.debugScore = true;
        s.debugScoreValue = points;
        JpTable u(7, s);
        for (int i = 0; i < 20 && !u.screen->handOver(); ++i) u.frame();
        ASSERT_TRUE(u.screen->handOver());
        EXPECT_EQ(u.screen->won(), won);
    }
}

TEST(MahjongJpScreen, WindFollowsTheHandNumberAndRestartKeepsTheCounters) {
    JpTable t(3, {});
    std::vector<int> winds{t.screen->state().prevailingWind};
    for (int hand = 2; hand <= 12; ++hand) {
        // Hands are advanced without being played, so the wind here depends on the hand count and
        // not on results.
        t.screen->advanceHand();
        winds.push_back(t.screen->state().prevailingWind);
        EXPECT_EQ(t.screen->state().roundNumber, hand);
    }
    // The first wind, 27, covers hands 1 to 3 and the next two cover four hands each, which
    // matches 27 + hand / 4 in whole numbers: hand 3 gives 27, hand 4 gives 28, hand 11 gives 29
    // and hand 12 gives 30.
    EXPECT_EQ(winds, (std::vector<int>{27, 27, 27, 28, 28, 28, 28, 29, 29, 29, 29, 30}));
    // This is a copy, not a reference; the restart replaces the live state, and a reference would
    // compare the new values with themselves.
    const auto before = t.screen->state();
    t.screen->startHand();  // the title bar's restart
    EXPECT_EQ(t.screen->state().prevailingWind, before.prevailingWind);
    EXPECT_EQ(t.screen->state().roundNumber, before.roundNumber);
    EXPECT_EQ(t.screen->state().dealer, before.dealer);
    EXPECT_EQ(t.screen->state().scores, before.scores);
}

TEST(MahjongJpScreen, WashoutsAndDealerWinsRepeatAndDepositsCarry) {
    JpTable t(5, {});
    // Stages the end of a hand without playing it. Both the handOver flag and the phase are set,
    // and the result starts from a blank HandResult so that nothing of the previous call remains.
    // finishHand has to run while the staged result is in place, before advanceHand deals the next
    // hand.
    auto endWith = [&t](bool washout, int winner, int sticks) {
        auto& s = t.screen->mutableState();
        s.handOver = true;
        s.phase = mahjong::kPhaseHandOver;
        s.lastResult = mahjong::HandResult{};
        s.lastResult.washout = washout;
        s.lastResult.winner = winner;
        s.riichiSticks = sticks;
        t.screen->finishHand();
        t.screen->advanceHand();
    };
    // A washout has no winner, hence -1. The dealer stays, the repeat counter goes from 0 to 1,
    // and the two deposits wait on the table for the next hand.
    endWith(true, -1, 2);
    EXPECT_EQ(t.screen->state().dealer, 0);
    EXPECT_EQ(t.screen->state().repeatCount, 1);
    EXPECT_EQ(t.screen->state().riichiSticks, 2);
    // A win by the dealer, seat 0, also keeps the deal and raises the counter to 2.
    endWith(false, 0, 0);
    EXPECT_EQ(t.screen->state().dealer, 0);
    EXPECT_EQ(t.screen->state().repeatCount, 2);
    EXPECT_EQ(t.screen->state().riichiSticks, 0);
    // When another seat wins, the deal passes to the seat after the dealer, here seat 1, and not
    // to the winner in seat 2. The counter returns to 0.
    endWith(false, 2, 0);
    EXPECT_EQ(t.screen->state().dealer, 1);
    EXPECT_EQ(t.screen->state().repeatCount, 0);
}

TEST(MahjongJpScreen, LanguageButtonCyclesAndTheScreenHandsTheLanguageBack) {
    testutil::ScopedLanguage english("en");
    // Starting from an empty override makes the pinning visible: the \"en\" found after the table
    // is built can only have been put there by the screen.
    ui::languageOverride().clear();
    {
        // The table lives in its own scope because handing the language back happens when the
        // screen is destroyed, which the checks after the block look for.
        JpTable t(7, {});
        EXPECT_EQ(ui::languageOverride(), "en");  // pinned at init
        EXPECT_EQ(t.screen->languageIndex(), 0);
        t.frame();
        const SDL_Rect r = t.screen->languageRect();
        EXPECT_EQ(r.x, 810);
        EXPECT_EQ(r.y, 10);
        const std::string table = t.text();
        // English reports index 0, so the first tap moves on to zh_tw at index 1. The fourth tap
        // shows that the cycle closes among the three East Asian languages and does not return to
        // English.
        for (const char* want : {"zh_tw", "ja", "zh", "zh_tw"}) {
            tapCentre(t, r);
            EXPECT_EQ(ui::languageOverride(), want);
            EXPECT_EQ(ui::currentLanguage(), want);
        }
        EXPECT_EQ(t.screen->languageIndex(), 1);
        EXPECT_EQ(t.text(), table);  // the tap did nothing else
        // The button changes the process-wide override alone; the saved setting keeps the user's
        // own choice.
        EXPECT_EQ(ui::settings().language, "en");
    }
    EXPECT_EQ(ui::languageOverride(), "");
    EXPECT_EQ(ui::currentLanguage(), "en");

    testutil::ScopedLanguage traditional("zh_tw");
    JpTable u(7, {});
    // The index comes from the language in force when the screen opens, so the cycle carries on
    // from there.
    EXPECT_EQ(u.screen->languageIndex(), 1);
}

TEST(MahjongJpScreen, JapaneseTextsUseTheTileFontAndFallBackWithoutIt) {
    testutil::ScopedLanguage japanese("ja");
    ui::languageOverride().clear();
    // The font may be absent from the data directory, so the expectations follow whether the file
    // exists and the test holds in both cases.
    const bool shipped = std::filesystem::exists(core::joinPath(core::findDataDir(), "fonts/Mahjong.ttf"));
    {
        JpTable t(7, {});
        EXPECT_EQ(t.screen->tileFontLoaded(), shipped);
        // Comparing addresses tells which cache was chosen: the same object means the context's
        // own, another one means the screen's tile font.
        EXPECT_EQ(&t.screen->textFor(t.fixture.text) == &t.fixture.text, !shipped);
        ui::languageOverride() = "zh";
        // Even with the font loaded, Chinese texts stay with the context's cache; the choice is
        // made per call from the current language.
        EXPECT_EQ(&t.screen->textFor(t.fixture.text), &t.fixture.text);
        t.frame();
    }
    // A data directory without the font: every text stays with the context's cache.
    // The language files are read on first use: read them from the real data
    // directory first, so that the later tests keep their texts.
    for (const char* code : {"zh", "zh_tw", "en", "ja"}) ui::languageTable(code);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ov_jp_no_font";
    std::filesystem::create_directories(dir);
    // Overwriting lets the test run again when an interrupted run has left the directory behind.
    std::filesystem::copy_file(core::joinPath(core::findDataDir(), "app.json"), dir / "app.json",
                               std::filesystem::copy_options::overwrite_existing);
    const char* saved = std::getenv("ORINVALE_DATA");
    // The value is copied at once because setenv may invalidate the pointer from getenv.
    // Afterwards the pointer itself only tells whether the variable was set.
    const std::string savedValue = saved ? saved : "";
    setenv("ORINVALE_DATA", dir.c_str(), 1);
    {
        JpTable t(7, {});
        EXPECT_FALSE(t.screen->tileFontLoaded());
        EXPECT_EQ(ui::currentLanguage(), "ja");
        EXPECT_EQ(&t.screen->textFor(t.fixture.text), &t.fixture.text);
        t.frame();
    }
    // A variable that was not set is removed again, not set to an empty string, since the two can
    // be read differently.
    if (saved)
        setenv("ORINVALE_DATA", savedValue.c_str(), 1);
    else
        unsetenv("ORINVALE_DATA");
    std::filesystem::remove_all(dir);
}

TEST(MahjongJpScreen, TheDiscardButtonStandsGreyUntilATileIsChosen) {
    JpTable t(11, {});
    t.toPlay();
    ASSERT_EQ(t.screen->state().currentSeat, 0);  // seat 0 deals the first hand
    t.screen->layoutRegions();
    const ui::MahjongHitRegion* play = regionOf(t, ui::MahjongHitRegion::Play);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->disabled);
    EXPECT_EQ(play->fill, 0u);
    const std::string table = t.text();
    // A disabled button must swallow the tap: no tile leaves the hand and the turn does not pass.
    tapCentre(t, play->rect);
    EXPECT_EQ(t.text(), table);

    t.send(input::Move, 0, 0, 1, 0);  // chooses the first tile
    t.screen->layoutRegions();
    play = regionOf(t, ui::MahjongHitRegion::Play);
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->disabled);
    tapCentre(t, play->rect);
    // The dealer holds 14 tiles on turn, so 13 prove the discard. The river would be a poor
    // witness, because another seat may already have claimed the tile.
    EXPECT_EQ(t.screen->state().hands[0].size(), 13u);  // gone, whoever claimed it
}

TEST(MahjongJpScreen, RiichiButtonPaysAtOnceWhileTheTitleBarWaitsForTheHandsEnd) {
    JpTable t(11, {});
    t.toPlay();
    auto& s = t.screen->mutableState();
    ASSERT_EQ(s.currentSeat, 0);
    // Swap seat 0's hand for a ready one with a tile to let go.
    std::vector<int> ready = testutil::mjSorted("m123 m456 m789 p234 s5 z1");
    // The 14 tiles are four complete runs and two single tiles, so letting either single go leaves
    // a hand waiting for a pair.
    s.hands[0] = ready;
    // The prompt and the riichi flag were worked out from the dealt hand. Both must be computed
    // again from the new one, or the layout would offer buttons for tiles that are gone.
    s.prompt = mahjong::jp::preparePlayerTurn(s);
    s.canRiichi = mahjong::jp::riichiAllowed(s);
    t.screen->layoutRegions();
    const ui::MahjongHitRegion* riichi = regionOf(t, ui::JpMahjongEngine::kRiichiKind);
    ASSERT_NE(riichi, nullptr);
    EXPECT_EQ(riichi->fill, 0xff602a96u);
    // The column from the bottom: riichi, then the discard button above it.
    EXPECT_EQ(t.screen->regions().back().kind, ui::MahjongHitRegion::Play);
    tapCentre(t, riichi->rect);
    EXPECT_TRUE(t.screen->state().riichi[0]);
    // The deposit of 1000 leaves the live score at once, 25000 - 1000 = 24000, while the session
    // score stays until the hand is settled. The seat label has to follow the live score.
    EXPECT_EQ(t.screen->state().scores[0], 24000);
    EXPECT_EQ(t.screen->session().scores[0], 25000);
    EXPECT_NE(t.screen->seatLabel(0).find("24000"), std::string::npos);
    t.screen->layoutRegions();
    // Riichi can be declared once in a hand, so the button goes away after the tap.
    EXPECT_EQ(regionOf(t, ui::JpMahjongEngine::kRiichiKind), nullptr);
}

TEST(MahjongJpScreen, FanNamesFollowTheLanguageAndKongButtonsNameTheirTile) {
    testutil::ScopedLanguage japanese("ja");
    ui::languageOverride().clear();
    // Fans arrive either as a text key or as a plain Chinese name; the list must translate both
    // for Japanese and leave the plain name as it is for Chinese.
    const std::vector<mahjong::FanEntry> fans{{"fan.jp.liZhi", 1, ""}, {"役牌·中发白", 1, ""}, {"fan.jp.baoPai", 2, ""}};
    EXPECT_EQ(ui::JpMahjongEngine::fanListText(fans), "立直 1 · 役牌・三元牌 1 · ドラ 2");
    ui::languageOverride() = "zh";
    EXPECT_EQ(ui::JpMahjongEngine::fanListText(fans), "立直 1 · 役牌·中发白 1 · 宝牌 2");
    // An unknown key is shown as it stands, and a count of 0 adds no number after it.
    EXPECT_EQ(ui::JpMahjongEngine::fanListText({{"fan.jp.noSuchYaku", 0, ""}}), "fan.jp.noSuchYaku");
    EXPECT_EQ(ui::JpMahjongEngine::kongLabel(ui::JpMahjongEngine::State{}, mahjong::KongOption{0, false}), "杠" + ui::mahjongTileName(0));
    ui::languageOverride().clear();
}

TEST(MahjongJpScreen, TurboSessionsEndWithoutStalling) {
    for (int seed : {7, 21}) {
        SCOPED_TRACE(seed);
        ui::MahjongSwitches s = turbo(30000);
        s.autoplay = true;
        JpTable t(seed, s);
        int hands = 0;
        // Two limits bound the run, 400 frames and 30 hands, so a long session still ends the
        // loop.
        for (int i = 0; i < 400 && !t.screen->sessionOver() && hands < 30; ++i) {
            t.frame();
            if (t.screen->handOver()) {
                ++hands;
                const auto& st = t.screen->state();
                // Deposits on the table belong to no seat, so they are added back before comparing
                // with 4 * 25000 = 100000. With two sticks out, for example, the seats hold 98000
                // between them.
                int total = st.riichiSticks * 1000;
                for (int p : st.scores) total += p;
                EXPECT_EQ(total, 100000);
                if (!t.screen->sessionOver()) t.screen->advanceHand();
            }
        }
        // Without at least one finished hand the point total above would never have been checked.
        EXPECT_GT(hands, 0);
    }
}

}  // namespace jp_screen_test
