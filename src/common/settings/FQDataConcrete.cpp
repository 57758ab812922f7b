// FQDataConcrete: defaults and the stream form: its own fields, then every part's complete
// block in declaration order.
#include "interfaces/settings/FQDataConcrete.h"

#include "common/settings/RecordBlock.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using rebar::settings::BlockReader;
using rebar::settings::BlockWriter;

FQDataConcrete::FQDataConcrete() {
  static_assert(rebar::settings::DeclaredInOrder(
      {FQ_OFFSET(FQDataConcrete, concreteClass_), FQ_OFFSET(FQDataConcrete, field2),
       FQ_OFFSET(FQDataConcrete, field3), FQ_OFFSET(FQDataConcrete, field4),
       FQ_OFFSET(FQDataConcrete, field5), FQ_OFFSET(FQDataConcrete, bar), FQ_OFFSET(FQDataConcrete, net),
       FQ_OFFSET(FQDataConcrete, barDraw), FQ_OFFSET(FQDataConcrete, netDraw),
       FQ_OFFSET(FQDataConcrete, itemingBar), FQ_OFFSET(FQDataConcrete, itemingNet),
       FQ_OFFSET(FQDataConcrete, formworkDraw), FQ_OFFSET(FQDataConcrete, concreteDim)}));
  setConcreteClass(L"B30");
}

// The members are destroyed after this body in reverse declaration order: concreteDim
// first, bar last.
FQDataConcrete::~FQDataConcrete() { releaseString(concreteClass_); }

template <class Block>
void FQDataConcrete::fileFields(Block& block) {
  block.string(concreteClass_);
  block.value(field2);
  block.value(field3);
  block.value(field4);
  block.value(field5);
  block.part(bar);
  block.part(net);
  block.part(barDraw);
  block.part(netDraw);
  block.part(itemingBar);
  block.part(itemingNet);
  block.part(formworkDraw);
  block.part(concreteDim);
}

bool FQDataConcrete::write(FQFiler& filer) {
  BlockWriter block(filer, kVersion);
  fileFields(block);
  return true;
}

bool FQDataConcrete::read(FQFiler& filer) {
  BlockReader block(filer, *this);
  fileFields(block);
  return true;
}
