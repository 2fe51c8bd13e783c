dv_add_bench(bench_ads SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_ads.cpp LIBS dv_ads)
