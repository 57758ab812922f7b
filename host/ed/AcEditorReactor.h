// AcEditorReactor: what an application hears of the commands the editor runs: a command about
// to start, and its end, cancel or failure. Transient: added with acedEditor->addReactor, owned
// by the application. Commands run from the command line (typed, scripted or repeated) report;
// those an application runs inside its own command (acedCommand) do not. The end is reported
// while the command's scope and undo group still stand, so what a reactor changes then belongs
// to the command.
#pragma once
#include <vector>

#include "base/AdeskTypes.h"

class AcEditorReactor {
 public:
  virtual ~AcEditorReactor() = default;
  virtual void commandWillStart(const ACHAR* commandName) { static_cast<void>(commandName); }
  // The command answered normally.
  virtual void commandEnded(const ACHAR* commandName) { static_cast<void>(commandName); }
  // The user cancelled it.
  virtual void commandCancelled(const ACHAR* commandName) { static_cast<void>(commandName); }
  // It failed, or an exception ended it (the objects it left open closed first).
  virtual void commandFailed(const ACHAR* commandName) { static_cast<void>(commandName); }
};

class AcEditor {
 public:
  // Each reactor once, told in the order added; removing one not added does nothing.
  void addReactor(AcEditorReactor* reactor);
  void removeReactor(AcEditorReactor* reactor);
  // The reactors as they stand now (a report walks a copy and skips those removed meanwhile).
  const std::vector<AcEditorReactor*>& reactors() const { return reactors_; }

 private:
  std::vector<AcEditorReactor*> reactors_;
};

// The one editor of the process.
AcEditor* acedEditorInstance();
#define acedEditor (acedEditorInstance())
