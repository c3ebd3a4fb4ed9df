# The stories' tables, for every build: one library per story and charset.
#
# Spanish is the source: its tables are the chapter files of src/story/es/.
# Every other language is a catalogue of translations of the Spanish text,
# po/LANGUAGE.po, for each tag po/LINGUAS lists, and the build writes its
# tables from the Spanish graph and that catalogue (tools/story_catalog.cpp).
set(nubo_chapters opening walls descent mattress_fall attendant airplane)
set(nubo_story_sources_es src/story/es/story.cpp)
foreach(chapter IN LISTS nubo_chapters)
  list(APPEND nubo_story_sources_es src/story/es/${chapter}.cpp)
endforeach()

# The list of languages: gettext's LINGUAS, tags between blanks, # to the end
# of a line a comment.
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS nubo_linguas)
set(nubo_translations)
foreach(line IN LISTS nubo_linguas)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX MATCHALL "[^ \t]+" tags "${line}")
  list(APPEND nubo_translations ${tags})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/LINGUAS)

# The translations' tables are declared in one header, each in the namespace
# its tag names.
set(nubo_stories_declared)
set(nubo_stories_listed)
foreach(language IN LISTS nubo_translations)
  set(catalog ${PROJECT_SOURCE_DIR}/po/${language}.po)
  if(NOT EXISTS ${catalog})
    message(FATAL_ERROR "po/LINGUAS lists ${language}, but there is no po/${language}.po")
  endif()
  string(MAKE_C_IDENTIFIER ${language} space)
  string(APPEND nubo_stories_declared "namespace ${space} {\nextern const Story nubolandia;\n}\n")
  string(APPEND nubo_stories_listed " &${space}::nubolandia,")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/story/languages.h CONTENT "\
// Written by the build from po/LINGUAS: the stories translated from the
// Spanish one.
#pragma once

#include \"console/story.h\"

${nubo_stories_declared}
// Every translated story, in the order po/LINGUAS gives them, each followed
// by a comma.
#define NUBO_TRANSLATED_STORIES${nubo_stories_listed}
")
target_include_directories(nubo_console PUBLIC ${CMAKE_BINARY_DIR}/generated)

# What the banner's variant line says of the build: what kind of program it
# is, what it runs on and how it is linked, in the toolchain's own words,
# which read alike in every language and charset, and short enough that the
# line fits an 80-column terminal.
if(EMSCRIPTEN)
  set(nubo_build "WebAssembly, Emscripten ${EMSCRIPTEN_VERSION}")
else()
  set(nubo_build "${CMAKE_EXECUTABLE_FORMAT} ${CMAKE_SYSTEM_PROCESSOR} ${CMAKE_SYSTEM_NAME}")
  if(NUBO_STATIC)
    string(APPEND nubo_build " static-pie")
  else()
    string(APPEND nubo_build " PIE")
  endif()
endif()

# The catalogue tool: it knows the Spanish story, in UTF-8 as the catalogues
# are, and writes the template and each translation's tables.
function(nubo_catalog_tool)
  # gettext's library, which reads the catalogues.
  find_path(NUBO_GETTEXTPO_INCLUDE gettext-po.h)
  find_library(NUBO_GETTEXTPO gettextpo)
  if(NOT NUBO_GETTEXTPO_INCLUDE OR NOT NUBO_GETTEXTPO)
    message(FATAL_ERROR "The build reads the translations with gettext's library: install "
                        "Debian's libgettextpo-dev (apt-get install libgettextpo-dev)")
  endif()
  if(NOT TARGET nubo_story_es_utf8)
    nubo_story(nubo_story_es_utf8 es UTF-8)
  endif()
  # How the views and the catalogues both quote a story: its text in UTF-8, a
  # buffer by its name, a scene by its first words. Then the catalogues: the
  # template's entries, reading one, and the tables.
  add_library(story_quotes STATIC ${PROJECT_SOURCE_DIR}/tools/story_quotes.cpp)
  target_include_directories(story_quotes PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(story_quotes PUBLIC nubo_console)
  add_library(story_catalogs STATIC
    ${PROJECT_SOURCE_DIR}/tools/catalog.cpp ${PROJECT_SOURCE_DIR}/tools/translation.cpp
    ${PROJECT_SOURCE_DIR}/src/story/es/notes.cpp ${PROJECT_SOURCE_DIR}/src/story/es/page_words.cpp)
  target_include_directories(story_catalogs PRIVATE ${NUBO_GETTEXTPO_INCLUDE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(story_catalogs PRIVATE -fexec-charset=UTF-8)  # the page's words
  endif()
  target_link_libraries(story_catalogs PUBLIC story_quotes ${NUBO_GETTEXTPO})
  add_executable(story_catalog ${PROJECT_SOURCE_DIR}/tools/story_catalog.cpp)
  target_link_libraries(story_catalog PRIVATE story_catalogs nubo_story_es_utf8)
  target_compile_definitions(story_catalog PRIVATE NUBO_BUILD="${nubo_build}" NUBO_CHARSET="UTF-8"
                             NUBO_VERSION="${PROJECT_VERSION}")
endfunction()

# Under the sanitizers the tool, and every test that reads a catalogue, is
# told what of gettext's library's own memory LeakSanitizer is to let be.
set(nubo_catalog_environment)
if(NUBO_SANITIZE)
  set(nubo_catalog_environment LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/gettextpo.supp)
endif()

# A build for another machine (the web page's) or with other flags (the
# fuzzers') cannot run its own programs, or should not: it builds the
# catalogue tool apart, for this machine, in a build of its own.
if(EMSCRIPTEN OR NUBO_FUZZ)
  include(ExternalProject)
  set(nubo_catalog_build ${CMAKE_BINARY_DIR}/catalog-tool)
  ExternalProject_Add(story_catalog_apart
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${nubo_catalog_build}
    CMAKE_GENERATOR ${CMAKE_GENERATOR}
    CMAKE_ARGS -DNUBO_CATALOG_TOOL_ONLY=ON -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${nubo_catalog_build} --target story_catalog
    BUILD_BYPRODUCTS ${nubo_catalog_build}/story_catalog
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  set(nubo_catalog_program ${nubo_catalog_build}/story_catalog)
  set(nubo_catalog_target story_catalog_apart)
else()
  set(nubo_catalog_program $<TARGET_FILE:story_catalog>)
  set(nubo_catalog_target story_catalog)
endif()

# One story's tables as `library`, on the one engine. Spanish's are its own
# sources, unless others are given (the fuzz build's Latin-1 copies), their
# text compiled to `charset`, which its banner names. A translation's tables
# are written from its catalogue, which is UTF-8; they name their charset
# themselves, US-ASCII where the text keeps to it.
function(nubo_story library language)
  set(sources ${ARGN})
  list(POP_FRONT sources charset)
  if(language STREQUAL "es" AND NOT sources)
    list(TRANSFORM nubo_story_sources_es PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  elseif(NOT language STREQUAL "es")
    set(catalog ${PROJECT_SOURCE_DIR}/po/${language}.po)
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/story/${language}.cpp)
    add_custom_command(
      OUTPUT ${sources}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/story
      COMMAND ${CMAKE_COMMAND} -E env ${nubo_catalog_environment}
              ${nubo_catalog_program} translate ${catalog} ${sources}
      DEPENDS ${catalog} ${nubo_catalog_target}
      COMMENT "Writing the tables of the story in ${language} from po/${language}.po"
      VERBATIM)
  endif()
  add_library(${library} STATIC ${sources})
  target_link_libraries(${library} PUBLIC nubo_console)
  target_compile_definitions(${library} PRIVATE NUBO_BUILD="${nubo_build}")
  if(language STREQUAL "es")
    target_compile_definitions(${library} PRIVATE NUBO_CHARSET="${charset}")
  else()
    set(charset UTF-8)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${library} PRIVATE -fexec-charset=${charset})
  endif()
endfunction()
