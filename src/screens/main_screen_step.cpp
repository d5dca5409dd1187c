// The yearly step on screen: one year of the session turned into log lines in
// a fixed order, then the hand-over to the pending choices, the ending or the
// next person of the family.
#include <cstdio>
#include <string>

#include "screens/main_screen.h"
#include "screens/route_kinds.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {

namespace {

// These colours share the layout officialColor builds, alpha then blue, green and red from the top
// byte down. kSpecialEvent, 0xff50aaff, is therefore red 255, green 170, blue 80.
constexpr std::uint32_t kSeasonEvent = 0xffb4dc96u;
constexpr std::uint32_t kSpecialEvent = 0xff50aaffu;
constexpr std::uint32_t kStarved = 0xff5a5ae6u;
constexpr std::uint32_t kStarvingDemotion = 0xff5a96e6u;
constexpr std::uint32_t kEstateIncome = 0xffa0dcb4u;
constexpr std::uint32_t kPoor = 0xff78b4e6u;
constexpr std::uint32_t kFortune = 0xff96dc96u;
constexpr std::uint32_t kLifeExtended = 0xffe678e6u;



// Null stands for an outcome without a phrase of its own; writeYear then passes an empty string to
// the income template.
const char* rewardPhraseKey(int outcome) {
    switch (outcome) {
        case 0: return "ui.main.log.reward_high_virtue";
        case 1: return "ui.main.log.reward_talent";
        case 2: return "ui.main.log.reward_merit";
        case 3: return "ui.main.log.salary_cut_corruption";
        default: return nullptr;
    }
}

// A line with one span over `tail`, appended after `head` drawn in `color`.
void addTailSpan(LogPanel& log, const std::string& head, const std::string& tail, std::uint32_t color,
                 std::uint32_t tailColor) {
    std::vector<ColorSpan> spans;
    // Span offsets are bytes in the joined line, so the tail begins where head ends. An empty tail
    // gets no span.
    if (!tail.empty()) spans.push_back({head.size(), head.size() + tail.size(), tailColor});
    log.addLine(head + tail, color, {}, std::move(spans));
}

}  // namespace

// The two outlaw routes share one label here, whereas incomeLabel tells them apart. With no
// session the route is empty and matches neither.
std::string MainScreen::assessmentLabel() const {
    const std::string route = game ? game->route : std::string();
    if (isCommonerRoute(route)) return tr("ui.main.label.peer_review");
    if (route == "lulin" || route == "shuihui") return tr("ui.main.label.jianghu_reputation");
    return tr("ui.main.label.assessment_result");
}

// The fall-through is the salary wording, so a route without a branch of its own reads as a paid
// office.
std::string MainScreen::incomeLabel() const {
    const std::string route = game ? game->route : std::string();
    if (isCommonerRoute(route)) return tr("ui.main.label.business_income");
    if (route == "lulin") return tr("ui.main.label.adventure_income");
    if (route == "shuihui") return tr("ui.main.label.jianghu_gain");
    if (route == "guoshi") return tr("ui.main.label.receive_support");
    return tr("ui.main.log.salary_paid");
}

// The counterpart of incomeLabel for years without pay, testing the routes in the same order. A
// route given a new branch in one needs it in the other, or the two wordings will disagree.
std::string MainScreen::emptyIncomeLabel() const {
    const std::string route = game ? game->route : std::string();
    if (isCommonerRoute(route)) return tr("ui.main.label.no_livelihood");
    if (route == "lulin") return tr("ui.main.label.no_adventure");
    if (route == "shuihui") return tr("ui.main.label.no_jianghu");
    if (route == "guoshi") return tr("ui.main.label.not_entered");
    return tr("ui.main.status.no_salary");
}

// The session reports the event under its Chinese name, which is matched exactly and replaced by a
// full sentence before the lookup. A name not in the table is looked up as it is, so a new event
// still produces a line.
std::string MainScreen::seasonEventSentence(const std::string& name) {
    static const char* const kSentences[][2] = {
        {"踏青赏花", "春日踏青赏花，陶冶情操"},       {"春耕大典", "主持春耕大典，政绩斐然"},
        {"春闱诗会", "春闱诗会大展文采，才名远播"},   {"避暑山庄", "随驾避暑，得皇帝青眼"},
        {"夏至祭祀", "主持夏至祭祀，德望提升"},       {"暴雨成灾", "暴雨冲毁河堤，治水不力遭弹劾"},
        {"端午龙舟", "举办龙舟盛会，百姓赞许"},       {"中秋赏月", "中秋赏月，文采飞扬"},
        {"秋收大典", "主持秋收大典，政绩卓著"},       {"边关战事", "筹备边关军需，功勋卓著"},
        {"冬日围猎", "参与皇家冬猎，建立功勋"},       {"年节庆典", "操办皇室年宴，圣心大悦"},
        {"编纂典籍", "主持修撰通鉴典籍，青史留名"},
    };
    for (const auto& pair : kSentences)
        if (name == pair[0]) return lookupText(pair[1]);
    return lookupText(name);
}

std::string MainScreen::taelText(int amount) {
    const std::string n = std::to_string(amount);
    return n + trFormat("ui.main.label.tael_liang", n);
}

// Writes at most one decimal and drops a needless one: 12.5 stays "12.5", 12.0 becomes "12", and
// 0.04 rounds to "0.0" and ends as "0".
std::string MainScreen::decimalText(double value) {
    // Sized to the number: a huge value is written whole, never cut or overrun.
    const int n = std::snprintf(nullptr, 0, "%.1f", value);
    // A first call with no buffer just measures the length; a negative result signals a formatting
    // error.
    if (n <= 0) return "0";
    // The extra byte is for the terminator snprintf writes, and the resize after the second call
    // takes it off again.
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.1f", value);
    text.resize(static_cast<std::size_t>(n));
    while (text.size() >= 2 && text.back() == '0') text.pop_back();
    // The loop above stops at the decimal point, so zeros before it survive: "100.0" becomes
    // "100." and then "100".
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Advances the session by one year before anything is written, so writeYear sees the session as it
// stands after the step and takes what happened during the year from the result.
void MainScreen::playStep() {
    if (!game || !game->playing) return;
    const core::GameSession::StepResult R = game->advanceStep();
    writeYear(R);
}

// Writes the year top to bottom, and the order of the blocks is the order of the log. Two paths
// leave early: a victory through the special event, and a death for which writeDeath returns
// false. Otherwise the year finishes with the ending or the pending choice.
void MainScreen::writeYear(const core::GameSession::StepResult& R) {
    if (!game) return;
    LogPanel& log = logPanel;

    // New era and the season's event.
    if (R.emperorChanged) addTailSpan(log, tr("ui.main.log.new_emperor_era"), translateComposedName(R.eraName), textColor,
                                       accentColor);
    if (!R.seasonEvent.empty()) log.addLine(seasonEventSentence(R.seasonEvent), kSeasonEvent);

    // Conferral.
    if (R.conferralBanned) log.addLine(tr("ui.main.log.enfeoff_denied_before"), accentColor);
    if (R.conferralOffered)
        log.addLine(trFormat("ui.main.tpl.enfeoff_female_rank_reward_liang_period", translate(R.conferralOfferTitle),
                             std::to_string(R.conferralReward)),
                    titleColor);
    // Echoes the player's answer as a selected option, with the answer alone in the highlight
    // colour. The consequences follow in the lines after it.
    if (R.conferralAccepted || R.conferralDeclined)
        addTailSpan(log, tr("ui.main.log.selected"),
                    tr(R.conferralDeclined ? "ui.main.action.decline" : "ui.main.action.respond_enfeoff"), textColor,
                    goodColor);
    if (R.conferralDeclined) log.addLine(tr("ui.main.action.decline_enfeoff"), mutedColor);
    // An accepted offer can still be refused. The reason line is then shown, preceded by the
    // roll-call line when that was where it failed.
    if (R.conferralAccepted && !R.conferralGranted && !R.conferralReason.empty()) {
        if (R.conferralRollCallDenied)
            log.addLine(trFormat("ui.main.tpl.palace_roll_call_not_approved", translate(R.conferralText)), badColor);
        log.addLine(std::string(tr("ui.main.log.enfeoff_rejected")) + translate(R.conferralReason) +
                        tr("ui.main.tip.enfeoff_cancel_once"),
                    badColor);
    }
    if (R.conferralGranted) {
        const std::string head = tr("ui.main.log.enfeoff_approved");
        const std::string title = translate(R.conferralTitle);
        const std::string mid = tr("ui.main.fragment.reward_silver");
        const std::string reward = std::to_string(R.conferralGrantReward);
        const std::string line = head + title + mid + reward + tr("ui.main.fragment.liang_period");
        std::vector<ColorSpan> spans = {{head.size(), head.size() + title.size(), highlightColor}};
        // The second span starts after three pieces. With 9 bytes of head, 6 of title and 6 of
        // middle text, the title spans 9 to 15 and a reward of "500" spans 21 to 24. Changing the
        // order of the joined pieces means recomputing both.
        const std::size_t at = head.size() + title.size() + mid.size();
        spans.push_back({at, at + reward.size(), highlightColor});
        log.addLine(line, titleColor, {}, std::move(spans));
    }
    // The session writes the posthumous conferral's message here too; in a
    // death year only a message of the year's conferral phase is shown.
    if (!R.conferralMessage.empty() && (!R.died || R.conferralWindow))
        log.addLine(R.conferralMessage, highlightColor);

    // Special event.
    if (!R.specialEvent.empty()) {
        log.addLine(translate(R.specialEvent) + tr("ui.common.punct.full_stop"), kSpecialEvent);
        // When the year also has a positive lifespan event, the gained items are left to that
        // block, which prints the same line; without this test they could be announced twice.
        if (R.itemsGained > 0 && !(R.positiveEvent && !R.lifeEvent.empty()))
            log.addLine(trFormat("ui.main.tpl.reward_tribute_pieces_period", std::to_string(R.itemsGained)), titleColor);
        if (R.itemsLost > 0)
            log.addLine(trFormat("ui.main.tpl.bandit_looted_items_exclaim", std::to_string(R.itemsLost)), badColor);
    }
    // This victory ends the year on the spot: no household, income or status lines are written and
    // no choice is offered. Other victories wait until the end of the method, after the full year
    // is told.
    if (R.victory && R.victoryBySpecialEvent) {
        showEnding(R);
        state = Ending;
        return;
    }

    // Household.
    if (R.starved) {
        // Starvation replaces the cost line, and the same flag later leaves out assessment, income
        // and the status panel. Starving is the milder case and adds its line ahead of the cost.
        log.addLine(tr("ui.main.log.freeze_starve"), kStarved);
    } else {
        if (R.starving) log.addLine(tr("ui.main.log.downgrade_3y"), kStarvingDemotion);
        log.addLine(std::string(tr(R.mourning ? "ui.main.label.three_year_cost" : "ui.main.label.one_year_cost")) +
                        taelText(R.consumptionPaid),
                    titleColor);
    }

    // Bribery.
    if (!R.bribeKind.empty()) {
        // The order of the tests matters. Bribes of kind "high" are settled first, by item or by
        // silver. For other kinds an item is tested before the amount, so that an item bribe with
        // no silver isn't reported as being too poor.
        std::string line;
        if (R.bribeKind == "high" && R.bribeWithItem)
            line = std::string(tr("ui.main.log.bribe_item_high")) + itemNameText(R.bribeItemName) + tr("ui.main.punct.period");
        else if (R.bribeKind == "high")
            line = trFormat("ui.main.tpl.bribe_high_position_liang_equivalent", std::to_string(R.bribeAmount),
                            decimalText(R.bribePercent));
        else if (R.bribeWithItem)
            line = trFormat("ui.main.tpl.curry_favor_item_bribe_for", itemNameText(R.bribeItemName));
        else if (R.bribeAmount < 1)
            line = tr("ui.main.log.bribe_fail_poor");
        else
            line = trFormat("ui.main.tpl.curry_favor_cost_wealth_share_bribe_percent", std::to_string(R.bribeAmount),
                            decimalText(R.bribePercent));
        log.addLine(line, titleColor);
    }

    // Assessment and income.
    if (!R.starved) {
        log.addLine(assessmentLabel() + tr("ui.main.punct.colon") + lookupText(core::statName(R.diceOutcome)), goodColor);
        std::string income;
        // Mourning is tested first, so such a year shows the no-income wording even if the result
        // carries a salary.
        if (R.mourning) {
            income = trFormat("ui.main.tpl.dingyou", emptyIncomeLabel());
        } else if (R.clearPeace) {
            income = trFormat("ui.main.tpl.peaceful_comma_liang_period", incomeLabel(), std::to_string(R.salary));
        } else if (R.fromPos != 0 || R.salary > 0) {
            // A year that starts at the foot of the ladder may still pay (an
            // outlaw's spoils): the line says what was paid.
            const char* phrase = rewardPhraseKey(R.diceOutcome);
            // Shows the sum paid beside the base salary, followed by the phrase for the assessment
            // outcome. A start at position 0 with a salary of 30 arrives here; the same start with
            // 0 goes to the branch below.
            income = trFormat("ui.main.tpl.liang_basic_liang_dash", incomeLabel(), std::to_string(R.salary), std::to_string(R.baseSalary),
                              phrase ? std::string(tr(phrase)) : std::string());
        } else {
            income = std::string(tr("ui.main.label.baiding")) + emptyIncomeLabel();
        }
        log.addLine(income, titleColor);
        // Estate income is separate from the post, so it is listed in mourning and in years
        // without pay as well.
        if (R.propertyIncome > 0)
            log.addLine(trFormat("ui.main.tpl.fixed_estate_income_liang_period", std::to_string(R.propertyIncome)),
                        kEstateIncome);
    }

    // Honour title.
    if (R.titleCancelled) log.addLine(tr("ui.main.status.title_cancelled"), tipColor);
    if (R.titleGranted) {
        log.addLine(std::string(tr("ui.main.log.title_obtained")) + translateComposedName(R.title), tipColor);
        // A cost below 1 means no banquet was paid for, and the line says so instead of showing a
        // zero.
        if (R.banquetCost < 1)
            log.addLine(tr("ui.main.log.banquet_poor"), kPoor);
        else
            log.addLine(std::string(tr("ui.main.log.banquet_cost")) + taelText(R.banquetCost),
                        titleColor);
    }

    // Comes after the title and income lines, so the panel sums up the year just described. The
    // lines below it tell of purchases, lifespan events and ceremonies.
    if (!R.starved) statusPanel(R);

    // Purchase.
    if (R.purchaseMade) {
        // A purchase without an occasion of its own is put down to the birthday.
        const std::string occasion =
            R.purchaseText.empty() ? std::string(tr("ui.main.label.birthday")) : translate(R.purchaseText);
        log.addLine(trFormat("ui.main.tpl.happen_cost_comma_bought_with", std::to_string(R.age), occasion, std::to_string(R.purchaseValue)),
                    kFortune);
        // The item line is built from the inside out: the rarity template wraps the bare name,
        // then value, origin and the inheritable or self-use mark are added behind. Rarity and
        // origin are left out when empty.
        std::string item = itemNameText(R.purchaseName);
        if (!R.purchaseRarity.empty()) item = trFormat("ui.main.tpl.item_rarity", item, translate(R.purchaseRarity));
        item += trFormat("ui.main.tpl.value_suffix_two", std::to_string(R.purchaseValue));
        if (!R.purchaseOrigin.empty()) item += trFormat("ui.main.tpl.origin_suffix", translate(R.purchaseOrigin));
        item += tr(R.purchaseInheritable ? "ui.main.label.inheritable" : "ui.main.label.self_use");
        log.addLine(item, textColor);
        log.addLine(tr(R.purchaseInheritable ? "ui.main.toast.item_family" : "ui.main.toast.item_personal"),
                    titleColor);
    }

    // Lifespan event.
    if (!R.lifeEvent.empty()) {
        // One branch tells the event, and the first that applies wins: saved by a weapon, a rival,
        // a gain, a loss with no treatment on offer, a loss that can be treated, and last a loss
        // whose treatment is not open to the player.
        const std::string N = translate(R.lifeEvent);
        if (R.weaponSaved) {
            log.addLine(tr("ui.main.event.strong_enemy_weapon"), kFortune);
        } else if (R.rivalEvent) {
            // Any value not listed, an empty one included, falls through to the plain loss of
            // years.
            if (R.rivalSave == "charm")
                log.addLine(tr("ui.main.event.enemy_avenged_reputation"), kFortune);
            else if (R.rivalSave == "armor")
                log.addLine(tr("ui.main.event.enemy_avenged_armor"), kFortune);
            else if (R.rivalSave == "halve")
                log.addLine(trFormat("ui.main.tpl.enemy_avenged_persuade_age_exclaim", std::to_string(R.lifeLost)), kFortune);
            else if (R.rivalSave == "weapon")
                log.addLine(tr("ui.main.event.enemy_fought_off"), kFortune);
            else
                log.addLine(trFormat("ui.main.tpl.enemy_avenged_lifespan_age_exclaim", std::to_string(R.lifeLost)), badColor);
        } else if (R.positiveEvent) {
            if (R.eventCostPaid) {
                log.addLine(trFormat("ui.main.tpl.cost_comma_liang_extend_age", N, std::to_string(R.eventCost), std::to_string(R.eventGain)),
                            kLifeExtended);
            } else if (R.eventCostUnpaid) {
                log.addLine(trFormat("ui.main.tpl.poor_no_tonic_age", N, std::to_string(R.eventGain)), kPoor);
                // With the cost unpaid, the promised gain has already been named, so this line
                // gives the change that really took effect. An event with no gain gets the failure
                // line instead.
                if (R.eventGain != 0)
                    log.addLine(trFormat("ui.main.tpl.tonic_short_half_age_period", std::to_string(R.lifespanDelta)), kPoor);
                else
                    log.addLine(tr("ui.main.fragment.tonic_fail"), kPoor);
            } else {
                log.addLine(trFormat("ui.main.tpl.extend_life_age", N, std::to_string(R.eventGain)), kLifeExtended);
            }
            if (R.itemsGained > 0)
                log.addLine(trFormat("ui.main.tpl.reward_tribute_pieces_period", std::to_string(R.itemsGained)), titleColor);
        } else if (R.treatmentOffer < 1) {
            // An offer below 1 means there is no treatment to buy, so the loss is simply reported.
            log.addLine(trFormat("ui.main.tpl.reduce_life_age", N, std::to_string(R.lifeLost)), badColor);
        } else if (game->pendingTreatment.valid) {
            log.addLine(trFormat("ui.main.tpl.had_reduction_age_risk_cost2_liang_try_treat2", N, std::to_string(R.lifeLost),
                                 std::to_string(R.treatmentOffer)),
                        kPoor);
            // Whether the offer stands is read from the session, not the step result. The illness
            // and the years lost are kept on the screen beyond this call, and the death block
            // below clears them again.
            pendingIllness = R.lifeEvent;
            pendingReduction = R.lifeLost;
        } else {
            log.addLine(trFormat("ui.main.tpl.poor_no_treat_age", N, std::to_string(R.lifeLost)), badColor);
        }
    }

    // Coming-of-age ceremony.
    const std::string ceremony = tr(game->female ? "ui.main.label.ji_ceremony" : "ui.main.label.capping_ceremony");
    // A fee of zero means no ceremony line at all. Pawned items are listed first because their
    // sale was to cover the fee, whether the ceremony then took place or was postponed.
    if (R.courtesyFee > 0) {
        if (R.courtesyAuctionCount > 0)
            log.addLine(trFormat("ui.main.tpl.pawn_for_deficit_pawn_total_liang_period", std::to_string(R.courtesyAuctionCount),
                                 std::to_string(R.courtesyAuctionTotal)),
                        badColor);
        if (R.courtesyPostponed) {
            log.addLine(trFormat("ui.main.tpl.poor_as_postponed", ceremony), titleColor);
        } else {
            log.addLine(trFormat("ui.main.tpl.expense_liang_open2_social_expense", ceremony, std::to_string(R.courtesyFeePaid),
                                 ceremony),
                        titleColor);
            // Follows the expense line, which shows the amount really paid, when that fell short
            // of the fee.
            if (R.courtesyFeeShort) log.addLine(ceremony + tr("ui.main.log.funeral_simple"), accentColor);
        }
    }

    // Courtesy name and art name.
    if (R.courtesyGiven || (!game->pendingCourtesyNames.empty() && !R.died)) {
        // Surname and given name are converted apart because each uses its own table, selected by
        // 0 and 1, as in the status line.
        const std::string S = toTraditionalName(currentName.surname, 0);
        const std::string G = toTraditionalName(currentName.givenName, 1);
        std::vector<FilledRange> where;
        const std::string line = fillNumberedTracked(
            translate("ui.main.tpl.surname_name_choose_courtesy_char"),
            {S, G, tr(game->female ? "ui.main.label.female_15_ceremony" : "ui.main.label.male_20_ceremony")}, where);
        std::vector<ColorSpan> spans;
        // The template is translated and may place its arguments in any order, so the colours
        // follow the reported ranges. Arguments 0 and 1 are surname and given name; argument 2,
        // the ceremony, stays in the text colour.
        for (const FilledRange& f : where)
            if (f.arg <= 1 && f.end > f.start) spans.push_back({f.start, f.end, tipColor});
        log.addLine(line, textColor, {}, std::move(spans));
        // When candidates are still waiting for the player, the prompt stands alone and no chosen
        // name is printed.
        if (R.courtesyGiven)
            log.addLine(tr("ui.main.tip.courtesy_given") + toTraditionalName(R.courtesyZi, 1), goodColor);
    }
    if (R.haoGiven) log.addLine(tr("ui.main.tip.self_title") + toTraditionalName(R.courtesyHao, 1), goodColor);

    if (R.conferralRevoked)
        log.addLine(trFormat("ui.main.tpl.rank_drop_title_revoked", translate(R.conferralRevokedTitle)), badColor);

    if (R.died) {
        // The choices of a person who has died are not offered.
        game->pendingTreatment = {};
        // The session's lists and the screen's own illness fields are both reset, since either
        // would otherwise carry over to whoever is played next. This has to come before
        // writeDeath, after which the method may return.
        game->pendingCourtesyNames.clear();
        game->pendingHaoOptions.clear();
        pendingIllness.clear();
        pendingReduction = 0;
        // A false result stops the year here, with neither the victory check nor the pending
        // choice run. On true, both still apply.
        if (!writeDeath(R)) return;
    }

    if (R.victory) {
        // Same hand-over as for the special-event victory above: the ending is prepared from this
        // year's result before the state switches.
        showEnding(R);
        state = Ending;
    } else {
        // Reached in a year without victory, once all its lines are in the log, so a choice
        // appears below the events that led to it.
        showPendingChoice();
    }
}

}  // namespace ui
