/*
 * Turns the layout block of the rules document and the fixed geometry of the board into rectangles
 * and bean positions. applyMoreDockLockLayout overwrites a record that already holds defaults and
 * then recomputes the values derived from it. The rectangle and slot functions are pure arithmetic
 * on that record, so drawing and hit testing agree as long as they are given the same one.
 * loadMoreDockLockColors is separate and fills the palette from its own file.
 */
#include "games/board/mancala/mancala_layout_view.h"

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// The present value is handed over as the fallback, so defaults survive a key that is not there.
void readInt(const nlohmann::json& section, const char* key, int& value) {
    value = readLayoutInt(section, key, value);
}

void readFloat(const nlohmann::json& section, const char* key, float& value) {
    const auto it = section.find(key);
    if (it != section.end() && it->is_number()) value = it->get<float>();
}

// Returns a pointer into the document, not a copy: it is valid only while the document lives
// unchanged. Null stands for a missing section or one that is not an object.
const nlohmann::json* sectionOf(const nlohmann::json& block, const char* name) {
    const auto it = block.find(name);
    return it != block.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

void applyMoreDockLockLayout(MoreDockLockLayout& l, const nlohmann::json& minigameRules) {
    if (!minigameRules.is_object()) return;
    const auto views = minigameRules.find("views");
    if (views == minigameRules.end() || !views->is_object()) return;
    const auto found = views->find("moreDockLock");
    if (found == views->end() || !found->is_object()) return;
    const nlohmann::json& block = *found;

    if (const auto* s = sectionOf(block, "panel")) {
        readInt(*s, "x", l.panel.x);
        readInt(*s, "y", l.panel.y);
        readInt(*s, "w", l.panel.w);
        readInt(*s, "h", l.panel.h);
    }
    // Outside the panel test, so the side column follows the panel in every case. The defaults
    // give x = 32 + 560 + 24 = 616 and w = 1224 - 32 - 560 = 632; the right edge stays at 1248
    // whatever the panel's size.
    l.sideX = l.panel.x + l.panel.w + 24;
    l.sideW = 1224 - l.panel.x - l.panel.w;
    if (const auto* s = sectionOf(block, "side")) {
        readInt(*s, "ruleSize", l.side.ruleSize);
        readInt(*s, "ruleLine", l.side.ruleLine);
    }
    if (const auto* s = sectionOf(block, "pits")) {
        // The first element is spelled as std::pair so that the list's type can be deduced; the
        // others convert to it.
        for (auto [key, value] : {std::pair{"x0", &l.pits.x0}, {"x1", &l.pits.x1}, {"w", &l.pits.w}, {"h", &l.pits.h},
                                  {"y0", &l.pits.y0}, {"gap", &l.pits.gap}, {"padX", &l.pits.padX},
                                  {"padY", &l.pits.padY}, {"dx", &l.pits.dx}, {"dy", &l.pits.dy},
                                  {"cols", &l.pits.cols}, {"rows", &l.pits.rows}})
            readInt(*s, key, *value);
        // Derived here and not read from the document, so the slot count cannot disagree with the
        // grid: 4 rows of 6 give 24.
        l.pits.capacity = l.pits.rows * l.pits.cols;
    }
    if (const auto* s = sectionOf(block, "stores")) {
        for (auto [key, value] : {std::pair{"x", &l.stores.x}, {"w", &l.stores.w}, {"h", &l.stores.h},
                                  {"topY", &l.stores.topY}, {"bottomY", &l.stores.bottomY}, {"padY", &l.stores.padY},
                                  {"dx", &l.stores.dx}, {"dy", &l.stores.dy}, {"cols", &l.stores.cols},
                                  {"rows", &l.stores.rows}})
            readInt(*s, key, *value);
        // The default 8 rows of 6 give 48 slots, one for every bean in the game.
        l.stores.capacity = l.stores.rows * l.stores.cols;
    }
    if (const auto* s = sectionOf(block, "status")) {
        for (auto [key, value] :
             {std::pair{"pillH", &l.status.pillH}, {"pillY", &l.status.pillY}, {"pillPadX", &l.status.pillPadX},
              {"turnTextY", &l.status.turnTextY}, {"winLine2Y", &l.status.winLine2Y},
              {"textSize", &l.status.textSize}, {"countSize", &l.status.countSize},
              {"computerCountY", &l.status.computerCountY}, {"playerCountY", &l.status.playerCountY}})
            readInt(*s, key, *value);
    }
    if (const auto* s = sectionOf(block, "pill")) {
        readFloat(*s, "rx", l.pill.rx);
        readFloat(*s, "ry", l.pill.ry);
    }
    if (const auto* s = sectionOf(block, "bar")) {
        readInt(*s, "y", l.bar.y);
        readInt(*s, "h", l.bar.h);
        if (const auto* r = sectionOf(*s, "reset")) {
            readInt(*r, "x", l.bar.resetX);
            readInt(*r, "w", l.bar.resetW);
        }
    }
    if (const auto* s = sectionOf(block, "hint")) {
        readInt(*s, "y", l.hint.y);
        readInt(*s, "size", l.hint.size);
    }
}

LayoutRect mancalaPitRect(const MoreDockLockLayout& l, int side, int pit) {
    // Side 1 is numbered from the bottom up: its pit 0 lies in row 5, at y = 122 + 5 * 95 = 597
    // with the defaults.
    const int row = side == 1 ? 5 - pit : pit;
    return LayoutRect{side == 1 ? l.pits.x1 : l.pits.x0, l.pits.y0 + row * l.pits.gap, l.pits.w, l.pits.h};
}

LayoutRect mancalaStoreRect(const MoreDockLockLayout& l, int side) {
    return LayoutRect{l.stores.x, side == 1 ? l.stores.topY : l.stores.bottomY, l.stores.w, l.stores.h};
}

SlotPos mancalaPitSlot(const MoreDockLockLayout& l, int side, int pit, int k) {
    const LayoutRect r = mancalaPitRect(l, side, pit);
    // The column test also guards the remainder and division below against zero.
    if (k < 0 || k >= l.pits.capacity || l.pits.cols <= 0)
        return SlotPos{static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y + r.h / 2)};
    // Slots fill row by row. In side 0's pit 0, slot 7 is column 1 of row 1: x = 79 + 12 + 15 =
    // 106, y = 122 + 19 + 20 = 161.
    return SlotPos{static_cast<float>(r.x + l.pits.padX + (k % l.pits.cols) * l.pits.dx),
                   static_cast<float>(r.y + l.pits.padY + (k / l.pits.cols) * l.pits.dy)};
}

SlotPos mancalaStoreSlot(const MoreDockLockLayout& l, int side, int k) {
    const LayoutRect r = mancalaStoreRect(l, side);
    if (k < 0 || k >= l.stores.capacity || l.stores.cols <= 0)
        return SlotPos{static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y + r.h / 2)};
    // Centres the row of slots between the store's sides: 251 + (122 - 5 * 19) / 2 = 264, so the
    // six columns run from 264 to 359.
    const int left = l.stores.x + (l.stores.w - (l.stores.cols - 1) * l.stores.dx) / 2;
    return SlotPos{static_cast<float>(left + (k % l.stores.cols) * l.stores.dx),
                   static_cast<float>(r.y + l.stores.padY + (k / l.stores.cols) * l.stores.dy)};
}

LayoutRect mancalaResetRect(const MoreDockLockLayout& l) {
    return LayoutRect{l.bar.resetX, l.bar.y, l.bar.resetW, l.bar.h};
}

bool loadMoreDockLockColors(const std::string& path, std::vector<std::uint32_t>& palette, std::string* error) {
    std::string content;
    if (!core::readDataFile(path, content)) {
        if (error) *error = std::string(tr("ui.mancala.error.cannot_read")) + path;
        return false;
    }
    nlohmann::json doc;
    // The dock shows one colour per kind: a palette of 64 is far beyond it.
    if (!core::parseBoundedJson(content, core::JsonLimits{}, "moredocklock_colors.json", doc, nullptr) ||
        !doc.is_array() || doc.empty() || doc.size() > 64) {
        if (error) *error = std::string(tr("ui.mancala.label.dock_colon")) + path + tr("ui.mancala.error.color_array_invalid");
        return false;
    }
    // Cleared only after the array is accepted, so an unreadable or misshapen file leaves the old
    // palette as it was.
    palette.clear();
    for (std::size_t i = 0; i < doc.size(); ++i) {
        std::uint32_t colour = 0;
        // The type is tested first because get<std::string> throws on any other kind of value.
        if (!doc[i].is_string() || !tryParseHexColor(doc[i].get<std::string>(), colour)) {
            if (error)
                *error = trFormat("ui.mancala.tpl.dock_colon_round_prefix_color_format", path, std::to_string(i + 1));
            return false;
        }
        palette.push_back(colour);
    }
    return true;
}

}  // namespace ui
