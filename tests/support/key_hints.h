#pragma once
// Checks of a key hint as the player reads it: no input is named twice in
// it, and the footer drawn names no row the hint leaves out (a footer made
// from every worded row names a key twice, or one that does nothing now,
// whatever the table's hint says). The key hint test runs them over every
// game; the press-each-key tables (key_press.h) in every state they walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/key_table.h"
#include "services/i18n.h"
#include "support/key_walk.h"

namespace keyhints {

// The inputs the hint names a second time, in the order met.
inline std::vector<ui::KeyInput> inputsNamedTwice(const ui::KeyTable& keys) {
    std::vector<ui::KeyInput> seen, twice;
    for (const ui::KeyTable::HintItem& item : keys.hintItems())
        for (const ui::KeyInput& in : item.inputs) {
            if (std::find(seen.begin(), seen.end(), in) != seen.end()) twice.push_back(in);
            seen.push_back(in);
        }
    return twice;
}

// The items of a drawn text, as a hint joins them (a line of a wrapped hint
// gives its whole items and a piece at either end).
inline std::vector<std::string> drawnItems(const std::string& text) {
    const std::string separator = ui::lookupText("ui.key.separator");
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        std::string item = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        const std::size_t first = item.find_first_not_of(' '), last = item.find_last_not_of(' ');
        if (first != std::string::npos) items.push_back(item.substr(first, last - first + 1));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return items;
}

// No item of the table that the hint leaves out is drawn as an item of a
// hint.
inline void expectOnlyHintItemsDrawn(const std::string& id, const std::string& where, const ui::KeyTable& keys,
                                     const std::vector<std::string>& drawn) {
    const auto same = [](const ui::KeyTable::HintItem& a, const ui::KeyTable::HintItem& b) {
        return a.action == b.action && a.inputs == b.inputs;
    };
    const ui::InputDevice device = ui::lastInputDevice();
    const std::vector<ui::KeyTable::HintItem> shown = keys.hintItems();
    std::set<std::string> shownTexts, leftOut;
    for (const ui::KeyTable::HintItem& item : shown) shownTexts.insert(ui::KeyTable::itemsText({item}, device));
    for (const ui::KeyTable::HintItem& item : keys.everyItem()) {
        if (std::any_of(shown.begin(), shown.end(), [&](const auto& s) { return same(s, item); })) continue;
        const std::string text = ui::KeyTable::itemsText({item}, device);
        if (!text.empty() && !shownTexts.count(text)) leftOut.insert(text);
    }
    for (const std::string& text : drawn)
        for (const std::string& item : drawnItems(text))
            EXPECT_FALSE(leftOut.count(item)) << id << " " << where << ": draws \"" << item << "\", which its hint \""
                                              << keys.hint(device) << "\" leaves out, in \"" << text << "\"";
}

// Both checks in the state a walk (or a replay) stands in.
inline void expectHintReadsTrue(const std::string& id, const std::string& where, keywalk::Replay& r) {
    const ui::KeyTable* keys = r.keys();
    if (!keys) return;
    for (const ui::KeyInput& in : inputsNamedTwice(*keys))
        ADD_FAILURE() << id << " " << where << ": " << keywalk::inputName(in) << " is named twice in \""
                      << keys->hint(ui::InputDevice::Keyboard) << "\"";
    expectOnlyHintItemsDrawn(id, where, *keys, r.game().textsDrawn());
}

}  // namespace keyhints
