# The browser build (emscripten): where its third-party libraries are, and what every target
# compiles with. scripts/setup-web-libs builds the libraries into DV_WEB_LIBS.
if(DEFINED ENV{XDG_CACHE_HOME})
  set(dv_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(dv_cache "$ENV{HOME}/.cache")
endif()
if(DEFINED ENV{DV_WEB_LIBS})
  set(dv_cache_libs "$ENV{DV_WEB_LIBS}")
else()
  set(dv_cache_libs "${dv_cache}/dairy-valley/web-libs")
endif()
set(DV_WEB_LIBS "${dv_cache_libs}" CACHE PATH "SDL2, Bullet and SQLite built for WebAssembly")
if(NOT EXISTS "${DV_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in ${DV_WEB_LIBS}: run scripts/setup --web")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH "${DV_WEB_LIBS}")
set(ENV{PKG_CONFIG_LIBDIR} "${DV_WEB_LIBS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(nlohmann_json_DIR "${CMAKE_CURRENT_LIST_DIR}/cmake" CACHE PATH "" FORCE)

# Headers that mend what the toolchain's C++ library and GL lack, then the libraries' own.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/compat")
include_directories(SYSTEM "${DV_WEB_LIBS}/include")
# Debian's emscripten finds its JavaScript modules only through NODE_PATH.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

# Links a JavaScript library (functions the C++ side imports) into whatever links `target`.
function(dv_web_js_library target file)
  target_link_options(${target} INTERFACE "SHELL:--js-library ${file}")
  set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${file})
endfunction()
