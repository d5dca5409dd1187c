// The JunQi screen: start-up refusals, the set-up taps and messages, the
// start from a set-up, the flip game's mode buttons, the player's taps with
// the computer's instant reply, and leaving.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/board/junqi/junqi_screen.h"
#include "app/text_cache.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/scoped_language.h"

namespace junqi_screen_test {

using testutil::ev;
using Fixture = testutil::CardScreenFixture<ui::JunQiGame>;

int cx(int col) { return 74 + 100 * col; }
int cy(int row) { return row <= 5 ? 120 + 49 * row : 148 + 49 * row; }
void tapCell(ui::JunQiGame& s, int row, int col) { s.onEvent(ev(input::Tap, cx(col), cy(row))); }
// The palette card of the i-th kind of the kind order.
void tapPalette(ui::JunQiGame& s, int i) { s.onEvent(ev(input::Tap, 562 + 172 * (i % 4) + 20, 228 + 122 * (i / 4) + 20)); }
int paletteIndex(int kind) {
    for (int i = 0; i < 12; ++i)
        if (junqi::kindOrder()[static_cast<std::size_t>(i)] == kind) return i;
    return -1;
}

TEST(JunQiScreen, InitRefusesNarrowWindows) {
    Fixture f(5, true);
    ui::JunQiGame s(f.context(1239, 720));
    std::string error;
    EXPECT_FALSE(s.init(&error));
    EXPECT_NE(error.find("1240"), std::string::npos) << error;  // names the width it needs
    auto ok = f.started();
    EXPECT_EQ(ok->debugState(), "mode=0 phase=0 turn=1 over=0 winner=0 moves=0");
}

TEST(JunQiScreen, SetupTapsAndMessages) {
    Fixture f(5, true);
    auto s = f.started();
    // An empty camp with nothing selected still explains itself.
    tapCell(*s, 7, 1);
    EXPECT_EQ(s->message(), ui::trString("ui.junqi.setup.err.camp"));
    // The flag outside a headquarters, a bomb on the front row.
    tapPalette(*s, paletteIndex(junqi::kFlag));
    EXPECT_EQ(s->paletteKind(), junqi::kFlag);
    tapCell(*s, 11, 2);
    EXPECT_EQ(s->message(), ui::trString("ui.junqi.setup.err.flag_hq"));
    tapCell(*s, 11, 1);
    EXPECT_EQ(s->placedCount(), 1);
    EXPECT_EQ(s->paletteKind(), 0);  // none left
    EXPECT_EQ(s->remainingToPlace(junqi::kFlag), 0);
    tapPalette(*s, paletteIndex(junqi::kFlag));
    EXPECT_EQ(s->paletteKind(), 0);  // used up: not selectable
    tapPalette(*s, paletteIndex(junqi::kBomb));
    tapCell(*s, 6, 0);
    EXPECT_EQ(s->message(), ui::trString("ui.junqi.setup.err.front"));
    // Lifting a piece while a kind is selected keeps the selection.
    tapCell(*s, 11, 1);
    EXPECT_EQ(s->placedCount(), 0);
    EXPECT_EQ(s->paletteKind(), junqi::kBomb);
    // Start with too few pieces.
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->phase(), 0);
    EXPECT_EQ(s->message(), ui::trString("ui.junqi.setup.err.count"));
    // A random layout starts; the computer's half takes its 65 draws.
    s->onEvent(ev(input::Tap, 600, 620));
    EXPECT_EQ(s->placedCount(), 25);
    const std::uint64_t before = s->rng()->count();
    s->onEvent(ev(input::Confirm));
    EXPECT_EQ(s->phase(), 1);
    EXPECT_EQ(s->message(), "") << "the set-up's complaint left with the set-up";
    EXPECT_EQ(s->rng()->count(), before + 65);
    EXPECT_EQ(s->state().pieces.size(), 50u);
}

TEST(JunQiScreen, PlayerMoveGetsAnInstantReply) {
    Fixture f(7, true);
    auto s = f.started();
    s->onEvent(ev(input::Tap, 600, 620));
    s->onEvent(ev(input::Confirm));
    ASSERT_EQ(s->phase(), 1);
    // A tap on an enemy piece without a selection does nothing.
    tapCell(*s, 0, 0);
    EXPECT_EQ(s->selRow(), -1);
    EXPECT_TRUE(f.sounds.empty());
    // Find a movable piece of the player's and one of its targets.
    const junqi::State& st = s->state();
    int from = -1;
    for (int i = 0; i < static_cast<int>(st.pieces.size()) && from < 0; ++i)
        if (st.pieces[static_cast<std::size_t>(i)].side == 1 && !junqi::legalMoves(st, i).empty()) from = i;
    ASSERT_GE(from, 0);
    const auto& piece = st.pieces[static_cast<std::size_t>(from)];
    const junqi::CellPos to = junqi::legalMoves(st, from).front();
    tapCell(*s, piece.row, piece.col);
    EXPECT_EQ(s->selRow(), piece.row);
    tapCell(*s, to.first, to.second);
    EXPECT_EQ(s->state().turn, 1);  // the computer has answered already
    EXPECT_EQ(s->state().moveCount, 2);
    ASSERT_FALSE(f.sounds.empty());
    EXPECT_TRUE(f.sounds.front() == "move" || f.sounds.front() == "capture");
    // An illegal target drops the selection with a sound.
    int own = -1;
    for (int i = 0; i < static_cast<int>(st.pieces.size()) && own < 0; ++i) {
        const auto& p = st.pieces[static_cast<std::size_t>(i)];
        if (p.side == 1 && !p.dead && !junqi::legalMoves(st, i).empty()) own = i;
    }
    ASSERT_GE(own, 0);
    const auto& mover = st.pieces[static_cast<std::size_t>(own)];
    tapCell(*s, mover.row, mover.col);
    tapCell(*s, mover.row, mover.col);  // the selected cell itself
    EXPECT_EQ(s->selRow(), -1);
    EXPECT_EQ(f.sounds.back(), "illegal");
    // Back drops a selection first, then leaves.
    tapCell(*s, mover.row, mover.col);
    s->onEvent(ev(input::Back));
    EXPECT_FALSE(s->done());
    s->onEvent(ev(input::Back));
    EXPECT_TRUE(s->done());
}

TEST(JunQiScreen, FlipVariantShowsOnlyItsButton) {
    Fixture f(9, true);
    ui::MiniGameContext c = f.context();
    c.campaign = true;
    c.variant = "flip";
    auto s = f.started(c);
    EXPECT_EQ(s->phase(), 1);
    EXPECT_TRUE(s->state().flipMode);
    EXPECT_EQ(s->rng()->count(), 97u);
    s->onEvent(ev(input::Tap, 40, 40));  // the hidden-piece button is not there
    EXPECT_TRUE(s->state().flipMode);
    // The first flip decides the sides; the computer acts at once.
    const int p = s->state().pieceAt(11, 0) >= 0 ? 11 : 10;
    tapCell(*s, p, 0);
    EXPECT_TRUE(s->state().sidesAssigned);
    EXPECT_EQ(s->state().turn, 1);
    EXPECT_EQ(s->state().moveCount, 2);
    EXPECT_EQ(f.sounds.front(), "select");
}

// In the flip game every station holds a face-down piece from the start: the
// keyboard cursor is drawn over it, and follows the arrows.
TEST(JunQiScreen, TheCursorShowsOnOccupiedCells) {
    Fixture f(9, true);
    ui::MiniGameContext c = f.context();
    c.variant = "flip";
    auto s = f.started(c);
    const auto cursorAt = [&](int row, int col) {
        s->render(f.canvas.renderer, f.text, 1280, 720);
        const int left = 27 + 100 * col, top = row <= 5 ? 99 + 49 * row : 127 + 49 * row;
        return (f.canvas.pixel(left + 1, top + 20) & 0xffffff) == 0x2896ff;
    };
    ASSERT_GE(s->state().pieceAt(10, 2), 0);
    EXPECT_TRUE(cursorAt(10, 2));
    s->onEvent(ev(input::Move, 0, 0, 1, 0));
    ASSERT_GE(s->state().pieceAt(10, 3), 0);
    EXPECT_TRUE(cursorAt(10, 3));
    EXPECT_FALSE(cursorAt(10, 2));
}

TEST(JunQiScreen, ComputerTakingTheFlagLosesOnce) {
    Fixture f(3, true);
    auto s = f.started();
    s->onEvent(ev(input::Tap, 600, 620));
    s->onEvent(ev(input::Confirm));
    // A bare position: the computer's army next to the player's flag.
    junqi::State st;
    st.place(st.addPiece(junqi::kFlag, 1), 11, 1);
    const int mover = st.addPiece(junqi::kEngineer, 1);
    st.place(mover, 9, 0);
    st.place(st.addPiece(junqi::kArmy, 2), 10, 1);
    st.place(st.addPiece(junqi::kFlag, 2), 0, 1);
    st.pieces[0].knownTo2 = true;
    s->stateForTests() = st;
    tapCell(*s, 9, 0);
    tapCell(*s, 8, 0);
    EXPECT_TRUE(s->state().over);
    EXPECT_EQ(s->state().winner, 2);
    EXPECT_EQ(s->phase(), 2);
    EXPECT_FALSE(s->won());
    EXPECT_EQ(std::count(f.sounds.begin(), f.sounds.end(), "lose"), 1);
    // The result panel's texts fit it in every language, and it lists its keys.
    std::vector<std::string> misfits;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) { misfits.push_back(m.text); });
    for (const char* language : {"zh", "zh_tw", "en", "ja"}) {
        testutil::ScopedLanguage scoped(language);
        s->render(f.canvas.renderer, f.text, 1280, 720);
    }
    ui::setTextMisfitSink({});
    EXPECT_TRUE(misfits.empty()) << misfits.front();
    // The side panel's heading reads "You lose" in the loss red (0xff7a8ad9:
    // more red than green), not in the "your move" green; the result dialog
    // dims it, which keeps the balance of its channels.
    int red = 0, green = 0;
    for (int y = 158; y < 186; ++y)
        for (int x = 562; x < 760; ++x) {
            const Uint32 p = f.canvas.pixel(x, y);
            const int r = static_cast<int>((p >> 16) & 0xff), g = static_cast<int>((p >> 8) & 0xff);
            if (r + g > red + green) red = r, green = g;
        }
    EXPECT_GT(red, green);
    EXPECT_EQ(s->keyTable()->hint(ui::InputDevice::Keyboard),
              ui::trFormat("ui.key.tpl.item", ui::lookupText("ui.key.kb.confirm") + "/" + ui::lookupText("ui.key.kb.enter"),
                           ui::translate("ui.junqi.result.again")) +
                  ui::lookupText("ui.key.separator") +
                  ui::trFormat("ui.key.tpl.item", ui::lookupText("ui.key.kb.back"), ui::translate("ui.junqi.result.back")) +
                  ui::lookupText("ui.key.separator") +
                  ui::trFormat("ui.key.tpl.item", ui::lookupText("ui.key.kb.help"), ui::translate("ui.common.action.rules")));
    // Again restarts into the set-up.
    s->onEvent(ev(input::Tap, 480, 440));
    EXPECT_EQ(s->phase(), 0);
}

// The side panel's key hint shares its corner with the restart button: when
// it takes two lines, they break between its items, never inside a key's
// name or its action ("Move cursor", "移動游標"), in every language and in
// both games.
TEST(JunQiScreen, TheSidePanelHintBreaksOnlyBetweenItems) {
    for (const char* language : {"zh", "zh_tw", "en", "ja"}) {
        testutil::ScopedLanguage scoped(language);
        for (const bool flip : {false, true}) {
            SCOPED_TRACE(std::string(language) + (flip ? " flip" : " hidden"));
            Fixture f(5, true);
            auto s = f.started();
            if (flip) {
                s->onEvent(ev(input::Tap, 195, 44));
            } else {
                s->randomSetup();
                ASSERT_TRUE(s->startFromSetup());
            }
            ASSERT_EQ(s->phase(), 1);
            const std::string hint = s->keyTable()->hint(ui::InputDevice::Keyboard);
            const ui::FittedText fit = ui::fitHintToRect(f.text, hint, 372, 56, 16, 11);
            EXPECT_FALSE(fit.cut);
            EXPECT_LE(static_cast<int>(fit.lines.size()) * fit.lineStep, 56);
            std::string joined;
            for (const std::string& line : fit.lines) {
                int w = 0, h = 0;
                f.text.measureText(line, fit.size, w, h);
                EXPECT_LE(w, 370) << line;
                joined += (joined.empty() ? "" : ui::lookupText("ui.key.separator")) + line;
            }
            EXPECT_EQ(joined, hint);
        }
    }
}

}  // namespace junqi_screen_test
