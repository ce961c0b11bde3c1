# The browser version: src/backends/web and src/app/web linked with emscripten into
# build-web/site/; scripts/build-web.sh adds the page's own files from web/page/ and the
# icons, so the folder is the whole page.

file(GLOB WEB_BACKEND_SRC CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/backends/web/*.cpp)
file(GLOB WEB_APP_SRC CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/web/*.cpp)
list(APPEND WEB_APP_SRC ${PROJECT_SOURCE_DIR}/src/app/card_flights.cpp)
add_library(quorvane_web STATIC ${WEB_BACKEND_SRC})
target_link_libraries(quorvane_web PUBLIC quorvane_backend_common)

set(QUORVANE_SITE ${CMAKE_BINARY_DIR}/site)
# The fonts to pack: scripts/build-web.sh cuts them to the glyphs the game draws.
set(QUORVANE_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")
add_executable(quorvane_page ${WEB_APP_SRC})
target_link_libraries(quorvane_page PRIVATE quorvane_web quorvane_content)
set_target_properties(quorvane_page PROPERTIES OUTPUT_NAME quorvane SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${QUORVANE_SITE})

target_link_options(quorvane_page PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=_main,_quorvane_test_state,_quorvane_bench_fly,_quorvane_bench_reset,_quorvane_bench_frames,_quorvane_bench_probe,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  # The fonts the game reads from the system's font folder, packed at the same path.
  "SHELL:--preload-file ${QUORVANE_WEB_FONTS}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${QUORVANE_WEB_FONTS}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
set_property(TARGET quorvane_page APPEND PROPERTY LINK_DEPENDS
  ${QUORVANE_WEB_FONTS}/DejaVuSans.ttf ${QUORVANE_WEB_FONTS}/DejaVuSans-Bold.ttf)

