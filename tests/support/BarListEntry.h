// A bar definition's list entry as LIST prints it: its own two lines (item, type and name; the
// diameter and length in metres), then one line of the same figures in millimetres. The tests
// that build the two lines check the whole entry with this; the millimetre figures themselves
// are checked in tests/src/concrete/bar/definition/properties/.
#pragma once
#include <string>

#include <gtest/gtest.h>

inline ::testing::AssertionResult ListsEntryThenMillimetres(const std::wstring& printed, const std::wstring& entry) {
  if (printed.compare(0, entry.size(), entry) != 0) {
    return ::testing::AssertionFailure() << "the entry's own lines differ";
  }
  const std::wstring rest = printed.substr(entry.size());
  const std::wstring lead = std::wstring(14, L' ') + L" In millimetres : diameter ";
  if (rest.compare(0, lead.size(), lead) != 0 || rest.find(L"     length ") == std::wstring::npos ||
      rest.find(L'\n') != rest.size() - 1) {
    return ::testing::AssertionFailure() << "no single millimetre line after the entry";
  }
  return ::testing::AssertionSuccess();
}
