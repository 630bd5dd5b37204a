/*
 * Gives the rest of the program free functions for choosing a figure from a race and sex or from
 * an entity, and for splitting, comparing and composing the texts around it. KivaFigureRef carries
 * such a choice by value. Sprites and entities are just forward-declared, so a caller that creates
 * or opens one includes the full definition itself.
 */
#pragma once
// Which figures exist (player and monster sheets under tga/figures), how a
// race and sex pick a figure, and the texts shown for an entity: race name,
// name and guild, player-killer status and experience.

#include "world/texture_store.hpp"

#include <SFML/Graphics/BlendMode.hpp>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sf {
class Sprite;
}
struct KivaVrEntity;

// A default-constructed reference is player figure 0 of race 0 with noFigure off, so a 0 in figure
// is not by itself a mark of absence.
struct KivaFigureRef {
    bool monster = false;
    std::int32_t figure = 0;
    bool player = true;
    bool noFigure = false;
    std::int32_t race = 0;
};

void loadFigures(const std::filesystem::path& dataRoot);
void scanFigureFolder(const std::filesystem::path& folder, std::set<int>& figures);
bool parseFigureFileName(const std::string& name, int& number);
void buildRaceSet();

bool monsterFigureExists(int number);
bool isKnownRace(int race);
std::vector<int> listKnownRaces();

KivaFigureRef figureOfRace(std::int32_t race, std::int32_t sex);
std::int32_t playerFigureIndex(std::int32_t race, std::int32_t sex);
bool isMonsterFigure(const KivaVrEntity& entity);
KivaFigureDescriptor figureKindOf(const KivaVrEntity& entity);
// The blend mode is returned separately because SFML keeps it in the render states of a draw call,
// not in the sprite.
sf::BlendMode figureSpriteColor(sf::Sprite& sprite, const KivaVrEntity& entity, bool translucent);

std::string raceDisplayName(int race);
std::pair<std::string, std::string> splitNameAndGuild(const std::string& text);
std::string nameWithoutGuild(const std::string& text);
std::string composeNameWithGuild(const std::string& name, const std::string& guild, std::int32_t number);
bool sameCharacterName(const std::string& a, const std::string& b);
bool isBlankGuild(const std::string& text);
std::string guildDisplayText(const std::string& guild, std::int32_t number);
std::string pkStatusText(int count);
std::string formatExperience(std::int64_t experience, int level);
std::int64_t experienceForNextLevel(int level);
std::string formatThousands(std::int64_t number);
