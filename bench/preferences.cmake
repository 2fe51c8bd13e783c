dv_add_bench(bench_preferences SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_preferences.cpp LIBS dv_platform)
