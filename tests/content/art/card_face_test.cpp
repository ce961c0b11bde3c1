/*
 * Judges drawn card faces by measuring their pixels, with no stored reference pictures. The
 * fixture draws the faces of both themes once into static maps keyed by suit and rank, and its
 * tests then read those shared images. Regions to measure come from MakeCardLayout, so a layout
 * has to be made with the same size and theme as the face it is used on. The tests at the end do
 * without the fixture and draw their own faces, to try bad suits and ranks, extreme sizes, a
 * phone's size and repeated drawing.
 */
#include "content/art/card_face.h"

#include <gtest/gtest.h>

#include <map>

#include "art_test_util.h"
#include "content/art/card_layout.h"
#include "content/art/card_theme.h"
#include "platform/log.h"

using namespace art;
using namespace art_test;

namespace {

// Margins written as plain numbers below, such as 12, 16 and 40, are pixels at this size; change
// it and they have to change too.
constexpr int kW = 140, kH = 196;

// All 52 faces of a theme, drawn once for the whole suite.
class ArtCardFace : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so the tests share these
    // images and must not alter them.
    static void SetUpTestSuite() {
        for (int t = 0; t < 2; ++t) {
            for (int suit = 1; suit <= 4; ++suit) {
                for (int rank = 1; rank <= 13; ++rank) Faces(t)[{suit, rank}] = DrawCardFace(suit, rank, kW, kH, MakeTheme(t));
            }
        }
    }
    // The map is built on first use and lives until the program ends. The index is not checked:
    // theme must be 0 or 1.
    static std::map<std::pair<int, int>, Image>& Faces(int theme) {
        static std::map<std::pair<int, int>, Image> faces[2];
        return faces[theme];
    }
    // A key that was never drawn does not fail here: operator[] adds a default-made Image under
    // it, which the loops over Faces() would then visit as well. Keep to suits 1 to 4 and ranks 1
    // to 13.
    static const Image& Face(int suit, int rank, int theme = 0) { return Faces(theme)[{suit, rank}]; }
};

}  // namespace

TEST_F(ArtCardFace, EveryFaceDiffersFromEveryOther) {
    for (int t = 0; t < 2; ++t) {
        std::map<uint64_t, std::pair<int, int>> seen;
        for (const auto& [key, img] : Faces(t)) {
            ASSERT_EQ(img.width, kW);
            ASSERT_EQ(img.height, kH);
            // emplace leaves an existing entry alone, so on a repeated hash `it` points at the
            // earlier face and the message can name both cards.
            const auto [it, fresh] = seen.emplace(Hash(img), key);
            EXPECT_TRUE(fresh) << "suit " << key.first << " rank " << key.second << " looks like suit "
                               << it->second.first << " rank " << it->second.second;
        }
        EXPECT_EQ(seen.size(), 52u);
    }
}

TEST_F(ArtCardFace, CornerIndexHasInkWithinTheTopThirdAndIsRepeatedTurnedRound) {
    const CardTheme theme = MakeDefaultTheme();
    const CardLayout l = MakeCardLayout(kW, kH, theme);
    // The index fits in the strip a fanned card shows (0.7 of 1.96 card heights).
    EXPECT_LT(l.suitBox.Bottom(), 0.31f * kH);
    // Theme 0 only, because the layout and the paper colour above are the default theme's.
    for (const auto& [key, img] : Faces(0)) {
        // The casts drop fractions, so the pixels added on the right and at the bottom keep a
        // partly covered last column and row in the count.
        const int rankInk = InkCount(img, 4, static_cast<int>(l.rankBox.y), static_cast<int>(l.rankBox.Right()) + 2,
                                     static_cast<int>(l.rankBox.Bottom()) + 1, theme.faceColor);
        const int suitInk = InkCount(img, 4, static_cast<int>(l.suitBox.y), static_cast<int>(l.suitBox.Right()) + 1,
                                     static_cast<int>(l.suitBox.Bottom()) + 1, theme.faceColor);
        EXPECT_GT(rankInk, 60) << key.first << "/" << key.second;
        EXPECT_GT(suitInk, 60) << key.first << "/" << key.second;
        // The lower right corner shows the same index, turned half round. Compare ink
        // only: the paper is shaded a little towards the bottom.
        const auto inked = [&](int x, int y) {
            const uint8_t* p = img.At(x, y);
            // The darkest channel decides, so red ink counts as well as black: its green and blue
            // are low even where its red is high.
            return std::min({p[0], p[1], p[2]}) < 150;
        };
        int inkPixels = 0, mismatches = 0;
        for (int y = 0; y < static_cast<int>(0.3f * kH); ++y) {
            for (int x = 0; x < static_cast<int>(l.rankBox.Right()); ++x) {
                inkPixels += inked(x, y);
                // A half turn about the card's centre: (0, 0) is compared with (139, 195).
                mismatches += inked(x, y) != inked(kW - 1 - x, kH - 1 - y);
            }
        }
        // A blank corner would match its turned copy perfectly, so enough ink has to be there
        // before the mismatches mean anything. With 400 ink pixels, up to 20 may differ.
        EXPECT_GT(inkPixels, 120) << key.first << "/" << key.second;
        // (edge pixels may fall either side of the threshold on the shaded paper)
        EXPECT_LE(mismatches, inkPixels / 20) << key.first << "/" << key.second;
    }
}

TEST_F(ArtCardFace, OpaqueInsideTransparentOutsideTheRoundedCorners) {
    for (int t = 0; t < 2; ++t) {
        for (const auto& [key, img] : Faces(t)) {
            EXPECT_EQ(Alpha(img, 0, 0), 0);
            EXPECT_EQ(Alpha(img, kW - 1, 0), 0);
            EXPECT_EQ(Alpha(img, 0, kH - 1), 0);
            EXPECT_EQ(Alpha(img, kW - 1, kH - 1), 0);
            // Samples every third pixel. The 12 columns skipped at each side here, and the 16 rows
            // at top and bottom in the next loop, leave room for the rounded corners of both
            // themes.
            for (int y = 1; y < kH - 1; y += 3) {
                for (int x = 12; x < kW - 12; x += 3) ASSERT_EQ(Alpha(img, x, y), 255) << x << "," << y;
            }
            // The columns next to the outermost ones must be fully opaque along the straight part
            // of the sides.
            for (int y = 16; y < kH - 16; y += 3) {
                ASSERT_EQ(Alpha(img, 1, y), 255);
                ASSERT_EQ(Alpha(img, kW - 2, y), 255);
            }
        }
    }
}

TEST_F(ArtCardFace, RedSuitsInkIsRedAndBlackSuitsInkIsDark) {
    const CardTheme theme = MakeDefaultTheme();
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank : {1, 5, 10}) {
            const Image& img = Face(suit, rank);
            double r = 0, g = 0, b = 0;
            int n = 0;
            // Pips and the ace only: the court frames have colours of their own.
            for (int y = 40; y < kH - 40; ++y) {
                // A margin of 40 pixels leaves the middle 60 x 116, away from the corner indices.
                for (int x = 40; x < kW - 40; ++x) {
                    const uint8_t* p = img.At(x, y);
                    // Pixels averaging above 200 per channel are left out. Paler edge pixels below
                    // that still join the average, which is why the limits further down are loose.
                    if (p[0] + p[1] + p[2] > 3 * 200) continue;  // paper
                    r += p[0];
                    g += p[1];
                    b += p[2];
                    ++n;
                }
            }
            // Also guards the divisions below: ASSERT leaves the test before n could be zero
            // there.
            ASSERT_GT(n, 100) << suit << "/" << rank;
            r /= n;
            g /= n;
            b /= n;
            if (suit == 2 || suit == 3) {
                EXPECT_GT(r, 2.0 * g) << suit << "/" << rank;
                EXPECT_GT(r, 2.0 * b) << suit << "/" << rank;
                EXPECT_GT(r, 120) << suit << "/" << rank;
            } else {
                EXPECT_LT(r + g + b, 3 * 90) << suit << "/" << rank;
                // A small spread between the channels means a nearly neutral colour, so a dark but
                // clearly tinted ink fails even when the sum above is low enough.
                EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 30) << suit << "/" << rank;
            }
        }
    }
}

TEST_F(ArtCardFace, JackQueenAndKingDifferInTheirCentre) {
    const CardLayout l = MakeCardLayout(kW, kH, MakeDefaultTheme());
    const int x0 = static_cast<int>(l.courtFrame.x), x1 = static_cast<int>(l.courtFrame.Right());
    // Takes the upper 62 percent of the frame: one whole half of the picture and a little beyond
    // its middle.
    const int y0 = static_cast<int>(l.courtFrame.y), y1 = static_cast<int>(l.courtFrame.y + l.courtFrame.h * 0.62f);
    const long area = static_cast<long>(x1 - x0) * (y1 - y0);
    for (int suit = 1; suit <= 4; ++suit) {
        for (auto [a, b] : {std::pair{11, 12}, {11, 13}, {12, 13}}) {
            // Average channel difference per pixel, well above what a letter alone makes.
            EXPECT_GT(RegionDifference(Face(suit, a), Face(suit, b), x0, y0, x1, y1) / area, 40)
                << "suit " << suit << " ranks " << a << " and " << b;
        }
    }
}

TEST_F(ArtCardFace, NumberCardsCarryAsManyPipsAsTheirRank) {
    // Count pips as separate blobs of ink in the middle column band between the indices.
    const CardLayout l = MakeCardLayout(kW, kH, MakeDefaultTheme());
    for (int rank = 2; rank <= 10; ++rank) {
        const Image& img = Face(3, rank);  // diamonds: compact pips that never touch
        std::vector<int> label(static_cast<size_t>(kW) * kH, 0);
        int blobs = 0;
        // Widened by 0.6 of a pip on each side, so a pip centred on the grid's edge, reaching out
        // by half its size, is not cut.
        const int x0 = static_cast<int>(l.pipGrid.x - l.pipSize * 0.6f), x1 = static_cast<int>(l.pipGrid.Right() + l.pipSize * 0.6f);
        const auto ink = [&](int x, int y) { return img.At(x, y)[1] < 128; };  // red ink has little green
        for (int y = 1; y < kH - 1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Label 0 means not visited. An unlabelled ink pixel starts a new blob, and the
                // fill below claims all that is joined to it, so each blob is counted once.
                if (!ink(x, y) || label[y * kW + x]) continue;
                ++blobs;
                std::vector<std::pair<int, int>> stack{{x, y}};
                // Pixels are labelled when pushed, not when popped, so none can enter the stack
                // twice.
                label[y * kW + x] = blobs;
                while (!stack.empty()) {
                    auto [cx, cy] = stack.back();
                    stack.pop_back();
                    // Only the four side neighbours join; ink touching at a corner alone counts as
                    // separate blobs.
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const int nx = cx + dx, ny = cy + dy;
                        // The bounds come first because label and the image are indexed with nx
                        // and ny right after.
                        if (nx < x0 || nx >= x1 || ny < 0 || ny >= kH || label[ny * kW + nx] || !ink(nx, ny)) continue;
                        label[ny * kW + nx] = blobs;
                        stack.push_back({nx, ny});
                    }
                }
            }
        }
        // Exact on purpose: two pips run together give one too few, and a corner index reaching
        // into the band gives too many.
        EXPECT_EQ(blobs, rank) << "rank " << rank;
    }
}

TEST_F(ArtCardFace, ThemesDrawDifferentFaces) {
    EXPECT_NE(Hash(Face(2, 7, 0)), Hash(Face(2, 7, 1)));
    // Candy's larger corner radius leaves more transparent pixels in the corner.
    const auto cornerClear = [](const Image& img) {
        // Counts pixels less than half opaque in the top left 15 x 15.
        int n = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x) n += Alpha(img, x, y) < 128;
        return n;
    };
    EXPECT_GT(cornerClear(Face(2, 7, 1)), cornerClear(Face(2, 7, 0)));
}

TEST(ArtCardFaceInput, UnknownSuitOrRankGivesABlankFaceAndAWarning) {
    const CardTheme theme = MakeDefaultTheme();
    const Image blank = DrawCardFace(1, 1, 70, 98, theme);
    // Each bound is missed from both sides, and the last case has suit and rank wrong together,
    // which must still log one warning and not two.
    for (auto [suit, rank] : {std::pair{0, 5}, {5, 5}, {2, 0}, {2, 14}, {-3, -3}}) {
        // Made anew for each case and before the drawing, so the count covers that one call.
        Log::Capture capture;
        const Image img = DrawCardFace(suit, rank, 70, 98, theme);
        ASSERT_EQ(img.width, 70);
        // The centre of the card: a blank face is still opaque paper, not an empty image.
        EXPECT_EQ(Alpha(img, 35, 49), 255);
        EXPECT_EQ(InkCount(img, 8, 8, 62, 90, theme.faceColor, 90), 0) << suit << "/" << rank;
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    }
}

TEST(ArtCardFaceInput, SizeOfZeroOrLessGivesAnEmptyImageAndHugeSizesAreCapped) {
    const CardTheme theme = MakeDefaultTheme();
    EXPECT_TRUE(DrawCardFace(1, 1, 0, 98, theme).Empty());
    EXPECT_TRUE(DrawCardFace(1, 1, 70, -1, theme).Empty());
    // Far too small for any detail; the point is that drawing still returns the size asked for.
    const Image tiny = DrawCardFace(2, 12, 3, 4, theme);
    EXPECT_EQ(tiny.width, 3);
    const Image capped = DrawCardFace(1, 1, 100000, 10, theme);
    EXPECT_EQ(capped.width, kMaxArtSide);
}

TEST(ArtCardFaceInput, SmallPhoneSizeKeepsALegibleIndex) {
    const CardTheme theme = MakeDefaultTheme();
    const CardLayout l = MakeCardLayout(70, 98, theme);
    EXPECT_GE(l.rankBox.h, 12.0f);  // capitals at least 12 pixels tall
    // The ace, the two-character ten and the queen stand for the different label shapes.
    for (int rank : {1, 10, 12}) {
        const Image img = DrawCardFace(4, rank, 70, 98, theme);
        EXPECT_GT(InkCount(img, 2, 2, 18, static_cast<int>(l.rankBox.Bottom()) + 1, theme.faceColor), 25) << rank;
    }
}

TEST(ArtCardFaceInput, DrawingTwiceGivesTheSamePicture) {
    const CardTheme theme = MakeCandyTheme();
    // Compares every byte. The shared images of the fixture rest on this too: a face must depend
    // on nothing but its arguments.
    EXPECT_EQ(DrawCardFace(3, 11, 90, 126, theme).pixels, DrawCardFace(3, 11, 90, 126, theme).pixels);
}
