// The DWG class header (ClassHeader.h) as the first entries of a record's field list
// (common/filing/RecordFields.h): the mark 23, read and not looked at, and the class version,
// both UInt32 and filed in DWG only. The version gates the entries after it; one newer than
// `newest` asks for a proxy (`newer`: whether the member keeps it); `written`: whether the
// writers file the member or `newest`; `failure`: whether a failed read of the version ends the
// walk or lets it go on.
#pragma once
#include <type_traits>

#include "common/base/ClassHeader.h"
#include "common/filing/RecordFields.h"

template <class Walk, class T>
void FileClassHeader(Walk& walk, T& version, std::remove_const_t<T> newest,
                     rebar::filing::NewerVersion newer = rebar::filing::NewerVersion::kKept,
                     rebar::filing::WrittenVersion written = rebar::filing::WrittenVersion::kHeld,
                     rebar::filing::VersionFailure failure = rebar::filing::VersionFailure::kStops) {
  using namespace rebar::filing;
  walk.dwgOnly([&] {
    walk.constant(kUInt32, kClassHeaderMark, 0);
    walk.version(kUInt32, version, 0, newest, VersionGroups::kEvery, newer, written, failure);
  });
}
