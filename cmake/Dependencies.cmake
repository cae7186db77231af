# Every dependency comes from a Debian package (installed by run.sh/test.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
# Decodes PNG pictures straight into RGBA, faster than SDL_image (bench/image_decode_bench).
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# Inflates the gzip-compressed images embedded in particle descriptions.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
find_package(RapidJSON REQUIRED)
find_package(GTest REQUIRED)
if(GAME_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)

# RapidJSON is header-only; expose it as a SYSTEM include target.
add_library(rapidjson_headers INTERFACE)
target_include_directories(rapidjson_headers SYSTEM INTERFACE ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})
# RapidJSON 1.1's internal stack adds an offset to its still-null buffer before
# the first allocation (harmless, but reported as pointer overflow); that one
# check is left out of sanitizer builds for code that uses RapidJSON.
if(GAME_SANITIZE)
  target_compile_options(rapidjson_headers INTERFACE -fno-sanitize=pointer-overflow)
endif()
