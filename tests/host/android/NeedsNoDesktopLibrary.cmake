# The game's Android library takes every platform service through the
# engine's interfaces, so it must not need any library of the desktop's
# backends (SDL2 and its image, mixer and font libraries, libspng): an
# Android device has none of them.
#   cmake -DREADELF=... -DLIBRARY=libdeepseahunter.so -P NeedsNoDesktopLibrary.cmake
execute_process(COMMAND ${READELF} -d ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} could not read ${LIBRARY}")
endif()
# GNU readelf writes "(NEEDED)", LLVM's "NEEDED"; both name the library in [].
string(REGEX MATCHALL "NEEDED[^\n]*\\[[^]\n]*\\]" entries "${dynamic}")
set(needed "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[([^]]*)\\]" "\\1" name "${entry}")
  list(APPEND needed ${name})
endforeach()
if(NOT needed)
  message(FATAL_ERROR "${LIBRARY} names no library it needs: not a shared library of this build?")
endif()
message(STATUS "${LIBRARY} needs: ${needed}")
foreach(name IN LISTS needed)
  if(name MATCHES "^lib(SDL2|spng)")
    message(FATAL_ERROR "${LIBRARY} needs ${name}, a library of the desktop's backends")
  endif()
endforeach()
