/*
 * Draws the complete art of both themes, packs it into a single atlas and finds pictures again by
 * name, which works only while the themes share no name.
 */
#include "content/art/art_set.h"

#include <gtest/gtest.h>

#include <set>

using namespace art;

TEST(ArtSet, BothThemesPackIntoOneAtlasUnderDistinctNames) {
    // The three sizes return below as the face's width and height and the icon's width.
    std::vector<NamedImage> all = DrawThemeArt(MakeDefaultTheme(), {70, 98, 48});
    const std::vector<NamedImage> candy = DrawThemeArt(MakeCandyTheme(), {70, 98, 48});
    all.insert(all.end(), candy.begin(), candy.end());
    ASSERT_EQ(all.size(), 2u * (52 + 5 + std::size(kAllIcons)));
    std::set<std::string> names;
    for (const NamedImage& n : all) {
        // The second member is false when the name was already in the set.
        EXPECT_TRUE(names.insert(n.name).second) << n.name;
        EXPECT_FALSE(n.image.Empty()) << n.name;
    }
    const Atlas atlas = PackAtlas(all, {1024, 2, false});
    for (const CardTheme& theme : {MakeDefaultTheme(), MakeCandyTheme()}) {
        const AtlasEntry* king = atlas.Find(FaceName(theme, 4, 13));
        ASSERT_NE(king, nullptr) << theme.name;
        EXPECT_EQ(king->w, 70);
        EXPECT_EQ(king->h, 98);
        ASSERT_NE(atlas.Find(BackName(theme)), nullptr);
        ASSERT_NE(atlas.Find(PlaceName(theme, "stock")), nullptr);
        ASSERT_NE(atlas.Find(PlaceName(theme, "waste")), nullptr);
        const AtlasEntry* undo = atlas.Find(IconEntryName(theme, IconKind::Undo));
        ASSERT_NE(undo, nullptr);
        EXPECT_EQ(undo->w, 48);
    }
    // The numbers in the name follow the order of the arguments.
    EXPECT_EQ(FaceName(MakeCandyTheme(), 2, 1), "Candy/face_2_1");
}
