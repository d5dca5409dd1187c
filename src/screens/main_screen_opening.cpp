// The opening pages of a life: the start menu, the two asks of a new family,
// the birth page, the name category, the naming page, the first-birthday grab
// and the route start; the quick start of the screenshot modes; and the
// binding of the family run to the screen.
#include <algorithm>
#include <set>

#include "data/game_rules.h"
#include "rules/name_rules.h"
#include "rules/start_route_rules.h"
#include "screens/main_screen.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {

namespace {

// A name category: its label key and the name rules' word for it. The
// generator knows only the Chinese words, whatever the language shown.
struct NameCategory {
    const char* key;
    const char* word;
};

// The position in this table carries meaning: a tapped cell's index plus one becomes the category
// number, and the word at that index goes to the name generator. The fourth cell gives index 3, so
// number "4" and the word "仁德". Both tables need exactly 13 rows, because the category page counts
// to 13 and clamps to 12 without asking for a size.
constexpr NameCategory kMaleCategories[13] = {
    {"ui.main.label.rigid", "刚强"},          {"ui.main.label.upright", "正直"},
    {"ui.main.label.wisdom", "智慧"},         {"ui.main.label.virtue_benevolence", "仁德"},
    {"ui.main.label.valiant", "勇武"},        {"ui.main.label.elegant", "秀雅"},
    {"ui.main.label.versatile", "多才"},      {"ui.main.label.peaceful", "安宁"},
    {"ui.main.label.natural", "自然"},        {"ui.main.label.birthplace", "出生地"},
    {"ui.main.label.milk_name", "乳名"},      {"ui.main.label.time", "时间"},
    {"ui.main.label.misc_char", "其他"},
};
constexpr NameCategory kFemaleCategories[13] = {
    {"ui.main.label.gentle", "温柔"},         {"ui.main.label.beautiful", "美丽"},
    {"ui.main.label.virtuous", "贤淑"},       {"ui.main.label.clever", "聪慧"},
    {"ui.main.label.refined", "文雅"},        {"ui.main.label.elegant", "秀雅"},
    {"ui.main.label.versatile", "多才"},      {"ui.main.label.peaceful", "安宁"},
    {"ui.main.label.natural", "自然"},        {"ui.main.label.birthplace", "出生地"},
    {"ui.main.label.milk_name", "乳名"},      {"ui.main.label.time", "时间"},
    {"ui.main.label.misc_char", "其他"},
};

// Returns a bare pointer with no length, which works because both tables have the same 13 rows.
const NameCategory* categoriesFor(bool female) { return female ? kFemaleCategories : kMaleCategories; }

// The first-birthday grab: object, route category, omen.
struct GrabRow {
    // The object and omen are text keys that go through tr; the category is passed on untranslated
    // as the grab category of the route profile.
    const char* object;
    const char* category;
    const char* omen;
};
// Rows are picked through the numbers 0 to 6 in zhuazhouOrder. The shuffle moves those numbers and
// not the rows, so an object keeps its own category and omen. A new row also needs its number in
// the list that showZhuazhou starts from, and a longer shuffle loop.
constexpr GrabRow kGrabRows[7] = {
    {"ui.main.item.stationery", "wenhua", "ui.main.omen.civil"},
    {"ui.main.item.sword_book", "wuguan", "ui.main.omen.military"},
    {"ui.main.item.abacus", "caiwu", "ui.main.omen.finance"},
    {"ui.main.item.ruyi", "xianliang", "ui.main.omen.grand_tutor"},
    {"ui.main.item.beads", "daofa", "ui.main.omen.advisor"},
    {"ui.main.item.cosmetics", "meili", "ui.main.omen.harem"},
    {"ui.main.item.toy", "xiajiu", "ui.main.omen.commoner"},
};

LogLineStyle grabHeadingStyle() {
    LogLineStyle s;
    s.fontSize = 43;
    s.spaceBefore = 7;
    s.spaceAfter = 7;
    s.lineHeight = 51;
    s.alignCenter = true;
    return s;
}

LogLineStyle grabIntroStyle() {
    LogLineStyle s;
    s.alignCenter = true;
    return s;
}

int drawStartAge(core::CountedRng& rng, bool female) {
    // The low two bits of the draw give 0 to 3, so a girl starts at 11 to 14 and a boy at 12 to
    // 15. A draw of 6 gives 2: age 13 for a girl, 14 for a boy.
    return 11 + static_cast<int>(rng.below(0) & 3u) + (female ? 0 : 1);
}

// The display name of a route: route_colors' "name", else the id.
std::string routeDisplayName(const core::GameRules& rules, const std::string& route) {
    // The table is loaded data, so each level is checked for its type before use. A missing route,
    // a row that is no object or a name that is no string all end in the plain id.
    const nlohmann::json& colors = rules.route_colors;
    if (colors.is_object()) {
        auto it = colors.find(route);
        if (it != colors.end() && it->is_object()) {
            auto name = it->find("name");
            if (name != it->end() && name->is_string()) return name->get<std::string>();
        }
    }
    return route;
}

}  // namespace

void MainScreen::attachSession(core::GameSession& session) {
    // Only the address is kept, so the session has to live as long as this screen uses it. The two
    // callbacks below capture the screen in turn, so the screen must still exist whenever the
    // session calls them.
    game = &session;
    session.manualChoices = true;
    session.miniGameCallback = [this](const core::GameSession::MiniGameRequest& r) { return onMiniGameRequest(r); };
    session.conferralCallback = [this](int tier, const std::string& title, int reward) {
        return onEnfeoffResponse(tier, title, reward);
    };
    // The run functions read the member pointer when called, not the session passed in here, so
    // attaching another session redirects them all. They don't test it for null: once bound, the
    // pointer must stay set.
    run.view = [this] {
        SessionView v;
        v.playing = game->playing;
        v.step = game->step;
        v.generation = game->generation;
        v.careerPoints = game->careerHistory.size();
        v.genealogyRecords = game->genealogy.size();
        // A route set here changes the ending: the button then leads back to the route simulation
        // instead of sharing or restarting.
        v.routeOverride = game->lockedRoute;
        return v;
    };
    run.stopPlaying = [this] { game->playing = false; };
    run.careerChart = [this](int w, int h) { return game->careerChart(w, h); };
    run.beginNewPerson = [this](bool isHeir) { beginNewPerson(isHeir); };
    run.showStartMenu = [this] { showStartMenu(); };
    run.askExpansion = [this] { askExpansion(); };
    run.playStep = [this] { playStep(); };
    // The run hands over bare coordinates, so they are wrapped in a Tap event with its last two
    // values zero.
    run.onLogTap = [this](int x, int y) { onLogTap({input::Tap, x, y, 0, 0}); };
    run.onCommunityTap = [this](int x, int y) { copyCommunityLink(x, y); };
    run.copyShareText = [this] { copyShareText(); };
}

// Takes what the next person inherits from the session before startRoute moves that session on,
// then opens the menu. For an heir the family's records, expansion answer and route lock stay; a
// new family drops them.
void MainScreen::beginNewPerson(bool isHeir) {
    shareText.clear();
    shareCopied = false;
    pendingPerson = PendingPerson{};
    pendingPerson.isHeir = isHeir;
    // True when the parent, whom the session still holds, is a woman. The birth page then
    // generates a surname instead of handing on the current one.
    pendingPerson.motherLine = isHeir && game && game->female;
    if (isHeir && game) {
        // showInheritance later compares these copies with what the session holds after the start,
        // so they have to be taken here.
        pendingPerson.inheritedWealth = game->wealth;
        pendingPerson.inheritableItemCount = static_cast<int>(game->items.inheritable.size());
        pendingPerson.hereditarySuccess = game->hereditary.success;
    }
    heirStarted = isHeir;
    if (!isHeir) {
        lifeRecords.clear();
        expansionEnabled = false;
        lockedRoute.clear();
        buildRouteSimulation();
        // Every point counts as shown at once, so the chart appears whole instead of growing point
        // by point. The count must follow the rebuild, which may change the number of points.
        simVisibleCount = static_cast<int>(simPoints.size());
    }
    showStartMenu();
}

void MainScreen::showStartMenu() {
    pendingPerson.openingActive = true;
    state = Opening;
    const bool heir = pendingPerson.isHeir;
    // An heir's menu is added below the log of the life just ended; it is cleared later, on the
    // birth page.
    if (!heir) logPanel.clear();
    logPanel.addLine(tr("ui.literary.tip.choose"), tipColor);
    std::vector<std::string> options;
    // Index 0 means going on in each of the three menus. Index 1 means a new family for an heir
    // but the lab for a first start, and the callback tells them apart by its captured copy of
    // heir.
    if (heir) {
        options = {tr("ui.main.action.continue_game"), tr("ui.main.action.new_game")};
    } else if (startedOnce) {
        options = {tr("ui.main.action.start_now")};
    } else {
        options = {tr("ui.main.action.start_now"), tr("ui.lab.title")};
    }
    // The size is read before the move, since a moved-from vector can't be relied on to keep its
    // elements.
    const int columns = static_cast<int>(options.size());
    optionGrid.show(std::move(options), columns, 1, [this, heir](int index) {
        if (index == 0) {
            startedOnce = true;
            if (heir)
                showBirthPage();
            else
                askExpansion();
        } else if (heir) {
            startedOnce = true;
            // This call resets the person and puts up the new family's start menu. askExpansion
            // has to come after it, so that its question replaces that menu; the other way round
            // the player would be asked to start twice.
            beginNewPerson(false);
            askExpansion();
        } else {
            onTitleLabAction();
        }
    });
}

void MainScreen::askExpansion() {
    logPanel.addLine(tr("ui.main.tip.expansion_intro"), textColor);
    logPanel.addLine(tr("ui.main.ask.enable_expansion"), tipColor);
    optionGrid.show({tr("ui.main.label.no"), tr("ui.main.label.yes")}, 2, 0, [this](int index) {
        // "No" is the first option, so index 1 is yes and any other index counts as no.
        expansionEnabled = index == 1;
        askMinigames();
    });
}

void MainScreen::askMinigames() {
    logPanel.addLine(tr("ui.main.tip.minigame_intro"), textColor);
    logPanel.addLine(tr("ui.main.ask.enable_minigames"), tipColor);
    optionGrid.show({tr("ui.main.label.no"), tr("ui.main.label.yes")}, 2, 0, [this](int index) {
        // The answer stays with the screen for now; startRoute copies it into the session once the
        // start has succeeded.
        minigamesEnabled = index == 1;
        showBirthPage();
    });
}

// Settles gender, surname, age and birth rank, in that order, because later values depend on
// earlier ones. The draws share nameRng, so adding or moving one changes what the same random
// sequence produces.
void MainScreen::showBirthPage() {
    logPanel.clear();
    PendingPerson& p = pendingPerson;
    if (p.isHeir && game)
        p.female = game->heirFemale;
    else
        p.female = nameRng.uniform() < 0.5;
    // A locked route can force the gender: 1 makes a girl, 0 a boy, and any other value keeps the
    // one already set. It overrides an heir's gender too.
    if (!lockedRoute.empty()) {
        const int rule = core::routeGenderRule(lockedRoute);
        if (rule == 1) p.female = true;
        if (rule == 0) p.female = false;
    }
    // An heir through the father keeps the family surname. An heir through the mother gets a
    // generated one, with the current surname as input, and a new family starts from an empty one.
    if (p.isHeir && !p.motherLine)
        p.surname = currentName.surname;
    else
        p.surname = core::surnameGenerate(rules, p.isHeir ? currentName.surname : std::string(), nameRng);
    // The gender must be final here, since the age range differs by a year between girls and boys.
    p.startAge = drawStartAge(nameRng, p.female);
    p.birthRank = game ? game->heirBirthRankCached() : 0;

    // The rank word of the rules ("长", "次", ...) and son or daughter, in the
    // language shown.
    std::string rank = tr("ui.main.label.chief");
    const nlohmann::json& ranks = rules.hereditary_rank_text;
    // The empty test also protects the clamp, whose upper bound would otherwise be -1, below its
    // lower bound. If the table can't be used, the default rank word stays.
    if (ranks.is_array() && !ranks.empty()) {
        // A rank outside the table takes the nearest end: with four words, rank 9 reads index 3
        // and rank -1 reads index 0.
        const auto i = static_cast<std::size_t>(std::clamp(p.birthRank, 0, static_cast<int>(ranks.size()) - 1));
        if (ranks[i].is_string()) rank = lookupText(ranks[i].get<std::string>());
    }
    p.rankLabel = rank + tr(p.female ? "ui.main.label.daughter" : "ui.main.label.child");

    // An heir continues the session's line; a new family starts over at the
    // first generation, though the session still holds the ended family.
    const int generation = p.isHeir && game ? game->generation + 1 : 1;
    // With the session at generation 2, an heir is announced as generation 3 and a new family as
    // generation 1.
    logPanel.addLine(trFormat("ui.main.tpl.ordinal_prefix_generation_start", std::to_string(generation)), tipColor);
    logPanel.addLine(trFormat("ui.main.tpl.surname_colon_gender_colon", toTraditionalName(p.surname, 0),
                              tr(p.female ? "ui.main.label.female" : "ui.main.label.male"), p.rankLabel),
                     textColor);
    showNameCategoryPage();
}

void MainScreen::showNameCategoryPage() {
    logPanel.addLine(tr("ui.main.tip.choose_name_category"), tipColor);
    const NameCategory* cats = categoriesFor(pendingPerson.female);
    std::vector<std::string> labels;
    for (int i = 0; i < 13; ++i) labels.push_back(tr(cats[i].key));
    optionGrid.show(std::move(labels), 3, 0, [this](int index) {
        const int i = std::clamp(index, 0, 12);
        // The number counts from 1 and travels as text, in the form the route profile takes it.
        pendingPerson.categoryNumber = std::to_string(i + 1);
        // The rules' own word, so that names come in every language.
        pendingPerson.categoryLabel = categoriesFor(pendingPerson.female)[i].word;
        showNamingPage();
    });
}

// Collects up to six different given names that no one in the genealogy bears. Only given names
// are compared, so a different surname doesn't free a name for reuse.
void MainScreen::showNamingPage() {
    PendingPerson& p = pendingPerson;
    std::set<std::string> used;
    if (game)
        for (const core::GenealogyRecord& r : game->genealogy) used.insert(r.name.givenName);
    p.nameCandidates.clear();
    // The cap ends the search when the category has too few fresh names. If just two are left, the
    // loop runs through all 4000 attempts and offers those two; without the cap it would never
    // end. An empty result stops it at once.
    for (int attempt = 0; attempt < 4000 && p.nameCandidates.size() < 6; ++attempt) {
        std::string n = core::givenNameGenerate(rules, p.female, p.birthRank, p.categoryLabel, nameRng);
        if (n.empty()) break;
        if (used.count(n) ||
            std::find(p.nameCandidates.begin(), p.nameCandidates.end(), n) != p.nameCandidates.end())
            continue;
        p.nameCandidates.push_back(std::move(n));
    }
    // With no candidate the grid would have nothing to tap and the opening would be stuck, so one
    // name from the general generator takes the place of the category's names.
    if (p.nameCandidates.empty()) {
        toasts.push("ui.main.error.name_gen_fail", 1200);
        p.nameCandidates.push_back(core::personNameGenerate(rules, p.female, nameRng).givenName);
    }
    logPanel.addLine(tr("ui.main.tip.choose_name"), tipColor);
    std::vector<std::string> shown;
    // Only the labels are converted for display. The candidates keep their own form, and because
    // both lists share one order, the tapped index fits either.
    for (const std::string& n : p.nameCandidates) shown.push_back(toTraditionalName(n, 1));
    optionGrid.show(std::move(shown), 3, 0, [this](int index) { onNameChosen(index); });
}

void MainScreen::onNameChosen(int index) {
    PendingPerson& p = pendingPerson;
    // An empty list would give the clamp below an upper bound of -1.
    if (p.nameCandidates.empty()) return;
    const auto i = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(p.nameCandidates.size()) - 1));
    p.givenName = p.nameCandidates[i];
    logPanel.addLine(tr("ui.main.tip.name_given") + toTraditionalName(p.givenName, 1), goodColor);
    // There are three ways on: an heir skips the grab, an ancient surname goes straight to the
    // route "kehan", and everyone else picks an object first.
    if (p.isHeir) {
        startRoute({}, {});
    } else if (core::surnameIsAncient(rules, p.surname, nameRng)) {
        // A route named here comes before a locked route, because startRoute looks at the lock
        // only when no id is given.
        startRoute({}, "kehan");
    } else {
        showZhuazhou();
    }
}

// Makes the choices of the opening pages without showing them: the first name category, one
// generated name and no grab. It ends in the same startRoute as the pages, so the session and the
// screen state are set up alike.
void MainScreen::quickStartDefaults(bool isHeir) {
    PendingPerson& p = pendingPerson;
    // p refers to the member itself, so this resets pendingPerson in place and the lines below
    // fill it.
    p = PendingPerson{};
    p.isHeir = isHeir;
    p.motherLine = isHeir && game && game->female;
    if (isHeir && game) {
        p.inheritedWealth = game->wealth;
        p.inheritableItemCount = static_cast<int>(game->items.inheritable.size());
        p.hereditarySuccess = game->hereditary.success;
        p.female = game->heirFemale;
    } else {
        p.female = nameRng.uniform() < 0.5;
    }
    if (!isHeir || p.motherLine)
        p.surname = core::surnameGenerate(rules, std::string(), nameRng);
    else
        p.surname = currentName.surname;
    p.startAge = drawStartAge(nameRng, p.female);
    p.birthRank = game ? game->heirBirthRankCached() : 0;
    p.categoryNumber = "1";
    p.categoryLabel = categoriesFor(p.female)[0].word;
    p.givenName = core::givenNameGenerate(rules, p.female, p.birthRank, p.categoryLabel, nameRng);
    // The first category may yield no name, so the general generator supplies one.
    if (p.givenName.empty()) p.givenName = core::personNameGenerate(rules, p.female, nameRng).givenName;
    startRoute({}, {});
}

void MainScreen::showZhuazhou() {
    logPanel.addLine(tr("ui.main.label.zhuazhou_ceremony"), titleColor, grabHeadingStyle());
    logPanel.addLine(tr("ui.main.rule.zhuazhou_intro"), tipColor, grabIntroStyle());
    // Starts from the plain order each time, so a shuffle doesn't build on the one before.
    zhuazhouOrder = {0, 1, 2, 3, 4, 5, 6};
    // A Fisher-Yates shuffle from the back: each step swaps position i with one from 0 to i, and
    // the remainder keeps the raw draw in that range. At i = 6 a draw of 9 gives 9 % 7 = 2, so the
    // order becomes 0, 1, 6, 3, 4, 5, 2.
    for (int i = 6; i >= 1; --i) {
        const std::uint32_t r = nameRng.below(0);
        std::swap(zhuazhouOrder[static_cast<std::size_t>(i)], zhuazhouOrder[r % static_cast<std::uint32_t>(i + 1)]);
    }
    std::vector<std::string> labels;
    for (int row : zhuazhouOrder) labels.push_back(tr(kGrabRows[row].object));
    optionGrid.show(std::move(labels), 3, 2, [this](int index) { onChildGrabbed(index); });
}

void MainScreen::onChildGrabbed(int index) {
    if (zhuazhouOrder.empty()) return;
    const int i = std::clamp(index, 0, static_cast<int>(zhuazhouOrder.size()) - 1);
    // The index is a place on the grid, so it goes through the shuffled order to reach the row.
    // With the order 0, 1, 6, 3, 4, 5, 2, a tap on index 2 finds row 6, the toy.
    const GrabRow& row = kGrabRows[zhuazhouOrder[static_cast<std::size_t>(i)]];
    logPanel.addLine(std::string(tr("ui.main.log.child_grabbed")) + tr(row.object), textColor);
    logPanel.addLine(std::string(tr("ui.main.label.hexagram")) + tr(row.omen), textColor);
    // Only a category is passed, not a route. It counts just when the route has to be chosen by
    // the rules; a locked route wins over it.
    startRoute(row.category, {});
}

// Both the opening pages and the quick start end here. The name, gender and playing state of the
// screen change only after the session has accepted the start, so a failure leaves the previous
// person's values in place.
void MainScreen::startRoute(const std::string& category, const std::string& routeId) {
    const PendingPerson& p = pendingPerson;
    // Every failure ends the opening the same way. The grid has to be closed too, or its options
    // would stay up over the title.
    auto fail = [this](const char* key) {
        toasts.push(key, 1200);
        pendingPerson.openingActive = false;
        optionGrid.close();
        state = Title;
    };
    if (!game) {
        fail("ui.main.error.start_fail");
        return;
    }
    core::StartRouteInput profile;
    profile.female = p.female;
    profile.age = p.startAge;
    profile.nameCategory = p.categoryNumber;
    profile.grabCategory = category;
    profile.expansion = expansionEnabled;
    profile.nextGeneration = p.isHeir;
    // The session still describes the previous life at this point. Its route, position and last
    // event must be read before the start calls below replace them.
    profile.previousRoute = game->route;
    profile.previousPos = game->pos;
    profile.hereditarySuccess = game->hereditary.success;
    // The event is matched by its exact Chinese text, so it must not be compared with a translated
    // one.
    profile.boreImperialHeir = p.isHeir && game->route == "hougong" && game->lastEvent == "生育皇嗣";

    // The route is settled in this order: the id passed in, the locked route, the parent's route
    // if an heir's hereditary claim succeeded, and last a choice by the rules. An heir of a
    // "guoshi" parent with a successful claim and no lock starts on "guoshi" without a draw.
    std::string route = routeId.empty() ? lockedRoute : routeId;
    if (route.empty()) {
        if (p.isHeir && game->hereditary.success)
            route = game->route;
        else
            route = core::chooseStartRoute(rules, profile, nameRng);
    }
    // The rules can also come back without a route, so the result is tested again.
    if (route.empty()) {
        fail("ui.main.error.start_no_route");
        return;
    }
    const bool ok = p.isHeir ? game->startNextGeneration(route, p.female, p.givenName, p.startAge)
                             : game->startRoute(route, p.female, p.givenName, p.startAge);
    if (!ok) {
        fail(p.isHeir ? "ui.main.label.heredity_fail" : "ui.main.error.start_fail");
        return;
    }
    // The lock goes into the session after the start, and from there it reaches the ending button
    // through the session view. The notice appears only for the first generation, not again for
    // each heir.
    if (!lockedRoute.empty()) {
        game->lockedRoute = lockedRoute;
        if (!p.isHeir) {
            logPanel.addLine(trFormat("ui.main.tpl.route_sim_in_total_grid_close",
                                      lookupText(routeDisplayName(rules, lockedRoute)),
                                      std::to_string(game->routeLength(game->route))),
                             tipColor);
            logPanel.addLine(tr("ui.main.tip.route_locked"), tipColor);
        }
    }
    // Set only now, because the birth page reads an heir's surname from currentName, which must be
    // the parent's until the start succeeds.
    currentName = {p.surname, p.givenName};
    currentFemale = p.female;
    game->familyName = p.surname;
    heirStarted = false;
    pendingPerson.openingActive = false;
    // While the grid is visible, the log shares its space with it and the action button stays
    // unlit, so it has to close before play begins.
    optionGrid.close();
    state = Playing;
    alwaysAccept = false;
    alwaysPlay = false;
    game->miniGameEnabled = minigamesEnabled;
    showInheritance();
}

// A refused index leaves the question unsettled and is only logged. After an accepted one the next
// pending choice follows; this relies on the session no longer holding the courtesy names, or the
// same question would return.
void MainScreen::onCourtesyNameChosen(int index) {
    if (!game || !game->chooseCourtesyName(index)) {
        logPanel.addLine(tr("ui.main.error.invalid_choice"), highlightColor);
        return;
    }
    logPanel.addLine(tr("ui.main.tip.courtesy_given") + toTraditionalName(game->courtesyZi, 1), goodColor);
    showPendingChoice();
}

void MainScreen::onSelfTitleChosen(int index) {
    if (!game || !game->chooseHaoOption(index)) {
        logPanel.addLine(tr("ui.main.error.invalid_choice"), highlightColor);
        return;
    }
    // The title is read from the session after the choice, since the index alone doesn't say which
    // text was taken.
    logPanel.addLine(tr("ui.main.tip.self_title") + toTraditionalName(game->courtesyHao, 1), goodColor);
    showPendingChoice();
}

void MainScreen::showInheritance() {
    if (!game) return;
    // The route id is accepted in both of its spellings.
    const bool commoner = game->route == "xiajiuliu" || game->route == "xiajiuliv";
    // The test uses the wealth noted from the parent, while the amount shown is what the session
    // holds now.
    const bool heirWithWealth = pendingPerson.isHeir && pendingPerson.inheritedWealth > 0;
    if (heirWithWealth) {
        logPanel.addLine(trFormat("ui.main.tpl.inherit_assets_liang_period", std::to_string(game->wealth)),
                         titleColor);
    } else {
        logPanel.addLine(std::string(tr(commoner ? "ui.main.label.business_accum" : "ui.main.label.production_accum")) +
                             tr("ui.main.punct.colon") + taelText(game->wealth),
                         titleColor);
    }
    // An heir of a parent without wealth gets the ordinary wealth line and no list of items.
    if (!heirWithWealth) return;
    // The count was taken before the start and the list is read after it. A count of 0 means there
    // was nothing to pass on; a count of 3 with an empty list means the items didn't come through,
    // which has its own message.
    if (pendingPerson.inheritableItemCount == 0) {
        logPanel.addLine(tr("ui.main.error.nothing_inheritable"), titleColor);
        return;
    }
    const auto& list = game->items.inheritable;
    if (list.empty()) {
        logPanel.addLine(tr("ui.main.error.inherit_items_fail"), titleColor);
        return;
    }
    logPanel.addLine(trFormat("ui.main.tpl.pieces_colon",
                              tr(pendingPerson.hereditarySuccess ? "ui.main.label.hereditary_items"
                                                                 : "ui.main.action.inherit_items"),
                              std::to_string(list.size())),
                     titleColor);
    int n = 1;
    for (const core::Item& item : list)
        logPanel.addLine(std::to_string(n++) + "." + wordGap() + itemNameText(item.name), textColor);
}

void MainScreen::showGenealogy() {
    if (!game || game->genealogy.empty()) {
        logPanel.addLine(tr("ui.main.status.no_genealogy"), 0xff969696u);
        return;
    }
    logPanel.addLine(tr("ui.main.label.family_tree"), titleColor);
    bool any = false;
    for (const core::GenealogyRecord& r : game->genealogy) {
        if (r.description.empty()) continue;
        logPanel.addLine(r.description, 0xffaac8c8u);
        any = true;
    }
    // The last description steps in only when not one record had text, so it can't appear twice.
    if (!any && !game->lastGenealogyDescription.empty())
        logPanel.addLine(game->lastGenealogyDescription, 0xffaac8c8u);
}

}  // namespace ui
