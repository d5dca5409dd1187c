// The three files the player's progress lives in (settings.json, the save
// slot, xiangqi_lab.json), each damaged again and again and each time read
// and replaced by its own reader and writer: every damaged version is kept
// under the next free copy name, a copy once kept is never replaced, and past
// the cap the oldest copies stay while the file is still replaced, whether
// the copies are second links or, where links fail, copied bytes. (Here
// because this program links the three readers, and none of them draws.)
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "data/durable_write.h"
#include "data/paths.h"
#include "data/save_slot.h"
#include "data/text_chars.h"
#include "games/board/xiangqi/xiangqi_progress.h"
#include "services/settings.h"
#include "support/link_modes.h"
#include "support/temp_env.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json saveRules() {
    return {{"magic", "ORINVALE-SAVE"},
            {"version", 1},
            {"slot", {{"id", "main"}, {"file", "orinvale_save.json"}, {"label", "存档"}}},
            {"limits", {{"maxBytes", 65536}}},
            {"write", {{"atomic", true}, {"tempSuffix", ".tmp"}}}};
}

std::string labId(int n) { return "ffff00000000000" + std::to_string(n); }

struct PlayerFile {
    const char* name;
    // The n-th damaged text of the file (its reader calls it damaged).
    std::function<std::string(int n)> damaged;
    // One run: the file read and written again by its own code; true when
    // the file written is sound and holds what the run saved.
    std::function<bool(const std::string& dir, const std::string& path, int n)> readAndSave;
};

TEST(DamagedPlayerFiles, EveryDamagedVersionIsKeptUpToTheCap) {
    const ui::Settings saved = ui::settings();
    const PlayerFile files[] = {
        {"settings.json", [](int n) { return "{\"sfx\":false,\"llkStage\":" + std::to_string(n) + ",}"; },
         [](const std::string&, const std::string& path, int n) {
             const ui::Settings s = ui::loadSettingsFrom(path);
             return s.llkStage == n && !s.sfx && s.saveTo(path) && testutil::readFile(path) == ui::settingsJson(s);
         }},
        {"orinvale_save.json",
         [](int n) { return "{\"magic\": \"ORINVALE-SAVE\", \"version\": 1, \"savedAt\": " + std::to_string(n); },
         [](const std::string& dir, const std::string&, int n) {
             std::string err;
             core::LoadedSave loaded;
             return core::writeSave(dir, saveRules(), json::object(), json::object(), n, &err) &&
                    core::loadSave(dir, saveRules(), loaded, &err) && loaded.savedAt == n;
         }},
        {"xiangqi_lab.json", [](int n) { return "{\"done\": [\"" + labId(n) + "\",], \"version\": 1}"; },
         [](const std::string&, const std::string& path, int n) {
             xiangqi::LabProgress run(path);
             if (!run.isDone(labId(n))) return false;
             run.markDone("ffff000000000000");
             return xiangqi::LabProgress(path).isDone(labId(n));
         }},
    };
    ASSERT_EQ(core::kMaxBadCopies, 5);
    testutil::withLinksAndWithout([&files] {
        for (const PlayerFile& f : files) {
            SCOPED_TRACE(f.name);
            testutil::TempDir top("ov_bad_copies");
            // A folder deeper than a log line shows whole, as any temporary
            // folder may be: the line names the file as far as it goes.
            const std::string dir = core::joinPath(top.str(), std::string(core::kLogValueMaxChars, 'd'));
            fs::create_directories(dir);
            const std::string path = core::joinPath(dir, f.name);
            // What an earlier damage left: maybe all that is left of the player's.
            testutil::writeFile(core::badCopyName(path, 0), "OLD\n");
            for (int n = 1; n <= core::kMaxBadCopies; ++n) {
                SCOPED_TRACE(n);
                testutil::writeFile(path, f.damaged(n));
                testing::internal::CaptureStderr();
                EXPECT_TRUE(f.readAndSave(dir, path, n));
                const std::string log = testing::internal::GetCapturedStderr();
                EXPECT_EQ(testutil::readFile(core::badCopyName(path, 0)), "OLD\n");
                for (int k = 1; k < core::kMaxBadCopies; ++k) {
                    if (k <= n)
                        EXPECT_EQ(testutil::readFile(core::badCopyName(path, k)), f.damaged(k)) << k;
                    else
                        EXPECT_FALSE(fs::exists(core::badCopyName(path, k))) << k;
                }
                // Past the cap: no newer copy, and a line that says so.
                const std::string capped = "[data] " + core::clipForLog(path) + ": 5 damaged copies are kept already";
                EXPECT_EQ(log.find(capped) != std::string::npos, n == core::kMaxBadCopies) << log;
                EXPECT_FALSE(fs::exists(core::badCopyName(path, core::kMaxBadCopies)));
                EXPECT_FALSE(fs::exists(path + ".tmp"));
            }
        }
    });
    ui::settings() = saved;
}

}  // namespace
