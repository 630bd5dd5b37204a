#pragma once
// Standard zones and windows built in code, the settings a zone gets with a
// new kind, the defaults applied after reading, and small queries on window
// and zone definitions.

#include "ui/model/profile.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Kind presets (the editor applies them when it gives a zone a new kind).
void applyAutolootItemTablePreset(KivaUiZoneDefinition& zone);
void applyForgeRecipeListPreset(KivaUiZoneDefinition& zone);
void applyNpcTalkAnswersPreset(KivaUiZoneDefinition& zone);
void applyHpBarPreset(KivaUiZoneDefinition& zone);
void applyProgressBarPreset(KivaUiZoneDefinition& zone);  // the hit points look when it has no fill colour
void applyRarityLootListPreset(KivaUiZoneDefinition& zone);
void applySpellPanelSettingsPreset(KivaUiZoneDefinition& zone);
void applyTableContentPreset(KivaUiZoneDefinition& zone);
// Gives the zone `kind` and that kind's preset; nothing when it already had
// the kind, unless the kind's preset fills only what is unset.
void zoneKindPreset(KivaUiZoneDefinition& zone, KivaUiZoneKind kind);

// Standard zones.
void setZonePctAnchors(KivaUiZoneDefinition& zone);
KivaUiZoneDefinition makeTitleZone(float width);
KivaUiZoneDefinition makeCloseButtonZone(float width);
KivaUiZoneDefinition makeButtonZone(const std::string& name, float x, float y, float w, float h,
                                    const std::string& label, const std::string& openWindow = {},
                                    const std::string& clientCmd = {},
                                    KivaUiStandardAction action = KivaUiStandardAction::none);
KivaUiZoneDefinition makeZone(const std::string& name, float x, float y, float w, float h, KivaUiZoneKind kind,
                              const std::string& label = {});

// Window presets.
void addSimpleWindow(KivaUiProfile& profile, const std::string& name, const std::string& displayName, float x, float y,
                     float width, float height, int order);
void makeCombatQuitWindow(KivaUiWindowDefinition& window);
void ensureSpellPanelSettingsWindow(KivaUiProfile& profile);
void addTitleAndCloseZones(KivaUiWindowDefinition& window, const std::string& label);
bool addZoneIfNameUnique(KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone);

// Normalisers.
void applyProgressBarDefaults(KivaUiZoneDefinition& zone);
void seedToggleState(const KivaUiZoneDefinition& zone, KivaUiToggleState& state);
void seedToggleStatesFromBase(KivaUiZoneDefinition& zone);
// A two-state zone with a label of its own and none in either state: both
// states take the zone's label, its translations, font and text look.
void seedToggleStateStyles(KivaUiZoneDefinition& zone);
void applyToggleMarkColorDefaults(KivaUiZoneDefinition& zone);
void applyDepotTabBindings(const KivaUiWindowDefinition& window, KivaUiZoneDefinition& zone);
void applyDepotTabBindingsToProfile(KivaUiProfile& profile);

// Queries.
const KivaUiWindowDefinition* findWindowByType(const KivaUiProfile& profile, KivaUiWindowType type);
int bagGridSlotCount(const KivaUiZoneDefinition& zone);
int groundItemsCellCount(const KivaUiProfile& profile, KivaUiWindowType type, int fallback);
int windowOpacity(const KivaUiWindowDefinition& window, int fallback);
int windowGraphicOpacity(const KivaUiWindowDefinition& window, int fallback);
// The window's first zone of `kind` that is not archived, or null.
const KivaUiZoneDefinition* firstZoneOfKind(const KivaUiWindowDefinition& window, KivaUiZoneKind kind);
bool windowHasZoneKind(const KivaUiWindowDefinition& window, KivaUiZoneKind kind);
bool hasStatsWithoutSetstatPos(const KivaUiWindowDefinition& window);
bool isAdminSetstatWindow(const KivaUiWindowDefinition& window);
bool windowShowsEquipment(const KivaUiWindowDefinition& window);
bool isMainGameChatWindow(const KivaUiWindowDefinition& window);
bool punishmentZoneIsBan(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone);
bool clickActionIsSet(const KivaUiClickAction& action);
void appendMatchingClickActions(const KivaUiZoneDefinition& zone, KivaUiMouseButton button, KivaUiModifiers pressed,
                                KivaUiToggleSide state, std::vector<KivaUiClickAction>& out);
const KivaUiZoneDefinition* findToggleZoneWithClientCmd(const KivaUiWindowDefinition& window, std::string_view command);
void forEachOtherToggleInGroup(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                               const std::function<void(const KivaUiZoneDefinition&)>& callback);
bool titleZoneHasCustomStyle(const KivaUiZoneDefinition& zone);
const KivaUiZoneDefinition& builtinTitleStyle();
void applyTitleZoneStyle(KivaUiZoneDefinition& zone);
int renumberZoneOrder(KivaUiWindowDefinition& window);
int zoneCount(const KivaUiWindowDefinition& window);
int windowCount(const std::vector<KivaUiWindowDefinition>& windows);
std::string formatSizeLabel(int a, int b);
