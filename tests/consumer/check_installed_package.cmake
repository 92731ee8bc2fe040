# Installs the build into a fresh prefix and checks the package as its users meet it: the
# package names nothing of the source or the build tree, only the public headers are there and
# each compiles on its own against the prefix's include folder, the consumer project builds
# against the package and its programs run, and the installed tool (or, for Windows, the DLL)
# is in bin. Run by CTest (cmake -P) with:
#   BUILD_DIR, SOURCE_DIR, WORK_DIR  the build tree, the source tree, a folder to work in
#   CXX_COMPILER, CXX_FLAGS          the compiler and flags of the build (the sanitizers' among them)
#   CROSS                            ON for a cross build: the consumer is not built or run there
cmake_minimum_required(VERSION 3.25)

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "installed package: ${message}")
endfunction()

# Runs a command, failing with its output when it fails.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    string(JOIN " " command ${ARGN})
    fail("${command} failed (${result}):\n${out}${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

file(GLOB_RECURSE package_files ${prefix}/lib/cmake/*)
foreach(file IN LISTS package_files)
  file(READ ${file} text)
  foreach(tree IN ITEMS ${SOURCE_DIR} ${BUILD_DIR})
    string(FIND "${text}" "${tree}" at)
    if(NOT at EQUAL -1)
      fail("${file} refers to ${tree}")
    endif()
  endforeach()
endforeach()

# The headers are the public ones only: the stats routines, the host interface, each module's
# exports and record views, and the list of modules.
file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/*)
list(LENGTH headers count)
if(count EQUAL 0)
  fail("no headers under ${prefix}/include")
endif()
foreach(header IN LISTS headers)
  if(NOT header MATCHES "^statmods/((stats|common|platform|plugin|chart)/[a-z_]+\\.h|modules/[a-z_]+/(exports|record|record_layout)\\.h|statmods_modules\\.h)$")
    fail("${header} is installed but is not a public header")
  endif()
  foreach(inner IN ITEMS dialog answering_driver string_table resource_strings _win32)
    if(header MATCHES "${inner}")
      fail("${header} is installed but is not a public header")
    endif()
  endforeach()
endforeach()
if(NOT EXISTS ${prefix}/include/statmods/stats/normal.h)
  fail("statmods/stats/normal.h is not installed")
endif()

if(CROSS)
  if(NOT EXISTS ${prefix}/bin/statmods.dll)
    fail("bin/statmods.dll is not installed")
  endif()
  return()
endif()

# Each header on its own, as the first include of a file.
separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS}")
foreach(header IN LISTS headers)
  string(MAKE_C_IDENTIFIER ${header} name)
  file(WRITE ${WORK_DIR}/headers/${name}.cpp "#include <${header}>\n")
  run(${CXX_COMPILER} ${flags} -std=c++17 -fsyntax-only -Wall -Wextra -Werror
      -I ${prefix}/include ${WORK_DIR}/headers/${name}.cpp)
endforeach()

set(consumer ${WORK_DIR}/consumer)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/consumer -B ${consumer} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${consumer})
run(${consumer}/stats_consumer)
run(${consumer}/host_consumer)
run(${prefix}/bin/statmod eval NormalCdf -1)
file(REMOVE_RECURSE ${WORK_DIR})
