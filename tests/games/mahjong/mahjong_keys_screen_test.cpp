// Each key the mahjong tables' hint names does what the hint says, for every
// rule set and variant, pressed in the states the lab's bot reaches, on the
// rules page and on a hand's result panel.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "games/mahjong/cs/mahjong_cs_screen.h"
#include "games/mahjong/db/mahjong_db_screen.h"
#include "games/mahjong/gb/mahjong_screen.h"
#include "games/mahjong/gd/mahjong_gd_screen.h"
#include "games/mahjong/gz/mahjong_gz_screen.h"
#include "games/mahjong/hk/mahjong_hk_screen.h"
#include "games/mahjong/jp/mahjong_jp_screen.h"
#include "games/mahjong/sc/mahjong_sc_screen.h"
#include "games/mahjong/sh/mahjong_sh_screen.h"
#include "games/mahjong/tw/mahjong_tw_screen.h"
#include "games/mahjong/wh/mahjong_wh_screen.h"
#include "support/input_events.h"
#include "support/key_press.h"
#include "support/temp_env.h"

namespace {

using keypress::changes;
using keypress::ends;
using keypress::turnsOn;

// The rule set a table screen plays (declared only, for decltype).
template <class E>
E engineOf(const ui::MahjongTableScreen<E>*);

// Pairs each key and hint wording with the effect it promises, so one key can have several entries
// and the wording on show picks the one that applies. The engine type is deduced from the screen's
// base class, which lets the optional wordings of a rule set be found at compile time.
template <class S>
keypress::KeyEffects<S> mahjongKeys() {
    using Engine = decltype(engineOf(static_cast<const S*>(nullptr)));
    keypress::KeyEffects<S> keys;
    // The screen's mode is added to the table's description because opening the choice between
    // several chows changes no tile; the mode is then the sign that the key worked.
    const auto table = [](const S& s) {
        return mahjong::describeTable(s.state()) + " over " + std::to_string(s.handOver()) + " mode " +
               std::to_string(s.mode());
    };
    // Counting seat 0's melds alone keeps a claim by another seat from passing as the effect of
    // the key.
    const auto meldCount = [](const S& s) { return std::to_string(s.state().melds[0].size()); };
    // Seat 0's hand, discards and flowers (a flower "played" is set aside and
    // replaced).
    const auto river = [](const S& s) {
        // The three sizes together cover both outcomes. A discard turns 14/3/0 into 13/4/0; a
        // flower set aside and replaced gives 14/3/1, where the hand's size alone would show no
        // change.
        return std::to_string(s.state().hands[0].size()) + "/" + std::to_string(s.state().rivers[0].size()) + "/" +
               std::to_string(s.state().flowers[0].size());
    };
    // The focus is negative while the hand has it and 0 or more while a button has it; the two
    // vertical entries below rest on that sign.
    const auto focus = [](const S& s) { return std::to_string(s.focus()); };
    // Play: the hand's selection and the buttons' focus.
    keys.on(ui::KeyInput(input::Move, ui::MoveAxis::Horizontal), "ui.mahjong.key.choose_tile",
            changes<S>("another tile chosen", [](const S& s) { return std::to_string(s.selected()); }))
        .on(input::Move, "ui.mahjong.key.choose_button", changes<S>("another button focused", focus))
        .on(ui::KeyInput(input::Move, ui::MoveAxis::Vertical), "ui.mahjong.key.to_buttons",
            turnsOn<S>("the buttons focused", [](const S& s) { return s.focus() >= 0; }))
        .on(ui::KeyInput(input::Move, ui::MoveAxis::Vertical), "ui.mahjong.key.to_hand",
            turnsOn<S>("the hand focused", [](const S& s) { return s.focus() < 0; }));
    // Space (or Enter, passing first) presses what the hint names.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        // Each wording is registered for both keys, so a table that answered just one of them
        // would fail.
        keys.on(kind, "ui.common.action.play", changes<S>("the chosen tile discarded", river))
            .on(kind, "ui.mahjong.action.peng", changes<S>("a pung melded", meldCount))
            .on(kind, "ui.mahjong.action.kan", changes<S>("a kong melded", meldCount))
            .on(kind, "ui.mahjong.key.chow", changes<S>("a chow melded, or its choice shown", table))
            .on(kind, "ui.mahjong.action.pass", changes<S>("the offer passed", table))
            .on(kind, "ui.mahjong.key.press", changes<S>("the focused button pressed", table));
        // These win wordings are shared between rule sets. Registering one that a table never
        // shows is harmless here, as the entries describe what a wording means when it appears.
        for (const char* win : {"ui.mahjong.action.hu", "ui.mahjong.action.tsumo_win", "ui.mahjong.action.rob_kan"})
            keys.on(kind, win, changes<S>("the hand won", table));
        // A rule set may name its own wording for a win. The requires test drops the branch for
        // engines without that member, so this one template compiles for all the screens.
        if constexpr (requires { Engine::kClaimWinKey; })
            keys.on(kind, Engine::kClaimWinKey, changes<S>("the hand won", table));
        if constexpr (requires { Engine::kSelfDrawWinKey; })
            keys.on(kind, Engine::kSelfDrawWinKey, changes<S>("the hand won", table));
        if constexpr (requires { Engine::regionKey(0); }) {
            // Asks for the wording of the first four kinds reserved for rule sets; a null answer
            // means that the kind has no words and needs no entry.
            for (int k = ui::MahjongHitRegion::FirstRuleSetKind; k < ui::MahjongHitRegion::FirstRuleSetKind + 4; ++k)
                if (const char* words = Engine::regionKey(k))
                    keys.on(kind, words, changes<S>("the rule set's button pressed", table));
        }
        // The result panel.
        keys.on(kind, "ui.fivetenk.action.next_round",
                turnsOn<S>("the next hand dealt", [](const S& s) { return !s.handOver(); }))
            .on(kind, "ui.common.action.again", turnsOn<S>("a new hand dealt", [](const S& s) { return !s.handOver(); }))
            .on(kind, "ui.fishing.status.ended", ends<S>());
    }
    // Back has two meanings, told apart by wording: exit here, close on the rules page below. The
    // switch between the result's buttons is seen through the keyboard hint, which changes with
    // the button in focus.
    keys.on(input::Help, "ui.common.action.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesOpen(); }))
        .on(input::Back, "ui.common.action.exit", ends<S>())
        .on(input::Move, "ui.mahjong.key.switch_button",
            changes<S>("the other button focused",
                       [](const S& s) { return s.keyTable()->hint(ui::InputDevice::Keyboard); }));
    // Help is in the list as well, so the key that opens the rules page also closes it.
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help})
        keys.on(kind, "ui.common.action.close",
                turnsOn<S>("the rules page closed", [](const S& s) { return !s.rulesOpen(); }));
    // Settles the hand directly, so the result panel is tested without waiting for the bot to play
    // a hand to its end.
    keys.state("a hand's result panel", [](S& s) { s.finishHand(); });
    return keys;
}

// The plain function pointer lets screens of different types share one table of cases, since each
// check<S> has the same signature.
struct Case {
    const char* id;
    void (*check)(const char* id);
};
// GoogleTest finds this function by the argument's type and prints the id when a case fails, in
// place of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.id; }

// Keys the footer leaves out: the result panel's focus set by direction (a
// decided match's lone exit too), a lone focused button's click, the title
// bar's restart over a settled hand and not over a decided match.
template <class S>
void checkUnhinted(const char* id) {
    using testutil::ev;
    const auto exitFocus = [](const S& s) { return std::to_string(s.exitFocus()); };
    const auto result = [](S& s) { s.finishHand(); };
    // Settles the hand and then presses Right, so the check that follows starts with the exit in
    // focus.
    const auto resultExit = [](S& s, keywalk::Replay& r) {
        s.finishHand();
        r.step(ev(input::Move, 0, 0, 1, 0), false);
    };
    // A press on the result panel (or on it with the exit already chosen)
    // and the focus it leaves.
    struct FocusRow {
        const char* label;
        bool onExit;
        input::Event press;
        const char* focus;
    };
    // Runs each row from the panel as it opens or with the exit already chosen. The focus reader
    // and both setups are passed in, so the decided match below can use the same code with its
    // own.
    const auto pressRows = [id](std::initializer_list<FocusRow> rows, const std::function<std::string(const S&)>& look,
                                const std::function<void(S&)>& onPanel,
                                const std::function<void(S&, keywalk::Replay&)>& onExit) {
        for (const FocusRow& row : rows) {
            // The effect names the exact focus expected and not merely a change, because some rows
            // press a direction that must leave the focus where it is.
            const auto effect = keypress::becomes<S>("the result's focus", look, row.focus);
            if (row.onExit)
                keypress::checkPress<S>(id, row.label, onExit, {row.press}, effect);
            else
                keypress::checkPress<S>(id, row.label, onPanel, {row.press}, effect);
        }
    };
    // Left and Up always mean the next hand, 0, and Right and Down the exit, 1. The rows that
    // repeat the present choice, such as Left on 0 or Right on 1, would fail if a direction simply
    // toggled the two.
    pressRows({
        {"result, next hand chosen, Left", false, ev(input::Move, 0, 0, -1, 0), "0"},
        {"result, next hand chosen, Up", false, ev(input::Move, 0, 0, 0, -1), "0"},
        {"result, next hand chosen, Down", false, ev(input::Move, 0, 0, 0, 1), "1"},
        {"result, exit chosen, Right", true, ev(input::Move, 0, 0, 1, 0), "1"},
        {"result, exit chosen, Left", true, ev(input::Move, 0, 0, -1, 0), "0"},
        {"result, exit chosen, Up", true, ev(input::Move, 0, 0, 0, -1), "0"},
              },
              exitFocus, result, resultExit);
    // Confirms that the focus is more than a highlight: after Left, Space must deal the next hand
    // and not leave through the exit chosen before.
    keypress::checkPress<S>(id, "result, exit chosen, Left then Space", resultExit,
                            {ev(input::Move, 0, 0, -1, 0), ev(input::Confirm)},
                            turnsOn<S>("the next hand dealt", [](const S& s) { return !s.handOver(); }));
    // Start leaves mid-hand and on the result panel; Tab opens the rules page.
    keypress::checkPress<S>(id, "in play, Start", [](S&) {}, {ev(input::Start)}, ends<S>());
    // Start leaves from the result panel too, even though the next hand is the button in focus
    // there.
    keypress::checkPress<S>(id, "result, Start", result, {ev(input::Start)}, ends<S>());
    keypress::checkPress<S>(id, "in play, Tab", [](S&) {}, {ev(input::Tab)},
                            turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesOpen(); }));
    // The title bar's restart deals the hand again over a settled hand too.
    const auto restart = [](const S& s) {
        // The flag and the hand count are read together: \"dealt 0\" means that play has begun
        // again and the settled hand does not stay counted as played.
        return std::string(s.handOver() ? "settled" : "dealt") + " " + std::to_string(s.session().handsPlayed);
    };
    const auto rect = [](S& s, keywalk::Replay& r) {
        s.finishHand();
        r.step(ev(input::Move, 0, 0, 1, 0), false);  // on the exit, which restart leaves alone
    };
    // The tap lands on the title bar while the exit is in focus, so it also shows that a tap there
    // does not trigger the focused button.
    keypress::checkPress<S>(id, "result, the restart button", rect, {ev(input::Tap, 1040, 20)},
                            keypress::becomes<S>("the same hand dealt again", restart, "dealt 0"));
    {
        // A decided match (a goal set, seat 0 below zero) shows its exit alone:
        // the direction still lights it (Right, Down) or not (Left, Up), Space
        // still leaves, and the title bar's restart deals nothing.
        const testutil::ScopedEnv goal("OV_MAHJONG_TARGET", std::string("100000"));
        // Joining both facts in one string makes a press fail if it moves the light correctly but
        // reopens the match, or the other way round.
        const auto decidedFocus = [](const S& s) {
            return std::string(s.sessionOver() ? "decided " : "open ") + std::to_string(s.exitFocus());
        };
        // The score has to be lowered before finishHand, which settles the hand with it; -1 is the
        // nearest score below zero.
        const auto decided = [](S& s) {
            s.mutableState().scores[0] = -1;
            s.finishHand();
        };
        // Captures the setup by value and then presses Right, so the lone exit starts out lit.
        const auto decidedExit = [decided](S& s, keywalk::Replay& r) {
            decided(s);
            r.step(ev(input::Move, 0, 0, 1, 0), false);
        };
        pressRows({
            {"decided, Right", false, ev(input::Move, 0, 0, 1, 0), "decided 1"},
            {"decided, Down", false, ev(input::Move, 0, 0, 0, 1), "decided 1"},
            {"decided, exit lit, Left", true, ev(input::Move, 0, 0, -1, 0), "decided 0"},
            {"decided, exit lit, Up", true, ev(input::Move, 0, 0, 0, -1), "decided 0"},
                  },
                  decidedFocus, decided, decidedExit);
        // Left puts the light out, yet Space still leaves, because the decided match has no other
        // button to press.
        keypress::checkPress<S>(id, "decided, exit lit, Left then Space", decidedExit,
                                {ev(input::Move, 0, 0, -1, 0), ev(input::Confirm)}, ends<S>());
        // The opposite of the restart over an ordinary result: the combined text must stay as it
        // was, so no hand is dealt and the count does not move.
        keypress::checkPress<S>(id, "decided, the restart button", decidedExit, {ev(input::Tap, 1040, 20)},
                                keypress::keeps<S>("the decided match left settled", restart));
    }
    // One button besides the discard: it keeps the focus and Left/Right click.
    const auto oneButton = [](S& s, keywalk::Replay& r) {
        // True when seat 0 may really act. The animation must be over, the hand unsettled both on
        // the screen and in the state, and the turn seat 0's own; a prompt changed earlier would
        // belong to another moment of the hand.
        const auto own = [&s] {
            return s.screenPhase() == mahjong::kCyclePhasePlay && !s.handOver() && !s.state().handOver &&
                   s.state().phase == mahjong::kPhaseAct && s.state().currentSeat == 0;
        };
        // Plays frames until that turn comes, with a limit so that a table which never gives seat
        // 0 a turn cannot hang the test.
        for (int i = 0; i < 3000 && !r.done() && !own(); ++i) r.game().frame(false);
        // Shapes the prompt by hand: a self-drawn win is offered and the kongs are removed, which
        // leaves one button besides the discard. Up then moves the focus from the hand to it.
        s.mutableState().prompt.canSelfDraw = true;
        s.mutableState().prompt.kongOptions.clear();
        r.step(ev(input::Move, 0, 0, 0, -1), false);
    };
    // With one button the focus has nowhere to go, so the click sound is the only sign that the
    // key was taken. Both directions are tried.
    for (const int dx : {-1, 1}) {
        keypress::checkPress<S>(id, dx < 0 ? "one button focused, Left" : "one button focused, Right", oneButton,
                                {ev(input::Move, 0, 0, dx, 0)}, keypress::plays<S>("cardClick"));
    }
}

// Joins the hinted and the unhinted checks for one screen type. The id is handed on to both,
// because it names the variant to open when several share a screen.
template <class S>
void check(const char* id) {
    keypress::checkKeys(id, mahjongKeys<S>());
    checkUnhinted<S>(id);
}

// Pairs each game id with its screen. Variants such as mahjong_sh_qm and mahjong_sc_river use the
// same type as their base game and differ by id alone. A new table or variant is covered once it
// has a row here.
const Case kCases[] = {
    {"mahjong", &check<ui::MahjongScreen>},          {"mahjong_gd", &check<ui::MahjongGdScreen>},
    {"mahjong_jp", &check<ui::MahjongJpScreen>},     {"mahjong_sh", &check<ui::MahjongShScreen>},
    {"mahjong_sh_qm", &check<ui::MahjongShScreen>},  {"mahjong_sh_qhp", &check<ui::MahjongShScreen>},
    {"mahjong_wh", &check<ui::MahjongWhScreen>},     {"mahjong_gz", &check<ui::MahjongGzScreen>},
    {"mahjong_hk", &check<ui::MahjongHkScreen>},     {"mahjong_tw", &check<ui::MahjongTwScreen>},
    {"mahjong_cs", &check<ui::MahjongCsScreen>},     {"mahjong_sc", &check<ui::MahjongScScreen>},
    {"mahjong_sc_battle", &check<ui::MahjongScScreen>}, {"mahjong_sc_river", &check<ui::MahjongScScreen>},
    {"mahjong_db", &check<ui::MahjongDbScreen>},     {"mahjong_dl", &check<ui::MahjongDlScreen>},
};

class MahjongKeys : public ::testing::TestWithParam<Case> {};

TEST_P(MahjongKeys, EachNamedKeyDoesWhatItsHintSays) { GetParam().check(GetParam().id); }

// The id becomes the last part of the test's name, so one rule set can be run by itself with a
// filter. GoogleTest needs these names to be unique and made of letters, digits and underscores,
// which holds for the ids above.
INSTANTIATE_TEST_SUITE_P(EveryRuleSet, MahjongKeys, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.id); });

}  // namespace
