// The HUD's plates and panels: a stretching piece is stored narrow and shown wide, which
// only looks right if the columns it stretches are all alike.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/assets/ui_pieces.h"

namespace {

using content::Piece;

// Pixels of a side of `points` with shadow room `pad` on both ends, rounded as drawn.
int Pixels(float points, float pad, float scale) {
    return static_cast<int>(std::lround(points * scale)) + 2 * static_cast<int>(std::lround(pad * scale));
}

// Largest difference of one channel between two columns of a picture.
int ColumnDifference(const Image& image, int a, int b) {
    int worst = 0;
    for (int y = 0; y < image.height; ++y)
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int{image.At(a, y)[c]} - int{image.At(b, y)[c]}));
    return worst;
}

TEST(UiPieces, StretchingPiecesAreStoredNarrowWithAlikeMiddleColumns) {
    for (int p = 0; p < static_cast<int>(Piece::Count); ++p) {
        const auto piece = static_cast<Piece>(p);
        const content::PieceSize& size = content::SizeOf(piece);
        if (!size.stretches) continue;
        for (int theme = 0; theme < 2; ++theme) {
            for (float scale : {1.0f, 1.667f, 2.0f}) {
                const content::PiecePicture picture = content::DrawPiece(piece, theme, scale);
                const Image& image = picture.image;
                const int fullWidth = Pixels(size.width, size.pad, scale);
                SCOPED_TRACE(std::string(size.name) + " theme " + std::to_string(theme) + " scale " +
                             std::to_string(scale));
                ASSERT_GT(picture.slice, 0);
                EXPECT_LT(image.width, fullWidth / 2);
                EXPECT_EQ(image.height, Pixels(size.height, size.pad, scale));
                ASSERT_EQ(image.width, 2 * picture.slice + 2);
                // The stretched columns, and the last few of each end, are one column repeated.
                const int middle = picture.slice;
                for (int x = middle - 3; x <= middle + 4; ++x) EXPECT_LE(ColumnDifference(image, middle, x), 1) << x;
                // The ends are mirror images: the shadow falls straight down.
                EXPECT_LE(ColumnDifference(image, 0, image.width - 1), 1);
                EXPECT_LE(ColumnDifference(image, picture.slice / 2, image.width - 1 - picture.slice / 2), 1);
            }
        }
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
