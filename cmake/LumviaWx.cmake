# wxWidgets as one interface target. Only the targets that link lumvia::wx can
# reach a wx header: the wx include folders are not global, so a platform-free
# file that includes <wx/...> fails to build.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base aui propgrid html xml adv)
add_library(lumvia_wx INTERFACE)
add_library(lumvia::wx ALIAS lumvia_wx)
target_include_directories(lumvia_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(lumvia_wx INTERFACE ${wxWidgets_DEFINITIONS}
  $<$<CONFIG:Debug>:${wxWidgets_DEFINITIONS_DEBUG}>)
separate_arguments(_wx_cxx_flags UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
target_compile_options(lumvia_wx INTERFACE ${_wx_cxx_flags})
target_link_libraries(lumvia_wx INTERFACE ${wxWidgets_LIBRARIES})

find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
