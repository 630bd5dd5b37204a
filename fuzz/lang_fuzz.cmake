tavri_add_fuzzer(lang_fuzz src/base/localisation.cpp src/base/config_line.cpp src/base/data_root.cpp
  src/platform/atomic_file.cpp)
