// The court cards' portraits: double-ended, robed in their suit's colour, with the suit's
// pip by the head, and told apart by rank even at a phone's card size.

#include "content/art/court_design.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_test_util.h"
#include "content/art/card_face.h"
#include "content/art/card_layout.h"
#include "content/art/suits.h"

using namespace art;
using namespace art_test;

namespace {

// Pixel bounds of a rectangle; x1 and y1 are the first column and row outside it.
struct Region {
    int x0, y0, x1, y1;
};

// A part of the court frame, in shares of the frame's width from its top-left corner.
Region FramePart(const CardLayout& l, float u0, float v0, float u1, float v1) {
    // Heights are shares of the width as well, so v may exceed 1: in a frame 100 wide, v = 1.2
    // lies 120 pixels below the top.
    const Box& f = l.courtFrame;
    return {static_cast<int>(f.x + u0 * f.w), static_cast<int>(f.y + v0 * f.w), static_cast<int>(f.x + u1 * f.w),
            static_cast<int>(f.y + v1 * f.w)};
}

// Mean colour with channels from 0 to 1. Alpha is ignored, and the region must not be empty, since
// its area is the divisor.
Color Average(const Image& img, const Region& r) {
    double c[3] = {0, 0, 0};
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            for (int k = 0; k < 3; ++k) c[k] += img.At(x, y)[k];
    const double n = static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0) * 255.0;
    return Color(static_cast<float>(c[0] / n), static_cast<float>(c[1] / n), static_cast<float>(c[2] / n));
}

// Every court card of both themes, at a table's and at a phone's card size.
struct Court {
    // Layout and face are made from the same size and theme, so regions taken from `layout` fit
    // `face`.
    int theme, width, suit, rank;
    CardTheme look;
    CardLayout layout;
    Image face;

    std::string Name() const {
        return "theme " + std::to_string(theme) + " width " + std::to_string(width) + " suit " + std::to_string(suit) +
               " rank " + std::to_string(rank);
    }
};

// Draws the 48 courts (2 themes, 2 widths, 4 suits, 3 ranks) on the first call and keeps them, so
// the tests can hold references into the list.
const std::vector<Court>& Courts() {
    static const std::vector<Court> courts = [] {
        std::vector<Court> all;
        for (int theme = 0; theme < 2; ++theme)
            for (int width : {140, 70})
                for (int suit = 1; suit <= 4; ++suit)
                    for (int rank = 11; rank <= 13; ++rank) {
                        const CardTheme look = MakeTheme(theme);
                        // Whole-number 5:7 cards: 140 gives 196 and 70 gives 98.
                        const int height = width * 7 / 5;
                        all.push_back({theme, width, suit, rank, look, MakeCardLayout(width, height, look),
                                       DrawCardFace(suit, rank, width, height, look)});
                    }
        return all;
    }();
    return courts;
}

// With no match this returns the first court instead of failing, so callers must ask only for
// combinations that Courts() draws.
const Court& Find(int theme, int width, int suit, int rank) {
    for (const Court& c : Courts())
        if (c.theme == theme && c.width == width && c.suit == suit && c.rank == rank) return c;
    return Courts().front();
}

}  // namespace

TEST(CourtPortraits, AreDoubleEndedTheLowerHalfTheUpperTurnedRound) {
    for (const Court& c : Courts()) {
        const Image& face = c.face;
        const CardLayout& l = c.layout;
        // FramePart scales heights by the width, so h / w as the last share reaches the bottom of
        // the frame.
        const Region frame = FramePart(l, 0, 0, 1, l.courtFrame.h / l.courtFrame.w);
        long total = 0;
        int far = 0, count = 0;
        for (int y = frame.y0; y < frame.y1; ++y) {
            for (int x = frame.x0; x < frame.x1; ++x) {
                // The largest difference among the four channels, alpha included, between a pixel
                // and its partner half a turn away.
                int worst = 0;
                for (int k = 0; k < 4; ++k)
                    worst = std::max(worst, std::abs(face.At(x, y)[k] - face.At(face.width - 1 - x, face.height - 1 - y)[k]));
                total += worst;
                far += worst > 40;
                ++count;
            }
        }
        // Two limits for two kinds of error: the average catches a slight shift over the whole
        // picture, the count a small spot that is plainly different.
        EXPECT_LT(static_cast<double>(total) / count, 2.0) << c.Name();
        EXPECT_LT(far, count / 100) << c.Name();
    }
}

TEST(CourtPortraits, TheRobeWearsTheSuitsColour) {
    for (const Court& c : Courts()) {
        // The robe's side, below the shoulder and clear of the embroidered pip.
        const Color got = Average(c.face, FramePart(c.layout, 0.03f, 1.2f, 0.2f, 1.31f));
        // Rank plays no part here: jack, queen and king of a suit share the robe colour at this
        // place.
        const Color want = IsRedSuit(c.suit) ? c.look.robeRed : c.look.robeBlack;
        // A tolerance of 0.08 is about 20 steps of 255, room for shading and soft edges.
        EXPECT_NEAR(got.r, want.r, 0.08f) << c.Name();
        EXPECT_NEAR(got.g, want.g, 0.08f) << c.Name();
        EXPECT_NEAR(got.b, want.b, 0.08f) << c.Name();
    }
}

TEST(CourtPortraits, TheSuitsPipStandsBesideTheHead) {
    for (const Court& c : Courts()) {
        const Region corner = FramePart(c.layout, 0.05f, 0.06f, 0.26f, 0.27f);
        // Packed with red in the lowest byte, then green, then blue, which is the order the shifts
        // below take them out.
        const uint32_t ink = (IsRedSuit(c.suit) ? c.look.redInk : c.look.blackInk).ToRGBA8();
        // Pixels of the pip's ink: close to it in every channel.
        int inked = 0;
        for (int y = corner.y0; y < corner.y1; ++y)
            for (int x = corner.x0; x < corner.x1; ++x) {
                const uint8_t* p = c.face.At(x, y);
                inked += std::abs(p[0] - int(ink & 0xff)) < 40 && std::abs(p[1] - int(ink >> 8 & 0xff)) < 40 &&
                         std::abs(p[2] - int(ink >> 16 & 0xff)) < 40;
            }
        // More than a fifth of the square must be ink, so a stray line of that colour is not
        // enough.
        EXPECT_GT(inked, (corner.x1 - corner.x0) * (corner.y1 - corner.y0) / 5) << c.Name();
    }
}

TEST(CourtPortraits, JackQueenAndKingDifferAtAGlanceEvenAtPhoneSize) {
    for (const Court& c : Courts()) {
        // Each rank is compared with the higher ones only, which gives the pairs 11-12, 11-13 and
        // 12-13 once each; the king has none left.
        if (c.rank == 13) continue;
        // The head and what it wears, the top third of the frame.
        const Region head = FramePart(c.layout, 0, 0, 1, 0.9f);
        const long area = static_cast<long>(head.x1 - head.x0) * (head.y1 - head.y0);
        for (int other = c.rank + 1; other <= 13; ++other) {
            const Image& second = Find(c.theme, c.width, c.suit, other).face;
            EXPECT_GT(RegionDifference(c.face, second, head.x0, head.y0, head.x1, head.y1) / area, 60)
                << c.Name() << " against rank " << other;
        }
    }
}

TEST(CourtPortraits, OtherRanksAndBadSuitsDrawNothing) {
    const CardTheme theme = MakeDefaultTheme();
    // A number card, an ace, and a court rank with a suit just below and just above the range.
    for (auto [suit, rank] : {std::pair{1, 10}, {2, 1}, {0, 12}, {5, 13}}) {
        Image img(40, 56);
        Canvas canvas(img);
        DrawCourtDesign(canvas, suit, rank, {5, 5, 30, 46}, theme);
        // Exactly zero: not one pixel may be touched.
        EXPECT_EQ(AlphaSum(img), 0.0f) << suit << "/" << rank;
    }
    // The same box with a valid king does leave ink, so the zeros above are not owed to a canvas
    // or box that never shows anything.
    Image img(40, 56);
    Canvas canvas(img);
    DrawCourtDesign(canvas, 1, 13, {5, 5, 30, 46}, theme);
    EXPECT_GT(AlphaSum(img), 100.0f);
}
