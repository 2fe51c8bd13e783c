dv_add_bench(bench_audio SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_audio.cpp LIBS dv_scene_sounds)
