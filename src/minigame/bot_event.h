#pragma once
// The random input of the lab's bot, also what the tests that walk every
// game replay: one event at a time from a counted random source.
#include "app/input.h"
#include "rules/records.h"

namespace ui {

// One random bot event on a width x height canvas: 55 % taps (anywhere but
// the exit button), 25 % Confirm, 12 % moves, 8 % Enter; with tapsOnly 92 %
// taps and 8 % Enter.
input::Event randomBotEvent(core::CountedRng& rng, int width, int height, bool tapsOnly);

}  // namespace ui
