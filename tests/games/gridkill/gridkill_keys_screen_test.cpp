// Each key the grid-kill table's hint names does what the hint says, pressed
// in the states the lab's bot reaches, on the rules page, and in the prompts
// laid out by hand: a card selected, the discard, the spear's answer and the
// battle's end.
#include <gtest/gtest.h>

#include <string>

#include "games/gridkill/gridkill_screen.h"
#include "support/gridkill_fixture.h"
#include "support/key_press.h"

namespace {

using S = ui::GridKillGame;
using keypress::changes;
using keypress::ends;
using keypress::turnsOn;
using namespace gridkill_fixture;

// Seat 0 to answer a prompt of `kind` holding `hand`, the battle otherwise
// as dealt.
void prompt(S& s, const std::string& kind, std::initializer_list<int> hand, int count = 0) {
    // The battle is built apart and moved into the screen at the end, so whatever battle the
    // screen had dealt is replaced whole.
    gridkill::Game g = arranged();
    give(g, 0, hand);
    playPrompt(g);
    // playPrompt lays out a play-phase prompt first. Just the kind and the count are then
    // overwritten, so the other fields of pending keep the values of a play prompt unless a state
    // below sets them.
    g.pending.kind = kind;
    g.pending.count = count;
    s.game() = std::move(g);
}

// Pairs an input kind and the text key of its hint with the effect the press must have, then adds
// states in which the hints appear. One input kind may stand under several text keys, since
// Confirm, Enter and Back mean different things in different states.
keypress::KeyEffects<S> gridKillKeys() {
    keypress::KeyEffects<S> keys;
    const auto phase = [](const S& s) {
        return s.game().phase + "/" + std::to_string(s.game().hasPending) + "/" + s.game().pending.kind;
    };
    // Joins the hand size and the toast, so both outcomes of a discard show as a change: an
    // accepted one shrinks the hand, a refused one raises the toast.
    const auto hand = [](const S& s) {
        return std::to_string(s.game().players[0].hand.size()) + " toast " + s.toastText();
    };
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        keys.on(kind, "ui.gridkill.key.endPlay", changes<S>("the play phase ended", phase))
            .on(kind, "ui.gridkill.key.zhangbaAnswer",
                turnsOn<S>("answered with the spear", [](const S& s) { return !s.zhangbaMode(); }))
            .on(kind, "ui.gridkill.key.discard", changes<S>("the chosen cards discarded, or refused", hand))
            .on(kind, "ui.gridkill.key.leave", ends<S>());
    }
    keys.on(input::Back, "ui.gridkill.key.leaveZhangba",
            turnsOn<S>("the spear's choice left", [](const S& s) { return !s.zhangbaMode(); }))
        .on(input::Back, "ui.gridkill.key.deselect",
            turnsOn<S>("the card deselected", [](const S& s) { return s.selectedCard() < 0; }))
        .on(input::Back, "ui.gridkill.key.giveUp", ends<S>("the battle given up"))
        .on(input::Help, "ui.gridkill.key.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesOpen(); }));
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back})
        keys.on(kind, "ui.gridkill.key.close",
                turnsOn<S>("the rules page closed", [](const S& s) { return !s.rulesOpen(); }));

    keys.state("a sha selected in the play phase",
               [](S& s) {
                   // The sha is listed first because clickHandCard takes a position in the hand,
                   // not a card id.
                   prompt(s, "play", {idOf("sha"), idOf("shan")});
                   s.clickHandCard(0);
               })
        .state("two of three cards chosen for a discard of two",
               [](S& s) {
                   // Two chosen cards meet the count of 2, so the discard can be accepted, and the
                   // third card stays unchosen.
                   const std::vector<int> sha = idsOf("sha");
                   prompt(s, "discard", {sha[0], sha[1], sha[2]}, 2);
                   s.clickHandCard(0);
                   s.clickHandCard(1);
               })
        .state("the spear's two cards chosen against a sha",
               [](S& s) {
                   prompt(s, "sha", {idOf("shan"), idOf("tao")});
                   equip(s.game(), 0, idOf("zhangba"));
                   // The spear has to be equipped and also allowed by the prompt. The tap at (465,
                   // 611) must come before the two card clicks, because it enters the mode in
                   // which they count for the spear.
                   s.game().pending.canZhangba = true;
                   s.onEvent(input::Event{input::Tap, 370 + 95, 586 + 25, 0, 0});  // the spear's button
                   s.clickHandCard(0);
                   s.clickHandCard(1);
               })
        .state("the battle over", [](S& s) {
            s.game().over = true;
            s.game().winner = "lord";
        });
    return keys;
}

TEST(GridKillKeys, EachNamedKeyDoesWhatItsHintSays) { keypress::checkKeys("gridKill", gridKillKeys()); }

}  // namespace
