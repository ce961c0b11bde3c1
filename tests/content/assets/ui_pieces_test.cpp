// The HUD's plates and panels: a stretching piece is stored small and shown big, which
// only looks right if stretching it gives back the whole piece.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/assets/ui_pieces.h"

namespace {

using content::Piece;

// Pixels of a side of `points` with shadow room `pad` on both ends, rounded as drawn.
int Pixels(float points, float pad, float scale) {
    return static_cast<int>(std::lround(points * scale)) + 2 * static_cast<int>(std::lround(pad * scale));
}

// How a renderer reads the stretched middle: blending neighbouring texels (a graphics
// card, the rasteriser) or taking the nearest whole texel (SDL's software renderer).
enum class Sampling { Blend, WholeTexels };

// The stored picture stretched back to the whole piece's size the way the draw list lays
// it out: ends as they are, middle columns repeated, and the middle rows spread so that the
// centre of the first kept row meets the top end and the centre of the last the bottom end.
int WorstDifferenceStretched(const content::PiecePicture& picture, const Image& whole, Sampling sampling) {
    const Image& image = picture.image;
    const int rows = picture.sliceRows;
    const int middleRows = image.height - 2 * rows;
    int worst = 0;
    for (int y = 0; y < whole.height; ++y) {
        int rowA = y, rowB = y;
        float t = 0;
        if (rows > 0 && y >= rows && y < whole.height - rows) {
            const float along = (y + 0.5f - rows) / static_cast<float>(whole.height - 2 * rows);
            const float texel = rows + 0.5f + along * static_cast<float>(middleRows - 1);
            if (sampling == Sampling::WholeTexels) {
                rowA = rowB = std::clamp(static_cast<int>(texel), rows, rows + middleRows - 1);
            } else {
                const float below = std::max(texel - 0.5f, static_cast<float>(rows));
                rowA = std::min(static_cast<int>(below), rows + middleRows - 1);
                rowB = std::min(rowA + 1, rows + middleRows - 1);
                t = below - static_cast<float>(rowA);
            }
        } else if (rows > 0 && y >= whole.height - rows) {
            rowA = rowB = image.height - (whole.height - y);
        }
        for (int x = 0; x < whole.width; ++x) {
            int column = x;
            if (x >= picture.slice && x < whole.width - picture.slice) column = picture.slice;
            else if (x >= whole.width - picture.slice) column = image.width - (whole.width - x);
            for (int c = 0; c < 4; ++c) {
                const float a = image.At(column, rowA)[c], b = image.At(column, rowB)[c];
                const int stretched = static_cast<int>(std::lround(a + (b - a) * t));
                worst = std::max(worst, std::abs(stretched - int{whole.At(x, y)[c]}));
            }
        }
    }
    return worst;
}

TEST(UiPieces, StretchingPiecesAreStoredSmallAndStretchBackToTheWholePiece) {
    for (int p = 0; p < static_cast<int>(Piece::Count); ++p) {
        const auto piece = static_cast<Piece>(p);
        const content::PieceSize& size = content::SizeOf(piece);
        if (!size.stretches) continue;
        for (int theme = 0; theme < 2; ++theme) {
            for (float scale : {1.0f, 1.667f, 2.0f}) {
                SCOPED_TRACE(std::string(size.name) + " theme " + std::to_string(theme) + " scale " +
                             std::to_string(scale));
                const content::PiecePicture picture = content::DrawPiece(piece, theme, scale);
                const Image whole = content::DrawWholePiece(piece, theme, scale);
                ASSERT_EQ(whole.width, Pixels(size.width, size.pad, scale));
                ASSERT_EQ(whole.height, Pixels(size.height, size.pad, scale));
                ASSERT_GT(picture.slice, 0);
                EXPECT_EQ(picture.image.width, 2 * picture.slice + 2);
                EXPECT_LT(picture.image.width, whole.width / 2);
                if (picture.sliceRows > 0) {
                    EXPECT_EQ(picture.fullHeight, whole.height);
                    EXPECT_GE(picture.image.height, 2 * picture.sliceRows + 2);
                } else {
                    EXPECT_EQ(picture.image.height, whole.height);
                }
                EXPECT_LE(WorstDifferenceStretched(picture, whole, Sampling::Blend), 2);
                EXPECT_LE(WorstDifferenceStretched(picture, whole, Sampling::WholeTexels), 2);
            }
        }
    }
}

TEST(UiPieces, PanelsLoseTheirMiddleRowsToo) {
    for (Piece piece : {Piece::DialogPanel, Piece::OptionsPanel, Piece::ThemesPanel, Piece::LoadingPanel}) {
        const content::PiecePicture picture = content::DrawPiece(piece, 0, 1.667f);
        EXPECT_GT(picture.sliceRows, 0) << content::SizeOf(piece).name;
        // The middle keeps only the rows its gradient needs, a few of those it stands for.
        const int keptMiddle = picture.image.height - 2 * picture.sliceRows;
        const int wholeMiddle = picture.fullHeight - 2 * picture.sliceRows;
        EXPECT_LT(keptMiddle * 4, wholeMiddle) << content::SizeOf(piece).name;
    }
}

TEST(UiPieces, SquareAndRoundPiecesAreDrawnWhole) {
    for (Piece piece : {Piece::Button, Piece::CloseButton, Piece::SwitchOn, Piece::BarFill}) {
        const content::PieceSize& size = content::SizeOf(piece);
        const content::PiecePicture picture = content::DrawPiece(piece, 0, 2.0f);
        EXPECT_EQ(picture.slice, 0) << size.name;
        EXPECT_EQ(picture.image.width, Pixels(size.width, size.pad, 2.0f)) << size.name;
    }
}

}  // namespace
