/*
 * Exercises a sliding-block puzzle screen, from its name and drawing helpers up to whole runs. The
 * helpers and the layout calculation are called directly with fixed numbers. The other tests build
 * a screen on a shared canvas, call init before any event or drawing, and then read the game state
 * back after taps or after setting its flags by hand. Tap points come from the same layout
 * calculation that is tested here, so they follow the board if its size changes. The last test
 * feeds init an altered data file and checks the wording of the refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/puzzles/huarong/huarong_screen.h"
#include "minigame/minigame_draw.h"
#include "support/canvas_context.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"
#include "support/shipped_rules.h"
#include "support/input_events.h"
#include "support/temp_env.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace huarong_screen_test {

using testutil::ev;

struct Screen {
    ui::HuarongRoadGame game;
    std::vector<std::string> sounds;
    // The context comes from a static function because the game is built in the initializer list,
    // before the other members exist.
    explicit Screen(bool random = false, int seed = 0) : game(context(random, seed)) {}
    static ui::MiniGameContext context(bool random, int seed) {
        ui::MiniGameContext ctx;
        ctx.randomLayout = random;
        ctx.seed = seed;
        ctx.rules = &testutil::shippedGameRules();
        return testutil::onSharedCanvas(ctx);
    }
};

// The surname and the given name are converted separately, so the result depends on where the name
// is split. The longest listed surname wins; without a match the first character is taken.
TEST(HuarongNames, FullNamesSplitAtTheLongestListedSurname) {
    const ui::SurnameSet set = ui::multiCharSurnameSet(testutil::shippedGameRules().surnames);
    EXPECT_TRUE(set.count("欧阳"));
    EXPECT_TRUE(set.count("爱新觉罗"));
    EXPECT_FALSE(set.count("张"));  // single surnames are not listed
    {
        // The inner block ends the first language before the next one is set, so the two scopes do
        // not overlap.
        testutil::ScopedLanguage zh("zh");
        EXPECT_EQ(ui::toTraditionalFullName("欧阳修", set), "欧阳修");
    }
    testutil::ScopedLanguage tw("zh_tw");
    struct Case {
        const char* name;
        const char* surname;  // where the name splits
    };
    const std::vector<Case> cases{
        {"欧阳修", "欧阳"},            // a double surname, one-character given name
        {"爱新觉罗玄烨", "爱新觉罗"},  // a four-character minority surname
        {"张飞", "张"},                // a name whose first characters are not listed
        {"马", "马"},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        const std::string surname = c.surname;
        // The split works on bytes: 欧阳 takes six bytes in UTF-8, so the given name starts at byte
        // 6. For the single 马 the given part is empty.
        EXPECT_EQ(ui::toTraditionalFullName(name, set),
                  ui::toTraditionalName(surname, ui::kSurnamePart) +
                      ui::toTraditionalName(name.substr(surname.size()), ui::kGivenNamePart))
            << c.name;
    }
    // The loop uses the converter on both sides, so these fixed results are what pins down the
    // converted characters themselves.
    EXPECT_EQ(ui::toTraditionalFullName("欧阳修", set), "歐陽修");
    EXPECT_EQ(ui::toTraditionalFullName("张飞", set), "張飛");
    EXPECT_EQ(ui::toTraditionalFullName("", set), "");
}

TEST(HuarongDraw, DashedOutlinesStepByDashAndGap) {
    // The top edge runs from 100 to 120. A dash of 10 ends at 110, the gap of 6 puts the next
    // start at 116, and that dash is cut off at 120.
    const std::vector<ui::LineSegment> lines = ui::dashedRectSegments(SDL_Rect{100, 50, 20, 10}, 10, 6);
    std::vector<std::pair<int, int>> top;
    for (const ui::LineSegment& l : lines)
        if (l.y1 == 50 && l.y2 == 50) top.emplace_back(l.x1, l.x2);
    EXPECT_EQ(top, (std::vector<std::pair<int, int>>{{100, 110}, {116, 120}}));
    // Nothing to draw for an empty rectangle, and no endless walk for a dash of 0.
    EXPECT_TRUE(ui::dashedRectSegments(SDL_Rect{0, 0, 0, 10}, 10, 6).empty());
    EXPECT_TRUE(ui::dashedRectSegments(SDL_Rect{0, 0, 10, 10}, 0, 0).empty());
    // A gap of -5 would step back by 2 after a dash of 3, yet the walk must still end and give
    // lines.
    EXPECT_FALSE(ui::dashedRectSegments(SDL_Rect{0, 0, 10, 10}, 3, -5).empty());
    // The shift applies to red, green and blue, each held within 0 to 255, and leaves the top byte
    // alone. Adding 30 turns f0 into ff, 10 into 2e and 05 into 23; taking 40 turns 10 and 20 into
    // 00 and 30 into 08.
    EXPECT_EQ(ui::shiftColor(0x80f01005u, 30), 0x80ff2e23u);
    EXPECT_EQ(ui::shiftColor(0xff102030u, -40), 0xff000008u);
}

TEST(HuarongScreen, GeometryFollowsTheCanvas) {
    const auto big = ui::HuarongRoadGame::computeLayout(1280, 720);
    EXPECT_EQ(big.cell, 104);
    // The sizes fit four columns and five rows of 104 with gaps of 4 and a margin of 16: 416 + 12
    // + 32 = 460 and 520 + 16 + 32 = 568.
    EXPECT_EQ((std::vector<int>{big.boardX, big.boardY, big.boardW, big.boardH}),
              (std::vector<int>{120, 92, 460, 568}));
    EXPECT_EQ(big.button(0).y, 416);
    EXPECT_EQ(big.button(2).y, 572);
    // The width is unchanged, so it is the lower height that shrinks the cell.
    EXPECT_EQ(ui::HuarongRoadGame::computeLayout(1280, 640).cell, 89);
}

TEST(HuarongScreen, StartsOnTheFirstLayoutOrTheSeededOne) {
    Screen s;
    std::string error;
    ASSERT_TRUE(s.game.init(&error)) << error;
    EXPECT_EQ(s.game.game().setup.layoutId, 1);
    EXPECT_EQ(s.game.game().setup.layoutName, "横刀立马");
    // -1 means that no run has finished yet. The first run sets the layout to expect, and the two
    // fresh screens with the same seed must match it.
    int first = -1;
    for (int run = 0; run < 3; ++run) {
        Screen r(true, 5);
        ASSERT_TRUE(r.game.init(&error)) << error;
        if (first < 0) first = r.game.game().setup.layoutId;
        EXPECT_EQ(r.game.game().setup.layoutId, first);
    }
    ui::MiniGameContext small = testutil::onSharedCanvas({});
    // The width is changed after the shared canvas has filled in the context, so that the narrow
    // value is the one init sees.
    small.width = 1179;
    ui::HuarongRoadGame tooSmall(small);
    EXPECT_FALSE(tooSmall.init(&error));
    EXPECT_EQ(error, ui::lookupText("ui.huarong.error.window_too_small"));
}

TEST(HuarongScreen, TapsSelectAndSlideAndTheResultEndsTheRun) {
    Screen s;
    std::string error;
    ASSERT_TRUE(s.game.init(&error)) << error;
    const auto l = ui::HuarongRoadGame::computeLayout(1280, 720);
    const auto centre = [&](int row, int col) {
        const SDL_Rect c = l.cellRect(row, col);
        return std::make_pair(c.x + c.w / 2, c.y + c.h / 2);
    };
    // 横刀立马: the bottom row holds soldiers at (4, 0) and (4, 3), empty (4, 1)
    // and (4, 2). The soldier at (3, 1) can go down only: one tap slides it.
    auto [x, y] = centre(3, 1);
    s.game.onEvent(ev(input::Tap, x, y));
    EXPECT_EQ(s.game.game().pos.moves, 1);
    // The piece's number has moved down one row and its old cell is 0, which marks an empty cell.
    EXPECT_EQ(s.game.game().pos.board[4][1], 12);
    EXPECT_EQ(s.game.game().pos.board[3][1], 0);
    // A tap in the gap between cells does nothing.
    const SDL_Rect c = l.cellRect(0, 0);
    s.game.onEvent(ev(input::Tap, c.x + c.w + 1, c.y + 5));
    EXPECT_EQ(s.game.game().pos.moves, 1);
    // The state text is built from the layout's number, its translated name and the move count, so
    // the ignored tap shows here as well.
    EXPECT_EQ(s.game.debugState(), ui::trFormat("ui.huarong.tpl.title_hash_move_suffix_step_unit", "1",
                                                ui::translate("横刀立马"), "1"));
    // The Reset button restores the layout.
    const SDL_Rect reset = l.button(0);
    s.game.onEvent(ev(input::Tap, reset.x + 5, reset.y + 5));
    EXPECT_EQ(s.game.game().pos.moves, 0);
    // Once solved, the next Confirm ends the run as won.
    s.game.mutableGame().ui.resultShown = s.game.mutableGame().ui.won = true;
    s.game.onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_FALSE(s.game.done());
    s.game.onEvent(ev(input::Confirm));
    EXPECT_TRUE(s.game.done());
    EXPECT_TRUE(s.game.won());
}

// The blend mode belongs to the renderer and outlives a frame, so a page that changed it would
// alter what is drawn next.
TEST(HuarongScreen, DrawsEveryPageWithoutTouchingTheBlendMode) {
    rendertest::TextCanvas canvas;
    ASSERT_NE(canvas.renderer(), nullptr);
    Screen s;
    std::string error;
    ASSERT_TRUE(s.game.init(&error)) << error;
    SDL_SetRenderDrawBlendMode(canvas.renderer(), SDL_BLENDMODE_NONE);
    s.game.mutableGame().ui.selected = 0;
    s.game.render(canvas.renderer(), canvas.text, 1280, 720);
    s.game.showRules();
    s.game.render(canvas.renderer(), canvas.text, 1280, 720);
    // The rules page is switched off before the result is switched on, so that the third frame is
    // drawn with just one of them open.
    s.game.mutableGame().ui.rulesShown = false;
    s.game.mutableGame().ui.resultShown = true;
    SDL_SetRenderDrawBlendMode(canvas.renderer(), SDL_BLENDMODE_NONE);
    s.game.render(canvas.renderer(), canvas.text, 1280, 720);
    // Starts as the opposite value, so the check cannot pass if the query fails to write its
    // answer.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(canvas.renderer(), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
}

// A field of the wrong type in the pieces file: the refusal closes its
// bracket as the player's language writes it (no full-width bracket after an
// English text).
TEST(HuarongScreen, AWrongTypedFieldIsRefusedInThePlayersPunctuation) {
    // Has to live until the end of the test, since both screens read their data while it is in
    // place.
    const testutil::ScratchDataDir data("ov_huarong_type");
    const std::string path = data.dir().str() + "/minigame/huarongroad_pieces.json";
    nlohmann::json pieces;
    {
        // Reading and writing sit in blocks of their own, so the file is closed before it is
        // rewritten and flushed before init opens it.
        std::ifstream in(path);
        pieces = nlohmann::json::parse(in);
    }
    pieces["caocao"]["width"] = "two";
    {
        std::ofstream out(path, std::ios::trunc);
        out << pieces.dump(2);
    }
    for (const char* language : {"en", "zh"}) {
        // Set before the screen is built and before the expected texts are looked up, so both
        // sides use the same language.
        testutil::ScopedLanguage scoped(language);
        Screen s;
        std::string error;
        ASSERT_FALSE(s.game.init(&error)) << language;
        const std::string start = ui::lookupText("ui.huarong.error.field_type_invalid");
        const std::string close = ui::lookupText("ui.common.punct.close_paren");
        // A result of 0 means that the message begins with this text.
        EXPECT_EQ(error.rfind(start, 0), 0u) << error;
        EXPECT_NE(error.find("huarongroad_pieces.json"), std::string::npos) << error;
        // Stops the test when the message is shorter than the bracket, as the unsigned subtraction
        // below would wrap around.
        ASSERT_GE(error.size(), close.size());
        EXPECT_EQ(error.substr(error.size() - close.size()), close) << error;
        if (std::string(language) == "en") {
            // These three bytes are the full-width closing bracket in UTF-8, which must not appear
            // in the English message.
            EXPECT_EQ(error.find("\xef\xbc\x89"), std::string::npos) << error;
        }
    }
}

}  // namespace huarong_screen_test
