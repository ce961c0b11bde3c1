#pragma once
// Packs many pictures into a few big ones (texture pages) so the renderer can draw
// from one texture; each entry records where its picture went.

#include <string>
#include <vector>

#include "platform/render/image.h"

namespace art {

struct AtlasEntry {
    std::string name;
    int page = 0;  // -1 for an empty picture, which takes no room
    int x = 0, y = 0, w = 0, h = 0;  // pixels on the page
};

struct NamedImage {
    std::string name;
    Image image;
};

struct AtlasOptions {
    int pageSize = 2048;     // pages are at most this wide and tall
    int padding = 2;         // transparent pixels kept around every picture
    bool powerOfTwo = false; // round each page's size up to a power of two
};

struct Atlas {
    std::vector<Image> pages;
    std::vector<AtlasEntry> entries;  // one per input, in input order
    // Entries that could not share a page (bigger than a page) and got one of their own.
    std::vector<std::string> oversized;

    const AtlasEntry* Find(const std::string& name) const;  // first entry of that name
};

// Shelf packing, tallest pictures first. An empty picture gets an entry of size zero
// on no page (-1). A picture too big for a page gets a page of its own,
// exactly its size, and is listed in `oversized`.
Atlas PackAtlas(const std::vector<NamedImage>& images, const AtlasOptions& options = {});

}  // namespace art
