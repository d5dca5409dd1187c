// The result panels of the solitaires, the trick games, the poker tables,
// Bluff and bridge, in zh, zh_tw, en and ja: each panel is reached through
// its screen's own hooks and drawn, and every text on it must stay in its box
// and on the canvas, uncut, in glyphs the font has. (The lab's run over every
// game seldom reaches these panels.)
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/text_cache.h"
#include "games/cards/bridge/bridge_screen.h"
#include "games/cards/card_table.h"
#include "games/cards/poker/bluff_screen.h"
#include "games/cards/poker/showhand_screen.h"
#include "games/cards/poker/texas_screen.h"
#include "games/cards/solitaire/freecell_screen.h"
#include "games/cards/trick/hearts_screen.h"
#include "games/cards/trick/zhugong_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/scoped_language.h"
#include "support/temp_env.h"

namespace cards::result_panels_test {

using testutil::ScopedEnv;

// Every panel is drawn once for each code here, so a code added to the list is checked by all the
// tests at once.
const char* const kLanguages[] = {"zh", "zh_tw", "en", "ja"};

// Collects what the fit check reports while drawing, by language.
struct Misfits {
    // Reports pile up over all the panels and languages of one test, so a single check at its end
    // covers every draw before it.
    std::vector<std::string> found;
    std::string language;
    // The sink holds this object's address, so the object must stay where it was built while the
    // sink is installed. The destructor puts an empty sink back, so that no later draw calls into
    // a dead object.
    Misfits() {
        ui::setTextMisfitSink([this](const ui::TextMisfit& m) {
            // A report reads like [en] kind "text" box(10,20 100x30) 120x30: the box's corner and
            // size first, then the misfit's own w and h.
            std::ostringstream out;
            out << "[" << language << "] " << ui::textMisfitKindName(m.kind) << " \"" << m.text << "\" box("
                << m.box.x << "," << m.box.y << " " << m.box.w << "x" << m.box.h << ") " << m.w << "x" << m.h;
            found.push_back(out.str());
        });
    }
    ~Misfits() { ui::setTextMisfitSink({}); }
    // Draws once in every language.
    template <class Draw>
    void inEveryLanguage(const Draw& draw) {
        for (const char* code : kLanguages) {
            // Set before drawing, because the sink runs during draw() and labels its reports with
            // this value.
            language = code;
            const testutil::ScopedLanguage scoped(code);
            draw();
        }
    }
    // Gives an empty string when nothing was reported. The tests compare it with "", so a failure
    // prints the whole list of misfits.
    std::string report() const {
        std::string all;
        for (const std::string& f : found) all += "  " + f + "\n";
        return all;
    }
};

template <class Screen>
void draw(testutil::CardScreenFixture<Screen>& f, Screen& s) {
    // The canvas is shared by successive draws, so it is wiped to opaque black first and nothing
    // of the last language's panel stays under the next.
    SDL_SetRenderDrawColor(f.canvas.renderer, 0, 0, 0, 255);
    SDL_RenderClear(f.canvas.renderer);
    s.render(f.canvas.renderer, f.text, 1280, 720);
}

class CardResultPanels : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no panel is drawn without a card
    // table.
    void SetUp() override {
        std::string error;
        ASSERT_NE(cards::tryCardTable(error), nullptr) << error;
    }
    Misfits misfits;
};

TEST_F(CardResultPanels, Solitaires) {
    testutil::CardScreenFixture<ui::FreeCellScreen> f(5, true);
    ui::KeyTable keys;
    // The two callbacks are empty because the rows are only drawn here, never pressed.
    ui::addSolitaireResultRows(keys, [] {}, [] {}, "ui.fishing.status.ended");
    const char* const statuses[] = {"ui.freecell.status.all_collected", "ui.klondike.status.foundations_full",
                                    "ui.spider.status.completed", "ui.pyramid.rule.clear_all"};
    misfits.inEveryLanguage([&] {
        // One move and 1234 moves try a one-digit and a four-digit count. With four statuses that
        // makes eight panels per language, 32 in all.
        for (const char* status : statuses)
            for (int moves : {1, 1234}) ui::drawSolitaireResult(f.canvas.renderer, f.text, 1280, 720, status,
                                                                 "ui.fishing.status.ended", moves, keys);
        // The text is built inside the lambda so that trFormat and lookupText run under the
        // language being drawn. Built outside, one language's text would be drawn four times.
        ui::drawSolitaireResultText(f.canvas.renderer, f.text, 1280, 720,
                                    ui::trFormat("ui.pyramid.tpl.cards_all_cleared",
                                                 ui::lookupText("ui.pyramid.title_with_space"), std::string("30")),
                                    "ui.fishing.status.end", 87, keys);
    });
    EXPECT_EQ(misfits.report(), "");
}

TEST_F(CardResultPanels, TrickGames) {
    const auto playOut = [](auto& f, auto& s) {
        // Time moves only by these steps of 20, so a match needs no real waiting. The limit of
        // 300000 ticks, 6000000 on the clock, keeps a match that never ends from hanging the run.
        for (int i = 0; i < 300000 && !s.matchOver(); ++i) {
            f.now += 20;
            s.tick();
        }
        ASSERT_TRUE(s.matchOver());
    };
    {
        const ScopedEnv autoplay("OV_HEARTS_AUTOPLAY", std::string("1"));
        testutil::ClockedScreenFixture<ui::HeartsScreen> f;
        auto s = f.clocked();
        playOut(f, *s);
        misfits.inEveryLanguage([&] { draw(f, *s); });
    }
    {
        const ScopedEnv autoplay("OV_ZG_AUTOPLAY", std::string("1"));
        testutil::ClockedScreenFixture<ui::ZhuGongScreen> f;
        ui::MiniGameContext ctx = f.context();
        ctx.target = 250;  // the target line in the title band too
        auto s = f.started(ctx);
        // The lambda reads f.now by reference, so each step in playOut reaches the screen at once.
        // f is declared before s and so outlives it.
        s->setClockForTests([&f] { return f.now; });
        playOut(f, *s);
        misfits.inEveryLanguage([&] { draw(f, *s); });
    }
    EXPECT_EQ(misfits.report(), "");
}

TEST_F(CardResultPanels, PokerTables) {
    const ScopedEnv quiet[] = {{"OV_SH_AUTO", std::nullopt},     {"OV_SH_AUTONEXT", std::nullopt},
                               {"OV_SH_CARRY", std::nullopt},    {"OV_TEXAS_AUTO", std::nullopt},
                               {"OV_TEXAS_AUTONEXT", std::nullopt}, {"OV_TEXAS_CARRY", std::nullopt}};
    // The hand won by the player, lost to a seat, and the match won or lost.
    for (int stack : {1200, 2500, 0}) {
        // Three stacks by two winners give six end states for each table. They are written
        // straight into the hand, without playing it.
        for (int winner : {0, 1}) {
            {
                testutil::CardScreenFixture<ui::ShowHandScreen> f(7, true);
                auto s = f.started();
                showhand::Table& h = s->handForTests();
                h.stacks[0] = stack;
                h.over = h.showdown = true;
                h.winner = winner;
                h.lastPot = 1234;
                // The hand was changed behind the screen's back, so an update with a late time
                // lets the screen take it in. The assertion then proves the result is up before
                // anything is drawn.
                s->update(9000);
                ASSERT_TRUE(s->resultShown());
                misfits.inEveryLanguage([&] { draw(f, *s); });
            }
            {
                testutil::CardScreenFixture<ui::TexasScreen> f(7, true);
                auto s = f.started();
                texas::Table& h = s->handForTests();
                h.stacks[0] = stack;
                h.over = h.showdown = true;
                h.winner = winner;
                // Winner, winners, payouts and total are set to tell one story: with winner 1, the
                // list is {1, -1, -1, -1}, seat 1 is paid 1234 and the other payouts are zero.
                h.winners = {winner, -1, -1, -1};
                h.payouts = {};
                h.payouts[static_cast<size_t>(winner)] = 1234;
                h.wonTotal = 1234;
                s->update(9000);
                ASSERT_TRUE(s->resultShown());
                misfits.inEveryLanguage([&] { draw(f, *s); });
            }
        }
    }
    EXPECT_EQ(misfits.report(), "");
}

TEST_F(CardResultPanels, Bluff) {
    for (int winner : {0, 1, 2}) {
        testutil::ClockedScreenFixture<ui::BluffScreen> f;
        auto s = f.clocked();
        bluff::Game& g = s->gameForTests();
        // Here the state is set and drawn with no update or tick between.
        g.over = true;
        g.winner = winner;
        g.roundNumber = 23;
        misfits.inEveryLanguage([&] { draw(f, *s); });
    }
    EXPECT_EQ(misfits.report(), "");
}

TEST_F(CardResultPanels, Bridge) {
    // Boards played out with the computer calling and playing for everyone,
    // South's own turns included; a passed-out board among them.
    const ScopedEnv quiet[] = {{"OV_BRIDGE_AUTOPLAY", std::nullopt}, {"OV_BRIDGE_TURBO_STEPS", std::nullopt}};
    testutil::ClockedScreenFixture<ui::BridgeScreen> f;
    auto s = f.clocked();
    s->setSwitchesForTests(true, -1);
    int boards = 0, passedOut = 0;
    // Stops once six boards are done and one of them was passed out. If the third board is passed
    // out, it ends after six; if the first is the eleventh, after eleven. The caps of 40 boards
    // and 4000000 steps bound an unlucky run.
    for (int i = 0; i < 4000000 && (boards < 6 || passedOut == 0) && boards < 40; ++i) {
        if (s->resultShown()) {
            ++boards;
            // A negative declarer marks a passed-out board, and the comparison adds 1 or 0.
            passedOut += s->lastResult().declarer < 0;
            misfits.inEveryLanguage([&] { draw(f, *s); });
            // Leaves the result before the next pass, which would otherwise count the same board
            // again.
            s->nextDeal();
            continue;
        }
        const bridge::Deal& d = *s->deal();
        if (s->humanPlays()) {
            const int seat = d.toPlay;
            const int card = bridge::aiChooseCard(d, seat);
            const auto& hand = d.hands[static_cast<size_t>(seat)];
            // humanPlay takes the card's position in the hand, not the card: for a hand of 4, 17,
            // 30 and card 17 it gets 1.
            s->humanPlay(seat, static_cast<int>(std::find(hand.begin(), hand.end(), card) - hand.begin()));
            continue;
        }
        f.now += 16;
        s->update(f.now);
    }
    EXPECT_GE(boards, 6);
    EXPECT_GT(passedOut, 0) << "no passed-out board in " << boards;
    EXPECT_EQ(misfits.report(), "");
}

}  // namespace cards::result_panels_test
