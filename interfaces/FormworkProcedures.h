// The procedures that answer the product line's current formwork and element, as the system
// binds them by name: GetActualFormwork of the settings module (MoFqBase18.dbx) and
// GetActualElementName of the formwork module (MoRcFormwork.arx); and the formwork module's
// layer tools: LayerButtonUniversal, that the dialog library runs, and MakeLayerUniversal, that
// the descriptions' edit makes its layers with; and its background colours,
// GetAcadBackColorsRGB_Arx, that the dialog library uses. Shared by the system's accessors
// (ActualFormwork, ActualElementName), the dialog library and the modules that answer them.
#pragma once
#include "base/AcDbObjectId.h"

namespace formwork_procedures {
// The id of the current formwork; the null id when there is none.
using GetActualFormwork = AcDbObjectId();
// The name of the current element, a string the module keeps until the element changes.
using GetActualElementName = const wchar_t*();

constexpr const wchar_t* kFormworkFileName = L"MoRcFormwork.arx";
constexpr const char* kLayerButtonUniversalName = "LayerButtonUniversal";
// The product line's layer tool for one layer kind; true when the user confirmed it.
using LayerButtonUniversalProc = bool (*)(int layerKind);

constexpr const char* kGetAcadBackColorsName = "GetAcadBackColorsRGB_Arx";
// The host's background colours as the platform's RGB values (red in the low byte): the
// drawing's (model space) into `first`, the layouts' into `second`, each when given; 1 when
// answered.
using GetAcadBackColorsProc = int (*)(int* first, int* second);

constexpr const char* kMakeLayerUniversalName = "MakeLayerUniversal";
// The layer of the layer kind under the name (a layer name or a keyword of the layer standard),
// made when missing; the null id when it cannot be had. The third argument is 0.
using MakeLayerUniversalProc = AcDbObjectId (*)(int layerKind, const wchar_t* name, int reserved);
}  // namespace formwork_procedures
