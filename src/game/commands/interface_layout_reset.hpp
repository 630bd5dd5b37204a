#pragma once
// Putting every window of the interface back where the profile places it.

void resetInterfaceLayout();
