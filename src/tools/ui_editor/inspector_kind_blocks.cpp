#include "tools/ui_editor/inspector_walk.hpp"

// Minimal until these rows are built: nothing drawn, nothing taken.
void walkKindBlocks(KivaInspectorWalk&) {}
