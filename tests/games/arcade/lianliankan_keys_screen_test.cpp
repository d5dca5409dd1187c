// Each key LianLianKan's hint names does what the hint says, pressed in the
// states the lab's bot reaches, on the rules page and in the end dialog.
#include <gtest/gtest.h>

#include <string>

#include "games/arcade/lianliankan/lianliankan_screen.h"
#include "support/key_press.h"
#include "support/temp_env.h"

namespace {

using S = ui::LianLianKanScreen;
using keypress::changes;
using keypress::ends;
using keypress::turnsOn;

// Flattens the board into text, so a change in one cell is enough to make two snapshots differ.
// The comma after each number keeps faces 1,12 apart from 11,2.
std::string cells(const S& s) {
    std::string out;
    for (const int face : s.currentBoard().cells) out += std::to_string(face) + ",";
    return out;
}

// Builds the table that checkKeys runs: each entry ties a key kind and a hint name to the effect
// that proves it. One kind may stand under several names, as Back does for deselect and leave, so
// the name tells the entries apart.
keypress::KeyEffects<S> lianLianKanKeys() {
    keypress::KeyEffects<S> keys;
    const auto cursor = [](const S& s) { return std::to_string(s.cursorRow) + ":" + std::to_string(s.cursorCol); };
    // Covers both results of choosing a tile: a first choice changes the flag or the cell, while a
    // second that makes a pair shows through removing or linkShown. A tile held at row 2, column 3
    // reads "1@2:3 removing 0".
    const auto selection = [](const S& s) {
        return std::to_string(s.selected) + "@" + std::to_string(s.selectedCell.row) + ":" +
               std::to_string(s.selectedCell.col) + " removing " + std::to_string(s.removing || s.linkShown);
    };
    const auto leavesEnd = [](const S& s) { return !s.gameOver; };
    // Play.
    keys.on(input::Move, "ui.lianlian_kan.key.move", changes<S>("the cursor moved", cursor))
        .on(input::Confirm, "ui.lianlian_kan.key.select", changes<S>("the cursor's tile chosen", selection))
        .on(input::Enter, "ui.lianlian_kan.key.faces",
            changes<S>("the faces switched", [](const S& s) { return std::to_string(s.currentStyle()); }))
        .on(input::PagePrev, "ui.lianlian_kan.key.hint",
            turnsOn<S>("a pair shown", [](const S& s) { return s.hintShown; }))
        .on(input::PageNext, "ui.lianlian_kan.key.shuffle", changes<S>("the tiles reshuffled", cells))
        .on(input::Help, "ui.lianlian_kan.key.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesOpen; }))
        .on(input::Back, "ui.lianlian_kan.key.deselect",
            turnsOn<S>("the selection dropped", [](const S& s) { return !s.selected; }))
        .on(input::Back, "ui.lianlian_kan.key.leave", ends<S>());
    // The rules page.
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help})
        keys.on(kind, "ui.lianlian_kan.key.close",
                turnsOn<S>("the rules page closed", [](const S& s) { return !s.rulesOpen; }));
    // The end dialog: won (next stage) and lost (again).
    keys.on(input::Move, "ui.lianlian_kan.key.choose",
            changes<S>("the other button chosen", [](const S& s) { return std::to_string(s.endChoice); }));
    // Both keys press the button that endChoice marks, so each gets the same three names. Only
    // next_level also demands another stage number; for again it is enough that the dialog is
    // gone.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        keys.on(kind, "ui.lianlian_kan.action.next_level",
                keypress::both(turnsOn<S>("a new board", leavesEnd),
                               changes<S>("the next stage", [](const S& s) { return std::to_string(s.currentStage()); })))
            .on(kind, "ui.lianlian_kan.key.again", turnsOn<S>("a new board", leavesEnd))
            .on(kind, "ui.lianlian_kan.key.leave", ends<S>());
    }
    keys.state("the end dialog of a won board",
               [](S& s) {
                   // The dialog is set up by writing the fields directly, with no board played
                   // out.
                   s.gameOver = s.wonBoard = true;
                   s.endChoice = 0;
               })
        .state("the end dialog of a lost board", [](S& s) {
            s.gameOver = true;
            // Cleared explicitly, so this state does not depend on an earlier win.
            s.wonBoard = false;
            s.endChoice = 0;
        });
    // The last stage won: the left button, "again", starts the cycle over
    // from the first stage.
    keys.press("the end dialog of the last stage won",
               [](S& s, keywalk::Replay&) {
                   // Needs a state of its own, because here the stage must fall back to 0 instead
                   // of moving on. While the dialog is still up the probe reads "0 over", which
                   // does not equal the expected "0".
                   s.stage = lianliankan::kLastStage;
                   s.gameOver = s.wonBoard = true;
                   s.endChoice = 0;
               },
               keypress::key(input::Confirm),
               keypress::becomes<S>("the first stage dealt",
                                    [](const S& s) { return std::to_string(s.currentStage()) + (s.gameOver ? " over" : ""); },
                                    "0"));
    return keys;
}

// The faces and the stage reached are saved with the settings: into a
// scratch data directory.
TEST(LianLianKanKeys, EachNamedKeyDoesWhatItsHintSays) {
    // Must be made before checkKeys and outlive it, since the key presses save settings.
    const testutil::ScratchDataDir data("ov_llk_keys");
    keypress::checkKeys("lianLianKan", lianLianKanKeys());
}

}  // namespace
