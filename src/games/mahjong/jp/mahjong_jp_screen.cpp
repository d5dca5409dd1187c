/*
 * Fills the shared table screen's hooks for riichi and adds a language button to it. The engine
 * half is static functions that turn a table state into carried counters, result texts and the
 * riichi button, and pass a tap on that button back to the rules. The screen half pins a
 * process-wide language override in init, moves it along with languageIndex_ on taps and clears it
 * on destruction. Other events go on to the shared base.
 */
#include "games/mahjong/jp/mahjong_jp_screen.h"

#include "app/text_audit.h"
#include "data/paths.h"
#include "games/mahjong/common/mahjong_table_screen_impl.h"
#include "services/settings.h"

namespace ui {

void JpMahjongEngine::carryOver(Carry& carry, const State& finished) {
    // A settled win has already moved the deposits into the winner's score, so sticks are carried
    // only out of a hand nobody won.
    carry.riichiSticks = finished.riichiSticks;
    const bool dealerKeeps = finished.lastResult.washout || finished.lastResult.winner == finished.dealer;
    // With 2 repeats carried, a dealer win or a washout makes 3, another seat's win 0.
    carry.repeatCount = dealerKeeps ? carry.repeatCount + 1 : 0;
    // The wind is asked for the hand about to start, hence the number one past the finished hand.
    carry.prevailingWind = mahjong::jp::nextPrevailingWind(carry.prevailingWind, finished.roundNumber + 1);
}

const std::vector<const char*>& JpMahjongEngine::rulesKeys() {
    static const std::vector<const char*> keys{
        "ui.mahjong_jp.rule.deck_136", "ui.mahjong_jp.rule.setup_actions", "ui.mahjong_jp.rule.riichi",
        "ui.mahjong_jp.rule.min_fan",  "ui.mahjong_jp.rule.win_shape",     "ui.mahjong_jp.rule.yaku",
        "ui.mahjong_jp.rule.dora",     "ui.mahjong_jp.rule.scoring",       "ui.mahjong_jp.rule.draw_end",
    };
    return keys;
}


std::string JpMahjongEngine::resultHeadline(const State& s) {
    if (s.wins.empty()) return lookupText("ui.mahjong_sc.status.draw");
    return winnersHeadline({s.wins.front().seat});
}

std::vector<std::string> JpMahjongEngine::resultLines(const State& s) {
    return winLines(s.wins, [](const mahjong::jp::WinRecord& w) {
        return mahjongSeatName(w.seat) + wordGap() + winWay(w.selfDrawn, w.seat) + wordGap() +
               mahjongTileName(w.tile) + " \xC2\xB7 " +
               fillPlaceholders(lookupText("ui.mahjong_jp.log.fan_fu"), std::to_string(w.han), std::to_string(w.fu),
                                "", "");
    });
}

std::string JpMahjongEngine::fanListText(const std::vector<mahjong::FanEntry>& fans) {
    const auto name = [](const std::string& key) {
        // Each key falls back on its own, so one list can mix languages.
        for (const char* code : {currentLanguage().c_str(), "zh"}) {
            const LanguageTable& table = languageTable(code);
            const auto it = table.find(key);
            if (it != table.end()) return it->second;
        }
        return key;
    };
    std::string out;
    for (const mahjong::FanEntry& f : fans) {
        if (!out.empty()) out += " \xC2\xB7 ";
        out += name(f.key);
        // An entry of value 0 shows its name alone; two entries worth 1 and 2 read "A 1 · B 2".
        if (f.value > 0) out += " " + std::to_string(f.value);
    }
    return out;
}

std::string JpMahjongEngine::resultFanLine(const State& s) {
    return s.wins.empty() ? std::string() : fanListText(s.wins.front().fans);
}

std::string JpMahjongEngine::resultRowScore(const State& s, int seat, const mahjong::TileHint& hint) {
    const std::string prefix = lookupText("ui.mahjong_jp.fragment.fan_prefix");
    // Searched from the back, so the latest win counts if the seat has several.
    for (auto it = s.wins.rbegin(); it != s.wins.rend(); ++it)
        if (it->seat == seat) return prefix + std::to_string(it->han);
    // A wait without a yaku arrives as found with total 0, so it shows 0 and not the text below.
    if (hint.found) return prefix + std::to_string(hint.bestTotal);
    return lookupText("ui.mahjong.status.not_formed");
}

std::string JpMahjongEngine::kongLabel(const State&, const mahjong::KongOption& kong) {
    const int tile = kong.tile;
    return fillPlaceholders(lookupText("ui.mahjong_jp.log.kan_count"), mahjongTileName(tile), "", "", "");
}

std::string JpMahjongEngine::badgeText(const State&) { return lookupText("ui.mahjong_table.fragment.ting_badge"); }

void JpMahjongEngine::extraRegions(const State& s, std::vector<MahjongHitRegion>& out) {
    if (s.canRiichi) out.push_back(ruleSetButton(kRiichiKind, "ui.mahjong_jp.action.riichi", 0xff602a96));
}

void JpMahjongEngine::handleRegion(State& s, const MahjongHitRegion& region) {
    if (region.kind == kRiichiKind) mahjong::jp::playerRiichi(s);
}

// Matches the extern template in the header: files including that header emit no bodies of their
// own and link against these.
template class MahjongTableScreen<JpMahjongEngine>;

MahjongJpScreen::MahjongJpScreen(const MiniGameContext& context) : Base(context), context_(context) {}

MahjongJpScreen::MahjongJpScreen(const MiniGameContext& context, const MahjongSwitches& switches)
    : Base(context, switches), context_(context) {}

MahjongJpScreen::~MahjongJpScreen() { languageOverride().clear(); }

bool MahjongJpScreen::init(std::string* error) {
    if (!canvasReady(context_, "mahjong_jp", 0, 0, error)) return false;
    // The language stays pinned while the screen is open, whatever the
    // settings do meanwhile.
    if (languageOverride().empty()) languageOverride() = settings().language;
    // Read after the pin, so the button starts from the pinned language; any code but "zh_tw" and
    // "ja" gives index 0.
    const std::string& language = currentLanguage();
    languageIndex_ = language == "zh_tw" ? 1 : language == "ja" ? 2 : 0;
    tileFontCache_ = std::make_unique<TextCache>(context_.renderer);
    // A font that fails to load does not fail init; ownText then keeps to the given cache.
    tileFontLoaded_ = tileFontCache_->loadFont(core::joinPath(core::findDataDir(), "fonts/Mahjong.ttf"), 24);
    return Base::init(error);
}

SDL_Rect MahjongJpScreen::languageRect() const { return view().mapRect(810, 10, 104, 36); }

void MahjongJpScreen::onEvent(const input::Event& event) {
    if (!rulesOpen() && event.kind == input::Tap && mahjong_screen_detail::inside(languageRect(), event.x, event.y)) {
        // From "ja", index 2, (2 + 1) % 3 leads back to "zh".
        languageIndex_ = (languageIndex_ + 1) % static_cast<int>(kLanguageCodes.size());
        languageOverride() = kLanguageCodes[static_cast<std::size_t>(languageIndex_)];
        // The tap ends here, so the table never sees it.
        return;
    }
    Base::onEvent(event);
}

TextCache& MahjongJpScreen::ownText(TextCache& given) {
    // Checked on every call, since a tap can change the language between two draws.
    if (tileFontLoaded_ && tileFontCache_ && currentLanguage() == "ja") return *tileFontCache_;
    return given;
}

void MahjongJpScreen::drawTitleExtras(SDL_Renderer* r, TextCache& text) {
    // The languages are named in their own script.
    const TextRoleScope endonym(TextRole::Name);
    mahjong_screen_detail::drawMahjongButton(
        r, text,
        buttonOn(languageRect(),
                                          lookupText(kLanguageLabels[static_cast<std::size_t>(languageIndex_)]),
                                          0xff323e46),
        view().fontSize(18));
}

std::unique_ptr<MiniGameScreen> makeMahjongJpScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongJpScreen>(context);
}

}  // namespace ui
