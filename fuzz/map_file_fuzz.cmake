set(FUZZ_SOURCES world/map_file.cpp net/code_pages.cpp platform/cp1251.cpp)
