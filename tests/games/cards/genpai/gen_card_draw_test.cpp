// The GenHua and GenPai card face and text filler: second-deck ids drawn as
// their twins, the jokers' inks, alpha fading the glyph but not the body,
// and the three placeholders filled in order.
#include <gtest/gtest.h>

#include "games/cards/card_draw.h"
#include "games/cards/genpai/gen_card_draw.h"
#include "services/text_format.h"
#include "support/render_fixture.h"

namespace genpai::draw_test {

// The pixels of one card drawn alone at 74 x 102.
std::vector<Uint32> drawn(int id, int alpha) {
    rendertest::TextCanvas c(90, 120);
    ui::drawGenCard(c.renderer(), c.text, id, 4, 4, 74, 102, alpha);
    std::vector<Uint32> out;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 90; ++x) out.push_back(c.canvas.pixel(x, y));
    return out;
}

TEST(GenCardDraw, SecondDeckIdsDrawAsTheirTwins) {
    EXPECT_EQ(drawn(66, 255), drawn(12, 255));
    EXPECT_EQ(drawn(107, 255), drawn(53, 255));
    EXPECT_NE(drawn(12, 255), drawn(13, 255));
}

TEST(GenCardDraw, InksOfSuitsAndJokers) {
    struct Case {
        int id;
        std::uint32_t ink;
    };
    const Case cases[] = {{53, 0xff1f30a8}, {107, 0xff1f30a8}, {52, 0xff1e2020}, {12, 0xff1f30a8},
                          {13, 0xff1f30a8}, {26, 0xff1e2020}, {51, 0xff1e2020}, {-1, 0xff335c7a}};
    for (const Case& c : cases) EXPECT_EQ(ui::genCardInk(c.id, 255), c.ink) << c.id;
    // Fading darkens and thins the ink: each byte times 215 / 255.
    EXPECT_EQ(ui::genCardInk(53, 215), (215u << 24) | ((0x1fu * 215 / 255) << 16) | ((0x30u * 215 / 255) << 8) |
                                           (0xa8u * 215 / 255));
}

TEST(GenCardDraw, AlphaFadesOnlyTheGlyph) {
    const std::vector<Uint32> full = drawn(30, 255), faded = drawn(30, 215);
    rendertest::TextCanvas c(90, 120);
    cards::drawCardBase(c.renderer(), 4, 4, 74, 102);
    int ink = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 90; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * 90 + x);
            if (full[i] == c.canvas.pixel(x, y)) {
                // No ink here at full strength: the faded card shows the same body.
                EXPECT_EQ(faded[i], full[i]) << x << "," << y;
            } else {
                ++ink;
            }
        }
        if (HasFailure()) return;
    }
    ASSERT_GT(ink, 0);
    EXPECT_NE(full, faded);
}

TEST(GenTextFill, ThreePlaceholdersInOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    };
    const Case cases[] = {
        {"{p0} and {p0}", {"A", "", ""}, "A and A"},
        {"{p0}!", {"{p1}", "B", ""}, "B!"},
        {"{p0}!", {"{p0}", "", ""}, "{p0}!"},
        {"plain", {"A", "B", "C"}, "plain"},
        {"{p2}{p1}{p0}", {"a", "b", "c"}, "cba"},
        {"[{p1}]", {"x", "", ""}, "[]"},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::fillNumbered(c.text, c.values), c.filled) << c.text;
}

}  // namespace genpai::draw_test
