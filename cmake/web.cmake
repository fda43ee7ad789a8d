# The browser build's libraries, for `emcmake cmake` (scripts/build-web.sh). SDL2, Bullet,
# FreeType and SQLite are the static libraries scripts/build-web-deps.sh built from Debian's
# sources into build/web/deps; OpenAL and GLES 3 (WebGL 2) are emscripten's own; the
# header-only libraries are Debian's, through a folder of links to just them, so the host's C
# library headers never reach emcc. No epoxy, fontconfig or curl: the renderer takes the GLES 3
# headers (gl_api.h), the font comes in the page's data, downloads go through the browser.
# Each library gets the target name the native build's find_package gives it, so the layers'
# CMake files stay as they are.
set(SH_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web/deps" CACHE PATH "the browser build's libraries")
set(ENV{PKG_CONFIG_LIBDIR} "${SH_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# emscripten's toolchain looks for libraries only under its sysroot: ours are a second root.
list(APPEND CMAKE_FIND_ROOT_PATH "${SH_WEB_DEPS}")
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)

set(sh_web_host "${SH_WEB_DEPS}/include/host")
# <coroutine> for libc++ 13, which has only <experimental/coroutine>; ahead of everything.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
include_directories(SYSTEM "${sh_web_host}")

function(sh_web_interface name)
  add_library(${name} INTERFACE IMPORTED)
  if(ARGN)
    set_target_properties(${name} PROPERTIES ${ARGN})
  endif()
endfunction()
sh_web_interface(glm::glm)
sh_web_interface(nlohmann_json::nlohmann_json)
sh_web_interface(CLI11::CLI11)
# Debian's spdlog is built against Debian's fmt; header-only, both compile as they stand.
sh_web_interface(spdlog::spdlog INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
sh_web_interface(SQLite::SQLite3 INTERFACE_LINK_LIBRARIES PkgConfig::SQLITE3)
# One thread: no -pthread anywhere (see docs/web-port.md, threads).
sh_web_interface(Threads::Threads)
# emscripten's OpenAL, linked with -lopenal on the executable.
add_library(sh_web_openal INTERFACE)
add_library(PkgConfig::OPENAL ALIAS sh_web_openal)

# The layers link whole (cmake/layers.cmake); CMake knows no whole-archive feature for
# emscripten's linker, which takes the same flags as GNU ld.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Every object: C++ exceptions as WebAssembly exceptions (the game catches parse and file
# errors). No tail calls: sequences hand over through the scheduler's loop, so the module
# compiles in browsers without WebAssembly tail calls too.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# Everything whose characters the font subset must carry (scripts/web/font_chars.py).
file(GLOB_RECURSE sh_web_text_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*"
     "${PROJECT_SOURCE_DIR}/app/*.cpp" "${PROJECT_SOURCE_DIR}/app/*.h" "${PROJECT_SOURCE_DIR}/game/*.cpp"
     "${PROJECT_SOURCE_DIR}/game/*.h" "${PROJECT_SOURCE_DIR}/kit/*.cpp" "${PROJECT_SOURCE_DIR}/kit/*.h"
     "${PROJECT_SOURCE_DIR}/runtime/*.cpp" "${PROJECT_SOURCE_DIR}/runtime/*.h"
     "${PROJECT_SOURCE_DIR}/content/*.cpp" "${PROJECT_SOURCE_DIR}/content/*.h"
     "${PROJECT_SOURCE_DIR}/platform/*.h")

# The link of the page's module; `target` is the game's executable.
function(sh_web_executable target)
  set(font "${CMAKE_BINARY_DIR}/font/ui.otf")
  add_custom_command(
    OUTPUT "${font}"
    COMMAND "${PROJECT_SOURCE_DIR}/scripts/web/font-subset.sh" "${font}"
    DEPENDS "${PROJECT_SOURCE_DIR}/scripts/web/font-subset.sh" "${PROJECT_SOURCE_DIR}/scripts/web/font_chars.py"
            ${sh_web_text_sources}
    COMMENT "Cutting the font down to the characters the game shows")
  add_custom_target(sh_web_font DEPENDS "${font}")
  add_dependencies(${target} sh_web_font)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${font}" ${assets})
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js -sFORCE_FILESYSTEM=1
    -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    "SHELL:-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@/font/ui.otf")
endfunction()
