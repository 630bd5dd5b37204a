#pragma once
// Reading a drawn texture's pixels back without the frame waiting for it:
// the graphics driver is asked to copy them into a buffer of its own, and
// they are taken from there in a later frame, once the copy is done. Where
// the driver has no such buffers, `start` refuses and the caller reads the
// texture at once.

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/GlResource.hpp>

#include <optional>

namespace sf {
class RenderTexture;
}

class KivaTextureRead : sf::GlResource {
public:
    KivaTextureRead() = default;
    KivaTextureRead(const KivaTextureRead&) = delete;
    KivaTextureRead& operator=(const KivaTextureRead&) = delete;
    ~KivaTextureRead();

    // Asks for the texture's pixels as drawn so far; false when the driver
    // cannot copy them aside (nothing is then under way).
    bool start(sf::RenderTexture& texture);
    bool underWay() const { return started_; }
    // The pixels asked for, top row first; none when nothing is under way.
    std::optional<sf::Image> take(sf::RenderTexture& texture);
    // Forgets a copy under way.
    void cancel() { started_ = false; }

private:
    unsigned buffer_ = 0;
    sf::Vector2u size_;
    bool started_ = false;
};
