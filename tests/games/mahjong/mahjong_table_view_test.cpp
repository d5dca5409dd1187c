// The table view: the player's layout, the mapping, dice, rivers and the
// texture fallbacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/text_cache.h"
#include "data/paths.h"
#include "games/mahjong/common/mahjong_table_view.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace {

std::vector<mahjong::Meld> pungs(int count) {
    std::vector<mahjong::Meld> out;
    for (int i = 0; i < count; ++i) out.push_back(mahjong::Meld{mahjong::kPung, {i, i, i}, 1});
    return out;
}

std::vector<int> tiles(int count, int first = 0) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back((first + i) % 27);
    return out;
}

TEST(MahjongTableView, PlayerLayoutNumbers) {
    ui::MahjongTableView view;
    // A full hand without melds spans x 206..1074 at y 628.
    auto full = view.layoutHand(tiles(14), {}, {}, -1, -1);
    ASSERT_EQ(full.hand.size(), 14u);
    EXPECT_EQ(full.hand.front().x, 206);
    EXPECT_EQ(full.hand.back().x + full.hand.back().w, 1074);
    EXPECT_EQ(full.hand.front().y, 628);

    // Four pungs end at 660; the hand starts at 664.
    auto melded = view.layoutHand(tiles(2), pungs(4), {}, -1, -1);
    ASSERT_EQ(melded.melds.size(), 12u);
    EXPECT_EQ(melded.melds.back().x + melded.melds.back().w, 660);
    EXPECT_EQ(melded.hand.front().x, 664);

    // An overflowing hand shifts the melds left, never past x 30.
    struct Case {
        int melds, handTiles, flowers, firstMeldX;
    };
    const Case cases[] = {{1, 11, 0, 180}, {1, 14, 0, 114}, {2, 14, 0, 30}, {4, 14, 8, 30}};
    for (const Case& c : cases) {
        auto layout = view.layoutHand(tiles(c.handTiles), pungs(c.melds), tiles(c.flowers, 0), -1, -1);
        ASSERT_FALSE(layout.melds.empty());
        EXPECT_GE(layout.melds.front().x, 30);
        EXPECT_EQ(layout.melds.front().x, c.firstMeldX) << c.melds << " melds";
        EXPECT_EQ(layout.hand.front().x, layout.melds.back().x + 42);
    }

    // Count 0: melds only, even with flowers.
    auto none = view.layoutHand(tiles(5), pungs(1), {34, 35}, -1, 0);
    EXPECT_TRUE(none.hand.empty());
    EXPECT_TRUE(none.flowers.empty());
    EXPECT_EQ(none.melds.size(), 3u);
}

TEST(MahjongTableView, DrawnTileMovesOnlyItsFirstCopy) {
    ui::MahjongTableView view;
    const std::vector<int> hand{1, 4, 4, 7, 9};
    auto layout = view.layoutHand(hand, {}, {}, 4, -1);
    std::vector<int> order;
    for (const auto& r : layout.hand) order.push_back(r.tile);
    EXPECT_EQ(order, (std::vector<int>{1, 4, 7, 9, 4}));
    EXPECT_TRUE(layout.hand.back().faceUp);
    EXPECT_EQ(std::count_if(layout.hand.begin(), layout.hand.end(), [](const auto& r) { return r.faceUp; }), 1);
    // A drawn tile not held changes nothing and marks nothing.
    auto other = view.layoutHand(hand, {}, {}, 20, -1);
    for (std::size_t i = 0; i < hand.size(); ++i) {
        EXPECT_EQ(other.hand[i].tile, hand[i]);
        EXPECT_FALSE(other.hand[i].faceUp);
    }
}

TEST(MahjongTableView, MappingDiceAndNames) {
    ui::MahjongTableView view;
    view.fitTo(1920, 1200);
    EXPECT_FLOAT_EQ(view.scale, 1.5f);
    EXPECT_EQ(view.offsetX, 0);
    EXPECT_EQ(view.offsetY, 60);
    auto layout = view.layoutHand(tiles(14), {}, {}, -1, -1);
    EXPECT_EQ(layout.hand.front().x, 309);
    EXPECT_EQ(layout.hand.front().y, 628 * 3 / 2 + 60);
    view.fitTo(2560, 1440);
    EXPECT_FLOAT_EQ(view.scale, 2.0f);
    EXPECT_EQ(view.offsetX, 0);
    EXPECT_EQ(view.offsetY, 0);

    EXPECT_EQ(ui::mahjongDiePips(0).size(), 1u);
    EXPECT_EQ(ui::mahjongDiePips(-3).size(), 1u);
    EXPECT_EQ(ui::mahjongDiePips(7).size(), 6u);
    EXPECT_EQ(ui::mahjongDiePips(4).size(), 4u);

    EXPECT_EQ(ui::mahjongTileName(-1), "");
    EXPECT_EQ(ui::mahjongFanNames({}), "");
    const std::string names = ui::mahjongFanNames({{"fan.gb.anGang", 0, ""}, {"fan.gb.buQiuRen", 8, ""}});
    EXPECT_NE(names.find(" \xC2\xB7 "), std::string::npos);
    EXPECT_EQ(names.substr(names.size() - 2), " 8");
    EXPECT_EQ(names.find(" 0"), std::string::npos);
}

TEST(MahjongTableView, RiversOverflowAndFrameTheNewestDiscard) {
    using Rivers = std::array<std::vector<int>, 4>;
    // Seat 0 discards 30 tiles: 24 in its own list, the rest in list 1.
    Rivers rivers;
    rivers[0] = tiles(30);
    std::pair<int, int> newest;
    auto lists = ui::MahjongTableView::riverLists(rivers, 0, &newest);
    EXPECT_EQ(lists[0].size(), 24u);
    EXPECT_EQ(lists[1].size(), 6u);
    EXPECT_EQ(newest, std::make_pair(1, 5));

    // An older identical discard sits later in list order; the newest is framed.
    Rivers same;
    same[3] = std::vector<int>(26, 5);  // seat 3 overflows into list 0
    same[0] = {5};
    auto lists2 = ui::MahjongTableView::riverLists(same, 3, &newest);
    EXPECT_EQ(lists2[0].size(), 3u);
    EXPECT_EQ(newest, std::make_pair(0, 2));

    // A seat's own first 24 always go to its own list; overflow finds no room
    // once every list holds 24 and is left out, and the search ends.
    Rivers full;
    for (auto& r : full) r = std::vector<int>(30, 1);
    auto lists3 = ui::MahjongTableView::riverLists(full, 3, &newest);
    EXPECT_EQ(lists3[0].size(), 24u);
    EXPECT_EQ(lists3[1].size(), 30u);
    EXPECT_EQ(lists3[3].size(), 30u);
    EXPECT_EQ(newest, std::make_pair(-1, -1));
    ui::MahjongTableView::riverLists(full, 2, &newest);
    EXPECT_EQ(newest, std::make_pair(3, 5));
}

TEST(MahjongTableView, SeatLayoutsSwitchToCompactTiles) {
    ui::MahjongTableView view;
    auto exposedOf = [](int flowers) { return std::vector<int>(flowers, 34); };
    // Seat 3 turns compact at 13 exposed tiles, seat 1 only at 15.
    struct Case {
        int seat, exposed, width;
    };
    const Case cases[] = {{3, 12, 38}, {3, 13, 26}, {1, 14, 38}, {1, 15, 26}};
    for (const Case& c : cases) {
        auto rects = view.layoutSideSeat(c.seat, tiles(5), {}, exposedOf(c.exposed));
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects.back().w, c.width) << "seat " << c.seat << " exposed " << c.exposed;
    }
    // A just-drawn hand shows its last tile first.
    auto drawn = view.layoutSideSeat(1, tiles(14), {}, {});
    EXPECT_EQ(drawn.front().tile, tiles(14).back());
    EXPECT_EQ(drawn.front().y, 72);
    auto topSizes = [&view, &exposedOf](int hand, int flowers) {
        auto rects = view.layoutTopSeat(tiles(hand), pungs(0), exposedOf(flowers));
        return std::make_pair(rects.back().w, rects.back().y);
    };
    EXPECT_EQ(topSizes(13, 8), std::make_pair(38, 88));
    EXPECT_EQ(topSizes(13, 9), std::make_pair(26, 96));
    EXPECT_EQ(topSizes(13, 20), std::make_pair(26, 100));
}

TEST(MahjongTableView, MissingBackArtFallsBackToPlainBacks) {
    testutil::TempDir empty("ov_mj_no_art");
    std::filesystem::create_directories(empty.path() / "img");
    testutil::ScopedEnv assets("ORINVALE_ASSETS", empty.path().string());
    {
        rendertest::Canvas canvas(200, 200);
        ui::TextCache text(canvas.renderer);
        text.loadFont(rendertest::systemFontPath(), 24);
        ui::MahjongTableView view;
        testing::internal::CaptureStderr();
        SDL_Texture* back = view.tileBackTexture(canvas.renderer, text, 38, 48);
        SDL_Texture* again = view.tileBackTexture(canvas.renderer, text, 38, 48);
        EXPECT_NE(view.tileBackTexture(canvas.renderer, text, 30, 40), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back, again);
        EXPECT_NE(err.find("[mj] mahjong back art missing: "), std::string::npos);
        EXPECT_NE(err.find("img/mahjong_back.png (fallback to plain)"), std::string::npos);
        // Printed once for the renderer, whatever the sizes asked for.
        EXPECT_EQ(err.find("missing", err.find("missing") + 1), std::string::npos);
        // The plain back is drawn: its green fill lands on the canvas.
        const SDL_Rect box{10, 10, 38, 48};
        SDL_RenderCopy(canvas.renderer, back, nullptr, &box);
        EXPECT_EQ(canvas.pixel(12, 30) & 0xFFFFFF, 0x28543Cu);
        // A face is drawn directly when no atlas can be made (a zero size).
        EXPECT_EQ(view.wallSegmentTexture(canvas.renderer, text, 0, 48), nullptr);
        view.drawFace(canvas.renderer, text, 5, SDL_Rect{100, 10, 38, 48});
        EXPECT_NE(canvas.pixel(101, 30) & 0xFFFFFF, 0u);
    }
}

// A seat's line on the top edge stays inside its room: placed from its
// anchor, moved, shrunk, and where even the smallest size is too wide, cut.
// Widths here: a byte is `size` pixels wide.
TEST(MahjongTableView, SeatLabelsKeepToTheirRooms) {
    const auto width = [](const std::string& s, int size) { return static_cast<int>(s.size()) * size; };
    const SDL_Rect rooms[4] = {{}, {850, 57, 400, 28}, {440, 57, 400, 28}, {30, 57, 400, 28}};
    const int anchors[4] = {0, 1044, 640, 233};
    const std::string wide(60, 'W');  // 60 x 11 = 660 at the smallest size
    struct Case {
        int seat;
        std::string name, info;
        int size, left;
        bool cut;
    };
    const Case cases[] = {
        // Short lines keep their anchors: seat 1 ends there, 2 is centred,
        // 3 starts there (6 bytes and the gap: 98 wide).
        {1, "East", "13", 14, 1044 - 98, false},
        {2, "East", "13", 14, 640 - 49, false},
        {3, "East", "13", 14, 233, false},
        // Longer (322 wide): moved away from the middle to the room's outer end.
        {1, std::string(20, 'n'), "13", 14, 850, false},
        {3, std::string(20, 'n'), "13", 14, 430 - 322, false},
        // Longer still: shrunk until it fits (398 wide at 12).
        {2, std::string(30, 'n'), "13", 12, 640 - 199, false},
        // Too wide at the smallest size: cut to 399 wide, inside the room.
        {1, wide, "13", 11, 850, true},
        {2, wide, "13", 11, 441, true},
        {3, wide, "13", 11, 31, true},
        {3, "East", wide, 11, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seat " + std::to_string(c.seat) + " " + c.name + " " + c.info);
        const SDL_Rect& room = rooms[c.seat];
        const auto label = ui::MahjongTableView::fitSeatLabel(c.seat, room, anchors[c.seat], c.name, c.info, 14,
                                                              14, 11, width);
        EXPECT_EQ(label.size, c.size);
        EXPECT_EQ(label.cut, c.cut);
        EXPECT_EQ(label.left, c.left);
        EXPECT_GE(label.left, room.x);
        EXPECT_LE(label.left + label.width(14), room.x + room.w);
        EXPECT_EQ(label.nameW, width(label.name, label.size));
        EXPECT_EQ(label.infoW, width(label.info, label.size));
        if (c.cut) EXPECT_TRUE(label.name.ends_with("\xE2\x80\xA6") || label.info.ends_with("\xE2\x80\xA6"));
        else EXPECT_EQ(label.name + "|" + label.info, c.name + "|" + c.info);
    }
    // A room too narrow for anything: the line starts at the room's left.
    const auto narrow = ui::MahjongTableView::fitSeatLabel(1, SDL_Rect{850, 57, 10, 28}, 1044, wide, wide, 14, 14,
                                                           11, width);
    EXPECT_EQ(narrow.left, 850);
}

// Drawn with names no room holds, every seat's line stays inside its room
// (the fit check hears only of the cuts).
TEST(MahjongTableView, SeatNamesTooWideForTheirRoomsAreCut) {
    rendertest::TextCanvas canvas;
    ASSERT_TRUE(canvas.fontLoaded);
    std::vector<ui::TextMisfit> found;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) { found.push_back(m); });
    ui::MahjongTableView view;
    ui::MahjongTableView::SeatPanel panel;
    for (int p = 1; p <= 3; ++p) {
        panel.hands[static_cast<std::size_t>(p)] = tiles(13);
        panel.names[static_cast<std::size_t>(p)] = "Seat " + std::to_string(p) + " " + std::string(120, 'W');
    }
    view.drawSeatPanel(canvas.renderer(), canvas.text, panel);
    ui::setTextMisfitSink({});
    int cuts = 0;
    for (const ui::TextMisfit& m : found) {
        if (m.kind == ui::TextMisfit::Kind::Cut)
            ++cuts;
        else
            ADD_FAILURE() << ui::textMisfitKindName(m.kind) << " \"" << m.text << "\"";
    }
    EXPECT_EQ(cuts, 3);
}

// The side seats' lines keep off the side walls' top stacks, which reach up
// to the lines on tables whose sides hold 13 stacks (the national 144
// tiles, Sichuan's 108): drawn over a full wall with long English lines of
// a Sichuan hand, the pixels of those stacks stay as the wall left them.
// The lines show whole: a dealer, points, melds and the missing suit or the
// flowers fit, on these tables and on the 136-tile ones; where the names
// repeat the missing suits of the info lines, the names go without them.
TEST(MahjongTableView, SeatLinesKeepOffTheSideWalls) {
    testutil::ScopedLanguage en("en");
    rendertest::TextCanvas canvas;
    ASSERT_TRUE(canvas.fontLoaded);
    struct Case {
        std::array<int, 4> stacks;
        int deck;
        bool que, won;
        std::array<std::string, 4> names, plainNames;
    };
    const std::string pts = " \xC2\xB7 -12 pts";
    const std::string dot = " \xC2\xB7 void ";
    const Case cases[] = {
        // Sichuan, late: every seat has won, lost points and named its suit.
        {{14, 13, 14, 13}, 108, true, true,
         {"", "Right" + dot + "bamboo" + pts, "Across" + dot + "circles" + pts, "Left" + dot + "characters" + pts},
         {"", "Right" + pts, "Across" + pts, "Left" + pts}},
        // Sichuan, early: the dealer's mark and the suits.
        {{14, 13, 14, 13}, 108, true, false,
         {"", "Right" + dot + "bamboo", "Across" + dot + "circles", "Left (dealer)" + dot + "characters"},
         {"", "Right", "Across", "Left (dealer)"}},
        // The national table and a 136-tile one with points and flowers.
        {{23, 13, 23, 13}, 144, false, false, {"", "Right (dealer)" + pts, "Across" + pts, "Left" + pts}, {}},
        {{22, 12, 22, 12}, 136, false, false, {"", "Right (dealer)" + pts, "Across" + pts, "Left" + pts}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names[1]);
        ui::MahjongTableView view;
        view.wallStacks = c.stacks;
        view.deckSize = c.deck;
        SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer());
        view.drawWall(canvas.renderer(), canvas.text, 0, 0, 0);
        // The stacks nearest the top edge: the right side's first, the left side's last.
        const int margin = (520 - 38 * c.stacks[3]) / 2;
        const SDL_Rect stacks[] = {{1077, 64 + margin, 48, 38}, {155, 546 - margin - 38 * (c.stacks[1] - 1), 48, 38}};
        std::vector<Uint32> before;
        for (const SDL_Rect& box : stacks)
            for (int y = box.y; y < box.y + box.h; ++y)
                for (int x = box.x; x < box.x + box.w; ++x) before.push_back(canvas.canvas.pixel(x, y));

        ui::MahjongTableView::SeatPanel panel;
        // Right void bamboo, Across circles, Left characters.
        const std::array<int, 4> que{0, 1, 2, 0};
        const std::array<bool, 4> won{c.won, c.won, c.won, c.won};
        for (int p = 1; p <= 3; ++p) {
            const auto s = static_cast<std::size_t>(p);
            panel.hands[s] = tiles(10);
            panel.melds[s] = pungs(1);
            panel.flowers[s] = {34, 35};
            panel.names[s] = c.names[s];
            panel.plainNames[s] = c.plainNames[s];
        }
        if (c.que) {
            panel.queSuits = &que;
            panel.wonFlags = &won;
        }
        std::vector<ui::TextMisfit> found;
        ui::setTextMisfitSink([&](const ui::TextMisfit& m) { found.push_back(m); });
        view.drawSeatPanel(canvas.renderer(), canvas.text, panel);
        ui::setTextMisfitSink({});
        std::size_t i = 0;
        int changed = 0;
        for (const SDL_Rect& box : stacks)
            for (int y = box.y; y < box.y + box.h; ++y)
                for (int x = box.x; x < box.x + box.w; ++x) changed += canvas.canvas.pixel(x, y) != before[i++];
        EXPECT_EQ(changed, 0) << "pixels of the walls' top stacks drawn over";
        for (const ui::TextMisfit& m : found)
            ADD_FAILURE() << ui::textMisfitKindName(m.kind) << " \"" << m.text << "\"";
    }
}

}  // namespace

namespace {

// The back art belongs to one renderer: once that renderer is gone, a new
// renderer (perhaps at the same address) gets a texture of its own.
TEST(MahjongTableView, BackArtIsReleasedWithItsRenderer) {
    SDL_Texture* first = nullptr;
    {
        rendertest::Canvas a(64, 64);
        first = ui::loadMahjongBackArt(a.renderer);
        if (first) {
            const SDL_Rect box{0, 0, 38, 48};
            EXPECT_EQ(SDL_RenderCopy(a.renderer, first, nullptr, &box), 0);
        }
    }
    rendertest::Canvas b(64, 64);
    SDL_Texture* second = ui::loadMahjongBackArt(b.renderer);
    if (!first || !second) GTEST_SKIP() << "no back art in this tree";
    const SDL_Rect box{0, 0, 38, 48};
    EXPECT_EQ(SDL_RenderCopy(b.renderer, second, nullptr, &box), 0) << SDL_GetError();
    EXPECT_EQ(ui::loadMahjongBackArt(b.renderer), second);
}

}  // namespace
