// The row's definition and its shape, with the row's warning box on failure.
#include "concrete/bar/row/RowShapeVertices.h"

#include "common/errors/AssertionBox.h"
#include "concrete/bar/row/MoRcBarRowReference.h"

namespace row_shape {

namespace {

// Where the row's warning box says it comes from, and its caption.
constexpr const wchar_t* kSourcePath = L"Concrete\\Bar\\Arx\\MoRcBarRowReference";
constexpr const wchar_t* kCaption = L"MoRcBarRowReference";

}  // namespace

Acad::ErrorStatus OpenShapeOrShowBox(const MoRcBarRowReference& row, OpenedObject<MoRcBarDefinition>& definition,
                                     MoRcBarVertexArray& vertices, int line) {
  Acad::ErrorStatus status = definition.open(row.definitionId(), AcDb::kForRead);
  if (status == Acad::eOk) status = row.getShapeVertices(definition.get(), vertices);
  if (status != Acad::eOk) {
    ShowAssertionBox(acadErrorStatusText(status), line, kSourcePath, kCaption, L"" __DATE__, L"" __TIME__);
  }
  return status;
}

}  // namespace row_shape
