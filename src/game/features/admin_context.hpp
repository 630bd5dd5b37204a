#pragma once
// The administrator context: the admin settings as the admin tools use them.

void refreshAdminContext();
