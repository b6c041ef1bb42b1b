# The web build: each game as a page of its own, with its .js and .wasm, in site/ of the build
# folder, and an index that offers both. The program's waits sleep through Asyncify, which
# unwinds the run's stack into the page and back; the console's unwinding of a run that ends
# early needs C++ exceptions, which emscripten gives through JavaScript.
add_library(program STATIC web_entry.cpp command_line.cpp session.cpp)
target_link_libraries(program PUBLIC console console_web console_replay console_key_script)
target_compile_definitions(program PRIVATE PROJECT_VERSION="${PROJECT_VERSION}")

set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_PAGE ${PROJECT_SOURCE_DIR}/console/web/page)
set(WEB_LINK_OPTIONS
    -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=131072 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXIT_RUNTIME=0 -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sTOTAL_STACK=1048576
    "SHELL:--pre-js ${WEB_PAGE}/console_page.js")

# game: its ProgramInfo's source and the page's title line.
function(add_web_game game title)
  add_library(${game}_program STATIC ${game}.cpp)
  target_link_libraries(${game}_program PUBLIC program ${ARGN})
  add_executable(${game} ${game}_page.cpp)
  target_link_libraries(${game} PRIVATE ${game}_program)
  target_link_options(${game} PRIVATE ${WEB_LINK_OPTIONS})
  set_target_properties(${game} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE}
                                           LINK_DEPENDS ${WEB_PAGE}/console_page.js)
  set(GAME ${game})
  set(GAME_TITLE ${title})
  file(READ ${WEB_PAGE}/${game}_keys.html GAME_KEYS)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WEB_PAGE}/${game}_keys.html)
  configure_file(${WEB_PAGE}/game.html.in ${WEB_SITE}/${game}.html @ONLY)
endfunction()

add_web_game(gorvane "an arena action game on a 40 x 25 colour character screen" arena)
add_web_game(pelloran "a ring-and-marble board game on a 640 x 350 graphics screen" marble)
configure_file(${WEB_PAGE}/index.html ${WEB_SITE}/index.html COPYONLY)
