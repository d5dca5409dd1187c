#pragma once
// Grid-kill under the common engine contract. The battle runs by itself
// between decisions; a move is one decision of the seat that is asked:
//   kPlay        [card, target, pick]  play a card (pick: index into
//                                       pickList(target) for guohe and
//                                       shunshou, else -1)
//   kZhangbaSha  [card, card, target]  two hand cards as one sha (ids ascending)
//   kEndPlay     []                    end the play phase
//   kDiscard     [cards...]            discard to the hand limit (ascending)
//   kRespond     [card] or [-1]        answer a prompt, or decline
//   kZhangbaAnswer [card, card]        answer a sha prompt with two cards (ascending)
//   kBagua       []                    let the bagua armour judge
//   kStep        []                    a computer seat decides
// Seat 0 (the player) makes the first seven; seats 1 to 4 only kStep.
#include <cstdint>
#include <memory>

#include "games/engine.h"

namespace gridkill {

enum EngineMoveKind : int {
    kPlay = 1,
    kZhangbaSha = 2,
    kEndPlay = 3,
    kDiscard = 4,
    kRespond = 5,
    kZhangbaAnswer = 6,
    kBagua = 7,
    kStep = 8,
};

std::unique_ptr<games::EngineState> newGridKillEngine(std::uint32_t seed, const games::EngineOptions& options);

}  // namespace gridkill
