/*
 * Runs a match on screen: it paces the computer seats, takes the player's choices and draws the
 * table. match_ holds the state that the genpai functions change and the drawing code reads.
 * Computer moves go from pace through driver_ to computerPlays; the player's go through selectCard
 * and humanPlay, or humanDraw. After a round ends, pace waits, then deals again or opens the
 * result panel. While the chooser, the rules page or the result is open, pace does nothing.
 */
#include "games/cards/genpai/genpai_screen.h"

#include <algorithm>
#include <cstdlib>

#include "app/app_services.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/genpai/gen_card_draw.h"
#include "games/cards/genpai/gen_table_view.h"
#include "games/cards/table_screen_checks.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

constexpr std::uint32_t kGenPaiRoundPauseMs = 1600;

}  // namespace

// The card width is the smaller of what the row and the hand's height allow, held within 15 to 74.
// With a hand width of 1000, 5 cards would allow 196, so 74 is the cap, while 20 cards allow 46. A
// hand size of 0 counts as one column, which avoids a division by zero.
GenPaiMetrics genPaiLayout(int w, int h, int handSize) {
    GenPaiMetrics m;
    m.columns = std::max(1, handSize);
    m.rows = 1;
    m.gap = 3;
    const int fitW = (gen::handWidth(w) - 3 * m.columns - 5) / m.columns;
    const int fitH = std::max(24, gen::trunc(static_cast<float>(gen::handHeight(h) - 12) * 0.72f));
    m.cardW = std::clamp(std::min(fitW, fitH), 15, 74);
    // Heights and buttons are worked out from at least 16, so a card 15 wide is sized here as if
    // it were 16.
    const int s = std::max(16, m.cardW);
    m.cardH = std::max(16, gen::trunc(static_cast<float>(s) / 0.72f));
    m.tableCardW = gen::trunc(static_cast<float>(m.cardW) * 1.05f);
    m.tableCardH = gen::trunc(static_cast<float>(m.cardH) * 1.05f);
    // The buttons follow the cards' size, but not down with a large hand:
    // their labels stay readable however many cards are drawn.
    m.buttonH = std::max(28, gen::trunc(static_cast<float>(s) * 0.39f + 0.5f));
    m.buttonFont = std::max(16, gen::trunc(static_cast<float>(s) * 0.24f + 0.5f));
    return m;
}

GenPaiScreen::GenPaiScreen(const MiniGameContext& context)
    : GenTableScreen(context, "genpai", driverRules(), cards::switchPresent("OV_GP_AUTOPLAY"), cards::switchPresent("OV_GP_HOLD")),
      rng_(contextSeed(context)) {
    buildKeys();
    // Three buttons: again, change decks, quit; Left/Right step along them
    // and stop at the ends.
    static const char* const kWords[] = {"ui.genpai.action.again", "ui.genpai.action.change_decks",
                                         cards::actions::kQuit};
    resultKeys_.on(input::Tap, "", [this](const input::Event& e) { onResultTap(e); })
        .on(KeyInput(input::Move, MoveAxis::Left), cards::actions::kSwitch, [this] { --resultFocus_; },
            [this] { return resultFocus_ > 0; })
        .on(KeyInput(input::Move, MoveAxis::Right), cards::actions::kSwitch, [this] { ++resultFocus_; },
            [this] { return resultFocus_ < 2; });
    // Both kinds get one binding per button, and the condition lets only the focused button's
    // binding through. button is captured by value because the handlers outlive the loop.
    for (const std::int32_t kind : {input::Confirm, input::Enter})
        for (int button = 0; button < 3; ++button)
            resultKeys_.on(kind, kWords[button], [this, button] { resultChoice(button); },
                           [this, button] { return resultFocus_ == button; });
    resultKeys_.on(input::Back, cards::actions::kQuit, [this] { quitRequested_ = true; })
        .on(input::Start, "", [this] { quitRequested_ = true; });
}

std::unique_ptr<MiniGameScreen> makeGenPaiScreen(const MiniGameContext& context) {
    return std::make_unique<GenPaiScreen>(context);
}

// A move is a single int: a raw card id, or a negative number for a draw. The lambdas look at
// match_ when they are called, so the same rules serve each new match.
TurnDriver<int>::Rules GenPaiScreen::driverRules() {
    TurnDriver<int>::Rules rules;
    // -1 means that nobody is to move: a page is open or the round is not running. Seat 0 is
    // reported like the others; it is pace that holds it back unless autoplay is on.
    rules.seatToMove = [this] {
        return !resultOpen_ && !rulesOpen_ && !chooserOpen_ && roundRuns() ? match_->turn : -1;
    };
    rules.computerMove = [this](int seat) { return genpai::aiChooseCard(*match_, seat); };
    // An empty string means the move was made; any other text says what was refused.
    rules.apply = [this](int seat, const int& card) -> std::string {
        if (computerPlays(seat, card)) return "";
        return card < 0 ? "draw refused" : "card refused";
    };
    // A refused card becomes a draw, which is always allowed in turn.
    rules.fallbackMove = [](int) { return -1; };
    // A missing match counts as over, and testing for it first keeps match_ from being read when
    // it is empty.
    rules.over = [this] { return !match_ || match_->matchOver; };
    return rules;
}

const DeckChooserLook& GenPaiScreen::chooserLook() const {
    // Static, because the caller gets a reference that must stay valid after the return.
    static const DeckChooserLook look{"ui.genpai.choose.decks",
                                      -88,
                                      -324,
                                      14,
                                      310,
                                      21,
                                      {{"ui.genpai.label.deck1", "ui.genpai.label.deck1_sub"},
                                       {"ui.genpai.label.deck2", "ui.genpai.label.deck2_sub"}},
                                      "ui.genpai.action.confirm"};
    return look;
}

// The sizes depend on the player's hand, so this has to run again when its number of cards
// changes. Without a match, or with an empty hand, they fit a freshly dealt hand: seven cards with
// two decks, otherwise five.
void GenPaiScreen::layout() {
    int n = decks_ == 2 ? 7 : 5;
    if (match_ && !match_->hands[0].empty()) n = static_cast<int>(match_->hands[0].size());
    metrics_ = genPaiLayout(context_.width, context_.height, n);
}

// False without a match too, so code that has seen true here, or from humanTurn, may read match_
// without a test of its own.
bool GenPaiScreen::roundRuns() const { return match_ && !match_->roundOver && !match_->matchOver; }

bool GenPaiScreen::humanTurn() const { return roundRuns() && match_->turn == 0; }

// Any deck count below 2 becomes 1 and any other becomes 2. The match seed comes from rng_, so the
// screen's own seed decides the whole series of matches.
void GenPaiScreen::startMatch(int decks, bool warmUp) {
    decks_ = decks < 2 ? 1 : 2;
    match_ = genpai::newGame(decks_, rng_.below(2147483647u));
    resultOpen_ = false;
    selection_.clear();
    // A due time left from an earlier match would already have passed, and the first round's end
    // would then get no pause.
    roundEndDue_.reset();
    openTable();
    if (!warmUp || !playWarmUp("OV_GP_WARM", [this] { return roundRuns(); }, [this] { return silentMove(); }))
        return;
    // Warm-up moves play for seat 0 as well, so its cards may have changed before the player takes
    // over.
    selection_.clear();
    restartPacing();
}

// Makes one move for the seat in turn, the player's included, without sound, status text or
// layout. It needs a match that is set. False means that even the draw was refused, and the caller
// should stop.
bool GenPaiScreen::silentMove() {
    const int seat = match_->turn;
    const int card = genpai::aiChooseCard(*match_, seat);
    // A refused card leaves the state unchanged, so the same seat is still in turn for the draw
    // below.
    if (card >= 0 && genpai::playCard(*match_, seat, card).ok) return true;
    if (genpai::drawCard(*match_, seat).ok) {
        if (card >= 0) turnLog("[genpai] seat " + std::to_string(seat) + ": warm-up card refused, drew instead");
        return true;
    }
    turnLog("[genpai] seat " + std::to_string(seat) + ": warm-up draw refused, warm-up ends");
    return false;
}

// Makes at most one step per call and never blocks: it returns until a time has come, so it has to
// be called again and again. An open page holds up both the computer's moves and the end of a
// round.
void GenPaiScreen::pace() {
    if (resultOpen_ || rulesOpen_ || chooserOpen_ || !match_) return;
    if (roundRuns()) {
        // Seat 0 waits for the player here unless autoplay is on; the other seats wait only for
        // the driver's delay.
        if (!driver_.due() || (match_->turn == 0 && !autoplay_)) return;
        aiStep();
        driver_.schedule(gen::kPacing.computerDelay(autoplay_));
        return;
    }
    // The first call after a round ends sets the due time, and later calls wait for it. The end of
    // the match gets the same pause, so the last round's line can be read before the panel covers
    // it.
    if (!roundEndDue_) roundEndDue_ = clock_.after(kGenPaiRoundPauseMs);
    if (!clock_.reached(*roundEndDue_)) return;
    roundEndDue_.reset();
    if (!match_->matchOver) {
        genpai::nextRound(*match_);
        // The selection holds raw ids of the old deal, which may now lie in another hand or in the
        // stock.
        selection_.clear();
        cursor_ = 0;
        driver_.schedule(gen::kPacing.firstMoveMs);
        layout();
        return;
    }
    resultOpen_ = true;
    won_ = match_->matchWinner == 0;
    resultFocus_ = 0;
    playSound(context_, won_ ? "winSoft" : "loseSoft");
}

void GenPaiScreen::aiStep() {
    if (roundRuns()) driver_.play(match_->turn);
}

// At most one of the two messages applies to a play: chosenSuit is set only by the big joker,
// which brings no penalty. r.penalty is the number of cards really drawn, so a short stock shows
// the smaller number.
void GenPaiScreen::announcePlay(const genpai::PlayResult& r, const std::string& penalised, bool playerPenalised) {
    if (r.chosenSuit >= 0 && r.chosenSuit <= 3)
        setStatus(gen::fill3("ui.genpai.state.suit_changed", suitGlyph(r.chosenSuit)), gen::kPacing.messageMs);
    if (r.penalty > 0)
        setStatus(gen::fill3(seatTemplateKey("ui.genpai.state.penalty", playerPenalised), penalised,
                             std::to_string(r.penalty)),
                  gen::kPacing.messageMs);
}

// Carries out a driver move and reports whether the rules accepted it. Drawing from an empty stock
// also counts as accepted, since it ends the round.
bool GenPaiScreen::computerPlays(int seat, int card) {
    if (card < 0) {
        // Read before the draw, because drawing the last card empties the stock too; the sound is
        // left out only when there was no card to take.
        const bool hadStock = !match_->stock.empty();
        if (!genpai::drawCard(*match_, seat).ok) return false;
        if (hadStock) playSound(context_, "click");
    } else {
        const genpai::PlayResult r = genpai::playCard(*match_, seat, card);
        if (!r.ok) return false;
        playSound(context_, "cardClick");
        // After seat 3 the next seat is (3 + 1) % 4 = 0, so the message then uses the wording for
        // the player.
        announcePlay(r, seatName((seat + 1) % 4), (seat + 1) % 4 == 0);
    }
    if (seat == 0) {
        // The computer moved for the player: the old selection is gone.
        selection_.clear();
        cursor_ = 0;
        layout();
    }
    return true;
}

// Selection works on raw ids, not positions, so it stays with its cards when a penalty adds to the
// hand and sorts it again. Whether a single card may be played is not tested here but in
// humanPlay.
void GenPaiScreen::selectCard(int index) {
    if (!humanTurn()) return;
    const std::vector<int>& hand = match_->hands[0];
    if (index < 0 || index >= static_cast<int>(hand.size())) return;
    cursor_ = index;
    const int id = hand[static_cast<std::size_t>(index)];
    const auto at = std::find(selection_.begin(), selection_.end(), id);
    if (at != selection_.end()) {
        // Choosing a selected card again takes it out; of a selected pair, the other card stays.
        selection_.erase(at);
    } else if (selection_.size() == 1 && match_->decks == 2 &&
               genpai::cardIndex(selection_.front()) == genpai::cardIndex(id) && genpai::isLegalPair(*match_, 0, id)) {
        // A second card joins only as the twin of the first: with raw id 5 selected, 59 completes
        // the pair if index 5 may be played now. The selection therefore never holds more than two
        // cards.
        selection_.push_back(id);
    } else {
        selection_ = {id};
    }
    playSound(context_, "click");
}

// r starts with ok false, so a move that fails the legality test and one that the rules refuse end
// in the same message. The selection is kept then, and the player can change it.
void GenPaiScreen::humanPlay() {
    if (!humanTurn() || rulesOpen_) return;
    if (selection_.empty()) {
        setStatus(lookupText("ui.genpai.tip.select"), gen::kPacing.messageMs);
        return;
    }
    genpai::PlayResult r;
    if (selection_.size() == 1) {
        if (genpai::isLegal(*match_, 0, selection_.front())) r = genpai::playCard(*match_, 0, selection_.front());
    } else if (genpai::isLegalPair(*match_, 0, selection_.front())) {
        // One id is enough for a pair: playPair reduces it to its index and removes two copies
        // from the hand.
        r = genpai::playPair(*match_, 0, selection_.front());
    }
    if (!r.ok) {
        setStatus(lookupText("ui.genpai.tip.not_follow"), gen::kPacing.messageMs);
        return;
    }
    playSound(context_, "cardClick");
    selection_.clear();
    cursor_ = 0;
    // The seat after the player is seat 1, so a penalty here falls on the right-hand seat and
    // never on the player.
    announcePlay(r, lookupText("ui.genpai.label.right"), false);
    layout();
    // Clearing the due time makes pace start a full pause for this round. Otherwise the delay
    // gives the player's move time to be seen before the next seat acts.
    if (match_->roundOver)
        roundEndDue_.reset();
    else
        driver_.schedule(gen::kPacing.afterPlayerMs);
}

// Drawing is open to the player even with a playable card in hand. An empty stock does not stop
// the call: drawCard accepts it and ends the round without a winner.
void GenPaiScreen::humanDraw() {
    if (!humanTurn() || rulesOpen_) return;
    if (match_->stock.empty()) setStatus(lookupText("ui.genpai.tip.deck_empty"), gen::kPacing.messageMs);
    if (!genpai::drawCard(*match_, 0).ok) return;
    selection_.clear();
    cursor_ = 0;
    playSound(context_, "click");
    if (match_->roundOver) {
        roundEndDue_.reset();
        return;
    }
    layout();
    driver_.schedule(gen::kPacing.afterPassMs);
}

// Seats count up in playing order, so seat 1, on the player's right, moves next. A number out of
// range, such as -1 for no winner, gives an empty name.
std::string GenPaiScreen::seatName(int seat) {
    static const char* const kKeys[] = {"ui.genpai.label.me", "ui.genpai.label.right", "ui.genpai.label.opponent",
                                        "ui.genpai.label.left"};
    return seat >= 0 && seat < 4 ? lookupText(kKeys[seat]) : std::string();
}

// The order has to match cardSuit, which divides the index by 13: index 30 gives 30 / 13 = 2, a
// spade. A suit of -1 gives no glyph.
std::string GenPaiScreen::suitGlyph(int suit) {
    static const char* const kGlyphs[] = {"\u2666", "\u2665", "\u2660", "\u2663"};
    return suit >= 0 && suit < 4 ? kGlyphs[suit] : "";
}

// The open pages are tested before the match, because the chooser can be open without one and the
// result covers a round that is already over.
std::string GenPaiScreen::debugState() const {
    if (chooserOpen_) return "choose decks";
    if (resultOpen_) return won_ ? "win" : "lose";
    if (!match_) return "";
    if (match_->roundOver) return "round over";
    return "playing seat " + std::to_string(match_->turn);
}

std::string GenPaiScreen::hintText() const {
    if (!match_) return "";
    std::string follow = suitGlyph(match_->suit) + lookupText("ui.genpai.hint.any");
    // The same exception as in canFollow: J, Q and K are followed by suit only, so no rank is
    // offered for them. After a big joker the suit shown is the new one, while the rank is still
    // that of the card on the table.
    if (match_->rank != -1 && (match_->rank < 11 || match_->rank > 13))
        follow += gen::gap() + std::string("/") + gen::gap() + lookupText("ui.genpai.hint.switch");
    return gen::fill3("ui.genpai.hint.follow", follow);
}

// Centres the row in the hand area. With a hand width of 1000, five cards 74 wide and a step of
// 77, the first x is 18 + (1000 + 3 - 385 - 8) / 2 = 323 and the last card ends at 705, so the
// middle is 514, as it is for a frame from 14 to 1014.
SDL_Rect GenPaiScreen::handCardRect(int index) const {
    const int n = match_ ? static_cast<int>(match_->hands[0].size()) : 0;
    const int step = metrics_.cardW + 3;
    const int x = 18 + index * step + (gen::handWidth(context_.width) + 3 - step * n - 8) / 2;
    const int y = gen::handTop(context_.height) + std::max(0, (gen::handHeight(context_.height) - metrics_.cardH) / 2);
    return SDL_Rect{x, y, metrics_.cardW, metrics_.cardH};
}

// The 14, 28 and 96 repeat the table's left edge, width margin and top in drawTable, so they have
// to change together.
SDL_Rect GenPaiScreen::followCardRect() const {
    const int panelW = context_.width - 28;
    return SDL_Rect{14 + panelW / 2 - metrics_.tableCardW / 2,
                    96 + gen::trunc(0.4f * static_cast<float>(gen::tableHeight(context_.height))), metrics_.tableCardW,
                    metrics_.tableCardH};
}

// The backs are a little over half the size of the card on the table; the lower limits keep them
// visible when a large hand shrinks all cards.
SDL_Point GenPaiScreen::backSize() const {
    return SDL_Point{std::max(20, gen::trunc(0.56f * static_cast<float>(metrics_.tableCardW))),
                     std::max(26, gen::trunc(0.56f * static_cast<float>(metrics_.tableCardH)))};
}

// --- Input -------------------------------------------------------------------

void GenPaiScreen::resultChoice(int button) {
    if (button == 0) {
        // The same number of decks again, without warm-up moves; startMatch also closes the result
        // panel.
        startMatch(decks_, false);
    } else if (button == 1) {
        resultOpen_ = false;
        // The match goes before the chooser opens. With decks_ at 0 the title leaves out the deck
        // and target text until a new choice is made.
        match_.reset();
        decks_ = 0;
        chooserOpen_ = true;
        resultFocus_ = 0;
        layout();
    } else {
        quitRequested_ = true;
    }
}

// These bounds repeat the rectangles in drawResult: 220 wide from -355, -110 and 135 around the
// middle, and 54 high from 64 below it. Moving a button there means changing them here. Taps in
// the gaps do nothing.
void GenPaiScreen::onResultTap(const input::Event& e) {
    const int w = context_.width, h = context_.height;
    if (e.y < h / 2 + 64 || e.y >= h / 2 + 118) return;
    if (e.x >= w / 2 - 355 && e.x < w / 2 - 135)
        resultChoice(0);
    else if (e.x >= w / 2 - 110 && e.x < w / 2 + 110)
        resultChoice(1);
    else if (e.x >= w / 2 + 135 && e.x < w / 2 + 355)
        resultChoice(2);
}

// --- Drawing -----------------------------------------------------------------

void GenPaiScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    // The sizes are brought up to date first, because the drawing below places cards and buttons
    // by metrics_.
    if (sizeChanged(width, height)) layout();
    drawTableUnderChooser(r, width, height, [&] {
        fillRect(r, 0, 0, width, height, cards::kTableBackground);
        drawTitle(r, text);
        drawTable(r, text);
        drawHand(r, text);
        drawButtons(r, text);
    });
    // The pages are drawn after the table, so they cover it.
    if (chooserOpen_) drawDeckChooser(r, text);
    if (rulesOpen_)
        drawRulesPage(r, text, width, height, "ui.genpai.action.rules",
                      {"ui.genpai.rule.setup", "ui.genpai.rule.suit", "ui.genpai.rule.rank", "ui.genpai.rule.joker",
                       "ui.genpai.rule.penalty", "ui.genpai.rule.pair", "ui.genpai.rule.draw", "ui.genpai.rule.score",
                       "ui.genpai.rule.target"});
    if (resultOpen_) drawResult(r, text, width, height);
}

void GenPaiScreen::drawTitle(SDL_Renderer* r, TextCache& text) {
    std::string sub = lookupText("ui.genpai.sub");
    if (decks_ == 1 || decks_ == 2) {
        // The running match knows its own target; before there is one, the target follows from the
        // deck count.
        const int target = match_ ? match_->target : genpai::targetScore(decks_);
        sub += gen::separator() + lookupText(decks_ == 2 ? "ui.genpai.label.deck2" : "ui.genpai.label.deck1") +
               gen::separator() + lookupText("ui.genpai.label.target") + " " + std::to_string(target);
    }
    if (match_ && match_->round >= 2)
        sub += gen::separator() + gen::fill3("ui.genpai.label.round", std::to_string(match_->round));
    drawTitleBar(r, text, context_.width, gameName("genpai"), sub);
}

// Without a match the label shows 0 cards and 0 points, so it can be drawn for an empty table.
std::string GenPaiScreen::seatLabel(int seat) const {
    const auto at = static_cast<std::size_t>(seat);
    const int held = match_ ? static_cast<int>(match_->hands[at].size()) : 0;
    const int score = match_ ? match_->scores[at] : 0;
    return seatName(seat) + "  " + gen::fill3("ui.genpai.label.remain", std::to_string(held)) + "  " +
           std::to_string(score) + lookupText("ui.genpai.label.points");
}

void GenPaiScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const int left = 14, top = 96, panelW = context_.width - 28, tableH = gen::tableHeight(context_.height);
    const int right = left + panelW, bottom = top + tableH, cx = left + panelW / 2;
    fillRect(r, left, top, panelW, tableH, cards::palette::kTableFill);
    strokeRect(r, left, top, panelW, tableH, theme::border);
    const SDL_Point back = backSize();
    // The backs of the side seats overlap, each showing two thirds of its height: with backs 59
    // high the step is 39.
    const int step = 2 * back.y / 3;
    for (int seat : {2, 3, 1}) {
        const int held = match_ ? static_cast<int>(match_->hands[static_cast<std::size_t>(seat)].size()) : 0;
        // At most five backs are drawn, however many cards are held; the label carries the true
        // number.
        const int shown = std::min(held, 5);
        const std::string label = seatLabel(seat);
        if (seat == 2) {
            int tw = 0, th = 0;
            text.measureText(label, 19, tw, th);
            text.drawText(label, cx - tw / 2, top + 4, theme::accent, 19);
            // Five backs have four gaps of 3 between them. With no cards the width is negative,
            // but then the loop draws nothing.
            const int rowW = shown * back.x + 3 * (shown - 1);
            for (int i = 0; i < shown; ++i)
                cards::drawCardBack(r, text, cx - rowW / 2 + i * (back.x + 3), top + 28, back.x, back.y);
        } else if (seat == 1) {
            drawTextRight(r, text, label, right - 24, top + 74, theme::accent, 19);
            for (int i = 0; i < shown; ++i)
                cards::drawCardBack(r, text, right - 24 - back.x, top + 104 + i * step, back.x, back.y);
        } else {
            text.drawText(label, left + 24, top + 74, theme::accent, 19);
            for (int i = 0; i < shown; ++i)
                cards::drawCardBack(r, text, left + 24, top + 104 + i * step, back.x, back.y);
        }
    }
    if (match_) {
        // Right of the left seat's column of backs, which reaches this low.
        text.drawText(seatLabel(0), left + 24 + back.x + 12, bottom - 40, theme::accent, 18);
        if (match_->topCard < 0) {
            drawTextCentered(r, text, lookupText("ui.genpai.hint.free"), cx, top + gen::trunc(0.48f * tableH),
                             theme::highlight, 24);
        } else {
            const SDL_Rect card = followCardRect();
            drawGenCard(r, text, match_->topCard, card.x, card.y, card.w, card.h, 255);
            std::string line;
            if (match_->lastAction == genpai::kStarter)
                line = lookupText("ui.genpai.state.start");
            else if (match_->lastPlayer >= 0)
                line =
                    seatName(match_->lastPlayer) + "  " +
                    lookupText(match_->lastAction == genpai::kDrew ? "ui.genpai.state.draw" : "ui.genpai.action.play");
            if (match_->suit >= 0)
                line += gen::gap() + lookupText("ui.genpai.label.suit") + " " + suitGlyph(match_->suit);
            if (!line.empty()) drawTextCentered(r, text, line, cx, card.y - 28, theme::textDim, 19);
            drawTextCentered(r, text, hintText(), cx, card.y + card.h + 8, theme::highlight, 20);
        }
        // A dead round has no winner or points to name. The clamp keeps the index into scores
        // valid even if roundWinner were -1.
        if (match_->roundOver) {
            const std::string over =
                match_->dead
                    ? lookupText("ui.genpai.state.dead")
                    : gen::fill3("ui.genpai.state.round_gain", seatName(match_->roundWinner),
                                 std::to_string(match_->lastPoints),
                                 std::to_string(
                                     match_->scores[static_cast<std::size_t>(std::clamp(match_->roundWinner, 0, 3))]));
            drawTextCentered(r, text, over, cx, bottom - 48, theme::highlight, 22);
        }
    }
    // Old messages are dropped before the test below, so one whose time is up is not drawn again.
    expireMessage(clock_.now());
    // While a round's result shows, it says what matters; the last move's
    // status would overlap it.
    const bool roundLine = match_ && match_->roundOver;
    if (!message_.empty() && !roundLine) drawTextCentered(r, text, message_, cx, bottom - 30, theme::good, 20);
}

void GenPaiScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    // A penalty from another seat adds to the hand without a call to layout, so the sizes are
    // checked here before the cards are placed.
    if (match_ && metrics_.columns != static_cast<int>(match_->hands[0].size())) layout();
    strokeRect(r, 14, gen::handTop(context_.height), gen::handWidth(context_.width), gen::handHeight(context_.height),
               cards::kHandAreaFrame);
    if (!match_ || match_->hands[0].empty()) return;
    const std::vector<int>& hand = match_->hands[0];
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        const int id = hand[static_cast<std::size_t>(i)];
        SDL_Rect c = handCardRect(i);
        // Compared by raw id, so of two identical cards only the one chosen is raised and framed.
        const bool chosen = std::find(selection_.begin(), selection_.end(), id) != selection_.end();
        if (chosen) c.y -= 10;
        drawGenCard(r, text, id, c.x, c.y, c.w, c.h, chosen ? 255 : 215);
        if (chosen)
            strokeRect(r, c.x - 3, c.y - 3, c.w + 6, c.h + 6, theme::info);
        else if (humanTurn() && i == cursor_)
            strokeRect(r, c.x - 2, c.y - 2, c.w + 4, c.h + 4, theme::textDim);
    }
}

void GenPaiScreen::drawButtons(SDL_Renderer* r, TextCache& text) {
    drawButton(r, text, buttonOn(rulesButtonRect(), lookupText("ui.genpai.action.rules")), metrics_.buttonFont);
    const bool myTurn = humanTurn();
    Button play = buttonOn(playButtonRect(), lookupText("ui.genpai.action.play"));
    play.disabled = !myTurn;
    // The highlight shows that something is selected, not that it may be played; humanPlay decides
    // that.
    play.hovered = myTurn && !selection_.empty();
    drawButton(r, text, play, metrics_.buttonFont);
    // The button stays usable at 0 cards, because drawing is then the move that ends the round.
    const int stock = match_ ? static_cast<int>(match_->stock.size()) : 0;
    Button draw = buttonOn(drawButtonRect(), gen::fill3("ui.genpai.action.draw", std::to_string(stock)));
    draw.disabled = !myTurn;
    drawButton(r, text, draw, metrics_.buttonFont);
    drawPlayKeys(r, text);
}

void GenPaiScreen::drawResult(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, cards::kResultDim);
    const int W = context_.width, H = context_.height;
    const SDL_Rect panel{W / 2 - 400, H / 2 - 180, 800, 360};
    fillSdlRect(r, panel, cards::kResultPanelFill);
    strokeSdlRect(r, panel, theme::border);
    drawTextCentered(r, text, lookupText(won_ ? "ui.genpai.result.win" : "ui.genpai.result.lose"), W / 2, panel.y + 24,
                     won_ ? theme::good : theme::bad, 40);
    std::string winner, total = "0";
    if (match_) {
        winner = seatName(match_->matchWinner);
        // scoreRound sets the round's and the match's winner together at the end, so this total
        // belongs to the seat named as winner.
        if (match_->roundWinner >= 0)
            total = std::to_string(match_->scores[static_cast<std::size_t>(match_->roundWinner)]);
    }
    const int target = match_ ? match_->target : genpai::targetScore(decks_);
    drawTextCentered(r, text, gen::fill3("ui.genpai.result.detail", winner, std::to_string(target), total), W / 2,
                     panel.y + 84, theme::text, 22);
    if (match_) {
        std::string seats;
        for (int seat = 0; seat < 4; ++seat) {
            if (seat) seats += gen::separator();
            seats += seatName(seat) + " " + std::to_string(match_->scores[static_cast<std::size_t>(seat)]);
        }
        drawTextCentered(r, text, seats, W / 2, panel.y + 124, theme::highlight, 21);
    }
    const char* const kButtons[] = {"ui.genpai.action.again", "ui.genpai.action.change_decks", "ui.common.action.quit"};
    // The left edges and sizes of the buttons are the ones onResultTap tests, and their order is
    // the numbering resultChoice expects.
    const int xs[] = {W / 2 - 355, W / 2 - 110, W / 2 + 135};
    for (int k = 0; k < 3; ++k) {
        Button b = buttonOn(SDL_Rect{xs[k], H / 2 + 64, 220, 54}, lookupText(kButtons[k]));
        b.hovered = resultFocus_ == k;
        drawButton(r, text, b, 24);
    }
    if (!hold_)
        drawTextInRectFitted(r, text, resultKeys_.hint(), SDL_Rect{panel.x + 16, panel.y + panel.h - 48, panel.w - 32, 40},
                             theme::textDim, 20, 13);
}

}  // namespace ui
