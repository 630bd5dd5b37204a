#pragma once
// Frame-loop calls into parts of subsystems that are being built right now
// elsewhere. Each is the least behaviour its service description asks; the
// application switches to the real function when it lands.

struct KivaUiRuntime;

namespace tavri::pending {

// Minimal until the interface's transient popups are built: none are open.
void closeAllTransients(KivaUiRuntime& runtime);

}  // namespace tavri::pending
