#pragma once
// The minigame factory: turns a game id into a screen ready for the runner.
// One registration table (minigame_factory.cpp) lists every built game: its
// id, how its screen is constructed (deck counts and the like live in the
// constructor entry) and, for a variant id, the variant it sets. hasMiniGame
// and createMiniGame both read that table, so they cannot disagree. Ids are
// compared exactly and case-sensitively; an id not in the table (a game not
// built yet, or "peg", which callers send to peg solitaire first) is unknown.
// The table is plain data: nothing registers itself at start-up, so no game
// can be dropped by the linker unnoticed.
#include <memory>
#include <span>
#include <string>

#include "minigame/minigame_screen.h"

namespace ui {

struct MiniGameRegistration {
    const char* id;
    std::unique_ptr<MiniGameScreen> (*construct)(const MiniGameContext& context);
    // Null: built from the caller's context. Otherwise built from a copy with
    // campaign set and this variant.
    const char* variant = nullptr;
};

// Every row, in comparison order.
std::span<const MiniGameRegistration> miniGameRegistrations();

// The screen of one row: a variant row builds from a copy of the context with
// campaign set and its variant; the caller's context is never changed.
std::unique_ptr<MiniGameScreen> createFromRegistration(const MiniGameRegistration& row,
                                                       const MiniGameContext& context);

bool hasMiniGame(const std::string& id);
// The new screen, constructed only (the runner calls init); null for an
// unknown id. A variant id leaves the caller's context untouched.
std::unique_ptr<MiniGameScreen> createMiniGame(const std::string& id, const MiniGameContext& context);

}  // namespace ui
