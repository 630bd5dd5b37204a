#pragma once
// The list and table states the interface editor's preview keeps apart from
// the running interface's.

#include "ui/runtime/scroll_state.hpp"

struct KivaUiRuntime;

// Made on first use.
KivaUiListScrollStateMap& editorPreviewTableStates(KivaUiRuntime& runtime);
