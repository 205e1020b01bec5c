// The one failure type of the platform layer: every failing call throws it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace huevane::platform {

class Failure : public std::runtime_error {
 public:
  // operation: the call that failed ("SetDisplayMode"); status: its status
  // value; reason: a readable explanation ("cannot open ...: No such file").
  Failure(std::string operation, std::int32_t status, std::string reason);

  const std::string& operation() const noexcept { return operation_; }
  std::int32_t status() const noexcept { return status_; }
  const std::string& reason() const noexcept { return reason_; }

 private:
  std::string operation_;
  std::int32_t status_;
  std::string reason_;
};

}  // namespace huevane::platform
