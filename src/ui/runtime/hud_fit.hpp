#pragma once
// Windows that hold fit-content zones of a kind that measures its content
// (the content-size entry of its row) are sized to that content.

struct KivaUiRuntime;

void fitContentWindows(KivaUiRuntime& rt);
