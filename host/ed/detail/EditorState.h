// The editor's process-wide state behind the platform functions and the host controls:
// one instance, single thread, returned to the start state by resetScriptsAndRecords.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/AcDbResbuf.h"
#include "ed/EdHost.h"

namespace cadhost::ed::detail {

struct ResbufChainDeleter {
  void operator()(resbuf* chain) const { acutRelRb(chain); }
};
using ResbufChain = std::unique_ptr<resbuf, ResbufChainDeleter>;

struct EditorState {
  std::wstring commandNames;
  int commandActive = 0;
  AcDbObjectIdArray commandSelection;
  AcDbObjectIdArray pickFirst;

  Adesk::Int16 cmdecho = 1;
  Adesk::Int16 cvport = 2;
  Adesk::Int16 osmode = 4133;
  Adesk::Int16 orthomode = 0;
  Adesk::Int16 pickbox = 3;
  Adesk::Int16 errorNumber = 0;  // ERRNO

  ViewState view;
  AcGePoint2d screenSize{1600.0, 900.0};
  int viewportWriteBacks = 0;

  std::map<std::wstring, ResbufChain> lispSymbols;  // by upper-case name

  std::wstring printed;
  std::vector<std::wstring> alerts;
  std::function<void(const std::wstring&)> printListener;
  std::function<void(const std::wstring&)> alertListener;
};

EditorState& editorState();

// Moves commandStateSerial on: a command started or ended, or the current selection changed.
void commandStateChanged();

// CMDACTIVE as it follows from CMDNAMES.
int commandActiveFor(const std::wstring& names);

}  // namespace cadhost::ed::detail
