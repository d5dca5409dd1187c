// The end of a life: the funeral, the closing family record with the
// posthumous conferral, title and cause of death, and the succession.
#include <algorithm>

#include "data/numbers.h"
#include "rules/death_rules.h"
#include "rules/funeral_rules.h"
#include "rules/genealogy_rules.h"
#include "rules/property_rules.h"
#include "session/game_session.h"

namespace core {

// Closes a life in two steps: the funeral is paid from wealth and items, then a family record is
// built, described and appended to genealogy. For a death, holdFuneral has to run first and on the
// same StepResult, because the record takes its wealth label, item counts and funeral scale from
// what the funeral left. Both steps read the route, position and attributes of the life just
// ended, so they must run before the next life is set up.
void GameSession::holdFuneral(StepResult& R) {
    FuneralInput input;
    input.posIndex = pos;
    // A negative level means the title has none; the rules then get 0 with hasTitleLevel false,
    // which keeps it apart from a real level 0.
    const int level = titleLevel(positionTitle(route, pos));
    input.titleLevel = std::max(0, level);
    input.hasTitleLevel = level >= 0;
    input.salary = salaryForStep(route, pos, rng);
    input.wealth = static_cast<double>(wealth);
    input.route = route;
    input.statDe = statDe;
    input.statCai = statCai;
    input.statGong = statGong;
    input.statZang = statZang;
    input.title = title;
    input.favor = favor;
    input.itemValues.reserve(items.inheritable.size());
    for (const Item& it : items.inheritable) input.itemValues.push_back(static_cast<double>(it.value));

    const FuneralResult f = funeralHold(funeralEnv, input, randomSource());
    // Wealth, items and R are untouched up to here, so a rules error leaves the estate as it was.
    if (!f.error.empty()) return;
    R.wealthBeforeFuneral = wealth;
    wealth = truncToInt(f.remainingWealth);
    const std::size_t sold = static_cast<std::size_t>(std::max(0, f.itemsSold));
    // The rules give a count, not which items were sold, so they are taken from the front, in the
    // order itemValues was filled: with 5 items and 2 sold, the first two go. std::min keeps erase
    // inside the list if the count is larger.
    items.inheritable.erase(items.inheritable.begin(),
                            items.inheritable.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(sold, items.inheritable.size())));
    R.funeralHeld = f.held;
    R.funeralCost = f.hasCost ? f.cost.gross : 0;
    R.funeralSupport = f.hasCost ? f.cost.totalSupport : 0;
    // The family's share is what it really spent from its wealth and the
    // pawned items; a family that could not meet the cost paid all it had,
    // not the whole remainder.
    R.funeralSelfPay = f.hasCost ? std::max(0, truncToInt(f.paid) - f.cost.totalSupport) : 0;
    R.pawnedCount = saturateInt(static_cast<long long>(sold));
    for (int p : f.proceeds) R.pawnedTotal = addSaturating(R.pawnedTotal, p);
    R.funeralScale = funeralScaleLabel(funeralEnv, R.funeralCost, route);
    if (f.hasCost) {
        R.funeralRatio = f.cost.ratio;
        R.funeralSalaryBase = f.cost.costBySalary;
        R.funeralAssetBase = f.cost.costByWealth;
        R.funeralCourtFunding = f.cost.courtFunding;
        R.funeralEmperorFavor = f.cost.emperorFavor;
        R.funeralColleagueGift = f.cost.colleagueDonations;
        R.funeralFamilyAid = f.cost.familyDonations;
    }
    // Counted after the sale, so pawned items are no longer in it.
    R.inheritableCount = saturateInt(static_cast<long long>(items.inheritable.size()));
    R.propertyCount = saturateInt(static_cast<long long>(properties.size()));
    R.propertyValue = propertyTotalValue(properties);
    R.wealth = wealth;
}

// Collects the life into one GenealogyRecord. On victory the whole death part is skipped, so the
// posthumous title, death reason and wealth label keep their defaults. The order inside matters:
// labels are made from fields filled before them, and the description is composed after both.
void GameSession::finishGeneration(StepResult& R, bool victory) {
    const DeathRuleSet deathRules{&rules.death_rules, &rules.posthumous_titles, &rules.attribute_rules};
    const GenealogyRuleSet genealogyRules{&rules.genealogy_data, &rules.posthumous_titles};

    GenealogyRecord record;
    record.generation = generation;
    record.step = year();
    record.victorygen = victory ? generation : 0;
    record.name.familyName = familyName;
    record.name.givenName = givenName;
    record.name.courtesyZi = courtesyZi;
    record.name.courtesyHao = courtesyHao;
    record.name.gender = female ? "女" : "男";
    record.name.hereditaryRank = rank;
    if (documentPresent(routeMapEnv.routeMapRules)) {
        record.highestPositionsInRoutes = careerHighestPositionsInRoutes(
            *routeMapEnv.routeMapRules, currentGenerationPositions(),
            [&genealogyRules](int posIndex, int length) { return genealogyTenureLabel(genealogyRules, posIndex, length); });
    }
    record.specialPositions = genealogySpecialPositions(genealogyRules, postings);
    record.highestPosition = highestPositionText();
    record.servedEmperorsCount = emperorChangeCount;
    record.titlename = title;
    record.lifespanAge = age;
    record.conferralTitle = conferral.title;

    if (!victory) {
        const int length = routeLength(route);
        PosthumousConferralContext pc;
        pc.female = female;
        pc.route = route;
        pc.favor = favor;
        pc.heldTier = conferral.tier;
        pc.levelTier = conferralEvenLevel(currentOfficialLevel());
        pc.naturalDeath = conferral.naturalDeath;
        // One place below the top: on a route of 10 places this is index 8.
        pc.atPenultimate = pos == length - 2;
        const PosthumousConferralResult granted = conferralPosthumous(
            rules.conferral_rules, pc, [this](const RandomSource& random) { return rollDiceName(random); },
            randomSource());
        record.conferralPosthumous = granted.title;
        if (!granted.error.empty()) R.conferralMessage = granted.error;

        // A supreme title whose die did not show 德 replaces the posthumous name.
        if (!(granted.supreme && granted.rolled && !granted.rolledDe)) {
            // When this is skipped, posthumousTitle keeps its default, and titleType below is
            // derived from that.
            const PosthumousOutcome p =
                posthumousGenerate(deathRules, {pos, route, statDe, statCai, statGong, statZang}, randomSource());
            record.posthumousTitle = p.error.empty() ? p.title : std::string();
        }
        DeathInput death;
        death.age = age;
        death.lifespan = lifespan;
        death.maxLifespan = maxLifespan;
        death.route = route;
        death.pos = pos;
        // Age 50 after a start at 14 gives 36 years; an age below startAge counts as 0.
        death.careerYears = std::max(0, addSaturating(age, -startAge));
        death.lastEvent = lastEvent;
        death.knownDeathAge = age;
        const DeathOutcome d = deathSimulate(deathRules, death, randomSource());
        record.deathReason = d.error.empty() ? d.description : std::string();
        R.deathText = d.error.empty() ? d.shownDescription : std::string();

        // Takes the deathReason just set, as the next line takes posthumousTitle, so both must
        // follow those results.
        record.lifespanCategory = genealogyLifespanLabel(genealogyRules, age, record.deathReason);
        record.titleType = genealogyPosthumousLabel(genealogyRules, record.posthumousTitle);
        record.wealthCategory = genealogyWealthLabel(genealogyRules, wealth);
        record.inheritedWealth = 0;
        record.inheritableItemsCount = saturateInt(static_cast<long long>(items.inheritable.size()));
        record.inheritableItemsDescription = genealogyItemsLabel(genealogyRules, record.inheritableItemsCount, true);
        record.nonInheritableItemsDescription = genealogyItemsLabel(
            genealogyRules, saturateInt(static_cast<long long>(items.nonInheritable.size())), false);
        record.mainEvaluation =
            genealogyEvaluate(genealogyRules, statDe, statCai, statGong, statZang, randomSource()).label;
        record.emperorFavorCount = favor;
        record.dingyouCount = 0;
        record.funeralScale = R.funeralScale;
    }

    GenealogyContext context;
    context.route = route;
    context.titleLevel = std::max(0, titleLevel(record.highestPosition));
    context.title = title;
    const nlohmann::json& rankTexts = rules.hereditary_rank_text;
    // rank is used as an index only after the range and type checks; otherwise hereditaryRankText
    // keeps its default instead of reading outside the array.
    if (rankTexts.is_array() && rank >= 0 && static_cast<std::size_t>(rank) < rankTexts.size() &&
        rankTexts[static_cast<std::size_t>(rank)].is_string())
        context.hereditaryRankText = rankTexts[static_cast<std::size_t>(rank)].get<std::string>();
    // Looks for the record of the generation before, as generation 4 looks for 3. The first life
    // finds none, and prevServedEmperors keeps its default.
    for (const GenealogyRecord& g : genealogy) {
        if (g.generation == generation - 1) {
            context.prevServedEmperors = g.servedEmperorsCount;
            break;
        }
    }
    context.victoryGeneration = victory ? generation : 0;

    lastGenealogyDescription = genealogyDescribe(genealogyRules, record, context);
    // Filled in after genealogyDescribe, which therefore sees the record without it; the history
    // reaches the text through the lines appended below.
    record.conferralHistory = conferral.history;
    const std::string lines = conferralGenealogyLines(rules.conferral_rules, conferral.history);
    if (!lines.empty()) lastGenealogyDescription += lines;
    record.description = lastGenealogyDescription;
    // The record is moved away here, so anything still to be read from it must come before;
    // lastGenealogyDescription remains as a separate copy of the text.
    genealogy.push_back(std::move(record));
}

}  // namespace core
