#pragma once
// The life simulation's one screen object. Its states are the title (0), the
// opening pages (1), playing (2) and the ending (3); they switch only by
// assigning `state`. The frame loop draws it once per frame (`render`) and
// hands it every input event that no open layer took (`handleEvent`).
//
// Everything runs on the UI thread except `loadBioJson`, which runs on the
// biography loader thread before the first frame; it writes `bio` and
// `bioAvailable` and the thread wrapper then sets `bioLoaded`.
#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/input.h"
#include "rules/records.h"
#include "rules/route_map_rules.h"
#include "screens/choice_dialog.h"
#include "screens/log_panel.h"
#include "screens/main_layout.h"
#include "screens/modal_choice.h"
#include "screens/option_grid.h"
#include "screens/popup.h"
#include "screens/toast_queue.h"

namespace core {
struct GameRules;
}

namespace ui {

class AssetLoader;
class SettingsPanel;
class SoundBank;
class TextCache;

// The person being prepared by the opening pages.
struct PendingPerson {
    bool openingActive = false;
    bool isHeir = false;
    bool hereditarySuccess = false;
    bool motherLine = false;
    int inheritedWealth = 0;
    int inheritableItemCount = 0;
    bool female = false;
    int startAge = 0;
    int birthRank = 0;
    std::string surname;
    std::string givenName;
    std::string categoryNumber;
    std::string categoryLabel;
    std::string rankLabel;
    std::vector<std::string> nameCandidates;
};

struct FigureBio {
    std::string name;
    std::string bio;
    bool found = false;
};

// What the screen reads of the family run. Until the session is wired in, no
// run is ever playing.
struct SessionView {
    bool playing = false;
    int step = 0;
    int generation = 0;
    std::size_t careerPoints = 0;
    std::size_t genealogyRecords = 0;
    std::string routeOverride;  // set from lockedRoute at a route start
};

// The family run and the pages built on it (opening pages, the yearly step,
// log links, sharing). An empty hook is skipped; the start button then says
// that the life simulation is not available.
struct LifeRunHooks {
    std::function<SessionView()> view;
    std::function<void()> stopPlaying;
    std::function<std::vector<core::ChartPrimitive>(int width, int height)> careerChart;
    std::function<void(bool isHeir)> beginNewPerson;
    std::function<void()> showStartMenu;
    std::function<void()> askExpansion;
    std::function<void()> playStep;
    std::function<void(int x, int y)> onLogTap;
    std::function<void(int x, int y)> onCommunityTap;
    std::function<void()> copyShareText;
};

// How the main screen opens the minigame lab; the shell builds the lab's
// context and options from it.
struct LabRequest {
    bool labList = true;     // the lab's game list (the title's entry)
    bool routePicker = false;  // the route picker, opened on pickerRoute (the ending's entry)
    std::string pickerRoute;
    std::function<void(const std::string& routeId)> onRouteChosen;  // the lab's route-simulation hook
};

// Derives the seed of one of the screen's generators from a fixed seed.
std::uint32_t deriveScreenSeed(std::uint32_t seed, std::uint32_t stream);

class MainScreen {
public:
    MainScreen(const core::GameRules& rules, SDL_Renderer* renderer, TextCache& textCache, AssetLoader& assets,
               SoundBank& sounds, SettingsPanel& settingsPanel, bool dataOk);
    MainScreen(const MainScreen&) = delete;
    MainScreen& operator=(const MainScreen&) = delete;

    // Set-up after the loading screen: title state, widgets emptied.
    void setUp();
    // Fixed seeds for the name, simulation and biography generators.
    void seedGenerators(std::uint32_t seed);

    // Title band, settings button, tip box and the settings overlay's UID line.
    void drawTitle(const MainLayout& layout);
    void drawSettingsButton(bool focused);
    void drawTipBox();
    int tipBoxHeight();
    std::string uidLine() const;

    void render();
    void handleEvent(const input::Event& ev);
    // The action button's label in states 1 to 3.
    std::string actionLabel() const;

    // Title info pages, biographies and the lab entries.
    void loadBioJson();
    FigureBio randomFigureBio();
    void figureBioText();
    void addTextListLines(const std::string& key, const LogLineStyle& style);
    void buildInfoPages();
    void onTitleLabAction();
    void onLabRouteChosen(const std::string& routeId);
    bool openLabFromEnding(const std::string& routeId);

    // Route simulation and the route description panel.
    void buildRouteSimulation();
    void drawRouteDescription(const MainLayout& layout);

    // The conferral callback: asks the player through the blocking dialog.
    bool onEnfeoffResponse(int tier, const std::string& title, int reward);

    // References and widgets.
    const core::GameRules& rules;
    SDL_Renderer* renderer = nullptr;
    TextCache& textCache;
    AssetLoader& assets;
    SoundBank& sounds;
    SettingsPanel& settingsPanel;
    LogPanel logPanel;
    LogPanel infoPanel;
    ToastQueue toasts;
    Popup popup;
    ChoiceDialog choiceDialog;
    OptionGrid optionGrid;

    int state = Title;
    bool dataOk = false;
    bool minigamesEnabled = true;
    bool expansionEnabled = false;
    bool startedOnce = false;
    int titleFocus = 1;  // 1 start button, 0 settings button
    bool showUpdateHistory = false;
    std::string notice;
    std::uint32_t noticeUntil = 0;
    std::string infoLanguage;
    std::string infoNotice;
    bool infoShowsHistory = false;
    std::string tipText;
    PendingPerson pendingPerson;
    bool currentFemale = false;
    bool heirStarted = false;
    std::string lockedRoute;
    std::string shareText;
    bool shareCopied = false;
    bool alwaysAccept = false;
    bool alwaysPlay = false;
    std::string pendingIllness;
    int pendingReduction = 0;
    std::vector<std::string> officialTerms;
    std::string communityLink;
    WaitEventFn waitEvent;
    std::function<bool(input::Event&)> pollEvent;
    core::CountedRng nameRng;
    core::CountedRng simRng;
    core::CountedRng bioRng;
    nlohmann::ordered_json bio;
    bool bioAvailable = false;
    std::atomic<bool> bioLoaded{false};
    std::vector<core::CareerPoint> simPoints;
    std::vector<core::ChartPrimitive> simShapes;
    int simBuiltCount = -1;
    int simVisibleCount = 0;
    std::uint32_t simLastTick = 0;
    std::vector<core::ChartPrimitive> chartShapes;
    long long chartPointCount = -1;
    long long chartLifeCount = -1;
    std::string screenshotPath;

    // Seams to the rest of the program.
    LifeRunHooks run;
    std::function<void(const LabRequest&)> runLab;
    std::function<void()> drawFrame;  // the whole frame without presenting (backdrop of blocking dialogs)
    std::function<void()> openSettings;  // plays "click" and opens the settings overlay

    // Back in state 0 or a Quit event: the frame loop ends.
    bool exitRequested = false;

private:
    SessionView session() const;
    void renderTitle();
    void renderRun();
    void drawActionButton(const std::string& label, bool active);
    void drawSimulationChart(const MainLayout& L, bool animate);
    void drawCareerChart(const MainLayout& L, const SessionView& s);
    void drawChartShapes(const MainLayout& L, const std::vector<core::ChartPrimitive>& shapes);
    void drawLogAndGrid();
    void handleTap(const input::Event& ev);
    void handleTitleAction(const input::Event& ev);
    void playClick();
    LabRequest labRequest(bool fromEnding);

    LogPanel* dragPanel_ = nullptr;
    int dragLastY_ = 0;
    bool simFailed_ = false;  // the chart builder refused the rules: no retry until a new simulation
};

}  // namespace ui
