#include "app/card_layout.h"

namespace ui {
namespace {

// A layout may keep its button pitch as a stored base value.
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

}  // namespace ui
