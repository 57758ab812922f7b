// FQDataConcrete: the whole concrete settings: the concrete class and the eight records it
// is made of, each filed as its own complete block. The settings module keeps the current
// one; users change a copy (CopyData) and hand it back.
#pragma once
#include <cstdint>

#include "interfaces/settings/FQData.h"
#include "interfaces/settings/FQDataBar.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "interfaces/settings/FQDataConcreteDim.h"
#include "interfaces/settings/FQDataFormworkDraw.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "interfaces/settings/FQDataItemingNet.h"
#include "interfaces/settings/FQDataNet.h"
#include "interfaces/settings/FQDataNetDraw.h"

class FQDataConcrete : public FQData {
 public:
  static constexpr std::int32_t kVersion = 1;

  FQDataConcrete();
  // Releases the concrete class name; the parts are then destroyed from concreteDim back to bar.
  ~FQDataConcrete() override;

  // Stream: marker, version, concreteClass, fields 2 to 5, then each part's complete block in
  // declaration order, through the part's own write and read.
  bool write(FQFiler& filer) override;
  bool read(FQFiler& filer) override;
  const wchar_t* className() const override { return L"FQDataConcrete"; }

  const wchar_t* concreteClass() const { return concreteClass_; }
  void setConcreteClass(const wchar_t* name) { replaceString(concreteClass_, name); }

 private:
  wchar_t* concreteClass_ = nullptr;  // concrete class name; declared first: filed first

 public:
  std::int32_t field2 = 0;
  double field3 = 1.5;
  bool field4 = true;
  double field5 = 1.0;
  FQDataBar bar;
  FQDataNet net;
  FQDataBarDraw barDraw;
  FQDataNetDraw netDraw;
  FQDataItemingBar itemingBar;
  FQDataItemingNet itemingNet;
  FQDataFormworkDraw formworkDraw;
  FQDataConcreteDim concreteDim;

 private:
  template <class Block>
  void fileFields(Block& block);
};
