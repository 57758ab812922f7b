// CLesserLayerDial: the four-layer dialog (template 132) of a description without a bar-row
// dimension: bubble, leader, position number and text after the number, each with its
// "Hladina..." button.
#pragma once
#include "dialogs/LayerChoiceDialog.h"

class CLesserLayerDial : public LayerChoiceDialog {
 public:
  static constexpr UINT kTemplateId = 132;
  // The controls of template 132 (besides OK, Cancel and help 1053).
  enum Control : int {
    kLeaderBox = 1087,  // "Vynášecí čára:" (kind 8), button 1088
    kNumberBox = 1042,  // "Číslo položky:" (kind 7), button 1026
    kBubbleBox = 1036,  // "Bublina popisu:" (kind 8), button 1033
    kTextBox = 1038,    // "Popis za číslem položky:" (kind 11), button 1035
  };
  CLesserLayerDial(CWnd* parent, int helpTopic);

  const std::wstring& number() const { return chosenName(kNumberBox); }
  const std::wstring& bubble() const { return chosenName(kBubbleBox); }
  const std::wstring& text() const { return chosenName(kTextBox); }
  const std::wstring& leader() const { return chosenName(kLeaderBox); }
};
