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

float hash01(float m) {
    const double h = std::sin(static_cast<double>(m) * 12.9898) * 43758.5453;
    return static_cast<float>(h - std::floor(h));
}

int px(float v) { return static_cast<int>(v + 0.5f); }

}  // namespace fcv

FreeCellScreen::FreeCellScreen(const MiniGameContext& context) : CardTableScreen(context) {
    clock_ = context.ticks;
    baseSeed_ = context.seed != 0 ? static_cast<std::uint32_t>(context.seed) : ui::randomSeed();
    buildKeys();
}

FreeCellScreen::~FreeCellScreen() { dropAnimationCards(); }

void FreeCellScreen::dropAnimationCards() const {
    for (SDL_Texture* t : cardTextures_)
        if (t) SDL_DestroyTexture(t);
    cardTextures_.clear();
    cardTexturesFor_ = nullptr;
}

SDL_Texture* FreeCellScreen::animationCard(SDL_Renderer* r, TextCache& text, int card) const {
    if (card < 0 || card >= 52) return nullptr;
    if (cardTexturesFor_ != r) {
        dropAnimationCards();
        cardTexturesFor_ = r;
        cardTextures_.assign(52, nullptr);
    }
    SDL_Texture*& tex = cardTextures_[static_cast<std::size_t>(card)];
    if (tex) return tex;
    SDL_Texture* made = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, fcv::kCardW, fcv::kCardH);
    if (!made) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip;
    const SDL_bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    if (SDL_SetRenderTarget(r, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    cards::drawCardBase(r, 0, 0, fcv::kCardW, fcv::kCardH);
    cards::drawFittedGlyph(r, text, cards::cardGlyph52(card), fcv::inkOf(card), 0, 0, fcv::kCardW, fcv::kCardH, false, 0);
    SDL_SetRenderTarget(r, previous);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    tex = made;
    return tex;
}

std::uint32_t FreeCellScreen::ticks() const { return clock_ ? clock_() : SDL_GetTicks(); }

std::uint32_t FreeCellScreen::dealSeed(std::uint32_t base, int k) {
    const std::uint32_t s = static_cast<std::uint32_t>(k) * 7919u + base;
    return s == 0 ? 1u : s;
}

bool FreeCellScreen::init(std::string* error) {
    if (!fullTableReady("ui.freecell.error", error)) return false;
    newDeal();
    return true;
}

void FreeCellScreen::newDeal() {
    game_ = freecell::newGame(dealSeed(baseSeed_, dealCount_));
    ++dealCount_;
    phase_ = 0;
    focus_ = 0;
    quitRequested_ = false;
    // The win stays reported: a redeal after a win must not take it back.
    winTime_ = 0;
    autoFinish_ = false;
    nextAuto_ = ticks() + fcv::kStepMs;
    if (nextAuto_ == 0) nextAuto_ = 1;
    flying_.clear();
    resultShown_ = false;
    animationEnd_ = 0;
    resultTime_ = 0;
    playSound(context_, "ddzDeal");
}

void FreeCellScreen::setGameForTests(const freecell::State& s) {
    game_ = s;
    nextAuto_ = ticks() + fcv::kStepMs;
    if (nextAuto_ == 0) nextAuto_ = 1;
}

bool FreeCellScreen::isValidRun(int column, int start) const {
    if (column < 0 || column >= freecell::kColumns) return false;
    const auto& col = game_.columns[static_cast<std::size_t>(column)];
    if (start < 0 || start >= static_cast<int>(col.size())) return false;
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

void FreeCellScreen::startWin(std::uint32_t now) {
    phase_ = 1;
    won_ = true;
    winTime_ = now;
    nextAuto_ = 0;
    playSound(context_, "winSoft");
    buildWinAnimation(now);
}

void FreeCellScreen::buildWinAnimation(std::uint32_t t0) {
    flying_.clear();
    animationEnd_ = t0;
    for (int k = 0; k < freecell::kFoundations; ++k) {
        const auto& pile = game_.foundations[static_cast<std::size_t>(k)];
        const int n = static_cast<int>(pile.size());
        const float xk = static_cast<float>(fcv::foundationX(k));
        for (int i = 0; i < n; ++i) {
            const float c = static_cast<float>(148 + 131 * k + 17 * i);
            FlyingCard f;
            if (fcv::hash01(c + 968) >= 0.5f && 1144 - xk >= 120)
                f.endX = xk + 120 + (1144 - xk - 120) * fcv::hash01(c);
            else
                f.endX = xk - ((xk - 150) * fcv::hash01(c) + 120);
            f.place = n - 1 - i;
            f.card = pile[static_cast<std::size_t>(f.place)];
            f.startX = xk;
            f.startY = 112;
            f.restX = f.endX;
            f.startTime = t0 + 350 + 620u * static_cast<std::uint32_t>(k) + 2480u * static_cast<std::uint32_t>(i);
            for (int j = 1; j <= 20; ++j) {
                const float t = static_cast<float>(j) / 20.f;
                f.trail.emplace_back(xk + (f.endX - xk) * (1 - (1 - t) * (1 - t) * (1 - t)),
                                     112 + 428 * t * t - 110 * std::sin(fcv::kPi * t));
            }
            flying_.push_back(std::move(f));
        }
    }
    for (const FlyingCard& f : flying_) animationEnd_ = std::max(animationEnd_, f.startTime + 1160);
}

void FreeCellScreen::update(std::uint32_t now) {
    if (rulesOpen_) return;
    if (phase_ == 0) {
        if (nextAuto_ == 0 || !cards::tickDue(now, nextAuto_)) return;
        nextAuto_ = 0;
        bool moved = freecell::autoToFoundation(game_, true);
        if (!moved) {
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
    if (!quitRequested_ && now - resultTime_ >= fcv::kRedealMs) newDeal();
}

bool FreeCellScreen::continuous() const { return nextAuto_ != 0 || (phase_ == 1 && !quitRequested_); }

std::string FreeCellScreen::debugState() const {
    return lookupText(phase_ == 1 ? "ui.pyramid.status.cleared" : "ui.doudizhu.status.playing");
}

void FreeCellScreen::tapCard(int column, int j) {
    if (phase_ == 1) return;
    const freecell::PileRef here = freecell::PileRef::col(column, j);
    auto& sel = game_.selection;
    if (sel.valid && sel == here) {
        freecell::clearSelection(game_);
        playSound(context_, "click");
        return;
    }
    if (sel.valid && freecell::canMove(game_, sel, freecell::PileRef::col(column, 0))) {
        freecell::move(game_, sel, freecell::PileRef::col(column, 0), true);
        playSound(context_, "cardClick");
        afterMove();
        return;
    }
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
        for (int j = static_cast<int>(col.size()) - 1; j >= 0; --j) {
            int cy = 292 + 32 * j;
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
    for (int i = 0; i < freecell::kColumns; ++i)
        if (x >= fcv::columnX(i) && x < fcv::columnX(i) + fcv::kCardW && fcv::in(y, 292, 452)) return tapSlot("col", i);
}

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
    return cell && game_.freeCells[static_cast<std::size_t>(i)] >= 0 && !(sel == freecell::PileRef::cell(i));
}

void FreeCellScreen::confirmFocus() {
    if (focus_ >= 8) {
        const int c = focus_ - 8;
        const auto& col = game_.columns[static_cast<std::size_t>(c)];
        if (!col.empty())
            tapCard(c, static_cast<int>(col.size()) - 1);
        else
            tapSlot("col", c);
    } else {
        tapSlot(focus_ < 4 ? "free" : "foundation", focus_ % 4);
    }
}

void FreeCellScreen::tapTable(const input::Event& e) {
    if (!tapSolitaireTopBar(e, context_.width, rulesOpen_, [this] { newDeal(); }, quitRequested_)) hitTest(e.x, e.y);
}

void FreeCellScreen::buildKeys() {
    const auto quit = [this] { quitRequested_ = true; };
    addSolitairePlayRows(playKeys_, {.tap = [this](const input::Event& e) { tapTable(e); },
                                     .confirm = [this] { confirmFocus(); },
                                     .confirmActs = [this] { return focusActs(); },
                                     .moveFocus = [this](int dx) { stepSolitaireFocus(focus_, dx, 16, context_); },
                                     .picked = [this] { return game_.selection.valid; },
                                     .drop = [this] { freecell::clearSelection(game_); },
                                     .quit = quit,
                                     .openRules = [this] { rulesOpen_ = true; }});
    addSolitaireResultRows(resultKeys_, [this] { newDeal(); }, quit, "ui.fishing.status.ended");
    cards::addRulesCloseRows(rulesKeys_, [this] { rulesOpen_ = false; }, {input::Start, input::Help});
}

const KeyTable* FreeCellScreen::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    if (phase_ == 1) return resultShown_ ? &resultKeys_ : &animationKeys_;
    return &playKeys_;
}

void FreeCellScreen::onEvent(const input::Event& e) { keyTable()->dispatch(e); }

void FreeCellScreen::drawSlot(SDL_Renderer* r, int x, int y) const {
    fillRect(r, x, y, fcv::kCardW, fcv::kCardH, fcv::kSlotFill);
    strokeRect(r, x, y, fcv::kCardW, fcv::kCardH, fcv::kSlotLine);
}

void FreeCellScreen::drawBodyGlyph(SDL_Renderer* r, TextCache& text, int card, int x, int y) const {
    if (SDL_Texture* tex = phase_ == 1 ? animationCard(r, text, card) : nullptr) {
        const SDL_Rect dst{x, y, fcv::kCardW, fcv::kCardH};
        SDL_RenderCopy(r, tex, nullptr, &dst);
        return;
    }
    cards::drawCardBase(r, x, y, fcv::kCardW, fcv::kCardH);
    cards::drawFittedGlyph(r, text, cards::cardGlyph52(card), fcv::inkOf(card), x, y, fcv::kCardW, fcv::kCardH, false, 0);
}

void FreeCellScreen::drawWin(SDL_Renderer* r, TextCache& text, std::uint32_t now) const {
    std::vector<const FlyingCard*> waiting, started;
    for (const FlyingCard& f : flying_) (cards::tickDue(now, f.startTime) ? started : waiting).push_back(&f);
    std::sort(waiting.begin(), waiting.end(), [](auto* a, auto* b) { return a->place < b->place; });
    std::stable_sort(started.begin(), started.end(), [](auto* a, auto* b) { return a->startTime < b->startTime; });
    for (const FlyingCard* f : waiting) drawBodyGlyph(r, text, f->card, fcv::px(f->startX), fcv::px(f->startY));
    for (const FlyingCard* f : started) {
        const std::uint32_t e = now - f->startTime;
        const std::size_t shown = e < 620 ? std::min<std::size_t>(e / 31, 20) : 20;
        for (std::size_t j = 0; j < shown; ++j)
            drawBodyGlyph(r, text, f->card, fcv::px(f->trail[j].first), fcv::px(f->trail[j].second));
    }
    for (const FlyingCard* f : started) {
        const float e = static_cast<float>(now - f->startTime);
        float x, y;
        if (e < 620) {
            const float p = e / 620.f;
            y = 112 + 428 * p * p - 110 * std::sin(fcv::kPi * p);
            x = f->startX + (f->endX - f->startX) * (1 - (1 - p) * (1 - p) * (1 - p));
        } else if (e < 1040) {
            const float q = (e - 620) / 420.f;
            x = f->restX;
            y = 540 - std::fabs(std::sin(3 * fcv::kPi * q)) * 30 * (1 - q) * (1 - q);
        } else {
            const float q = std::min((e - 1040) / 120.f, 1.f);
            x = f->restX + 14 * (1 - (1 - q) * (1 - q));
            y = 540;
        }
        drawBodyGlyph(r, text, f->card, fcv::px(x), fcv::px(y));
    }
}

void drawSolitaireResult(SDL_Renderer* r, TextCache& text, int w, int h, const char* statusKey, const char* endKey,
                         int moves, const KeyTable& keys) {
    drawSolitaireResultText(r, text, w, h, lookupText(statusKey), endKey, moves, keys);
}

void drawSolitaireResultText(SDL_Renderer* r, TextCache& text, int w, int h, const std::string& status,
                             const char* endKey, int moves, const KeyTable& keys) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, h, 0xc3000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const int px0 = (w - 560) / 2;
    fillRect(r, px0, 200, 560, 260, 0xff1c2226);
    strokeRect(r, px0, 200, 560, 260, 0xff13458b);
    // The buttons straddle the panel's foot, the hint lies under it.
    const TextBox box(text, SDL_Rect{px0, 200, 560, 320});
    const int cx = px0 + 280;
    using cards::Anchor;
    cards::drawAnchoredText(r, text, lookupText("ui.chain_reaction.result.congrats"), cx, 240, fcv::kGold, 32,
                            Anchor::Centre);
    // Lines the language decides stay inside the panel.
    drawTextInRectFitted(r, text, status, SDL_Rect{px0 + 16, 298, 528, 28}, fcv::kLight, 20, 12);
    drawTextInRectFitted(r, text,
                         trFormat("ui.common.tpl.step_unit", lookupText("ui.bluff.label.total_prefix"),
                                  std::to_string(moves)),
                         SDL_Rect{px0 + 16, 332, 528, 28}, fcv::kMuted, 20, 12);
    drawTextInRectFitted(r, text, lookupText("ui.bluff.toast.redeal_soon"), SDL_Rect{px0 + 16, 366, 528, 24},
                         fcv::kMuted, 16, 12);
    Button again;
    again.x = 360, again.y = 430, again.w = 280, again.h = 56, again.label = lookupText("ui.common.action.again");
    Button end = again;
    end.x = 640;
    end.label = lookupText(endKey);
    drawButton(r, text, again, 24);
    drawButton(r, text, end, 24);
    cards::drawKeyHint(r, text, keys, SDL_Rect{px0, 494, 560, 26}, fcv::kMuted, 18);
}

void addSolitaireResultRows(KeyTable& keys, const std::function<void()>& again, const std::function<void()>& end,
                            const char* endKey) {
    keys.on(input::Tap, "",
            [again, end](const input::Event& e) {
                if (!fcv::in(e.y, 430, 485)) return;
                if (fcv::in(e.x, 360, 639))
                    again();
                else if (fcv::in(e.x, 640, 919))
                    end();
            })
        .on(input::Confirm, "ui.common.action.again", again)
        .on(input::Back, endKey, end)
        .on(input::Start, "", end);
}

SDL_Rect solitaireHintRect(int w, int h) { return SDL_Rect{40, h - 34, w - 80, 28}; }

void drawSolitaireRules(SDL_Renderer* r, TextCache& text, int w, int h, std::initializer_list<const char*> lineKeys,
                        const KeyTable& keys, const std::vector<std::string>& extra) {
    RulesSection section;
    for (const char* key : lineKeys) section.lines.push_back(lookupText(key));
    section.lines.insert(section.lines.end(), extra.begin(), extra.end());
    drawRulesOverlay(r, text, w, h, lookupText("ui.common.action.rules"), {section}, keys.hint());
}

void addSolitairePlayRows(KeyTable& keys, const SolitairePlay& play) {
    const auto notPicked = [picked = play.picked] { return !picked(); };
    keys.on(input::Tap, play.pickWords, play.tap)
        .on(input::Confirm, play.pickWords, play.confirm, play.confirmActs)
        .on(KeyInput(input::Move, MoveAxis::Horizontal), play.moveWords,
            [move = play.moveFocus](const input::Event& e) { move(e.dx); })
        .on(input::Back, "ui.common.action.cancel", play.drop, play.picked)
        .on(input::Back, "ui.common.action.quit", play.quit, notPicked)
        .on(input::Start, "", play.drop, play.picked)
        .on(input::Start, "", play.quit)
        .on(input::Help, "ui.common.action.rules", play.openRules);
}

bool tapSolitaireTopBar(const input::Event& e, int width, const std::function<void()>& rules,
                        const std::function<void()>& restart, const std::function<void()>& quit) {
    if (!fcv::in(e.y, 20, 71)) return false;
    if (fcv::in(e.x, 804, 947))
        rules();
    else if (fcv::in(e.x, 958, 1101))
        restart();
    else if (fcv::in(e.x, width - 168, width - 25))
        quit();
    else
        return false;
    return true;
}

bool tapSolitaireTopBar(const input::Event& e, int width, bool& rulesOpen, const std::function<void()>& restart,
                        bool& quitRequested) {
    return tapSolitaireTopBar(e, width, [&rulesOpen] { rulesOpen = true; }, restart,
                              [&quitRequested] { quitRequested = true; });
}

void stepSolitaireFocus(int& focus, int dx, int places, const MiniGameContext& context) {
    focus = ((focus + dx) % places + places) % places;
    MiniGameScreen::playSound(context, "cardClick");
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
        std::string key = std::to_string(focus_) + ',' +
                          (sel.valid ? sel.kind + std::to_string(sel.index) + ',' + std::to_string(sel.start) : "-");
        for (int c : game_.freeCells) key += ',' + std::to_string(c);
        for (const auto& pile : game_.foundations) key += ',' + std::to_string(pile.empty() ? -1 : pile.back());
        for (const auto& col : game_.columns) {
            key += '|';
            for (int c : col) key += std::to_string(c) + ',';
        }
        tableLayer_.draw(r, SDL_Rect{0, 110, w, h - 110}, key, [&] {
            fillRect(r, 0, 110, w, h - 110, fcv::kBackground);
            for (int i = 0; i < 4; ++i) {
                drawSlot(r, fcv::cellX(i), 112);
                const int c = game_.freeCells[static_cast<std::size_t>(i)];
                const bool picked = sel.valid && sel.kind == "free" && sel.index == i;
                if (c >= 0) cards::drawCardFace(r, text, cards::cardGlyph52(c), fcv::inkOf(c), fcv::cellX(i), 112, fcv::kCardW, fcv::kCardH, picked, picked);
                if (focus_ == i) strokeRect(r, fcv::cellX(i) - 2, 110, 120, 165, fcv::kFocus);
            }
            for (int k = 0; k < 4; ++k) {
                drawSlot(r, fcv::foundationX(k), 112);
                const auto& pile = game_.foundations[static_cast<std::size_t>(k)];
                if (!pile.empty()) drawBodyGlyph(r, text, pile.back(), fcv::foundationX(k), 112);
                if (focus_ == 4 + k) strokeRect(r, fcv::foundationX(k) - 2, 110, 120, 165, fcv::kFocus);
            }
            for (int i = 0; i < freecell::kColumns; ++i) {
                const int x = fcv::columnX(i);
                const auto& col = game_.columns[static_cast<std::size_t>(i)];
                if (col.empty()) drawSlot(r, x, 292);
                for (int j = 0; j < static_cast<int>(col.size()); ++j) {
                    const bool picked = sel.valid && sel.kind == "col" && sel.index == i && j >= sel.start;
                    const int c = col[static_cast<std::size_t>(j)];
                    cards::drawCardFace(r, text, cards::cardGlyph52(c), fcv::inkOf(c), x, 292 + 32 * j - (picked ? 18 : 0),
                                        fcv::kCardW, fcv::kCardH, picked, picked);
                }
                if (focus_ == 8 + i) strokeRect(r, x - 2, 290, 120, 165, fcv::kFocus);
            }
        });
        cards::drawKeyHint(r, text, playKeys_, solitaireHintRect(w, h), fcv::kMuted, 18);
    } else {
        drawWin(r, text, ticks());
    }
    if (phase_ == 1 && resultShown_)
        drawSolitaireResult(r, text, w, h, "ui.freecell.status.all_collected", "ui.fishing.status.ended", game_.moves,
                            resultKeys_);
    // Last: the rules open over the result panel too.
    if (rulesOpen_)
        drawSolitaireRules(r, text, w, h,
                           {"ui.freecell.rule.deal", "ui.freecell.rule.cells", "ui.freecell.rule.column_stack",
                            "ui.freecell.rule.move_group", "ui.freecell.rule.foundation_locked"}, rulesKeys_);
}

std::unique_ptr<MiniGameScreen> makeFreeCellScreen(const MiniGameContext& context) {
    return std::make_unique<FreeCellScreen>(context);
}

}  // namespace ui
