
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/core/alphabet.cpp" "CMakeFiles/morvane_fst.dir/core/alphabet.cpp.o" "gcc" "CMakeFiles/morvane_fst.dir/core/alphabet.cpp.o.d"
  "/work/main/core/label_set.cpp" "CMakeFiles/morvane_fst.dir/core/label_set.cpp.o" "gcc" "CMakeFiles/morvane_fst.dir/core/label_set.cpp.o.d"
  "/work/main/core/mem_pool.cpp" "CMakeFiles/morvane_fst.dir/core/mem_pool.cpp.o" "gcc" "CMakeFiles/morvane_fst.dir/core/mem_pool.cpp.o.d"
  "/work/main/core/messages.cpp" "CMakeFiles/morvane_fst.dir/core/messages.cpp.o" "gcc" "CMakeFiles/morvane_fst.dir/core/messages.cpp.o.d"
  "/work/main/core/node_index.cpp" "CMakeFiles/morvane_fst.dir/core/node_index.cpp.o" "gcc" "CMakeFiles/morvane_fst.dir/core/node_index.cpp.o.d"
  "/work/main/core/transducer.cpp" "CMakeFiles/morvane_fst.dir/core/transducer.cpp.o" "gcc" "CMakeFiles/morvane_fst.dir/core/transducer.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
