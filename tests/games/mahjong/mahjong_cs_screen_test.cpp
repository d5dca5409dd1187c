// The Changsha mahjong screen on the shared table template: the 108-tile
// table, hands the deal already ended, the win lines with the discarder and
// the bird, the next dealer after several winners, and turbo matches.
#include <gtest/gtest.h>

#include <memory>

#include "games/mahjong/cs/mahjong_cs_screen.h"
#include "services/i18n.h"
#include "support/mahjong_screen_table.h"
#include "support/scoped_language.h"

namespace cs_screen_test {

// Exercises the screen in two ways. Some tests build a CsTable from a seed and switches, advance
// it with frame(), feed it taps or keys through send() and read the outcome back from view(),
// state() and session(). Others skip the screen, fill in a TableState or WinRecord by hand and
// call the engine's static functions on it. Regions are laid out before a test reads their
// rectangles, since taps are aimed from those.
struct CsTable : testutil::MahjongScreenTable<ui::MahjongCsScreen> {
    CsTable(int seed, ui::MahjongSwitches switches) : MahjongScreenTable(seed, switches) {}
};

ui::MahjongSwitches turbo(int target = 0) {
    ui::MahjongSwitches s;
    s.turbo = true;
    s.target = target;
    return s;
}

// The first seed whose first hand (seat 0 dealing) the deal ends.
int seedEndedAtTheDeal() {
    // Seeds 1 to 499 are tried with the same dealer, seat 0. The result -1 means none fitted,
    // which the caller's check for a value above 0 turns into a test failure.
    for (int seed = 1; seed < 500; ++seed)
        if (mahjong::cs::startHand(static_cast<std::uint32_t>(seed), 0).handOver) return seed;
    return -1;
}

TEST(MahjongCsScreen, DealsTheChangshaTable) {
    CsTable t(7, {});
    EXPECT_EQ(t.screen->view().deckSize, 108);
    // The four sides add up to 54 stacks of two tiles, which is the 108 of the deck.
    EXPECT_EQ(t.screen->view().wallStacks, (std::array<int, 4>{14, 13, 14, 13}));
    EXPECT_EQ(t.screen->state().wall.size(), 108u);
    t.frame();
    EXPECT_EQ(t.screen->screenPhase(), 0);  // the dice roll first
}

TEST(MahjongCsScreen, AHandEndedAtTheDealOffersNextHandAndExit) {
    const int seed = seedEndedAtTheDeal();
    ASSERT_GT(seed, 0);
    // Answering the panel moves the table on to the next hand, so the key and the tap each get a
    // fresh table from the same seed.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "tap");
        CsTable t(seed, {});
        t.frame(10);
        ASSERT_TRUE(t.screen->handOver());
        EXPECT_EQ(t.screen->screenPhase(), 2);  // no dice roll or deal first
        t.screen->layoutRegions();
        const auto regions = t.screen->regions();
        ASSERT_EQ(regions.size(), 2u);
        EXPECT_EQ(regions[0].kind, ui::MahjongHitRegion::NextHand);
        EXPECT_EQ(regions[1].kind, ui::MahjongHitRegion::Exit);
        const auto& won = t.screen->state().wins.front();
        // Seat 0 dealt this hand: it keeps the deal if it won, otherwise the deal passes to seat
        // 1.
        const int dealer = won.seat == 0 ? 0 : 1;
        if (byKey)
            t.send(input::Confirm);
        else
            t.send(input::Tap, regions[0].rect.x + 5, regions[0].rect.y + 5);
        EXPECT_FALSE(t.screen->handOver());
        EXPECT_EQ(t.screen->session().handsPlayed, 1);
        EXPECT_EQ(t.screen->state().dealer, dealer);
    }
    // A third table is needed here because both tables above have already left their result panel
    // through the first button.
    CsTable exit(seed, {});
    exit.frame(10);
    exit.screen->layoutRegions();
    const SDL_Rect r = exit.screen->regions()[1].rect;
    exit.send(input::Tap, r.x + 5, r.y + 5);
    EXPECT_TRUE(exit.screen->done());
}

TEST(MahjongCsScreen, WinLinesNameTheDiscarderAndTheBird) {
    testutil::ScopedLanguage en("en");
    struct Case {
        const char* name;
        bool selfDrawn;
        const char* category;
        int birdTile;
        bool dianpao;
        bool bird;
        const char* hu;
    };
    const std::vector<Case> cases{
        {"self-drawn small win, bird caught", true, "small", 13, false, true, "Small win"},
        {"big win on a discard, bird caught", false, "big", 4, true, true, "Big win ×2"},
        {"win with the wall used up", false, "small", -1, true, false, "Small win"},
        {"an empty class reads as a small win", true, "", -1, false, false, "Small win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mahjong::cs::WinRecord w;
        w.seat = 1;
        // A self-drawn win names the winner as its own source and carries no tile (-1). A discard
        // win comes from seat 3 with tile 22.
        w.fromSeat = c.selfDrawn ? 1 : 3;
        w.selfDrawn = c.selfDrawn;
        w.tile = c.selfDrawn ? -1 : 22;
        w.points = 60;
        w.category = c.category;
        // The count is 2 in each case, yet the expected text shows it only for the big class, as
        // "×2".
        w.bigCount = 2;
        w.birdTile = c.birdTile;
        w.birdSeat = c.birdTile >= 0 ? 2 : -1;
        const std::string line = ui::CsMahjongEngine::winLine(w);
        EXPECT_NE(line.find(c.hu), std::string::npos) << line;
        EXPECT_NE(line.find("60 points"), std::string::npos) << line;
        // Comparing the search result with the flag checks both directions: the words must be
        // there when expected and absent when not.
        EXPECT_EQ(line.find("discarded by") != std::string::npos, c.dianpao) << line;
        EXPECT_EQ(line.find("bird") != std::string::npos, c.bird) << line;
    }
}

TEST(MahjongCsScreen, SeveralWinnersHandTheDealToTheDiscarder) {
    mahjong::cs::TableState s;
    s.outcome.washout = false;
    s.outcome.multiWin = true;
    s.outcome.winnerSeat = 3;
    s.outcome.winnerSource = 2;
    s.lastResult.washout = false;
    // With several winners the source of the winning tile, seat 2, deals next, even though the
    // dealer, seat 3, is among the winners.
    EXPECT_EQ(ui::CsMahjongEngine::nextDealer(s, 3), 2);
    s.outcome.multiWin = false;
    // With a single winner the winning dealer, seat 3, stays; on the next line dealer 1 has lost
    // to seat 3 and seat 2 follows.
    EXPECT_EQ(ui::CsMahjongEngine::nextDealer(s, 3), 3);
    EXPECT_EQ(ui::CsMahjongEngine::nextDealer(s, 1), 2);
    // Only lastResult changes here. outcome still says there was no washout, so the unchanged
    // dealer 1 follows from lastResult.
    s.lastResult.washout = true;
    EXPECT_EQ(ui::CsMahjongEngine::nextDealer(s, 1), 1);
}

TEST(MahjongCsScreen, EveryWinnerOfTheHandHasItsOwnRow) {
    mahjong::cs::TableState s;
    mahjong::cs::WinRecord first;
    first.seat = 2;
    first.fromSeat = 1;
    first.tile = 22;
    first.fanTotal = 2;
    // The copy keeps the discarder and tile 22, so the two rows can differ only in seat and fan
    // total.
    mahjong::cs::WinRecord second = first;
    second.seat = 3;
    second.fanTotal = 1;
    s.wins = {first, second};
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        const ui::MahjongSeatWin row = ui::CsMahjongEngine::seatWin(s, seat);
        EXPECT_EQ(row.won, seat >= 2);
        EXPECT_FALSE(row.nameMark);
        if (!row.won) continue;
        EXPECT_EQ(row.fanTotal, seat == 2 ? 2 : 1);
        EXPECT_EQ(row.tile, 22);
        EXPECT_FALSE(row.selfDrawn);
    }
}

TEST(MahjongCsScreen, TurboMatchesEndWithoutStalling) {
    for (int seed : {7, 31}) {
        CsTable t(seed, turbo(50));
        testing::internal::CaptureStderr();
        int frames = 0;
        // The frame limit turns a match that never finishes into a failed check below instead of
        // an endless loop.
        while (!t.screen->done() && frames < 1500) {
            t.frame(16);
            ++frames;
            if (t.screen->handOver()) {
                int sum = 0;
                // Points only move between the seats, so the four scores must cancel out after
                // each hand.
                for (int v : t.screen->state().scores) sum += v;
                EXPECT_EQ(sum, 0);
                t.send(input::Confirm);
            }
        }
        // The capture is closed before the fatal check below, which would otherwise return with
        // stderr still redirected.
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("autoplay stall"), std::string::npos) << err;
        ASSERT_TRUE(t.screen->done()) << "seed " << seed << " hands " << t.screen->session().handsPlayed;
        EXPECT_EQ(t.screen->won(), t.screen->session().scores[0] >= 50);
    }
}

}  // namespace cs_screen_test
