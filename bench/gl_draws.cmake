# The frame benchmarks count their draw calls.
foreach(t item_grids_bench playfield_frame_bench)
  target_sources(${t} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/gl_draws.cpp)
  target_link_libraries(${t} PRIVATE ${CMAKE_DL_LIBS})
endforeach()
