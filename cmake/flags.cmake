# The flags every build compiles with: warnings, hardening, sanitizers, and
# the charset of the text.

if(NUBO_SANITIZE)
  # The sanitizer runtimes need the dynamic loader.
  set(NUBO_STATIC OFF)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  if(NUBO_FUZZ)
    # Every object carries libFuzzer's coverage; fuzz/ links the fuzzer itself.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wformat=2
  -Werror=format-security)
if(EMSCRIPTEN)
  # WebAssembly keeps return addresses out of linear memory, where no overflow
  # reaches them, and its libc has no stack guard. Bulk memory makes memcpy
  # and memset one instruction each.
  add_compile_options(-mbulk-memory)
  add_link_options(-mbulk-memory)
else()
  add_compile_options(-fstack-protector-strong)
  add_link_options(-Wl,-z,relro,-z,now)
endif()
# Fortification works only in an optimised build: a build that names no type
# is the release one.
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()

# Sources are UTF-8; g++ converts every literal to ISO-8859-1, one byte a
# character as the first game and its tests speak it, unless a target asks for
# another charset (see nubo_story), and rejects a character the charset lacks.
# The engine and the programs' own text are ASCII, the same bytes in every
# charset, so one engine serves every game: a literal outside ASCII there does
# not compile. clang, in the fuzz and web builds, knows no charset but UTF-8:
# the fuzz build makes its Latin-1 story another way, and the web build makes
# UTF-8 games only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-finput-charset=UTF-8 -fexec-charset=ISO-8859-1)
  set(nubo_ascii_option -fexec-charset=US-ASCII)
endif()

# The engine: lines and answers, the forms, the runner, and the platform's
# streams, which each build gives (stream.cpp here; in a page, web/stream.cpp
# and web/parts.cpp, what the page is told of each part).
if(EMSCRIPTEN)
  set(nubo_streams web/stream.cpp web/parts.cpp)
else()
  set(nubo_streams src/console/stream.cpp)
endif()
add_library(nubo_console STATIC
  src/console/console.cpp
  src/console/runner.cpp
  ${nubo_streams})
target_include_directories(nubo_console PUBLIC src)
target_compile_options(nubo_console PRIVATE ${nubo_ascii_option})
