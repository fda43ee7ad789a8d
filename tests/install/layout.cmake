# Installs the build into a scratch prefix and checks it is laid out as a Linux game that
# starts from there: the executable, its assets, a valid desktop entry, the icons, and a
# headless start that reads the installed assets rather than the source tree's.
#   cmake -DBUILD=<build dir> -DPREFIX=<scratch prefix> -DVALIDATE=<desktop-file-validate> -P layout.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(expected bin/shatterhouse share/shatterhouse/scenes/build.json share/shatterhouse/config.json
    share/applications/shatterhouse.desktop)
foreach(size 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/shatterhouse.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(SEND_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/shatterhouse.desktop"
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
  message(SEND_ERROR "the desktop entry does not validate: ${said}")
endif()
# The entry starts the game by name, so the name must be the installed executable's.
file(STRINGS "${PREFIX}/share/applications/shatterhouse.desktop" exec_line REGEX "^Exec=")
if(NOT exec_line MATCHES "^Exec=shatterhouse( |$)")
  message(SEND_ERROR "the desktop entry does not start bin/shatterhouse: ${exec_line}")
endif()
execute_process(COMMAND "${PREFIX}/bin/shatterhouse" --headless --frames 3 --fixed-dt 0.02 --verbose
                        --data-dir "${PREFIX}/data"
                RESULT_VARIABLE status OUTPUT_VARIABLE console ERROR_VARIABLE console)
if(NOT status EQUAL 0)
  message(SEND_ERROR "the installed game did not start (${status}):\n${console}")
endif()
string(FIND "${console}" "assets folder ${PREFIX}/share/shatterhouse" at)
if(at LESS 0)
  message(SEND_ERROR "the installed game did not read its installed assets:\n${console}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
