tavri_add_fuzzer(item_instance_fuzz src/world/item_instance.cpp)
