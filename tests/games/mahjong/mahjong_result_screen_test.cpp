// The fan line of the result panels whose rules let several seats win or
// tell the win in words of their own: the first winner record's fan names,
// without values, however many records there are. And the won mark beside a
// winner's name, drawn only where the rule set's rows carry one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/drawn_text_sink.h"
#include "games/mahjong/cs/mahjong_cs_screen.h"
#include "games/mahjong/db/mahjong_db_screen.h"
#include "games/mahjong/gd/mahjong_gd_screen.h"
#include "games/mahjong/gz/mahjong_gz_screen.h"
#include "games/mahjong/wh/mahjong_wh_screen.h"
#include "games/mahjong/hk/mahjong_hk_screen.h"
#include "games/mahjong/jp/mahjong_jp_screen.h"
#include "games/mahjong/sh/mahjong_sh_screen.h"
#include "games/mahjong/tw/mahjong_tw_screen.h"
#include "services/i18n.h"
#include "support/mahjong_screen_table.h"
#include "support/scoped_language.h"

namespace result_screen_test {

template <class Engine>
void expectFirstRecordsFanNames(const char* key1, const char* key2, const char* other) {
    typename Engine::State s;
    EXPECT_EQ(Engine::resultFanLine(s), "") << "no winner, no fans";
    s.wins.resize(2);
    s.wins[0].fans = {{key1, 2, ""}, {key2, 0, ""}};
    s.wins[1].fans = {{other, 8, ""}};
    EXPECT_EQ(Engine::resultFanLine(s), ui::lookupText(key1) + " \xC2\xB7 " + ui::lookupText(key2));
}

TEST(MahjongResultPanels, SeveralWinRecordsShowTheFirstOnesFanNames) {
    for (const char* language : {"zh", "en"}) {
        SCOPED_TRACE(language);
        testutil::ScopedLanguage scoped(language);
        expectFirstRecordsFanNames<ui::CsMahjongEngine>("fan.cs.pengPengHu", "fan.cs.qingYiSe", "fan.cs.pingHu");
        expectFirstRecordsFanNames<ui::GzMahjongEngine>("fan.gz.qingYiSe", "fan.gz.gangShangHu", "fan.gz.pingHu");
        expectFirstRecordsFanNames<ui::DbMahjongEngine>("fan.db.selfDraw", "fan.db.kaDang", "fan.db.pingHu");
        expectFirstRecordsFanNames<ui::DlMahjongEngine>("fan.dl.base", "fan.dl.selfDraw", "fan.dl.fangPao");
    }
}

TEST(MahjongResultPanels, FanKeysTextLeavesValuesOutAndReadyTextsAsTheyAre) {
    testutil::ScopedLanguage zh("zh");
    const std::vector<mahjong::FanEntry> fans{{"fan.db.selfDraw", 2, ""}, {"平胡", 1, ""}};
    EXPECT_EQ(ui::mahjongFanKeysText(fans), ui::lookupText("fan.db.selfDraw") + " \xC2\xB7 平胡");
    EXPECT_EQ(ui::mahjongFanNames(fans), ui::lookupText("fan.db.selfDraw") + " 2 \xC2\xB7 平胡 1");
    EXPECT_EQ(ui::mahjongFanKeysText({}), "");
}

// A win line of fans and the points each payer owes reads as English: the
// counts take their plurals and the points are a share, not a "Unit".
TEST(MahjongResultPanels, EnglishWinLinesCountFansAndPointsAShare) {
    testutil::ScopedLanguage en("en");
    struct Case {
        int seat, tile, fans, points;
        bool selfDrawn;
        const char* line;
    };
    const Case cases[] = {
        {1, 9 + 8, 1, 16, true, "Right self-draws Nine of Bamboo \xC2\xB7 1 fan \xC2\xB7 16 pts a share"},
        {3, 18 + 5, 2, 1, false, "Left wins on Six of Circles \xC2\xB7 2 fans \xC2\xB7 1 pt a share"},
    };
    for (const Case& c : cases) {
        const auto linesOf = [&c]<class Engine>(Engine*) {
            typename Engine::State s;
            s.wins.resize(1);
            s.wins[0].seat = c.seat;
            s.wins[0].tile = c.tile;
            s.wins[0].fanTotal = c.fans;
            s.wins[0].points = c.points;
            s.wins[0].selfDrawn = c.selfDrawn;
            return Engine::resultLines(s);
        };
        EXPECT_EQ(linesOf(static_cast<ui::GdMahjongEngine*>(nullptr)), std::vector<std::string>{c.line});
        EXPECT_EQ(linesOf(static_cast<ui::WhMahjongEngine*>(nullptr)), std::vector<std::string>{c.line});
    }
}

// A Dongbei/Dalian table whose one win came on a discard.
mahjong::db::TableState oneDiscardWin(int seat, int from, int tile, const char* fanKey, int total) {
    mahjong::db::TableState s;
    s.wins.resize(1);
    s.wins[0].seat = seat;
    s.wins[0].from = from;
    s.wins[0].tile = tile;
    s.wins[0].fanKey = fanKey;
    s.wins[0].total = total;
    return s;
}

// The way a seat won on a discard, as the winner line says it right after the
// winner's name: never the word the discarder's part uses for dealing in.
TEST(MahjongResultPanels, DiscardWinLinesDoNotSayTheWinnerDealtIn) {
    const mahjong::db::TableState dalian = oneDiscardWin(3, 0, 33, "fan.dl.fangPao", 2);
    mahjong::sh::TableState shanghai;
    shanghai.wins.resize(1);
    shanghai.wins[0].seat = 2;
    shanghai.wins[0].from = 1;
    shanghai.wins[0].tile = 27;
    for (const char* language : {"zh", "zh_tw", "ja"}) {
        SCOPED_TRACE(language);
        testutil::ScopedLanguage scoped(language);
        const std::string dl = ui::DlMahjongEngine::resultLines(dalian).front();
        const std::string sh = ui::ShMahjongEngine::resultLines(shanghai).front();
        const std::string left = ui::mahjongSeatName(3), across = ui::mahjongSeatName(2);
        ASSERT_EQ(dl.rfind(left, 0), 0u) << dl;
        ASSERT_EQ(sh.rfind(across, 0), 0u) << sh;
        for (const char* dealtIn : {"放炮", "放銃", "点炮", "點炮"}) {
            EXPECT_NE(dl.substr(left.size()).rfind(dealtIn, 0), 0u) << dl;
            EXPECT_NE(sh.substr(across.size()).rfind(dealtIn, 0), 0u) << sh;
        }
    }
}

// English names the player "you" inside a sentence: the Dongbei and Dalian
// winner lines when the player dealt in, and the wall-break line when the
// break is at the player's side.
TEST(MahjongResultPanels, EnglishLinesNameThePlayerYouMidSentence) {
    testutil::ScopedLanguage en("en");
    const mahjong::db::TableState s = oneDiscardWin(1, 0, 5, "fan.db.pingHu", 1);
    for (const std::string& line :
         {ui::DbMahjongEngine::resultLines(s).front(), ui::DlMahjongEngine::resultLines(s).front()}) {
        EXPECT_EQ(line.find(" You"), std::string::npos) << line;
        EXPECT_NE(line.find(" you"), std::string::npos) << line;
    }
    ui::MahjongSwitches none;
    testutil::MahjongScreenTable<ui::MahjongHkScreen> t(7, none, false);
    t.toPlay();
    t.screen->mutableState().breakOffset = 0;  // the player's side
    t.screen->mutableState().currentSeat = 2;
    const std::string status = t.screen->statusText();
    EXPECT_EQ(status.find(" You"), std::string::npos) << status;
    EXPECT_NE(status.find(" you"), std::string::npos) << status;
}

// Turbo hands until one is won; whether any text of that result panel holds
// the won mark.
template <class Screen>
void expectWonMark(const char* id, bool shown) {
    SCOPED_TRACE(id);
    testutil::ScopedLanguage zh("zh");
    ui::MahjongSwitches turbo;
    turbo.turbo = true;
    testutil::MahjongScreenTable<Screen> t(7, turbo, false);
    std::vector<std::string> drawn;
    ui::setDrawnTextSink([&drawn](const std::string& text) { drawn.push_back(text); });
    bool won = false;
    for (int hand = 0; hand < 30 && !won; ++hand) {
        drawn.clear();
        for (int i = 0; i < 5 && !t.screen->handOver(); ++i) t.frame();
        won = t.screen->handOver() && !t.screen->state().lastResult.washout;
        if (!won) t.screen->advanceHand();
    }
    ui::setDrawnTextSink({});
    ASSERT_TRUE(won) << "no hand was won";
    const std::string mark = ui::lookupText("ui.mahjong.fragment.won_mark");
    const bool found = std::any_of(drawn.begin(), drawn.end(),
                                   [&mark](const std::string& text) { return text.find(mark) != std::string::npos; });
    EXPECT_EQ(found, shown);
}

TEST(MahjongResultPanels, WonMarkOnlyWhereTheRowsCarryOne) {
    // These tables keep no won flag per seat: the lit row and the winner
    // lines tell who won.
    expectWonMark<ui::MahjongDbScreen>("mahjong_db", false);
    expectWonMark<ui::MahjongDlScreen>("mahjong_dl", false);
    expectWonMark<ui::MahjongHkScreen>("mahjong_hk", false);
    expectWonMark<ui::MahjongTwScreen>("mahjong_tw", false);
    expectWonMark<ui::MahjongJpScreen>("mahjong_jp", false);
    // Shanghai marks its winners' rows.
    expectWonMark<ui::MahjongShScreen>("mahjong_sh", true);
}

}  // namespace result_screen_test
