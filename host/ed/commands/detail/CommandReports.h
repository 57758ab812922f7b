// The reports of a command line command to the editor's reactors (ed/AcEditorReactor.h).
#pragma once

namespace cadhost::ed::commands::detail {

enum class CommandReport { kWillStart, kEnded, kCancelled, kFailed };
void reportCommand(CommandReport report, const wchar_t* name);

}  // namespace cadhost::ed::commands::detail
