// Structure checks of the rule documents: one valid fixture, one change per case.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/game_rules.h"
#include "data/validate_rules.h"
#include "support/shipped_rules.h"

using nlohmann::json;

namespace {

// The one-argument json::parse throws on malformed text. A typo in one of the literals below
// therefore shows up as a parse exception in whichever test asks for the fixture, not as a
// validation message.
json parse(const char* text) { return json::parse(text); }

// Fills a fresh record document by document with small literals that are just complete enough to
// pass. The literals depend on each other: route names recur in the colours and minigame routes,
// item names in the tribute data, table names in the posthumous titles. Renaming a key in one of
// them usually means changing its partner too. The rows further down also address entries by key
// and index, so the order inside arrays matters.
core::GameRules buildValidRules() {
    // Bound by const reference, so the copies taken from it near the end cannot alter the shared
    // record that other tests may read.
    const core::GameRules& shipped = testutil::shippedGameRules();
    core::GameRules r;
    // Both names need an entry in route_colors below, and taishi is also the route that
    // minigame_routes refers to. The order test relies on lulin sorting before taishi.
    r.routes = parse(R"({"lulin": ["喽啰", "寨主"], "taishi": ["生员", "太师"]})");
    // taifu and taibao are not routes here. They are present because the gender line colours need
    // all three of taishi, taifu and taibao, and their empty objects show that an entry merely has
    // to exist. Colours without a matching route are accepted.
    r.route_colors = parse(R"({"lulin": {"name": "绿林"}, "taishi": {"name": "太师"}, "taifu": {}, "taibao": {}})");
    // Each value is a [description, level] array. The level is given as text here, and a row below
    // adds a third element and still expects success, so two elements are a minimum and not an
    // exact size.
    r.official_descriptions = parse(R"({"生员": ["秀才", "0"], "太师": ["三公之首", "18"]})");
    // route and max are null on purpose: a null value is accepted, but the key itself has to be
    // there, as the row that erases max shows.
    r.dice_rules = parse(R"([{"route": null, "min": 0, "max": null, "moves": {"德": 1}}])");
    // The two entries cover both forms of chance: a plain number at index 0 and a descriptor
    // object with a numeric base at index 1. Rows that change special_events pick the index by the
    // form they want to break, so keep this order.
    r.special_events = parse(R"([{"name": "丁忧", "chance": 0.1}, {"name": "京察", "chance": {"base": 0.2}}])");
    // The single entry carries the full set of six keys, so erasing any one of them, as the delta
    // row does, leaves an incomplete entry as the sole defect.
    r.special_events_range = parse(R"([{"name": "a", "chance": 0.1, "route": "taishi", "min": 0, "max": 1, "delta": 1}])");
    r.colors = parse(R"({"text": "#000000"})");
    // The default table is the required part. The row that erases it leaves an empty object behind
    // and expects the message about the missing table.
    r.salary_scale = parse(R"({"default": {"0": 31.5}})");
    // All four groups need at least one name. Each holds exactly one here, so a group is either
    // usable or empty, with nothing in between to hide a failure.
    r.surnames = parse(R"({"single": ["王"], "double": ["欧阳"], "ancient": ["姬"], "minority": ["完颜"]})");
    // The version is a string, not a number: a row below replaces it with the integer 1 and
    // expects a failure.
    r.updateHistory = parse(R"({"version": "1.0"})");
    // Both arrays are empty and still pass, so the check is about the keys being present, not
    // about their content.
    r.ui_text = parse(R"({"features": [], "tipItems": []})");
    // The gendered tables need a non-empty list for 男 and for 女, and skipRoutes must not be empty,
    // whereas rankIndex may be. The two ages are integers; 15.5 is refused in a row below.
    r.courtesy_name_rules = parse(R"({"chance": {"rank": 0.35, "nameRelated": 0.45}, "rankIndex": [], "rankIndexFallback": 0,
        "schedule": {"skipRoutes": ["lulin"], "maleAge": 20, "femaleAge": 15},
        "rankChars": {"男": [["伯"]], "女": [["孟"]]}, "prefixes": {"男": ["子"], "女": ["淑"]},
        "suffixes": {"男": ["之"], "女": ["君"]}, "nameRelated": {"男": {"亮": "明"}, "女": {"兰": "芳"}}})");
    // Each key maps to a different character, because an entry that maps to itself is refused.
    // Both genders need at least one pair.
    r.courtesy_name_supplement = parse(R"({"男": {"文": "章"}, "女": {"婉": "容"}})");
    // The prefixes may not contain an empty entry, but tenChars and unitChars may, since they are
    // indexed by digit: unitChars[3] is 三 and unitChars[9] is 九, so index 0 needs a filler to keep
    // the positions aligned. sameCharShift sits at its lowest permitted value, 0, while
    // maxAttempts has to be at least 1.
    r.era_name_rules = parse(R"({"generate": {"prefixes": ["贞"], "suffixes": ["观"], "maxAttempts": 5, "sameCharShift": 0},
        "title": {"honorifics": ["圣"], "honorificChance": 0.3, "honorificSuffix": "皇帝"},
        "yearNumber": {"nonPositive": "元", "one": "元", "tenSuffix": "十", "overflowTenPrefix": "百",
                       "tenChars": ["", "十"], "unitChars": ["", "一", "二", "三", "四", "五", "六", "七", "八", "九"],
                       "special": [{"num": 20, "text": "廿"}]}})");
    // routeStrategy values and defaultStrategy must name keys of strategies, and all four
    // strategies have to be present. Two values sit on or near a limit: religious long equals
    // maxTotal (3 and 3), so raising long to 4 fails, and each lulin nickname is one character
    // against a nicknameMaxLength of 4. The bands need high above mid, here 0.7 and 0.3.
    r.hao_name_rules = parse(R"({"routeStrategy": {"lulin": "lulin"}, "defaultStrategy": "standard",
        "positionBand": {"high": 0.7, "mid": 0.3},
        "strategies": {
          "religious": {"titles": {"僧": ["空"]}, "titleTypeByGender": {"男": "僧"}, "length": {"longChance": 0.8, "short": 2, "long": 3, "maxTotal": 3}},
          "underworld": {"typeOrder": {"男": ["a"], "女": ["a"]}, "tables": {"a": {}},
                         "positionModifiers": {"high": [], "mid": [], "low": []},
                         "modifier": {"chance": 0.1, "maxTitleLengthBefore": 4, "sideChance": 0.5}},
          "lulin": {"nicknames": {"男": ["x"], "女": ["y"]}, "nicknameMaxLength": 4, "positionModifiers": {"low": []},
                    "modifier": {"maxAttempts": 3, "chance": 0.5, "maxTotal": 5, "trimTo": 5, "sideChance": 0.5,
                                 "compoundReplaceChance": 0.3, "compoundGate": {"onlyBand": "high", "chance": 0.3},
                                 "weights": {"base": 1, "prefix": 1, "suffix": 1, "compound": 1}}},
          "standard": {"prefixes": {"男": ["东"], "女": ["兰"]}, "middleChars": {"男": ["溪"], "女": ["窗"]},
                       "suffixes": {"男": ["居士"], "女": ["女史"]}, "official": {"chance": 0.2, "stripChars": []}}}})");
    // The dice weights 0.4, 0.3, 0.2 and 0.1 have to add up to 1. These decimals have no exact
    // binary form, so the computed sum can miss 1 by a rounding error and must still pass, while
    // the row with 0.1000001 shows that an excess of one ten-millionth must not. The first event
    // has a bonus and the second a favor, because an event needs at least one of them.
    r.season_events_rules = parse(R"({"seasons": ["春"], "trigger": {"chance": 0.3, "minPosExclusive": 0},
        "roles": {"lettered": [], "bottomNine": []}, "dice": {"base": {"德": 0.4, "才": 0.3, "功": 0.2, "赃": 0.1}},
        "events": {"春": [{"name": "籍田", "bonus": {}}, {"name": "郊祀", "favor": 1, "cond": "x"}]}})");
    // The numbers keep a chain of limits: minReign 1, maxReign 60, lifespanCap 90, each at least
    // as large as the one before. Lowering the cap to 59 breaks it by one. The below values of the
    // event modifiers must rise strictly inside (0,1), so 0.2 followed by 0.2 is refused.
    r.emperor_rules = parse(R"({"reign": {"minReign": 1, "maxReign": 60, "baseMean": 18, "accessionAgeMin": 6,
        "accessionAgeMax": 45, "meanAgeBase": 50, "lifespanCap": 90,
        "eventModifiers": [{"below": 0.2, "multiplier": 0.5}, {"below": 0.5, "multiplier": 1}]},
        "style": {"baseSpan": 4, "ageBase": 20, "ageSpan": 30, "min": 0, "max": 3},
        "change": {"minNewReign": 1, "reignYearsAfterChange": 0, "regenerateEra": true}})");
    // itemOrder and rarityOrder must name entries of tribute_data, assigned next. The two excluded
    // categories pass under the names A and B, while the row that leaves a single entry fails.
    // maxValue sits on its lower limit: 0 is accepted and -1 is not.
    r.item_rules = parse(R"({"catalog": {"itemOrder": ["玉如意"], "rarityOrder": ["RARE"]},
        "generate": {"maxAttempts": 10, "valueRandomBase": 0.8, "valueRandomSpan": 0.4, "militaryRoutes": ["dasima"],
                     "excludedCategories": ["A", "B"]},
        "items": {"attemptsPerItem": 12}, "economy": {"medianPrice": 200},
        "auction": {"minRatio": 0.3, "maxRatio": 1, "belowMedianBase": 0.5, "belowMedianAmp": 0.3, "belowMedianDecay": 1.5,
                    "atOrAboveMedianBase": 0.6, "atOrAboveMedianAmp": 0.2, "atOrAboveMedianDecay": 0.5},
        "inherit": {"selection": "shufflePick"},
        "purchase": {"maxValue": 0, "threshold": 800, "thresholdLulin": 400, "thresholdKehan": 600, "interval": 10,
                     "intervalKehan": 12, "greatAgeThreshold": 59, "greatAgeStep": 10, "birthdayText": "生辰",
                     "birthdayTextGreat": "大寿", "birthdayTextNormal": "寿诞"}})");
    // Supplies the item 玉如意 and the rarity RARE that item_rules lists. A row that appends another
    // name to either list there, without adding it here, gets the message about the missing entry.
    r.tribute_data = parse(R"({"TRIBUTE_CATEGORIES": {},
        "TRIBUTE_RARITY": {"RARE": {"name": "珍稀", "probability": 1, "valueMultiplier": 3}},
        "TRIBUTE_ITEMS": {"玉如意": {"baseValue": 160, "category": "JADE", "description": "", "origin": "于阗",
                                  "qualityVariations": ["寻常"], "rarityWeight": {"RARE": 1}}}})");
    // capBase 80 has to exceed lifespanBase 50, and equality is refused. The health profile rows
    // are [threshold, years] pairs with thresholds rising within (0, 1], so 0.5 then 1.0 passes
    // and 0.5 twice does not; zero years is fine in itself. The second event shows that a delta of
    // type zero needs no min or max, while the first gives a range for sub.
    r.lifespan_rules = parse(R"({"generation": {"specialRoute": "guoshi", "lifespanBase": 50, "lifespanSpan": 26,
        "capBase": 80, "capSpan": 21, "specialLifespan": 80, "specialCap": 100, "firstGenerationCap": 90},
        "trigger": {"maxTotalProb": 0.3, "ageFactor": {"ageDiv": 100, "max": 0.6, "min": 0.1}, "cooldown": {"min": 2, "max": 5}},
        "costs": {"positiveEvents": [], "negativeEvents": [], "table": {}, "positionFactor": {"offset": 1, "div": 10, "min": 1},
                  "treatment": {"perDamageMin": 10, "perDamageMax": 30}},
        "rival": {"route": "lulin", "branches": {}, "minHalveDamage": 1},
        "healthProfiles": {"瘟疫": {"paid": [[0.5, 0], [1.0, 1]], "broke": [[1, 2]]}},
        "treatmentOutcome": {"paySuccessRate": 0.7, "payReductionBase": 0.5, "payReductionSpan": 0.5, "spiceCurePerItem": 0.15,
                             "spiceCureCap": 0.6},
        "events": [{"name": "风寒", "prob": 0.1, "delta": {"type": "sub", "min": 1, "max": 3}},
                   {"name": "平安", "prob": 0.1, "delta": {"type": "zero"}}]})");
    // optionCount must be an integer of at least 1 and positionDivisor must be above 0. Empty
    // lists are fine for the trait priority and the route lists, which keeps the literal short.
    r.attribute_rules = parse(R"({"scores": {"scale": 100}, "mainTrait": {"threshold": 35, "priority": [], "fallback": "平"},
        "haoTiming": {"minAgeDefault": 30, "lowAgeRoutes": [], "minAgeLow": 20, "skipRoutes": [],
                      "chanceByGender": {"男": 0.15, "女": 0.1}, "caiPercentMin": 35, "remainingLifespanMinExclusive": 5,
                      "positionRoutes": [], "guoshiPosMin": 4, "optionCount": 5, "positionDivisor": 2}})");
    // Four entries, so the ranks drawn in inheritance_rules may go up to 3, the last index.
    // Shortening this list can break that other document, which is what the row with two entries
    // does.
    r.hereditary_rank_text = parse(R"(["长", "次", "三", "四"])");
    // otherwiseMax and the shortMax of fromPrevious are both 3, the largest value that four rank
    // texts allow; 4 would point one past the end. perChildDiv must be at least 1. A missing
    // section and a missing key inside a section give differently worded messages, and the rows
    // cover one of each.
    r.inheritance_rules = parse(R"({"heirGender": {"maleChanceOnSuccess": 0.8},
        "hereditary": {"posFactor": 0.6, "favorPerCount": 0.02, "probCap": 0.85, "demotionMin": 0, "demotionMax": 2,
                       "tyrannyFactor": 1.2},
        "rank": {"onSuccess": {"keepChance": 0.7, "otherwiseMin": 1, "otherwiseMax": 3},
                 "firstGeneration": {"halfChance": 0.5, "shortMax": 2},
                 "fromPrevious": {"femaleAgeCap": 40, "maleAgeCap": 60, "femaleAgeBase": 18, "maleAgeBase": 20,
                                  "perChildDiv": 3, "halfChance": 0.5, "shortMax": 3}},
        "wealthRate": {"female": {"base": 0.3, "span": 0.2}, "male": {"base": 0.5, "span": 0.3}},
        "courtesyBonus": {"wealth": [], "item": []},
        "birthWealth": {"femaleAgeBase": 16, "maleAgeBase": 16, "perYear": {"base": 5, "span": 10}},
        "itemMultiplier": {"female": 0.5, "male": 0.8}})");
    // Kept in a local because the per-position tables are added by code below instead of being
    // written out in the literal. The cost block needs real numbers: the text "0.5" for ratingBase
    // is refused. posDivisor has to be above 0.
    json funeral = parse(R"({"scale": [{"above": 0, "label": "薄葬"}],
        "scaleZero": {"routes": ["lulin"], "label": "草草掩埋", "default": "丧事从简"},
        "cost": {"ratioBase": 0.1, "ratioSpan": 0.1, "rangeInclusivePlus": 1, "ratingBase": 0.5, "ratingScale": 0.5,
                 "titleBonusBase": 0.1, "titleBonusSpan": 0.2, "noCourtRoutes": ["lulin"],
                 "favor": {"minCount": 0, "probCap": 0.5, "probBase": 0.1, "probPerCount": 0.05, "amountBase": 0.5,
                           "amountRatingScale": 0.5},
                 "family": {"baseRatio": 0.02, "maxBonusRatio": 0.03, "posDivisor": 18, "randomSpan": 0.02}},
        "auction": {"valueRatioBase": 0.5, "valueRatioSpan": 0.3, "fallbackValueBase": 5, "fallbackValueSpan": 20}})");
    // One set of funding ranges serves all positions, since the fixture needs valid entries and
    // not distinct ones.
    const json config = parse(R"({"totalCostMin": 20, "totalCostMax": 40, "courtFundingMin": 0, "courtFundingMax": 0,
        "emperorFavorMin": 0, "emperorFavorMax": 0, "colleagueDonationsMin": 2, "colleagueDonationsMax": 5,
        "familyDonationsMin": 2, "familyDonationsMax": 4})");
    // This entry is a single object beside the posConfigs array, so it does not count towards that
    // array's size.
    funeral["posConfigsXiajiuliu"] = config;
    funeral["posConfigs"] = json::array();
    // The array must have exactly 19 entries, indices 0 to 18. push_back copies config, so each
    // entry is independent and a row can erase or replace one without touching the rest. Rows with
    // 18 and 20 entries test both sides of the count.
    for (int i = 0; i < 19; ++i) funeral["posConfigs"].push_back(config);
    r.funeral_data = funeral;
    // typeOrder and types must agree in size and in names. With one type on each side, appending
    // to typeOrder alone gives 2 against 1 and trips the size check before the names matter.
    r.property_rules = parse(R"({"typeOrder": ["farm"], "types": {"farm": {"baseValue": 300, "annualIncomeRate": 0.1,
        "inheritanceRate": 1}}, "create": {}, "sell": {}, "inherit": {}, "income": {}, "name": {}})");
    // The literal leaves evaluation.rules out and templates empty; both are filled by the loops
    // below, so this text alone would not pass. Many of the wordings are empty strings, which are
    // accepted as long as the key exists.
    json genealogy = parse(R"({
        "lifespan": {"deathReasons": [], "ageBands": [{"minAge": 0, "label": "英年早逝"}], "fallback": "寿数平常"},
        "posthumous": {"none": "无谥", "order": [], "labels": {}, "default": "谥号"},
        "wealth": {"bands": [{"exclusiveMin": 0, "label": "家道清贫"}], "default": "身无分文"},
        "items": {"none": "无", "inheritable": [], "nonInheritable": [],
                  "fallback": {"inheritable": "无传家之宝", "nonInheritable": "身无长物"}},
        "tenure": {"labels": {"default": "仕至中途", "early": "止于初阶", "late": "登于高位"},
                   "earlyDivisor": 3, "lateNumerator": 2, "lateDivisor": 3},
        "evaluation": {"unreachableLabels": []},
        "description": {"positionWording": {"white": "终身{p0}", "noLevel": "未入流品",
            "withTitle": {"guoshi": "", "hougong": "", "_default": ""},
            "withoutTitle": {"guoshi": "", "hougong": "", "nitu": "", "yueqi": "", "wenxue": "", "xiajiuliu": "",
                             "_default": ""}},
          "specialPositions": {"county1": "", "county2": "", "county3": "", "state": "", "city": "", "city2": "",
                               "province": "", "multiprovince": ""},
          "civilKeywords": [], "whiteTitle": "白丁", "titleStripPattern": "",
          "positionStripPattern": "", "positionStripReplace": "", "templates": {}}})");
    genealogy["evaluation"]["rules"] = json::array();
    // Indices 0 to 34 are fillers, so the fallback added next lands at index 35 and makes 36 in
    // total. The nested braces become a JSON object because every inner pair starts with a string.
    for (int i = 0; i < 35; ++i) genealogy["evaluation"]["rules"].push_back({{"label", "x"}, {"anyOf", json::array()}});
    // The fallback has to be last. Rows address it as rules[35]: erasing its flag keeps the count
    // at 36 and breaks the ending, whereas erasing rule 0 keeps the ending and breaks the count.
    genealogy["evaluation"]["rules"].push_back({{"label", "平平"}, {"fallback", true}});
    // Each of these names must exist in templates with a string value. One shared text is enough
    // for that, and a row turns living into the number 1 to show that another type counts as
    // missing.
    for (const char* k : {"female", "male", "zi", "hao", "servedEmperors", "positions", "positionSep", "victory", "main",
                          "age", "posthumous", "wealth", "treasure", "living", "tail", "guoshiFemaleZi", "guoshiFemale",
                          "guoshiMaleZi", "guoshiMale"})
        genealogy["description"]["templates"][k] = "{p0}";
    r.genealogy_data = genealogy;
    // baseReasons needs exactly 8 young and 7 old reasons, and the description exactly 2 suffixes.
    // The lulin route has one part of each kind, a text and an options list; the options part has
    // no when, which is allowed. The names sf, sm, mf, mc and neg are keys into posthumous_titles
    // below, and categoryOrder must match the keys of guoshiTitles there.
    r.death_rules = parse(R"({"death": {
        "baseReasons": {"youngAgeMaxExclusive": 40, "young": ["a", "b", "c", "d", "e", "f", "g", "h"],
                        "old": ["a", "b", "c", "d", "e", "f", "g"]},
        "routeReasons": {"lulin": {"parts": [{"text": "火并"}, {"options": ["中箭"]}]}},
        "ageVariation": {"min": -2, "max": 3}, "suddenDeath": {"chance": 0.05},
        "ageFactor": {"earlyMaxExclusive": 0.6, "lateAbove": 1.2, "earlyReasons": [], "lateReasons": []},
        "position": {"highMin": 15, "lowMax": 2, "highReasons": [], "lowReasons": []},
        "childbirthOverride": {"reasons": [], "ageMin": 16, "ageMax": 40},
        "description": {"grantedCheck": "赐", "workText": "", "normalOld": "", "normalYoung": "", "oldAgeMin": 60,
                        "grantedPrefix": "", "grantedTarget": "", "granted": "",
                        "suffixes": [{"reasonContains": "a", "p0": "", "text": ""}, {"reasonContains": "b", "p0": "", "text": ""}]}},
      "posthumous": {"minPos": 15, "guoshi": {"routeKey": "guoshi", "preferredChance": 0.6, "categoryOrder": ["慈悲", "智慧"],
                     "branches": [{"categoryOrder": true}]},
        "singleChar": {"chance": 0.1, "trait": "忠", "femaleRoute": "hougong", "tables": {"female": "sf", "male": "sm"}},
        "modifier": {"femaleRoute": "hougong", "tables": {"female": "mf", "common": "mc"}, "negativeTrait": "厉",
                     "negativeTable": "neg", "fallbackNegative": "厉", "fallback": "文", "prefixTrait": "平"}}})");
    // guoshiTitles has the same two names as categoryOrder, so adding a third here makes the sizes
    // differ even though both names still resolve. The lists may be empty for the categories and
    // for neg. Turning sm from an array into an object makes it count as a missing table.
    r.posthumous_titles = parse(R"({"guoshiTitles": {"慈悲": [], "智慧": []}, "sf": ["孝"], "sm": ["忠"], "neg": [],
        "mf": {}, "mc": {}})");
    // maxBytes is at its lower limit, so 4095 is the nearest failing value. The slot has no id and
    // still passes, which a row below states explicitly.
    r.save_rules = parse(R"({"magic": "OV", "version": 1, "slot": {"file": "save.json", "label": "存档"},
        "limits": {"maxBytes": 4096}, "write": {"atomic": false}})");
    // The shipped place names and chart, with one table of the cases' own.
    r.route_map_rules = shipped.route_map_rules;
    // Adds one table beside the shipped ones. Its value is the name of a utils_data table, so this
    // line and the provinces line below form a pair: without a non-empty provinces table the
    // reference would lead nowhere. The double braces produce an object with one member, not an
    // array.
    r.route_map_rules["placeNames"]["tables"]["local"] = {{"province", "provinces"}};
    r.utils_data = shipped.utils_data;
    // A single string in braces becomes a one-element array, which meets the rule that a
    // referenced table is not empty.
    r.utils_data["provinces"] = {"直隶"};
    // The prompt needs exactly 4 options, each with mode and label. Every game in order must be in
    // the catalog, but not the reverse: go is in the catalog and missing from order, and the
    // fixture is still valid. The peg board's own keys are the minimum this fixture relies on.
    r.minigame_rules = parse(R"({"system": {"trigger": {"minPos": 2, "minOfficialLevel": 0},
        "prompt": {"options": [{"mode": "a", "label": "a"}, {"mode": "b", "label": "b"},
        {"mode": "c", "label": "c"}, {"mode": "d", "label": "d"}]}},
        "games": {"order": ["peg"], "catalog": {"peg": {}, "go": {}}}, "coverage": {"portedGames": ["peg"]},
        "dice": {"names": ["德", "才", "功", "赃"]}, "reroll": {"excludeCurrent": true},
        "peg": {"boardSize": 7, "validPosition": {"rowSpan": [2, 4], "colSpan": [2, 4]}, "centerHole": [3, 3],
                "jump": {"directions": [[-2, 0], [2, 0]]}, "targetLevel": {}, "levels": [{"maxPegs": null}], "view": {}}})");
    // The route name has to exist in routes and its games in the minigame catalog, so go is fine
    // and chess, used in a row below, is not. The fallback just needs to be non-empty here: its
    // entry names no catalog game and the fixture still passes.
    r.minigame_routes = parse(R"({"routes": {"taishi": ["peg", "go"]}, "fallback": ["missing"]})");
    r.peg_layout = json::array();
    // Produces 33 distinct [row, column] pairs by counting across rows of seven, from [0, 0] to
    // [4, 4] for i = 32 (32 / 7 = 4, 32 % 7 = 4). They do not form a playable board; what the rows
    // test is the number of cells.
    for (int i = 0; i < 33; ++i) r.peg_layout.push_back({i / 7, i % 7});
    // The five keys are all required, and the row that removes pegValid expects a message listing
    // the whole set.
    r.peg_colors = parse(R"({"boardBg": "#616161", "peg": "#CCCCCC", "pegSelected": "#FFE082", "pegValid": "#81C784",
        "holeEmpty": "#424242"})");
    // The documents the structure checks leave alone are the shipped ones.
    for (auto member : {&core::GameRules::career_rules, &core::GameRules::conferral_rules,
                        &core::GameRules::hereditary_positions, &core::GameRules::name_data,
                        &core::GameRules::official_colors, &core::GameRules::official_figures,
                        &core::GameRules::posthumous_title_explanations})
        r.*member = shipped.*member;
    return r;
}

// Built once; each case changes its own copy.
core::GameRules validRules() {
    // A function-local static is initialised on the first call, so the shipped rules are loaded no
    // earlier than a test needs them, and the parsing above is paid for once although every row
    // asks for a record.
    static const core::GameRules rules = buildValidRules();
    // Returning by value is what isolates the cases. Handing out a reference would let one row's
    // change leak into all later ones, or stop rows from changing anything.
    return rules;
}

// One row of a table test: a label, an edit to a valid record, and the exact text expected
// afterwards. The member order is the order used in the braces of the tables, so reordering the
// members would break all the rows.
struct Case {
    // Printed when a check fails, to find the row. Nothing looks a case up by it, so it need not
    // be unique.
    const char* name;
    // The rows pass generic lambdas taking auto&, which std::function calls with a GameRules
    // reference. The reference matters: the edit has to reach the caller's copy.
    std::function<void(core::GameRules&)> change;
    // Compared in full, so rewording a message in the validator means updating its row here.
    std::string message;  // empty: the change keeps the rules valid
};

// Folds the success flag and the message into one string, so that accepted and refused records can
// be tested with the same equality check. The string is empty when the record passes.
std::string validate(const core::GameRules& r) {
    std::string err;
    return core::validateGameRules(r, err) ? std::string() : err;
}

// If this test fails, start here: the other tables assume a valid fixture, so a broken one makes
// most rows report the same unrelated message.
TEST(ValidateRules, FixtureIsValidAndErrorUntouched) {
    core::GameRules r = validRules();
    // A marker text instead of an empty string, so that a validator which clears or writes the
    // error on success is noticed, not just one that returns false.
    std::string err = "untouched";
    EXPECT_TRUE(core::validateGameRules(r, err)) << err;
    EXPECT_EQ(err, "untouched");
}

// Runs each row on its own copy, so the order of rows has no influence and a row can be added
// anywhere. The checks are EXPECT and not ASSERT, so one failing row does not hide the ones after
// it.
void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        core::GameRules r = validRules();
        c.change(r);
        // Taken after the change and not before, because some rows edit routes themselves and the
        // comparison should cover the validator's effect alone.
        const json routesBefore = r.routes;
        // An empty message in the row means the edited record must still be accepted, since
        // validate returns an empty string for that.
        EXPECT_EQ(validate(r), c.message) << c.name;
        // Guards against lookups that insert a missing key while checking it. routes stands in for
        // the other documents, which are not compared.
        EXPECT_EQ(r.routes, routesBefore) << c.name;  // validation never edits a document
    }
}

// Covers routes, descriptions, dice, events, salaries, era names, seasons, emperors, items,
// properties and the route map. Where an edit would trip two checks, a row removes the second
// cause or relies on the order: the empty ladder row also drops the lulin colour, so it proves
// that the ladder is checked before its colour.
TEST(ValidateRules, CareerAndCourtDocuments) {
    // Limits are tested just beside the edge: an event chance of 1 passes and 1.0000001 fails,
    // while honorificChance lies in an open range and fails at 1. Types are strict as well: true
    // is not a number for a chance, and 1.0 is not an integer for sameCharShift although it is
    // whole. An absent maxAttempts gives a message with the key path and "missing", whereas a
    // value of 0 gives the rule's own wording.
    runCases({
        {"routes empty", [](auto& r) { r.routes = json::object(); }, "routes.json must be a non-empty object"},
        {"routes array", [](auto& r) { r.routes = json::array({1}); }, "routes.json must be a non-empty object"},
        {"empty ladder", [](auto& r) { r.routes["lulin"] = json::array(); r.route_colors.erase("lulin"); },
         "route 'lulin' must be a non-empty array"},
        {"no colour", [](auto& r) { r.route_colors.erase("lulin"); }, "route 'lulin' has no entry in route_colors.json"},
        {"descriptions empty", [](auto& r) { r.official_descriptions = json::object(); },
         "official_descriptions.json must be a non-empty object"},
        {"description one element", [](auto& r) { r.official_descriptions["太师"] = {"a"}; },
         "official_descriptions['太师'] must be [description, level]"},
        {"description three elements", [](auto& r) { r.official_descriptions["太师"] = {"a", 3, "extra"}; }, ""},
        {"dice empty", [](auto& r) { r.dice_rules = json::array(); }, "dice_rules.json must be a non-empty array"},
        {"dice moves not object", [](auto& r) { r.dice_rules[0]["moves"] = json::array(); },
         "dice_rules.json entry must be {route,min,max,moves}"},
        {"dice without max", [](auto& r) { r.dice_rules[0].erase("max"); }, "dice_rules.json entry must be {route,min,max,moves}"},
        {"events empty", [](auto& r) { r.special_events = json::array(); }, "special_events.json must be a non-empty array"},
        {"event without chance", [](auto& r) { r.special_events[0].erase("chance"); },
         "special_events.json entry must contain name/chance"},
        {"chance 1", [](auto& r) { r.special_events[0]["chance"] = 1; }, ""},
        {"chance above 1", [](auto& r) { r.special_events[0]["chance"] = 1.0000001; }, "special_events.json chance out of range"},
        {"chance negative", [](auto& r) { r.special_events[0]["chance"] = -0.1; }, "special_events.json chance out of range"},
        {"chance bool", [](auto& r) { r.special_events[0]["chance"] = true; },
         "special_events.json chance must be number or descriptor"},
        {"descriptor text base", [](auto& r) { r.special_events[1]["chance"] = {{"base", "0.1"}}; },
         "special_events.json chance descriptor needs numeric base"},
        {"range entry without delta", [](auto& r) { r.special_events_range[0].erase("delta"); },
         "special_events_range.json entry must be {name,chance,route,min,max,delta}"},
        {"range not array", [](auto& r) { r.special_events_range = json::object(); },
         "special_events_range.json must be a non-empty array"},
        {"colors empty", [](auto& r) { r.colors = json::object(); }, "colors.json must be a non-empty object"},
        {"salary default", [](auto& r) { r.salary_scale.erase("default"); }, "salary_scale.json must contain a 'default' table"},
        {"era no title", [](auto& r) { r.era_name_rules.erase("title"); }, "era_name_rules.json must contain generate/title/yearNumber"},
        {"era suffixes empty", [](auto& r) { r.era_name_rules["generate"]["suffixes"] = json::array(); },
         "era_name_rules.json generate.suffixes must be a non-empty array"},
        {"era empty prefix", [](auto& r) { r.era_name_rules["generate"]["prefixes"].push_back(""); },
         "era_name_rules.json generate.prefixes has an empty entry"},
        {"era attempts 0", [](auto& r) { r.era_name_rules["generate"]["maxAttempts"] = 0; },
         "era_name_rules.json generate.maxAttempts must be a positive integer"},
        {"era shift float", [](auto& r) { r.era_name_rules["generate"]["sameCharShift"] = 1.0; },
         "era_name_rules.json generate.sameCharShift must be a non-negative integer"},
        {"era chance 1", [](auto& r) { r.era_name_rules["title"]["honorificChance"] = 1; },
         "era_name_rules.json title.honorificChance must be in (0, 1)"},
        {"era suffix empty", [](auto& r) { r.era_name_rules["title"]["honorificSuffix"] = ""; },
         "era_name_rules.json title.honorificSuffix must be a non-empty string"},
        {"era tenSuffix", [](auto& r) { r.era_name_rules["yearNumber"].erase("tenSuffix"); },
         "era_name_rules.json yearNumber.tenSuffix must be a non-empty string"},
        {"era unitChars", [](auto& r) { r.era_name_rules["yearNumber"]["unitChars"] = json::array(); },
         "era_name_rules.json yearNumber tenChars/unitChars must be non-empty arrays"},
        {"era special text", [](auto& r) { r.era_name_rules["yearNumber"]["special"][0]["text"] = 20; },
         "era_name_rules.json yearNumber.special needs integer num + string text"},
        {"era maxAttempts absent", [](auto& r) { r.era_name_rules["generate"].erase("maxAttempts"); },
         "era_name_rules.json: generate.maxAttempts: missing"},
        {"season dice sums to 1", [](auto&) {}, ""},
        {"season dice off", [](auto& r) { r.season_events_rules["dice"]["base"]["赃"] = 0.1000001; },
         "season_events_rules.json dice.base must sum to 1"},
        {"season dice missing", [](auto& r) { r.season_events_rules["dice"]["base"].erase("功"); },
         "season_events_rules.json dice.base missing '功'"},
        {"season trigger", [](auto& r) { r.season_events_rules["trigger"]["chance"] = 0; },
         "season_events_rules.json trigger.chance must be in (0,1)"},
        {"season roles", [](auto& r) { r.season_events_rules["roles"]["bottomNine"] = "x"; },
         "season_events_rules.json roles needs lettered/bottomNine arrays"},
        {"season table", [](auto& r) { r.season_events_rules["seasons"].push_back("夏"); },
         "season_events_rules.json missing event table for season '夏'"},
        {"season event name", [](auto& r) { r.season_events_rules["events"]["春"][0].erase("name"); },
         "season_events_rules.json event without name in season '春'"},
        {"season neither", [](auto& r) { r.season_events_rules["events"]["春"][0].erase("bonus"); },
         "season_events_rules.json event '籍田' has neither bonus nor favor"},
        {"season favor float", [](auto& r) { r.season_events_rules["events"]["春"][1]["favor"] = 2.5; },
         "season_events_rules.json event favor must be an integer"},
        {"season cond posMin", [](auto& r) { r.season_events_rules["events"]["春"][1]["cond"] = {{"posMin", "3"}}; },
         "season_events_rules.json cond.posMin must be an integer"},
        {"season number name", [](auto& r) { r.season_events_rules["seasons"][0] = 3; },
         "season_events_rules.json: seasons[0]: wrong type (string)"},
        {"emperor reign key", [](auto& r) { r.emperor_rules["reign"].erase("meanAgeBase"); },
         "emperor_rules.json reign.meanAgeBase must be a number"},
        {"emperor maxReign", [](auto& r) { r.emperor_rules["reign"]["maxReign"] = 0; },
         "emperor_rules.json reign.maxReign must be >= minReign"},
        {"emperor lifespanCap", [](auto& r) { r.emperor_rules["reign"]["lifespanCap"] = 59; },
         "emperor_rules.json reign.lifespanCap must be >= maxReign"},
        {"emperor below equal", [](auto& r) { r.emperor_rules["reign"]["eventModifiers"][1]["below"] = 0.2; },
         "emperor_rules.json reign.eventModifiers.below must be in (0,1) and strictly increasing"},
        {"emperor multiplier", [](auto& r) { r.emperor_rules["reign"]["eventModifiers"][0]["multiplier"] = 0; },
         "emperor_rules.json reign.eventModifiers.multiplier must be > 0"},
        {"emperor style", [](auto& r) { r.emperor_rules["style"]["max"] = 0; }, "emperor_rules.json style.max must be > style.min"},
        {"emperor change", [](auto& r) { r.emperor_rules["change"]["regenerateEra"] = 1; },
         "emperor_rules.json change must be {minNewReign>0, reignYearsAfterChange>=0, regenerateEra:bool}"},
        {"items excluded", [](auto& r) { r.item_rules["generate"]["excludedCategories"] = {"WEAPON"}; },
         "item_rules.json generate.excludedCategories must list WEAPON and ARMOR"},
        {"items unknown", [](auto& r) { r.item_rules["catalog"]["itemOrder"].push_back("金印"); },
         "item_rules.json catalog.itemOrder lists an item missing from tribute_data.json"},
        {"items rarity", [](auto& r) { r.item_rules["catalog"]["rarityOrder"].push_back("EPIC"); },
         "item_rules.json catalog.rarityOrder lists a rarity missing from tribute_data.json"},
        {"tribute", [](auto& r) { r.tribute_data.erase("TRIBUTE_RARITY"); },
         "tribute_data.json must contain TRIBUTE_CATEGORIES/TRIBUTE_RARITY/TRIBUTE_ITEMS"},
        {"items median", [](auto& r) { r.item_rules["economy"]["medianPrice"] = 0; }, "item_rules.json economy.medianPrice must be > 0"},
        {"items maxValue", [](auto& r) { r.item_rules["purchase"]["maxValue"] = -1; }, "item_rules.json purchase.maxValue must be >= 0"},
        {"items selection", [](auto& r) { r.item_rules["inherit"].erase("selection"); },
         "item_rules.json inherit.selection must be \"shufflePick\""},
        {"property unknown type", [](auto& r) {
             // With shop added here and house added below, both sides have two entries, so the
             // size check passes and the unknown name shop is what gets reported. Without the
             // house line this row would produce the size message of the next one.
             r.property_rules["typeOrder"] = {"farm", "shop"};
             // A full copy of farm, so that house has all its numeric fields and cannot fail for a
             // reason of its own.
             r.property_rules["types"]["house"] = r.property_rules["types"]["farm"];
         }, "property_rules.json typeOrder lists an unknown type"},
        {"property count", [](auto& r) { r.property_rules["typeOrder"].push_back("shop"); },
         "property_rules.json types must match typeOrder"},
        {"property numeric", [](auto& r) { r.property_rules["types"]["farm"]["inheritanceRate"] = "1"; },
         "property_rules.json type 'farm' needs numeric inheritanceRate"},
        {"property base", [](auto& r) { r.property_rules["types"]["farm"]["baseValue"] = 0; },
         "property_rules.json baseValue must be > 0"},
        {"map table value", [](auto& r) { r.route_map_rules["placeNames"]["tables"]["local"]["province"] = 1; },
         "route_map_rules.json placeNames.tables['local']['province'] must name a utils_data table"},
        {"map utils missing", [](auto& r) { r.utils_data["provinces"] = json::array(); },
         "route_map_rules.json names utils_data.provinces which is missing or empty"},
        {"map ranking", [](auto& r) { r.route_map_rules["careerHistory"]["highestPosition"].erase("rankBy"); },
         "route_map_rules.json careerHistory ranking must be officialLevel/posIndex"},
        {"map view key", [](auto& r) { r.route_map_rules["view"].erase("genderLineColor"); },
         "route_map_rules.json view.genderLineColor missing"},
        {"map star", [](auto& r) { r.route_map_rules["view"]["markers"]["starPoints"] = 2; },
         "route_map_rules.json view.markers.starPoints must be an integer >= 3"},
        {"map legend empty", [](auto& r) { r.route_map_rules["view"]["legend"] = json::object(); },
         "route_map_rules.json view.legend.enabled must be false"},
        {"gender line colours", [](auto& r) { r.route_colors.erase("taibao"); },
         "route_colors.json must contain taishi/taifu/taibao (gender line colors)"},
    });
}

// Covers surnames, courtesy names, hao names, lifespans, attributes, inheritance, funerals,
// genealogy and deaths. Several rows depend on a second document, such as the inheritance ranks,
// which are limited by hereditary_rank_text: with four texts a shortMax of 3 passes and an
// otherwiseMax of 4 fails, and cutting the texts to two makes the untouched fixture ranks fail.
TEST(ValidateRules, FamilyAndLifecycleDocuments) {
    // Some neighbouring rows are meant to be read together. A cooldown min of 6 against a max of 5
    // fails, and 5 against 5 passes. A minPos of 14 fails and 15.9 passes, because the fraction is
    // dropped before the comparison with 15. The nickname row replaces the one 女 entry with five
    // characters against a limit of 4, leaving that gender without a usable name.
    runCases({
        {"surnames minority", [](auto& r) { r.surnames.erase("minority"); }, "surnames.json missing non-empty group 'minority'"},
        {"surnames double empty", [](auto& r) { r.surnames["double"] = json::array(); },
         "surnames.json missing non-empty group 'double'"},
        {"courtesy 男 before 女", [](auto& r) {
             // Two defects at once, to fix the order of the search. prefixes lacks 女 and suffixes
             // lacks 男, and the expected message is about 男, so all sections are checked for 男
             // before any is checked for 女. Going section by section would have reported
             // prefixes.女 first.
             r.courtesy_name_rules["prefixes"].erase("女");
             r.courtesy_name_rules["suffixes"].erase("男");
         }, "courtesy_name_rules.json missing suffixes.男"},
        // An empty string passes the emptiness test, but the prefixes are a list to draw from.
        {"courtesy empty string is no list", [](auto& r) { r.courtesy_name_rules["prefixes"]["男"] = ""; },
         "courtesy_name_rules.json: prefixes.男: wrong type (array)"},
        {"courtesy empty array", [](auto& r) { r.courtesy_name_rules["prefixes"]["男"] = json::array(); },
         "courtesy_name_rules.json has empty prefixes.男"},
        {"courtesy skip", [](auto& r) { r.courtesy_name_rules["schedule"]["skipRoutes"] = json::array(); },
         "courtesy_name_rules.json schedule.skipRoutes must be non-empty"},
        {"courtesy ages", [](auto& r) { r.courtesy_name_rules["schedule"]["femaleAge"] = 15.5; },
         "courtesy_name_rules.json schedule ages must be integers"},
        {"courtesy no maleAge", [](auto& r) { r.courtesy_name_rules["schedule"].erase("maleAge"); },
         "courtesy_name_rules.json: schedule.maleAge: missing"},
        {"supplement itself", [](auto& r) { r.courtesy_name_supplement["男"] = {{"伯", "伯"}}; },
         "courtesy_name_supplement.json 男['伯'] maps to itself"},
        {"supplement number", [](auto& r) { r.courtesy_name_supplement["男"] = {{"伯", 3}}; },
         "courtesy_name_supplement.json 男['伯'] must be a string"},
        {"supplement empty", [](auto& r) { r.courtesy_name_supplement["女"] = json::object(); },
         "courtesy_name_supplement.json 女 must be a non-empty object"},
        {"hao unknown strategy", [](auto& r) { r.hao_name_rules["routeStrategy"]["lulin"] = "bandit"; },
         "hao_name_rules.json routeStrategy['lulin'] names an unknown strategy"},
        {"hao missing strategy", [](auto& r) { r.hao_name_rules["strategies"].erase("underworld"); },
         "hao_name_rules.json missing strategy 'underworld'"},
        {"hao default", [](auto& r) { r.hao_name_rules["defaultStrategy"] = "plain"; },
         "hao_name_rules.json defaultStrategy names an unknown strategy"},
        {"hao band equal", [](auto& r) { r.hao_name_rules["positionBand"] = {{"high", 5}, {"mid", 5}}; },
         "hao_name_rules.json positionBand needs high > mid"},
        {"hao empty table", [](auto& r) { r.hao_name_rules["strategies"]["religious"]["titles"] = json::object(); },
         "hao_name_rules.json strategies.religious.titles must be a non-empty object"},
        {"hao official", [](auto& r) { r.hao_name_rules["strategies"]["standard"].erase("official"); },
         "hao_name_rules.json strategies.standard.official must be a non-empty object"},
        {"hao standard gender", [](auto& r) { r.hao_name_rules["strategies"]["standard"]["suffixes"].erase("女"); },
         "hao_name_rules.json standard tables missing gender '女'"},
        {"hao nicknames gender", [](auto& r) { r.hao_name_rules["strategies"]["lulin"]["nicknames"].erase("男"); },
         "hao_name_rules.json missing gender '男' in typeOrder/nicknames"},
        {"hao attempts", [](auto& r) { r.hao_name_rules["strategies"]["lulin"]["modifier"]["maxAttempts"] = 0; },
         "hao_name_rules.json lulin.modifier.maxAttempts must be a positive integer"},
        {"lifespan capSpan float", [](auto& r) { r.lifespan_rules["generation"]["capSpan"] = 3.0; },
         "lifespan_rules.json generation.capSpan must be an integer"},
        {"lifespan cap", [](auto& r) { r.lifespan_rules["generation"]["capBase"] = 50; },
         "lifespan_rules.json generation.capBase must exceed lifespanBase"},
        {"lifespan maxTotalProb", [](auto& r) { r.lifespan_rules["trigger"] = json::object(); },
         "lifespan_rules.json trigger.maxTotalProb must be > 0"},
        {"lifespan event", [](auto& r) { r.lifespan_rules["events"][1].erase("prob"); },
         "lifespan_rules.json event must be {name,prob,delta}"},
        {"lifespan delta type", [](auto& r) { r.lifespan_rules["events"][0]["delta"] = json::object(); },
         "lifespan_rules.json event delta.type must be add/sub/subFloor/zero"},
        {"lifespan events", [](auto& r) { r.lifespan_rules["events"] = json::array(); },
         "lifespan_rules.json events must be a non-empty array"},
        {"lifespan ageDiv 0", [](auto& r) { r.lifespan_rules["trigger"]["ageFactor"]["ageDiv"] = 0; },
         "lifespan_rules.json trigger.ageFactor.ageDiv must be > 0"},
        {"lifespan cooldown", [](auto& r) { r.lifespan_rules["trigger"]["cooldown"]["min"] = 6; },
         "lifespan_rules.json trigger.cooldown.min must not exceed max"},
        {"lifespan cooldown equal", [](auto& r) { r.lifespan_rules["trigger"]["cooldown"]["min"] = 5; }, ""},
        {"lifespan position div", [](auto& r) { r.lifespan_rules["costs"]["positionFactor"]["div"] = 0; },
         "lifespan_rules.json costs.positionFactor.div must be > 0"},
        {"lifespan profile descending", [](auto& r) { r.lifespan_rules["healthProfiles"]["瘟疫"]["paid"] = {{0.5, 0}, {0.5, 1}}; },
         "lifespan_rules.json healthProfiles.瘟疫.paid must be [threshold, years] rows with ascending thresholds in (0, 1]"},
        {"lifespan profile years", [](auto& r) { r.lifespan_rules["healthProfiles"]["瘟疫"]["broke"] = {{500, 0}}; },
         "lifespan_rules.json healthProfiles.瘟疫.broke must be [threshold, years] rows with ascending thresholds in (0, 1]"},
        {"hao religious long", [](auto& r) { r.hao_name_rules["strategies"]["religious"]["length"]["long"] = 4; },
         "hao_name_rules.json religious length.short/long must not exceed maxTotal"},
        {"hao nickname too long", [](auto& r) { r.hao_name_rules["strategies"]["lulin"]["nicknames"]["女"] = {"一丈青青青"}; },
         "hao_name_rules.json lulin has no 女 nickname within nicknameMaxLength"},
        {"attribute optionCount", [](auto& r) { r.attribute_rules["haoTiming"]["optionCount"] = 0; },
         "attribute_rules.json haoTiming.optionCount must be an integer >= 1"},
        {"attribute positionDivisor", [](auto& r) { r.attribute_rules["haoTiming"]["positionDivisor"] = 0; },
         "attribute_rules.json haoTiming.positionDivisor must be > 0"},
        {"funeral posDivisor", [](auto& r) { r.funeral_data["cost"]["family"]["posDivisor"] = 0; },
         "funeral_data.json cost.family.posDivisor must be > 0"},
        {"genealogy tenure divisor", [](auto& r) { r.genealogy_data["tenure"]["lateDivisor"] = 0; },
         "genealogy_data.json tenure divisors must be > 0"},
        {"attribute optionCount missing", [](auto& r) { r.attribute_rules["haoTiming"].erase("optionCount"); },
         "attribute_rules.json: haoTiming.optionCount: missing"},
        {"inheritance missing section", [](auto& r) { r.inheritance_rules.erase("itemMultiplier"); },
         "inheritance_rules.json missing itemMultiplier"},
        {"inheritance missing key", [](auto& r) { r.inheritance_rules["hereditary"].erase("probCap"); },
         "inheritance_rules.json missing hereditary.probCap"},
        {"inheritance perChildDiv", [](auto& r) { r.inheritance_rules["rank"]["fromPrevious"]["perChildDiv"] = 0; },
         "inheritance_rules.json rank.fromPrevious.perChildDiv must be >= 1"},
        {"inheritance rank beyond R", [](auto& r) { r.inheritance_rules["rank"]["onSuccess"]["otherwiseMax"] = 4; },
         "inheritance_rules.json drawn ranks (otherwiseMax, shortMax) must be below the number of hereditary_rank_text "
         "entries"},
        {"inheritance rank at R - 1", [](auto& r) { r.inheritance_rules["rank"]["fromPrevious"]["shortMax"] = 3; }, ""},
        {"inheritance short beyond R", [](auto& r) { r.hereditary_rank_text = json::array({"长", "次"}); },
         "inheritance_rules.json drawn ranks (otherwiseMax, shortMax) must be below the number of hereditary_rank_text "
         "entries"},
        {"attributes", [](auto& r) { r.attribute_rules["mainTrait"].erase("fallback"); },
         "attribute_rules.json must contain scores/mainTrait.priority/fallback"},
        {"funeral 18", [](auto& r) { r.funeral_data["posConfigs"].erase(0); }, "funeral_data.json posConfigs must have 19 entries"},
        {"funeral 20", [](auto& r) { r.funeral_data["posConfigs"].push_back(json::object()); },
         "funeral_data.json posConfigs must have 19 entries"},
        {"funeral cost", [](auto& r) { r.funeral_data["cost"]["ratingBase"] = "0.5"; },
         "funeral_data.json cost.ratingBase must be a number"},
        {"funeral noCourt", [](auto& r) { r.funeral_data["cost"]["noCourtRoutes"] = json::array(); },
         "funeral_data.json cost.noCourtRoutes must be a non-empty array"},
        {"funeral auction", [](auto& r) { r.funeral_data["auction"].erase("valueRatioSpan"); },
         "funeral_data.json auction needs numeric valueRatioBase/valueRatioSpan"},
        {"funeral scale", [](auto& r) { r.funeral_data["scale"] = json::array(); }, "funeral_data.json scale must be a non-empty array"},
        {"genealogy no fallback", [](auto& r) { r.genealogy_data["evaluation"]["rules"][35].erase("fallback"); },
         "genealogy_data.json evaluation.rules must end with the fallback rule"},
        {"genealogy 35 rules", [](auto& r) { r.genealogy_data["evaluation"]["rules"].erase(0); },
         "genealogy_data.json evaluation.rules must have 36 entries"},
        {"genealogy labels", [](auto& r) { r.genealogy_data["evaluation"]["unreachableLabels"] = json::object(); },
         "genealogy_data.json evaluation.unreachableLabels must be an array"},
        {"genealogy description", [](auto& r) { r.genealogy_data["description"].erase("civilKeywords"); },
         "genealogy_data.json description.civilKeywords missing"},
        {"genealogy template", [](auto& r) { r.genealogy_data["description"]["templates"]["living"] = 1; },
         "genealogy_data.json templates.living missing"},
        {"genealogy last not object", [](auto& r) { r.genealogy_data["evaluation"]["rules"][35] = "fallback"; },
         "genealogy_data.json: evaluation.rules[35]: wrong type (object)"},
        {"death young 7", [](auto& r) { r.death_rules["death"]["baseReasons"]["young"].erase(0); },
         "death_rules.json baseReasons must be 8 young / 7 old"},
        {"death route parts", [](auto& r) { r.death_rules["death"]["routeReasons"]["lulin"]["parts"] = json::array(); },
         "death_rules.json routeReasons.lulin.parts missing"},
        {"death part", [](auto& r) { r.death_rules["death"]["routeReasons"]["lulin"]["parts"][0] = {{"when", {}}}; },
         "death_rules.json routeReasons.lulin part must be {text} or {options,when}"},
        {"death key", [](auto& r) { r.death_rules["death"].erase("childbirthOverride"); },
         "death_rules.json death.childbirthOverride missing"},
        {"death suffixes", [](auto& r) { r.death_rules["death"]["description"]["suffixes"].push_back({}); },
         "death_rules.json description.suffixes must have 2 entries"},
        {"death minPos 14", [](auto& r) { r.death_rules["posthumous"]["minPos"] = 14; }, "death_rules.json posthumous.minPos must be 15"},
        {"death minPos 15.9", [](auto& r) { r.death_rules["posthumous"]["minPos"] = 15.9; }, ""},
        // Numbers beyond the int range are clamped, never converted out of range.
        {"death minPos huge", [](auto& r) { r.death_rules["posthumous"]["minPos"] = 1e300; },
         "death_rules.json posthumous.minPos must be 15"},
        {"death minPos huge negative", [](auto& r) { r.death_rules["posthumous"]["minPos"] = -1e300; },
         "death_rules.json posthumous.minPos must be 15"},
        {"death categories", [](auto& r) { r.posthumous_titles["guoshiTitles"]["戒行"] = json::array(); },
         "death_rules.json guoshi.categoryOrder size != posthumous_titles keys"},
        {"death category name", [](auto& r) { r.death_rules["posthumous"]["guoshi"]["categoryOrder"][1] = "戒行"; },
         "death_rules.json guoshi.categoryOrder names a missing category"},
        {"death guoshiTitles", [](auto& r) { r.posthumous_titles.erase("guoshiTitles"); }, "posthumous_titles.json guoshiTitles missing"},
        {"death single table", [](auto& r) { r.posthumous_titles["sm"] = json::object(); },
         "death_rules.json singleChar.tables.male names a missing table"},
        {"death single number", [](auto& r) { r.death_rules["posthumous"]["singleChar"]["tables"]["female"] = 1; },
         "death_rules.json: posthumous.singleChar.tables.female: wrong type (string)"},
        {"death negative", [](auto& r) { r.posthumous_titles.erase("neg"); },
         "death_rules.json modifier.negativeTable names a missing table"},
        {"death options without when", [](auto&) {}, ""},
    });
}

// Covers the update history, interface text, save rules, minigames and the peg board. The unknown
// route row erases taishi from routes but keeps its colour, since the gender line colours need it
// and would otherwise be a second defect. The file name rows refuse a bare extension, both kinds
// of slash and an upper-case extension, and accept a.json with its one-letter stem.
TEST(ValidateRules, MinigameSaveAndInterfaceDocuments) {
    // Two rows use values outside 32 bits that would change their meaning if cut down to an int.
    // 4294967296 is 2^32 and would become 0, so a truncating check would refuse a valid maxBytes.
    // -4294967295 is 1 - 2^32 and would become 1, so a truncating check would accept a negative
    // version. Numbers have to be compared at full width. 8192.0 fails for its type, not its size.
    runCases({
        {"history version", [](auto& r) { r.updateHistory["version"] = 1; }, "updateHistory.json must contain a string 'version'"},
        {"ui text", [](auto& r) { r.ui_text.erase("tipItems"); }, "ui/text.json must contain 'features' and 'tipItems'"},
        {"save without id passes", [](auto& r) { r.save_rules["slot"].erase("id"); }, ""},
        {"save magic", [](auto& r) { r.save_rules["magic"] = ""; }, "save_rules.json magic must be a non-empty string"},
        {"save version", [](auto& r) { r.save_rules["version"] = 0; }, "save_rules.json version must be a positive integer"},
        {"save label", [](auto& r) { r.save_rules["slot"].erase("label"); }, "save_rules.json slot must contain id/file/label"},
        {"save file type", [](auto& r) { r.save_rules["slot"]["file"] = 5; }, "save_rules.json slot.file/slot.label must be strings"},
        {"save file bare", [](auto& r) { r.save_rules["slot"]["file"] = ".json"; },
         "save_rules.json slot.file must be a plain *.json filename"},
        {"save file slash", [](auto& r) { r.save_rules["slot"]["file"] = "a/b.json"; },
         "save_rules.json slot.file must be a plain *.json filename"},
        {"save file backslash", [](auto& r) { r.save_rules["slot"]["file"] = "a\\b.json"; },
         "save_rules.json slot.file must be a plain *.json filename"},
        {"save file case", [](auto& r) { r.save_rules["slot"]["file"] = "save.JSON"; },
         "save_rules.json slot.file must be a plain *.json filename"},
        {"save short name", [](auto& r) { r.save_rules["slot"]["file"] = "a.json"; }, ""},
        {"save 4095", [](auto& r) { r.save_rules["limits"]["maxBytes"] = 4095; },
         "save_rules.json limits.maxBytes must be an integer >= 4096"},
        {"save float", [](auto& r) { r.save_rules["limits"]["maxBytes"] = 8192.0; },
         "save_rules.json limits.maxBytes must be an integer >= 4096"},
        {"save maxBytes beyond int", [](auto& r) { r.save_rules["limits"]["maxBytes"] = 4294967296LL; }, ""},
        {"save version beyond int", [](auto& r) { r.save_rules["version"] = -4294967295LL; },
         "save_rules.json version must be a positive integer"},
        {"save atomic", [](auto& r) { r.save_rules["write"]["atomic"] = "yes"; }, "save_rules.json write.atomic must be a boolean"},
        {"minigame options 3", [](auto& r) { r.minigame_rules["system"]["prompt"]["options"].erase(0); },
         "minigame_rules.json system.prompt.options must have 4 entries"},
        {"minigame option label", [](auto& r) { r.minigame_rules["system"]["prompt"]["options"][2].erase("label"); },
         "minigame_rules.json prompt option must be {mode,label}"},
        {"minigame catalog", [](auto& r) { r.minigame_rules["games"]["catalog"].erase("peg"); },
         "minigame_rules.json games.catalog misses 'peg'"},
        {"minigame order", [](auto& r) { r.minigame_rules["games"]["order"] = json::array(); },
         "minigame_rules.json games.order/catalog missing"},
        {"minigame no prompt", [](auto& r) { r.minigame_rules["system"].erase("prompt"); },
         "minigame_rules.json: system.prompt: missing"},
        {"routes unknown route", [](auto& r) { r.routes.erase("taishi"); r.route_colors["taishi"] = json::object(); },
         "minigame/routes.json has unknown route 'taishi'"},
        {"routes unknown game", [](auto& r) { r.minigame_routes["routes"]["lulin"] = {"chess"}; },
         "minigame/routes.json route 'lulin' references unknown game 'chess'"},
        {"routes fallback", [](auto& r) { r.minigame_routes["fallback"] = json::array(); },
         "minigame/routes.json must contain non-empty routes/fallback"},
        {"peg 32", [](auto& r) { r.peg_layout.erase(0); }, "minigame/peg_layout.json must have 33 cells"},
        {"peg 34", [](auto& r) { r.peg_layout.push_back({3, 3}); }, "minigame/peg_layout.json must have 33 cells"},
        {"peg colours", [](auto& r) { r.peg_colors.erase("pegValid"); },
         "minigame/peg_colors.json must contain boardBg/peg/pegSelected/pegValid/holeEmpty"},
    });
}

// Checks which message wins when several documents are wrong. The rest of this suite depends on
// that order wherever an edit has side effects, so moving a step in the validator can change the
// expected texts here and in the tables.
TEST(ValidateRules, FirstFailureInStepOrderWins) {
    core::GameRules r = validRules();
    // The three defects are made in the reverse of the step order, 30, then 24, then 8, so the
    // result cannot be explained by the order of the edits.
    r.peg_colors = json::object();                          // step 30
    r.save_rules["magic"] = "";                             // step 24
    r.surnames.erase("ancient");                            // step 8
    EXPECT_EQ(validate(r), "surnames.json missing non-empty group 'ancient'");
    // Within routes.json the members are visited in byte order of their names.
    core::GameRules s = validRules();
    // The first defect belongs to lulin and concerns its colour; its ladder stays intact.
    s.route_colors.erase("lulin");
    s.route_colors.erase("taishi");
    // Puts the colour back as an empty object, so taishi's remaining defect is the empty ladder
    // set on the next line.
    s.route_colors["taishi"] = json::object();
    s.routes["taishi"] = json::array();
    // lulin sorts before taishi, so its missing colour is reported even though taishi fails the
    // earlier of the two per-route checks. This also shows that both checks run for one route
    // before the next is visited; testing all ladders first would have named taishi.
    EXPECT_EQ(validate(s), "route 'lulin' has no entry in route_colors.json");
}

// Calls the helper directly, since the table rows reach it just through a whole record. Its result
// is false for a missing, empty or non-object member, and the error text is built from the path
// argument and the key.
TEST(ValidateRules, HaoObjectHelper) {
    std::string err;
    // One parent with three kinds of member: a filled object under t, an empty object under e and
    // a string under s. The nested braces around "a" and 1 make t an object with one member.
    json parent = {{"t", {{"a", 1}}}, {"e", json::object()}, {"s", "x"}};
    EXPECT_TRUE(core::checkHaoRulesObject(err, parent, "t", "strategies.x"));
    // Success must leave the error text alone, the same rule as for the full validation.
    EXPECT_TRUE(err.empty());
    EXPECT_FALSE(core::checkHaoRulesObject(err, parent, "e", "strategies.x"));
    // The message joins the path and the key with a dot, so strategies.x and e give
    // strategies.x.e.
    EXPECT_EQ(err, "hao_name_rules.json strategies.x.e must be a non-empty object");
    EXPECT_FALSE(core::checkHaoRulesObject(err, parent, "s", "p"));
    // The parent itself is an array here. The helper has to answer false instead of throwing,
    // which a plain key lookup on an array could do.
    EXPECT_FALSE(core::checkHaoRulesObject(err, json::array(), "t", "p"));
    // The error still held the texts of the earlier calls, so an exact match shows that a new
    // failure replaces the old message and does not append to it.
    EXPECT_EQ(err, "hao_name_rules.json p.t must be a non-empty object");
}

// A record to which no document has been assigned must be refused with a message, not with an
// exception. Since routes is examined first, its message is the one to expect, whatever else is
// absent.
TEST(ValidateRules, EmptyRecordFailsAtTheFirstStep) {
    core::GameRules r;
    EXPECT_EQ(validate(r), "routes.json must be a non-empty object");
}

}  // namespace
