#pragma once
// The terrain layer caches are rebuilt after a map change.

#include <string_view>

void invalidateLayerCache(std::string_view reason, std::string_view detail);
