/*
 * Works out where the pictures go first and copies pixels last. Sorted tallest first, they fill
 * shelves from left to right, and a new page follows when the next shelf no longer fits in height.
 * Until then a page is just a record of the room taken; its image is allocated afterwards, at the
 * size really used.
 */
#include "content/art/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace art {

namespace {

// 300 gives 512, 512 stays 512, and anything below 1 gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// Copies pixels as they are (no blending): the page starts transparent.
void CopyInto(Image& page, const Image& src, int x, int y) {
    for (int row = 0; row < src.height; ++row) {
        std::copy_n(src.At(0, row), static_cast<size_t>(src.width) * 4, page.At(x, y + row));
    }
}

struct PageState {
    int shelfY = 0;       // top of the open shelf
    int shelfHeight = 0;  // its height so far
    int cursorX = 0;      // next free x on the shelf
    int usedWidth = 0;
    int usedHeight = 0;
};

}  // namespace

// The pointer leads into `entries`, so it is valid only while that vector lives and is not
// resized.
const AtlasEntry* Atlas::Find(const std::string& name) const {
    for (const AtlasEntry& e : entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

Atlas PackAtlas(const std::vector<NamedImage>& images, const AtlasOptions& options) {
    Atlas atlas;
    const int pad = std::max(0, options.padding);
    const int pageSize = std::max(1, options.pageSize);
    atlas.entries.resize(images.size());
    for (size_t i = 0; i < images.size(); ++i) atlas.entries[i].name = images[i].name;

    std::vector<size_t> order(images.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices instead of pictures lets the entries keep the input order. A stable sort
    // also keeps equal sizes in that order, so the same input packs the same way.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (images[a].image.height != images[b].image.height) return images[a].image.height > images[b].image.height;
        return images[a].image.width > images[b].image.width;
    });

    std::vector<PageState> pages;
    // Shelves are only opened on the last shared page; earlier pages are full.
    int sharedPage = -1;
    for (size_t index : order) {
        const Image& img = images[index].image;
        AtlasEntry& e = atlas.entries[index];
        if (img.Empty()) {
            e.page = -1;
            continue;
        }
        const int w = img.width + 2 * pad, h = img.height + 2 * pad;
        // Padding counts here: with pages of 2048 and padding 2, a picture 2045 wide needs 2049
        // and gets its own page. The shared page stays open for the pictures after it.
        if (w > pageSize || h > pageSize) {
            e.page = static_cast<int>(pages.size());
            PageState own;
            own.usedWidth = img.width;
            own.usedHeight = img.height;
            pages.push_back(own);
            e.x = 0;
            e.y = 0;
            e.w = img.width;
            e.h = img.height;
            atlas.oversized.push_back(e.name);
            continue;
        }
        if (sharedPage < 0) {
            sharedPage = static_cast<int>(pages.size());
            pages.push_back({});
        }
        PageState* p = &pages[static_cast<size_t>(sharedPage)];
        if (p->cursorX + w > pageSize) {  // next shelf
            p->shelfY += p->shelfHeight;
            p->shelfHeight = 0;
            p->cursorX = 0;
        }
        // Heights never rise in this order, so a picture joining a started shelf fits below its
        // top; the page can turn only where a shelf begins.
        if (p->shelfY + h > pageSize) {  // next page
            sharedPage = static_cast<int>(pages.size());
            pages.push_back({});
            // push_back may have moved the pages in memory, so the old pointer must not be used.
            p = &pages[static_cast<size_t>(sharedPage)];
        }
        e.page = sharedPage;
        e.x = p->cursorX + pad;
        e.y = p->shelfY + pad;
        e.w = img.width;
        e.h = img.height;
        p->cursorX += w;
        p->shelfHeight = std::max(p->shelfHeight, h);
        p->usedWidth = std::max(p->usedWidth, p->cursorX);
        p->usedHeight = std::max(p->usedHeight, p->shelfY + p->shelfHeight);
    }

    for (const PageState& p : pages) {
        int w = std::max(1, p.usedWidth), h = std::max(1, p.usedHeight);
        if (options.powerOfTwo) {
            w = NextPowerOfTwo(w);
            h = NextPowerOfTwo(h);
        }
        atlas.pages.emplace_back(w, h);
    }
    for (size_t i = 0; i < images.size(); ++i) {
        const AtlasEntry& e = atlas.entries[i];
        // Empty pictures still have width 0, and their page of -1 must not be used as an index.
        if (e.w > 0) CopyInto(atlas.pages[static_cast<size_t>(e.page)], images[i].image, e.x, e.y);
    }
    return atlas;
}

}  // namespace art
