// The board face (fonts/Board.ttf, a subset of a brush face) holds every
// glyph the xiangqi, Jieqi and dark-chess screens draw with it: the pieces,
// the river words and the file numbers in each language.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/paths.h"
#include "games/board/anqi/anqi.h"
#include "games/board/jieqi/jieqi.h"
#include "games/board/xiangqi/xiangqi_board.h"
#include "services/i18n.h"
#include "support/render_fixture.h"

namespace {

// The code points of a UTF-8 text.
std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        std::uint32_t cp = len == 4 ? c & 0x07u : len == 3 ? c & 0x0Fu : len == 2 ? c & 0x1Fu : c;
        for (std::size_t k = 1; k < len && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Every text the three screens draw with the board face.
std::vector<std::string> boardTexts() {
    std::vector<std::string> out;
    for (int kind = xiangqi::kKing; kind <= xiangqi::kPawn; ++kind)
        for (int side : {xiangqi::kRed, xiangqi::kBlack}) out.push_back(xiangqi::pieceGlyph(kind + 10 * side));
    for (int type = 1; type <= 7; ++type)
        for (int side : {jieqi::kRed, jieqi::kBlack}) {
            out.push_back(jieqi::boardGlyph(jieqi::Cell{side, type, false}));
            anqi::Cell cell;
            cell.type = type;
            cell.owner = cell.shownColour = side == jieqi::kRed ? anqi::kRed : anqi::kBlack;
            out.push_back(anqi::boardGlyph(cell));
        }
    // The simplified piece names the xiangqi rules page shows in the face.
    out.insert(out.end(), {"帅", "将", "马", "车", "楚 河", "漢 界", "123456789"});
    for (const char* language : {"zh", "zh_tw", "en", "ja"}) {
        const ui::LanguageTable& table = ui::languageTable(language);
        std::vector<std::string> keys = {"ui.xiangqi.label.river", "ui.xiangqi.label.border"};
        for (int n = 1; n <= 9; ++n) keys.push_back("ui.xiangqi.label.file_" + std::to_string(n));
        for (const std::string& key : keys) {
            const auto it = table.find(key);
            EXPECT_NE(it, table.end()) << language << " " << key;
            if (it != table.end()) out.push_back(it->second);
        }
    }
    return out;
}

TEST(BoardFont, HoldsEveryGlyphTheBoardGamesDraw) {
    rendertest::initSdl();
    const std::string path = core::joinPath(core::dataDir(), "fonts/Board.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
    ASSERT_NE(font, nullptr) << path;
    for (const std::string& text : boardTexts()) {
        EXPECT_FALSE(text.empty());
        for (std::uint32_t cp : codePoints(text))
            EXPECT_TRUE(cp == ' ' || TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp << " of \"" << text << "\"";
    }
    // A subset, not the whole brush face (16.8 MB) that every board game
    // would otherwise hold in memory.
    EXPECT_FALSE(TTF_GlyphIsProvided32(font, 0x9F8D)) << "a character no board draws";
    TTF_CloseFont(font);
}

}  // namespace
