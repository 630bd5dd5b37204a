# Extras of the net tests.

# The source folder, for test data beside the clone, in case the test's
# environment does not carry TAVRI_SOURCE_DIR.
target_compile_definitions(test_net PRIVATE TAVRI_SOURCE_DIR_BUILT_IN="${CMAKE_SOURCE_DIR}")
