// The main screen object: construction, seeds, set-up, the title band, the
// settings button, the tip box, the UID line and the conferral question.
#include "screens/main_screen.h"

#include <algorithm>

#include "app/app_services.h"
#include "app/asset_loader.h"
#include "app/box_draw.h"
#include "app/settings_panel.h"
#include "app/sound.h"
#include "app/text_cache.h"
#include "data/game_rules.h"
#include "net/update_state.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace ui {

namespace {

// The players' community page, copied by the title's credits line.
constexpr const char* kCommunityLink = "https://www.orinvale.games/community";

bool minigamesOnByDefault(const core::GameRules& rules) {
    const nlohmann::json& mg = rules.minigame_rules;
    if (!mg.is_object()) return true;
    auto sys = mg.find("system");
    if (sys == mg.end() || !sys->is_object()) return true;
    auto on = sys->find("enableDefault");
    return on == sys->end() || !on->is_boolean() || on->get<bool>();
}

// Office names the log links recognise: longest first in bytes, equal lengths
// in ascending byte order.
std::vector<std::string> officialTermsOf(const core::GameRules& rules) {
    std::vector<std::string> terms;
    if (!rules.official_descriptions.is_object()) return terms;
    for (const auto& [key, value] : rules.official_descriptions.items()) terms.push_back(key);
    std::sort(terms.begin(), terms.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    return terms;
}

}  // namespace

std::uint32_t deriveScreenSeed(std::uint32_t seed, std::uint32_t stream) {
    // One splitmix32 round over the seed and the stream number: nearby seeds
    // give unrelated generators, and each stream its own.
    std::uint32_t z = seed + 0x9E3779B9u * (stream + 1);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

MainScreen::MainScreen(const core::GameRules& r, SDL_Renderer* ren, TextCache& text, AssetLoader& a, SoundBank& s,
                       SettingsPanel& panel, bool ok)
    : rules(r),
      renderer(ren),
      textCache(text),
      assets(a),
      sounds(s),
      settingsPanel(panel),
      logPanel(&text),
      infoPanel(&text),
      toasts(ren, &text),
      popup(ren, &text),
      choiceDialog(ren, &text),
      dataOk(ok),
      minigamesEnabled(minigamesOnByDefault(r)),
      officialTerms(officialTermsOf(r)),
      communityLink(kCommunityLink),
      waitEvent(waitInputEvent),
      pollEvent(pollInputEvent),
      nameRng(randomSeed()),
      simRng(randomSeed()),
      bioRng(randomSeed()) {
    toasts.formatter = lookupText;
    popup.formatter = lookupText;
    openSettings = [this] {
        playClick();
        settingsPanel.open();
    };
}

void MainScreen::seedGenerators(std::uint32_t seed) {
    nameRng = core::CountedRng(deriveScreenSeed(seed, 1));
    simRng = core::CountedRng(deriveScreenSeed(seed, 2));
    bioRng = core::CountedRng(deriveScreenSeed(seed, 3));
}

void MainScreen::setUp() {
    state = Title;
    titleFocus = 1;
    exitRequested = false;
}

void MainScreen::playClick() { sounds.play("click"); }

SessionView MainScreen::session() const { return run.view ? run.view() : SessionView{}; }

std::string MainScreen::uidLine() const {
    const update::HeartbeatInfo info = update::heartbeatInfo();
    return info.hasUid ? "UID: " + info.uid : std::string();
}

void MainScreen::drawTitle(const MainLayout& L) {
    const int a = L.rightWidth * 40 / 100;
    if (SDL_Texture* logo = assets.texture(kLogoPath)) {
        int w = 0, h = 0;
        SDL_QueryTexture(logo, nullptr, nullptr, &w, &h);
        if (w > 0 && h > 0 && renderer) {
            const double s = std::min(80.0 / h, static_cast<double>(a) / w);
            const int dw = static_cast<int>(s * w), dh = static_cast<int>(s * h);
            SDL_Rect dst{L.rightX + a - dw, (L.titleHeight - dh) / 2 + L.topY, dw, dh};
            SDL_RenderCopy(renderer, logo, nullptr, &dst);
        }
    }
    textCache.drawText(tr("ui.main.title.game"), L.rightX + a, L.topY + 1, titleColor, 53);
    textCache.drawText(tr("ui.main.title.website"), L.rightX + a, L.topY + 58, 0xFF888888u, 21);
}

void MainScreen::drawSettingsButton(bool focused) {
    fillBox(renderer, kSettingsX, kSettingsY, kSettingsW, kSettingsH, 0xFF2A2A2Au);
    frameBox(renderer, kSettingsX, kSettingsY, kSettingsW, kSettingsH, 0xFF4A4A4Au);
    if (focused) frameBox(renderer, kSettingsX - 3, kSettingsY - 3, kSettingsW + 6, kSettingsH + 6, 0xFF50BEE6u, 3);
    drawTextInBox(textCache, lookupText("psv.settings"), kSettingsX, kSettingsY, kSettingsW, kSettingsH, 0xFFFFFFFFu,
                  32);
}

// The tip's lines, as many as fit above the settings button. A Chinese
// biography is cut to a hundred characters, five lines at the tip's size; a
// translated one runs longer and is set smaller, down to kTipMinTextSize,
// until it fits whole. Only a text too long even then ends its last line in
// an ellipsis instead of going under the button.
MeasuredFor MainScreen::measuredFor() const { return MeasuredFor{currentLanguage(), textCache.font, uiScale()}; }

MainScreen::TipLayout MainScreen::tipLayout() {
    // The search wraps the text at up to ten sizes: it is made once per text,
    // font and display scale, not on every frame.
    const MeasuredFor now = measuredFor();
    if (tipLayoutFor_ == now && tipLayoutText_ == tipText && !tipLayout_.lines.empty()) return tipLayout_;
    tipLayout_ = searchTipLayout();
    tipLayoutText_ = tipText;
    tipLayoutFor_ = now;
    return tipLayout_;
}

MainScreen::TipLayout MainScreen::searchTipLayout() {
    const MainLayout L;
    const int width = L.rightWidth - 2 * kTipMargin;
    const int room = kSettingsY - 8 - L.tipY - 2 * kTipMargin;
    TipLayout t;
    for (int size = kTipTextSize; size >= kTipMinTextSize; --size) {
        t.size = size;
        t.lineHeight = (size * kTipLineHeight + kTipTextSize / 2) / kTipTextSize;
        t.lines = wrapText(textCache, tipText, size, width);
        if (static_cast<int>(t.lines.size()) * t.lineHeight <= room) return t;
    }
    const int maxLines = std::max(1, room / t.lineHeight);
    t.lines.resize(static_cast<std::size_t>(maxLines));
    const std::string last = t.lines.back();
    for (std::size_t n = utf8Length(last);; --n) {
        std::string cut = truncateUtf8(last, n, "");
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        cut += "\xE2\x80\xA6";  // U+2026
        int w = 0, h = 0;
        textCache.measureText(cut, t.size, w, h);
        if (w <= width || n == 0) {
            t.lines.back() = cut;
            break;
        }
    }
    return t;
}

std::vector<std::string> MainScreen::tipLines() { return tipLayout().lines; }

int MainScreen::tipBoxHeight() {
    if (tipText.empty()) return 0;
    const TipLayout t = tipLayout();
    return std::max<int>(1, static_cast<int>(t.lines.size())) * t.lineHeight + 2 * kTipMargin;
}

void MainScreen::drawTipBox() {
    if (tipText.empty()) return;
    const TipLayout t = tipLayout();
    const int h = std::max<int>(1, static_cast<int>(t.lines.size())) * t.lineHeight + 2 * kTipMargin;
    const MainLayout L;
    fillBox(renderer, L.rightX, L.tipY, L.rightWidth, h, 0xFF080808u);
    frameBox(renderer, L.rightX, L.tipY, L.rightWidth, h, 0xFF333333u);
    int i = 0;
    for (const std::string& line : t.lines)
        textCache.drawText(line, L.rightX + kTipMargin, L.tipY + kTipMargin + (i++) * t.lineHeight, 0xFFAAAAAAu,
                           t.size);
}

bool MainScreen::onEnfeoffResponse(int /*tier*/, const std::string& title, int reward) {
    const std::string detail =
        trFormat("ui.main.tpl.enfeoff_rank_reward_liang_period", translate(title), std::to_string(reward));
    const std::vector<std::string> options = {tr("ui.main.action.respond_enfeoff"), tr("ui.main.action.decline")};
    const ModalChoiceResult r =
        runModalChoice(renderer, &textCache, tr("ui.main.tip.enfeoff_female"), options, 1, waitEvent, detail, drawFrame);
    return !r.cancelled && r.index == 0;
}

}  // namespace ui
