# The browser build's libraries: static WebAssembly builds of Debian's sources that
# tools/web/build.sh keeps in its cache and names as QUILLFEN_WEB_PREFIX. Linked by full path: a
# -lSDL2_mixer would be taken by emcc for its own download of a port.
set(QUILLFEN_WEB_PREFIX "" CACHE PATH "the static WebAssembly libraries tools/web/build.sh made")
if(NOT EXISTS "${QUILLFEN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries under QUILLFEN_WEB_PREFIX=${QUILLFEN_WEB_PREFIX}: build with tools/web/build.sh")
endif()

function(quillfen_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND "${QUILLFEN_WEB_PREFIX}/lib/")
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}"
    INTERFACE_INCLUDE_DIRECTORIES "${QUILLFEN_WEB_PREFIX}/include;${QUILLFEN_WEB_PREFIX}/include/SDL2")
endfunction()
quillfen_web_library(simdjson::simdjson libsimdjson.a)
quillfen_web_library(SDL2::SDL2 libSDL2.a)
quillfen_web_library(SDL2_image::SDL2_image libSDL2_image.a libpng16.a libz.a)
quillfen_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libharfbuzz.a libfreetype.a libz.a)
quillfen_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
# libcurl's declarations only (engine/CurlLibrary): the page opens no library, so every download
# fails with its reason and the game goes on without it (no portraits).
set(CURL_INCLUDE_DIRS "${QUILLFEN_WEB_PREFIX}/include")

# Exceptions carry the game's error boundary; the toolchain's C++ gaps are bridged in one header
# (compat/, with the coroutines of this clang, which are still the experimental ones).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/compat/ToolchainGaps.h")
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_link_options(-fexceptions)
