# The game as a web page: build/<preset>/dist holds index.html and everything it loads, ready
# for any static server.
set(dv_dist ${CMAKE_BINARY_DIR}/dist)
set(dv_fonts /usr/share/fonts/truetype/dejavu)

add_executable(dairy-valley main_web.cpp)
target_link_libraries(dairy-valley PRIVATE dv_app)
set_target_properties(dairy-valley PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dv_dist})
target_link_options(dairy-valley PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  # SDL's audio needs helpers that nothing else pulls in.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/sdl_library_funcs.json
  # The JSON reader catches its parser's exceptions.
  -sDISABLE_EXCEPTION_CATCHING=0
  # The UI's faces, where the game looks for them on a desktop.
  "SHELL:--embed-file ${dv_fonts}/DejaVuSans.ttf@${dv_fonts}/DejaVuSans.ttf"
  "SHELL:--embed-file ${dv_fonts}/DejaVuSans-Bold.ttf@${dv_fonts}/DejaVuSans-Bold.ttf")

set(dv_page_files index.html page.js page.css offline.js)
foreach(file ${dv_page_files})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/${file} ${dv_dist}/${file} COPYONLY)
endforeach()
include(${CMAKE_CURRENT_SOURCE_DIR}/web/offline.cmake)
