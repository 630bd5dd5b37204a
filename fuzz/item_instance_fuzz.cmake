set(FUZZ_SOURCES world/item_instance.cpp)
