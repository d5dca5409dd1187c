// A rule set's own operation under a shared name is the one an unqualified
// call reaches only when it takes the shared arguments; the check the flow
// makes of every rule set (when its rules are compiled) tells the two apart.
// Checked at compile time.
#include "games/mahjong/common/named_flow.h"

namespace named_flow_calls_test {

struct State : mahjong::TableCore {};
const mahjong::HandRules& rulesOf(const State& state);
bool declareKong(State& state, int seat, int tile, int kind);  // a kind where the flow passes "concealed"
bool playerDiscard(State& state, int tile);
void endHand(State& state, bool early);      // one argument more
void runAi(const State& state, int steps);   // const where the flow changes the table
mahjong::PlayerPrompt preparePlayerTurn(const State& state);
void drawNext(State state, int discarder);                     // a copy of the table
bool discardTile(State& state, int seat, long tile);           // a wider tile
mahjong::ClaimOptions claimOptions(State& state, int seat, int from, int tile);  // the flow holds a const table
bool playerSelfKong(State& state, const int& tile);            // the tile by const reference is the tile
mahjong::TurnOptions turnOptions(State state);                 // a copy of a table only read

}  // namespace named_flow_calls_test

namespace {

using mahjong::flow_calls::takesSharedArguments;
using State = named_flow_calls_test::State;
namespace calls = mahjong::flow_calls;

static_assert(!takesSharedArguments<calls::DeclareKong, State, int, int, bool>());
static_assert(!takesSharedArguments<calls::EndHand, State>());
static_assert(!takesSharedArguments<calls::RunAi, State, int>());
static_assert(takesSharedArguments<calls::PlayerDiscard, State, int>());
static_assert(!takesSharedArguments<calls::DrawNext, State, int>());
static_assert(!takesSharedArguments<calls::DiscardTile, State, int, int>());
static_assert(!takesSharedArguments<calls::ClaimOptionsOf, const State, int, int, int>());
static_assert(takesSharedArguments<calls::PreparePlayerTurn, const State>());
static_assert(takesSharedArguments<calls::PlayerSelfKong, State, int>());
static_assert(takesSharedArguments<calls::TurnOptionsOf, const State>());
// Declared by none: the shared one is meant.
static_assert(takesSharedArguments<calls::PlayerPung, State>());

}  // namespace
