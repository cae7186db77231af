# The browser build (em++ through emcmake; scripts/web_build.sh): the layers
# and host/web only. Content, tools, tests and benchmarks come from the
# desktop build, which also makes the pack the page downloads.
#
# Emscripten compiles against its own system root, which holds no Debian
# headers. The header-only libraries the layers use (RapidJSON, RapidXML,
# stb_image) come from Debian's packages through a folder of links, so
# nothing else of /usr/include leaks into the browser build.
set(GAME_WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${GAME_WEB_INCLUDE_DIR})
foreach(lib rapidjson rapidxml stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing (scripts/packages.txt lists its Debian package)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${GAME_WEB_INCLUDE_DIR}/${lib} SYMBOLIC)
endforeach()
add_library(rapidjson_headers INTERFACE)
target_include_directories(rapidjson_headers SYSTEM INTERFACE ${GAME_WEB_INCLUDE_DIR})
add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${GAME_WEB_INCLUDE_DIR})
