dv_add_bench(bench_game_scene SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_game_scene.cpp LIBS dv_app)
