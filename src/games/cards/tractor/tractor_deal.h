#pragma once
// The first half of a tractor deal: the seeded shuffle, drawing one card at a
// time, declaring and countering trumps while the cards are drawn, closing
// the drawing (trump turned up from the kitty when nobody declared, the
// dealer settled, the kitty taken) and burying the kitty. Refusals leave the
// state unchanged and carry a short reason key.
#include <string>

#include "games/cards/card_refusal.h"
#include "games/cards/tractor/tractor_state.h"

namespace tractor {

struct DrawResult {
    bool ok = false;
    std::string reason;
    int seat = -1;
    int card = -1;
    int drawnCount = 0;
    bool finished = false;
};

struct DeclareResult {
    bool ok = false;
    std::string reason;
    bool overrides = false;
    bool declared = false;
    Declaration declaration;
};

struct FinishDrawingResult {
    bool ok = false;
    std::string reason;
    bool trumpFixed = false;
    Declaration declaration;
};

// The ids 0..cardCount-1 shuffled with MT19937(seed): for i from the top down
// to 1, j = output mod (i + 1), swap.
Cards shuffledPack(std::uint32_t seed, int cardCount);
// A deal from shuffledPack(seed) (unless the options preset one). Preset
// cards outside the pack or given twice are left out (see
// presetDealProblem); seats, dealers and draw seats outside 0..3 count as
// not given.
RoundState newRound(std::uint32_t seed, const RoundOptions& options);
// "" for a usable preset deal, else "seats" (more than four hands), "cards"
// (an id outside the pack) or "dup" (an id given twice).
std::string presetDealProblem(const RoundOptions& options);
int startLevelRank(int level, int mode);

DrawResult drawCard(RoundState& st);
// Reasons: "phase", "seat", "cards", "dup", "pattern", "weak", "sameSuit", "team".
DeclareResult declareTrump(RoundState& st, int seat, const Cards& cardsShown);
bool analyzeDeclaration(const RoundState& st, const Cards& cardsShown, Declaration& out);
bool canDeclare(const RoundState& st, int seat, const Declaration& decl);
std::vector<Declaration> declarationOptions(const RoundState& st, int seat);
bool passDeclare(RoundState& st, int seat);
// Reasons: "phase", "drawing", "kitty".
FinishDrawingResult finishDrawing(RoundState& st);
bool buryKitty(RoundState& st, const Cards& buried);
Cards aiChooseKitty(const RoundState& st);
bool allDistinct(const Cards& ids);
bool handHolds(const Cards& hand, CardId id);
// What is wrong with cards a seat shows from its hand: "dup" (a card twice),
// "cards" (one it does not hold), or "" for none.
std::string heldCardsProblem(const Cards& hand, const Cards& shown);

}  // namespace tractor
