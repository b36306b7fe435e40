# The colour engine's constant tables, generated from the CIE CSV files in this folder.
# Defines the static library lumvia_cie_tables (the definitions behind core/cie_tables.h).
set(_cie_dir ${CMAKE_SOURCE_DIR}/res/cie)
set(_cie_gen_dir ${CMAKE_BINARY_DIR}/generated/core)
set(_cie_csv
  ${_cie_dir}/cie1931_2deg_cmf_1nm.csv
  ${_cie_dir}/cie1931_2deg_cmf_5nm.csv
  ${_cie_dir}/cie1964_10deg_cmf_5nm.csv
  ${_cie_dir}/cie_daylight_components_5nm.csv
  ${_cie_dir}/cie133_tcs_5nm.csv)

add_executable(cie_table_gen ${_cie_dir}/cie_table_gen.cpp)
set_target_properties(cie_table_gen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_custom_command(
  OUTPUT ${_cie_gen_dir}/cie_tables_data.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_cie_gen_dir}
  COMMAND cie_table_gen ${_cie_dir} ${_cie_gen_dir}/cie_tables_data.cpp
  DEPENDS cie_table_gen ${_cie_csv}
  COMMENT "Generating the CIE colour tables"
  VERBATIM)
add_library(lumvia_cie_tables STATIC ${_cie_gen_dir}/cie_tables_data.cpp)
target_include_directories(lumvia_cie_tables PUBLIC ${CMAKE_SOURCE_DIR})
