/*
 * Supplies what the minigame screens share: fallbacks for a context that gives no clock, seed or
 * rule documents, the canvas check for init, and the defaults a screen inherits unless it
 * overrides them. By default a screen animates continuously, does nothing in update, and has
 * neither a rules page nor a key table.
 */
#include "minigame/minigame_screen.h"

#include "app/app_services.h"
#include "data/game_rules.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

std::function<std::uint32_t()> contextTicks(const MiniGameContext& context) {
    if (context.ticks) return context.ticks;
    return [] { return static_cast<std::uint32_t>(SDL_GetTicks()); };
}

std::uint32_t contextSeed(const MiniGameContext& context) {
    // A negative seed is kept and wraps: -1 becomes 4294967295. Only 0 draws a fresh one.
    return context.seed != 0 ? static_cast<std::uint32_t>(context.seed) : randomSeed();
}

std::string contextGameName(const MiniGameContext& context, const std::string& id) {
    return context.rules ? gameDisplayName(context.rules->minigame_rules, id) : id;
}

bool canvasReady(const MiniGameContext& context, const std::string& id, int minWidth, int minHeight,
                 std::string* error, const CanvasRefusals& own) {
    std::string fault;
    // The canvas is measured only once renderer and text cache are there, so one fault is reported
    // at a time; a canvas of exactly the minimum size passes.
    if (!context.renderer || !context.textCache)
        fault = own.noRenderer ? lookupText(own.noRenderer)
                               : trFormat("ui.minigame.error.no_renderer", contextGameName(context, id));
    else if (context.width < minWidth || context.height < minHeight)
        fault = own.tooSmall ? lookupText(own.tooSmall)
                             : trFormat("ui.minigame.error.canvas_small", contextGameName(context, id),
                                        std::to_string(minWidth), std::to_string(minHeight));
    if (!fault.empty() && error) *error = fault;
    return fault.empty();
}

void MiniGameScreen::update(std::uint32_t) {}

bool MiniGameScreen::continuous() const { return true; }

bool MiniGameScreen::showRules() { return false; }

std::string MiniGameScreen::debugState() const { return std::string(); }

const KeyTable* MiniGameScreen::keyTable() const { return nullptr; }

void MiniGameScreen::playSound(const MiniGameContext& context, const char* name) {
    // A null name becomes an empty string, because a std::string must not be built from a null
    // pointer.
    if (context.playSound) context.playSound(name ? name : "");
}

}  // namespace ui
