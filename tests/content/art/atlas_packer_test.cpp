/*
 * Packs plain marked pictures into pages and checks that the layout can be used: one entry for
 * each input in the same order, inside its page, with its own pixels and the padding kept to its
 * neighbours. Tile writes the mark into the red channel, and ExpectSoundPacking reads it back from
 * the page at the place the entry names. The tests vary the sizes, exceed the page, ask for
 * power-of-two pages, and pass empty input and unusable options.
 */
#include "content/art/atlas_packer.h"

#include <gtest/gtest.h>

#include <string>

using namespace art;

namespace {

// A picture whose every pixel tells which input it came from.
NamedImage Tile(const std::string& name, int w, int h, uint8_t tag) {
    NamedImage n{name, Image(w, h)};
    // A pixel takes four bytes, so i is its red and i + 3 its alpha.
    for (size_t i = 0; i < n.image.pixels.size(); i += 4) {
        n.image.pixels[i] = tag;
        n.image.pixels[i + 3] = 255;
    }
    return n;
}

// Every packed entry: on a real page, inside it, with its own pixels, apart from the others.
void ExpectSoundPacking(const std::vector<NamedImage>& in, const Atlas& atlas, int pad) {
    // A failed ASSERT leaves only this helper, so the calling test still carries on with its own
    // checks.
    ASSERT_EQ(atlas.entries.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const AtlasEntry& e = atlas.entries[i];
        EXPECT_EQ(e.name, in[i].name);
        // An empty picture keeps its entry, so that indexes still match the input, but it belongs
        // to no page.
        if (in[i].image.Empty()) {
            EXPECT_EQ(e.page, -1);
            // The product is 0 as soon as one side is, so an input of 0 x 5 need not lose its 5.
            EXPECT_EQ(e.w * e.h, 0);
            continue;
        }
        EXPECT_EQ(e.w, in[i].image.width);
        EXPECT_EQ(e.h, in[i].image.height);
        // Asserted and not just expected, because the page number is used as an index right after.
        ASSERT_GE(e.page, 0);
        ASSERT_LT(e.page, static_cast<int>(atlas.pages.size()));
        const Image& page = atlas.pages[static_cast<size_t>(e.page)];
        ASSERT_GE(e.x, 0);
        ASSERT_GE(e.y, 0);
        ASSERT_LE(e.x + e.w, page.width) << e.name;
        ASSERT_LE(e.y + e.h, page.height) << e.name;
        // Two opposite corners are compared, since a tile of one colour could be shifted and still
        // match at one of them. Empty pictures have left the loop by now, so e.w - 1 and e.h - 1
        // are not negative.
        EXPECT_EQ(page.At(e.x, e.y)[0], in[i].image.At(0, 0)[0]) << e.name;
        EXPECT_EQ(page.At(e.x + e.w - 1, e.y + e.h - 1)[0], in[i].image.At(e.w - 1, e.h - 1)[0]) << e.name;
        for (size_t j = i + 1; j < in.size(); ++j) {
            // Half the padding on each side: neighbours keep `pad` pixels between them.
            const AtlasEntry& f = atlas.entries[j];
            if (f.page != e.page || f.w == 0) continue;
            // Apart means that along one axis one box ends at least pad before the other starts.
            // With pad 2, a box at x 0 of width 10 clears one at x 12, because 0 + 10 + 2 <= 12,
            // but not one at x 11.
            const bool apart = e.x + e.w + pad <= f.x || f.x + f.w + pad <= e.x || e.y + e.h + pad <= f.y ||
                               f.y + f.h + pad <= e.y;
            EXPECT_TRUE(apart) << e.name << " and " << f.name;
        }
    }
}

}  // namespace

TEST(ArtAtlasPacker, PacksCardsWithoutOverlapAndKeepsTheirPixels) {
    std::vector<NamedImage> in;
    for (int i = 0; i < 60; ++i) in.push_back(Tile("card" + std::to_string(i), 140, 196, static_cast<uint8_t>(i + 1)));
    const Atlas atlas = PackAtlas(in, {1024, 2, false});
    ExpectSoundPacking(in, atlas, 2);
    // 142 x 200 cells: 7 a row, 5 rows a page, so 60 cards need two pages.
    EXPECT_EQ(atlas.pages.size(), 2u);
    EXPECT_TRUE(atlas.oversized.empty());
    ASSERT_NE(atlas.Find("card42"), nullptr);
    // The first page holds 7 x 5 = 35 cards, so card42, the 43rd, lies on the second page.
    EXPECT_EQ(atlas.Find("card42")->page, 1);
    EXPECT_EQ(atlas.Find("nothing"), nullptr);
}

TEST(ArtAtlasPacker, OddSizesTable) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
    };
    // With pages of 512 and padding 2, the longest side that fits is 508, as 2 + 508 + 2 = 512.
    const Case cases[] = {
        {"one pixel", {{1, 1}}},
        {"very wide", {{508, 3}, {1, 1}, {500, 500}, {508, 1}}},
        {"exactly a page minus padding", {{508, 508}}},
        {"mixed", {{7, 300}, {300, 7}, {64, 64}, {1, 1}, {200, 13}, {13, 200}, {250, 250}, {251, 3}}},
        {"empty picture among others", {{0, 0}, {10, 10}, {0, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<NamedImage> in;
        uint8_t tag = 1;
        for (auto [w, h] : c.sizes) {
            // The running tag keeps names distinct even if a size is repeated within a case.
            in.push_back(Tile(std::to_string(w) + "x" + std::to_string(h) + "#" + std::to_string(tag), w, h, tag));
            ++tag;
        }
        const Atlas atlas = PackAtlas(in, {512, 2, false});
        ExpectSoundPacking(in, atlas, 2);
        EXPECT_TRUE(atlas.oversized.empty());
    }
}

TEST(ArtAtlasPacker, PictureBiggerThanAPageGetsAPageOfItsOwn) {
    std::vector<NamedImage> in{Tile("small", 10, 10, 1), Tile("huge", 600, 40, 2), Tile("tall", 20, 700, 3),
                               Tile("small2", 10, 10, 4)};
    const Atlas atlas = PackAtlas(in, {256, 2, false});
    ExpectSoundPacking(in, atlas, 2);
    ASSERT_EQ(atlas.oversized.size(), 2u);
    const AtlasEntry* huge = atlas.Find("huge");
    EXPECT_EQ(atlas.pages[static_cast<size_t>(huge->page)].width, 600);
    EXPECT_EQ(atlas.pages[static_cast<size_t>(huge->page)].height, 40);
    EXPECT_NE(atlas.Find("huge")->page, atlas.Find("tall")->page);
    // The small pictures share a page although the oversized ones stand between them in the input.
    EXPECT_EQ(atlas.Find("small")->page, atlas.Find("small2")->page);
    EXPECT_NE(atlas.Find("small")->page, huge->page);
}

TEST(ArtAtlasPacker, PowerOfTwoPagesAndPaddingStaysTransparent) {
    std::vector<NamedImage> in{Tile("a", 30, 20, 9), Tile("b", 50, 10, 8)};
    const Atlas atlas = PackAtlas(in, {512, 3, true});
    ExpectSoundPacking(in, atlas, 3);
    ASSERT_EQ(atlas.pages.size(), 1u);
    const Image& page = atlas.pages[0];
    // n & (n - 1) removes the lowest set bit, so a power of two gives 0: 64 & 63 is 0, while 96 &
    // 95 is 64.
    EXPECT_EQ(page.width & (page.width - 1), 0);
    EXPECT_EQ(page.height & (page.height - 1), 0);
    const AtlasEntry* a = atlas.Find("a");
    EXPECT_GE(a->x, 3);
    EXPECT_EQ(page.At(a->x - 1, a->y)[3], 0);
    EXPECT_EQ(page.At(a->x, a->y - 1)[3], 0);
}

TEST(ArtAtlasPacker, NothingToPackGivesNoPages) {
    EXPECT_TRUE(PackAtlas({}).pages.empty());
    const Atlas onlyEmpty = PackAtlas({{"none", Image()}});
    EXPECT_TRUE(onlyEmpty.pages.empty());
    ASSERT_EQ(onlyEmpty.entries.size(), 1u);
    EXPECT_EQ(onlyEmpty.entries[0].page, -1);
}

TEST(ArtAtlasPacker, DegenerateOptionsStillPack) {
    std::vector<NamedImage> in{Tile("a", 4, 4, 1), Tile("b", 4, 4, 2)};
    const Atlas atlas = PackAtlas(in, {0, -5, false});  // no room at all, no padding
    // Checked with 0 and not -5, because a negative pad would let overlapping boxes count as
    // apart.
    ExpectSoundPacking(in, atlas, 0);
    EXPECT_EQ(atlas.oversized.size(), 2u);
}
