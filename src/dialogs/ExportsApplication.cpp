// The dialog library's application object, made when the library is loaded and destroyed
// when it is unloaded.
#include "dialogs/DescriptionApp.h"

namespace {
CDescription_DLLApp theApp;
}  // namespace
