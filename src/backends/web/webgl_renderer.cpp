/*
 * Draws the engine's draw list with two shader programs, one for textured and coloured triangles
 * and one that copies a whole texture. Create must succeed in the current context before Draw does
 * anything. Draw brings the textures up to date, uploads the list's vertices and indices, then
 * runs the commands in order. A list with a blur is drawn into an offscreen target and copied to
 * the canvas at the end, since a blur has to read what is drawn so far. Textures are cached by id
 * and version; a new registry serial or Lose empties that cache.
 */
#include "backends/web/webgl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/log.h"
#include "platform/render/texture.h"

namespace {
// Positions are pixels from the top left with y down, and clip space has y up. On an 800 x 600
// screen the point (400, 150) becomes (0, 0.5).
const char* kQuadVertex = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
})";

// The vertex colour multiplies the texel, so opaque white shows the picture unchanged.
const char* kQuadFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vUv) * vColor; })";

// A whole-target copy: the corners in clip space, the texture's rows bottom up as drawn.
const char* kCopyVertex = R"(
attribute vec2 aCorner;
varying vec2 vUv;
void main() {
    vUv = aCorner * 0.5 + 0.5;
    gl_Position = vec4(aCorner, 0.0, 1.0);
})";

const char* kCopyFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
void main() { gl_FragColor = texture2D(uTexture, vUv); })";

// Returns 0 after logging the reason, which is cut to fit the 512 bytes.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("WebGL shader: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, const char* const* attributes, int attributeCount) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at linking, so they are bound before it. An attribute's place in the
    // array is its location, and the glVertexAttribPointer calls count on that order.
    for (int i = 0; i < attributeCount; ++i) glBindAttribLocation(program, static_cast<GLuint>(i), attributes[i]);
    glLinkProgram(program);
    // This only marks the shaders: they go when the program they are attached to is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("WebGL: a program did not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// A blur of strength 0 does not count, so such a list skips the offscreen target.
bool HasBlur(const DrawList& list) {
    for (const DrawCommand& cmd : list.commands)
        if (cmd.kind == DrawCommand::Kind::BlurBackdrop && cmd.blurStrength > 0) return true;
    return false;
}
}  // namespace

WebGlRenderer::WebGlRenderer() = default;

WebGlRenderer::~WebGlRenderer() {
    // After Lose the names are already forgotten and nothing is left to delete.
    if (ready_) DeleteAll();
}

bool WebGlRenderer::Create() {
    const char* quadAttributes[] = {"aPos", "aUv", "aColor"};
    const char* copyAttributes[] = {"aCorner"};
    quadProgram_ = Link(kQuadVertex, kQuadFragment, quadAttributes, 3);
    copyProgram_ = Link(kCopyVertex, kCopyFragment, copyAttributes, 1);
    if (!quadProgram_ || !copyProgram_) return false;
    quadScreen_ = glGetUniformLocation(quadProgram_, "uScreen");
    quadTexture_ = glGetUniformLocation(quadProgram_, "uTexture");
    copyTexture_ = glGetUniformLocation(copyProgram_, "uTexture");
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &copyBuffer_);
    // The four corners of clip space in triangle strip order, two triangles that cover the whole
    // target.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, copyBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // What lies on top is decided by list order, and triangles of either winding are drawn.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    ready_ = true;
    return true;
}

// Makes no GL calls, so it can run when the context is gone. With textures_ empty, NeedsUploads
// reports the registry's textures as missing, and the next Draw after a Create uploads them.
void WebGlRenderer::Lose() {
    ready_ = false;
    quadProgram_ = copyProgram_ = 0;
    vertexBuffer_ = indexBuffer_ = copyBuffer_ = 0;
    textures_.clear();
    frame_ = {};
    levels_.clear();
}

// Needs the context alive and current; Lose then zeroes the names so none is deleted twice.
void WebGlRenderer::DeleteAll() {
    for (const TextureEntry& e : textures_)
        if (e.name) glDeleteTextures(1, &e.name);
    DeleteTarget(frame_);
    for (Target& t : levels_) DeleteTarget(t);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &copyBuffer_);
    glDeleteProgram(quadProgram_);
    glDeleteProgram(copyProgram_);
    Lose();
}

// Gives the GL texture for an id, uploading it when its version changed, or 0 when there is
// nothing to draw with.
uint32_t WebGlRenderer::TextureFor(const TextureRegistry& registry, uint32_t id) {
    // The same id in another registry can be another picture, so a new serial drops the whole
    // cache.
    if (registry.Serial() != registrySerial_) {
        for (const TextureEntry& e : textures_)
            if (e.name) glDeleteTextures(1, &e.name);
        textures_.clear();
        registrySerial_ = registry.Serial();
    }
    const Texture* texture = registry.Find(id);
    if (!texture || id == 0) return 0;
    // Ids start at 1 and id n lives in slot n - 1. The reference below is taken after the resize,
    // which can move the entries.
    if (textures_.size() < id) textures_.resize(id);
    TextureEntry& entry = textures_[id - 1];
    if (entry.name && entry.version == texture->version) return entry.name;
    if (entry.failed && entry.version == texture->version) return 0;
    entry.version = texture->version;
    if (!texture->HasPixels()) {
        // Pixels are kept for WebGL; none means a picture not drawn yet.
        entry.failed = !entry.name;
        // A picture whose pixels were freed after the upload keeps the texture it has; one never
        // uploaded gives 0, and Draw skips its command.
        return entry.name;
    }
    if (!entry.name) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    // There are no mipmaps, so the minifying filter has to be set: GL's default expects them and
    // would leave the texture unusable.
    const GLint filter = texture->smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // WebGL 1 samples textures whose sides are not powers of two only when they are clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->image.width, texture->image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->image.pixels.data());
    entry.failed = glGetError() != GL_NO_ERROR;
    if (entry.failed) {
        Log::Warning("WebGL refused a texture of " + std::to_string(texture->image.width) + "x" +
                     std::to_string(texture->image.height) + " pixels");
        return 0;
    }
    ++uploads_;
    return entry.name;
}

// True only for the current version: an older picture still held under the same id does not count.
bool WebGlRenderer::Holds(const TextureRegistry& registry, uint32_t id) const {
    if (!ready_ || registry.Serial() != registrySerial_ || id == 0 || id > textures_.size()) return false;
    const Texture* texture = registry.Find(id);
    const TextureEntry& entry = textures_[id - 1];
    return texture && entry.name && !entry.failed && entry.version == texture->version;
}

// Compares versions as TextureFor does but changes nothing, so it can be asked before a frame is
// drawn.
bool WebGlRenderer::NeedsUploads(const DrawList& list, const TextureRegistry& registry) const {
    if (registry.Serial() != registrySerial_) return !list.commands.empty();
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind != DrawCommand::Kind::Triangles || cmd.texture == 0) continue;
        const Texture* texture = registry.Find(cmd.texture);
        // An id the registry does not know has nothing to upload.
        if (!texture) continue;
        if (textures_.size() < cmd.texture) return true;
        const TextureEntry& entry = textures_[cmd.texture - 1];
        if (entry.version != texture->version) return true;
    }
    return false;
}

// Keeps a target that already has the right size and otherwise builds it anew. On failure the
// target is left empty.
bool WebGlRenderer::EnsureTarget(Target& target, int width, int height) {
    if (target.framebuffer && target.width == width && target.height == height) return true;
    DeleteTarget(target);
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer reserves the storage without filling it; the first pass into the target
    // does that.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        DeleteTarget(target);
        return false;
    }
    target.width = width;
    target.height = height;
    return true;
}

void WebGlRenderer::DeleteTarget(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.texture) glDeleteTextures(1, &target.texture);
    // Zeroed names and sizes make the next EnsureTarget build the target again.
    target = {};
}

// Draws into whatever framebuffer is bound. It leaves its own program, no blending and attributes
// 1 and 2 off, so UseQuadProgram must run before more triangles are drawn.
void WebGlRenderer::Copy(uint32_t texture, int width, int height) {
    glViewport(0, 0, width, height);
    glUseProgram(copyProgram_);
    // The copy replaces what is there, alpha included, instead of mixing with it.
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(copyTexture_, 0);
    glBindBuffer(GL_ARRAY_BUFFER, copyBuffer_);
    glEnableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    // With a buffer bound the pointer is an offset, so null means its start.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Shrinks the frame step by step and enlarges it again, with linear filtering smoothing each pass.
// With three halvings an 800 x 600 frame goes to 400 x 300, 200 x 150 and 100 x 75, then back up
// the same sizes.
void WebGlRenderer::Blur(int width, int height, float strength) {
    const int count = BlurHalvingsFor(strength, width, height);
    if (static_cast<int>(levels_.size()) < count) levels_.resize(static_cast<size_t>(count));
    int w = width, h = height;
    for (int i = 0; i < count; ++i) {
        // Halves are rounded up, so 75 becomes 38 and a side does not fall below 1.
        w = std::max(1, (w + 1) / 2);
        h = std::max(1, (h + 1) / 2);
        if (!EnsureTarget(levels_[static_cast<size_t>(i)], w, h)) return;
    }
    // Each pass reads one texture and writes another, because WebGL does not allow sampling the
    // texture being drawn into.
    uint32_t source = frame_.texture;
    for (int i = 0; i < count; ++i) {
        const Target& level = levels_[static_cast<size_t>(i)];
        glBindFramebuffer(GL_FRAMEBUFFER, level.framebuffer);
        Copy(source, level.width, level.height);
        source = level.texture;
    }
    // Starts one above the smallest level, which already holds its picture. With a single halving
    // this loop does nothing.
    for (int i = count - 2; i >= 0; --i) {
        const Target& level = levels_[static_cast<size_t>(i)];
        glBindFramebuffer(GL_FRAMEBUFFER, level.framebuffer);
        Copy(levels_[static_cast<size_t>(i) + 1].texture, level.width, level.height);
    }
    // The frame stays bound afterwards, so the commands after the blur land on top of the blurred
    // picture.
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
    Copy(levels_[0].texture, width, height);
}

void WebGlRenderer::UseQuadProgram(int width, int height) {
    glViewport(0, 0, width, height);
    glUseProgram(quadProgram_);
    glUniform2f(quadScreen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(quadTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Colour mixes by the source's alpha, while alpha has factors of its own that keep an opaque
    // target opaque: a source alpha of 0.25 over 1 gives 0.25 + 1 x 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // glVertexAttribPointer remembers the array buffer bound at the time of the call, so this
    // comes before the pointers below.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, u)));
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, rgba)));
}

void WebGlRenderer::Draw(const DrawList& list, const TextureRegistry& textures, int width, int height,
                         const PixelRect* region) {
    if (!ready_ || width <= 0 || height <= 0) return;
    // Textures first: an upload binds textures of its own.
    for (const DrawCommand& cmd : list.commands)
        if (cmd.kind == DrawCommand::Kind::Triangles) TextureFor(textures, cmd.texture);

    // When the target cannot be made, the list is drawn straight to the canvas and its blurs are
    // skipped.
    const bool offscreen = HasBlur(list) && EnsureTarget(frame_, width, height);
    // A blur carries colour across a region's edges, so the whole frame is drawn.
    if (offscreen) region = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? frame_.framebuffer : 0);
    glViewport(0, 0, width, height);
    if (region) {
        // The scissor limits the clear as well, so the rest of the canvas keeps its last frame.
        // With a height of 600, a region at y 20 and 30 high starts at row 600 - 20 - 30 = 550.
        glEnable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom.
        glScissor(region->x, height - region->y - region->height, region->width, region->height);
    }
    const Color& c = list.clearColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    UseQuadProgram(width, height);

    const size_t total = list.indices.size();
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind == DrawCommand::Kind::BlurBackdrop) {
            if (offscreen && cmd.blurStrength > 0) {
                Blur(width, height, cmd.blurStrength);
                // The blur's copies changed the program, the blending and the attributes, which
                // the next triangles need set back.
                UseQuadProgram(width, height);
            }
            continue;
        }
        if (cmd.firstIndex >= total) continue;
        // Holds a command to the indices that exist and to whole triangles: 10 asked for with 8
        // left gives 8, then 6.
        size_t n = std::min<size_t>(cmd.indexCount, total - cmd.firstIndex);
        n -= n % 3;
        const uint32_t texture = TextureFor(textures, cmd.texture);
        if (n == 0 || !texture) continue;
        glBindTexture(GL_TEXTURE_2D, texture);
        // The offset is in bytes: first index 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(cmd.firstIndex * sizeof(uint32_t)));
    }
    if (offscreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Copy(frame_.texture, width, height);
    }
    // The scissor is state of the context and would clip the next frame too if left on.
    if (region) glDisable(GL_SCISSOR_TEST);
}
