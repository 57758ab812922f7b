// The dialog library's application object: one instance, made when the library is loaded and
// destroyed when it is unloaded (ExportsApplication.cpp). Its message map is empty and it
// overrides nothing.
#pragma once
#include "ui/CWinApp.h"

class CDescription_DLLApp : public CWinApp {
 public:
  CDescription_DLLApp();
};
