// Phases that drive the end-of-life rules; filled in as those rules land.
#include "session/game_session.h"

namespace core {

void GameSession::holdFuneral(StepResult&) {}
void GameSession::finishGeneration(StepResult&, bool) {}

}  // namespace core
