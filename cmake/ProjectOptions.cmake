# Compile options of our own code: strict warnings, no contraction of floating-point
# expressions (results are compared exactly), optional sanitizers.
add_library(rebar_options INTERFACE)
target_compile_options(rebar_options INTERFACE
  -Wall -Wextra -Werror -ffp-contract=off -fno-fast-math)

# GCC 12 at -O2/-O3 reports false overlaps in libstdc++'s own std::string copies
# (-Wrestrict, GCC bug 105329) and, at -O3, a copy "exceeding the maximum object size" inside
# libstdc++'s `const char* + std::string&&` (-Wstringop-overflow, GCC bug 105651, and the same
# copy as an out-of-bounds offset, -Warray-bounds; optimized builds only); none says anything
# about our code there. Other compilers, and GCC 12's unoptimized builds, keep these warnings as
# errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(rebar_options INTERFACE -Wno-restrict
                                                 $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow>
                                                 $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds>)
endif()

# Clang reports every extern "C" function that returns a class which is not a C-style POD
# (-Wreturn-type-c-linkage). The product line's modules export such functions by name
# (GetActualFormwork, MakeConcreteLayer return an AcDbObjectId) and only C++ binds them,
# through the same declarations; the id is trivially copyable and comes back in a register
# like a pointer (asserted beside each). GCC has no such report: under clang it stays a
# warning, not an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(rebar_options INTERFACE -Wno-error=return-type-c-linkage)
endif()

if(REBAR_SANITIZE OR REBAR_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing (clang's libFuzzer): all our code carries the fuzzer's coverage and comparison
# hooks; only the fuzz targets link the fuzzer's driver (fuzz/CMakeLists.txt).
if(REBAR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "REBAR_FUZZ needs clang (libFuzzer); use the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# A module loaded by bare file name from the application folder: no "lib" prefix,
# its own suffix (.arx, .dbx, .dll).
function(rebar_add_module target file_name)
  add_library(${target} MODULE ${ARGN})
  get_filename_component(stem ${file_name} NAME_WLE)
  get_filename_component(ext ${file_name} LAST_EXT)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${stem} SUFFIX ${ext}
    LIBRARY_OUTPUT_DIRECTORY ${REBAR_APP_DIR}
    CXX_VISIBILITY_PRESET hidden)
  target_link_libraries(${target} PRIVATE rebar_options)
endfunction()
