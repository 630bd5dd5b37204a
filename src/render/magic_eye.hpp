#pragma once
// The magic-eye view: sightings the server reports, drawn on the maps.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sf {
class RenderTarget;
}

struct KivaMap;

struct KivaMagicEyeView {
    std::vector<sf::Vector2i> points;  // map tiles
    std::uint64_t receivedAtMs = 0;    // last apply that stored points; 0 for none
    std::uint64_t moveExpireAtMs = 0;  // 0 while the move expiry is not armed
};

// What the chat sender needs to append the origin tile to the spell's words:
// present only while the view is live.
struct KivaMagicEyeContext {
    const KivaMagicEyeView* view = nullptr;
    const KivaMap* map = nullptr;  // null: origin (0, 0)
    sf::Vector2f player{};         // drawn position in tiles
};

// Event 20: the sightings of the event's body.

// Map geometry shared with the map panels: a side below 2 tiles counts as 1;
// the whole-map image's size, (0, 0) when it is not loaded.
float mapTileSide(int tiles);
sf::Vector2u mapImageSize(const KivaMap& map);
// The whole-map image fitted and centred in a zone: its scale and top-left.
struct KivaFullMapFit {
    float scale = 1.f;
    sf::Vector2f origin{};
};
KivaFullMapFit fullMapFit(const sf::FloatRect& zone, sf::Vector2u imageSize);
// Where the minimap's window of the image lies in a zone: its scale and the
// drawn image's top-left corner.
struct KivaMinimapPlacement {
    float scale = 1.f;
    sf::Vector2f origin;
};
KivaMinimapPlacement minimapPlacement(const sf::FloatRect& zone, const sf::IntRect& viewport);

// The minimap window in texture pixels (all zeros when unusable).
sf::IntRect minimapViewport(const KivaMap& map, int textureWidth, int textureHeight, sf::Vector2f player);
// Top-left tile of the minimap window; (0, 0) without a usable map image.
sf::Vector2i magicEyeOriginTile(const KivaMap& map, sf::Vector2f player);

// The pairs of an event body up to the first bad one; empty when none.
std::vector<sf::Vector2i> parseMagicEyePoints(std::string_view body);
// Replaces the view's contents with the body's sightings.
void applyMagicEye(KivaMagicEyeView& view, std::string_view body, const KivaMap& map, sf::Vector2f player,
                   std::uint64_t nowMs);
void clearMagicEyeState(KivaMagicEyeView& view);
bool isMagicEyeViewLive(const KivaMagicEyeView& view, std::uint64_t nowMs);
void startMagicEyeMoveExpiry(KivaMagicEyeView& view, std::uint64_t nowMs, int timeoutSeconds);
void expireMagicEyeIfDue(KivaMagicEyeView& view, std::uint64_t nowMs);

// The squares over a minimap or full map zone, drawn after its panel.
void drawMagicEyeOnMinimap(sf::RenderTarget& target, const KivaMap& map, sf::Vector2f player, const sf::FloatRect& zone,
                           const KivaMagicEyeView& view, std::uint64_t nowMs);
void drawMagicEyeOnFullMap(sf::RenderTarget& target, const KivaMap& map, const sf::FloatRect& zone,
                           const KivaMagicEyeView& view, std::uint64_t nowMs);
void drawMagicEyePoints(sf::RenderTarget& target, const KivaMagicEyeView& view, const KivaMap& map,
                        sf::Vector2u textureSize, float scale, sf::Vector2f origin, const sf::FloatRect& clip);

// The spell's words, "dem vix", and their form with the origin tile.
bool isMagicEyeWords(std::string_view text);
std::string buildMagicEyeWords(std::string_view text, const KivaMagicEyeContext& context);
// The expanded words when a context with a view is given and the text is the
// words; the text unchanged otherwise.
std::string expandMagicEyeWords(std::string_view text, const KivaMagicEyeContext* context);
