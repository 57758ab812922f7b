// The editor's reactors and the command reports that reach them.
#include <algorithm>

#include "ed/AcEditorReactor.h"
#include "ed/commands/detail/CommandReports.h"

// Keeps the reactors by pointer, without owning them, and hands each command report to them in the
// order they were added. A reactor may add or remove others while it is being told, so a report
// walks a copy of the list; one added meanwhile hears from the next report on.
void AcEditor::addReactor(AcEditorReactor* reactor) {
  if (reactor == nullptr || std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end()) return;
  reactors_.push_back(reactor);
}

void AcEditor::removeReactor(AcEditorReactor* reactor) {
  // An unknown or null reactor matches nothing, so an empty range is erased; the others keep their
  // order.
  reactors_.erase(std::remove(reactors_.begin(), reactors_.end(), reactor), reactors_.end());
}

AcEditor* acedEditorInstance() {
  static AcEditor editor;
  return &editor;
}

namespace cadhost::ed::commands::detail {

void reportCommand(CommandReport report, const wchar_t* name) {
  const std::vector<AcEditorReactor*> reactors = acedEditor->reactors();
  for (AcEditorReactor* reactor : reactors) {
    // The live list is asked again before each call, by address only, so a reactor removed and
    // then deleted during this report is not dereferenced.
    const std::vector<AcEditorReactor*>& now = acedEditor->reactors();
    if (std::find(now.begin(), now.end(), reactor) == now.end()) continue;  // removed by an earlier one
    switch (report) {
      case CommandReport::kWillStart:
        reactor->commandWillStart(name);
        break;
      case CommandReport::kEnded:
        reactor->commandEnded(name);
        break;
      case CommandReport::kCancelled:
        reactor->commandCancelled(name);
        break;
      case CommandReport::kFailed:
        reactor->commandFailed(name);
        break;
    }
  }
}

}  // namespace cadhost::ed::commands::detail
