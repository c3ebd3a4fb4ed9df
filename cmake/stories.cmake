# The stories' tables, for every build: one library per story and charset,
# each a chapter file at a time, every language with the same chapters.
set(nubo_chapters opening walls descent mattress_fall attendant airplane)
foreach(language IN ITEMS es en)
  set(nubo_story_sources_${language} src/story/${language}/story.cpp)
  foreach(chapter IN LISTS nubo_chapters)
    list(APPEND nubo_story_sources_${language} src/story/${language}/${chapter}.cpp)
  endforeach()
endforeach()

# What a banner's variant line says of the build, in the story's language:
# what kind of program it is, what it runs on, how it is linked. Its words
# need no letter outside ASCII, so that it reads alike in every charset.
math(EXPR nubo_bits "${CMAKE_SIZEOF_VOID_P} * 8")
if(EMSCRIPTEN)
  set(nubo_build_en "WebAssembly ${nubo_bits}-bit module, Emscripten ${EMSCRIPTEN_VERSION}, in a web browser")
  set(nubo_build_es "programa WebAssembly de ${nubo_bits} bits para navegador web, Emscripten ${EMSCRIPTEN_VERSION}")
else()
  set(nubo_format ${CMAKE_EXECUTABLE_FORMAT})
  set(nubo_pie)
  if(CMAKE_POSITION_INDEPENDENT_CODE)
    set(nubo_pie " PIE")
  endif()
  set(nubo_system "${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR}")
  if(NUBO_STATIC)
    set(nubo_linking_en "statically linked")
    set(nubo_linking_es "sin bibliotecas compartidas")
  else()
    set(nubo_linking_en "dynamically linked")
    set(nubo_linking_es "con bibliotecas compartidas")
  endif()
  set(nubo_build_en "${nubo_format} ${nubo_bits}-bit${nubo_pie} executable, ${nubo_system}, ${nubo_linking_en}")
  set(nubo_build_es "ejecutable ${nubo_format}${nubo_pie} de ${nubo_bits} bits para ${nubo_system}, ${nubo_linking_es}")
endif()

# One story's tables as `library`, their text compiled to `charset`, which its
# banner names, on the one engine. The sources are the story's own unless
# others are given (the fuzz build's Latin-1 copies).
function(nubo_story library language charset)
  set(sources ${ARGN})
  if(NOT sources)
    list(TRANSFORM nubo_story_sources_${language} PREPEND ${PROJECT_SOURCE_DIR}/
         OUTPUT_VARIABLE sources)
  endif()
  add_library(${library} STATIC ${sources})
  target_link_libraries(${library} PUBLIC nubo_console)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${library} PRIVATE -fexec-charset=${charset})
  endif()
  target_compile_definitions(${library} PRIVATE
    NUBO_BUILD="${nubo_build_${language}}" NUBO_CHARSET="${charset}")
endfunction()
