// Phases that drive the family rules; filled in as those rules land.
#include "session/game_session.h"

namespace core {

void GameSession::yearlyLifespan(StepResult&) {}
void GameSession::offerCourtesyNames(StepResult&) {}
void GameSession::offerHaoNames(StepResult&) {}
void GameSession::applyHealthProfile(StepResult&, const std::string&, int) {}
void GameSession::holdFuneral(StepResult&) {}
void GameSession::finishGeneration(StepResult&, bool) {}
void GameSession::resolveSuccession() {}
bool GameSession::resolveTreatment(bool) { return false; }
std::vector<std::string> GameSession::drawHaoOptions(int) { return {}; }

}  // namespace core
