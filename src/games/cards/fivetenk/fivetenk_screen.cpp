#include "games/cards/fivetenk/fivetenk_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "app/card_layout.h"
#include "games/cards/card_screens.h"
#include "games/cards/card_utils.h"
#include "games/cards/fivetenk/fivetenk_ai.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// Helpers of this file; a named namespace because the game libraries are
// compiled in unity batches.
namespace fivetenk_flow {

constexpr std::uint32_t kMessageMs = 1600;
constexpr std::uint32_t kComputerDelayMs = 700;
constexpr std::uint32_t kAutoDelayMs = 220;
constexpr int kDefaultAutoSteps = 4000;
constexpr int kCompactBarH = 34;
constexpr int kCompactButtonH = 46;
constexpr int kCompactMinTableH = 96;
// Bar, band margins, gap and button row below the table: C + 106 units.
constexpr int kCompactRowsBesideCards = 106;

int nearest(double v) { return static_cast<int>(std::lround(v)); }

bool due(std::uint32_t now, std::uint32_t at) { return static_cast<std::int32_t>(now - at) >= 0; }

std::string number(int v) { return std::to_string(v); }

}  // namespace fivetenk_flow

FiveTenKLayout fiveTenKFullLayout() {
    const CardTableLayout& shared = fiveTenKLayout();
    FiveTenKLayout l;
    l.compact = false;
    l.tableX = shared.tableX;
    l.tableY = shared.tableY;
    l.tableW = shared.tableWidth;
    l.tableH = shared.tableHeight;
    l.cardH = shared.cardHeight;
    l.handY = shared.handTop;
    l.sideX = shared.panelLeft;
    l.sideY = shared.panelTop;
    l.sideW = shared.panelWidth;
    l.sideH = shared.panelHeight;
    l.titleY = shared.titleY;
    l.statusY = shared.statusY;
    l.separatorY = shared.dividerY;
    l.buttonX = shared.buttonX;
    l.buttonY = shared.buttonTop;
    l.buttonW = shared.buttonWidth;
    l.buttonH = shared.buttonHeight;
    l.buttonStep = shared.buttonPitch;
    l.helpY = shared.messageTop;
    return l;
}

FiveTenKLayout fiveTenKCompactLayout(int width, int height) {
    const int W = std::max(width, 320);
    const int H = std::max(height, 240);
    int C = fivetenk_flow::nearest(std::clamp((H - 128) / 2.38, 56.0, 150.0));
    // Below about 258 units the 56-unit minimum card would push the button
    // row off the canvas: the cards give way instead.
    C = std::max(std::min(C, H - fivetenk_flow::kCompactRowsBesideCards - fivetenk_flow::kCompactMinTableH), 1);
    FiveTenKLayout l;
    l.compact = true;
    l.barH = fivetenk_flow::kCompactBarH;
    l.tableX = 0;
    l.tableY = fivetenk_flow::kCompactBarH;
    l.tableW = W;
    l.tableH = std::max(H - C - fivetenk_flow::kCompactRowsBesideCards, fivetenk_flow::kCompactMinTableH);
    l.cardH = C;
    l.cardW = std::max(fivetenk_flow::nearest(0.75 * C), 1);
    l.lift = std::max(fivetenk_flow::nearest(0.15 * C), 6);
    l.handY = l.tableY + l.tableH + 9;
    l.playedW = l.cardW;
    l.playedH = C;
    l.playedStep = l.cardW + 4;
    l.backH = fivetenk_flow::nearest(0.47 * C);
    l.backW = fivetenk_flow::nearest(0.76 * l.backH);
    l.backStep = std::max(fivetenk_flow::nearest(0.45 * l.backW), 6);
    l.sideX = l.sideY = l.sideW = l.sideH = 0;
    l.titleY = l.statusY = l.separatorY = l.helpY = 0;
    l.buttonY = l.tableY + l.tableH + C + 26;
    l.buttonH = fivetenk_flow::kCompactButtonH;
    l.buttonW = std::max(std::max(l.tableW - 48, 1) / 5, 44);
    l.buttonX = (l.tableW - 32 - 5 * l.buttonW) / 2;
    l.buttonStep = l.buttonW + 8;
    l.fanW = std::clamp(fivetenk_flow::nearest(0.17 * W), 118, 210);
    l.opponentPlayedInset = l.fanW + 26;
    l.opponentPlayedY = std::max(fivetenk_flow::nearest(0.04 * l.tableH), 0);
    l.ownPlayedY = std::max(l.tableH - C - 8, 0);
    return l;
}

SDL_Rect fiveTenKButtonRect(const FiveTenKLayout& l, int i) {
    if (!l.compact) return SDL_Rect{l.buttonX, l.buttonY + i * l.buttonStep, l.buttonW, l.buttonH};
    const int w = std::max(std::max(l.tableW - 48, 1) / 5, 44);
    return SDL_Rect{i * (w + 8) + (l.tableW - 32 - 5 * w) / 2, l.buttonY, w, fivetenk_flow::kCompactButtonH};
}

int fiveTenKHandStep(const FiveTenKLayout& l, int n) {
    if (n <= 1) return 0;
    if (!l.compact) return std::min((l.tableW - l.cardW - 10) / (n - 1), l.cardW + 4);
    return std::min(std::max((l.tableW - l.cardW - 12) / (n - 1), 1), l.cardW + 4);
}

int fiveTenKHandCardX(const FiveTenKLayout& l, int i, int n) {
    const int step = fiveTenKHandStep(l, n);
    const int span = n <= 1 ? l.cardW : l.cardW + (n - 1) * step;
    return l.tableX + (l.tableW - span) / 2 + i * step;
}

FiveTenKPanelLayout fiveTenKPanelLayout(int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    FiveTenKPanelLayout p;
    if (width >= 660 && height >= 380) {
        p.panel = SDL_Rect{cx - 330, cy - 190, 660, 380};
        p.titleY = cy - 156;
        p.lineY = cy - 106;
        p.rowsY = cy - 58;
        p.left = SDL_Rect{cx - 240, cy + 106, 220, 56};
        p.right = SDL_Rect{cx + 20, cy + 106, 220, 56};
        return p;
    }
    // The full panel would put its buttons out of reach on this canvas.
    p.fitted = true;
    const int pw = std::min(660, std::max(width - 8, 1));
    const int ph = std::min(380, std::max(height - 8, 1));
    p.panel = SDL_Rect{cx - pw / 2, cy - ph / 2, pw, ph};
    const int bw = std::max(std::min(220, pw / 2 - 20), 1);
    const int bh = std::clamp(ph / 6, 30, 56);
    const int by = p.panel.y + ph - bh - 10;
    p.left = SDL_Rect{cx - 10 - bw, by, bw, bh};
    p.right = SDL_Rect{cx + 10, by, bw, bh};
    p.titleY = p.panel.y + 10;
    p.lineY = p.titleY + 36;
    p.rowsY = p.lineY + 28;
    p.rowStep = std::clamp((by - p.rowsY - 20) / 3, 20, 34);
    return p;
}

FiveTenKScreen::FiveTenKScreen(const MiniGameContext& context) : ctx_(context) {
    // A run without a seed draws a fresh one, so no two such matches repeat.
    seed_ = ctx_.seed != 0 ? static_cast<std::uint32_t>(ctx_.seed) : randomSeed();
    layout_ = fiveTenKFullLayout();
}

bool FiveTenKScreen::init(std::string* error) {
    const auto fail = [error](const char* key) {
        if (error) *error = trString(key);
        return false;
    };
    if (!ctx_.renderer || !ctx_.textCache) return fail("ui.fivetenk.error.no_renderer");
    const int w = ctx_.width;
    const int h = ctx_.height;
    if (h < 500 && w > h) {
        if (w < 320 || h < 240) return fail("ui.fivetenk.error.res_320");
        layout_ = fiveTenKCompactLayout(w, h);
    } else {
        if (w < 1240 || h < 714) return fail("ui.fivetenk.error.res_1280");
        layout_ = fiveTenKFullLayout();
    }
    autoPlay_ = std::getenv("OV_5TK_AUTO") != nullptr;
    rulesOpen_ = std::getenv("OV_5TK_RULES") != nullptr;
    targetScore_ = ctx_.target > 0 ? ctx_.target : fivetenk::kDefaultTarget;
    aiTier_ = ctx_.labList ? 2 : std::clamp(cards::aiTierFromLevel(ctx_.pos), 1, 4);
    startMatch();
    return true;
}

void FiveTenKScreen::scheduleComputer(std::uint32_t now) {
    if (phase_ == 0 && game_.turn != 0) aiDueTicks_ = now + (autoPlay_ ? fivetenk_flow::kAutoDelayMs : fivetenk_flow::kComputerDelayMs);
}

void FiveTenKScreen::startMatch() {
    game_ = fivetenk::newGameSeeded(seed_, targetScore_);
    for (auto& seat : game_.seats) seat.hand = fivetenk::sortedHand(seat.hand);
    phase_ = 0;
    selection_.clear();
    focus_ = 0;
    panelFocus_ = 0;
    quitRequested_ = playerWon_ = false;
    for (auto& cards : lastPlay_) cards.clear();
    passed_.fill(false);
    playSound(ctx_, "ddzDeal");
    showMessage(roundOpeningText());
    scheduleComputer(SDL_GetTicks());
}

void FiveTenKScreen::startNextRound() {
    if (phase_ != 1 || !fivetenk::nextRound(game_)) return;
    for (auto& seat : game_.seats) seat.hand = fivetenk::sortedHand(seat.hand);
    phase_ = 0;
    selection_.clear();
    focus_ = 0;
    for (auto& cards : lastPlay_) cards.clear();
    passed_.fill(false);
    playSound(ctx_, "ddzDeal");
    showMessage(roundOpeningText());
    scheduleComputer(SDL_GetTicks());
}

std::string FiveTenKScreen::roundOpeningText() const {
    if (game_.firstCard < 0) {
        return replaceAll(trString("ui.fivetenk.log.prev_winner_first"), "{p0}", cards::seatName(game_.leader));
    }
    std::string text = trString("ui.fivetenk.log.deal_count");
    text = replaceAll(text, "{p0}", fivetenk::cardLabel(game_.firstCard));
    text = replaceAll(text, "{p1}", fivetenk_flow::number(game_.countValue));
    return replaceAll(text, "{p2}", cards::seatName(game_.leader));
}

void FiveTenKScreen::runComputerTurn(std::uint32_t now) {
    const int seat = game_.turn;
    if (phase_ != 0 || seat == 0 || game_.seats[seat].finished) return;
    moveOrFallBack(seat, fivetenk::aiChoosePlay(game_, seat, aiTier_), now);
}

void FiveTenKScreen::moveOrFallBack(int seat, const std::vector<int>& cards, std::uint32_t now) {
    if (cards.empty() ? seatPass(seat) : seatPlay(seat, cards)) return;
    // The computer player's answers are always legal; should one be refused
    // all the same, the seat makes the move that always is (a pass over a
    // standing play, else its lowest single) rather than being asked again
    // every frame.
    std::fprintf(stderr, "[510k] seat %d: computer move refused, falling back\n", seat);
    std::fflush(stderr);
    bool moved = false;
    if (game_.current.type != fivetenk::None) {
        moved = seatPass(seat);
    } else if (!game_.seats[seat].hand.empty()) {
        moved = seatPlay(seat, {fivetenk::sortedHand(game_.seats[seat].hand).back()});
    }
    if (!moved) {
        std::fprintf(stderr, "[510k] seat %d: fallback refused too, waiting\n", seat);
        std::fflush(stderr);
        aiDueTicks_ = now + fivetenk_flow::kComputerDelayMs;
    }
}

bool FiveTenKScreen::seatPass(int seat) {
    const fivetenk::MoveResult result = fivetenk::pass(game_, seat);
    if (result.ok) {
        lastPlay_[seat].clear();
        passed_[seat] = true;
        playSound(ctx_, "ddzPass");
        afterMove(result);
        return true;
    }
    const auto& hand = game_.seats[seat].hand;
    if (hand.empty()) return false;
    return seatPlay(seat, {fivetenk::sortedHand(hand).back()});
}

bool FiveTenKScreen::seatPlay(int seat, const std::vector<int>& cards) {
    const fivetenk::MoveResult result = fivetenk::playCards(game_, seat, cards);
    if (!result.ok) return false;
    lastPlay_[seat] = cards;
    passed_[seat] = false;
    selection_.clear();
    playSound(ctx_, fivetenk::bombClass(fivetenk::analyzeCombo(cards).type) > 0 ? "ddzBomb" : "ddzPlay");
    afterMove(result);
    return true;
}

void FiveTenKScreen::afterMove(const fivetenk::MoveResult& result) {
    if (result.trickTaken) {
        for (auto& cards : lastPlay_) cards.clear();
        passed_.fill(false);
        if (result.trickPoints > 0) {
            std::string text = trString("ui.fivetenk.log.takes_points");
            text = replaceAll(text, "{p0}", cards::seatName(result.trickWinner));
            showMessage(replaceAll(text, "{p1}", fivetenk_flow::number(result.trickPoints)));
        }
    }
    if (!result.roundEnded) {
        const int n = static_cast<int>(game_.seats[0].hand.size());
        focus_ = std::max(std::min(focus_, n - 1), 0);
        scheduleComputer(SDL_GetTicks());
        return;
    }
    selection_.clear();
    if (!game_.matchOver) {
        phase_ = 1;
        panelFocus_ = 0;
        playSound(ctx_, "winSoft");
    } else {
        phase_ = 2;
        playerWon_ = fivetenk::resultKey(game_) == "win";
        playSound(ctx_, playerWon_ ? "winSoft" : "loseSoft");
    }
}

void FiveTenKScreen::playerPlay() {
    if (phase_ != 0 || game_.turn != 0) return;
    const auto& hand = game_.seats[0].hand;
    if (selection_.empty()) {
        if (focus_ < 0 || focus_ >= static_cast<int>(hand.size())) {
            showMessage(trString("ui.doudizhu.toast.select_first"));
            return;
        }
        selection_.insert(hand[focus_]);
    }
    const std::vector<int> cards(selection_.begin(), selection_.end());
    const fivetenk::ComboInfo combo = fivetenk::analyzeCombo(cards);
    const auto refuse = [this](const char* key) {
        playSound(ctx_, "illegal");
        showMessage(trString(key));
    };
    if (combo.type == fivetenk::None) return refuse("ui.doudizhu.error.illegal_combo");
    if (game_.current.type != fivetenk::None && !fivetenk::beats(combo, game_.current)) {
        return refuse("ui.doudizhu.error.cannot_beat");
    }
    const fivetenk::MoveResult result = fivetenk::playCards(game_, 0, cards);
    if (!result.ok) {
        if (result.reason == "tripleOneFinish") return refuse("ui.fivetenk.rule.three_with_one_last");
        if (result.reason == "thinFinish") return refuse("ui.fivetenk.rule.three_with_one_only_last");
        return refuse("ui.fivetenk.error.illegal_play");
    }
    lastPlay_[0] = cards;
    passed_[0] = false;
    selection_.clear();
    playSound(ctx_, fivetenk::bombClass(combo.type) > 0 ? "ddzBomb" : "ddzPlay");
    afterMove(result);
}

void FiveTenKScreen::playerPass() {
    if (phase_ != 0 || game_.turn != 0) return;
    if (game_.current.type == fivetenk::None) {
        showMessage(trString("ui.doudizhu.toast.lead_cannot_pass"));
        return;
    }
    selection_.clear();
    seatPass(0);
}

void FiveTenKScreen::showHint() {
    if (phase_ != 0 || game_.turn != 0) return;
    const fivetenk::ComboInfo* current = game_.current.type == fivetenk::None ? nullptr : &game_.current;
    const std::vector<int> hint = fivetenk::hintPlay(game_.seats[0].hand, current);
    if (hint.empty()) {
        playSound(ctx_, "illegal");
        showMessage(trString("ui.doudizhu.toast.no_playable"));
        return;
    }
    selection_ = std::set<int>(hint.begin(), hint.end());
    playSound(ctx_, "cardClick");
}

void FiveTenKScreen::toggleCard(int card) {
    if (!selection_.erase(card)) selection_.insert(card);
    playSound(ctx_, "cardClick");
}

void FiveTenKScreen::showMessage(const std::string& text) {
    message_ = text;
    messageUntil_ = SDL_GetTicks() + fivetenk_flow::kMessageMs;
}

void FiveTenKScreen::runAutomatic(std::uint32_t now) {
    const int asked = ui::envInt("OV_5TK_AUTO_STEPS").value_or(0);
    const int budget = asked > 0 ? asked : fivetenk_flow::kDefaultAutoSteps;
    int steps = 0;
    while (phase_ != 2 && steps < budget) {
        ++steps;
        if (phase_ == 1) {
            startNextRound();
        } else if (game_.turn != 0) {
            runComputerTurn(now);
        } else {
            const fivetenk::ComboInfo* current =
                game_.current.type == fivetenk::None ? nullptr : &game_.current;
            const std::vector<int> hint = fivetenk::hintPlay(game_.seats[0].hand, current);
            if (!hint.empty() || current) {
                moveOrFallBack(0, hint, now);
            } else {
                aiDueTicks_ = now + fivetenk_flow::kAutoDelayMs;
            }
        }
    }
    if (phase_ != 2) {
        // Say so rather than stop silently: the match goes on by hand.
        std::printf("[510k-auto] budget=%d exhausted round=%d\n", budget, game_.roundNumber);
        std::fflush(stdout);
        autoPlay_ = false;
        return;
    }
    if (!autoReported_) {
        autoReported_ = true;
        std::printf("[510k-auto] winner=%d me=%d over=%d\n", game_.matchWinner, game_.seats[0].score,
                    game_.matchOver ? 1 : 0);
        std::fflush(stdout);
    }
}

void FiveTenKScreen::update(std::uint32_t now) {
    if (!message_.empty() && fivetenk_flow::due(now, messageUntil_)) message_.clear();
    if (autoPlay_) {
        runAutomatic(now);
        return;
    }
    if (phase_ == 0 && game_.turn != 0 && fivetenk_flow::due(now, aiDueTicks_)) runComputerTurn(now);
}

bool FiveTenKScreen::showRules() {
    rulesOpen_ = true;
    return true;
}

void FiveTenKScreen::primaryPanelAction() {
    if (phase_ == 2) {
        quitRequested_ = true;
    } else {
        startNextRound();
    }
}

void FiveTenKScreen::onPanelEvent(const input::Event& e) {
    const FiveTenKPanelLayout p = fiveTenKPanelLayout(ctx_.width, ctx_.height);
    const auto inside = [&e](const SDL_Rect& r) {
        return e.x >= r.x && e.x < r.x + r.w && e.y >= r.y && e.y < r.y + r.h;
    };
    switch (e.kind) {
        case input::Move:
            if (e.dx < 0) panelFocus_ = 0;
            if (e.dx > 0) panelFocus_ = 1;
            break;
        case input::Tap:
            if (inside(p.left)) {
                primaryPanelAction();
            } else if (inside(p.right)) {
                quitRequested_ = true;
            }
            break;
        case input::Confirm:
        case input::Enter:
            if (panelFocus_ == 1) {
                quitRequested_ = true;
            } else {
                primaryPanelAction();
            }
            break;
        case input::Back:
        case input::Start: quitRequested_ = true; break;
        default: break;
    }
}

void FiveTenKScreen::onTableEvent(const input::Event& e) {
    const auto& hand = game_.seats[0].hand;
    const int n = static_cast<int>(hand.size());
    switch (e.kind) {
        case input::Tap: {
            for (int i = 0; i < 5; ++i) {
                const SDL_Rect b = fiveTenKButtonRect(layout_, i);
                if (e.x < b.x || e.x >= b.x + b.w || e.y < b.y || e.y >= b.y + b.h) continue;
                switch (i) {
                    case 0: playerPlay(); break;
                    case 1: playerPass(); break;
                    case 2: showHint(); break;
                    case 3: rulesOpen_ = true; break;
                    default: quitRequested_ = true; break;
                }
                return;
            }
            if (game_.turn != 0 || game_.seats[0].finished || n <= 0) return;
            if (e.y < layout_.handY || e.y > layout_.handY + layout_.cardH) return;
            const int step = fiveTenKHandStep(layout_, n);
            int i = step > 0 ? (e.x - fiveTenKHandCardX(layout_, 0, n)) / step : 0;
            i = std::clamp(i, 0, n - 1);
            const int left = fiveTenKHandCardX(layout_, i, n);
            if (e.x < left || e.x > left + layout_.cardW) return;
            focus_ = i;
            toggleCard(hand[i]);
            return;
        }
        case input::Confirm:
            if (game_.turn == 0) playerPlay();
            return;
        case input::Enter:
            if (game_.turn == 0) playerPass();
            return;
        case input::Back:
        case input::Start:
            if (!selection_.empty()) {
                selection_.clear();
            } else {
                quitRequested_ = true;
            }
            return;
        case input::Move:
            if (game_.turn != 0) return;
            if (e.dy == 0) {
                if (n > 0) focus_ = std::clamp(focus_ + e.dx, 0, n - 1);
            } else if (focus_ >= 0 && focus_ < n) {
                toggleCard(hand[focus_]);
            }
            return;
        case input::Help:
        case input::Tab:
        case input::PageNext: rulesOpen_ = true; return;
        case input::PagePrev: showHint(); return;
        default: return;
    }
}

void FiveTenKScreen::onEvent(const input::Event& e) {
    if (e.kind == input::Quit) return;
    if (rulesOpen_) {
        switch (e.kind) {
            case input::Tap:
            case input::Confirm:
            case input::Back:
            case input::Enter:
            case input::Start:
            case input::Help: rulesOpen_ = false; break;
            default: break;
        }
        return;
    }
    if (phase_ == 1 || phase_ == 2) {
        onPanelEvent(e);
    } else {
        onTableEvent(e);
    }
}

std::string FiveTenKScreen::debugState() const {
    if (phase_ == 2) return trString(playerWon_ ? "ui.doudizhu.result.win" : "ui.doudizhu.result.lose");
    if (phase_ == 1) return replaceAll(trString("ui.fivetenk.status.round_end"), "{p0}", fivetenk_flow::number(game_.roundNumber));
    return trString("ui.doudizhu.status.playing");
}

std::unique_ptr<MiniGameScreen> makeFiveTenKScreen(const MiniGameContext& context) {
    return std::make_unique<FiveTenKScreen>(context);
}

}  // namespace ui
