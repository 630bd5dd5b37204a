#pragma once
// Whether an open window may be dragged right now (a window whose chat is
// being selected or resized is held in place until that ends).

#include <string_view>

struct KivaUiRuntime;

void setWindowDragAllowed(KivaUiRuntime& rt, std::string_view systemName, bool allowed);
bool isWindowDragAllowed(const KivaUiRuntime& rt, std::string_view systemName);
