// The minigame bridge: the session offers a challenge after the year's die is
// cast; the player keeps the verdict or plays, and a game won lets the
// session cast the die again.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <random>

#include "app/app_services.h"
#include "app/sound.h"
#include "data/game_rules.h"
#include "games/minigame_factory.h"
#include "minigame/minigame_helpers.h"
#include "minigame/minigame_runner.h"
#include "minigame/peg_game.h"
#include "screens/main_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "data/text_chars.h"

namespace ui {

namespace {

// Log line colours, packed 0xAABBGGRR like the palette in main_layout.h: 0xff7878e6 is opaque with
// red 0xe6 (230), green 0x78 (120) and blue 0x78 (120).
constexpr std::uint32_t kGameError = 0xff7878e6u;
constexpr std::uint32_t kQuit = 0xff8cb4dcu;
constexpr std::uint32_t kWin = 0xff96dc96u;
constexpr std::uint32_t kLoss = 0xff8ca0e6u;
constexpr std::uint32_t kSkipped = 0xff78b4e6u;
constexpr std::uint32_t kAlwaysAccept = 0xffb4b4b4u;
constexpr std::uint32_t kAlwaysPlay = 0xff8cbec8u;

// `label` goes through lookupText before it is shown; `mode` is never shown and decides what the
// choice does.
struct PromptOption {
    std::string label;
    std::string mode;
};

struct Prompt {
    std::string question;
    std::vector<PromptOption> options;
};

// Takes any JSON value, so array elements can be passed unchecked: the type tests come before
// get<std::string>(), which throws on a value that is not a string.
std::string stringMember(const nlohmann::json& obj, const char* key) {
    if (!obj.is_object()) return {};
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// minigame_rules.json "system"."prompt", read with type checks: a member
// that is missing or not a text is empty, which keeps the die.
Prompt readPrompt(const nlohmann::json& rules) {
    // Each early return hands back a prompt without options, and onMiniGameRequest then keeps the
    // die without opening a dialog.
    Prompt p;
    if (!rules.is_object()) return p;
    auto sys = rules.find("system");
    if (sys == rules.end() || !sys->is_object()) return p;
    auto prompt = sys->find("prompt");
    if (prompt == sys->end() || !prompt->is_object()) return p;
    p.question = stringMember(*prompt, "question");
    auto options = prompt->find("options");
    // Malformed entries are pushed too, so the options keep the order and count of the rules'
    // array.
    if (options != prompt->end() && options->is_array())
        for (const auto& o : *options) p.options.push_back({stringMember(o, "label"), stringMember(o, "mode")});
    return p;
}

bool isKeep(const std::string& mode) { return mode == "accept" || mode == "alwaysAccept"; }

// The lowest bits of three sources are XORed: wall clock 1, device 0 and steady clock 1 give 0, so
// false. A random_device that throws counts as 0 and leaves the choice to the two clocks.
bool randomLayoutBit() {
    const auto now = static_cast<std::uint64_t>(std::time(nullptr));
    std::uint64_t device = 0;
    try {
        std::random_device rd;
        device = rd();
    } catch (const std::exception&) {
        device = 0;
    }
    const auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return ((now ^ device ^ steady) & 1u) != 0;
}

}  // namespace

// The context points into this screen and its rules, and playSound captures `this`, so it must not
// outlive the screen. The layout bit is drawn anew on each call.
MiniGameContext MainScreen::miniGameContext(const core::GameSession::MiniGameRequest& request) {
    MiniGameContext ctx;
    ctx.renderer = renderer;
    ctx.textCache = &textCache;
    ctx.rules = &rules;
    // Null tells a game that there are no biographies, instead of handing it an empty document.
    ctx.bio = bioAvailable ? &bioDocument : nullptr;
    ctx.width = 1280;
    ctx.height = 720;
    ctx.pos = request.posIndex;
    ctx.routeLength = request.routeLength;
    ctx.wealth = request.wealth;
    ctx.officialLevel = request.officialLevel;
    ctx.routeId = request.route;
    ctx.randomLayout = randomLayoutBit();
    ctx.campaign = true;
    ctx.poll = pollEvent;
    ctx.playSound = [this](const std::string& name) { sounds.play(name); };
    return ctx;
}

// Blocks until the player has answered and any game has ended. False leaves the die as cast; true
// is returned only from the two win tests below. alwaysPlay is tested first and skips the
// question; alwaysAccept then declines without a log line.
bool MainScreen::onMiniGameRequest(const core::GameSession::MiniGameRequest& request) {
    LogPanel& log = logPanel;
    const Prompt prompt = readPrompt(rules.minigame_rules);
    if (!alwaysPlay) {
        if (alwaysAccept) return false;
        // Focus falls on the last option whose mode is "accept", or on index 1 if there is none:
        // with "accept" listed first it becomes 0.
        int focus = 1;
        for (std::size_t i = 0; i < prompt.options.size(); ++i)
            if (prompt.options[i].mode == "accept") focus = static_cast<int>(i);
        std::string detail = std::string(tr("ui.main.tip.preassessment_result")) +
                             lookupText(core::statName(request.diceOutcome)) + tr("ui.common.punct.close_quote");
        if (request.targetLevel > 0)
            detail += trFormat("ui.main.tpl.target_level", std::to_string(request.targetLevel));
        // Labels are built in option order, so the index the dialog returns also selects from
        // prompt.options.
        std::vector<std::string> labels;
        for (const PromptOption& o : prompt.options) labels.push_back(lookupText(o.label));
        if (labels.empty()) return false;  // nothing to ask: the die stands
        // Back and Start answer with the focused option, as Confirm does.
        const ModalChoiceResult r =
            runModalChoice(renderer, &textCache, lookupText(prompt.question), labels, focus, waitEvent, detail, drawFrame);
        // An index outside the options, such as -1, becomes 0. That entry exists, because an empty
        // list has returned above.
        const std::size_t index =
            r.index >= 0 && static_cast<std::size_t>(r.index) < prompt.options.size() ? static_cast<std::size_t>(r.index) : 0;
        const std::string& mode = prompt.options[index].mode;
        // This must come before the isKeep test, which returns for "alwaysAccept" too and would
        // leave the flag unset. The line is logged only once, when the choice is made.
        if (mode == "alwaysAccept") {
            alwaysAccept = true;
            log.addLine(tr("ui.main.tip.accept_preassessment"), kAlwaysAccept);
        }
        if (isKeep(mode)) return false;
        // Control falls through, so the current challenge is played as well. A mode that is
        // neither a keep nor "alwaysChange" plays this one game and asks again next time.
        if (mode == "alwaysChange") {
            alwaysPlay = true;
            log.addLine(tr("ui.main.tip.minigame_always"), kAlwaysPlay);
        }
    }

    // Built outside the try block, so it outlives the game screen created from it.
    MiniGameContext ctx = miniGameContext(request);
    if (std::getenv("OV_INPUT_DEBUG"))
        std::fprintf(stderr, "[minigame] playId=%s pos=%d target=%d\n", request.playId.c_str(), request.posIndex,
                     request.targetLevel);

    // A last net: the runner catches a game's exceptions, but creating the
    // screen or the peg loop may throw too.
    try {
        // The peg game has its own runner and takes the session's minigame rules, so it needs an
        // attached session and bypasses the factory.
        if (request.playId == "peg") {
            if (!game) return false;
            const PegResult r = runPegGame(renderer, &textCache, game->miniGameRules, request.targetLevel, waitEvent,
                                           1280, 720, ctx.playSound);
            // An error line does not replace the outcome: a quit or a result can still add its own
            // line after it.
            if (!r.error.empty()) log.addLine(r.error, kGameError);
            if (r.quit)
                log.addLine(tr("ui.main.tip.quit_preassessment"), kQuit);
            else if (r.played)
                log.addLine(tr(r.won ? "ui.main.log.peg_result_win" : "ui.main.log.peg_result_fail"),
                            r.won ? kWin : kLoss);
            return r.played && !r.quit && r.won;
        }
        // An id the factory does not know is reported in the log and the die stands.
        if (!hasMiniGame(request.playId)) {
            log.addLine(tr("ui.common.punct.open_quote") + gameDisplayName(rules.minigame_rules, request.playId) + tr("ui.main.tip.not_ported_skip"), kSkipped);
            return false;
        }
        std::unique_ptr<MiniGameScreen> screen = createMiniGame(request.playId, ctx);
        if (!screen) {
            log.addLine(tr("ui.common.punct.open_quote") + gameDisplayName(rules.minigame_rules, request.playId) + tr("ui.main.error.create_failed_skip"), kSkipped);
            return false;
        }
        MiniGameResult result = runMiniGame(*screen, ctx, waitEvent, {});
        result.gameId = request.playId;
        // Exactly one line is logged here: an error hides an abort, and an abort hides the result
        // message.
        if (!result.error.empty())
            log.addLine(result.error, kGameError);
        else if (result.aborted)
            log.addLine(tr("ui.main.tip.quit_preassessment"), kQuit);
        else
            log.addLine(std::string(tr("ui.main.log.minigame_result")) + result.message, result.won ? kWin : kLoss);
        // A win counts only if the game also ran to its end: won with aborted set still gives
        // false.
        return result.finished && !result.aborted && result.won;
    } catch (const std::exception& e) {
        // Both texts are clipped for stderr, the exception's with four times the usual length. The
        // player sees only the general line below.
        std::fprintf(stderr, "[minigame] %s: %s\n", core::clipForLog(request.playId).c_str(),
                     core::clipForLog(e.what(), 4 * core::kLogValueMaxChars).c_str());
        log.addLine(tr("ui.common.punct.open_quote") + gameDisplayName(rules.minigame_rules, request.playId) + tr("ui.main.error.create_failed_skip"), kGameError);
        return false;
    } catch (...) {
        std::fprintf(stderr, "[minigame] %s: unknown failure\n", request.playId.c_str());
        log.addLine(tr("ui.common.punct.open_quote") + gameDisplayName(rules.minigame_rules, request.playId) + tr("ui.main.error.create_failed_skip"), kGameError);
        return false;
    }
}

}  // namespace ui
