// CLittleLayerDia: the one-layer dialog (template 1094) of the text of an item-less
// description, with its "Hladina..." button.
#pragma once
#include "dialogs/LayerChoiceDialog.h"

class CLittleLayerDia : public LayerChoiceDialog {
 public:
  static constexpr UINT kTemplateId = 1094;
  // The controls of template 1094 (besides OK, Cancel and help 1053).
  enum Control : int {
    kTextBox = 1093,     // "Text:" (kind 11)
    kLayerButton = 1092, // "Hladina...": closes the dialog as the text row's button 1035 does
  };
  CLittleLayerDia(CWnd* parent, int helpTopic);

  const std::wstring& text() const { return chosenName(kTextBox); }
};
