# What the tests need in a cross build, where the development platform's packages do not fit
# the target: GoogleTest compiled for the target from Debian's googletest sources, and the
# platform-independent Boost headers (Boost.Math is used as the oracle of the stats tests)
# offered on their own, so that no other header of the development platform is seen.

set(STATMODS_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
if(NOT EXISTS ${STATMODS_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${STATMODS_GOOGLETEST_SOURCE} "
                      "(Debian package googletest)")
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# GoogleTest's own locking uses the Windows primitives there.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${STATMODS_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

set(STATMODS_BOOST_HEADERS /usr/include/boost CACHE PATH "Boost headers for the cross build")
if(EXISTS ${STATMODS_BOOST_HEADERS}/version.hpp)
  set(boost_only ${CMAKE_BINARY_DIR}/boost-headers)
  file(MAKE_DIRECTORY ${boost_only})
  if(NOT EXISTS ${boost_only}/boost)
    file(CREATE_LINK ${STATMODS_BOOST_HEADERS} ${boost_only}/boost SYMBOLIC)
  endif()
  set(Boost_NO_BOOST_CMAKE ON)
  set(Boost_INCLUDE_DIR ${boost_only} CACHE PATH "" FORCE)
  # Boost's configuration declines thread_local on mingw-w64, and Boost.Math then prints a note
  # about pre-C++11 compilers in every file that includes it.
  add_compile_definitions(BOOST_MATH_DISABLE_DEPRECATED_03_WARNING)
endif()
