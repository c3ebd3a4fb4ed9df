# Writes the story's views into docs/ from the tables, as the story_docs
# target runs it:
#   cmake --build --preset default --target story_docs
# STORY_TOOL is the built story tool, DOCS the folder to write. The pictures
# are rendered by Graphviz, so their bytes depend on the version installed.
execute_process(COMMAND ${STORY_TOOL} walkthrough OUTPUT_FILE ${DOCS}/walkthrough.md
                COMMAND_ERROR_IS_FATAL ANY)
find_program(GRAPHVIZ_DOT dot)
if(NOT GRAPHVIZ_DOT)
  message(FATAL_ERROR "docs/story-map*.svg not drawn: Graphviz is missing (apt-get install graphviz)")
endif()
# The whole map, and one for each chapter, named by its first scene.
execute_process(COMMAND ${STORY_TOOL} chapters OUTPUT_VARIABLE chapters COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" chapters "${chapters}")
foreach(map IN ITEMS "" ${chapters})
  set(name story-map)
  if(map)
    set(name story-map-${map})
  endif()
  execute_process(COMMAND ${STORY_TOOL} dot ${map} OUTPUT_FILE ${DOCS}/${name}.dot
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${GRAPHVIZ_DOT} -Tsvg ${DOCS}/${name}.dot -o ${DOCS}/${name}.svg
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
