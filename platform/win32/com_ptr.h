// COM objects held by std::shared_ptr: the last holder Releases the object.
#pragma once

#include <memory>

namespace huevane::platform::win32 {

// Takes over the one reference a creating call handed out. A null pointer
// gives an empty holder.
template <class Interface>
std::shared_ptr<Interface> AdoptCom(Interface* object) {
  if (object == nullptr) return {};
  return std::shared_ptr<Interface>(object, [](Interface* held) { held->Release(); });
}

}  // namespace huevane::platform::win32
