# Installs the library's public headers under INCLUDEDIR/morvane/: the headers a
# program that uses the library includes, and every header of the tree that those
# include (found by following their #include lines, so that the set stays whole as
# headers change). The installed copies name each other "morvane/FOLDER/NAME.h", so
# that a consumer has one include directory, INCLUDEDIR, and sees one prefix,
# morvane/. Run by `cmake --install` with SOURCE, STAGE and INCLUDEDIR set.

cmake_policy(PUSH)
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST), which an install script does not get by itself

# Headers that only the library's own sources, its programs and its tests include.
set(internal core/messages.h core/plain_format.h core/utf8.h storage/att_fields.h storage/binary_io.h
  storage/foreign_files.h storage/output_file.h storage/pending_files.h operations/pair_table.h
  operations/refinable_partition.h operations/sort_few.h)

file(GLOB pending RELATIVE ${SOURCE} ${SOURCE}/core/*.h ${SOURCE}/storage/*.h ${SOURCE}/operations/*.h)
list(REMOVE_ITEM pending ${internal})
list(APPEND pending generator/generator.h)
set(public "")
while(pending)
  list(POP_FRONT pending header)
  if(header IN_LIST public)
    continue()
  endif()
  list(APPEND public ${header})
  file(STRINGS ${SOURCE}/${header} includes REGEX "^#include \"(core|storage|operations|generator)/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    list(APPEND pending ${included})
  endforeach()
endwhile()

foreach(header ${public})
  file(READ ${SOURCE}/${header} text)
  string(REGEX REPLACE "#include \"(core|storage|operations|generator)/" "#include \"morvane/\\1/" text "${text}")
  file(WRITE ${STAGE}/morvane/${header} "${text}")
  get_filename_component(folder ${header} DIRECTORY)
  file(INSTALL ${STAGE}/morvane/${header} DESTINATION ${CMAKE_INSTALL_PREFIX}/${INCLUDEDIR}/morvane/${folder})
endforeach()
cmake_policy(POP)
