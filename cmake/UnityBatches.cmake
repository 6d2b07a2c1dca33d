# Unity batches: the sources of a target are compiled a batch at a time (one compiler run per batch), so the
# shared headers are parsed and their inline functions and templates compiled once per batch instead of once
# per file. That makes a from-scratch build a few times shorter. -DCMAKE_UNITY_BUILD=OFF builds file by file.
#
# A batch holds files of one folder only (at most eight, in name order), so adding a file changes the batches
# of its own folder and no other. Names local to a file (an anonymous namespace, `static`) must therefore not
# repeat among the files of a folder; a file that needs such a name is listed in
# keep_out_of_unity_batches() and compiled on its own.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
set(UNITY_FILES_PER_BATCH 8 CACHE STRING "Most source files compiled together in one unity batch")
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a batch every source is an included file, and GCC's warning about a class that uses an anonymous
  # namespace in a header (a test fixture's test classes, for example) would fire for each of them.
  add_compile_options(-Wno-subobject-linkage)
endif()

# keep_out_of_unity_batches(<file relative to this folder>...)
macro(keep_out_of_unity_batches)
  foreach(_file ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_file})
      message(WARNING "keep_out_of_unity_batches: no ${_file} in ${CMAKE_CURRENT_SOURCE_DIR}; drop it from the list")
    endif()
  endforeach()
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endmacro()

# batch_by_folder(<target>): call in the folder that defines the target, after keep_out_of_unity_batches().
function(batch_by_folder target)
  get_target_property(sources ${target} SOURCES)
  set(folders)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE)
    if(NOT path MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(skip ${path} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    get_filename_component(folder ${path} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" id)
    if(NOT DEFINED count_${id})
      set(count_${id} 0)
    endif()
    math(EXPR batch "${count_${id}} / ${UNITY_FILES_PER_BATCH}")
    math(EXPR count_${id} "${count_${id}} + 1")
    set_source_files_properties(${path} PROPERTIES UNITY_GROUP "${id}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()
