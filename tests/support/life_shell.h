#pragma once
// The program's shell around the life simulation, as it is built for a
// screenshot, on a 1280x720 software canvas: the main screen with the family
// run of a seed, the settings overlay, no sounds and no input (a blocking
// question answers with its focus). Set up for the screenshot page, which
// the test prepares (ui::prepareScreenshot) when it wants it.
#include <cstdint>
#include <memory>
#include <string>

#include "app/asset_loader.h"
#include "app/input.h"
#include "app/settings_panel.h"
#include "app/sound.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "screens/main_screen.h"
#include "services/i18n.h"
#include "shell/shell.h"
#include "support/render_fixture.h"
#include "support/shipped_rules.h"

namespace testutil {

struct LifeShell {
    core::GameRules rules = shippedGameRules();
    rendertest::TextCanvas canvas;
    ui::AssetLoader assets{canvas.renderer(), ui::AssetLoader::Worker::None};
    ui::SoundBank sound;
    ui::SettingsPanel panel{canvas.renderer(), &canvas.text};
    std::unique_ptr<ui::MainScreen> screen;
    std::unique_ptr<core::GameSession> session;
    input::PadLists pads;
    ui::Shell sh;

    LifeShell(const std::string& page, int turns, std::uint32_t seed) {
        screen = std::make_unique<ui::MainScreen>(rules, canvas.renderer(), canvas.text, assets, sound, panel, true);
        panel.textHook = ui::lookupText;
        panel.statusText = [this] { return sh.statusText; };
        screen->seedGenerators(seed);
        screen->drawFrame = [this] { ui::drawFrame(sh); };
        screen->waitEvent = [](input::Event&) { return false; };
        session = std::make_unique<core::GameSession>(rules, ui::deriveScreenSeed(seed, 0));
        screen->attachSession(*session);
        screen->loadBioJson();
        screen->bioLoaded = true;
        screen->setUp();
        sh.opt.shotScreen = page;
        sh.opt.turns = turns;
        sh.rules = &rules;
        sh.dataOk = true;
        sh.renderer = canvas.renderer();
        sh.assets = &assets;
        sh.text = &canvas.text;
        sh.pads = &pads;
        sh.sound = &sound;
        sh.settingsPanel = &panel;
        sh.screen = screen.get();
        sh.session = session.get();
    }
    LifeShell(const LifeShell&) = delete;
    LifeShell& operator=(const LifeShell&) = delete;
};

}  // namespace testutil
