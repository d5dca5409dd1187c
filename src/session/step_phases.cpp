// The phases of the yearly step that deal with favours, money and postings:
// conferral, bribery, the minigame offer, postings, consumption, purchases
// and the revocation of a conferred title.
#include <algorithm>

#include "data/numbers.h"
#include "rules/career_rules.h"
#include "session/game_session.h"

namespace core {

using nlohmann::json;

// ---- Conferral ---------------------------------------------------------------------

void GameSession::noteFirstEnlisted() {
    // A negative value means no office has been held yet. The first year with a level above 0 is
    // kept, and later calls never move it.
    if (conferral.firstEnlistedStep < 0 && currentOfficialLevel() > 0) conferral.firstEnlistedStep = year();
}

// Runs as a chain of gates: window, ban, choice, offer, player's answer, roll, prefix. Title, tier
// and wealth change only after the last gate, and every earlier exit leaves its trace in R.
void GameSession::conferralStep(StepResult& R, bool emperorChanged) {
    if (!conferralEnv.conferralRules) return;
    if (!conferralWindowOpen(conferralEnv, {emperorChanged, emperor.reignYears})) return;
    R.conferralWindow = true;
    // A ban is counted in open windows, not in years: a count of 2 uses up the next two windows,
    // however far apart they are.
    if (conferral.banCount > 0) {
        conferral.banCount -= 1;
        R.conferralBanned = true;
        return;
    }
    const int level = currentOfficialLevel();
    // Must run before the years of service are worked out below, so that someone newly in office
    // counts from this year.
    noteFirstEnlisted();

    const ConferralChoiceResult choice = conferralChooseTitle(
        *conferralEnv.conferralRules, {female, route, level, conferral.tier, conferral.revokedBefore});
    if (!choice.error.empty()) {
        R.conferralMessage = choice.error;
        return;
    }
    if (!choice.chosen) return;
    ConferralTierEntry entry;
    if (!conferralTierReward(*conferralEnv.conferralRules, choice.tier, entry)) {
        R.conferralMessage = "conferral tier entry missing";
        return;
    }
    R.conferralOffered = true;
    R.conferralOfferTitle = entry.name;
    R.conferralReward = entry.reward;

    // Without a callback the offer is still recorded in R, but nobody can accept it and nothing is
    // granted.
    if (!conferralCallback) return;
    if (!conferralCallback(choice.tier, entry.name, entry.reward)) {
        R.conferralDeclined = true;
        return;
    }
    R.conferralAccepted = true;

    // First enlisted in year 12 and now in year 20 gives 8 years; someone who never held office
    // gets 0.
    const int years = conferral.firstEnlistedStep >= 0 ? addSaturating(year(), -conferral.firstEnlistedStep) : 0;
    const ConferralApplyResult applied = conferralApply(
        *conferralEnv.conferralRules,
        {choice.tier, statZang, conferral.impeachCount, conferral.partyCount, years},
        [this](const RandomSource& random) { return rollDiceName(random); }, randomSource());
    if (!applied.error.empty()) {
        R.conferralMessage = applied.error;
        return;
    }
    R.conferralText = applied.rolledFace;
    if (!applied.granted) {
        // A refusal costs one further window through the ban count. A player's own refusal above
        // returns earlier and adds no ban.
        conferral.banCount = addSaturating(conferral.banCount, 1);
        // Refused at the palace roll call: the court's die was cast and said no.
        R.conferralRollCallDenied = !applied.gateFailed && !applied.rolledFace.empty();
        R.conferralReason = applied.reason;
        return;
    }
    const ConferralPrefixResult prefix = conferralPrefix(conferralEnv, entry.name, randomSource());
    if (!prefix.error.empty()) {
        R.conferralMessage = prefix.error;
        return;
    }
    conferral.title = prefix.text + entry.name;
    conferral.tier = entry.tier;
    // The level at the time of the grant is kept because checkConferralRevoke compares it with the
    // current one.
    conferral.lv = level;
    wealth = addSaturating(wealth, entry.reward);
    conferral.history.push_back({year(), "grant", conferral.title, entry.tier, conferral.revokedBefore});
    R.conferralGranted = true;
    R.conferralTitle = conferral.title;
    R.conferralGrantReward = entry.reward;
}

// The title and tier go into R and the history before they are cleared. `revokedBefore` stays set,
// so it affects later choices and marks a new grant as a repeat.
void GameSession::checkConferralRevoke(StepResult& R) {
    if (conferral.title.empty()) return;
    if (!conferralShouldRevoke(conferralEnv, conferral.lv, currentOfficialLevel())) return;
    R.conferralRevoked = true;
    R.conferralRevokedTitle = conferral.title;
    conferral.history.push_back({year(), "revoke", conferral.title, conferral.tier, false});
    conferral.revokedBefore = true;
    conferral.title.clear();
    conferral.tier = 0;
    conferral.lv = 0;
}

// ---- Bribery -----------------------------------------------------------------------

void GameSession::briberyStep(StepResult& R) {
    // `refs` runs parallel to the inheritable items, so the index in the result points at the same
    // item. The list must not change order or size before that index is used.
    std::vector<BriberyItemRef> refs;
    refs.reserve(items.inheritable.size());
    for (const Item& it : items.inheritable) refs.push_back({it.value, it.category});
    const int level = positionLevel(route, pos);
    const double salary = salaryForStep(route, pos, rng);
    // Emptied first, so an item left from an earlier year cannot be taken for this year's gift.
    pendingBribeItem = Item{};
    bool makerCalled = false;
    const BriberyResult b = briberyGenerate(rules.career_rules, route, routeLength(route), pos, level, wealth, salary,
                                            refs, randomSource(), [this, &makerCalled](int maxWorth) {
                                                makerCalled = true;
                                                return makeBribedItem(maxWorth);
                                            });
    if (!b.error.empty()) return;
    R.bribePercent = b.percentage;
    R.bribeAmount = b.amount;
    R.bribeKind = b.positionClass;
    R.bribeWithItem = b.itemInvolved;
    R.bribeWealthDelta = b.wealthDelta;
    // Three outcomes: the "high" class receives an item, other classes hand one over, and a bribe
    // without an item moves money only.
    if (b.itemInvolved && b.positionClass == "high") {
        if (makerCalled && !pendingBribeItem.name.empty()) {
            // Favor is noted before the effect, so R gets just the item's share: a rise from 50 to
            // 53 adds 3.
            const int f0 = favor;
            Item item = std::move(pendingBribeItem);
            pendingBribeItem = Item{};
            applyItemEffect(item);
            R.bribeItemName = item.name;
            (item.inheritable ? items.inheritable : items.nonInheritable).push_back(std::move(item));
            R.itemFavor = addSaturating(R.itemFavor, favor - f0);
        }
    } else if (b.itemInvolved) {
        if (b.itemIndex >= 0 && b.itemIndex < static_cast<int>(items.inheritable.size())) {
            // The name is copied before the erase, which destroys the item.
            R.bribeItemName = items.inheritable[static_cast<std::size_t>(b.itemIndex)].name;
            items.inheritable.erase(items.inheritable.begin() + b.itemIndex);
        }
    } else if (b.wealthDelta != 0) {
        wealth = addSaturating(wealth, b.wealthDelta);
    }
}

// ---- Minigame offer ------------------------------------------------------------------

void GameSession::requestMiniGame(StepResult& R, int& outcome) {
    if (!miniGameEnabled) return;
    std::string err;
    const int level = positionLevel(route, pos);
    // False has two meanings: with an empty `err` no game is due this year, otherwise the rules
    // failed and the text is passed on.
    if (!miniGameRules.triggersAt(pos, level, &err)) {
        if (!err.empty()) R.miniGameError = err;
        return;
    }
    R.miniGameTriggered = true;
    R.diceBeforeMiniGame = outcome;
    const MiniGameChoice c = miniGameRules.chooseGame(route, randomSource());
    if (!c.error.empty()) {
        R.miniGameError = c.error;
        return;
    }
    R.miniGameId = c.gameId;
    R.miniGamePlayId = c.playId;
    const int length = routeLength(route);
    if (c.playId == "peg") {
        R.miniGameTargetLevel = miniGameRules.pegTargetLevel(pos, length, &err);
        if (!err.empty()) {
            R.miniGameError = err;
            return;
        }
    }
    // With no callback or no play id the offer stays visible in R, but the dice outcome is
    // unchanged.
    if (!miniGameCallback || c.playId.empty()) return;
    const MiniGameRequest request{c.gameId, c.playId, R.miniGameTargetLevel, pos, length, level, wealth, route, outcome};
    R.miniGamePlayed = true;
    R.miniGameWon = miniGameCallback(request);
    if (!R.miniGameWon) return;
    const DiceReroll r = miniGameRules.rerollDice(outcome, randomSource());
    if (!r.error.empty()) {
        R.miniGameError = r.error;
        return;
    }
    // `outcome` belongs to the caller and is replaced in place. A reroll that lands on the same
    // value is not reported as a change.
    if (r.value != outcome) {
        outcome = r.value;
        R.diceRerolled = true;
    }
}

// ---- Postings, consumption, purchases ------------------------------------------------

void GameSession::updatePosting(StepResult& R) {
    if (!documentPresent(routeMapEnv.routeMapRules)) return;
    const std::string t = positionTitle(route, pos);
    std::string* place = postingPlaceSlot(postings, postingRuleField(*routeMapEnv.routeMapRules, t));
    // A filled slot is kept, so a return to a post of the same kind finds the same place, with no
    // new draw and no higher posting count.
    if (!place || !place->empty()) return;
    const Posting p = postingGenerate(routeMapEnv, t, randomSource());
    if (!p.error.empty() || p.text.empty()) return;
    *place = p.text;
    postingCount = addSaturating(postingCount, 1);
    R.postingText = p.text + t;
}

void GameSession::yearlyConsumption(StepResult& R) {
    const int level = positionLevel(route, pos);
    const ConsumptionResult c =
        consumptionCompute(rules.career_rules, route, pos, level, age, female, mourning, randomSource());
    if (!c.error.empty()) return;
    const int need = c.amount;
    // Only the shortfall is put up for auction: a need of 100 with wealth 30 asks for 70.
    if (need > wealth && !items.inheritable.empty()) {
        const AuctionResult a = auctionItems(itemEnv, addSaturating(need, -wealth), items.inheritable, randomSource());
        wealth = addSaturating(wealth, a.total);
        R.consumptionAuctionTotal = a.total;
        R.consumptionAuctionCount = saturateInt(static_cast<long long>(a.sold.size()));
    }
    // Payment stops at what is there: wealth 40 against a need of 100 pays 40 and leaves 0. The
    // lower bound keeps negative wealth from turning into a negative payment.
    const int paid = std::max(0, std::min(wealth, need));
    wealth -= paid;
    R.consumptionPaid = paid;
    // Counts consecutive years without payment; even a partial payment sets it back to 0.
    annualExpenseCount = paid == 0 ? addSaturating(annualExpenseCount, 1) : 0;

    const json& s = rules.career_rules.at("consumption").at("starvation");
    const bool skip = listContainsText(s.at("skipRoutes"), route);
    const bool lowerNine = listContainsText(s.at("lowerNineRoutes"), route);
    const int threshold = s.contains("threshold") ? jsonToInt(s.at("threshold")) : 3;
    if (annualExpenseCount < threshold || skip) return;
    R.starving = true;
    if (lowerNine) {
        const std::string onLowerNine = s.contains("onLowerNine") ? s.at("onLowerNine").get<std::string>() : "die";
        if (onLowerNine == "die") {
            R.starved = true;
            R.died = true;
            playing = false;
            // A starved character can no longer choose names, so the open choices are dropped
            // together with the death.
            dead = true;
            deathAge = age;
            pendingCourtesyNames.clear();
            pendingHaoOptions.clear();
        }
        return;
    }
    if (!lockedRoute.empty()) return;
    // Stepping back by one puts the count just under the threshold: 3 becomes 2, and another
    // unpaid year triggers the switch again.
    annualExpenseCount -= 1;
    const json& switchTo = s.at("switchTo");
    const char* gender = female ? "女" : "男";
    std::string target;
    if (switchTo.is_object() && switchTo.contains(gender) && switchTo.at(gender).is_string())
        target = switchTo.at(gender).get<std::string>();
    const int length = target.empty() ? 0 : routeLength(target);
    // Besides rejecting an unusable target, this keeps the clamp below valid, since its upper
    // bound must not be under 0.
    if (length <= 0) return;
    const int switchPos = s.contains("switchPos") ? jsonToInt(s.at("switchPos")) : 1;
    route = target;
    // A route with a single position turns the default of 1 into 0.
    pos = std::clamp(switchPos, 0, length - 1);
    R.switchedRoute = target;
    R.toPos = pos;
    R.toTitle = positionTitle(route, pos);
}

void GameSession::yearlyPurchases(StepResult& R) {
    const BirthdayPurchase d = birthdayPurchase(itemEnv, route, age, wealth);
    if (!d.buy) return;
    const Item item = itemGenerate(itemEnv, route, d.maxValue, randomSource());
    // The price is checked against wealth again after generation, so a purchase never leaves a
    // debt.
    if (item.name.empty() || wealth < item.value) return;
    wealth -= item.value;
    const int f0 = favor;
    // The result can be ignored, because giveItem refuses only an empty name and that was ruled
    // out above.
    giveItem(item);
    R.itemFavor = addSaturating(R.itemFavor, favor - f0);
    R.purchaseMade = 1;
    R.purchaseName = item.name;
    R.purchaseValue = item.value;
    R.purchaseRarity = item.rarity;
    R.purchaseOrigin = item.origin;
    R.purchaseDescription = item.description;
    R.purchaseInheritable = item.inheritable;
    R.purchaseText = d.text;
}

}  // namespace core
