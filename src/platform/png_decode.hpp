#pragma once
// PNG pictures decoded through libpng into 8-bit RGBA, with the conversions
// the image decoder makes (palette and grey to colour, the transparency
// chunk to alpha, 16 bits cut to their high 8, no gamma applied). A damaged
// compressed stream is refused where the decoder kept inflating zeros past
// its end into gigabytes.

#include <SFML/Graphics/Image.hpp>

#include <cstddef>
#include <string>

// Whether the bytes start with the PNG signature.
bool isPngData(const void* data, std::size_t size);

// Decodes a PNG picture; false with the reason in `why` (the image left empty).
bool decodePngImage(sf::Image& image, const void* data, std::size_t size, std::string* why = nullptr);
