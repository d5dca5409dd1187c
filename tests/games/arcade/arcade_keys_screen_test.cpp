// Each key the arcade screens' hints name does what the hint says, pressed in
// the states the lab's bot reaches, on the rules pages and on the result
// panels (LianLianKan has its own file).
#include <gtest/gtest.h>

#include <string>

#include "games/arcade/breakout/breakout_screen.h"
#include "games/arcade/chainreaction/chainreaction_screen.h"
#include "games/arcade/fruitslice/fruitslice_screen.h"
#include "games/arcade/match3/match3_screen.h"
#include "games/arcade/se7en/se7en_screen.h"
#include "games/arcade/snake/snake_screen.h"
#include "games/arcade/wuxingtd/wuxingtd_screen.h"
#include "games/arcade/year5000/year5000_screen.h"
#include "support/key_press.h"

namespace arcadekeys {

using keypress::alters;
using keypress::ends;
using keypress::endsAs;
using keypress::plays;
using keypress::turnsOn;

// A rules page closed by each key that names its close words.
template <class S>
void rulesCloseRows(keypress::KeyEffects<S>& keys, const std::string& words) {
    // Back is in this list although the screens that call this helper also give Back a row of its
    // own, such as leaving or opening the level select. The words decide which row a press is held
    // to, so Back on an open rules page has to close that page and nothing more is asked of it
    // here.
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back})
        keys.on(kind, words, turnsOn<S>("the rules page closed", [](const S& s) { return !s.rulesOpen(); }));
}

// S appears only in the return type, so it can't be deduced and callers must write
// opensRules<S>(). It reads the same rulesOpen() flag that rulesCloseRows checks for the opposite
// value.
template <class S>
keypress::Effect<S> opensRules() {
    return turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesOpen(); });
}

// The tap lands on the middle of the rectangle, using integer division: x 10 with width 5 gives
// 12.
input::Event tapAt(const SDL_Rect& r) { return input::Event{input::Tap, r.x + r.w / 2, r.y + r.h / 2, 0, 0}; }

// ---- Se7en ----------------------------------------------------------------

keypress::KeyEffects<ui::Se7enGame> se7enKeys() {
    using S = ui::Se7enGame;
    keypress::KeyEffects<S> keys;
    // A knock is judged: one more avoided, or the round lost on a knock
    // (a count that runs into an avoid number loses otherwise).
    const auto knock = [](const S& s) {
        // The two outcomes share one string so that either counts as a change. From "2/0", a good
        // knock gives "3/0" and a losing one "2/1".
        return std::to_string(s.game().avoided) + "/" + std::to_string(s.game().status == se7en::Status::AvoidFail);
    };
    keys.on(input::Move, "ui.se7en.key.select",
            alters<S>("the focus moved", [](const S& s) { return std::to_string(s.focus()); }));
    // Confirm and Enter carry the same five rows here. What a press does depends on the focus and
    // the stage of the round, so the hint's words, not the key, select the expected effect.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        keys.on(kind, "ui.se7en.key.pick",
                alters<S>("the focused number chosen", [](const S& s) { return std::to_string(s.game().target); }))
            .on(kind, "ui.se7en.key.start", turnsOn<S>("the count started", [](const S& s) { return s.game().started; }))
            .on(kind, "ui.se7en.key.leave", ends<S>())
            .on(kind, "ui.se7en.key.knock", alters<S>("a knock judged", knock))
            .on(kind, "ui.se7en.key.return", ends<S>());
    }
    // Counting has a row for Confirm but none for Enter, and it is recognised by its "step" cue
    // instead of by a value read from the game.
    keys.on(input::Confirm, "ui.se7en.key.count", plays<S>("step"))
        .on(input::Back, "ui.se7en.key.leave", ends<S>())
        .on(input::Back, "ui.se7en.key.return", ends<S>());
    // The count started, the focus on the knock button; the result shown
    // after a knock on a number that is not to be avoided.
    keys.state("a number other than the target focused",
               [](S& s) {
                   // Two moves, up and then right, take the focus from where a fresh screen puts
                   // it to a number that isn't the current target. Picking the current target
                   // would leave game().target the same, and the pick row would see no change.
                   s.moveFocus(0, -1);
                   s.moveFocus(1, 0);
               })
        .state("counting, the knock button focused",
               [](S& s, keywalk::Replay& r) {
                   // The count has to be started first. The move to the right then finds the knock
                   // button, where both Confirm and Enter knock.
                   r.step(input::Event{input::Confirm});
                   s.moveFocus(1, 0);
               })
        .state("the result", [](S&, keywalk::Replay& r) {
            // Confirm starts the count and Enter knocks straight away, without the focus being
            // moved to the knock button. As that number is not one to avoid, the knock loses the
            // round and brings up the result.
            r.step(input::Event{input::Confirm});
            r.step(input::Event{input::Enter});
        });
    return keys;
}

TEST(ArcadeKeys, Se7en) { keypress::checkKeys("se7en", se7enKeys()); }

// ---- Chain reaction -------------------------------------------------------

keypress::KeyEffects<ui::ChainReactionGame> chainReactionKeys() {
    using S = ui::ChainReactionGame;
    using chainreaction::Phase;
    keypress::KeyEffects<S> keys;
    // Builds a predicate for one phase. The phase is captured by value, so the returned lambda
    // stays valid after phaseIs has returned.
    const auto phaseIs = [](Phase p) { return [p](const S& s) { return s.game().phase == p; }; };
    // The colon keeps different aims apart: without it 1 and 12 would read the same as 11 and 2.
    keys.on(input::Move, "ui.chain_reaction.key.aim", alters<S>("the aim moved", [](const S& s) {
            return std::to_string(s.game().aimX) + ":" + std::to_string(s.game().aimY);
        }));
    // Four meanings of one press, told apart by what changes: the phase becomes Aim, the placed
    // flag is set, the level index moves on, or the screen ends.
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        keys.on(kind, "ui.chain_reaction.key.start", turnsOn<S>("aiming started", phaseIs(Phase::Aim)))
            .on(kind, "ui.chain_reaction.key.place",
                turnsOn<S>("the ball placed", [](const S& s) { return s.game().placed; }))
            .on(kind, "ui.chain_reaction.key.next",
                alters<S>("the next level", [](const S& s) { return std::to_string(s.game().levelIndex); }))
            .on(kind, "ui.chain_reaction.key.leave", ends<S>());
    }
    keys.on(input::Back, "ui.chain_reaction.key.leave", ends<S>())
        .on(input::Help, "ui.chain_reaction.key.rules", opensRules<S>());
    rulesCloseRows(keys, "ui.chain_reaction.key.close");
    // Both end states are made by writing the phase alone. The level index stays as it was, so the
    // "next" row can still see it change when the key is pressed.
    keys.state("a level cleared", [](S& s) { s.gameForTests().phase = Phase::LevelDone; })
        .state("the failed dialog", [](S& s) { s.gameForTests().phase = Phase::Failed; });
    return keys;
}

TEST(ArcadeKeys, ChainReaction) { keypress::checkKeys("chainReaction", chainReactionKeys()); }

// ---- Button snake ---------------------------------------------------------

keypress::KeyEffects<ui::ButtonSnakeGame> buttonSnakeKeys() {
    using S = ui::ButtonSnakeGame;
    keypress::KeyEffects<S> keys;
    // Steering and taking over are both recognised by the "tick" cue. Stopping and leaving both
    // end the screen, so the flag given to endsAs is what separates them: true for Confirm and
    // Enter, false for Back. No extra states are added for this screen.
    keys.on(input::Move, "ui.snake.key.take_over", plays<S>("tick"))
        .on(input::Move, "ui.snake.key.steer", plays<S>("tick"))
        .on(input::Confirm, "ui.snake.key.stop", endsAs<S>(true))
        .on(input::Enter, "ui.snake.key.stop", endsAs<S>(true))
        .on(input::Back, "ui.snake.key.leave", endsAs<S>(false));
    return keys;
}

TEST(ArcadeKeys, ButtonSnake) { keypress::checkKeys("buttonSnake", buttonSnakeKeys()); }

// ---- Year5000 -------------------------------------------------------------

keypress::KeyEffects<ui::Year5000Game> year5000Keys() {
    using S = ui::Year5000Game;
    keypress::KeyEffects<S> keys;
    // A slide is read from the board's move counter, not from its cells. Enter's restart is
    // recognised by the "select" cue, while the restart on the lose page further down is checked
    // on the board itself.
    keys.on(input::Move, "ui.year5000.key.move",
            alters<S>("the tiles slid", [](const S& s) { return std::to_string(s.board().moves); }))
        .on(input::Enter, "ui.year5000.key.restart", plays<S>("select"))
        .on(input::Back, "ui.year5000.key.exit", ends<S>());
    // Back closes an open era page but exits the screen under its other hint, so it has a row for
    // each wording.
    for (const std::int32_t kind : {input::Confirm, input::Back})
        keys.on(kind, "ui.year5000.key.close",
                turnsOn<S>("the era page closed", [](const S& s) { return !s.eraPopup(); }));
    // Confirm closes the win page or deals a new board, depending on which page is up. For the new
    // board, the missing lose page is not enough: board().over must be false too, or a page closed
    // over a finished board would pass.
    keys.on(input::Confirm, "ui.year5000.key.continue",
            turnsOn<S>("the win page closed", [](const S& s) { return !s.winPopup(); }))
        .on(input::Confirm, "ui.year5000.key.restart",
            turnsOn<S>("a new board", [](const S& s) { return !s.losePopup() && !s.board().over; }));
    keys.state("the era page",
               [](S& s, keywalk::Replay& r) {
                   // A frame runs before eraRect(3) is read, so the tap is aimed at the rectangle
                   // as it stands after that frame.
                   r.game().frame(true);
                   r.step(tapAt(s.eraRect(3)));
               })
        .state("the win page",
               [](S& s) {
                   // The two 1024 tiles sit side by side in the top row, so one move left merges
                   // them into 2048 and brings up the win page.
                   s.boardForTests().cells = {1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
                   s.applyMove(year5000::Left);
               })
        .state("the lose page", [](S& s) {
            // No equal tiles touch in this grid. Moving left turns the last row from 2 1 0 4 into
            // 2 1 4 and a gap, which the new tile fills. Its neighbours are the 4 and a 2 above,
            // so a tile equal to neither leaves no move and the game is lost. The single gap is
            // needed, since without it the move would slide nothing.
            s.boardForTests().cells = {1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 0, 4};
            s.applyMove(year5000::Left);
        });
    return keys;
}

TEST(ArcadeKeys, Year5000) { keypress::checkKeys("year5000", year5000Keys()); }

// ---- Match-3 --------------------------------------------------------------

keypress::KeyEffects<ui::Match3Game> match3Keys() {
    using S = ui::Match3Game;
    keypress::KeyEffects<S> keys;
    // Writes a cell as row:col, which serves both the cursor and the selection.
    const auto cell = [](match3::Cell c) { return std::to_string(c.row) + ":" + std::to_string(c.col); };
    keys.on(input::Move, "ui.match3.key.cursor", alters<S>("the cursor moved", [cell](const S& s) {
            return cell(s.cursor());
        }));
    for (const std::int32_t kind : {input::Confirm, input::Enter}) {
        // The phase is part of the string because a press can either choose a tile or start a
        // swap. A change in the selection or in the phase is enough.
        keys.on(kind, "ui.match3.key.select", alters<S>("the cursor's tile chosen or swapped", [cell](const S& s) {
                return cell(s.selection()) + " phase " + std::to_string(s.phase());
            }))
            .on(kind, "ui.match3.key.next",
                alters<S>("the next level", [](const S& s) { return std::to_string(s.level()); }))
            .on(kind, "ui.match3.key.retry",
                turnsOn<S>("the level dealt again", [](const S& s) { return s.phase() == S::Idle; }));
    }
    keys.on(input::Help, "ui.match3.key.rules", opensRules<S>()).on(input::Back, "ui.match3.key.leave", ends<S>());
    rulesCloseRows(keys, "ui.match3.key.close");
    // The phase is set directly, with no board played out. A retry then has to bring the phase
    // back to Idle, and "next" has to change the level number.
    keys.state("a level won", [](S& s) { s.setPhaseForTests(S::LevelWon); })
        .state("a level lost", [](S& s) { s.setPhaseForTests(S::LevelLost); });
    return keys;
}

TEST(ArcadeKeys, Match3) { keypress::checkKeys("match3", match3Keys()); }

// ---- Fruit slice ----------------------------------------------------------

keypress::KeyEffects<ui::FruitSliceGame> fruitSliceKeys() {
    using S = ui::FruitSliceGame;
    keypress::KeyEffects<S> keys;
    // One effect serves the restart and retry rows. A new deal moves the random state on, and from
    // the result panel it also turns the over flag from 1 to 0.
    const auto dealt = alters<S>("a new game dealt", [](const S& s) {
        return std::to_string(s.state().rng) + " over " + std::to_string(s.state().over);
    });
    keys.on(input::Move, "ui.fruit.key.mode",
            alters<S>("the other mode", [](const S& s) { return std::to_string(s.state().timed); }))
        .on(input::Confirm, "ui.fruit.key.restart", dealt)
        .on(input::Enter, "ui.fruit.key.restart", dealt)
        .on(input::Confirm, "ui.fruit.key.retry", dealt)
        .on(input::Help, "ui.fruit.key.rules", opensRules<S>())
        .on(input::Back, "ui.fruit.key.leave", ends<S>());
    rulesCloseRows(keys, "ui.fruit.key.close");
    // Setting the flag is enough for the panel; the rest of the state stays as it was before the
    // game ended.
    keys.state("the result panel", [](S& s) { s.mutableState().over = true; });
    return keys;
}

TEST(ArcadeKeys, FruitSlice) { keypress::checkKeys("fruitSlice", fruitSliceKeys()); }

// ---- Breakout -------------------------------------------------------------

keypress::KeyEffects<ui::BreakoutGame> breakoutKeys() {
    using S = ui::BreakoutGame;
    keypress::KeyEffects<S> keys;
    // Confirm serves when the ball is waiting and retries on the result panel. A retry leads to
    // the Serve phase, not to Play, so another Confirm is needed before the ball moves.
    keys.on(input::Move, "ui.breakout.key.paddle",
            alters<S>("the paddle moved", [](const S& s) { return std::to_string(s.state().paddleX); }))
        .on(input::Confirm, "ui.breakout.key.serve",
            turnsOn<S>("the ball served", [](const S& s) { return s.state().phase == breakout::Play; }))
        .on(input::Confirm, "ui.breakout.key.retry",
            turnsOn<S>("a new game", [](const S& s) { return s.state().phase == breakout::Serve; }))
        .on(input::Help, "ui.breakout.key.rules", opensRules<S>())
        .on(input::Back, "ui.breakout.key.leave", ends<S>());
    rulesCloseRows(keys, "ui.breakout.key.close");
    keys.state("the result panel", [](S& s) {
        // Lives and phase are set together, because a game that is really lost has no lives left
        // when its phase becomes Lost.
        s.mutableState().lives = 0;
        s.mutableState().phase = breakout::Lost;
    });
    return keys;
}

TEST(ArcadeKeys, Breakout) { keypress::checkKeys("breakout", breakoutKeys()); }

// ---- Five-element tower defence -------------------------------------------

keypress::KeyEffects<ui::WuxingTdGame> wuxingTdKeys() {
    using S = ui::WuxingTdGame;
    keypress::KeyEffects<S> keys;
    // Map, endless flag and wave in one string, such as "0/0/3" for wave 3 on the first map. The
    // to_battle row requires it to stay the same, so closing the level select can't pass if it
    // restarts the map or changes the wave.
    const auto mapAndWave = [](const S& s) {
        return std::to_string(s.game().levelIndex) + "/" + std::to_string(s.game().endless) + "/" +
               std::to_string(s.game().wave);
    };
    // Back on the level select has two meanings. Over a running battle it returns to the same map
    // and wave; over a finished game it must show the end overlay again, hence the gameOver()
    // check in that row.
    keys.on(input::Confirm, "ui.wuxing_td.key.wave",
            alters<S>("a wave called", [](const S& s) { return std::to_string(s.game().wave); }))
        .on(input::Back, "ui.wuxing_td.key.levels",
            turnsOn<S>("the level select shown", [](const S& s) { return s.levelSelectShown(); }))
        .on(input::Confirm, "ui.wuxing_td.key.first_map",
            turnsOn<S>("the first map started", [](const S& s) { return s.game().levelIndex == 0 && s.game().wave == 0; }))
        .on(input::Back, "ui.wuxing_td.key.to_battle",
            keypress::both(turnsOn<S>("the level select closed", [](const S& s) { return !s.levelSelectShown(); }),
                           keypress::keeps<S>("the same map and wave", mapAndWave)))
        .on(input::Back, "ui.wuxing_td.key.to_result",
            turnsOn<S>("the end overlay shown again", [](const S& s) { return !s.levelSelectShown() && s.gameOver(); }))
        .on(input::Confirm, "ui.wuxing_td.key.retry",
            turnsOn<S>("the map started again", [](const S& s) { return !s.gameOver(); }))
        .on(input::Help, "ui.wuxing_td.key.rules", opensRules<S>());
    rulesCloseRows(keys, "ui.wuxing_td.key.close");
    keys.state("the level select over a running wave",
               [](S&, keywalk::Replay& r) {
                   // Confirm calls a wave before Back opens the level select. The first_map row
                   // looks for map 0 at wave 0, which would already be true if no wave had been
                   // called. In the other order, Confirm would start the first map instead.
                   r.step(input::Event{input::Confirm});
                   r.step(input::Event{input::Back});
               })
        .state("the end overlay",
               [](S& s, keywalk::Replay& r) {
                   // The loss is written into the game, and a frame then runs so that the screen
                   // can act on it before a key is pressed.
                   s.game().state = wuxingtd::kLost;
                   r.game().frame(false);
               })
        .state("the level select over the end overlay", [](S& s, keywalk::Replay& r) {
            s.game().state = wuxingtd::kLost;
            r.game().frame(false);
            // The last of the end buttons is the one that leads to the level select. It is tapped
            // after the frame that follows the loss.
            r.step(tapAt(s.layoutEndButtons().back));
        });
    return keys;
}

TEST(ArcadeKeys, WuxingTd) { keypress::checkKeys("wuxingTd", wuxingTdKeys()); }

}  // namespace arcadekeys
