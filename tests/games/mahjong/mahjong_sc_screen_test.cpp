// The Sichuan mahjong screen on the shared table template: the missing-suit
// declaration, the match target's sources, the title-bar mode switch, the
// result texts of several wins, and turbo hands in both modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "games/mahjong/sc/mahjong_sc_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/input_events.h"
#include "support/mahjong_screen_table.h"
#include "support/shipped_rules.h"

namespace sc_screen_test {

using ScTable = testutil::MahjongScreenTable<ui::MahjongScScreen>;

// A screen built from a context shaped as the factory shapes it.
struct ScContextTable {
    // Declared before the screen, so it is destroyed after it: the screen is built from this
    // fixture's context and draws on its canvas.
    testutil::CardScreenFixture<ui::MahjongScScreen> fixture{5, false};
    std::uint32_t now = 1000;
    std::unique_ptr<ui::MahjongScScreen> screen;

    // Deals at once: init runs here, so a test can read the session and the state before the first
    // frame.
    ScContextTable(const std::string& variant, bool campaign, int pos, int target, bool withRules,
                   ui::MahjongSwitches switches = {}) {
        ui::MiniGameContext context = fixture.context();
        context.variant = variant;
        context.campaign = campaign;
        context.pos = pos;
        context.target = target;
        // A null pointer stands for a run without the rule documents; the target then has to come
        // from the context or the switches.
        context.rules = withRules ? &testutil::shippedGameRules() : nullptr;
        screen = std::make_unique<ui::MahjongScScreen>(context, switches);
        // The lambda holds this, so the table must stay where it was built as long as the screen
        // lives.
        screen->setClockSource([this] { return now; });
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and can't be
        // used in a constructor.
        EXPECT_TRUE(screen->init(&error)) << error;
    }
    void frame(std::uint32_t step = 100) {
        // The clock moves before the update, so the time passed in and the time the clock source
        // gives are the same.
        now += step;
        screen->update(now);
        screen->render(fixture.canvas.renderer, fixture.text, 1280, 720);
    }
    void tap(const SDL_Rect& r) {
        input::Event e;
        e.kind = input::Tap;
        // Aims at the middle of the rectangle, so a test can hand over a button's own rect without
        // knowing its size.
        e.x = r.x + r.w / 2;
        e.y = r.y + r.h / 2;
        screen->onEvent(e);
    }
};

ui::MahjongSwitches turbo() {
    ui::MahjongSwitches s;
    s.turbo = true;
    return s;
}

TEST(MahjongScScreen, TheHandWaitsForTheMissingSuit) {
    ScTable t(9, {}, false);
    EXPECT_EQ(t.screen->view().deckSize, 108);
    // 108 tiles stand in 54 stacks of two, and 14 + 13 + 14 + 13 = 54.
    EXPECT_EQ(t.screen->view().wallStacks, (std::array<int, 4>{14, 13, 14, 13}));
    t.toPlay();
    // Six seconds of table time: the hand must still be waiting for seat 0 and not have chosen a
    // suit for it.
    for (int i = 0; i < 20; ++i) t.frame(300);
    const auto& st = t.screen->state();
    ASSERT_TRUE(mahjong::sc::declaring(st));
    EXPECT_EQ(t.screen->debugState(), ui::lookupText("ui.mahjong_sc.status.deficiency_waiting"));
    EXPECT_EQ(t.screen->hintText(), ui::lookupText("ui.mahjong_sc.tip.choose_deficiency"));
    // Formatted with no suit name, the suffix keeps just its fixed words, so the check doesn't
    // depend on which suit seat 1 might have chosen.
    EXPECT_EQ(t.screen->seatLabel(1).find(ui::trFormat("ui.mahjong.tpl.deficiency_suffix", "")), std::string::npos);

    // Three buttons, characters on top, each with its count in the hand.
    const auto& regions = t.screen->regions();
    ASSERT_EQ(regions.size(), 3u);
    // The regions run from the bottom button upward, 44 pixels apart, while the suit index falls:
    // region 0 is suit 2 at y 661, region 2 is suit 0 at y 573.
    const int ys[] = {661, 617, 573};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(regions[i].kind, ui::ScMahjongEngine::kDeclareSuit);
        EXPECT_EQ(regions[i].index, 2 - i);
        EXPECT_EQ(regions[i].rect.y, ys[i]);
        // A tile's number divided by nine is its suit: tiles 0 to 8 give 0, 9 to 17 give 1, 18 to
        // 26 give 2. Tile 13, say, counts for the middle button.
        const int count = static_cast<int>(std::count_if(st.hands[0].begin(), st.hands[0].end(),
                                                         [&](int tile) { return tile / 9 == 2 - i; }));
        EXPECT_EQ(regions[i].label, ui::trFormat("ui.mahjong_sc.tpl.void_button",
                                                 ui::ScMahjongEngine::suitLabelText(2 - i), std::to_string(count)));
    }

    // A tap on a button declares its suit.
    {
        // A second table from the same seed, brought to the same point by the same frames. The
        // declaration can't be taken back, so the first table is left undeclared for the key part
        // below.
        ScTable tapped(9, {}, false);
        tapped.toPlay();
        for (int i = 0; i < 20; ++i) tapped.frame(300);
        // Region 1 carries suit 2 - 1 = 1, which is the value queSuit must hold after the tap. The
        // rect is copied, as the tap may change the regions.
        const SDL_Rect bamboo = tapped.screen->regions()[1].rect;
        tapped.send(input::Tap, bamboo.x + 10, bamboo.y + 10);
        EXPECT_EQ(tapped.screen->state().queSuit[0], 1);
        EXPECT_EQ(mahjong::sc::claimPhase(tapped.screen->state()), 1);
    }

    // So do the keys, for a player without a pointer: nothing is pressed
    // blindly, the arrows choose a button and Space presses it.
    const std::string before = t.text();
    t.send(input::Confirm);
    t.send(input::Enter);
    // The text is compared after another frame, so an effect that waits for the next update would
    // show up too.
    t.frame(300);
    EXPECT_EQ(t.text(), before);
    EXPECT_EQ(t.screen->focus(), -1);
    EXPECT_EQ(t.screen->selected(), -1);
    // The first move takes the focus from -1, nothing chosen, to button 0; the second takes it to
    // button 1, which is suit 1.
    t.send(input::Move, 0, 0, 1, 0);
    EXPECT_EQ(t.screen->focus(), 0);
    t.send(input::Move, 0, 0, 1, 0);
    EXPECT_EQ(t.screen->focus(), 1);
    t.frame(300);
    EXPECT_EQ(t.screen->focus(), 1) << "the focus outlives a frame";
    const std::string hint = t.screen->keyTable()->hint(ui::InputDevice::Keyboard);
    EXPECT_NE(hint.find(ui::lookupText("ui.mahjong_sc.key.declare_void")), std::string::npos) << hint;
    t.send(input::Confirm);
    EXPECT_EQ(t.screen->state().queSuit[0], 1);
    EXPECT_EQ(mahjong::sc::claimPhase(t.screen->state()), 1);
    // The counterpart of the check on seat 1 above: once the suit is declared, the seat's label
    // names it.
    EXPECT_NE(t.screen->seatLabel(0).find(ui::trFormat("ui.mahjong.tpl.deficiency_suffix",
                                                       ui::ScMahjongEngine::suitLabelText(1))),
              std::string::npos);
}

TEST(MahjongScScreen, AutoplayDeclaresTheSuitItHoldsFewestOf) {
    ui::MahjongSwitches autoplay;
    autoplay.autoplay = true;
    ScTable t(11, autoplay, false);
    // Read before the first frame, from the hand as it was dealt, so nothing the table does later
    // can shift the expectation.
    const int expected = mahjong::sc::chooseQueSuit(t.screen->state().hands[0]);
    t.toPlay();
    // The cap of ten frames, three seconds of table time, makes a computer that never declares
    // fail the test instead of hanging it.
    for (int i = 0; i < 10 && mahjong::sc::declaring(t.screen->state()); ++i) t.frame(300);
    EXPECT_EQ(t.screen->state().queSuit[0], expected);
}

TEST(MahjongScScreen, TargetSources) {
    struct Case {
        const char* variant;
        bool campaign;
        int pos;
        int contextTarget;
        int switchTarget;
        bool withRules;
        int target;
        int mode;
    };
    // The rows fix an order of precedence. A context target comes first: 50 beats both the
    // switch's 80 and the rules. In a campaign the rules come next: river at pos 14 gives 96
    // although the switch says 80. The switch counts when there are no rules or no campaign, and
    // with none of these the target is 0, a session without one. An unknown variant such as
    // "other" plays mode 0.
    const Case cases[] = {
        {"battle", true, 0, 0, 0, true, 6, 0},
        {"river", true, 0, 0, 0, true, 9, 1},
        {"river", true, 3, 0, 0, true, 18, 1},
        {"battle", true, 20, 0, 0, true, 64, 0},
        {"river", true, 14, 0, 80, true, 96, 1},
        {"river", true, 3, 50, 80, true, 50, 1},
        {"battle", true, 3, 0, 80, false, 80, 0},
        {"", false, 3, 0, 80, true, 80, 0},
        {"", false, 3, 0, 0, true, 0, 0},
        {"other", false, 0, 0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " pos " + std::to_string(c.pos));
        ui::MahjongSwitches switches;
        switches.target = c.switchTarget;
        ScContextTable t(c.variant, c.campaign, c.pos, c.contextTarget, c.withRules, switches);
        EXPECT_EQ(t.screen->session().target, c.target);
        EXPECT_EQ(t.screen->mode(), c.mode);
        // The mode is kept on the screen and in the table state as well; the two must agree from
        // the first deal on.
        EXPECT_EQ(t.screen->state().riverMode, c.mode == 1);
    }
}

TEST(MahjongScScreen, TheModeButtonDealsAgainOnlyInTheLabAlsoOnTheResult) {
    ScContextTable lab("", false, 0, 0, true);
    lab.frame();
    // Copied, not referenced, because the tap replaces the deal it is compared with.
    const auto seedBefore = lab.screen->state().seed;
    lab.tap(lab.screen->modeRect());
    EXPECT_EQ(lab.screen->mode(), 1);
    EXPECT_TRUE(lab.screen->state().riverMode);
    EXPECT_EQ(lab.screen->state().seed, seedBefore);  // the same hand number
    EXPECT_EQ(lab.screen->session().handsPlayed, 0);
    lab.frame();
    lab.tap(lab.screen->modeRect());
    EXPECT_EQ(lab.screen->mode(), 0);

    // A campaign game has its mode fixed by the variant, so a tap at the same button must leave
    // river mode on.
    ScContextTable challenge("river", true, 2, 0, true);
    challenge.frame();
    challenge.tap(challenge.screen->modeRect());
    EXPECT_EQ(challenge.screen->mode(), 1);

    // Over a settled hand the switch deals the same hand number again in
    // the other mode, the match scores kept.
    ScContextTable done("", false, 0, 0, true, turbo());
    // Turbo plays several steps a frame; the cap of 40 frames turns a hand that doesn't end into a
    // failed assertion.
    for (int i = 0; i < 40 && !done.screen->handOver(); ++i) done.frame();
    ASSERT_TRUE(done.screen->handOver());
    const auto scores = done.screen->session().scores;
    const auto seed = done.screen->state().seed;
    done.tap(done.screen->modeRect());
    EXPECT_FALSE(done.screen->handOver());
    EXPECT_EQ(done.screen->mode(), 1);
    EXPECT_EQ(done.screen->state().seed, seed);
    EXPECT_EQ(done.screen->session().scores, scores);
}

// The texts of a paragraph, split at its "。".
std::vector<std::string> winTexts(const std::string& paragraph) {
    // Gives one more text than there are separators: "a。b" yields "a" and "b". An empty paragraph
    // yields one empty text, and a closing "。" would add an empty one at the end, so the callers'
    // counts also check that the paragraph has no such ending.
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = paragraph.find("\xE3\x80\x82", from);
        // On the last round at is npos; at - from is then still larger than what is left, and
        // substr cuts it to the end of the string.
        out.push_back(paragraph.substr(from, at - from));
        if (at == std::string::npos) return out;
        // The separator is three bytes long in UTF-8.
        from = at + 3;
    }
}

// A win in which seat and fromSeat are the same, as a self-drawn win has no discarder. The deltas
// are left for the caller to set where the payers matter.
mahjong::WinRecord selfDrawnWin(int seat) {
    mahjong::WinRecord w;
    w.seat = seat;
    w.fromSeat = seat;
    w.selfDrawn = true;
    w.tile = 4;
    w.fanTotal = 3;
    w.points = 4;
    return w;
}

TEST(MahjongScScreen, WinTextsNameEveryWinAndItsPayers) {
    mahjong::sc::TableState s;
    mahjong::WinRecord tsumo = selfDrawnWin(2);
    // Two payers at 4 points each make the winner's 8, and the four deltas add up to 0. Seat 1
    // pays nothing, so the text must count two payers and not three.
    tsumo.deltas = {-4, 0, 8, -4};  // seat 1 already out
    // Starts as a copy, so the tile, fans and points stay those of the first win; the seats, the
    // way of winning and the deltas are what changes.
    mahjong::WinRecord ron = tsumo;
    ron.seat = 0;
    ron.fromSeat = 3;
    ron.selfDrawn = false;
    ron.deltas = {4, 0, 0, -4};
    s.wins = {tsumo, ron};
    const std::vector<std::string> texts = winTexts(ui::ScMahjongEngine::resultParagraph(s));
    ASSERT_EQ(texts.size(), 2u);
    // The points each payer owes, then the number of payers: "4", the multiplier sign, "2".
    const std::string times2 = "4" + ui::lookupText("ui.mahjong_sc.fragment.points_multiplier") + "2";
    EXPECT_NE(texts[0].find(times2), std::string::npos) << texts[0];
    const std::string discarder =
        ui::fillPlaceholders(ui::lookupText("ui.mahjong.log.discarder"), ui::mahjongSeatName(3), "", "", "");
    // The discarder's part must close the text, so the check is on the end and not merely on its
    // presence.
    EXPECT_TRUE(texts[1].ends_with(" \xC2\xB7 " + discarder)) << texts[1];
    EXPECT_EQ(ui::ScMahjongEngine::resultHeadline(s),
              ui::mahjongSeatName(2) + "、" + ui::mahjongSeatName(0) + ui::lookupText("ui.mahjong.action.win"));
    // The result points into s.wins, so addresses are compared: seat 0's win is the second record
    // although its seat number is lower.
    EXPECT_EQ(ui::ScMahjongEngine::rowWin(s, 0), &s.wins[1]);
    EXPECT_EQ(ui::ScMahjongEngine::rowWin(s, 1), nullptr);
    EXPECT_TRUE(ui::ScMahjongEngine::resultLines(s).empty()) << "the paragraph tells the wins";
    EXPECT_EQ(ui::ScMahjongEngine::resultLines(mahjong::sc::TableState{}),
              std::vector<std::string>{ui::lookupText("ui.mahjong_sc.status.draw_this_round")});
}

// A blood river may bring many wins: every one is told, none is cut; the fan
// line is drawn only for a single win.
TEST(MahjongScScreen, TheWinParagraphHoldsEveryWinOfABloodRiver) {
    for (std::size_t wins : {1u, 2u, 7u, 9u}) {
        SCOPED_TRACE(wins);
        mahjong::sc::TableState s;
        s.riverMode = true;
        // The winners go round seats 1, 2, 3: nine wins give each of them three, so a seat that
        // wins repeatedly must be told once per win and not once per seat.
        for (std::size_t i = 0; i < wins; ++i) s.wins.push_back(selfDrawnWin(static_cast<int>(1 + i % 3)));
        const std::string paragraph = ui::ScMahjongEngine::resultParagraph(s);
        EXPECT_EQ(winTexts(paragraph).size(), wins);
        EXPECT_EQ(paragraph.find("\xE2\x80\xA6"), std::string::npos) << "no ellipsis";
        EXPECT_EQ(ui::ScMahjongEngine::resultRecords(s), static_cast<int>(wins));
        EXPECT_EQ(ui::ScMahjongEngine::fanLineShown(s), wins == 1);
    }
    // With no win at all there is no fan line either, so the rule is exactly one win, not at most
    // one.
    EXPECT_FALSE(ui::ScMahjongEngine::fanLineShown(mahjong::sc::TableState{}));
}

// Pixels of the headline band in the result panel's success and title
// colours (the surface holds 0xAARRGGBB).
std::pair<int, int> headlineColours(rendertest::Canvas& canvas) {
    // The band is 680 by 40 pixels. Colours are matched exactly, so blended pixels at the edges of
    // the letters don't count; the caller asks just whether any pixel matched.
    int good = 0, plain = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 300; x < 980; ++x) {
            const Uint32 p = canvas.pixel(x, y);
            if (p == 0xff4caf50u) ++good;
            if (p == 0xfff0dcaau) ++plain;
        }
    return {good, plain};
}

// The headline is bright when the hand paid seat 0 (or the target is
// reached), not merely when seat 0 is among the winners.
TEST(MahjongScScreen, TheHeadlineIsBrightWhenTheHandPaidSeatZero) {
    ScTable t(9, turbo(), false);
    // A real hand is played out first to bring up the result panel; the cases below then rewrite
    // its result in place.
    for (int i = 0; i < 40 && !t.screen->handOver(); ++i) t.frame();
    ASSERT_TRUE(t.screen->handOver());
    struct Case {
        const char* name;
        bool seatZeroWon;
        int seatZeroDelta;
        bool bright;
    };
    for (const Case& c : {Case{"won, then paid more than it won", true, -2, false},
                          Case{"won and gained", true, 6, true}, Case{"gained without a win", false, 3, true}}) {
        SCOPED_TRACE(c.name);
        auto& st = t.screen->mutableState();
        // The winner list, the won flags, the washout flag and the deltas are set together, so
        // that nothing of the hand really played is left to sway the headline.
        st.wins = {selfDrawnWin(c.seatZeroWon ? 0 : 1)};
        st.seatWon = {c.seatZeroWon, !c.seatZeroWon, false, false};
        st.lastResult.washout = false;
        // Seat 1 takes the opposite sum, which keeps the hand's deltas at zero in total: -2 for
        // seat 0 means 2 for seat 1.
        st.lastResult.deltas = {c.seatZeroDelta, -c.seatZeroDelta, 0, 0};
        t.frame();
        const auto [good, plain] = headlineColours(t.fixture.canvas);
        // Both colours are checked, so a headline that isn't drawn at all fails as well.
        EXPECT_EQ(good > 0, c.bright) << good << " bright, " << plain << " plain";
        EXPECT_EQ(plain > 0, !c.bright) << good << " bright, " << plain << " plain";
    }
}

TEST(MahjongScScreen, TurboHandsInBothModesEndAndPassTheDeal) {
    for (const char* variant : {"battle", "river"}) {
        SCOPED_TRACE(variant);
        ScContextTable t(variant, true, 0, 0, false, turbo());
        int dealer = 0;
        for (int hand = 0; hand < 3; ++hand) {
            for (int i = 0; i < 40 && !t.screen->handOver(); ++i) t.frame();
            ASSERT_TRUE(t.screen->handOver());
            const auto& st = t.screen->state();
            // The deal passes one seat on after each hand, whoever won it: the three hands are
            // dealt by seats 0, 1 and 2.
            EXPECT_EQ(st.dealer, dealer);
            EXPECT_EQ(mahjong::sc::tableInvariant(st), "");
            // The player's win counts wherever it stands among the winners.
            const bool youWon = ui::ScMahjongEngine::rowWin(st, 0) != nullptr;
            // Compares two truths, so it fails both when a win of the player goes untold and when
            // one is claimed that didn't happen.
            EXPECT_EQ(t.screen->debugState() == ui::lookupText("ui.mahjong.log.you_win"), youWon);
            const auto scores = t.screen->session().scores;
            // What one seat gains the others pay, so the match scores add up to zero after any
            // number of hands.
            EXPECT_EQ(scores[0] + scores[1] + scores[2] + scores[3], 0);
            t.screen->advanceHand();
            dealer = (dealer + 1) % 4;
        }
    }
}

}  // namespace sc_screen_test
