/*
 * Runs the shared flow of a card table, from deck chooser through play to rules page and result
 * panel, and reaches the game's own parts through virtuals. Input goes to the one key table that
 * keyTable picks for the current state; its handlers either set flags here or call the game's
 * actions. Each update moves the clock on and then lets the game pace its computer seats. The key
 * tables are filled by buildKeys, which has to run before input can do anything.
 */
#include "games/cards/genpai/gen_table_screen.h"

#include <algorithm>
#include <optional>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/cards/genpai/gen_table_view.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"

namespace ui {

// driver_ is built from clock_, so clock_ must stay declared before it. The keys are not built
// here because buildKeys calls pure virtuals, which a base constructor cannot do.
GenTableScreen::GenTableScreen(const MiniGameContext& context, const char* tag, TurnDriver<int>::Rules rules,
                               bool autoplay, bool hold)
    : CardTableScreen(context),
      clock_(contextTicks(context)),
      driver_(tag, clock_, std::move(rules)),
      autoplay_(autoplay),
      hold_(hold) {
    driver_.autoRun.on = autoplay_;
}

// The game's words (playKey, secondKey, chooserLook) are read once, here. Handlers and conditions
// capture this and run later, so they see the state at the time of the input, and the screen must
// stay at its address.
void GenTableScreen::buildKeys() {
    namespace act = cards::actions;
    auto mine = [this] { return playerToMove() && handSize() > 0; };
    auto holding = [this] { return handSize() > 0; };
    // The tap handler is bound twice: once named, on the player's turn, and once unnamed with no
    // condition, so the rules and exit buttons still answer during the other seats' turns.
    playKeys_.on(input::Tap, act::kChooseCards, [this](const input::Event& e) { onPlayTap(e); }, mine)
        .on(input::Tap, "", [this](const input::Event& e) { onPlayTap(e); });
    // The cursor: left and right by a card, up and down by a row of the
    // hand, stopping at the ends. It moves on any turn, but is drawn, and so
    // named, only on the player's.
    playKeys_.onMoves(
        act::kChooseCards, [this](int dx, int dy) { cursor_ = cursorAfter(dx, dy); },
        [this, mine](int dx, int dy) { return mine() && cursorAfter(dx, dy) != cursor_; });
    playKeys_.on(input::Move, "", [this](const input::Event& e) { cursor_ = cursorAfter(e.dx, e.dy); }, holding);
    // The hand can shrink under the cursor, so it is clamped again before use. The condition
    // guarantees at least one card, without which the upper bound would be -1, below the lower
    // one.
    playKeys_.on(input::Tab, act::kPickCard, [this] { selectCard(std::clamp(cursor_, 0, handSize() - 1)); }, mine);
    playKeys_.on(input::Confirm, playKey(), [this] { humanPlay(); }, [this] { return playerToMove(); })
        .on(input::Enter, secondKey(), [this] { secondAction(); }, [this] { return secondActionOpen(); })
        .orRefuse([this] { secondAction(); }, [this] { return playerToMove(); });
    playKeys_.on(input::Help, act::kRules, [this] { rulesOpen_ = true; })
        .on(input::Back, act::kQuit, [this] { quitRequested_ = true; })
        .on(input::Start, "", [this] { quitRequested_ = true; });

    // The chooser's focus: right or down the second button, left or up the first.
    const auto choose = [this](int choice) { return [this, choice] { deckChoice_ = choice; }; };
    // The condition drops the switch key for the button that already has the focus.
    const auto other = [this](int choice) { return [this, choice] { return deckChoice_ != choice; }; };
    chooserKeys_.on(input::Tap, "", [this](const input::Event& e) { onChooserTap(e); })
        .on(KeyInput(input::Move, MoveAxis::Left), act::kSwitch, choose(0), other(0))
        .on(KeyInput(input::Move, MoveAxis::Right), act::kSwitch, choose(1), other(1))
        .on(KeyInput(input::Move, MoveAxis::Up), "", choose(0))
        .on(KeyInput(input::Move, MoveAxis::Down), "", choose(1));
    // Both keys start the focused choice: button 0 means one deck, button 1 two. No warm-up is
    // played from the chooser.
    for (const std::int32_t kind : {input::Confirm, input::Enter})
        chooserKeys_.on(kind, chooserLook().confirmKey, [this] { startWithDecks(deckChoice_ == 1 ? 2 : 1, false); });
    chooserKeys_.on(input::Back, act::kQuit, [this] { quitRequested_ = true; })
        .on(input::Start, "", [this] { quitRequested_ = true; });
}

// A sideways move wins over a vertical one, and only its sign counts. With 13 cards, a row step of
// 7 and the cursor at 10, down aims for 17 and stops at 12. An empty hand leaves the cursor where
// it is.
int GenTableScreen::cursorAfter(int dx, int dy) const {
    const int n = handSize();
    if (n <= 0) return cursor_;
    const int step = dx != 0 ? (dx < 0 ? -1 : 1) : (dy < 0 ? -rowStep() : rowStep());
    return std::clamp(cursor_ + step, 0, n - 1);
}

// The order is the priority: an open rules page takes the keys even over a result panel, and the
// chooser's or play keys apply only when neither is up.
const KeyTable* GenTableScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (resultOpenNow()) return hold_ ? &heldKeys_ : &resultKeys_;
    return chooserOpen_ ? &chooserKeys_ : &playKeys_;
}

// A message keeps the frames coming over the chooser, since it is the drawing that expires it.
bool GenTableScreen::continuous() const { return !chooserOpen_ || !message_.empty(); }

void GenTableScreen::setSwitchesForTests(bool autoplay, bool hold) {
    autoplay_ = autoplay;
    hold_ = hold;
    driver_.autoRun.on = autoplay;
}

bool GenTableScreen::init(std::string* error) {
    if (!canvasReady(context_, driver_.tag(), 0, 0, error) || !cardTableReady(error)) return false;
    // 0 means no usable switch and opens the chooser. That path does not go through
    // startWithDecks, so the layout call below is what gives it card metrics.
    if (const int decks = deckSwitch(decksSwitchName()))
        startWithDecks(decks, true);
    else
        chooserOpen_ = true;
    layout();
    return true;
}

// Unset, zero and negative values give 0; anything above 2 counts as 2.
int GenTableScreen::deckSwitch(const char* name) {
    const std::optional<int> decks = envInt(name);
    if (!decks || *decks <= 0) return 0;
    return *decks >= 2 ? 2 : 1;
}

void GenTableScreen::setStatus(const std::string& text, std::uint32_t ms) {
    message_ = text;
    messageUntil_ = clock_.after(ms);
}

// The new size is stored at once, so a caller that ignores a true result is not told again.
// drawTableUnderChooser uses the stored size too.
bool GenTableScreen::sizeChanged(int width, int height) {
    if (width == lastW_ && height == lastH_) return false;
    lastW_ = width;
    lastH_ = height;
    return true;
}

// Ends in layout, which measures the current hand, so the new deal should be in place before this
// is called. The deck count is left to the game.
void GenTableScreen::openTable() {
    chooserOpen_ = won_ = rulesOpen_ = false;
    cursor_ = 0;
    deckChoice_ = 0;
    message_.clear();
    messageUntil_ = 0;
    restartPacing();
}

void GenTableScreen::restartPacing() {
    driver_.schedule(gen::kPacing.firstMoveMs);
    layout();
}

// A switch set to 0 or below plays nothing but still returns true, so the result tells whether the
// switch was set, not whether a move was made.
bool GenTableScreen::playWarmUp(const char* var, const std::function<bool()>& runs,
                                const std::function<bool()>& move) {
    const std::optional<int> moves = envInt(var);
    if (!moves) return false;
    for (int k = 0; k < *moves && runs(); ++k)
        if (!move()) break;
    return true;
}

// The clock goes first so that pace compares its due times with this tick and not the previous
// one.
void GenTableScreen::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    pace();
}

void GenTableScreen::onEvent(const input::Event& e) {
    if (const KeyTable* keys = keyTable()) keys->dispatch(e);
}

void GenTableScreen::onChooserTap(const input::Event& e) {
    const int w = context_.width, h = context_.height;
    const DeckChooserLook& look = chooserLook();
    // The same band that drawDeckChooser paints: 92 high from 36 above the centre, hence 56 below
    // it. Change both together, or taps miss the visible buttons.
    if (e.y >= h / 2 - 36 && e.y < h / 2 + 56) {
        if (e.x >= w / 2 + look.oneDeckDx && e.x < w / 2 + look.oneDeckDx + look.buttonW) {
            startWithDecks(1, false);
            return;
        }
        if (e.x >= w / 2 + look.twoDecksDx && e.x < w / 2 + look.twoDecksDx + look.buttonW) {
            startWithDecks(2, false);
            return;
        }
    }
    if (onExitButton(w, e.x, e.y)) quitRequested_ = true;
}

// The first match wins, so the hand is tried only when no button was hit. The actions are called
// on any turn from here; whether they may act is for the game to decide.
void GenTableScreen::onPlayTap(const input::Event& e) {
    if (rectContains(rulesButtonRect(), e.x, e.y))
        rulesOpen_ = true;
    else if (onExitButton(context_.width, e.x, e.y))
        quitRequested_ = true;
    else if (rectContains(playButtonRect(), e.x, e.y))
        humanPlay();
    else if (rectContains(secondButtonRect(), e.x, e.y))
        secondAction();
    else if (const int i = handCardAt(e.x, e.y, handSize()); i >= 0)
        selectCard(i);
}

// Starts 12 below the second button and stops 8 above the canvas edge. On a low canvas the height
// becomes 0 rather than negative.
SDL_Rect GenTableScreen::keyHintArea() const {
    const SDL_Rect second = secondButtonRect();
    const int top = second.y + second.h + 12;
    return SDL_Rect{second.x, top, second.w, std::max(0, context_.height - 8 - top)};
}

void GenTableScreen::drawPlayKeys(SDL_Renderer* r, TextCache& text) {
    // The chooser, the result panel and the rules page list their own keys.
    if (!chooserOpen_ && !resultOpenNow() && !rulesOpen_)
        cards::drawKeyHints(r, text, playKeys_, keyHintArea(), theme::textDim, 16);
}

SDL_Rect GenTableScreen::rulesButtonRect() const {
    return SDL_Rect{14, 8, gen::rulesButtonWidth(buttonHeight()), buttonHeight()};
}

// On a 1280 by 720 canvas the column is 190 wide (192 clamped), so x is 1280 - 190 - 14 = 1076,
// and y is 331 + 110 = 441.
SDL_Rect GenTableScreen::playButtonRect() const {
    const int w = context_.width, h = context_.height;
    return SDL_Rect{w - gen::side(w) - 14, gen::tableHeight(h) + 110, gen::side(w), std::clamp(buttonHeight(), 40, 62)};
}

SDL_Rect GenTableScreen::secondButtonRect() const {
    SDL_Rect r = playButtonRect();
    r.y += r.h + 10;
    return r;
}

int GenTableScreen::handCardAt(int x, int y, int count) const {
    // Edges included.
    return cards::topmostCardAt(count, x, y, [this](int index) {
        const SDL_Rect c = handCardRect(index);
        return SDL_Rect{c.x, c.y, c.w + 1, c.h + 1};
    });
}

void GenTableScreen::drawTableUnderChooser(SDL_Renderer* r, int w, int h, const std::function<void()>& paintTable) {
    if (!chooserOpen_) {
        // Dropping the copy while the chooser is closed keeps an old table from showing when it
        // opens again.
        dimmedTable_.clear();
        paintTable();
        return;
    }
    // Only the status line's timer moves the table while the chooser waits.
    expireMessage(clock_.now());
    const SDL_Rect area{0, 0, std::max(w, lastW_), std::max(h, lastH_)};
    // The string is the copy's key: a new message or cursor position repaints it. Anything else
    // that can change the table under the chooser would have to join the key. The message must be
    // expired before this, or the key would still hold the old text.
    dimmedTable_.draw(r, area, message_ + '\n' + std::to_string(cursor_), [&] {
        paintTable();
        fillRect(r, 0, 0, w, h, gen::kChooserDim);
    });
}

std::vector<std::string> GenTableScreen::deckButtonLines(TextCache& text, int k) const {
    const DeckChooserLook& look = chooserLook();
    const std::string head = lookupText(look.labels[k][0]), sub = lookupText(look.labels[k][1]);
    const std::string line = head + gen::gap() + sub;
    // Too long for one line: the count above its note, rather than a word of
    // the note wrapped off on its own.
    if (cards::textWidth(text, line, look.labelSize) <= look.buttonW - 16) return {line};
    return {head, sub};
}

void GenTableScreen::drawDeckChooser(SDL_Renderer* r, TextCache& text) {
    const int cx = context_.width / 2, cy = context_.height / 2;
    const DeckChooserLook& look = chooserLook();
    drawTextCentered(r, text, lookupText(look.titleKey), cx, cy + look.titleDy, theme::accent, 34);
    for (int k = 0; k < 2; ++k) {
        const std::vector<std::string> lines = deckButtonLines(text, k);
        // A split label is drawn over a button with an empty caption. Each half is (92 - 8) / 2 =
        // 42 high, so the lines start 4 and 46 below the button's top.
        Button b = buttonOn(SDL_Rect{cx + (k == 0 ? look.oneDeckDx : look.twoDecksDx), cy - 36, look.buttonW, 92},
                            lines.size() == 1 ? lines[0] : std::string());
        b.hovered = deckChoice_ == k;
        drawButton(r, text, b, look.labelSize);
        if (lines.size() == 1) continue;
        const int half = (b.h - 8) / 2;
        for (int i = 0; i < 2; ++i)
            drawTextInRectFitted(r, text, lines[static_cast<size_t>(i)],
                                 SDL_Rect{b.x + 8, b.y + 4 + half * i, b.w - 16, half}, theme::white, look.labelSize,
                                 14);
    }
    drawTextInRectFitted(r, text, chooserKeys_.hint(), SDL_Rect{cx - 330, cy + 72, 660, 34}, theme::textDim, 20, 13);
}

void GenTableScreen::drawRulesPage(SDL_Renderer* r, TextCache& text, int w, int h, const char* titleKey,
                                   std::initializer_list<const char*> keys) {
    std::vector<RulesSection> sections;
    for (const char* key : keys) sections.push_back(RulesSection{"", {lookupText(key)}});
    // The key line goes in front of the game's sections and is made from playKeys_, so it follows
    // the bindings without a text of its own.
    sections.insert(sections.begin(), RulesSection{"", {cards::keyRulesLine(playKeys_)}});
    drawRulesOverlay(r, text, w, h, lookupText(titleKey), sections, rulesKeys_.hint());
}

}  // namespace ui
