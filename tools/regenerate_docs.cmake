# Writes what is worked out from each story's tables and committed, as the
# story_docs target runs it:
#   cmake --build --preset default --target story_docs
# the walkthrough and the maps in docs/ (docs/LANGUAGE/ for a translation),
# the fuzzer's seed corpus in fuzz/corpus (fuzz/corpus-LANGUAGE), and in
# docs/transcripts (docs/LANGUAGE/transcripts) each ending's game played on
# its seed, for Spanish and each of LANGUAGES. STORY_TOOL is the built story
# tool, GAMES the folder of the built games, DOCS the folder to write. The
# pictures are rendered by Graphviz, so their bytes depend on the version
# installed.
find_program(GRAPHVIZ_DOT dot)
if(NOT GRAPHVIZ_DOT)
  message(FATAL_ERROR "docs/story-map*.svg not drawn: Graphviz is missing (apt-get install graphviz)")
endif()
foreach(language IN ITEMS es ${LANGUAGES})
  set(tool ${STORY_TOOL} --story ${language})
  set(folder ${DOCS})
  set(corpus ${DOCS}/../fuzz/corpus)
  if(NOT language STREQUAL "es")
    set(folder ${DOCS}/${language})
    set(corpus ${corpus}-${language})
  endif()
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${tool} walkthrough OUTPUT_FILE ${folder}/walkthrough.md
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${tool} corpus ${corpus} COMMAND_ERROR_IS_FATAL ANY)
  # What the player of each ending's seed sees, from the game itself: Spanish
  # from the UTF-8 game, as the files are UTF-8.
  set(game ${GAMES}/nubo-${language})
  if(language STREQUAL "es")
    set(game ${GAMES}/nubo-utf8)
  endif()
  file(REMOVE_RECURSE ${folder}/transcripts)
  file(MAKE_DIRECTORY ${folder}/transcripts)
  file(GLOB endings RELATIVE ${corpus} ${corpus}/*)
  foreach(ending IN LISTS endings)
    execute_process(COMMAND ${game} INPUT_FILE ${corpus}/${ending}
                    COMMAND ${tool} transcript ${corpus}/${ending}
                    OUTPUT_FILE ${folder}/transcripts/${ending}.txt COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # The whole map, and one for each chapter, named by its first scene.
  execute_process(COMMAND ${tool} chapters OUTPUT_VARIABLE chapters COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" chapters "${chapters}")
  foreach(map IN ITEMS "" ${chapters})
    set(name story-map)
    if(map)
      set(name story-map-${map})
    endif()
    execute_process(COMMAND ${tool} dot ${map} OUTPUT_FILE ${folder}/${name}.dot
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${GRAPHVIZ_DOT} -Tsvg ${folder}/${name}.dot -o ${folder}/${name}.svg
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endforeach()
