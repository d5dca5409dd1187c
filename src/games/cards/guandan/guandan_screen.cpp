/*
 * Joins the guandan engine to the shared shedding table and works out where its cards and buttons
 * go. The base class runs the play and calls the overrides here, which pass game_ and score_ on to
 * the engine's free functions. newMatchRecord steps rng_ and dealHand deals from it, so a new deal
 * needs them in that order. relayout turns the canvas size into the GuandanLayout from which
 * button and card positions are read. Most rule overrides dereference game_, so they need a dealt
 * hand.
 */
#include "games/cards/guandan/guandan_screen.h"

#include <algorithm>
#include <memory>

#include "games/cards/card_utils.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

SDL_Rect GuandanLayout::rulesButton() const { return SDL_Rect{14, 8, std::max(110, static_cast<int>(bh * 3.6f)), bh}; }

// At 1280 x 720 this is x 1087, y 525, 179 wide; bh is 34 there, so the clamp raises the height to
// 40.
SDL_Rect GuandanLayout::playButton() const {
    return SDL_Rect{w - side - 14, tableH + 108, side, std::clamp(bh, 40, 64)};
}

SDL_Rect GuandanLayout::passButton() const {
    SDL_Rect r = playButton();
    r.y += r.h + 8;
    return r;
}

// Centres the row of n cards in the hand area. With 27 cards at 1280 x 720 the row is 36 * 26 + 88
// = 1024 wide in 1065, so card 0 starts at x 34.
int GuandanLayout::cardX(int i, int n) const { return 14 + (handW - step * (n - 1) - cw) / 2 + i * step; }

GuandanLayout guandanLayout(int w, int h) {
    GuandanLayout l;
    l.w = w;
    l.h = h;
    l.tableH = std::max(150, static_cast<int>(h * 0.58f));
    l.side = std::clamp(static_cast<int>(w * 0.14f), 128, 190);
    l.handTop = l.tableH + 102;
    l.handW = std::max(60, w - l.side - 36);
    l.handH = std::max(70, h - l.handTop - 6);
    // The space under the table sets the card height and 0.72 turns it into a width. At 720 high,
    // (195 - 16) * 0.72 gives 128, which the upper bound cuts to 88.
    l.cw = std::clamp(static_cast<int>((std::max(70, h - l.tableH - 108) - 16) * 0.72f), 24, 88);
    l.ch = std::max(16, static_cast<int>(l.cw / 0.72f));
    l.tcw = static_cast<int>(l.cw * 0.86f);
    l.tch = static_cast<int>(l.ch * 0.86f);
    // 27 cards fit the hand area.
    l.step = std::min(l.cw + 3, std::max(10, (l.handW - l.cw - 24) / 26));
    l.handY = l.tableH + 112;
    l.bh = std::max(20, static_cast<int>(l.cw * 0.39f + 0.5f));
    l.bfont = std::max(12, static_cast<int>(l.cw * 0.24f + 0.5f));
    return l;
}

GuandanScreen::GuandanScreen(const MiniGameContext& context)
    : SheddingScreenOf(context, "guandan", "OV_GD"),
      // A fixed seed replays its deals; 0 asks for a fresh one.
      rng_(contextSeed(context)) {
    buildGuandanKeys();
}

std::unique_ptr<MiniGameScreen> makeGuandanScreen(const MiniGameContext& context) {
    return std::make_unique<GuandanScreen>(context);
}

// Every hand stands alone, dealt from the next seed: the score shows the hand just finished.
void GuandanScreen::newMatchRecord() {
    // Step before the deal: dealHand uses rng_ as it stands, so without this the next hand would
    // repeat the last one.
    rng_ = cards::lcgNext(rng_);
    score_ = guandan::Score{};
}

void GuandanScreen::dealHand() { game_ = guandan::newGame(score_, rng_); }

bool GuandanScreen::computerChoice(int seat, int, std::vector<int>* out) const {
    return guandan::aiChoosePlay(*game_, seat, out);
}

int GuandanScreen::classifyType(const std::vector<int>& cards) const { return guandan::classifyCombo(cards).type; }

bool GuandanScreen::beatsTable(const std::vector<int>& cards) const {
    return guandan::comboBeats(guandan::classifyCombo(cards), guandan::currentCombo(*game_));
}

// A pass while a play stands, else the seat's lowest single.
std::vector<int> GuandanScreen::fallbackFor(int seat) const { return guandan::fallbackPlay(*game_, seat); }

void GuandanScreen::finishHand() {
    // Without a game or a winner the team falls back to 1, so the result shows as a loss for the
    // player's team 0.
    const int team = game_ && game_->winner >= 0 ? guandan::teamOf(game_->winner) : 1;
    showResult(team == 0);
    if (game_) guandan::recordResult(score_, *game_);
    message_.clear();
    selection_.clear();
}

std::vector<const char*> GuandanScreen::ruleKeys() const {
    return {"ui.guandan.rule.setup",       "ui.guandan.rule.level_rank",     "ui.guandan.rule.wild_heart2",
            "ui.guandan.rule.combo_types", "ui.guandan.rule.straight_order", "ui.guandan.rule.bomb_tiers",
            "ui.guandan.rule.round_end",   "ui.guandan.rule.win_condition"};
}

std::string GuandanScreen::resultTotals() const {
    if (!game_) return "";
    const auto left = [this](int seat) { return std::to_string(game_->hands[static_cast<std::size_t>(seat)].size()); };
    return fillPlaceholders(lookupText("ui.guandan.log.remaining_row"), left(0), left(2), left(1), left(3));
}

// A bomb on the table asks for a bigger one.
std::string GuandanScreen::defaultStatus() const {
    const guandan::Combo* current = guandan::currentCombo(*game_);
    if (current && guandan::bombPower(*current) > 0) return lookupText("ui.guandan.error.need_bigger_bomb");
    return SheddingScreenOf::defaultStatus();
}

void GuandanScreen::relayout() {
    table_ = guandanLayout(context_.width, context_.height);
    lastW_ = context_.width;
    lastH_ = context_.height;
}

// The result keys capture this and call startMatch, so the table must not outlive the screen.
void GuandanScreen::buildGuandanKeys() {
    playKeys_ = KeyTable{};
    PlayKeys keys = sheddingPlayKeys();
    keys.passWords = "ui.bigtwo.action.pass";
    addPlayKeys(playKeys_, keys);
    resultKeys_ = kitResultKeys({[this] { startMatch(); }, 44});
}

}  // namespace ui
