// The description tests' drawing: a fresh working drawing with the concrete applications and
// the description application loaded, drawing units equal to definition units and the
// settings stand-in at its defaults; helpers that fill a bar description with every field its
// record holds and that edit a written DWG record (an item replaced or dropped).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "db/AcDbDatabase.h"
#include "db/filer/DwgMemoryFiler.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"
#include "src/common/units/SettingsStandIn.h"
#include "support/ConcreteDrawing.h"

namespace description_test {

class DescriptionTest : public concrete_test::ConcreteDrawing {
 protected:
  static void SetUpTestSuite() {
    ConcreteDrawing::SetUpTestSuite();
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoShDescription")) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/false));
    }
  }
  void SetUp() override {
    ConcreteDrawing::SetUp();
    ASSERT_TRUE(settings_.loaded());
    settings_.reset();
    settings_.setUnits(1.0, 1.0, 1.0, 0);
    cadhost::ed::clearPrintedText();
  }
  void TearDown() override {
    settings_.reset();
    ConcreteDrawing::TearDown();
  }

  units_testing::SettingsStandIn settings_;
};

// A leader to `object` ending at `end`, with bar index `index`.
inline std::unique_ptr<MoShRefLine> Leader(AcDbObjectId object, const AcGePoint3d& end, Adesk::Int32 index = 0) {
  auto leader = std::make_unique<MoShRefLine>();
  static_cast<void>(leader->appendPoint(end));
  leader->setObjectId(object);
  leader->setIndex(index);
  return leader;
}

// The bytes of a written record with items replaced by other bytes (of any length; none
// drops the item), in a filer of the same kind, rewound.
inline std::unique_ptr<DwgMemoryFiler> EditedRecord(const DwgMemoryFiler& written,
                                                    const std::map<std::size_t, std::vector<std::uint8_t>>& edits) {
  std::vector<std::uint8_t> edited;
  std::size_t position = 0;
  const std::vector<std::uint8_t>& bytes = written.bytes();
  for (std::size_t i = 0; i < written.items().size(); ++i) {
    const DwgItem& item = written.items()[i];
    const std::size_t offset = static_cast<std::size_t>(item.offset);
    const std::size_t end = offset + static_cast<std::size_t>(item.size);
    edited.insert(edited.end(), bytes.begin() + position, bytes.begin() + offset);
    if (const auto edit = edits.find(i); edit != edits.end()) {
      edited.insert(edited.end(), edit->second.begin(), edit->second.end());
    } else {
      edited.insert(edited.end(), bytes.begin() + offset, bytes.begin() + end);
    }
    position = end;
  }
  edited.insert(edited.end(), bytes.begin() + position, bytes.end());
  auto filer = std::make_unique<DwgMemoryFiler>(written.filerType(), written.database());
  filer->assignBytes(edited.data(), edited.size());
  filer->rewind();
  return filer;
}

inline std::vector<std::uint8_t> Int32Bytes(std::int32_t value) {
  std::vector<std::uint8_t> bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

inline std::vector<std::uint8_t> VectorBytes(double x, double y, double z) {
  std::vector<std::uint8_t> bytes(24);
  const double values[] = {x, y, z};
  std::memcpy(bytes.data(), values, 24);
  return bytes;
}

}  // namespace description_test
