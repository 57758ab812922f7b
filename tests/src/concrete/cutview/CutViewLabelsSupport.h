// Shared pieces of the section mark and scale label tests: a fixture with the concrete drawing
// and a linetype "DASHED", DWG and DXF round trips of one entity through memory filers, and a
// DWG record of another class version made from a written one.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "db/AcDbLinetypeTable.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "support/ConcreteDrawing.h"

namespace cut_view_labels {

class CutViewLabels : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    AcDbLinetypeTable* linetypes = nullptr;
    ASSERT_EQ(db_->getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
    auto* dashed = new AcDbLinetypeTableRecord();
    dashed->setName(L"DASHED");
    ASSERT_EQ(linetypes->add(dashedId_, dashed), Acad::eOk);
    dashed->close();
    ASSERT_EQ(linetypes->getAt(L"CONTINUOUS", continuousId_), Acad::eOk);
    linetypes->close();
  }

  AcDbObjectId dashedId_;
  AcDbObjectId continuousId_;
};

// The entity's DWG record written by a filer of the type, ready to be read.
template <class Entity>
std::vector<std::uint8_t> DwgRecord(const Entity& entity, AcDb::FilerType type, AcDbDatabase* database) {
  DwgMemoryFiler filer(type, database);
  EXPECT_EQ(entity.dwgOutFields(&filer), Acad::eOk);
  return filer.bytes();
}

template <class Entity>
Acad::ErrorStatus ReadDwg(Entity& entity, const std::vector<std::uint8_t>& bytes, AcDb::FilerType type,
                          AcDbDatabase* database) {
  DwgMemoryFiler filer(type, database);
  filer.assignBytes(bytes.data(), bytes.size());
  return entity.dwgInFields(&filer);
}

// The record as a class header of `version` would hold it: the version word (the UInt32 after
// `baseItems` items of the base's part and the mark 23) replaced, and with `dropLast` the last
// item left out.
template <class Entity>
std::vector<std::uint8_t> DwgRecordOfVersion(const Entity& entity, std::size_t baseItems, Adesk::UInt32 version,
                                             bool dropLast, AcDbDatabase* database) {
  DwgMemoryFiler filer(AcDb::kFileFiler, database);
  EXPECT_EQ(entity.dwgOutFields(&filer), Acad::eOk);
  std::vector<std::uint8_t> bytes = filer.bytes();
  const DwgItem& word = filer.items().at(baseItems + 1);
  EXPECT_EQ(word.kind, DwgItemKind::UInt32);
  std::memcpy(bytes.data() + word.offset, &version, sizeof version);
  if (dropLast) bytes.resize(static_cast<std::size_t>(filer.items().back().offset));
  return bytes;
}

// The number of items the base's part writes.
template <class Base, class Entity>
std::size_t BaseItems(const Entity& entity, AcDbDatabase* database) {
  DwgMemoryFiler filer(AcDb::kFileFiler, database);
  EXPECT_EQ(entity.Base::dwgOutFields(&filer), Acad::eOk);
  return filer.items().size();
}

template <class Entity>
std::vector<DxfPair> DxfRecord(const Entity& entity, AcDbDatabase* database) {
  DxfMemoryFiler filer(AcDb::kFileFiler, database);
  EXPECT_EQ(entity.dxfOutFields(&filer), Acad::eOk);
  return filer.pairs();
}

template <class Entity>
Acad::ErrorStatus ReadDxf(Entity& entity, const std::vector<DxfPair>& pairs, AcDbDatabase* database,
                          std::size_t* position = nullptr) {
  DxfMemoryFiler filer(AcDb::kFileFiler, database);
  for (const DxfPair& pair : pairs) filer.appendPair(pair);
  const Acad::ErrorStatus status = entity.dxfInFields(&filer);
  if (position != nullptr) *position = filer.position();
  return status;
}

}  // namespace cut_view_labels
