#pragma once
// What the friends list does for its window, the context menu and the chat:
// addressing the chat to a friend, adding and removing a friend, and
// preparing the add-friend window.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <string_view>

struct KivaGame;
struct KivaUiZoneDefinition;

// Fills the add-friend window's name candidates before it opens.
void prepareFriendsAdd(KivaGame& game);
void addFriendByName(KivaGame& game, std::string_view name);
void deleteFriendByName(KivaGame& game, std::string_view name);
// The game:friends_ commands; true to the dispatcher.
bool runFriendsCommand(KivaGame& game, const std::string& command);

// Row geometry of a friends list zone, shared by its drawer and its clicks.
struct KivaFriendsRowGeometry {
    float rowHeight = 18.f;
    float step = 20.f;
};
KivaFriendsRowGeometry friendsRowGeometry(const KivaUiZoneDefinition& zone);
// `list_row_height` when above 0, else the larger of the zone's and the
// online names' font size (14 for 0) + 4.
float friendsListRowHeight(const KivaUiZoneDefinition& zone);
// The friend's row under the point, or -1; the bar strip is kept whenever
// the list overflows.
int friendsListRowAt(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y, float offset,
                     int rowCount);
