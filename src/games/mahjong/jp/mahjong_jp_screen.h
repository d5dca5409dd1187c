#pragma once
// Japanese riichi mahjong on screen, game id "mahjong_jp": the shared mahjong
// table over the riichi engine, played for points from 25000, with riichi,
// the repeat counter and the deposits carried from hand to hand, an
// always-present discard button, han and fu in the result panel, and a
// language button (simplified Chinese, traditional Chinese, Japanese) that
// sets the process-wide language while the screen is open. Japanese texts of
// the screen's own drawing use the riichi font fonts/Mahjong.ttf when it
// loads, else the context's.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/mahjong/common/mahjong_table_screen_engine.h"
#include "games/mahjong/jp/jp_rules.h"

namespace ui {

// What the riichi rules put into the shared table screen: 14-tile hands of
// 62 x 78, the 136-tile wall in stacks of 22 and 12.
struct JpMahjongEngine : MahjongRegionalEngine<JpMahjongEngine, mahjong::jp::TableState>,
                         RegionalScreenIds<"jp"> {
    static constexpr auto kNextDealer = &mahjong::jp::nextDealer;
    // The wind turns with the hand number, through Carry.
    static constexpr int (*kNextWind)(int, int) = nullptr;
    static constexpr const char* kSelfDrawWinKey = "ui.mahjong_jp.action.tsumo";
    static constexpr bool kWinSoundOnAnyWin = false;  // bright only for seat 0's own win
    static constexpr bool kPlayAlwaysShown = true;
    static constexpr bool kNoWonMark = true;  // the winner line above names the winner
    static constexpr int kTilesOffWall = mahjong::jp::kDeadWallTiles;
    static constexpr int kStartingScore = mahjong::jp::kStartingPoints;
    // The riichi button among the own-turn regions.
    static constexpr int kRiichiKind = MahjongHitRegion::FirstRuleSetKind;

    // The prevailing wind, repeat counter and deposits a hand passes on.
    struct Carry {
        int prevailingWind = mahjong::kEast;
        int repeatCount = 0;
        int riichiSticks = 0;
    };
    // After a hand numbered `finished.roundNumber`: deposits left on the
    // table, the repeat counter (up after a washout or a dealer win, else 0)
    // and the wind of the next hand.
    static void carryOver(Carry& carry, const State& finished);

    static const std::vector<const char*>& rulesKeys();
    static std::string resultHeadline(const State& s);
    static std::vector<std::string> resultLines(const State& s);
    static std::string resultFanLine(const State& s);
    // The han of the seat's win, else of its first winning tile (0 without a
    // yaku), else "not ready".
    static std::string resultRowScore(const State& s, int seat, const mahjong::TileHint& hint);
    // Fan names in the current language, else Simplified Chinese, else the
    // key itself (the value-tile keys are written in Chinese characters).
    static std::string fanListText(const std::vector<mahjong::FanEntry>& fans);
    static std::string kongLabel(const State&, const mahjong::KongOption& kong);
    static int badgeMode(const State& s) { return s.riichi[0] ? 2 : 0; }
    static std::string badgeText(const State&);
    static void extraRegions(const State& s, std::vector<MahjongHitRegion>& out);
    static void handleRegion(State& s, const MahjongHitRegion& region);
    static const char* regionKey(int kind) { return kind == kRiichiKind ? "ui.mahjong_jp.action.riichi" : nullptr; }

    static State startHand(std::uint32_t seed, int dealer, int, int round, const std::array<int, 4>& scores,
                           const Carry& carry) {
        return mahjong::jp::startHand(seed, dealer, carry.prevailingWind, round, carry.repeatCount, scores,
                                      carry.riichiSticks);
    }
};

extern template class MahjongTableScreen<JpMahjongEngine>;

class MahjongJpScreen final : public MahjongTableScreen<JpMahjongEngine> {
public:
    using Base = MahjongTableScreen<JpMahjongEngine>;
    // Language codes and button labels, by language index.
    static constexpr std::array<const char*, 3> kLanguageCodes{"zh", "zh_tw", "ja"};
    static constexpr std::array<const char*, 3> kLanguageLabels{
        "ui.mahjong_jp.label.lang_zh_hans", "ui.mahjong_jp.label.lang_zh_hant", "ui.mahjong_jp.label.language_ja"};

    explicit MahjongJpScreen(const MiniGameContext& context);
    MahjongJpScreen(const MiniGameContext& context, const MahjongSwitches& switches);
    // Hands the language back to the settings.
    ~MahjongJpScreen() override;

    bool init(std::string* error) override;
    void onEvent(const input::Event& event) override;

    int languageIndex() const { return languageIndex_; }
    bool tileFontLoaded() const { return tileFontLoaded_; }
    // The language button in screen pixels.
    SDL_Rect languageRect() const;
    // The cache the screen's own texts are drawn with, given the render's.
    TextCache& textFor(TextCache& given) { return ownText(given); }

protected:
    TextCache& ownText(TextCache& given) override;
    void drawTitleExtras(SDL_Renderer* r, TextCache& text) override;
    SDL_Rect titleExtrasRect() const override { return languageRect(); }

private:
    MiniGameContext context_;
    int languageIndex_ = 0;
    std::unique_ptr<TextCache> tileFontCache_;
    bool tileFontLoaded_ = false;
};

std::unique_ptr<MiniGameScreen> makeMahjongJpScreen(const MiniGameContext& context);

}  // namespace ui
