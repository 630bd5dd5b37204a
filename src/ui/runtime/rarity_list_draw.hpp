#pragma once
// The autoloot rarity choice: eleven rows, rarity 0 (pick up everything)
// to 10 (collect nothing), the chosen one marked; and the string list, whose
// row naming the current value is marked.

#include "ui/model/profile.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <vector>

struct KivaUiGameDrawContext;

inline constexpr int kRarityLootRows = 11;

// The label of a rarity, clamped to 0..10.
std::string rarityLootLabel(int rarity);

struct KivaRarityRowsLayout {
    float left = 0.f;
    float top = 0.f;  // the list top, before the scroll offset
    float offset = 0.f;
    float pitch = 0.f;
    float rowHeight = 0.f;
    float width = 0.f;
    float viewTop = 0.f;
    float viewHeight = 0.f;
    int chosen = 0;
    int hovered = -1;
    sf::Color text;
    unsigned size = 14;
    std::string font;
};

void drawRarityLootRows(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                        const KivaRarityRowsLayout& rows);
void drawRarityLootListZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const sf::FloatRect& rect);

// `chosen` is unused here: the row naming `current` (the same character,
// guilds aside) is the marked one.
void drawStringListRows(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                        const KivaRarityRowsLayout& rows, const std::vector<std::string>& texts,
                        const std::string& current);
void drawStringListZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                        const std::vector<std::string>& texts, const std::string& current);
