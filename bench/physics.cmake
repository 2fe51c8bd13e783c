dv_add_bench(bench_physics SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_physics.cpp
  LIBS dv_scene_vehicles dv_scene_farmer)
