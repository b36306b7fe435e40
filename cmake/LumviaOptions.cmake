# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra)

if(LUMVIA_ASAN AND LUMVIA_TSAN)
  message(FATAL_ERROR "LUMVIA_ASAN and LUMVIA_TSAN cannot be combined")
endif()
if(LUMVIA_ASAN)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(LUMVIA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Platform-free libraries: collect the sources of one folder (no subfolders).
# A folder's files are globbed so that adding a file needs no edit of a shared list.
function(lumvia_folder_sources out dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# lumvia_add_folder_library(<name> [DEPS <targets...>])
# A static library of every *.cpp in the current folder, with the source root as include root
# (so files include "core/spectrum_store.h"). DEPS are linked PUBLIC.
function(lumvia_add_folder_library name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  lumvia_folder_sources(_srcs ${CMAKE_CURRENT_SOURCE_DIR})
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    if("lumvia::wx" IN_LIST L_DEPS)
      lumvia_precompile(${name} WX_LIBRARY)
    endif()
  else()
    # A folder without sources yet: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()
