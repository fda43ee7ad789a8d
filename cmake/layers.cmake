# One static library per layer. Sources are every .cpp under the layer's folder, so a new
# subsystem folder needs no CMake edit. Component libraries register their types from static
# initialisers, which is why executables pull them in whole (sh_link_layers below).
#   sh_layer(<target> <dir> [DEPS <layer>...])   DEPS are the only layers it may see; the
#   LayerIncludes test and the link probes (tests/link_probes/) hold it to that.
# Executables link every layer whole (sh_link_layers), and CMake refuses one library on a
# link line both whole and plain. So a layer takes only the usage requirements of the static
# layers it sees (their include folders and their own dependencies), not the archives.
function(sh_layer_deps name scope)
  foreach(dep IN LISTS ARGN)
    get_target_property(dep_kind ${dep} TYPE)
    if(dep_kind STREQUAL "STATIC_LIBRARY")
      target_include_directories(${name} ${scope} $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
      get_target_property(dep_deps ${dep} INTERFACE_LINK_LIBRARIES)
      if(dep_deps)
        target_link_libraries(${name} ${scope} ${dep_deps})
      endif()
    else()
      target_link_libraries(${name} ${scope} ${dep})
    endif()
  endforeach()
endfunction()

function(sh_layer name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    sh_layer_deps(${name} PUBLIC ${arg_DEPS})
  else()
    # A layer with no code yet still exists, so the link rules hold from day one.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    sh_layer_deps(${name} INTERFACE ${arg_DEPS})
  endif()
endfunction()

# Links layers into an executable so every self-registering component survives the link.
function(sh_link_layers target)
  foreach(layer IN LISTS ARGN)
    get_target_property(kind ${layer} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
    else()
      target_link_libraries(${target} PRIVATE ${layer})
    endif()
  endforeach()
endfunction()
