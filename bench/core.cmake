dv_add_bench(bench_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_core.cpp LIBS dv_tween)

dv_add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp LIBS dv_core)
target_compile_definitions(bench_startup PRIVATE DV_GAME_BINARY="$<TARGET_FILE:dairy-valley>")
add_dependencies(bench_startup dairy-valley)
