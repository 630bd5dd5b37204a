set(FUZZ_SOURCES world/item_catalog.cpp net/code_pages.cpp platform/cp1251.cpp)
