tavri_add_fuzzer(map_image_fuzz src/platform/image_file.cpp src/platform/png_decode.cpp)
target_link_libraries(map_image_fuzz PRIVATE sfml-graphics sfml-window sfml-system)
