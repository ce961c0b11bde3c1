// --write-icons: the icon theme's folders, one picture per size, read back as PNG. The
// program's sources are not a library, so this test compiles the writer in.
#include "app/icon_export.cpp"  // NOLINT(bugprone-suspicious-include)

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <filesystem>

#include "content/art/app_icon.h"
#include "support/platform/temp_dir.h"

TEST(IconExport, WritesEverySizeWhereTheIconThemeLooksForIt) {
    TempDir dir;
    ASSERT_EQ(WriteAppIcons(dir.File("icons")), 0);
    for (int size : art::kAppIconSizes) {
        const std::string side = std::to_string(size);
        const std::string file =
            dir.File("icons/hicolor/" + side + "x" + side + "/apps/" + std::string(QUORVANE_APP_ID) + ".png");
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << file;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        EXPECT_EQ(channels, 4) << "the tile's corners need an alpha channel";
        stbi_image_free(pixels);
    }
}

TEST(IconExport, AFolderThatCannotBeMadeFailsWithExitCodeOne) {
    TempDir dir;
    TempDir::WriteFile(dir.File("taken"), "a file where a folder should go");
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteAppIcons(dir.File("taken")), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}
