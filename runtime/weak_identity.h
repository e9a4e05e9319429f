#pragma once

#include <memory>

namespace rt {

// Whether two weak pointers refer to the same object, even after it is gone (a new object at
// the same address is another object).
template <class T, class U>
bool sameObject(const std::weak_ptr<T>& a, const std::weak_ptr<U>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace rt
