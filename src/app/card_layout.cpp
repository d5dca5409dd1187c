#include "app/card_layout.h"

namespace ui {
namespace {

CardTableLayout gDouDiZhu, gQiWang523, gQiWuZhang, gFiveTenK;
std::uint32_t gSpiderTip = kMutedTextColour;
std::uint32_t gKlondikeTip = kMutedTextColour;
std::uint32_t gBluffTip = kMutedTextColour;

// QiWuZhang keeps its button pitch as a stored base value.
constexpr std::int32_t kStoredPitch = 68;

}  // namespace

void deriveCardLayout(CardTableLayout& l, const CardLayoutVariant& v) {
    l.panelLeft = l.tableX + l.tableWidth + 20;
    l.panelWidth = 1268 - l.panelLeft;
    l.panelTop = l.tableY;
    l.panelHeight = l.tableHeight;
    l.handTop = l.tableY + l.tableHeight - l.cardHeight - 10;
    l.handLeft = l.tableX + 4;
    l.titleY = l.panelTop + 18;
    l.statusY = l.panelTop + 70;
    l.dividerY = l.panelTop + 116;
    l.buttonPitch = v.storedPitch ? kStoredPitch : l.buttonHeight + 12;
    l.buttonX = (l.panelWidth - l.buttonWidth) / 2 + l.panelLeft;
    l.buttonTop = l.dividerY + v.buttonGap;
    l.messageTop = l.buttonTop + 5 * l.buttonPitch + 8;
}

CardTableLayout& douDiZhuLayout() { return gDouDiZhu; }
CardTableLayout& qiWang523Layout() { return gQiWang523; }
CardTableLayout& qiWuZhangLayout() { return gQiWuZhang; }
CardTableLayout& fiveTenKLayout() { return gFiveTenK; }
std::uint32_t spiderTipColour() { return gSpiderTip; }
std::uint32_t klondikeTipColour() { return gKlondikeTip; }
std::uint32_t bluffTipColour() { return gBluffTip; }

void initCardLayouts() {
    gDouDiZhu = CardTableLayout{};
    gQiWang523 = CardTableLayout{};
    gQiWuZhang = CardTableLayout{};
    gFiveTenK = CardTableLayout{};
    deriveCardLayout(gDouDiZhu, {});
    deriveCardLayout(gQiWang523, {});
    deriveCardLayout(gQiWuZhang, {true, 92});
    deriveCardLayout(gFiveTenK, {false, 46});
    gSpiderTip = gKlondikeTip = gBluffTip = kMutedTextColour;
}

}  // namespace ui

namespace {
// The sets are in place before main runs, so no screen can see them unset;
// main runs initCardLayouts() again at start-up.
const bool kCardLayoutsReady = (ui::initCardLayouts(), true);
}  // namespace
