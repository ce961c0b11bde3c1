#pragma once
// Textures and sprites. The content draws its pictures into images and registers them
// here; a backend uploads a texture when its version changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/image.h"

struct Texture {
    uint32_t id = 0;
    uint32_t version = 0;
    Image image;  // its size stays when a backend has released the pixels
    bool smooth = true;  // bilinear sampling
    // Its owner can draw the pixels again when asked (the art), so a backend whose copy can
    // be lost (a WebGL context) may still free them after the upload.
    bool redrawable = false;
    bool HasPixels() const {
        return !image.Empty() && image.pixels.size() >= static_cast<size_t>(image.width) * image.height * 4;
    }
};

// A rectangle of a texture. The content owns its sprites and keeps them for the life of
// the program, so the game holds plain pointers to them.
struct Sprite {
    std::string name;
    uint32_t texture = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v downwards, as in the image
    int pixelWidth = 0;
    int pixelHeight = 0;
    // Columns at the left and right ends, and rows at the top and bottom, that keep their
    // shape when the sprite is drawn bigger than its picture (rounded corners); the middle
    // stretches. A panel is then stored a little bigger than its corners. Zero: the whole
    // picture stretches.
    int sliceLeft = 0;
    int sliceRight = 0;
    int sliceTop = 0;
    int sliceBottom = 0;
    // The height in pixels the picture stands for when its middle rows were cut out (0:
    // its own): the ends are drawn at the scale of that height to the drawn one.
    int fullHeight = 0;
    bool Sliced() const { return sliceLeft > 0 || sliceRight > 0 || sliceTop > 0 || sliceBottom > 0; }
};

class Font;

class TextureRegistry {
public:
    TextureRegistry();
    ~TextureRegistry();
    TextureRegistry(const TextureRegistry&) = delete;
    TextureRegistry& operator=(const TextureRegistry&) = delete;

    uint32_t Create(Image image, bool smooth = true);
    void Update(uint32_t id, Image image);  // bumps the version
    // Frees a texture's pixels once a backend holds its own copy that cannot be lost; the
    // id, size and version stay, and the next Update brings pixels again.
    void ReleasePixels(uint32_t id);
    void MarkRedrawable(uint32_t id);
    const Texture* Find(uint32_t id) const;
    size_t Count() const { return textures_.size(); }
    // Id of a 1x1 white texture: untextured quads use it.
    uint32_t White();
    // Tells registries apart for caches kept outside them (a new registry may take the
    // address of one that is gone).
    uint64_t Serial() const { return serial_; }

private:
    static uint64_t NextSerial() {
        static uint64_t next = 0;
        return ++next;
    }
    friend Font& DefaultFont(TextureRegistry& textures, bool bold);
    uint64_t serial_ = NextSerial();
    std::unique_ptr<Font> fonts_[2];  // DefaultFont's, regular and bold: their atlases live here
    std::vector<std::unique_ptr<Texture>> textures_;  // index = id - 1
    uint32_t white_ = 0;
};
