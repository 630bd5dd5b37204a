# The event pass runs the rows the features' installers register.
target_sources(server_events_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/server_event_rows.cpp)
target_include_directories(server_events_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
