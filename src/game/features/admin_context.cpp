#include "game/features/admin_context.hpp"

#include "base/settings.hpp"

// Minimal until the admin features are built: only the access level and the
// chat history radius follow the settings.
void refreshAdminContext(KivaAdminContext& admin) {
    admin.values.accessLevel = getAdminAccessLevel();
    admin.values.chatHistoryRadius = getAdminChatHistoryRadius();
}
