// The classes whose create() a test has refused, and create() itself.
#include "rx/CreateRefusal.h"

#include <algorithm>
#include <vector>

#include "rx/AcRxClass.h"

namespace cadhost::rx {
namespace {
// Keeps a list of refused classes that the guards push to and erase from, and that
// AcRxClass::create() checks before calling the constructor.
std::vector<const AcRxClass*>& refusedClasses() {
  static std::vector<const AcRxClass*> classes;
  return classes;
}
}  // namespace

ScopedCreateRefusal::ScopedCreateRefusal(const AcRxClass* refused) : refused_(refused) {
  refusedClasses().push_back(refused);
}

ScopedCreateRefusal::~ScopedCreateRefusal() {
  auto& classes = refusedClasses();
  const auto found = std::find(classes.rbegin(), classes.rend(), refused_);
  // A reverse iterator's base() lies one past its element, hence the std::next. With {A, B, A} and
  // A refused, index 2 is erased and the outer refusal of A remains.
  if (found != classes.rend()) classes.erase(std::next(found).base());
}

bool isCreateRefused(const AcRxClass* cls) {
  const auto& classes = refusedClasses();
  return !classes.empty() && std::find(classes.begin(), classes.end(), cls) != classes.end();
}

}  // namespace cadhost::rx

AcRxObject* AcRxClass::create() const {
  if (constructor_ == nullptr || cadhost::rx::isCreateRefused(this)) return nullptr;
  return constructor_();
}
