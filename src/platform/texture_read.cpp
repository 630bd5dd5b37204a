/*
 * Copies a render texture into a pixel buffer in one step and fetches it as an image in another.
 * `start` looks up the driver's buffer calls, creates the buffer on first use and queues the copy;
 * `take` maps that buffer and turns the rows over. The two share the buffer, the size noted at the
 * start and one flag, so a single copy can be under way, and a new `start` gives up the one
 * before.
 */
#include "platform/texture_read.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <GL/glext.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct PixelBufferCalls {
    PFNGLGENBUFFERSPROC gen = nullptr;
    PFNGLDELETEBUFFERSPROC remove = nullptr;
    PFNGLBINDBUFFERPROC bind = nullptr;
    PFNGLBUFFERDATAPROC data = nullptr;
    PFNGLMAPBUFFERPROC map = nullptr;
    PFNGLUNMAPBUFFERPROC unmap = nullptr;
    bool ready = false;
};

// Pixel buffers came with version 2.1; a name's address alone says nothing,
// since the system hands one out for any name.
bool driverHasPixelBuffers() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return false;
    char* end = nullptr;
    // For a version text beginning "2.1", major is 2 and `end` stops at the dot, so minor is read
    // as 1 and the test below passes.
    const long major = std::strtol(version, &end, 10);
    const long minor = end && *end == '.' ? std::strtol(end + 1, nullptr, 10) : 0;
    return major > 2 || (major == 2 && minor >= 1) || sf::Context::isExtensionAvailable("GL_ARB_pixel_buffer_object");
}

// Looked up once, with a context current.
const PixelBufferCalls& pixelBufferCalls() {
    static const PixelBufferCalls calls = [] {
        PixelBufferCalls c;
        if (!driverHasPixelBuffers()) return c;
        c.gen = reinterpret_cast<PFNGLGENBUFFERSPROC>(sf::Context::getFunction("glGenBuffers"));
        c.remove = reinterpret_cast<PFNGLDELETEBUFFERSPROC>(sf::Context::getFunction("glDeleteBuffers"));
        c.bind = reinterpret_cast<PFNGLBINDBUFFERPROC>(sf::Context::getFunction("glBindBuffer"));
        c.data = reinterpret_cast<PFNGLBUFFERDATAPROC>(sf::Context::getFunction("glBufferData"));
        c.map = reinterpret_cast<PFNGLMAPBUFFERPROC>(sf::Context::getFunction("glMapBuffer"));
        c.unmap = reinterpret_cast<PFNGLUNMAPBUFFERPROC>(sf::Context::getFunction("glUnmapBuffer"));
        // One missing address makes the whole set unusable, so callers test `ready` alone.
        c.ready = c.gen && c.remove && c.bind && c.data && c.map && c.unmap;
        return c;
    }();
    return calls;
}

}  // namespace

KivaTextureRead::~KivaTextureRead() {
    if (buffer_ == 0) return;
    // No context need be current when the object dies; the lock provides one for the delete call.
    TransientContextLock lock;
    const GLuint id = buffer_;
    pixelBufferCalls().remove(1, &id);
}

bool KivaTextureRead::start(sf::RenderTexture& texture) {
    // Cleared first, so each early return below leaves nothing under way.
    started_ = false;
    const sf::Vector2u size = texture.getSize();
    if (size.x == 0 || size.y == 0 || !texture.setActive(true)) return false;
    const PixelBufferCalls& gl = pixelBufferCalls();
    if (!gl.ready) return false;
    if (buffer_ == 0) {
        GLuint id = 0;
        gl.gen(1, &id);
        buffer_ = id;
    }
    if (buffer_ == 0) return false;
    // Errors left by earlier calls are not this copy's.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    gl.bind(GL_PIXEL_PACK_BUFFER, buffer_);
    // New storage for each copy follows the texture's present size: 100 by 50 pixels take 20000
    // bytes.
    gl.data(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(size.x) * size.y * 4, nullptr, GL_STREAM_READ);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // With a pack buffer bound, the null pointer means offset 0 in that buffer, not an address in
    // memory.
    glReadPixels(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Left bound, the buffer would also receive later, unrelated pixel reads.
    gl.bind(GL_PIXEL_PACK_BUFFER, 0);
    // Handed to the driver now, so the copy runs while the frame goes on.
    glFlush();
    size_ = size;
    started_ = glGetError() == GL_NO_ERROR;
    return started_;
}

std::optional<sf::Image> KivaTextureRead::take(sf::RenderTexture& texture) {
    if (!started_) return std::nullopt;
    // Cleared before anything can fail, so one `start` yields at most one image.
    started_ = false;
    if (!texture.setActive(true)) return std::nullopt;
    const PixelBufferCalls& gl = pixelBufferCalls();
    gl.bind(GL_PIXEL_PACK_BUFFER, buffer_);
    // Mapping waits if the copy is not finished yet, so a `take` soon after `start` can still
    // stall the frame.
    const auto* pixels = static_cast<const sf::Uint8*>(gl.map(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY));
    std::optional<sf::Image> image;
    if (pixels) {
        // The driver's rows run bottom to top.
        const std::size_t row = static_cast<std::size_t>(size_.x) * 4;
        // The image needs its own copy, as the mapped memory is gone after `unmap`. With 3 rows,
        // row 0 here comes from the driver's row 2.
        std::vector<sf::Uint8> flipped(row * size_.y);
        for (unsigned y = 0; y < size_.y; ++y)
            std::memcpy(flipped.data() + row * y, pixels + row * (size_.y - 1 - y), row);
        image.emplace();
        image->create(size_.x, size_.y, flipped.data());
        gl.unmap(GL_PIXEL_PACK_BUFFER);
    }
    gl.bind(GL_PIXEL_PACK_BUFFER, 0);
    return image;
}
