# The layers of the library as CMake targets.
#
# Every layer is an object library that sees only the folders it may use: its include directory
# is a view, a folder in the build tree holding symbolic links to exactly those source folders
# (and single headers), so that an include against the layering names a file that is not there
# and fails to build. The views mirror the paths of src/, so `#include "plugin/layout.h"` reads
# the same in every layer that may see it. Each view also links `statmods` to itself: the public
# headers include one another by their installed names (`"statmods/common/missing_value.h"`),
# which then name the same files, and no more of them, in every view.

set(STATMODS_VIEW_ROOT ${CMAKE_BINARY_DIR}/layer-views)
set(STATMODS_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
# The list of the shipped modules as C++ (statmods_modules.h), written once src/modules is read.
set(STATMODS_SHIPPED_LIST_DIR ${STATMODS_GENERATED_DIR}/shipped)
# The same for the tests, with the modules built for the tests only.
set(STATMODS_TEST_LIST_DIR ${STATMODS_GENERATED_DIR}/with-test-modules)

# What the host and the tool see of the library: its layers below the modules (the platform
# layer's blocks and drivers, the record and chart views, the dialogs' template numbers) and the
# public headers of each module (its exports and record view), never a module's insides.
set(STATMODS_HOST_SEES platform resources common stats plugin chart dialogs host)

# Links `link` to `target` unless it is there already.
function(statmods_link target link)
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${target} ${link} SYMBOLIC)
  endif()
endfunction()

# The headers of a module that a host sees: its own exports, its record view and layout.
set(STATMODS_MODULE_PUBLIC_HEADERS exports.h record.h record_layout.h)

# The library's public headers, by their paths under src/: what a host of the plug-in library
# includes (the host services it defines, the entries, the record, host object and chart
# layouts, the memory blocks its handles name) and the distribution library. They are installed
# under include/statmods and included as <statmods/stats/normal.h>; every other header is the
# library's own.
set(STATMODS_PUBLIC_HEADERS
  chart/chart_description.h chart/element_kinds.h chart/layout_block.h
  common/blocks.h common/missing_value.h common/names.h
  platform/calling_convention.h platform/memory_blocks.h platform/window.h
  plugin/analysis_record.h plugin/entries.h plugin/field_ref.h plugin/host_object_slots.h
  plugin/host_objects.h plugin/host_services.h plugin/layout.h plugin/output_types.h
  stats/beta_quantile.h stats/beta_tails.h stats/chi_square.h stats/distributions.h
  stats/f_distribution.h stats/f_upper_tail.h stats/families.h stats/family_catalog.h
  stats/gamma.h stats/gauss_legendre.h stats/incomplete_beta.h stats/markers.h
  stats/math_domain_error.h stats/noncentral_f.h stats/noncentral_t.h stats/normal.h
  stats/safe_math.h stats/student_t.h stats/studentized_range.h)
# Those of the distribution library alone (statmods::stats).
set(STATMODS_STATS_PUBLIC_HEADERS ${STATMODS_PUBLIC_HEADERS})
list(FILTER STATMODS_STATS_PUBLIC_HEADERS INCLUDE REGEX "^stats/")
list(APPEND STATMODS_STATS_PUBLIC_HEADERS common/missing_value.h)

# statmods_public_view(NAME HEADERS header... [MODULES module...] [LIST_DIR dir]): the folder a
# user of the library in the build tree includes from, as the installed package's include
# folder: statmods/<header> for each header, the public headers of each module under
# statmods/modules/<name>, and the list of modules of dir. Sets STATMODS_PUBLIC_VIEW_<NAME>.
function(statmods_public_view name)
  cmake_parse_arguments(ARG "" "LIST_DIR" "HEADERS;MODULES" ${ARGN})
  set(root ${STATMODS_VIEW_ROOT}/public-${name})
  foreach(header IN LISTS ARG_HEADERS)
    statmods_link(${PROJECT_SOURCE_DIR}/src/${header} ${root}/statmods/${header})
  endforeach()
  foreach(module IN LISTS ARG_MODULES)
    get_property(dir GLOBAL PROPERTY STATMODS_MODULE_DIR_${module})
    foreach(header IN LISTS STATMODS_MODULE_PUBLIC_HEADERS)
      if(EXISTS ${dir}/${header})
        statmods_link(${dir}/${header} ${root}/statmods/modules/${module}/${header})
      endif()
    endforeach()
  endforeach()
  if(ARG_LIST_DIR)
    statmods_link(${ARG_LIST_DIR}/statmods_modules.h ${root}/statmods/statmods_modules.h)
  endif()
  set(STATMODS_PUBLIC_VIEW_${name} ${root} PARENT_SCOPE)
endfunction()

# statmods_view(NAME DIRS folder... FILES header... MODULES module... PUBLIC_OF module...)
# Makes the view NAME: links to src/<folder> for each folder, to src/<header> for each single
# header, to each module's folder (wherever it lies) as modules/<name>, and to the public
# headers of each PUBLIC_OF module. Sets STATMODS_VIEW_<NAME> in the caller to the view's
# folder.
function(statmods_view name)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;MODULES;PUBLIC_OF" ${ARGN})
  set(root ${STATMODS_VIEW_ROOT}/${name})
  file(MAKE_DIRECTORY ${root})
  statmods_link(. ${root}/statmods)
  foreach(entry IN LISTS ARG_DIRS ARG_FILES)
    statmods_link(${PROJECT_SOURCE_DIR}/src/${entry} ${root}/${entry})
  endforeach()
  foreach(module IN LISTS ARG_MODULES)
    get_property(dir GLOBAL PROPERTY STATMODS_MODULE_DIR_${module})
    statmods_link(${dir} ${root}/modules/${module})
  endforeach()
  foreach(module IN LISTS ARG_PUBLIC_OF)
    get_property(dir GLOBAL PROPERTY STATMODS_MODULE_DIR_${module})
    foreach(header IN LISTS STATMODS_MODULE_PUBLIC_HEADERS)
      if(EXISTS ${dir}/${header})
        statmods_link(${dir}/${header} ${root}/modules/${module}/${header})
      endif()
    endforeach()
  endforeach()
  set(STATMODS_VIEW_${name} ${root} PARENT_SCOPE)
endfunction()

# What every compiled part of the library shares: warnings, hidden symbols (only the exported
# entries are visible), position-independent code.
function(statmods_library_settings target)
  target_link_libraries(${target} PRIVATE statmods_warnings)
  target_compile_definitions(${target} PRIVATE STATMODS_BUILDING_LIBRARY)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
                                              CXX_VISIBILITY_PRESET hidden
                                              VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# statmods_layer(NAME SEES folder... [FILES header...] [MODULES module...] SOURCES file...)
# An object library statmods_layer_<NAME> compiled against the view of what it sees.
function(statmods_layer name)
  cmake_parse_arguments(ARG "" "" "SEES;FILES;MODULES;SOURCES" ${ARGN})
  statmods_view(${name} DIRS ${ARG_SEES} FILES ${ARG_FILES} MODULES ${ARG_MODULES})
  add_library(statmods_layer_${name} OBJECT ${ARG_SOURCES})
  target_include_directories(statmods_layer_${name} PRIVATE ${STATMODS_VIEW_${name}})
  statmods_library_settings(statmods_layer_${name})
endfunction()

# What a module may see besides its own folder: every layer of the library below the modules.
set(STATMODS_MODULE_SEES platform resources common stats plugin chart dialogs)

# statmods_module(FOLDER PREFIX Prefix [EXPORTS Name@bytes...] [DIR folder] [TEST_ONLY])
# A module of the library: the folder (src/modules/FOLDER unless DIR says otherwise) holds its
# record view, descriptor, computation, reports, charts, dialogs and string table, compiled as
# the object library statmods_layer_module_FOLDER, and the tool's part (the files named
# cli_*.cpp), compiled as statmods_tool_FOLDER. PREFIX names its exported entry family; EXPORTS
# lists its entries beyond the family with the bytes of arguments each pops (for the DLL's export
# list).
# TEST_ONLY modules are built for the tests and never shipped.
function(statmods_module folder)
  cmake_parse_arguments(ARG "TEST_ONLY" "PREFIX;DIR" "EXPORTS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${PROJECT_SOURCE_DIR}/src/modules/${folder})
  endif()
  set_property(GLOBAL PROPERTY STATMODS_MODULE_DIR_${folder} ${ARG_DIR})
  set_property(GLOBAL PROPERTY STATMODS_MODULE_PREFIX_${folder} ${ARG_PREFIX})
  set_property(GLOBAL PROPERTY STATMODS_MODULE_EXPORTS_${folder} ${ARG_EXPORTS})
  if(ARG_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY STATMODS_TEST_MODULES ${folder})
  else()
    set_property(GLOBAL APPEND PROPERTY STATMODS_MODULES ${folder})
  endif()
  if(NOT EXISTS ${ARG_DIR}/descriptor.h)
    message(FATAL_ERROR "module ${folder}: ${ARG_DIR}/descriptor.h declares its descriptor")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  file(GLOB tool_sources CONFIGURE_DEPENDS ${ARG_DIR}/cli_*.cpp)
  if(tool_sources)
    list(REMOVE_ITEM sources ${tool_sources})
  endif()
  # The tables of its dialog templates (NAME_template.cpp) are data for the resource scripts
  # beside them, not code of the library (statmods_dialog_templates in tests/dialogs).
  file(GLOB template_sources CONFIGURE_DEPENDS ${ARG_DIR}/*_template.cpp)
  if(template_sources)
    list(REMOVE_ITEM sources ${template_sources})
    set_property(GLOBAL APPEND PROPERTY STATMODS_DIALOG_TEMPLATE_SOURCES ${template_sources})
  endif()
  statmods_layer(module_${folder} SEES ${STATMODS_MODULE_SEES} MODULES ${folder}
                 SOURCES ${sources})
  set_property(GLOBAL PROPERTY STATMODS_MODULE_TOOL_SOURCES_${folder} ${tool_sources})
endfunction()

# Writes a generated file, leaving it untouched (and what depends on it unbuilt) when its text
# is the same.
function(statmods_write_if_changed path text)
  string(MAKE_C_IDENTIFIER ${path} id)
  set(draft ${CMAKE_BINARY_DIR}/CMakeFiles/statmods-drafts/${id})
  file(WRITE ${draft} "${text}")
  configure_file(${draft} ${path} COPYONLY)
endfunction()

# Writes the list of modules for C++ in `dir`: statmods_modules.h, for hosts, with each module's
# own exports header and STATMODS_FOR_EACH_MODULE(X), which calls X(Prefix, folder) once per
# module, STATMODS_FOR_EACH_COMMAND(X), the same for the modules that have a command of the tool
# (a cli_command.cpp), STATMODS_FOR_EACH_SUBCOMMANDS(X), the same for the modules that bring
# subcommands of their own to the tool (a cli_subcommands.cpp, which defines
# statmod_cli::Prefix##Subcommands), and the declarations of every module's entry family;
# statmods_module_descriptors.h, for the library's own code, with each module's descriptor header;
# statmods_module_strings.cpp, the list of the modules' string tables (kModuleStringTables), one
# for each module with a string_table.cpp.
function(statmods_write_module_list dir)
  set(includes "")
  set(descriptors "")
  set(entries "")
  set(commands "")
  set(subcommands "")
  set(string_declarations "")
  set(string_tables "")
  foreach(folder IN LISTS ARGN)
    get_property(prefix GLOBAL PROPERTY STATMODS_MODULE_PREFIX_${folder})
    get_property(dirname GLOBAL PROPERTY STATMODS_MODULE_DIR_${folder})
    if(EXISTS ${dirname}/exports.h)
      string(APPEND includes "#include \"statmods/modules/${folder}/exports.h\"\n")
    endif()
    string(APPEND descriptors "#include \"modules/${folder}/descriptor.h\"\n")
    string(APPEND entries " \\\n  X(${prefix}, ${folder})")
    if(EXISTS ${dirname}/cli_command.cpp)
      string(APPEND commands " \\\n  X(${prefix}, ${folder})")
    endif()
    if(EXISTS ${dirname}/cli_subcommands.cpp)
      string(APPEND subcommands " \\\n  X(${prefix}, ${folder})")
    endif()
    if(EXISTS ${dirname}/string_table.cpp)
      string(APPEND string_declarations "STATMODS_MODULE_STRING_TABLE(${prefix});\n")
      string(APPEND string_tables "    &${prefix}StringTable,\n")
    endif()
  endforeach()
  if(string_declarations)
    string(APPEND string_declarations "\n")
  endif()
  statmods_write_if_changed(${dir}/statmods_module_strings.cpp
"// The string tables of the modules, generated from the list of modules: do not edit.
#include \"resources/string_table.h\"

${string_declarations}const ResourceStringTable* const kModuleStringTables[] = {
${string_tables}    nullptr,
};
")
  statmods_write_if_changed(${dir}/statmods_module_descriptors.h
"// The descriptors of the library's modules, generated from the list of modules: do not edit.
// Each module's descriptor is Prefix##Module().
#pragma once

#include \"statmods_modules.h\"
${descriptors}
// Forgets every module's own library-wide state (set-up texts, option stores).
inline void ResetEveryModuleState() {
#define STATMODS_RESET_MODULE(Prefix, folder) \\
  if (Prefix##Module().resetState != nullptr) Prefix##Module().resetState();
  STATMODS_FOR_EACH_MODULE(STATMODS_RESET_MODULE)
#undef STATMODS_RESET_MODULE
}
")
  statmods_write_if_changed(${dir}/statmods_modules.h
"// The modules of the library, generated from the list of modules: do not edit.
#pragma once

#include \"statmods/plugin/entries.h\"
${includes}
#define STATMODS_FOR_EACH_MODULE(X)${entries}
#define STATMODS_FOR_EACH_COMMAND(X)${commands}
#define STATMODS_FOR_EACH_SUBCOMMANDS(X)${subcommands}

#define STATMODS_DECLARE_MODULE_FAMILY(Prefix, folder) STATMODS_DECLARE_ENTRY_FAMILY(Prefix)
STATMODS_FOR_EACH_MODULE(STATMODS_DECLARE_MODULE_FAMILY)
#undef STATMODS_DECLARE_MODULE_FAMILY
")
endfunction()

# Writes a DLL's export list: each module's entry family and further entries, then `tail`.
set(STATMODS_FAMILY_EXPORTS Configure@24 Attach@24 SetUp@28 ComputeInstance@12 Render@20
                            Options@28 RecordBlocks@12 Explain@16)
function(statmods_write_def path tail)
  set(text "; The exports of statmods.dll, generated from the list of modules: do not edit.\n")
  string(APPEND text "; Each name carries @N, the bytes of arguments its entry pops on return (standard\n")
  string(APPEND text "; calling convention); the linker's --kill-at exports it without the suffix.\n")
  string(APPEND text "LIBRARY statmods.dll\nEXPORTS\n")
  foreach(folder IN LISTS ARGN)
    get_property(prefix GLOBAL PROPERTY STATMODS_MODULE_PREFIX_${folder})
    get_property(extra GLOBAL PROPERTY STATMODS_MODULE_EXPORTS_${folder})
    foreach(entry IN LISTS STATMODS_FAMILY_EXPORTS extra)
      string(APPEND text "  ${prefix}${entry}\n")
    endforeach()
  endforeach()
  string(APPEND text "${tail}")
  statmods_write_if_changed(${path} "${text}")
endfunction()
