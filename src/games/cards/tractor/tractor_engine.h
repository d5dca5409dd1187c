#pragma once
// The whole tractor engine: records, card classes, the deal, patterns, tricks
// and scoring, and the computer players.
#include "games/cards/tractor/tractor_ai.h"
#include "games/cards/tractor/tractor_cards.h"
#include "games/cards/tractor/tractor_deal.h"
#include "games/cards/tractor/tractor_patterns.h"
#include "games/cards/tractor/tractor_play.h"
#include "games/cards/tractor/tractor_state.h"
