// The guailuzi table screens: start-up checks, layout, the player's actions
// and their refusals, the return of a received tribute, computer pacing on an
// injected clock, the automatic run and its step limit, and seat names after
// a change of language.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "games/cards/guailuzi/daguailuzi_screen.h"
#include "games/cards/guailuzi/zhongguailuzi_screen.h"
#include "games/cards/card_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

// Inside the ui namespace: the test suites are compiled in unity batches.
namespace ui {
namespace {

using testutil::ev;

// The six-seat screen whose computer player can be made to answer badly.
class ScriptedDaScreen : public DaGuaiLuZiScreen {
public:
    using DaGuaiLuZiScreen::DaGuaiLuZiScreen;
    // While this is false the class behaves as the real screen. Tests switch it on in the middle
    // of a match, so ordinary play can set up the table first.
    bool scripted = false;
    // Card ids handed back as they stand, with no check that the seat holds them. An empty list is
    // the computer having nothing to say.
    std::vector<int> answer;

protected:
    // The scripted answer ignores both seat and level, so every computer seat that acts while the
    // script is on gives the same reply. A test that wants different replies has to change the
    // answer between steps.
    std::vector<int> engineChoose(int seat, int level) const override {
        return scripted ? answer : DaGuaiLuZiScreen::engineChoose(seat, level);
    }
};

using DaFixture = testutil::ClockedScreenFixture<ScriptedDaScreen>;

int count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// A card of seat 0 that is no single over the table's play, or -1.
int weakCard(const DaGuaiLuZiScreen& s) {
    // Tries the cards one at a time as singles in hand order and stops at the first that fails
    // against the table's play.
    for (int id : s.seatAt(0).hand) {
        if (!daguailuzi::comboBeats(daguailuzi::analyzeCombo({id}, s.level()), s.tableCombo())) return id;
    }
    // Every card beats the table as a single. Callers have to test for this value before they
    // toggle a card.
    return -1;
}

TEST(GuailuziScreen, InitChecksTheWindowAndSetsTheComputerLevel) {
    testutil::CardScreenFixture<DaGuaiLuZiScreen> f(5, false);
    struct Case {
        bool renderer;
        int w, h;
        const char* error;  // key, or nullptr when accepted
    };
    // Each refused row spoils one thing: the first has a good size but no renderer, the second is
    // one pixel too narrow, the third one pixel too low. The last row, 1240 by 714, is the
    // smallest window accepted here.
    const Case cases[] = {{false, 1280, 720, "ui.daguailuzi.error.no_renderer"},
                          {true, 1239, 720, "ui.daguailuzi.error.res_1280"},
                          {true, 1280, 713, "ui.daguailuzi.error.res_1280"},
                          {true, 1240, 714, nullptr}};
    for (const Case& c : cases) {
        MiniGameContext ctx = f.context(c.w, c.h);
        // A context without a text cache is how the test presents a missing renderer to init.
        if (!c.renderer) ctx.textCache = nullptr;
        DaGuaiLuZiScreen s(ctx);
        std::string error;
        EXPECT_EQ(s.init(&error), c.error == nullptr) << c.w << "x" << c.h;
        // The string is new for each row, so an accepted window must leave it empty as well as
        // return true.
        EXPECT_EQ(error, c.error ? lookupText(c.error) : std::string());
    }
    // The four-seat screen refuses the same width of 1239 but reports it under a text key of its
    // own.
    testutil::CardScreenFixture<ZhongGuaiLuZiScreen> z(5, false);
    ZhongGuaiLuZiScreen small(z.context(1239, 720));
    std::string error;
    EXPECT_FALSE(small.init(&error));
    EXPECT_EQ(error, lookupText("ui.zhongguailuzi.error.res_1280"));

    // The pairs sit on the steps of the rule: 11 still gives level 2 and 12 gives 3, 24 gives 4,
    // and a position as far on as 300 stays at 4.
    const std::pair<int, int> levels[] = {{0, 2}, {11, 2}, {12, 3}, {24, 4}, {300, 4}};
    for (auto [pos, level] : levels) {
        MiniGameContext ctx = f.context();
        ctx.pos = pos;
        auto s = f.started(ctx);
        EXPECT_EQ(s->aiLevel(), level) << pos;
    }
    // With the fixture's second argument true the position no longer counts: 40 lies between 24
    // and 300, which both gave level 4 above, yet the level here is 2.
    testutil::CardScreenFixture<DaGuaiLuZiScreen> lab(5, true);
    MiniGameContext ctx = lab.context();
    ctx.pos = 40;
    EXPECT_EQ(lab.started(ctx)->aiLevel(), 2);
}

TEST(GuailuziScreen, Geometry) {
    std::vector<int> first, second;
    // A hand of 27 splits into rows of 14 and 13. The first runs from 21 to 801, which is 13 steps
    // of 60; the second from 51 to 771, which is 12 steps of 60, set in by half a step.
    for (int i = 0; i < 27; ++i) (i < 14 ? first : second).push_back(guailuziHandLeft(i, 27));
    EXPECT_EQ(first.front(), 21);
    EXPECT_EQ(first.back(), 801);
    EXPECT_EQ(second.front(), 51);
    EXPECT_EQ(second.back(), 771);
    // Index 14 opens the second row and index 28 the third, 704 - 625 = 79 pixels lower. The first
    // row therefore rests at 625 - 79 = 546, and a lifted card in it starts 14 pixels higher, at
    // 532.
    EXPECT_EQ(guailuziHandTop(14, false), 625);
    EXPECT_EQ(guailuziHandTop(28, false), 704);
    EXPECT_EQ(guailuziHandTop(0, true), 532);

    EXPECT_EQ(daguailuziBackLefts(101, 3), (std::vector<int>{80, 90, 100}));
    // However many cards the seat holds, the fan stops at eight backs; the step stays at 10
    // pixels, so a long hand doesn't spread over its neighbours.
    const auto twenty = daguailuziBackLefts(101, 20);
    ASSERT_EQ(twenty.size(), 8u);
    EXPECT_EQ(twenty[1] - twenty[0], 10);
    // The first argument is the centre and the second the room available. One card starts 28
    // pixels left of 101. Two cards stand 60 apart, but five would need 240 between the outer left
    // edges, more than 151, so the step shrinks to 23 and the span to 92.
    EXPECT_EQ(daguailuziPileLefts(101, 151, 1), (std::vector<int>{73}));
    EXPECT_EQ(daguailuziPileLefts(101, 151, 2)[1] - daguailuziPileLefts(101, 151, 2)[0], 60);
    EXPECT_EQ(daguailuziPileLefts(101, 151, 5)[1] - daguailuziPileLefts(101, 151, 5)[0], 23);

    using cards::Anchor;
    struct Stack {
        int x;
        Anchor anchor;
        int first, last;
    };
    // All three stacks are eight backs 12 pixels apart, a span of 84, and differ in what x means.
    // Left puts the first back at x; Right ends the stack at x, so the last back starts 22 pixels
    // before 847; Centre puts the middle at 439.
    for (const Stack& c : {Stack{439, Anchor::Centre, 386, 470}, Stack{32, Anchor::Left, 32, 116},
                           Stack{847, Anchor::Right, 741, 825}}) {
        const auto lefts = zhongguailuziBackLefts(c.x, 27, c.anchor);
        ASSERT_EQ(lefts.size(), 8u);
        EXPECT_EQ(lefts.front(), c.first);
        EXPECT_EQ(lefts.back(), c.last);
    }
    // Left fixes the first card at x, and Right fixes the right edge, so the last of five starts
    // at 755, 56 pixels before 811. Five cards keep the full step of 60; ten are squeezed to 33.
    EXPECT_EQ(zhongguailuziPileLefts(68, 5, Anchor::Left), (std::vector<int>{68, 128, 188, 248, 308}));
    EXPECT_EQ(zhongguailuziPileLefts(811, 5, Anchor::Right).front(), 515);
    EXPECT_EQ(zhongguailuziPileLefts(811, 5, Anchor::Right).back(), 755);
    EXPECT_EQ(zhongguailuziPileLefts(68, 10, Anchor::Left)[1] - 68, 33);

    // Jokers of every deck: the small one black, the big one red.
    for (int deck = 0; deck < 3; ++deck) {
        // A deck takes 54 ids with its jokers in the last two places, so the third deck has them
        // at 160 and 161. Ink chosen from the raw id instead of the id within its deck would fail
        // from the second deck on.
        EXPECT_EQ(guailuziCardInk(52 + 54 * deck), cards::kCardBlack);
        EXPECT_EQ(guailuziCardInk(53 + 54 * deck), cards::kCardRed);
    }
}

TEST(GuailuziScreen, PlayerActionsAndRefusals) {
    DaFixture f;
    auto s = f.clocked();
    ASSERT_EQ(s->turn(), 0);  // seat 0 leads the first round
    // Starting a round records a deal sound. It has to go before the silent refusals below can be
    // checked against an empty list.
    f.sounds.clear();

    // Passing while leading, by Enter or the pass button, is refused with
    // the toast and without a sound.
    s->onEvent(ev(input::Enter));
    EXPECT_EQ(s->message(), lookupText("ui.doudizhu.toast.lead_cannot_pass"));
    EXPECT_TRUE(f.sounds.empty());
    s->humanPass();
    EXPECT_EQ(s->message(), lookupText("ui.doudizhu.toast.lead_cannot_pass"));
    EXPECT_TRUE(f.sounds.empty());

    // Two cards of different ranks make no play; the selection stays.
    const auto& hand = s->seatAt(0).hand;
    // The search keeps the first pair it finds, because a stays negative until then. Jokers are
    // left out since they could stand for another rank and turn the two cards into a legal play.
    int a = -1, b = -1;
    for (int x : hand)
        for (int y : hand)
            if (a < 0 && !daguailuzi::isJoker(x) && !daguailuzi::isJoker(y) &&
                guailuzi::cardRank(x) != guailuzi::cardRank(y)) {
                a = x;
                b = y;
            }
    s->toggleCard(a);
    s->toggleCard(b);
    // Selecting cards makes sounds of its own, so the list is emptied for the refusal to be the
    // one entry.
    f.sounds.clear();
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->message(), lookupText("ui.doudizhu.error.illegal_combo"));
    EXPECT_EQ(f.sounds, std::vector<std::string>{"illegal"});
    EXPECT_EQ(s->selection().size(), 2u);

    // A tap toggles the card under it, lifted or not, and moves the focus.
    const int third = hand[3];
    // Drops the two refused cards, so that the tap below leaves a selection of exactly one.
    s->onEvent(ev(input::Back));
    // The point is 5 pixels into card 3, whose neighbour starts 60 further right, and 70 below the
    // row's top of 546. That makes y 616, still above the second row at 625.
    s->onEvent(ev(input::Tap, guailuziHandLeft(3, 27) + 5, 546 + 70));
    EXPECT_EQ(s->selection(), std::set<int>{third});
    EXPECT_EQ(s->focus(), 3);
    // The card is now lifted, and y = 534 lies above its resting top of 546 but inside its lifted
    // top of 532. The tap finds the card only if the hit test uses the lifted position.
    s->onEvent(ev(input::Tap, guailuziHandLeft(3, 27) + 5, 532 + 2));
    EXPECT_TRUE(s->selection().empty());
    s->toggleCard(a);

    // Back clears the selection first, and leaves only the second time.
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->selection().empty());
    EXPECT_FALSE(s->done());

    // Confirm with nothing selected plays the focused card.
    s->onEvent(ev(input::Move, 0, 0, -1, 0));
    ASSERT_EQ(s->focus(), 2);  // left of card 3
    // The id is copied before the play, because hand refers to the live hand and index 2 will name
    // another card once this one has left.
    const int focused = hand[2];
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->pile(0), std::vector<int>{focused});
    EXPECT_EQ(count(f.sounds, "ddzPlay"), 1);
    EXPECT_EQ(s->aiDueAt(), f.now + GuailuziTableScreen::kAiDelayMs);

    // The computer seats follow one per update, 650 ms apart.
    s->update(f.now + 649);
    // One millisecond before the delay is over nothing has moved.
    EXPECT_EQ(s->turn(), 1);
    // Seat 1 acts exactly on its due time. The test doesn't fix which seat comes next, so it
    // remembers that seat and checks that an update 1 ms later leaves it waiting for a delay of
    // its own.
    s->update(f.now + 650);
    EXPECT_NE(s->turn(), 1);
    const int after = s->turn();
    s->update(f.now + 651);
    EXPECT_EQ(s->turn(), after);

    // Drive the computer until the player follows a standing play.
    std::uint32_t t = f.now + 650;
    // Stops when seat 0 has to answer a play, when the round ends, or after 400000 ms of simulated
    // time. At 650 ms a turn that limit is about 615 updates, so a stalled screen fails the test
    // instead of hanging it.
    while (s->phase() == 0 && (s->turn() != 0 || s->tableCombo().kind == guailuzi::kNone) && t < f.now + 400000) {
        t += 650;
        s->update(t);
        // Whenever the lead comes back to the player, a hint and a confirm play something. Without
        // this the computer seats would wait and the loop would run out its time.
        if (s->turn() == 0 && s->tableCombo().kind == guailuzi::kNone) s->onEvent(ev(input::PagePrev)), s->onEvent(ev(input::Confirm));
    }
    ASSERT_EQ(s->turn(), 0);
    const int weak = weakCard(*s);
    // With a low single on the table every card may beat it, and then there is no refusal to
    // provoke.
    if (weak >= 0) {
        s->onEvent(ev(input::Back));
        s->toggleCard(weak);
        s->onEvent(ev(input::Confirm));
        EXPECT_EQ(s->message(), lookupText("ui.doudizhu.error.cannot_beat"));
        s->onEvent(ev(input::Back));
    }
    // A hint selects cards that the table accepts, and Pass empties the selection.
    f.sounds.clear();
    s->onEvent(ev(input::PagePrev));
    // The hint may find nothing that beats the table; a sound is expected only when it selected
    // something.
    if (!s->selection().empty()) {
        EXPECT_EQ(f.sounds, std::vector<std::string>{"cardClick"});
    }
    f.sounds.clear();
    // The hint's selection may still stand here. The pass must go through all the same and clear
    // it, so that the following Back finds nothing to clear and leaves the screen.
    s->onEvent(ev(input::Enter));
    EXPECT_EQ(f.sounds, std::vector<std::string>{"ddzPass"});
    EXPECT_NE(s->turn(), 0);
    EXPECT_TRUE(s->selection().empty());
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

TEST(GuailuziScreen, RefusedComputerMovesFallBackOnce) {
    DaFixture f;
    auto s = f.clocked();
    s->onEvent(ev(input::Confirm));  // the player leads the focused card
    ASSERT_EQ(s->turn(), 1);
    struct Case {
        std::vector<int> answer;
    };
    // A pass while following is accepted; a card that is not in the hand is
    // refused and the seat passes instead; neither spins.
    for (const Case& c : {Case{{}}, Case{{999}}}) {
        // The turn moves on after each case, so the two bad answers come from two different seats.
        // Both must be computer seats, since aiStep is meant for them.
        const int seat = s->turn();
        ASSERT_NE(seat, 0);
        s->scripted = true;
        s->answer = c.answer;
        // Called directly, so the waiting time before a computer move plays no part in this test.
        s->aiStep();
        EXPECT_NE(s->turn(), seat);
        EXPECT_TRUE(s->passed(seat));
    }
    // Leading with nothing to say: the seat's weakest card goes out.
    while (s->turn() != 0 || s->tableCombo().kind != guailuzi::kNone) {
        // The script still answers 999, which is refused and turned into a pass, so the player's
        // card stays unbeaten and the lead travels back round to seat 0.
        if (s->turn() == 0) s->onEvent(ev(input::Enter));
        else s->aiStep();
        if (s->turn() == 0 && s->tableCombo().kind == guailuzi::kNone) break;
    }
    // Seat 0 leads again: lead with a single and let everybody pass back.
    s->scripted = false;
    s->onEvent(ev(input::Confirm));
    s->scripted = true;
    s->answer = {};
    // Five followers need five passes. The bound keeps a seat that never gives up the turn from
    // looping here, and the assertion after it reports that case.
    for (int i = 0; i < 5 && s->turn() != 0; ++i) s->aiStep();
    ASSERT_EQ(s->turn(), 0);
}

TEST(GuailuziScreen, ComputerLeadingWithAnEmptyAnswerPlaysItsWeakestCard) {
    DaFixture f;
    auto s = f.clocked();
    // Hand the lead to seat 1 with nothing on the table.
    s->gameForTests().turn = 1;
    s->scripted = true;
    s->answer = {};
    // Worked out before the step, because the play removes the card from the hand. The level is
    // passed in because it takes part in the order.
    const int weakest = daguailuzi::sortedHand(s->seatAt(1).hand, s->level()).back();
    s->aiStep();
    EXPECT_EQ(s->pile(1), std::vector<int>{weakest});
    // A leader has no play to pass on, so the empty answer has to become a card and not a pass.
    EXPECT_FALSE(s->passed(1));
}

TEST(GuailuziScreen, RoundEndsAndOverlays) {
    testutil::ScopedEnv autoOn("OV_DGL_AUTO", "1");
    testutil::ScopedEnv stop("OV_DGL_AUTO_STOP_ROUND", "1");
    testutil::CardScreenFixture<DaGuaiLuZiScreen> f(12345, true);
    auto s = f.started();
    // A single update carries the automatic run through the whole round, up to the stop that the
    // second variable asks for.
    s->update(1000);
    ASSERT_EQ(s->phase(), 1);
    // The run switches itself off at the stop, which leaves the overlay open for the player's
    // events below.
    EXPECT_FALSE(s->autoPlay());
    EXPECT_EQ(count(f.sounds, "winSoft"), 1);
    const int round = s->roundNumber();
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    EXPECT_EQ(s->overlayFocus(), 1);
    s->onEvent(ev(input::Move, 0, 0, -1, 0));
    s->onEvent(ev(input::Tap, 640 - 100, 360 + 120));  // O1: the next round
    EXPECT_EQ(s->phase(), 0);
    EXPECT_EQ(s->roundNumber(), round + 1);
    // The sound list was never cleared, so it holds the deal of the first round and that of the
    // one just started.
    EXPECT_EQ(count(f.sounds, "ddzDeal"), 2);
}

TEST(GuailuziScreen, MatchOverEndsTheScreenWithTheEnginesResult) {
    testutil::ScopedEnv autoOn("OV_ZGL_AUTO", "1");
    testutil::ScopedEnv steps("OV_ZGL_AUTO_STEPS", "100000");
    testutil::CardScreenFixture<ZhongGuaiLuZiScreen> f(777, true);
    // Each of these events ends the screen, so each needs a finished match of its own: taps on two
    // places of the overlay, then four keys.
    const input::Event enders[] = {ev(input::Tap, 640 - 100, 470), ev(input::Tap, 640 + 100, 470),
                                   ev(input::Confirm), ev(input::Enter), ev(input::Back), ev(input::Start)};
    std::string first;
    for (const input::Event& e : enders) {
        auto s = f.started();  // the same seeded match each time
        testing::internal::CaptureStdout();
        // The first update may already finish the match; the second shows that a finished match
        // prints no further line, as the captured text must equal exactly one.
        s->update(1000);
        s->update(2000);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(s->phase(), 2);
        EXPECT_EQ(out, "[zgl-auto] winnerTeam=" + std::to_string(s->winnerTeam()) + " level=5 rounds=" +
                           std::to_string(s->roundNumber()) + "\n");
        // The first run's line becomes the reference, which makes the later runs a check that one
        // seed gives one match.
        if (first.empty()) first = out;
        EXPECT_EQ(out, first);
        // The end of the match doesn't close the screen by itself; it waits for the player's
        // event.
        EXPECT_FALSE(s->done());
        s->onEvent(e);
        EXPECT_TRUE(s->done()) << e.kind;
        // The expected value comes from the engine's result for this match, so the check holds
        // whichever team wins.
        EXPECT_EQ(s->won(), zhongguailuzi::resultKey(s->game()) == "win");
    }
}

TEST(GuailuziScreen, AutoplayStepLimitIsReportedOnce) {
    testutil::ScopedEnv autoOn("OV_DGL_AUTO", "1");
    testutil::ScopedEnv steps("OV_DGL_AUTO_STEPS", "1");
    testutil::CardScreenFixture<DaGuaiLuZiScreen> f(12345, true);
    auto s = f.started();
    testing::internal::CaptureStdout();
    s->update(1000);
    // The one step was the player's lead; the next seat is due 120 ms later.
    EXPECT_FALSE(s->pile(0).empty());
    // The automatic run uses its own shorter delay, so the next seat is due at 1120. The update at
    // 2000 is past that and would move it if the step limit did not hold.
    EXPECT_EQ(s->aiDueAt(), 1000u + GuailuziTableScreen::kAutoDelayMs);
    s->update(2000);
    const std::string out = testing::internal::GetCapturedStdout();
    // The capture covers both updates, so a second report would make the text differ.
    EXPECT_EQ(out, "[dgl-auto] step limit 1 reached phase=0 round=1 level=2\n");
    EXPECT_FALSE(s->autoPlay());
}

TEST(GuailuziScreen, PendingReturn) {
    testutil::ScopedEnv autoOn("OV_DGL_AUTO", "1");
    testutil::ScopedEnv stop("OV_DGL_AUTO_STOP_TRIBUTE", "1");
    testutil::ScopedEnv steps("OV_DGL_AUTO_STEPS", "100000");
    // Declared before the screen pointer and so destroyed after it. That order matters because the
    // screen's clock holds a reference to this fixture.
    testutil::ClockedScreenFixture<DaGuaiLuZiScreen> f;
    std::unique_ptr<DaGuaiLuZiScreen> s;
    // Whether the player owes a return depends on the deals, so seeds are tried until one run
    // stops there. The first screen found is kept and ends the search.
    for (int seed = 1; seed < 60 && !s; ++seed) {
        auto c = f.started(1280, 720, seed);
        c->setClockForTests([&f] { return f.now; });
        // The automatic run prints its own lines; they are captured and dropped to keep the test
        // output readable.
        testing::internal::CaptureStdout();
        c->update(f.now);
        testing::internal::GetCapturedStdout();
        if (c->phase() == 0 && c->tributePending()) s = std::move(c);
    }
    ASSERT_TRUE(s) << "no seed gives the player a tribute to return";
    const int turn = s->turn();
    const auto hands = s->seatAt(turn).hand;
    // Far more than one computer delay, so a seat that was free to act would have acted.
    f.now += 5000;
    s->update(f.now);  // no computer acts
    EXPECT_EQ(s->seatAt(turn).hand, hands);
    // Neither a pass nor a hint has any meaning while a return is owed, and the hint must not
    // select a card.
    s->onEvent(ev(input::Enter));
    s->onEvent(ev(input::PagePrev));
    EXPECT_TRUE(s->selection().empty());

    const auto& hand = s->seatAt(0).hand;
    int joker = -1, plain = -1;
    for (int id : hand) {
        if (daguailuzi::isJoker(id) && joker < 0) joker = id;
        // An ordinary card other than the one just received is one the rules accept; it serves in
        // a refused pair first and as the valid return at the end.
        if (!daguailuzi::isJoker(id) && id != s->pendingCard() && plain < 0) plain = id;
    }
    struct Case {
        std::vector<int> cards;
        const char* key;
    };
    // The last row pairs a valid card with the received one and expects the message about the
    // number of cards, so the count is judged before the cards themselves.
    std::vector<Case> cases = {{{s->pendingCard()}, "ui.daguailuzi.error.cannot_return_new"},
                               {{}, "ui.daguailuzi.error.choose_one_return"},
                               {{plain, s->pendingCard()}, "ui.daguailuzi.error.choose_one_return"}};
    // The player may hold no joker in this deal, so this refusal is tested only when there is one.
    if (joker >= 0) cases.push_back({{joker}, "ui.daguailuzi.error.return_no_wild"});
    for (const Case& c : cases) {
        s->onEvent(ev(input::Back));
        for (int id : c.cards) s->toggleCard(id);
        f.sounds.clear();
        s->onEvent(ev(input::Confirm));
        EXPECT_EQ(s->message(), lookupText(c.key));
        EXPECT_EQ(f.sounds, std::vector<std::string>{"illegal"});
        EXPECT_TRUE(s->tributePending());
    }
    s->onEvent(ev(input::Back));
    s->toggleCard(plain);
    s->onEvent(ev(input::Confirm));
    EXPECT_FALSE(s->tributePending());
    // The card label is itself a text key and has to be looked up before it goes into the
    // sentence.
    EXPECT_EQ(s->message(), replaceAll(lookupText("ui.daguailuzi.log.you_returned"), "{p0}",
                                       lookupText(daguailuzi::cardLabel(plain))));
}

TEST(GuailuziScreen, ToastsLastTheirTimeUnlessSwitchedOff) {
    for (const bool off : {false, true}) {
        // The empty optional stands for the run without the variable, so both settings go through
        // the same checks.
        testutil::ScopedEnv noToast("OV_DGL_NO_TOAST", off ? std::optional<std::string>("1") : std::nullopt);
        DaFixture f;
        auto s = f.clocked();
        s->onEvent(ev(input::Enter));  // passing while leading
        EXPECT_EQ(s->message().empty(), off);
        // The toast is still there one millisecond before its time is up and gone exactly on it.
        s->update(f.now + GuailuziTableScreen::kToastMs - 1);
        EXPECT_EQ(s->message().empty(), off);
        s->update(f.now + GuailuziTableScreen::kToastMs);
        EXPECT_TRUE(s->message().empty());
    }
}

TEST(GuailuziScreen, FourSeatTeamFinishNamesTheThirdAndFourth) {
    testutil::ScopedEnv autoOn("OV_ZGL_AUTO", "1");
    testutil::ScopedEnv stop("OV_ZGL_AUTO_STOP_ROUND", "1");
    testutil::CardScreenFixture<ZhongGuaiLuZiScreen> f(1, true);
    for (int seed = 1; seed < 40; ++seed) {
        auto s = f.started(1280, 720, seed);
        s->update(1000);
        ASSERT_EQ(s->phase(), 1);
        const GuailuziRoundView last = s->lastRound();
        // Only a round that ranks two seats automatically produces the sentence under test; other
        // seeds are passed over.
        if (!last.autoRanked || last.autoRankedSeats.size() != 2) continue;
        std::string expected = replaceAll(lookupText("ui.zhongguailuzi.log.team_discard_end"), "{p0}",
                                          s->seatLabel(last.autoRankedSeats[0]));
        expected = replaceAll(expected, "{p1}", s->seatLabel(last.autoRankedSeats[1]));
        EXPECT_EQ(s->message(), expected);
        // Draws the round-over state once; the check is that drawing gets through it.
        s->render(f.canvas.renderer, f.text, 1280, 720);
        return;
    }
    FAIL() << "no seed ends a round with the partners first and second";
}

// Sentences about two seats speak to the player where the player is the
// second one: "you, the partner, were 3rd out", "paid ... to you; you
// returned", never "partner You" or "to You" in English.
TEST(GuailuziScreen, TwoSeatSentencesSpeakToThePlayer) {
    const testutil::ScopedLanguage language("en");
    testutil::CardScreenFixture<DaGuaiLuZiScreen> f(5, true);
    auto s = f.started();
    // A reference into the screen's own game, so results and tributes can be written by hand and
    // the next sentence reads them without a round being played.
    auto& g = s->gameForTests();
    g.lastResult.firstSeat = 2;
    g.lastResult.partnerPlace = 3;
    g.lastResult.partnerSeat = 0;
    EXPECT_EQ(s->roundOverPartnerLine(), s->seatLabel(2) + " went out first; you, the partner, were 3rd out");
    // The same pair with the roles exchanged, which moves the player from the end of the sentence
    // to its start.
    g.lastResult.firstSeat = 0;
    g.lastResult.partnerSeat = 2;
    EXPECT_EQ(s->roundOverPartnerLine(), "You went out first; the partner, " + s->seatLabel(2) + ", was 3rd out");

    daguailuzi::TributeRecord paid;
    paid.giver = 1;
    paid.receiver = 0;
    paid.tributeCard = 12;
    paid.returnCard = 0;
    g.tributes = {paid};
    const std::string toYou = s->roundStartText();
    EXPECT_NE(toYou.find(" to you; you returned "), std::string::npos) << toYou;
    // Turning the record round keeps its cards, so the two sentences differ only in who pays.
    g.tributes[0].giver = 0;
    g.tributes[0].receiver = 1;
    const std::string fromYou = s->roundStartText();
    EXPECT_NE(fromYou.find("You paid "), std::string::npos) << fromYou;
    EXPECT_NE(fromYou.find(" to " + s->seatLabel(1) + ", who returned "), std::string::npos) << fromYou;
    // A resisted tribute keeps its giver but replaces the whole payment sentence.
    g.tributes[0].resisted = true;
    const std::string shown = s->roundStartText();
    EXPECT_NE(shown.find("You show two big jokers and pay no tribute"), std::string::npos) << shown;
}

TEST(GuailuziScreen, SeatNamesFollowTheLanguage) {
    testutil::CardScreenFixture<DaGuaiLuZiScreen> f(5, true);
    testutil::CardScreenFixture<ZhongGuaiLuZiScreen> z(5, true);
    const std::string saved = languageOverride();
    for (const char* lang : {"zh", "en", "ja"}) {
        languageOverride() = lang;
        auto s = f.started();
        auto four = z.started();
        EXPECT_EQ(s->seatLabel(2), languageTable(lang).at("ui.daguailuzi.label.lower_opponent")) << lang;
        EXPECT_EQ(s->seatLabel(3), languageTable(lang).at("ui.bigtwo.label.opponent")) << lang;
        EXPECT_EQ(four->seatLabel(2), languageTable(lang).at("ui.bigtwo.label.opponent")) << lang;
        EXPECT_EQ(s->seatLabel(-1), "");
    }
    // The override is shared by the process, so a test run later would otherwise start in
    // Japanese. Failed EXPECT checks don't leave the test, so this line is still reached after
    // them.
    languageOverride() = saved;
}

TEST(GuailuziScreen, FourSeatStatusLineShowsCountsOnlyForSmallHands) {
    testutil::CardScreenFixture<ZhongGuaiLuZiScreen> z(5, true);
    auto s = z.started();
    EXPECT_EQ(s->seatStatusLine(1), s->seatLabel(1));  // 27 cards: name only
    EXPECT_NE(s->seatStatusLine(0), s->seatLabel(0));
    auto& hand = s->gameForTests().seats[1].hand;
    // Shortening the stored hand is enough, because the line is built from the hand's present
    // size: 10 cards show the count, 27 did not.
    hand.resize(10);
    EXPECT_EQ(s->seatStatusLine(1), s->seatLabel(1) + " · " + replaceAll(lookupText("ui.doudizhu.label.remaining"), "{p0}", "10"));
}

TEST(GuailuziScreen, DrawsEveryPhase) {
    testutil::ScopedEnv rules("OV_DGL_RULES", "1");
    testutil::CardScreenFixture<DaGuaiLuZiScreen> f(5, true);
    testutil::CardScreenFixture<ZhongGuaiLuZiScreen> z(5, true);
    auto s = f.started();
    EXPECT_TRUE(s->rulesOpen());
    s->render(f.canvas.renderer, f.text, 1280, 720);
    s->onEvent(ev(input::Confirm));  // closes the rules only
    EXPECT_FALSE(s->rulesOpen());
    // The confirm that closed the rules must not also reach the table, where it would have played
    // the focused card.
    EXPECT_TRUE(s->pile(0).empty());
    s->render(f.canvas.renderer, f.text, 1280, 720);
    auto four = z.started();
    four->render(z.canvas.renderer, z.text, 1280, 720);
}


// The six-seat rules page names the player's partners as the engine counts
// teams (every other seat: 0, 2, 4 against 1, 3, 5), in every language.
TEST(GuailuziScreen, SixSeatRulesNameThePartnersTheEngineCounts) {
    for (const char* code : {"zh", "zh_tw", "en", "ja"}) {
        SCOPED_TRACE(code);
        const testutil::ScopedLanguage language(code);
        DaFixture f;
        auto s = f.clocked();
        const std::string setup = lookupText("ui.daguailuzi.rule.setup");
        // The partners come before the opponents in the sentence.
        std::size_t lastPartner = 0, firstOpponent = std::string::npos;
        for (int seat = 1; seat < 6; ++seat) {
            const std::size_t at = setup.find(s->seatLabel(seat));
            ASSERT_NE(at, std::string::npos) << s->seatLabel(seat);
            // Starting from 0 and from the largest position, the loop keeps the last place a
            // partner is named and the first place an opponent is. One comparison then covers all
            // five seats.
            if (seat % 2 == 0)
                lastPartner = std::max(lastPartner, at);
            else
                firstOpponent = std::min(firstOpponent, at);
        }
        EXPECT_LT(lastPartner, firstOpponent) << setup;
    }
}

}  // namespace
}  // namespace ui
