// A frame of every game on the software renderer, in CPU time of the thread
// that draws it (other programs on the machine do not count), each reported
// as its median in milliseconds ("median_ms", with "max_ms"):
// - First/<id>: the game's opening in a fresh process, as a player meets it:
//   from the factory call that makes the game, through its init() to its
//   first frame drawn. This program starts a copy of itself for every run,
//   so nothing kept for the process (text, card faces, shapes, tile atlases)
//   has been made or drawn before. Budget: at or under 50 ms.
// - Mid/<id>: a frame in play, after the lab's seeded bot has played up to
//   40 events: a game the bot would end sooner is replayed and stopped one
//   event before its end, so that every game has a figure.
//   Budget: at or under 2 ms.
// - Life/<page>: a frame of one of the life simulation's own screens while
//   the player reads it, drawn as the frame loop draws it (the screen, the
//   settings button and overlay, toasts, popup, choice dialog), each frame
//   16 ms after the last on the screen's clock. Budget: at or under 2 ms.
// - Drawn/<page>: the same page in a frame the loop draws anew, as after any
//   input (a scroll of the log, a step): what a changing page costs.
// Timings mean something in a Release build only.
//   ./frame_bench --benchmark_filter='Mid/.*'
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/asset_loader.h"
#include "app/input.h"
#include "app/settings_panel.h"
#include "app/sound.h"
#include "app/text_cache.h"
#include "bench_smoke.h"
#include "data/data_file.h"
#include "data/game_rules.h"
#include "data/paths.h"
#include "games/minigame_factory.h"
#include "lab/minigame_lab.h"
#include "minigame/minigame_screen.h"
#include "rules/records.h"
#include "screens/main_screen.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "services/text_format.h"
#include "session/game_session.h"
#include "shell/frame_keep.h"
#include "shell/shell.h"

namespace {

constexpr const char* kChildFlag = "--first-frame-of=";

// Milliseconds of CPU this thread has used.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct World {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    core::GameRules rules;
    nlohmann::json bio;
    ui::BakedTextMap baked;
    bool ok = false;

    World() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        std::string error;
        const std::string dir = core::findDataDir();
        if (!renderer || !core::loadGameRules(dir, rules, error)) return;
        std::string text;
        if (core::readDataFile(core::joinPath(dir, "bio.json"), text))
            bio = nlohmann::json::parse(text, nullptr, false);
        // The program draws its texts from the baked images at this scale.
        ui::TextCache::loadBakedManifest(baked, core::joinPath(core::assetsDir(), "baked"));
        ok = true;
    }
};

World& world() {
    static World w;
    return w;
}

std::unique_ptr<ui::TextCache> freshText() {
    auto text = std::make_unique<ui::TextCache>(world().renderer);
    text->loadFont(core::joinPath(core::findDataDir(), "fonts/System.ttf"), 24);
    text->baked = world().baked.empty() ? nullptr : &world().baked;
    return text;
}

// A game on its own fake clock, driven as the lab's bot drives it: a frame,
// then an event.
struct Game {
    std::uint32_t now = 1000;
    ui::MiniGameContext ctx;
    std::unique_ptr<ui::TextCache> text;
    std::unique_ptr<ui::MiniGameScreen> screen;

    // The program's side, ready before any game opens: the renderer, the
    // text cache with its font, the rules.
    Game() : text(freshText()) {
        World& w = world();
        ctx.renderer = w.renderer;
        ctx.textCache = text.get();
        ctx.rules = &w.rules;
        ctx.bio = w.bio.is_object() ? &w.bio : nullptr;
        ctx.seed = 7;
        ctx.ticks = [this] { return now; };
        ctx.sleep = [this](std::uint32_t ms) { now += ms; };
    }
    explicit Game(const std::string& id) : Game() { open(id); }

    // The game made by the factory and its init(); false when either fails.
    bool open(const std::string& id) {
        screen = ui::createMiniGame(id, ctx);
        std::string error;
        if (screen && !screen->init(&error)) screen.reset();
        return screen != nullptr;
    }

    bool done() const { return screen->done(); }

    void frame() {
        screen->update(now);
        if (!screen->done()) {
            SDL_SetRenderDrawColor(ctx.renderer, 20, 18, 16, 255);
            SDL_RenderClear(ctx.renderer);
            screen->render(ctx.renderer, *ctx.textCache, ctx.width, ctx.height);
            SDL_RenderFlush(ctx.renderer);
        }
        now += 16;
    }

    // Up to `steps` steps of the bot (an event, then a frame) after the
    // first frame; the steps taken before the game ended.
    int play(int steps) {
        core::CountedRng rng(5);
        frame();
        int taken = 0;
        for (; taken < steps && !done(); ++taken) {
            screen->onEvent(ui::randomBotEvent(rng, 1280, 720, false));
            if (done()) break;
            frame();
            if (done()) break;
        }
        return taken;
    }
};

// A game in play: up to 40 bot steps, one fewer than the step that ends it.
std::unique_ptr<Game> midGame(const std::string& id) {
    constexpr int kSteps = 40;
    auto game = std::make_unique<Game>(id);
    if (!game->screen) return nullptr;
    const int taken = game->play(kSteps);
    if (!game->done()) return game;
    game = std::make_unique<Game>(id);
    game->play(taken);
    return game->done() ? nullptr : std::move(game);
}

void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

// The child's side: the opening of `id` to its first frame, printed as
// "first-frame <ms>".
int firstFrameChild(const std::string& id) {
    if (!world().ok) return 2;
    Game game;
    // From the factory call: making the game and its init() are part of
    // what the player waits for.
    const double t0 = threadCpuMs();
    if (!game.open(id)) return 3;
    game.frame();
    std::printf("\nfirst-frame %.3f\n", threadCpuMs() - t0);
    std::fflush(stdout);
    // The sanitizer build checks leaks at exit: the process ends here.
    std::_Exit(0);
}

std::string selfPath() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// The opening to the first frame in a fresh process: one child per run.
void firstFrame(benchmark::State& state, const std::string& id) {
    std::string cmd = "'";
    cmd += selfPath();
    cmd += "' ";
    cmd += kChildFlag;
    cmd += id;
    cmd += " 2>/dev/null";
    std::vector<double> ms;
    for (auto _ : state) {
        std::FILE* child = popen(cmd.c_str(), "r");
        double value = -1;
        char line[512];
        while (child && std::fgets(line, sizeof line, child))
            if (std::strncmp(line, "first-frame ", 12) == 0) value = std::atof(line + 12);
        const int status = child ? pclose(child) : -1;
        if (status != 0 || value < 0) {
            state.SkipWithError("the child could not draw the game's first frame");
            return;
        }
        ms.push_back(value);
        state.SetIterationTime(value / 1e3);
    }
    report(state, ms);
}

void midFrame(benchmark::State& state, const std::string& id) {
    if (!world().ok) {
        state.SkipWithError("no renderer, font or rules");
        return;
    }
    std::unique_ptr<Game> game = midGame(id);
    if (!game) {
        state.SkipWithError("the game ends before the bot's first event");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        // A game that ends on its own clock is played to the same point again.
        if (game->done()) {
            state.PauseTiming();
            game = midGame(id);
            state.ResumeTiming();
            if (!game) {
                state.SkipWithError("the game no longer reaches the same point");
                break;
            }
        }
        const double t0 = threadCpuMs();
        game->frame();
        const double spent = threadCpuMs() - t0;
        ms.push_back(spent);
        state.SetIterationTime(spent / 1e3);
    }
    report(state, ms);
}

// The life simulation as the program holds it after its loading phase: the
// main screen with its family run, the settings overlay wired as the
// program wires it, the logo uploaded, silent sounds, a clock of its own.
struct Life {
    std::uint32_t now = 100000;
    std::unique_ptr<ui::TextCache> text;
    ui::AssetLoader assets;
    ui::SoundBank sound;  // nothing loaded: silent
    ui::SettingsPanel panel;
    std::unique_ptr<ui::MainScreen> screen;
    std::unique_ptr<core::GameSession> session;
    input::PadLists pads;
    ui::FrameKeep keep;
    ui::Shell sh;

    explicit Life(std::uint32_t seed)
        : text(freshText()),
          assets(world().renderer, ui::AssetLoader::Worker::None),
          panel(world().renderer, text.get()),
          keep(world().renderer, world().surface->format->format) {
        World& w = world();
        screen = std::make_unique<ui::MainScreen>(w.rules, w.renderer, *text, assets, sound, panel, true);
        panel.textHook = ui::lookupText;
        panel.soundOn = [] { return ui::settings().sfx; };
        panel.uidText = [this] { return screen->uidLine(); };
        panel.statusText = [this] { return sh.statusText; };
        screen->seedGenerators(seed);
        screen->ticks = [this] { return now; };
        screen->drawFrame = [this] { ui::drawFrame(sh); };
        // No input comes: a blocking question answers with its focus.
        screen->waitEvent = [](input::Event&) { return false; };
        session = std::make_unique<core::GameSession>(w.rules, ui::deriveScreenSeed(seed, 0));
        screen->attachSession(*session);
        screen->loadBioJson();
        screen->bioLoaded = true;
        assets.request("img/logo.png", true);
        assets.uploadReady(1, 1000);
        screen->setUp();
        sh.rules = &w.rules;
        sh.dataOk = true;
        sh.renderer = w.renderer;
        sh.assets = &assets;
        sh.text = text.get();
        sh.pads = &pads;
        sh.sound = &sound;
        sh.settingsPanel = &panel;
        sh.screen = screen.get();
        sh.session = session.get();
        sh.keep = &keep;
    }

    // The page as the screenshot mode prepares it.
    bool prepare(const std::string& page, int turns) {
        sh.opt.shotScreen = page;
        sh.opt.turns = turns;
        return ui::prepareScreenshot(sh);
    }

    // One frame of the main loop: toasts age, the frame is drawn as the loop
    // draws it (`changed`: as after input) and handed to the renderer.
    void frame(bool changed = false) {
        screen->toasts.advance(16);
        assets.pump();
        SDL_SetRenderDrawBlendMode(sh.renderer, SDL_BLENDMODE_NONE);
        ui::drawLoopFrame(sh, changed);
        SDL_RenderFlush(sh.renderer);
        ++text->frameCounter;
        now += 16;
    }
};

// A run of this seed, played as the screenshot mode plays it, reaches its
// ending within this many years, six generations on.
constexpr std::uint32_t kEndingSeed = 3;
constexpr int kEndingYears = 300;

// A life of this seed comes to an art name to choose.
constexpr std::uint32_t kArtNameSeed = 867;

// How each page is made ready; false when it could not be.
using LifeSetUp = std::function<bool(Life&)>;

struct LifePage {
    const char* name;
    std::uint32_t seed;
    LifeSetUp setUp;
};

LifeSetUp shot(const std::string& page, int turns = 6) {
    return [page, turns](Life& life) { return life.prepare(page, turns); };
}

// A life played with the player's choices on, every question answered with
// its first row, up to the year that leaves an art name to choose; the
// choice then waits in its dialog.
bool artNameChoice(Life& life) {
    ui::MainScreen& screen = *life.screen;
    core::GameSession& game = *life.session;
    screen.minigamesEnabled = false;
    game.miniGameEnabled = false;
    game.miniGameCallback = nullptr;
    game.conferralCallback = nullptr;
    game.manualChoices = true;
    screen.quickStartDefaults(false);
    for (int year = 0; year < 300; ++year) {
        if (!game.playing) {
            if (screen.state != ui::Opening || !screen.pendingPerson.isHeir) return false;
            screen.optionGrid.close();
            screen.quickStartDefaults(true);
        }
        screen.playStep();
        for (int asked = 0; asked < 8 && screen.choiceDialog.visible; ++asked) {
            if (!game.pendingTreatment.valid && game.pendingCourtesyNames.empty() && !game.pendingHaoOptions.empty())
                return true;
            screen.choiceDialog.selection = 0;
            screen.choiceDialog.confirm();
        }
    }
    return false;
}

std::vector<LifePage> lifePages() {
    constexpr std::uint32_t kSeed = 11;
    return {
        {"title", kSeed, shot("title")},
        {"title_history", kSeed, shot("title_history")},
        {"opening_start", kSeed, shot("opening")},
        {"opening_expansion", kSeed, shot("opening_ext")},
        {"opening_minigames", kSeed, shot("opening_minigame")},
        {"opening_category", kSeed, shot("opening_category")},
        {"opening_naming", kSeed, shot("opening_name")},
        {"opening_zhuazhou", kSeed, shot("opening_zhuazhou")},
        {"year_early", kSeed, shot("playing", 3)},
        {"year_40", kSeed, shot("playing", 40)},
        {"treatment_dialog", kSeed, shot("health")},
        {"courtesy_name_dialog", kSeed, shot("zi")},
        {"art_name_dialog", kArtNameSeed, artNameChoice},
        {"popup", kSeed,
         [](Life& life) {
             // The update check's question over the title.
             life.screen->state = ui::Title;
             life.screen->popup.show(ui::trFormat("ui.updateFoundAsk", "9.9.9"), [](bool) {},
                                     ui::lookupText("ui.update.1_3_0.peg"));
             return true;
         }},
        {"settings", kSeed, shot("settings")},
        {"settings_help", kSeed, shot("settings_help")},
        {"family_tree", kSeed, shot("genealogy", 40)},
        {"ending", kEndingSeed,
         [](Life& life) {
             if (!life.prepare("playing", kEndingYears)) return false;
             return life.screen->state == ui::Ending;
         }},
        {"toast", kSeed,
         [](Life& life) {
             if (!life.prepare("playing", 6)) return false;
             life.screen->toasts.push("ui.main.error.start_fail", 2600);
             return true;
         }},
    };
}

void lifeFrame(benchmark::State& state, const LifePage& page, bool drawn) {
    if (!world().ok) {
        state.SkipWithError("no renderer, font or rules");
        return;
    }
    auto life = std::make_unique<Life>(page.seed);
    if (!page.setUp(*life)) {
        state.SkipWithError("the page could not be prepared");
        return;
    }
    // The first frames make the page's textures, as a player's first look does.
    for (int i = 0; i < 3; ++i) life->frame();
    std::vector<double> ms;
    for (auto _ : state) {
        // A toast that has run out is shown again.
        if (std::strcmp(page.name, "toast") == 0 && life->screen->toasts.empty())
            life->screen->toasts.push("ui.main.error.start_fail", 2600);
        const double t0 = threadCpuMs();
        life->frame(drawn);
        const double spent = threadCpuMs() - t0;
        ms.push_back(spent);
        state.SetIterationTime(spent / 1e3);
    }
    report(state, ms);
}

// Enough frames for a median in a Release build; the sanitizer build only
// checks that every game still draws.
#ifdef NDEBUG
constexpr int kFirstRuns = 3, kMidRuns = 60;
#else
constexpr int kFirstRuns = 1, kMidRuns = 2;
#endif

void registerAll() {
    const auto rows = ui::miniGameRegistrations();
    // A quick run starts a few children only: each one loads the program.
    const std::size_t children = benchutil::entriesToRun(rows.size(), 3);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string id = rows[i].id;
        if (i < children)
            benchmark::RegisterBenchmark(("First/" + id).c_str(), [id](benchmark::State& s) { firstFrame(s, id); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(kFirstRuns);
        benchmark::RegisterBenchmark(("Mid/" + id).c_str(), [id](benchmark::State& s) { midFrame(s, id); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kMidRuns);
    }
    for (const bool drawn : {false, true})
        for (const LifePage& page : lifePages())
            benchmark::RegisterBenchmark((std::string(drawn ? "Drawn/" : "Life/") + page.name).c_str(),
                                         [page, drawn](benchmark::State& s) { lifeFrame(s, page, drawn); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(kMidRuns);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kChildFlag, std::strlen(kChildFlag)) == 0)
            return firstFrameChild(argv[i] + std::strlen(kChildFlag));
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
