/*
 * Turns taps, keys and pad moves into calls on the pyramid rules and draws the State that results.
 * Input arrives through the table keyTable picks: the chooser's own, or one of SolitaireScreen's,
 * whose rows lead back here through tapTable, confirmFocus and focusActs. A tap or a confirm on
 * the table ends in tapPyramidCard, tapStock or tapWaste; a pick that finishes the game reaches
 * enterWon, and update later deals anew. newDeal replaces game_ but keeps mode_, and init must run
 * first, since it makes the first deal. Drawing copies pictures cached under text keys and lays
 * the cursor, tips and panels over them.
 */
#include "games/cards/solitaire/pyramid_screen.h"

#include <algorithm>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screen_common.h"
#include "games/cards/card_utils.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace pyv {

namespace pk = pyramid::pick_kind;
// cardRect writes this width as 100 and half of it as 50, so a new card size has to be carried
// over there by hand.
constexpr int kCardW = 100;
constexpr int kCardH = 140;
constexpr std::uint32_t kBackground = solitaire_look::kBackground;
constexpr std::uint32_t kSlotLine = 0xff263a4a;
constexpr std::uint32_t kCardFill = solitaire_look::kSlotFill;
constexpr std::uint32_t kCardLine = solitaire_look::kSlotLine;
constexpr std::uint32_t kCursor = solitaire_look::kFocus;
constexpr std::uint32_t kAccent = solitaire_look::kGold;
constexpr std::uint32_t kDimCovered = 0x2c000000;
constexpr std::uint32_t kMuted = solitaire_look::kMuted;
constexpr std::uint32_t kChooserDim = 0xe0080a0c;
constexpr std::uint32_t kPanelFill = cards::palette::kPanelFill;
constexpr std::uint32_t kPanelLine = cards::palette::kOutline;
// The same places are spelled as plain numbers in hitTest, in the captions and count of
// drawStillTable and in the cursor frames of drawTable; move them together.
const SDL_Rect kStock{40, 120, kCardW, kCardH};
const SDL_Rect kWaste{152, 120, kCardW, kCardH};

// Indexed by mode, in the order of pyramid::kModes, as is kModeTexts below. A new mode needs an
// entry in both: one left out would be a null key.
constexpr const char* kModeNames[pyramid::kModeCount] = {
    "ui.pyramid.label.classic",     "ui.pyramid.rule.draw_three_short", "ui.pyramid.label.face_down",
    "ui.pyramid.title_peaks",       "ui.pyramid.status.all_cleared",    "ui.pyramid.title_six",
    "ui.pyramid.label.redraw_limit_tag"};
constexpr const char* kModeTexts[pyramid::kModeCount] = {
    "ui.pyramid.rule.mode_classic", "ui.pyramid.rule.mode_hard", "ui.pyramid.rule.face_down_hidden",
    "ui.pyramid.rule.mode_peaks",   "ui.pyramid.rule.goal",      "ui.pyramid.rule.mode_six",
    "ui.pyramid.rule.redraw_limit"};

using solitaire_look::in;
using solitaire_look::inkOf;

void drawEmptySlot(SDL_Renderer* r, const SDL_Rect& rc) {
    fillRect(r, rc.x, rc.y, rc.w, rc.h, kBackground);
    strokeRect(r, rc.x, rc.y, rc.w, rc.h, kSlotLine);
}

}  // namespace pyv

// The key rows hold lambdas over this object, so it must stay at one address while they live. The
// cursor runs over every pyramid place and two more: with n places, n is the stock and n + 1 the
// waste. The count is read at each step, so a mode with fewer places needs no new rows.
PyramidScreen::PyramidScreen(const MiniGameContext& context) : SolitaireScreen(context, "ui.pyramid.error") {
    buildChooserKeys();
    buildTableKeys({.pickWords = "ui.pyramid.key.select",
                    .moveWords = "ui.pyramid.key.move_cursor",
                    .moveFocus =
                        [this](int dx) { stepSolitaireFocus(cursor_, dx, pyramid::cardCount(game_) + 2, context_); },
                    .picked = [this] { return game_.selKind != pyv::pk::None; },
                    .drop = [this] { pyramid::clearSelection(game_); }},
                   "ui.fishing.status.end");
}

// An index out of range is pulled to the nearest mode: -1 reads as 0 and 9 as 6.
std::string PyramidScreen::modeName(int mode) {
    return trString(pyv::kModeNames[std::clamp(mode, 0, pyramid::kModeCount - 1)]);
}

std::string PyramidScreen::modeDescription(int mode) {
    return trString(pyv::kModeTexts[std::clamp(mode, 0, pyramid::kModeCount - 1)]);
}

// The base init calls newDeal, so a table in the current mode already lies under the chooser.
// Leaving the chooser without a choice plays that deal.
bool PyramidScreen::init(std::string* error) {
    if (!SolitaireScreen::init(error)) return false;
    chooserCursor_ = mode_;
    chooserOpen_ = true;
    return true;
}

// startDeal also puts phase_ back to 0, which takes away the result panel and brings back the play
// keys. The mode stays, and the cursor returns to the first pyramid place.
void PyramidScreen::newDeal() {
    game_ = pyramid::newGame(startDeal(), mode_);
    cursor_ = 0;
}

// Besides being shown, this text opens the cache keys of drawTable and render, so a change in the
// moves, the counts or the wording repaints those pictures.
std::string PyramidScreen::statusText() const {
    std::string s = trFormat("ui.pyramid.tpl.steps_pyramid_left_card_unit_pile_left_card_unit", modeName(mode_),
                             std::to_string(game_.moves), std::to_string(pyramid::cardsLeft(game_)),
                             std::to_string(game_.stock.size()));
    if (game_.redrawLimit > 0)
        s += trFormat("ui.pyramid.tpl.redraw_left_times_unit", std::to_string(pyramid::redrawsLeft(game_)));
    return s;
}

// An ignored pick makes no sound here, so a caller that wants to explain a refusal must do it
// before calling pick.
void PyramidScreen::afterPick(pyramid::PickResult result) {
    using R = pyramid::PickResult;
    if (result == R::Ignored) return;
    if (result == R::Deselected) {
        playSound(context_, "click");
        return;
    }
    playSound(context_, "cardClick");
    // Only a removal can end the game, so a mere selection never gets as far as the result panel.
    if ((result == R::KingRemoved || result == R::PairRemoved) && game_.finished) enterWon();
}

// The missing and the covered card are caught before pick, because afterPick stays silent on
// Ignored. Only the covered one gets a message; an empty place just clicks. In phase 1 the result
// panel is up and the table takes no picks.
void PyramidScreen::tapPyramidCard(int row, int col) {
    if (phase_ == 1) return;
    if (!pyramid::isPresent(game_, row, col)) {
        playSound(context_, "click");
        return;
    }
    if (!pyramid::isExposed(game_, row, col)) {
        playSound(context_, "click");
        say(tr("ui.pyramid.error.card_covered"));
        return;
    }
    afterPick(pyramid::pick(game_, pyv::pk::Pyramid, row, col));
}

// One tap either draws or turns the waste back; draw decides which. The two refusals get different
// messages: the redraws are used up, or neither pile has a card left.
void PyramidScreen::tapStock() {
    if (phase_ == 1) return;
    switch (pyramid::draw(game_)) {
    case pyramid::DrawResult::Drawn:
    case pyramid::DrawResult::Redrawn:
        playSound(context_, "cardClick");
        return;
    case pyramid::DrawResult::RedrawsUsed:
        playSound(context_, "click");
        say(tr("ui.pyramid.error.redraw_used"));
        return;
    case pyramid::DrawResult::Nothing:
        playSound(context_, "click");
        say(tr("ui.pyramid.status.both_empty"));
        return;
    }
}

// The row and column are placeholders: the waste has a single pickable card, its top one.
void PyramidScreen::tapWaste() {
    if (phase_ == 1) return;
    afterPick(pyramid::pick(game_, pyv::pk::Waste, 0, 0));
}

void PyramidScreen::moveChooserCursor(int d) {
    // The second addition keeps the remainder from going negative: from mode 0, a step of -1 gives
    // -1, then 6, the last mode.
    chooserCursor_ = ((chooserCursor_ + d) % pyramid::kModeCount + pyramid::kModeCount) % pyramid::kModeCount;
    playSound(context_, "cardClick");
}

// Each row is centred over the next by half a card, and rows stand 60 apart. With seven rows and
// one peak, x0 is 290, so the top card lies at x 590, y 152 and the last row at y 512. hitTest and
// the cursor frame rely on this same place, without the lift of a selected card.
SDL_Rect PyramidScreen::cardRect(int row, int col) const {
    const int rows = game_.rows, peaks = game_.peaks;
    // The gap only counts between peaks, and the test also avoids dividing by zero for a single
    // one. Three peaks of four rows fill all 1200, so the floor of 12 applies and x0 becomes 28.
    const int gap = peaks > 1 ? std::max((1200 - peaks * rows * 100) / (peaks - 1), 12) : 0;
    const int x0 = (1280 - peaks * rows * 100 - (peaks - 1) * gap) / 2;
    const int peak = pyramid::peakOf(row, col);
    const int start = pyramid::peakStart(row, peak);
    const int x = x0 + peak * (rows * 100 + gap) + (col - start) * 100 + (rows - row - 1) * 50;
    const int y = 572 + (row - rows) * 60;
    return SDL_Rect{x, y, pyv::kCardW, pyv::kCardH};
}

// Takes whole rows off the cursor until the rest fits in one. With rows of 1, 2 and 3 places,
// cursor 4 becomes 3, then 1, and stops at row 2, column 1. A cursor on the stock or waste runs
// past the last row, so callers must rule those out first.
SDL_Point PyramidScreen::cursorPlace() const {
    int row = 0, col = cursor_;
    while (row < game_.rows && col >= pyramid::rowLength(game_, row)) col -= pyramid::rowLength(game_, row++);
    return SDL_Point{row, col};
}

void PyramidScreen::hitTest(int x, int y) {
    if (pyv::in(x, 40, 139) && pyv::in(y, 120, 259)) return tapStock();
    if (pyv::in(x, 152, 251) && pyv::in(y, 120, 259)) return tapWaste();
    // Lower rows are drawn later and overlap the ones above by 80 pixels, so the search goes from
    // the bottom up and the first hit is the card on top. Removed cards are skipped, which lets a
    // tap reach the card behind them.
    for (int r = game_.rows - 1; r >= 0; --r)
        for (int c = 0; c < pyramid::rowLength(game_, r); ++c)
            if (pyramid::isPresent(game_, r, c) && rectContains(cardRect(r, c), x, y)) return tapPyramidCard(r, c);
}

// Deals at once, even when the chosen mode is the one in play, so the running game is given up.
// mode_ has to be set before newDeal reads it.
void PyramidScreen::chooseMode(int mode) {
    mode_ = mode;
    chooserOpen_ = false;
    newDeal();
}

// The back button closes the chooser and leaves the deal as it was. Its bounds repeat the button
// placed in drawChooser.
void PyramidScreen::tapChooser(const input::Event& e) {
    if (pyv::in(e.x, 490, 789) && pyv::in(e.y, 634, 685)) {
        chooserOpen_ = false;
        return;
    }
    // Rows are 60 high at a step of 68, as drawChooser paints them: mode 2 takes y 286 to 345. The
    // 8 pixels between rows choose nothing.
    for (int i = 0; i < pyramid::kModeCount; ++i)
        if (pyv::in(e.x, 40, 1239) && e.y >= 150 + 68 * i && e.y < 210 + 68 * i) return chooseMode(i);
}

bool PyramidScreen::focusActs() const {
    // The key is named where it picks or turns; on a covered card, a removed
    // place or nothing left to turn it only refuses, with the reason.
    if (game_.won) return false;
    const int n = pyramid::cardCount(game_);
    // The stock place acts while there is a card to turn, or a waste that may still be turned
    // back. The test is for nonzero, so redrawsLeft has to be nonzero in modes without a limit.
    if (cursor_ == n)
        return !game_.stock.empty() || (!game_.waste.empty() && pyramid::redrawsLeft(game_) != 0);
    if (cursor_ == n + 1) return !game_.waste.empty();
    const SDL_Point place = cursorPlace();
    return pyramid::isExposed(game_, place.x, place.y);
}

// Takes the same paths as a tap, so refusals sound and read alike for keys and touch.
void PyramidScreen::confirmFocus() {
    const int n = pyramid::cardCount(game_);
    if (cursor_ < n) {
        const SDL_Point place = cursorPlace();
        tapPyramidCard(place.x, place.y);
    } else if (cursor_ == n) {
        tapStock();
    } else {
        tapWaste();
    }
}

// The mode button is this table's own, so it is tested before the shared top bar. The chooser
// opens with its cursor on the mode in play, wherever it was left before.
void PyramidScreen::tapTable(const input::Event& e) {
    if (pyv::in(e.y, 20, 71) && e.x >= 20 && e.x < 164) {
        chooserCursor_ = mode_;
        chooserOpen_ = true;
        return;
    }
    SolitaireScreen::tapTable(e);
}

void PyramidScreen::buildChooserKeys() {
    const auto closeChooser = [this] { chooserOpen_ = false; };
    // Vertical and horizontal steps both walk the list; when an event carries both, the vertical
    // one counts. No row here plays a card, so the table stands still while the chooser is open.
    chooserKeys_.on(input::Tap, "", [this](const input::Event& e) { tapChooser(e); })
        .on(input::Move, "ui.pyramid.key.choose_mode",
            [this](const input::Event& e) { moveChooserCursor(e.dy != 0 ? e.dy : e.dx); })
        .on(input::Confirm, "ui.pyramid.key.deal_mode", [this] { chooseMode(chooserCursor_); })
        .on(input::Back, "ui.pyramid.action.back", closeChooser)
        .on(input::Enter, "ui.pyramid.action.back", closeChooser)
        .on(input::Start, "", closeChooser)
        .on(input::Help, "ui.common.action.rules", [this] { rulesOpen_ = true; });
}

// The rules can be opened over the chooser, so they are checked too: the base then returns the
// keys that close them, and the chooser's come back afterwards.
const KeyTable* PyramidScreen::keyTable() const {
    if (chooserOpen_ && !rulesOpen_) return &chooserKeys_;
    return SolitaireScreen::keyTable();
}

// An open rules page or chooser only holds the redeal back, without restarting its wait. If the
// time has run out meanwhile, the next update after closing deals.
void PyramidScreen::update(std::uint32_t now) {
    if (!rulesOpen_ && !chooserOpen_ && redealDue(now)) newDeal();
}

bool PyramidScreen::continuous() const { return SolitaireScreen::continuous() || chooserOpen_; }

// Draws at the place it is given; the lift of a selected card is up to the caller.
void PyramidScreen::drawCard(SDL_Renderer* r, TextCache& text, int card, int x, int y, bool selected) const {
    fillRect(r, x, y, pyv::kCardW, pyv::kCardH, pyv::kCardFill);
    strokeRect(r, x, y, pyv::kCardW, pyv::kCardH, pyv::kCardLine);
    cards::drawCardFace(r, text, cards::cardGlyph52(card), pyv::inkOf(card), x, y, pyv::kCardW, pyv::kCardH, selected,
                        selected);
}

void PyramidScreen::drawChooser(SDL_Renderer* r, TextCache& text, int w, int /*h*/) const {
    using cards::Anchor;
    cards::drawAnchoredText(r, text, lookupText("ui.pyramid.tip.choose_mode"), w / 2, 100, pyv::kAccent, 30,
                            Anchor::Centre);
    for (int i = 0; i < pyramid::kModeCount; ++i) {
        const int top = 150 + 68 * i;
        fillRect(r, 40, top, 1200, 60, pyv::kPanelFill);
        // Gold marks the mode in play, while the wider frame below marks the cursor, so both show
        // when they differ.
        strokeRect(r, 40, top, 1200, 60, i == mode_ ? pyv::kAccent : pyv::kPanelLine);
        {
            // The inner block ends this box before the one for the whole row begins. The name has
            // until x 226, and the description starts at 230.
            const TextBox name(text, SDL_Rect{48, top, 178, 60});
            cards::drawAnchoredText(r, text, modeName(i), 56, top + 16, pyv::kAccent, 22, Anchor::Left);
        }
        const TextBox row(text, SDL_Rect{40, top, 1200, 60});
        cards::drawAnchoredText(r, text, modeDescription(i), 230, top + 20, pyv::kMuted, 14, Anchor::Left);
        if (i == chooserCursor_) strokeRect(r, 37, top - 3, 1206, 66, pyv::kCursor);
    }
    Button back;
    // tapChooser tests these bounds as numbers; change both together.
    back.x = 490, back.y = 634, back.w = 300, back.h = 52;
    back.label = lookupText("ui.pyramid.action.back");
    drawButton(r, text, back, 20);
    cards::drawKeyHint(r, text, chooserKeys_, SDL_Rect{40, 690, 1200, 26}, pyv::kMuted, 18);
}

// Anything that changes what is painted here must also be in the key built by drawTable, or an old
// picture stays on screen.
void PyramidScreen::drawStillTable(SDL_Renderer* r, TextCache& text, int w, int h) const {
    using cards::Anchor;
    fillRect(r, 0, 0, w, h, pyv::kBackground);
    drawTitleBar(r, text, w, cards::gameTitle(context_, "pyramid"), "");
    // Between the mode and rules buttons: longer translations step down in size.
    drawTextInRectFitted(r, text, statusText(), SDL_Rect{172, 50, 624, 30}, pyv::kMuted, 18, 12);
    Button modeButton;
    modeButton.x = 20, modeButton.y = 20, modeButton.w = 144, modeButton.h = 52;
    modeButton.label = lookupText("ui.pyramid.label.gameplay");
    drawButton(r, text, modeButton, 20);
    cards::drawSolitaireTopBar(r, text);
    cards::drawAnchoredText(r, text, lookupText("ui.pyramid.label.draw_pile"), 90, 96, pyv::kMuted, 16, Anchor::Centre);
    cards::drawAnchoredText(r, text, lookupText("ui.pyramid.label.waste_pile"), 202, 96, pyv::kMuted, 16,
                            Anchor::Centre);

    if (game_.stock.empty()) {
        pyv::drawEmptySlot(r, pyv::kStock);
        // The same condition as in focusActs, so the redraw label lights up exactly when Confirm
        // on an empty stock would turn the waste.
        const bool active = !game_.waste.empty() && pyramid::redrawsLeft(game_) != 0;
        cards::drawAnchoredText(r, text, lookupText("ui.pyramid.action.redraw"), 90, 178,
                                active ? pyv::kCardLine : pyv::kSlotLine, 22, Anchor::Centre);
    } else {
        cards::drawCardBack(r, text, pyv::kStock.x, pyv::kStock.y, pyv::kCardW, pyv::kCardH);
        cards::drawAnchoredText(r, text, std::to_string(game_.stock.size()), 114, 126, pyv::kAccent, 16,
                                Anchor::Centre);
    }
    if (game_.waste.empty()) {
        pyv::drawEmptySlot(r, pyv::kWaste);
    } else {
        const bool sel = game_.selKind == pyv::pk::Waste;
        // A selected waste card rises 18 pixels, from 120 to 102, as a selected pyramid card does.
        drawCard(r, text, game_.waste.back(), pyv::kWaste.x, sel ? 102 : pyv::kWaste.y, sel);
    }

    // Rows go from the top down so that each covers the lower part of the one above; hitTest
    // depends on this order.
    for (int row = 0; row < game_.rows; ++row)
        for (int col = 0; col < pyramid::rowLength(game_, row); ++col) {
            if (!pyramid::isPresent(game_, row, col)) continue;
            const SDL_Rect rc = cardRect(row, col);
            const int card = game_.pyramid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            const bool sel = game_.selKind == pyv::pk::Pyramid && game_.selRow == row && game_.selCol == col;
            const bool exposed = pyramid::isExposed(game_, row, col);
            // A selected card is shown face up and undimmed whatever the mode, so the player can
            // see what is held.
            if (game_.faceDownCovered && !exposed && !sel) {
                cards::drawCardBack(r, text, rc.x, rc.y, rc.w, rc.h);
                continue;
            }
            drawCard(r, text, card, rc.x, sel ? rc.y - 18 : rc.y, sel);
            if (!exposed && !sel) {
                // Blending is on for this one fill. Without it the dim would replace the card by
                // plain black, and left on it would carry over to later fills.
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                fillRect(r, rc.x, rc.y, rc.w, rc.h, pyv::kDimCovered);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            }
        }
}

void PyramidScreen::drawTable(SDL_Renderer* r, TextCache& text, int w, int h, bool foot) const {
    // Painted once a move and copied: the covered cards' translucent dims
    // cost more than the rest of a frame.
    std::string key = statusText() + '\n';
    // The status text covers the mode, the moves and the stock count; these values add the layout,
    // the top of the waste and the selection. The stock's order is left out because only its size
    // is drawn, and -1 stands for an empty waste.
    for (int v : {game_.rows, game_.peaks, game_.faceDownCovered ? 1 : 0, pyramid::redrawsLeft(game_),
                  game_.waste.empty() ? -1 : game_.waste.back(), game_.selKind, game_.selRow, game_.selCol})
        key += std::to_string(v) + ',';
    // Removed cards enter as -1. The bar before each row keeps equal numbers in different rows
    // from giving one key.
    for (const auto& row : game_.pyramid) {
        key += '|';
        for (int card : row) key += std::to_string(card) + ',';
    }
    stillTable_.draw(r, SDL_Rect{0, 0, w, h}, key, [&] { drawStillTable(r, text, w, h); });

    // The cursor is drawn over the copied picture, so moving it costs no repaint. Its frame lies 2
    // pixels outside the card.
    if (phase_ == 0) {
        const int n = pyramid::cardCount(game_);
        if (cursor_ == n) {
            strokeRect(r, 38, 118, 104, 144, pyv::kCursor);
        } else if (cursor_ == n + 1) {
            strokeRect(r, 150, 118, 104, 144, pyv::kCursor);
        } else {
            // Also where a card was: the cursor stops on removed places too.
            const SDL_Point place = cursorPlace();
            const SDL_Rect rc = cardRect(place.x, place.y);
            strokeRect(r, rc.x - 2, rc.y - 2, rc.w + 4, rc.h + 4, pyv::kCursor);
        }
    }

    // A message from say comes before the standing tips; once it runs out, the tip is chosen from
    // the state of the piles.
    std::string tip = foot ? shownMessage() : std::string();
    if (foot && tip.empty()) {
        if (phase_ == 1)
            tip = trString("ui.pyramid.rule.add13_k");
        else if (game_.drawCount > 1 && !game_.stock.empty())
            tip = trString("ui.pyramid.rule.draw_three");
        else if (game_.stock.empty() && !game_.waste.empty())
            tip = trString("ui.pyramid.tip.draw_pile_empty");
        else
            tip = trString("ui.pyramid.rule.add13_k");
    }
    // The tip line, and under it the keys.
    if (foot) {
        // This line ends at h - 34, just where solitaireHintRect begins.
        drawTextInRectFitted(r, text, tip, SDL_Rect{40, h - 60, w - 80, 26}, pyv::kMuted, 18, 12);
        // Under the rules page only its own keys are listed.
        if (phase_ == 0 && !rulesOpen_) cards::drawKeyHint(r, text, playKeys_, solitaireHintRect(w, h), pyv::kMuted, 18);
    }

    if (phase_ == 1) {
        // Built here because the usual wording carries a card count, which the variant of the
        // result panel taking only a key could not hold.
        const std::string result =
            game_.clearAll ? lookupText("ui.pyramid.rule.clear_all")
                           : trFormat("ui.pyramid.tpl.cards_all_cleared", lookupText("ui.pyramid.title_with_space"),
                                      std::to_string(pyramid::cardCount(game_)));
        drawSolitaireResultText(r, text, w, h, result, "ui.fishing.status.end", game_.moves, resultKeys_);
    }
}

void PyramidScreen::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    if (!chooserOpen_) {
        // Its picture goes with the chooser: the table's own layer needs
        // the memory next.
        dimmedTable_.release(nullptr);
        drawTable(r, text, w, h, true);
    } else {
        // Under the chooser the table stands still, without its foot (the
        // chooser's keys are listed there): painted dimmed once and copied.
        const std::string key = statusText() + '\n' + std::to_string(phase_) + ' ' + std::to_string(cursor_);
        // A short key is enough: with the chooser open no card can be played and update deals
        // nothing, so the table cannot change in ways the key would miss.
        dimmedTable_.draw(r, SDL_Rect{0, 0, w, h}, key, [&] {
            drawTable(r, text, w, h, false);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            fillRect(r, 0, 0, w, h, pyv::kChooserDim);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        });
        drawChooser(r, text, w, h);
    }
    // Last: the rules may be opened from the chooser too.
    if (rulesOpen_)
        drawSolitaireRules(r, text, w, h,
                           {"ui.pyramid.rule.layout", "ui.pyramid.rule.covered", "ui.pyramid.rule.add13",
                            "ui.pyramid.rule.k_single", "ui.pyramid.rule.draw_flow", "ui.pyramid.tip.redraw"},
                           closeRulesKeys_,
                           {trFormat("ui.pyramid.tpl.mode_in_play", modeName(mode_), modeDescription(mode_))});
}

// The screen holds no cards yet; init makes the first deal.
std::unique_ptr<MiniGameScreen> makePyramidScreen(const MiniGameContext& context) {
    return std::make_unique<PyramidScreen>(context);
}

}  // namespace ui
