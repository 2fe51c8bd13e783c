# The settings file reader; included by app/CMakeLists.txt.
find_package(nlohmann_json REQUIRED)

add_library(dv_settings STATIC ${CMAKE_CURRENT_LIST_DIR}/settings.cpp)
target_include_directories(dv_settings PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(dv_settings PUBLIC dv_core PRIVATE nlohmann_json::nlohmann_json)
