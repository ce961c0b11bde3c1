/*
 * Checks the list of quads and commands handed to the renderer, first by filling it directly and
 * then by building it from a scene. The direct tests cover how quads merge into commands, how
 * indices are laid out and how a blur splits a run. The scene tests place nodes and components,
 * call BuildDrawList and compare corners, texture coordinates and alpha with numbers worked out by
 * hand. Those numbers rest on the fixture's 100 by 100 pixel screen at 10 pixels a unit, with the
 * world origin at pixel (50, 50). Each build replaces the list's previous contents, so one test
 * can change the scene and build again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/draw_list.h"
#include "platform/ui/blur_effect.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/mesh_view.h"
#include "render_fixture.h"

namespace {

DrawVertex At(float x, float y) { return {x, y, 0, 0, 0xffffffffu}; }

// Corners go round from the top left: top left, top right, bottom right, bottom left. The tests
// below rely on this order when they read vertex 0 as the top left and vertex 2 as the bottom
// right of a quad.
void AddSquare(DrawList& list, uint32_t texture, float x) {
    list.AddQuad(texture, At(x, 0), At(x + 1, 0), At(x + 1, 1), At(x, 1));
}

// ---- the list itself

TEST(DrawListQuads, FiftyTwoQuadsOfOneTextureAreOneCommand) {
    DrawList list;
    for (int i = 0; i < 52; ++i) AddSquare(list, 7, static_cast<float>(i));
    // ASSERT rather than EXPECT, because it leaves the test on failure and so keeps commands[0]
    // from being read out of an empty vector.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, 7u);
    EXPECT_EQ(list.commands[0].firstIndex, 0u);
    EXPECT_EQ(list.commands[0].indexCount, 52u * 6);
    EXPECT_EQ(list.QuadCount(), 52u);
    EXPECT_EQ(list.vertices.size(), 52u * 4);
}

TEST(DrawListQuads, IndicesFormTwoTrianglesOverTheFourCorners) {
    DrawList list;
    AddSquare(list, 1, 0);
    AddSquare(list, 1, 5);
    // Four vertices a quad are shared by two triangles that meet on the diagonal from corner 0 to
    // corner 2. The second quad repeats the pattern with 4 added, so indices count from the start
    // of the whole list and not from the quad.
    const std::vector<uint32_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_EQ(list.indices, expected);
}

TEST(DrawListQuads, ATextureChangeOrABlurStartsANewCommand) {
    DrawList list;
    AddSquare(list, 1, 0);
    AddSquare(list, 2, 1);
    AddSquare(list, 2, 2);
    list.AddBlur(0.5f);
    AddSquare(list, 2, 3);
    // Texture 1 was used before, but joining this quad to the first command would draw it under
    // the quads in between. Only neighbours merge, which keeps the drawing order.
    AddSquare(list, 1, 4);
    ASSERT_EQ(list.commands.size(), 5u);
    const DrawCommand::Kind T = DrawCommand::Kind::Triangles;
    const struct {
        DrawCommand::Kind kind;
        uint32_t texture, first, count;
    } expected[] = {{T, 1, 0, 6}, {T, 2, 6, 12}, {DrawCommand::Kind::BlurBackdrop, 0, 18, 0}, {T, 2, 18, 6}, {T, 1, 24, 6}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(list.commands[i].kind, expected[i].kind) << i;
        EXPECT_EQ(list.commands[i].firstIndex, expected[i].first) << i;
        EXPECT_EQ(list.commands[i].indexCount, expected[i].count) << i;
        // A blur's texture is not compared; the 0 in its row only fills the column.
        if (expected[i].kind == T) {
            EXPECT_EQ(list.commands[i].texture, expected[i].texture) << i;
        }
    }
    EXPECT_FLOAT_EQ(list.commands[2].blurStrength, 0.5f);
}

TEST(DrawListQuads, BlurStrengthIsKeptWithinZeroToOne) {
    DrawList list;
    list.AddBlur(0);
    list.AddBlur(-3);
    EXPECT_TRUE(list.commands.empty());  // nothing to blur
    list.AddBlur(7);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_FLOAT_EQ(list.commands[0].blurStrength, 1.0f);
}

TEST(DrawListQuads, ClearEmptiesTheListButKeepsItsMemory) {
    DrawList list;
    // Alternating textures 1 and 2 stops the quads from merging, so Clear has ten commands to
    // remove as well as forty vertices.
    for (int i = 0; i < 10; ++i) AddSquare(list, 1 + i % 2, static_cast<float>(i));
    const size_t capacity = list.vertices.capacity();
    list.Clear();
    EXPECT_EQ(list.QuadCount(), 0u);
    EXPECT_TRUE(list.vertices.empty());
    EXPECT_TRUE(list.commands.empty());
    EXPECT_EQ(list.vertices.capacity(), capacity);
}

// ---- built from the scene

using BuildDrawListTest = RenderFixture;

// The parent's (1, 2) and the child's (1, -1) add up to the world centre. From pixel (70, 40) the
// edges lie 7 pixels to either side and 9.8 above and below.
TEST_F(BuildDrawListTest, ImageIsAQuadOfItsSizeCentredOnItsNode) {
    SceneNode* root = SceneNode::Create("root");
    root->SetLocalPosition({1, 2});
    ImageView* image = Rect("card", root, {1, -1}, {1.4f, 1.96f}, Color(1, 0, 0));
    BuildDrawList(engine, list);
    ASSERT_EQ(list.QuadCount(), 1u);
    // world (2, 1): pixel (70, 40); 14 by 19.6 pixels
    const DrawVertex& tl = list.vertices[0];
    const DrawVertex& br = list.vertices[2];
    EXPECT_NEAR(tl.x, 63.0f, 1e-3);
    EXPECT_NEAR(tl.y, 30.2f, 1e-3);
    EXPECT_NEAR(br.x, 77.0f, 1e-3);
    EXPECT_NEAR(br.y, 49.8f, 1e-3);
    EXPECT_EQ(tl.rgba, Color(1, 0, 0).ToRGBA8());
    EXPECT_EQ(list.commands[0].texture, engine.Textures().White());  // no sprite: the colour alone
    (void)image;
}

TEST_F(BuildDrawListTest, SpriteGivesItsTextureAndTextureRectangle) {
    const uint32_t atlas = engine.Textures().Create(Image(8, 8));
    // After the name and texture come the left, top, right and bottom of the texture rectangle,
    // then the picture's width and height in pixels.
    Sprite sprite{"ace", atlas, 0.25f, 0.5f, 0.75f, 1.0f, 4, 4};
    Rect("card", nullptr, {}, {2, 2}, Color::White())->SetSprite(&sprite);
    BuildDrawList(engine, list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, atlas);
    const DrawVertex* v = list.vertices.data();
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[2].u, 0.75f);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);
}

TEST_F(BuildDrawListTest, ScaleOfTheParentsScalesPositionAndSize) {
    SceneNode* root = SceneNode::Create("root");
    // The scale applies to the child's position as well as its size. The centre lands on pixel
    // (70, 20) and the quad measures 20 by 30 pixels, giving 60 to 80 across and 5 to 35 down.
    root->SetLocalScale({2, 3, 1});
    Rect("child", root, {1, 1}, {1, 1}, Color::White());
    BuildDrawList(engine, list);
    ASSERT_EQ(list.QuadCount(), 1u);
    // world centre (2, 3), 2 by 3 units
    EXPECT_NEAR(list.vertices[0].x, 60.0f, 1e-3);
    EXPECT_NEAR(list.vertices[0].y, 5.0f, 1e-3);
    EXPECT_NEAR(list.vertices[2].x, 80.0f, 1e-3);
    EXPECT_NEAR(list.vertices[2].y, 35.0f, 1e-3);
}

// drawOffset and drawScale reach the children too, but only in the drawn result; Position() must
// go on reporting the layout.
TEST_F(BuildDrawListTest, DrawOffsetAndDrawScaleMoveTheSubtreeAsDrawnOnly) {
    SceneNode* pile = SceneNode::Create("pile");
    pile->SetLocalPosition({-1, 0});
    ImageView* own = Rect("own", pile, {}, {1, 1}, Color::White());
    Rect("child", own->Node(), {1, 0}, {1, 1}, Color::White());
    own->Node()->drawScale = 2.0f;    // about the node itself, at world (-1, 0)
    pile->drawOffset = Vec3(0, 1);    // the whole pile one unit up
    BuildDrawList(engine, list);
    ASSERT_EQ(list.QuadCount(), 2u);
    // own: drawn at (-1, 1), 2 units wide; child: one unit right of own, times 2: (1, 1)
    const struct {
        float left, top, right, bottom;
    } expected[] = {{30, 30, 50, 50}, {50, 30, 70, 50}};
    for (size_t q = 0; q < 2; ++q) {
        EXPECT_NEAR(list.vertices[q * 4].x, expected[q].left, 1e-3) << q;
        EXPECT_NEAR(list.vertices[q * 4].y, expected[q].top, 1e-3) << q;
        EXPECT_NEAR(list.vertices[q * 4 + 2].x, expected[q].right, 1e-3) << q;
        EXPECT_NEAR(list.vertices[q * 4 + 2].y, expected[q].bottom, 1e-3) << q;
    }
    EXPECT_EQ(own->Node()->Position(), Vec3(-1, 0));  // layout is untouched
}

TEST_F(BuildDrawListTest, WorldRootsComeFirstThenScreenRoots) {
    // The hud is created before the felt on purpose: creation order alone would put it first, so
    // the test shows that the render space decides.
    SceneNode* hud = SceneNode::Create("hud");
    hud->renderSpace = RenderSpace::Screen;
    const uint32_t hudTex = engine.Textures().Create(Image(1, 1));
    const uint32_t tableTex = engine.Textures().Create(Image(1, 1));
    Sprite hudSprite{"hud", hudTex};
    Sprite tableSprite{"table", tableTex};
    Rect("score", hud, {50, 90}, {20, 10}, Color::White())->SetSprite(&hudSprite);
    Rect("felt", nullptr, {}, {10, 10}, Color::White())->SetSprite(&tableSprite);
    BuildDrawList(engine, list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, tableTex);
    EXPECT_EQ(list.commands[1].texture, hudTex);
    // The screen camera: (50, 90) is 10 pixels below the top.
    EXPECT_NEAR(list.vertices[4].y, 5.0f, 1e-3);
}

TEST_F(BuildDrawListTest, InactiveNodesDisabledAndDestroyedComponentsDrawNothing) {
    SceneNode* root = SceneNode::Create("root");
    SceneNode* hidden = SceneNode::Create("hidden", root);
    Rect("under hidden", hidden, {}, {1, 1}, Color::White());
    // Only the parent is switched off; the image below it stays active itself and must still be
    // skipped.
    hidden->SetActive(false);
    ImageView* off = Rect("disabled", root, {}, {1, 1}, Color::White());
    off->SetEnabled(false);
    // Destroy does not remove the node at once, so the first build still has to recognise it as
    // destroyed and pass over it.
    Rect("gone", root, {}, {1, 1}, Color::White())->Node()->Destroy();
    ImageView* clear = Rect("transparent", root, {}, {1, 1}, Color(1, 1, 1, 0));
    BuildDrawList(engine, list);
    EXPECT_EQ(list.QuadCount(), 0u);

    // Undoing the three reversible states brings back three quads, which shows each was left out
    // for its own reason. The destroyed image must stay away.
    hidden->SetActive(true);
    off->SetEnabled(true);
    clear->SetAlpha(1);
    engine.Step(1.0f / 60);  // the destroyed node goes at the end of the frame
    BuildDrawList(engine, list);
    EXPECT_EQ(list.QuadCount(), 3u);
}

TEST_F(BuildDrawListTest, FadeGroupsMultiplyTheAlphaOfTheirSubtree) {
    SceneNode* dialog = SceneNode::Create("dialog");
    // The groups sit at two levels, with a plain panel between them, so the product has to be
    // gathered along the whole chain of parents.
    dialog->AddComponent<FadeGroup>()->SetAlpha(0.5f);
    SceneNode* panel = SceneNode::Create("panel", dialog);
    ImageView* inner = Rect("inner", panel, {}, {1, 1}, Color(1, 1, 1, 0.8f));
    // The node's own group counts even when it comes after the image.
    FadeGroup* own = inner->Node()->AddComponent<FadeGroup>();
    own->SetAlpha(0.5f);
    ImageView* outside = Rect("outside", nullptr, {}, {1, 1}, Color(1, 1, 1, 0.8f));

    struct Case {
        float dialogAlpha, ownAlpha;
        bool ownEnabled;
        float expectedInner;
    };
    // The expected value is the dialog's alpha times the node's own times the image's 0.8: 0.5 *
    // 0.5 * 0.8 = 0.2 in the first row. A disabled group counts as 1, so the third row gives 0.5 *
    // 0.8 = 0.4.
    const Case cases[] = {{0.5f, 0.5f, true, 0.2f}, {1, 0.5f, true, 0.4f}, {0.5f, 1, false, 0.4f}, {0, 1, true, 0}};
    for (const Case& c : cases) {
        dialog->GetComponent<FadeGroup>()->SetAlpha(c.dialogAlpha);
        own->SetAlpha(c.ownAlpha);
        own->SetEnabled(c.ownEnabled);
        BuildDrawList(engine, list);
        const size_t expectedQuads = c.expectedInner > 0 ? 2 : 1;  // a transparent quad is left out
        ASSERT_EQ(list.QuadCount(), expectedQuads);
        // Alpha is the top byte of the packed colour. Without the inner quad, vertex 0 would
        // belong to the outside image, so 0 is used instead.
        const uint32_t innerAlpha = expectedQuads == 2 ? list.vertices[0].rgba >> 24 : 0;
        // Packing alpha into a byte rounds it, so the result may differ by one step of 1/255.
        EXPECT_NEAR(innerAlpha / 255.0f, c.expectedInner, 1.0f / 255) << c.dialogAlpha << " " << c.ownAlpha;
        // The outside image is drawn last, so the final vertex is its own whether the list holds
        // one quad or two.
        EXPECT_EQ(list.vertices.back().rgba >> 24, Color(1, 1, 1, 0.8f).ToRGBA8() >> 24);  // outside is untouched
    }
    (void)outside;
}

TEST_F(BuildDrawListTest, OutOfRangeFadeAlphaCountsAsItsBound) {
    FadeGroup* group = SceneNode::Create("group")->AddComponent<FadeGroup>();
    Rect("image", group->Node(), {}, {1, 1}, Color(1, 1, 1, 0.5f));
    group->alpha = 4.0f;  // set by hand, past SetAlpha's clamp
    BuildDrawList(engine, list);
    ASSERT_EQ(list.QuadCount(), 1u);
    EXPECT_EQ(list.vertices[0].rgba >> 24, Color(1, 1, 1, 0.5f).ToRGBA8() >> 24);
    // NaN fails every ordered comparison, so a plain clamp can let it through. Here it has to
    // count as fully transparent and leave the quad out.
    group->alpha = std::nanf("");
    BuildDrawList(engine, list);
    EXPECT_EQ(list.QuadCount(), 0u);
}

TEST_F(BuildDrawListTest, FillAmountKeepsTheLeftPartAndItsTextureRectangle) {
    const uint32_t atlas = engine.Textures().Create(Image(8, 8));
    Sprite sprite{"bar", atlas, 0.2f, 0, 0.6f, 1};
    ImageView* bar = Rect("bar", nullptr, {}, {4, 1}, Color::White());
    bar->SetSprite(&sprite);
    const struct {
        float fill;
        size_t quads;
        float right, uRight;
    } cases[] = {{1, 1, 70, 0.6f}, {0.5f, 1, 50, 0.4f}, {0.25f, 1, 40, 0.3f}, {0, 0, 0, 0}, {-1, 0, 0, 0}, {3, 1, 70, 0.6f}};
    for (const auto& c : cases) {
        bar->fillAmount = c.fill;
        BuildDrawList(engine, list);
        ASSERT_EQ(list.QuadCount(), c.quads) << c.fill;
        // An empty list has no vertices to look at.
        if (c.quads == 0) continue;
        EXPECT_NEAR(list.vertices[0].x, 30, 1e-3) << c.fill;
        EXPECT_NEAR(list.vertices[1].x, c.right, 1e-3) << c.fill;
        EXPECT_NEAR(list.vertices[1].u, c.uRight, 1e-5) << c.fill;
        EXPECT_NEAR(list.vertices[0].u, 0.2f, 1e-5) << c.fill;
    }
}

TEST_F(BuildDrawListTest, SlicedSpriteKeepsItsEndsAndStretchesTheMiddle) {
    // A 20x10 picture whose 5 pixel ends are rounded; 10 pixels a unit, centred at x 50.
    const uint32_t atlas = engine.Textures().Create(Image(20, 10));
    Sprite sprite{"panel", atlas, 0, 0, 1, 1, 20, 10};
    // With 5 of 20 pixels at each end, the cuts fall at u 0.25 and 0.75.
    sprite.sliceLeft = sprite.sliceRight = 5;
    ImageView* panel = Rect("panel", nullptr, {}, {6, 1}, Color::White());
    panel->SetSprite(&sprite);
    const struct {
        const char* what;
        float width, height, fill;
        std::vector<float> xs, us;  // the edges of each quad in turn, left and right
    } cases[] = {
        {"wider: the middle stretches", 6, 1, 1, {20, 25, 25, 75, 75, 80}, {0, 0.25f, 0.25f, 0.75f, 0.75f, 1}},
        {"taller: the ends grow with the height", 6, 2, 1, {20, 30, 30, 70, 70, 80}, {0, 0.25f, 0.25f, 0.75f, 0.75f, 1}},
        {"narrower than its ends: they shrink", 0.5f, 1, 1, {47.5f, 50, 50, 52.5f}, {0, 0.25f, 0.75f, 1}},
        {"half filled: cut inside the middle", 6, 1, 0.5f, {20, 25, 25, 50}, {0, 0.25f, 0.25f, 0.5f}},
        {"nearly full: cut inside the right end", 6, 1, 0.95f, {20, 25, 25, 75, 75, 77}, {0, 0.25f, 0.25f, 0.75f, 0.75f, 0.85f}},
    };
    for (const auto& c : cases) {
        panel->size = {c.width, c.height, 0};
        panel->fillAmount = c.fill;
        BuildDrawList(engine, list);
        // Each quad has a left and a right entry in xs, so half its length is the number of quads
        // expected.
        ASSERT_EQ(list.QuadCount() * 2, c.xs.size()) << c.what;
        for (size_t q = 0; q < list.QuadCount(); ++q) {
            const DrawVertex* v = &list.vertices[q * 4];
            EXPECT_NEAR(v[0].x, c.xs[q * 2], 1e-3) << c.what << " quad " << q;
            EXPECT_NEAR(v[1].x, c.xs[q * 2 + 1], 1e-3) << c.what << " quad " << q;
            EXPECT_NEAR(v[0].u, c.us[q * 2], 1e-5) << c.what << " quad " << q;
            EXPECT_NEAR(v[1].u, c.us[q * 2 + 1], 1e-5) << c.what << " quad " << q;
            EXPECT_NEAR(v[2].y - v[0].y, c.height * 10, 1e-3) << c.what;
        }
    }
}

TEST_F(BuildDrawListTest, ASpriteSlicedBothWaysDrawsNineQuadsWithItsMiddleRowsStretchedEvenly) {
    // A 20x12 picture standing for 20x40: 5 pixel corners, the middle cut to rows 5 and 6.
    const uint32_t atlas = engine.Textures().Create(Image(20, 12));
    Sprite sprite{"panel", atlas, 0, 0, 1, 1, 20, 12};
    sprite.sliceLeft = sprite.sliceRight = sprite.sliceTop = sprite.sliceBottom = 5;
    // Sizes are measured against these 40 rows, not the 12 stored ones. At 4 units, 40 pixels
    // high, a 5 pixel corner is therefore drawn 5 pixels high, and at 8 units 10.
    sprite.fullHeight = 40;
    ImageView* panel = Rect("panel", nullptr, {}, {6, 4}, Color::White());
    panel->SetSprite(&sprite);
    const struct {
        float height;
        float ys[4];
    } cases[] = {{4, {30, 35, 65, 70}}, {8, {10, 20, 80, 90}}};
    // Top and bottom for each band. The middle band runs between the centres of rows 5 and 6, at
    // 5.5 and 6.5, not between their outer edges at 5 and 7, so filtering while stretched cannot
    // mix in the corner rows.
    const float vs[6] = {0, 5 / 12.0f, 5.5f / 12, 6.5f / 12, 7 / 12.0f, 1};
    for (const auto& c : cases) {
        panel->size = {6, c.height, 0};
        BuildDrawList(engine, list);
        ASSERT_EQ(list.QuadCount(), 9u) << c.height;
        const float cap = 5 * c.height / 4;  // corners grow with the drawn size
        for (int band = 0; band < 3; ++band) {
            for (int column = 0; column < 3; ++column) {
                // Quads come row by row from the top, left to right within a row.
                const DrawVertex* v = &list.vertices[(band * 3 + column) * 4];
                EXPECT_NEAR(v[0].y, c.ys[band], 1e-3) << c.height << " band " << band;
                EXPECT_NEAR(v[2].y, c.ys[band + 1], 1e-3) << c.height << " band " << band;
                EXPECT_NEAR(v[0].v, vs[band * 2], 1e-5) << c.height << " band " << band;
                EXPECT_NEAR(v[2].v, vs[band * 2 + 1], 1e-5) << c.height << " band " << band;
                // The panel is 60 pixels wide around x 50, from 20 to 80. The columns start at the
                // left edge, after the left corner and before the right one.
                const float lefts[3] = {50 - 30, 50 - 30 + cap, 50 + 30 - cap};
                EXPECT_NEAR(v[0].x, lefts[column], 1e-3) << c.height << " column " << column;
            }
        }
    }
}

TEST_F(BuildDrawListTest, MeshViewShowsItsMaterialAndNothingWithoutOne) {
    const uint32_t felt = engine.Textures().Create(Image(4, 4));
    Material material{"felt", felt};
    MeshView* mesh = SceneNode::Create("background")->AddComponent<MeshView>();
    // No material is a normal state that draws nothing, not an error.
    BuildDrawList(engine, list);
    EXPECT_EQ(list.QuadCount(), 0u);
    mesh->SetMaterial(&material);
    BuildDrawList(engine, list);
    ASSERT_EQ(list.QuadCount(), 1u);
    EXPECT_EQ(list.commands[0].texture, felt);
    EXPECT_NEAR(list.vertices[0].x, 0, 1e-3);  // 10 by 10 units: the whole screen
    EXPECT_NEAR(list.vertices[2].y, 100, 1e-3);
}

TEST_F(BuildDrawListTest, EnabledBlurEffectComesAtItsPlaceInTheOrder) {
    Rect("table", nullptr, {}, {1, 1}, Color::White());
    SceneNode* dialog = SceneNode::Create("dialog");
    BlurEffect* blur = dialog->AddComponent<BlurEffect>();
    blur->strength = 0.75f;
    Rect("panel", dialog, {}, {1, 1}, Color::White());
    BuildDrawList(engine, list);
    // Both rectangles use the plain white texture, so they merge across the dialog's node as long
    // as no blur lies between them.
    ASSERT_EQ(list.commands.size(), 1u);  // not enabled: no blur, one run of quads
    blur->SetBlurEnabled(true);
    BuildDrawList(engine, list);
    ASSERT_EQ(list.commands.size(), 3u);
    // The table comes before the blur and is blurred; the panel comes after it and stays sharp.
    // Moving the blur in the order would change which quads it affects.
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Triangles);
    EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::BlurBackdrop);
    EXPECT_FLOAT_EQ(list.commands[1].blurStrength, 0.75f);
    EXPECT_EQ(list.commands[2].kind, DrawCommand::Kind::Triangles);
    // SetBlurEnabled is still true here, so both switches must be on for a blur to be drawn.
    blur->SetEnabled(false);  // the component switched off counts as well
    BuildDrawList(engine, list);
    EXPECT_EQ(list.commands.size(), 1u);
}

TEST_F(BuildDrawListTest, FiftyTwoCardsOfOneAtlasAreOneCommand) {
    const uint32_t atlas = engine.Textures().Create(Image(16, 16));
    // Sized up front, so the addresses passed to SetSprite stay valid while the loop fills in the
    // elements.
    std::vector<Sprite> faces(52);
    SceneNode* pool = SceneNode::Create("pool");
    for (int i = 0; i < 52; ++i) {
        // The faces differ only in their texture rectangle, a thirteenth of the atlas wide, and
        // repeat after 13. Different rectangles do not split a command; only the texture matters.
        faces[i] = Sprite{"card", atlas, (i % 13) / 13.0f, 0, (i % 13 + 1) / 13.0f, 0.25f};
        Rect("card", pool, {i * 0.1f, 0}, {1.4f, 1.96f}, Color::White())->SetSprite(&faces[i]);
    }
    BuildDrawList(engine, list);
    EXPECT_EQ(list.QuadCount(), 52u);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, atlas);
}

TEST_F(BuildDrawListTest, AnUnchangedSceneRebuildsTheSameListInTheSameMemory) {
    SceneNode* pool = SceneNode::Create("pool");
    for (int i = 0; i < 20; ++i) Rect("card", pool, {i * 0.2f, 0}, {1, 1}, Color::White());
    BuildDrawList(engine, list);
    // A copy, because the next build overwrites the list's own vertices.
    const std::vector<DrawVertex> first = list.vertices;
    const DrawVertex* memory = list.vertices.data();
    const uint32_t* indexMemory = list.indices.data();
    BuildDrawList(engine, list);
    ASSERT_EQ(list.vertices.size(), first.size());
    // Equal addresses show that the second build reused the buffers instead of allocating new
    // ones, which matters for a list rebuilt over and over.
    EXPECT_EQ(list.vertices.data(), memory);
    EXPECT_EQ(list.indices.data(), indexMemory);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(list.vertices[i].x, first[i].x);
        EXPECT_EQ(list.vertices[i].y, first[i].y);
    }
}

}  // namespace
