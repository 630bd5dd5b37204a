tavri_add_fuzzer(map_file_fuzz src/world/map_file.cpp src/platform/image_file.cpp src/platform/png_decode.cpp src/platform/code_pages.cpp src/platform/cp1251.cpp)
target_link_libraries(map_file_fuzz PRIVATE sfml-graphics sfml-window sfml-system)
