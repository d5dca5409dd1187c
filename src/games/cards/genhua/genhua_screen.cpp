/*
 * Shows one hand of the card game and turns input and clock ticks into moves on game_, the state
 * that moves, hints and drawing share. startGame replaces that state. Then pace lets the driver
 * move the computer seats through the callbacks of driverRules, which end in computerPlays, while
 * humanPlay and humanPass move seat 0 and set the delay before the next computer move. A move that
 * empties a hand leads to finishGame, whose resultShown_ halts the pacing until a new game. Sizes
 * live in metrics_, which layout derives from the player's hand.
 */
#include "games/cards/genhua/genhua_screen.h"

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

GenHuaMetrics genHuaLayout(int w, int h, int handSize) {
    GenHuaMetrics m;
    const int n = std::max(1, handSize);
    // More than 14 cards go on two rows, and perRow rounds up so that the first row takes the odd
    // card: 27 cards give (27 + 1) / 2 = 14, then 13.
    m.rows = n > 14 ? 2 : 1;
    m.perRow = (n + m.rows - 1) / m.rows;
    // The width left after gaps of 4 and the height of one row each yield a card width, 0.72 being
    // width over height. The smaller one wins, held within 20 to 74; a width of 74 gives a height
    // of 102.
    const int byWidth = (gen::handWidth(w) - 4 * m.perRow - 4) / m.perRow;
    const int byHeight = std::max(24, gen::trunc(static_cast<float>((gen::handHeight(h) - 12) / m.rows) * 0.72f));
    m.cardW = std::clamp(std::min(byHeight, byWidth), 20, 74);
    m.cardH = std::max(16, gen::trunc(static_cast<float>(m.cardW) / 0.72f));
    m.tableCardW = gen::trunc(static_cast<float>(m.cardW) * 1.05f);
    m.tableCardH = gen::trunc(static_cast<float>(m.cardH) * 1.05f);
    m.gap = 4;
    // Buttons and their font shrink with the cards down to a floor: at card width 74 they are 29
    // high with font 18, at width 20 the floors 20 and 12 apply.
    m.buttonH = std::max(20, gen::trunc(static_cast<float>(m.cardW) * 0.39f + 0.5f));
    m.buttonFont = std::max(12, gen::trunc(static_cast<float>(m.cardW) * 0.24f + 0.5f));
    return m;
}

GenHuaScreen::GenHuaScreen(const MiniGameContext& context)
    : GenTableScreen(context, "genhua", driverRules(), cards::switchPresent("OV_GH_AUTOPLAY"), cards::switchPresent("OV_GH_HOLD")),
      rng_(contextSeed(context)) {
    buildKeys();
    // The callback reads decks_ when it runs, so it repeats the latest choice; warmUp is false, so
    // a repeated game starts without computer moves for seat 0.
    resultKeys_ = kitResultKeys({[this] { startGame(decks_, false); }, 44, nullptr, {}, {}});
}

// Matches the refusal in genhua::pass: on a free lead there is nothing to pass on.
bool GenHuaScreen::secondActionOpen() const { return humanTurn() && game_->follow >= 0; }

std::unique_ptr<MiniGameScreen> makeGenHuaScreen(const MiniGameContext& context) {
    return std::make_unique<GenHuaScreen>(context);
}

// Ties the driver to this game. A move is a raw card id, or -1 for a pass. The callbacks capture
// this and read the members on each call, so a game swapped in by startGame needs no new rules.
TurnDriver<int>::Rules GenHuaScreen::driverRules() {
    TurnDriver<int>::Rules rules;
    rules.seatToMove = [this] {
        // Gives -1 while a page or the result is open or no game is running, so that no seat moves
        // behind them.
        if (resultShown_ || rulesOpen_ || chooserOpen_ || !game_ || game_->over) return -1;
        return game_->turn;
    };
    rules.computerMove = [this](int seat) { return genhua::aiChooseCard(*game_, seat); };
    rules.apply = [this](int seat, const int& card) -> std::string {
        // When computerPlays returns true the state has already changed. The text is empty on
        // success and otherwise tells a refused pass from a refused card.
        if (computerPlays(seat, card)) return "";
        return card < 0 ? "pass refused" : "card refused";
    };
    // A refused card becomes a pass; on a free lead, where no pass is
    // allowed, the lowest card that may lead.
    rules.fallbackMove = [this](int seat) {
        if (game_->follow >= 0) return -1;
        const std::vector<int> legal = genhua::legalCards(*game_, seat);
        return legal.empty() ? -1 : legal.front();
    };
    rules.over = [this] { return !game_ || game_->over; };
    return rules;
}

const DeckChooserLook& GenHuaScreen::chooserLook() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const DeckChooserLook look{"ui.genhua.choose.decks",
                                      -84,
                                      -258,
                                      18,
                                      240,
                                      24,
                                      {{"ui.genhua.label.deck1", "ui.genhua.label.deck1_sub"},
                                       {"ui.genhua.label.deck2", "ui.genhua.label.deck2_sub"}},
                                      "ui.genhua.action.confirm"};
    return look;
}

void GenHuaScreen::layout() {
    // Before the first deal the sizes are made for 13 cards, a quarter of the 52 dealt from one
    // deck; an emptied hand counts as one card.
    const int n = game_ ? std::max(1, static_cast<int>(game_->hands[0].size())) : 13;
    metrics_ = genHuaLayout(context_.width, context_.height, n);
}

void GenHuaScreen::startGame(int decks, bool warmUp) {
    decks_ = decks >= 2 ? 2 : 1;
    // The seed lies in 0 to 0x7ffffffe. newGame takes 0 as 1, so those two seeds deal the same
    // hand.
    const std::uint32_t seed = static_cast<std::uint32_t>(rng_()) % 0x7fffffffu;
    game_ = genhua::newGame(decks_, seed);
    // Cleared along with the old state, since pace and seatToMove both stand still while it is
    // set.
    resultShown_ = false;
    selected_ = -1;
    openTable();
    if (!warmUp || !playWarmUp("OV_GH_WARM", [this] { return !game_->over; }, [this] { return silentMove(); }))
        return;
    selected_ = -1;
    restartPacing();
    // A warm-up that ends the game still reports it.
    if (game_->over) finishGame();
}

bool GenHuaScreen::silentMove() {
    const int seat = game_->turn;
    const auto move = [&](int card) {
        return card < 0 ? genhua::pass(*game_, seat).ok : genhua::playCard(*game_, seat, card).ok;
    };
    // A refused move leaves the state as it was, so a second one can be tried on it. If that is
    // refused too, false ends the warm-up, which would otherwise repeat the same move.
    if (move(genhua::aiChooseCard(*game_, seat))) return true;
    const std::vector<int> legal = genhua::legalCards(*game_, seat);
    const int fallback = game_->follow >= 0 || legal.empty() ? -1 : legal.front();
    const bool ok = move(fallback);
    turnLog("[genhua] seat " + std::to_string(seat) + ": warm-up move refused, " +
            (ok ? "fell back" : "the fallback was refused too, warm-up ends"));
    return ok;
}

void GenHuaScreen::pace() {
    if (resultShown_ || rulesOpen_ || chooserOpen_ || !game_ || !driver_.due()) return;
    // Seat 0 waits for input. Nothing is scheduled here; humanPlay and humanPass set the delay
    // once the player has moved.
    if (game_->turn == 0 && !autoplay_) return;
    aiStep();
    // Scheduled after the move, so the delay separates this move from the next one.
    driver_.schedule(gen::kPacing.computerDelay(autoplay_));
}

// Takes the seat from the state and leaves the choice of move to the driver. Whether a move is due
// is tested in pace, not here.
void GenHuaScreen::aiStep() {
    if (!game_ || game_->over) return;
    driver_.play(game_->turn);
}

// Reached through the driver's apply callback, for seat 0 as well under autoplay. A refusal
// returns before any sound or status, so it shows nothing and leaves the state fit for the
// fallback move.
bool GenHuaScreen::computerPlays(int seat, int card) {
    if (card < 0) {
        const genhua::PassResult r = genhua::pass(*game_, seat);
        if (!r.ok) return false;
        // A pass is silent here and sets a status only when it is the third in a row and clears
        // the table.
        if (r.cleared) setStatus(gen::fill3(seatTemplateKey("ui.genhua.state.reset", r.leader == 0), seatName(r.leader)), gen::kPacing.messageMs);
    } else {
        const genhua::PlayResult r = genhua::playCard(*game_, seat, card);
        if (!r.ok) return false;
        playSound(context_, "cardClick");
        if (r.bigJokerLead) setStatus(lookupText("ui.genhua.state.joker_lead"), gen::kPacing.messageMs);
    }
    if (seat == 0) {
        // The computer played for the player: the old selection is gone.
        selected_ = -1;
        cursor_ = 0;
        layout();
    }
    if (game_->over) finishGame();
    return true;
}

// Needs no test of resultShown_, because over is already true whenever finishGame is called.
bool GenHuaScreen::humanTurn() const { return game_ && !rulesOpen_ && !game_->over && game_->turn == 0; }

void GenHuaScreen::humanPlay() {
    if (!humanTurn()) return;
    const std::vector<int>& hand = game_->hands[0];
    // selected_ is a position in the hand, not a card id, so it is checked against the present
    // hand size before use.
    if (selected_ < 0 || selected_ >= static_cast<int>(hand.size())) {
        setStatus(lookupText("ui.genhua.tip.select"), gen::kPacing.messageMs);
        return;
    }
    const int card = hand[static_cast<std::size_t>(selected_)];
    const genhua::PlayResult r =
        genhua::isLegal(*game_, 0, card) ? genhua::playCard(*game_, 0, card) : genhua::PlayResult{};
    // A refused card stays selected, so its frame still shows which one did not fit.
    if (!r.ok) {
        setStatus(lookupText("ui.genhua.tip.not_follow"), gen::kPacing.messageMs);
        return;
    }
    playSound(context_, "cardClick");
    // Erasing a card shifts the later ones down, so the old index would now point at a different
    // card.
    selected_ = -1;
    cursor_ = 0;
    if (r.bigJokerLead) setStatus(lookupText("ui.genhua.state.joker_lead"), gen::kPacing.messageMs);
    // A smaller hand can change the sizes: 15 cards need two rows, 14 fit in one.
    layout();
    // After a big joker the turn is still with seat 0. The delay is set all the same, and without
    // autoplay pace goes on waiting for the player.
    if (game_->over)
        finishGame();
    else
        driver_.schedule(gen::kPacing.afterPlayerMs);
}

void GenHuaScreen::humanPass() {
    if (!humanTurn()) return;
    // Tested ahead of genhua::pass, which would refuse as well but give no reason to show the
    // player.
    if (game_->follow < 0) {
        setStatus(lookupText("ui.genhua.tip.must_lead"), gen::kPacing.messageMs);
        return;
    }
    const genhua::PassResult r = genhua::pass(*game_, 0);
    if (!r.ok) return;
    // A pass leaves the hand as it was, so layout need not run and cursor_ can stay where it is.
    selected_ = -1;
    if (r.cleared) setStatus(gen::fill3(seatTemplateKey("ui.genhua.state.reset", r.leader == 0), seatName(r.leader)), gen::kPacing.messageMs);
    playSound(context_, "click");
    driver_.schedule(gen::kPacing.afterPassMs);
}

// Choosing the selected card again clears the selection. Whether the card can follow is not tested
// here; humanPlay refuses it later with a message.
void GenHuaScreen::selectCard(int index) {
    if (!game_ || game_->over || game_->turn != 0) return;
    if (index < 0 || index >= static_cast<int>(game_->hands[0].size())) return;
    cursor_ = index;
    selected_ = selected_ == index ? -1 : index;
    playSound(context_, "click");
}

void GenHuaScreen::finishGame() {
    resultShown_ = true;
    won_ = game_ && game_->winner == 0;
    resultFocus_ = 0;
    playSound(context_, won_ ? "winSoft" : "loseSoft");
}

// Seat numbers rise in turn order: the player, right, across, left. Other numbers, such as a
// winner of -1, give an empty string.
std::string GenHuaScreen::seatName(int seat) {
    static const char* const kKeys[] = {"ui.genhua.label.me", "ui.genhua.label.right", "ui.genhua.label.opponent",
                                        "ui.genhua.label.left"};
    return seat >= 0 && seat < 4 ? lookupText(kKeys[seat]) : std::string();
}

std::string GenHuaScreen::debugState() const {
    if (chooserOpen_) return "choose decks";
    // Tested before game_, because a finished game stays in place behind the result and would
    // otherwise read as still playing.
    if (resultShown_) return won_ ? "win" : "lose";
    if (game_) return "playing seat " + std::to_string(game_->turn);
    return "";
}

std::string GenHuaScreen::hintText() const {
    if (!game_) return "";
    const int follow = game_->follow;
    // A follow of 53 remains when a big joker was the winner's last card; during play a big joker
    // sets follow to -1.
    if (follow < 0 || follow == genhua::kBigJoker) return lookupText("ui.genhua.hint.free");
    if (follow == genhua::kSmallJoker) return lookupText("ui.genhua.hint.need_big");
    std::string names;
    for (const genhua::SuitRank& t : genhua::followTargets(follow)) {
        if (t.suit < 0 || t.rank < 0) continue;
        if (!names.empty()) names += "  /  ";
        // Turns suit and rank back into an id: the two of suit 3 is 3 * 13 + 15 - 3 = 51.
        names += genhua::cardName(t.suit * 13 + t.rank - 3);
    }
    return gen::fill3("ui.genhua.hint.follow", names);
}

// Relies on metrics_ fitting the present hand, since rows and perRow come from there while the
// card count comes from the game.
SDL_Rect GenHuaScreen::handCardRect(int index) const {
    const int n = game_ ? static_cast<int>(game_->hands[0].size()) : 0;
    const int perRow = std::max(1, metrics_.perRow);
    const int row = index / perRow, col = index % perRow;
    // The last row can be shorter and is centred by itself: 27 cards at 14 a row leave min(27 -
    // 14, 14) = 13 for it.
    const int inRow = std::min(n - perRow * row, perRow);
    const int step = metrics_.cardW + metrics_.gap;
    // inRow * step counts a gap after the last card, which the added gap gives back. The 18 and
    // the 8 leave 4 pixels free inside the frame that drawHand strokes at x = 14.
    const int x = 18 + col * step + (gen::handWidth(context_.width) + metrics_.gap - 8 - inRow * step) / 2;
    // The max with 0 pins rows that are too tall to the top of the hand area instead of lifting
    // them above it.
    const int y = gen::handTop(context_.height) + row * (metrics_.cardH + 4) +
                  std::max(0, (gen::handHeight(context_.height) - (metrics_.cardH + 4) * metrics_.rows + 4) / 2);
    return SDL_Rect{x, y, metrics_.cardW, metrics_.cardH};
}

// --- Input -------------------------------------------------------------------

// --- Drawing -----------------------------------------------------------------

void GenHuaScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    // Comes before any drawing, because card, back and button sizes are read from metrics_.
    if (sizeChanged(width, height)) layout();
    // The backdrop fills the render size; the dim over it, the canvas.
    drawTableUnderChooser(r, context_.width, context_.height, [&] {
        fillRect(r, 0, 0, width, height, cards::kTableBackground);
        drawTitle(r, text);
        drawTable(r, text);
        drawHand(r, text);
        drawButtons(r, text);
    });
    // The pages are drawn after the table so that they lie over it, the result last and on top.
    if (chooserOpen_) drawDeckChooser(r, text);
    if (rulesOpen_)
        drawRulesPage(r, text, context_.width, context_.height, "ui.genhua.action.rules",
                      {"ui.genhua.rule.setup", "ui.genhua.rule.first", "ui.genhua.rule.suit", "ui.genhua.rule.rank",
                       "ui.genhua.rule.joker", "ui.genhua.rule.pass", "ui.genhua.rule.win"});
    if (resultShown_) drawResult(r, text);
}

void GenHuaScreen::drawTitle(SDL_Renderer* r, TextCache& text) {
    std::string sub = lookupText("ui.genhua.sub");
    // startGame sets decks_ to 1 or 2; without a positive count the deck label is left out.
    if (decks_ > 0)
        sub += gen::separator() + lookupText(decks_ == 2 ? "ui.genhua.label.deck2" : "ui.genhua.label.deck1");
    drawTitleBar(r, text, context_.width, gameName("genhua"), sub);
}

// This file's helpers; named because sources compile in unity batches.
namespace ghtable {

// The computer seats' card backs: their size and the step down a side column.
struct BackMetrics {
    int w, h, step;
};
// With the default table card of 67 x 93 this gives backs of 37 x 52 and a step of 34, so each
// back in a side column covers the last third of the one before.
BackMetrics backMetrics(const GenHuaMetrics& m) {
    const int w = std::max(20, gen::trunc(static_cast<float>(m.tableCardW) * 0.56f));
    const int h = std::max(26, gen::trunc(static_cast<float>(m.tableCardH) * 0.56f));
    return {w, h, 2 * h / 3};
}

}  // namespace ghtable

// Meant for seats 1 to 3: the seat indexes hands unchecked, and a seat other than 1 or 2 is placed
// in the left column.
SDL_Rect GenHuaScreen::seatBacksRect(int seat) const {
    const int tableW = context_.width - 28;
    const int cx = tableW / 2 + 14;
    const ghtable::BackMetrics b = ghtable::backMetrics(metrics_);
    const int count = game_ ? static_cast<int>(game_->hands[static_cast<std::size_t>(seat)].size()) : 0;
    const int shown = std::min(count, 5);
    if (shown == 0) return SDL_Rect{0, 0, 0, 0};
    if (seat == 2) {
        // Five backs of width 37 take 5 * 37 + 3 * 4 = 197 pixels, as there is one gap fewer than
        // backs.
        const int rowW = shown * b.w + 3 * (shown - 1);
        return SDL_Rect{cx - rowW / 2, 124, rowW, b.h};
    }
    const int x = seat == 1 ? tableW - b.w - 10 : 38;
    // The last back shows in full and the others by one step: five give 4 * 34 + 52 = 188.
    return SDL_Rect{x, 200, b.w, (shown - 1) * b.step + b.h};
}

SDL_Point GenHuaScreen::passMarkerAt(int seat) const {
    const int tableW = context_.width - 28, tableH = gen::tableHeight(context_.height);
    const int cx = tableW / 2 + 14;
    const ghtable::BackMetrics b = ghtable::backMetrics(metrics_);
    switch (seat) {
        // Under the row across, not over its backs, where it could not be read.
        case 2: return SDL_Point{cx, 124 + b.h + 4};
        case 1: return SDL_Point{tableW - b.w - 54, tableH / 2 + 96};
        case 3: return SDL_Point{b.w + 82, tableH / 2 + 96};
        default: return SDL_Point{cx, tableH + 52};
    }
}

void GenHuaScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const int w = context_.width;
    const int tableW = w - 28, tableH = gen::tableHeight(context_.height);
    const int cx = tableW / 2 + 14;
    fillRect(r, 14, 96, tableW, tableH, cards::palette::kTableFill);
    strokeRect(r, 14, 96, tableW, tableH, theme::border);
    const ghtable::BackMetrics b = ghtable::backMetrics(metrics_);
    for (int seat : {2, 3, 1}) {
        const int count = game_ ? static_cast<int>(game_->hands[static_cast<std::size_t>(seat)].size()) : 0;
        const std::string label = seatName(seat) + "  " + gen::fill3("ui.genhua.label.remain", std::to_string(count));
        if (seat == 2)
            drawTextCentered(r, text, label, cx, 100, theme::accent, 19);
        else if (seat == 1)
            drawTextRight(r, text, label, tableW - 10, 170, theme::accent, 19);
        else
            text.drawText(label, 38, 170, theme::accent, 19);
        const SDL_Rect backs = seatBacksRect(seat);
        // The cap of 5 has to match the one in seatBacksRect, or backs would run past the rect;
        // the label above carries the real count.
        for (int i = 0; i < std::min(count, 5); ++i) {
            if (seat == 2)
                cards::drawCardBack(r, text, backs.x + i * (b.w + 3), backs.y, b.w, b.h);
            else
                cards::drawCardBack(r, text, backs.x, backs.y + i * b.step, b.w, b.h);
        }
    }
    if (game_) {
        // Also the case after a big joker, which is therefore not drawn: the free-lead text takes
        // the place of card, hint and pass marker.
        if (game_->follow < 0) {
            drawTextCentered(r, text, lookupText("ui.genhua.hint.free"), cx, 96 + gen::trunc(0.48f * tableH),
                             theme::highlight, 24);
        } else {
            const int cardY = 96 + gen::trunc(0.42f * static_cast<float>(tableH));
            // follow is normalised, so a card of the second deck is drawn by its first-deck id.
            drawGenCard(r, text, game_->follow, cx - metrics_.tableCardW / 2, cardY, metrics_.tableCardW,
                        metrics_.tableCardH, 255);
            if (game_->tableSeat >= 0)
                drawTextCentered(r, text, seatName(game_->tableSeat) + "  " + lookupText("ui.genhua.action.play"), cx,
                                 cardY - 28, theme::textDim, 19);
            drawTextCentered(r, text, hintText(), cx, cardY + metrics_.tableCardH + 8, theme::highlight, 21);
            // The pass marker stays at the latest passer until a card or a clear.
            expireMessage(clock_.now());
            if (const int passer = shownPassMarker(); passer >= 0) {
                const SDL_Point at = passMarkerAt(passer);
                drawTextCentered(r, text, lookupText("ui.genhua.state.pass"), at.x, at.y, theme::textDim, 20);
            }
        }
    }
    // Repeated because the call above runs only when there is a card to follow; on a free lead an
    // old message would otherwise stay.
    expireMessage(clock_.now());
    if (!message_.empty()) drawTextCentered(r, text, message_, cx, tableH + 66, theme::good, 20);
}

// Reads message_, so expireMessage should run first; an outdated status would still hide the
// player's marker. The two texts are only 14 pixels apart, at tableH + 52 and tableH + 66.
int GenHuaScreen::shownPassMarker() const {
    if (!game_ || game_->follow < 0) return -1;
    if (game_->lastPasser == 0 && !message_.empty()) return -1;
    return game_->lastPasser;
}

void GenHuaScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const int w = context_.width, h = context_.height;
    strokeRect(r, 14, gen::handTop(h), gen::handWidth(w), gen::handHeight(h), cards::kHandAreaFrame);
    if (!game_ || game_->hands[0].empty()) return;
    const std::vector<int>& hand = game_->hands[0];
    // The cursor frame shows on the player's turn only, while a selected card keeps its own frame
    // during the other seats' moves.
    const bool cursorShown = !game_->over && game_->turn == 0;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        SDL_Rect c = handCardRect(i);
        const bool chosen = i == selected_;
        // Only this copy is raised; handCardRect goes on reporting the resting place.
        if (chosen) c.y -= 10;
        drawGenCard(r, text, hand[static_cast<std::size_t>(i)], c.x, c.y, c.w, c.h, chosen ? 255 : 215);
        if (chosen)
            strokeRect(r, c.x - 3, c.y - 3, c.w + 6, c.h + 6, theme::info);
        else if (cursorShown && i == cursor_)
            strokeRect(r, c.x - 2, c.y - 2, c.w + 4, c.h + 4, theme::textDim);
    }
}

void GenHuaScreen::drawButtons(SDL_Renderer* r, TextCache& text) {
    drawButton(r, text, buttonOn(rulesButtonRect(), lookupText("ui.genhua.action.rules")), metrics_.buttonFont);
    // Unlike humanTurn this ignores rulesOpen_, so the buttons do not grey out behind the rules
    // page.
    const bool myTurn = game_ && !game_->over && game_->turn == 0;
    Button play = buttonOn(playButtonRect(), lookupText("ui.genhua.action.play"));
    play.disabled = !myTurn;
    // Used here to mark that a card is selected and can be tried, not that the pointer is over the
    // button.
    play.hovered = myTurn && selected_ >= 0;
    drawButton(r, text, play, metrics_.buttonFont);
    Button pass = buttonOn(passButtonRect(), lookupText("ui.genhua.action.pass"));
    // game_ is read only when myTurn is true, which already proves that a game exists.
    pass.disabled = !myTurn || game_->follow < 0;
    drawButton(r, text, pass, metrics_.buttonFont);
    drawPlayKeys(r, text);
}

void GenHuaScreen::drawResult(SDL_Renderer* r, TextCache& text) {
    const int w = context_.width, h = context_.height;
    fillRect(r, 0, 0, w, h, cards::kResultDim);
    fillRect(r, w / 2 - 330, h / 2 - 170, 660, 336, cards::kResultPanelFill);
    strokeRect(r, w / 2 - 330, h / 2 - 170, 660, 336, theme::border);
    drawTextCentered(r, text, lookupText(won_ ? "ui.genhua.result.win" : "ui.genhua.result.lose"), w / 2, h / 2 - 146,
                     won_ ? theme::good : theme::bad, 40);
    if (game_) {
        // Keeps the hand index below valid if no winner is set; the seat after winner 3 wraps to
        // (3 + 1) % 4 = 0.
        const int winner = std::max(0, game_->winner);
        const std::string detail =
            gen::fill3(seatTemplateKey("ui.genhua.result.detail", game_->winner == 0), seatName(game_->winner),
                       std::to_string(game_->hands[0].size()),
                       std::to_string(game_->hands[static_cast<std::size_t>((winner + 1) % 4)].size()));
        drawTextInRectFitted(r, text, detail, SDL_Rect{w / 2 - 318, h / 2 - 87, 636, 30}, theme::text, 22, 14);
    }
    cards::drawResultButtons(r, text, w / 2, h / 2 + 44, lookupText("ui.common.action.again"), resultFocus_);
    // With hold_ set the panel takes no input, so the key hints are left out.
    if (!hold_)
        drawTextInRectFitted(r, text, resultKeys_.hint(), SDL_Rect{w / 2 - 314, h / 2 + 118, 628, 40}, theme::textDim, 20,
                             13);
}

}  // namespace ui
