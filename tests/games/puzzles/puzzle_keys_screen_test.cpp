// Each key the puzzle screens' hints name does what the hint says, pressed in
// the states the lab's bot reaches, on the rules pages and result panels,
// and in a few states the tables arrange (a piece held, a level solved).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "games/puzzles/codebreaker/codebreaker_screen.h"
#include "games/puzzles/huarong/huarong_screen.h"
#include "games/puzzles/lasermaze/lasermaze_screen.h"
#include "games/puzzles/level_solutions.h"
#include "games/puzzles/parking/parking_screen.h"
#include "games/puzzles/river/river_screen.h"
#include "games/puzzles/sokoban/sokoban_screen.h"
#include "games/puzzles/tangram/tangram_screen.h"
#include "games/puzzles/twentyfour/twentyfour_screen.h"
#include "support/game_drive.h"
#include "support/key_press.h"

namespace {

using keypress::changes;
using keypress::ends;
using keypress::turnsOn;

std::string num(long long n) { return std::to_string(n); }

template <class C>
std::string joined(const C& values) {
    std::string out;
    for (const auto& v : values) out += num(v) + ",";
    return out;
}

// A number that must fall: holds when it does, fails otherwise.
template <class S>
keypress::Effect<S> falls(std::string what, std::function<long long(const S&)> value) {
    return {std::move(what),
            [value](const keypress::Side<S>& s) { return s.screen ? num(value(*s.screen)) : std::string("ended"); },
            [](const std::string& a, const std::string& b) {
                if (b == "ended") return keypress::Verdict::Fails;
                return std::stoll(b) < std::stoll(a) ? keypress::Verdict::Holds : keypress::Verdict::Fails;
            }};
}

// What `look` reports stays as it was.
template <class S>
keypress::Effect<S> keeps(std::string what, std::function<std::string(const S&)> look) {
    keypress::Effect<S> e = changes<S>(std::move(what), std::move(look));
    e.judge = [](const std::string& a, const std::string& b) {
        return a == b ? keypress::Verdict::Holds : keypress::Verdict::Fails;
    };
    return e;
}

// The rows every page laid over a board shares: Space, Enter and Esc (a
// click too) close it with the same words.
template <class S>
void pageRows(keypress::KeyEffects<S>& keys, const char* words, const keypress::Effect<S>& effect) {
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back}) keys.on(kind, words, effect);
}

// --- Huarong road and parking: the sliding-block screens ----------------------

std::string huarongPieces(const ui::HuarongRoadGame& s) {
    std::string out;
    for (const huarong::Piece& p : s.game().pos.pieces) out += num(p.row) + ":" + num(p.col) + ",";
    return out;
}

std::string parkingCars(const ui::NianXingGame& s) {
    std::string out;
    for (const parking::Car& c : s.game().pos.cars) out += num(c.row) + ":" + num(c.col) + ",";
    return out;
}

// The keys both share: the pad moves the focus, or the held piece (its words
// given) while it can move; Space/Enter act on the focus; the rules, leave,
// the rules page and the result panel. `hold` picks a piece that can move.
template <class S>
keypress::KeyEffects<S> slideKeys(std::function<std::string(const S&)> focus, const char* slideWords,
                                  std::function<std::string(const S&)> pieces,
                                  std::function<std::string(const S&)> acted, std::function<void(S&)> hold) {
    keypress::KeyEffects<S> keys;
    keys.on(input::Move, "ui.puzzles.key.focus", changes<S>("the focus moved", std::move(focus)))
        .on(input::Move, slideWords,
            keypress::both(changes<S>("the held piece moved", std::move(pieces)),
                           changes<S>("the move counted", [](const S& s) { return num(s.game().pos.moves); })))
        .on(input::Confirm, "ui.puzzles.key.ok", changes<S>("the focus acted on", acted))
        .on(input::Enter, "ui.puzzles.key.ok", changes<S>("the focus acted on", acted))
        .on(input::Help, "ui.common.action.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return s.game().ui.rulesShown; }))
        .on(input::Back, "ui.common.action.exit", ends<S>());
    pageRows(keys, "ui.common.action.close",
             turnsOn<S>("the rules page closed", [](const S& s) { return !s.game().ui.rulesShown; }));
    pageRows(keys, "ui.puzzles.key.back", ends<S>());
    keys.state("the result panel of a solved board", [](S& s) {
        s.mutableGame().ui.resultShown = true;
        s.mutableGame().ui.won = true;
    });
    keys.state("a piece that can move held", std::move(hold));
    return keys;
}

keypress::KeyEffects<ui::HuarongRoadGame> huarongKeys() {
    using S = ui::HuarongRoadGame;
    const auto focus = [](const S& s) {
        const huarong::Controls& c = s.game().ui;
        return num(c.focusArea) + "@" + num(c.focusRow) + ":" + num(c.focusCol);
    };
    // What Space/Enter change: the selection, the board, the pages.
    const auto acted = [](const S& s) {
        const huarong::Controls& c = s.game().ui;
        return num(c.selected) + " " + huarongPieces(s) + " rules " + num(c.rulesShown) + " done " + num(c.done);
    };
    return slideKeys<S>(focus, "ui.huarong.key.slide", huarongPieces, acted, [](S& s) {
        huarong::Game& g = s.mutableGame();
        for (int i = 0; i < static_cast<int>(g.pos.pieces.size()); ++i)
            if (!huarong::legalDirections(g.pos, i).empty()) {
                // Chosen as a click would leave it, without the slide a
                // piece with one free way makes at once.
                g.ui.selected = i;
                g.ui.focusArea = 0;
                g.ui.focusRow = g.pos.pieces[static_cast<std::size_t>(i)].row;
                g.ui.focusCol = g.pos.pieces[static_cast<std::size_t>(i)].col;
                return;
            }
    });
}

keypress::KeyEffects<ui::NianXingGame> parkingKeys() {
    using S = ui::NianXingGame;
    const auto focus = [](const S& s) {
        const parking::Controls& c = s.game().ui;
        return num(c.focusArea) + "@" + num(c.focusCar);
    };
    const auto acted = [](const S& s) {
        const parking::Controls& c = s.game().ui;
        return num(c.selected) + " level " + num(s.game().level.id) + " " + parkingCars(s) + " rules " +
               num(c.rulesShown) + " done " + num(c.done);
    };
    return slideKeys<S>(focus, "ui.parking.key.drive", parkingCars, acted, [](S& s) {
        parking::Game& g = s.mutableGame();
        for (int i = 0; i < static_cast<int>(g.pos.cars.size()); ++i)
            if (!parking::legalDirections(g.pos, i).empty()) {
                g.ui.focusArea = 0;
                g.ui.focusCar = i;
                g.ui.selected = i;
                return;
            }
    });
}

// --- River crossing -------------------------------------------------------------

std::string riverPlaces(const ui::RiverCrossingGame& s) {
    const river::Game& g = s.game();
    std::string out;
    for (const river::Group* group : {&g.nearShore, &g.island, &g.farShore, &g.boat}) {
        for (const river::Role& r : *group) out += num(r.id) + ",";
        out += "|";
    }
    return out + " boat at " + num(static_cast<int>(g.boatPlace)) + " crossings " + num(g.crossings) + " choosing " +
           num(g.choosingDestination) + " lost " + num(g.lost) + " level " + num(g.level.id) + " demo " +
           num(s.demoRunning()) + " rules " + num(s.rulesOpen());
}

keypress::KeyEffects<ui::RiverCrossingGame> riverKeys() {
    using S = ui::RiverCrossingGame;
    keypress::KeyEffects<S> keys;
    const char* move = "ui.river_crossing.tip.controls";
    // The destination prompt's row (left and right only) comes first, so that
    // the whole pad's row does not answer for it.
    keys.on(ui::KeyInput(input::Move, ui::MoveAxis::Horizontal), move,
            changes<S>("the other destination chosen", [](const S& s) { return num(s.destinationFocus()); }))
        .on(input::Move, move, changes<S>("the focus moved", [](const S& s) {
                return num(static_cast<int>(s.focusRow())) + ":" + num(s.focusIndex()) + " panel " +
                       num(s.losePanelFocus());
            }));
    for (const std::int32_t kind : {input::Confirm, input::Enter})
        keys.on(kind, "ui.puzzles.key.ok", changes<S>("the focused role, boat or button acted", riverPlaces));
    keys.on(input::Help, "ui.common.action.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesOpen(); }))
        .on(input::Back, "ui.river_crossing.action.exit", ends<S>())
        .on(input::Back, "ui.river_crossing.key.leave_unsolved", ends<S>());
    pageRows(keys, "ui.common.action.close",
             turnsOn<S>("the rules page closed", [](const S& s) { return !s.rulesOpen(); }));
    pageRows(keys, "ui.puzzles.key.back", ends<S>());
    keys.state("a solved level", [](S& s) {
        s.mutableGame().finished = true;
        s.mutableGame().won = true;
    });
    keys.state("a lost level", [](S& s) { s.mutableGame().lost = true; });
    return keys;
}

// --- CodeBreaker and twenty-four points: a focus over buttons ----------------

// The pad moves the focus, Space/Enter press the focused button (its words
// and what pressing changes given), Esc leaves; once the round is over, the
// result panel's keys leave.
template <class S>
keypress::KeyEffects<S> focusButtonKeys(std::function<std::string(const S&)> focus, const char* pressWords,
                                        std::function<std::string(const S&)> pressed,
                                        std::function<void(S&)> endRound) {
    keypress::KeyEffects<S> keys;
    keys.on(input::Move, "ui.puzzles.key.focus", changes<S>("the focus moved", std::move(focus)))
        .on(input::Back, "ui.common.action.exit", ends<S>());
    for (const std::int32_t kind : {input::Confirm, input::Enter})
        keys.on(kind, pressWords, changes<S>("the focused button pressed", pressed));
    pageRows(keys, "ui.puzzles.key.back", ends<S>());
    keys.state("the result panel", std::move(endRound));
    return keys;
}

keypress::KeyEffects<ui::CodeBreakerGame> codeBreakerKeys() {
    using S = ui::CodeBreakerGame;
    const auto focus = [](const S& s) {
        return num(static_cast<int>(s.game().focusArea)) + ":" + num(s.game().focusIndex);
    };
    // What a choice changes: everything but the focus, or where a choice
    // sends the focus (a chosen slot sends it to the palette).
    const auto chosen = [focus](const S& s) {
        const codebreaker::Game& g = s.game();
        return num(g.optionSet) + " " + num(g.difficultyIndex) + " " + num(g.novice) + " guess " + joined(g.guess) +
               " locked " + joined(g.locked) + " rows " + num(static_cast<long long>(g.history.size())) + " slot " +
               num(g.activeSlot) + " flash " + num(g.flashSlot) + ":" + num(g.flashTier) + " " + g.message.key +
               " over " + num(g.gameOver) + " focus " + focus(s);
    };
    return focusButtonKeys<S>(focus, "ui.puzzles.key.choose", chosen,
                              [](S& s) { s.mutableGame().gameOver = true; });
}

keypress::KeyEffects<ui::TwentyFourPointGame> twentyFourKeys() {
    using S = ui::TwentyFourPointGame;
    const auto pressed = [](const S& s) {
        const twentyfour::Game& g = s.game();
        std::string out = joined(g.numbers) + " used " + joined(g.used) + " line ";
        for (const twentyfour::Token& t : g.tokens) out += t.text + " ";
        return out + " status " + num(static_cast<int>(g.status)) + " over " + num(g.over);
    };
    return focusButtonKeys<S>([](const S& s) { return num(s.focus()); }, "ui.twentyfour.key.press", pressed,
                              [](S& s) { s.mutableGame().over = true; });
}

// --- Sokoban ----------------------------------------------------------------------

keypress::KeyEffects<ui::SokobanGame> sokobanKeys() {
    using S = ui::SokobanGame;
    keypress::KeyEffects<S> keys;
    const auto keeper = [](const S& s) {
        return num(s.state().playerRow) + ":" + num(s.state().playerCol) + " moves " + num(s.state().moves);
    };
    const auto level = [](const S& s) { return num(s.difficultyIndex()) + "/" + num(s.levelIndex()); };
    // A retry differs from an undo once two steps were taken: every step goes.
    const keypress::Effect<S> retried{
        "the level back at its start",
        [](const keypress::Side<S>& side) {
            return side.screen ? num(side.screen->state().moves) : std::string("ended");
        },
        [](const std::string& before, const std::string& after) {
            if (before == "ended" || std::stoll(before) < 2) return keypress::Verdict::Undecided;
            return after == "0" ? keypress::Verdict::Holds : keypress::Verdict::Fails;
        }};
    keys.on(input::Move, "ui.sokoban.key.walk", changes<S>("the keeper stepped", keeper))
        .on(input::PagePrev, "ui.sokoban.action.undo",
            falls<S>("the last step taken back", [](const S& s) { return s.state().moves; }))
        .on(input::Enter, "ui.sokoban.action.retry", retried)
        .on(input::PageNext, "ui.sokoban.key.difficulty", changes<S>("the next difficulty", [](const S& s) {
                return num(s.difficultyIndex());
            }))
        .on(input::Back, "ui.common.action.exit", ends<S>());
    // The solved panel goes on to the next level, or back to the first, of
    // the same difficulty.
    const auto again = turnsOn<S>("play again", [](const S& s) { return !s.over(); });
    const auto sameDifficulty = keeps<S>("the same difficulty", [](const S& s) { return num(s.difficultyIndex()); });
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        keys.on(kind, "ui.lianlian_kan.action.next_level",
                keypress::both(again, keypress::both(changes<S>("the next level", level), sameDifficulty)))
            .on(kind, "ui.sokoban.action.restart_level1",
                keypress::both(again, keypress::both(turnsOn<S>("the first level",
                                                                [](const S& s) { return s.levelIndex() == 0; }),
                                                     sameDifficulty)));
    }
    // Steps enough to tell a retry from an undo, should the bot's run name
    // Enter only one step in.
    keys.state("a few steps taken", [](S& s) {
        for (int i = 0; i < 12 && s.state().moves < 3; ++i) {
            s.step(0, 1);
            s.step(1, 0);
            s.step(0, -1);
            s.step(-1, 0);
        }
    });
    keys.state("a solved level", [](S& s) { level_puzzles_screen_test::solve(s); });
    keys.state("the last level solved", [](S& s) {
        s.loadLevel(static_cast<int>(s.difficulties()[static_cast<std::size_t>(s.difficultyIndex())].levels.size()) -
                    1);
        level_puzzles_screen_test::solve(s);
    });
    return keys;
}

// --- Laser maze -------------------------------------------------------------------

keypress::KeyEffects<ui::LaserMazeGame> laserMazeKeys() {
    using S = ui::LaserMazeGame;
    keypress::KeyEffects<S> keys;
    // What picking and placing change: the pieces, the stock and the hand.
    const auto pieces = [](const S& s) {
        const lasermaze::Board& b = s.board();
        return joined(b.cells) + " stock " + joined(b.stock) + " hand " + num(b.hasSelection) + num(b.fromStock) +
               ":" + num(b.selectedSlot) + "@" + num(b.selectedCol) + ":" + num(b.selectedRow);
    };
    keys.on(input::Move, "ui.laserMaze.key.cursor", changes<S>("the cursor moved", [](const S& s) {
                return num(s.board().cursorCol) + ":" + num(s.board().cursorRow);
            }))
        .on(input::Confirm, "ui.laserMaze.key.pick_place", changes<S>("a piece picked, placed or moved", pieces))
        .on(input::Tab, "ui.laserMaze.key.stock",
            changes<S>("the next stock piece taken", [](const S& s) {
                return num(s.board().hasSelection) + num(s.board().fromStock) + ":" + num(s.board().selectedSlot);
            }))
        .on(input::Enter, "ui.laserMaze.key.laser",
            changes<S>("the laser switched", [](const S& s) { return num(s.board().laserOn); }))
        .on(input::PagePrev, "ui.laserMaze.key.turn",
            changes<S>("the held piece turned", [](const S& s) { return joined(s.board().cells); }))
        .on(input::PageNext, "ui.lianlian_kan.action.next_level",
            changes<S>("the next level", [](const S& s) { return num(s.board().levelIndex); }))
        .on(input::Help, "ui.common.action.rules",
            turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesOpen(); }))
        .on(input::Back, "ui.common.action.exit", ends<S>());
    pageRows(keys, "ui.common.action.close",
             turnsOn<S>("the rules page closed", [](const S& s) { return !s.rulesOpen(); }));
    // A piece of the stock set on the board and held, so that it can turn.
    keys.state("a placed piece held", [](S& s) {
        lasermaze::Board& b = s.mutableBoard();
        for (int slot = 0; slot < lasermaze::kStockSlots; ++slot) {
            if (!b.selectStock(slot)) continue;
            for (int c = 0; c < lasermaze::kCells; ++c)
                if (b.actAt(c % lasermaze::kSize, c / lasermaze::kSize) == 1) {
                    b.actAt(c % lasermaze::kSize, c / lasermaze::kSize);
                    return;
                }
        }
    });
    // A stock piece in hand and the cursor on a free cell: Space places it.
    keys.state("a stock piece in hand", [](S& s) {
        lasermaze::Board& b = s.mutableBoard();
        if (!b.selectStock(0) && !b.selectStock(1)) return;
        for (int c = 0; c < lasermaze::kCells; ++c)
            if (b.at(c % lasermaze::kSize, c / lasermaze::kSize) == 0) {
                b.cursorCol = c % lasermaze::kSize;
                b.cursorRow = c / lasermaze::kSize;
                return;
            }
    });
    return keys;
}

// --- Tangram ----------------------------------------------------------------------

keypress::KeyEffects<ui::TangramGame> tangramKeys() {
    using S = ui::TangramGame;
    keypress::KeyEffects<S> keys;
    const auto pieces = [](const S& s) {
        std::string out;
        for (const tangram::Placement& p : s.board().pieces)
            out += num(p.k) + "/" + num(p.f) + "@" + num(std::lround(p.x * 100)) + ":" + num(std::lround(p.y * 100)) +
                   ">" + num(p.link) + ",";
        return out + " hint " + num(s.hintOn());
    };
    const auto level = [](const S& s) { return num(s.level()); };
    keys.on(input::PagePrev, "ui.tangram.action.flip",
            changes<S>("the chosen piece mirrored", [](const S& s) {
                std::string out;
                for (const tangram::Placement& p : s.board().pieces) out += num(p.f) + ",";
                return out;
            }))
        .on(input::PageNext, "ui.lianlian_kan.action.next_level", changes<S>("the next puzzle", level))
        .on(input::Enter, "ui.sokoban.action.retry",
            keypress::both(changes<S>("the pieces back in the tray", pieces), keeps<S>("the same puzzle", level)))
        .on(input::Back, "ui.common.action.exit", ends<S>())
        .on(input::Confirm, "ui.lianlian_kan.action.next_level",
            keypress::both(turnsOn<S>("play again", [](const S& s) { return !s.solved(); }),
                           changes<S>("the next puzzle", level)))
        .on(input::Confirm, "ui.sokoban.action.restart_level1",
            keypress::both(turnsOn<S>("play again", [](const S& s) { return !s.solved(); }),
                           turnsOn<S>("the first puzzle", [](const S& s) { return s.level() == 0; })));
    // The parallelogram chosen by a tap, so that it can be mirrored; some
    // pieces moved, so that a retry has something to undo.
    keys.state("the parallelogram chosen", [](S& s, keywalk::Replay& r) {
        r.game().frame(true);
        const tangram::Board& b = s.board();
        for (int i = 0; i < static_cast<int>(b.pieces.size()); ++i) {
            tangram::Board probe = b;
            if (!probe.flip(i)) continue;
            const tangram::Placement& p = b.pieces[static_cast<std::size_t>(i)];
            const tangram::Point at = s.toCanvas(p.x, p.y);
            input::Event tap{};
            tap.kind = input::Tap;
            tap.x = static_cast<int>(at.x);
            tap.y = static_cast<int>(at.y);
            r.game().send(tap);
            return;
        }
    });
    keys.state("a solved puzzle", [](S& s, keywalk::Replay& r) {
        r.game().frame(true);
        level_puzzles_screen_test::solveTangram(s);
    });
    keys.state("the last puzzle solved", [](S& s, keywalk::Replay& r) {
        s.loadLevel(s.puzzleCount() - 1);
        r.game().frame(true);
        level_puzzles_screen_test::solveTangram(s);
    });
    return keys;
}

TEST(PuzzleKeys, HuarongRoadNamedKeysDoWhatTheHintSays) { keypress::checkKeys("huarongRoad", huarongKeys()); }
TEST(PuzzleKeys, ParkingNamedKeysDoWhatTheHintSays) { keypress::checkKeys("nianXing", parkingKeys()); }
TEST(PuzzleKeys, RiverCrossingNamedKeysDoWhatTheHintSays) { keypress::checkKeys("riverCrossing", riverKeys()); }
// The lost panel and the destination prompt name the pad and Space/Enter with
// the play table's words, which the walk has settled on the board already:
// here they are pressed where they mean the panel's buttons and the shores.
TEST(PuzzleKeys, RiverCrossingPanelKeysActOnThePanel) {
    using S = ui::RiverCrossingGame;
    testutil::DrivenGame g("riverCrossing");
    ASSERT_TRUE(g.init());
    g.frame(false);
    auto& s = dynamic_cast<S&>(g.screen());
    const auto press = [&g](std::int32_t kind, int dx = 0) {
        input::Event e{};
        e.kind = kind;
        e.dx = dx;
        g.send(e);
    };
    s.mutableGame().lost = true;
    press(input::Move, 1);
    EXPECT_EQ(s.losePanelFocus(), 1) << "Move walks the lost panel's buttons";
    press(input::Confirm);
    EXPECT_TRUE(s.rulesOpen()) << "Space presses the focused button (the rules)";
    press(input::Back);
    ASSERT_FALSE(s.rulesOpen());
    press(input::Move, -1);
    press(input::Enter);
    EXPECT_FALSE(s.game().lost) << "Enter on the first button plays the level again";

    river::Game& game = s.mutableGame();
    game.choosingDestination = true;
    game.destinations = {river::Place::Island, river::Place::NearShore};
    press(input::Move, 1);
    EXPECT_EQ(s.destinationFocus(), 1) << "left and right choose between the shores";
    const int crossings = s.game().crossings;
    press(input::Confirm);
    EXPECT_FALSE(s.game().choosingDestination) << "Space sails to the chosen shore";
    EXPECT_EQ(s.game().boatPlace, river::Place::NearShore);
    EXPECT_EQ(s.game().crossings, crossings + 1);
}

TEST(PuzzleKeys, CodeBreakerNamedKeysDoWhatTheHintSays) { keypress::checkKeys("codeBreaker", codeBreakerKeys()); }
TEST(PuzzleKeys, TwentyFourNamedKeysDoWhatTheHintSays) { keypress::checkKeys("24Point", twentyFourKeys()); }
TEST(PuzzleKeys, SokobanNamedKeysDoWhatTheHintSays) { keypress::checkKeys("sokoban", sokobanKeys()); }
TEST(PuzzleKeys, LaserMazeNamedKeysDoWhatTheHintSays) { keypress::checkKeys("laserMaze", laserMazeKeys()); }

// The laser maze's rules page: every key closes it, the arrows too; a drag
// leaves it up.
TEST(PuzzleKeys, LaserMazeRulesPageClosesOnAnyKey) {
    using S = ui::LaserMazeGame;
    keypress::checkPageClosesOnAnyInput<S>(
        "laserMaze",
        [](S&, keywalk::Replay& r) {
            input::Event help{};
            help.kind = input::Help;
            r.step(help, false);
        },
        [](const S& s) { return s.rulesOpen(); }, true);
}
TEST(PuzzleKeys, TangramNamedKeysDoWhatTheHintSays) { keypress::checkKeys("tangram", tangramKeys()); }

}  // namespace
