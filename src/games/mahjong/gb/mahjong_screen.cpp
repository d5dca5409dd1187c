// The national-standard mahjong screen: the hand cycle and the input.
#include "games/mahjong/gb/mahjong_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/app_services.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

namespace {

const mahjong::SessionRules kSessionRules{&mahjong::gb::nextDealer, &mahjong::gb::nextPrevailingWind};

bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

bool isPass(int kind) { return kind == MahjongHitRegion::Pass || kind == MahjongHitRegion::RobPass; }

std::uint32_t kindFill(int kind) {
    switch (kind) {
        case MahjongHitRegion::Win:
        case MahjongHitRegion::RobKong: return 0xff2b39c0;
        case MahjongHitRegion::Chow: return 0xff2a6a8b;
        case MahjongHitRegion::Play: return 0xff3e78be;
        case MahjongHitRegion::Pass:
        case MahjongHitRegion::RobPass: return 0xff323e46;
        case MahjongHitRegion::ConcealedKong:
        case MahjongHitRegion::AddedKong:
        case MahjongHitRegion::Pung:
        case MahjongHitRegion::Kong: return 0xff4f7d2e;
        default: return 0;
    }
}

}  // namespace

MahjongSwitches MahjongSwitches::fromEnvironment() {
    MahjongSwitches s;
    if (const char* v = std::getenv("OV_MAHJONG_TARGET")) s.target = std::atoi(v);
    s.autoplay = std::getenv("OV_MAHJONG_AUTOPLAY") != nullptr;
    s.turbo = std::getenv("OV_MAHJONG_TURBO") != nullptr;
    if (const char* v = std::getenv("OV_MAHJONG_TURBO_STEPS")) {
        const int steps = std::atoi(v);
        if (steps > 0) s.turboSteps = steps;
    }
    if (const char* v = std::getenv("OV_MAHJONG_SELECT")) s.select = std::atoi(v);
    if (const char* v = std::getenv("OV_MAHJONG_DEBUG_SCORE")) {
        s.debugScore = true;
        s.debugScoreValue = std::atoi(v);
    }
    s.rules = std::getenv("OV_MAHJONG_RULES") != nullptr;
    return s;
}

MahjongScreen::MahjongScreen(const MiniGameContext& context)
    : MahjongScreen(context, MahjongSwitches::fromEnvironment()) {}

MahjongScreen::MahjongScreen(const MiniGameContext& context, const MahjongSwitches& switches)
    : context_(context), switches_(switches), clock_([] { return static_cast<std::uint32_t>(SDL_GetTicks()); }) {
    view_.maxHandTiles = 14;
    view_.tileWidth = 62;
    view_.tileHeight = 78;
    view_.wallStacks = {23, 13, 23, 13};
    view_.deckSize = 144;
}

MahjongScreen::~MahjongScreen() = default;

bool MahjongScreen::init(std::string* error) {
    if (!context_.renderer || !context_.textCache) {
        if (error) *error = "renderer/fonts missing";
        return false;
    }
    const std::uint32_t seed =
        context_.seed != 0 ? static_cast<std::uint32_t>(context_.seed) : randomSeed();
    const int target = mahjong::sessionTarget(context_.labList, context_.target,
                                              mahjong::gb::targetForLevel(context_.pos), switches_.target);
    session_ = mahjong::newSession(seed, target);
    startHand();
    return true;
}

bool MahjongScreen::sessionOver() const { return mahjong::sessionOver(session_); }

bool MahjongScreen::won() const { return mahjong::sessionWon(session_, handOver_); }

bool MahjongScreen::showRules() {
    rulesOpen_ = true;
    return true;
}

void MahjongScreen::startHand() {
    state_ = mahjong::gb::startHand(mahjong::handSeed(session_), session_.dealer, session_.prevailingWind,
                                    session_.roundNumber, session_.scores);
    if (state_.currentSeat == 0) state_.prompt = mahjong::gb::preparePlayerTurn(state_);
    handOver_ = false;
    exitFocus_ = 0;
    selected_ = -1;
    focus_ = -1;
    riverSeen_ = {};
    lastDiscardSeat_ = -1;
    lastDiscardTile_ = -1;
    apartTile_ = -1;
    lastSeenDrawn_ = -2;
    stallGuard_.reset();
    rulesOpen_ = switches_.rules;
    mahjong::startDealAnimation(deal_, state_.rng, clock_.now());
    aiDeadline_ = clock_.after(500);
}

void MahjongScreen::finishHand() {
    handOver_ = true;
    exitFocus_ = 0;
    const auto& result = state_.lastResult;
    mahjong::recordHandEnd(session_, kSessionRules, state_.scores, result.winner, result.washout);
    if (switches_.debugScore) session_.scores[0] = switches_.debugScoreValue;
    if (context_.playSound)
        context_.playSound(!result.washout && result.winner == 0 ? "winSoft" : "loseSoft");
}

void MahjongScreen::advanceHand() {
    mahjong::advanceSession(session_, kSessionRules);
    startHand();
}

std::string MahjongScreen::progressMark() const {
    std::string mark = std::to_string(state_.drawIndex) + '/' + std::to_string(state_.wall.size()) + '/' +
                       std::to_string(state_.currentSeat) + '/' + std::to_string(state_.phase) + '/' +
                       std::to_string(state_.prompt.kind) + '/' + (state_.robKongPending ? "r" : "-");
    for (int s = 0; s < mahjong::kSeats; ++s)
        mark += '/' + std::to_string(state_.rivers[s].size()) + ':' + std::to_string(state_.melds[s].size()) + ':' +
                std::to_string(state_.hands[s].size());
    return mark;
}

// An automatic run that leaves the table unchanged for the guard's limit of
// steps ends the hand as a washout, with one line on standard error, so it
// never spins.
void MahjongScreen::noteProgress(bool& stalled) {
    if (!stallGuard_.stalled(progressMark())) return;
    std::fprintf(stderr, "[mj] autoplay stall: hand %d phase %d seat %d\n", session_.handsPlayed + 1, state_.phase,
                 state_.currentSeat);
    std::fflush(stderr);
    mahjong::gb::endHand(state_);
    state_.handOver = true;
    stalled = true;
}

void MahjongScreen::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    if (exitRequested_) return;
    if (!handOver_ && state_.handOver) finishHand();
    if (handOver_ || rulesOpen_) return;
    if (switches_.turbo) {
        deal_.phase = mahjong::kCyclePhasePlay;
        bool stalled = false;
        for (int i = 0; i < switches_.turboSteps && !handOver_ && !state_.handOver && !stalled; ++i) {
            aiStep();
            noteProgress(stalled);
        }
        if (!handOver_ && state_.handOver) finishHand();
        return;
    }
    const std::uint32_t now = clock_.now();
    if (deal_.phase != mahjong::kCyclePhasePlay) {
        std::array<int, mahjong::kSeats> sizes{};
        for (int seat = 0; seat < mahjong::kSeats; ++seat) sizes[seat] = static_cast<int>(state_.hands[seat].size());
        if (mahjong::stepDealAnimation(deal_, state_.rng, state_.dealer, sizes, now)) aiDeadline_ = deal_.nextTick;
        return;
    }
    if (ticksReached(now, aiDeadline_)) {
        aiStep();
        if (switches_.autoplay) {
            bool stalled = false;
            noteProgress(stalled);
            if (stalled) finishHand();
        }
    }
}

bool MahjongScreen::aiStep() {
    const std::uint32_t now = clock_.now();
    const bool autoplay = switches_.autoplay || switches_.turbo;
    if (state_.handOver) return false;
    if (state_.phase == mahjong::kPhaseClaim) {
        if (state_.robKongPending && state_.prompt.kind == mahjong::kPromptRobKong) {
            if (!autoplay) return false;
            const bool acted = mahjong::gb::answerRobKong(state_, false);
            aiDeadline_ = now + 220;
            return acted;
        }
        if (state_.prompt.kind != mahjong::kPromptClaim) {
            aiDeadline_ = now + 60;
            return false;
        }
        if (!autoplay) return false;
        const bool acted = state_.prompt.canWin && mahjong::gb::playerRon(state_) ? true
                                                                                 : mahjong::gb::playerPass(state_);
        aiDeadline_ = now + 220;
        return acted;
    }
    if (state_.currentSeat != 0) {
        mahjong::gb::runAi(state_, 1);
        aiDeadline_ = now + (autoplay ? 120 : 380);
        return true;
    }
    if (!autoplay) return false;
    aiDeadline_ = now + 220;
    if (state_.prompt.canSelfDraw && mahjong::gb::playerTsumo(state_)) return true;
    const int tile = mahjong::gb::chooseAiDiscard(state_, 0);
    if (tile >= 0 && mahjong::gb::playerDiscard(state_, tile)) return true;
    // The choice was refused: any tile the hand may give up instead.
    for (int held : std::vector<int>(state_.hands[0]))
        if (mahjong::gb::playerDiscard(state_, held)) return true;
    return false;
}

// ---- input -------------------------------------------------------------------

bool MahjongScreen::ownTurn() const {
    return deal_.phase == mahjong::kCyclePhasePlay && !handOver_ && !state_.handOver && state_.phase == mahjong::kPhaseAct &&
           state_.currentSeat == 0;
}

bool MahjongScreen::claimWindow() const {
    return deal_.phase == mahjong::kCyclePhasePlay && !handOver_ && !state_.handOver && state_.phase == mahjong::kPhaseClaim;
}

std::string MahjongScreen::rankNumeral(int rank) {
    std::string name = mahjongTileName(rank - 1);
    if (name.size() > 2) name.resize(name.size() - 3);
    return name;
}

std::string MahjongScreen::chowOptionLabel(const std::pair<int, int>& option) const {
    const int r1 = mahjong::tileRank(option.first);
    const int r2 = mahjong::tileRank(option.second);
    std::string label = lookupText("ui.mahjong.action.chow") + rankNumeral(std::min(r1, r2)) +
                        rankNumeral(std::max(r1, r2));
    if (mahjong::isSuited(option.first)) {
        const int suit = mahjong::tileSuit(option.first);
        label += lookupText(suit == 0   ? "ui.mahjong.label.wan"
                            : suit == 1 ? "ui.mahjong.label.tiao"
                                        : "ui.mahjong.label.tong");
    }
    return label;
}

std::vector<MahjongHitRegion> MahjongScreen::buildRegions() const {
    std::vector<MahjongHitRegion> out;
    auto add = [&out](int kind, int index, std::string label) {
        MahjongHitRegion region;
        region.kind = kind;
        region.index = index;
        region.label = std::move(label);
        region.fill = kindFill(kind);
        out.push_back(std::move(region));
    };
    if (deal_.phase != mahjong::kCyclePhasePlay) return out;
    if (handOver_) {
        if (sessionOver()) {
            const bool passed = session_.scores[0] >= session_.target;
            add(MahjongHitRegion::Exit, 0,
                lookupText(passed ? "ui.mahjong.status.passed" : "ui.mahjong.result.lose_short"));
            out.back().fill = passed ? 0xff3e7b3e : 0xff2a3a8b;
        } else {
            add(MahjongHitRegion::NextHand, 0,
                lookupText(session_.target > 0 ? "ui.fivetenk.action.next_round" : "ui.common.action.again"));
            add(MahjongHitRegion::Exit, 0, lookupText("ui.fishing.status.ended"));
        }
        return out;
    }
    if (state_.handOver) return out;
    const auto& prompt = state_.prompt;
    if (state_.phase == mahjong::kPhaseClaim && state_.robKongPending && prompt.kind == mahjong::kPromptRobKong) {
        add(MahjongHitRegion::RobKong, 0, lookupText("ui.mahjong.action.rob_kan"));
        add(MahjongHitRegion::RobPass, 0, lookupText("ui.mahjong.action.pass"));
        return out;
    }
    if (state_.phase == mahjong::kPhaseClaim && prompt.kind == mahjong::kPromptClaim) {
        if (prompt.canWin) add(MahjongHitRegion::Win, 0, lookupText("ui.mahjong.action.hu"));
        if (prompt.canKong) add(MahjongHitRegion::Kong, 0, lookupText("ui.mahjong.action.kan"));
        if (prompt.canPung) add(MahjongHitRegion::Pung, 0, lookupText("ui.mahjong.action.peng"));
        for (std::size_t i = 0; i < prompt.chowOptions.size(); ++i)
            add(MahjongHitRegion::Chow, static_cast<int>(i), chowOptionLabel(prompt.chowOptions[i]));
        add(MahjongHitRegion::Pass, 0, lookupText("ui.mahjong.action.pass"));
        return out;
    }
    if (state_.phase == mahjong::kPhaseAct && state_.currentSeat == 0) {
        if (prompt.canSelfDraw) add(MahjongHitRegion::Win, 0, lookupText("ui.mahjong.action.tsumo_win"));
        for (const auto& kong : prompt.kongOptions) {
            if (kong.added)
                add(MahjongHitRegion::AddedKong, kong.tile,
                    lookupText("ui.mahjong.action.add_kan") + mahjongTileName(kong.tile));
            else
                add(MahjongHitRegion::ConcealedKong, kong.tile,
                    lookupText("ui.mahjong.action.concealed_kan") + mahjongTileName(kong.tile));
        }
        if (selected_ >= 0) add(MahjongHitRegion::Play, selected_, lookupText("ui.common.action.play"));
    }
    return out;
}

void MahjongScreen::layoutRegions() {
    const bool own = ownTurn();
    if (!own) {
        selected_ = -1;
        if (state_.phase != mahjong::kPhaseClaim) focus_ = -1;
    }
    const int drawn = (deal_.phase == mahjong::kCyclePhasePlay && state_.currentSeat == 0) ? state_.lastDrawnTile : -1;
    if (drawn != lastSeenDrawn_) {
        lastSeenDrawn_ = drawn;
        apartTile_ = drawn < 0 ? -1 : drawn;
    }
    if (own && selected_ < 0 && apartTile_ >= 0) {
        const auto rects =
            view_.handTileRects(state_.hands[0], state_.melds[0], state_.flowers[0], apartTile_, -1);
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (rects[i].faceUp) {
                selected_ = static_cast<int>(i);
                break;
            }
    }
    regions_ = buildRegions();
    if (focus_ >= static_cast<int>(regions_.size()) ||
        (focus_ >= 0 && (regions_[focus_].disabled || regions_[focus_].kind == MahjongHitRegion::Play)))
        focus_ = -1;
    int stackY = 661;
    for (auto& region : regions_) {
        if (region.kind == MahjongHitRegion::NextHand) {
            region.rect = toScreenRect(828, 592, 180, 36);
        } else if (region.kind == MahjongHitRegion::Exit) {
            region.rect = regions_.size() >= 2 ? toScreenRect(1028, 592, 180, 36) : toScreenRect(550, 592, 180, 36);
        } else {
            region.rect = toScreenRect(1084, stackY, 112, 34);
            stackY -= 44;
        }
    }
    rulesRect_ = toScreenRect(924, 10, 104, 36);
    restartRect_ = toScreenRect(1038, 10, 104, 36);
    exitRect_ = toScreenRect(1152, 10, 104, 36);
}

void MahjongScreen::handleClick(const MahjongHitRegion& region) {
    switch (region.kind) {
        case MahjongHitRegion::Win:
            if (state_.phase == mahjong::kPhaseClaim)
                mahjong::gb::playerRon(state_);
            else
                mahjong::gb::playerTsumo(state_);
            break;
        case MahjongHitRegion::ConcealedKong:
        case MahjongHitRegion::AddedKong: mahjong::gb::playerSelfKong(state_, region.index); break;
        case MahjongHitRegion::Pung: mahjong::gb::playerPung(state_); break;
        case MahjongHitRegion::Kong: mahjong::gb::playerExposedKong(state_); break;
        case MahjongHitRegion::Chow: mahjong::gb::playerChow(state_, region.index); break;
        case MahjongHitRegion::Pass: mahjong::gb::playerPass(state_); break;
        case MahjongHitRegion::Play: {
            const auto rects =
                view_.handTileRects(state_.hands[0], state_.melds[0], state_.flowers[0], state_.lastDrawnTile, -1);
            if (region.index >= 0 && region.index < static_cast<int>(rects.size())) {
                mahjong::gb::playerDiscard(state_, rects[region.index].tile);
                selected_ = -1;
            }
            break;
        }
        case MahjongHitRegion::RobKong: mahjong::gb::answerRobKong(state_, true); break;
        case MahjongHitRegion::RobPass: mahjong::gb::answerRobKong(state_, false); break;
        case MahjongHitRegion::NextHand: advanceHand(); break;
        case MahjongHitRegion::Exit: exitRequested_ = true; break;
        default: break;
    }
    playSound(context_, "cardClick");
    aiDeadline_ = clock_.after(260);
}

void MahjongScreen::clickDiscard(int x, int y) {
    const auto rects =
        view_.handTileRects(state_.hands[0], state_.melds[0], state_.flowers[0], state_.lastDrawnTile, -1);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const SDL_Rect box{rects[i].x, rects[i].y, rects[i].w, rects[i].h};
        if (!inside(box, x, y)) continue;
        if (static_cast<int>(i) == selected_) {
            selected_ = -1;
            mahjong::gb::playerDiscard(state_, rects[i].tile);
            aiDeadline_ = clock_.after(300);
        } else {
            selected_ = static_cast<int>(i);
            playSound(context_, "cardClick");
        }
        layoutRegions();
        return;
    }
}

void MahjongScreen::onEvent(const input::Event& event) {
    if (event.kind == input::Quit) return;
    if (rulesOpen_) {
        switch (event.kind) {
            case input::Tap:
            case input::Confirm:
            case input::Back:
            case input::Enter:
            case input::Start:
            case input::Help:
            case input::Tab: rulesOpen_ = false; break;
            default: break;
        }
        return;
    }
    layoutRegions();
    switch (event.kind) {
        case input::Tap: {
            if (inside(exitRect_, event.x, event.y)) {
                exitRequested_ = true;
            } else if (inside(rulesRect_, event.x, event.y)) {
                rulesOpen_ = true;
            } else if (inside(restartRect_, event.x, event.y)) {
                // A settled hand is never dealt again: its scores are already
                // counted, so restart waits for the next hand.
                if (!handOver_) startHand();
            } else {
                for (const auto& region : regions_) {
                    if (!region.disabled && inside(region.rect, event.x, event.y)) {
                        handleClick(region);
                        return;
                    }
                }
                if (ownTurn()) clickDiscard(event.x, event.y);
            }
            break;
        }
        case input::Back:
        case input::Start: exitRequested_ = true; break;
        case input::Confirm:
        case input::Enter: {
            if (handOver_) {
                if (sessionOver() || exitFocus_ == 1)
                    exitRequested_ = true;
                else
                    advanceHand();
                break;
            }
            if (event.kind == input::Enter) {
                for (const auto& region : regions_)
                    if (!region.disabled && isPass(region.kind)) {
                        handleClick(region);
                        return;
                    }
            }
            if (focus_ >= 0 && focus_ < static_cast<int>(regions_.size()) && !regions_[focus_].disabled) {
                handleClick(regions_[focus_]);
                return;
            }
            if (state_.phase == mahjong::kPhaseAct && state_.currentSeat == 0) {
                for (const auto& region : regions_)
                    if (!region.disabled && region.kind == MahjongHitRegion::Play) {
                        handleClick(region);
                        return;
                    }
            } else if (state_.phase == mahjong::kPhaseClaim) {
                for (const auto& region : regions_)
                    if (!region.disabled) {
                        handleClick(region);
                        return;
                    }
            }
            break;
        }
        case input::Move: {
            if (handOver_) {
                if ((event.dx > 0 || event.dy > 0) && event.dx >= 0 && event.dy >= 0)
                    exitFocus_ = 1;
                else if (event.dx < 0 || event.dy < 0)
                    exitFocus_ = 0;
                break;
            }
            const bool own = ownTurn();
            const bool claim = claimWindow();
            if (!own && !claim) break;
            std::vector<int> list;
            for (std::size_t i = 0; i < regions_.size(); ++i)
                if (!regions_[i].disabled && regions_[i].kind != MahjongHitRegion::Play)
                    list.push_back(static_cast<int>(i));
            if (event.dy != 0) {
                if (focus_ >= 0 || list.empty())
                    focus_ = -1;
                else
                    focus_ = event.dy < 0 ? list.back() : list.front();
            } else if (event.dx != 0) {
                if (focus_ >= 0) {
                    auto it = std::find(list.begin(), list.end(), focus_);
                    const int n = static_cast<int>(list.size());
                    const int at = it == list.end() ? 0 : static_cast<int>(it - list.begin());
                    if (n > 0) focus_ = list[((at + (event.dx > 0 ? 1 : -1)) % n + n) % n];
                    playSound(context_, "cardClick");
                } else if (own) {
                    const int n = static_cast<int>(
                        view_.handTileRects(state_.hands[0], state_.melds[0], state_.flowers[0], apartTile_, -1)
                            .size());
                    if (n == 0) break;
                    if (selected_ >= 0 && selected_ < n)
                        selected_ = ((selected_ + (event.dx > 0 ? 1 : -1)) % n + n) % n;
                    else
                        selected_ = event.dx > 0 ? 0 : n - 1;
                    playSound(context_, "cardClick");
                } else if (!list.empty()) {
                    focus_ = list.front();
                }
            }
            break;
        }
        case input::Help:
        case input::Tab: rulesOpen_ = true; break;
        default: break;
    }
}

std::unique_ptr<MiniGameScreen> makeMahjongScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongScreen>(context);
}

}  // namespace ui
