# Extras of the world tests.

# The figure sheet reader's tests again under ThreadSanitizer, built only on
# request (scripts/tsan.sh): the reader and the texture store are compiled
# instrumented; everything else comes uninstrumented from tavri_core.
add_executable(test_world_sheet_reader_tsan EXCLUDE_FROM_ALL
  ${CMAKE_CURRENT_SOURCE_DIR}/world/figure_sheet_preload_gui_test.cpp
  ${CMAKE_SOURCE_DIR}/src/world/figure_sheet_preload.cpp
  ${CMAKE_SOURCE_DIR}/src/world/texture_store.cpp)
target_include_directories(test_world_sheet_reader_tsan PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
target_compile_options(test_world_sheet_reader_tsan PRIVATE -fsanitize=thread -g -O1)
target_link_options(test_world_sheet_reader_tsan PRIVATE -fsanitize=thread)
target_link_libraries(test_world_sheet_reader_tsan PRIVATE tavri_demo tavri_test_support GTest::gtest_main
  Threads::Threads)
