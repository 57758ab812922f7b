// Test hook: makes one class's create() answer null, as when the platform cannot make an
// object of it, so that the copy and clone failures of the callers can be reached. The
// refusal lasts as long as the guard; guards nest, each refusing its own class.
#pragma once

class AcRxClass;

namespace cadhost::rx {

class ScopedCreateRefusal {
 public:
  explicit ScopedCreateRefusal(const AcRxClass* refused);
  ~ScopedCreateRefusal();
  ScopedCreateRefusal(const ScopedCreateRefusal&) = delete;
  ScopedCreateRefusal& operator=(const ScopedCreateRefusal&) = delete;

 private:
  const AcRxClass* refused_;
};

// Whether create() of the class is refused now.
bool isCreateRefused(const AcRxClass* cls);

}  // namespace cadhost::rx
