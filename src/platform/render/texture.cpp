/*
 * Hands out texture ids and keeps the textures behind them. An id is the index in textures_ plus
 * one, so 0 means no texture, and entries are not removed here, which keeps ids valid.
 */
#include "platform/render/texture.h"

#include "platform/render/font.h"

// Defined here because the unique_ptr<Font> members need Font to be a complete type.
TextureRegistry::TextureRegistry() = default;
TextureRegistry::~TextureRegistry() = default;

uint32_t TextureRegistry::Create(Image image, bool smooth) {
    auto t = std::make_unique<Texture>();
    t->id = static_cast<uint32_t>(textures_.size() + 1);
    t->version = 1;
    t->image = std::move(image);
    t->smooth = smooth;
    textures_.push_back(std::move(t));
    return textures_.back()->id;
}

void TextureRegistry::Update(uint32_t id, Image image) {
    if (id == 0 || id > textures_.size()) return;
    Texture& t = *textures_[id - 1];
    t.image = std::move(image);
    t.version++;
}

void TextureRegistry::ReleasePixels(uint32_t id) {
    if (id == 0 || id > textures_.size()) return;
    // Swapping gives the memory back, which clear() would not.
    std::vector<uint8_t>().swap(textures_[id - 1]->image.pixels);
}

void TextureRegistry::MarkRedrawable(uint32_t id) {
    if (id == 0 || id > textures_.size()) return;
    textures_[id - 1]->redrawable = true;
}

const Texture* TextureRegistry::Find(uint32_t id) const {
    if (id == 0 || id > textures_.size()) return nullptr;
    return textures_[id - 1].get();
}

uint32_t TextureRegistry::White() {
    if (white_ == 0) white_ = Create(Image(1, 1, Color::White()), false);
    return white_;
}
