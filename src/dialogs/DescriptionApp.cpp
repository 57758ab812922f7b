// The dialog library's application object.
#include "dialogs/DescriptionApp.h"

CDescription_DLLApp::CDescription_DLLApp() = default;
