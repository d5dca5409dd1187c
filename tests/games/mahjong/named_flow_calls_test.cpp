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

}  // namespace named_flow_calls_test

namespace {

using mahjong::flow_calls::takesSharedArguments;
using State = named_flow_calls_test::State;
namespace calls = mahjong::flow_calls;

static_assert(!takesSharedArguments<calls::DeclareKong, State, int, int, bool>());
static_assert(!takesSharedArguments<calls::EndHand, State>());
static_assert(!takesSharedArguments<calls::RunAi, State, int>());
static_assert(takesSharedArguments<calls::PlayerDiscard, State, int>());
static_assert(takesSharedArguments<calls::PreparePlayerTurn, const State>());
// Declared by none: the shared one is meant.
static_assert(takesSharedArguments<calls::PlayerPung, State>());

}  // namespace
