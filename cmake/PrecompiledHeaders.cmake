# Precompiled headers: the heaviest headers are parsed once per target (or once for a group of
# targets built with the same flags) instead of once per source file. The lists hold the
# standard library, GoogleTest and host headers that stay where they are; a header that moves
# or disappears is fixed here and nowhere else. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds
# without them (to find an include a source forgot).

# The standard headers most sources of every area include.
set(REBAR_PCH_STANDARD
  <algorithm> <cmath> <cstdint> <cstring> <functional> <map> <memory> <optional> <string>
  <string_view> <utility> <vector>)

# Host headers the system and the tests include most (the database, entities, runtime classes
# and geometry). The host's own areas get no precompiled headers: they would have to stay with
# the standard ones (each area includes what it uses of the others), and loading those costs a
# host source about as much as parsing them.
set(REBAR_PCH_HOST
  <rx/AcRxClass.h> <db/AcDbDatabase.h> <db/AcDbEntity.h> <db/AcDbSymbolTables.h>
  <ge/AcGeMatrix3d.h> <ge/AcGePoint3d.h> <ge/AcGeVector3d.h>)

# What the tests add.
set(REBAR_PCH_TEST <gtest/gtest.h> <filesystem> <fstream> <sstream>)

# Gives the target its own precompiled headers (HEADERS ...), or the ones another target built
# (REUSE_FROM owner). The owner must be compiled with exactly the same flags: CMake passes
# -Winvalid-pch and warnings are errors, so a header the compiler refuses stops the build
# instead of silently slowing it down.
function(rebar_precompile_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 pch "" "REUSE_FROM" "HEADERS")
  if(pch_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${pch_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${pch_HEADERS})
  endif()
endfunction()

