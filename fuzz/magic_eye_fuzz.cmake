tavri_add_fuzzer(magic_eye_fuzz src/render/magic_eye.cpp src/base/colour_table.cpp src/widgets/rect_draw.cpp)
target_link_libraries(magic_eye_fuzz PRIVATE sfml-graphics sfml-window sfml-system)
