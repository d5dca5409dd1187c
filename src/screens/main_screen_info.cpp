// The title screen's texts: the introduction and the update history in the
// info panel, the figure biographies of the tip box (bio.json, read on the
// loader thread), and the ways into the minigame lab.
#include <cstdio>
#include <iterator>

#include "data/bio_file.h"
#include "data/data_file.h"
#include "data/game_rules.h"
#include "data/paths.h"
#include "screens/main_screen.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {

namespace {

constexpr std::uint32_t kInfoBody = 0xFFB5B5B5u;
constexpr std::uint32_t kInfoFooter = 0xFF888888u;

// The arguments are font size, space before, space after and line height, in that order; four
// plain ints are easy to swap unnoticed.
LogLineStyle infoStyle(int size, int before, int after, int height) {
    LogLineStyle s;
    s.fontSize = size;
    s.spaceBefore = before;
    s.spaceAfter = after;
    s.lineHeight = height;
    return s;
}

// Built on first use and then shared by reference, so a caller who wants a variation has to copy
// it first.
const LogLineStyle& bodyStyle() {
    static const LogLineStyle s = infoStyle(29, 0, 0, 42);
    return s;
}
const LogLineStyle& headingStyle() {
    static const LogLineStyle s = infoStyle(34, 34, 34, 50);
    return s;
}
const LogLineStyle& tipsHeadingStyle() {
    static const LogLineStyle s = infoStyle(34, 34, 3, 50);
    return s;
}
const LogLineStyle& updateEntryStyle() {
    static const LogLineStyle s = infoStyle(29, 21, 7, 42);
    return s;
}
LogLineStyle footerStyle() {
    LogLineStyle s = infoStyle(23, 29, 23, 34);
    s.alignRight = true;
    return s;
}

// A missing key and a value that is not a string both give an empty string, so a broken entry
// costs only its own text.
std::string memberText(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// bioAvailable is set only after a successful read, and the lookups test it before they touch bio.
// An unreadable document is passed over silently, since the game runs without biographies; other
// faults are reported on stderr.
void MainScreen::loadBioJson() {
    core::DataFault fault;
    if (core::readBioDocument(core::findDataDir(), &bio, &bioDocument, &fault))
        bioAvailable = true;
    else if (fault.kind != core::DataFault::Kind::kUnreadable)
        std::fprintf(stderr, "[bio] %s\n", fault.describe().c_str());
}

// Draws one entry from the whole document. Callers must test found: an entry with an empty text
// leaves it false although name is already filled in.
FigureBio MainScreen::randomFigureBio() {
    FigureBio f;
    if (!bioAvailable || !bio.is_object() || bio.empty()) return f;
    // The emptiness test above keeps the bound at 1 or more. With three entries r is 0, 1 or 2,
    // and the iterator is stepped that far because a JSON object has no access by position.
    const std::uint32_t r = bioRng.below(static_cast<std::uint32_t>(bio.size()));
    auto it = bio.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(r));
    if (!it->is_object()) return f;
    auto text = it->find("bio");
    if (text == it->end() || !text->is_string()) return f;
    f.name = it.key();
    f.bio = text->get<std::string>();
    f.found = !f.bio.empty();
    return f;
}

void MainScreen::figureBioText() {
    const FigureBio f = randomFigureBio();
    // The text is shortened first and translated afterwards, so the limit of 100 applies to the
    // source text and not to what is displayed.
    if (f.found)
        tipText = std::string(tr("ui.common.punct.gap")) + tr("ui.common.punct.gap") + translate(f.name) +
                  tr("ui.common.punct.colon") + translate(truncateUtf8(f.bio, 100, "..."));
    else
        tipText = trString("ui.main.status.bio_loading");
}

// A missing list or one of the wrong type adds no lines, and items that are not strings are
// skipped, so the heading written by the caller may stand alone.
void MainScreen::addTextListLines(const std::string& key, const LogLineStyle& style) {
    if (!rules.ui_text.is_object()) return;
    auto list = rules.ui_text.find(key);
    if (list == rules.ui_text.end() || !list->is_array()) return;
    for (const auto& item : *list)
        if (item.is_string()) infoPanel.addLine(translate(item.get<std::string>()), kInfoBody, style);
}

// Can be called repeatedly: it rebuilds only when the language, the notice or the chosen page
// differs from the last build, or when the panel is empty.
void MainScreen::buildInfoPages() {
    const std::string language = currentLanguage();
    if (language == infoLanguage && notice == infoNotice && showUpdateHistory == infoShowsHistory && !infoPanel.empty())
        return;
    // Must be worked out before the remembered values are overwritten below, or it would come out
    // true every time. A change of notice alone keeps the reader's place, whereas a new language
    // or page starts at the top.
    const bool keepScroll = language == infoLanguage && showUpdateHistory == infoShowsHistory;
    // Read before clear, which discards the lines the offset refers to.
    const int offset = infoPanel.offsetFromEnd();
    infoLanguage = language;
    infoNotice = notice;
    infoShowsHistory = showUpdateHistory;
    infoPanel.clear();

    const nlohmann::json& history = rules.updateHistory;
    if (showUpdateHistory) {
        infoPanel.addLine(lookupText("游戏更新历史"), titleColor, headingStyle());
        auto updates = history.is_object() ? history.find("updates") : history.end();
        // The object test is repeated ahead of the iterator comparison, so a history of another
        // type leaves just the heading.
        if (history.is_object() && updates != history.end() && updates->is_array()) {
            for (const auto& u : *updates) {
                if (!u.is_object()) continue;
                infoPanel.addLine("V" + memberText(u, "version") + tr("ui.common.punct.open_paren") + memberText(u, "date") +
                                      tr("ui.common.punct.close_paren"),
                                  goodColor,
                                  updateEntryStyle());
                auto changes = u.find("changes");
                // The version line is already written at this point, so an update without a list
                // of changes still appears.
                if (changes == u.end() || !changes->is_array()) continue;
                for (const auto& c : *changes)
                    if (c.is_string()) infoPanel.addLine(translate(c.get<std::string>()), kInfoBody, bodyStyle());
            }
        }
    } else {
        infoPanel.addLine(lookupText("ui.main.info.origin"), kInfoBody, bodyStyle());
        std::string tag = lookupText("版本号 {version}");
        const std::string version = history.is_object() ? memberText(history, "version") : std::string();
        if (tag.find("{version}") != std::string::npos) tag = replaceAll(tag, "{version}", version);
        // A copy, because the version tag belongs to this heading only and the shared style must
        // stay without it.
        LogLineStyle heading = headingStyle();
        heading.tagText = tag;
        heading.tagColor = kInfoBody;
        heading.tagSize = 23;
        infoPanel.addLine(lookupText("Orinvale - 游戏简介"), titleColor, heading);
        infoPanel.addLine(
            lookupText("欢迎来到《Orinvale》！这是一款以古代官场为背景的模拟游戏，您将体验从白丁到权臣的仕途历程。"),
            kInfoBody, bodyStyle());
        infoPanel.addLine(lookupText("游戏特色："), goodColor, headingStyle());
        addTextListLines("features", bodyStyle());
        infoPanel.addLine(lookupText("游戏目标："), tipColor, headingStyle());
        infoPanel.addLine(lookupText("通过数代人上百年的努力，最终达成太师、御史大夫、司空等最高官职，或成为九千岁、"
                                     "皇后等特殊职位。"),
                          kInfoBody, bodyStyle());
        infoPanel.addLine(lookupText("温馨提示："), highlightColor, tipsHeadingStyle());
        addTextListLines("tipItems", bodyStyle());
        infoPanel.addLine(notice.empty() ? lookupText("ui.main.info.credits") : notice, kInfoFooter, footerStyle());
    }
    infoPanel.scrollToTop();
    // The saved offset is applied after the jump to the top, so it has the last word when the
    // place is kept.
    if (keepScroll) infoPanel.setScroll(offset);
}

// The two flags are opposites: the title screen asks for the list of the lab, the ending for the
// route picker.
LabRequest MainScreen::labRequest(bool fromEnding) {
    LabRequest req;
    req.labList = !fromEnding;
    req.routePicker = fromEnding;
    return req;
}

// While a screenshot path is set the lab is not opened; a log line says so and the start menu call
// is skipped. Without a lab runner a toast appears and the menu call still follows.
void MainScreen::onTitleLabAction() {
    if (!screenshotPath.empty()) {
        logPanel.addLine(trString("ui.main.tip.minigame_skip_shot"), titleColor);
        return;
    }
    if (runLab) {
        LabRequest req = labRequest(false);
        // The callback captures this, so it must not be called after the screen is gone.
        req.onRouteChosen = [this](const std::string& route) { onLabRouteChosen(route); };
        runLab(req);
    } else {
        toasts.push("ui.main.error.lab_unavailable", 2600);
    }
    if (run.showStartMenu) run.showStartMenu();
}

// The new person is begun first and the route locked afterwards, so that the route is in place
// when askExpansion runs. Each of the two hooks may be unset and is then skipped.
void MainScreen::onLabRouteChosen(const std::string& routeId) {
    startedOnce = true;
    if (run.beginNewPerson) run.beginNewPerson(false);
    lockedRoute = routeId;
    if (run.askExpansion) run.askExpansion();
}

// Returns whether the player picked a route; false also covers a lab that is not available.
bool MainScreen::openLabFromEnding(const std::string& routeId) {
    bool chose = false;
    if (!runLab) return false;
    LabRequest req = labRequest(true);
    req.pickerRoute = routeId;
    // The callback writes to the local chose by reference, so runLab has to make the call before
    // it returns. A lab that kept the request for later would write to a dead variable, and the
    // result would already have been returned as false.
    req.onRouteChosen = [this, &chose](const std::string& route) {
        chose = true;
        onLabRouteChosen(route);
    };
    runLab(req);
    return chose;
}

}  // namespace ui
