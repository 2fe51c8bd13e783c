dv_add_bench(bench_net SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_net.cpp
             LIBS dv_net dv_game_monetisation dv_promo dv_test_image_files Threads::Threads)
