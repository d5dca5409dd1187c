#include "games/arcade/chainreaction/chainreaction_screen.h"

#include <SDL_image.h>

#include <cstdio>
#include <mutex>

#include "app/app_services.h"
#include "app/asset_loader.h"
#include "data/paths.h"
#include "games/arcade/arcade_screens.h"
#include "games/arcade/chainreaction/chainreaction_levels.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"

namespace ui {

using chainreaction::Phase;

ChainReactionGame::ChainReactionGame(const MiniGameContext& context)
    : context_(context), clock_(contextTicks(context)) {}

ChainReactionGame::~ChainReactionGame() {
    if (ballTexture_) SDL_DestroyTexture(ballTexture_);
}

bool ChainReactionGame::init(std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!context_.renderer || !context_.textCache) return fail(tr("ui.chain_reaction.error.no_renderer"));
    if (context_.width < 1248 || context_.height < 700) return fail(tr("ui.chain_reaction.error.res_1280"));
    std::vector<chainreaction::Level> levels;
    std::string failure;
    if (!chainreaction::loadLevels(levels, failure)) return fail(failure);

    if (ballTexture_) {
        SDL_DestroyTexture(ballTexture_);
        ballTexture_ = nullptr;
    }
    const std::string path = core::joinPath(core::assetsDir(), "img/chainreaction_ball.png");
    {
        // The background loader decodes images too: hold the lock from the
        // decode until the texture exists.
        std::lock_guard<std::mutex> lock(imageLoadMutex);
        if (SDL_Surface* surface = IMG_Load(path.c_str())) {
            ballTexture_ = SDL_CreateTextureFromSurface(context_.renderer, surface);
            SDL_FreeSurface(surface);
        }
    }
    if (!ballTexture_) std::fprintf(stderr, "[chainReaction] ball texture missing: %s\n", path.c_str());

    const std::uint32_t seed = context_.seed != 0 ? static_cast<std::uint32_t>(context_.seed) : randomSeed();
    game_ = chainreaction::newGame(seed, std::move(levels), context_.pos, context_.wealth, clock_.now());
    rulesOpen_ = false;
    return true;
}

void ChainReactionGame::flushSounds() {
    for (const std::string& s : game_.sounds) playSound(context_, s.c_str());
    game_.sounds.clear();
}

void ChainReactionGame::resetLevel() {
    chainreaction::resetLevel(game_);
    rulesOpen_ = false;
}

void ChainReactionGame::update(std::uint32_t ticks) {
    clock_.frame(ticks);
    if (game_.done || game_.levels.empty()) return;
    chainreaction::update(game_, ticks);
    flushSounds();
    // Without a poll function the runner waits for input between frames: one
    // self-posted wheel event at a time keeps the frames coming.
    if (!context_.poll && pendingWake_ <= 0 && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event wake{};
        wake.type = SDL_MOUSEWHEEL;
        wake.wheel.timestamp = ticks;
        if (SDL_PushEvent(&wake) == 1) ++pendingWake_;
    }
}

bool ChainReactionGame::showRules() {
    rulesOpen_ = true;
    return true;
}

void ChainReactionGame::handleTap(int x, int y) {
    const Phase phase = game_.phase;
    const std::uint32_t now = clock_.now();
    switch (phase) {
        case Phase::Ready: chainreaction::startAim(game_, now); break;
        case Phase::Aim:
            if (x >= 340 && x <= 939 && y >= 96 && y <= 695) chainreaction::placeBall(game_, x - 340, y - 96, now);
            break;
        case Phase::LevelDone: chainreaction::nextLevel(game_); break;
        case Phase::Failed:
        case Phase::AllClear:
        case Phase::Wealth: game_.done = true; break;
        default: break;
    }
}

void ChainReactionGame::onEvent(const input::Event& e) {
    if (e.kind == input::Wheel) {
        if (pendingWake_ > 0) --pendingWake_;
        return;
    }
    if (game_.done || game_.levels.empty()) return;
    const std::uint32_t now = clock_.now();

    if (rulesOpen_) {
        if (e.kind == input::Tap) {
            const bool onClose = e.x >= 540 && e.x <= 739 && e.y >= 630 && e.y <= 673;
            const bool outside = e.x < 170 || e.x > 1109 || e.y < 100 || e.y > 689;
            if (onClose || outside) rulesOpen_ = false;
        } else if (e.kind == input::Confirm || e.kind == input::Back || e.kind == input::Enter ||
                   e.kind == input::Start) {
            rulesOpen_ = false;
        }
        return;
    }

    if (e.kind == input::Tap) {
        if (onExitButton(context_.width, e.x, e.y)) {
            if (game_.phase == Phase::AllClear || game_.phase == Phase::Wealth) game_.won = true;
            game_.done = true;
            return;
        }
        if (e.x >= 52 && e.x <= 299) {
            if (e.y >= 536 && e.y <= 585) {
                rulesOpen_ = true;
                return;
            }
            if (e.y >= 474 && e.y <= 523) {
                chainreaction::restartGame(game_);
                rulesOpen_ = false;
                return;
            }
        }
        handleTap(e.x, e.y);
        flushSounds();
        return;
    }

    const bool confirmLike = e.kind == input::Confirm || e.kind == input::Enter;
    const bool leave = e.kind == input::Back || e.kind == input::Start;
    switch (game_.phase) {
        case Phase::Ready:
            if (confirmLike || e.kind == input::Start)
                chainreaction::startAim(game_, now);
            else if (e.kind == input::Back)
                game_.done = true;
            break;
        case Phase::Aim:
            if (confirmLike)
                chainreaction::placeBall(game_, game_.aimX, game_.aimY, now);
            else if (e.kind == input::Move)
                chainreaction::moveAim(game_, e.dx, e.dy);
            else if (leave)
                game_.done = true;
            break;
        case Phase::Chain:
        case Phase::Failing:
            if (leave) game_.done = true;
            break;
        case Phase::LevelDone:
            if (confirmLike)
                chainreaction::nextLevel(game_);
            else if (leave)
                game_.done = true;
            break;
        case Phase::Failed:
        case Phase::AllClear:
        case Phase::Wealth:
            if (confirmLike || leave) game_.done = true;
            break;
    }
    flushSounds();
}

std::string ChainReactionGame::debugState() const { return chainreaction::debugLine(game_); }

std::unique_ptr<MiniGameScreen> makeChainReactionGame(const MiniGameContext& context) {
    return std::make_unique<ChainReactionGame>(context);
}

}  // namespace ui
