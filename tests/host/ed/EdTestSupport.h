// A fixture with a fresh drawing as the working database and the editor at its start state,
// returned there after each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/AcDbDatabase.h"
#include "ed/AcEd.h"
#include "ed/EdHost.h"

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  void TearDown() override {
    db_.reset();
    cadhost::ed::resetScriptsAndRecords();
  }

  std::unique_ptr<AcDbDatabase> db_;
};

// A short variable's value through acedGetVar (-1 when it cannot be read as a short).
inline int readShort(const ACHAR* name) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSHORT) return -1;
  return rb.resval.rint;
}

inline int writeShort(const ACHAR* name, int value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  return acedSetVar(name, &rb);
}

// CMDNAMES through acedGetVar, freeing the text the host gave out.
inline std::wstring readCommandNames() {
  resbuf rb{};
  if (acedGetVar(L"CMDNAMES", &rb) != RTNORM || rb.restype != RTSTR) return L"<unreadable>";
  std::wstring names = rb.resval.rstring;
  acutDelString(rb.resval.rstring);
  return names;
}
