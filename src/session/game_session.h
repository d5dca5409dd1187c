#pragma once
// One family's run through generations: the person alive now, the route
// ladder they climb, their money, names, items and properties, the emperor
// and era, pending choices, the conferral state, the career history and the
// family record. Plain object, UI thread only, no SDL.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/game_rules.h"
#include "rules/conferral_rules.h"
#include "rules/courtesy_name_rules.h"
#include "rules/emperor_rules.h"
#include "rules/hao_name_rules.h"
#include "rules/health_rules.h"
#include "rules/heir_rules.h"
#include "rules/item_rules.h"
#include "rules/lifespan_rules.h"
#include "rules/minigame_rules.h"
#include "rules/records.h"
#include "rules/route_map_rules.h"
#include "rules/season_events_rules.h"
#include "rules/special_events.h"
#include "session/session_records.h"

namespace core {

// An amount of the dice rules evaluated for a route of `routeLength`: a plain
// number (truncated), {"div": d}, {"mul": m} or {"timesFloorDiv": [a, b]}.
// A zero divisor gives 0.
int timesFloorDiv(const nlohmann::json& amount, int routeLength);

// 1 for a route for women only, 0 for men only, -1 for either.
int routeGenderRule(const std::string& route);

// Every field of the session's JSON form, kept apart so that a restore can
// read into a copy and commit all of it at once.
struct SessionState {
    struct PendingTreatment {
        bool valid = false;
        int offer = 0;     // cost of the treatment
        int damage = 0;    // years of life the illness takes
        int original = 0;  // lifespan before the illness
    };

    struct ConferralState {
        std::string title;  // with its prefix, empty for none
        int tier = 0;
        int lv = 0;  // official level at the grant
        int banCount = 0;
        bool revokedBefore = false;
        std::vector<ConferralHistoryEntry> history;
        int impeachCount = 0;
        int partyCount = 0;
        int firstEnlistedStep = -1;  // the year of the first official position
        bool naturalDeath = false;
    };

    struct ItemLists {
        std::vector<Item> inheritable;
        std::vector<Item> nonInheritable;
    };

    CountedRng rng;
    std::string route;
    int pos = 0;
    int step = 0;
    int age = 16;
    int lifespan = 60;
    int wealth = 0;
    int generation = 0;
    int season = 0;
    bool female = false;
    EmperorState emperor;
    int emperorChangeCount = 0;
    FaceBonus seasonBonus;
    bool firstStepOfGeneration = true;
    bool seasonEventTriggered = false;
    int favor = 0;
    int maxLifespan = 100;
    int lifeEventCooldown = 0;
    int statDe = 0;
    int statCai = 0;
    int statGong = 0;
    int statZang = 0;
    HereditaryOutcome hereditary;
    bool heirFemale = false;
    bool playing = false;
    bool dead = false;
    bool achievement = false;
    int victoryGen = 0;
    int hereditaryCount = 0;
    std::string familyName;
    std::string givenName;
    std::string courtesyZi;
    int rank = 0;
    int deathAge = 0;
    double inheritRate = 0.0;
    std::string eraName;
    std::vector<std::string> existingEras;
    std::string courtesyHao;
    std::string title;
    int titleAge = 0;
    ItemLists items;
    int prestige = 0;
    int military = 0;
    int talent = 0;
    std::vector<std::string> craftingMaterials;
    int annualExpenseCount = 0;
    bool mourning = false;
    bool clearPeace = false;
    std::vector<Property> properties;
    int propertySeq = 0;
    int lastPropertyIncome = 0;
    // Courtesy names, art names and treatments wait for the player when set;
    // otherwise the session takes the first option itself.
    bool manualChoices = false;
    PendingTreatment pendingTreatment;
    std::vector<std::string> pendingHaoOptions;
    TreatmentOutcome lastTreatment;
    bool lastTreatmentPaid = false;
    ConferralState conferral;
    int startAge = 0;
    std::string lastEvent;
    std::vector<GenealogyRecord> genealogy;
    std::string lastGenealogyDescription;
    std::vector<CareerPoint> careerHistory;
    PostingPlaces postings;
    int postingCount = 0;
};

class GameSession : public SessionState {
public:
    struct MoveResult {
        int outcome = 0;
        int moves = 0;
        int fromPos = 0;
        int toPos = 0;
        std::string fromTitle;
        std::string toTitle;
    };

    struct MiniGameRequest {
        std::string gameId;
        std::string playId;
        int targetLevel = 0;  // peg solitaire only
        int posIndex = 0;
        int routeLength = 0;
        int officialLevel = 0;
        int wealth = 0;
        std::string route;
        int diceOutcome = 0;
    };

    // What one yearly step reports to the playing screen.
    struct StepResult {
        int step = 0;
        int age = 0;
        int diceOutcome = 0;
        int moves = 0;
        int fromPos = 0;
        int toPos = 0;
        std::string fromTitle;
        std::string toTitle;
        bool atTop = false;
        bool victory = false;
        bool victoryBySpecialEvent = false;
        int year = 0;
        int salary = 0;
        int baseSalary = 0;
        int wealth = 0;
        int wealthAfterIncome = 0;
        int ageAtIncome = 0;
        int season = 0;
        bool died = false;
        std::string specialEvent;
        int specialFromPos = 0;
        int specialToPos = 0;
        int specialPosDelta = 0;
        int specialWealthDelta = 0;
        std::string courtesyZi;
        bool courtesyGiven = false;
        int courtesyFee = 0;
        int courtesyFeePaid = 0;
        bool courtesyFeeShort = false;
        bool courtesyPostponed = false;
        int courtesyAuctionCount = 0;
        int courtesyAuctionTotal = 0;
        std::string eraName;
        int reignYears = 0;
        std::string eraYearText;
        int calendarSeason = 0;
        bool emperorChanged = false;
        std::string seasonEvent;
        int seasonEventFavor = 0;
        int specialFavorDelta = 0;
        int specialReignDelta = 0;
        std::string courtesyHao;
        bool haoGiven = false;
        int purchaseMade = 0;
        std::string purchaseName;
        int purchaseValue = 0;
        std::string purchaseText;
        std::string purchaseRarity;
        std::string purchaseOrigin;
        std::string purchaseDescription;
        bool purchaseInheritable = false;
        int itemsGained = 0;
        int itemsLost = 0;
        int inheritableCount = 0;
        int prestige = 0;
        int military = 0;
        int itemFavor = 0;
        std::string lifeEvent;
        std::string seasonText;
        int lifespanDelta = 0;
        int eventCost = 0;
        int treatmentOffer = 0;
        bool treatmentCured = false;
        int lifeLost = 0;
        int lifespan = 0;
        int maxLifespan = 100;
        bool positiveEvent = false;
        bool eventCostPaid = false;
        bool eventCostUnpaid = false;
        bool weaponSaved = false;
        bool rivalEvent = false;
        std::string rivalSave;
        int eventGain = 0;
        int consumptionPaid = 0;
        int consumptionAuctionTotal = 0;
        int consumptionAuctionCount = 0;
        bool starving = false;
        bool starved = false;
        std::string switchedRoute;
        double bribePercent = 0.0;
        int bribeAmount = 0;
        std::string bribeKind;
        bool bribeWithItem = false;
        std::string bribeItemName;
        int bribeWealthDelta = 0;
        std::string title;
        bool titleGranted = false;
        bool titleCancelled = false;
        int banquetCost = 0;
        bool mourning = false;
        bool clearPeace = false;
        bool funeralHeld = false;
        int funeralCost = 0;
        int funeralSupport = 0;
        int funeralSelfPay = 0;        // what the family really paid: never more than it had
        int wealthBeforeFuneral = 0;   // the family's wealth when the funeral began
        int pawnedCount = 0;
        int pawnedTotal = 0;
        std::string funeralScale;
        double funeralRatio = 0.0;
        int funeralAssetBase = 0;
        int funeralSalaryBase = 0;
        int funeralCourtFunding = 0;
        int funeralEmperorFavor = 0;
        int funeralColleagueGift = 0;
        int funeralFamilyAid = 0;
        int propertyIncome = 0;
        int propertyCount = 0;
        int propertyValue = 0;
        int careerPointCount = 0;
        std::string postingText;
        int postingCount = 0;
        bool miniGameTriggered = false;
        std::string miniGameId;
        std::string miniGamePlayId;
        int miniGameTargetLevel = 0;
        bool miniGamePlayed = false;
        bool miniGameWon = false;
        bool diceRerolled = false;
        int diceBeforeMiniGame = 0;
        std::string miniGameError;
        bool conferralWindow = false;
        bool conferralBanned = false;
        bool conferralOffered = false;
        std::string conferralOfferTitle;
        int conferralReward = 0;
        bool conferralDeclined = false;
        bool conferralAccepted = false;
        bool conferralRollCallDenied = false;
        std::string conferralText;
        std::string conferralReason;
        bool conferralGranted = false;
        std::string conferralTitle;
        int conferralGrantReward = 0;
        bool conferralRevoked = false;
        std::string conferralRevokedTitle;
        std::string conferralMessage;
        std::string deathText;  // the cause of death in the player's language
        // A rule module or document that failed outright in this step
        // ("<phase>: <what>"); the step went on or stopped as the phase allows.
        std::string error;

        bool operator==(const StepResult&) const = default;
    };

    using MiniGameCallback = std::function<bool(const MiniGameRequest&)>;
    using ConferralCallback = std::function<bool(int tier, const std::string& title, int reward)>;

    // Binds the rule environments and seeds the generator; takes no draw,
    // reads no file, cannot fail. The rules must outlive the session.
    GameSession(const GameRules& rules, uint32_t seed);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // ---- Starting lives ----
    // The first life of a new family; false when the route has no positions.
    // A negative start age is drawn.
    bool startRoute(const std::string& route, bool female, const std::string& givenName, int startAge);
    bool setupRoute(const std::string& route, bool female, int wealth, int position, int startAge);
    void refreshBirthRank(bool success, bool deathAgeKnown, int parentDeathAge, bool parentFemale);
    // The heir's life after a death; a start age below 1 is drawn.
    bool startNextGeneration(const std::string& route, bool female, const std::string& givenName, int startAge);
    int heirBirthRankCached();
    void distributeInheritance(bool success, int previousWealth);
    std::string nextPropertyId();

    // ---- Route ladder and salary ----
    int routeLength(const std::string& route) const;
    std::string positionTitle(const std::string& route, int index) const;
    int titleLevel(const std::string& title) const;
    int positionLevel(const std::string& route, int pos) const;
    int diceMoves(const std::string& route, int pos, int outcome) const;
    MoveResult moveAlongRoute(const std::string& route, int& pos, int outcome) const;
    double salaryForStep(const std::string& route, int pos, CountedRng& generator) const;
    int salaryWithBonus(const std::string& route, int pos, int outcome, CountedRng& generator,
                        int* baseSalary = nullptr) const;
    std::string currentPositionTitle() const { return positionTitle(route, pos); }
    int currentPositionLevel() const { return positionLevel(route, pos); }
    std::string titleOnCurrentRoute(int index) const { return positionTitle(route, index); }
    std::vector<CareerPosition> currentGenerationPositions() const;

    // The year: step + generation once a generation has started, else step.
    int year() const;

    // ---- The yearly step and its phases ----
    StepResult advanceStep();
    void recordCareerPoint();
    void completeRouteVictory(StepResult& R, bool bySpecialEvent);
    std::vector<CareerPoint> careerPointsOfGeneration(int gen) const;
    void conferralStep(StepResult& R, bool emperorChanged);
    void noteFirstEnlisted();
    void briberyStep(StepResult& R);
    void requestMiniGame(StepResult& R, int& outcome);
    void updatePosting(StepResult& R);
    void yearlyConsumption(StepResult& R);
    void yearlyPurchases(StepResult& R);
    void yearlyLifespan(StepResult& R);
    void offerCourtesyNames(StepResult& R);
    void offerHaoNames(StepResult& R);
    void checkConferralRevoke(StepResult& R);
    void holdFuneral(StepResult& R);
    void finishGeneration(StepResult& R, bool victory);
    void resolveSuccession();

    // ---- Player choices and queries ----
    bool resolveTreatment(bool pay);
    bool chooseHaoOption(int index);
    bool chooseCourtesyName(int index);
    bool giveItem(const Item& item, std::string* error = nullptr);
    void applyItemEffect(const Item& item);
    std::vector<std::string> drawHaoOptions(int count);
    std::string currentTitle() const;
    int currentOfficialLevel() const;
    std::string currentPostingText() const;
    std::string currentEraYearText() const;
    std::string highestPositionText() const;
    std::vector<ChartPrimitive> careerChart(int width, int height) const;

    // ---- The JSON form ----
    nlohmann::json toJson() const;
    bool fromJson(const nlohmann::json& value, std::string* error);

    // ---- Function objects handed to the rule modules ----
    // A fresh random source over the session's generator; every call is a draw.
    RandomSource randomSource() { return rng.source(); }
    // The dice roll over the season rules and `seasonBonus`, drawing from `random`.
    std::string rollDiceName(const RandomSource& random) const;
    // One item for the route worth at most `maxWorth`, kept as the pending bribe item.
    BribedItem makeBribedItem(int maxWorth);
    // Gift items for the life events (their excluded categories are not an
    // allow-list, so any category may come).
    std::vector<Item> generateItems(int count, const std::vector<std::string>& excludedCategories,
                                    const RandomSource& random) const;
    bool hasItemCategory(const std::string& category) const;

    // ---- Rule environments and what is not saved ----
    struct LifespanEnv {
        const nlohmann::json* lifespanRules = nullptr;
        const nlohmann::json* attributeRules = nullptr;
    };

    const GameRules& rules;
    HeirEnv heirEnv;
    CourtesyRules courtesyEnv;
    const nlohmann::json* haoEnv = nullptr;
    LifespanEnv lifespanEnv;
    const nlohmann::json* funeralEnv = nullptr;
    EmperorEnv emperorEnv;
    ItemEnv itemEnv;
    MiniGameRules miniGameRules;
    ConferralDocs conferralEnv;
    RouteMapEnv routeMapEnv;

    std::string lockedRoute;  // a route every later life of the family takes
    bool birthRankCached = false;
    int cachedBirthRank = 0;
    std::vector<std::string> pendingCourtesyNames;
    bool miniGameEnabled = false;  // set by the start screen
    MiniGameCallback miniGameCallback;
    ConferralCallback conferralCallback;
    Item pendingBribeItem;  // the item the last bribe maker produced

private:
    // Runs one phase of the step. An exception from a rule module or a
    // malformed document counts as the phase's error: it is logged as
    // "[session] <phase>: <what>", kept in R.error, and false is returned.
    bool guarded(StepResult& R, const char* phase, const std::function<void()>& body,
                 std::string* message = nullptr);
    void fillSummary(StepResult& R) const;
    void stepBody(StepResult& R);
    void applySpecialEvent(StepResult& R, const SpecialEventResult& event, int inputWealth);
    void applyHealthProfile(StepResult& R, const std::string& profile, int inputWealth);
    // 11 to 14 for a woman, 12 to 15 for a man, from one raw engine output.
    int drawStartAge(bool female);

    // Reads the JSON form into `state`; false with the first fault in `error`.
    bool readState(const nlohmann::json& value, SessionState& state, std::string& error) const;
};

}  // namespace core
