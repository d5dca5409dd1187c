#pragma once
// The fit check on the states a short bot run seldom reaches (result panels,
// overlays, verdicts): a game is set up by the test and drawn in every
// language; every text that leaves its box or the canvas, is cut, or holds a
// character the font lacks is listed with the language.
#include <functional>
#include <set>
#include <string>

#include "app/text_cache.h"
#include "support/game_drive.h"
#include "support/scoped_language.h"

namespace puzzlefit {

using Setup = std::function<void(testutil::DrivenGame&)>;
inline const std::set<std::string> kNone;

inline std::set<std::string> misfits(const std::string& id, const Setup& setup) {
    std::set<std::string> found;
    std::string lang;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) {
        found.insert(lang + ": " + ui::textMisfitKindName(m.kind) + " \"" + m.text + "\"");
    });
    for (const char* code : {"zh", "zh_tw", "en", "ja"}) {
        lang = code;
        const testutil::ScopedLanguage language(code);
        testutil::DrivenGame game(id);
        if (!game.init()) {
            found.insert(lang + ": " + id + " does not start");
            continue;
        }
        game.frame();
        setup(game);
        game.frame();
    }
    ui::setTextMisfitSink({});
    return found;
}

}  // namespace puzzlefit
