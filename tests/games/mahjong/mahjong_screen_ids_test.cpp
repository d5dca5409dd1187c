// The ids the regional screens make from their table codes: the game id the
// title bar and the records name, the subtitle key and the rule set's row.
#include <gtest/gtest.h>

#include <string>

#include "games/mahjong/cs/mahjong_cs_screen.h"
#include "games/mahjong/gd/mahjong_gd_screen.h"
#include "games/mahjong/gz/mahjong_gz_screen.h"
#include "games/mahjong/hk/mahjong_hk_screen.h"
#include "games/mahjong/jp/mahjong_jp_screen.h"
#include "games/mahjong/tw/mahjong_tw_screen.h"
#include "games/mahjong/wh/mahjong_wh_screen.h"

namespace {

template <class Engine>
void expectIds(const std::string& gameId, const std::string& subtitleKey, const std::string& tableCode) {
    EXPECT_EQ(std::string(Engine::kGameId), gameId);
    EXPECT_EQ(std::string(Engine::kSubtitleKey), subtitleKey);
    EXPECT_EQ(std::string(Engine::kTableCode), tableCode);
}

TEST(MahjongScreenIds, MadeFromTheTableCode) {
    expectIds<ui::CsMahjongEngine>("mahjong_cs", "ui.mahjong_cs.title_sub", "cs");
    expectIds<ui::GdMahjongEngine>("mahjong_gd", "ui.mahjong_gd.title_sub", "gd");
    expectIds<ui::GzMahjongEngine>("mahjong_gz", "ui.mahjong_gz.title_sub", "gz");
    expectIds<ui::HkMahjongEngine>("mahjong_hk", "ui.mahjong_hk.title_sub", "hk");
    expectIds<ui::JpMahjongEngine>("mahjong_jp", "ui.mahjong_jp.title_sub", "jp");
    expectIds<ui::TwMahjongEngine>("mahjong_tw", "ui.mahjong_tw.title_sub", "tw");
    expectIds<ui::WhMahjongEngine>("mahjong_wh", "ui.mahjong_wh.title_sub", "wh");
}

}  // namespace
