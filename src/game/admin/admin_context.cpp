#include "game/admin/admin_context.hpp"

#include "base/settings.hpp"

// The context menu switches are read from the settings where they are used.
void refreshAdminContext(KivaAdminContext& admin) {
    admin.values.accessLevel = getAdminAccessLevel();
    admin.values.chatHistoryRadius = getAdminChatHistoryRadius();
    admin.values.setstatLevelMax = getAdminSetstatLevelMax();
    admin.values.setstatStatMax = getAdminSetstatStatMax();
}
