#pragma once
// The administrator context: the admin settings and the punishment rules as
// the admin tools use them.

// Minimal until the admin tools are built: nothing is held yet.
struct KivaAdminContext {};

void refreshAdminContext(KivaAdminContext& admin);
