// CGreaterLayerDial: its boxes, the order their kinds are read in (7, 8, 11, 12) and buttons.
#include "dialogs/GreaterLayerDial.h"

#include "dialogs/LayerNames.h"

// Sets up the base dialog purely through tables: boxes with their layer kinds, the order of the
// kinds, and the button ids. Leader and bubble share kLayerKindBubble, so the five boxes need only
// four kinds in the order list.
CGreaterLayerDial::CGreaterLayerDial(CWnd* parent, int helpTopic)
    : LayerChoiceDialog(kTemplateId, parent, helpTopic,
                        {{kLeaderBox, kLayerKindBubble},
                         {kBubbleBox, kLayerKindBubble},
                         {kNumberBox, kLayerKindNumber},
                         {kRowDimensionBox, kLayerKindRowDimension},
                         {kTextBox, kLayerKindText}},
                        {kLayerKindNumber, kLayerKindBubble, kLayerKindText, kLayerKindRowDimension},
                        {{1033, 1033}, {1088, 1088}, {1026, 1026}, {1035, 1035}, {1028, 1028}}) {}
