# The terminal games, with their tools and their tests (presets default, test,
# sanitize and bench).

nubo_story(nubo_story_es es ISO-8859-1)
nubo_story(nubo_story_es_utf8 es UTF-8)
nubo_catalog_tool()
foreach(language IN LISTS nubo_translations)
  nubo_story(nubo_story_${language} ${language})
endforeach()

# One game: the story `story`, from its library, on the one engine. Static
# unless asked for DYNAMIC.
function(nubo_game game story_library story)
  add_executable(${game} src/main.cpp)
  target_compile_options(${game} PRIVATE ${nubo_ascii_option})
  target_compile_definitions(${game} PRIVATE NUBO_STORY=${story})
  target_link_libraries(${game} PRIVATE ${story_library})
  if(NUBO_STATIC AND NOT "DYNAMIC" IN_LIST ARGN)
    target_link_options(${game} PRIVATE -static-pie)
  endif()
endfunction()

# The game for ISO-8859-1 terminals; the same game for the UTF-8 terminals
# most players have now; and the game in each other language, nubo-LANGUAGE,
# in the charset its catalogue declares.
nubo_game(nubo nubo_story_es es::nubolandia)
nubo_game(nubo-utf8 nubo_story_es_utf8 es::nubolandia)
set(nubo_games nubo nubo-utf8)
foreach(language IN LISTS nubo_translations)
  string(MAKE_C_IDENTIFIER ${language} space)
  nubo_game(nubo-${language} nubo_story_${language} ${space}::nubolandia)
  list(APPEND nubo_games nubo-${language})
endforeach()
# The games and nothing else, for a player who only wants to play.
add_custom_target(games DEPENDS ${nubo_games})

# The server that gives each TCP connection a game or its line, which
# serve/nubo-tcp starts.
add_executable(nubo-tcp serve/nubo-tcp.cpp)
target_compile_options(nubo-tcp PRIVATE ${nubo_ascii_option})

# The first game linked dynamically, for valgrind, which follows the heap of a
# dynamic binary only: the memory test and the heap benchmark use it. It is
# never shipped, and its banner describes the shipped game.
if(NOT NUBO_SANITIZE)
  nubo_game(nubo-dynamic nubo_story_es es::nubolandia DYNAMIC)
endif()

include(cmake/install.cmake)

add_subdirectory(tools)

if(BUILD_TESTING)
  add_subdirectory(tests)
endif()
if(NUBO_BENCH)
  enable_testing()  # the benchmark runs as this build's one test
  add_subdirectory(bench)
endif()
