#pragma once
// The floating-text layer: damage numbers that rise over an entity's head,
// the cells and entities the server marked in its last event pass, and the
// centre message. Server events feed it, the frame loop ticks it once a
// frame, the playfield frame and the entity pass draw it.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

struct KivaTextureStore;

struct KivaPendingDamage {
    int entityId = 0;
    int amount = 0;
    std::int64_t time = 0;  // wall-clock ms of arrival
};

struct KivaDamageNumber {
    int entityId = 0;
    int amount = 0;
    int ttl = 0;   // frames left, at most 20
    int lane = 0;  // -2..2
};

struct KivaFloatingTextLayer {
    std::set<int> marked;
    std::set<int> blinkMarked;
    std::vector<std::pair<int, int>> groundMarks;  // in order added, no repeats
    std::string centreText;
    std::int64_t centreUntil = 0;
    std::vector<KivaDamageNumber> visible;   // oldest first
    std::vector<KivaPendingDamage> pending;  // arrival order
    std::map<int, int> cooldown;             // entity id -> frames
    int blinkPhase = 0;
    std::int64_t blinkNext = 0;
    bool blinkRunning = false;
    int groundPhase = 0;
    std::int64_t groundNext = 0;
    bool groundRunning = false;
};

inline constexpr int kDamageNumberTtl = 20;
inline constexpr std::size_t kMaxPendingPerEntity = 8;
// Waiting numbers of all entities together; past it the oldest goes, so
// hits on ever new ids cannot grow the per-frame release.
inline constexpr std::size_t kMaxPendingDamage = 256;

// Ignored when the id or the amount is below 1.
void addDamageNumber(KivaFloatingTextLayer& layer, int entityId, int amount, std::int64_t nowMs);
// Drops the entity's waiting numbers that are too small or too old at now.
void pruneDamageNumbers(KivaFloatingTextLayer& layer, int entityId, std::int64_t nowMs);
// Once a frame: ages the numbers, releases waiting ones, steps the clocks.
void tickFloatingDamageNumbers(KivaFloatingTextLayer& layer, std::int64_t nowMs);
void drawDamageNumbers(KivaFloatingTextLayer& layer, sf::RenderTarget& target, const sf::Font& font,
                       std::int32_t entityId, float x, float y);

void addGroundMark(KivaFloatingTextLayer& layer, int x, int y);
void drawGroundMarks(KivaFloatingTextLayer& layer, sf::RenderTarget& target, KivaTextureStore& textures, int firstCol,
                     int firstRow, int endCol, int endRow);
void markEntity(KivaFloatingTextLayer& layer, int id);
void markEntityBlink(KivaFloatingTextLayer& layer, int id);

void showCentreMessage(KivaFloatingTextLayer& layer, std::string_view text, std::int64_t nowMs);
void drawCentreMessage(KivaFloatingTextLayer& layer, sf::RenderTarget& target, const sf::Font& font, float centreX,
                       float centreY, std::int64_t nowMs);

// White text centred on the point, with a one-pixel black outline.
void drawOutlinedCentredText(sf::RenderTarget& target, const sf::Font& font, std::string_view utf8, unsigned size,
                             float centreX, float centreY);
