// The end of a run: the summary in the log, the share text and the copies to
// the clipboard (the share text, and the community link of the title page).
#include <SDL.h>

#include "screens/main_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

namespace {

// What the credits line names the community by.
constexpr const char* kCommunityLabelKey = "玩家社区";
constexpr const char* kCommunityHost = "orinvale.games/community";

}  // namespace

// True from the moment showEnding has stored a share text until copyShareText succeeds.
bool sharePending(const MainScreen& screen) { return !screen.shareText.empty() && !screen.shareCopied; }

// Builds the run's summary as one plain string for the clipboard. It follows the order of
// showEnding's log lines but adds the prefix and the wealth, and leaves out the counts of
// successions and emperors when they are zero. It dereferences game, so a session must exist.
std::string MainScreen::composeShareText(const core::GameSession::StepResult& R) const {
    const core::GameSession& g = *game;
    std::string s = tr("ui.main.share.url_prefix");
    s += trFormat("ui.main.tpl.elapsed_year_comma", std::to_string(R.year));
    if (g.hereditaryCount > 0) s += trFormat("ui.main.tpl.hereditary_times_round", std::to_string(g.hereditaryCount));
    s += tr("ui.main.fragment.ordinal_prefix");
    s += trFormat("ui.main.tpl.generation_suffix_reached_at_age_accumulated_wealth_two", std::to_string(g.generation),
                  std::to_string(R.age), titleText(g.currentTitle()), std::to_string(g.wealth));
    // Exactly one of the two endings closes the sentence: a bare exclamation mark without
    // heirlooms, or the heirloom count with its own. The emperor sentence can still follow.
    const std::size_t treasures = g.items.inheritable.size();
    if (treasures == 0)
        s += tr("ui.main.punct.exclaim");
    else
        s += trFormat("ui.main.tpl.has_treasure_comma_pieces_exclaim", std::to_string(treasures));
    if (g.emperorChangeCount > 0)
        s += trFormat("ui.main.tpl.elapsed_total_emperor_period", std::to_string(g.emperorChangeCount));
    // Languages that put a space after the exclamation leave one at the end.
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The guard protects composeShareText as well, which does not test game itself. R supplies the
// year and age, and the session the rest.
void MainScreen::showEnding(const core::GameSession::StepResult& R) {
    if (!game) return;
    const core::GameSession& g = *game;
    std::string summary = trFormat("ui.main.tpl.elapsed_year_comma", std::to_string(R.year));
    if (g.hereditaryCount > 0)
        summary += trFormat("ui.main.tpl.hereditary_times_round", std::to_string(g.hereditaryCount));
    summary += tr("ui.main.fragment.ordinal_prefix");
    summary += trFormat("ui.main.tpl.generation_suffix_reached_at_age", std::to_string(g.generation),
                        std::to_string(R.age), titleText(g.currentTitle()));
    logPanel.addLine(summary, tipColor);
    if (!g.items.inheritable.empty())
        logPanel.addLine(trFormat("ui.main.tpl.has_treasure_pieces_exclaim", std::to_string(g.items.inheritable.size())),
                         titleColor);
    if (g.emperorChangeCount > 0)
        logPanel.addLine(trFormat("ui.main.tpl.elapsed_total_emperor_period", std::to_string(g.emperorChangeCount)),
                         titleColor);
    showGenealogy();
    logPanel.addLine(tr("ui.main.result.game_over"), tipColor);
    shareText = composeShareText(R);
    // Resetting the flag makes sharePending true for the new text, even if an earlier run's text
    // had been copied.
    shareCopied = false;
}

void MainScreen::copyShareText() {
    // setClipboard, when set, takes the place of SDL. It must follow SDL's convention, where 0
    // means success.
    const int rc = setClipboard ? setClipboard(shareText.c_str()) : SDL_SetClipboardText(shareText.c_str());
    if (rc != 0) {
        // Nothing was copied: say so and keep the action on "share".
        logPanel.addLine(tr("ui.main.error.copy_failed"), badColor);
        // This also undoes an earlier success, so after a failed second copy the text counts as
        // pending again.
        shareCopied = false;
        return;
    }
    shareCopied = true;
    logPanel.addLine(tr("ui.main.toast.copied_share"), tipColor);
}

// Returns true only when the link reached the clipboard. A click beside the text, a click on other
// text and a failed copy all return false, the last with a toast.
bool MainScreen::copyCommunityLink(int x, int y) {
    std::string piece;
    std::size_t offset = 0;
    if (!infoPanel.textAt(x, y, piece, offset)) return false;
    const std::string label = lookupText(kCommunityLabelKey);
    const bool named = label.empty() || (label.size() <= piece.size() && piece.find(label) != std::string::npos);
    // Either the translated label or the host name in the clicked piece is enough, so the link
    // still works where a translation prints only one of them.
    if (!named && piece.find(kCommunityHost) == std::string::npos) return false;
    std::string text = lookupText("温馨提示：已复制{p0}链接到剪贴板！");
    if (text.size() > 3) {
        const std::size_t at = text.find("{p0}");
        // The 4 is the byte length of "{p0}". A translation without the placeholder is shown
        // unchanged.
        if (at != std::string::npos) text.replace(at, 4, label);
    }
    const int rc = setClipboard ? setClipboard(communityLink.c_str()) : SDL_SetClipboardText(communityLink.c_str());
    if (rc != 0) {
        toasts.push("ui.main.error.copy_failed", 1200);
        return false;
    }
    // buildInfoPages shows the notice in place of the credits line and compares it with the last
    // one built, so changing it here is enough to get the footer rebuilt. noticeUntil marks its
    // end, 1000 ticks from now.
    notice = text;
    noticeUntil = ticks() + 1000;
    return true;
}

}  // namespace ui
