// Each key a card table's hint names does what the hint says, pressed in the
// states the lab's bot reaches, on the rules page and where a table lays
// them out; in each of those states the hint names no key twice and the
// footer drawn names nothing the hint leaves out. The words the card tables
// share (choose, pick, play, pass, hint, clear, rules, quit, close, switch)
// have one effect each, read through each screen's own look at its table; a
// screen's own words follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "games/cards/bieqi/bieqi_screen.h"
#include "games/cards/bridge/bridge_screen.h"
#include "games/cards/doudizhu/doudizhu_screen.h"
#include "games/cards/fishing/fishing_screen.h"
#include "games/cards/fivetenk/fivetenk_screen.h"
#include "games/cards/genhua/genhua_screen.h"
#include "games/cards/genpai/genpai_screen.h"
#include "games/cards/guailuzi/daguailuzi_screen.h"
#include "games/cards/guailuzi/zhongguailuzi_screen.h"
#include "games/cards/guandan/guandan_screen.h"
#include "games/cards/pickreddot/pickreddot_screen.h"
#include "games/cards/poker/bluff_screen.h"
#include "games/cards/poker/showhand_screen.h"
#include "games/cards/poker/texas_screen.h"
#include "games/cards/qiwang523/qiwang523_screen.h"
#include "games/cards/qiwuzhang/qiwuzhang_screen.h"
#include "games/cards/shedding/bigtwo_screen.h"
#include "games/cards/shedding/paodekuai_screen.h"
#include "games/cards/solitaire/freecell_screen.h"
#include "games/cards/solitaire/klondike_screen.h"
#include "games/cards/solitaire/pyramid_screen.h"
#include "games/cards/solitaire/spider_screen.h"
#include "games/cards/tractor/tractor_screen.h"
#include "games/cards/trick/hearts_screen.h"
#include "games/cards/trick/zhugong_screen.h"
#include "support/key_press.h"
#include "support/hand_cursor_presses.h"

namespace {

using keypress::Effect;
using keypress::Side;
using keypress::Verdict;
namespace act = cards::actions;

// Writes the cards as numbers in the order they are held, each followed by a comma: cards 3 and 17
// give "3,17," and an empty container gives an empty text. The effects compare these texts, so a
// hand that is merely sorted anew also reads as changed, and "nothing chosen" can be tested with
// empty().
template <class Cards>
std::string list(const Cards& cards) {
    std::string out;
    for (const auto& c : cards) out += std::to_string(static_cast<int>(c)) + ",";
    return out;
}

// How a test reads one card table: the player's cards, the chosen ones ("" for
// none), the keyboard's card, whose turn it is, the status message, the
// rules page and the result panel's focus. Empty readers read nothing.
template <class S>
struct Look {
    // A reader that is not set reads as an empty text both before and after a press, so
    // fieldChanges on its field cannot hold. A screen whose hint names such a key needs the reader
    // or a row of its own: BieQi sets no cursor reader and judges its cursor move by the picture
    // instead.
    std::function<std::string(const S&)> hand;
    std::function<std::string(const S&)> chosen;
    std::function<std::string(const S&)> cursor;
    std::function<std::string(const S&)> turn;
    std::function<std::string(const S&)> message;
    // Unlike the other readers this one gives a bool; fieldsOf turns it into "1" or "0", and the
    // opened and closed rows compare against those two texts.
    std::function<bool(const S&)> rules;
    std::function<std::string(const S&)> focus;
};

// The fields of a look, in this order, in one text.
enum Field { kHand, kChosen, kCursor, kTurn, kMessage, kRules, kFocus, kFields };

// Reads a look into kFields texts that are indexed by Field, so effects can say a[kHand] or
// b[kTurn]. It runs on the screen as it is before the press and again after it; the texts outlive
// the screen, which the press may have ended.
template <class S>
std::vector<std::string> fieldsOf(const Look<S>& look, const Side<S>& side) {
    // A screen that has ended gives the same mark in each field, so the vector still has its seven
    // entries and indexing holds. Leaving the screen thus counts as a change of any field, but not
    // as the rules page opening (which wants "1") nor as the selection dropped (which wants an
    // empty text).
    if (!side.screen) return std::vector<std::string>(kFields, "(ended)");
    const S& s = *side.screen;
    const auto read = [&](const std::function<std::string(const S&)>& f) { return f ? f(s) : std::string(); };
    // The order here must follow the Field enumerators, since nothing else ties a text to its
    // index. In the rules entry && binds tighter than ?:, so an unset reader gives "0" without
    // being called.
    return {read(look.hand),    read(look.chosen), read(look.cursor),
            read(look.turn),    read(look.message), look.rules && look.rules(s) ? "1" : "0",
            read(look.focus)};
}

// An effect keeps one text per reading, so the fields are packed into one. The separator ends each
// field rather than standing between two, which keeps empty fields countable: "a" and an empty
// field become a, mark, mark. No field may hold the mark character itself.
std::string joined(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& f : fields) out += f + '\x1e';
    return out;
}

// Undoes joined: a field is stored when its closing mark is met. Two marks in a row give an empty
// field, so seven joined fields come back as seven and the indices used by the effects stay in
// range.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (const char c : text) {
        if (c == '\x1e') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Nothing is pushed for text after the last mark, because joined closes its last field too.
    // Pushing cur here would add an eighth, empty field.
    return out;
}

// An effect judged on the look's fields before and after the press.
template <class S>
Effect<S> onFields(const Look<S>& look, std::string what,
                   std::function<bool(const std::vector<std::string>&, const std::vector<std::string>&)> holds) {
    // An effect is three parts: its wording for failures, a reader that runs before and after the
    // press, and a judge of the two texts. The look and the predicate are captured by value, so
    // the effect does not depend on the caller's variables still being there when the presses run.
    return {std::move(what), [look](const Side<S>& side) { return joined(fieldsOf(look, side)); },
            [holds](const std::string& a, const std::string& b) {
                return holds(split(a), split(b)) ? Verdict::Holds : Verdict::Fails;
            }};
}

// Holds when one field differs after the press, whatever it became. A cursor going from "0" to "1"
// holds; a move against a clamped end, "0" to "0", fails, so a row built on this suits states
// where the key has something to do.
template <class S>
Effect<S> fieldChanges(const Look<S>& look, std::string what, Field f) {
    return onFields<S>(look, std::move(what), [f](const auto& a, const auto& b) { return a[f] != b[f]; });
}

// The rows every card table's shared words get.
template <class S>
void addSharedKeys(keypress::KeyEffects<S>& keys, const Look<S>& look) {
    // A row is a pair of key and hint word, because one key means different things in different
    // states. Back is judged as dropping the selection where the hint says clear and as ending the
    // screen where it says quit; Move either steps the cursor or picks a card. Where Tab picks a
    // card it gets the pick row, elsewhere the rules row.
    keys.on(input::Move, act::kChooseCards, fieldChanges(look, "the keyboard's card moved", kCursor))
        .on(input::Move, act::kPickCard, fieldChanges(look, "the card at the cursor chosen or dropped", kChosen))
        .on(input::Tab, act::kPickCard, fieldChanges(look, "the card at the cursor chosen or dropped", kChosen))
        .on(input::PagePrev, act::kHint,
            onFields<S>(look, "cards offered, or a message that none play",
                        [](const auto& a, const auto& b) { return a[kChosen] != b[kChosen] || a[kMessage] != b[kMessage]; }))
        .on(input::Back, act::kClear,
            onFields<S>(look, "the chosen cards dropped",
                        [](const auto& a, const auto& b) { return !a[kChosen].empty() && b[kChosen].empty(); }))
        .on(input::Back, act::kQuit, keypress::ends<S>())
        .on(input::Back, "ui.common.action.exit", keypress::ends<S>())
        .on(input::Help, act::kRules,
            onFields<S>(look, "the rules page opened", [](const auto& a, const auto& b) { return a[kRules] == "0" && b[kRules] == "1"; }))
        .on(input::Tab, act::kRules,
            onFields<S>(look, "the rules page opened", [](const auto& a, const auto& b) { return a[kRules] == "0" && b[kRules] == "1"; }))
        .on(input::Move, act::kSwitch, fieldChanges(look, "the other button focused", kFocus));
    // Four keys can be named as closing the rules page, and all four get the same judgement: "1"
    // before and "0" after. A press that leaves the whole table instead reads as the ended mark
    // and does not pass for closing the page.
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help})
        keys.on(kind, act::kClose,
                onFields<S>(look, "the rules page closed", [](const auto& a, const auto& b) { return a[kRules] == "1" && b[kRules] == "0"; }));
}

// A play: the player's cards leave the hand, or, refused, a message says why
// and the turn stays.
template <class S>
Effect<S> plays(const Look<S>& look) {
    // Accepts a play or a refusal, since the bot may have chosen cards that do not go. A changed
    // hand is enough by itself, for instance "3,4,5," to "5,".
    return onFields<S>(look, "the chosen cards played, or refused with a reason", [](const auto& a, const auto& b) {
        // A new message counts as a refusal only while the turn has not moved. If the turn passes
        // on with the same hand, the key acted as a pass, and the effect fails even though a
        // message changed.
        return a[kHand] != b[kHand] || (a[kMessage] != b[kMessage] && a[kTurn] == b[kTurn]);
    });
}

// A pass (or a draw): the turn moves on or a message says why not; the
// cards do not leave the hand.
template <class S>
Effect<S> passes(const Look<S>& look, bool draws = false) {
    // The same key passes at most tables and draws a card at some, such as GenPai and BieQi, so
    // `draws` picks both the wording and the rule. A draw is expected to change the hand; a pass
    // must leave it alone.
    return onFields<S>(look, draws ? "a card drawn, or a message why not" : "the turn passed, or a message why not",
                       [draws](const auto& a, const auto& b) {
                           if (draws) return a[kHand] != b[kHand] || a[kMessage] != b[kMessage];
                           // The unchanged hand is what tells a pass from a play: a key that laid
                           // cards and moved the turn on would fail here. With the hand the same,
                           // either the turn moved or the message did, the latter covering a
                           // refused pass.
                           return a[kHand] == b[kHand] && (a[kTurn] != b[kTurn] || a[kMessage] != b[kMessage]);
                       });
}

// The press plays no sound.
template <class S>
Effect<S> silent() {
    // Joins the names of the sounds on the side into one text and holds when the text after the
    // press is empty; the text before it is ignored. A side without a sound list gives an empty
    // text as well, so the effect then holds.
    return {"no sound",
            [](const Side<S>& s) {
                std::string out;
                if (s.sounds)
                    for (const std::string& n : *s.sounds) out += n + ",";
                return out;
            },
            [](const std::string&, const std::string& b) { return b.empty() ? Verdict::Holds : Verdict::Fails; }};
}

// A new deal or hand: what the table shows changes.
template <class S>
Effect<S> deals() {
    // Judged by the picture and not by a look, so it works for every table without readers and
    // covers result panels whose next round brings hands that need not be read.
    return keypress::redraws<S>("a new deal");
}

// The readers CardTableScreen gives every table.
template <class S>
Look<S> tableLook() {
    // Fills the three readers whose accessors have the same name on these screens; hand, chosen,
    // cursor and turn stay unset for the caller. A screen used here must offer message(),
    // rulesOpen() and resultFocus(). The trick games build their look themselves.
    Look<S> look;
    look.message = [](const S& s) { return s.message(); };
    look.rules = [](const S& s) { return s.rulesOpen(); };
    look.focus = [](const S& s) { return std::to_string(s.resultFocus()); };
    return look;
}

// ... and ClimbingTableScreen's selection and cursor.
template <class S>
Look<S> climbingLook() {
    // Adds the selection and the cursor and leaves hand and turn open, since the games keep those
    // in different places: hands[0] in some, seats[0].hand in others.
    Look<S> look = tableLook<S>();
    look.chosen = [](const S& s) { return list(s.selection()); };
    look.cursor = [](const S& s) { return std::to_string(s.cursor()); };
    return look;
}

// A climbing table's hand as the unhinted presses read it.
template <class S>
handkeys::Hand<S> climbingHand(std::function<bool(const S&)> ready, std::function<int(const S&)> size) {
    // `ready` says in which state a press may start and `size` how many cards the cursor runs
    // over; both come from the caller because each game stores them its own way. `choose` and
    // `reach` stay unset here: a caller adds the key that picks a card, and a way to bring the
    // ready state about where waiting does not.
    handkeys::Hand<S> h;
    h.ready = std::move(ready);
    h.size = std::move(size);
    h.cursor = [](const S& s) { return s.cursor(); };
    h.chosen = [](const S& s) { return list(s.selection()); };
    h.rules = [](const S& s) { return s.rulesOpen(); };
    return h;
}

// Enter where the player leads: the pass is refused, saying why.
template <class S>
void leadPassRefused(keypress::KeyEffects<S>& keys, handkeys::Hand<S> h, std::function<bool(const S&)> leading) {
    // The old ready and reach are copied out first because h's own are replaced below and the new
    // ones call the old. h is a copy too, so the caller's hand keeps its wider ready state for the
    // presses it registers.
    const auto ready = h.ready;
    const auto reach = h.reach;
    // Narrows the start to turns on which the player leads. `ready` is asked first, so `leading`
    // is evaluated only when the table is in play and the turn is the player's.
    h.ready = [ready, leading](const S& s) { return ready(s) && leading(s); };
    // Following, the player plays the hint (or passes) until a trick is won.
    h.reach = [ready, reach](S& s, keywalk::Replay& r) {
        // The table's own reach goes first: in DouDiZhu it answers the bid, without which play
        // would not begin.
        if (reach) reach(s, r);
        // This is the original, wider test: it is the player's turn, leading or not. Keys sent on
        // another seat's turn could be refused or change the selection to no purpose.
        if (!ready(s)) return;
        keypress::send(r, keypress::key(input::PagePrev));
        // The hint has just run. If it chose cards, Confirm plays them; if it found none, the
        // selection is empty and Enter passes. Either way the turn moves on, until the player wins
        // a trick and has the lead.
        keypress::send(r, keypress::key(s.selection().empty() ? input::Enter : input::Confirm));
    };
    keys.press("the player leads", handkeys::ready(h), keypress::key(input::Enter),
               keypress::shows<S>(cards::keys::kLeadCannotPass, [](const S& s) { return s.message(); }));
}

// Builds one table's list of keys and effects and runs it. The hints are read in first, then come
// the shared rows, play, pass and result rows, then whatever `own` adds; checkKeys comes last
// because it needs the finished list. `look` should have its readers set before the call, since
// the effects copy it.
template <class S>
void check(const std::string& id, const Look<S>& look,
           const std::function<void(keypress::KeyEffects<S>&, const Look<S>&)>& own = {}) {
    keypress::KeyEffects<S> keys;
    keys.readHints();
    addSharedKeys(keys, look);
    keys.on(input::Confirm, act::kPlay, plays(look)).on(input::Enter, act::kPass, passes(look));
    // The result panel's keys: "again" is judged by a changed picture and quit by the screen
    // ending. Both words are accepted on Confirm and Enter alike, as the focused button decides
    // which of them the hint shows.
    for (const std::int32_t kind : {input::Confirm, input::Enter})
        keys.on(kind, "ui.common.action.again", deals<S>()).on(kind, act::kQuit, keypress::ends<S>());
    // `own` may be empty for a table that the shared rows cover; calling an empty std::function
    // would throw.
    if (own) own(keys, look);
    keypress::checkKeys(id, keys);
}

// ---------------------------------------------------------------------------

TEST(CardKeys, DouDiZhu) {
    using S = ui::DouDiZhuScreen;
    Look<S> look = climbingLook<S>();
    look.hand = [](const S& s) { return list(s.game().hands[0]); };
    // The phase is part of the turn text, so the step from bidding to playing counts as a move of
    // the turn even when the same seat goes on.
    look.turn = [](const S& s) { return std::to_string(s.game().turn) + "/" + std::to_string(s.game().phase); };
    check<S>("douDiZhu", look, [](auto& keys, const auto&) {
        // Bidding: the player takes the landlord's seat, or hands the bid on.
        const auto bid = [](const S& s) {
            // Landlord, bidding seat and phase in one text: handing on the bid may move the bid to
            // the next seat or settle the landlord at once, and either must show as a change. The
            // landlord stands first because the verdict below tests the start of the text.
            return std::to_string(s.game().landlord) + "/" + std::to_string(s.game().bidSeat) + "/" +
                   std::to_string(s.game().phase);
        };
        keys.on(input::Confirm, "ui.doudizhu.action.bid",
                keypress::turnsOn<S>("the player the landlord", [](const S& s) { return s.game().landlord == 0; }))
            .on(input::Enter, "ui.doudizhu.action.no_bid",
                Effect<S>{"the bid handed on", [bid](const Side<S>& x) { return x.screen ? bid(*x.screen) : "ended"; },
                          [](const std::string& a, const std::string& b) {
                              // rfind with position 0 is a test for a prefix. The text must change
                              // and must not begin with "0/", which would make the player, seat 0,
                              // the landlord: a change to "2/..." holds, a change to "0/..."
                              // fails.
                              return a != b && b.rfind("0/", 0) != 0 ? Verdict::Holds : Verdict::Fails;
                          }});
        // The player bids whenever asked, so the presses start on the
        // landlord's lead; the cursor stops at the ends and Up/Down do
        // nothing; Q (the hint) chooses cards.
        auto h = climbingHand<S>(
            [](const S& s) { return s.game().phase == doudizhu::Playing && s.game().turn == 0; },
            [](const S& s) { return static_cast<int>(s.game().hands[0].size()); });
        // Confirm is the bid key, and it is sent only while the player is the one asked. Once seat
        // 0 has bid, the phase test stops further Confirms, which in the play would try to lay
        // cards.
        h.reach = [](S& s, keywalk::Replay& r) {
            if (s.game().phase == doudizhu::Bidding && s.game().bidSeat == 0)
                keypress::send(r, keypress::key(input::Confirm));
        };
        h.choose = [](S&, keywalk::Replay& r) { keypress::send(r, keypress::key(input::PagePrev)); };
        handkeys::cursorEnds(keys, h, cards::CursorEnds::Clamp);
        handkeys::verticalMoves(keys, h, handkeys::Vertical::Ignored);
        handkeys::rulesKeys(keys, h, true);
        handkeys::exitsOverSelection(keys, h, true);
        // The player leads when the game does not oblige seat 0 to answer a play on the table.
        leadPassRefused<S>(keys, h, [](const S& s) { return !doudizhu::mustAnswer(s.game(), 0); });
    });
}

// Phase 0 is the play at this table, while refillTable's games use 0 for the pause after the deal,
// so the two ready tests are not interchangeable. The shared climbing look covers cursor and
// selection.
TEST(CardKeys, FiveTenK) {
    using S = ui::FiveTenKScreen;
    Look<S> look = climbingLook<S>();
    look.hand = [](const S& s) { return list(s.game().seats[0].hand); };
    look.turn = [](const S& s) { return std::to_string(s.game().turn); };
    check<S>("fiveTenK", look, [](auto& keys, const auto&) {
        for (const std::int32_t kind : {input::Confirm, input::Enter})
            keys.on(kind, "ui.fivetenk.action.next_round", deals<S>());
        // A finished seat is left out: the player may be out of the round while the others go on,
        // and there would be no hand for the cursor to move over.
        auto h = climbingHand<S>(
            [](const S& s) { return s.phase() == 0 && s.game().turn == 0 && !s.game().seats[0].finished; },
            [](const S& s) { return static_cast<int>(s.game().seats[0].hand.size()); });
        // Up and Down pick the card at the cursor here, so a vertical Move is the way to choose
        // one. DouDiZhu ignores that key and uses the hint instead.
        h.choose = [](S&, keywalk::Replay& r) { keypress::send(r, keypress::key(input::Move, 0, 1)); };
        handkeys::cursorEnds(keys, h, cards::CursorEnds::Clamp);
        handkeys::verticalMoves(keys, h, handkeys::Vertical::Picks);
        handkeys::rulesKeys(keys, h, true);
        handkeys::exitsOverSelection(keys, h, true);
        // With no combination on the table there is nothing to beat, so the player leads and Enter
        // must be refused.
        leadPassRefused<S>(keys, h, [](const S& s) { return s.game().current.type == fivetenk::None; });
    });
}

// Serves the two games that deal, pause and then play: phase 0 is the pause and phase 1 the play.
// `nextRound` is the hint word for going on from a round's end, or null for a game that has none.
template <class S>
void refillTable(const std::string& id, const char* nextRound) {
    Look<S> look = climbingLook<S>();
    look.hand = [](const S& s) { return list(s.game().seats[0].hand); };
    look.turn = [](const S& s) { return std::to_string(s.game().turn); };
    check<S>(id, look, [nextRound](auto& keys, const auto&) {
        // With a null word no row is added; the "again" and quit rows from check still cover the
        // result panel.
        if (nextRound)
            for (const std::int32_t kind : {input::Confirm, input::Enter}) keys.on(kind, nextRound, deals<S>());
        // The turn may already stand at seat 0 during the pause, so the phase has to be tested as
        // well; otherwise cursor presses would start while the keys are still held back.
        auto h = climbingHand<S>([](const S& s) { return s.phase() == 1 && s.game().turn == 0 && !s.game().over; },
                                 [](const S& s) { return static_cast<int>(s.game().seats[0].hand.size()); });
        h.choose = [](S&, keywalk::Replay& r) { keypress::send(r, keypress::key(input::Move, 0, 1)); };
        handkeys::cursorEnds(keys, h, cards::CursorEnds::Clamp);
        handkeys::verticalMoves(keys, h, handkeys::Vertical::Picks);
        handkeys::rulesKeys(keys, h, true);
        handkeys::exitsOverSelection(keys, h, true);
        leadPassRefused<S>(keys, h, [](const S& s) { return s.game().current.type == 0; });
        // The deal's pause: the cursor keys wait for the play.
        const auto both = [](const S& s) { return std::to_string(s.cursor()) + "/" + list(s.selection()); };
        // These presses go straight from the first frame with no reach, because waiting would let
        // the pause run out. If the phase is no longer 0, the arrangement reports that itself, so
        // the failure is not mistaken for a fault in the keys.
        for (const input::Event& e : {keypress::key(input::Move, 1, 0), keypress::key(input::Move, 0, 1)})
            keys.press("the deal's pause",
                       [](S& s, keywalk::Replay&) {
                           if (s.phase() != 0) ADD_FAILURE() << "the deal's pause is over at the first frame";
                       },
                       e, keypress::keeps<S>("the cursor keys do nothing", both));
    });
}

TEST(CardKeys, QiWang523) { refillTable<ui::QiWang523Screen>("qiWang523", "ui.qiwang523.action.next_round"); }
// QiWuZhang passes no word for a next round, so its result panel is judged by the shared rows
// alone.
TEST(CardKeys, QiWuZhang) { refillTable<ui::QiWuZhangScreen>("qiWuZhang", nullptr); }

// Both variants keep their state in the same shape, so one template tests them. They differ from
// the other climbing tables in two ways that matter below: the focus wraps instead of stopping,
// and Up and Down are two separate actions instead of one toggle.
template <class S>
void guailuzi(const std::string& id) {
    Look<S> look = climbingLook<S>();
    look.hand = [](const S& s) { return list(s.game().seats[0].hand); };
    look.turn = [](const S& s) { return std::to_string(s.game().turn); };
    check<S>(id, look, [](auto& keys, const auto& look) {
        // Giving a card back after a tribute is judged like a play: the card leaves the hand, or a
        // message explains the refusal while the turn stays.
        keys.on(input::Confirm, "ui.daguailuzi.action.return_tribute", plays(look));
        for (const std::int32_t kind : {input::Confirm, input::Enter})
            keys.on(kind, "ui.fivetenk.action.next_round", deals<S>());
        // The focus wraps round the hand; Up adds the card at it and Down
        // drops it; both work at every turn of the play.
        const auto size = [](const S& s) { return static_cast<int>(s.game().seats[0].hand.size()); };
        // A pending tribute is left out, because Confirm then returns a card instead of playing
        // one.
        auto h = climbingHand<S>(
            [](const S& s) { return s.phase() == 0 && s.game().turn == 0 && !s.game().tributePending; }, size);
        // Choosing must use Up (dy -1) here. Down, which picks at the other climbing tables, would
        // drop a card and leave the selection empty.
        h.choose = [](S&, keywalk::Replay& r) { keypress::send(r, keypress::key(input::Move, 0, -1)); };
        handkeys::cursorEnds(keys, h, cards::CursorEnds::Wrap);
        handkeys::rulesKeys(keys, h, true);
        handkeys::exitsOverSelection(keys, h, true);
        // A table combination of kind kNone means that nothing has been laid to answer, so the
        // player leads.
        leadPassRefused<S>(keys, h, [](const S& s) { return s.game().tableCombo.kind == guailuzi::kNone; });
        const auto chosen = [](const S& s) { return list(s.selection()); };
        // onEnd's flag picks the end: false is the first card, true the last. From there Up adds
        // that card, which gives the starting point for the presses that need a chosen card.
        const auto firstChosen = [h](S& s, keywalk::Replay& r) {
            handkeys::onEnd(h, false)(s, r);
            keypress::send(r, keypress::key(input::Move, 0, -1));
        };
        // Four presses pin down that neither key toggles. Up on an unchosen card adds it and Up
        // again keeps it; Down on a chosen card drops it and Down on an unchosen one does nothing.
        // A toggle would pass the first and last of these and fail the two in the middle.
        keys.press("the focus on the first card", handkeys::onEnd(h, false), keypress::key(input::Move, 0, -1),
                   keypress::changes<S>("Up adds the card at the focus", chosen))
            .press("the focus on the first card", handkeys::onEnd(h, false), keypress::key(input::Move, 0, 1),
                   keypress::keeps<S>("Down drops nothing that is not chosen", chosen))
            .press("the first card chosen", firstChosen, keypress::key(input::Move, 0, -1),
                   keypress::keeps<S>("Up keeps it chosen", chosen))
            .press("the first card chosen", firstChosen, keypress::key(input::Move, 0, 1),
                   keypress::changes<S>("Down drops it", chosen));
        // From a focus past the hand's end (after a tribute return), Right
        // lands on the second card and Left on the last.
        const auto pastEnd = [h, size](S& s, keywalk::Replay& r) {
            // The ready state is reached before the focus is set, since getting there may play
            // cards and change the hand's size. With 27 cards the valid places are 0 to 26, and
            // the focus is put on 27.
            handkeys::ready(h)(s, r);
            s.setFocusForTests(size(s));
        };
        // The size goes along with the focus because the last card's place depends on how many
        // cards are held at the time of the press.
        const auto focusAndSize = [size](const S& s) {
            return std::to_string(s.focus()) + "/" + std::to_string(size(s));
        };
        keys.press("the focus past the hand's end", pastEnd, keypress::key(input::Move, 1, 0),
                   Effect<S>{"Right to the second card", [focusAndSize](const Side<S>& x) {
                                 return x.screen ? focusAndSize(*x.screen) : std::string("ended");
                             },
                             [](const std::string&, const std::string& b) {
                                 // The slash is part of the prefix: "1/27" holds, while "11/27"
                                 // does not.
                                 return b.rfind("1/", 0) == 0 ? Verdict::Holds : Verdict::Fails;
                             }})
            .press("the focus past the hand's end", pastEnd, keypress::key(input::Move, -1, 0),
                   Effect<S>{"Left to the last card", [focusAndSize](const Side<S>& x) {
                                 return x.screen ? focusAndSize(*x.screen) : std::string("ended");
                             },
                             [](const std::string&, const std::string& b) {
                                 const auto k = b.find('/');
                                 // The focus is on the last card when it is one less than the
                                 // size: "26/27" gives 26 + 1 = 27. The test for the slash comes
                                 // first, so the text "ended" fails quietly instead of making stoi
                                 // throw.
                                 return k != std::string::npos && std::stoi(b.substr(0, k)) + 1 == std::stoi(b.substr(k + 1))
                                            ? Verdict::Holds
                                            : Verdict::Fails;
                             }});
        // A computer seat's turn: the cursor keys still act.
        auto theirs = h;
        // Copies the hand's readers and turns round only the question of whose turn it is, so that
        // the presses start on a computer seat's turn.
        theirs.ready = [](const S& s) { return s.phase() == 0 && s.game().turn != 0 && !s.game().tributePending; };
        // When the player has the turn, one Confirm gives it away. When another seat has it
        // nothing is sent, so the wanted state is left standing for the press.
        theirs.reach = [](S& s, keywalk::Replay& r) {
            if (s.game().turn == 0) keypress::send(r, keypress::key(input::Confirm));  // plays the focused card
        };
        // onEnd first brings the focus to place 0, so a step right must read exactly "1". This
        // shows that the key acted, and by one place, though it is not the player's turn.
        keys.press("a computer seat's turn", handkeys::onEnd(theirs, false), keypress::key(input::Move, 1, 0),
                   keypress::becomes<S>("the focus a step right", handkeys::cursorText(h), "1"))
            .press("a computer seat's turn", handkeys::onEnd(theirs, false), keypress::key(input::Move, 0, -1),
                   keypress::changes<S>("Up adds the card at the focus", chosen));
    });
}

TEST(CardKeys, DaGuaiLuZi) { guailuzi<ui::DaGuaiLuZiScreen>("daGuaiLuZi"); }
TEST(CardKeys, ZhongGuaiLuZi) { guailuzi<ui::ZhongGuaiLuZiScreen>("zhongGuaiLuZi"); }

// The shedding tables' cursor keys: the cursor stops at the ends, Up/Down
// step it right, it moves whoever is to play; Tab picks the card at it and
// Esc leaves at once.
template <class S>
void sheddingPresses(keypress::KeyEffects<S>& keys) {
    // gameForTests() is not const, hence the cast; the game is only read through it. The trailing
    // return type keeps this a reference, so the game is not copied at each look. The optional
    // must hold a game, which `live` checks before it calls this.
    const auto game = [](const S& s) -> const auto& { return *const_cast<S&>(s).gameForTests(); };
    const auto live = [game](const S& s) {
        // has_value() must come first: game(s) dereferences the optional, which holds nothing
        // until a game has been dealt.
        return const_cast<S&>(s).gameForTests().has_value() && !game(s).over && !s.resultShown();
    };
    auto h = climbingHand<S>([game, live](const S& s) { return live(s) && game(s).turn == 0; },
                             [game](const S& s) { return static_cast<int>(game(s).hands[0].size()); });
    // Up and Down step the cursor at these tables, so Tab is the key that chooses a card.
    h.choose = [](S&, keywalk::Replay& r) { keypress::send(r, keypress::key(input::Tab)); };
    handkeys::cursorEnds(keys, h, cards::CursorEnds::Clamp);
    handkeys::verticalMoves(keys, h, handkeys::Vertical::StepsRight);
    handkeys::rulesKeys(keys, h, false, true);
    handkeys::exitsOverSelection(keys, h, false);
    keys.press("the player's turn", handkeys::onEnd(h, false), keypress::key(input::Tab),
               keypress::changes<S>("Tab picks the card at the cursor", h.chosen));
    // Starts from a computer seat's turn, which the player has to bring about by passing or
    // playing, as waiting does not end the player's own turn.
    auto theirs = h;
    theirs.ready = [game, live](const S& s) { return live(s) && game(s).turn != 0; };
    // One call tries one card. The turn is read again after the pass and after the play, because a
    // key that worked has already handed it on and a further key would reach the table at the
    // wrong time.
    theirs.reach = [](S& s, keywalk::Replay& r) {
        // A pass over a play, else a single: the cards in turn until one goes.
        if (s.gameForTests()->turn != 0) return;
        keypress::send(r, keypress::key(input::Enter));
        if (s.gameForTests()->turn != 0) return;
        keypress::send(r, keypress::key(input::Tab));
        keypress::send(r, keypress::key(input::Confirm));
        if (s.gameForTests()->turn != 0) return;
        // A refused card is still chosen, and Tab drops it before the cursor moves on. The test
        // matters because Tab toggles: with nothing chosen it would pick the card instead. So if
        // card 0 is refused, it is dropped, the cursor goes to 1, and the next call tries that one
        // alone.
        if (!s.selection().empty()) keypress::send(r, keypress::key(input::Tab));
        keypress::send(r, keypress::key(input::Move, 1, 0));
    };
    // Right and Down are both expected to bring the cursor from 0 to 1, since a vertical move
    // counts as a step right here, also while another seat is thinking.
    keys.press("a computer seat's turn", handkeys::onEnd(theirs, false), keypress::key(input::Move, 1, 0),
               keypress::becomes<S>("the cursor a step right", handkeys::cursorText(h), "1"))
        .press("a computer seat's turn", handkeys::onEnd(theirs, false), keypress::key(input::Move, 0, 1),
               keypress::becomes<S>("the cursor a step right", handkeys::cursorText(h), "1"));
}

// These readers dereference the game at once, so the tables tested here must have dealt one by the
// time the look is read. Guandan writes its own readers, which test for a game first.
template <class S>
void shedding(const std::string& id) {
    Look<S> look = climbingLook<S>();
    look.hand = [](const S& s) { return list(const_cast<S&>(s).gameForTests()->hands[0]); };
    look.turn = [](const S& s) { return std::to_string(const_cast<S&>(s).gameForTests()->turn); };
    check<S>(id, look, [](auto& keys, const auto&) { sheddingPresses<S>(keys); });
}

TEST(CardKeys, BigTwo) { shedding<ui::BigTwoScreen>("bigTwo"); }
TEST(CardKeys, Paodekuai) { shedding<ui::PaodekuaiScreen>("paodekuai"); }

TEST(CardKeys, Guandan) {
    using S = ui::GuandanScreen;
    Look<S> look = climbingLook<S>();
    // Without a game the reader gives an empty text instead of dereferencing. The reference keeps
    // the optional and its hands from being copied.
    look.hand = [](const S& s) {
        auto& game = const_cast<S&>(s).gameForTests();
        return game ? list(game->hands[0]) : std::string();
    };
    look.turn = [](const S& s) {
        auto& game = const_cast<S&>(s).gameForTests();
        return game ? std::to_string(game->turn) : std::string();
    };
    check<S>("guandan", look, [](auto& keys, const auto& look) {
        // The pass word comes from another game's texts and so is not covered by the row in check;
        // it is judged by the same rule.
        keys.on(input::Enter, "ui.bigtwo.action.pass", passes(look));
        sheddingPresses<S>(keys);
    });
}

// GenHua and GenPai: Tab picks the card under the cursor, Up/Down move it by
// a row; a deck chooser opens the screen.
TEST(CardKeys, GenHua) {
    using S = ui::GenHuaScreen;
    Look<S> look = tableLook<S>();
    // While the deck chooser is open no game exists, so hand and turn read as empty texts.
    look.hand = [](const S& s) { return s.game() ? list(s.game()->hands[0]) : std::string(); };
    look.turn = [](const S& s) { return s.game() ? std::to_string(s.game()->turn) : std::string(); };
    // A negative index means that no card is chosen and must become an empty text. Written as "-1"
    // it would count as a selection, and the shared clear row, which wants an empty text after the
    // press, could not hold.
    look.chosen = [](const S& s) { return s.selected() < 0 ? std::string() : std::to_string(s.selected()); };
    look.cursor = [](const S& s) { return std::to_string(s.cursor()); };
    check<S>("genhua", look, [](auto& keys, const auto& look) {
        keys.on(input::Confirm, "ui.genhua.action.play", plays(look))
            .on(input::Enter, "ui.genhua.action.pass", passes(look))
            .on(input::Move, act::kSwitch,
                keypress::changes<S>("the other deck count focused", [](const S& s) {
                    // The same hint word stands on the deck chooser and on the result panel. With
                    // both choices in the text, whichever of them is up shows the change, for
                    // instance "0/0" to "1/0" in the chooser.
                    return std::to_string(s.deckChoice()) + "/" + std::to_string(s.resultFocus());
                }));
        for (const std::int32_t kind : {input::Confirm, input::Enter})
            keys.on(kind, "ui.genhua.action.confirm",
                    keypress::turnsOn<S>("a game started", [](const S& s) { return !s.chooserOpen(); }));
    });
}

TEST(CardKeys, GenPai) {
    using S = ui::GenPaiScreen;
    Look<S> look = tableLook<S>();
    look.hand = [](const S& s) { return s.match() ? list(s.match()->hands[0]) : std::string(); };
    look.turn = [](const S& s) { return s.match() ? std::to_string(s.match()->turn) : std::string(); };
    // Several cards can be chosen here, so the selection is a list; an empty one already reads as
    // an empty text and needs no special case as in GenHua.
    look.chosen = [](const S& s) { return list(s.selection()); };
    look.cursor = [](const S& s) { return std::to_string(s.cursor()); };
    check<S>("genpai", look, [](auto& keys, const auto& look) {
        keys.on(input::Confirm, "ui.genpai.action.play", plays(look))
            .on(input::Enter, "ui.genpai.action.draw_card", passes(look, true))
            .on(input::Move, act::kSwitch,
                keypress::changes<S>("the other deck count focused", [](const S& s) {
                    return std::to_string(s.deckChoice()) + "/" + std::to_string(s.resultFocus());
                }));
        for (const std::int32_t kind : {input::Confirm, input::Enter})
            keys.on(kind, "ui.genpai.action.confirm",
                    keypress::turnsOn<S>("a match started", [](const S& s) { return !s.chooserOpen(); }));
    });
}

TEST(CardKeys, TractorAndShengji) {
    using S = ui::TractorScreen;
    Look<S> look = tableLook<S>();
    look.hand = [](const S& s) { return list(s.game().hands[0]); };
    look.chosen = [](const S& s) { return list(s.selection()); };
    look.cursor = [](const S& s) { return std::to_string(s.cursor()); };
    // Drawing, laying the bottom and playing can follow one another with the same seat to act, so
    // the phase is joined to the turn to make such a step visible.
    look.turn = [](const S& s) { return std::to_string(s.game().turn) + "/" + std::to_string(s.game().phase); };
    // Kept as one generic lambda because the same screen class is run under two ids at the end of
    // the test; both runs register the same rows and presses.
    const auto own = [](auto& keys, const auto& look) {
        // Declining to declare is judged by its sound. Laying the bottom is judged as a play,
        // because the chosen cards leave the hand.
        keys.on(input::Enter, "ui.tractor.action.no_declare", keypress::plays<S>("ddzPass"))
            .on(input::Confirm, "ui.tractor.action.confirm_bottom", plays(look));
        for (const std::int32_t kind : {input::Confirm, input::Enter})
            keys.on(kind, "ui.tractor.action.next_big_round", deals<S>());
        // While the cards are dealt the cursor keys act (Left/Right move,
        // Up/Down pick) and Q says it is not the player's turn.
        auto dealing = climbingHand<S>(
            [](const S& s) {
                // At least two cards are needed: the presses below expect the cursor to go from
                // place 0 to 1, and with a single card it would have nowhere to go.
                return s.game().phase == tractor::Drawing && !s.resultShown() && s.game().hands[0].size() >= 2;
            },
            [](const S& s) { return static_cast<int>(s.game().hands[0].size()); });
        // The cursor keys, in every phase, make no sound.
        const auto quietStep = [](const handkeys::Hand<S>& h) {
            // both() asks that the two effects hold for the same press: the cursor reads "1" and
            // no sound was played. A silent key that did nothing would fail the first part.
            return keypress::both(keypress::becomes<S>("the cursor a step right", handkeys::cursorText(h), "1"),
                                  silent<S>());
        };
        // dy alters nothing but the wording; Up and Down are judged alike, by a changed selection.
        // The caller still has to send the Move with the same dy.
        const auto quietPick = [](const handkeys::Hand<S>& h, int dy) {
            return keypress::both(keypress::changes<S>(dy < 0 ? "the card at the cursor chosen (Up)"
                                                              : "the card at the cursor chosen (Down)",
                                                       h.chosen),
                                  silent<S>());
        };
        keys.press("the deal", handkeys::onEnd(dealing, false), keypress::key(input::Move, 1, 0), quietStep(dealing))
            .press("the deal", handkeys::onEnd(dealing, false), keypress::key(input::Move, 0, 1),
                   quietPick(dealing, 1))
            .press("the deal", handkeys::onEnd(dealing, false), keypress::key(input::Move, 0, -1),
                   quietPick(dealing, -1))
            .press("the deal", handkeys::ready(dealing), keypress::key(input::PagePrev),
                   keypress::shows<S>("ui.tractor.error.not_your_turn", [](const S& s) { return s.message(); }));
        handkeys::rulesKeys(keys, dealing, true);
        // The player's turn (skipped to): the cursor stops at the ends.
        const std::vector<std::pair<std::string, std::string>> play{{"OV_TRACTOR_PLAY", "1"}};
        auto h = climbingHand<S>(
            [](const S& s) { return s.game().phase == tractor::Playing && s.game().turn == 0 && !s.resultShown(); },
            [](const S& s) { return static_cast<int>(s.game().hands[0].size()); });
        // Either vertical direction picks a card at this table; this one is used wherever a press
        // needs a selection to start from.
        h.choose = [](S&, keywalk::Replay& r) { keypress::send(r, keypress::key(input::Move, 0, 1)); };
        keys.press("the player's turn", handkeys::onEnd(h, true), keypress::key(input::Move, 1, 0),
                   keypress::keeps<S>("the cursor held on the last card", handkeys::cursorText(h)))
            .withEnv(play)
            .press("the player's turn", handkeys::onEnd(h, false), keypress::key(input::Move, -1, 0),
                   keypress::keeps<S>("the cursor held on the first card", handkeys::cursorText(h)))
            .withEnv(play)
            .press("the player's turn", handkeys::ready(h), keypress::key(input::Tab),
                   keypress::turnsOn<S>("the rules page opened", h.rules))
            .withEnv(play)
            .press("the player's turn", handkeys::ready(h), keypress::key(input::PageNext),
                   keypress::turnsOn<S>("the rules page opened", h.rules))
            .withEnv(play);
        // Chooses after the ready state is reached, so that the card comes from the hand as it is
        // when the player has the turn.
        const auto chosenOne = [h](S& s, keywalk::Replay& r) {
            handkeys::ready(h)(s, r);
            h.choose(s, r);
        };
        // Each of these starts from a known end: from the first card a step right gives "1", and
        // from the last it gives no change. The sounds are judged in both cases, as a key held at
        // the end must be silent too.
        keys.press("the player's turn", handkeys::onEnd(h, false), keypress::key(input::Move, 1, 0), quietStep(h))
            .withEnv(play)
            .press("the player's turn", handkeys::onEnd(h, false), keypress::key(input::Move, 0, -1), quietPick(h, -1))
            .withEnv(play)
            .press("the player's turn", handkeys::onEnd(h, true), keypress::key(input::Move, 1, 0),
                   keypress::both(keypress::keeps<S>("the cursor held on the last card", handkeys::cursorText(h)),
                                  silent<S>()))
            .withEnv(play);
        // A computer's turn in the play (the player has just played): the
        // cursor keys still act, silently.
        auto theirs = climbingHand<S>(
            [](const S& s) { return s.game().phase == tractor::Playing && s.game().turn != 0 && !s.resultShown(); },
            [](const S& s) { return static_cast<int>(s.game().hands[0].size()); });
        // Acts only when the play is on, the turn is the player's and no result covers the table.
        // The hint is sent first because Confirm needs chosen cards that are allowed; playing them
        // hands the turn to a computer seat.
        theirs.reach = [](S& s, keywalk::Replay& r) {
            if (s.game().phase != tractor::Playing || s.game().turn != 0 || s.resultShown()) return;
            keypress::send(r, keypress::key(input::PagePrev));  // the hint's cards
            keypress::send(r, keypress::key(input::Confirm));
        };
        keys.press("a computer's turn", handkeys::onEnd(theirs, false), keypress::key(input::Move, 1, 0),
                   quietStep(theirs))
            .withEnv(play)
            .press("a computer's turn", handkeys::onEnd(theirs, false), keypress::key(input::Move, 0, 1),
                   quietPick(theirs, 1))
            .withEnv(play)
            .press("a computer's turn", handkeys::ready(theirs), keypress::key(input::PagePrev),
                   keypress::shows<S>("ui.tractor.error.not_your_turn", [](const S& s) { return s.message(); }))
            .withEnv(play);
        // F2 depends on the selection: with a card chosen it drops the card and the screen stays,
        // with none chosen it leaves. The first press therefore starts from chosenOne and the
        // second from the plain ready state.
        keys.press("a card chosen", chosenOne, keypress::key(input::Start),
                   keypress::alters<S>("the selection dropped, the screen on", h.chosen))
            .withEnv(play)
            .press("the player's turn", handkeys::ready(h), keypress::key(input::Start), keypress::ends<S>())
            .withEnv(play);
    };
    check<S>("tractor", look, own);
    check<S>("shengji", look, own);
}

TEST(CardKeys, BieQi) {
    using S = ui::BieQiScreen;
    Look<S> look = tableLook<S>();
    look.hand = [](const S& s) { return list(s.game().hands[0]); };
    look.turn = [](const S& s) { return std::to_string(s.game().turn); };
    // The screen marks "no card" with a negative number; it is turned into an empty text so that
    // the shared rows see an empty selection.
    look.chosen = [](const S& s) { return s.selectedCard() < 0 ? std::string() : std::to_string(s.selectedCard()); };
    check<S>("bieQi", look, [](auto& keys, const auto& look) {
        // A request can bring a card into the hand, so it is judged by the drawing rule. The look
        // has no cursor reader, and so the cursor move is judged by a changed picture.
        keys.on(input::Enter, "ui.bieqi.action.request", passes(look, true))
            .on(input::Move, act::kChooseCards, keypress::redraws<S>("the keyboard's card moved"));
        handkeys::Hand<S> h;
        // The conditions keep out states in which the keys mean something else: a result on show,
        // a seat waiting for a card from the player (pendingGiveTo() not negative), and a list of
        // slots that is not empty.
        h.ready = [](const S& s) {
            return !s.resultShown() && s.pendingGiveTo() < 0 && s.game().turn == 0 && s.slots().empty();
        };
        h.size = [](const S& s) { return static_cast<int>(s.game().hands[0].size()); };
        h.cursor = [](const S& s) { return s.handCursor(); };
        h.chosen = [](const S& s) { return s.selectedCard() < 0 ? std::string() : std::to_string(s.selectedCard()); };
        h.rules = [](const S& s) { return s.rulesOpen(); };
        // One card can be chosen at a time, and a vertical Move picks the one at the cursor.
        h.choose = [](S&, keywalk::Replay& r) { keypress::send(r, keypress::key(input::Move, 0, 1)); };
        handkeys::cursorEnds(keys, h, cards::CursorEnds::Clamp);
        handkeys::verticalMoves(keys, h, handkeys::Vertical::Picks);
        handkeys::rulesKeys(keys, h, true);
        handkeys::exitsOverSelection(keys, h, true);
        // Enter with no one to ask: refused, saying so.
        const auto message = [](const S& s) { return s.message(); };
        keys.press("no other seat holds cards",
                   [h](S& s, keywalk::Replay& r) {
                       handkeys::ready(h)(s, r);
                       // The two other hands are emptied after the ready state is reached; doing
                       // it before would let the game run on with seats that hold nothing.
                       s.gameForTests().hands[1].clear();
                       s.gameForTests().hands[2].clear();
                   },
                   keypress::key(input::Enter), keypress::shows<S>("ui.bieqi.status.no_next_player", message));
        // A hand-over: seat 2 cannot lay anything and asks the player, whose
        // cursor stops at the hand's ends and whose Up/Down pick a card.
        const auto asked = [](S& s, keywalk::Replay& r) {
            // Replaces the dealt game with a small fixed one, so that the request comes about
            // whatever the deal was. Assigning a fresh Game first clears what the deal had set,
            // and the fields below then fill in what this position needs.
            bieqi::Game& g = s.gameForTests();
            g = bieqi::Game{};
            // Three cards give the cursor a first, a middle and a last place, 0 to 2. cardAt takes
            // the suit and then the rank, as the 6 of spades is cardAt(2, 6).
            g.hands[0] = {bieqi::cardAt(0, 2), bieqi::cardAt(1, 9), bieqi::cardAt(1, 11)};
            g.hands[1] = {bieqi::cardAt(2, 6)};  // seat 1 can lay the 6 of spades: the game goes on
            g.hands[2] = {bieqi::cardAt(3, 3)};
            g.phase = "play";
            g.opener = 0;
            // Lays the 7 of suit 2 on the table. Seat 1's 6 of that suit fits on it, while seat
            // 2's 3 of suit 3 fits nowhere, so seat 2, whose turn is set next, has to ask for a
            // card.
            bieqi::extendChain(g, 2, 7);
            g.turn = 2;
            // The request comes only after the computer seat has acted, so the screen is run until
            // pendingGiveTo() names seat 2. If that does not happen within the limit, the
            // arrangement says so, rather than leaving the press to fail for an unclear reason.
            if (!keypress::runUntil<S>(s, r, [](const S& x) { return x.pendingGiveTo() == 2; }, 5000))
                ADD_FAILURE() << "seat 2 never asks the player for a card";
        };
        const auto askedAtLast = [asked](S& s, keywalk::Replay& r) {
            asked(s, r);
            // Two steps right take the cursor from place 0 to place 2, the last of the three
            // cards. The press that follows expects it to stay at "2".
            for (int i = 0; i < 2; ++i) keypress::send(r, keypress::key(input::Move, 1, 0));
        };
        keys.press("a card asked of the player", asked, keypress::key(input::Move, 0, -1),
                   keypress::changes<S>("the card at the cursor chosen", h.chosen))
            .press("a card asked of the player", asked, keypress::key(input::Move, -1, 0),
                   keypress::keeps<S>("the cursor held on the first card", handkeys::cursorText(h)))
            .press("a card asked of the player, the cursor on the last card", askedAtLast,
                   keypress::key(input::Move, 1, 0),
                   keypress::becomes<S>("the cursor held on the last card", handkeys::cursorText(h), "2"));
    });
}

// The capture games: Space takes the chosen pair, Enter lays the card down.
template <class S>
void capture(const std::string& id, Look<S> look) {
    // The look arrives with its chosen and cursor readers set by the caller; hand and turn are the
    // same for both capture games and are added here, to a copy.
    look.hand = [](const S& s) { return list(s.game().seats[0].hand); };
    look.turn = [](const S& s) { return std::to_string(s.game().turn); };
    check<S>(id, look, [](auto& keys, const auto& look) {
        // Space and Enter are judged by the same rule, as either way a card leaves the hand or a
        // message gives the reason.
        keys.on(input::Confirm, "ui.fishing.action.collect", plays(look)).on(input::Enter, act::kPlay, plays(look));
        for (const std::int32_t kind : {input::Confirm, input::Enter})
            keys.on(kind, "ui.fishing.status.ended", keypress::ends<S>());
    });
}

TEST(CardKeys, Fishing) {
    using S = ui::FishingScreen;
    Look<S> look = tableLook<S>();
    look.chosen = [](const S& s) {
        // The choice is a pair, one card from the hand and one from the table. It reads as empty
        // only when both are negative: a hand card alone gives "3/-1". Clearing must therefore
        // drop both halves to count.
        return s.selectedHand() < 0 && s.selectedTable() < 0
                   ? std::string()
                   : std::to_string(s.selectedHand()) + "/" + std::to_string(s.selectedTable());
    };
    look.cursor = [](const S& s) {
        // Zone and both cursors are joined, because a Move may change the zone while each cursor
        // keeps its place; any one of the three differing counts as a move.
        return std::to_string(s.zone()) + "/" + std::to_string(s.handCursor()) + "/" + std::to_string(s.tableCursor());
    };
    capture<S>("fishing", look);
}

TEST(CardKeys, PickRedDot) {
    using S = ui::PickRedDotScreen;
    Look<S> look = tableLook<S>();
    look.chosen = [](const S& s) {
        // As in Fishing, a half-made choice still counts as chosen; the text is empty only when
        // neither a hand card nor a sea card is selected.
        return s.selHand() < 0 && s.selSea() < 0 ? std::string()
                                                 : std::to_string(s.selHand()) + "/" + std::to_string(s.selSea());
    };
    look.cursor = [](const S& s) { return std::to_string(s.focus()); };
    capture<S>("pickRedDot", look);
}

// Makes an event like a key press and gives it a place. The tests use it for a tap on bare table
// at (640, 300), which hides the focus ring, and on the result panel's "again" button at (520,
// 430).
input::Event testTap(int x, int y) {
    input::Event e = keypress::key(input::Tap);
    e.x = x;
    e.y = y;
    return e;
}

// Presses for the keys the walk does not make: `times` events of `kind` (a
// Move of dx, dy) sent as a player would, each with its frame.
void pressN(keywalk::Replay& r, std::int32_t kind, int dx = 0, int dy = 0, int times = 1) {
    // Stops early once the replay is done, as there is no screen left to receive keys. A count of
    // zero or less sends nothing, so a caller that passes an index of -1 presses no key at all.
    for (int i = 0; i < times && !r.done(); ++i) r.step(keypress::key(kind, dx, dy), false, 1, 0);
}

// The cursor as "first", "last" or its place between.
template <class S>
std::string cursorEnds(int cursor, std::size_t cards) {
    // The words free a test from knowing the hand's size. With 13 cards, 0 reads "first", 12 reads
    // "last" and 1 reads "1". "first" is tested before "last", so with a single card the cursor at
    // 0 reads "first".
    if (cursor == 0) return "first";
    if (cursor + 1 == static_cast<int>(cards)) return "last";
    return std::to_string(cursor);
}

// On the rules page `open` leads to, each of `closing` closes it (keys its
// footer leaves out) and each of `kept` leaves it open.
template <class S>
void rulesPageKeys(keypress::KeyEffects<S>& keys, std::function<void(S&, keywalk::Replay&)> open,
                   std::initializer_list<std::int32_t> closing, std::initializer_list<std::int32_t> kept = {}) {
    const auto rules = [](const S& s) { return s.rulesOpen() ? std::string("open") : std::string("closed"); };
    // `open` is run afresh for each key, so one press closing the page does not affect the next.
    // The expected text is "closed"; a press that ended the whole screen would be another outcome.
    for (const std::int32_t kind : closing)
        keys.press("the rules page", open, keypress::key(kind), keypress::becomes<S>("the rules page", rules, "closed"));
    // A Move needs a direction to be a move at all, so it is sent with dx 1; the other kinds go
    // without one.
    for (const std::int32_t kind : kept)
        keys.press("the rules page", open, keypress::key(kind, kind == input::Move ? 1 : 0),
                   keypress::becomes<S>("the rules page", rules, "open"));
}

// A result panel's keys, its footer naming them or not: Confirm (and Enter
// where `enterActs`) plays on and takes the panel down, Back and Start (F2)
// leave; with two buttons under a focus (`focus` given), Right focuses the
// second, where Confirm leaves, Left the first again; `ignored` do nothing.
// `panel` brings the panel up from the first frame, under `env`.
template <class S>
struct ResultPanel {
    std::function<void(S&, keywalk::Replay&)> panel;
    // Read both to check that `panel` did its work and to judge the press, so it must tell the
    // panel itself and not merely that the game has ended.
    std::function<bool(const S&)> up;
    std::function<int(const S&)> focus;  // empty: no focus
    bool enterActs = false;
    // Whole events rather than kinds, because a Move is told apart by its direction: a panel with
    // two buttons reacts to left and right yet ignores up and down.
    std::vector<input::Event> ignored;
    // Environment settings for the presses on this panel, for example the switch that lets the
    // computer play the player's seat. Left empty, no setting is attached.
    std::vector<std::pair<std::string, std::string>> env;
};

// Callers pass a temporary, and the presses run later from checkKeys, when it is gone. That is why
// every lambda stored in `keys` captures p by value. `add` captures by reference, which holds
// because it is used only within this call.
template <class S>
void resultPanelKeys(keypress::KeyEffects<S>& keys, const ResultPanel<S>& p) {
    // Panel state and focus in one text, such as "up/0", so that an ignored key may neither take
    // the panel down nor move the focus unnoticed. Without a focus reader the text is just "up" or
    // "down".
    const auto shown = [p](const S& s) {
        return std::string(p.up(s) ? "up" : "down") + (p.focus ? "/" + std::to_string(p.focus(s)) : "");
    };
    const auto add = [&](const std::string& where, std::function<void(S&, keywalk::Replay&)> arrange,
                         const input::Event& e, Effect<S> effect) {
        keys.press(where, std::move(arrange), e, std::move(effect));
        // Must come right after the press it belongs to, as withEnv applies to the last one added;
        // going through `add` keeps the two together.
        if (!p.env.empty()) keys.withEnv(p.env);
    };
    // Reports a panel that did not come up. Otherwise an ignored key could pass on a table where
    // nothing was there to act on.
    const auto panelUp = [p](S& s, keywalk::Replay& r) {
        p.panel(s, r);
        if (!p.up(s)) ADD_FAILURE() << "the result panel is not up";
    };
    const auto down = [p](const S& s) { return std::string(p.up(s) ? "up" : "down"); };
    for (const std::int32_t kind : {input::Back, input::Start})
        add("the result panel", panelUp, keypress::key(kind), keypress::ends<S>());
    std::vector<std::int32_t> goesOn{input::Confirm};
    if (p.enterActs) goesOn.push_back(input::Enter);
    // With the focus on the first button these keys play on: the panel goes down and the screen
    // stays. The same keys on the second button are tested further down, where they end the
    // screen.
    for (const std::int32_t kind : goesOn)
        add("the result panel", panelUp, keypress::key(kind), keypress::becomes<S>("the panel", down, "down"));
    for (const input::Event& e : p.ignored) add("the result panel", panelUp, e, keypress::ignores<S>("the panel", shown));
    // The rest is about two buttons, so a panel without a focus reader is finished here. p.focus
    // is also called in what follows, and calling it empty would throw.
    if (!p.focus) return;
    const auto focus = [p](const S& s) { return std::to_string(p.focus(s)); };
    const auto onSecond = [p, panelUp](S& s, keywalk::Replay& r) {
        panelUp(s, r);
        pressN(r, input::Move, 1, 0);
    };
    // The four Moves show that the direction sets the focus and does not toggle it: Right gives
    // "1" from either button and Left gives "0" from either. A toggle would fail on Left from the
    // first button and on Right from the second.
    add("the result panel", panelUp, keypress::key(input::Move, 1, 0), keypress::becomes<S>("the focus", focus, "1"));
    add("the result panel", panelUp, keypress::key(input::Move, -1, 0), keypress::becomes<S>("the focus", focus, "0"));
    add("the result panel, the second button focused", onSecond, keypress::key(input::Move, 1, 0),
        keypress::becomes<S>("the focus", focus, "1"));
    add("the result panel, the second button focused", onSecond, keypress::key(input::Move, -1, 0),
        keypress::becomes<S>("the focus", focus, "0"));
    for (const std::int32_t kind : goesOn)
        add("the result panel, the second button focused", onSecond, keypress::key(kind), keypress::ends<S>());
}

TEST(CardKeys, Bluff) {
    using S = ui::BluffScreen;
    Look<S> look = tableLook<S>();
    look.hand = [](const S& s) { return list(s.game().hands[0]); };
    look.turn = [](const S& s) { return std::to_string(s.game().turn); };
    look.chosen = [](const S& s) { return list(s.selection()); };
    look.cursor = [](const S& s) { return std::to_string(s.focus()); };
    check<S>("bluff", look, [](auto& keys, const auto& look) {
        keys.on(input::Move, "ui.bluff.key.choose", fieldChanges(look, "another card or button focused", kCursor))
            .on(input::Confirm, "ui.bluff.key.use",
                onFields<S>(look, "the focused card chosen or button pressed", [](const auto& a, const auto& b) {
                    return a[kChosen] != b[kChosen] || a[kHand] != b[kHand] || a[kTurn] != b[kTurn] ||
                           a[kMessage] != b[kMessage];
                }))
            .on(input::Back, "ui.bluff.key.clear",
                onFields<S>(look, "the chosen cards dropped",
                            [](const auto& a, const auto& b) { return !a[kChosen].empty() && b[kChosen].empty(); }));
        // Beyond the walk: PageNext opens the rules page; Confirm where the
        // focused item refuses still shows the focus ring and says why.
        using R = keywalk::Replay;
        const auto ring = [](const S& s) { return s.focusRing(); };
        const auto status = [](const S& s) { return s.statusText(); };
        // Asks for the refusal's text and for the ring coming on. turnsOn needs the ring off
        // beforehand, so the arrangements that use this end with hideRing.
        const auto refused = [ring, status](const std::string& key) {
            return keypress::both(keypress::shows<S>(key, status), keypress::turnsOn<S>("the focus ring shown", ring));
        };
        // The player's turn with no win pending; a tap on the bare table hides the ring.
        const auto myTurn = [](S& s, R& r) {
            // Runs frames until seat 0 has the turn and no win is pending, at most 5000 of them,
            // and stops if the screen ends. A pending winner is left out because the turn alone
            // does not mean a normal move is due.
            for (int i = 0; i < 5000 && !(s.game().turn == 0 && s.game().pendingWinner < 0) && !r.done(); ++i)
                r.game().frame(false);
        };
        const auto hideRing = [](R& r) { r.step(testTap(640, 300), false, 1, 0); };
        const auto focusEnds = [](const S& s) {
            // The focus runs over the hand's cards and then over 17 more places. With 13 cards
            // that makes 30, so the last is place 29; the count follows the hand, which changes as
            // cards are played.
            return cursorEnds<S>(s.focus(), s.game().hands[0].size() + 17);
        };
        rulesPageKeys<S>(keys, [myTurn](S& s, R& r) {
            myTurn(s, r);
            pressN(r, input::Help);
        }, {input::Start}, {input::Help, input::PageNext});
        // Left from the first card is expected at the last place, so the focus wraps. A vertical
        // move from the first card must leave it where it was.
        keys.press("the player's turn", myTurn, keypress::key(input::PageNext),
                   keypress::turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesOpen(); }))
            .press("the player's turn", myTurn, keypress::key(input::Move, -1, 0),
                   keypress::becomes<S>("the focus", focusEnds, "last"))
            .press("the player's turn", myTurn, keypress::key(input::Move, 0, 1),
                   keypress::becomes<S>("the focus", focusEnds, "first"))
            .press("the player's turn", myTurn, keypress::key(input::Start), keypress::ends<S>())
            .press("four cards chosen, the focus on a fifth",
                   [myTurn, hideRing](S& s, R& r) {
                       myTurn(s, r);
                       // Confirm chooses the card at the focus and Right steps on, four times
                       // over. That leaves places 0 to 3 chosen and the focus on 4, where one more
                       // card would go past the limit of four for a play.
                       for (int k = 0; k < 4; ++k) {
                           pressN(r, input::Confirm);
                           pressN(r, input::Move, 1, 0);
                       }
                       hideRing(r);
                   },
                   keypress::key(input::Confirm), refused("ui.bluff.rule.max_four_per_play"))
            .press("nothing chosen, the focus on Play",
                   [myTurn, hideRing](S& s, R& r) {
                       myTurn(s, r);
                       // The first step left wraps from the first card to the last place, and
                       // three more go back through the buttons to Play. The ring is hidden after
                       // that, since moving the focus shows it.
                       pressN(r, input::Move, -1, 0, 4);  // restart, rules, challenge, play
                       hideRing(r);
                   },
                   keypress::key(input::Confirm), refused("ui.bluff.tip.select_then_declare"));
        // The game over: Space deals again, Esc and F2 leave, nothing else acts.
        resultPanelKeys<S>(keys, {[](S& s, R&) {
                                      // The end is set straight on the game. The panel's test
                                      // reads game().over, so no frame is needed in between, and
                                      // with neither a focus reader nor Enter acting only Space
                                      // plays on.
                                      s.gameForTests().over = true;
                                      s.gameForTests().winner = 1;
                                  },
                                  [](const S& s) { return s.game().over; },
                                  {},
                                  false,
                                  {keypress::key(input::Enter), keypress::key(input::Move, 1, 0),
                                   keypress::key(input::Tab), keypress::key(input::PageNext),
                                   keypress::key(input::PagePrev)}, {}});
    });
}

// ShowHand and Texas: the action buttons under one focus.
template <class S>
void poker(const std::string& id, const char* next, const char* autoplay) {
    // Hand, chosen and turn stay unset: the player works with buttons here, so the rows use just
    // the focus and the picture.
    Look<S> look = tableLook<S>();
    look.cursor = [](const S& s) { return std::to_string(s.focus()); };
    check<S>(id, look, [next, autoplay](auto& keys, const auto& look) {
        // Pressing a button is judged by the picture, since the six buttons do different things
        // and no single field would show them all.
        keys.on(input::Move, "ui.poker.key.choose_button", fieldChanges(look, "another button focused", kCursor))
            .on(input::Confirm, "ui.poker.key.press_button", keypress::redraws<S>("the focused action taken"));
        for (const std::int32_t kind : {input::Confirm, input::Enter}) keys.on(kind, next, deals<S>());
        // Beyond the walk: PageNext opens the rules page; Confirm on a button
        // that cannot act still shows the focus ring, and "−" at its limit
        // still clicks; the focus wraps round the six buttons.
        using R = keywalk::Replay;
        const auto ring = [](const S& s) { return s.keyboardFocus(); };
        const auto focus = [](const S& s) { return std::to_string(s.focus()); };
        // Seat 0 to act; a tap on the bare table hides the ring.
        const auto toAct = [](S& s, R& r) {
            // Runs frames until the hand is on and seat 0 is to act, within a bound of 5000
            // frames. over() is asked as well, because a finished hand could still hold a turn of
            // 0.
            for (int i = 0; i < 5000 && !(!s.over() && s.turn() == 0) && !r.done(); ++i) r.game().frame(false);
        };
        // Help closes the page as well as opening it here; in Bluff the same key leaves the page
        // open.
        rulesPageKeys<S>(keys, [toAct](S& s, R& r) {
            toAct(s, r);
            pressN(r, input::Help);
        }, {input::Start, input::Help}, {input::PageNext});
        // The focus starts at 0, so Left landing on "5" shows both the wrap and the six buttons.
        keys.press("seat 0 to act", toAct, keypress::key(input::Start), keypress::ends<S>())
            .press("seat 0 to act", toAct, keypress::key(input::PageNext),
                   keypress::turnsOn<S>("the rules page opened", [](const S& s) { return s.rulesOpen(); }))
            .press("seat 0 to act", toAct, keypress::key(input::Move, -1, 0),
                   keypress::becomes<S>("the focus", focus, "5"))
            .press("seat 0 to act, the focus on \u2212 at the least raise",
                   [toAct](S& s, R& r) {
                       toAct(s, r);
                       // Two steps from button 0 put the focus on the minus button. The raise is
                       // still at its least, so pressing it cannot lower anything, yet the click
                       // and the ring are expected. The tap afterwards hides the ring that the
                       // steps had shown.
                       pressN(r, input::Move, 1, 0, 2);
                       r.step(testTap(640, 300), false, 1, 0);
                   },
                   keypress::key(input::Confirm),
                   keypress::both(keypress::plays<S>("click"), keypress::turnsOn<S>("the focus ring shown", ring)))
            .press("another seat to act",
                   [](S& s, R& r) {
                       // Here the wait is for the opposite: the hand is on and some other seat is
                       // to act. The player's buttons cannot act then, and the ring coming on is
                       // all that is asked of the key.
                       for (int i = 0; i < 5000 && !(!s.over() && s.turn() != 0) && !r.done(); ++i)
                           r.game().frame(false);
                   },
                   keypress::key(input::Confirm), keypress::turnsOn<S>("the focus ring shown", ring));
        // The result panel (the player's seat played by the computer to the
        // hand's end): Space plays on, Esc and F2 leave, nothing else acts.
        resultPanelKeys<S>(keys, {[](S& s, R& r) {
                                      // With the autoplay setting the hand plays itself to its
                                      // end, which takes many steps, hence the large limit. Both
                                      // over() and resultShown() are awaited, because the hand can
                                      // be over before the panel is up.
                                      keypress::runUntil<S>(s, r, [](const S& x) { return x.over() && x.resultShown(); },
                                                            600000);
                                  },
                                  [](const S& s) { return s.over() && s.resultShown(); },
                                  {},
                                  false,
                                  {keypress::key(input::Enter), keypress::key(input::Move, 1, 0),
                                   keypress::key(input::Move, 0, 1), keypress::key(input::Tab),
                                   keypress::key(input::PageNext), keypress::key(input::PagePrev)},
                                  {{autoplay, "1"}}});
    });
}

TEST(CardKeys, ShowHand) { poker<ui::ShowHandScreen>("showHand", "ui.showhand.action.next", "OV_SH_AUTO"); }
TEST(CardKeys, Texas) { poker<ui::TexasScreen>("texas", "ui.texas.action.next", "OV_TEXAS_AUTO"); }

TEST(CardKeys, Bridge) {
    using S = ui::BridgeScreen;
    Look<S> look = tableLook<S>();
    look.cursor = [](const S& s) { return std::to_string(s.handFocus()); };
    check<S>("bridge", look, [](auto& keys, const auto& look) {
        // The focused call is not among the look's fields, so choosing a call is judged by the
        // picture, while choosing a card is judged by the cursor reader.
        keys.on(input::Move, "ui.bridge.key.choose_call", keypress::redraws<S>("another call focused"))
            .on(input::Move, "ui.hearts.key.choose_card", fieldChanges(look, "the card cursor moved", kCursor));
        for (const std::int32_t kind : {input::Confirm, input::Enter})
            keys.on(kind, "ui.bridge.key.call", keypress::redraws<S>("the focused call made"))
                .on(kind, "ui.bridge.result.next", deals<S>())
                .on(kind, "ui.bridge.result.redeal", deals<S>());
        // Beyond the walk: a card that does not follow is refused with the
        // reason; all through the play the arrows step the card cursor,
        // clamped, a vertical move to the right: over the hand to play when
        // South declares, else over South's.
        using R = keywalk::Replay;
        const auto focus = [](const S& s) { return std::to_string(s.handFocus()); };
        const auto message = [](const S& s) { return s.message(); };
        // Calls on the engine from `first` on, the player's call, then
        // passes to the play.
        const auto contract = [](S& s, int first, int declarer) {
            // Brings the deal to the play with a known declarer. Starting at seat 1 with declarer
            // 0: seats 1 to 3 pass, the player bids one no-trump, and three passes close the
            // auction. Starting at seat 2 with declarer 2: North bids, East and the player pass,
            // and one more pass closes it.
            bridge::Deal& d = s.dealForTests();
            d.dealer = d.bidTurn = first;
            const bridge::Bid pass{}, nt{bridge::kContractBid, 1, bridge::kNoTrump};
            while (d.bidTurn != 0) bridge::makeBid(d, d.bidTurn, d.bidTurn == declarer ? nt : pass);
            // The player's call goes through the screen, so the screen takes part in it as in a
            // real game; the other seats' calls go to the engine directly. The loop before stops
            // when seat 0 is to bid, which this call requires.
            s.humanCall(declarer == 0 ? nt : pass);
            while (d.phase == bridge::kAuction) bridge::makeBid(d, d.bidTurn, pass);
        };
        // South declaring, play on (the player's cards as the computer would
        // play them) until `wanted` holds.
        const auto playUntil = [contract](S& s, R& r, const std::function<bool(S&)>& wanted) {
            contract(s, 1, 0);
            for (int i = 0; i < 20000 && !r.done() && !s.resultShown(); ++i) {
                // `wanted` is asked before each step, so the play stops at the first state that
                // fits and no card is played past it.
                if (wanted(s)) return;
                const bridge::Deal& d = *s.deal();
                if (s.humanPlays()) {
                    // The hand is that of the seat to play, not simply the player's: when South
                    // declares, the player also plays North's cards. Using hands[0] here would
                    // look for the card in the wrong hand.
                    const auto& hand = d.hands[static_cast<size_t>(d.toPlay)];
                    const int card = bridge::aiChooseCard(d, d.toPlay);
                    // The engine's choice is a card, but the screen takes a place in the hand, so
                    // the card is looked up and its distance from the beginning passed on.
                    s.humanPlay(d.toPlay, static_cast<int>(std::find(hand.begin(), hand.end(), card) - hand.begin()));
                } else {
                    r.game().frame(false);
                }
            }
        };
        // The index of a card of the hand to play that does not follow, or -1.
        const auto offSuit = [](S& s) {
            const bridge::Deal& d = *s.deal();
            // Whoever leads may play any card, so an empty trick has nothing to refuse.
            if (!s.humanPlays() || d.trick.empty()) return -1;
            const auto& hand = d.hands[static_cast<size_t>(d.toPlay)];
            const std::vector<int> legal = bridge::legalCards(d, d.toPlay);
            // If every card is legal, the hand either has just the suit led or none of it, and no
            // card can be refused. Otherwise some card does not follow: with one spade and two
            // hearts in hand and hearts led, two of three are legal and the spade's index is
            // returned.
            if (legal.size() == hand.size()) return -1;
            for (std::size_t i = 0; i < hand.size(); ++i)
                if (std::find(legal.begin(), legal.end(), hand[i]) == legal.end()) return static_cast<int>(i);
            return -1;
        };
        const auto onOffSuit = [playUntil, offSuit](S& s, R& r) {
            playUntil(s, r, [offSuit](S& x) { return offSuit(x) >= 0; });
            // The index is used as a number of steps to the right, which fits because the card
            // cursor stands on the first card when the play gets here.
            pressN(r, input::Move, 1, 0, offSuit(s));
        };
        const auto computerToPlay = [playUntil](S& s, R& r) {
            playUntil(s, r, [](S& x) {
                // An empty shownTrick() leaves out the time when a finished trick still lies on
                // the table. The player may not play either, so a computer seat is due.
                return x.deal()->phase == bridge::kPlay && x.shownTrick().empty() && !x.humanPlays();
            });
        };
        // North-South took the trick still shown: the player leads at once.
        const auto leadOverShownTrick = [playUntil](S& s, R& r) {
            playUntil(s, r, [](S& x) { return x.humanPlays() && !x.shownTrick().empty(); });
        };
        const auto lead = [](const S& s) {
            // Tells the new trick from the old one still on show. "1 shown" means that the led
            // card is in the new trick while the finished one has not been cleared; "1 cleared"
            // would mean the key had first waited for or forced the clearing.
            return std::to_string(s.deal()->trick.size()) + (s.shownTrick().empty() ? " cleared" : " shown");
        };
        const auto northDeclares = [contract](S& s, R& r) {
            contract(s, 2, 2);
            // North declares, so the hand to play is no longer the player's choice. Frames run
            // until the opening lead is on the table, at most 400.
            for (int i = 0; i < 400 && !r.done() && s.deal()->trick.empty(); ++i) r.game().frame(false);
        };
        // The page is opened with Tab from the first frame, during the auction, and the same key
        // must also close it.
        rulesPageKeys<S>(keys, [](S&, R& r) { pressN(r, input::Tab); }, {input::Start, input::Help, input::Tab},
                         {input::PageNext});
        keys.press("the auction", [](S&, R&) {}, keypress::key(input::Start), keypress::ends<S>());
        for (const std::int32_t kind : {input::Confirm, input::Enter})
            keys.press("South to play a card that does not follow", onOffSuit, keypress::key(kind),
                       keypress::shows<S>("ui.bridge.error.must_follow", message))
                .press("South declaring, the last trick still shown", leadOverShownTrick, keypress::key(kind),
                       keypress::becomes<S>("the lead played over the shown trick", lead, "1 shown"));
        // The cursor stands on the first card, so Right gives "1" and Left, clamped, keeps "0".
        // Under North's contract Up and Down both give "1", as a vertical move steps right
        // whichever way it goes.
        keys.press("South declaring, a computer seat to play", computerToPlay, keypress::key(input::Move, 1, 0),
                   keypress::becomes<S>("the card cursor", focus, "1"))
            .press("South declaring, a computer seat to play", computerToPlay, keypress::key(input::Move, -1, 0),
                   keypress::becomes<S>("the card cursor", focus, "0"))
            .press("North declaring", northDeclares, keypress::key(input::Move, 0, -1),
                   keypress::becomes<S>("the card cursor", focus, "1"))
            .press("North declaring", northDeclares, keypress::key(input::Move, 0, 1),
                   keypress::becomes<S>("the card cursor", focus, "1"));
        // A deal passed out: the result panel at once. Left/Right set its
        // focus by direction; Space or Enter take the focused button; Esc
        // and F2 leave; nothing else acts.
        resultPanelKeys<S>(keys, {[](S& s, R&) {
                                      // Seats 1 to 3 pass on the engine and the player's pass is
                                      // the fourth, which ends the deal without a contract, so
                                      // there is no play to run through. The panel has two buttons
                                      // and takes Enter as well as Space.
                                      bridge::Deal& d = s.dealForTests();
                                      d.dealer = d.bidTurn = 1;
                                      const bridge::Bid pass{};
                                      while (d.bidTurn != 0) bridge::makeBid(d, d.bidTurn, pass);
                                      s.humanCall(pass);
                                  },
                                  [](const S& s) { return s.resultShown(); },
                                  [](const S& s) { return s.resultFocus(); },
                                  true,
                                  {keypress::key(input::Move, 0, 1), keypress::key(input::Move, 0, -1),
                                   keypress::key(input::Tab), keypress::key(input::PageNext),
                                   keypress::key(input::PagePrev)}, {}});
    });
}

// The index of the first of seat 0's cards that may not be played now, or -1.
template <class S>
int unplayableCard(S& s) {
    // legalCards is called without a namespace, so the compiler finds the one that belongs to the
    // game's own type. That lets this template and toPlayersTurn serve both Hearts and ZhuGong.
    const auto& g = *s.gameForTests();
    const std::vector<int> legal = legalCards(g, 0);
    const auto& hand = g.hands[0];
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (std::find(legal.begin(), legal.end(), hand[i]) == legal.end()) return static_cast<int>(i);
    return -1;
}

// Seat 0 to move on a trick of its own (Hearts passes its first three cards),
// with `wanted` holding; until then the player plays its first legal card.
template <class S>
void toPlayersTurn(S& s, keywalk::Replay& r, const std::function<bool(S&)>& wanted = {}) {
    // Each round does one of three things: makes the pass, returns because the wanted state is
    // there, or plays on and runs a frame. The bound of 20000 rounds keeps a state that never
    // comes from hanging the test.
    for (int i = 0; i < 20000 && !r.done(); ++i) {
        auto& g = *s.gameForTests();
        // Only a screen that has confirmPass() compiles this part; for ZhuGong the body is
        // dropped, as its game need not have a `passing` field at all.
        if constexpr (requires { s.confirmPass(); }) {
            if (g.passing) {
                // Marks the first three cards, the number the pass wants, and confirms. The loop
                // then starts over so that the state is read afresh after the cards have changed
                // hands.
                for (int k = 0; k < 3; ++k) s.togglePassCard(k);
                s.confirmPass();
                continue;
            }
        }
        // The turn alone is not enough: a finished trick may still be on show, or the hand or
        // match may be over with the turn left at 0. Playing a card in those states would not be a
        // normal move.
        if (g.turn == 0 && !g.handOver && s.shownTrick().empty() && !s.matchOver()) {
            // With no `wanted` given the first turn will do. With one, the test is made before a
            // card is played, so the state it approves is the one the press meets.
            if (!wanted || wanted(s)) return;
            const std::vector<int> legal = legalCards(g, 0);
            const auto& hand = g.hands[0];
            // The player follows the rules by taking the first legal card; playHumanCard wants its
            // place in the hand, hence the search.
            s.playHumanCard(static_cast<int>(std::find(hand.begin(), hand.end(), legal.front()) - hand.begin()));
        }
        r.game().frame(false);
        s.tick();
    }
}

// Hearts and ZhuGong: one card a trick; Hearts passes three cards first.
template <class S>
void trick(const std::string& id) {
    // Built field by field rather than from tableLook, and without a focus reader, so the result
    // panel's switch key gets a row that judges the picture.
    Look<S> look;
    look.hand = [](const S& s) { return list(const_cast<S&>(s).gameForTests()->hands[0]); };
    look.turn = [](const S& s) { return std::to_string(const_cast<S&>(s).gameForTests()->turn); };
    look.cursor = [](const S& s) { return std::to_string(s.cursor()); };
    look.message = [](const S& s) { return s.message(); };
    look.rules = [](const S& s) { return s.rulesOpen(); };
    // Only Hearts has cards marked for a pass. In ZhuGong the chosen reader stays unset and reads
    // as empty.
    if constexpr (requires(const S& s) { s.passSelection(); })
        look.chosen = [](const S& s) { return list(s.passSelection()); };
    check<S>(id, look, [id](auto& keys, const auto& look) {
        keys.on(input::Move, "ui.hearts.key.choose_card", fieldChanges(look, "another card focused", kCursor))
            .on(input::Move, "ui.hearts.key.switch", keypress::redraws<S>("the other button focused"));
        for (const std::int32_t kind : {input::Confirm, input::Enter})
            keys.on(kind, "ui.hearts.key.play_card", plays(look))
                .on(kind, "ui.hearts.key.mark_pass", fieldChanges(look, "the card marked to pass, or unmarked", kChosen))
                .on(kind, "ui.hearts.key.pass_cards", fieldChanges(look, "the marked cards passed", kHand));
        // Keys the hint leaves out: a card that may not go is refused with
        // the reason; the cursor stops at both ends and a vertical move steps
        // right; H does nothing here; F2 leaves; F2 and Tab close the rules.
        using R = keywalk::Replay;
        const auto message = [](const S& s) { return s.message(); };
        const auto ends = [](const S& s) {
            return cursorEnds<S>(s.cursor(), const_cast<S&>(s).gameForTests()->hands[0].size());
        };
        const auto rulesOpen = [](const S& s) { return s.rulesOpen() ? std::string("open") : std::string("closed"); };
        const auto toTurn = [](S& s, R& r) { toPlayersTurn<S>(s, r); };
        const auto onUnplayable = [](S& s, R& r) {
            // Waits for a turn on which some card of the hand may not be played, then steps to it.
            // The index is worked out again after the wait, as the hand has changed on the way,
            // and it counts steps from the first card.
            toPlayersTurn<S>(s, r, [](S& x) { return unplayableCard(x) >= 0; });
            pressN(r, input::Move, 1, 0, unplayableCard(s));
        };
        const auto onLast = [](S& s, R& r) {
            toPlayersTurn<S>(s, r);
            // Sends as many steps as there are cards, one more than needed. With 13 cards the
            // twelfth step reaches place 12 and the thirteenth is held there, so the cursor is on
            // the last card in any case.
            pressN(r, input::Move, 1, 0, static_cast<int>(s.gameForTests()->hands[0].size()));
        };
        const auto rulesPage = [](S& s, R& r) {
            toPlayersTurn<S>(s, r);
            pressN(r, input::Tab);
        };
        if constexpr (requires(S& s) { s.confirmPass(); }) {
            // The first hand opens with the pass: the same cursor, F2 leaves.
            const auto passing = [](S&, R&) {};
            // No arrangement is needed: a new Hearts match starts in this phase. Left at the first
            // card stays and Down steps right, the same as in the play.
            keys.press("the passing phase", passing, keypress::key(input::Move, -1, 0),
                       keypress::becomes<S>("the cursor", ends, "first"))
                .press("the passing phase", passing, keypress::key(input::Move, 0, 1),
                       keypress::becomes<S>("the cursor", ends, "1"))
                .press("the passing phase", passing, keypress::key(input::Start), keypress::ends<S>());
        }
        for (const std::int32_t kind : {input::Confirm, input::Enter})
            keys.press("the cursor on a card that may not go", onUnplayable, keypress::key(kind),
                       keypress::shows<S>("ui.hearts.error.must_follow_suit", message));
        // The cursor's words come from `ends`: Left at the first card must still read "first", and
        // both vertical directions must read "1". On the last card Right must still read "last",
        // so this cursor does not wrap.
        keys.press("the cursor on the first card", toTurn, keypress::key(input::Move, -1, 0),
                   keypress::becomes<S>("the cursor", ends, "first"))
            .press("the cursor on the first card", toTurn, keypress::key(input::Move, 0, -1),
                   keypress::becomes<S>("the cursor", ends, "1"))
            .press("the cursor on the first card", toTurn, keypress::key(input::Move, 0, 1),
                   keypress::becomes<S>("the cursor", ends, "1"))
            .press("the cursor on the last card", onLast, keypress::key(input::Move, 1, 0),
                   keypress::becomes<S>("the cursor", ends, "last"))
            .press("the player to move", toTurn, keypress::key(input::Help),
                   keypress::becomes<S>("the rules page", rulesOpen, "closed"))
            .press("the player to move", toTurn, keypress::key(input::Start), keypress::ends<S>())
            .press("the rules page", rulesPage, keypress::key(input::Start),
                   keypress::becomes<S>("the rules page", rulesOpen, "closed"))
            .press("the rules page", rulesPage, keypress::key(input::Tab),
                   keypress::becomes<S>("the rules page", rulesOpen, "closed"));
        // The match over: Left/Right set the panel's focus by direction,
        // Space or Enter take the focused button, Esc and F2 leave; H and
        // the rest do nothing.
        resultPanelKeys<S>(keys, {[](S& s, R&) { s.endMatchForTests(); },
                                  [](const S& s) { return s.matchOver(); },
                                  [](const S& s) { return s.resultChoice(); },
                                  true,
                                  {keypress::key(input::Move, 0, 1), keypress::key(input::Move, 0, -1),
                                   keypress::key(input::Help), keypress::key(input::Tab),
                                   keypress::key(input::PageNext), keypress::key(input::PagePrev)}, {}});
        // ZhuGong's hold switch keeps the panel up whatever comes: a tap on
        // "again", the keys that act on it otherwise.
        const auto panel = [](const S& s) {
            // Panel and focus in one text, so "down/0" after the tap on "again" means that a new
            // match is on and the choice is back at the first button.
            return std::string(s.matchOver() ? "up/" : "down/") + std::to_string(s.resultChoice());
        };
        keys.press("the result panel", [](S& s, R&) { s.endMatchForTests(); }, testTap(640 - 120, 360 + 70),
                   keypress::becomes<S>("a tap on again", panel, "down/0"));
        // Only ZhuGong has this switch, which is why the id is captured. Keys and the tap that
        // would each act on the panel are sent under it, and the text must not change; withEnv
        // stands inside the loop so that every one of these presses gets the setting.
        if (id == "zhugong") {
            for (const input::Event& e :
                 {keypress::key(input::Confirm), keypress::key(input::Enter), keypress::key(input::Back),
                  keypress::key(input::Start), keypress::key(input::Move, 1, 0), testTap(640 - 120, 360 + 70)})
                keys.press("the result panel held", [](S& s, R&) { s.endMatchForTests(); }, e,
                           keypress::ignores<S>("the panel", panel))
                    .withEnv({{"OV_ZG_HOLD", "1"}});
        }
    });
}

TEST(CardKeys, Hearts) { trick<ui::HeartsScreen>("hearts"); }
TEST(CardKeys, ZhuGong) { trick<ui::ZhuGongScreen>("zhugong"); }

// A solitaire's result panel is up: the won phase, and in FreeCell once the
// cards have flown home.
template <class S>
bool solitaireResultUp(const S& s) {
    // Where the screen has resultShown(), the won phase begins before the panel is up, so both are
    // needed; waiting for the phase alone would send the press too early. The other solitaires
    // have no such call, and for them the phase decides.
    if constexpr (requires { s.resultShown(); })
        return s.phase() == 1 && s.resultShown();
    else
        return s.phase() == 1;
}

// The solitaires: one focus over the places, Space picks up, puts down or
// removes there, Esc puts a picked card back (or leaves).
// Beyond the walk: PageNext opens the rules page as H does; Left from the
// first place wraps to `lastPlace`, a vertical move does nothing; F2 leaves;
// and the game's own refusals (`more`). `ready` brings a new deal to play.
template <class S>
void solitaire(const std::string& id, std::function<std::string(const S&)> focus, const char* pick,
               const char* move, const std::string& lastPlace,
               std::function<void(keypress::KeyEffects<S>&)> more = {},
               std::function<void(S&, keywalk::Replay&)> ready = [](S&, keywalk::Replay&) {}) {
    Look<S> look = tableLook<S>();
    // The caller's focus reader doubles as the look's cursor, so the shared rows and the presses
    // below read the same place.
    look.cursor = focus;
    const auto rulesOpen = [](const S& s) { return s.rulesOpen() ? std::string("open") : std::string("closed"); };
    // Everything is captured by value, because the lambdas stored in `keys` use the focus, the
    // ready function and the texts when the presses run.
    check<S>(id, look, [=](auto& keys, const auto& look) {
        // The focus starts at place 0 after `ready`. Left must then read the caller's lastPlace,
        // which shows the wrap and fixes the number of places; a vertical move must leave it at
        // "0".
        keys.press("a new deal", ready, keypress::key(input::PageNext),
                   keypress::becomes<S>("the rules page", rulesOpen, "open"))
            .press("a new deal", ready, keypress::key(input::Move, -1, 0),
                   keypress::becomes<S>("the focus", focus, lastPlace))
            .press("a new deal", ready, keypress::key(input::Move, 0, 1),
                   keypress::becomes<S>("the focus", focus, "0"))
            .press("a new deal", ready, keypress::key(input::Start), keypress::ends<S>());
        rulesPageKeys<S>(keys, [ready](S& s, keywalk::Replay& r) {
            ready(s, r);
            pressN(r, input::Help);
        }, {input::Start, input::Help}, {input::PageNext, input::Move});
        if (more) more(keys);
        // The deal won: Space deals again, Esc and F2 leave, nothing else
        // acts.
        resultPanelKeys<S>(keys, {[ready](S& s, keywalk::Replay& r) {
                                      ready(s, r);
                                      // The win is set after the deal is ready and is then given
                                      // time: FreeCell's cards still have to fly home before its
                                      // panel comes up.
                                      s.winForTests();
                                      keypress::runUntil<S>(s, r, [](const S& x) { return solitaireResultUp(x); });
                                  },
                                  [](const S& s) { return solitaireResultUp(s); },
                                  {},
                                  false,
                                  {keypress::key(input::Enter), keypress::key(input::Move, 1, 0),
                                   keypress::key(input::Move, 0, 1), keypress::key(input::Tab),
                                   keypress::key(input::PageNext), keypress::key(input::PagePrev)}, {}});
        keys.on(input::Confirm, pick, keypress::redraws<S>("the card at the focus picked, placed or removed"))
            .on(ui::KeyInput(input::Move, ui::MoveAxis::Horizontal), move,
                fieldChanges(look, "the focus moved", kCursor))
            .on(input::Back, "ui.common.action.cancel",
                Effect<S>{"the picked card put back",
                          [](const Side<S>& x) {
                              // No reader tells which card is picked up, so the picture's hash is
                              // compared. A screen that is done, or a side without a replay, reads
                              // "ended".
                              return x.done || !x.replay ? std::string("ended")
                                                         : std::to_string(x.replay->game().frameHash());
                          },
                          [](const std::string& a, const std::string& b) {
                              // The same key leaves the table when nothing is picked. Here a card
                              // is picked, so the picture must change and the screen must go on;
                              // "ended" differs from the hash too and has to be ruled out by name.
                              return a != b && b != "ended" ? Verdict::Holds : Verdict::Fails;
                          }})
            // Pyramid's deal chooser.
            .on(input::Move, "ui.pyramid.key.choose_mode", keypress::redraws<S>("the other deal focused"))
            .on(input::Confirm, "ui.pyramid.key.deal_mode", keypress::redraws<S>("the focused deal chosen"));
        for (const std::int32_t kind : {input::Back, input::Enter})
            keys.on(kind, "ui.pyramid.action.back", keypress::redraws<S>("the chooser closed"));
    });
}

// Confirm where the focused place refuses: the refusal's sound and message.
template <class S>
void refusal(keypress::KeyEffects<S>& keys, const std::string& where,
             std::function<void(S&, keywalk::Replay&)> arrange, const std::string& sound, const std::string& key) {
    // Judges the sound and the message together. shownMessage() is read rather than message(), so
    // the text is the one the screen shows.
    keys.press(where, std::move(arrange), keypress::key(input::Confirm),
               keypress::refuses<S>(sound, key, [](const S& s) { return s.shownMessage(); }));
}

TEST(CardKeys, FreeCell) {
    // Left from place 0 is expected at 15, so the focus runs over 16 places. The game's readiness
    // and refusals are left at their defaults: a new deal is in play from the first frame.
    solitaire<ui::FreeCellScreen>("freeCell", [](const auto& s) { return std::to_string(s.focus()); },
                                  "ui.solitaire.key.pick_place", "ui.solitaire.key.choose_pile", "15");
}

TEST(CardKeys, Klondike) {
    using S = ui::KlondikeScreen;
    solitaire<S>("klondike", [](const auto& s) { return std::to_string(s.cursor()); }, "ui.solitaire.key.pick_place",
                 "ui.solitaire.key.choose_pile", "12", [](auto& keys) {
                     // Place 7 the stock, 8 the waste.
                     refusal<S>(keys, "the stock and the waste empty, the focus on the stock",
                                [](S& s, keywalk::Replay& r) {
                                    // The state is copied, changed and set back whole, and the
                                    // focus is moved afterwards. Seven steps from place 0 reach
                                    // the stock.
                                    klondike::State g = s.game();
                                    // Both piles must be empty for this refusal: with cards left
                                    // in the waste, the stock could be refilled from them.
                                    g.stock.clear();
                                    g.waste.clear();
                                    s.setGameForTests(g);
                                    pressN(r, input::Move, 1, 0, 7);
                                },
                                "click", "ui.pyramid.status.both_empty");
                     refusal<S>(keys, "the waste empty, the focus on it",
                                [](S& s, keywalk::Replay& r) {
                                    klondike::State g = s.game();
                                    // Only the waste is emptied; the stock keeps its cards. Eight
                                    // steps from place 0 put the focus on the waste, which has no
                                    // card to pick up.
                                    g.waste.clear();
                                    s.setGameForTests(g);
                                    pressN(r, input::Move, 1, 0, 8);
                                },
                                "click", "");
                 });
}

TEST(CardKeys, Spider) {
    using S = ui::SpiderScreen;
    // Places 10..14 the stock.
    const auto onStock = [](std::function<void(spider::State&)> change) {
        // Wraps a change to the state into an arrangement: apply it to a copy, set the copy, move
        // to the stock. `change` is captured by value, as the arrangement runs after onStock has
        // returned.
        return [change](S& s, keywalk::Replay& r) {
            spider::State g = s.game();
            change(g);
            s.setGameForTests(g);
            // Going left is the shorter way. With places 0 to 15 the six steps run 15, 14, 13, 12,
            // 11, 10, and 10 is the first of the stock's places.
            pressN(r, input::Move, -1, 0, 6);
        };
    };
    solitaire<S>("spider", [](const auto& s) { return std::to_string(s.focus()); }, "ui.solitaire.key.pick_place",
                 "ui.solitaire.key.choose_pile", "15", [onStock](auto& keys) {
                     // One empty column is enough for the refusal, though the stock still has
                     // cards: Spider does not deal a row while a column stands empty.
                     refusal<S>(keys, "a column empty, the focus on the stock",
                                onStock([](spider::State& g) { g.columns[3].clear(); }), "click",
                                "ui.spider.error.must_place_first");
                     refusal<S>(keys, "no packet left, the focus on the stock",
                                onStock([](spider::State& g) { g.stock.clear(); }), "click",
                                "ui.spider.status.deck_empty");
                 });
}

TEST(CardKeys, Pyramid) {
    using S = ui::PyramidScreen;
    // The deal chooser closed on the classic deal; the cursor's place 0 is
    // the top card, covered.
    const auto classic = [](S&, keywalk::Replay& r) { pressN(r, input::Back); };
    solitaire<S>(
        "pyramid", [](const auto& s) { return std::to_string(s.cursor()); }, "ui.pyramid.key.select",
        "ui.pyramid.key.move_cursor", "29",
        [classic](auto& keys) {
            // The cursor is at the top of the pyramid after `classic`, and that card is covered in
            // a new deal, so Confirm meets the refusal without any step.
            refusal<S>(keys, "the cursor on a covered card", classic, "click", "ui.pyramid.error.card_covered");
            refusal<S>(keys, "the cursor on a removed place",
                       [classic](S& s, keywalk::Replay& r) {
                           classic(s, r);
                           pyramid::State g = s.game();
                           // -1 marks a place whose card has been taken. The cursor needs no move,
                           // since place 0 is where it starts.
                           g.pyramid[0][0] = -1;
                           s.setGameForTests(g);
                       },
                       "click", "");
            // The last deal of the chooser limits the waste to two turns.
            refusal<S>(keys, "the redraws used, the cursor on the stock",
                       [](S& s, keywalk::Replay& r) {
                           // Up from the chooser's first deal is expected to land on the last one,
                           // and Confirm deals it. The state is read after that, because the deal
                           // replaces it.
                           pressN(r, input::Move, 0, -1);
                           pressN(r, input::Confirm);
                           pyramid::State g = s.game();
                           // The whole stock goes onto the waste, so the next press on the stock
                           // would ask for the waste to be turned over. With two turns already
                           // counted, that is one more than this deal allows. Emptying the stock
                           // without filling the waste would lead to a different refusal.
                           g.waste.insert(g.waste.end(), g.stock.begin(), g.stock.end());
                           g.stock.clear();
                           g.redraws = 2;
                           s.setGameForTests(g);
                           // The pyramid has 30 places, 0 to 29, so two steps left from 0 go to 29
                           // and then to 28, the stock.
                           pressN(r, input::Move, -1, 0, 2);
                       },
                       "click", "ui.pyramid.error.redraw_used");
        },
        classic);
}

}  // namespace
