/*
 * Connects input events, frame ticks and sounds to the chain-reaction rules, with the play state
 * held in one Game. An event goes to the key table of the current phase, whose handlers call the
 * rule functions; a tap first has the fixed buttons tested and then acts by phase. Frames and
 * events can both queue sounds, so both play and clear the queue. init has to succeed before play:
 * until it has filled in the levels, update and onEvent leave the game alone.
 */
#include "games/arcade/chainreaction/chainreaction_screen.h"

#include <SDL_image.h>

#include <cstdio>
#include <mutex>

#include "app/app_services.h"
#include "app/asset_loader.h"
#include "data/paths.h"
#include "games/arcade/arcade_frame_screen.h"
#include "games/arcade/chainreaction/chainreaction_levels.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"

namespace ui {

using chainreaction::Phase;

ChainReactionGame::ChainReactionGame(const MiniGameContext& context)
    : context_(context), clock_(contextTicks(context)) {
    buildKeys();
}

// The handlers capture this and read game_ when they run, so the tables are built once and stay
// valid when init replaces the game. Start begins the aim in the ready phase but leaves the screen
// in the phases after it.
void ChainReactionGame::buildKeys() {
    const auto tap = [this](const input::Event& e) { onTap(e.x, e.y); };
    const auto leave = [this] { this->leave(); };
    const auto rules = [this] { showRules(); };
    const auto common = [&](KeyTable& keys) {
        keys.on(input::Tap, "", tap)
            .on(input::Back, "ui.chain_reaction.key.leave", leave)
            .on(input::Help, "ui.chain_reaction.key.rules", rules);
    };
    const auto start = [this] { chainreaction::startAim(game_, clock_.now()); };
    readyKeys_.on(input::Tap, "ui.chain_reaction.key.start", tap)
        .on(input::Confirm, "ui.chain_reaction.key.start", start)
        .on(input::Enter, "ui.chain_reaction.key.start", start)
        .on(input::Start, "", start);
    common(readyKeys_);

    const auto place = [this] { chainreaction::placeBall(game_, game_.aimX, game_.aimY, clock_.now()); };
    aimKeys_.onMoves("ui.chain_reaction.key.aim", [this](int dx, int dy) { chainreaction::moveAim(game_, dx, dy); },
                [this](int dx, int dy) {
                    // Tells whether a step would change anything by trying it on a throwaway Game
                    // that carries just the aim point, so the real game stays untouched and its
                    // balls are not copied. With aimX at the 592 limit, a step right is clamped
                    // back to 592 and the answer is false.
                    chainreaction::Game trial;
                    trial.aimX = game_.aimX;
                    trial.aimY = game_.aimY;
                    chainreaction::moveAim(trial, dx, dy);
                    return trial.aimX != game_.aimX || trial.aimY != game_.aimY;
                });
    aimKeys_.on(input::Tap, "ui.chain_reaction.key.place", tap)
        .on(input::Confirm, "ui.chain_reaction.key.place", place)
        .on(input::Enter, "ui.chain_reaction.key.place", place)
        .on(input::Start, "", leave);
    common(aimKeys_);

    chainKeys_.on(input::Start, "", leave);
    common(chainKeys_);

    const auto next = [this] { chainreaction::nextLevel(game_); };
    levelDoneKeys_.on(input::Tap, "ui.chain_reaction.key.next", tap)
        .on(input::Confirm, "ui.chain_reaction.key.next", next)
        .on(input::Enter, "ui.chain_reaction.key.next", next)
        .on(input::Start, "", leave);
    common(levelDoneKeys_);

    endKeys_.on(input::Tap, "ui.chain_reaction.key.leave", tap)
        .on(input::Confirm, "ui.chain_reaction.key.leave", leave)
        .on(input::Enter, "ui.chain_reaction.key.leave", leave)
        .on(input::Start, "", leave);
    common(endKeys_);

    addRulesPanelKeys(rulesKeys_, "ui.chain_reaction.key.close", rulesOpen_);
}

// The rules page takes precedence over the phase, so its table gets the input while it is open.
// Chain and Failing fall to the default, which means the result is never null and onEvent can
// dereference it directly.
const KeyTable* ChainReactionGame::keyTable() const {
    if (rulesOpen_) return &rulesKeys_;
    switch (game_.phase) {
        case Phase::Ready: return &readyKeys_;
        case Phase::Aim: return &aimKeys_;
        case Phase::LevelDone: return &levelDoneKeys_;
        case Phase::Failed:
        case Phase::AllClear:
        case Phase::Wealth: return &endKeys_;
        default: return &chainKeys_;
    }
}

ChainReactionGame::~ChainReactionGame() {
    if (ballTexture_) SDL_DestroyTexture(ballTexture_);
}

// May be called again: the old texture is released before a new one is loaded. game_ is replaced
// after the canvas and level checks have passed, so a failure there leaves the previous game in
// place.
bool ChainReactionGame::init(std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!canvasReady(context_, "chainReaction", 1248, 700, error,
                     {"ui.chain_reaction.error.no_renderer", "ui.chain_reaction.error.res_1280"}))
        return false;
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
            // The texture holds its own copy of the pixels, so the surface can go at once.
            SDL_FreeSurface(surface);
        }
    }
    // A missing picture is logged but does not fail init; ballTexture_ stays null, and drawing has
    // to allow for that.
    if (!ballTexture_) std::fprintf(stderr, "[chainReaction] ball texture missing: %s\n", path.c_str());

    const std::uint32_t seed = contextSeed(context_);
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
    // The clock is advanced before the early return, so it follows the frames even when the game
    // is over or has no levels.
    clock_.frame(ticks);
    if (game_.done || game_.levels.empty()) return;
    chainreaction::update(game_, ticks);
    flushSounds();
    wake_.afterFrame(context_);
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
            // The board covers 600 pixels each way from (340, 96), both end values included.
            // Subtracting that corner gives board coordinates 0 to 599: a tap at (640, 396) places
            // the ball at (300, 300).
            if (x >= 340 && x <= 939 && y >= 96 && y <= 695) chainreaction::placeBall(game_, x - 340, y - 96, now);
            break;
        case Phase::LevelDone: chainreaction::nextLevel(game_); break;
        case Phase::Failed:
        case Phase::AllClear:
        case Phase::Wealth: game_.done = true; break;
        default: break;
    }
}

// The fixed buttons act in every phase; any other tap acts by phase.
void ChainReactionGame::onTap(int x, int y) {
    // The exit button is tested first. Used after an all-clear or a reached wealth goal it also
    // marks the game won; in other phases won keeps its value.
    if (onExitButton(context_.width, x, y)) {
        if (game_.phase == Phase::AllClear || game_.phase == Phase::Wealth) game_.won = true;
        leave();
        return;
    }
    // Both panel buttons share the columns 52 to 299, the rules button below the reset button. A
    // tap in the gap between them, such as y = 530, falls through to handleTap and acts by phase.
    if (x >= 52 && x <= 299) {
        if (y >= 536 && y <= 585) {
            rulesOpen_ = true;
            return;
        }
        if (y >= 474 && y <= 523) {
            chainreaction::restartGame(game_);
            rulesOpen_ = false;
            return;
        }
    }
    handleTap(x, y);
}

void ChainReactionGame::onEvent(const input::Event& e) {
    // Wheel events go to the wake helper alone, even after the game is done, and are not
    // dispatched to a key table.
    if (e.kind == input::Wheel) {
        wake_.wheelReceived();
        return;
    }
    if (game_.done || game_.levels.empty()) return;
    keyTable()->dispatch(e);
    flushSounds();
}

std::string ChainReactionGame::debugState() const { return chainreaction::debugLine(game_); }

}  // namespace ui
