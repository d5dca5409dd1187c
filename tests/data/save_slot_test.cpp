/*
 * Runs the save functions of core against real files in a temporary directory, so the results
 * checked are return values, exact error texts and what is left on disk. Each test gets its own
 * fixture with default rules; a test that needs other rules edits a copy and hands it to
 * writeRules, which refreshes both the rules file and the in-memory object passed to core. Saves
 * reach the slot either through writeSave or as raw text through writeSlot, which can plant
 * documents that writeSave would not produce. loadSave and readSaveSummary then read the same slot
 * independently.
 */
#include "data/save_slot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/paths.h"
#include "support/temp_env.h"

namespace {

using nlohmann::json;
using testutil::TempDir;
namespace fs = std::filesystem;

// A small stand-in for the life-simulation session: it saves and restores
// itself through its own JSON form, as the real session does.
struct MiniSession {
    // These defaults double as expected values: validDoc embeds them and several tests compare
    // against them literally, such as step 14, age 31 and the joined name 欧阳修. Changing one means
    // changing those checks too.
    int generation = 2;
    int step = 14;
    int age = 31;
    int wealth = 1250;
    std::string familyName = "欧阳";
    std::string givenName = "修";
    std::string title = "翰林学士";
    std::string eraName = "庆历";
    bool dead = false;
    int reignYears = 8;

    // reignYears is the one field stored a level down, under "emperor", because the summary reads
    // it from session.emperor.reignYears. The "present" flag beside it is constant and fromJson
    // does not read it.
    json toJson() const {
        return {{"generation", generation}, {"step", step},         {"age", age},
                {"wealth", wealth},         {"familyName", familyName}, {"givenName", givenName},
                {"title", title},           {"eraName", eraName},   {"dead", dead},
                {"emperor", {{"present", true}, {"reignYears", reignYears}}}};
    }
    // at() throws on an absent key and get() on an incompatible type, and both end in the catch as
    // an error text. Fields are assigned one after another, so a failure leaves the earlier ones
    // already overwritten.
    bool fromJson(const json& j, std::string& err) {
        try {
            generation = j.at("generation").get<int>();
            step = j.at("step").get<int>();
            age = j.at("age").get<int>();
            wealth = j.at("wealth").get<int>();
            familyName = j.at("familyName").get<std::string>();
            givenName = j.at("givenName").get<std::string>();
            title = j.at("title").get<std::string>();
            eraName = j.at("eraName").get<std::string>();
            dead = j.at("dead").get<bool>();
            reignYears = j.at("emperor").at("reignYears").get<int>();
        } catch (const json::exception& e) {
            err = std::string("session: ") + e.what();
            return false;
        }
        return true;
    }
    // Memberwise comparison, so a field added to the struct takes part at once. It must then also
    // go through toJson and fromJson, or a changed value would be lost in the round trip.
    bool operator==(const MiniSession&) const = default;
};

// A data directory of its own with app.json and game/save_rules.json.
class SaveSlot : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the directory and the rules start
    // fresh here and no slot file exists yet.
    void SetUp() override {
        testutil::writeFile(dir.path() / "app.json", "{}\n");
        writeRules(defaultRules());
    }
    // Returns a new object on each call, so a test can edit its copy without touching the rules in
    // use. The edits take effect only once the copy is passed to writeRules.
    static json defaultRules() {
        return {{"magic", "ORINVALE-SAVE"},
                {"version", 3},
                {"slot", {{"id", "main"}, {"file", "save_slot.json"}, {"label", "存档"}}},
                {"limits", {{"maxBytes", 65536}}},
                {"write", {{"atomic", true}, {"tempSuffix", ".tmp"}}}};
    }
    // The rules are parsed back from the file just written, so the object given to core has gone
    // through the same text form as rules read from disk.
    void writeRules(const json& r) {
        testutil::writeFile(dir.path() / "game" / "save_rules.json", r.dump(2) + "\n");
        rules = json::parse(testutil::readFile(dir.path() / "game" / "save_rules.json"));
    }
    // Computed from the current rules on each call, so it follows writeRules. slot.file must be
    // present as a string: the const operator[] of the JSON library does not handle an absent key.
    std::string slot() const { return core::joinPath(dir.str(), rules["slot"]["file"].get<std::string>()); }
    void writeSlot(const std::string& text) const { testutil::writeFile(slot(), text); }
    // A document that loads under the default rules. Tests derive broken ones from it by changing
    // one thing, so the error they see can only come from that change.
    json validDoc() const {
        return {{"magic", "ORINVALE-SAVE"}, {"version", 3}, {"savedAt", 1700000000},
                {"ui", {{"surname", "欧阳"}}}, {"session", MiniSession().toJson()}};
    }
    // Expects the load to fail and returns its message. The error string is new on each call, so a
    // text from an earlier failure cannot be mistaken for this one. An unexpected success is
    // recorded as a test failure but does not stop the caller.
    std::string loadError() const {
        core::LoadedSave loaded;
        std::string err;
        EXPECT_FALSE(core::loadSave(dir.str(), rules, loaded, &err));
        return err;
    }

    // Owns the directory that all paths in the fixture are built from, so slot() is meaningful
    // only while the fixture lives.
    TempDir dir;
    json rules;
};

TEST_F(SaveSlot, WriteSummaryLoadRestoresTheSession) {
    MiniSession saved;
    // Differs from the default false, so both the summary and the restored session must really
    // have taken it from the file.
    saved.dead = true;
    std::string err;
    ASSERT_TRUE(core::writeSave(dir.str(), rules, {{"surname", "欧阳"}}, saved.toJson(), 1760000000, &err)) << err;
    EXPECT_FALSE(fs::exists(slot() + ".tmp"));

    const std::string text = testutil::readFile(slot());
    // The key order of the literals does not matter here, since the JSON library keeps object keys
    // sorted. The comparison therefore pins the exact bytes: two-space indent, unescaped Chinese
    // text and one closing line feed.
    json expected = validDoc();
    expected["savedAt"] = 1760000000;
    expected["session"] = saved.toJson();
    EXPECT_EQ(text, expected.dump(2) + "\n");  // sorted keys, raw UTF-8, final line feed

    const core::SaveSummary s = core::readSaveSummary(dir.str(), rules);
    EXPECT_TRUE(s.exists);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(s.version, 3);
    EXPECT_EQ(s.savedAt, 1760000000);
    EXPECT_EQ(s.generation, 2);
    EXPECT_EQ(s.step, 14);
    EXPECT_EQ(s.age, 31);
    EXPECT_TRUE(s.dead);
    // The summary joins familyName and givenName without a separator: "欧阳" and "修" give "欧阳修".
    EXPECT_EQ(s.name, "欧阳修");
    EXPECT_EQ(s.title, "翰林学士");
    EXPECT_EQ(s.eraName, "庆历");
    EXPECT_EQ(s.reignYears, 8);

    core::LoadedSave loaded;
    ASSERT_TRUE(core::loadSave(dir.str(), rules, loaded, &err)) << err;
    EXPECT_EQ(loaded.version, 3);
    EXPECT_EQ(loaded.savedAt, 1760000000);
    EXPECT_EQ(loaded.ui, json({{"surname", "欧阳"}}));
    MiniSession restored;
    // Moved away from the default 1250 so that the final comparison fails if fromJson does not
    // bring the saved wealth back.
    restored.wealth = 0;
    ASSERT_TRUE(restored.fromJson(loaded.session, err)) << err;
    EXPECT_EQ(restored, saved);

    ASSERT_TRUE(core::deleteSave(dir.str(), rules, &err)) << err;
    EXPECT_FALSE(fs::exists(slot()));
}

TEST_F(SaveSlot, SecondWriteReplacesTheFirst) {
    MiniSession a, b;
    // The first save holds step 14, so reading 15 shows that the second document took its place.
    // Both calls also leave out the error pointer.
    b.step = 15;
    ASSERT_TRUE(core::writeSave(dir.str(), rules, json::object(), a.toJson(), 1));
    ASSERT_TRUE(core::writeSave(dir.str(), rules, json::object(), b.toJson(), 2));
    EXPECT_EQ(core::readSaveSummary(dir.str(), rules).step, 15);
    EXPECT_FALSE(fs::exists(slot() + ".tmp"));
}

TEST_F(SaveSlot, LoadRefusesBadDocuments) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // Takes a fresh valid document and sets one top-level key, so each case carries a single
    // fault.
    auto with = [&](const char* key, json v) {
        json d = validDoc();
        d[key] = std::move(v);
        return d.dump(2);
    };
    auto without = [&](const char* key) {
        json d = validDoc();
        d.erase(key);
        return d.dump(2);
    };
    // The expected texts are exact. Types are checked strictly: 3.0 equals 3 as a number, but it
    // is written as "3.0", parsed back as a floating-point value and refused as a non-integer. The
    // duplicate key case cuts the closing brace off the compact dump and appends a second session
    // with a new brace.
    const std::vector<Case> cases = {
        {"older version", with("version", 2), "save version 2 != supported 3 (no silent migration)"},
        {"newer version", with("version", 4), "save version 4 != supported 3 (no silent migration)"},
        {"fractional version", with("version", 3.0), "save version must be an integer"},
        {"magic as number", with("magic", 7), "save magic mismatch (expected 'ORINVALE-SAVE')"},
        {"other magic", with("magic", "ORINVALE-SAVX"), "save magic mismatch (expected 'ORINVALE-SAVE')"},
        {"array", "[1, 2]", "save must be a JSON object"},
        {"not JSON", "{\"magic\": ", "save is not valid JSON"},
        {"comments are not JSON", "// note\n" + validDoc().dump(), "save is not valid JSON"},
        {"missing savedAt", without("savedAt"), "save.savedAt missing"},
        {"missing magic", without("magic"), "save.magic missing"},
        {"savedAt as text", with("savedAt", "now"), "save.savedAt must be an integer"},
        {"ui as array", with("ui", json::array()), "save.ui must be an object"},
        {"session as text", with("session", "x"), "save.session must be an object"},
        {"empty file", "", "save file is empty"},
        // The library would keep the second, empty session without a word.
        {"session named twice", validDoc().dump().substr(0, validDoc().dump().size() - 1) + ",\"session\":{}}",
         "save is not valid JSON (duplicate key \"session\")"},
    };
    // Each text goes through both readers, which must give the same message. The slot still counts
    // as existing, which is how a caller tells a damaged save from no save at all.
    for (const auto& c : cases) {
        writeSlot(c.text);
        EXPECT_EQ(loadError(), c.error) << c.what;
        const auto s = core::readSaveSummary(dir.str(), rules);
        EXPECT_TRUE(s.exists) << c.what;
        EXPECT_FALSE(s.ok) << c.what;
        EXPECT_EQ(s.error, c.error) << c.what;
    }
}

TEST_F(SaveSlot, RulesWithoutMagicOrVersionRefuseEverySave) {
    // The document itself is valid, so the refusals below can come only from the rules.
    writeSlot(validDoc().dump(2));
    json r = defaultRules();
    r["magic"] = "";
    writeRules(r);
    EXPECT_EQ(loadError(), "save_rules.json magic is missing");
    // Starting again from the defaults restores the magic, so the second refusal is about the
    // version alone. A version of 0 counts as missing, not as a number to compare with.
    r = defaultRules();
    r["version"] = 0;
    writeRules(r);
    EXPECT_EQ(loadError(), "save_rules.json version is missing");
}

TEST_F(SaveSlot, SizeLimitIsInclusiveOnWritingAndReading) {
    json r = defaultRules();
    r["limits"]["maxBytes"] = 4096;
    writeRules(r);
    const MiniSession session;
    // Pad the ui state until the document is exactly 4096 bytes long.
    auto docText = [&](size_t pad) {
        // Must match what writeSave produces for the same input, including savedAt 5 and the
        // closing line feed. Otherwise the length computed here would not be the length that is
        // checked.
        json d = {{"magic", "ORINVALE-SAVE"}, {"version", 3}, {"savedAt", 5},
                  {"ui", {{"pad", std::string(pad, 'p')}}}, {"session", session.toJson()}};
        return d.dump(2) + "\n";
    };
    // Each 'p' adds exactly one byte because it needs no escaping, so the gap to 4096 is the pad
    // length. The subtraction is unsigned, so the unpadded document has to stay shorter than 4096
    // bytes.
    const size_t pad = 4096 - docText(0).size();
    ASSERT_EQ(docText(pad).size(), 4096u);
    std::string err;
    EXPECT_TRUE(core::writeSave(dir.str(), rules, {{"pad", std::string(pad, 'p')}}, session.toJson(), 5, &err))
        << err;
    EXPECT_TRUE(core::readSaveSummary(dir.str(), rules).ok);
    // One more byte gives 4097 and is refused. The size check below finds the file still at 4096
    // bytes, so the refusal did not touch the slot.
    EXPECT_FALSE(core::writeSave(dir.str(), rules, {{"pad", std::string(pad + 1, 'p')}}, session.toJson(), 5, &err));
    EXPECT_EQ(err, "save payload exceeds maxBytes (4097 > 4096)");
    EXPECT_EQ(testutil::readFile(slot()).size(), 4096u);  // the old save is untouched

    // Written directly, since writeSave would refuse this text. It exercises the separate check on
    // the reading side, whose message speaks of the file and not of the payload.
    writeSlot(docText(pad + 1));
    EXPECT_EQ(loadError(), "save file exceeds maxBytes (4097 > 4096)");
}

TEST_F(SaveSlot, NoLimitWhenMaxBytesIsAbsentOrZero) {
    // 100000 characters exceed the default limit of 65536, so this save can succeed only when no
    // limit is in force.
    const json bigUi = {{"notes", std::string(100000, 'n')}};
    // The whole limits object is replaced, which also drops the default 65536. An absent value,
    // zero and a negative number all mean unlimited, for writing and for reading.
    for (json limits : {json::object(), json{{"maxBytes", 0}}, json{{"maxBytes", -5}}}) {
        json r = defaultRules();
        r["limits"] = limits;
        writeRules(r);
        std::string err;
        EXPECT_TRUE(core::writeSave(dir.str(), rules, bigUi, MiniSession().toJson(), 1, &err)) << limits.dump();
        EXPECT_TRUE(core::readSaveSummary(dir.str(), rules).ok) << limits.dump();
    }
}

TEST_F(SaveSlot, TemporaryFileFollowsTheWriteMode) {
    std::string err;
    // A directory in the temporary file's place makes an atomic write fail there.
    fs::create_directories(slot() + ".tmp");
    // The error names the temporary file, which shows that an atomic write opens that path and not
    // the slot itself.
    EXPECT_FALSE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 1, &err));
    EXPECT_EQ(err, "cannot write " + slot() + ".tmp");

    json r = defaultRules();
    r["write"].erase("tempSuffix");  // default suffix is ".tmp"
    writeRules(r);
    EXPECT_FALSE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 1, &err));
    EXPECT_EQ(err, "cannot write " + slot() + ".tmp");

    // The directory at ".tmp" is still there, so success here proves that the configured suffix is
    // used in place of the default. The temporary file must be gone afterwards.
    r["write"]["tempSuffix"] = ".partial";
    writeRules(r);
    EXPECT_TRUE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 1, &err)) << err;
    EXPECT_FALSE(fs::exists(slot() + ".partial"));

    r["write"]["atomic"] = false;  // written in place, no temporary file at all
    writeRules(r);
    // Blocks the configured temporary name as well. A direct write that still went through it
    // would fail as the first two attempts did.
    fs::create_directories(slot() + ".partial");
    MiniSession later;
    // The save before this one holds the default age 31, so reading 40 shows that the write in
    // place reached the slot.
    later.age = 40;
    EXPECT_TRUE(core::writeSave(dir.str(), rules, json::object(), later.toJson(), 1, &err)) << err;
    EXPECT_EQ(core::readSaveSummary(dir.str(), rules).age, 40);
}

// A full disk (the temporary file leads to /dev/full): the write fails, the
// old save stays, and no temporary file is left behind.
TEST_F(SaveSlot, FailedWriteLeavesNoTemporaryFile) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::string err;
    MiniSession old;
    // Unlike the default 31 in the second save, 33 tells at the end which of the two saves the
    // slot holds.
    old.age = 33;
    ASSERT_TRUE(core::writeSave(dir.str(), rules, json::object(), old.toJson(), 1, &err)) << err;
    // /dev/full can be opened but fails on writing with "no space left". The expected error is
    // therefore "write failed" and not the "cannot write" of a path that cannot be opened.
    fs::create_symlink("/dev/full", slot() + ".tmp");
    EXPECT_FALSE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 2, &err));
    EXPECT_EQ(err, "write failed: " + slot() + ".tmp");
    // symlink_status looks at the link itself instead of following it to /dev/full, so this checks
    // that the name is gone from the directory.
    EXPECT_FALSE(fs::exists(fs::symlink_status(slot() + ".tmp")));
    EXPECT_EQ(core::readSaveSummary(dir.str(), rules).age, 33);
}

// A slot that cannot be loaded is kept as "<slot>.bad" when a new save
// replaces it, whatever the write mode; a sound one is replaced without a copy.
TEST_F(SaveSlot, ADamagedSlotIsKeptAsideWhenReplaced) {
    json older = validDoc();
    older["version"] = 2;
    json large = validDoc();
    // 70000 characters push the document over the default 65536 bytes. It is well-formed and
    // differs from a sound save only in its size.
    large["ui"]["pad"] = std::string(70000, 'p');
    const std::string whole = validDoc().dump(2) + "\n";
    struct Case {
        const char* what;
        std::string text;
    };
    // The third text drops the last two characters, the closing brace and the line feed, before
    // adding a second session and closing the object again.
    const Case cases[] = {
        {"cut off", whole.substr(0, whole.size() / 2)},
        {"an older version", older.dump(2) + "\n"},
        {"session named twice", whole.substr(0, whole.size() - 2) + ",\"session\":{}}\n"},
        {"over the size limit", large.dump(2) + "\n"},
    };
    // Four damaged texts in two write modes give eight runs, all with the same expected outcome.
    for (const bool atomic : {true, false}) {
        json r = defaultRules();
        r["write"]["atomic"] = atomic;
        writeRules(r);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (atomic ? ", atomic" : ", direct"));
            // Clears the copy left by the previous run, so the one found below belongs to this
            // case. On the first run there is nothing to remove, which is not an error.
            fs::remove(slot() + ".bad");
            writeSlot(c.text);
            MiniSession next;
            next.age = 44;
            std::string err;
            ASSERT_TRUE(core::writeSave(dir.str(), rules, json::object(), next.toJson(), 9, &err)) << err;
            EXPECT_EQ(core::readSaveSummary(dir.str(), rules).age, 44);
            ASSERT_TRUE(fs::exists(slot() + ".bad"));
            // The kept copy must match the damaged text byte for byte. It is a plain copy of what
            // was there, not a repaired or reformatted document.
            EXPECT_EQ(testutil::readFile(slot() + ".bad"), c.text);
            EXPECT_FALSE(fs::exists(slot() + ".tmp"));

            // The slot is sound now: the next save keeps no copy of it.
            fs::remove(slot() + ".bad");
            ASSERT_TRUE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 10, &err)) << err;
            EXPECT_FALSE(fs::exists(slot() + ".bad"));
        }
    }
}

// Two faults at once: a damaged slot, then a save that cannot be written.
// The damaged slot stays in place; the next save that works keeps it aside.
TEST_F(SaveSlot, AFailedSaveLeavesADamagedSlotInPlace) {
    // The first 120 characters end inside the document, so the text does not parse and the slot
    // counts as damaged.
    const std::string damaged = validDoc().dump(2).substr(0, 120);
    writeSlot(damaged);
    // The inner directory keeps ".tmp" from being empty, so a plain remove cannot clear the way
    // and the write has to fail.
    fs::create_directories(slot() + ".tmp/inside");
    std::string err;
    EXPECT_FALSE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 1, &err));
    EXPECT_EQ(testutil::readFile(slot()), damaged);
    EXPECT_FALSE(fs::exists(slot() + ".bad"));

    // A temporary file named like the kept copy could not hold both.
    fs::remove_all(slot() + ".tmp");
    // With the directory gone, the suffix is the only obstacle left: slot plus ".bad" would be
    // both the temporary file and the kept copy. The save must fail before either is created.
    json r = defaultRules();
    r["write"]["tempSuffix"] = ".bad";
    writeRules(r);
    EXPECT_FALSE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 2, &err));
    EXPECT_EQ(testutil::readFile(slot()), damaged);
    EXPECT_FALSE(fs::exists(slot() + ".bad"));

    // Both obstacles are gone now. The damaged text that survived two failed saves is kept aside
    // unchanged, and the slot becomes loadable.
    writeRules(defaultRules());
    ASSERT_TRUE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 2, &err)) << err;
    EXPECT_TRUE(core::readSaveSummary(dir.str(), rules).ok);
    EXPECT_EQ(testutil::readFile(slot() + ".bad"), damaged);
}

// A temporary file named like a copy kept earlier would write over that
// copy: the save is refused, whether the slot is damaged or sound.
TEST_F(SaveSlot, ATemporaryFileNeverWritesOverAKeptCopy) {
    std::string err;
    ASSERT_TRUE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 1, &err)) << err;
    const std::string sound = testutil::readFile(slot());
    json r = defaultRules();
    r["write"]["tempSuffix"] = ".bad.3";
    writeRules(r);
    // Stands for a copy kept earlier. Its content is a marker that would change if the temporary
    // file were written over it. The slot is sound here, so the refusal depends on this file
    // existing and not on damage.
    testutil::writeFile(slot() + ".bad.3", "older");
    EXPECT_FALSE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 2, &err));
    EXPECT_EQ(err, "cannot keep " + slot() + " as " + slot() + ".bad.3: it is the temporary file");
    EXPECT_EQ(testutil::readFile(slot() + ".bad.3"), "older");
    EXPECT_EQ(testutil::readFile(slot()), sound);
    // With no copy under that name, a sound slot is saved through it.
    fs::remove(slot() + ".bad.3");
    // The suffix is still ".bad.3", so the earlier refusal came from the existing file and not
    // from the name alone. After the rename nothing is left under it.
    EXPECT_TRUE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 3, &err)) << err;
    EXPECT_FALSE(fs::exists(slot() + ".bad.3"));
}

TEST_F(SaveSlot, SlotPathThatIsADirectory) {
    // The inner directory makes the slot path a non-empty directory, which neither a rename nor a
    // plain remove can get rid of.
    fs::create_directories(fs::path(slot()) / "inside");
    EXPECT_EQ(loadError(), "cannot open " + slot());
    const auto s = core::readSaveSummary(dir.str(), rules);
    EXPECT_TRUE(s.exists);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, "cannot open " + slot());

    // The rename cannot replace a directory; the directory is not removed and
    // the verified temporary file is cleaned up.
    std::string err;
    EXPECT_FALSE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 1, &err));
    // rfind with position 0 tests only whether the message starts with this text. What follows the
    // colon is left open and shown if the check fails.
    EXPECT_EQ(err.rfind("cannot replace " + slot() + ": ", 0), 0u) << err;
    EXPECT_TRUE(fs::is_directory(fs::path(slot()) / "inside"));
    EXPECT_FALSE(fs::exists(slot() + ".tmp"));

    EXPECT_FALSE(core::deleteSave(dir.str(), rules, &err));
    EXPECT_EQ(err.rfind("cannot remove " + slot() + ": ", 0), 0u) << err;
    EXPECT_TRUE(fs::is_directory(slot()));
}

TEST_F(SaveSlot, MissingSlotFile) {
    // A missing file is an ordinary state for the summary: exists is false and there is no error
    // text. loadSave does report an error, while deleting succeeds because the slot is already
    // absent.
    const auto s = core::readSaveSummary(dir.str(), rules);
    EXPECT_FALSE(s.exists);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(loadError(), "no save file at " + slot());
    std::string err;
    EXPECT_TRUE(core::deleteSave(dir.str(), rules, &err)) << err;
}

TEST_F(SaveSlot, SummaryNeedsItsKeysWithTheirTypes) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* error;
    };
    // The edits work on the session object only. 4294967296 is 2^32 and would become 0 if cut down
    // to 32 bits, so it must be refused. A 0 is likewise not accepted for false, and an emperor
    // that is no object is reported as a missing reignYears.
    const std::vector<Case> cases = {
        {"no title", [](json& s) { s.erase("title"); }, "save.session.title missing"},
        {"no generation", [](json& s) { s.erase("generation"); }, "save.session.generation missing"},
        {"emperor not an object", [](json& s) { s["emperor"] = 5; }, "save.session.emperor.reignYears missing"},
        {"generation as text", [](json& s) { s["generation"] = "二"; }, "save.session.generation must be an integer"},
        {"title as object", [](json& s) { s["title"] = json::object(); }, "save.session.title must be a string"},
        {"dead as number", [](json& s) { s["dead"] = 0; }, "save.session.dead must be a boolean"},
        {"age beyond 32 bits", [](json& s) { s["age"] = 4294967296ll; }, "save.session.age must be an integer"},
        {"reignYears as float",
         [](json& s) { s["emperor"]["reignYears"] = 2.5; }, "save.session.emperor.reignYears must be an integer"},
    };
    for (const auto& c : cases) {
        json d = validDoc();
        // operator[] returns a reference, so the edit changes the document that is written in the
        // next step.
        c.edit(d["session"]);
        writeSlot(d.dump(2));
        const auto s = core::readSaveSummary(dir.str(), rules);
        EXPECT_TRUE(s.exists) << c.what;
        EXPECT_FALSE(s.ok) << c.what;
        EXPECT_EQ(s.error, c.error) << c.what;
        EXPECT_EQ(s.generation, 0) << c.what;  // nothing filled unless ok
        EXPECT_EQ(s.name, "") << c.what;
    }
}

TEST_F(SaveSlot, SlotFileMustBeAPlainName) {
    // Refused are both kinds of path separator, names made of dots, and ".." even inside a name
    // such as "a..json". This keeps the slot directly in the data directory. A refused name is
    // reported in the same way as a missing one.
    for (const char* name : {"", "..", ".", "../save.json", "sub/save.json", "sub\\save.json", "/tmp/save.json",
                             "a..json"}) {
        json r = defaultRules();
        r["slot"]["file"] = name;
        writeRules(r);
        EXPECT_EQ(core::saveFilePath(dir.str(), rules), "") << name;
        std::string err;
        EXPECT_FALSE(core::writeSave(dir.str(), rules, json::object(), MiniSession().toJson(), 1, &err)) << name;
        EXPECT_EQ(err, "save_rules.json slot.file is missing") << name;
        EXPECT_EQ(core::readSaveSummary(dir.str(), rules).error, "save_rules.json slot.file is missing");
        EXPECT_FALSE(core::deleteSave(dir.str(), rules, &err));
    }
    json r = defaultRules();
    r["slot"].erase("file");
    writeRules(r);
    EXPECT_EQ(core::saveFilePath(dir.str(), rules), "");
    // An empty directory yields the bare file name, and a trailing slash is not doubled: "d/" and
    // "d" lead to the same path.
    EXPECT_EQ(core::saveFilePath("", defaultRules()), "save_slot.json");
    EXPECT_EQ(core::saveFilePath("d/", defaultRules()), "d/save_slot.json");
    EXPECT_EQ(core::saveFilePath("d", defaultRules()), "d/save_slot.json");
}

TEST_F(SaveSlot, WriteRefusesNonObjectsAndMissingDirectories) {
    std::string err;
    EXPECT_FALSE(core::writeSave(dir.str(), rules, json::array(), MiniSession().toJson(), 1, &err));
    EXPECT_EQ(err, "ui state must be a JSON object");
    EXPECT_FALSE(core::writeSave(dir.str(), rules, json::object(), json(3), 1, &err));
    EXPECT_EQ(err, "session state must be a JSON object");
    // writeSave does not create the data directory. The failure shows up when the temporary file
    // is opened, so that is the path in the message.
    EXPECT_FALSE(core::writeSave(dir.str() + "/absent", rules, json::object(), MiniSession().toJson(), 1, &err));
    EXPECT_EQ(err, "cannot write " + dir.str() + "/absent/save_slot.json.tmp");
    // Text that is not UTF-8 cannot become JSON: a plain failure, nothing written.
    EXPECT_FALSE(core::writeSave(dir.str(), rules, {{"bad", std::string("\xff\xfe")}}, MiniSession().toJson(), 1,
                                 &err));
    EXPECT_FALSE(fs::exists(slot()));
    // Without an error text the operations only return their result.
    EXPECT_FALSE(core::writeSave(dir.str(), rules, json::array(), json::object(), 1));
}

TEST_F(SaveSlot, DefaultsOfTheRuleSettings) {
    const json empty = json::object();
    EXPECT_EQ(core::saveSlotFile(empty), "");
    EXPECT_EQ(core::saveMaxBytes(empty), 0);
    EXPECT_TRUE(core::saveWriteAtomic(empty));
    EXPECT_EQ(core::saveTempSuffix(empty), ".tmp");
    EXPECT_EQ(core::saveTempSuffix(json{{"write", {{"tempSuffix", ""}}}}), ".tmp");
    // A fractional limit is not rounded to 4096 but ignored, which gives 0 and so no limit. The
    // last check passes a bare number as the rules and still gets the default instead of an
    // exception.
    EXPECT_EQ(core::saveMaxBytes(json{{"limits", {{"maxBytes", 4096.5}}}}), 0);
    EXPECT_FALSE(core::saveWriteAtomic(json{{"write", {{"atomic", false}}}}));
    EXPECT_EQ(core::saveMaxBytes(json(5)), 0);
}

// Keys are tested in the order given and the first absent one is reported, prefixed with the path:
// {"a": 1} against a, b, c gives "x.y.b missing" and says nothing of c. An empty key list passes
// even for a value that is no object, while any requested key counts as missing there.
TEST(SaveSlotHelpers, RequireJsonKeys) {
    std::string err;
    EXPECT_TRUE(core::requireJsonKeys(json(3), {}, "x", &err));
    EXPECT_FALSE(core::requireJsonKeys(json(3), {"a", "b"}, "x", &err));
    EXPECT_EQ(err, "x.a missing");
    EXPECT_FALSE(core::requireJsonKeys(json{{"a", 1}}, {"a", "b", "c"}, "x.y", &err));
    EXPECT_EQ(err, "x.y.b missing");
}

}  // namespace
