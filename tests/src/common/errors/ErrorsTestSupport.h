// Shared fixture of the error-reporting tests: the host's records and scripts start clean,
// the held string library is released after each test, and library texts are read directly.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors/ResourceStrings.h"
#include "support/LoadedModule.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace errors_test {

// String `id` of a resource library, read past the functions under test; empty when missing.
inline std::wstring libraryString(const wchar_t* library, int id) {
  testing_support::LoadedModule module(library);
  wchar_t buffer[1000];
  const int length = module ? LoadStringW(module.handle(), static_cast<UINT>(id), buffer, 1000) : 0;
  return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The message boxes shown so far.
inline const auto& boxes() { return cadhost::win::recordedMessageBoxes(); }

inline std::vector<std::wstring> boxTexts() {
  std::vector<std::wstring> texts;
  for (const auto& box : cadhost::win::recordedMessageBoxes()) texts.push_back(box.text);
  return texts;
}

class ErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override { cadhost::win::resetScriptsAndRecords(); }
  void TearDown() override {
    // A library held by LoadResourceString would outlive the test: release it, with the
    // injections of the test undone first.
    cadhost::win::resetScriptsAndRecords();
    LoadResourceString(1001, kResourceFreeAfter);
    cadhost::win::resetScriptsAndRecords();
  }
};

}  // namespace errors_test
