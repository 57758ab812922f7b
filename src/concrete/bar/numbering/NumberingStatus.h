// Statuses of the position-number lists and the lookups by position number, beside 0 and
// the platform's own statuses.
#pragma once

namespace numbering_status {
constexpr int kOk = 0;
constexpr int kNoDefinition = 15;    // no bar definition was given
constexpr int kNotFound = 22;        // empty key, or nothing filed under it
constexpr int kNoEntry = 32;         // the named-object dictionary has no such entry
constexpr int kNoNamedObjects = 44;  // the named-object dictionary could not be opened
constexpr int kNoDatabase = 124;     // no database to look in
constexpr int kNoMatch = 137;        // the number, or a gap, is not in the list
constexpr int kEmptyList = 151;      // the list holds no number
}  // namespace numbering_status
