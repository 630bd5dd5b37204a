#pragma once
// Which parts of a window image the images drawn after it hide. A texel of
// full alpha replaces whatever lies under it (the images are blitted
// premultiplied, one to one), so the parts of a lower image under such texels
// of a later image need not be blitted: the screen ends with the same pixels.
// And which parts of an image hold one colour, to be filled rather than read.

#include <cstddef>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

// Rectangles smaller than this on either side are not worth splitting an
// image around; at most this many are kept per image, the largest.
constexpr int kOpaqueRectMinSide = 16;
constexpr std::size_t kOpaqueRectsKept = 64;
// A blit split into more pieces than this stops being split further.
constexpr std::size_t kBlitPiecesMax = 256;

// Rectangles of the image whose every pixel has full alpha.
std::vector<sf::IntRect> opaqueRects(const sf::Image& image);

// A piece of an image: plain ones hold one colour in every pixel, the others
// are read from the image. Blitting a plain part is the same as filling it
// with its colour under the same blending, which the software renderer does
// for much less than texture lookups; a clear one need not be drawn at all.
struct KivaUiImagePart {
    sf::IntRect rect;
    sf::Color color;
    bool plain = false;
};
// An image that splits into more parts than this (text on every row) keeps
// only its large plain areas, as quads cost the renderer setup each.
constexpr std::size_t kImagePartsMax = 512;
// An image whose leftovers add up to at most this many pixels has them split
// into plain runs instead.
constexpr long kSmallTexturedArea = 256;
// The image split into parts, each pixel in exactly one: one-colour lines and
// areas worth a plain fill, the rest in rectangles read from the image.
std::vector<KivaUiImagePart> imageParts(const sf::Image& image);
// Takes `cut` out of the pieces (each split into at most four). Leaves them
// as they are and answers false when the split would pass kBlitPiecesMax.
bool subtractRect(std::vector<sf::IntRect>& pieces, const sf::IntRect& cut);
