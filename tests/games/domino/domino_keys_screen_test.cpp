// Each key the dominoes table's hint names does what the hint says, in every
// variant, pressed in the states the lab's bot reaches, on the rules page and
// on the result panel.
#include <gtest/gtest.h>

#include <string>

#include "games/domino/domino_screen.h"
#include "support/key_press.h"

namespace {

using S = ui::DominoScreen;
using keypress::changes;
using keypress::ends;
using keypress::turnsOn;

std::string numbers(const std::vector<std::int32_t>& v) {
    std::string out;
    for (const std::int32_t n : v) out += std::to_string(n) + ",";
    return out;
}

keypress::KeyEffects<S> dominoKeys() {
    // What a pick or a play changes: the picked tile and end, the hand, the chain.
    const auto pick = [](const S& s) {
        return std::to_string(s.selectedTile()) + "/" + std::to_string(s.selectedEnd()) + " hand " +
               numbers(s.state().hands[0]) + " chain " + std::to_string(s.state().chain.size());
    };
    keypress::KeyEffects<S> keys;
    keys.on(input::Move, "ui.domino.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return std::to_string(s.cursor()); }))
        .on(input::Confirm, "ui.domino.key.choose", changes<S>("the chosen button acted", pick))
        .on(input::Confirm, "ui.domino.key.pick", changes<S>("the tile under the cursor picked or played", pick))
        .on(input::Confirm, "ui.domino.key.draw",
            changes<S>("a tile drawn", [](const S& s) { return numbers(s.state().boneyard); }))
        .on(input::Confirm, "ui.domino.key.pass",
            changes<S>("the turn passed", [](const S& s) {
                return std::to_string(s.state().turn) + "/" + std::to_string(s.state().passes) + "/" +
                       std::to_string(s.state().over);
            }))
        .on(input::Back, "ui.domino.key.cancel",
            turnsOn<S>("the pick dropped", [](const S& s) { return s.selectedTile() < 0; }))
        .on(input::Back, "ui.domino.key.leave", ends<S>())
        .on(input::Help, "ui.domino.key.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesShown(); }))
        .on(input::Confirm, "ui.domino.key.again",
            turnsOn<S>("a new game dealt", [](const S& s) { return !s.state().over; }));
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help})
        keys.on(kind, "ui.domino.key.close",
                turnsOn<S>("the rules page closed", [](const S& s) { return !s.rulesShown(); }));
    // The result panel: the computer plays the game out for both seats.
    keys.state("the result panel", [](S& s, keywalk::Replay& r) {
        s.setSwitchesForTests(true, 16);
        for (int i = 0; i < 4000 && !s.resultRecorded() && !r.done(); ++i) r.game().frame(false);
        s.setSwitchesForTests(false, 520);
    });
    // A tile picked, so that the choice buttons show, once a few tiles lie.
    keys.state("a tile picked", [](S& s, keywalk::Replay& r) {
        for (int i = 0; i < 2000 && !(s.state().turn == 0 && s.state().chain.size() > 2) && !r.done(); ++i)
            r.game().frame(false);
        for (const std::int32_t tile : s.state().hands[0]) {
            if (s.selectedTile() >= 0 || s.state().over) break;
            s.selectTile(tile);
        }
    });
    // Beyond the walk: a Confirm with nothing to act on still shows the
    // cursor; PageNext opens the rules page as H does; F2 leaves.
    const auto playersTurn = [](S& s, keywalk::Replay& r) {
        for (int i = 0; i < 2000 && !(s.state().turn == 0 && domino::hasLegalMove(s.state(), 0)) && !r.done(); ++i)
            r.game().frame(false);
    };
    keys.press("the player's turn, no tile under the cursor", playersTurn, keypress::key(input::Confirm),
               turnsOn<S>("the cursor shown", [](const S& s) { return s.keyboardMode(); }))
        .press("the player's turn", playersTurn, keypress::key(input::PageNext),
               turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesShown(); }))
        .press("the player's turn", playersTurn, keypress::key(input::Start), ends<S>())
        .press("the rules page",
               [playersTurn](S& s, keywalk::Replay& r) {
                   playersTurn(s, r);
                   r.step(keypress::key(input::Help), false, 1, 0);
               },
               keypress::key(input::Start), turnsOn<S>("the rules page closed", [](const S& s) { return !s.rulesShown(); }))
        .press("the player's turn, the cursor on the first tile",
               [playersTurn](S& s, keywalk::Replay& r) {
                   playersTurn(s, r);
                   r.step(keypress::key(input::Move, 1, 0), false, 1, 0);
               },
               keypress::key(input::Move, 0, -1),
               keypress::becomes<S>("the cursor", [](const S& s) {
                   const int n = static_cast<int>(s.state().hands[0].size());
                   return s.cursor() == n - 1 ? std::string("last") : std::to_string(s.cursor());
               }, "last"));
    return keys;
}

class DominoKeys : public ::testing::TestWithParam<std::string> {};

TEST_P(DominoKeys, EachNamedKeyDoesWhatItsHintSays) { keypress::checkKeys(GetParam(), dominoKeys()); }

INSTANTIATE_TEST_SUITE_P(EveryVariant, DominoKeys,
                         ::testing::Values("domino", "domino_draw", "domino_block", "domino_threes", "domino_fives"));

}  // namespace
