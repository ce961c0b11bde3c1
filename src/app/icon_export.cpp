/*
 * Draws the icon once per size into its own folder, creating folders as needed, and stops at the
 * first failure, leaving the files already written.
 */
#include "app/icon_export.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "content/art/app_icon.h"

int WriteAppIcons(const std::string& folder) {
    namespace fs = std::filesystem;
    for (int size : art::kAppIconSizes) {
        const std::string side = std::to_string(size);
        const fs::path dir = fs::path(folder) / "hicolor" / (side + "x" + side) / "apps";
        std::error_code error;
        fs::create_directories(dir, error);
        const fs::path file = dir / (std::string(QUORVANE_APP_ID) + ".png");
        // A folder error is tested first, so nothing is drawn then; only that kind of failure has
        // a system message to add.
        if (error || !art::DrawAppIcon(size).WritePng(file.string())) {
            std::fprintf(stderr, "quorvane: cannot write %s%s%s\n", file.c_str(), error ? ": " : "",
                         error ? error.message().c_str() : "");
            return 1;
        }
    }
    return 0;
}
