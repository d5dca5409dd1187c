// Damaged rule documents: a copy of a shipped document with one field
// damaged is written into a data directory of its own, read back as the
// loader reads it, and start-up refuses the rules naming the file and the
// field (no document plays on with a value its reader cannot use).
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/game_rules.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The source tree is only read from here. Damaged copies go into the fixture's temporary
// directory, and this is where the intact text for restoring them comes from.
std::string shippedDir() { return std::string(OV_SOURCE_DIR) + "/data"; }

// Where each member's document lives below the data directory.
struct Document {
    // This serves both as the path below the data directory and as the lookup key in documentOf(),
    // so a test case must spell it exactly as in the table, with forward slashes.
    const char* rel;
    // A pointer to member names a field without being bound to an object. `(*rules_).*(d.member)`
    // applies it to the shared rules, which lets one piece of code damage whichever document a
    // case asks for.
    json core::GameRules::*member;
};

// The set-up copies just the files listed here into the temporary directory, and refusal() can
// damage no others, so a document added to GameRules needs a row before it can be tested. The
// table is built on the first call and not changed afterwards, which keeps the references returned
// by documentOf() valid for the rest of the run.
const std::vector<Document>& documents() {
    static const std::vector<Document> docs = {
        {"game/attribute_rules.json", &core::GameRules::attribute_rules},
        {"game/career_rules.json", &core::GameRules::career_rules},
        {"game/colors.json", &core::GameRules::colors},
        {"game/conferral_rules.json", &core::GameRules::conferral_rules},
        {"game/courtesy_name_rules.json", &core::GameRules::courtesy_name_rules},
        {"game/courtesy_name_supplement.json", &core::GameRules::courtesy_name_supplement},
        {"game/death_rules.json", &core::GameRules::death_rules},
        {"game/dice_rules.json", &core::GameRules::dice_rules},
        {"game/emperor_rules.json", &core::GameRules::emperor_rules},
        {"game/era_name_rules.json", &core::GameRules::era_name_rules},
        {"game/funeral_data.json", &core::GameRules::funeral_data},
        {"game/genealogy_data.json", &core::GameRules::genealogy_data},
        {"game/hao_name_rules.json", &core::GameRules::hao_name_rules},
        {"game/hereditary_positions.json", &core::GameRules::hereditary_positions},
        {"game/hereditary_rank_text.json", &core::GameRules::hereditary_rank_text},
        {"game/inheritance_rules.json", &core::GameRules::inheritance_rules},
        {"game/item_rules.json", &core::GameRules::item_rules},
        {"game/lifespan_rules.json", &core::GameRules::lifespan_rules},
        {"game/minigame_rules.json", &core::GameRules::minigame_rules},
        {"game/name_data.json", &core::GameRules::name_data},
        {"game/official_colors.json", &core::GameRules::official_colors},
        {"game/official_descriptions.json", &core::GameRules::official_descriptions},
        {"game/official_figures.json", &core::GameRules::official_figures},
        {"game/posthumous_title_explanations.json", &core::GameRules::posthumous_title_explanations},
        {"game/posthumous_titles.json", &core::GameRules::posthumous_titles},
        {"game/property_rules.json", &core::GameRules::property_rules},
        {"game/route_colors.json", &core::GameRules::route_colors},
        {"game/route_map_rules.json", &core::GameRules::route_map_rules},
        {"game/routes.json", &core::GameRules::routes},
        {"game/salary_scale.json", &core::GameRules::salary_scale},
        {"game/save_rules.json", &core::GameRules::save_rules},
        {"game/season_events_rules.json", &core::GameRules::season_events_rules},
        {"game/surnames.json", &core::GameRules::surnames},
        {"game/special_events.json", &core::GameRules::special_events},
        {"game/special_events_range.json", &core::GameRules::special_events_range},
        {"game/tribute_data.json", &core::GameRules::tribute_data},
        {"game/utils_data.json", &core::GameRules::utils_data},
        {"minigame/peg_colors.json", &core::GameRules::peg_colors},
        {"minigame/peg_layout.json", &core::GameRules::peg_layout},
        {"minigame/routes.json", &core::GameRules::minigame_routes},
        {"updateHistory.json", &core::GameRules::updateHistory},
        {"ui/text.json", &core::GameRules::ui_text},
    };
    return docs;
}

const Document& documentOf(const std::string& rel) {
    for (const Document& d : documents())
        if (rel == d.rel) return d;
    // Throwing makes a misspelt path fail the test that used it, instead of letting the case run
    // against the wrong document.
    throw std::invalid_argument("no document " + rel);
}

// Sets every number of a document to `value`.
void everyNumber(json& j, const json& value) {
    // True for integers and floating-point values alike, so a fraction such as 0.3 is replaced by
    // the same integer as a count. Digits held in a string are left alone.
    if (j.is_number()) {
        j = value;
    } else if (j.is_structured()) {
        // Structured means array or object, and looping over an object visits its values, not its
        // keys. With the value 9, {"a": [1, "2"], "b": true} becomes {"a": [9, "2"], "b": true}.
        for (auto& child : j) everyNumber(child, value);
    }
}

// The tests share one loaded rule set and one directory, because loading the whole set for each of
// the many cases would be repeated work. That sharing sets the rule for anything added here: a
// test that changes rules_ or a file below dir_ must put it back before it ends, or later cases
// will be judged on someone else's damage.
class DamagedRules : public ::testing::Test {
protected:
    // The shipped documents, loaded once, and a data directory of this test
    // program holding a copy of all of them.
    static void SetUpTestSuite() {
        // The process id keeps two runs of the program at the same time out of each other's
        // directory.
        dir_ = new fs::path(fs::temp_directory_path() / ("ov_damaged_rules_" + std::to_string(::getpid())));
        // Process ids are reused, so a directory from an interrupted run may still be there. It
        // has to go first, as the copy_file call below throws when its target exists.
        fs::remove_all(*dir_);
        for (const Document& d : documents()) {
            // The documents lie in several subfolders, and copy_file does not create them. For
            // updateHistory.json the parent is the temporary directory itself.
            fs::create_directories((*dir_ / d.rel).parent_path());
            fs::copy_file(shippedDir() + "/" + d.rel, *dir_ / d.rel);
        }
        rules_ = new core::GameRules;
        std::string err;
        // Loading from the copy rather than the source tree also proves that the table covers what
        // the loader needs. The cases below start from this result.
        ASSERT_TRUE(core::loadGameRules(dir_->string(), *rules_, err)) << err;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
        delete rules_;
    }

    // The validator's answer with the document `rel` replaced by a damaged
    // copy: written, read back as the loader reads it, then put in place of
    // the shipped one for the validation only.
    static std::string refusal(const std::string& rel, const std::function<void(json&)>& damage) {
        // The reference points into the static table, so it stays valid through the whole
        // function.
        const Document& d = documentOf(rel);
        // Assigning a json value copies it deeply, so the damage below touches this copy while the
        // shared rules stay as loaded.
        json doc = (*rules_).*(d.member);
        damage(doc);
        // The stream is a temporary that is destroyed at the semicolon, which flushes and closes
        // the file. A named stream still open at the read below could leave part of the text in
        // its buffer.
        std::ofstream(*dir_ / rel, std::ios::binary) << doc.dump();
        json read;
        std::string err;
        // A document that the reader itself turns down counts as refused as well, and the reader's
        // message is the answer.
        if (!core::loadJsonFile((*dir_ / rel).string(), read, err)) return err;
        // After this swap the shared rules hold the damaged document and `read` holds the shipped
        // one. The same swap after the validation reverses it, so nothing is copied and the damage
        // is in place for the one call between them.
        std::swap((*rules_).*(d.member), read);
        const bool ok = core::validateGameRules(*rules_, err);
        std::swap((*rules_).*(d.member), read);
        // The file on disk needs its own restoring, since another test loads this whole directory
        // and must find no damage but its own.
        fs::copy_file(shippedDir() + "/" + rel, *dir_ / rel, fs::copy_options::overwrite_existing);
        // An empty string means that the validator accepted the damaged document. Callers depend
        // on that to tell acceptance from refusal.
        return ok ? std::string() : err;
    }

    struct Case {
        const char* rel;
        // It receives the shared document's copy and edits it in place. The edit must leave
        // something that can be written as JSON, because the result goes through a file before it
        // is judged.
        std::function<void(json&)> damage;
        const char* named;  // the start of the refusal: "<file>: <field>: <kind>"
    };
    static void expectRefusals(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // The cases are independent, since refusal() starts each one from the shipped
            // document. Their order therefore has no meaning, and several may damage the same
            // file.
            const std::string err = refusal(c.rel, c.damage);
            // rfind with position 0 can match only at the start, so this is a prefix test. An
            // accepted document yields an empty string, which cannot begin with a name, so it
            // fails here too. EXPECT rather than ASSERT lets the remaining cases run after a
            // failure.
            EXPECT_EQ(err.rfind(c.named, 0), 0u) << c.rel << " named " << c.named << "\n   got: " << err;
        }
    }

    // Static because the test framework builds a new fixture object for each test, while these two
    // have to last for the whole suite. SetUpTestSuite allocates them and TearDownTestSuite
    // deletes them.
    static fs::path* dir_;
    static core::GameRules* rules_;
};

// Static members declared in the class need a definition outside it. Both are null until the
// suite's set-up has run.
fs::path* DamagedRules::dir_ = nullptr;
core::GameRules* DamagedRules::rules_ = nullptr;

// This is 9223372036854775807. Adding 1 overflows, and as a double it rounds up to
// 9223372036854775808, which no longer fits the integer type, so it tests limits on both kinds of
// number.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

TEST_F(DamagedRules, TheShippedCopiesPass) {
    std::string err;
    // The baseline for the cases below: if the shipped rules were refused already, a refusal after
    // damage would prove nothing.
    EXPECT_TRUE(core::validateGameRules(*rules_, err)) << err;
    // Damage that changes nothing still sends the document through writing, reading and swapping.
    // An empty answer shows that this round trip causes no refusal by itself.
    EXPECT_EQ(refusal("game/career_rules.json", [](json&) {}), "");
}

// Every number of career_rules.json at INT64_MAX once sent the bribe's item
// maker round without end; the document is refused before any year is played.
TEST_F(DamagedRules, CareerRulesWithEveryNumberHugeAreRefusedAtStart) {
    json doc;
    std::string err;
    ASSERT_TRUE(core::loadJsonFile(shippedDir() + "/game/career_rules.json", doc, err));
    // The damage is laid over a fresh read of the shipped file, so the field names, lists and
    // strings are all intact and only the numbers are wrong.
    everyNumber(doc, kInt64Max);
    std::ofstream(*dir_ / "game/career_rules.json", std::ios::binary) << doc.dump();
    // A rule set of its own, so that the huge numbers never enter the one shared by the other
    // tests.
    core::GameRules rules;
    // Loading has to succeed, because the huge numbers are still valid JSON. That leaves the
    // refusal to the validator, which is what this test is about.
    ASSERT_TRUE(core::loadGameRules(dir_->string(), rules, err)) << err;
    EXPECT_FALSE(core::validateGameRules(rules, err));
    // Many fields are wrong at once, yet the message has to begin with this one. The check
    // therefore also depends on the order in which the validator goes through the document.
    EXPECT_EQ(err.rfind("career_rules.json: officialLevel.invalid: out of range", 0), 0u) << err;
    // The directory is shared, so the intact file goes back. Without overwrite_existing the copy
    // would throw, as the damaged file is still in place.
    fs::copy_file(shippedDir() + "/game/career_rules.json", *dir_ / "game/career_rules.json",
                  fs::copy_options::overwrite_existing);
}

// The paths and indices are those of the shipped documents, so reordering a list or renaming a
// field there means editing the cases as well. Take care with renames: operator[] on a changeable
// json object creates a key that is absent, so a stale name adds a stray field instead of damaging
// the real one. Where the document's root is a list, the named field starts with an index, as in
// "[0].moves.功".
TEST_F(DamagedRules, CareerAndCourtDocuments) {
    // Two cases hit the same place with different results. Setting levelBands[6].value to -1e12
    // names that value as out of range, while erasing element 6 names the whole list, which then
    // lacks its fallback band. "Out of range" also covers lengths: removing unitChars[9] or
    // emptying a suffix list gives it. The text "99" in 太师[1] is out of range too, not of the
    // wrong type, so that string's content is checked. The braces {{"div", 0}} build the object
    // {"div": 0}, not a nested list.
    expectRefusals({
        {"game/career_rules.json", [](json& d) { d["bribery"]["maxGenerateAttempts"] = kInt64Max; },
         "career_rules.json: bribery.maxGenerateAttempts: out of range"},
        {"game/career_rules.json", [](json& d) { d["consumption"]["levelBands"][6]["value"] = -1e12; },
         "career_rules.json: consumption.levelBands[6].value: out of range"},
        {"game/career_rules.json", [](json& d) { d["consumption"]["levelBands"].erase(6); },
         "career_rules.json: consumption.levelBands: invalid (no fallback band)"},
        {"game/career_rules.json", [](json& d) { d["salary"]["zangBonus"]["div"] = 0; },
         "career_rules.json: salary.zangBonus.div: out of range"},
        {"game/career_rules.json", [](json& d) { d["title"].erase("cooldownYears"); },
         "career_rules.json: title.cooldownYears: missing"},
        {"game/career_rules.json", [](json& d) { d["title"]["keywords"][0] = 3; },
         "career_rules.json: title.keywords[0]: wrong type"},
        {"game/career_rules.json", [](json& d) { d["consumption"]["starvation"].erase("switchTo"); },
         "career_rules.json: consumption.starvation.switchTo: missing"},
        {"game/dice_rules.json", [](json& d) { d[0]["moves"]["功"] = 1e9; },
         "dice_rules.json: [0].moves.功: out of range"},
        {"game/dice_rules.json", [](json& d) { d[1]["min"] = {{"div", 0}}; }, "dice_rules.json: [1].min.div: out of range"},
        {"game/conferral_rules.json", [](json& d) { d.erase("rejectReasons"); },
         "conferral_rules.json: rejectReasons: missing"},
        {"game/conferral_rules.json", [](json& d) { d["titles"][2]["group"] = "nobody"; },
         "conferral_rules.json: titles[2].group: invalid"},
        {"game/conferral_rules.json", [](json& d) { d["window"]["eraInterval"] = 0; },
         "conferral_rules.json: window.eraInterval: out of range"},
        {"game/emperor_rules.json", [](json& d) { d["reign"]["accessionAgeMax"] = 1e300; },
         "emperor_rules.json: reign.accessionAgeMax: out of range"},
        {"game/era_name_rules.json", [](json& d) { d["generate"]["maxAttempts"] = kInt64Max; },
         "era_name_rules.json: generate.maxAttempts: out of range"},
        {"game/era_name_rules.json", [](json& d) { d["title"].erase("honorifics"); },
         "era_name_rules.json: title.honorifics: missing"},
        {"game/era_name_rules.json", [](json& d) { d["yearNumber"]["unitChars"].erase(9); },
         "era_name_rules.json: yearNumber.unitChars: out of range"},
        {"game/item_rules.json", [](json& d) { d["items"]["attemptsPerItem"] = kInt64Max; },
         "item_rules.json: items.attemptsPerItem: out of range"},
        {"game/item_rules.json", [](json& d) { d["auction"].erase("belowMedianDecay"); },
         "item_rules.json: auction.belowMedianDecay: missing"},
        {"game/item_rules.json", [](json& d) { d["purchase"]["greatAgeStep"] = "10"; },
         "item_rules.json: purchase.greatAgeStep: wrong type"},
        {"game/tribute_data.json", [](json& d) { d["TRIBUTE_ITEMS"]["宣德炉"]["baseValue"] = -1e300; },
         "tribute_data.json: TRIBUTE_ITEMS.宣德炉.baseValue: out of range"},
        {"game/tribute_data.json", [](json& d) { d["TRIBUTE_ITEMS"]["宣德炉"]["rarityWeight"].erase("EPIC"); },
         "tribute_data.json: TRIBUTE_ITEMS.宣德炉.rarityWeight.EPIC: missing"},
        {"game/property_rules.json", [](json& d) { d["types"]["farm"]["annualIncomeRate"] = 1e6; },
         "property_rules.json: types.farm.annualIncomeRate: out of range"},
        {"game/season_events_rules.json", [](json& d) { d["events"]["春"][0]["favor"] = kInt64Max; },
         "season_events_rules.json: events.春[0].favor: out of range"},
        {"game/season_events_rules.json", [](json& d) { d["roles"].erase("bottomNine"); },
         "season_events_rules.json: roles.bottomNine: missing"},
        {"game/special_events.json", [](json& d) { d[0]["effect"]["wealth"]["percent"] = 1e300; },
         "special_events.json: [0].effect.wealth.percent: out of range"},
        {"game/special_events.json", [](json& d) { d[2]["effect"]["max"] = 1e300; },
         "special_events.json: [2].effect.max: out of range"},
        {"game/special_events.json", [](json& d) { d[1]["effect"]["options"][0]["type"] = 5; },
         "special_events.json: [1].effect.options[0].type: wrong type"},
        {"game/special_events_range.json", [](json& d) { d[0]["delta"] = -1e300; },
         "special_events_range.json: [0].delta: out of range"},
        {"game/route_map_rules.json", [](json& d) { d["view"]["markers"]["starPoints"] = kInt64Max; },
         "route_map_rules.json: view.markers.starPoints: out of range"},
        {"game/route_map_rules.json", [](json& d) { d["placeNames"]["han"].erase("junSuffix"); },
         "route_map_rules.json: placeNames.han.junSuffix: missing"},
        {"game/utils_data.json", [](json& d) { d["titleSuffixes"]["侯"] = json::array(); },
         "utils_data.json: titleSuffixes.侯: out of range"},
        {"game/salary_scale.json", [](json& d) { d["default"]["3"] = "40"; },
         "salary_scale.json: default.3: wrong type"},
        {"game/official_descriptions.json", [](json& d) { d["太师"][1] = "99"; },
         "official_descriptions.json: 太师[1]: out of range"},
        {"game/routes.json", [](json& d) { d["taishi"][3] = 7; }, "routes.json: taishi[3]: wrong type"},
    });
}

// These cases separate four kinds of damage. An erased key is "missing", while a key set to null
// is present and has the "wrong type". A number in quotes, such as "0.3" or "15", also has the
// wrong type and is not converted. A word outside the accepted set, such as "luck" for a score
// field or "about" for an operator, is "invalid".
TEST_F(DamagedRules, FamilyAndLifecycleDocuments) {
    // Limits are not just guards against huge numbers: events[0].delta.max is refused at -2 and
    // rankIndexFallback at 7. Removing one entry from dizhi is refused as well, so that list's
    // length is checked. In the nested lists each level adds an index, which gives anyOf[0][0].op
    // for the first condition of the first group.
    expectRefusals({
        {"game/attribute_rules.json", [](json& d) { d["haoTiming"]["optionCount"] = kInt64Max; },
         "attribute_rules.json: haoTiming.optionCount: out of range"},
        {"game/lifespan_rules.json", [](json& d) { d["generation"]["lifespanSpan"] = kInt64Max; },
         "lifespan_rules.json: generation.lifespanSpan: out of range"},
        {"game/lifespan_rules.json", [](json& d) { d["costs"]["table"].erase("得遇名医"); },
         "lifespan_rules.json: costs.table.得遇名医: missing"},
        {"game/lifespan_rules.json", [](json& d) { d["events"][0]["delta"]["max"] = -2; },
         "lifespan_rules.json: events[0].delta.max: out of range"},
        {"game/lifespan_rules.json", [](json& d) { d["events"][2]["delta"]["type"] = nullptr; },
         "lifespan_rules.json: events[2].delta.type: wrong type"},
        {"game/lifespan_rules.json", [](json& d) { d["treatmentOutcome"].erase("spiceCureCap"); },
         "lifespan_rules.json: treatmentOutcome.spiceCureCap: missing"},
        {"game/inheritance_rules.json", [](json& d) { d["birthWealth"]["maleAgeBase"] = kInt64Max; },
         "inheritance_rules.json: birthWealth.maleAgeBase: out of range"},
        {"game/inheritance_rules.json", [](json& d) { d["wealthRate"]["male"]["span"] = "0.3"; },
         "inheritance_rules.json: wealthRate.male.span: wrong type"},
        {"game/courtesy_name_rules.json", [](json& d) { d["rankIndexFallback"] = 7; },
         "courtesy_name_rules.json: rankIndexFallback: out of range"},
        {"game/hao_name_rules.json", [](json& d) { d["strategies"]["lulin"]["modifier"]["maxAttempts"] = kInt64Max; },
         "hao_name_rules.json: strategies.lulin.modifier.maxAttempts: out of range"},
        {"game/hao_name_rules.json", [](json& d) { d["strategies"]["underworld"]["positionModifiers"].erase("mid"); },
         "hao_name_rules.json: strategies.underworld.positionModifiers.mid: missing"},
        {"game/hao_name_rules.json", [](json& d) { d["strategies"]["religious"]["length"]["maxTotal"] = 1e300; },
         "hao_name_rules.json: strategies.religious.length.maxTotal: out of range"},
        {"game/death_rules.json", [](json& d) { d["death"]["ageVariation"]["max"] = 1e300; },
         "death_rules.json: death.ageVariation.max: out of range"},
        {"game/death_rules.json", [](json& d) { d["posthumous"]["minPos"] = "15"; },
         "death_rules.json: posthumous.minPos: wrong type"},
        {"game/death_rules.json", [](json& d) { d["death"]["description"].erase("oldAgeMin"); },
         "death_rules.json: death.description.oldAgeMin: missing"},
        {"game/death_rules.json", [](json& d) { d["posthumous"]["guoshi"]["branches"][0]["scoreField"] = "luck"; },
         "death_rules.json: posthumous.guoshi.branches[0].scoreField: invalid"},
        {"game/posthumous_titles.json", [](json& d) { d["negative"][0]["min"] = 1e300; },
         "posthumous_titles.json: negative[0].min: out of range"},
        {"game/funeral_data.json", [](json& d) { d["posConfigs"][3]["totalCostMax"] = -1e300; },
         "funeral_data.json: posConfigs[3].totalCostMax: out of range"},
        {"game/funeral_data.json", [](json& d) { d["cost"]["favor"].erase("probCap"); },
         "funeral_data.json: cost.favor.probCap: missing"},
        {"game/genealogy_data.json", [](json& d) { d["evaluation"]["rules"][0]["anyOf"][0][0]["op"] = "about"; },
         "genealogy_data.json: evaluation.rules[0].anyOf[0][0].op: invalid"},
        {"game/genealogy_data.json", [](json& d) { d["evaluation"]["rules"][0]["anyOf"][0][0]["lhs"]["var"] = "luck"; },
         "genealogy_data.json: evaluation.rules[0].anyOf[0][0].lhs.var: invalid"},
        {"game/genealogy_data.json", [](json& d) { d["description"]["specialPositions"].erase("county1"); },
         "genealogy_data.json: description.specialPositions.county1: missing"},
        {"game/genealogy_data.json", [](json& d) { d["description"]["templates"].erase("guoshiMale"); },
         "genealogy_data.json: description.templates.guoshiMale: missing"},
        {"game/name_data.json", [](json& d) { d["dizhi"].erase(3); }, "name_data.json: dizhi: out of range"},
        {"game/hereditary_positions.json", [](json& d) { d["摄政王"] = 1e300; },
         "hereditary_positions.json: 摄政王: out of range"},
        {"game/hereditary_rank_text.json", [](json& d) { d[0] = 5; }, "hereditary_rank_text.json: [0]: wrong type"},
        {"game/surnames.json", [](json& d) { d["single"][0] = nullptr; }, "surnames.json: single[0]: wrong type"},
    });
}

// Documents below game/ are named without their folder, while those below minigame/ and ui/ keep
// it. That is how a refusal tells minigame/routes.json from game/routes.json, which appears as
// plain routes.json.
TEST_F(DamagedRules, MinigameSaveAndInterfaceDocuments) {
    // The save_rules.json and minigame/routes.json cases give just the file name, so they accept a
    // refusal for whichever field is reported. In updateHistory.json an empty version is out of
    // range, the number 1.2 in place of a version text has the wrong type, and a change entry of
    // 100000 characters is too long. The braces {{"k", "v"}} make an object, which is refused
    // where a list of changes belongs.
    expectRefusals({
        {"game/minigame_rules.json", [](json& d) { d["system"]["trigger"]["minPos"] = 1e300; },
         "minigame_rules.json: system.trigger.minPos: out of range"},
        {"game/minigame_rules.json", [](json& d) { d["stage"]["breakout"]["levels"] = kInt64Max; },
         "minigame_rules.json: stage.breakout.levels: out of range"},
        {"game/minigame_rules.json", [](json& d) { d["scoring"]["mahjong_sc"]["table"][0] = 1e300; },
         "minigame_rules.json: scoring.mahjong_sc.table[0]: out of range"},
        {"game/minigame_rules.json", [](json& d) { d["views"]["minigameList"]["grid"]["h"] = 1e300; },
         "minigame_rules.json: views.minigameList.grid.h: out of range"},
        {"game/minigame_rules.json", [](json& d) { d["system"].erase("prompt"); },
         "minigame_rules.json: system.prompt: missing"},
        {"game/save_rules.json", [](json& d) { d["slot"]["label"] = 3; }, "save_rules.json"},
        {"minigame/peg_layout.json", [](json& d) { d[4][1] = 1e300; }, "minigame/peg_layout.json: [4][1]: out of range"},
        {"minigame/routes.json", [](json& d) { d["fallback"][0] = 1; }, "minigame/routes.json"},
        {"ui/text.json", [](json& d) { d["tipItems"] = "tip"; }, "ui/text.json: tipItems: wrong type"},
        {"updateHistory.json", [](json& d) { d["version"] = ""; }, "updateHistory.json: version: out of range"},
        {"updateHistory.json", [](json& d) { d["updates"] = "1.3.1"; }, "updateHistory.json: updates: wrong type"},
        {"updateHistory.json", [](json& d) { d["updates"][1] = 7; }, "updateHistory.json: updates[1]: wrong type"},
        {"updateHistory.json", [](json& d) { d["updates"][0].erase("date"); },
         "updateHistory.json: updates[0].date: missing"},
        {"updateHistory.json", [](json& d) { d["updates"][2]["version"] = 1.2; },
         "updateHistory.json: updates[2].version: wrong type"},
        {"updateHistory.json", [](json& d) { d["updates"][0]["changes"][1] = std::string(100000, 'x'); },
         "updateHistory.json: updates[0].changes[1]: too long"},
        {"updateHistory.json", [](json& d) { d["updates"][1]["changes"] = {{"k", "v"}}; },
         "updateHistory.json: updates[1].changes: wrong type"},
    });
}

}  // namespace
