// Removing all extended data through the platform's own rule: a 1001 group with nothing
// after it removes that application's data.
#include "concrete/formwork/RemoveAllXData.h"

#include <memory>

#include "base/AcDbResbuf.h"

namespace {
struct ChainDeleter {
  void operator()(resbuf* chain) const { acutRelRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;
constexpr short kApplicationGroup = 1001;
}  // namespace

void RemoveAllXData(AcDbEntity* entity) {
  if (entity == nullptr) return;
  const Chain data(entity->xData());
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const resbuf* item = data.get(); item != nullptr; item = item->rbnext) {
    if (item->restype != kApplicationGroup || item->resval.rstring == nullptr) continue;
    resbuf* name = acutBuildList(kApplicationGroup, item->resval.rstring, 0);
    if (name == nullptr) continue;
    (tail == nullptr ? head : tail->rbnext) = name;
    tail = name;
  }
  const Chain removal(head);
  if (removal != nullptr) entity->setXData(removal.get());
}
