#pragma once
// The whole tractor engine (records, card classes, the deal, patterns, tricks
// and scoring, the computer players) and its place behind the common engine
// contract (games/engine.h).
//
// Tractor (two decks) and shengji (one deck) as an EngineState play one deal
// from the first card drawn to the last trick. While the cards are drawn, a
// seat that draws a card it could declare with moves: kind 1 declares
// [cards], or a pass lets the chance go. The dealer buries the kitty and
// every seat plays its cards one pick at a time (kind 2 [card]): a follow
// goes down with its last card, a lead with kind 3. A pick is refused unless
// some play holding the picked cards is one the game accepts.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/cards/tractor/tractor_ai.h"
#include "games/cards/tractor/tractor_cards.h"
#include "games/cards/tractor/tractor_deal.h"
#include "games/cards/tractor/tractor_patterns.h"
#include "games/cards/tractor/tractor_play.h"
#include "games/cards/tractor/tractor_state.h"
#include "games/engine.h"

namespace tractor {

inline constexpr int kMoveDeclare = 1;
inline constexpr int kMovePick = 2;
inline constexpr int kMoveLead = 3;

// options.variant "oneDeck" plays shengji; options.level is the requested level.
std::unique_ptr<games::EngineState> newTractorEngine(std::uint32_t seed, const games::EngineOptions& options);
// Hand-made positions for the conformance test: a throw of a tractor and a
// pair standing, answered by a hand that holds a tractor and pairs.
std::vector<std::unique_ptr<games::EngineState>> tractorPositions();
// A deal already in progress (for fixtures), played on from its state.
std::unique_ptr<games::EngineState> tractorEngineFrom(const RoundState& round);

// The follow rule as the tables state it: with `lead` on the table, whether
// `played` (from `hand`) follows it. Suit first; then a pair answers a pair,
// a tractor a tractor, and a throw is answered with as many of its tractors
// (longest first, no card counted twice) and of its pairs (those inside its
// tractors included) as the hand can show.
bool followRuleAllows(const RoundState& st, const Cards& hand, const Cards& played, const PlayUnit& lead);

}  // namespace tractor
