/*
 * Draws the Spider table and turns taps, focus moves and Confirm into calls on the rules in
 * namespace spider. Pointer input arrives through tapTable and hitTest, key and pad input through
 * confirmFocus, and both end in the same tapCard, tapSlot, dealFromStock and cycleDifficulty.
 * Successful moves and deals pass through afterMove, which plays the sounds and enters the won
 * phase. The whole game is in game_, including the current pick; phase_ comes from the base class,
 * and the value 1 blocks play while the result panel is up. cardRect is the one source of card
 * positions, so drawing and hit testing agree.
 */
#include "games/cards/solitaire/spider_screen.h"

#include <cmath>

#include "app/card_layout.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screen_common.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace spv {

using namespace solitaire_look;
// Column cards start here; hitTest and cardRect share the value, while the focus frame in render
// repeats it as 274, two pixels higher.
constexpr int kColumnTop = 276;
constexpr int kColumnRoom = 394;  // the height a column may take
// Focus 0..9 is a column, 10..14 a stock place and 15 the difficulty button, so kDifficultyFocus
// must stay the last index, kFocusTargets - 1.
constexpr int kFocusTargets = 16;  // ten columns, five stock places, the difficulty button
constexpr int kDifficultyFocus = 15;

int columnX(int c) { return 6 + 128 * c; }

// The colour depends on the number of suits as well as the id, so the game's own suit count has to
// be passed.
std::uint32_t inkOf(int id, int suits) { return spider::isRed(id, suits) ? cards::kCardRed : cards::kCardBlack; }

}  // namespace spv

// The key handlers capture this and read game_ and focus_ when they run, so they keep working
// after newDeal replaces the state.
SpiderScreen::SpiderScreen(const MiniGameContext& context) : SolitaireScreen(context, "ui.spider.error") {
    buildTableKeys({.moveFocus = [this](int dx) { stepSolitaireFocus(focus_, dx, spv::kFocusTargets, context_); },
                    .picked = [this] { return game_.selection.valid; },
                    .drop = [this] { spider::clearSelection(game_); }},
                   "ui.fishing.status.ended");
}

// Replaces the whole state, so an unfinished game is dropped without asking. The focus goes back
// to the first column.
void SpiderScreen::newDeal() {
    game_ = spider::newGame(startDeal(), difficulty_);
    focus_ = 0;
}

void SpiderScreen::cycleDifficulty() {
    // The order is 4, 1, 2 and back to 4 suits. A new count needs a new deal, because it changes
    // what suit each id has.
    difficulty_ = difficulty_ == 4 ? 1 : difficulty_ == 1 ? 2 : 4;
    newDeal();
}

std::string SpiderScreen::difficultyLabel() const {
    if (difficulty_ <= 1) return lookupText("ui.spider.label.difficulty_easy");
    if (difficulty_ == 2) return lookupText("ui.spider.label.difficulty_medium");
    return lookupText("ui.spider.label.difficulty_hard");
}

std::string SpiderScreen::statusText() const {
    return trFormat("ui.common.tpl.completed_prefix_remaining_card_unit", lookupText("ui.pyramid.label.steps"),
                    std::to_string(game_.moves), std::to_string(game_.completed.size()),
                    std::to_string(spider::kRunsToWin), std::to_string(spider::cardsLeft(game_)));
}

// Called after a move or deal that went through, with the number of runs it removed. A removed run
// adds a second sound, and the won phase starts here once the engine has set over.
void SpiderScreen::afterMove(int completed) {
    playSound(context_, "cardClick");
    if (completed > 0) playSound(context_, "winSoft");
    if (game_.over) enterWon();
}

void SpiderScreen::tapCard(int column, int j) {
    if (phase_ == 1) return;
    // A tap with a pick held is tried in order as a drop, a move and a new pick. Tapping the very
    // card that starts the pick puts it down.
    const spider::Selection pick = game_.selection;
    if (pick.valid) {
        if (pick.column == column && pick.start == j) {
            spider::clearSelection(game_);
            playSound(context_, "click");
            return;
        }
        int completed = 0;
        // The target is the whole column, so it doesn't matter which of its cards was tapped. If
        // the move is refused, control falls through and the tapped card may become the new pick,
        // which saves the player from dropping the old one first.
        if (spider::moveRun(game_, pick.column, pick.start, column, &completed)) {
            afterMove(completed);
            return;
        }
    }
    // When the card can't be picked up either, an earlier pick stays as it was and only the click
    // sounds.
    if (spider::canPickUp(game_, column, j)) {
        game_.selection = {true, column, j};
        playSound(context_, "cardClick");
    } else {
        playSound(context_, "click");
    }
}

// Handles a tap on a column where no card was hit. Without a pick nothing happens, and unlike in
// tapCard a refused move drops the pick, since there is no card here to pick instead.
void SpiderScreen::tapSlot(int column) {
    if (phase_ == 1 || !game_.selection.valid) return;
    int completed = 0;
    if (spider::moveRun(game_, game_.selection.column, game_.selection.start, column, &completed))
        afterMove(completed);
    else
        spider::clearSelection(game_);
}

void SpiderScreen::dealFromStock() {
    if (phase_ == 1) return;
    // The empty stock is tested before canDealRow so that the player gets its own message; the
    // later refusal asks for cards to be placed first.
    if (game_.stock.empty()) {
        playSound(context_, "click");
        say(tr("ui.spider.status.deck_empty"));
        return;
    }
    if (!spider::canDealRow(game_)) {
        playSound(context_, "click");
        say(tr("ui.spider.error.must_place_first"));
        return;
    }
    // The pick is an index into a column, and the deal adds cards and may remove runs, so it is
    // cleared before the columns change.
    spider::clearSelection(game_);
    int completed = 0;
    spider::dealRow(game_, &completed);
    afterMove(completed);
}

SDL_Rect SpiderScreen::cardRect(int column, int j) const {
    const auto& col = game_.columns[static_cast<std::size_t>(column)];
    const int n = static_cast<int>(col.size());
    // A face-up card shows 30 pixels below the next one and a face-down card 12. With three
    // face-down cards and one face-up card above card 4, the offset is 3 * 12 + 30 = 66, so at
    // full scale it is drawn at y = 276 + 66 = 342.
    auto step = [&](int i) { return col[static_cast<std::size_t>(i)].faceUp ? 30 : 12; };
    int natural = spv::kCardH;
    for (int i = 0; i + 1 < n; ++i) natural += step(i);
    const double scale = natural > spv::kColumnRoom ? static_cast<double>(spv::kColumnRoom) / natural : 1.0;
    int sum = 0;
    for (int i = 0; i < j && i < n; ++i) sum += step(i);
    // The full steps are summed first and scaled once, so rounding errors don't add up from card
    // to card.
    int y = spv::kColumnTop + static_cast<int>(std::lround(scale * sum));
    const spider::Selection& pick = game_.selection;
    // The picked card and those after it in the column rise by 18 pixels. hitTest uses the same
    // rectangle, so the raised cards are tapped where they are seen.
    if (pick.valid && pick.column == column && j >= pick.start) y -= 18;
    return SDL_Rect{spv::columnX(column), y, spv::kCardW, spv::kCardH};
}

void SpiderScreen::hitTest(int x, int y) {
    // Cards overlap and the later ones are painted on top, so each column is searched from its
    // last card back; the first hit is the card the player sees.
    for (int c = spider::kColumns - 1; c >= 0; --c)
        for (int j = static_cast<int>(game_.columns[static_cast<std::size_t>(c)].size()) - 1; j >= 0; --j)
            if (rectContains(cardRect(c, j), x, y)) return tapCard(c, j);
    // Only packets still in the stock take taps, and any of them deals the next row, whichever was
    // touched.
    for (int i = 0; i < static_cast<int>(game_.stock.size()); ++i)
        if (x >= 6 + 128 * i && x < 122 + 128 * i && spv::in(y, 104, 264)) return dealFromStock();
    // Reached when no card was hit, which makes an empty column a target.
    for (int c = 0; c < spider::kColumns; ++c)
        if (x >= spv::columnX(c) && x < spv::columnX(c) + 116 && spv::in(y, spv::kColumnTop, 436)) return tapSlot(c);
}

bool SpiderScreen::focusActs() const {
    // The stock's refusals are not named; Confirm still says why.
    if (focus_ == spv::kDifficultyFocus) return true;
    // The five stock places act alike, so focus 10..14 gives one answer however many packets are
    // left.
    if (focus_ >= spider::kColumns) return spider::canDealRow(game_);
    const spider::Selection& pick = game_.selection;
    const int n = static_cast<int>(game_.columns[static_cast<std::size_t>(focus_)].size());
    if (n == 0) return pick.valid;  // moves there or drops the pick
    // Confirm taps the column's last card, so this follows tapCard for that card: drop, move, then
    // pick up. A pick that starts at card 5 of an eight-card column isn't dropped here, because
    // the last card is 7.
    if (pick.valid && ((pick.column == focus_ && pick.start == n - 1) ||
                       spider::canMoveRun(game_, pick.column, pick.start, focus_)))
        return true;
    return spider::canPickUp(game_, focus_, n - 1);
}

void SpiderScreen::confirmFocus() {
    if (focus_ < spider::kColumns) {
        const auto& col = game_.columns[static_cast<std::size_t>(focus_)];
        // An empty column has no last card to tap, and size() - 1 would give -1, so it goes to
        // tapSlot.
        if (col.empty())
            tapSlot(focus_);
        else
            tapCard(focus_, static_cast<int>(col.size()) - 1);
    } else if (focus_ < spv::kDifficultyFocus) {
        dealFromStock();
    } else {
        cycleDifficulty();
    }
}

void SpiderScreen::tapTable(const input::Event& e) {
    // These bounds are the drawn button's pixels: x 16 with width 200 ends at 215, y 20 with
    // height 52 at 71. Move them together with the button in render.
    if (spv::in(e.y, 20, 71) && spv::in(e.x, 16, 215)) return cycleDifficulty();
    SolitaireScreen::tapTable(e);
}

void SpiderScreen::update(std::uint32_t now) {
    // While the rules are open redealDue isn't even asked, so the next deal waits until they are
    // closed.
    if (!rulesOpen_ && redealDue(now)) newDeal();
}

void SpiderScreen::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, spv::kBackground);
    drawTitleBar(r, text, w, cards::gameTitle(context_, "spider"), statusText());
    Button difficulty;
    difficulty.x = 16, difficulty.y = 20, difficulty.w = 200, difficulty.h = 52;
    difficulty.label = difficultyLabel();
    // The hovered look doubles as the focus mark for keys and pad.
    difficulty.hovered = phase_ == 0 && focus_ == spv::kDifficultyFocus;
    drawButton(r, text, difficulty, 20);
    if (difficulty.hovered) strokeRect(r, 14, 18, 204, 56, spv::kFocus);
    cards::drawSolitaireTopBar(r, text);
    drawPileCaption(r, text, lookupText("ui.pyramid.label.draw_pile"), 320);
    drawPileCaption(r, text, lookupText("ui.spider.label.completed_word"), 1073);

    // The cards change only with a move: painted once below the top bar,
    // then copied; the focus frames go on top.
    std::string key = std::to_string(game_.suits) + ',' + std::to_string(game_.stock.size()) + ',';
    for (const auto& run : game_.completed) key += std::to_string(run.empty() ? -1 : run.front()) + ',';
    const spider::Selection& pick = game_.selection;
    // The pick belongs in the key because it raises and highlights cards. The focus is left out on
    // purpose, since its frames are painted after the layer.
    key += pick.valid ? 's' + std::to_string(pick.column) + ',' + std::to_string(pick.start) : std::string("-");
    for (const auto& col : game_.columns) {
        key += '|';
        // A face-down card is written as -1 - id, so id 0 gives -1 face down and 0 face up, and
        // turning a card changes the key. Anything new that the layer draws must be added to the
        // key, or an old picture stays on screen.
        for (const spider::Card& card : col) key += std::to_string(card.faceUp ? card.id : -1 - card.id) + ',';
    }
    // The painter captures locals such as pick and text by reference, so it must not be kept
    // beyond this call.
    tableLayer_.draw(r, SDL_Rect{0, 104, w, h - 104}, key, [&] {
        fillRect(r, 0, 104, w, h - 104, spv::kBackground);
        for (int i = 0; i < static_cast<int>(game_.stock.size()); ++i)
            cards::drawCardBack(r, text, 6 + 128 * i, 104, spv::kCardW, spv::kCardH);
        // Eight small places, 51 pixels apart, show the progress; a removed run is shown by its
        // first card, the king.
        for (int k = 0; k < spider::kRunsToWin; ++k) {
            const int x = 873 + 51 * k;
            drawSolitaireSlot(r, x, 118, 44, 61);
            if (k >= static_cast<int>(game_.completed.size())) continue;
            const int king = game_.completed[static_cast<std::size_t>(k)].front();
            cards::drawCardBase(r, x, 118, 44, 61);
            cards::drawFittedGlyph(r, text, spider::cardGlyph(king, game_.suits), spv::inkOf(king, game_.suits), x,
                                   118, 44, 61, false, 0);
        }
        for (int c = 0; c < spider::kColumns; ++c) {
            const auto& col = game_.columns[static_cast<std::size_t>(c)];
            if (col.empty()) drawSolitaireSlot(r, spv::columnX(c), spv::kColumnTop);
            for (int j = 0; j < static_cast<int>(col.size()); ++j) {
                const SDL_Rect rc = cardRect(c, j);
                const spider::Card& card = col[static_cast<std::size_t>(j)];
                if (!card.faceUp) {
                    cards::drawCardBack(r, text, rc.x, rc.y, rc.w, rc.h);
                    continue;
                }
                const bool sel = pick.valid && pick.column == c && j >= pick.start;
                cards::drawCardFace(r, text, spider::cardGlyph(card.id, game_.suits), spv::inkOf(card.id, game_.suits),
                                    rc.x, rc.y, rc.w, rc.h, sel, sel);
            }
        }
    });
    if (phase_ == 0 && focus_ >= 0 && focus_ < spider::kColumns)
        strokeRect(r, spv::columnX(focus_) - 2, 274, 120, 165, spv::kFocus);
    // The frame marks the place whether or not a packet still lies there. Focus 12 gives x = 4 +
    // 128 * 2 = 260, two pixels left of the third packet.
    if (phase_ == 0 && focus_ >= spider::kColumns && focus_ < spv::kDifficultyFocus)
        strokeRect(r, 4 + 128 * (focus_ - spider::kColumns), 102, 120, 165, spv::kFocus);

    drawFoot(r, text, w, h, playKeys_);
    drawPanels(r, text, w, h, phase_ == 1, "ui.spider.status.completed", game_.moves,
               {"ui.spider.rule.deal", "ui.spider.rule.face_up", "ui.spider.rule.move_group",
                "ui.spider.rule.empty_any", "ui.spider.rule.empty_column"});
}

std::unique_ptr<MiniGameScreen> makeSpiderScreen(const MiniGameContext& context) {
    return std::make_unique<SpiderScreen>(context);
}

}  // namespace ui
