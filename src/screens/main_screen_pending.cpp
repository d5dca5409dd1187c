// The choices a year leaves for the player, one dialog after another: a
// treatment offer first, then the courtesy names, then the art names.
#include "screens/main_screen.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {

namespace {

constexpr std::uint32_t kWhite = 0xffffffffu;
// Colours hold alpha in the top byte and red in the lowest: 0xff7878e6 is red 230, green 120, blue
// 120.
constexpr std::uint32_t kTreatPoor = 0xff7878e6u;
constexpr std::uint32_t kTreatGood = 0xff96dc96u;
constexpr std::uint32_t kDeclined = 0xff78b4e6u;

// Spans over the whole text: the given arguments in `color`, the rest white.
std::vector<ColorSpan> argumentSpans(const std::string& text, const std::vector<FilledRange>& where,
                                     std::initializer_list<int> args, std::uint32_t color) {
    // Walks the filled ranges from left to right and closes each gap with a white span. The ranges
    // must come in text order without overlap, as each gap is measured from the end of the last
    // coloured span.
    std::vector<ColorSpan> spans;
    std::uint64_t at = 0;
    for (const FilledRange& f : where) {
        bool wanted = false;
        for (int a : args) wanted = wanted || a == f.arg;
        // Arguments that aren't wanted are passed over without moving the mark, so they fall into
        // the next white span. Empty ones are skipped because they cover no text.
        if (!wanted || f.end <= f.start) continue;
        // For an 8-byte text with wanted arguments at 0-3 and 5-8, this adds white for 3-5 between
        // the two coloured spans. Adjoining arguments add nothing here.
        if (f.start > at) spans.push_back({at, f.start, kWhite});
        spans.push_back({f.start, f.end, color});
        at = f.end;
    }
    // Covers the tail, or the whole text when no argument was coloured.
    if (at < text.size()) spans.push_back({at, text.size(), kWhite});
    return spans;
}

}  // namespace

// Shows at most one dialog and returns. Each answer that settles its choice calls this method
// again, which is how the choices follow one another; when nothing is pending it shows nothing and
// the chain ends.
void MainScreen::showPendingChoice() {
    // Nothing is offered once the life is over (a death or the ending).
    if (!game || game->dead || !game->playing) return;
    core::GameSession& g = *game;
    if (g.pendingTreatment.valid) {
        // Without a recorded illness, a general word for sickness or injury fills the sentence.
        const std::string illness = pendingIllness.empty() ? lookupText("伤病") : translate(pendingIllness);
        const int damage = g.pendingTreatment.damage;
        const int offer = g.pendingTreatment.offer;
        const std::string title = trFormat("ui.main.tpl.had_reduction_space_age_risk_cost_liang_try_treat", illness,
                                           std::to_string(damage), std::to_string(offer));
        // The callback keeps its own copies of the illness, damage and offer, because the result
        // is reported after the session has resolved the treatment and its pending values may no
        // longer hold them.
        choiceDialog.show(title, {tr("ui.main.action.bribe_away"), tr("ui.main.action.miser")},
                          [this, illness, damage, offer](int index) { onTreatmentChosen(index, illness, damage, offer); });
        // Leaving here holds the names back until the treatment has been answered.
        return;
    }
    const std::string surname = toTraditionalName(currentName.surname, 0);
    const std::string given = toTraditionalName(currentName.givenName, 1);
    if (!g.pendingCourtesyNames.empty()) {
        const std::string label = tr(g.female ? "ui.main.label.female_15_ceremony" : "ui.main.label.male_20_ceremony");
        // A translation may put the surname and the given name anywhere in the sentence. The fill
        // records where each argument landed, so they can be coloured by argument number instead
        // of by a fixed place.
        std::vector<FilledRange> where;
        const std::string title =
            fillNumberedTracked(translate("ui.main.tpl.surname_name_choose_courtesy_char"), {surname, given, label}, where);
        std::vector<std::string> options;
        for (const std::string& n : g.pendingCourtesyNames) options.push_back(toTraditionalName(n, 1));
        // The offsets belong to this exact title, so the text shown and the text measured must be
        // the same string. Arguments 0 and 1, the surname and given name, get the tip colour.
        choiceDialog.show(title, std::move(options), [this](int index) { onCourtesyNameChosen(index); },
                          argumentSpans(title, where, {0, 1}, tipColor));
        return;
    }
    if (!g.pendingHaoOptions.empty()) {
        const std::string& r = g.route;
        // Three routes have their own pair of words for how the name was earned and what it is
        // called; all others share the last pair. Both chains must list the same routes, or a
        // title would mix the words of two.
        const char* label1 = r == "lulin"     ? "ui.main.log.rising"
                             : r == "shuihui" ? "ui.main.log.jianghu_fame"
                             : r == "guoshi"  ? "ui.main.action.cultivate"
                                              : "ui.main.label.talent_outstanding";
        const char* label2 = r == "lulin"     ? "ui.main.label.big_name"
                             : r == "shuihui" ? "ui.main.label.nickname"
                             : r == "guoshi"  ? "ui.main.label.dharma_name"
                                              : "ui.main.label.style_name";
        const std::string title =
            trFormat("ui.main.tpl.surname_name_courtesy_gender_please_choose", surname, given,
                     toTraditionalName(g.courtesyZi, 1), tr(g.female ? "ui.main.label.female" : "ui.main.label.male"),
                     tr(label1), tr(label2));
        std::vector<std::string> options;
        for (const std::string& n : g.pendingHaoOptions) options.push_back(toTraditionalName(n, 1));
        choiceDialog.show(title, std::move(options), [this](int index) { onSelfTitleChosen(index); });
    }
}

// Index 0 pays for treatment and any other index declines. If the session refuses to resolve it,
// the error is logged and neither the stored illness nor the next choice is touched.
void MainScreen::onTreatmentChosen(int index, const std::string& illness, int damage, int offer) {
    if (!game || !game->resolveTreatment(index == 0)) {
        logPanel.addLine(tr("ui.main.error.treatment_settle"), highlightColor);
        return;
    }
    const core::GameSession& g = *game;
    logPanel.addLine(std::string(tr("ui.main.log.selected")) +
                         tr(index == 0 ? "ui.main.action.bribe_away" : "ui.main.action.miser"),
                     goodColor);
    const std::string D = std::to_string(damage), C = std::to_string(offer);
    if (index == 0) {
        // Choosing to pay doesn't mean the money was there, so this comes first. Among paid
        // treatments, success with some damage left reports the lifespan lost, success with none
        // left is a cure, and the rest report the full damage.
        if (!g.lastTreatmentPaid)
            logPanel.addLine(trFormat("ui.main.tpl.poor_no_treat_age", illness, D), kTreatPoor);
        else if (g.lastTreatment.success && g.lastTreatment.reducedDamage > 0)
            logPanel.addLine(trFormat("ui.main.tpl.cost_comma_treat_success_reduce_age", illness, C,
                                      std::to_string(g.lastTreatment.lifespan)),
                             kTreatGood);
        else if (g.lastTreatment.success)
            logPanel.addLine(trFormat("ui.main.tpl.cost_comma_cured_extend", illness, C), kTreatGood);
        else
            logPanel.addLine(trFormat("ui.main.tpl.cost_comma_treat_futile_age", illness, C, D), kTreatPoor);
    } else {
        logPanel.addLine(trFormat("ui.main.tpl.miser_lifespan_age", illness, D), kDeclined);
        // Declining can still end in recovery, which gets a line of its own after the loss.
        if (g.lastTreatment.cured) logPanel.addLine(tr("ui.main.log.self_cured"), kTreatGood);
    }
    // Cleared before going on, so a later treatment offer can't show this illness. The illness
    // argument refers to the string held by the dialog's callback, and it isn't read again after
    // the next dialog is shown.
    pendingIllness.clear();
    pendingReduction = 0;
    showPendingChoice();
}

}  // namespace ui
