/*
 * Builds the exception's what() text as "operation: reason" before both strings are moved into the
 * members.
 */
#include "platform/failure.h"

#include <utility>

namespace huevane::platform {

Failure::Failure(std::string operation, std::int32_t status, std::string reason)
    : std::runtime_error(operation + ": " + reason),
      operation_(std::move(operation)),
      status_(status),
      reason_(std::move(reason)) {}

}  // namespace huevane::platform
