#pragma once
// Small helpers shared by the runtime's sources.

#include <string>
#include <string_view>

#include <SFML/Graphics/Rect.hpp>

#include "ui/model/profile.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"

// The zone's screen rectangle in a window shown at `windowRect`.
inline sf::FloatRect computeZoneRect(const KivaUiContentSizes& sizes, const sf::FloatRect& windowRect,
                                     const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition& window) {
  return computeZoneRect(sizes, windowRect, zone, &window);
}

inline int windowTypeOf(const KivaUiWindowDefinition& w) { return static_cast<int>(w.type); }
inline int zoneKindOf(const KivaUiZoneDefinition& z) { return static_cast<int>(z.kind); }

// Window types and zone kinds the runtime names.
namespace kiva_ui {
inline constexpr int kGameArea = 0;
inline constexpr int kItemViewer = 4;
inline constexpr int kGroundLoot = 5;
inline constexpr int kPlayerDepot = 6;
inline constexpr int kGuildDepot = 7;
inline constexpr int kNpcShop = 9;
inline constexpr int kRestorePlayer = 11;
inline constexpr int kPlayerTradeOwn = 22;
inline constexpr int kPlayerTradeOther = 23;
inline constexpr int kPlayerTradeList = 24;
inline constexpr int kPlayerTradeBuy = 25;

inline constexpr int kTitle = 0;
inline constexpr int kTextArea = 3;
inline constexpr int kValueChangeStep = 7;
inline constexpr int kTableContent = 11;
inline constexpr int kEquipSlot = 14;
inline constexpr int kButtonOnOff = 18;
inline constexpr int kInventoryFull = 23;
inline constexpr int kInventoryQuick = 24;
inline constexpr int kGraphic = 28;
inline constexpr int kPunishmentRules = 29;
inline constexpr int kStringList = 30;
inline constexpr int kTextAreaItemParam = 31;
inline constexpr int kNpcTalkAnswers = 33;
inline constexpr int kForgeRecipeList = 34;
inline constexpr int kForgeMaterials = 35;
inline constexpr int kButtonEnum = 36;
inline constexpr int kRarityLootList = 37;
inline constexpr int kAutolootItemTable = 38;
inline constexpr int kSpellPanelSettings = 39;
inline constexpr int kFriendsList = 40;
inline constexpr int kAutoActionHud = 47;
inline constexpr int kInterfaceLayout = 48;
inline constexpr int kTabs = 49;
inline constexpr int kPerks = 50;
}  // namespace kiva_ui

inline bool isAutoActionKind(int kind) { return kind >= 41 && kind <= 47; }

// True when the text holds a character that is not white space.
inline bool hasNonBlank(std::string_view s) {
  for (unsigned char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return true;
  return false;
}
