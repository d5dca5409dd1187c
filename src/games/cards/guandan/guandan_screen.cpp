#include "games/cards/guandan/guandan_screen.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/app_services.h"
#include "games/cards/card_utils.h"
#include "games/cards/table_screen_checks.h"
#include "games/cards/table_style.h"
#include "services/i18n.h"

namespace ui {
namespace {

constexpr cards::TablePacing kGdPacing{.firstMoveMs = 420, .computerMs = 460, .afterPlayerMs = 320,
                                       .autoplayMs = 40, .messageMs = 1200, .pauseMs = 900};

}  // namespace

SDL_Rect GuandanLayout::rulesButton() const { return SDL_Rect{14, 8, std::max(110, static_cast<int>(bh * 3.6f)), bh}; }

SDL_Rect GuandanLayout::playButton() const {
    return SDL_Rect{w - side - 14, tableH + 108, side, std::clamp(bh, 40, 64)};
}

SDL_Rect GuandanLayout::passButton() const {
    SDL_Rect r = playButton();
    r.y += r.h + 8;
    return r;
}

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
    : CardTableScreen(context),
      clock_(contextTicks(context)),
      driver_("guandan", clock_, driverRules()),
      // A fixed seed replays its deals; 0 asks for a fresh one.
      rng_(contextSeed(context)) {
    autoplay_ = cards::switchPresent("OV_GD_AUTOPLAY");
    hold_ = cards::switchPresent("OV_GD_HOLD");
    driver_.autoRun.on = autoplay_;
    buildKeys();
}

std::unique_ptr<MiniGameScreen> makeGuandanScreen(const MiniGameContext& context) {
    return std::make_unique<GuandanScreen>(context);
}

TurnDriver<GuandanScreen::Move>::Rules GuandanScreen::driverRules() {
    TurnDriver<Move>::Rules rules;
    rules.seatToMove = [this] {
        if (!state_ || state_->over || resultShown_ || rulesOpen_) return -1;
        return state_->turn;
    };
    rules.computerMove = [this](int seat) {
        Move cards;
        if (!guandan::aiChoosePlay(*state_, seat, &cards)) cards.clear();
        return cards;
    };
    // A refused play falls back to a pass while a play stands, else to the
    // seat's lowest single.
    rules.fallbackMove = [this](int seat) { return guandan::fallbackPlay(*state_, seat); };
    rules.apply = [this](int seat, const Move& cards) { return applyMove(seat, cards); };
    rules.over = [this] { return !state_ || state_->over; };
    return rules;
}

bool GuandanScreen::init(std::string* error) {
    if (!cards::drawingReady(context_, error) || !cardTableReady(error)) return false;
    startHand();
    return true;
}

void GuandanScreen::startHand() {
    rng_ = cards::lcgNext(rng_);
    // Every hand stands alone: the score shows the hand just finished.
    score_ = guandan::Score{};
    state_ = guandan::newGame(score_, rng_);
    resultShown_ = false;
    won_ = false;
    quitRequested_ = false;
    rulesOpen_ = false;
    message_.clear();
    messageUntil_ = 0;
    selection_.clear();
    cursor_ = 0;
    lastPasser_ = -1;
    resultFocus_ = 0;
    driver_.schedule(kGdPacing.firstMoveMs);
    computeLayout(context_.width, context_.height);
    applyWarm();
}

void GuandanScreen::computeLayout(int w, int h) {
    layout_ = guandanLayout(w, h);
    lastWidth_ = w;
    lastHeight_ = h;
}

bool GuandanScreen::playerToMove() const {
    return state_ && !state_->over && !resultShown_ && state_->turn == 0;
}

void GuandanScreen::setStatus(const std::string& text, std::uint32_t ms) {
    message_ = text;
    messageUntil_ = clock_.after(ms);
}

// One move of a seat, with what the table shows of it: "" when the game took it.
std::string GuandanScreen::applyMove(int seat, const Move& cards) {
    if (!state_ || state_->over || seat != state_->turn) return "turn";
    if (cards.empty()) {
        // Leading, a seat must play.
        if (!guandan::currentCombo(*state_)) return "lead";
        const bool closed = guandan::pass(*state_, seat);
        lastPasser_ = closed ? -1 : seat;
        if (closed && !quiet_) setStatus(lookupText("ui.bigtwo.status.new_lead"), kGdPacing.pauseMs);
    } else {
        if (!guandan::playCards(*state_, seat, cards)) return "cards";
        lastPasser_ = -1;
        if (!quiet_) {
            playSound(context_, "cardClick");
            if (state_->over) finishHand();
        }
    }
    if (seat == 0) selection_.clear();
    return "";
}

void GuandanScreen::paceAi() {
    if (resultShown_ || rulesOpen_ || !state_ || !driver_.due()) return;
    if (driver_.turn()) driver_.schedule(autoplay_ ? kGdPacing.autoplayMs : kGdPacing.computerMs);
}

void GuandanScreen::applyWarm() {
    const std::optional<int> warm = envInt("OV_GD_WARM");
    if (!warm) return;
    quiet_ = true;
    for (int i = 0; i < *warm && state_ && !state_->over; ++i) driver_.play(state_->turn);
    quiet_ = false;
    if (state_ && state_->over) finishHand();
    driver_.schedule(kGdPacing.firstMoveMs);
}

void GuandanScreen::finishHand() {
    resultShown_ = true;
    const int team = state_ && state_->winner >= 0 ? guandan::teamOf(state_->winner) : 1;
    won_ = team == 0;
    resultFocus_ = 0;
    playSound(context_, won_ ? "winSoft" : "loseSoft");
    if (state_) guandan::recordResult(score_, *state_);
    message_.clear();
    selection_.clear();
}

void GuandanScreen::playSelected() {
    if (rulesOpen_ || !playerToMove()) return;
    if (selection_.empty()) {
        setStatus(lookupText("ui.bigtwo.tip.select_first"), kGdPacing.messageMs);
        return;
    }
    const guandan::Combo combo = guandan::classifyCombo(selection_);
    if (combo.type == guandan::kNone) {
        setStatus(lookupText("ui.bigtwo.error.wrong_type"), kGdPacing.messageMs);
        return;
    }
    if (!guandan::comboBeats(combo, guandan::currentCombo(*state_))) {
        setStatus(lookupText("ui.bigtwo.error.cannot_beat"), kGdPacing.messageMs);
        return;
    }
    if (!applyMove(0, selection_).empty()) {
        setStatus(lookupText("ui.bigtwo.error.wrong_type"), kGdPacing.messageMs);
        return;
    }
    cursor_ = 0;
    if (!state_->over) driver_.schedule(kGdPacing.afterPlayerMs);
}

void GuandanScreen::passTurn() {
    if (rulesOpen_ || !playerToMove()) return;
    if (!guandan::currentCombo(*state_)) {
        setStatus(lookupText("ui.bigtwo.tip.you_lead"), kGdPacing.messageMs);
        return;
    }
    applyMove(0, {});
    playSound(context_, "click");
}

void GuandanScreen::toggleCard(int index) {
    if (rulesOpen_ || !playerToMove()) return;
    const std::vector<int>& hand = state_->hands[0];
    if (index < 0 || index >= static_cast<int>(hand.size())) return;
    const int id = hand[static_cast<std::size_t>(index)];
    const auto at = std::find(selection_.begin(), selection_.end(), id);
    if (at != selection_.end())
        selection_.erase(at);
    else
        selection_.push_back(id);
    playSound(context_, "click");
}

void GuandanScreen::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    paceAi();
}

std::string GuandanScreen::debugState() const {
    if (resultShown_) return lookupText(won_ ? "ui.bigtwo.result.congrats" : "ui.bigtwo.status.round_end");
    return lookupText("ui.doudizhu.status.playing");
}

void GuandanScreen::buildKeys() {
    namespace act = cards::actions;
    auto mine = [this] { return playerToMove() && !state_->hands[0].empty(); };
    auto handSize = [this] { return state_ ? static_cast<int>(state_->hands[0].size()) : 0; };
    playKeys_.on(input::Tap, act::kChooseCards, [this](const input::Event& e) { onTap(e); }, mine)
        .on(input::Tap, "", [this](const input::Event& e) { onTap(e); });
    playKeys_.on(
        KeyInput(input::Move, MoveAxis::Horizontal), act::kChooseCards,
        [this, handSize](const input::Event& e) { cards::moveHandCursor(e, handSize(), cursor_, {}); }, mine);
    playKeys_.on(
        KeyInput(input::Move, MoveAxis::Vertical), act::kPickCard,
        [this, handSize] { toggleCard(std::clamp(cursor_, 0, handSize() - 1)); }, mine);
    playKeys_.on(input::Confirm, act::kPlay, [this] { playSelected(); }, [this] { return playerToMove(); })
        .on(input::Enter, "ui.bigtwo.action.pass", [this] { passTurn(); },
            [this] { return playerToMove() && guandan::currentCombo(*state_); })
        .orRefuse([this] { passTurn(); }, [this] { return playerToMove(); });  // leading: says so
    cards::addTableExits(
        playKeys_, [this] { rulesOpen_ = true; }, {}, {}, [this] { quitRequested_ = true; });
    resultKeys_ = kitResultKeys({[this] { startHand(); }, 44});
}

const KeyTable* GuandanScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (resultShown_) return hold_ ? &heldKeys_ : &resultKeys_;
    return &playKeys_;
}

void GuandanScreen::onEvent(const input::Event& e) {
    if (const KeyTable* keys = keyTable()) keys->dispatch(e);
}

void GuandanScreen::onTap(const input::Event& e) {
    const int handSize = state_ ? static_cast<int>(state_->hands[0].size()) : 0;
    if (rectContains(layout_.rulesButton(), e.x, e.y)) {
        rulesOpen_ = true;
    } else if (onExitButton(context_.width, e.x, e.y)) {
        quitRequested_ = true;
    } else if (rectContains(layout_.playButton(), e.x, e.y)) {
        playSelected();
    } else if (rectContains(layout_.passButton(), e.x, e.y)) {
        passTurn();
    } else if (state_) {
        const SDL_Rect area = layout_.handArea();
        if (e.x < area.x || e.x > area.x + area.w || e.y < area.y || e.y > area.y + area.h) return;
        // The last card is drawn on top.
        for (int i = handSize - 1; i >= 0; --i) {
            const int x = layout_.cardX(i, handSize);
            if (e.x >= x && e.x <= x + layout_.cw) {
                cursor_ = i;
                toggleCard(i);
                return;
            }
        }
    }
}

}  // namespace ui
