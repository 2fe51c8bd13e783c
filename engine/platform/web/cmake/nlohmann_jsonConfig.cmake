# The header-only JSON library for the browser build: its Debian headers, linked into the
# third-party folder so that no other system header joins the browser build's include path.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${DV_WEB_LIBS}/include")
endif()
