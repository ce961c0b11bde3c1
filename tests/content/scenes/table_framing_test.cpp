// The four table layouts and the camera that frames them: every pile and the tableau as
// deep as it reaches on the screen, clear of the HUD bands, at any aspect ratio; the cards
// as large as the screen allows for the dealt table.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/scenes/camera_fit.h"
#include "content/scenes/screen_metrics.h"
#include "content/scenes/table_geometry.h"
#include "core/contains.h"
#include "platform/camera.h"

namespace {

using namespace content;

struct Screen {
    const char* name;
    int width, height;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name << " " << s.width << "x" << s.height; }

// Phone portrait 9:19.5, tablet 3:4 both ways, square, 16:9, ultra-wide 21:9, a desktop
// window, odd narrow and small windows.
const Screen kScreens[] = {
    {"phone portrait 9:19.5", 1080, 2340},
    {"small phone", 390, 844},
    {"phone landscape", 2340, 1080},
    {"tablet 3:4", 1536, 2048},
    {"tablet 4:3", 2048, 1536},
    {"square", 1000, 1000},
    {"16:9", 1920, 1080},
    {"21:9", 2560, 1080},
    {"desktop 16:10", 1280, 800},
    {"portrait 9:16", 720, 1280},
    {"narrow window", 500, 700},
    {"wide flat window", 1000, 420},
    {"small window", 480, 320},
};

// From the dealt table to the longest run, through the depths in between.
std::vector<float> Depths() {
    std::vector<float> depths;
    for (float d = DealtDepth(); d < LongestRunDepth(); d += 0.35f) depths.push_back(d);
    depths.push_back(LongestRunDepth());
    return depths;
}

Camera CameraFor(const Screen& s, float depth) {
    Camera c;
    c.pixelWidth = s.width;
    c.pixelHeight = s.height;
    const WorldFrame f = FrameTable(s.width, s.height, depth);
    c.center = f.center;
    c.halfHeight = f.halfHeight;
    return c;
}

struct CardRect {
    std::string what;
    Vec3 center;
};

// Every card place of both hands of the screen's orientation, with the fans and the
// last card of every tableau pile at the given depth.
std::vector<CardRect> CardPlaces(bool portrait, float depth) {
    std::vector<CardRect> out;
    for (bool right : {false, true}) {
        const PilePlaces p = LayoutPlaces(portrait, right);
        const std::string hand = right ? " right" : " left";
        for (int k = 0; k < 7; ++k) {
            out.push_back({"tableau " + std::to_string(k) + hand, p.tableau[k]});
            out.push_back({"run end " + std::to_string(k) + hand, p.tableau[k] - Vec3(0, depth, 0)});
        }
        for (int k = 0; k < 4; ++k) out.push_back({"foundation " + std::to_string(k) + hand, p.foundations[k]});
        const float fan = (portrait != right) ? -1.0f : 1.0f;
        out.push_back({"stock" + hand, p.stock});
        out.push_back({"stock fan" + hand, p.stock + Vec3(fan * 0.2f, 0, 0)});
        out.push_back({"waste" + hand, p.waste});
        out.push_back({"waste fan" + hand, p.waste + Vec3(fan * 1.0f, 0, 0)});
    }
    return out;
}

float CardWidthPx(const Screen& s, float depth) { return kCardWidth * CameraFor(s, depth).PixelsPerUnit(); }
float TopRowPx(const Screen& s, float depth) {
    const bool portrait = IsPortraitScreen(s.width, s.height);
    return CameraFor(s, depth).WorldToScreen(LayoutPlaces(portrait, false).stock).y;
}

class TableFramingTest : public ::testing::TestWithParam<Screen> {};

TEST_P(TableFramingTest, EveryPileAndTheDeepestRunLieOnScreenBetweenTheBandsAtEveryDepth) {
    const Screen s = GetParam();
    const PixelBand area = TableArea(s.width, s.height);
    for (float depth : Depths()) {
        const Camera camera = CameraFor(s, depth);
        for (const CardRect& card : CardPlaces(IsPortraitScreen(s.width, s.height), depth)) {
            const Vec3 topLeft = camera.WorldToScreen(card.center + Vec3(-kCardWidth / 2, kCardHeight / 2, 0));
            const Vec3 bottomRight = camera.WorldToScreen(card.center + Vec3(kCardWidth / 2, -kCardHeight / 2, 0));
            const std::string at = std::string(s.name) + " depth " + std::to_string(depth) + ": " + card.what;
            EXPECT_GE(topLeft.x, 0.0f) << at;
            EXPECT_LE(bottomRight.x, static_cast<float>(s.width)) << at;
            EXPECT_GE(topLeft.y, area.top - 0.5f) << at << " under the top band";
            EXPECT_LE(bottomRight.y, area.bottom + 0.5f) << at << " under the bottom band";
        }
    }
}

TEST_P(TableFramingTest, BandsHoldOneTextLineAndThumbSizedButtons) {
    const Screen s = GetParam();
    const float scale = PointScale(s.width, s.height);
    const PixelBand area = TableArea(s.width, s.height);
    EXPECT_NEAR(area.top / scale, kTopBandPoints, 0.01f);
    EXPECT_GE((s.height - area.bottom) / scale, 44.0f);
    EXPECT_GE(kButtonPoints, 56.0f);
    // The smaller side of the screen is 480 points.
    EXPECT_NEAR(std::min(s.width, s.height) / scale, kReferencePoints, 0.01f);
}

TEST_P(TableFramingTest, TableFillsTheAreaInAtLeastOneDirectionAtEveryDepth) {
    const Screen s = GetParam();
    const PixelBand area = TableArea(s.width, s.height);
    for (float depth : Depths()) {
        const WorldBox box = TableBounds(IsPortraitScreen(s.width, s.height), depth);
        const float ppu = CameraFor(s, depth).PixelsPerUnit();
        const bool fillsWidth = std::abs(box.Width() * ppu - s.width) < 1.0f;
        const bool fillsHeight = std::abs(box.Height() * ppu - (area.bottom - area.top)) < 1.0f;
        EXPECT_TRUE(fillsWidth || fillsHeight) << s.name << " depth " << depth;
    }
}

TEST_P(TableFramingTest, ADeeperTableauNeverEnlargesTheCardsNorMovesTheTopRowDownAndChangesTheViewSmoothly) {
    const Screen s = GetParam();
    const std::vector<float> depths = Depths();
    for (size_t i = 1; i < depths.size(); ++i) {
        EXPECT_LE(CardWidthPx(s, depths[i]), CardWidthPx(s, depths[i - 1]) + 1e-3f) << s.name << " " << depths[i];
        EXPECT_LE(TopRowPx(s, depths[i]), TopRowPx(s, depths[i - 1]) + 1e-3f) << s.name << " " << depths[i];
    }
    // A glide steps through the depths in between: no depth makes the view jump. A step
    // of 0.01 units moves nothing by more than twice what 0.01 units are on the screen.
    const float step = 0.01f, most = 2 * step * MostPixelsPerUnit(s.width, s.height);
    for (float d = DealtDepth(); d < LongestRunDepth(); d += 0.05f) {
        EXPECT_NEAR(CardWidthPx(s, d), CardWidthPx(s, d + step), most) << s.name << " " << d;
        EXPECT_NEAR(TopRowPx(s, d), TopRowPx(s, d + step), most) << s.name << " " << d;
    }
}

TEST_P(TableFramingTest, TheArtIsDrawnForTheLargestCards) {
    const Screen s = GetParam();
    EXPECT_FLOAT_EQ(MostPixelsPerUnit(s.width, s.height), CameraFor(s, DealtDepth()).PixelsPerUnit());
    EXPECT_GE(MostPixelsPerUnit(s.width, s.height), CameraFor(s, LongestRunDepth()).PixelsPerUnit());
}

INSTANTIATE_TEST_SUITE_P(Screens, TableFramingTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// Framed for the longest run that could ever be laid, the landscape table used a third
// of the felt: 66 x 92 pixel cards at 1280x800.
TEST(TableFramingFigures, TheDealtLandscapeTableUsesTheScreen) {
    const Screen desktop{"desktop", 1280, 800};
    EXPECT_GE(CardWidthPx(desktop, DealtDepth()), 90.0f);
    EXPECT_NEAR(CardWidthPx(desktop, LongestRunDepth()), 66.0f, 1.0f);
    const Screen hd{"16:9", 1920, 1080};
    EXPECT_GE(CardWidthPx(hd, DealtDepth()), 1.3f * CardWidthPx(hd, LongestRunDepth()));
}

TEST(TableLayoutTest, RightHandedLayoutsMirrorStockWasteAndFoundationsButKeepThePileOrder) {
    for (bool portrait : {false, true}) {
        const PilePlaces left = LayoutPlaces(portrait, false);
        const PilePlaces right = LayoutPlaces(portrait, true);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(right.tableau[k], left.tableau[k]);
        // The one-card pile is on the left, the seven-card pile on the right.
        for (int k = 1; k < 7; ++k) EXPECT_GT(right.tableau[k].x, right.tableau[k - 1].x);
        EXPECT_GT(right.stock.x, 0.0f);
        EXPECT_LT(left.stock.x, 0.0f);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(right.foundations[k], Vec3(-left.foundations[k].x, left.foundations[k].y, 0));
        EXPECT_EQ(right.stock, Vec3(-left.stock.x, left.stock.y, 0));
        EXPECT_EQ(right.waste, Vec3(-left.waste.x, left.waste.y, 0));
    }
}

TEST(TableLayoutTest, NoTwoPilePlacesOverlap) {
    for (bool portrait : {false, true}) {
        for (bool right : {false, true}) {
            const PilePlaces p = LayoutPlaces(portrait, right);
            std::vector<Vec3> all(p.tableau.begin(), p.tableau.end());
            all.insert(all.end(), p.foundations.begin(), p.foundations.end());
            all.push_back(p.stock);
            all.push_back(p.waste);
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j) {
                    const bool apartX = std::abs(all[i].x - all[j].x) >= kCardWidth;
                    const bool apartY = std::abs(all[i].y - all[j].y) >= kCardHeight;
                    EXPECT_TRUE(apartX || apartY)
                        << "places " << i << " and " << j << (portrait ? " portrait" : "") << (right ? " right" : "");
                }
        }
    }
}

TEST(TableLayoutTest, FannedWasteStaysClearOfTheNextPile) {
    // Landscape: the third waste card ends left of the first tableau pile.
    const PilePlaces landscape = LayoutPlaces(false, false);
    const float wasteRight = landscape.waste.x + 2 * Contains::DistanceSortHintCards + kCardWidth / 2;
    EXPECT_LT(wasteRight, landscape.tableau[0].x - kCardWidth / 2);
    // Portrait: it fans towards the free column 1, clear of the stock in column 0.
    const PilePlaces portrait = LayoutPlaces(true, false);
    const float wasteLeft = portrait.waste.x - 2 * Contains::DistanceSortHintCards - kCardWidth / 2;
    EXPECT_GT(wasteLeft, portrait.stock.x + kCardWidth / 2);
}

TEST(TableLayoutTest, PortraitTableauSitsBelowTheTopRow) {
    const PilePlaces p = LayoutPlaces(true, false);
    for (const Vec3& t : p.tableau) EXPECT_LT(t.y + kCardHeight / 2, p.stock.y - kCardHeight / 2);
    EXPECT_NEAR(LongestRunDepth(), 1.8f + 8.4f, 1e-4f);
}

}  // namespace
