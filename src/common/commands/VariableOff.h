// An editor variable of the integer kind (CMDECHO, ORTHOMODE) set to 0 for the guard's life and
// set back to the value it had when the guard could read it, on every path out of a command.
#pragma once
#include "ed/AcEdSystemVariables.h"

class VariableOff {
 public:
  explicit VariableOff(const ACHAR* name) : name_(name) {
    read_ = acedGetVar(name_, &saved_) == RTNORM;
    resbuf off{};
    off.restype = RTSHORT;
    off.resval.rint = 0;
    acedSetVar(name_, &off);
  }
  ~VariableOff() {
    if (read_) acedSetVar(name_, &saved_);
  }
  VariableOff(const VariableOff&) = delete;
  VariableOff& operator=(const VariableOff&) = delete;

 private:
  const ACHAR* name_;
  resbuf saved_{};
  bool read_ = false;
};
