// The yearly step: one year of the current life, phase by phase, in the
// order that fixes the order of the session's draws.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "data/numbers.h"
#include "rules/career_rules.h"
#include "rules/era_name_rules.h"
#include "rules/property_rules.h"
#include "session/game_session.h"
#include "data/text_chars.h"

namespace core {

using nlohmann::json;

// Plays one year of a life: advanceStep runs stepBody, which mutates the session's members phase
// by phase and records what happened in the StepResult R. Nearly every phase runs inside guarded,
// so an exception ends that phase alone and the year goes on with whatever the phase had already
// changed. Phases share the session's random source, so adding, dropping or reordering a draw
// shifts the later ones. The year can end early by route victory, starvation or a postponed
// courtesy name; otherwise it runs through to the check for natural death.
bool GameSession::guarded(StepResult& R, const char* phase, const std::function<void()>& body,
                          std::string* phaseMessage) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        const std::string message = std::string(phase) + ": " + e.what();
        std::fprintf(stderr, "[session] %s\n", core::clipForLog(message, 4 * core::kLogValueMaxChars).c_str());
        // Only the first failure of the year stays in R.error; phaseMessage, where given, receives
        // its own phase's failure even if an earlier one already holds R.error.
        if (R.error.empty()) R.error = message;
        if (phaseMessage) *phaseMessage = message;
        return false;
    }
}

// Returns a default result, with no draw made, when no life is being played. The outer guard
// matters for the code between the guarded phases; if it catches something, R still carries what
// was filled in up to that point.
GameSession::StepResult GameSession::advanceStep() {
    StepResult R;
    if (!playing) return R;
    // The last line of defence: whatever a phase did not catch ends the step
    // with the error reported, never the program.
    guarded(R, "step", [&] { stepBody(R); });
    return R;
}

// Copies the session's present state into R and changes nothing in the session, so the moment of
// the call decides which age, step and wealth are reported. stepBody calls it after the year has
// passed, but on starvation and victory before that.
void GameSession::fillSummary(StepResult& R) const {
    R.step = step;
    R.year = year();
    R.age = age;
    R.wealth = wealth;
    R.season = R.calendarSeason = season;
    R.courtesyZi = courtesyZi;
    R.eraName = eraName;
    R.reignYears = emperor.reignYears;
    R.eraYearText = eraName.empty() ? std::string() : eraYearText(rules.era_name_rules, emperor.reignYears);
    R.courtesyHao = courtesyHao;
    R.inheritableCount = saturateInt(static_cast<long long>(items.inheritable.size()));
    R.propertyCount = saturateInt(static_cast<long long>(properties.size()));
    R.propertyValue = propertyTotalValue(properties);
    R.prestige = prestige;
    R.military = military;
    R.lifespan = lifespan;
    R.maxLifespan = maxLifespan;
    // careerHistory can hold points of other generations, so only those of the current one are
    // counted.
    R.careerPointCount = saturateInt(std::count_if(careerHistory.begin(), careerHistory.end(),
                                                   [this](const CareerPoint& p) { return p.generation == generation; }));
    R.postingCount = postingCount;
}

void GameSession::completeRouteVictory(StepResult& R, bool bySpecialEvent) {
    R.victoryBySpecialEvent = bySpecialEvent;
    R.atTop = R.victory = true;
    // The victory comes before the year's birthday: the age stays that of
    // the year before, in the summary, the family record and the share text.
    // The summary, except the two names.
    const std::string zi = R.courtesyZi;
    const std::string hao = R.courtesyHao;
    fillSummary(R);
    R.courtesyZi = zi;
    R.courtesyHao = hao;
    R.toPos = pos;
    R.toTitle = positionTitle(route, pos);
    victoryGen = generation;
    dead = false;
    achievement = true;
    playing = false;
    // The outcome flags are set before the record is made, and the guard keeps the victory
    // standing even if recording fails.
    guarded(R, "record", [&] { finishGeneration(R, true); });
}

// Applies an event that has already been drawn. inputWealth is the wealth from before the event;
// it is handed to applyHealthProfile because wealth itself has been changed by then.
void GameSession::applySpecialEvent(StepResult& R, const SpecialEventResult& event, int inputWealth) {
    R.specialEvent = event.name;
    if (event.name == "遭奸臣弹劾") conferral.impeachCount = addSaturating(conferral.impeachCount, 1);
    if (event.name == "卷入党派纷争") conferral.partyCount = addSaturating(conferral.partyCount, 1);
    R.specialFromPos = event.posBefore;
    R.specialToPos = event.posAfter;
    R.specialPosDelta = addSaturating(event.posAfter, -event.posBefore);
    const int length = routeLength(route);
    // The session's position is held within the route: with length 10, a posAfter of 12 becomes 9.
    // An empty route skips the clamp, whose upper bound of -1 would lie below its lower bound.
    pos = length > 0 ? std::clamp(event.posAfter, 0, length - 1) : event.posAfter;
    age = addSaturating(age, event.ageChange);
    step = addSaturating(step, event.stepChange);
    wealth = addSaturating(wealth, event.wealthDelta);
    R.specialWealthDelta = event.wealthDelta;

    // Each index refers to the list as the removals before it left it.
    int lost = 0;
    // Taken indices {1, 1} on items a, b, c remove b and then c, so the list must be walked in the
    // given order. An index out of range is skipped and not counted as lost.
    for (int index : event.takenItemIndices) {
        if (index < 0 || index >= static_cast<int>(items.inheritable.size())) continue;
        items.inheritable.erase(items.inheritable.begin() + index);
        ++lost;
    }
    if (!event.takenItemIndices.empty()) R.itemsLost = lost;

    if (event.gift > 0) {
        const int f0 = favor;
        guarded(R, "special event gifts", [&] {
            for (Item& item : itemGenerateMany(itemEnv, route, event.gift, {}, randomSource())) {
                if (item.name.empty()) continue;
                applyItemEffect(item);
                (item.inheritable ? items.inheritable : items.nonInheritable).push_back(std::move(item));
                R.itemsGained = addSaturating(R.itemsGained, 1);
            }
        });
        // The favor gained from gifts is measured as a difference, outside the guard, so gifts
        // applied before a failure still count. It must precede the addition of event.favor, which
        // is reported separately.
        R.itemFavor = addSaturating(R.itemFavor, favor - f0);
    }

    favor = addSaturating(favor, event.favor);
    emperor.reignYears = addSaturating(emperor.reignYears, event.reignYears);
    R.specialFavorDelta = event.favor;
    R.specialReignDelta = event.reignYears;
    if (event.state == "mourning") mourning = true;
    if (event.state == "clearPeace") clearPeace = true;
    if (!event.health.empty()) applyHealthProfile(R, event.health, inputWealth);
}

void GameSession::stepBody(StepResult& R) {
    R.seasonText = "春";

    // Emperor and era.
    bool emperorChanged = false;
    guarded(R, "emperor", [&] {
        const EmperorStep e = advanceEmperor(emperorEnv, emperor, eraName, existingEras, randomSource());
        if (e.changed) {
            emperorChangeCount = addSaturating(emperorChangeCount, 1);
            R.emperorChanged = true;
            emperorChanged = true;
        }
    });

    // Season and its event.
    const bool first = firstStepOfGeneration;
    // The season comes before the die because its bonuses go into seasonBonus, which diceRoll
    // reads below.
    guarded(R, "season", [&] {
        const SeasonEventResult s =
            seasonEventRoll(rules.season_events_rules, {route, pos, first, false}, randomSource());
        if (s.seasonIndex >= 0) season = s.seasonIndex;
        if (s.triggered) {
            seasonBonus.de += s.bonus.de;
            seasonBonus.cai += s.bonus.cai;
            seasonBonus.gong += s.bonus.gong;
            seasonBonus.zang += s.bonus.zang;
            favor = addSaturating(favor, s.favor);
            R.seasonEvent = s.eventName;
            R.seasonEventFavor = s.favor;
            // Unlike R.seasonEvent, which belongs to this year's result, this is session state
            // that stepBody does not clear; it also holds back the lifespan phase further down.
            seasonEventTriggered = true;
        }
    });

    guarded(R, "conferral", [&] { conferralStep(R, emperorChanged); }, &R.conferralMessage);

    // The die, and the minigame that may cast it again.
    int outcome = 0;
    // If the roll throws, outcome stays 0 and the year continues as though 0 had been cast,
    // including the gain in statDe.
    guarded(R, "dice", [&] { outcome = diceRoll(rules.season_events_rules, seasonBonus, randomSource()); });
    guarded(R, "minigame", [&] { requestMiniGame(R, outcome); }, &R.miniGameError);

    // The move, with the catch-up rule of a locked route.
    MoveResult M;
    // Filled in beforehand so that a failed move reads as standing still at the current position.
    M.outcome = outcome;
    M.fromPos = M.toPos = pos;
    guarded(R, "move", [&] { M = moveAlongRoute(route, pos, outcome); });
    const int length = routeLength(route);
    if (!lockedRoute.empty() && length > 0) {
        const int yearsLeft = std::max(0, std::max(0, addSaturating(lifespan, -age)) - 1);
        // The least move that still lets one place a year reach the top. With length 10, age 35,
        // lifespan 40 and fromPos 2, yearsLeft is 4 and need is 10 - 4 - 2 - 1 = 3: the move ends
        // at 5, and four more single places reach 9, the last index. A larger rolled move is left
        // alone.
        const long long need = static_cast<long long>(length) - yearsLeft - M.fromPos - 1;
        if (need > M.moves) {
            M.moves = saturateInt(need);
            pos = static_cast<int>(std::clamp<long long>(M.fromPos + need, 0, length - 1));
            M.toPos = pos;
            M.toTitle = positionTitle(route, pos);
        }
    }
    switch (outcome) {
        case 0: statDe = addSaturating(statDe, 1); break;
        case 1: statCai = addSaturating(statCai, 1); break;
        case 2: statGong = addSaturating(statGong, 1); break;
        case 3: statZang = addSaturating(statZang, 1); break;
        default: break;
    }
    R.diceOutcome = M.outcome;
    R.moves = M.moves;
    R.fromPos = M.fromPos;
    R.toPos = M.toPos;
    R.fromTitle = M.fromTitle;
    R.toTitle = M.toTitle;
    if (pos >= 0 && pos < length) recordCareerPoint();

    // The honour title: lost on a demotion, granted when the rules allow.
    guarded(R, "honour title", [&] {
        const json& career = rules.career_rules;
        const bool cancel = career.is_object() && career.contains("title") &&
                            career.at("title").value("cancelOnDemotion", true);
        if (!title.empty() && pos < M.fromPos && cancel) {
            title.clear();
            // titleAge is also set on a loss, so the grant check just below already sees this year
            // as the latest title change.
            titleAge = year();
            R.titleCancelled = true;
        }
        const std::string positionName = positionTitle(route, pos);
        if (!honorTitleGrantAllowed(career, {!title.empty(), positionName, route, pos, year(), titleAge})) return;
        const HonorTitleResult h = honorTitleGenerate({&career, &rules.utils_data},
                                                      {female ? "女" : "男", positionName, route, pos, length},
                                                      randomSource());
        if (!h.error.empty() || h.title.empty()) return;
        title = h.title;
        titleAge = year();
        R.titleGranted = true;
        const int cost = banquetCost(career, positionLevel(route, pos));
        // The banquet takes no more than there is: wealth 30 against a cost of 50 pays 30, and a
        // negative wealth pays 0.
        const int paid = std::max(0, std::min(wealth, cost));
        wealth -= paid;
        R.banquetCost = paid;
    });
    R.title = title;

    if (outcome == 3) guarded(R, "bribery", [&] { briberyStep(R); });

    // The special event: one gate draw every year that gets this far.
    bool happened = false;
    {
        SpecialEventContext ctx;
        ctx.route = route;
        ctx.position = pos;
        ctx.age = age;
        ctx.year = year();
        ctx.female = female;
        ctx.emperorAge = emperorAge(emperor);
        ctx.wealth = wealth;
        ctx.itemCount = saturateInt(static_cast<long long>(items.inheritable.size()));
        // Drawn before the season event is looked at, so a year with a season event uses up the
        // same gate draw as one without.
        const double gate = rng.uniform();
        if (gate < 0.3 && R.seasonEvent.empty()) {
            SpecialEventResult event;
            guarded(R, "special event", [&] { happened = specialEventRun(rules, ctx, rng, event); });
            if (happened) applySpecialEvent(R, event, ctx.wealth);
        }
    }
    R.atTop = length > 0 && pos == length - 1;
    if (R.specialFromPos != R.specialToPos && pos >= 0 && pos < length) recordCareerPoint();
    if (happened && length > 0 && pos == length - 1) {
        // A victory through the event ends the year here, before posting, consumption, salary and
        // property income.
        completeRouteVictory(R, true);
        return;
    }

    guarded(R, "posting", [&] { updatePosting(R); });
    guarded(R, "consumption", [&] { yearlyConsumption(R); });
    R.mourning = mourning;
    R.clearPeace = clearPeace;

    // Salary, then property income.
    if (R.starved) {
        R.salary = 0;
    } else if (mourning) {
        R.salary = 0;
        // Mourning costs one salary and is then used up. A starved year takes the branch above and
        // leaves the flag set.
        mourning = false;
    } else if (clearPeace) {
        guarded(R, "salary", [&] { R.baseSalary = R.salary = floorToInt(salaryForStep(route, pos, rng)); });
        clearPeace = false;
    } else {
        guarded(R, "salary", [&] { R.salary = salaryWithBonus(route, pos, M.outcome, rng, &R.baseSalary); });
    }
    wealth = addSaturating(wealth, R.salary);
    if (!R.starved) {
        guarded(R, "property income", [&] {
            const int income = propertyAnnualIncome(rules.property_rules, properties);
            lastPropertyIncome = income;
            wealth = addSaturating(wealth, income);
            R.propertyIncome = income;
        });
    }
    R.ageAtIncome = age;
    R.wealthAfterIncome = wealth;
    // A starved year stops before step and age advance, and firstStepOfGeneration keeps its value.
    if (R.starved) {
        fillSummary(R);
        return;
    }
    // Reaching the top without a special event wins only now, so this year's salary and property
    // income are included in the final wealth.
    if (length > 0 && pos == length - 1) {
        completeRouteVictory(R, false);
        return;
    }

    // The year passes.
    step = addSaturating(step, 1);
    age = addSaturating(age, 1);
    guarded(R, "purchase", [&] { yearlyPurchases(R); });
    if (!first && R.specialEvent.empty() && R.seasonEvent.empty() && !seasonEventTriggered && lifespan < maxLifespan)
        guarded(R, "lifespan", [&] { yearlyLifespan(R); });
    firstStepOfGeneration = false;

    const bool hadNoZi = courtesyZi.empty();
    guarded(R, "courtesy name", [&] { offerCourtesyNames(R); });
    R.courtesyGiven = hadNoZi && !courtesyZi.empty();
    if (!R.courtesyPostponed) guarded(R, "art name", [&] { offerHaoNames(R); });
    fillSummary(R);
    // Returning here leaves out the revocation and natural death checks for this call, though the
    // year has already been added to age.
    if (R.courtesyPostponed) return;

    noteFirstEnlisted();
    guarded(R, "revocation", [&] { checkConferralRevoke(R); });

    // Natural death; a pending treatment postpones it until it is settled.
    if (!pendingTreatment.valid && age > lifespan) {
        playing = false;
        dead = true;
        // Names are not chosen for the dead: drop what was offered this year.
        pendingCourtesyNames.clear();
        pendingHaoOptions.clear();
        R.died = true;
        deathAge = age;
        conferral.naturalDeath = true;
        // Funeral, record and succession are guarded one by one, so a failure in one does not keep
        // the next from running.
        guarded(R, "funeral", [&] { holdFuneral(R); });
        guarded(R, "record", [&] { finishGeneration(R, false); });
        guarded(R, "succession", [&] { resolveSuccession(); });
    }
}

}  // namespace core
