file(REMOVE_RECURSE
  "CMakeFiles/morvane_test_support.dir/support/empty.cpp.o"
  "CMakeFiles/morvane_test_support.dir/support/empty.cpp.o.d"
  "libmorvane_test_support.a"
  "libmorvane_test_support.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morvane_test_support.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
