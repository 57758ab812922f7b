// Calls back into the application MoShDescription.arx, bound by name per call: the library
// loaded by its bare name (already in the process, so the load only adds a reference), the
// export bound, called and the library freed.
#pragma once

// The automatic description's callbacks "AddEntities", "RemoveEntities" and "ShowEntities",
// called without arguments, their answers ignored. The application missing: message 5068
// without owner; the export missing: message 5024 without owner.
void CallAddEntities();
void CallRemoveEntities();
void CallShowEntities();

// The colour index the layer standard gives a layer of a kind, through the application's
// "GetLayerColor" (name, kind); 0, without a message, when the application or the export is
// missing.
int CallGetLayerColor(const wchar_t* layerName, int layerKind);
