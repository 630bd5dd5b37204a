#include "game/features/admin_context.hpp"

#include "base/settings.hpp"

// Minimal until the admin features are built: only the chat history radius
// follows the settings.
void refreshAdminContext(KivaAdminContext& admin) { admin.chatHistoryRadius = getAdminChatHistoryRadius(); }
