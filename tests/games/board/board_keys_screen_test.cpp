// Each key a board game's hint names does what the hint says, pressed in the
// states the lab's bot reaches, on the rules page and in states a table
// lays out (a finished set-up, a result panel). The words the board tables
// share (rules, close, exit) have one effect each; a screen's own words
// follow, read through the screen's own accessors.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "games/board/anqi/anqi_screen.h"
#include "games/board/chess/chess_screen.h"
#include "games/board/chinacheckers/chinacheckers_screen.h"
#include "games/board/doushouqi/doushouqi_screen.h"
#include "games/board/feixingqi/feixingqi_screen.h"
#include "games/board/jieqi/jieqi_screen.h"
#include "games/board/junqi/junqi_screen.h"
#include "games/board/mancala/mancala_screen.h"
#include "games/board/qiangshouqi/qiangshouqi_screen.h"
#include "games/board/reversi/reversi_screen.h"
#include "games/board/xiangqi/xiangqi_screen.h"
#include "minigame/test_board.h"
#include "support/key_press.h"

namespace {

using keypress::changes;
using keypress::ends;
using keypress::turnsOn;

// The rules page is up: its keys are the ones that close it.
bool rulesUp(const ui::MiniGameScreen& s) {
    const ui::KeyTable* keys = s.keyTable();
    if (!keys) return false;
    for (const ui::KeyTable::HintItem& item : keys->hintItems())
        if (item.action == "ui.common.action.close") return true;
    return false;
}

std::string pairText(std::pair<int, int> p) { return std::to_string(p.first) + ":" + std::to_string(p.second); }

// H opens the rules page, whose Space, Enter, Esc and H close it; Esc leaves
// under `exitWords`.
template <class S>
keypress::KeyEffects<S> boardKeys(const char* exitWords = "ui.common.action.exit") {
    keypress::KeyEffects<S> keys;
    keys.on(input::Help, "ui.common.action.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return rulesUp(s); }))
        .on(input::Back, exitWords, ends<S>());
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help})
        keys.on(kind, "ui.common.action.close",
                turnsOn<S>("the rules page closed", [](const S& s) { return !rulesUp(s); }));
    return keys;
}

// Space and Enter under the same words.
template <class S>
void onConfirm(keypress::KeyEffects<S>& keys, const std::string& words, const keypress::Effect<S>& effect) {
    for (const std::int32_t kind : {input::Confirm, input::Enter}) keys.on(kind, words, effect);
}

TEST(BoardKeys, Anqi) {
    using S = ui::AnqiGame;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.anqi.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return std::to_string(s.cursor()); }));
    onConfirm<S>(keys, "ui.anqi.key.act", changes<S>("a piece turned over, chosen or moved", [](const S& s) {
                     return std::to_string(s.selected()) + "|" + s.lastMoveText() + "|" + s.debugState();
                 }));
    keypress::checkKeys("anqi", keys);
}

TEST(BoardKeys, Reversi) {
    using S = ui::ReversiGame;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.reversi.key.cursor", changes<S>("the cursor moved", [](const S& s) {
                return pairText({s.cursorRow(), s.cursorColumn()});
            }));
    onConfirm<S>(keys, "ui.reversi.key.place", changes<S>("a stone placed", [](const S& s) {
                     return std::to_string(s.blackCount()) + "/" + std::to_string(s.whiteCount());
                 }));
    keypress::checkKeys("reversi", keys);
}

TEST(BoardKeys, Jieqi) {
    using S = ui::JieqiGame;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.jieqi.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return std::to_string(s.cursor()); }));
    onConfirm<S>(keys, "ui.jieqi.key.select", changes<S>("a piece chosen or moved", [](const S& s) {
                     return std::to_string(s.selected()) + "|" + std::to_string(s.position().sideToMove) + "|" +
                            s.debugState();
                 }));
    keypress::checkKeys("jieqi", keys);
}

TEST(BoardKeys, Chess) {
    using S = ui::ChessGame;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.chess.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return std::to_string(s.cursor()); }));
    onConfirm<S>(keys, "ui.chess.key.select", changes<S>("a piece chosen or moved", [](const S& s) {
                     return std::to_string(s.selected()) + "|" + s.lastMoveText();
                 }));
    keypress::checkKeys("chess", keys);
}

TEST(BoardKeys, Xiangqi) {
    using S = ui::XiangqiGame;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.xiangqi.key.move", changes<S>("the cursor moved", [](const S& s) {
                return pairText({s.cursor().file, s.cursor().rank});
            }));
    onConfirm<S>(keys, "ui.xiangqi.key.select", changes<S>("a piece chosen or moved", [](const S& s) {
                     return std::to_string(s.hasSelection()) + "|" + std::to_string(s.moveTexts().size());
                 }));
    keys.on(input::Back, "ui.xiangqi.key.deselect",
            turnsOn<S>("the selection dropped", [](const S& s) { return !s.hasSelection(); }))
        .on(input::Tab, "ui.common.action.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return rulesUp(s); }));
    // Q the list's previous position, E its next.
    for (const auto& [kind, step] : {std::pair{input::PagePrev, -1}, std::pair{input::PageNext, 1}}) {
        keypress::Effect<S> effect{step < 0 ? "the previous position" : "the next position",
                                   [](const keypress::Side<S>& side) {
                                       if (!side.screen) return std::string("ended");
                                       return std::to_string(side.screen->index()) + "/" +
                                              std::to_string(side.screen->activeList().size());
                                   },
                                   [step = step](const std::string& a, const std::string& b) {
                                       const int n = std::stoi(a.substr(a.find('/') + 1));
                                       const int from = std::stoi(a), to = std::stoi(b);
                                       return n > 2 && to == ((from + step) % n + n) % n ? keypress::Verdict::Holds
                                                                                          : keypress::Verdict::Fails;
                                   }};
        keys.on(kind, "ui.xiangqi.key.switch", effect);
    }
    keypress::checkKeys("xiangqi", keys);
}

TEST(BoardKeys, DouShouQi) {
    using S = ui::DouShouQiScreen;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.doushouqi.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return pairText(s.cursor()); }));
    onConfirm<S>(keys, "ui.doushouqi.key.select", changes<S>("a piece chosen or moved", [](const S& s) {
                     return std::to_string(s.selected()) + pairText(s.selection()) + "|" + s.logLine();
                 }));
    keys.on(input::Back, "ui.doushouqi.key.deselect",
            turnsOn<S>("the selection dropped", [](const S& s) { return !s.selected(); }))
        .on(input::Tab, "ui.common.action.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return rulesUp(s); }));
    keypress::checkKeys("douShouQi", keys);
}

template <class S = ui::JunQiGame>
keypress::KeyEffects<S> junqiKeys() {
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.junqi.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return pairText(s.cursor()); }));
    onConfirm<S>(keys, "ui.junqi.key.act", changes<S>("a piece turned over, chosen or moved", [](const S& s) {
                     return std::to_string(s.selRow()) + "|" + s.debugState();
                 }));
    onConfirm<S>(keys, "ui.junqi.setup.start",
                 turnsOn<S>("the battle started", [](const S& s) { return s.phase() == 1; }));
    keys.on(input::Back, "ui.junqi.key.deselect",
            turnsOn<S>("the selection dropped", [](const S& s) { return s.selRow() < 0; }));
    keys.state("a set-up laid out at random", [](S& s) { s.randomSetup(); })
        .state("a battle after a random set-up", [](S& s) {
            s.randomSetup();
            s.startFromSetup();
        });
    return keys;
}

TEST(BoardKeys, Junqi) { keypress::checkKeys("junqi", junqiKeys()); }
TEST(BoardKeys, JunqiDark) { keypress::checkKeys("junqi_dark", junqiKeys()); }
TEST(BoardKeys, JunqiFlip) { keypress::checkKeys("junqi_flip", junqiKeys()); }

TEST(BoardKeys, MoreDockLock) {
    using S = ui::MoreDockLockGame;
    keypress::KeyEffects<S> keys;
    keys.on(input::Move, "ui.mancala.key.choose",
            changes<S>("another pit or button chosen", [](const S& s) { return std::to_string(s.focus()); }))
        .on(input::Back, "ui.common.action.exit", ends<S>());
    onConfirm<S>(keys, "ui.mancala.key.sow",
                 turnsOn<S>("the chosen pit sown", [](const S& s) { return s.phase() != S::Phase::Idle; }));
    keypress::checkKeys("moreDockLock", keys);
}

TEST(BoardKeys, FeiXingQi) {
    using S = ui::FeiXingQiScreen;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.fxq.key.choose",
            changes<S>("another button chosen", [](const S& s) { return std::to_string(s.focus()); }))
        .on(input::Confirm, "ui.fxq.action.roll", changes<S>("the die rolled", [](const S& s) {
                return std::to_string(s.engine().phase) + "|" + std::to_string(s.engine().rng);
            }))
        .on(input::Confirm, "ui.fxq.key.move_plane",
            turnsOn<S>("the chosen plane moving", [](const S& s) { return s.animating() || s.engine().phase != 1; }));
    keypress::checkKeys("feixingqi", keys);
}

TEST(BoardKeys, ChinaCheckers) {
    using S = ui::ChinaCheckersGame;
    auto keys = boardKeys<S>("ui.chinaCheckers.key.leave");
    keys.on(input::Move, "ui.chinaCheckers.key.choose",
            changes<S>("another mode chosen", [](const S& s) { return std::to_string(s.modeCursor()); }))
        .on(input::Move, "ui.chinaCheckers.key.move",
            changes<S>("the cursor moved", [](const S& s) { return std::to_string(s.cursor()); }))
        .on(input::Confirm, "ui.chinaCheckers.key.select",
            changes<S>("a marble chosen or moved", [](const S& s) { return s.debugState(); }))
        .on(input::Back, "ui.chinaCheckers.key.deselect",
            turnsOn<S>("the selection dropped", [](const S& s) { return s.selected() < 0; }));
    onConfirm<S>(keys, "ui.chinaCheckers.key.start",
                 turnsOn<S>("the chosen mode started", [](const S& s) { return !s.menuOpen(); }));
    keypress::checkKeys("chinaCheckers", keys);
}

TEST(BoardKeys, QiangShouQi) {
    using S = ui::QiangShouQiScreen;
    auto keys = boardKeys<S>("ui.qsq.action.exit");
    keys.on(input::Move, "ui.qsq.key.choose", changes<S>("another button chosen", [](const S& s) {
                return std::to_string(s.focusedAction()) + "|" + std::to_string(s.selectedItem()) + "|" +
                       std::to_string(s.pickerFocus());
            }))
        .on(input::Confirm, "ui.qsq.action.roll",
            turnsOn<S>("the die rolled", [](const S& s) { return s.moving() || s.stepsLeft() > 0; }))
        .on(input::Confirm, "ui.qsq.action.end",
            changes<S>("the turn ended", [](const S& s) { return std::to_string(s.state().current); }));
    keypress::checkKeys("qiangshouqi", keys);
}

TEST(BoardKeys, TestBoard) {
    using S = ui::TestBoardGame;
    keypress::KeyEffects<S> keys;
    keys.on(input::Move, "ui.test_board.key.select",
            changes<S>("another control chosen", [](const S& s) { return std::to_string(s.selected()); }))
        .on(input::Back, "ui.test_board.key.leave", ends<S>());
    onConfirm<S>(keys, "ui.test_board.key.adjust", changes<S>("the chosen control applied", [](const S& s) {
                     return std::to_string(s.rows()) + "x" + std::to_string(s.cols()) + (s.onLine() ? "l" : "c");
                 }));
    keypress::checkKeys("testBoard", keys);
}

}  // namespace
