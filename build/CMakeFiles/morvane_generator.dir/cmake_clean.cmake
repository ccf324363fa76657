file(REMOVE_RECURSE
  "CMakeFiles/morvane_generator.dir/generator/command_line.cpp.o"
  "CMakeFiles/morvane_generator.dir/generator/command_line.cpp.o.d"
  "libmorvane_generator.a"
  "libmorvane_generator.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morvane_generator.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
