# The game's resource tree is assembled under ${GAME_RES_DIR} (build/<preset>/res):
# files copied from assets/ plus everything the generators in tools/ write.
# The pack builder then turns that tree into ${GAME_PACK_FILE}.
#
# A generator's CMakeLists registers what it writes with game_res_outputs(...);
# the `game_res` target (built by default) depends on all of them.
set(GAME_RES_DIR ${CMAKE_BINARY_DIR}/res)
set(GAME_PACK_DIR ${CMAKE_BINARY_DIR}/pack)
set(GAME_PACK_FILE ${GAME_PACK_DIR}/zuka_res)
set_property(GLOBAL PROPERTY GAME_RES_OUTPUTS "")

function(game_res_outputs)
  set_property(GLOBAL APPEND PROPERTY GAME_RES_OUTPUTS ${ARGN})
endfunction()

# Copies every file under assets/<sub> that is itself a resource (tables,
# layouts, action files) into the resource tree, keeping its relative path.
function(game_copy_asset_tree sub)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/${sub}/*)
  foreach(src ${files})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/assets ${src})
    set(dst ${GAME_RES_DIR}/${rel})
    add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
      DEPENDS ${src} VERBATIM)
    game_res_outputs(${dst})
  endforeach()
endfunction()
