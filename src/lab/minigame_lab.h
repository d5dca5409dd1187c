#pragma once
// The minigame lab: a test bench that plays any minigame directly, outside
// the life simulation. It lists the catalogue of minigame_rules.json by
// group, starts a game on a tap or Confirm through the factory and the
// runner, and reports each result on standard output ("[minigame-result]").
// It also runs without a player: one game by id, a BMP screenshot after a
// number of frames ("[minigame-shot]"), and a bot that plays from a script
// (OV_BOT_SCRIPT) and a seeded random source ("[lab-bot]"). Two small pages
// of its own: the route-simulation picker (only when the caller hands in a
// route hook) and the donate panel. UI thread only.
//
// Exit codes: 1 for missing renderer/fonts/rules, an empty catalogue, a bot
// without a game id, the picker without a route hook, and for a run that
// did not do what it was asked (a started game that could not run, or a
// screenshot that was not written); 0 otherwise.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/input.h"
#include "minigame/bot_event.h"
#include "minigame/minigame_screen.h"
#include "rules/records.h"

namespace ui {

struct MiniGameLabOptions {
    std::string startId;   // a game to play at once; empty shows the list
    std::string shotPath;  // BMP screenshot path; empty takes none
    int shotFrames = 3;    // the frame at which the screenshot is taken
    int botEvents = 0;     // input events the bot produces; 0 = no bot
    std::uint32_t seed = 0;  // the bot's random source
    std::function<void(int)> onPadAdded;    // device instance id
    std::function<void(int)> onPadRemoved;
    std::function<void()> onClick;          // click feedback
    // The route-simulation hook; when empty the lab offers no route simulation.
    std::function<void(const std::string&)> onRouteChosen;
    bool routePicker = false;  // start in the route picker
    std::string initialRoute;  // preselected in the picker
};

struct LabEntry {
    std::string id;
    std::string name;
    std::string sub;
    bool native = false;  // the factory builds it, or it is "peg"
};
struct LabGroup {
    std::string id;
    std::string name;
    std::vector<int> gameIndices;
};
enum LabItemKind : int { LabGame = 0, LabGroupCell = 1, LabRouteSim = 2, LabDonate = 3 };
struct LabItem {
    int kind = LabGame;
    int index = -1;  // catalogue index (game), group index (group), else -1
};
struct LabRoute {
    std::string id;
    std::string name;
    int length = 0;
};

// List geometry from minigame_rules "views"."minigameList" (integer values
// replace the defaults); process-wide.
struct LabLayout {
    int cols = 8, cellW = 143, cellH = 62, gapX = 12, gapY = 8, top = 112;
    int backW = 360, backH = 58, backY = 600;
    int hintY = 680, hintSize = 18;
};
LabLayout& labLayout();
void loadLabLayout(const nlohmann::json& minigameRules);
// Cell i of the grid and the back button on a canvas `width` wide.
SDL_Rect labCellRect(const LabLayout& layout, int width, int index);
SDL_Rect labBackRect(const LabLayout& layout, int width);
// The parts of a cell that hold an entry's name (above) and its note, and
// the text sizes each shrinks between to fit.
inline constexpr int kLabNameSize = 24, kLabNameMinSize = 14, kLabNoteSize = 14, kLabNoteMinSize = 11;
SDL_Rect labCellNameRect(const SDL_Rect& cell);
SDL_Rect labCellNoteRect(const SDL_Rect& cell);

// Selection after a Move over `count` cells in `cols` columns, where index
// `count` is the back button below them.
int labMove(int selected, int count, int cols, int dx, int dy);

// Bot script: the steps of a script text (split on ';', empty steps dropped)
// and the event of one step; false for a step that matches no form or whose
// numbers do not parse as two ints.
std::vector<std::string> splitBotScript(const std::string& script);
bool parseBotStep(const std::string& step, input::Event& out);
// Forgets the process-wide script, so the next bot event reads OV_BOT_SCRIPT
// again (tests).
void resetBotScript();
// Saves the renderer's target as a BMP (the output size replaces w x h when
// known); false, with a "[minigame-shot]" line on standard error, on failure.
bool saveScreenshot(SDL_Renderer* renderer, int w, int h, const std::string& path);

class MiniGameLab {
public:
    MiniGameLab(const MiniGameContext& context, const MiniGameLabOptions& options);
    ~MiniGameLab();
    MiniGameLab(const MiniGameLab&) = delete;
    MiniGameLab& operator=(const MiniGameLab&) = delete;

    int run();

    // Pieces of a run, public for tests.
    void beginRun();  // event queue, random source, event functions
    void loadCatalog();
    void rebuildVisibleList();
    int loop();
    // One event on the list page; true when the lab ends.
    bool listEvent(const input::Event& ev, int& selected);
    void render(int selected);
    // True when the run should count as failed: with the start flag and a
    // screenshot path, the game reported an error; or no game could be
    // created (see the lab's result text).
    bool playGame(const std::string& id, bool start);
    void openEntry(int catalogueIndex);
    void activate(int selected, bool& endLab);
    bool runRoutePicker();
    std::vector<LabRoute> routes() const;
    void showDonate(int selected);
    void drawDonatePanel(SDL_Texture* texture, int selected);
    void clickFeedback();
    bool waitEvent(input::Event& ev);
    bool pollEvent(input::Event& ev);
    // A run without a player (a bot, or a screenshot of a started game):
    // its games see the lab's own clock, which moves only by a fixed step per
    // frame and by the runner's pacing waits, so that a run repeats exactly
    // on any machine; and waiting for input never blocks.
    bool headless() const;
    std::uint32_t headlessTicks() const { return headlessNow_; }
    // The lab clock's step for every frame a headless run draws.
    static constexpr std::uint32_t kHeadlessFrameMs = 16;
    bool shotFrameHook(int frame);

    MiniGameContext ctx;
    MiniGameLabOptions opt;
    std::vector<LabEntry> catalog;
    std::vector<LabGroup> groups;
    std::vector<LabItem> visible;
    int currentGroup = -1;
    std::set<std::string> groupedIds;
    bool routeSimAvailable = false;
    std::string resultText;
    int botEventCount = 0;
    std::unique_ptr<core::CountedRng> rng;
    // Whether the run did what it was asked; decides the exit code.
    bool failed = false;
    bool shotSaved = false;

private:
    bool botEvent(input::Event& ev);
    bool pumpOnce(input::Event& ev, bool& haveEvent);
    void refreshOnResize();
    void presentFrame();
    // The screenshot at frame `shotFrames` (true when this pass took it).
    bool shotDue(int frame);
    std::string entryName(const std::string& id) const;

    std::function<bool(input::Event&)> waitFn_;
    std::uint32_t headlessNow_ = 1000;
    int lastOutW_ = 0;
    int lastOutH_ = 0;
    nlohmann::json bio_;
    std::unique_ptr<input::EventQueue> queue_;
    SDL_Texture* donateTexture_ = nullptr;
    bool donateTried_ = false;
};

// Runs the lab once and returns its exit code.
int runMiniGameLab(const MiniGameContext& context, const MiniGameLabOptions& options);

}  // namespace ui
