#pragma once
// The administrator's view of a player's chat history: coloured lines, a
// line's leading part (its sender) in the line's colour and the rest in gold.

#include "ui/model/window_definition.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <vector>

struct KivaAdminChatHistoryRow;
struct KivaGame;
struct KivaUiGameDrawContext;

// The lines from `offset` down, drawn inside the zone's clip.
void drawAdminChatHistoryRows(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                              const sf::FloatRect& rect, const std::vector<KivaAdminChatHistoryRow>& lines,
                              float offset, float lineWidth);
// `boundText` names the list state whose field holds the plain history text.
void drawAdminChatHistoryZone(const KivaGame& game, const KivaUiGameDrawContext& ctx,
                              const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                              const sf::FloatRect& rect, const std::string& boundText);
