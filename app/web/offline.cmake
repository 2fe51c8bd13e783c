# The page as an installable app that plays offline: its icons (painted by the game's icon art,
# run under node at build time), its manifest, and a service worker that keeps one build's
# files in one cache named from their hashes. The same tool writes the cross-promotion list and
# its icons (icons/<slug>.png), which the worker fetches from the network first, not as the
# build's: a host may change the list under a build.
add_executable(web-icons ${PROJECT_SOURCE_DIR}/tools/web_icons/web_icons.cpp
  ${PROJECT_SOURCE_DIR}/tools/promo_server/icon_art.cpp
  ${PROJECT_SOURCE_DIR}/tools/promo_server/png_file.cpp
  ${PROJECT_SOURCE_DIR}/tools/promo_server/promo_catalog.cpp)
target_include_directories(web-icons PRIVATE ${PROJECT_SOURCE_DIR})
find_package(nlohmann_json REQUIRED)
target_link_libraries(web-icons PRIVATE nlohmann_json::nlohmann_json)
# Node has a fetch that cannot read files: the tool loads its code synchronously from disk.
target_link_options(web-icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0)
set_target_properties(web-icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(dv_icons icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png)
list(TRANSFORM dv_icons PREPEND ${dv_dist}/ OUTPUT_VARIABLE dv_icon_paths)
add_custom_command(OUTPUT ${dv_icon_paths} ${dv_dist}/games.json
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:web-icons> ${dv_dist}
  DEPENDS web-icons
  COMMENT "Painting the app icons and the cross-promotion list")

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest ${dv_dist}/manifest.webmanifest
  COPYONLY)

# Everything the page loads, which the service worker keeps for offline starts.
set(dv_offline_files ${dv_page_files} dairy-valley.js dairy-valley.wasm manifest.webmanifest
  ${dv_icons})
list(JOIN dv_offline_files "," dv_offline_names)
# The game's own files come from linking it: the target stands for them (its .wasm has no rule of
# its own to depend on).
set(dv_made_here ${dv_page_files} manifest.webmanifest ${dv_icons})
list(TRANSFORM dv_made_here PREPEND ${dv_dist}/ OUTPUT_VARIABLE dv_offline_paths)
add_custom_command(OUTPUT ${dv_dist}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DDIST=${dv_dist} -DFILES=${dv_offline_names}
    -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/web/service-worker.js.in
    -P ${CMAKE_CURRENT_SOURCE_DIR}/web/write_service_worker.cmake
  DEPENDS ${dv_offline_paths} ${CMAKE_CURRENT_SOURCE_DIR}/web/service-worker.js.in
    ${CMAKE_CURRENT_SOURCE_DIR}/web/write_service_worker.cmake dairy-valley
  COMMENT "Writing the service worker for this build")
add_custom_target(web-offline ALL DEPENDS ${dv_dist}/service-worker.js)
