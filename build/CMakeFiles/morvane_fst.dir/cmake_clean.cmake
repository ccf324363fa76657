file(REMOVE_RECURSE
  "CMakeFiles/morvane_fst.dir/core/alphabet.cpp.o"
  "CMakeFiles/morvane_fst.dir/core/alphabet.cpp.o.d"
  "CMakeFiles/morvane_fst.dir/core/label_set.cpp.o"
  "CMakeFiles/morvane_fst.dir/core/label_set.cpp.o.d"
  "CMakeFiles/morvane_fst.dir/core/mem_pool.cpp.o"
  "CMakeFiles/morvane_fst.dir/core/mem_pool.cpp.o.d"
  "CMakeFiles/morvane_fst.dir/core/messages.cpp.o"
  "CMakeFiles/morvane_fst.dir/core/messages.cpp.o.d"
  "CMakeFiles/morvane_fst.dir/core/node_index.cpp.o"
  "CMakeFiles/morvane_fst.dir/core/node_index.cpp.o.d"
  "CMakeFiles/morvane_fst.dir/core/transducer.cpp.o"
  "CMakeFiles/morvane_fst.dir/core/transducer.cpp.o.d"
  "libmorvane_fst.a"
  "libmorvane_fst.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morvane_fst.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
