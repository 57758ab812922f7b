// CLesserLayerDial: its boxes, the order their kinds are read in (8, 7, 11) and buttons.
#include "dialogs/LesserLayerDial.h"

#include "dialogs/LayerNames.h"

CLesserLayerDial::CLesserLayerDial(CWnd* parent, int helpTopic)
    : LayerChoiceDialog(kTemplateId, parent, helpTopic,
                        {{kLeaderBox, kLayerKindBubble},
                         {kNumberBox, kLayerKindNumber},
                         {kBubbleBox, kLayerKindBubble},
                         {kTextBox, kLayerKindText}},
                        {kLayerKindBubble, kLayerKindNumber, kLayerKindText},
                        {{1033, 1033}, {1088, 1088}, {1026, 1026}, {1035, 1035}}) {}
