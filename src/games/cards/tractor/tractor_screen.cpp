// The tractor screen: one deal at a time of the four-seat trump game, the
// player at seat 0 and three computer seats. The engine decides; this screen
// paces the drawing, declarations and plays, holds finished tricks, shows the
// result and carries the dealer and the teams' levels into the next deal.
#include "games/cards/tractor/tractor_screen.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "data/paths.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_table.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/card_utils.h"
#include "games/cards/tractor/tractor_engine.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

using tractor::Cards;

// Delays and status durations, milliseconds.
constexpr std::uint32_t kFirstDrawDelay = 120;
constexpr std::uint32_t kFirstActionDelay = 600;
constexpr std::uint32_t kDrawStep = 80;
constexpr std::uint32_t kAiDeclareDelay = 420;
constexpr std::uint32_t kAfterAiDeclare = 700;
constexpr std::uint32_t kAfterPlayerDeclare = 650;
constexpr std::uint32_t kAfterPass = 80;
constexpr std::uint32_t kAfterAiBury = 600;
constexpr std::uint32_t kAfterTrickClosed = 950;
constexpr std::uint32_t kAfterPlay = 560;
constexpr std::uint32_t kTrickHold = 900;
constexpr std::uint32_t kPacedStep = 1200;
constexpr std::uint32_t kPacedKitty = 600;
constexpr std::uint32_t kStatusDealt = 4000;
constexpr std::uint32_t kStatusDeclared = 2600;
constexpr std::uint32_t kStatusThrowFail = 2600;
constexpr std::uint32_t kStatusShort = 1900;
constexpr int kAutoPlayLimit = 800;
constexpr int kSkipPlayLimit = 400;

const char* const kMidDot = " · ";

bool tractorEnv(const char* name) { return std::getenv(name) != nullptr; }
std::string tractorNum(int v) { return std::to_string(v); }

struct SelectionCheck {
    bool ok = false;
    std::string text;
};

class TractorScreen final : public MiniGameScreen, public TractorScreenProbe {
public:
    TractorScreen(const MiniGameContext& context, int mode)
        : ctx(context), deckCount(mode == 1 ? 1 : 2), fixedTrumpTwo(mode == 1) {}

    bool init(std::string* error) override;
    void update(std::uint32_t now) override;
    void render(SDL_Renderer* renderer, TextCache& text, int width, int height) override;
    void onEvent(const input::Event& event) override;
    bool showRules() override {
        rulesOpen = true;
        return true;
    }
    bool done() const override { return finished; }
    bool won() const override { return playerWon; }
    std::string debugState() const override {
        return lookupText(resultShown ? "ui.qiwang523.status.round_over" : "ui.doudizhu.status.playing");
    }

    // TractorScreenProbe
    tractor::RoundState& probeRound() override { return round; }
    TractorLayout probeLayout(int w, int h) const override { return computeLayout(w, h); }
    std::vector<TractorActionButton> probeActions() const override { return actionButtons(); }
    SDL_Rect probeResultRect(int which) const override {
        return which == 0 ? resultPanelRect() : (which == 1 ? resultNextRect() : resultLeaveRect());
    }
    std::string probeStatus() const override { return statusText; }
    SDL_Rect probeStatusArea(int width, int height) const override { return statusArea(computeLayout(width, height)); }
    bool probeHolding() const override { return holding; }
    bool probeResultShown() const override { return resultShown; }
    bool probeRulesOpen() const override { return rulesOpen; }
    std::vector<int> probeSelected() const override { return {selected.begin(), selected.end()}; }
    std::array<int, 2> probeTeamLevels() const override { return teamLevel; }
    bool probeFixedTrumpTwo() const override { return fixedTrumpTwo; }
    int probeAiTier() const override { return aiTier; }
    std::uint32_t probeNextActionAt() const override { return nextActionAt; }
    void probeSetClock(std::uint32_t t) override {
        clock = t;
        clockSet = true;
    }

private:
    // --- flow (state and pacing) ---
    std::uint32_t now() const { return clockSet ? clock : SDL_GetTicks(); }
    void setStatus(const std::string& text, std::uint32_t ms) {
        statusText = text;
        statusUntil = now() + ms;
    }
    void sound(const char* name) const { MiniGameScreen::playSound(ctx, name); }
    void startRound();
    void nextRound();
    void leaveMatch();
    void roundFinished();
    void afterPlay();
    void computerPlay(int seatArg);
    void stall(int seat, const std::string& reason);
    void finishDealing();
    bool offerDeclare();
    int bestDeclareStrength() const;
    void skipToPlayerTurn();
    void drawAllWithComputerDeclarations();
    void autoPlayInstant();
    void printAutoStall(int seat, const std::string& reason) const;
    void printLayouts() const;
    void writeLayoutShots(const std::string& stage);
    void renderShot(const std::string& dir, const std::string& file, int w, int h);
    bool matchResultCounts() const {
        return !requestMode && round.hasResult && round.result.matchOver;
    }

    // --- player actions ---
    bool tapHand(int x, int y);
    bool tapAction(int x, int y);
    bool tapDeclareOption(int x, int y);
    void runAction(int id);
    void declareOption(const tractor::Declaration& option);
    void skipDeclare();
    void hint();
    void confirmKitty();
    void playSelected();
    SelectionCheck checkSelection() const;
    static std::string declareErrorText(const std::string& reason);
    std::vector<tractor::Declaration> playerDeclareOptions() const;
    SDL_Rect resultPanelRect() const;
    SDL_Rect resultNextRect() const;
    SDL_Rect resultLeaveRect() const;
    Cards sortedPlayerHand() const { return tractor::sortedHand(round, round.hands[0]); }
    void toggleSelected(int id) {
        if (!selected.erase(id)) selected.insert(id);
    }

    // --- layout and drawing ---
    TractorLayout computeLayout(int width, int height) const;
    std::vector<TractorActionButton> actionButtons() const;
    std::vector<SDL_Rect> declareButtonRects(const std::vector<tractor::Declaration>& options) const;
    static int estimateLabelWidth(const std::string& text, int size);
    void drawTopBar(SDL_Renderer* r, TextCache& text);
    void drawTable(SDL_Renderer* r, TextCache& text);
    void drawDeclarePanel(SDL_Renderer* r, TextCache& text);
    void drawHand(SDL_Renderer* r, TextCache& text);
    void drawActionButtons(SDL_Renderer* r, TextCache& text);
    void drawTableCard(SDL_Renderer* r, TextCache& text, int card, int x, int y, int w, int h);
    void drawSeatPanel(SDL_Renderer* r, TextCache& text, int seat);
    void drawSeatLabel(TextCache& text, int seat, int x, int y, bool alignRight, bool highlight);
    void drawResultPanel(SDL_Renderer* r, TextCache& text);
    void drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height);

    // The table's status line: along the table's top edge, inside it.
    static SDL_Rect statusArea(const TractorLayout& l) {
        const SDL_Rect& t = l.tableRect;
        return {t.x + 12, t.y + 4, std::max(1, t.w - 24), std::max(l.labelSize + 2, 13) * 3 / 2 + 2};
    }

    // --- texts ---
    std::string titleText() const;
    std::string seatName(int seat) const;
    std::string seatLabel(int seat) const;
    std::string tableStatusText() const;
    std::string declarationKindText(const tractor::Declaration& d) const;
    std::string declarationTrumpText(const tractor::Declaration& d) const;
    std::string declareOptionLabel(const tractor::Declaration& d) const;
    std::string declarationMessage(const tractor::Declaration& d) const;
    static std::string playTypeName(int kind);

    MiniGameContext ctx;
    tractor::RoundState round;
    TractorLayout layout;
    bool requestMode = false;
    int requestLevel = 0;
    int deckCount = 2;
    bool fixedTrumpTwo = false;
    std::array<int, 2> teamLevel{0, 0};
    bool matchOver = false;
    bool dealerKnown = false;
    int dealerSeat = 0;
    int aiTier = 2;
    std::set<int> selected;
    int cursor = 0;
    std::uint32_t nextDrawAt = 0;
    std::uint32_t nextActionAt = 0;
    std::vector<tractor::TrickPlay> heldTrick;
    int heldWinner = -1;
    int heldTrickNo = -1;
    std::uint32_t holdUntil = 0;
    bool holding = false;
    std::uint32_t aiDeclareAt = 0;
    bool aiDeclarePending = false;
    int aiDeclareSeat = -1;
    Cards aiDeclareCards;
    bool declarePrompt = false;
    int declinedStrength = 0;
    bool resultShown = false;
    bool resultSoundPlayed = false;
    bool autoPlay = false;
    bool autoPaced = false;
    std::uint32_t autoKittyAt = 0;
    bool autoStarted = false;
    bool finished = false;
    bool playerWon = false;
    bool rulesOpen = false;
    std::string statusText;
    std::uint32_t statusUntil = 0;
    int dealNumber = 0;       // deals started in this run
    std::uint32_t matchSeed = 0;  // the context's seed, or a fresh one for an unseeded run
    bool stalled = false;     // the deal was ended because no play was accepted
    std::uint32_t clock = 0;  // the last frame's tick
    bool clockSet = false;
};

// ---------------------------------------------------------------- flow ----

bool TractorScreen::init(std::string* error) {
    if (!ctx.renderer || !ctx.textCache) {
        if (error) *error = tr("ui.tractor.error.no_renderer_res320");
        return false;
    }
    if (ctx.width < 320 || ctx.height < 240) {
        if (error) *error = tr("ui.tractor.error.res_320");
        return false;
    }
    std::string tableError;
    if (!cards::tryCardTable(tableError)) {
        if (error) *error = tableError;
        return false;
    }
    matchSeed = ctx.seed != 0 ? static_cast<std::uint32_t>(ctx.seed) : randomSeed();
    requestMode = ctx.campaign || !ctx.labList;
    requestLevel = std::max(ctx.pos, 0);
    teamLevel = {tractor::firstLevelIndex(fixedTrumpTwo), tractor::firstLevelIndex(fixedTrumpTwo)};
    aiTier = requestMode ? cards::aiTierFromLevel(requestLevel) : 2;
    autoPlay = tractorEnv("OV_TRACTOR_AUTO");
    autoPaced = tractorEnv("OV_TRACTOR_AUTO_PACED");
    rulesOpen = tractorEnv("OV_TRACTOR_RULES");
    startRound();
    if (tractorEnv("OV_TRACTOR_PLAY")) skipToPlayerTurn();
    return true;
}

void TractorScreen::startRound() {
    const int dealerTeam = dealerKnown ? std::max(tractor::teamOf(dealerSeat), 0) : 0;
    const int levelRank = requestMode ? tractor::startLevelRank(requestLevel, deckCount)
                                      : tractor::levelRankAt(teamLevel[static_cast<std::size_t>(dealerTeam)]);
    tractor::RoundOptions o;
    o.mode = deckCount;
    o.hasLevelRank = true;
    o.levelRank = levelRank;
    o.fixedLevel = requestMode;
    o.requestLevel = requestLevel;
    if (!requestMode) {
        o.hasTeamLevels = true;
        o.teamLevel = teamLevel;
    }
    o.noDealer = !dealerKnown;
    o.dealer = dealerKnown ? dealerSeat : 0;
    o.startPhase = -1;
    o.twosTrump = fixedTrumpTwo;
    // Every later deal of a match gets its own shuffle from the match seed.
    round = tractor::newRound(games::roundSeed(matchSeed, static_cast<std::uint32_t>(dealNumber)), o);
    ++dealNumber;
    aiTier = requestMode ? cards::aiTierFromLevel(requestLevel) : 2;
    selected.clear();
    cursor = 0;
    resultShown = resultSoundPlayed = playerWon = declarePrompt = aiDeclarePending = finished = false;
    stalled = false;
    declinedStrength = 0;
    // A new deal starts its trick count again: forget the last deal's hold.
    heldTrick.clear();
    heldWinner = -1;
    heldTrickNo = -1;
    holding = false;
    nextDrawAt = now() + kFirstDrawDelay;
    nextActionAt = now() + kFirstActionDelay;
    sound("ddzDeal");
}

void TractorScreen::update(std::uint32_t t) {
    clock = t;
    clockSet = true;
    if (!statusText.empty() && cards::tickDue(t, statusUntil)) statusText.clear();

    if (round.roundOver || !round.trick.empty()) {
        holding = false;
    } else {
        const bool log = tractorEnv("OV_TRACTOR_HOLD_LOG");
        if (round.hasLastTrick && round.tricksPlayed != heldTrickNo) {
            heldTrickNo = round.tricksPlayed;
            heldTrick = round.lastTrick;
            heldWinner = round.lastTrickWinner;
            holdUntil = t + kTrickHold;
            holding = true;
            if (log) {
                std::printf("[hold] trick=%d winner=%d last=%d start=%u until=%u\n", round.tricksPlayed, heldWinner,
                            heldTrick.empty() ? -1 : heldTrick.back().seat, t, holdUntil);
                std::fflush(stdout);
            }
        }
        if (holding && cards::tickDue(t, holdUntil)) {
            holding = false;
            if (log) {
                std::printf("[hold] trick=%d winner=%d cleared=%u elapsed=%u\n", heldTrickNo, heldWinner, t,
                            t - holdUntil + kTrickHold);
                std::fflush(stdout);
            }
        }
    }

    if (autoPlay) {
        if (!autoStarted) {
            autoStarted = true;
            if (!autoPaced) {
                autoPlayInstant();
                return;
            }
        } else if (!autoPaced) {
            return;
        }
    }
    if (resultShown) return;

    if (round.phase == tractor::Drawing) {
        if (aiDeclarePending) {
            if (!cards::tickDue(t, aiDeclareAt)) return;
            const tractor::DeclareResult r = tractor::declareTrump(round, aiDeclareSeat, aiDeclareCards);
            if (r.ok) {
                declinedStrength = 0;
                setStatus(declarationMessage(r.declaration), kStatusDeclared);
                sound("cardClick");
            }
            aiDeclarePending = false;
            nextDrawAt = t + kAfterAiDeclare;
            return;
        }
        if (declarePrompt) return;
        if (offerDeclare()) return;
        if (round.drawnCount >= round.dealCount) {
            finishDealing();
            return;
        }
        if (!cards::tickDue(t, nextDrawAt)) return;
        const tractor::DrawResult d = tractor::drawCard(round);
        if (!d.ok) {
            finishDealing();
            return;
        }
        if (offerDeclare()) return;
        tractor::Declaration choice;
        if (d.seat != 0 && tractor::aiChooseDeclaration(round, d.seat, choice)) {
            aiDeclarePending = true;
            aiDeclareSeat = d.seat;
            aiDeclareCards = choice.cards;
            aiDeclareAt = t + kAiDeclareDelay;
            return;
        }
        if (round.drawnCount < round.dealCount)
            nextDrawAt = t + kDrawStep;
        else
            finishDealing();
        return;
    }

    if (round.phase == tractor::Playing && round.turn != 0 && cards::tickDue(t, nextActionAt)) {
        computerPlay(-1);
        if (!autoPaced) return;
        nextActionAt = t + kPacedStep;
    }
    if (!autoPaced) return;
    if (round.phase == tractor::Burying && cards::tickDue(t, autoKittyAt)) {
        dealerKnown = true;
        dealerSeat = round.dealer;
        tractor::buryKitty(round, tractor::aiChooseKitty(round));
        nextActionAt = autoKittyAt = t + kPacedKitty;
    }
    if (round.phase == tractor::Playing && round.turn == 0 && cards::tickDue(t, nextActionAt)) {
        computerPlay(0);
        nextActionAt = t + kPacedStep;
    }
}

bool TractorScreen::offerDeclare() {
    if (round.phase != tractor::Drawing || autoPlay || bestDeclareStrength() <= declinedStrength) return false;
    declarePrompt = true;
    return true;
}

int TractorScreen::bestDeclareStrength() const {
    int best = 0;
    for (const tractor::Declaration& d : tractor::declarationOptions(round, 0)) best = std::max(best, d.strength);
    return best;
}

void TractorScreen::finishDealing() {
    if (round.phase != tractor::Drawing) return;
    const tractor::FinishDrawingResult r = tractor::finishDrawing(round);
    if (!r.ok) {
        setStatus(lookupText("ui.tractor.status.declare_fail"), kStatusShort);
        return;
    }
    setStatus(declarationMessage(r.declaration), kStatusDealt);
    sound("ddzPlay");
    declarePrompt = aiDeclarePending = false;
    selected.clear();
    dealerKnown = true;
    dealerSeat = round.dealer;
    if (round.dealer != 0) {
        tractor::buryKitty(round, tractor::aiChooseKitty(round));
        nextActionAt = now() + kAfterAiBury;
    }
}

void TractorScreen::computerPlay(int seatArg) {
    if (round.phase != tractor::Playing) return;
    const int seat = seatArg < 0 ? round.turn : seatArg;
    if (seatArg < 0 && seat == 0) return;
    tractor::PlayResult r;
    const Cards choice = tractor::aiChoosePlay(round, seat, aiTier);
    if (!choice.empty()) r = tractor::playCards(round, seat, choice);
    if (!r.ok) {
        // The engine's own construction is accepted whenever any play is.
        const Cards legal = tractor::legalPlay(round, seat);
        if (!legal.empty()) r = tractor::playCards(round, seat, legal);
    }
    if (!r.ok) {
        stall(seat, r.reason.empty() ? std::string("empty") : r.reason);
        return;
    }
    if (r.throwFailed && r.throwInfoValid && !r.throwInfo.blockers.empty()) {
        setStatus(seatName(seat) + lookupText("ui.tractor.status.throw_fail") + "：" +
                      seatName(r.throwInfo.blockers.front().seat) + lookupText("ui.tractor.tip.can_beat_min"),
                  kStatusThrowFail);
    }
    sound("ddzPass");
    afterPlay();
}

// No play of this seat is accepted: the deal cannot go on. Say so once and
// end it on screen instead of trying the same seat every frame.
void TractorScreen::stall(int seat, const std::string& reason) {
    std::fprintf(stderr, "[tractor] seat %d has no accepted play (%s) at trick %d; the deal is ended\n", seat,
                 reason.c_str(), round.tricksPlayed + 1);
    stalled = true;
    setStatus(lookupText("ui.tractor.status.stalled"), kStatusDealt);
    sound("buzz");
    roundFinished();
}

void TractorScreen::afterPlay() {
    if (round.roundOver) {
        roundFinished();
        return;
    }
    if (round.turn != 0) nextActionAt = now() + (round.hasLastTrick ? kAfterTrickClosed : kAfterPlay);
}

void TractorScreen::roundFinished() {
    if (resultShown) return;
    resultShown = true;
    dealerKnown = true;
    if (round.hasResult) {
        dealerSeat = round.result.nextDealer;
        if (!requestMode) {
            teamLevel = round.result.teamLevelAfter;
            matchOver = round.result.matchOver;
        }
    }
    if (!resultSoundPlayed) {
        resultSoundPlayed = true;
        bool wonRound = false;
        if (round.phase == tractor::Over && round.hasResult)
            wonRound = matchResultCounts() ? round.result.matchWinnerTeam == 0 : round.result.playerTeamWon;
        sound(wonRound ? "win" : "lose");
    }
}

void TractorScreen::nextRound() {
    if (!requestMode && matchOver) {
        teamLevel = {tractor::firstLevelIndex(fixedTrumpTwo), tractor::firstLevelIndex(fixedTrumpTwo)};
        matchOver = false;
    }
    if (!requestMode && fixedTrumpTwo)
        for (int& l : teamLevel) l = std::max(l, 1);
    startRound();
}

void TractorScreen::leaveMatch() {
    if (round.hasResult)
        playerWon = matchResultCounts() ? round.result.matchWinnerTeam == 0 : round.result.playerTeamWon;
    finished = true;
}

void TractorScreen::drawAllWithComputerDeclarations() {
    while (round.phase == tractor::Drawing && round.drawnCount < round.dealCount) {
        const tractor::DrawResult d = tractor::drawCard(round);
        if (!d.ok) break;
        tractor::Declaration choice;
        if (d.seat != 0 && tractor::aiChooseDeclaration(round, d.seat, choice))
            tractor::declareTrump(round, d.seat, choice.cards);
    }
    tractor::finishDrawing(round);
}

void TractorScreen::skipToPlayerTurn() {
    if (round.phase == tractor::Drawing) drawAllWithComputerDeclarations();
    if (round.phase == tractor::Burying) {
        dealerKnown = true;
        dealerSeat = round.dealer;
        tractor::buryKitty(round, tractor::aiChooseKitty(round));
    }
    for (int plays = 0; !round.roundOver && round.phase == tractor::Playing && round.turn != 0 && plays < kSkipPlayLimit;
         ++plays) {
        const int seat = round.turn;
        const Cards choice = tractor::aiChoosePlay(round, seat, aiTier);
        const tractor::PlayResult r = choice.empty() ? tractor::PlayResult{} : tractor::playCards(round, seat, choice);
        if (!r.ok) {
            printAutoStall(seat, choice.empty() ? "empty" : r.reason);
            break;
        }
    }
    cursor = 0;
}

void TractorScreen::printAutoStall(int seat, const std::string& reason) const {
    std::printf("[tractor-auto] stalled seat=%d reason=%s tricks=%d\n", seat, reason.c_str(), round.tricksPlayed);
    std::fflush(stdout);
}

void TractorScreen::printLayouts() const {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        const TractorLayout L = computeLayout(w, h);
        const SDL_Rect& t = L.tableRect;
        const SDL_Rect& s0 = L.seatRects[0];
        const SDL_Rect& s2 = L.seatRects[2];
        std::printf(
            "[tractor-layout] %dx%d land=%d handH=%d btnH=%d ratio=%.3f rows=%d cols=%d table=(%d,%d %dx%d) handY=%d "
            "btnY=%d seat0=(%d,%d %dx%d) seat2=(%d,%d %dx%d)\n",
            w, h, L.landscape ? 1 : 0, L.handCardHeight, L.buttonHeight,
            L.handCardHeight == 0 ? 0.0 : static_cast<double>(L.buttonHeight) / L.handCardHeight, L.handRows,
            L.handPerRow, t.x, t.y, t.w, t.h, L.handY, L.buttonY, s0.x, s0.y, s0.w, s0.h, s2.x, s2.y, s2.w, s2.h);
    }
    std::fflush(stdout);
}

void TractorScreen::autoPlayInstant() {
    if (tractorEnv("OV_TRACTOR_LAYOUT")) printLayouts();
    writeLayoutShots("draw");
    if (round.phase == tractor::Drawing) drawAllWithComputerDeclarations();
    if (round.phase == tractor::Burying) {
        dealerKnown = true;
        dealerSeat = round.dealer;
        tractor::buryKitty(round, tractor::aiChooseKitty(round));
    }
    writeLayoutShots("play");
    int good = 0;
    for (int plays = 0; !round.roundOver && plays < kAutoPlayLimit; ++plays) {
        const int seat = round.turn;
        const Cards choice = round.phase == tractor::Playing ? tractor::aiChoosePlay(round, seat, 2) : Cards{};
        const tractor::PlayResult r = choice.empty() ? tractor::PlayResult{} : tractor::playCards(round, seat, choice);
        if (!r.ok) {
            printAutoStall(seat, round.phase != tractor::Playing ? "phase" : (choice.empty() ? "empty" : r.reason));
            break;
        }
        if (++good == 6) writeLayoutShots("mid");
    }
    roundFinished();
    writeLayoutShots("result");
    if (round.hasResult) {
        playerWon = matchResultCounts() ? round.result.matchWinnerTeam == 0 : round.result.playerTeamWon;
        std::printf("[tractor-auto] dealer=%d win=%d attacker=%d kitty=%d toAttacker=%d\n", round.result.dealer,
                    round.result.playerTeamWon ? 1 : 0, round.result.attackerPoints, round.result.kittyBonus,
                    round.attackersWonLastTrick ? 1 : 0);
        std::fflush(stdout);
    }
    finished = true;
}

void TractorScreen::writeLayoutShots(const std::string& stage) {
    const char* dir = std::getenv("OV_TRACTOR_SHOT_DIR");
    if (!dir) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    renderShot(dir, stage + "_land.png", 1280, 720);
    renderShot(dir, stage + "_port.png", 720, 1280);
}

void TractorScreen::renderShot(const std::string& dir, const std::string& file, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        std::fprintf(stderr, "[tractor-shot] %s: no surface: %s\n", file.c_str(), SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (r) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        auto text = std::make_unique<TextCache>(r);
        const std::string font = core::joinPath(core::findDataDir(), "fonts/System.ttf");
        if (text->loadFont(font, 24))
            render(r, *text, w, h);
        else
            std::fprintf(stderr, "[tractor-shot] %s: font not loaded: %s\n", file.c_str(), font.c_str());
        SDL_RenderPresent(r);
        text->clear();
        text.reset();
    } else {
        std::fprintf(stderr, "[tractor-shot] %s: no renderer: %s\n", file.c_str(), SDL_GetError());
    }
    const std::string path = dir + "/" + file;
    if (IMG_SavePNG(surface, path.c_str()) != 0)
        std::fprintf(stderr, "[tractor-shot] %s: not saved: %s\n", path.c_str(), IMG_GetError());
    if (r) destroyRenderer(r);
    SDL_FreeSurface(surface);
}

// ------------------------------------------------------ player actions ----

void TractorScreen::onEvent(const input::Event& e) {
    if (e.kind == input::Quit) return;
    if (rulesOpen) {
        if (e.kind == input::Tap || e.kind == input::Confirm || e.kind == input::Back || e.kind == input::Enter ||
            e.kind == input::Start || e.kind == input::Help)
            rulesOpen = false;
        return;
    }
    layout = computeLayout(ctx.width, ctx.height);
    if (resultShown) {
        if (e.kind == input::Tap) {
            if (rectContains(resultNextRect(), e.x, e.y))
                nextRound();
            else if (rectContains(resultLeaveRect(), e.x, e.y))
                leaveMatch();
        } else if (e.kind == input::Confirm || e.kind == input::Enter) {
            nextRound();
        } else if (e.kind == input::Back || e.kind == input::Start) {
            leaveMatch();
        }
        return;
    }
    const int phase = round.phase;
    switch (e.kind) {
        case input::Tap: {
            bool hit = tapAction(e.x, e.y);
            if (!hit && phase == tractor::Drawing) hit = tapDeclareOption(e.x, e.y);
            if (!hit && (phase == tractor::Burying || (phase == tractor::Playing && round.turn == 0))) tapHand(e.x, e.y);
            break;
        }
        case input::Confirm:
            if (phase == tractor::Burying) confirmKitty();
            if (phase == tractor::Playing) playSelected();
            break;
        case input::Back:
        case input::Start:
            if (!selected.empty())
                selected.clear();
            else
                finished = true;
            break;
        case input::Enter:
            if (phase == tractor::Drawing) skipDeclare();
            break;
        case input::Move: {
            const Cards hand = sortedPlayerHand();
            if (e.dy != 0) {
                if (cursor >= 0 && cursor < static_cast<int>(hand.size()))
                    toggleSelected(hand[static_cast<std::size_t>(cursor)]);
            } else if (!hand.empty() && e.dx != 0) {
                cursor = std::clamp(cursor + e.dx, 0, static_cast<int>(hand.size()) - 1);
            }
            break;
        }
        case input::Help:
        case input::Tab:
        case input::PageNext:
            rulesOpen = true;
            break;
        case input::PagePrev:
            hint();
            break;
        default:
            break;
    }
}

bool TractorScreen::tapHand(int x, int y) {
    const Cards hand = sortedPlayerHand();
    const int n = static_cast<int>(hand.size());
    if (n == 0) return false;
    const TractorLayout& L = layout;
    const int cardW = std::max(20, cards::roundHalfAway(L.handCardHeight / 1.35));
    const int pitch = cardW + L.handColumnGap;
    const int W = L.tableRect.w;
    const int perRow = L.landscape ? std::min(std::max(1, (W - cardW) / pitch + 1), n) : std::max(1, L.handPerRow);
    for (int i = n - 1; i >= 0; --i) {
        const int row = i / perRow;
        const int col = i % perRow;
        if (row >= L.handRows) continue;
        int step = pitch;
        int start = L.handX + (W - pitch * (perRow - 1) - cardW) / 2;
        if (!L.landscape) {
            const int k = std::min(n - perRow * row, perRow);
            if (k > 1 && cardW * k + L.handColumnGap * (k - 1) > W) step = std::max(2, (W - cardW) / (k - 1));
            start = L.handX + (W - (k - 1) * step - cardW) / 2;
        }
        const int cx = start + step * col;
        const int top = L.handY + row * (L.handCardHeight + L.handRowGap);
        if (x >= cx && x < cx + cardW && y >= top && y < top + L.handLift + L.handCardHeight) {
            toggleSelected(hand[static_cast<std::size_t>(i)]);
            cursor = i;
            sound("cardClick");
            return true;
        }
    }
    return false;
}

bool TractorScreen::tapAction(int x, int y) {
    const std::vector<TractorActionButton> buttons = actionButtons();
    const int n = static_cast<int>(buttons.size());
    if (n == 0) return false;
    const int W = layout.tableRect.w;
    const int w = std::max(40, (W - 8 * n + 8) / n);
    const int pitch = w + 8;
    for (int i = 0; i < n; ++i) {
        const SDL_Rect rect{(W - n * pitch + 8) / 2 + layout.handX + pitch * i, layout.buttonY, w, layout.buttonHeight};
        if (!rectContains(rect, x, y)) continue;
        if (!buttons[static_cast<std::size_t>(i)].disabled) runAction(buttons[static_cast<std::size_t>(i)].id);
        return true;
    }
    return false;
}

void TractorScreen::runAction(int id) {
    switch (id) {
        case 1:
            skipDeclare();
            break;
        case 2:
            confirmKitty();
            break;
        case 3:
            playSelected();
            break;
        case 4:
            hint();
            break;
        case 5:
            fixedTrumpTwo = !fixedTrumpTwo;
            nextRound();
            setStatus(lookupText("ui.tractor.label.fixed_trump2") +
                          lookupText(fixedTrumpTwo ? "ui.settings.label.on" : "ui.settings.label.off"),
                      2200);
            break;
        case 6:
            rulesOpen = true;
            break;
        case 7:
            finished = true;
            break;
        default:
            break;
    }
}

bool TractorScreen::tapDeclareOption(int x, int y) {
    const std::vector<tractor::Declaration> options = playerDeclareOptions();
    const std::vector<SDL_Rect> rects = declareButtonRects(options);
    for (std::size_t i = 0; i < options.size() && i < rects.size(); ++i) {
        if (rectContains(rects[i], x, y)) {
            declareOption(options[i]);
            return true;
        }
    }
    return false;
}

void TractorScreen::declareOption(const tractor::Declaration& option) {
    if (round.phase != tractor::Drawing) return;
    const tractor::DeclareResult r = tractor::declareTrump(round, 0, option.cards);
    if (r.ok) {
        declinedStrength = 0;
        declarePrompt = false;
        dealerSeat = round.dealer;
        dealerKnown = round.dealer >= 0;
        sound("cardClick");
        setStatus(declarationMessage(r.declaration), kStatusDeclared);
        nextDrawAt = now() + kAfterPlayerDeclare;
    } else {
        sound("buzz");
        setStatus(declareErrorText(r.reason), kStatusShort);
    }
}

std::string TractorScreen::declareErrorText(const std::string& reason) {
    if (reason == "weak") return lookupText("ui.tractor.error.not_strong_enough");
    if (reason == "sameSuit") return lookupText("ui.tractor.error.same_suit_partner_only");
    if (reason == "team") return lookupText("ui.tractor.error.cannot_counter_partner");
    if (reason == "pattern") return lookupText("ui.tractor.error.hand_cannot_declare");
    if (reason == "cards") return lookupText("ui.tractor.error.no_such_cards");
    if (reason == "phase") return lookupText("ui.tractor.error.cannot_declare_now");
    return lookupText("ui.tractor.error.cannot_declare");
}

void TractorScreen::skipDeclare() {
    if (round.phase != tractor::Drawing) return;
    declinedStrength = std::max(declinedStrength, bestDeclareStrength());
    tractor::passDeclare(round, 0);
    declarePrompt = false;
    sound("ddzPass");
    nextDrawAt = now() + kAfterPass;
}

void TractorScreen::hint() {
    if (round.phase != tractor::Playing || round.turn != 0) {
        setStatus(lookupText("ui.tractor.error.not_your_turn"), kStatusShort);
        return;
    }
    const Cards cardsChosen = tractor::aiChoosePlay(round, 0, 2);
    if (cardsChosen.empty()) {
        sound("buzz");
        setStatus(lookupText("ui.tractor.error.no_playable"), kStatusShort);
        return;
    }
    selected = std::set<int>(cardsChosen.begin(), cardsChosen.end());
    const Cards hand = sortedPlayerHand();
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (selected.count(hand[i])) {
            cursor = static_cast<int>(i);
            break;
        }
    sound("cardClick");
    setStatus(lookupText("ui.tractor.toast.hint_selected"), kStatusShort);
}

void TractorScreen::confirmKitty() {
    if (round.phase != tractor::Burying) return;
    if (static_cast<int>(selected.size()) == round.kittySize) {
        if (tractor::buryKitty(round, Cards(selected.begin(), selected.end()))) {
            selected.clear();
            sound("ddzPass");
            if (round.turn != 0) nextActionAt = now() + kAfterAiBury;
        } else {
            sound("buzz");
            setStatus(lookupText("ui.tractor.status.deduct_fail"), kStatusShort);
        }
        return;
    }
    std::string text = replaceAll(lookupText("ui.tractor.tip.select_bottom_count_selected"), "{p0}",
                                  tractorNum(round.kittySize));
    setStatus(replaceAll(text, "{p1}", tractorNum(static_cast<int>(selected.size()))), kStatusShort);
}

void TractorScreen::playSelected() {
    if (round.phase != tractor::Playing || round.turn != 0) return;
    if (selected.empty()) {
        const Cards hand = sortedPlayerHand();
        if (cursor >= 0 && cursor < static_cast<int>(hand.size())) {
            selected.insert(hand[static_cast<std::size_t>(cursor)]);
        } else {
            setStatus(lookupText("ui.doudizhu.toast.select_first"), kStatusShort);
            return;
        }
    }
    const SelectionCheck check = checkSelection();
    if (!check.ok) {
        sound("buzz");
        setStatus(check.text, kStatusShort);
        return;
    }
    const Cards chosen(selected.begin(), selected.end());
    const bool throwAttempt = round.trick.empty() && tractor::analyzePlay(round, chosen).kind == tractor::None;
    const tractor::PlayResult r = tractor::playCards(round, 0, chosen);
    if (!r.ok) {
        sound("buzz");
        setStatus(lookupText("ui.tractor.error.hand_cannot_play"), kStatusShort);
        return;
    }
    selected.clear();
    sound("ddzPlay");
    if (r.throwFailed && r.throwInfoValid && !r.throwInfo.blockers.empty()) {
        setStatus(lookupText("seat.0") + lookupText("ui.tractor.status.throw_fail") + "：" +
                      seatName(r.throwInfo.blockers.front().seat) + lookupText("ui.tractor.tip.can_beat_min"),
                  3000);
    } else if (throwAttempt) {
        setStatus(lookupText("ui.tractor.status.throw_ok"), 2200);
    }
    afterPlay();
}

SelectionCheck TractorScreen::checkSelection() const {
    Cards sel;
    for (int id : round.hands[0])
        if (selected.count(id)) sel.push_back(id);
    if (sel.empty()) return {};
    if (round.trick.empty()) {
        const tractor::PlayUnit unit = tractor::analyzePlay(round, sel);
        if (unit.kind != tractor::None)
            return {true, playTypeName(unit.kind) + kMidDot + lookupText("ui.tractor.label.playable")};
        const tractor::LeadInfo lead = tractor::analyzeLead(round, 0, sel);
        if (lead.isThrow && lead.throwOk)
            return {true, trFormat("ui.tractor.tpl.throw_card_unit_playable", tractorNum(static_cast<int>(sel.size())))};
        if (lead.isThrow)
            return {true, lookupText("ui.tractor.tip.throw_risk") + "：" +
                              (lead.blockers.empty() ? std::string() : seatName(lead.blockers.front().seat)) +
                              lookupText("ui.tractor.tip.can_beat_fail_min")};
        return {false, lookupText(round.decks == 1 ? "ui.tractor.rule.one_deck_play" : "ui.tractor.error.must_form_combo")};
    }
    const tractor::FollowCheck c = tractor::checkFollow(round, round.hands[0], sel, round.trick.front().unit);
    if (c.ok)
        return {true, lookupText(tractor::analyzePlay(round, sel).kind != tractor::None ? "ui.tractor.label.playable"
                                                                                          : "ui.tractor.action.pad")};
    const char* key = "ui.tractor.error.hand_cannot_follow";
    if (c.reason == "count") key = "ui.tractor.error.wrong_count";
    if (c.reason == "suit") key = "ui.tractor.error.must_follow_category";
    if (c.reason == "pair") key = "ui.tractor.error.pairs_must_follow";
    if (c.reason == "tractor") key = "ui.tractor.error.tractor_must_follow";
    if (c.reason == "throw") key = "ui.tractor.tip.throw_follow_groups";
    return {false, lookupText(key)};
}

std::vector<tractor::Declaration> TractorScreen::playerDeclareOptions() const {
    std::vector<tractor::Declaration> kept;
    for (const tractor::Declaration& d : tractor::declarationOptions(round, 0)) {
        auto match = std::find_if(kept.begin(), kept.end(), [&](const tractor::Declaration& k) {
            return k.noTrump == d.noTrump && (d.noTrump != 0 || k.suit == d.suit);
        });
        if (match == kept.end())
            kept.push_back(d);
        else if (d.strength > match->strength)
            *match = d;
    }
    auto key = [](const tractor::Declaration& d) {
        if (d.noTrump) return 100;
        const int order[] = {2, 1, 3, 0};
        for (int i = 0; i < 4; ++i)
            if (order[i] == d.suit) return i;
        return 4;
    };
    std::stable_sort(kept.begin(), kept.end(),
                     [&](const tractor::Declaration& a, const tractor::Declaration& b) { return key(a) < key(b); });
    return kept;
}

SDL_Rect TractorScreen::resultPanelRect() const {
    const int W = layout.width;
    const int H = layout.height;
    const int PW = layout.landscape ? std::min(cards::roundHalfAway(W * 0.66), 760) : cards::roundHalfAway(W * 0.92);
    const int PH = layout.landscape ? std::min(500, H - 24) : std::min(520, H - 24);
    return {(W - PW) / 2, (H - PH) / 2, PW, PH};
}

SDL_Rect TractorScreen::resultNextRect() const {
    const SDL_Rect p = resultPanelRect();
    return {p.x + 16, p.y + p.h - 62, (p.w - 48) / 2, 46};
}

SDL_Rect TractorScreen::resultLeaveRect() const {
    const SDL_Rect p = resultPanelRect();
    return {p.x + (p.w - 48) / 2 + 32, p.y + p.h - 62, (p.w - 48) / 2, 46};
}

// -------------------------------------------------------------- layout ----

TractorLayout TractorScreen::computeLayout(int W, int H) const {
    TractorLayout L;
    L.width = W;
    L.height = H;
    L.landscape = W > H;
    const bool land = L.landscape;
    L.topBarHeight = land ? 30 : 52;
    L.infoBarHeight = land ? 28 : 46;
    L.handLift = land ? 8 : 14;
    L.handRowGap = land ? 4 : 5;
    L.handColumnGap = land ? 4 : 5;
    L.handPerRow = land ? 0 : 7;
    L.handX = 6;
    const int pad = land ? 5 : 8;
    const int gap = L.handRowGap;
    const int tableW = std::max(W - 12, 200);
    const int n = static_cast<int>(round.hands[0].size());
    if (n > 0)
        L.handRows = land ? (n > 17 ? 2 : 1) : std::clamp((n + 6) / 7, 1, 5);
    else
        L.handRows = land ? 2 : (round.phase == tractor::Burying ? 5 : 4);
    const int cols = land ? 17 : 7;
    const int colW = std::max((tableW - (cols - 1) * gap) / cols, 10);
    const int base = -2 * pad - (L.handRows - 1) * gap - L.handLift - L.topBarHeight;
    if (land) {
        const int v = cards::roundHalfAway((H - 74 + base - L.infoBarHeight) / (L.handRows + 2.8));
        L.handCardHeight = std::max(std::min(v, cards::roundHalfAway(colW * 1.35)), 30);
    } else {
        const int reserve = round.phase == tractor::Drawing ? 300 : 240;
        const int v = cards::roundHalfAway((H + base - reserve) / (L.handRows + 0.8));
        L.handCardHeight = std::max(std::min(v, colW), 38);
    }
    const int handBlock = L.handRows * L.handCardHeight + (L.handRows - 1) * gap + L.handLift;
    L.buttonHeight = std::max(cards::roundHalfAway(L.handCardHeight * 0.8), 36);
    const int tableH = std::max(H - 2 * pad - L.topBarHeight - L.infoBarHeight - L.buttonHeight - handBlock, 60);
    L.tableRect = {6, L.topBarHeight + L.infoBarHeight, tableW, tableH};
    int panelH = 0;
    if (round.phase == tractor::Drawing) {
        const int size = land ? 20 : 24;
        const int limit = std::max(tableW - 4, 80);
        int rowsB = 1;
        int run = 0;
        for (const tractor::Declaration& d : playerDeclareOptions()) {
            const int w = estimateLabelWidth(declareOptionLabel(d), size);
            if (run > 0 && run + 4 + w > limit) {
                ++rowsB;
                run = w;
            } else {
                run += w + (run > 0 ? 4 : 0);
            }
        }
        panelH = (land ? 34 : 42) * rowsB + 12;
        if (land) panelH = std::max(panelH, 46);
        L.declarePanelRect = {6, L.tableRect.y + 2, tableW, panelH};
    }
    L.playRect = {6, L.tableRect.y + panelH, tableW, std::max(tableH - panelH - 2, 40)};
    const SDL_Rect& P = L.playRect;
    int cap = 0;
    if (land) {
        const int half = P.h / 2;
        const int third = tableW / 3;
        L.seatRects[2] = {P.x, P.y, P.w, half};
        L.seatRects[3] = {P.x, P.y + half, third, P.h - half};
        L.seatRects[0] = {P.x + third, P.y + half, third, P.h - half};
        L.seatRects[1] = {P.x + 2 * third, P.y + half, third, P.h - half};
        cap = half - 8;
    } else {
        const int t = P.h / 3;
        const int halfW = tableW / 2;
        L.seatRects[2] = {P.x, P.y, P.w, t};
        L.seatRects[3] = {P.x, P.y + t, halfW, t};
        L.seatRects[1] = {P.x + halfW, P.y + t, tableW - halfW, t};
        L.seatRects[0] = {P.x, P.y + 2 * t, P.w, P.h - 2 * t};
        cap = cards::roundHalfAway((t - 20) * 0.86);
    }
    L.tableCardHeight = std::max(std::min(cap, L.handCardHeight), 18);
    L.tableCardWidth = std::max(cards::roundHalfAway(L.tableCardHeight / 1.35), 13);
    L.labelSize = std::max(land ? 12 : 13, cards::roundHalfAway(L.tableCardHeight * 0.24));
    L.handY = L.tableRect.y + tableH + pad;
    L.buttonY = L.handY + handBlock + pad;
    return L;
}

std::vector<TractorActionButton> TractorScreen::actionButtons() const {
    std::vector<TractorActionButton> out;
    if (resultShown) return out;
    const int phase = round.phase;
    if (phase == tractor::Drawing) out.push_back({lookupText("ui.tractor.action.no_declare"), 1, false});
    if (phase == tractor::Burying)
        out.push_back({lookupText("ui.tractor.action.confirm_bottom"), 2,
                       static_cast<int>(selected.size()) != round.kittySize});
    if (phase == tractor::Playing) {
        out.push_back({lookupText("ui.common.action.play"), 3, round.turn != 0 || !checkSelection().ok});
        out.push_back({lookupText("ui.common.action.hint"), 4, round.turn != 0});
    }
    if (deckCount >= 2)
        out.push_back({lookupText("ui.tractor.label.fixed_trump2") +
                           lookupText(fixedTrumpTwo ? "ui.settings.label.on" : "ui.settings.label.off"),
                       5, false});
    out.push_back({lookupText("ui.common.action.rules"), 6, false});
    out.push_back({lookupText("ui.common.action.exit"), 7, false});
    return out;
}

std::vector<SDL_Rect> TractorScreen::declareButtonRects(const std::vector<tractor::Declaration>& options) const {
    std::vector<SDL_Rect> rects;
    const bool land = layout.landscape;
    const int size = land ? 20 : 24;
    const SDL_Rect& t = layout.tableRect;
    const int maxW = std::max(t.w - 16, 80);
    int x = t.x + 8;
    int y = layout.declarePanelRect.y + 8;
    const int h = land ? 30 : 38;
    for (const tractor::Declaration& d : options) {
        const int w = estimateLabelWidth(declareOptionLabel(d), size);
        if (x > t.x + 8 && x + w > t.x + 8 + maxW) {
            x = t.x + 8;
            y += h + 4;
        }
        rects.push_back({x, y, w, h});
        x += w + 4;
    }
    return rects;
}

int TractorScreen::estimateLabelWidth(const std::string& text, int size) {
    int width = 12;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t len = lead < 0x80 ? 1 : (lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : (lead >= 0xC0 ? 2 : 1)));
        const bool wide = len >= 3 && ((lead >= 0xE4 && lead <= 0xE9) ||
                                       (lead == 0xEF && i + 1 < text.size() &&
                                        static_cast<unsigned char>(text[i + 1]) >= 0xBC));
        width += wide ? size : cards::roundHalfAway(size * 0.62);
        i += std::min(len, text.size() - i);
    }
    return width;
}

// ------------------------------------------------------------- drawing ----

void TractorScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    layout = computeLayout(width, height);
    drawTopBar(r, text);
    drawTable(r, text);
    drawHand(r, text);
    drawActionButtons(r, text);
    if (!statusText.empty()) {
        const int size = std::clamp(cards::roundHalfAway(layout.handCardHeight * 0.26), 14, 22);
        const SDL_Rect& t = layout.tableRect;
        // The band hugs the message; a long one shrinks and wraps inside it.
        const FittedText fit = fitTextToRect(text, statusText, t.w - 52, 3 * (size + 10), size, 11);
        int tw = 0;
        for (const std::string& line : fit.lines) tw = std::max(tw, cards::textWidth(text, line, fit.size));
        const int th = fit.lineStep * static_cast<int>(fit.lines.size());
        const int bw = std::min(tw + 28, t.w - 24);
        const int bx = t.x + (t.w - bw) / 2;
        const int by = layout.playRect.y + (layout.landscape ? 6 : 10);
        fillRect(r, bx, by, bw, th + 14, 0xb4000000);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        int y = by + 7;
        for (const std::string& line : fit.lines) {
            drawTextCentered(r, text, line, t.x + t.w / 2, y, 0xff4fd5ff, fit.size);
            y += fit.lineStep;
        }
    }
    if (rulesOpen) {
        drawRulesPage(r, text, width, height);
        return;
    }
    if (resultShown) drawResultPanel(r, text);
}

void TractorScreen::drawTopBar(SDL_Renderer* r, TextCache& text) {
    const int W = layout.width;
    const bool land = layout.landscape;
    fillRect(r, 0, 0, W, layout.topBarHeight, 0xff1c2226);
    drawLine(r, 0, layout.topBarHeight - 1, W, layout.topBarHeight - 1, 0xff13458b);
    drawTextCentered(r, text, titleText(), W / 2, land ? 4 : 10, 0xffaadcf0, land ? 20 : 28);

    const bool acting = (round.phase == tractor::Drawing && declarePrompt) ||
                        (round.phase == tractor::Playing && round.turn == 0);
    const std::uint32_t C = acting ? 0xffd7cd5a : 0xff9eacb4;
    struct Segment {
        std::string text;
        std::uint32_t color;
    };
    std::vector<Segment> segs;
    auto group = [&]() {
        if (!segs.empty()) segs.push_back({kMidDot, C});
    };
    segs.push_back({lookupText("ui.tractor.label.dealer") + " ", C});
    if (round.dealer >= 0 && !round.dealerOpen)
        segs.push_back({seatName(round.dealer), 0xff4fd5ff});
    else
        segs.push_back({lookupText("ui.tractor.status.undecided"), C});
    group();
    if (round.noTrump) {
        segs.push_back({lookupText("ui.tractor.label.no_trump"), C});
    } else if (round.trumpSuit < 0) {
        segs.push_back({lookupText("ui.tractor.status.trump_undecided"), C});
    } else {
        segs.push_back({lookupText("ui.tractor.label.trump") + " ", C});
        const cards::SuitInfo* s = cards::suitInfo(round.trumpSuit);
        segs.push_back({s ? s->symbol : std::string(), round.trumpSuit <= 1 ? 0xff5260f0 : 0xffd2dce2});
        segs.push_back({tractor::rankName(round.levelRank), C});
    }
    if (round.phase == tractor::Drawing) {
        group();
        segs.push_back({lookupText("ui.tractor.action.draw") + " " + tractorNum(round.drawnCount) + "/" +
                            tractorNum(round.dealCount),
                        C});
    } else if (round.phase == tractor::Playing || round.phase == tractor::Over) {
        group();
        segs.push_back({replaceAll(lookupText("ui.tractor.label.trick_index"), "{p0}",
                                   tractorNum(round.tricksPlayed + (round.trick.empty() ? 0 : 1))),
                        C});
    }
    group();
    const int attackers = round.attackerTeam < 0 ? 1 : round.attackerTeam;
    segs.push_back({lookupText("ui.tractor.label.defender") + " " +
                        tractorNum(round.teamPoints[static_cast<std::size_t>(attackers)]) + " / " +
                        tractorNum(round.attackerTarget),
                    C});
    group();
    if (requestMode)
        segs.push_back({lookupText("ui.tractor.label.progress") + " " + tractorNum(round.levelIndex) + "/12", C});
    else
        segs.push_back({lookupText("ui.tractor.label.to_ace") + " " + lookupText("ui.guandan.label.my_team") +
                            wordGap() + tractorNum(12 - teamLevel[0]) + "/" +
                            lookupText("ui.guandan.label.opponent_team") + wordGap() + tractorNum(12 - teamLevel[1]),
                        C});

    // The largest size (down to 9) at which the line fits; only the first
    // line is drawn.
    int size = land ? 16 : 14;
    std::vector<int> widths;
    std::size_t firstLine = 0;
    int lineWidth = 0;
    for (;;) {
        widths.clear();
        int lines = 1;
        int cur = 0;
        firstLine = segs.size();
        lineWidth = 0;
        for (std::size_t i = 0; i < segs.size(); ++i) {
            int w = 0;
            int h = 0;
            text.measureText(segs[i].text, size, w, h);
            widths.push_back(w);
            if (cur > 0 && cur + w > W - 16) {
                if (lines == 1) {
                    firstLine = i;
                    lineWidth = cur;
                }
                ++lines;
                cur = w;
            } else {
                cur += w;
            }
        }
        if (lines == 1) lineWidth = cur;
        if (lines < 2 || size <= 9) break;
        --size;
    }
    int x = (W - lineWidth) / 2;
    for (std::size_t i = 0; i < firstLine; ++i) {
        text.drawText(segs[i].text, x, layout.topBarHeight + 2, segs[i].color, size);
        x += widths[i];
    }
}

void TractorScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const SDL_Rect& t = layout.tableRect;
    fillSdlRect(r, t, 0xff201e18);
    strokeRect(r, t.x + 2, t.y + 2, t.w - 4, t.h - 4, 0xffd7cd5a);
    const int phase = round.phase;
    if (phase == tractor::Drawing) drawDeclarePanel(r, text);
    if (phase == tractor::Drawing || phase == tractor::Playing)
        drawTextInRectFitted(r, text, tableStatusText(), statusArea(layout),
                             phase == tractor::Playing && round.turn == 0 ? 0xffd7cd5a : 0xffa6bbc9,
                             std::max(layout.labelSize + 2, 13), 9, false);
    const SDL_Rect& P = layout.playRect;
    if (phase == tractor::Burying) {
        const int s1 = std::max(cards::roundHalfAway(layout.tableCardHeight * 0.62), 20);
        drawTextCentered(r, text,
                         replaceAll(lookupText("ui.tractor.tip.select_bottom_count"), "{p0}", tractorNum(round.kittySize)),
                         P.x + P.w / 2, P.y + P.h / 2 - s1, 0xff4fd5ff, s1);
        drawTextCentered(r, text,
                         replaceAll(lookupText("ui.tractor.label.selected_of8"), "{p0}",
                                    tractorNum(static_cast<int>(selected.size()))),
                         P.x + P.w / 2, P.y + P.h / 2 + 6, 0xffa6bbc9,
                         std::max(cards::roundHalfAway(layout.tableCardHeight * 0.34), 14));
    } else {
        for (int seat : {2, 3, 1, 0}) drawSeatPanel(r, text, seat);
    }
    if (phase == tractor::Playing && !selected.empty()) {
        const SelectionCheck check = checkSelection();
        if (!check.text.empty()) {
            const int s = std::max(layout.labelSize + 2, 12);
            const int bandH = s + 8;
            fillRect(r, P.x + 4, P.y + P.h - bandH - 2, P.w - 8, bandH, 0x96000000);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            int tw = 0;
            int th = 0;
            text.measureText(check.text, s, tw, th);
            text.drawText(check.text, P.x + P.w / 2 - tw / 2, P.y + P.h - bandH + 2,
                          check.ok ? 0xff4fd5ff : 0xff3c46dc, s);
        }
    }
}

void TractorScreen::drawDeclarePanel(SDL_Renderer* r, TextCache& text) {
    const int size = layout.landscape ? 20 : 24;
    const std::vector<tractor::Declaration> options = playerDeclareOptions();
    if (options.empty()) {
        drawTextCentered(r, text, lookupText("ui.tractor.status.no_declarable_trump"),
                         layout.tableRect.x + layout.tableRect.w / 2, layout.declarePanelRect.y + 8, 0xff9eacb4, size);
        return;
    }
    const std::vector<SDL_Rect> rects = declareButtonRects(options);
    for (std::size_t i = 0; i < options.size() && i < rects.size(); ++i) {
        const SDL_Rect& b = rects[i];
        fillSdlRect(r, b, options[i].noTrump == 1 ? 0xff3c46dc : 0xff262e34);
        strokeSdlRect(r, b, 0xff13458b);
        const std::string label = declareOptionLabel(options[i]);
        int tw = 0;
        int th = 0;
        text.measureText(label, size, tw, th);
        text.drawText(label, b.x + b.w / 2 - tw / 2, b.y + 3, 0xffd6f3ff, size);
    }
}

void TractorScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const Cards hand = sortedPlayerHand();
    const int n = static_cast<int>(hand.size());
    const TractorLayout& L = layout;
    const bool playerActs = round.phase == tractor::Playing && round.turn == 0;
    if (playerActs && n > 0)
        strokeRect(r, L.handX - 2, L.handY - 2, L.tableRect.w + 4,
                   L.handLift + (L.handRows - 1) * L.handRowGap + L.handRows * L.handCardHeight + 4, 0xffd7cd5a);
    if (n == 0) return;
    const int cardW = std::max(cards::roundHalfAway(L.handCardHeight / 1.35), 20);
    const int step0 = cardW + L.handColumnGap;
    const int Wt = L.tableRect.w;
    const int perRow = L.landscape ? std::min(std::max((Wt - cardW) / step0 + 1, 1), n) : std::max(1, L.handPerRow);
    bool cursorDrawn = false;
    SDL_Rect cursorRect{};
    for (int i = 0; i < n; ++i) {
        const int row = i / perRow;
        const int col = i - row * perRow;
        if (row >= L.handRows) break;
        int step = step0;
        int x0 = (Wt - step0 * (perRow - 1) - cardW) / 2 + L.handX;
        if (!L.landscape) {
            const int cnt = std::min(n - row * perRow, perRow);
            if (cnt > 1 && (cnt - 1) * L.handColumnGap + cnt * cardW > Wt) step = std::max((Wt - cardW) / (cnt - 1), 2);
            x0 = (Wt - (cnt - 1) * step - cardW) / 2 + L.handX;
        }
        const int id = hand[static_cast<std::size_t>(i)];
        const bool sel = selected.count(id) > 0;
        const int x = x0 + col * step;
        const int y = L.handY + L.handLift + row * (L.handRowGap + L.handCardHeight) - (sel ? L.handLift / 2 : 0);
        cards::drawCardFace(r, text, tractor::cardGlyph(id), cards::cardInk(id), x, y, cardW, L.handCardHeight, sel, false);
        if (i == cursor) {
            cursorDrawn = true;
            cursorRect = {x, y, cardW, L.handCardHeight};
        }
    }
    if (cursorDrawn && (round.phase == tractor::Burying || playerActs)) {
        strokeRect(r, cursorRect.x - 1, cursorRect.y - 1, cursorRect.w + 2, cursorRect.h + 2, 0xff309cff);
        strokeRect(r, cursorRect.x - 2, cursorRect.y - 2, cursorRect.w + 4, cursorRect.h + 4, 0xff309cff);
    }
}

void TractorScreen::drawActionButtons(SDL_Renderer* r, TextCache& text) {
    const std::vector<TractorActionButton> buttons = actionButtons();
    const int n = static_cast<int>(buttons.size());
    if (n == 0) return;
    const int Wt = layout.tableRect.w;
    const int w = std::max((Wt - 8 * (n - 1)) / std::max(n, 1), 40);
    const int size = std::clamp(cards::roundHalfAway(layout.buttonHeight * 0.42), 12, 24);
    for (int i = 0; i < n; ++i) {
        const TractorActionButton& a = buttons[static_cast<std::size_t>(i)];
        const SDL_Rect rect{(Wt - n * (w + 8) + 8) / 2 + i * (w + 8) + layout.handX, layout.buttonY, w, layout.buttonHeight};
        drawButton(r, text, cards::tableButton(rect, a.label, !a.disabled), size);
    }
}

void TractorScreen::drawTableCard(SDL_Renderer* r, TextCache& text, int card, int x, int y, int w, int h) {
    cards::drawCardFace(r, text, tractor::cardGlyph(card), cards::cardInk(card), x, y, w, h, false, false);
}

void TractorScreen::drawSeatLabel(TextCache& text, int seat, int x, int y, bool alignRight, bool highlight) {
    const std::string label = seatLabel(seat);
    int w = 0;
    int h = 0;
    text.measureText(label, layout.labelSize, w, h);
    const std::uint32_t color = highlight ? 0xff4fd5ff : (seat == 0 ? 0xffd7cd5a : 0xffa6bbc9);
    text.drawText(label, alignRight ? x - w : x, y, color, layout.labelSize);
}

void TractorScreen::drawSeatPanel(SDL_Renderer* r, TextCache& text, int seat) {
    const SDL_Rect R = layout.seatRects[static_cast<std::size_t>(seat)];
    const int cw = layout.tableCardWidth;
    const int ch = layout.tableCardHeight;
    const int L = layout.labelSize;
    Cards shown;
    if (round.phase != tractor::Drawing) {
        const std::vector<tractor::TrickPlay>* plays = !round.trick.empty() ? &round.trick : (holding ? &heldTrick : nullptr);
        if (plays)
            for (const tractor::TrickPlay& p : *plays)
                if (p.seat == seat) {
                    shown = p.cards;
                    break;
                }
    } else if (round.hasDeclaration && round.declaration.seat == seat) {
        shown = round.declaration.cards;
    }
    const bool highlight = round.trick.empty() && holding && seat == heldWinner;
    int textW = 0;
    int textH = 0;
    text.measureText(seatLabel(seat), L, textW, textH);
    const int labelW = std::min(std::max(R.w / 2, 30), textW);
    const int labelH = L + 4;
    const int n = static_cast<int>(shown.size());
    auto stepFor = [&](int A) {
        if (n > 1 && A < n * cw + 2 * (n - 1)) return std::max((A - cw) / (n - 1), 5);
        return cw + 2;
    };
    auto drawRow = [&](int x, int y, int step) {
        for (int i = 0; i < n; ++i) drawTableCard(r, text, shown[static_cast<std::size_t>(i)], x + i * step, y, cw, ch);
    };
    if (layout.landscape) {
        if (seat == 2) {
            const int A = std::max(cw, R.w - labelW - 18);
            const int step = stepFor(A);
            const int span = cw + (n - 1) * step;
            const int x0 = n > 0 ? R.x + (R.w - labelW - (span + 6)) / 2 : R.x + (R.w - labelW) / 2;
            drawSeatLabel(text, seat, x0, R.y + (R.h - labelH) / 2, false, highlight);
            if (n > 0) drawRow(x0 + labelW + 6, R.y + (R.h - ch) / 2, step);
        } else if (seat == 3) {
            const int A = std::max(cw, R.w - labelW - 16);
            drawSeatLabel(text, seat, R.x + 4, R.y + (R.h - labelH) / 2, false, highlight);
            if (n > 0) drawRow(R.x + labelW + 10, R.y + (R.h - ch) / 2, stepFor(A));
        } else if (seat == 1) {
            const int A = std::max(cw, R.w - labelW - 16);
            const int step = stepFor(A);
            drawSeatLabel(text, seat, R.x + R.w - 4, R.y + (R.h - labelH) / 2, true, highlight);
            if (n > 0) drawRow(R.x + 8 + A - (n - 1) * step - cw, R.y + (R.h - ch) / 2, step);
        } else {
            const int rowH = std::max(labelH, ch);
            const int rowY = R.y + (R.h - rowH) / 2;
            const std::string label = seatLabel(0);
            if (n == 0) {
                drawTextCentered(r, text, label, R.x + R.w / 2, rowY, 0xffd7cd5a, L);
            } else {
                const int A = std::max(cw, R.w - labelW - 24);
                const int step = stepFor(A);
                const int span = cw + (n - 1) * step;
                const int x0 = R.x + (R.w - labelW - span - 6) / 2;
                text.drawText(label, x0, rowY + (rowH - labelH) / 2, 0xffd7cd5a, L);
                drawRow(x0 + labelW + 6, rowY + (rowH - ch) / 2, step);
            }
        }
        return;
    }
    if (seat == 2 || seat == 0) {
        const int A = R.w - 8;
        const int step = stepFor(A);
        const int cardsX = R.x + 4 + (A - (n - 1) * step - cw) / 2;
        if (seat == 2) {
            drawSeatLabel(text, seat, R.x + (R.w - textW) / 2, R.y + 2, false, highlight);
            if (n > 0) drawRow(cardsX, R.y + 2 + labelH, step);
        } else {
            drawSeatLabel(text, seat, R.x + (R.w - textW) / 2, R.y + R.h - labelH - 2, false, highlight);
            if (n > 0) drawRow(cardsX, R.y + 2, step);
        }
    } else if (seat == 3) {
        const int A = std::max(cw, R.w - labelW - 12);
        drawSeatLabel(text, seat, R.x + 4, R.y + (R.h - labelH) / 2, false, highlight);
        if (n > 0) drawRow(R.x + 8 + labelW, R.y + (R.h - ch) / 2, stepFor(A));
    } else {
        const int A = std::max(cw, R.w - labelW - 12);
        const int step = stepFor(A);
        drawSeatLabel(text, seat, R.x + R.w - 4, R.y + (R.h - labelH) / 2, true, highlight);
        if (n > 0) drawRow(R.x + 8 + A - (n - 1) * step - cw, R.y + (R.h - ch) / 2, step);
    }
}

void TractorScreen::drawResultPanel(SDL_Renderer* r, TextCache& text) {
    const int W = layout.width;
    const int H = layout.height;
    const SDL_Rect P = resultPanelRect();
    fillRect(r, 0, 0, W, H, 0xb8000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillSdlRect(r, P, 0xff1e2226);
    strokeSdlRect(r, P, 0xffaadcf0);
    const int cx = P.x + P.w / 2;
    const bool land = layout.landscape;
    const int T = land ? 28 : 24;
    const int S = land ? 16 : 14;
    const int stepY = S + 6;
    auto drawButtons = [&](const std::string& primary) {
        drawButton(r, text, cards::tableButton(resultNextRect(), primary, true), 18);
        drawButton(r, text, cards::tableButton(resultLeaveRect(), lookupText("ui.common.action.exit"), true), 18);
    };
    if (!round.hasResult) {
        // A deal ended early (no play was accepted): say so and offer the buttons.
        if (stalled) {
            drawTextCentered(r, text, lookupText("ui.tractor.status.stalled"), cx, P.y + 16, 0xff3c46dc, T);
            drawButtons(lookupText("ui.common.action.again"));
        }
        return;
    }
    const tractor::RoundResult& res = round.result;
    std::string title;
    bool wonPanel = false;
    std::string primary;
    if (requestMode || !res.matchOver) {
        title = lookupText(res.playerTeamWon ? "ui.bieqi.result.win" : "ui.bieqi.result.lose");
        wonPanel = res.playerTeamWon;
        primary = lookupText("ui.common.action.again");
    } else {
        title = replaceAll(lookupText("ui.tractor.result.pass_ace"), "{p0}",
                           lookupText(res.matchWinnerTeam == 0 ? "ui.guandan.label.my_team"
                                                                : "ui.guandan.label.opponent_team"));
        wonPanel = res.matchWinnerTeam == 0;
        primary = lookupText("ui.tractor.action.next_big_round");
    }
    drawTextCentered(r, text, title, cx, P.y + 16, wonPanel ? 0xff50af4c : 0xff3c46dc, T);
    std::string grade = lookupText(res.gradeKey);
    if (res.gradeKey == "poker.tractor.grade.attackerUp") grade = replaceAll(grade, "{p0}", tractorNum(res.levelSteps));

    std::vector<std::string> lines;
    lines.push_back(lookupText("ui.tractor.label.defender_score") + " " + tractorNum(res.attackerPoints) + " / " +
                    tractorNum(res.attackerTarget));
    lines.push_back(lookupText("ui.tractor.label.dealer") + " " + seatName(res.dealer) + kMidDot +
                    lookupText(res.defendersHeld ? "ui.tractor.label.stay_dealer" : "ui.tractor.label.change_dealer"));
    lines.push_back(lookupText("ui.tractor.label.next_dealer") + " " + seatName(res.nextDealer));
    lines.push_back(lookupText("ui.tractor.label.this_round") + tr("ui.main.punct.colon") + grade);
    if (requestMode) {
        lines.push_back(lookupText("ui.tractor.label.level") + " " + res.levelName + " → " + res.newLevelName);
        lines.push_back(lookupText("ui.tractor.label.upgrade_progress") + " " + tractorNum(res.fromLevelIndex) + "/" +
                        tractorNum(res.maxLevelIndex) + " → " + tractorNum(res.toLevelIndex) + "/" +
                        tractorNum(res.maxLevelIndex));
    } else {
        lines.push_back(lookupText("ui.tractor.label.level") + kMidDot + lookupText("ui.guandan.label.my_team") + " " +
                        res.teamLevelNameBefore[0] + " → " + res.teamLevelNameAfter[0]);
        lines.push_back(lookupText("ui.guandan.label.opponent_team") + " " + res.teamLevelNameBefore[1] + " → " +
                        res.teamLevelNameAfter[1]);
        if (res.matchOver) {
            lines.push_back(lookupText("ui.tractor.status.big_round_end"));
            lines.push_back(lookupText("ui.tractor.rule.win_pass_acece"));
        } else {
            lines.push_back(lookupText("ui.tractor.label.to_ace") + kMidDot + lookupText("ui.guandan.label.my_team") +
                            " " + lookupText("ui.tractor.label.still_need") + " " + tractorNum(12 - res.teamLevelAfter[0]) +
                            " " + lookupText("ui.tractor.label.level_short"));
            lines.push_back(lookupText("ui.guandan.label.opponent_team") + " " + lookupText("ui.tractor.label.still_need") +
                            " " + tractorNum(12 - res.teamLevelAfter[1]) + " " + lookupText("ui.tractor.label.level_short"));
        }
    }
    const bool kittyRow = round.kittyScored && !round.kitty.empty();
    const int n = static_cast<int>(round.kitty.size());
    const int kcw = kittyRow ? std::clamp((P.w - 4 * n - 44) / n, 24, 54) : 0;
    const int kch = kcw * 4 / 3;
    // The lines and the kitty row form one block between the title and the
    // buttons, centred there; lines that do not fit are dropped from the end.
    const int top = P.y + T + 28;
    const int bottom = resultNextRect().y - 12;
    const int kittyH = kittyRow ? 8 + kch + 4 + stepY : 0;
    int shown = 0;
    while (shown < static_cast<int>(lines.size()) && top + (shown + 1) * stepY + kittyH <= bottom) ++shown;
    int y = top + std::max(0, (bottom - top - shown * stepY - kittyH) / 2);
    for (int i = 0; i < shown; ++i) {
        drawTextInRectFitted(r, text, lines[static_cast<std::size_t>(i)], SDL_Rect{P.x + 8, y, P.w - 16, stepY}, 0xffd2dce2,
                             S, 9);
        y += stepY;
    }
    if (kittyRow) {
        const int ky = y + 8;
        const int x0 = P.x + (P.w - ((kcw + 4) * n - 4)) / 2;
        for (int i = 0; i < n; ++i)
            drawTableCard(r, text, round.kitty[static_cast<std::size_t>(i)], x0 + i * (kcw + 4), ky, kcw, kch);
        const char* captureKey = "ui.tractor.label.single_seize";
        if (round.lastTrickKind == tractor::Pair) captureKey = "ui.tractor.label.double_seize";
        if (round.lastTrickKind == tractor::Tractor) captureKey = "ui.tractor.label.tractor_seize";
        if (round.lastTrickKind == tractor::Throw) captureKey = "ui.tractor.action.throw";
        const std::string pts = lookupText("ui.fivetenk.label.points_short");
        std::string summary;
        if (round.attackersWonLastTrick)
            summary = lookupText("ui.tractor.label.seize_bottom") + tr("ui.main.punct.colon") +
                      lookupText("ui.doudizhu.label.bottom_cards") + " " + tractorNum(round.kittyPoints) + " " + pts + " ×" +
                      tractorNum(round.kittyMultiplier) + " = " + tractorNum(round.kittyBonus) + " " + pts +
                      tr("ui.common.punct.open_paren") + lookupText(captureKey) + tr("ui.common.punct.close_paren");
        else
            summary = lookupText("ui.tractor.label.dealer_keep_bottom") + kMidDot +
                      lookupText("ui.doudizhu.label.bottom_cards") + " " + tractorNum(round.kittyPoints) + kMidDot +
                      lookupText("ui.tractor.tip.points_not_to_defenders");
        drawTextInRectFitted(r, text, summary, SDL_Rect{P.x + 8, ky + kch + 4, P.w - 16, stepY}, 0xff4fd5ff, S, 9);
    }
    drawButtons(primary);
}

void TractorScreen::drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) {
    const std::string level = tractor::rankName(round.levelRank);
    const std::string tiers = lookupText(deckCount == 1 ? "ui.tractor.rule.score_tiers_a" : "ui.tractor.rule.score_tiers_b");
    auto p0 = [](const std::string& t, const std::string& v) { return replaceAll(t, "{p0}", v); };
    auto p1 = [](const std::string& t, const std::string& v) { return replaceAll(t, "{p1}", v); };
    std::vector<std::string> paras;
    // The keys from the game's key map, then how to play by tapping.
    paras.push_back(cards::keyRulesLine(cards::tableKeyMap(deckCount == 1 ? "shengji" : "tractor")));
    paras.push_back(lookupText("ui.card.rule.controls_tap"));
    if (deckCount == 1) {
        paras.push_back(trFormat("ui.tractor.tpl.setup_with_bottom_score_on_table", tractorNum(round.attackerTarget)));
        paras.push_back(p0(lookupText("ui.tractor.rule.declare_trump_flow"), level));
        paras.push_back(p0(p1(lookupText("ui.tractor.rule.trump_definition"), tractorNum(round.kittySize)), level));
        paras.push_back(lookupText("ui.tractor.rule.fixed_trump2"));
        paras.push_back(p0(lookupText("ui.tractor.rule.power_full"), level));
        paras.push_back(lookupText("ui.tractor.rule.throw_simple"));
        paras.push_back(lookupText("ui.tractor.rule.follow_simple"));
        paras.push_back(lookupText("ui.tractor.rule.points_total"));
        if (requestMode)
            paras.push_back(lookupText("ui.tractor.rule.mainline_three_to_acece_alt") + tiers);
        else
            paras.push_back(p0(lookupText("ui.tractor.rule.from_three_to_acece") + tiers +
                                   lookupText("ui.tractor.rule.change_dealer_lines_alt"),
                               level));
    } else {
        const std::string deckWord = lookupText(deckCount == 1 ? "ui.tractor.label.one" : "ui.tractor.label.two");
        const std::string firstLevel =
            tractor::rankName(tractor::levelRanks[static_cast<std::size_t>(tractor::firstLevelIndex(fixedTrumpTwo))]);
        paras.push_back(trFormat("ui.tractor.tpl.four_two_teams_minor_total_cards_team", deckWord,
                                 tractorNum(deckCount == 1 ? 54 : 108)));
        paras.push_back(lookupText("ui.tractor.rule.first_dealer"));
        paras.push_back(p0(lookupText("ui.tractor.rule.stay_dealer"), tractorNum(round.attackerTarget)));
        paras.push_back(p1(p0(lookupText("ui.tractor.rule.draw_flow"), tractorNum(round.handSize)), tractorNum(round.kittySize)));
        paras.push_back(p0(lookupText("ui.tractor.rule.declare_trump_detail"), level));
        paras.push_back(lookupText("ui.tractor.rule.counter_rule"));
        paras.push_back(lookupText("ui.tractor.rule.fallback_trump_first"));
        paras.push_back(p0(p1(lookupText("ui.tractor.rule.trump_definition_alt"), tractorNum(round.kittySize)), level));
        paras.push_back(lookupText("ui.tractor.rule.fixed_trump2_switch"));
        paras.push_back(lookupText("ui.tractor.rule.combo_types"));
        paras.push_back(lookupText("ui.tractor.rule.trump_tractor"));
        paras.push_back(lookupText("ui.tractor.rule.throw_multi_group"));
        paras.push_back(lookupText("ui.tractor.rule.follow_category"));
        paras.push_back(lookupText("ui.tractor.rule.compare_same_type"));
        paras.push_back(trFormat("ui.tractor.tpl.points_5_10k_minor_total_points_per_trick", deckWord,
                                 tractorNum(round.totalPoints)));
        paras.push_back(lookupText("ui.tractor.rule.last_trick_bottom"));
        if (requestMode)
            paras.push_back(lookupText("ui.tractor.rule.mainline_upgrade") + tiers);
        else
            paras.push_back(p0(lookupText("ui.tractor.rule.two_team_lines") + lookupText("ui.tractor.fragment.from3") +
                                   tiers + lookupText("ui.tractor.rule.change_dealer_lines"),
                               firstLevel));
    }
    std::vector<RulesSection> sections;
    for (std::string& p : paras) sections.push_back({"", {std::move(p)}});
    const std::string footer = std::string(tr("ui.common.key.space_enter")) + " " + trString("ui.common.action.close");
    drawRulesOverlay(r, text, width, height, trString("ui.common.action.rules"), sections, footer);
}

// --------------------------------------------------------------- texts ----

std::string TractorScreen::titleText() const {
    return lookupText(deckCount == 1 ? "ui.tractor.label.upgrade" : "ui.tractor.label.tractor");
}

std::string TractorScreen::seatName(int seat) const {
    static const char* const kSeatKeys[] = {"seat.0", "seat.1", "seat.2", "seat.3"};
    if (seat < 0 || seat > 3) return lookupText("ui.tractor.status.undecided");
    return lookupText(kSeatKeys[seat]);
}

std::string TractorScreen::seatLabel(int seat) const {
    const std::string name = seatName(seat);
    if (round.phase != tractor::Drawing)
        return seat == round.dealer ? name + kMidDot + lookupText("ui.tractor.label.dealer_short") : name;
    if (round.hasDeclaration && round.declaration.seat == seat)
        return name + kMidDot + declarationKindText(round.declaration) + " " + declarationTrumpText(round.declaration);
    if (seat >= 0 && seat < 4 && round.declinedDeclare[static_cast<std::size_t>(seat)])
        return name + kMidDot + lookupText("ui.tractor.action.no_declare");
    return name + kMidDot + lookupText("ui.tractor.status.undeclared");
}

std::string TractorScreen::tableStatusText() const {
    switch (round.phase) {
        case tractor::Drawing:
            if (declarePrompt && !playerDeclareOptions().empty()) return lookupText("ui.tractor.tip.choose_declare");
            if (aiDeclarePending) return seatName(aiDeclareSeat) + lookupText("ui.tractor.status.declaring");
            return lookupText("ui.tractor.status.drawing");
        case tractor::Burying:
            return replaceAll(lookupText("ui.tractor.tip.select_bottom_count"), "{p0}", tractorNum(round.kittySize));
        case tractor::Over:
            return lookupText("ui.qiwang523.status.this_round_over");
        default:
            if (round.turn == 0) return lookupText("ui.tractor.status.your_turn");
            return seatName(round.turn) + lookupText("ui.bieqi.status.playing");
    }
}

std::string TractorScreen::declarationKindText(const tractor::Declaration& d) const {
    if (d.fromKitty) return lookupText("ui.tractor.status.bottom_declare");
    return lookupText(d.overrides ? "ui.tractor.action.counter_trump" : "ui.tractor.action.declare_trump");
}

std::string TractorScreen::declarationTrumpText(const tractor::Declaration& d) const {
    if (d.noTrump == 1) return lookupText("ui.tractor.label.no_trump");
    const cards::SuitInfo* s = cards::suitInfo(d.suit);
    return (s ? s->symbol : std::string()) + tractor::rankName(round.levelRank) +
           (d.isPair ? lookupText("ui.bigtwo.label.pair") : std::string());
}

std::string TractorScreen::declareOptionLabel(const tractor::Declaration& d) const {
    const char* verb = "ui.tractor.action.declare";
    if (round.hasDeclaration) {
        const int s = round.declaration.seat;
        verb = (s == 0 || s == 2) ? "ui.tractor.action.firm" : "ui.tractor.action.counter";
    }
    if (d.noTrump == 1) return lookupText("ui.tractor.label.no_trump") + "·" + lookupText(verb);
    const cards::SuitInfo* s = cards::suitInfo(d.suit);
    return (s ? s->symbol : std::string()) + tractor::rankName(round.levelRank) +
           (d.isPair ? lookupText("ui.bigtwo.label.pair") : std::string()) + "·" + lookupText(verb);
}

std::string TractorScreen::declarationMessage(const tractor::Declaration& d) const {
    return (d.fromKitty ? std::string() : seatName(d.seat)) + declarationKindText(d) + "：" + declarationTrumpText(d);
}

std::string TractorScreen::playTypeName(int kind) {
    switch (kind) {
        case tractor::Single: return lookupText("poker.tractor.type.single");
        case tractor::Pair: return lookupText("poker.tractor.type.pair");
        case tractor::Tractor: return lookupText("poker.tractor.type.tractor");
        case tractor::Throw: return lookupText("poker.tractor.type.throw");
        default: return "";
    }
}

}  // namespace

std::unique_ptr<MiniGameScreen> makeTractorScreen(const MiniGameContext& context) {
    return std::make_unique<TractorScreen>(context, 2);
}

std::unique_ptr<MiniGameScreen> makeShengjiScreen(const MiniGameContext& context) {
    return std::make_unique<TractorScreen>(context, 1);
}

}  // namespace ui
