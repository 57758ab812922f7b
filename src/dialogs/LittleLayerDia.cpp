// CLittleLayerDia: its one box of kind 11 and its button, which closes the dialog with the
// text row's result (1035) so that the runner runs the layer tool of kind 11.
#include "dialogs/LittleLayerDia.h"

#include "dialogs/LayerNames.h"

CLittleLayerDia::CLittleLayerDia(CWnd* parent, int helpTopic)
    : LayerChoiceDialog(kTemplateId, parent, helpTopic, {{kTextBox, kLayerKindText}}, {kLayerKindText},
                        {{kLayerButton, 1035}}) {}
