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
#include "minigame/minigame_screen.h"
#include "rules/records.h"
#include "rules/route_map_rules.h"
#include "screens/choice_dialog.h"
#include "screens/line_chart.h"
#include "screens/log_panel.h"
#include "screens/main_layout.h"
#include "screens/modal_choice.h"
#include "screens/option_grid.h"
#include "screens/popup.h"
#include "screens/toast_queue.h"
#include "session/game_session.h"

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

// One finished life of the run, kept for the ending.
struct LifeRecord {
    int generation = 0;
    std::string fullName;    // surname and given name
    std::string finalTitle;  // the position held at death
    int ageAtDeath = 0;
    int wealthAtDeath = 0;   // after the funeral
};

struct FigureBio {
    std::string name;
    std::string bio;
    bool found = false;
};

// What the drawing and input code reads of the family run; without a run
// attached nothing is ever playing.
struct SessionView {
    bool playing = false;
    int step = 0;
    int generation = 0;
    std::size_t careerPoints = 0;
    std::size_t genealogyRecords = 0;
    std::string routeOverride;  // set from lockedRoute at a route start
};

// The family run and the pages built on it (opening pages, the yearly step,
// log links, sharing), filled by attachSession. An empty hook is skipped; the
// start button then says that the life simulation is not available.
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

// What the main screen's drawing reads, besides the rules and what it draws
// from its log panels' lines: the frame loop keeps a frame drawn from equal
// states instead of drawing it again (see drawnState). Whatever render()
// comes to read must be listed here too, or a changed screen could be kept.
struct DrawnState {
    int state = 0;
    int titleFocus = 0;
    bool showUpdateHistory = false;
    bool dataOk = false;
    std::string language;
    float uiScale = 0;
    const void* font = nullptr;
    const void* baked = nullptr;
    bool logoLoaded = false;
    std::string notice;
    std::string tipText;
    std::uint64_t logRevision = 0;
    std::uint64_t infoRevision = 0;
    bool gridVisible = false;
    int gridSelection = 0;
    int gridStyle = 0;
    int gridColumns = 0;
    std::vector<std::string> gridOptions;
    bool dialogOpen = false;
    bool popupOpen = false;
    bool settingsOpen = false;
    SessionView session;
    std::string shareText;
    bool shareCopied = false;
    std::size_t simPoints = 0;
    int simVisible = 0;
    int simBuilt = 0;
    long long chartPoints = 0;
    long long chartLives = 0;

    bool operator==(const DrawnState& o) const;
    bool operator!=(const DrawnState& o) const { return !(*this == o); }
};

// What a layout of texts measured with the text cache depends on besides
// the texts: their language, the font and the display scale. A layout kept
// for one is made again for another.
struct MeasuredFor {
    std::string language;
    const void* font = nullptr;
    float scale = 0;
    bool operator==(const MeasuredFor& o) const {
        return language == o.language && font == o.font && scale == o.scale;
    }
};

// A line of text placed on the canvas.
struct PlacedText {
    std::string text;
    int x = 0;
    int y = 0;
    int size = 0;
    std::uint32_t colour = 0;
    bool operator==(const PlacedText& o) const {
        return text == o.text && x == o.x && y == o.y && size == o.size && colour == o.colour;
    }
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
    std::vector<std::string> tipLines();
    // The tip's size, line height and lines as drawn.
    struct TipLayout {
        int size = 0;
        int lineHeight = 0;
        std::vector<std::string> lines;
    };
    TipLayout tipLayout();
    TipLayout searchTipLayout();
    // The last tip layout, and the text and measures it was made for.
    TipLayout tipLayout_;
    std::string tipLayoutText_;
    MeasuredFor tipLayoutFor_;
    // What texts measured now depend on.
    MeasuredFor measuredFor() const;
    std::string uidLine() const;

    void render();
    void handleEvent(const input::Event& ev);
    // What render() and the settings button draw from; equal states draw the
    // same frame, unless changesOnItsOwn().
    DrawnState drawnState() const;
    // The screen draws something new without any input now: the title chart's
    // next point is due, or the notice has run out.
    bool changesOnItsOwn() const;
    // The action button's label in states 1 to 3.
    std::string actionLabel() const;

    // Title info pages, biographies and the lab entries.
    void loadBioJson();
    // The context a life's challenge runs its minigame with.
    MiniGameContext miniGameContext(const core::GameSession::MiniGameRequest& request);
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
    // The description's lines as drawn: laid out once, and again when the
    // language, the font or the display scale changes.
    const std::vector<PlacedText>& routeDescriptionLines(const MainLayout& layout);
    // The same lines laid out now.
    std::vector<PlacedText> layoutRouteDescription(const MainLayout& layout);

    // The conferral callback: asks the player through the blocking dialog.
    bool onEnfeoffResponse(int tier, const std::string& title, int reward);

    // Binds the family run: fills `run`, installs the session's minigame and
    // conferral callbacks and turns the player's choices on.
    void attachSession(core::GameSession& session);

    // Opening pages: start menu, the two asks, birth, name category, naming,
    // the first-birthday grab and the route start.
    void beginNewPerson(bool isHeir);
    void showStartMenu();
    void askExpansion();
    void askMinigames();
    void showBirthPage();
    void showNameCategoryPage();
    void showNamingPage();
    void onNameChosen(int index);
    void quickStartDefaults(bool isHeir);
    void showZhuazhou();
    void onChildGrabbed(int index);
    void startRoute(const std::string& category, const std::string& routeId);
    std::vector<int> zhuazhouOrder;  // the grab page's display order

    // The yearly step: plays one year and writes it into the log.
    void playStep();
    // Writes the lines of a year already played and hands over (pending
    // choices, ending, genealogy or the heir's pages).
    void writeYear(const core::GameSession::StepResult& R);
    std::string assessmentLabel() const;
    std::string incomeLabel() const;
    std::string emptyIncomeLabel() const;
    static std::string seasonEventSentence(const std::string& name);
    static std::string decimalText(double value);
    // An amount of money with its unit ("102两", "102 taels", "1 tael").
    static std::string taelText(int amount);
    // The death year's lines; false when the run ended at once (starvation).
    bool writeDeath(const core::GameSession::StepResult& R);
    std::string funeralShareText(const std::string& breakdown, const std::string& label, int amount,
                                 int total) const;
    static std::string postingFragment(const std::string& officeLabel, const std::string& place);
    // Texts the session puts together, shown piece by piece: "place+office",
    // "honorific+office" (a consort's title) and "quality-item".
    std::string postingText(const std::string& posting) const;
    std::string titleText(const std::string& title) const;
    static std::string itemNameText(const std::string& name);
    std::string lookupFigureBio(const std::string& name) const;

    // The minigame callback: offers the challenge and plays it; true only
    // for a game played to a won end.
    bool onMiniGameRequest(const core::GameSession::MiniGameRequest& request);

    // Pending choices after a year: treatment, courtesy name, art name.
    void showPendingChoice();
    void onTreatmentChosen(int index, const std::string& illness, int damage, int offer);
    void onCourtesyNameChosen(int index);
    void onSelfTitleChosen(int index);

    // Status lines and the log's office links.
    void statusPanel(const core::GameSession::StepResult& R);
    std::string displayName() const;
    // The personal, era and title names the screen may show (written in
    // Chinese characters in every language), whole names first.
    std::vector<std::string> shownNames() const;
    static void appendColored(std::string& line, std::vector<ColorSpan>& spans, const std::string& text,
                              std::uint32_t color);
    std::uint32_t officialColor(int positionIndex) const;
    int positionIndexOf(const std::string& term) const;
    bool onLogTap(const input::Event& ev);
    std::string linkDescription(const std::string& piece, std::size_t byteOffset) const;
    std::string findTermAt(const std::string& piece, std::size_t byteOffset, std::size_t from,
                           std::size_t minLength) const;
    void showDescription(const std::string& term);

    // Inheritance lines, family tree, ending and sharing.
    void showInheritance();
    void showGenealogy();
    void showEnding(const core::GameSession::StepResult& R);
    std::string composeShareText(const core::GameSession::StepResult& R) const;
    void copyShareText();
    bool copyCommunityLink(int x, int y);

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
    // The same document for minigames (the figure quiz), which take a plain json.
    nlohmann::json bioDocument;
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

    // The family run (null until attachSession) and the living person.
    core::GameSession* game = nullptr;
    core::PersonName currentName;
    std::vector<LifeRecord> lifeRecords;
    // Puts a text on the clipboard; 0 on success (SDL_SetClipboardText).
    std::function<int(const char*)> setClipboard;

    // Seams to the rest of the program.
    LifeRunHooks run;
    std::function<void(const LabRequest&)> runLab;
    std::function<void()> drawFrame;  // the whole frame without presenting (backdrop of blocking dialogs)
    std::function<void()> openSettings;  // plays "click" and opens the settings overlay
    // The clock of the title chart's reveal and of the title's notice: SDL's
    // ticks in the program, a clock of their own in tests and benchmarks.
    std::function<std::uint32_t()> ticks = [] { return static_cast<std::uint32_t>(SDL_GetTicks()); };

    // Back in state 0 or a Quit event: the frame loop ends.
    bool exitRequested = false;

private:
    SessionView session() const;
    void renderTitle();
    void renderRun();
    void drawActionButton(const std::string& label, bool active);
    void drawSimulationChart(const MainLayout& L, bool animate);
    void drawCareerChart(const MainLayout& L, const SessionView& s);
    void drawChartShapes(const MainLayout& L, const std::vector<core::ChartPrimitive>& shapes,
                         ChartTextCache& texts);
    void drawLogAndGrid();
    void handleTap(const input::Event& ev);
    void handleTitleAction(const input::Event& ev);
    void playClick();
    LabRequest labRequest(bool fromEnding);

    // The texts of the simulation chart and of the career chart as drawn.
    ChartTextCache simTexts_;
    ChartTextCache chartTexts_;
    std::vector<PlacedText> routeLines_;
    MeasuredFor routeLinesFor_;
    LogPanel* dragPanel_ = nullptr;
    int dragLastY_ = 0;
    bool simFailed_ = false;  // the chart builder refused the rules: no retry until a new simulation
};

// A share text waits to be copied.
bool sharePending(const MainScreen& screen);

}  // namespace ui
