/*
 * Turns text views in a small scene into draw lists and checks the quads that result: how many
 * there are, their texture, extent and colour. Text makes a label, the test adjusts its public
 * fields, BuildDrawList fills the fixture's list, and Bounds measures the vertices in pixels.
 * Several tests build more than once into that one list, so their measurements hold only if a
 * build replaces what the list held before. The last test looks at finished pixels through Frame
 * instead.
 */
#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "platform/ui/text_view.h"
#include "render_fixture.h"

namespace {

class TextDraw : public RenderFixture {
protected:
    // A skip raised in SetUp also keeps the test body from running, so nothing is measured without
    // a font.
    void SetUp() override {
        if (Font::FindSystemFont().empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }

    // The node has no parent, so position is in world units from the middle of the picture, at 10
    // pixels a unit: {0, 0} is pixel (50, 50). The returned view lets a test change the text
    // between builds.
    TextView* Text(const std::string& text, Vec3 position = {}, TextAlign align = TextAlign::Center) {
        SceneNode* node = SceneNode::Create("label");
        node->SetLocalPosition(position);
        auto* view = node->AddComponent<TextView>();
        view->text = text;
        view->fontSize = 1.0f;  // 10 pixels a line
        view->align = align;
        return view;
    }

    struct Box {
        // The sides start inside out so that the first vertex sets all four. Without vertices they
        // stay that way and the width is negative. Top is the smaller y, as pixel rows grow
        // downwards.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    };
    Box Bounds() const {
        Box b;
        for (const DrawVertex& v : list.vertices) {
            b.left = std::min(b.left, v.x);
            b.right = std::max(b.right, v.x);
            b.top = std::min(b.top, v.y);
            b.bottom = std::max(b.bottom, v.y);
        }
        return b;
    }
};

TEST_F(TextDraw, TextGivesOneQuadPerVisibleGlyphFromTheFontTexture) {
    Text("Time 0:42");
    BuildDrawList(engine, list);
    EXPECT_EQ(list.QuadCount(), 8u);  // the space draws nothing
    // The glyphs share one texture and so fit in one command. The assertion stops the test before
    // commands[0] could be read from an empty list.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, DefaultFont(engine.Textures()).Texture());
}

TEST_F(TextDraw, WiderTextGivesWiderQuads) {
    TextView* view = Text("10");
    BuildDrawList(engine, list);
    const Box narrow = Bounds();
    view->SetText("1000000");
    BuildDrawList(engine, list);
    const Box wide = Bounds();
    // Seven digits against two make about 3.5 times the width; the factor 3 leaves room for the
    // blank margins at the ends.
    EXPECT_GT(wide.right - wide.left, 3 * (narrow.right - narrow.left));
}

TEST_F(TextDraw, FontSizeAndScaleSetTheLineHeight) {
    TextView* view = Text("H");
    BuildDrawList(engine, list);
    const float small = Bounds().bottom - Bounds().top;
    view->fontSize = 2.0f;
    BuildDrawList(engine, list);
    const float large = Bounds().bottom - Bounds().top;
    EXPECT_NEAR(large, 2 * small, 0.5f);
    view->Node()->SetLocalScale({1, 3, 1});
    BuildDrawList(engine, list);
    // The node's scale multiplies the doubled font size, 2 * 3 = 6, so an H of 7 pixels becomes
    // 42.
    EXPECT_NEAR(Bounds().bottom - Bounds().top, 6 * small, 1.0f);
    // A cap H is most of a line above the baseline: about 7 of the 10 pixels.
    EXPECT_GT(small, 5.0f);
    EXPECT_LT(small, 10.0f);
}

TEST_F(TextDraw, AlignmentPlacesTheLineAboutTheNode) {
    const struct {
        TextAlign align;
        float expectLeftOf, expectRightOf;  // where the node (pixel 50) lies in the line, 0..1
    } cases[] = {{TextAlign::Left, 0.0f, 0.1f}, {TextAlign::Center, 0.4f, 0.6f}, {TextAlign::Right, 0.9f, 1.0f}};
    TextView* view = Text("Moves 12");
    for (const auto& c : cases) {
        view->align = c.align;
        BuildDrawList(engine, list);
        const Box b = Bounds();
        // A line from pixel 30 to 70 gives (50 - 30) / 40 = 0.5, the centre; one that starts at
        // the node gives about 0.
        const float at = (50.0f - b.left) / (b.right - b.left);
        EXPECT_GE(at, c.expectLeftOf - 0.05f) << static_cast<int>(c.align);
        EXPECT_LE(at, c.expectRightOf + 0.05f) << static_cast<int>(c.align);
    }
}

TEST_F(TextDraw, TheLineIsCentredVerticallyOnTheNode) {
    Text("Hg", {0, 2});  // pixel row 30
    BuildDrawList(engine, list);
    const Box b = Bounds();
    EXPECT_NEAR((b.top + b.bottom) * 0.5f, 30.0f, 1.5f);
}

TEST_F(TextDraw, TextTakesItsColourAndTheFade) {
    TextView* view = Text("A");
    view->color = Color(1, 0, 0, 0.5f);
    BuildDrawList(engine, list);
    ASSERT_EQ(list.QuadCount(), 1u);
    EXPECT_EQ(list.vertices[0].rgba, Color(1, 0, 0, 0.5f).ToRGBA8());
}

TEST_F(TextDraw, EmptyOrTransparentTextDrawsNothing) {
    TextView* view = Text("");
    BuildDrawList(engine, list);
    EXPECT_EQ(list.QuadCount(), 0u);
    view->text = "   ";
    BuildDrawList(engine, list);
    EXPECT_EQ(list.QuadCount(), 0u);
    view->text = "Score";
    view->color.a = 0;
    BuildDrawList(engine, list);
    EXPECT_EQ(list.QuadCount(), 0u);
}

TEST_F(TextDraw, WhiteTextIsVisibleInTheFrame) {
    TextView* view = Text("IIII");
    view->fontSize = 4.0f;
    view->bold = true;
    const Image frame = Frame();
    int lit = 0;
    // A font size of 4 makes a line of 40 pixels, which centred on row 50 fills rows 30 to 69.
    for (int y = 30; y < 70; ++y)
        for (int x = 0; x < 100; ++x) lit += frame.Get(x, y).r > 0.8f;
    EXPECT_GT(lit, 100);
    EXPECT_TRUE(PixelIs(frame, 50, 5, Color::Black()));  // well above the line
}

}  // namespace
