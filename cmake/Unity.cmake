# The libraries' files are compiled in batches (unity builds): files of a library share most of their
# headers, which a batch then reads and instantiates once instead of once a file. A small batch keeps
# every core busy and an edit cheap. ANGLECREST_UNITY=OFF compiles file by file again, which shows a
# missing include that a batch hides. C and C++ files are batched apart.
option(ANGLECREST_UNITY "Compile the libraries' files in batches" ON)
set(ANGLECREST_UNITY_BATCH_SIZE 8 CACHE STRING "Files of a library compiled as one")

function(anglecrest_unity)
  if(ANGLECREST_UNITY)
    set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ANGLECREST_UNITY_BATCH_SIZE})
    # A file's anonymous namespace then sits in an included file, which the compiler would warn about.
    foreach(_t ${ARGN})
      target_compile_options(${_t} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endforeach()
  endif()
endfunction()
