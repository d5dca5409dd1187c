// The death year's lines: the death, the funeral and its cost breakdown, the
// inheritance, the fate of the family's position, the obituary and a short
// biography; then the heir's opening pages or the end of the run.
#include <cmath>
#include <string>

#include "data/game_rules.h"
#include "screens/main_screen.h"
#include "screens/route_kinds.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {

namespace {

constexpr std::uint32_t kBreakdown = 0xffc8dcc8u;
constexpr std::uint32_t kInheritance = 0xffffdcc8u;
constexpr std::uint32_t kFuneralPawn = 0xff7896e6u;
constexpr std::uint32_t kRoadside = 0xff78b4e6u;
constexpr std::uint32_t kCauseOfDeath = 0xffd28cd2u;
constexpr std::uint32_t kObituary = 0xffffff00u;
constexpr std::uint32_t kBiography = 0xffb5b5b5u;
constexpr std::uint32_t kOrdinaryBiography = 0xff969696u;

// The commoner's title, as the routes and the session write it.
const std::string kBaiding = "白丁";


// Per cent of part in whole, rounded half away from zero.
std::string percentOf(double part, double whole) { return std::to_string(static_cast<int>(std::lround(part * 100.0 / whole))); }


}  // namespace

// Appends one payer's share to the breakdown built so far and returns the new text, so calls can
// be chained. A zero or negative amount or total returns the text unchanged, which also keeps
// percentOf from dividing by zero. With amount 50 and total 200 the fragment shows 50 and 25 per
// cent. Shares are rounded one by one, so three equal thirds print as 33 each and add up to 99.
std::string MainScreen::funeralShareText(const std::string& breakdown, const std::string& label, int amount,
                                         int total) const {
    if (amount <= 0 || total <= 0) return breakdown;
    std::string out = breakdown;
    if (!out.empty()) out += tr("ui.main.punct.comma");
    out += trFormat("ui.main.tpl.funeral_share", label, std::to_string(amount), percentOf(amount, total));
    return out;
}

// The fragment starts with the comma so that writeDeath can join any subset of postings. It strips
// the first comma afterwards. A posting never held has an empty place and adds nothing.
std::string MainScreen::postingFragment(const std::string& officeLabel, const std::string& place) {
    if (place.empty()) return {};
    return tr("ui.main.punct.comma") + toTraditionalPlace(place) + officeLabel;
}

// An unloaded document, an unknown name and a malformed entry all give an empty string, so callers
// need one test only. The name is looked up untranslated.
std::string MainScreen::lookupFigureBio(const std::string& name) const {
    if (!bioAvailable || !bio.is_object()) return {};
    auto it = bio.find(name);
    if (it == bio.end() || !it->is_object()) return {};
    auto text = it->find("bio");
    return text != it->end() && text->is_string() ? text->get<std::string>() : std::string();
}

// Returns false only for a starved family. A barren death also ends the run but returns true, so
// the caller has to look at state, not at the result, to learn whether an heir follows.
bool MainScreen::writeDeath(const core::GameSession::StepResult& R) {
    LogPanel& log = logPanel;
    core::GameSession& g = *game;
    // Starvation ends the run at once: no funeral, no life record, no obituary and no draw from
    // bioRng.
    if (R.starved) {
        showGenealogy();
        log.addLine(tr("ui.main.result.game_over"), tipColor);
        state = Ending;
        return false;
    }
    const std::string generation = std::to_string(g.generation);
    log.addLine(trFormat("ui.main.tpl.ordinal_prefix_generation_suffix_died_at", generation, std::to_string(R.age)),
                highlightColor);

    // Funeral.
    if (R.funeralHeld) {
        // Equal bases count as "by salary", since the asset label needs a strictly larger asset
        // base. A ratio of 0.15 prints as 15.
        log.addLine(trFormat("ui.main.tpl.funeral_cost_liang_open_total_base_ratio", std::to_string(R.funeralCost),
                             tr(R.funeralSalaryBase < R.funeralAssetBase ? "ui.main.label.by_asset"
                                                                         : "ui.main.label.by_salary"),
                             std::to_string(static_cast<int>(std::lround(R.funeralRatio * 100.0)))),
                    titleColor);
        // The same gift amount gets a label that fits the route. The commoner test comes first, so
        // the two route names are compared only when it fails.
        const char* giftKey = isCommonerRoute(g.route) ? "ui.main.label.peer_gift"
                              : g.route == "lulin"     ? "ui.main.label.greenwood_gift"
                              : g.route == "shuihui"   ? "ui.main.label.sworn_gift"
                                                       : "ui.main.label.colleague_gift";
        // B collects the outside contributions in a fixed order. It stays empty when none of the
        // four paid anything, and then no breakdown line appears, whatever the family itself paid.
        std::string B;
        B = funeralShareText(B, tr("ui.main.label.court_funding"), R.funeralCourtFunding, R.funeralCost);
        B = funeralShareText(B, tr("ui.main.label.emperor_favor"), R.funeralEmperorFavor, R.funeralCost);
        B = funeralShareText(B, tr(giftKey), R.funeralColleagueGift, R.funeralCost);
        B = funeralShareText(B, tr("ui.main.label.friends_aid"), R.funeralFamilyAid, R.funeralCost);
        if (!B.empty()) {
            if (R.funeralSelfPay < 1)
                B += tr("ui.main.fragment.no_extra_cost");
            else
                B += trFormat("ui.main.tpl.self_pay_funeral_share", std::to_string(R.funeralSelfPay),
                              percentOf(R.funeralSelfPay, R.funeralCost < 2 ? 1 : R.funeralCost));
            log.addLine(std::string(tr("ui.main.label.cost_breakdown")) + B + tr("ui.main.punct.period"), kBreakdown);
        }
        // Wealth and heirlooms are independent: either may be missing, the comma appears only
        // between the two, and with neither the line is dropped.
        std::string I;
        if (R.wealth > 0) I = std::string(tr("ui.main.label.inheritable_legacy")) + taelText(R.wealth);
        if (R.inheritableCount > 0) {
            if (!I.empty()) I += tr("ui.main.punct.comma");
            I += trFormat("ui.main.tpl.inheritable_items_pieces_unit", std::to_string(R.inheritableCount));
        }
        if (!I.empty()) log.addLine(I + tr("ui.main.punct.period"), kInheritance);
        if (R.pawnedCount > 0)
            log.addLine(trFormat("ui.main.tpl.pawn_for_deficit_pawn_total_liang_period", std::to_string(R.pawnedCount),
                                 std::to_string(R.pawnedTotal)),
                        kFuneralPawn);
    } else {
        log.addLine(tr("ui.main.log.burial_roadside"), kRoadside);
    }

    // The family's position.
    const std::string P = !R.toTitle.empty() ? R.toTitle : g.currentPositionTitle();
    // The order of the tests matters: barren wins over the other outcomes, then a successful
    // succession, and eligible is reached only when the succession did not succeed. P keeps the
    // raw title, because it is compared with kBaiding below, and is translated only for output.
    const core::HereditaryOutcome& h = g.hereditary;
    if (h.barren) {
        log.addLine(tr("ui.main.log.eunuch_no_heir"), highlightColor);
    } else if (h.success) {
        // The heir's position is named on the route of the deceased. Both titles are shown only
        // when demotion is not zero; otherwise P alone describes what is passed on.
        const std::string Q = g.titleOnCurrentRoute(h.newPos);
        if (h.demotion != 0)
            log.addLine(trFormat("ui.main.tpl.ordinal_prefix_generation_end_favor_hereditary_next", generation,
                                 translate(P), translate(Q)),
                        titleColor);
        else
            log.addLine(trFormat("ui.main.tpl.ordinal_prefix_generation_end_heredity", generation, translate(P)),
                        titleColor);
    } else if (h.eligible) {
        log.addLine(trFormat("ui.main.tpl.ordinal_prefix_generation_end_position_not_hereditary", generation,
                             translate(P)),
                    textColor);
    } else {
        std::string line = trFormat("ui.main.tpl.ordinal_prefix_generation_end", generation);
        // The branches whose texts lead into the title end the sentence here.
        const char* period = tr("ui.main.punct.period");
        // The commoner and level 0 tests come before the route tests, so an unranked person on a
        // route such as "guoshi" is reported as unranked and not as trained to a title.
        if (P == kBaiding)
            line += std::string(tr("ui.main.label.always")) + tr("ui.main.label.baiding") + period;
        else if (g.currentPositionLevel() == 0)
            line += tr("ui.main.label.unranked");
        else if (g.route == "nitu" || g.route == "wenxue" || g.route == "yueqi")
            line += trFormat("ui.main.tpl.practice_to", translate(P));
        else if (g.route == "guoshi")
            line += trFormat("ui.main.tpl.trained_to", translate(P));
        else if (g.route == "hougong")
            line += std::string(tr("ui.main.log.appointed")) + translate(P) + period;
        else if (!isOuterRoute(g.route))
            line += std::string(tr("ui.main.log.office_reached")) + translate(P) + period;
        else
            line += trFormat("ui.main.tpl.as_role", translate(P));
        log.addLine(line, textColor);
    }

    // The record is taken while the session and currentName still describe the deceased, so it has
    // to stay ahead of the closing beginNewPerson call.
    lifeRecords.push_back({g.generation, currentName.surname + currentName.givenName, g.currentPositionTitle(),
                           R.age, R.wealth});

    // An ordinary commoner's life goes without obituary. The test, the draw
    // and the lookup use the rules' own word for the commoner.
    const std::string held = g.currentPositionTitle();
    // This title comes from the session alone, whereas P prefers R.toTitle, so the two can differ.
    // An empty title counts as commoner.
    const std::string A = held.empty() ? kBaiding : held;
    // The draw happens only for commoners because && stops early, so other lives use up no number
    // here. About 85 in 100 commoners are ordinary; the rest get the same treatment as titled
    // people.
    const bool ordinary = A == kBaiding && bioRng.uniform() < 0.85;

    // The newest genealogy record is taken as this life's. With an empty genealogy a blank record
    // stands in, and the tests on its texts below then fail without special handling.
    const core::GenealogyRecord last = g.genealogy.empty() ? core::GenealogyRecord{} : g.genealogy.back();
    std::string tagText, tagValue;
    std::uint32_t tagColor = 0;
    // At most one tag is shown. A posthumous conferral wins; a title conferred in life is used
    // only for a woman who has no posthumous one.
    if (!last.conferralPosthumous.empty()) {
        tagText = tr("ui.main.fragment.posthumous_title");
        tagValue = last.conferralPosthumous;
        tagColor = titleColor;
    } else if (g.female && !last.conferralTitle.empty()) {
        tagText = tr("ui.main.fragment.enfeoff_colon");
        tagValue = last.conferralTitle;
        tagColor = highlightColor;
    }

    if (!ordinary) {
        // deathReason decides whether the line appears, and R.deathText only replaces its wording.
        // The replacement is printed as it stands, while the stored reason is translated.
        if (!last.deathReason.empty())
            log.addLine(R.deathText.empty() ? translate(last.deathReason) : R.deathText, kCauseOfDeath);
        // An obituary needs a posthumous title or a tag. On an outer route the posthumous title
        // still opens the obituary, although its own phrase is left out at the end.
        if (!last.posthumousTitle.empty() || !tagText.empty()) {
            const std::string S = toTraditionalName(currentName.surname, 0);
            const std::string G = toTraditionalName(currentName.givenName, 1);
            const std::string Z = toTraditionalName(g.courtesyZi, 1);
            const std::string H = toTraditionalName(g.courtesyHao, 1);
            // N is the ordinary opening: surname and given name, then the courtesy name if there
            // is one. The woman's form puts a fixed fragment between the two names.
            std::string N = g.female ? S + tr("ui.main.fragment.shi_hui") + G : trFormat("ui.main.tpl.name_initial", S, G);
            if (!g.courtesyZi.empty()) N += trFormat("ui.main.tpl.courtesy_comma", Z);
            std::string M;
            if (!g.courtesyHao.empty()) {
                // On this route M is a complete introduction that already holds the surname and
                // given name, so it later replaces N. On other routes M is only an addition that
                // follows N.
                if (g.route == "guoshi") {
                    if (!g.courtesyZi.empty())
                        M = trFormat("ui.main.tpl.dharma_name_colon_lay_surname_hui_courtesy_comma", H, S, G, Z);
                    else
                        M = std::string(tr("ui.main.log.monk_intro")) + H + tr("ui.main.fragment.lay_surname") + S +
                            tr("ui.main.fragment.hui") + G;
                } else {
                    M = trFormat("ui.main.tpl.self_title_comma", H);
                }
            }
            std::string T;
            if (!g.title.empty())
                T = std::string(tr(g.route == "hougong" ? "ui.main.fragment.enfeoff_comma"
                                                        : "ui.main.fragment.appointed_as")) +
                    joinNameParts(translateComposedName(g.title), translate(P));
            const core::PostingPlaces& pp = g.postings;
            std::string O;
            O += postingFragment(tr("ui.main.label.zhixian"), pp.countyname1);
            O += postingFragment(tr("ui.main.label.magistrate"), pp.countyname2);
            O += postingFragment(tr("ui.main.label.zhixian_capital"), pp.countyname3);
            O += postingFragment(tr("ui.main.label.zhizhou"), pp.statename);
            O += postingFragment(tr("ui.main.label.zhifu"), pp.cityname);
            O += postingFragment(tr("ui.main.label.prefect"), pp.cityname2);
            O += postingFragment(tr("ui.main.label.governor"), pp.provincename);
            O += postingFragment(tr("ui.main.label.governor_general"), pp.multiprovincename);
            // Each fragment brought its own leading comma, so the first one is cut off. The cut is
            // measured in bytes from the same translated text that postingFragment used: 3 bytes
            // for a full-width comma in UTF-8, 1 for an ASCII one. Changing the separator in one
            // place only would cut into the first place name.
            if (!O.empty()) O = trFormat("ui.main.tpl.once_held", O.substr(std::string(tr("ui.main.punct.comma")).size()));

            // M stands alone only when it carries the whole introduction; without an H name on
            // this route it is empty and N is used.
            std::string line = (g.route == "guoshi" && !M.empty()) ? M : N + M;
            line += T + O;
            std::vector<ColorSpan> spans;
            if (!tagText.empty()) {
                line += tagText;
                const std::string value = translateComposedName(tagValue);
                // The span holds byte offsets into line, so it must be recorded after tagText is
                // appended and before the value is. If line has 120 bytes and the value 9, the
                // span runs from 120 to 129. Text added later does not move it.
                spans.push_back({line.size(), line.size() + value.size(), tagColor});
                line += value;
            }
            if (!last.posthumousTitle.empty() && !isOuterRoute(g.route))
                line += trFormat("ui.main.tpl.posthumous", translateComposedName(last.posthumousTitle));
            log.addLine(line, kObituary, {}, std::move(spans));
        }
    }

    // Biography.
    if (ordinary) {
        // Ordinary lives share one entry of the biography document, with a built-in text when that
        // entry cannot be found.
        const std::string b = lookupFigureBio("平常人");
        log.addLine(b.empty() ? std::string(tr("ui.main.bio.ordinary_life")) : translate(b), kOrdinaryBiography);
    } else {
        // Figures without a biography are filtered out before the draw, so a chosen name has a
        // text to show and the bound passed to below is at least 1. The lookup uses the
        // untranslated title A as its key.
        std::vector<std::string> names;
        const nlohmann::json& figures = rules.official_figures;
        if (figures.is_object()) {
            auto it = figures.find(A);
            if (it != figures.end() && it->is_array())
                for (const auto& n : *it)
                    if (n.is_string() && !lookupFigureBio(n.get<std::string>()).empty())
                        names.push_back(n.get<std::string>());
        }
        if (!names.empty()) {
            const std::string& name = names[bioRng.below(static_cast<std::uint32_t>(names.size()))];
            log.addLine(trFormat("ui.main.tpl.comparable", translate(name), translate(lookupFigureBio(name))),
                        kBiography);
        } else {
            // With no usable figure for this title, any entry of the document may serve. The draw
            // can still fail, and then the status text is logged.
            const FigureBio f = randomFigureBio();
            if (f.found)
                log.addLine(translate(f.name) + tr("ui.common.punct.colon") + translate(f.bio), kBiography);
            else
                log.addLine(tr("ui.main.status.no_bio"), kOrdinaryBiography);
        }
    }

    // The branch comes last because everything above reads the deceased's data. A barren line ends
    // the run with the genealogy; otherwise the heir takes over.
    if (h.barren) {
        showGenealogy();
        log.addLine(tr("ui.main.result.game_over"), tipColor);
        state = Ending;
    } else {
        beginNewPerson(true);
    }
    return true;
}

}  // namespace ui
