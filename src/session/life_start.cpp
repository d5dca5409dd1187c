// Starting lives: the first life of a new family, the heir's life, and the
// per-life set-up both end in.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "data/numbers.h"
#include "rules/era_name_rules.h"
#include "rules/heir_rules.h"
#include "rules/lifespan_rules.h"
#include "rules/name_rules.h"
#include "rules/property_rules.h"
#include "session/game_session.h"

namespace core {

// Starts lives in the session. startRoute clears the old family and begins generation 1;
// startNextGeneration passes wealth, items and properties to the heir; both settle name and rank
// and end in setupRoute, which resets what belongs to one life. Before an heir can start,
// resolveSuccession must have filled hereditary, as the heir's route, place and inheritance follow
// from it. heirBirthRankCached may draw the heir's rank ahead of time, and the next start uses it
// up. routeGenderRule gives 1 for a woman's route, 0 for a man's and -1 where either is accepted.
int routeGenderRule(const std::string& route) {
    if (route == "hougong" || route == "xiajiuliv") return 1;
    if (route == "jiuqiansui" || route == "shizi" || route == "situ" || route == "sikong" || route == "dasima" ||
        route == "taiwei" || route == "xiajiuliu")
        return 0;
    return -1;
}

namespace {

// Only a locked route can override the gender asked for; with none, the value passes through even
// if the chosen route has a rule of its own.
bool genderFor(const std::string& lockedRoute, bool female) {
    if (lockedRoute.empty()) return female;
    const int rule = routeGenderRule(lockedRoute);
    return rule == 1 ? true : rule == 0 ? false : female;
}

}  // namespace

int GameSession::drawStartAge(bool isFemale) {
    // The raw engine output, counted like any draw.
    const uint32_t x = rng.below(0);
    // The low two bits add 0 to 3, so women start at 11 to 14 and men at 12 to 15: a draw of 6 has
    // low bits 2, giving 13 or 14.
    return 11 + static_cast<int>(x & 3u) + (isFemale ? 0 : 1);
}

// Returns false for a route without places as well as after an exception, and by then the last
// family is already cleared. A negative startAgeArg asks for a drawn age; 0 is taken as given.
bool GameSession::startRoute(const std::string& routeId, bool isFemale, const std::string& name, int startAgeArg) {
    try {
        // A new family: nothing of the last family's life carries over (the
        // screens start new families in the same session). None of this
        // takes a draw.
        lockedRoute.clear();
        generation = 1;
        favor = 0;
        emperorChangeCount = 0;
        step = 0;
        careerHistory.clear();
        genealogy.clear();
        properties.clear();
        lastEvent.clear();
        lastGenealogyDescription.clear();
        victoryGen = 0;
        hereditaryCount = 0;
        propertySeq = 0;
        lastPropertyIncome = 0;
        annualExpenseCount = 0;
        achievement = false;
        mourning = false;
        clearPeace = false;
        items = ItemLists{};
        prestige = 0;
        military = 0;
        talent = 0;
        craftingMaterials.clear();
        season = 0;
        pendingTreatment = PendingTreatment{};
        pendingCourtesyNames.clear();
        pendingHaoOptions.clear();
        lastTreatment = TreatmentOutcome{};
        lastTreatmentPaid = false;
        heirFemale = false;

        emperor = EmperorState{};
        const NewReign reign = emperorNewReign(emperorEnv, randomSource());
        if (reign.error.empty()) {
            emperor.present = true;
            emperor.reignTime = reign.reignLength;
            emperor.reignYears = 0;
            emperor.accessionAge = reign.accessionAge;
            emperor.rulingStyle = reign.rulingStyle;
        }

        givenName = name;
        if (name.empty()) {
            // The first person's name depends on the seed alone.
            CountedRng nameRng(rng.seed() ^ 0x9e3779b9u);
            // Using a separate generator leaves the main one untouched, so giving a name or not
            // does not shift later draws.
            const PersonName person = personNameGenerate(rules, isFemale, nameRng);
            givenName = person.givenName;
            familyName = person.surname;
        }

        rank = 0;
        if (birthRankCached) {
            rank = cachedBirthRank;
            birthRankCached = false;
        } else {
            refreshBirthRank(false, false, 0, false);
        }

        deathAge = 0;
        inheritRate = 0.0;
        existingEras.clear();
        eraName = eraNameGenerate(rules.era_name_rules, existingEras, randomSource()).name;
        if (!eraName.empty()) existingEras.push_back(eraName);

        const int startAge = startAgeArg < 0 ? drawStartAge(isFemale) : startAgeArg;
        return setupRoute(routeId, isFemale, 0, 0, startAge);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[session] startRoute: %s\n", e.what());
        playing = false;
        return false;
    }
}

// Writes nothing until the route is known to have at least one place, which also gives std::clamp
// a valid range. generation and the emperor must be settled before the call, and the parent's
// courtesyZi, wealth, female and hereditary read, since those four are overwritten.
bool GameSession::setupRoute(const std::string& routeId, bool isFemale, int startWealth, int position, int startAge) {
    const std::string id = lockedRoute.empty() ? routeId : lockedRoute;
    const bool woman = genderFor(lockedRoute, isFemale);
    const int length = routeLength(id);
    if (length <= 0) return false;

    route = id;
    pos = std::clamp(position, 0, length - 1);
    age = startAge;
    this->startAge = startAge;
    // The reign moves on by the years before startAge: a start at 14 adds 13. Without an emperor
    // nothing is counted.
    if (emperor.present) emperor.reignYears = addSaturating(emperor.reignYears, startAge - 1);

    const GenerationLifespan span = generationLifespan(lifespanEnv.lifespanRules, route, generation <= 1, randomSource());
    maxLifespan = span.maxLifespan;
    lifespan = span.lifespan;

    lifeEventCooldown = 0;
    statDe = statCai = statGong = statZang = 0;
    wealth = startWealth;
    seasonBonus = FaceBonus{};
    firstStepOfGeneration = true;
    seasonEventTriggered = false;
    female = woman;
    courtesyZi.clear();
    courtesyHao.clear();
    title.clear();
    titleAge = 0;
    conferral = ConferralState{};
    postings = PostingPlaces{};
    postingCount = 0;
    playing = true;
    dead = false;
    achievement = false;
    victoryGen = 0;
    hereditary = HereditaryOutcome{};
    return true;
}

// Runs on the parent's route and place, before setupRoute changes them. The heir's gender is
// rolled second because that roll takes the outcome of the succession.
void GameSession::resolveSuccession() {
    hereditary = hereditarySuccessionRoll(heirEnv, route, positionTitle(route, pos), pos, emperor.rulingStyle, favor,
                                          randomSource());
    if (hereditary.success) hereditaryCount = addSaturating(hereditaryCount, 1);
    heirFemale = heirGenderRoll(heirEnv, hereditary.success, randomSource());
}

// The callers have already set generation to the new life, so generation - 1 is the parent's;
// heirBirthRankCached runs before the increase and passes generation itself. With a parent of
// generation 3 both pass 3. An invalid result leaves the 0 the callers put in rank.
void GameSession::refreshBirthRank(bool success, bool deathAgeKnown, int parentDeathAge, bool parentFemale) {
    const BirthRankResult r = heirBirthRank(heirEnv, success, generation - 1, deathAgeKnown, parentDeathAge,
                                            parentFemale, randomSource());
    if (r.valid) rank = r.rank;
}

// The first call draws and stores the rank, so asking again gives the same value without another
// draw until a start clears birthRankCached.
int GameSession::heirBirthRankCached() {
    if (birthRankCached) return cachedBirthRank;
    const BirthRankResult r =
        heirBirthRank(heirEnv, hereditary.success, generation, deathAge > 0, deathAge, female, randomSource());
    cachedBirthRank = r.valid ? r.rank : rank;
    birthRankCached = true;
    return cachedBirthRank;
}

std::string GameSession::nextPropertyId() {
    propertySeq = addSaturating(propertySeq, 1);
    return "property_" + std::to_string(propertySeq);
}

void GameSession::distributeInheritance(bool success, int previousWealth) {
    if (properties.empty() || !propertyInheritAllowed(rules.property_rules, success, previousWealth)) return;
    std::vector<std::string> ids;
    ids.reserve(properties.size());
    // Takes one new id for each property. On an error the old list stays and the numbers taken
    // here are skipped.
    for (std::size_t i = 0; i < properties.size(); ++i) ids.push_back(nextPropertyId());
    std::string error;
    std::vector<Property> inherited = propertyInherit(rules.property_rules, properties, ids, &error);
    if (error.empty()) properties = std::move(inherited);
}

bool GameSession::startNextGeneration(const std::string& routeId, bool isFemale, const std::string& name,
                                      int startAgeArg) {
    // Only a dead parent whose line is not barren can be followed; setupRoute clears dead, so a
    // second call after a successful start returns false.
    if (!dead || hereditary.barren) return false;
    const bool success = hereditary.success;
    const std::string heirRoute = success ? route : routeId;
    // Check the heir's route before anything is inherited: a start that failed
    // halfway would inherit twice when tried again.
    if (routeLength(lockedRoute.empty() ? heirRoute : lockedRoute) <= 0) return false;
    try {
        const bool woman = genderFor(lockedRoute, isFemale);
        const int startAge = startAgeArg < 1 ? drawStartAge(woman) : startAgeArg;
        const int previousWealth = wealth;
        const HeirWealth heirWealth =
            heirBirthWealth(heirEnv, previousWealth, woman, startAge, courtesyZi, randomSource());
        inheritRate = heirWealth.rate;
        const int heirPos = success ? hereditary.newPos : 0;
        const int parentDeathAge = deathAge;
        const bool parentFemale = female;

        const double multiplier = heirItemMultiplier(heirEnv, woman, courtesyZi);
        // Without a successful succession this limits what is kept: 10 items at a rate of 0.3 and
        // a multiplier of 1 give 3.0, while 4 items at 0.2 give 0.8, below 1, and nothing passes
        // on. A successful heir takes the whole list whatever the share.
        const double share = static_cast<double>(items.inheritable.size()) * inheritRate * multiplier;
        std::vector<Item> kept;
        if (success && !items.inheritable.empty()) {
            kept = items.inheritable;
        } else if (previousWealth > 0 && !items.inheritable.empty() && share >= 1.0) {
            kept = itemsSelectInherited(itemEnv, items.inheritable, share, randomSource());
        }
        items.inheritable = std::move(kept);
        distributeInheritance(success, previousWealth);

        // Raised before the name, the rank and setupRoute, which work from the new number.
        generation = addSaturating(generation, 1);
        givenName = name;
        if (name.empty()) {
            // The heir's name depends on the seed and the generation alone.
            CountedRng nameRng((static_cast<uint32_t>(generation) * 0x85ebca6bu) ^ rng.seed());
            const PersonName person = personNameGenerate(rules, woman, nameRng);
            givenName = person.givenName;
            familyName = person.surname;
        }
        rank = 0;
        if (birthRankCached) {
            rank = cachedBirthRank;
            birthRankCached = false;
        } else {
            refreshBirthRank(success, parentDeathAge > 0, parentDeathAge, parentFemale);
        }
        return setupRoute(heirRoute, woman, heirWealth.wealth, heirPos, startAge);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[session] startNextGeneration: %s\n", e.what());
        return false;
    }
}

}  // namespace core
