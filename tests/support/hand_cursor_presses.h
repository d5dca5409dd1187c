#pragma once
// Rows of the press-each-key tables for a hand cursor, pressed whether the
// hint names the key or not: the cursor at the hand's ends (stopping there
// or wrapping round), what Up/Down do, Tab and PageNext, Start and Esc over
// a selection. A game's table adds the rows its own input map has.
#include <functional>
#include <string>

#include "games/cards/card_table_screen.h"
#include "support/key_press.h"

namespace handkeys {

// How a table reads and reaches its hand: `ready` is the state the presses
// start from (the player's turn, say); `reach` (optional) does the player's
// part of getting there (a bid) and is run between frames until `ready`.
template <class S>
struct Hand {
    std::function<bool(const S&)> ready;
    std::function<void(S&, keywalk::Replay&)> reach;
    std::function<int(const S&)> size;
    std::function<int(const S&)> cursor;
    std::function<std::string(const S&)> chosen;
    std::function<bool(const S&)> rules;
    // Chooses some card (a key the game has for it).
    std::function<void(S&, keywalk::Replay&)> choose;
};

template <class S>
std::function<std::string(const S&)> cursorText(const Hand<S>& h) {
    return [h](const S& s) { return std::to_string(h.cursor(s)); };
}

// Brings the screen to `ready`, doing the player's part on the way.
template <class S>
bool reachReady(const Hand<S>& h, S& s, keywalk::Replay& r) {
    for (int round = 0; round < 40 && !h.ready(s) && !r.done(); ++round) {
        if (h.reach) h.reach(s, r);
        keypress::runUntil<S>(s, r, [&h](const S& x) { return h.ready(x); }, 3000);
    }
    // A state never reached would let a "nothing happens" row hold for nothing.
    if (!h.ready(s) || r.done()) {
        ADD_FAILURE() << "the presses' starting state is not reached";
        return false;
    }
    if (h.size(s) < 2) {
        ADD_FAILURE() << "the hand is too small to tell the cursor's ends apart";
        return false;
    }
    return true;
}

// The arrange: ready, then the cursor stepped (Right for the last card, Left
// for the first) until it stands on that end.
template <class S>
std::function<void(S&, keywalk::Replay&)> onEnd(const Hand<S>& h, bool last) {
    return [h, last](S& s, keywalk::Replay& r) {
        if (!reachReady(h, s, r)) return;
        for (int i = 0; i <= h.size(s) && !r.done(); ++i) {
            if (h.cursor(s) == (last ? h.size(s) - 1 : 0)) return;
            keypress::send(r, keypress::key(input::Move, last ? 1 : -1, 0));
        }
        ADD_FAILURE() << "the cursor does not reach the hand's " << (last ? "last" : "first") << " card";
    };
}

template <class S>
std::function<void(S&, keywalk::Replay&)> ready(const Hand<S>& h) {
    return [h](S& s, keywalk::Replay& r) { reachReady(h, s, r); };
}

// Left on the first card and Right on the last: held there, or round to the
// other end.
template <class S>
void cursorEnds(keypress::KeyEffects<S>& keys, const Hand<S>& h, cards::CursorEnds ends) {
    const auto at = cursorText(h);
    if (ends == cards::CursorEnds::Clamp) {
        keys.press("the cursor on the last card", onEnd(h, true), keypress::key(input::Move, 1, 0),
                   keypress::keeps<S>("the cursor held on the last card", at))
            .press("the cursor on the first card", onEnd(h, false), keypress::key(input::Move, -1, 0),
                   keypress::keeps<S>("the cursor held on the first card", at));
    } else {
        keys.press("the cursor on the last card", onEnd(h, true), keypress::key(input::Move, 1, 0),
                   keypress::becomes<S>("the cursor round to the first card", at, "0"))
            .press("the cursor on the first card", onEnd(h, false), keypress::key(input::Move, -1, 0),
                   keypress::changes<S>("the cursor round to the last card", at));
    }
}

// The vertical moves, from the first card.
enum class Vertical { Ignored, Picks, StepsRight };
template <class S>
void verticalMoves(keypress::KeyEffects<S>& keys, const Hand<S>& h, Vertical v) {
    const auto at = cursorText(h);
    for (const int dy : {-1, 1}) {
        const input::Event e = keypress::key(input::Move, 0, dy);
        if (v == Vertical::Ignored) {
            const auto both = [h](const S& s) { return std::to_string(h.cursor(s)) + "/" + h.chosen(s); };
            keys.press("the cursor on the first card", onEnd(h, false), e,
                       keypress::keeps<S>("Up/Down do nothing", both));
        } else if (v == Vertical::Picks) {
            keys.press("the cursor on the first card", onEnd(h, false), e,
                       keypress::changes<S>("the card at the cursor chosen", h.chosen));
        } else {
            keys.press("the cursor on the first card", onEnd(h, false), e,
                       keypress::becomes<S>("the cursor a step right", at, "1"));
        }
    }
}

// PageNext, and Tab unless the game's Tab is its own, open the rules page;
// on the page PageNext does nothing, and Tab closes it or does nothing as
// the game says.
template <class S>
void rulesKeys(keypress::KeyEffects<S>& keys, const Hand<S>& h, bool tabOpens, bool tabCloses = false) {
    keys.press("the player's turn", ready(h), keypress::key(input::PageNext),
               keypress::turnsOn<S>("the rules page opened", h.rules));
    if (tabOpens)
        keys.press("the player's turn", ready(h), keypress::key(input::Tab),
                   keypress::turnsOn<S>("the rules page opened", h.rules));
    const auto open = [h](const S& s) { return h.rules(s) ? std::string("open") : std::string("closed"); };
    const auto onPage = [](S&, keywalk::Replay& r) { keypress::send(r, keypress::key(input::Help)); };
    keys.press("the rules page", onPage, keypress::key(input::PageNext),
               keypress::becomes<S>("the rules page stays open", open, "open"))
        .press("the rules page", onPage, keypress::key(input::Tab),
               keypress::becomes<S>(tabCloses ? "the rules page closed" : "the rules page stays open", open,
                                    tabCloses ? "closed" : "open"));
}

// Start (and Esc) over a selection: dropped first where the game clears,
// else the screen ends.
template <class S>
void exitsOverSelection(keypress::KeyEffects<S>& keys, const Hand<S>& h, bool clears) {
    const auto chosenOne = [h](S& s, keywalk::Replay& r) {
        if (!reachReady(h, s, r)) return;
        h.choose(s, r);
    };
    for (const std::int32_t kind : {input::Back, input::Start}) {
        if (clears)
            keys.press("a card chosen", chosenOne, keypress::key(kind),
                       keypress::alters<S>("the selection dropped, the screen on", h.chosen));
        else
            keys.press("a card chosen", chosenOne, keypress::key(kind), keypress::ends<S>("the screen ends at once"));
    }
    keys.press("the player's turn", ready(h), keypress::key(input::Start), keypress::ends<S>());
}

}  // namespace handkeys
