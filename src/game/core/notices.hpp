#pragma once
// Timed on-screen notices and the small operations every command handler
// shares: the connection test, the report of a failed request, the generic
// "cannot do that" notice and the equipment and stats refreshes.

#include <string>
#include <string_view>

struct KivaGame;
struct KivaEquipmentReply;
struct KivaWireReply;
class KivaGameSession;

// Queues a notice; an empty text or a game without a feed drops it.
void pushNotice(KivaGame& game, std::string_view text);
// True when the session is engaged and its socket open.
bool isSessionConnected(const KivaGame& game);
// The session when connected, else null.
KivaGameSession* connectedGameSession(const KivaGame& game);
// True for an accepted reply; otherwise one notice (the server's error text
// when it gave one, else the key's text) and false.
bool reportRequestResult(KivaGame& game, const KivaWireReply& reply, std::string_view key,
                         std::string_view defaultText);
void showCannotDoAction(KivaGame& game);
// Tells the player that what they tried needs the server.
void showNotConnected(KivaGame& game);
// The words of that notice, for answers that carry their own message.
std::string notConnectedText();
// Asks for the worn items (VM) and shows them; nothing without a connection.
void refreshEquipmentView(KivaGame& game);
// After an action: the background sender asks and the frame loop shows the
// reply; without a sender, asked at once.
void refreshEquipmentViewSoon(KivaGame& game);
// After an action: the player's stats (ST) asked by the background sender
// and kept when the frame loop takes the reply; without a sender, asked at
// once and kept. Nothing without a connection.
void refreshPlayerStatsSoon(KivaGame& game);
// Shows a VM reply that arrived; a refusal says the action could not be done.
void showEquipmentReply(KivaGame& game, const KivaEquipmentReply& reply);
