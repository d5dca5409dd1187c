/*
 * Shows a FreeCell deal and turns taps and keys into moves on game_, whose selection holds the
 * picked cards. hitTest and confirmFocus both end in tapCard or tapSlot, which move or re-pick and
 * then call afterMove. update() works on timers: while phase_ is 0 it sends cards home one at a
 * time, then it waits out the win animation, shows the result and deals again. render paints the
 * table from a cached layer, or the flying cards after a win. Positions in hitTest and render must
 * be changed together.
 */
#include "games/cards/solitaire/freecell_screen.h"

#include <algorithm>
#include <cmath>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screen_common.h"
#include "games/cards/card_utils.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace fcv {

using namespace solitaire_look;
constexpr float kPi = 3.14159265358979f;

int cellX(int i) { return 100 + 132 * i; }
int foundationX(int k) { return 668 + 132 * k; }
int columnX(int i) { return 120 + 132 * i; }

// A repeatable pseudo-random fraction: the same input gives the same value, so a card's landing
// place needs no generator or stored seed.
float hash01(float m) {
    const double h = std::sin(static_cast<double>(m) * 12.9898) * 43758.5453;
    return static_cast<float>(h - std::floor(h));
}

// Rounds to the nearest pixel for coordinates that are not negative; the cast alone would cut the
// fraction off.
int px(float v) { return static_cast<int>(v + 0.5f); }

}  // namespace fcv

FreeCellScreen::FreeCellScreen(const MiniGameContext& context) : SolitaireScreen(context, "ui.freecell.error") {
    // The focus has 16 places: 0-3 the free cells, 4-7 the foundations, 8-15 the columns.
    // focusActs, confirmFocus and render use the same numbering.
    buildTableKeys({.moveFocus = [this](int dx) { stepSolitaireFocus(focus_, dx, 16, context_); },
                    .picked = [this] { return game_.selection.valid; },
                    .drop = [this] { freecell::clearSelection(game_); }},
                   "ui.fishing.status.ended");
}

void FreeCellScreen::newDeal() {
    game_ = freecell::newGame(startDeal());
    focus_ = 0;
    autoFinish_ = false;
    nextAuto_ = ticks() + fcv::kStepMs;
    // Zero in nextAuto_ means no automatic step is pending, so a due time that wraps to exactly 0
    // is moved to 1.
    if (nextAuto_ == 0) nextAuto_ = 1;
    flying_.clear();
    resultShown_ = false;
    animationEnd_ = 0;
    resultTime_ = 0;
}

// Replaces the position and schedules an automatic step for it; the focus, the phase and the
// result flags stay as they were.
void FreeCellScreen::setGameForTests(const freecell::State& s) {
    game_ = s;
    nextAuto_ = ticks() + fcv::kStepMs;
    if (nextAuto_ == 0) nextAuto_ = 1;
}

bool FreeCellScreen::isValidRun(int column, int start) const {
    if (column < 0 || column >= freecell::kColumns) return false;
    const auto& col = game_.columns[static_cast<std::size_t>(column)];
    if (start < 0 || start >= static_cast<int>(col.size())) return false;
    // The same run rule canMove applies to the lifted cards, tested here so that a card can be
    // picked only if everything on top of it can come along.
    for (std::size_t i = static_cast<std::size_t>(start) + 1; i < col.size(); ++i)
        if (cards::isRedSuit(col[i]) == cards::isRedSuit(col[i - 1]) ||
            cards::faceValue52(col[i]) != cards::faceValue52(col[i - 1]) - 1)
            return false;
    return true;
}

std::string FreeCellScreen::statusText() const {
    return trFormat("ui.freecell.tpl.table_left_card_unit", lookupText("ui.pyramid.label.steps"),
                    std::to_string(game_.moves), std::to_string(freecell::cardsOnTable(game_)));
}

// Called after each move by the player. Automatic steps stop once nothing can go home, and this
// starts them again; a step already pending keeps its time.
void FreeCellScreen::afterMove() {
    if (game_.over) {
        startWin(ticks());
        return;
    }
    if (nextAuto_ == 0 && phase_ == 0) {
        nextAuto_ = ticks() + fcv::kStepMs;
        if (nextAuto_ == 0) nextAuto_ = 1;
    }
}

// Clearing nextAuto_ drops any pending automatic step.
void FreeCellScreen::startWin(std::uint32_t now) {
    enterWon();
    nextAuto_ = 0;
    buildWinAnimation(now);
}

// Prepares one flight per foundation card, with its start time, landing point and trail, so that
// drawWin only has to read them for the current time.
void FreeCellScreen::buildWinAnimation(std::uint32_t t0) {
    flying_.clear();
    animationEnd_ = t0;
    for (int k = 0; k < freecell::kFoundations; ++k) {
        const auto& pile = game_.foundations[static_cast<std::size_t>(k)];
        const int n = static_cast<int>(pile.size());
        const float xk = static_cast<float>(fcv::foundationX(k));
        for (int i = 0; i < n; ++i) {
            // The hash input differs for every card: 131 * k + 17 * i has no repeats for k up to 3
            // and i up to 12.
            const float c = static_cast<float>(148 + 131 * k + 17 * i);
            FlyingCard f;
            // A card lands at least 120 pixels from its pile, to the right only if there is room.
            // The last pile is at 1064, which leaves 80, so its cards all go left. Right landings
            // reach up to 1144, left ones down to 30.
            if (fcv::hash01(c + 968) >= 0.5f && 1144 - xk >= 120)
                f.endX = xk + 120 + (1144 - xk - 120) * fcv::hash01(c);
            else
                f.endX = xk - ((xk - 150) * fcv::hash01(c) + 120);
            // The pile's top card leaves first: with 13 cards, i = 0 is place 12.
            f.place = n - 1 - i;
            f.card = pile[static_cast<std::size_t>(f.place)];
            f.startX = xk;
            f.startY = 112;
            f.restX = f.endX;
            // 2480 is four times 620, so one card leaves every 620 ms, going round the four piles.
            // The third card of the second pile starts at 350 + 620 + 4960 = 5930 ms.
            f.startTime = t0 + 350 + 620u * static_cast<std::uint32_t>(k) + 2480u * static_cast<std::uint32_t>(i);
            // Twenty samples of the flight path. The formulas must match those in drawWin, or the
            // trail would leave the card's path.
            for (int j = 1; j <= 20; ++j) {
                const float t = static_cast<float>(j) / 20.f;
                f.trail.emplace_back(xk + (f.endX - xk) * (1 - (1 - t) * (1 - t) * (1 - t)),
                                     112 + 428 * t * t - 110 * std::sin(fcv::kPi * t));
            }
            flying_.push_back(std::move(f));
        }
    }
    // 1160 ms is the whole course of a card in drawWin: 620 flying, 420 bouncing and 120 sliding.
    for (const FlyingCard& f : flying_) animationEnd_ = std::max(animationEnd_, f.startTime + 1160);
}

void FreeCellScreen::update(std::uint32_t now) {
    // An open rules page holds back automatic moves, the result and the next deal.
    if (rulesOpen_) return;
    if (phase_ == 0) {
        if (nextAuto_ == 0 || !cards::tickDue(now, nextAuto_)) return;
        // Cleared before trying, so if nothing can move the steps stay off until afterMove starts
        // them again.
        nextAuto_ = 0;
        bool moved = freecell::autoToFoundation(game_, true);
        if (!moved) {
            // Safe moves come first. Once foundation moves alone would finish the deal,
            // autoFinish_ stays set and the safety test no longer holds cards back.
            if (!autoFinish_ && freecell::canAutoComplete(game_)) autoFinish_ = true;
            if (!autoFinish_) return;
            moved = freecell::autoToFoundation(game_, false);
            if (!moved) {
                autoFinish_ = false;
                return;
            }
        }
        playSound(context_, "cardClick");
        if (game_.over)
            startWin(now);
        else
            nextAuto_ = now + fcv::kStepMs == 0 ? 1 : now + fcv::kStepMs;
        return;
    }
    if (!resultShown_) {
        if (!cards::tickDue(now, animationEnd_)) return;
        resultShown_ = true;
        resultTime_ = now;
        return;
    }
    // The unsigned difference stays right when the tick counter wraps.
    if (!quitRequested_ && now - resultTime_ >= fcv::kRedealMs) newDeal();
}

// A pending automatic step counts as continuous in addition to whatever the base class reports.
bool FreeCellScreen::continuous() const { return nextAuto_ != 0 || SolitaireScreen::continuous(); }

void FreeCellScreen::tapCard(int column, int j) {
    if (phase_ == 1) return;
    const freecell::PileRef here = freecell::PileRef::col(column, j);
    auto& sel = game_.selection;
    // The comparison includes the start, so only the exact card that was picked drops the
    // selection; another card of the same column falls through and is picked instead.
    if (sel.valid && sel == here) {
        freecell::clearSelection(game_);
        playSound(context_, "click");
        return;
    }
    // The destination's start is not used for placing, but it must not be negative for the
    // reference to count as a pile, hence 0.
    if (sel.valid && freecell::canMove(game_, sel, freecell::PileRef::col(column, 0))) {
        freecell::move(game_, sel, freecell::PileRef::col(column, 0), true);
        playSound(context_, "cardClick");
        afterMove();
        return;
    }
    // A card with no valid run above it only clicks, and an earlier selection stays.
    if (isValidRun(column, j)) {
        sel = here;
        playSound(context_, "cardClick");
    } else {
        playSound(context_, "click");
    }
}

void FreeCellScreen::tapSlot(const std::string& kind, int index) {
    if (phase_ == 1) return;
    auto& sel = game_.selection;
    const freecell::PileRef target{kind, index, 0, true};
    // With cards picked, a slot that cannot take them becomes the new pick if it is an occupied
    // cell or a column with cards. A foundation is never picked, and the old selection stays.
    if (sel.valid) {
        if (freecell::canMove(game_, sel, target)) {
            freecell::move(game_, sel, target, true);
            playSound(context_, "cardClick");
            afterMove();
            return;
        }
        if (kind == "free" && game_.freeCells[static_cast<std::size_t>(index)] >= 0)
            sel = freecell::PileRef::cell(index);
        else if (kind == "col" && !game_.columns[static_cast<std::size_t>(index)].empty())
            sel = freecell::PileRef::col(index, static_cast<int>(game_.columns[static_cast<std::size_t>(index)].size()) - 1);
        return;
    }
    if (kind == "free" && game_.freeCells[static_cast<std::size_t>(index)] >= 0) {
        sel = freecell::PileRef::cell(index);
        playSound(context_, "cardClick");
    }
}

void FreeCellScreen::hitTest(int x, int y) {
    const auto& sel = game_.selection;
    for (int c = freecell::kColumns - 1; c >= 0; --c) {
        const auto& col = game_.columns[static_cast<std::size_t>(c)];
        // Later cards lie over earlier ones, so the search runs from the last card back. In an
        // unpicked column of five, a tap at y 330 misses cards 4, 3 and 2 (tops at 420, 388, 356)
        // and hits card 1 at 324.
        for (int j = static_cast<int>(col.size()) - 1; j >= 0; --j) {
            int cy = 292 + 32 * j;
            // Picked cards are drawn 18 pixels higher, and the tap area follows them.
            if (sel.valid && sel.kind == "col" && sel.index == c && j >= sel.start) cy -= 18;
            if (x >= fcv::columnX(c) && x < fcv::columnX(c) + fcv::kCardW && y >= cy && y < cy + fcv::kCardH) {
                tapCard(c, j);
                return;
            }
        }
    }
    for (int i = 0; i < 4; ++i)
        if (x >= fcv::cellX(i) && x < fcv::cellX(i) + fcv::kCardW && fcv::in(y, 112, 272)) return tapSlot("free", i);
    for (int k = 0; k < 4; ++k)
        if (x >= fcv::foundationX(k) && x < fcv::foundationX(k) + fcv::kCardW && fcv::in(y, 112, 272)) return tapSlot("foundation", k);
    // Reached only when no card was hit, so this mainly serves empty columns, whose slot lies
    // where a first card would.
    for (int i = 0; i < freecell::kColumns; ++i)
        if (x >= fcv::columnX(i) && x < fcv::columnX(i) + fcv::kCardW && fcv::in(y, 292, 452)) return tapSlot("col", i);
}

// Tells whether confirming at the focus would do anything, so its cases have to follow
// confirmFocus and the tap methods.
bool FreeCellScreen::focusActs() const {
    const freecell::PileRef& sel = game_.selection;
    if (focus_ >= 8) {
        const int c = focus_ - 8;
        // A card on top always answers: it is picked, dropped or moved onto.
        if (!game_.columns[static_cast<std::size_t>(c)].empty()) return true;
        return sel.valid && freecell::canMove(game_, sel, freecell::PileRef{"col", c, 0, true});
    }
    const bool cell = focus_ < 4;
    const int i = focus_ % 4;
    const freecell::PileRef target{cell ? "free" : "foundation", i, 0, true};
    if (sel.valid && freecell::canMove(game_, sel, target)) return true;
    // A cell that is already picked does not count: confirming it would pick the same card again.
    return cell && game_.freeCells[static_cast<std::size_t>(i)] >= 0 && !(sel == freecell::PileRef::cell(i));
}

void FreeCellScreen::confirmFocus() {
    if (focus_ >= 8) {
        const int c = focus_ - 8;
        const auto& col = game_.columns[static_cast<std::size_t>(c)];
        // Keys reach only a column's last card, while a tap can pick a longer run. An empty column
        // goes to tapSlot, where it can only be a destination.
        if (!col.empty())
            tapCard(c, static_cast<int>(col.size()) - 1);
        else
            tapSlot("col", c);
    } else {
        tapSlot(focus_ < 4 ? "free" : "foundation", focus_ % 4);
    }
}

const KeyTable* FreeCellScreen::keyTable() const {
    // Between the win and the result panel the animation has its own keys, unless the rules page
    // is open.
    if (phase_ == 1 && !rulesOpen_ && !resultShown_) return &animationKeys_;
    return SolitaireScreen::keyTable();
}

void FreeCellScreen::drawWin(SDL_Renderer* r, TextCache& text, std::uint32_t now) const {
    std::vector<const FlyingCard*> waiting, started;
    for (const FlyingCard& f : flying_) (cards::tickDue(now, f.startTime) ? started : waiting).push_back(&f);
    // Waiting cards of a pile share one spot, so they are painted from the bottom up and the next
    // to leave shows on top.
    std::sort(waiting.begin(), waiting.end(), [](auto* a, auto* b) { return a->place < b->place; });
    std::stable_sort(started.begin(), started.end(), [](auto* a, auto* b) { return a->startTime < b->startTime; });
    for (const FlyingCard* f : waiting) drawSolitaireFace(r, text, f->card, fcv::px(f->startX), fcv::px(f->startY), false);
    for (const FlyingCard* f : started) {
        const std::uint32_t e = now - f->startTime;
        // One more trail copy every 31 ms, 20 over the 620 ms flight: at 310 ms ten are shown.
        // They stay after the landing.
        const std::size_t shown = e < 620 ? std::min<std::size_t>(e / 31, 20) : 20;
        for (std::size_t j = 0; j < shown; ++j)
            drawSolitaireFace(r, text, f->card, fcv::px(f->trail[j].first), fcv::px(f->trail[j].second), false);
    }
    // A second pass, so that no trail covers a card that is flying or has landed.
    for (const FlyingCard* f : started) {
        const float e = static_cast<float>(now - f->startTime);
        float x, y;
        // The fall from 112 to 540 starts with a small rise from the sine term, while x slows
        // towards the landing point.
        if (e < 620) {
            const float p = e / 620.f;
            y = 112 + 428 * p * p - 110 * std::sin(fcv::kPi * p);
            x = f->startX + (f->endX - f->startX) * (1 - (1 - p) * (1 - p) * (1 - p));
        } else if (e < 1040) {
            const float q = (e - 620) / 420.f;
            x = f->restX;
            // Three bounces that die out: the factor (1 - q) squared shrinks the 30 pixel height
            // to nothing at the end.
            y = 540 - std::fabs(std::sin(3 * fcv::kPi * q)) * 30 * (1 - q) * (1 - q);
        } else {
            // Slides 14 pixels to the right and then rests, because q is capped at 1.
            const float q = std::min((e - 1040) / 120.f, 1.f);
            x = f->restX + 14 * (1 - (1 - q) * (1 - q));
            y = 540;
        }
        drawSolitaireFace(r, text, f->card, fcv::px(x), fcv::px(y), false);
    }
}

void FreeCellScreen::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, fcv::kBackground);
    drawTitleBar(r, text, w, cards::gameTitle(context_, "freeCell"), statusText());
    cards::drawSolitaireTopBar(r, text);
    using cards::Anchor;
    cards::drawAnchoredText(r, text, lookupText("ui.freecell.label.cell"), 356, 88, fcv::kMuted, 16, Anchor::Centre);
    cards::drawAnchoredText(r, text, lookupText("ui.klondike.label.foundation"), 924, 88, fcv::kMuted, 16, Anchor::Centre);
    if (phase_ == 0) {
        // The table changes only with a move or the focus: painted once
        // below the labels, then copied.
        const auto& sel = game_.selection;
        // The key has to name everything the painter below reads from the game; a detail left out
        // would go on showing the old picture. Foundations give only their top card, since no
        // other is drawn.
        std::string key = std::to_string(focus_) + ',' +
                          (sel.valid ? sel.kind + std::to_string(sel.index) + ',' + std::to_string(sel.start) : "-");
        for (int c : game_.freeCells) key += ',' + std::to_string(c);
        for (const auto& pile : game_.foundations) key += ',' + std::to_string(pile.empty() ? -1 : pile.back());
        for (const auto& col : game_.columns) {
            // Marks where a column ends, so the same cards split differently between columns give
            // another key.
            key += '|';
            for (int c : col) key += std::to_string(c) + ',';
        }
        // Starts at 110 because the focus rings reach 2 pixels above the slots at 112.
        tableLayer_.draw(r, SDL_Rect{0, 110, w, h - 110}, key, [&] {
            fillRect(r, 0, 110, w, h - 110, fcv::kBackground);
            for (int i = 0; i < 4; ++i) {
                drawSolitaireSlot(r, fcv::cellX(i), 112);
                const int c = game_.freeCells[static_cast<std::size_t>(i)];
                const bool picked = sel.valid && sel.kind == "free" && sel.index == i;
                if (c >= 0) drawSolitaireFace(r, text, c, fcv::cellX(i), 112, picked);
                if (focus_ == i) strokeRect(r, fcv::cellX(i) - 2, 110, 120, 165, fcv::kFocus);
            }
            for (int k = 0; k < 4; ++k) {
                drawSolitaireSlot(r, fcv::foundationX(k), 112);
                const auto& pile = game_.foundations[static_cast<std::size_t>(k)];
                if (!pile.empty()) drawSolitaireFace(r, text, pile.back(), fcv::foundationX(k), 112, false);
                if (focus_ == 4 + k) strokeRect(r, fcv::foundationX(k) - 2, 110, 120, 165, fcv::kFocus);
            }
            for (int i = 0; i < freecell::kColumns; ++i) {
                const int x = fcv::columnX(i);
                const auto& col = game_.columns[static_cast<std::size_t>(i)];
                if (col.empty()) drawSolitaireSlot(r, x, 292);
                for (int j = 0; j < static_cast<int>(col.size()); ++j) {
                    const bool picked = sel.valid && sel.kind == "col" && sel.index == i && j >= sel.start;
                    const int c = col[static_cast<std::size_t>(j)];
                    drawSolitaireFace(r, text, c, x, 292 + 32 * j - (picked ? 18 : 0), picked);
                }
                // The ring frames the place of the column's first card, however long the column
                // is.
                if (focus_ == 8 + i) strokeRect(r, x - 2, 290, 120, 165, fcv::kFocus);
            }
        });
        if (!rulesOpen_) cards::drawKeyHint(r, text, playKeys_, solitaireHintRect(w, h), fcv::kMuted, 18);
    } else {
        // The resting cards keep being drawn behind the result panel until the next deal.
        drawWin(r, text, ticks());
    }
    drawPanels(r, text, w, h, phase_ == 1 && resultShown_, "ui.freecell.status.all_collected", game_.moves,
               {"ui.freecell.rule.deal", "ui.freecell.rule.cells", "ui.freecell.rule.column_stack",
                "ui.freecell.rule.move_group", "ui.freecell.rule.foundation_locked"});
}

std::unique_ptr<MiniGameScreen> makeFreeCellScreen(const MiniGameContext& context) {
    return std::make_unique<FreeCellScreen>(context);
}

}  // namespace ui
