tavri_add_fuzzer(item_catalog_fuzz src/world/item_catalog.cpp src/platform/code_pages.cpp src/platform/cp1251.cpp)
