// The item-less description (MORCBDESC): text rows without bubble, number or leaders, expanded
// over all the cuts of one crossing pick, placed by dragging while the modeless item-less
// dialog previews the text and changes the dragged description in place (ChangeMasks,
// ChangeDescLayer). The mask chosen carries over to the next description of the command.
#pragma once

class AcDbEntity;
class MoShBarDescription;

void ItemlessDescription();

// The pick's filter: anything but a straight bar cut seen end-on (its bar's X axis along the
// view's Z); a bent bar seen end-on is accepted. A cut whose definition does not open, or a row
// cut without a position system, is refused.
bool BarDescFilter(AcDbEntity* entity, void* data);

namespace rebar::description {
// The label rows of the dragged description from the mask (before and after its first '\');
// nothing for a null argument.
void ChangeMasks(const wchar_t* mask, MoShBarDescription* description);
// The label-text layer of the dragged description, made or found by the layer standard;
// nothing for a null argument or when the layer cannot be made.
void ChangeDescLayer(const wchar_t* textLayer, MoShBarDescription* description);
}  // namespace rebar::description
