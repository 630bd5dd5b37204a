#pragma once
// Pictures from the data root are measured from their header before they are
// decoded: a header that names a picture larger than the largest texture the
// window can hold is refused without allocating its pixels.

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Width and height named by the header of a PNG, BMP or TGA picture, or none
// when the header is unreadable or the picture is of another format the
// image decoder would take (such pictures are refused).
std::optional<sf::Vector2u> imageHeaderSize(const void* data, std::size_t size);

// The largest texture side of this machine, asked once (needs a graphics context).
unsigned largestTextureSide();

// Whether a picture of `size` fits within maxSide pixels a side; the reason
// in `why` otherwise.
bool imageFitsSide(sf::Vector2u size, unsigned maxSide, std::string* why = nullptr);

// Decodes a picture whose header names at most maxSide pixels a side; false
// with the reason in `why` otherwise.
bool decodeBoundedImage(sf::Image& image, const void* data, std::size_t size, unsigned maxSide,
                        std::string* why = nullptr);

// The same bounded by largestTextureSide(), asked only for a readable header.
bool decodeTextureImage(sf::Image& image, const void* data, std::size_t size, std::string* why = nullptr);

// A picture file of the data root, bounded by largestTextureSide(); a
// refused or unreadable file gets a line on the error stream.
bool loadBoundedImageFile(sf::Image& image, const std::filesystem::path& path);
// The same within `maxSide`, for a thread that must not make a graphics
// context; the refusal goes to `why` (empty for a file that is not there).
bool readBoundedImageFile(sf::Image& image, const std::filesystem::path& path, unsigned maxSide, std::string& why);
// The error stream's line for a refused picture file.
void reportRefusedImage(const std::filesystem::path& path, const std::string& why);
bool loadBoundedTextureFile(sf::Texture& texture, const std::filesystem::path& path);
