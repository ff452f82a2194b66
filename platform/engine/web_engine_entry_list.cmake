# Lists the engine's functions that platform's code calls, for the stubs that stand for them in the
# program (platform/engine/web_engine.h): every name the objects leave undefined that one of the engine's
# libraries exports, with that library.
#
#   cmake -DNM=nm -DOBJDUMP=objdump -DOBJECTS="a.o|b.o" -DLIBRARIES="libx.so|liby.so"
#         -DOUTPUT=web_engine_entry_list.h -P web_engine_entry_list.cmake
#
# The list is written as two X-macros, VELTRISK_WEB_ENGINE_LIBRARIES(X) with X(index, soname) and
# VELTRISK_WEB_ENGINE_ENTRIES(X) with X(index, library index, name), and their counts. A name a
# library exports as data stops the build: a stub can stand only for a function. The file is
# rewritten only when the list changes, so a change elsewhere in platform compiles nothing more.
cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" objects "${OBJECTS}")
string(REPLACE "|" ";" libraries "${LIBRARIES}")

# nm's portable format: "name type [value size]", one symbol a line; other lines name the files.
function(read_symbols out)
  execute_process(COMMAND ${NM} -P ${ARGN} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} ${ARGN} failed")
  endif()
  string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_]*(@@?[A-Za-z0-9_.]+)? [A-Za-z]" lines "${listing}")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

read_symbols(undefined -u ${objects})
set(called "")
foreach(line ${undefined})
  string(REGEX REPLACE "^\n?([A-Za-z0-9_]+).*" "\\1" name "${line}")
  list(APPEND called ${name})
endforeach()
list(REMOVE_DUPLICATES called)
list(SORT called)

set(library_macro "")
set(library_index 0)
foreach(library ${libraries})
  execute_process(COMMAND ${OBJDUMP} -p ${library} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
  if(failed OR NOT headers MATCHES "\n +SONAME +([^\n]+)")
    message(FATAL_ERROR "${library} names no soname to load it by")
  endif()
  string(APPEND library_macro " \\\n  X(${library_index}, \"${CMAKE_MATCH_1}\")")
  read_symbols(exported -D --defined-only ${library})
  foreach(line ${exported})
    string(REGEX REPLACE "^\n?([A-Za-z0-9_]+)[^ ]* ([A-Za-z])$" "\\1;\\2" symbol "${line}")
    list(GET symbol 0 name)
    list(GET symbol 1 type)
    if(NOT DEFINED owner_${name})
      set(owner_${name} ${library_index})
      set(type_${name} ${type})
    endif()
  endforeach()
  math(EXPR library_index "${library_index} + 1")
endforeach()

set(entry_macro "")
set(entry_count 0)
foreach(name ${called})
  if(NOT DEFINED owner_${name})
    continue()
  endif()
  if(NOT type_${name} MATCHES "^[TtWwi]$")
    message(FATAL_ERROR "platform uses the engine's ${name}, which is data (type ${type_${name}}), not a function: "
                        "only functions can be loaded on first use; reach it through one")
  endif()
  string(APPEND entry_macro " \\\n  X(${entry_count}, ${owner_${name}}, ${name})")
  math(EXPR entry_count "${entry_count} + 1")
endforeach()
if(entry_count EQUAL 0)
  message(FATAL_ERROR "platform calls none of the engine's functions: it needs no stubs")
endif()

set(text "// Made by platform/web_engine_entry_list.cmake from platform's objects: not to be edited.
#pragma once
#define VELTRISK_WEB_ENGINE_LIBRARY_COUNT ${library_index}
#define VELTRISK_WEB_ENGINE_LIBRARIES(X)${library_macro}
#define VELTRISK_WEB_ENGINE_ENTRY_COUNT ${entry_count}
#define VELTRISK_WEB_ENGINE_ENTRIES(X)${entry_macro}
")
file(WRITE ${OUTPUT}.new "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
file(REMOVE ${OUTPUT}.new)
