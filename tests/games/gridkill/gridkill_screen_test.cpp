// The grid-kill table screen: init checks and test hooks, the pacing of the
// battle steps on an injected clock, the hit areas, and the player's taps
// and keys on arranged tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/gridkill/gridkill_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/gridkill_fixture.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace gridkill::screen_test {

using namespace gridkill_fixture;
using ui::GridKillGame;

input::Event tapAt(int x, int y) { return input::Event{input::Tap, x, y, 0, 0}; }
input::Event key(int kind) { return input::Event{kind, 0, 0, 0, 0}; }
// Aims at the middle of the rectangle, which suits areas that nothing else overlaps. Overlapping
// hand cards need tapCard instead.
input::Event tapIn(const SDL_Rect& r) { return tapAt(r.x + r.w / 2, r.y + r.h / 2); }

// The three buttons share one row, 4 pixels below the hand cards, which end at 436 + 146 = 582.
// What a button does depends on the prompt: C enters the spear's mode in the play phase but
// confirms the choice in the discard phase.
const SDL_Rect kButtonA{20, 586, 180, 50};
const SDL_Rect kButtonB{210, 586, 150, 50};
const SDL_Rect kButtonC{370, 586, 190, 50};

// Tests build a battle, hand it to a screen and drive that screen with events and explicit update
// times. Time moves just when a test passes a later value, so the pacing can be checked to the
// millisecond.
class GridKillScreenTest : public ::testing::Test, public testutil::ClockedScreenFixture<GridKillGame> {
protected:
    // A screen on the test clock with a new battle due at once.
    std::unique_ptr<GridKillGame> fresh() {
        auto s = clocked();
        s->restart();
        return s;
    }
    // The same with the battle `g`.
    std::unique_ptr<GridKillGame> table(Game g) {
        auto s = fresh();
        // The battle is swapped after the restart, so the step time set by the restart still holds
        // and the first update at `now` already acts on `g`.
        s->game() = std::move(g);
        return s;
    }
    // Seat 0 in its play phase holding the given cards (ids), the rest of the
    // deck in the draw pile.
    static Game playing(std::initializer_list<int> hand) {
        Game g = arranged();
        give(g, 0, hand);
        playPrompt(g);
        return g;
    }
    // Gives the card's position in seat 0's hand, or -1 when it is not there, which tests also use
    // to show that a card was played.
    static int handIndex(const GridKillGame& s, int id) {
        const auto& hand = s.game().players[0].hand;
        for (std::size_t i = 0; i < hand.size(); ++i)
            if (hand[i].id == id) return static_cast<int>(i);
        return -1;
    }
    // The card must be in the hand, as its position indexes the rectangles directly. They are
    // worked out anew for each tap, because the layout depends on how many cards are held at that
    // moment.
    static void tapCard(GridKillGame& s, int id) {
        const auto rects = GridKillGame::handCardRects(static_cast<int>(s.game().players[0].hand.size()));
        const SDL_Rect r = rects[static_cast<std::size_t>(handIndex(s, id))];
        // Near its left edge: the next card never reaches there, and where the
        // card covers the one before, the later card is hit.
        s.onEvent(tapAt(r.x + 2, r.y + r.h / 2));
    }
    // Counts since the sound list was last cleared, so a test that loops over cases must clear it
    // between them.
    int count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
};

// The longest equipment line in English (both horses too) and a judge line
// stay inside their seat's panel, clear of the next one.
TEST_F(GridKillScreenTest, LongEquipmentLinesFitTheirSeatPanels) {
    // The language is set before the screen is made and stays until the test ends, so the text is
    // measured in English.
    const testutil::ScopedLanguage english("en");
    Game g = arranged();
    for (int seat = 0; seat < 4; ++seat) {
        equip(g, seat, idOf("fangtian"));
        equip(g, seat, idOf("bagua"));
        equip(g, seat, idOf("horsePlus"));
        equip(g, seat, idOf("horseMinus"));
    }
    addJudge(g, 1, idOf("le"));
    addJudge(g, 1, idOf("shandian"));
    playPrompt(g);
    auto s = table(std::move(g));
    std::vector<std::string> found;
    // The sink collects what the audit reports while the frame is drawn. It must be in place
    // before the render and is taken away afterwards, because the lambda refers to the local list
    // `found`.
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
        found.push_back(std::string(ui::textMisfitKindName(m.kind)) + ": " + m.text + " " + m.detail);
    });
    ui::setTextAuditChecks(ui::kAuditCovered | ui::kAuditUntranslated);
    ui::beginAuditFrame(canvas.renderer);
    s->render(canvas.renderer, text, 1280, 720);
    ui::endAuditFrame();
    // The checks and the sink are global settings, so both are put back before the expectation and
    // do not carry over into later tests.
    ui::setTextAuditChecks(0);
    ui::setTextMisfitSink({});
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST_F(GridKillScreenTest, InitChecksTheCanvasAndReportsItsState) {
    struct Case {
        int w, h;
        bool ok;
    };
    // The first two cases are each one pixel short, in width and then in height, and the third is
    // exactly the smallest accepted size, 1248 x 700.
    for (const Case& c :
         {Case{1247, 720, false}, Case{1280, 699, false}, Case{1248, 700, true}, Case{1280, 720, true}}) {
        GridKillGame s(context(c.w, c.h));
        EXPECT_EQ(s.debugState(), "gridkill: init");
        std::string error;
        EXPECT_EQ(s.init(&error), c.ok) << c.w << "x" << c.h;
        if (c.ok) EXPECT_EQ(error, "");
        else EXPECT_NE(error.find("1248"), std::string::npos) << error;  // names the size it needs
        // A refused init leaves the state line as it was before the call, while a successful one
        // reports turn 0.
        EXPECT_EQ(s.debugState(), c.ok ? "gridkill: turn 0" : "gridkill: init");
    }
    ui::MiniGameContext bare = context();
    // A missing text cache also makes init fail with a message. The last call shows that the
    // caller may pass no error string.
    bare.textCache = nullptr;
    GridKillGame s(bare);
    std::string error;
    EXPECT_FALSE(s.init(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(s.init(nullptr));
}

// Two screens with one seed must go through the same sequence of battles, while each restart
// within a screen gives a different one.
TEST_F(GridKillScreenTest, RestartsDealFromTheContextSeedThenFromSeedAndBattleNumber) {
    auto a = started(1280, 720, 77);
    auto b = started(1280, 720, 77);
    const std::string first = describe(a->game());
    EXPECT_EQ(first, describe(b->game())) << "one seed, one battle";
    a->restart();
    const std::string second = describe(a->game());
    EXPECT_NE(second, first);
    b->restart();
    EXPECT_EQ(describe(b->game()), second) << "the sequence replays";
    // The first deal counts as well, so one start and one restart make 2.
    EXPECT_EQ(a->battlesDealt(), 2);

    // A context seed of 0 draws a fresh match seed: two screens deal apart.
    auto c = started(1280, 720, 0);
    auto d = started(1280, 720, 0);
    EXPECT_NE(describe(c->game()), describe(d->game()));
}

TEST_F(GridKillScreenTest, TheToastLastsSixteenHundredMilliseconds) {
    auto s = table(playing({idOf("shan")}));
    s->update(now);
    // A shan cannot be played in the play phase, so the tap is refused and raises the toast at
    // time `now`.
    tapCard(*s, idOf("shan"));
    EXPECT_TRUE(s->toastShown());
    s->update(now + 1600);
    EXPECT_TRUE(s->toastShown());
    // The limit is inclusive: at 1600 ms the toast still shows, and one millisecond later it is
    // gone.
    s->update(now + 1601);
    EXPECT_FALSE(s->toastShown()) << "gone without any new event";
}

TEST_F(GridKillScreenTest, HooksGiveCardsFromTheDrawPile) {
    {
        // The variables are set before the screen starts, because the cards are given during the
        // start. The inner blocks end their scope, so one case does not leak into the next.
        testutil::ScopedEnv seat("OV_GK_DEBUG_GIVE_SEAT", "1");
        // The first item names seat 2 and its weapon slot. The second has no prefix, so it goes to
        // the default seat from the other variable, seat 1.
        testutil::ScopedEnv give("OV_GK_DEBUG_GIVE", "2:w:zhangba,tao");
        auto s = started();
        EXPECT_EQ(s->game().players[2].weapon.kind, "zhangba");
        EXPECT_EQ(s->game().players[1].hand.back().kind, "tao");
        EXPECT_EQ(audit(s->game()), "");
    }
    {
        // With a single prefix, "w" is read as a seat number and becomes 0, so the weapon lands in
        // seat 0's hand and not in its slot.
        testutil::ScopedEnv give("OV_GK_DEBUG_GIVE", "w:zhangba");
        auto s = started();
        EXPECT_EQ(s->game().players[0].hand.back().kind, "zhangba");
    }
    {
        // Giving into an occupied slot keeps every card on the table.
        std::vector<std::string> weapons;
        // This start without hooks shows which weapon kinds are left in the draw pile. It relies
        // on started() dealing the same battle each time, so that both chosen kinds can be found
        // again.
        const auto plain = started();
        for (const Card& c : plain->game().drawPile)
            if (c.slot == "weapon" && std::find(weapons.begin(), weapons.end(), c.kind) == weapons.end())
                weapons.push_back(c.kind);
        ASSERT_GE(weapons.size(), 2u);
        testutil::ScopedEnv give("OV_GK_DEBUG_GIVE", "3:w:" + weapons[0] + ",3:w:" + weapons[1]);
        auto s = started();
        EXPECT_EQ(s->game().players[3].weapon.kind, weapons[1]);
        // The second weapon pushes out the first, and that one card is the whole discard pile.
        ASSERT_EQ(s->game().discardPile.size(), 1u);
        EXPECT_EQ(s->game().discardPile.back().kind, weapons[0]);
        EXPECT_EQ(audit(s->game()), "");
    }
    {
        // The number is the hand size to reach, not the number of cards to add: the deal gives 4,
        // so 6 more are taken.
        testutil::ScopedEnv hand("OV_GK_DEBUG_HAND", "10");
        auto s = started();
        EXPECT_EQ(s->game().players[0].hand.size(), 10u);
    }
}

TEST_F(GridKillScreenTest, DumpAndStateLinesAreExact) {
    std::string expected;
    {
        // The expected lines come from a screen started without the dump variable. They match
        // because both screens deal the same hand.
        auto plain = started();
        for (const Card& c : plain->game().players[0].hand)
            expected += "[gk-hand] id=" + std::to_string(c.id) + " kind=" + c.kind + " suit=" + std::to_string(c.suit) +
                        " num=" + std::to_string(c.num) + "\n";
    }
    testutil::ScopedEnv dump("OV_GK_DEBUG_DUMP", "1");
    ::testing::internal::CaptureStdout();
    auto s = started();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);

    // Each count in the state line is arranged here: two cards give hand=2, the judge card gives
    // j=1, and the pushed operation gives ops=1.
    Game g = playing({idOf("sha"), idOf("shan")});
    addJudge(g, 0, idOf("le"));
    g.ops.push_back(Op{});
    s->game() = std::move(g);
    testutil::ScopedEnv state("OV_GK_DEBUG_STATE", "1");
    ::testing::internal::CaptureStdout();
    // The time printed is the one passed to update, so a fixed number keeps the line exact.
    s->update(4321);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "[gk-state] t=4321 turn=0 phase=play pend=1 kind=play actor=0 ops=1 hand=2 j=1 over=0 pick=0\n");
}

TEST_F(GridKillScreenTest, StepsAtMostOncePerUpdateNinetyMillisecondsApart) {
    auto s = fresh();
    ASSERT_EQ(s->nextAiStep(), now);
    std::string before = describe(s->game());
    s->update(now);
    EXPECT_NE(describe(s->game()), before) << "due at once";
    EXPECT_EQ(s->nextAiStep(), now + 90);
    before = describe(s->game());
    // One millisecond before the step is due, nothing in the battle may change.
    s->update(now + 89);
    EXPECT_EQ(describe(s->game()), before);
    // However late the frame, one step.
    Game once = s->game();
    // The expected battle is a copy advanced once by hand. If the screen tried to catch up on the
    // time it missed, it would be many steps ahead of this copy.
    ASSERT_EQ(advance(once), 0);
    s->update(now + 5000);
    EXPECT_EQ(describe(s->game()), describe(once));
    // The next step is counted from the late frame itself, 5000 + 90, and not from the time the
    // last step was due.
    EXPECT_EQ(s->nextAiStep(), now + 5090);
}

TEST_F(GridKillScreenTest, PausesWhileThePlayerMustAnswer) {
    auto s = table(playing({idOf("sha"), idOf("tao")}));
    s->update(now);  // advance answers 1: the player must act
    // A step time of 0 means paused, so no amount of waiting makes a step due.
    EXPECT_EQ(s->nextAiStep(), 0u);
    const std::string waiting = describe(s->game());
    // Twenty updates cover ten seconds, far more than the 90 ms between steps.
    for (int i = 1; i <= 20; ++i) s->update(now + 500 * i);
    EXPECT_EQ(describe(s->game()), waiting);
    EXPECT_EQ(s->nextAiStep(), 0u);
}

TEST_F(GridKillScreenTest, ARefusedActionKeepsThePauseAndASuccessfulOneResumes) {
    auto s = table(playing({idOf("sha"), idOf("shan")}));
    s->update(now);
    ASSERT_EQ(s->nextAiStep(), 0u);
    tapCard(*s, idOf("shan"));  // a dodge is never played in the play phase
    EXPECT_EQ(s->toastText(), ui::tr("ui.gridkill.toast.illegal"));
    EXPECT_EQ(count("illegal"), 1);
    EXPECT_EQ(s->nextAiStep(), 0u);
    // Moving the clock on shows that the resumed step is due at the time of the key press, not at
    // an earlier one.
    now += 40;
    s->update(now);
    s->onEvent(key(input::Confirm));  // ends the play phase
    EXPECT_EQ(s->game().phase, "discard");
    EXPECT_EQ(s->nextAiStep(), now);
    const std::string before = describe(s->game());
    s->update(now);
    EXPECT_NE(describe(s->game()), before);
}

TEST_F(GridKillScreenTest, TheRulesPageFreezesTheBattle) {
    auto s = fresh();
    ASSERT_TRUE(s->showRules());
    const std::string before = describe(s->game());
    // These updates reach 4900 ms, so many steps would have been due if the page did not hold the
    // battle.
    for (int i = 0; i < 50; ++i) s->update(now + 100 * i);
    EXPECT_EQ(describe(s->game()), before);
    // A key other than a closing one leaves the page open.
    s->onEvent(key(input::Move));
    EXPECT_TRUE(s->rulesOpen());
    s->onEvent(key(input::Back));
    EXPECT_FALSE(s->rulesOpen());
    EXPECT_FALSE(s->done()) << "Back only closed the page";
    // Once the page is closed, the next update steps again, so the page only held the battle and
    // did not end it.
    s->update(now + 6000);
    EXPECT_NE(describe(s->game()), before);
}

TEST_F(GridKillScreenTest, TheEndSoundPlaysOnce) {
    for (const bool lordWins : {true, false}) {
        // Each pass counts its own sounds, so the list has to be empty at the start.
        sounds.clear();
        Game g = playing({});
        // With a prompt still open, the battle would wait for the player and never reach its end.
        g.hasPending = false;
        // For the lord's win, the seats 1 and up that are not loyal die. For the spy's win, all of
        // them but the spy die, and seat 0 is killed below as well.
        for (int s = 1; s < kSeats; ++s)
            if (lordWins ? g.identity[s] != "loyal" : g.identity[s] != "spy") g.players[s].dead = true;
        if (!lordWins) g.players[0].dead = true;
        auto s = table(std::move(g));
        // The battle is over well before the tenth update, so a sound tied to each update would be
        // counted more than once.
        for (int i = 0; i < 10; ++i) s->update(now + 100 * i);
        EXPECT_TRUE(s->game().over);
        EXPECT_EQ(s->debugState(), std::string("gridkill: turn 0 winner=") + (lordWins ? "lord" : "spy"));
        EXPECT_EQ(count(lordWins ? "win" : "lose"), 1);
        EXPECT_EQ(count(lordWins ? "lose" : "win"), 0);
        // Over: only the title and result buttons answer; Confirm leaves.
        s->onEvent(tapIn(GridKillGame::badgeRect(1)));
        EXPECT_TRUE(s->game().marks[1].empty());
        s->onEvent(key(input::Confirm));
        EXPECT_TRUE(s->done());
        // Seat 0 is the player, so the lord's win is a won game and the spy's win is a lost one.
        EXPECT_EQ(s->won(), lordWins);
    }
}

TEST_F(GridKillScreenTest, HandAndPickGeometry) {
    struct HandCase {
        int n;
        int x0, step, w;
    };
    // With 1 and 11 cards there is a gap of 6 pixels between them (110 - 104, 85 - 79). Twelve
    // cards overlap by 12 and are centred: 11 * 34 + 46 = 420 pixels from x = 277 to 697, around
    // 487. Forty span 904 from 35, around the same middle. Sixty keep a step of 20 and start at
    // the left edge, 20.
    for (const HandCase& c : {HandCase{1, 20, 110, 104}, HandCase{11, 20, 85, 79}, HandCase{12, 277, 34, 46},
                              HandCase{40, 35, 22, 46}, HandCase{60, 20, 20, 46}}) {
        const auto rects = GridKillGame::handCardRects(c.n);
        ASSERT_EQ(static_cast<int>(rects.size()), c.n);
        EXPECT_EQ(rects[0].x, c.x0) << c.n;
        if (c.n > 1) {
            EXPECT_EQ(rects[1].x - rects[0].x, c.step) << c.n;
        }
        EXPECT_EQ(rects[0].w, c.w) << c.n;
        EXPECT_EQ(rects[0].y, 436);
        EXPECT_EQ(rects[0].h, 146);
    }
    EXPECT_TRUE(GridKillGame::handCardRects(0).empty());
    struct PickCase {
        int n, panelTop;
    };
    // Each extra entry raises the panel by half a row, 27 pixels: 248, then 221. Eight entries
    // would give 248 - 7 * 27 = 59, but the top stops at 90.
    for (const PickCase& c : {PickCase{1, 248}, PickCase{2, 221}, PickCase{8, 90}}) {
        const auto rects = GridKillGame::pickOptionRects(c.n);
        ASSERT_EQ(static_cast<int>(rects.size()), c.n);
        EXPECT_EQ(rects[0].y - 52, c.panelTop) << c.n;
        EXPECT_EQ(rects.back().y - rects[0].y, 54 * (c.n - 1));
    }
}

TEST_F(GridKillScreenTest, OverlappingHandCardsAreHitFromTheLastToTheFirst) {
    Game g = arranged();
    // The cards are given one at a time, and fourteen are enough to make the row overlap, which
    // the assertion on the rectangles confirms before the tap.
    for (int id = 0; id < 14; ++id) give(g, 0, {id});
    playPrompt(g);
    g.pending.kind = "discard";
    g.pending.count = 1;
    auto s = table(std::move(g));
    const auto rects = GridKillGame::handCardRects(14);
    ASSERT_LT(rects[6].x, rects[5].x + rects[5].w);
    s->onEvent(tapAt(rects[6].x + 1, 500));  // inside cards 5 and 6
    // The later card wins where two overlap, which is also why tapCard aims at a card's left edge.
    EXPECT_EQ(s->discardSelection(), std::vector<int>{s->game().players[0].hand[6].id});
}

TEST_F(GridKillScreenTest, ShaSelectsAndDeselectsTaoPlaysAtOnceOwnPanelIsOutOfRange) {
    const int sha = idOf("sha"), tao = idOf("tao");
    Game g = playing({sha, tao});
    // One point is missing, so the tao has something to heal and the rise from 3 to 4 shows that
    // it was played.
    g.players[0].hp = 3;
    auto s = table(std::move(g));
    tapCard(*s, sha);
    EXPECT_EQ(s->selectedCard(), sha);
    EXPECT_EQ(s->promptText(), ui::tr("ui.gridkill.prompt.target"));
    tapCard(*s, sha);
    EXPECT_EQ(s->selectedCard(), -1);
    EXPECT_EQ(s->promptText(), ui::tr("ui.gridkill.prompt.play"));

    tapCard(*s, sha);
    // The player's own panel is no valid target for the sha: the tap raises a toast, and the card
    // stays in the hand.
    s->onEvent(tapIn(GridKillGame::seatRect(0)));
    EXPECT_EQ(s->toastText(), ui::tr("ui.gridkill.toast.outOfRange"));
    EXPECT_EQ(handIndex(*s, sha), 0) << "nothing played";

    tapCard(*s, tao);
    EXPECT_EQ(s->game().players[0].hp, 4);
    EXPECT_EQ(handIndex(*s, tao), -1);
    // Playing the tao also leaves no card selected, so a later tap on a seat does not act on an
    // old choice.
    EXPECT_EQ(s->selectedCard(), -1);
    // Selecting, deselecting and the refused target make no "move" sound. Just the played tao
    // does.
    EXPECT_EQ(count("move"), 1);
}

TEST_F(GridKillScreenTest, BackDeselectsThenGivesUp) {
    const int sha = idOf("sha");
    auto s = table(playing({sha}));
    tapCard(*s, sha);
    ASSERT_EQ(s->selectedCard(), sha);
    s->onEvent(key(input::Back));
    // The first Back is used up by the selection, so it takes a second one to leave the battle,
    // and that counts as not won.
    EXPECT_EQ(s->selectedCard(), -1);
    EXPECT_FALSE(s->done());
    s->onEvent(key(input::Back));
    EXPECT_TRUE(s->done());
    EXPECT_FALSE(s->won());
}

TEST_F(GridKillScreenTest, GuoheOpensThePickDialogOnlyWithAChoice) {
    const std::vector<int> guohe = idsOf("guohe");
    Game g = playing({guohe[0], guohe[1]});
    give(g, 1, {idOf("shan")});                        // seat 1: one hand card only
    give(g, 2, {idOf("shan", 3, 3)});                  // seat 2: a hand card and a judge card
    addJudge(g, 2, idOf("le"));
    auto s = table(std::move(g));

    tapCard(*s, guohe[0]);
    s->onEvent(tapIn(GridKillGame::seatRect(1)));
    EXPECT_FALSE(s->pickOpen());
    // Either result proves the card was played: its effect has already emptied the hand, or it is
    // still queued as an operation.
    EXPECT_TRUE(s->game().players[1].hand.empty() || !s->game().ops.empty()) << "played at once";
    EXPECT_EQ(handIndex(*s, guohe[0]), -1);

    // Resolve nothing: put the prompt back for the next card.
    playPrompt(s->game());
    tapCard(*s, guohe[1]);
    s->onEvent(tapIn(GridKillGame::seatRect(2)));
    ASSERT_TRUE(s->pickOpen());
    EXPECT_EQ(s->pickOptions().size(), 2u);
    EXPECT_EQ(s->pickTarget(), 2);
    s->onEvent(key(input::Back));
    EXPECT_TRUE(s->pickOpen()) << "Back does not close the dialog";
    // Back does clear the selected card although the dialog stays. The card therefore has to be
    // tapped again after the dialog is closed, before the seat can be chosen a second time.
    EXPECT_EQ(s->selectedCard(), -1);
    s->onEvent(tapAt(100, 700));
    ASSERT_FALSE(s->pickOpen());
    tapCard(*s, guohe[1]);
    s->onEvent(tapIn(GridKillGame::seatRect(2)));
    ASSERT_TRUE(s->pickOpen());
    s->onEvent(tapAt(100, 700));  // beside the entries
    EXPECT_FALSE(s->pickOpen());
    // Closing the dialog by a tap cancels only the pick: the card stays selected and in the hand,
    // so another target can be chosen.
    EXPECT_EQ(s->selectedCard(), guohe[1]);
    EXPECT_GE(handIndex(*s, guohe[1]), 0);
}

TEST_F(GridKillScreenTest, ABadgeCyclesTheMarkBackToEmpty) {
    auto s = table(playing({}));
    // The last entry is the empty mark, so the fourth tap brings the badge back to where it
    // started.
    const std::vector<std::string> cycle{"rebel", "loyal", "spy", ""};
    for (const std::string& mark : cycle) {
        s->onEvent(tapIn(GridKillGame::badgeRect(3)));
        EXPECT_EQ(s->game().marks[3], mark);
    }
    EXPECT_EQ(count("select"), 4);
}

TEST_F(GridKillScreenTest, ZhangbaModeSurvivesIntoTheDiscardPromptAndBackLeavesIt) {
    Game g = playing({});
    equip(g, 0, idOf("zhangba"));
    const std::vector<int> sha = idsOf("sha");
    // Eight cards are more than the player may keep, so a discard prompt is sure to follow the
    // play phase.
    for (int i = 0; i < 8; ++i) give(g, 0, {sha[static_cast<std::size_t>(i)]});
    auto s = table(std::move(g));
    s->onEvent(tapIn(kButtonC));
    ASSERT_TRUE(s->zhangbaMode());
    EXPECT_EQ(s->promptText(), ui::trFormat("ui.gridkill.prompt.zbSelect", "0"));
    s->onEvent(tapIn(kButtonA));  // end the play phase, still in the mode
    EXPECT_TRUE(s->zhangbaMode());
    // Each pass moves the clock by 90 ms, exactly one step. The cap of 20 keeps the test from
    // hanging if the prompt never comes, and the assertion below then reports it.
    for (int i = 0; i < 20 && !(s->humanMustAnswer() && s->game().pending.kind == "discard"); ++i)
        s->update(now += 90);
    ASSERT_EQ(s->game().pending.kind, "discard");
    EXPECT_TRUE(s->zhangbaMode());
    // While the spear's mode is on, a tap feeds the spear's selection even in a discard prompt.
    // After Back, the same tap on the same card goes to the discard selection.
    tapCard(*s, sha[0]);
    EXPECT_EQ(s->zhangbaSelection(), std::vector<int>{sha[0]});
    EXPECT_TRUE(s->discardSelection().empty());
    s->onEvent(key(input::Back));
    EXPECT_FALSE(s->zhangbaMode());
    EXPECT_TRUE(s->zhangbaSelection().empty());
    tapCard(*s, sha[0]);
    EXPECT_EQ(s->discardSelection(), std::vector<int>{sha[0]});
    s->onEvent(tapIn(kButtonC));  // one of three: refused, the choice kept
    EXPECT_EQ(s->toastText(), ui::tr("ui.gridkill.toast.illegal"));
    EXPECT_EQ(s->discardSelection(), std::vector<int>{sha[0]});
}

TEST_F(GridKillScreenTest, ZhangbaAttackTakesTwoCardsAndATarget) {
    Game g = playing({});
    equip(g, 0, idOf("zhangba"));
    // None of the three is a sha, so the attack can come from the spear alone.
    const int a = idOf("shan"), b = idOf("tao"), c = idOf("wuxie");
    give(g, 0, {a, b, c});
    auto s = table(std::move(g));
    s->onEvent(tapIn(kButtonC));
    tapCard(*s, a);
    tapCard(*s, b);
    tapCard(*s, c);  // a third card is refused
    EXPECT_EQ(s->zhangbaSelection(), (std::vector<int>{a, b}));
    EXPECT_EQ(s->toastText(), ui::tr("ui.gridkill.toast.illegal"));
    s->onEvent(tapIn(GridKillGame::seatRect(1)));
    EXPECT_FALSE(s->zhangbaMode());
    // Three cards less the two spent leave one, and the attack counts as the turn's sha.
    EXPECT_EQ(s->game().players[0].hand.size(), 1u);
    EXPECT_EQ(s->game().players[0].shaUsed, 1);
}

TEST_F(GridKillScreenTest, ConfirmEndsThePlayPhaseButNotAShanPrompt) {
    const int sha = idOf("sha");
    auto s = table(playing({sha, idOf("shan")}));
    tapCard(*s, sha);
    // The selected sha does not change what Confirm does: the play phase ends and the card is not
    // played.
    s->onEvent(key(input::Confirm));
    EXPECT_EQ(s->game().phase, "discard");
    // The phase changes at once, but the discard prompt is not open yet. It takes later updates to
    // raise it.
    EXPECT_FALSE(s->game().hasPending);

    Game g = playing({idOf("shan")});
    // Only the kind is changed, so the rest of the prompt is as for the play phase.
    g.pending.kind = "shan";
    auto t = table(std::move(g));
    const std::string before = describe(t->game());
    t->onEvent(key(input::Confirm));
    // An unchanged description shows that Confirm neither answers nor declines here. Declining
    // needs the button.
    EXPECT_EQ(describe(t->game()), before);
    t->onEvent(tapIn(kButtonB));  // declines
    EXPECT_FALSE(t->game().hasPending);
}

// Space and Enter are the prompt's OK, as the key line says: in the discard
// phase they discard the chosen cards (a wrong count is refused with the
// toast, the choice kept). The side panel's key line says what Space, Enter
// and Esc do now: with cards chosen for a discard Esc gives up, it does not
// deselect.
TEST_F(GridKillScreenTest, SpaceAndEnterDiscardTheChosenCardsAndTheKeyLineSaysWhatEscDoes) {
    // The line is searched for translated phrases, so the language is fixed for the whole test.
    const testutil::ScopedLanguage en("en");
    for (const int kind : {input::Confirm, input::Enter}) {
        SCOPED_TRACE(kind);
        const std::vector<int> sha = idsOf("sha");
        Game g = playing({sha[0], sha[1], sha[2]});
        g.pending.kind = "discard";
        g.pending.count = 2;
        auto s = table(std::move(g));
        tapCard(*s, sha[0]);
        ASSERT_EQ(s->discardSelection(), std::vector<int>{sha[0]});
        const std::string line = s->sideKeysLine();
        EXPECT_NE(line.find(ui::translate("ui.gridkill.key.discard")), std::string::npos) << line;
        EXPECT_NE(line.find(ui::translate("ui.gridkill.key.giveUp")), std::string::npos) << line;
        EXPECT_EQ(line.find(ui::translate("ui.gridkill.key.deselect")), std::string::npos) << line;
        // The refusal keeps the first card chosen, so adding one more completes the choice without
        // starting again.
        s->onEvent(key(kind));  // one of two: refused
        EXPECT_EQ(s->toastText(), ui::tr("ui.gridkill.toast.illegal"));
        EXPECT_EQ(s->discardSelection(), std::vector<int>{sha[0]});
        tapCard(*s, sha[1]);
        s->onEvent(key(kind));
        EXPECT_TRUE(s->discardSelection().empty());
        // Three cards less two leave the one that was never chosen, which shows that the chosen
        // cards went and not just the right number.
        ASSERT_EQ(s->game().players[0].hand.size(), 1u);
        EXPECT_EQ(s->game().players[0].hand[0].id, sha[2]);
        EXPECT_FALSE(s->done());
    }
    // With a card selected in the play phase, Esc deselects and the line says so.
    const int sha = idOf("sha");
    // A fresh table is used because the loop's screens are in the discard phase, where the key
    // line offers other actions.
    auto s = table(playing({sha, idOf("shan")}));
    tapCard(*s, sha);
    EXPECT_NE(s->sideKeysLine().find(ui::translate("ui.gridkill.key.deselect")), std::string::npos);
    EXPECT_NE(s->sideKeysLine().find(ui::translate("ui.gridkill.key.endPlay")), std::string::npos);
}

}  // namespace gridkill::screen_test
