/*
 * Shows the Klondike table and turns input into calls on the rules. A pointer goes through hitTest
 * and the focus through confirmFocus, and both end in the same tap functions, which either pick a
 * card into the selection of game_ or move the picked one. update sends cards home at intervals
 * while collecting_ is set, and otherwise waits for the next deal. The focus counts 0 to 6 for the
 * columns, 7 for the stock, 8 for the waste and 9 to 12 for the foundations. hitTest,
 * confirmFocus, focusActs and render all depend on that layout and must change together.
 */
#include "games/cards/solitaire/klondike_screen.h"

#include <algorithm>
#include <cmath>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screen_common.h"
#include "games/cards/card_utils.h"
#include "games/cards/solitaire/freecell_game.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace kdv {

namespace pile = klondike::pile;
using namespace solitaire_look;

// Foundations share the 128 pixel pitch of the columns: 582 is 198 + 3 * 128, so they stand above
// columns 3 to 6, with the stock and waste above columns 0 and 1.
int foundationX(int k) { return 582 + 128 * k; }
int columnX(int c) { return 198 + 128 * c; }
const SDL_Rect kStock{198, 104, kCardW, kCardH};
const SDL_Rect kWaste{326, 104, kCardW, kCardH};
// Where the cached table begins: below the captions, at the focus frames' top.
constexpr int kTableTop = 102;

}  // namespace kdv

KlondikeScreen::KlondikeScreen(const MiniGameContext& context) : SolitaireScreen(context, "ui.klondike.error") {
    // The 13 focus stops are 7 columns, the stock, the waste and 4 foundations.
    buildTableKeys({.moveFocus = [this](int dx) { stepSolitaireFocus(cursor_, dx, 13, context_); },
                    .picked = [this] { return game_.selKind != kdv::pile::None; },
                    .drop = [this] { klondike::clearSelection(game_); }},
                   "ui.fishing.status.end");
    // While the cards go home by themselves only the exit button answers.
    collectKeys_.on(input::Tap, "", [this](const input::Event& e) {
        // The button is measured from the right edge: a width of 1280 gives x from 1112 to 1255.
        if (e.x >= context_.width - 168 && e.x < context_.width - 24 && kdv::in(e.y, 20, 71)) quitRequested_ = true;
    });
}

void KlondikeScreen::newDeal() {
    game_ = klondike::newGame(startDeal());
    cursor_ = 0;
    // A deal may start while cards are still going home; without this reset the fresh table would
    // start collecting too.
    collecting_ = false;
}

// False covers both no pick and a refused move, and either way the selection stays as it was.
// After a success klondike::move has already cleared it, so callers have nothing to tidy.
bool KlondikeScreen::tryMoveSelection(int kind, int index) {
    if (game_.selKind == kdv::pile::None) return false;
    if (!klondike::move(game_, game_.selKind, game_.selIndex, game_.selPos, kind, index)) return false;
    playSound(context_, "cardClick");
    if (game_.finished) enterWon();
    return true;
}

// canAutoFinish plays the rest out on a copy of the state, so the two cheap tests come first.
bool KlondikeScreen::canOfferCollect() const { return phase_ == 0 && !collecting_ && klondike::canAutoFinish(game_); }

void KlondikeScreen::startCollect() {
    if (phase_ == 1 || collecting_) return;
    klondike::clearSelection(game_);
    collecting_ = true;
    // Stamping the current time makes the first card wait a full step instead of leaving with the
    // tap.
    lastCollectTick_ = ticks();
    playSound(context_, "cardClick");
}

void KlondikeScreen::tapStock() {
    if (phase_ == 1 || collecting_) return;
    if (!game_.stock.empty() || !game_.waste.empty()) {
        // drawFromStock clears the selection only when it succeeds; clearing it here drops the
        // pick on a refusal as well.
        klondike::clearSelection(game_);
        if (klondike::drawFromStock(game_)) playSound(context_, "cardClick");
        return;
    }
    playSound(context_, "click");
    say(tr("ui.pyramid.status.both_empty"));
}

// The waste takes no cards, so a tap here never tries a move. It picks the top card, replacing a
// pick made elsewhere, and a second tap drops it. On an empty waste a pick from another pile is
// kept.
void KlondikeScreen::tapWaste() {
    if (phase_ == 1) return;
    const bool selected = game_.selKind == kdv::pile::Waste;
    if (!game_.waste.empty() && !selected) {
        game_.selKind = kdv::pile::Waste;
        game_.selIndex = 0;
        game_.selPos = 0;
        playSound(context_, "cardClick");
        return;
    }
    if (selected) klondike::clearSelection(game_);
    playSound(context_, "click");
}

void KlondikeScreen::tapFoundation(int k) {
    if (phase_ == 1) return;
    // The move is tried before anything is picked. If it is refused, the tap falls through and
    // picks this foundation's top card in place of the old pick; an empty foundation leaves the
    // old pick alone.
    if (tryMoveSelection(kdv::pile::Foundation, k)) return;
    // Tapping the picked foundation gets here because canMove refuses a move onto the same pile.
    if (game_.selKind == kdv::pile::Foundation && game_.selIndex == k) {
        klondike::clearSelection(game_);
        playSound(context_, "click");
        return;
    }
    if (game_.foundations[static_cast<std::size_t>(k)].empty()) return;
    game_.selKind = kdv::pile::Foundation;
    game_.selIndex = k;
    game_.selPos = 0;
    playSound(context_, "cardClick");
}

void KlondikeScreen::tapColumnCard(int c, int p) {
    if (phase_ == 1) return;
    // This test has to come before the general pick below, which would otherwise select the same
    // card again and make it impossible to drop.
    if (game_.selKind == kdv::pile::Column && game_.selIndex == c && game_.selPos == p) {
        klondike::clearSelection(game_);
        playSound(context_, "click");
        return;
    }
    // The target is the column as a whole, so it does not matter which of its cards was tapped.
    if (game_.selKind != kdv::pile::None && tryMoveSelection(kdv::pile::Column, c)) return;
    // A face-down card cannot be picked, and the tap leaves an earlier pick in place.
    if (p < game_.columns[static_cast<std::size_t>(c)].faceDown) {
        playSound(context_, "click");
        return;
    }
    // A refused move also ends here: with a black 8 picked, tapping a black 5 in another column
    // selects the 5.
    game_.selKind = kdv::pile::Column;
    game_.selIndex = c;
    game_.selPos = p;
    playSound(context_, "cardClick");
}

void KlondikeScreen::tapEmptyColumn(int c) {
    if (phase_ != 0 || game_.selKind == kdv::pile::None) return;
    // An empty column has no card to pick instead, so a refused move drops the selection.
    if (!tryMoveSelection(kdv::pile::Column, c)) {
        klondike::clearSelection(game_);
        playSound(context_, "click");
    }
}

// Gives the place of card i in column c for both drawing and hit testing, so a tap meets the card
// where it is seen. An index past the last card gets plain steps of 30.
SDL_Rect KlondikeScreen::cardRect(int c, int i) const {
    const klondike::Column& col = game_.columns[static_cast<std::size_t>(c)];
    const int n = static_cast<int>(col.cards.size());
    double offset = i * 30.0;
    if (i < n) {
        double natural = kdv::kCardH;
        for (int j = 0; j + 1 < n; ++j) natural += j < col.faceDown ? 12 : 30;
        // Only the gaps shrink, not the cards. A natural height of 500 gives a scale of 0.82, so a
        // face-up gap of 30 becomes 24.6 and a face-down gap of 12 becomes 9.84.
        const double scale = n > 1 && natural > 410 ? 410.0 / natural : 1.0;
        double sum = 0;
        for (int j = 0; j < i; ++j) sum += (j < col.faceDown ? 12 : 30) * scale;
        offset = sum;
    }
    // Rounding the running sum and not each gap stops errors from adding up: gaps of 24.6 land at
    // 25, 49 and 74.
    int y = 276 + static_cast<int>(std::lround(offset));
    // The picked card and those on top of it rise by 18 pixels together.
    if (game_.selKind == kdv::pile::Column && game_.selIndex == c && i >= game_.selPos) y -= 18;
    return SDL_Rect{kdv::columnX(c), y, kdv::kCardW, kdv::kCardH};
}

void KlondikeScreen::hitTest(int x, int y) {
    if (kdv::in(y, 104, 264)) {
        // The collect button stands in the stock's place. It is offered only if the game can
        // finish without a draw, so no card to be turned is hidden behind it.
        if (kdv::in(x, 198, 313)) return canOfferCollect() ? startCollect() : tapStock();
        if (kdv::in(x, 326, 441)) return tapWaste();
        for (int k = 0; k < klondike::kFoundations; ++k)
            if (x >= kdv::foundationX(k) && x < kdv::foundationX(k) + kdv::kCardW) return tapFoundation(k);
    }
    // Cards overlap, so each column is searched from its top card down; searching from the bottom
    // would give the tap to a covered card.
    for (int c = klondike::kColumns - 1; c >= 0; --c)
        for (int i = static_cast<int>(game_.columns[static_cast<std::size_t>(c)].cards.size()) - 1; i >= 0; --i)
            if (rectContains(cardRect(c, i), x, y)) return tapColumnCard(c, i);
    // What remains is the free part of a column, including an empty one. A tap there tries to
    // place the pick and drops it if the move is refused.
    for (int c = 0; c < klondike::kColumns; ++c)
        if (x >= kdv::columnX(c) && x < kdv::columnX(c) + kdv::kCardW && kdv::in(y, 276, 685)) {
            if (phase_ == 0 && game_.selKind != kdv::pile::None && !tryMoveSelection(kdv::pile::Column, c)) {
                klondike::clearSelection(game_);
                playSound(context_, "click");
            }
            return;
        }
}

// Foretells whether confirmFocus would do anything at the current focus. It mirrors the conditions
// of the tap functions, so a new case there needs its match here.
bool KlondikeScreen::focusActs() const {
    const int sel = game_.selKind;
    if (cursor_ < klondike::kColumns) {
        const klondike::Column& col = game_.columns[static_cast<std::size_t>(cursor_)];
        if (col.cards.empty()) return sel != kdv::pile::None;  // moves there or drops the pick
        const int top = static_cast<int>(col.cards.size()) - 1;
        if (top >= col.faceDown) return true;  // picked, dropped or moved onto
        return sel != kdv::pile::None &&
               klondike::canMove(game_, sel, game_.selIndex, game_.selPos, kdv::pile::Column, cursor_);
    }
    // Collect, turn a card or turn the waste back; "both empty" only refuses.
    if (cursor_ == 7) return canOfferCollect() || !game_.stock.empty() || !game_.waste.empty();
    if (cursor_ == 8) return !game_.waste.empty() || sel == kdv::pile::Waste;
    // Focus 9 to 12 becomes foundation 0 to 3.
    const int k = cursor_ - 9;
    if (sel != kdv::pile::None &&
        klondike::canMove(game_, sel, game_.selIndex, game_.selPos, kdv::pile::Foundation, k))
        return true;
    return (sel == kdv::pile::Foundation && game_.selIndex == k) ||
           !game_.foundations[static_cast<std::size_t>(k)].empty();
}

void KlondikeScreen::confirmFocus() {
    if (cursor_ < klondike::kColumns) {
        // The focus reaches only the top card of a column; a longer run has to be picked by
        // tapping the card it starts from.
        const auto& col = game_.columns[static_cast<std::size_t>(cursor_)];
        if (col.cards.empty())
            tapEmptyColumn(cursor_);
        else
            tapColumnCard(cursor_, static_cast<int>(col.cards.size()) - 1);
    } else if (cursor_ == 7) {
        // The same choice as in hitTest, so focus and pointer agree on what the stock's place
        // does.
        if (canOfferCollect())
            startCollect();
        else
            tapStock();
    } else if (cursor_ == 8) {
        tapWaste();
    } else {
        tapFoundation(cursor_ - 9);
    }
}

const KeyTable* KlondikeScreen::keyTable() const {
    // An open rules panel or a won game takes precedence, so their own keys work even if
    // collecting_ is set.
    if (collecting_ && !rulesOpen_ && phase_ == 0) return &collectKeys_;
    return SolitaireScreen::keyTable();
}

void KlondikeScreen::update(std::uint32_t now) {
    // Open rules halt both the collection and the wait for the next deal.
    if (rulesOpen_) return;
    if (collecting_) {
        // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFFF0
        // to 0x10 it gives 32.
        if (now - lastCollectTick_ < kdv::kStepMs) return;
        // Taking the current time, not adding one step, means that a long pause is followed by one
        // card and not a burst.
        lastCollectTick_ = now;
        // If no card fits, the collection ends and the table takes normal input again.
        if (!klondike::autoCollectStep(game_)) {
            collecting_ = false;
            return;
        }
        playSound(context_, "cardClick");
        if (game_.finished) {
            collecting_ = false;
            enterWon();
        }
        return;
    }
    if (redealDue(now)) newDeal();
}

// The collection advances by elapsed time in update, so frames must keep coming without any input.
bool KlondikeScreen::continuous() const { return collecting_ || SolitaireScreen::continuous(); }

void drawRecycleIcon(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t colour) {
    const float cx = rect.x + rect.w / 2.f, cy = rect.y + rect.h / 2.f;
    const float rad = 0.14f * static_cast<float>(std::min(rect.w, rect.h));
    // The dot radius is a whole number of at least 1: a shorter side of 100 gives rad 14, then
    // 3.92 / 2, rounded to 2.
    float dot = std::round(std::max(0.28f * rad, 2.f) / 2.f);
    if (dot < 2) dot = 1;
    constexpr float kDeg = 3.14159265f / 180.f;
    for (int i = 0; i < 49; ++i) {
        // The 49 dots run clockwise from 60 to -240 degrees, leaving a gap of 60 degrees at the
        // top. The sine is subtracted because y grows downwards on the screen.
        const float a = (60.f - 300.f * static_cast<float>(i) / 48.f) * kDeg;
        drawCircle(r, cx + rad * std::cos(a), cy - rad * std::sin(a), dot, colour);
    }
    // The arrowhead is two strokes of 7 dots that meet at (stemX, headY), beside the upper left
    // end of the arc.
    const float headY = cy - 0.98f * rad, stemX = cx - 0.28f * rad;
    for (int i = 0; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6.f;
        drawCircle(r, cx - rad + (stemX - (cx - rad)) * t, headY, dot, colour);
        drawCircle(r, stemX, headY + (cy - 0.17f * rad - headY) * t, dot, colour);
    }
}

void KlondikeScreen::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, kdv::kBackground);
    const int home = static_cast<int>(freecell::homeCount(game_.foundations));
    drawTitleBar(r, text, w, cards::gameTitle(context_, "klondike"),
                 trFormat("ui.common.tpl.completed_prefix_remaining_card_unit", lookupText("ui.pyramid.label.step"),
                          std::to_string(game_.moves), std::to_string(home), std::string("52"),
                          std::to_string(52 - home)));
    cards::drawSolitaireTopBar(r, text);
    std::string stockLabel = lookupText("ui.pyramid.label.draw_pile");
    if (!game_.stock.empty()) stockLabel += " " + std::to_string(game_.stock.size());

    // The piles change only with a move: painted once below the captions,
    // then copied; the focus frames go on top.
    const bool collect = canOfferCollect();
    // The key has to name everything the painter below reads, or the layer would keep showing an
    // old picture. The waste and foundations give only their top cards, as no others are drawn.
    // The focus is left out, so moving it does not repaint the table.
    std::string key = std::to_string(collect) + ',' + std::to_string(game_.stock.size()) + ',' +
                      std::to_string(game_.waste.empty() ? -1 : game_.waste.back()) + ',' +
                      std::to_string(game_.selKind) + ',' + std::to_string(game_.selIndex) + ',' +
                      std::to_string(game_.selPos);
    for (const auto& f : game_.foundations) key += ',' + std::to_string(f.empty() ? -1 : f.back());
    for (const klondike::Column& col : game_.columns) {
        // The separators keep columns apart, so a card that changes column changes the key.
        key += '|' + std::to_string(col.faceDown) + ':';
        for (int id : col.cards) key += std::to_string(id) + ',';
    }
    tableLayer_.draw(r, SDL_Rect{0, kdv::kTableTop, w, h - kdv::kTableTop}, key, [&] {
        fillRect(r, 0, kdv::kTableTop, w, h - kdv::kTableTop, kdv::kBackground);
        if (collect) {
            Button b;
            b.x = kdv::kStock.x, b.y = kdv::kStock.y, b.w = kdv::kStock.w, b.h = kdv::kStock.h;
            b.label = lookupText("ui.klondike.action.collect");
            drawButton(r, text, b, 26);
        } else if (game_.stock.empty()) {
            drawSolitaireSlot(r, kdv::kStock.x, kdv::kStock.y);
            // The icon is brighter while the waste has cards to turn back, and dim when both piles
            // are empty.
            drawRecycleIcon(r, kdv::kStock, game_.waste.empty() ? 0xff26475a : 0xff3a6a8b);
        } else {
            cards::drawCardBack(r, text, kdv::kStock.x, kdv::kStock.y, kdv::kCardW, kdv::kCardH);
        }
        if (game_.waste.empty()) {
            drawSolitaireSlot(r, kdv::kWaste.x, kdv::kWaste.y);
        } else {
            const int c = game_.waste.back();
            const bool sel = game_.selKind == kdv::pile::Waste;
            drawSolitaireFace(r, text, c, kdv::kWaste.x, kdv::kWaste.y, sel);
        }
        for (int k = 0; k < klondike::kFoundations; ++k) {
            const auto& f = game_.foundations[static_cast<std::size_t>(k)];
            if (f.empty()) {
                drawSolitaireSlot(r, kdv::foundationX(k), 104);
                continue;
            }
            const bool sel = game_.selKind == kdv::pile::Foundation && game_.selIndex == k;
            drawSolitaireFace(r, text, f.back(), kdv::foundationX(k), 104, sel);
        }
        for (int c = 0; c < klondike::kColumns; ++c) {
            const klondike::Column& col = game_.columns[static_cast<std::size_t>(c)];
            if (col.cards.empty()) drawSolitaireSlot(r, kdv::columnX(c), 276);
            // Painting from the bottom card up lets each card cover the one before it, the reverse
            // of the search in hitTest.
            for (int i = 0; i < static_cast<int>(col.cards.size()); ++i) {
                const SDL_Rect rc = cardRect(c, i);
                const int id = col.cards[static_cast<std::size_t>(i)];
                if (i < col.faceDown) {
                    cards::drawCardBack(r, text, rc.x, rc.y, rc.w, rc.h);
                    continue;
                }
                const bool sel = game_.selKind == kdv::pile::Column && game_.selIndex == c && i >= game_.selPos;
                drawSolitaireFace(r, text, id, rc.x, rc.y, sel);
            }
        }
    });
    // The captions' strip reaches into the layer's first rows: drawn after it.
    drawPileCaption(r, text, stockLabel, 320);
    drawPileCaption(r, text, lookupText("ui.klondike.label.foundation"), 832);
    // The frame stays at the column's starting place and does not follow the top card down.
    if (phase_ == 0 && cursor_ >= 0 && cursor_ < klondike::kColumns) strokeRect(r, kdv::columnX(cursor_) - 2, 274, 120, 165, kdv::kFocus);
    if (phase_ == 0 && cursor_ >= 7) {
        const int x = cursor_ == 7 ? kdv::kStock.x : cursor_ == 8 ? kdv::kWaste.x : kdv::foundationX(cursor_ - 9);
        strokeRect(r, x - 2, 102, 120, 165, kdv::kFocus);
    }
    // Passing the active key table makes the foot change with it, for instance while cards are
    // being collected.
    drawFoot(r, text, w, h, *keyTable());
    // The panels come last so that they cover the table and the focus frame.
    drawPanels(r, text, w, h, phase_ == 1, "ui.klondike.status.foundations_full", game_.moves,
               {"ui.klondike.rule.deal", "ui.klondike.rule.stack", "ui.klondike.rule.empty_k",
                "ui.klondike.rule.draw_flow", "ui.klondike.rule.win", "ui.klondike.rule.auto_collect"});
}

std::unique_ptr<MiniGameScreen> makeKlondikeScreen(const MiniGameContext& context) {
    return std::make_unique<KlondikeScreen>(context);
}

}  // namespace ui
