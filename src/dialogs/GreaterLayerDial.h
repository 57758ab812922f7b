// CGreaterLayerDial: the five-layer dialog (template 133) of a description with a bar-row
// dimension: bubble, leader, position number, text after the number and the bar-row
// dimension, each with its "Hladina..." button.
#pragma once
#include "dialogs/LayerChoiceDialog.h"

class CGreaterLayerDial : public LayerChoiceDialog {
 public:
  static constexpr UINT kTemplateId = 133;
  // The controls of template 133 (besides OK, Cancel and help 1053).
  enum Control : int {
    kLeaderBox = 1087,         // "Vynášecí čára:" (kind 8), button 1088
    kBubbleBox = 1036,         // "Bublina popisu:" (kind 8), button 1033
    kNumberBox = 1042,         // "Číslo položky:" (kind 7), button 1026
    kRowDimensionBox = 1032,   // "Kótování řady prutů:" (kind 12), button 1028
    kTextBox = 1038,           // "Popis za číslem položky:" (kind 11), button 1035
  };
  CGreaterLayerDial(CWnd* parent, int helpTopic);

  const std::wstring& number() const { return chosenName(kNumberBox); }
  const std::wstring& leader() const { return chosenName(kLeaderBox); }
  const std::wstring& rowDimension() const { return chosenName(kRowDimensionBox); }
  const std::wstring& bubble() const { return chosenName(kBubbleBox); }
  const std::wstring& text() const { return chosenName(kTextBox); }
};
