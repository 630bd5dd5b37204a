#include "app/pending_seams.hpp"

namespace tavri::pending {

// Minimal until the interface's transient popups are built.
void closeAllTransients(KivaUiRuntime&) {}

}  // namespace tavri::pending
