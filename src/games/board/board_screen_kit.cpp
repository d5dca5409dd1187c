#include "games/board/board_screen_kit.h"

#include <algorithm>

#include "data/game_rules.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "services/i18n.h"

namespace ui {

bool boardCanvasUsable(const MiniGameContext& context, const char* noRendererKey, const char* tooSmallKey,
                       std::string* error) {
    const char* key = nullptr;
    if (!context.renderer || !context.textCache)
        key = noRendererKey;
    else if (context.width < 1024 || context.height < 700)
        key = tooSmallKey;
    if (key && error) *error = tr(key);
    return key == nullptr;
}

std::string boardGameName(const MiniGameContext& context, const char* id) {
    return context.rules ? gameDisplayName(context.rules->minigame_rules, id) : std::string(id);
}

std::string boardKeyNames(std::initializer_list<KeyInput> inputs) {
    return KeyTable::keyNames(KeyTable::HintItem{std::vector<KeyInput>(inputs), ""}, lastInputDevice());
}

KeyTable CursorBoardKeys::table() const {
    KeyTable keys;
    keys.on(input::Tap, actWords, tap, tapActs)
        .on(input::Tap, "", tap)
        .on(input::Confirm, actWords, act, cursorActs)
        .on(input::Enter, actWords, act, cursorActs)
        .on(input::Move, cursorWords, moveCursor, cursorShown);
    if (cursorMoves) keys.on(input::Move, "", moveCursor, cursorMoves);
    return keys.on(input::Back, "ui.common.action.exit", leave)
        .on(input::Start, "", leave)
        .on(input::Help, "ui.common.action.rules", rules);
}

KeyTable rulesPageKeys(KeyTable::Action close, std::function<bool(int x, int y)> tapCloses) {
    KeyTable keys;
    keys.on(input::Tap, "ui.common.action.close",
            [close, tapCloses](const input::Event& e) {
                if (!tapCloses || tapCloses(e.x, e.y)) close();
            });
    for (const std::int32_t kind : {input::Confirm, input::Enter, input::Back, input::Help})
        keys.on(kind, "ui.common.action.close", close);
    return keys.on(input::Start, "", close);
}

KeyTable leaveOnlyKeys(const char* words, KeyTable::Action leave, KeyTable::Action rules) {
    KeyTable keys;
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Enter, input::Back}) keys.on(kind, words, leave);
    return keys.on(input::Start, "", leave).on(input::Help, "ui.common.action.rules", rules);
}

bool rulesTapCloses(int w, int h, int maxW, int maxH, int x, int y) {
    const int bw = std::min(w - 80, maxW), bh = std::min(h - 80, maxH);
    const int left = (w - bw) / 2, top = (h - bh) / 2;
    const bool outside = x < left || x >= left + bw || y < top || y >= top + bh;
    const bool closeZone = x >= left + bw - 180 && x < left + bw - 30 && y >= top + 18 && y < top + 68;
    return outside || closeZone;
}

void drawResultFrame(SDL_Renderer* r, int w, int h, std::uint32_t fill, std::uint32_t outline,
                     std::uint32_t innerOutline) {
    const int cx = w / 2, cy = h / 2;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, h, 0xaa000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    fillRect(r, cx - 330, cy - 150, 660, 300, fill);
    strokeRect(r, cx - 330, cy - 150, 660, 300, outline);
    strokeRect(r, cx - 326, cy - 146, 652, 292, innerOutline);
}

}  // namespace ui
