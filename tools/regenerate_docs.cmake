# Writes the story's views into docs/ from the tables, as the story_docs
# target runs it:
#   cmake --build --preset default --target story_docs
# STORY_TOOL is the built story tool, DOCS the folder to write. The picture is
# rendered by Graphviz, so its bytes depend on the version installed.
execute_process(COMMAND ${STORY_TOOL} dot OUTPUT_FILE ${DOCS}/story-map.dot
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${STORY_TOOL} walkthrough OUTPUT_FILE ${DOCS}/walkthrough.md
                COMMAND_ERROR_IS_FATAL ANY)
find_program(GRAPHVIZ_DOT dot)
if(NOT GRAPHVIZ_DOT)
  message(FATAL_ERROR "docs/story-map.svg not drawn: Graphviz is missing (apt-get install graphviz)")
endif()
execute_process(COMMAND ${GRAPHVIZ_DOT} -Tsvg ${DOCS}/story-map.dot -o ${DOCS}/story-map.svg
                COMMAND_ERROR_IS_FATAL ANY)
