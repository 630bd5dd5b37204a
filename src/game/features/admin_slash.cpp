#include "game/features/admin_slash.hpp"

// Minimal until the administrator tools are built: no line is an admin command.
KivaAdminSlashResult parseAdminSlashCommand(std::string_view) { return {}; }
