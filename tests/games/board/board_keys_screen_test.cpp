// Each key a board game's hint names does what the hint says, pressed in the
// states the lab's bot reaches, on the rules page and in states a table
// lays out (a finished set-up, a result panel). The words the board tables
// share (rules, close, exit) have one effect each; a screen's own words
// follow, read through the screen's own accessors.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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
#include "support/chess_fen.h"
#include "support/input_events.h"
#include "support/key_press.h"

namespace {

using keypress::ends;
using keypress::turnsOn;
using keypress::Verdict;

// An effect judged on what `look` reports before and after the press.
template <class S>
keypress::Effect<S> judged(std::string what, std::function<std::string(const S&)> look,
                           std::function<bool(const std::string&, const std::string&)> holds) {
    // The effect consists of its name, a look at the screen and a verdict on the two texts. A side
    // without a screen is written as "ended", so `look` is never called on a null screen and
    // `holds` can tell the end from a change. Both lambdas keep their own copy of the function, as
    // the effect outlives this call.
    return {
        std::move(what),
        [look](const keypress::Side<S>& side) { return side.screen ? look(*side.screen) : std::string("ended"); },
        [holds](const std::string& a, const std::string& b) { return holds(a, b) ? Verdict::Holds : Verdict::Fails; }};
}

// What `look` reports changes, the screen still running (a key that ended
// the screen did something else).
template <class S>
keypress::Effect<S> changes(std::string what, std::function<std::string(const S&)> look) {
    // The shared effect keeps its name and its look, and just the verdict is replaced. The literal
    // compared here is "(ended)" with its brackets, unlike the plain "ended" that judged writes,
    // so the two spellings must not be mixed up.
    keypress::Effect<S> effect = keypress::changes<S>(std::move(what), std::move(look));
    effect.judge = [](const std::string& a, const std::string& b) {
        return a != b && b != "(ended)" ? Verdict::Holds : Verdict::Fails;
    };
    return effect;
}

// One step of the arrows, as a player presses it.
input::Event arrow(int dx, int dy) { return testutil::ev(input::Move, 0, 0, dx, dy); }

// The rules page is up: its keys are the ones that close it.
bool rulesUp(const ui::MiniGameScreen& s) {
    // The page is recognised by its hints, not by an accessor, so one test serves screens of
    // different types. It rests on the words: a mode that lists the close action counts as the
    // rules page, and a screen without a key table counts as having none open.
    const ui::KeyTable* keys = s.keyTable();
    if (!keys) return false;
    for (const ui::KeyTable::HintItem& item : keys->hintItems())
        if (item.action == "ui.common.action.close") return true;
    return false;
}

// The two numbers keep the caller's order: row and column on most boards here, file and rank in
// xiangqi. Literals such as "7:0" in the tests below depend on the colon.
std::string pairText(std::pair<int, int> p) { return std::to_string(p.first) + ":" + std::to_string(p.second); }

// H opens the rules page, whose Space, Enter, Esc and H close it; Esc leaves
// under `exitWords`.
template <class S>
keypress::KeyEffects<S> boardKeys(const char* exitWords = "ui.common.action.exit") {
    // These are the rows most board games start from; each test then adds its own words. A row
    // belongs to a key together with the words its hint shows, so one key may have several: Esc
    // leaves under the exit words and closes the page under the close words. Screens that word
    // their exit differently pass it in.
    keypress::KeyEffects<S> keys;
    keys.on(input::Help, "ui.common.action.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return rulesUp(s); }))
        .on(input::Back, exitWords, ends<S>());
    // Space and Enter leave as well wherever the hint gives them the exit words, as on a result
    // panel with its exit button chosen.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) keys.on(kind, exitWords, ends<S>());
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help})
        keys.on(kind, "ui.common.action.close",
                turnsOn<S>("the rules page closed", [](const S& s) { return !rulesUp(s); }));
    return keys;
}

// Space and Enter under the same words.
template <class S>
void onConfirm(keypress::KeyEffects<S>& keys, const std::string& words, const keypress::Effect<S>& effect) {
    // Both keys must be entered, since each is a kind of its own and a hint may name either one.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) keys.on(kind, words, effect);
}

// A result panel of two buttons: Left and Right choose between them (read
// through `focus`), Space presses the chosen one, Esc leaves. `fresh` holds
// in a new game.
template <class S>
void againExitRows(keypress::KeyEffects<S>& keys, const char* choose, const char* again, const char* exit,
                   std::function<std::string(const S&)> focus, std::function<bool(const S&)> fresh) {
    // The arrows are judged by `focus` and the two buttons by what follows the press. The same key
    // has an "again" row and an "exit" row, and which of them applies depends on the chosen
    // button, so callers also lay out a state with exit chosen.
    keys.on(input::Move, choose, changes<S>("the other button chosen", focus)).on(input::Back, exit, ends<S>());
    onConfirm<S>(keys, again, turnsOn<S>("a new game", fresh));
    onConfirm<S>(keys, exit, ends<S>());
}

// Space and Enter on the piece already chosen choose it again: "select"
// plays and the choice stays on it. `arrange` chooses the piece under the
// cursor.
template <class S>
void reselects(const char* id, const std::function<void(S&, keywalk::Replay&)>& arrange) {
    // Both halves are needed: selected() is negative when nothing is chosen, and a choice on
    // another cell than the cursor's is reported as "another".
    const auto chosen = [](const S& s) {
        return std::string(s.selected() >= 0 && s.selected() == s.cursor() ? "the cursor's piece" : "another");
    };
    // The sound and the choice are checked together, since a press that dropped the choice could
    // still play "select".
    for (const std::int32_t kind : {input::Confirm, input::Enter})
        keypress::checkPress<S>(id, "the piece under the cursor chosen", arrange, {testutil::ev(kind)},
                                keypress::both(keypress::plays<S>("select"),
                                               keypress::becomes<S>("the choice", chosen, "the cursor's piece")));
}

TEST(BoardKeys, ChosenPieceChosenAgain) {
    const input::Event confirm = testutil::ev(input::Confirm);
    reselects<ui::JieqiGame>("jieqi", [confirm](ui::JieqiGame&, keywalk::Replay& r) { r.step(confirm, false); });
    reselects<ui::ChessGame>("chess", [confirm](ui::ChessGame&, keywalk::Replay& r) { r.step(confirm, false); });
    // Dark chess: the first flip gives the player a colour; after the
    // computer's answer the flipped piece is chosen.
    reselects<ui::AnqiGame>("anqi", [confirm](ui::AnqiGame& s, keywalk::Replay& r) {
        // The first press turns over the piece under the cursor. The cursor is not moved
        // afterwards, so the last press of this lambda lands on that same piece and chooses it.
        r.step(confirm, false);
        // The player owns the colour of the first flip, so any other side to move is the
        // computer's. Before that flip firstColour is 0 and nothing is due, and without this check
        // the wait would start too early.
        const auto computerDue = [&s] {
            return s.thinking() || (s.board().firstColour != 0 && s.board().sideToMove != s.board().firstColour);
        };
        // Frames are run until the computer has answered. The limit of 400 ends the wait even when
        // no answer comes; the press after it would then not choose the piece and the check would
        // show it.
        for (int i = 0; i < 400 && computerDue(); ++i) r.game().frame(false);
        r.step(confirm, false);
    });
}

// The cursor boards keep the cursor on the board (no wrap), and Start
// leaves mid-game as Esc does.
template <class S>
void cursorEndsAndStart(const char* id, const std::vector<input::Event>& toEdge, const input::Event& outward,
                        const std::string& edge) {
    // The way to the edge belongs to the arrangement, and just the outward arrow is the press
    // under test. A cursor that wrapped would report another cell than `edge`. With an empty
    // `toEdge` the cursor must already stand on the edge when the game starts.
    const auto cursor = [](const S& s) { return std::to_string(s.cursor()); };
    keypress::checkPress<S>(id, "the cursor at the board's edge", [toEdge](S&, keywalk::Replay& r) {
        for (const input::Event& e : toEdge) r.step(e, false);
    }, {outward}, keypress::becomes<S>("the cursor kept", cursor, edge));
    // No arrangement is needed here: a game that has just started counts as mid-game, and nothing
    // is selected that Start could drop first.
    keypress::checkPress<S>(id, "mid-game, Start", [](S&) {}, {testutil::ev(input::Start)}, ends<S>());
}

TEST(BoardKeys, CursorBoardsClampAndLeaveOnStart) {
    // Jieqi's cursor starts on the bottom row (85), chess's on e2 (52), dark
    // chess's on the last of its four rows (27).
    cursorEndsAndStart<ui::JieqiGame>("jieqi", {}, arrow(0, 1), "85");
    // Rows have eight cells, so 52 is row 6, column 4. One step down gives 60 in row 7, the last
    // one, and the second step must leave it there.
    cursorEndsAndStart<ui::ChessGame>("chess", {arrow(0, 1)}, arrow(0, 1), "60");
    // 27 is row 3, column 3: four steps right reach 31, column 7, and the fifth has nowhere to go.
    cursorEndsAndStart<ui::AnqiGame>("anqi", {arrow(1, 0), arrow(1, 0), arrow(1, 0), arrow(1, 0)}, arrow(1, 0), "31");
}

TEST(BoardKeys, Anqi) {
    using S = ui::AnqiGame;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.anqi.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return std::to_string(s.cursor()); }));
    // One key turns over, chooses or moves, depending on the cell. The choice, the last move and
    // the board state are joined into one text, so whichever of them the press changes is enough.
    onConfirm<S>(keys, "ui.anqi.key.act", changes<S>("a piece turned over, chosen or moved", [](const S& s) {
                     return std::to_string(s.selected()) + "|" + s.lastMoveText() + "|" + s.debugState();
                 }));
    // The panel is laid out by hand, so its keys are pressed whether or not the bot's play gets as
    // far as the end of a game.
    keys.state("the result panel", [](S& s) { s.finishGame(anqi::Outcome{true, 1, ""}); });
    keypress::checkKeys("anqi", keys);
}

TEST(BoardKeys, Reversi) {
    using S = ui::ReversiGame;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.reversi.key.cursor", changes<S>("the cursor moved", [](const S& s) {
                return pairText({s.cursorRow(), s.cursorColumn()});
            }));
    // Both counts are read, because a placed stone adds one of its own colour and turns enemy
    // stones over, which moves the other count as well.
    onConfirm<S>(keys, "ui.reversi.key.place", changes<S>("a stone placed", [](const S& s) {
                     return std::to_string(s.blackCount()) + "/" + std::to_string(s.whiteCount());
                 }));
    // On the result panel these three keys share one wording and one effect, so there is no button
    // to choose first.
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back})
        keys.on(kind, "ui.reversi.key.back", ends<S>());
    keys.state("the result panel", [](S& s) { s.finishGame(); });
    keypress::checkKeys("reversi", keys);
}

TEST(BoardKeys, Jieqi) {
    using S = ui::JieqiGame;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.jieqi.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return std::to_string(s.cursor()); }));
    // A press may choose a piece, which changes selected(), or move one, which changes the side to
    // move and the state text. Each of these makes the joined text differ.
    onConfirm<S>(keys, "ui.jieqi.key.select", changes<S>("a piece chosen or moved", [](const S& s) {
                     return std::to_string(s.selected()) + "|" + std::to_string(s.position().sideToMove) + "|" +
                            s.debugState();
                 }));
    keys.state("the result panel", [](S& s) { s.finishForTests(jieqi::Outcome{true, 1, ""}); });
    keypress::checkKeys("jieqi", keys);
}

TEST(BoardKeys, Chess) {
    using S = ui::ChessGame;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.chess.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return std::to_string(s.cursor()); }));
    // Choosing a piece changes the first part and completing a move the second, so either use of
    // the key is seen.
    onConfirm<S>(keys, "ui.chess.key.select", changes<S>("a piece chosen or moved", [](const S& s) {
                     return std::to_string(s.selected()) + "|" + s.lastMoveText();
                 }));
    // The promotion chooser: the arrows choose the piece, Space promotes to
    // it, Esc takes the pawn's move back.
    const auto promotion = [](const S& s) {
        // The text has three parts: a 1 or 0 for the open chooser, the last move, and the chosen
        // piece. The two verdicts below cut out the middle part, so the order and the bars must
        // stay. From "1|e4|0" the last bar is at 4 and substr(2, 4 - 2) gives "e4".
        return std::to_string(s.promotionOpen()) + "|" + s.lastMoveText() + "|" + std::to_string(s.promotionChoice());
    };
    keys.on(input::Move, "ui.chess.key.choose_piece",
            changes<S>("another piece chosen", [](const S& s) { return std::to_string(s.promotionChoice()); }))
        .on(input::Back, "ui.common.action.cancel",
            judged<S>(
                "the chooser closed, the pawn unmoved", promotion, [](const std::string& a, const std::string& b) {
                    // The chooser goes from open to closed while the move text stays the same.
                    // Without the second half, a cancel that still played the pawn would pass.
                    return a[0] == '1' && b[0] == '0' && a.substr(2, a.rfind('|') - 2) == b.substr(2, b.rfind('|') - 2);
                }));
    onConfirm<S>(keys, "ui.chess.key.promote",
                 judged<S>("the pawn promoted", promotion, [](const std::string& a, const std::string& b) {
                     // This is the mirror of the cancel row: the chooser closes and the move text
                     // must differ, which shows that the pawn's move was really made.
                     return a[0] == '1' && b[0] == '0' &&
                            a.substr(2, a.rfind('|') - 2) != b.substr(2, b.rfind('|') - 2);
                 }));
    keys.state("the result panel", [](S& s) { s.finishGame(true); })
        .state("a pawn's promotion to choose", [](S& s, keywalk::Replay& r) {
            // A white pawn stands on e7 with e8 empty and the black king far off on a8, so the
            // push straight ahead is open and leads to a promotion.
            s.position() = chess_test::fromFen("k7/4P3/8/8/8/8/8/4K3 w - - 0");
            // Cell 12 is row 1, column 4, counting rows from the top.
            s.selectSquare(12);  // e7
            // The cursor is walked to column 4 and then to row 0, which is e8, cell 4. It may
            // start on either side of the file, hence the signed step. The limit of 8 covers the
            // width of the board and stops the loop should the cursor not move.
            for (int i = 0; i < 8 && s.cursor() % 8 != 4; ++i) r.step(arrow(s.cursor() % 8 < 4 ? 1 : -1, 0), false);
            for (int i = 0; i < 8 && s.cursor() / 8 != 0; ++i) r.step(arrow(0, -1), false);
            input::Event confirm{};
            confirm.kind = input::Confirm;
            // This press plays the pawn to e8 and opens the chooser, the state whose keys are to
            // be checked; no piece is picked yet.
            r.step(confirm, false);
        });
    keypress::checkKeys("chess", keys);
}

TEST(BoardKeys, Xiangqi) {
    using S = ui::XiangqiGame;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.xiangqi.key.move", changes<S>("the cursor moved", [](const S& s) {
                return pairText({s.cursor().file, s.cursor().rank});
            }));
    // Choosing a piece sets the first part and playing a move lengthens the list of move texts, so
    // both uses of the key show up.
    onConfirm<S>(keys, "ui.xiangqi.key.select", changes<S>("a piece chosen or moved", [](const S& s) {
                     return std::to_string(s.hasSelection()) + "|" + std::to_string(s.moveTexts().size());
                 }));
    // Esc has several rows on this screen: it leaves, drops a selection, closes the rules page or
    // goes back to the list. The words of the hint in each state decide which effect is expected.
    keys.on(input::Back, "ui.xiangqi.key.deselect",
            turnsOn<S>("the selection dropped", [](const S& s) { return !s.hasSelection(); }))
        .on(input::Tab, "ui.common.action.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return rulesUp(s); }));
    // Q the list's previous position, E its next.
    for (const auto& [kind, step] : {std::pair{input::PagePrev, -1}, std::pair{input::PageNext, 1}}) {
        keypress::Effect<S> effect{
            step < 0 ? "the previous position" : "the next position",
            [](const keypress::Side<S>& side) {
                if (!side.screen) return std::string("ended");
                return std::to_string(side.screen->index()) + "/" + std::to_string(side.screen->activeList().size());
            },
            [step = step](const std::string& a, const std::string& b) {
                // The text reads "index/size". The size is taken after the slash, and std::stoi
                // stops at the slash when it reads the index, so "0/5" gives 5 and 0.
                const int n = std::stoi(a.substr(a.find('/') + 1));
                const int from = std::stoi(a), to = std::stoi(b);
                // Adding n before the second remainder is needed because % keeps the sign of its
                // left side in C++. From 0 in a list of 5, a step of -1 gives (-1 + 5) % 5 = 4. A
                // list of two is turned down, since both directions would land on the same entry
                // and a swapped pair of keys could not be told apart.
                return n > 2 && to == ((from + step) % n + n) % n ? keypress::Verdict::Holds : keypress::Verdict::Fails;
            }};
        keys.on(kind, "ui.xiangqi.key.switch", effect);
    }
    // The result panel: Left and Right choose between its buttons; Space
    // goes back to the list or on to the next position.
    keys.on(input::Move, "ui.xiangqi.key.choose",
            changes<S>("the other button chosen", [](const S& s) { return std::to_string(s.resultFocus()); }))
        .on(input::Back, "ui.xiangqi.action.back_list", ends<S>());
    onConfirm<S>(keys, "ui.xiangqi.action.back_list", ends<S>());
    onConfirm<S>(keys, "ui.xiangqi.action.next_game",
                 judged<S>(
                     "the next position",
                     [](const S& s) { return std::to_string(s.finished()) + "|" + std::to_string(s.index()); },
                     [](const std::string& a, const std::string& b) {
                         // The flag must go from finished to unfinished and the index must change:
                         // "1|3" to "0|4" holds, while replaying position 3, "0|3", does not.
                         return a[0] == '1' && b[0] == '0' && a.substr(2) != b.substr(2);
                     }));
    keys.state("the result panel", [](S& s) { s.finishForTests(true); })
        .state("the result panel, its other button chosen", [](S& s, keywalk::Replay& r) {
            // The focus may start on either button, so the arrow goes right from 0 and left
            // otherwise. Together with the state before it, both buttons get their Space and Enter
            // pressed.
            s.finishForTests(true);
            r.step(arrow(s.resultFocus() == 0 ? 1 : -1, 0), false);
        });
    keypress::checkKeys("xiangqi", keys);
}

TEST(BoardKeys, DouShouQi) {
    using S = ui::DouShouQiScreen;
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.doushouqi.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return pairText(s.cursor()); }));
    // The selection flag, the selected cell and the log line are joined, so choosing, switching to
    // another piece and moving are each seen as a change.
    onConfirm<S>(keys, "ui.doushouqi.key.select", changes<S>("a piece chosen or moved", [](const S& s) {
                     return std::to_string(s.selected()) + pairText(s.selection()) + "|" + s.logLine();
                 }));
    keys.on(input::Back, "ui.doushouqi.key.deselect",
            turnsOn<S>("the selection dropped", [](const S& s) { return !s.selected(); }))
        .on(input::Tab, "ui.common.action.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return rulesUp(s); }));
    // The words for "again" and "exit" are shared by Space and Enter on the panel, so the states
    // below lay out the panel once as it opens and once after an arrow to the right.
    againExitRows<S>(
        keys, "ui.doushouqi.key.choose", "ui.common.action.again", "ui.common.action.exit",
        [](const S& s) { return std::to_string(s.resultFocus()); }, [](const S& s) { return !s.gameOver(); });
    keys.state("the result panel", [](S& s) { s.endGameForTests(true); })
        .state("the result panel, exit chosen", [](S& s, keywalk::Replay& r) {
            s.endGameForTests(false);
            r.step(arrow(1, 0), false);
        });
    // The computer's pause takes no key but H, which opens the rules page
    // over it: the elephant's step forward (tapped, then its target) leaves
    // the computer due, and it still is under the page.
    keys.press("the computer's pause", [](S& s, keywalk::Replay& r) {
        // Rows are 68 pixels apart on the canvas: these taps at y 496 and 428 differ by one row.
        // The lion's tap further down, at y 632, is row 8, so this piece goes from row 6 to row 5.
        keypress::send(r, testutil::ev(input::Tap, 90, 496));
        keypress::send(r, testutil::ev(input::Tap, 90, 428));
        // Without a pending computer move the H press would test nothing, so the arrangement fails
        // here instead of passing on an ordinary turn.
        ASSERT_TRUE(s.aiPending());
    }, keypress::key(input::Help), keypress::becomes<S>("the rules page over the pause", [](const S& s) {
        // Both flags must be 1: the page is open and the computer's move is still due beneath it.
        // A page that cancelled the move would give "1|0".
        return std::to_string(s.rulesOpen()) + "|" + std::to_string(s.aiPending());
    }, "1|1"));
    keypress::checkKeys("douShouQi", keys);
}

// Keys the footer leaves out, and the cursor's moves to the nearest target
// ahead (none ahead: it stays).
TEST(BoardKeys, DouShouQiUnhinted) {
    using S = ui::DouShouQiScreen;
    using testutil::ev;
    const auto cursor = [](const S& s) { return pairText(s.cursor()); };
    // The player's lion in the corner, hemmed in by its own cat: one move
    // (up), chosen by a tap.
    const auto lionWithOneMove = [](S& s, keywalk::Replay& r) {
        // Cell (8, 0) is the bottom left corner, so left and down are off the board and the cat
        // closes the right, which leaves (7, 0). The elephant in the far corner gives the other
        // side a piece without touching this area.
        doushouqi::Board b{};
        b[static_cast<std::size_t>(doushouqi::cellIndex(8, 0))] = doushouqi::pieceByte(1, doushouqi::kLion);
        b[static_cast<std::size_t>(doushouqi::cellIndex(8, 1))] = doushouqi::pieceByte(1, doushouqi::kCat);
        b[static_cast<std::size_t>(doushouqi::cellIndex(0, 0))] = doushouqi::pieceByte(2, doushouqi::kElephant);
        s.state().board = b;
        // The tap chooses the lion and puts the cursor on 8:0, the cell that the rows without a
        // target expect it to keep.
        r.step(ev(input::Tap, 90, 632), false);
    };
    // Start behaves like Esc while a piece is chosen: it drops the choice and the game goes on.
    // With nothing chosen it leaves the game, which is checked separately below.
    const struct {
        const char* label;
        input::Event press;
        keypress::Effect<S> effect;
    } rows[] = {
        {"up to the only target", arrow(0, -1), keypress::becomes<S>("the cursor on the target", cursor, "7:0")},
        {"right, no target that way", arrow(1, 0), keypress::becomes<S>("the cursor kept", cursor, "8:0")},
        {"down, no target that way", arrow(0, 1), keypress::becomes<S>("the cursor kept", cursor, "8:0")},
        {"Esc drops the selection", ev(input::Back),
         turnsOn<S>("the selection dropped", [](const S& s) { return !s.selected(); })},
        {"Start drops the selection", ev(input::Start),
         turnsOn<S>("the selection dropped", [](const S& s) { return !s.selected(); })},
    };
    // The arrangement is passed for each row, so no press depends on the one before it.
    for (const auto& row : rows) keypress::checkPress<S>("douShouQi", row.label, lionWithOneMove, {row.press}, row.effect);
    // Two presses are made in one go: the arrow brings the cursor to 7:0 and Confirm plays the
    // move. The lion's own byte must then be on that cell, so another piece or an empty cell
    // fails.
    keypress::checkPress<S>("douShouQi", "the one target reached and taken", lionWithOneMove,
                            {arrow(0, -1), ev(input::Confirm)},
                            keypress::becomes<S>("the lion moved", [](const S& s) {
                                return std::to_string(doushouqi::pieceAt(s.state().board, 7, 0));
                            }, std::to_string(doushouqi::pieceByte(1, doushouqi::kLion))));
    keypress::checkPress<S>("douShouQi", "Start with nothing chosen", [](S&) {}, {ev(input::Start)}, ends<S>());

    // The result panel: the direction sets the focus.
    const auto focus = [](const S& s) { return std::to_string(s.resultFocus()); };
    const auto over = [](S& s) { s.endGameForTests(false); };
    // The panel opens with 0, "again", in focus; one arrow to the right gives 1, "exit". Both
    // starting points are needed to show that the focus stops at each end and does not wrap.
    const auto overExit = [](S& s, keywalk::Replay& r) {
        s.endGameForTests(false);
        r.step(arrow(1, 0), false);
    };
    keypress::checkPress<S>("douShouQi", "result, again chosen", over, {arrow(-1, 0)},
                            keypress::becomes<S>("again kept", focus, "0"));
    keypress::checkPress<S>("douShouQi", "result, exit chosen", overExit, {arrow(1, 0)},
                            keypress::becomes<S>("exit kept", focus, "1"));
    keypress::checkPress<S>("douShouQi", "result, exit chosen", overExit, {arrow(-1, 0)},
                            keypress::becomes<S>("again chosen", focus, "0"));
    keypress::checkPress<S>("douShouQi", "result, Start", over, {ev(input::Start)}, ends<S>());
    // Enter here acts through the button in focus, so it leaves because exit is chosen; Start in
    // the row above leaves with "again" still in focus.
    keypress::checkPress<S>("douShouQi", "result, exit chosen, Enter", overExit, {ev(input::Enter)}, ends<S>());

    // The rules page: the arrows, Tab and the page keys leave it open.
    const auto rulesPage = [](S&, keywalk::Replay& r) { r.step(ev(input::Tab), false); };
    const auto up = [](const S& s) { return std::string(rulesUp(s) ? "open" : "closed"); };
    for (const input::Event& e : {arrow(1, 0), ev(input::Tab), ev(input::PageNext)})
        keypress::checkPress<S>("douShouQi", "rules page, a key it ignores", rulesPage, {e},
                                keypress::ignores<S>("the page", up));
    // Start closes the page and the game stays: if the screen had ended, there would be no
    // "closed" to read from it.
    keypress::checkPress<S>("douShouQi", "rules page, Start", rulesPage, {ev(input::Start)},
                            keypress::becomes<S>("the page", up, "closed"));
}

// One set of rows serves the open, the dark and the flip game, whose hints use different words for
// the same keys. The phase numbers read here are 0 for the set-up, 1 for the battle and 2 for the
// result.
template <class S = ui::JunQiGame>
keypress::KeyEffects<S> junqiKeys() {
    auto keys = boardKeys<S>();
    keys.on(input::Move, "ui.junqi.key.cursor",
            changes<S>("the cursor moved", [](const S& s) { return pairText(s.cursor()); }));
    onConfirm<S>(keys, "ui.junqi.key.act", changes<S>("a piece turned over, chosen or moved", [](const S& s) {
                     return std::to_string(s.selRow()) + "|" + s.debugState();
                 }));
    // The hidden-piece game turns nothing over.
    onConfirm<S>(keys, "ui.junqi.key.select_move", changes<S>("a piece chosen or moved", [](const S& s) {
                     return std::to_string(s.selRow()) + "|" + s.debugState();
                 }));
    // Starting is judged by the phase alone: it must be 1 after the press, so a press that merely
    // changed the set-up does not count.
    onConfirm<S>(keys, "ui.junqi.setup.start",
                 turnsOn<S>("the battle started", [](const S& s) { return s.phase() == 1; }));
    keys.on(input::Back, "ui.junqi.key.deselect",
            turnsOn<S>("the selection dropped", [](const S& s) { return s.selRow() < 0; }))
        .on(input::Back, "ui.junqi.result.back", ends<S>());
    // A new game may open in the set-up or straight in play, depending on the variant, so the
    // check asks for any phase but the result.
    onConfirm<S>(keys, "ui.junqi.result.again", turnsOn<S>("a new game", [](const S& s) { return s.phase() != 2; }));
    keys.state("a set-up laid out at random", [](S& s) { s.randomSetup(); })
        .state("a battle after a random set-up",
               [](S& s) {
                   // The pieces must be laid out before the battle can start from them, so the
                   // order of these two calls matters.
                   s.randomSetup();
                   s.startFromSetup();
               })
        .state("the result panel", [](S& s) {
            // The end is written into the state first, and finishForTests then shows the panel
            // from it; the winner is the human's side, so this is the panel of a win.
            s.stateForTests().over = true;
            s.stateForTests().winner = s.state().humanSide;
            s.finishForTests();
        });
    return keys;
}

TEST(BoardKeys, Junqi) { keypress::checkKeys("junqi", junqiKeys()); }

// The cursor moves, kept on the board, in the set-up (drawn there) and on
// the result as in play.
TEST(BoardKeys, JunqiCursorInEveryPhase) {
    using S = ui::JunQiGame;
    const auto cursor = [](const S& s) { return pairText(s.cursor()); };
    const auto over = [](S& s) {
        s.stateForTests().over = true;
        s.stateForTests().winner = s.state().humanSide;
        s.finishForTests();
    };
    // The two games listed here open in the set-up, which the assertion confirms before each
    // press.
    for (const char* id : {"junqi", "junqi_dark"}) {
        const auto setup = [](S& s) { ASSERT_EQ(s.phase(), 0); };
        // The cursor starts on 10:2 and the last row is 11, so the first arrow moves it and the
        // second must leave it on 11:2.
        keypress::checkPress<S>(id, "set-up, down to the last row and on", setup, {arrow(0, 1), arrow(0, 1)},
                                keypress::becomes<S>("the cursor", cursor, "11:2"));
        // From column 2 two steps reach column 4, the last one, and the third is the press beyond
        // the edge.
        keypress::checkPress<S>(id, "set-up, right to the last column and on", setup,
                                {arrow(1, 0), arrow(1, 0), arrow(1, 0)}, keypress::becomes<S>("the cursor", cursor, "10:4"));
        // The position could change without the picture following, so this row asks for a new
        // drawing and not for a number.
        keypress::checkPress<S>(id, "set-up, the cursor drawn", setup, {arrow(0, -1)},
                                keypress::redraws<S>("the cursor drawn a row up"));
        // One event carries both directions: from 10:2 the cursor goes a row up and a column left,
        // to 9:1, even with the result shown.
        keypress::checkPress<S>(id, "the result", over, {arrow(-1, -1)}, keypress::becomes<S>("the cursor", cursor, "9:1"));
    }
}
TEST(BoardKeys, JunqiDark) { keypress::checkKeys("junqi_dark", junqiKeys()); }
TEST(BoardKeys, JunqiFlip) { keypress::checkKeys("junqi_flip", junqiKeys()); }

TEST(BoardKeys, MoreDockLock) {
    using S = ui::MoreDockLockGame;
    // The rows are built from nothing and not from boardKeys, so this test expects no rules page
    // and no close words from the screen.
    keypress::KeyEffects<S> keys;
    keys.on(input::Move, "ui.mancala.key.choose",
            changes<S>("another pit or button chosen", [](const S& s) { return std::to_string(s.focus()); }))
        .on(input::Back, "ui.common.action.exit", ends<S>());
    // Sowing runs over several frames, so leaving the idle phase is the sign that it began; the
    // stones need not have arrived yet.
    onConfirm<S>(keys, "ui.mancala.key.sow",
                 turnsOn<S>("the chosen pit sown", [](const S& s) { return s.phase() != S::Phase::Idle; }));
    // A fresh board has both stores at 0, but so does a board early in play, which is why the text
    // must also differ from the one before the press.
    onConfirm<S>(keys, "ui.mancala.action.restart",
                 judged<S>(
                     "a fresh board", [](const S& s) { return std::to_string(s.focus()) + "|" + s.debugState(); },
                     [](const std::string& a, const std::string& b) {
                         return a != b && b.find("stores=0/0") != std::string::npos;
                     }));
    onConfirm<S>(keys, "ui.common.action.exit", ends<S>());
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back})
        keys.on(kind, "ui.mancala.key.back", ends<S>());
    // The restart button after a first sowing, then the exit button below it.
    const auto toButtons = [](S& s, keywalk::Replay& r, int presses) {
        input::Event sow{};
        sow.kind = input::Confirm;
        r.step(sow, false, 200);
        // Other controls take over while stones are being sown or the other side moves, so frames
        // are run until the board is idle and it is turn 0 again. The end of the game and the
        // limit of 2000 frames also stop the wait.
        for (int i = 0; i < 2000 && !r.done() && (s.phase() != S::Phase::Idle || s.turn() != 0); ++i)
            r.game().frame(false);
        // Focus values below 6 are the pits and the buttons follow. The first loop goes down until
        // a button is reached, and the second adds presses - 1 steps: none for restart, one for
        // exit.
        for (int i = 0; i < 8 && s.focus() < 6; ++i) r.step(arrow(0, 1), false);
        for (int i = 1; i < presses; ++i) r.step(arrow(0, 1), false);
    };
    keys.state("the restart button chosen after a sowing",
               [toButtons](S& s, keywalk::Replay& r) { toButtons(s, r, 1); })
        .state("the exit button chosen", [toButtons](S& s, keywalk::Replay& r) { toButtons(s, r, 2); })
        .state("the result panel", [](S& s) { s.finishForTests(); });
    keypress::checkKeys("moreDockLock", keys);
}

TEST(BoardKeys, FeiXingQi) {
    using S = ui::FeiXingQiScreen;
    auto keys = boardKeys<S>();
    // The arrows choose a button in play and on the result panel (below).
    keys.on(input::Confirm, "ui.fxq.action.roll",
            changes<S>(
                "the die rolled",
                [](const S& s) { return std::to_string(s.engine().phase) + "|" + std::to_string(s.engine().rng); }))
        .on(input::Confirm, "ui.fxq.key.move_plane",
            turnsOn<S>("the chosen plane moving", [](const S& s) { return s.animating() || s.engine().phase != 1; }));
    // The arrows have the same words in play and on the result panel, so both focus values go into
    // the text and a change of either one is accepted.
    againExitRows<S>(
        keys, "ui.fxq.key.choose", "ui.fxq.action.again", "ui.fxq.action.exit",
        [](const S& s) { return std::to_string(s.focus()) + "|" + std::to_string(s.resultFocus()); },
        [](const S& s) { return !s.engine().over; });
    // The state is copied from the running engine, changed and set back whole, so the fields not
    // named here stay those of a real game.
    const auto finished = [](S& s) {
        feixingqi::GameState over = s.engine();
        over.over = true;
        over.winner = 1;
        over.phase = 2;
        s.setEngine(over);
    };
    keys.state("the result panel", finished)
        .state("the result panel, exit chosen", [finished](S& s, keywalk::Replay& r) {
            finished(s);
            r.step(arrow(1, 0), false);
        });
    keypress::checkKeys("feixingqi", keys);
}

TEST(BoardKeys, ChinaCheckers) {
    using S = ui::ChinaCheckersGame;
    // This screen words its exit as leaving, so the default exit words of boardKeys would not
    // match its hints.
    auto keys = boardKeys<S>("ui.chinaCheckers.key.leave");
    keys.on(input::Move, "ui.chinaCheckers.key.move",
            changes<S>("the cursor moved", [](const S& s) { return std::to_string(s.cursor()); }))
        .on(input::Confirm, "ui.chinaCheckers.key.select",
            changes<S>("a marble chosen or moved", [](const S& s) { return s.debugState(); }))
        .on(input::Back, "ui.chinaCheckers.key.deselect",
            turnsOn<S>("the selection dropped", [](const S& s) { return s.selected() < 0; }));
    onConfirm<S>(keys, "ui.chinaCheckers.key.start",
                 turnsOn<S>("the chosen mode started", [](const S& s) { return !s.menuOpen(); }));
    // The mode menu must be closed too: a press that led back to the menu would also take the
    // result away, but would not be a new game of the mode.
    onConfirm<S>(keys, "ui.chinaCheckers.action.restart",
                 turnsOn<S>("a new game of the mode", [](const S& s) { return !s.resultShown() && !s.menuOpen(); }));
    // This state is requested by a named setting with the value "win" and not by a function that
    // edits the screen.
    keys.state("the result panel", {{"OV_CC_OVER", "win"}});
    keypress::checkKeys("chinaCheckers", keys);
}

// While a move's hops are shown every key but Quit is taken and ignored.
TEST(BoardKeys, ChinaCheckersIgnoresKeysWhileAMoveIsShown) {
    using S = ui::ChinaCheckersGame;
    // The player's marbles are marked 1. The first one with a legal move is chosen and sent to its
    // first target through activateCell, as a player would do it. The return right after the
    // second call matters: the hops are still being shown when the tested key arrives.
    const auto moving = [](S& s) {
        s.startMode(s.modeCursor());
        for (std::size_t cell = 0; cell < s.state().board.size(); ++cell) {
            if (s.state().board[cell] != 1) continue;
            const std::vector<chinacheckers::Move> moves = chinacheckers::legalMoves(s.state(), static_cast<int>(cell));
            if (moves.empty()) continue;
            s.activateCell(static_cast<int>(cell));
            s.activateCell(moves.front().to);
            return;
        }
    };
    // The text holds the game state, the open pages and the cursor, so a key that opened the
    // rules, went to the menu or moved the cursor in secret would be noticed.
    const auto look = [](const S& s) {
        return s.debugState() + (s.rulesOpen() ? " rules" : "") + (s.menuOpen() ? " menu" : "") + " cursor " +
               std::to_string(s.cursor());
    };
    // This row guards the ones after it: if no move were being shown, the ignored keys would be
    // tested in ordinary play. It also shows that Confirm does not cut the hops short.
    keypress::checkPress<S>("chinaCheckers", "a move shown", moving, {testutil::ev(input::Confirm)},
                            keypress::becomes<S>(
                                "the hops shown", [](const S& s) { return std::string(s.animating() ? "on" : "off"); },
                                "on"));
    // Esc, Start and H would leave or open the rules on an ordinary turn, so they are the ones
    // most worth testing here.
    for (const std::int32_t kind : {input::Back, input::Start, input::Help, input::Confirm, input::Enter, input::Tab})
        keypress::checkPress<S>("chinaCheckers", "a move shown, key " + std::to_string(kind), moving,
                                {testutil::ev(kind)}, keypress::ignores<S>("the game", look));
    keypress::checkPress<S>("chinaCheckers", "a move shown, an arrow", moving, {arrow(1, 0)},
                            keypress::ignores<S>("the game", look));
}

TEST(BoardKeys, QiangShouQi) {
    using S = ui::QiangShouQiScreen;
    // Dice, buying and resting are all done through the same Confirm key. The words of the focused
    // button tell them apart, so each state below has to bring the right button into focus.
    auto keys = boardKeys<S>("ui.qsq.action.exit");
    // The arrows choose a button or item in play, a row of the target
    // picker and a button of the result panel (below).
    keys.on(input::Confirm, "ui.qsq.action.roll",
            turnsOn<S>("the die rolled", [](const S& s) { return s.moving() || s.stepsLeft() > 0; }))
        .on(input::Confirm, "ui.qsq.action.end",
            changes<S>("the turn ended", [](const S& s) { return std::to_string(s.state().current); }))
        .on(input::Confirm, "ui.qsq.action.rest",
            changes<S>("a turn sat out in jail",
                       [](const S& s) {
                           return std::to_string(s.state().jailTurns[0]) + "|" + std::to_string(s.state().current);
                       }))
        .on(input::Confirm, "ui.qsq.action.buy",
            changes<S>(
                "the tile bought",
                [](const S& s) { return std::to_string(s.state().owner[static_cast<std::size_t>(s.state().pos[0])]); }))
        .on(input::Confirm, "ui.qsq.action.build",
            changes<S>(
                "a house built",
                [](const S& s) { return std::to_string(s.state().level[static_cast<std::size_t>(s.state().pos[0])]); }))
        .on(input::Confirm, "ui.qsq.key.use_item",
            changes<S>("the chosen item used or its picker opened",
                       [](const S& s) {
                           return std::to_string(s.state().items[0][static_cast<std::size_t>(qiangshouqi::kSpyItem)]) +
                                  "|" + std::to_string(s.pickerItem()) + "|" + s.tip();
                       }))
        .on(input::Back, "ui.qsq.key.close_card",
            turnsOn<S>("the card closed", [](const S& s) { return !s.cardUp(); }));
    // The target picker: Space takes the chosen row (a seat robbed, or the
    // cancel row), Esc cancels.
    const auto picker = [](const S& s) {
        // The text is the picker's item, a bar, and the cash of all seats. An item of -1 means
        // that the picker is closed.
        std::string cash;
        for (const std::int32_t c : s.state().cash) cash += std::to_string(c) + ",";
        return std::to_string(s.pickerItem()) + "|" + cash;
    };
    const auto closes = [](bool acts) {
        // rfind with position 0 tests just the start of the text. The press must turn an open
        // picker into a closed one, and the cash after the bar must change exactly when `acts` is
        // true. With sums made up for the example, "2|900,500," to "-1|1000,400," holds for a
        // robbery, and "2|900,500," to "-1|900,500," for a cancel.
        return [acts](const std::string& a, const std::string& b) {
            const bool wasOpen = a.rfind("-1|", 0) != 0, open = b.rfind("-1|", 0) != 0;
            return wasOpen && !open && (a.substr(a.find('|')) != b.substr(b.find('|'))) == acts;
        };
    };
    keys.on(input::Confirm, "ui.qsq.key.pick", judged<S>("the chosen seat robbed", picker, closes(true)))
        .on(input::Confirm, "ui.qsq.tip.pick_cancel",
            judged<S>("the picker closed, nothing taken", picker, closes(false)))
        .on(input::Back, "ui.qsq.tip.pick_cancel",
            judged<S>("the picker closed, nothing taken", picker, closes(false)));
    // One wording covers four kinds of focus: the buttons, the items, the picker's rows and the
    // result panel. All four numbers are in the text, because the same arrow row is used in each
    // of those states.
    againExitRows<S>(
        keys, "ui.qsq.key.choose", "ui.qsq.action.again", "ui.qsq.action.exit",
        [](const S& s) {
            return std::to_string(s.focusedAction()) + "|" + std::to_string(s.selectedItem()) + "|" +
                   std::to_string(s.pickerFocus()) + "|" + std::to_string(s.resultFocus());
        },
        [](const S& s) { return !s.resultShown(); });
    // States of the player's turn, laid out on the screen's own game.
    const auto turn = [](S& s, const std::function<void(qiangshouqi::GameState&)>& edit) {
        qiangshouqi::GameState g = s.state();
        g.current = 0;
        g.phase = qiangshouqi::kPhaseRoll;
        edit(g);
        s.setState(g);
    };
    // With `owned` false the tile belongs to nobody (-1) and can be bought; with true it is seat
    // 0's with no house yet and can be built on. The arrow at the end takes the focus one button
    // to the right.
    const auto act = [turn](int tile, bool owned) {
        return [turn, tile, owned](S& s, keywalk::Replay& r) {
            turn(s, [&](qiangshouqi::GameState& g) {
                g.phase = qiangshouqi::kPhaseAct;
                g.pos[0] = tile;
                g.owner[static_cast<std::size_t>(tile)] = owned ? 0 : -1;
                g.level[static_cast<std::size_t>(tile)] = 0;
            });
            r.step(arrow(1, 0), false);
        };
    };
    // The player stands on 10 with two seats two tiles away, on 12 and 8, and the last seat twenty
    // tiles off on 30, so the picker has more than one seat to offer.
    const auto robbery = [turn](S& s) {
        turn(s, [](qiangshouqi::GameState& g) {
            g.items[0][static_cast<std::size_t>(qiangshouqi::kRob)] = 1;
            g.pos = {10, 12, 8, 30};
        });
        s.useItemFromGrid(qiangshouqi::kRob);
    };
    keys.state("buying an unowned street", act(3, false))
        .state("building on the player's street", act(3, true))
        .state("in jail",
               [turn](S& s) {
                   turn(s, [](qiangshouqi::GameState& g) {
                       // Seat 0 must stand on the jail tile and still have turns to serve for the
                       // rest button to apply.
                       g.pos[0] = qiangshouqi::kJailTile;
                       g.jailTurns[0] = 2;
                   });
               })
        .state("a spy warrant chosen",
               [turn](S& s, keywalk::Replay& r) {
                   turn(s, [](qiangshouqi::GameState& g) {
                       g.phase = qiangshouqi::kPhaseAct;
                       g.items[0][static_cast<std::size_t>(qiangshouqi::kSpyItem)] = 1;
                   });
                   // The item is reached by arrows to the left, at most four of them, until
                   // selectedItem() is no longer -1.
                   for (int i = 0; i < 4 && s.selectedItem() < 0; ++i) r.step(arrow(-1, 0), false);
               })
        .state("the robbery's target picker", robbery)
        .state("the robbery's picker on its cancel row",
               [robbery](S& s, keywalk::Replay& r) {
                   robbery(s);
                   // The picker opens on row 0, and one step up wraps round to the cancel row at
                   // the end.
                   r.step(arrow(0, -1), false);
               })
        .state("a drawn card up",
               [turn](S& s, keywalk::Replay& r) {
                   // From four tiles before a chance tile, a roll that draws a card.
                   const qiangshouqi::GameState base = s.state();
                   // Whether a card is drawn depends on the generator, so each seed is first tried
                   // on a copy: roll, walk, and look at cardId, where 0 means no card. The
                   // screen's game stays untouched until a seed fits.
                   for (std::uint32_t seed = 1; seed < 5000; ++seed) {
                       qiangshouqi::GameState g = base;
                       g.current = 0;
                       g.phase = qiangshouqi::kPhaseRoll;
                       g.pos[0] = 4;
                       g.rng = seed;
                       qiangshouqi::roll(g);
                       qiangshouqi::resolveMove(g);
                       if (g.cardId == 0) continue;
                       // The screen's game gets the same tile and the same seed as the trial, so
                       // its own roll repeats the one that drew the card.
                       turn(s, [seed](qiangshouqi::GameState& t) {
                           t.pos[0] = 4;
                           t.rng = seed;
                       });
                       s.performAction(0);
                       // The walk to the tile is shown over frames, so the card comes up later
                       // than the roll; at most 200 frames are waited for it.
                       for (int i = 0; i < 200 && !s.cardUp(); ++i) r.game().frame(false);
                       return;
                   }
               })
        .state("the result panel",
               [turn](S& s) {
                   turn(s, [](qiangshouqi::GameState& g) {
                       g.over = true;
                       g.phase = qiangshouqi::kPhaseOver;
                       g.winner = 2;
                   });
               })
        .state("the result panel, exit chosen", [turn](S& s, keywalk::Replay& r) {
            turn(s, [](qiangshouqi::GameState& g) {
                g.over = true;
                g.phase = qiangshouqi::kPhaseOver;
                g.winner = 2;
            });
            r.step(arrow(1, 0), false);
        });
    keypress::checkKeys("qiangshouqi", keys);
}

// The rules pages of the property game and of aeroplane chess close on
// every key but the arrows.
TEST(BoardKeys, RulesPagesCloseOnEveryKeyButTheArrows) {
    const input::Event help = testutil::ev(input::Help);
    // Each screen is asked in its own way: this one has an accessor for the page, while aeroplane
    // chess is judged by its close hint through rulesUp.
    keypress::checkPageClosesOnAnyInput<ui::QiangShouQiScreen>(
        "qiangshouqi", [help](ui::QiangShouQiScreen&, keywalk::Replay& r) { r.step(help, false); },
        [](const ui::QiangShouQiScreen& s) { return s.rulesShown(); }, false);
    keypress::checkPageClosesOnAnyInput<ui::FeiXingQiScreen>(
        "feixingqi", [help](ui::FeiXingQiScreen&, keywalk::Replay& r) { r.step(help, false); },
        [](const ui::FeiXingQiScreen& s) { return rulesUp(s); }, false);
}

// The result panels of aeroplane chess and the property game: Left/Right
// step the focus, kept on the two buttons; Up/Down do nothing; Start leaves.
template <class S>
void resultPanelKeys(const char* id, const std::function<void(S&)>& finish) {
    // The focus is 0 on "again" and 1 on "exit". `finish` is copied into onExit, as the starting
    // point on exit is the finished panel plus one arrow to the right.
    const auto focus = [](const S& s) { return std::to_string(s.resultFocus()); };
    const auto onExit = [finish](S& s, keywalk::Replay& r) {
        finish(s);
        r.step(arrow(1, 0), false);
    };
    // Left at 0 and Right at 1 are the two presses that would show a wrap; Down is tried from 0,
    // where a move to the other button would be seen as 1.
    keypress::checkPress<S>(id, "result, again chosen, Left", finish, {arrow(-1, 0)},
                            keypress::becomes<S>("the focus kept", focus, "0"));
    keypress::checkPress<S>(id, "result, exit chosen, Right", onExit, {arrow(1, 0)},
                            keypress::becomes<S>("the focus kept", focus, "1"));
    keypress::checkPress<S>(id, "result, again chosen, Down", finish, {arrow(0, 1)},
                            keypress::becomes<S>("the focus kept", focus, "0"));
    keypress::checkPress<S>(id, "result, Start", finish, {testutil::ev(input::Start)}, ends<S>());
}

TEST(BoardKeys, ResultPanelsKeepTheirFocusOnTheButtons) {
    resultPanelKeys<ui::FeiXingQiScreen>("feixingqi", [](ui::FeiXingQiScreen& s) {
        feixingqi::GameState over = s.engine();
        over.over = true;
        over.winner = 1;
        over.phase = 2;
        s.setEngine(over);
    });
    resultPanelKeys<ui::QiangShouQiScreen>("qiangshouqi", [](ui::QiangShouQiScreen& s) {
        qiangshouqi::GameState g = s.state();
        g.current = 0;
        // The end needs the flag, the phase and a winner together, and seat 0 is made the current
        // one so that the panel does not appear in the middle of another seat's turn.
        g.over = true;
        g.phase = qiangshouqi::kPhaseOver;
        g.winner = 2;
        s.setState(g);
    });
    // Aeroplane chess leaves on Start mid-game too.
    keypress::checkPress<ui::FeiXingQiScreen>("feixingqi", "mid-game, Start", [](ui::FeiXingQiScreen&) {},
                                              {testutil::ev(input::Start)}, ends<ui::FeiXingQiScreen>());
}

// The property game's roll phase: with an item chosen by a tap, an arrow
// takes the focus back to "roll".
TEST(BoardKeys, QiangShouQiArrowsLeaveATappedItem) {
    using S = ui::QiangShouQiScreen;
    const auto tapped = [](S& s, keywalk::Replay& r) {
        qiangshouqi::GameState g = s.state();
        g.current = 0;
        g.phase = qiangshouqi::kPhaseRoll;
        // A land deed on the start tile: tried in vain, so it stays chosen.
        g.items[0][static_cast<std::size_t>(qiangshouqi::kBuyLand)] = 1;
        g.pos[0] = 0;
        s.setState(g);
        // The item's rectangle is read from the layout, which is filled in when a frame is drawn.
        // Without this frame the tap would be aimed at a grid that has not been laid out.
        r.game().frame(true);  // lays the item grid out
        const SDL_Rect cell = s.layout().itemCell(qiangshouqi::kBuyLand);
        r.step(testutil::ev(input::Tap, cell.x + cell.w / 2, cell.y + cell.h / 2), false);
    };
    const auto focus = [](const S& s) {
        return std::to_string(s.focusedAction()) + "|" + std::to_string(s.selectedItem());
    };
    // Both directions are tried, since they must end on the same button and not on its neighbours.
    for (const int dx : {-1, 1})
        keypress::checkPress<S>("qiangshouqi", "an item tapped before rolling", tapped, {arrow(dx, 0)},
                                judged<S>("the focus back on roll", focus, [](const std::string& a, const std::string& b) {
                                    // The text is "action|item". Before the press the item part
                                    // must differ from -1, which proves that the tap chose
                                    // something; after it "0|-1" means the first action is in
                                    // focus and no item is chosen.
                                    return a.substr(a.find('|') + 1) != "-1" && b == "0|-1";
                                }));
}

// The property game's target picker: the arrows step the rows, wrapping
// over the targets and the cancel row (back on a negative dx, else dy);
// Start closes it taking nothing; keys it has no row for do nothing.
TEST(BoardKeys, QiangShouQiPickerRows) {
    using S = ui::QiangShouQiScreen;
    const auto robbery = [](S& s, keywalk::Replay&) {
        qiangshouqi::GameState g = s.state();
        g.current = 0;
        g.phase = qiangshouqi::kPhaseRoll;
        g.items[0][static_cast<std::size_t>(qiangshouqi::kRob)] = 1;
        g.pos = {10, 12, 8, 30};
        s.setState(g);
        s.useItemFromGrid(qiangshouqi::kRob);
    };
    const auto onCancel = [robbery](S& s, keywalk::Replay& r) {
        robbery(s, r);
        // The cancel row comes after the targets, so its index equals pickerTargetCount().
        // Stepping down reaches it from any row, and the limit of 8 ends the loop if the focus
        // does not move.
        for (int i = 0; i < 8 && s.pickerFocus() != s.pickerTargetCount(); ++i) r.step(arrow(0, 1), false);
    };
    // The focused row: a target's index, or "cancel"; "closed" without a picker.
    const auto row = [](const S& s) {
        if (s.pickerItem() < 0) return std::string("closed");
        return s.pickerFocus() == s.pickerTargetCount() ? std::string("cancel") : std::to_string(s.pickerFocus());
    };
    const auto picker = [](const S& s) {
        std::string cash;
        for (const std::int32_t c : s.state().cash) cash += std::to_string(c) + ",";
        return std::to_string(s.pickerItem()) + "|" + std::to_string(s.pickerFocus()) + "|" + cash;
    };
    const char* id = "qiangshouqi";
    // The presses from row 0 and from the cancel row test both ends of the ring in both axes: back
    // from 0 gives cancel, forward from cancel gives 0.
    keypress::checkPress<S>(id, "picker on row 0, Left", robbery, {arrow(-1, 0)},
                            keypress::becomes<S>("the row", row, "cancel"));
    keypress::checkPress<S>(id, "picker on row 0, Up", robbery, {arrow(0, -1)},
                            keypress::becomes<S>("the row", row, "cancel"));
    keypress::checkPress<S>(id, "picker on row 0, Right", robbery, {arrow(1, 0)},
                            keypress::becomes<S>("the row", row, "1"));
    keypress::checkPress<S>(id, "picker on row 0, Down", robbery, {arrow(0, 1)},
                            keypress::becomes<S>("the row", row, "1"));
    keypress::checkPress<S>(id, "picker on the cancel row, Right", onCancel, {arrow(1, 0)},
                            keypress::becomes<S>("the row", row, "0"));
    keypress::checkPress<S>(id, "picker on the cancel row, Down", onCancel, {arrow(0, 1)},
                            keypress::becomes<S>("the row", row, "0"));
    keypress::checkPress<S>(id, "picker on the cancel row, Confirm", onCancel, {testutil::ev(input::Confirm)},
                            judged<S>("the picker closed, nothing taken", picker,
                                      [](const std::string& a, const std::string& b) {
                                          // The cash is the last of three parts, hence the cut at
                                          // the last bar: the focus in the middle may change when
                                          // the picker closes and must not be compared.
                                          return a.rfind("-1|", 0) != 0 && b.rfind("-1|", 0) == 0 &&
                                                 a.substr(a.rfind('|')) == b.substr(b.rfind('|'));
                                      }));
    for (const std::int32_t kind : {input::Back, input::Start})
        keypress::checkPress<S>(id, "picker on row 0, Esc or F2 (kind " + std::to_string(kind) + ")", robbery,
                                {testutil::ev(kind)},
                                judged<S>("the picker closed, nothing taken", picker,
                                          [](const std::string& a, const std::string& b) {
                                              return a.rfind("-1|", 0) != 0 && b.rfind("-1|", 0) == 0 &&
                                                     a.substr(a.rfind('|')) == b.substr(b.rfind('|'));
                                          }));
    // Enter is among the ignored keys: in this picker Confirm takes a row and Enter does not. The
    // compared text includes the focus, so even a moved row would fail.
    for (const std::int32_t kind : {input::Enter, input::Tab, input::PagePrev, input::PageNext, input::KeyF})
        keypress::checkPress<S>(id, "picker on row 0, key " + std::to_string(kind), robbery, {testutil::ev(kind)},
                                keypress::ignores<S>("the picker", picker));
    // A tap on a row takes that row, whatever the focus: the second target
    // is robbed, the cancel row takes nothing.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "a tap on the cancel row" : "a tap on the second target");
        keywalk::Baseline::take();
        keywalk::Recipe at;
        at.arrange = [robbery](keywalk::Replay& r) { robbery(dynamic_cast<S&>(r.screen()), r); };
        keywalk::Replay r(id, at);
        ASSERT_TRUE(r.ok && !r.done());
        const S& s = dynamic_cast<const S&>(r.screen());
        // The picker has to be open before its rows are asked for, as a closed one has no row to
        // tap.
        ASSERT_GE(s.pickerItem(), 0);
        // Row 1 is tapped while the focus is on row 0, so a tap that took the focused row would
        // rob the wrong seat; the row after the last target is cancel.
        const SDL_Rect row = s.pickerRow(cancel ? s.pickerTargetCount() : 1);
        const std::string before = picker(s);
        r.step(testutil::ev(input::Tap, row.x + row.w / 2, row.y + row.h / 2), false, 1, 0);
        const std::string after = picker(s);
        EXPECT_EQ(s.pickerItem(), -1) << "the picker closed";
        // Both texts are taken from the same screen around one tap, so any difference in the cash
        // part comes from that tap: none for cancel, some for a robbery.
        if (cancel)
            EXPECT_EQ(before.substr(before.rfind('|')), after.substr(after.rfind('|'))) << "nothing taken";
        else
            EXPECT_NE(before.substr(before.rfind('|')), after.substr(after.rfind('|'))) << "a seat robbed";
    }
}

TEST(BoardKeys, TestBoard) {
    using S = ui::TestBoardGame;
    keypress::KeyEffects<S> keys;
    keys.on(input::Move, "ui.test_board.key.select",
            changes<S>("another control chosen", [](const S& s) { return std::to_string(s.selected()); }))
        .on(input::Back, "ui.test_board.key.leave", ends<S>());
    // The text gives the size and a letter for the placing, such as "9x9l" for stones on the lines
    // or "9x9c" otherwise, so adjusting any one control changes it.
    onConfirm<S>(keys, "ui.test_board.key.adjust", changes<S>("the chosen control applied", [](const S& s) {
                     return std::to_string(s.rows()) + "x" + std::to_string(s.cols()) + (s.onLine() ? "l" : "c");
                 }));
    keypress::checkKeys("testBoard", keys);
}

}  // namespace
