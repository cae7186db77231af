# Warnings are on and kept clean for our own code; third-party headers come
# in as SYSTEM includes so their warnings stay out of our builds.
function(game_warnings target)
  # -Woverloaded-virtual: a derived initialiser with other parameters would
  # hide the base's; -Wshadow (clang: its whole family): a local or parameter
  # named like a member or an outer local reads the wrong one.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-unused-parameter -Wnon-virtual-dtor -Woverloaded-virtual
    $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow,-Wshadow-all>)
endfunction()

# A layer library made of every source file under its folder, less the
# files named after EXCLUDE (relative to the folder): backends a build does
# not have.
function(game_layer name)
  cmake_parse_arguments(L "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    # The layers also go into the shared library the Java host loads.
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    game_warnings(${name})
  else()
    # A layer with no sources yet still exists so that the layers above link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()
