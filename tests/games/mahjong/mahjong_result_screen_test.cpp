// The fan line of the result panels whose rules let several seats win or
// tell the win in words of their own: the first winner record's fan names,
// without values, however many records there are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/mahjong/cs/mahjong_cs_screen.h"
#include "games/mahjong/db/mahjong_db_screen.h"
#include "games/mahjong/gd/mahjong_gd_screen.h"
#include "games/mahjong/gz/mahjong_gz_screen.h"
#include "games/mahjong/wh/mahjong_wh_screen.h"
#include "services/i18n.h"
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

}  // namespace result_screen_test
