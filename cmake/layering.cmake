# Checks that each folder of the library includes only what ARCHITECTURE.md says it
# may use: its own headers and those of the folders it builds on (and of the folders
# those build on). Run as a test: cmake -DSOURCE=DIR -P layering.cmake
# A file that breaks the layering on purpose is named with the folders it adds.

cmake_minimum_required(VERSION 3.20)

set(builds_on_core "")
set(builds_on_storage core)
set(builds_on_operations core)
set(builds_on_generator operations storage)
set(builds_on_tools operations storage)
set(builds_on_python generator tools)
# Maps strings through transducers with the algebra; built into the operations library.
set(exception_core/string_generation.cpp operations)
set(exception_core/string_generation.h operations)

# The folders that `folder` may use, itself included.
function(usable folder out)
  set(result ${folder})
  foreach(below ${builds_on_${folder}})
    usable(${below} more)
    list(APPEND result ${more})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

set(faults "")
foreach(folder core storage operations generator tools python)
  usable(${folder} allowed)
  file(GLOB files RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
  foreach(file ${files})
    set(may ${allowed} ${exception_${file}})
    file(STRINGS ${SOURCE}/${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" used "${line}")
      if(NOT used IN_LIST may)
        string(REPLACE ";" ", " names "${may}")
        list(APPEND faults "${file}: ${line}: ${folder}/ may use only ${names}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  string(REPLACE ";" "\n" text "${faults}")
  message(FATAL_ERROR "includes across the layering (see ARCHITECTURE.md):\n${text}")
endif()
