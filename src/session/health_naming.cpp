// The health and naming phases of the year and the player's answers to
// them: life events and treatment, courtesy names, art names.
#include <algorithm>
#include <cassert>

#include "data/numbers.h"
#include "rules/courtesy_name_rules.h"
#include "rules/hao_name_rules.h"
#include "rules/health_rules.h"
#include "rules/lifespan_rules.h"
#include "session/game_session.h"

namespace core {

using nlohmann::json;

// Runs the yearly rule checks on a life and carries their outcome into the session fields and the
// StepResult. The rules report failure through an error text or an empty name, and the result is
// then not applied. With manualChoices set, treatments and names are parked in pending fields for
// the player; otherwise they are settled on the spot. resolveTreatment later settles a parked
// treatment, while drawHaoOptions builds the list that offerHaoNames hands out.
void GameSession::applyHealthProfile(StepResult& R, const std::string& profile, int inputWealth) {
    std::string error;
    const int gain = healthProfileApply(lifespanEnv.lifespanRules, profile, inputWealth, randomSource(), &error);
    if (!error.empty() || gain <= 0) return;
    // The loss is booked as added age while lifespan stays as it is: at age 40 a gain of 3 gives
    // 43.
    age = addSaturating(age, gain);
    R.lifeLost = addSaturating(R.lifeLost, gain);
}

void GameSession::yearlyLifespan(StepResult& R) {
    const std::string trait =
        mainTraitCompute(lifespanEnv.attributeRules, statDe, statCai, statGong, statZang).trait;
    LifespanInput input;
    input.lifespan = lifespan;
    input.age = age;
    input.pos = pos;
    input.maxLifespan = maxLifespan;
    input.cooldown = lifeEventCooldown;
    input.wealth = wealth;
    input.route = route;
    input.season = "春";
    input.mainTrait = trait;
    input.female = female;
    input.hasItemCategory = [this](const std::string& category) { return hasItemCategory(category); };
    R.seasonText = "春";

    const LifespanYearResult res = lifespanYearEvents(
        lifespanEnv.lifespanRules, input, randomSource(),
        [this](int count, const std::vector<std::string>& categories, const RandomSource& random) {
            return generateItems(count, categories, random);
        });
    if (!res.error.empty()) return;
    // Stored before the check on happened, so a year without an event still takes over the new
    // cooldown.
    lifeEventCooldown = res.cooldown;
    if (!res.happened) return;

    R.lifeEvent = res.name;
    if (res.name == "生育皇嗣") lastEvent = res.name;
    lifespan = res.lifespan;
    R.lifespan = lifespan;
    R.lifespanDelta = addSaturating(res.lifespan, -input.lifespan);
    // Sets lifeLost where applyHealthProfile adds to it, so on a shared StepResult this has to run
    // first or the profile's years are lost.
    R.lifeLost = std::max(res.damage, 0);
    R.positiveEvent = res.paid || res.unpaid || res.gain != 0;
    R.eventCostPaid = res.paid;
    R.eventCostUnpaid = res.unpaid;
    R.eventGain = res.gain;
    R.weaponSaved = res.weaponSaved;
    R.rivalEvent = res.name == "仇家上门";
    R.rivalSave = res.save;

    for (const Item& gift : res.gifts) {
        // Measures around the call what giveItem does to favor; the change counts even when
        // giveItem returns false.
        const int f0 = favor;
        if (giveItem(gift)) R.itemsGained = addSaturating(R.itemsGained, 1);
        R.itemFavor = addSaturating(R.itemFavor, favor - f0);
    }
    // A saving weapon moves the life one place up, capped at the last index (with length 10, 9
    // stays 9), and the return skips costs, treatment and the fatal events below.
    if (res.weaponSaved) {
        pos = std::min(routeLength(route) - 1, addSaturating(pos, 1));
        return;
    }
    if (res.paid && res.cost > 0) {
        wealth = addSaturating(wealth, -res.cost);
        R.eventCost = res.cost;
    } else if (res.unpaid) {
        R.eventCost = 0;
    }

    if (res.treatmentOffer > 0) {
        R.treatmentOffer = res.treatmentOffer;
        if (manualChoices) {
            // The caller settles an offer before the next step.
            assert(!pendingTreatment.valid && "a pending treatment must be settled before the next step");
            // lifespan was overwritten above, so the offer keeps the value from before the event;
            // resolveTreatment passes it on together with the damage.
            pendingTreatment = {true, res.treatmentOffer, res.damage, input.lifespan};
        } else {
            const TreatmentOutcome out = treatmentOutcome(
                lifespanEnv.lifespanRules,
                {false, res.damage, input.lifespan, itemsCountCategory(items.inheritable, "SPICE")}, randomSource());
            if (out.error.empty()) {
                lifespan = out.lifespan;
                R.lifespan = lifespan;
                R.lifespanDelta = addSaturating(lifespan, -input.lifespan);
                R.treatmentCured = out.cured;
                if (out.cured) R.lifeLost = 0;
                lastTreatment = out;
                lastTreatmentPaid = false;
            }
        }
    }
    // Comes after the treatment so that a cure cannot undo these two events: lifespan ends at 0
    // whatever was set above.
    if (res.name == "战败被杀" || res.name == "惨遭不测") {
        lifespan = 0;
        R.lifespan = 0;
    }
}

// The offer is copied and cleared first, so it is used up even when the rules fail or throw, and a
// second call returns false.
bool GameSession::resolveTreatment(bool pay) {
    if (!pendingTreatment.valid) return false;
    const PendingTreatment offer = pendingTreatment;
    pendingTreatment = PendingTreatment{};
    // Agreeing without enough wealth counts as declining: an offer of 30 against wealth 20 takes
    // the unpaid path, where spices are counted.
    const bool paying = pay && wealth >= offer.offer;
    const int spices = paying ? 0 : itemsCountCategory(items.inheritable, "SPICE");
    TreatmentOutcome out;
    try {
        out = treatmentOutcome(lifespanEnv.lifespanRules, {paying, offer.damage, offer.original, spices},
                               randomSource());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[session] resolveTreatment: %s\n", e.what());
        return false;
    }
    if (!out.error.empty()) return false;
    lifespan = out.lifespan;
    lastTreatment = out;
    lastTreatmentPaid = paying;
    if (paying && offer.offer > 0) wealth = addSaturating(wealth, -offer.offer);
    return true;
}

void GameSession::offerCourtesyNames(StepResult& R) {
    if (!documentPresent(courtesyEnv.rules) || !courtesyZi.empty() || !pendingCourtesyNames.empty() ||
        givenName.empty() || !courtesyNameDue(*courtesyEnv.rules, route, age, female))
        return;
    const int fee = female ? 8 : 20;
    R.courtesyFee = fee;
    // An auction is held only with no wealth left, and its target covers the debt as well: wealth
    // -5 and a fee of 20 ask for 25. A family with some wealth but less than the fee sells
    // nothing.
    if (wealth <= 0 && !items.inheritable.empty()) {
        const AuctionResult a = auctionItems(itemEnv, addSaturating(fee, -wealth), items.inheritable, randomSource());
        wealth = addSaturating(wealth, a.total);
        R.courtesyAuctionCount = saturateInt(static_cast<long long>(a.sold.size()));
        R.courtesyAuctionTotal = a.total;
    }
    if (wealth <= 0) {
        R.courtesyPostponed = true;
        return;
    }
    // A short purse pays what it has: wealth 12 against a fee of 20 pays 12, leaves 0 and sets
    // courtesyFeeShort.
    const int paid = std::min(wealth, fee);
    wealth -= paid;
    R.courtesyFeePaid = paid;
    R.courtesyFeeShort = paid < fee;

    std::vector<std::string> names;
    // Repeats are dropped, so the limit of 200 draws ends the search when fewer than six distinct
    // names turn up.
    for (int attempt = 0; attempt < 200 && names.size() < 6; ++attempt) {
        const CourtesyNameResult c = courtesyNameGenerate(courtesyEnv, givenName, true, rank, female, randomSource());
        if (c.name.empty()) break;
        if (std::find(names.begin(), names.end(), c.name) == names.end()) names.push_back(c.name);
    }
    if (names.empty()) return;
    if (manualChoices) {
        pendingCourtesyNames = std::move(names);
    } else {
        courtesyZi = names.front();
    }
}

void GameSession::offerHaoNames(StepResult& R) {
    if (!courtesyHao.empty()) return;
    HaoTimingInput input;
    input.route = route;
    input.age = age;
    input.pos = pos;
    input.routeLength = routeLength(route);
    input.female = female;
    input.statDe = statDe;
    input.statCai = statCai;
    input.statGong = statGong;
    input.statZang = statZang;
    input.lifespan = lifespan;
    const HaoTimingResult t = haoTimingCheck(lifespanEnv.attributeRules, input, randomSource());
    if (!t.error.empty() || !t.offer) return;
    const int count = jsonToInt(rules.attribute_rules.at("haoTiming").at("optionCount"));
    std::vector<std::string> names = drawHaoOptions(count);
    if (names.empty()) return;
    if (manualChoices) {
        pendingHaoOptions = std::move(names);
        R.haoGiven = false;
    } else {
        courtesyHao = names.front();
        R.haoGiven = true;
    }
}

std::vector<std::string> GameSession::drawHaoOptions(int count) {
    std::vector<std::string> options;
    if (count <= 0) return options;
    HaoNameInput input;
    input.gender = female ? "女" : "男";
    input.route = route;
    input.posIndex = pos;
    input.routeLength = routeLength(route);
    input.title = positionTitle(route, pos);
    // Widened before multiplying, since a count above about 4.29 million times 500 would overflow
    // a 32-bit int.
    const long long attempts = static_cast<long long>(count) * 500;
    // Tables that cannot give another distinct name would otherwise be tried
    // for every remaining attempt; a long run without a new name ends the search.
    constexpr int kFruitlessLimit = 200;
    // Counts repeats in a row and starts over at a new name: with count 3 up to 1500 draws are
    // allowed, but if just two names exist the search ends 200 repeats after the second.
    int fruitless = 0;
    for (long long i = 0; i < attempts && static_cast<int>(options.size()) < count; ++i) {
        const HaoNameResult r = haoNameGenerate(haoEnv, input, randomSource());
        if (r.name.empty()) break;
        if (std::find(options.begin(), options.end(), r.name) != options.end()) {
            if (++fruitless >= kFruitlessLimit) break;
            continue;
        }
        fruitless = 0;
        options.push_back(r.name);
    }
    return options;
}

}  // namespace core
