#pragma once
// The administrator context: the admin settings and the punishment rules as
// the admin tools use them.

// Minimal until the admin tools are built: only the punishment
// confirmation is held.
struct KivaAdminContext {
    bool punishConfirmOpen = false;
    int punishKind = 0;  // 0 ban, 1 silence
};

void refreshAdminContext(KivaAdminContext& admin);
