#include "game/features/admin_context.hpp"

// Minimal until the admin tools are built.
void refreshAdminContext(KivaAdminContext&) {}
