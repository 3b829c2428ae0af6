// Shapes of the generated pictures that the screens lay out by symmetry: the
// results screen's cross over a destroyed robot is an X, a mirror image of
// itself, and each piece of the mode select's cursor is a frame (two rings)
// as wide on its right as on its left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/test_hooks.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"
#include "support/picture_pixels.h"

namespace {

class GeneratedPictures : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        test_use_raster(1);   // reads the pictures' pixels back
    }

    static std::vector<Pixel> pixels_of(const std::string& relative, int width, int height)
    {
        return load_picture_pixels((generated_data_folder() + "/" + relative).c_str(), width, height);
    }

    // Whether columns x and the mirror column of a band [left, left + width) match on every row.
    static int mirror_mismatches(const std::vector<Pixel>& pixels, int picture_width, int height, int left,
                                 int width)
    {
        int mismatches = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width / 2; ++x) {
                const Pixel& a = pixels[static_cast<size_t>(y) * picture_width + left + x];
                const Pixel& b = pixels[static_cast<size_t>(y) * picture_width + left + width - 1 - x];
                mismatches += !same_colour(a, b, 0);
            }
        }
        return mismatches;
    }
};

TEST_F(GeneratedPictures, TheDestroyedRobotsCrossIsAMirrorImageOfItself)
{
    std::vector<Pixel> cross = pixels_of("data/jiki/x.bmp", 40, 40);
    ASSERT_FALSE(cross.empty());
    EXPECT_EQ(mirror_mismatches(cross, 40, 40, 0, 40), 0);
}

TEST_F(GeneratedPictures, EachModeCursorPieceIsAFrameAsWideOnBothSides)
{
    std::vector<Pixel> cursor = pixels_of("data/jiki/modeselect/cursor.bmp", 352, 192);
    ASSERT_FALSE(cursor.empty());
    for (int piece = 0; piece < 2; ++piece)
        EXPECT_EQ(mirror_mismatches(cursor, 352, 192, piece * 176, 176), 0) << "piece " << piece;
}

}  // namespace
