# Each layer is one library (static, or shared with ANGLECREST_SHARED_LIBS) made of every source
# below its src/ folder, so new files need no edit of a CMakeLists; its files are compiled in batches
# (cmake/Unity.cmake).
function(anglecrest_layer name)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.c)
  if(NOT _sources)
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_empty} "// This layer has no sources yet.\n")
    set(_sources ${_empty})
  endif()
  add_library(${name} ${ANGLECREST_LIBRARY_TYPE} ${_sources})
  target_include_directories(${name} PUBLIC
    ${CMAKE_CURRENT_SOURCE_DIR}/include ${CMAKE_CURRENT_SOURCE_DIR}/src)
  anglecrest_unity(${name})
endfunction()
