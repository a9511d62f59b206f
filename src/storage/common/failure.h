#pragma once

// Inside the storage libraries a failure is an exception. Each exported function catches it and
// turns it into its failure value and the last error.

#include <new>
#include <span>
#include <type_traits>

#include "platform/base/last_error.h"

namespace kest::storage {

struct Failure {
    uint32_t error;
};

[[noreturn]] inline void Fail(uint32_t error) { throw Failure{error}; }

inline void Require(bool condition, uint32_t error = kErrorInvalidParameter) {
    if (!condition) Fail(error);
}

/// What a required argument points to.
template <class T>
T& Deref(T* argument) {
    Require(argument != nullptr);
    return *argument;
}

/// Runs `work`. When that fails, sets the last error and returns `failed` (false or 0 by default).
template <class Work, class Result = std::invoke_result_t<Work>>
Result Guarded(Work work, std::type_identity_t<Result> failed = {}) {
    try {
        return work();
    } catch (const Failure& failure) {
        SetLastError(failure.error);
    } catch (const std::bad_alloc&) {
        SetLastError(kErrorNotEnoughMemory);
    }
    return failed;
}

/// Guarded, for work without a result.
template <class Work>
bool Succeeds(Work work) {
    return Guarded([&] { return work(), true; });
}

/// An array argument, which may be null only when it is empty.
template <class T>
std::span<T> Array(T* items, size_t count) {
    Require(items || count == 0);
    return {items, count};
}

/// Fills an optional output argument.
inline void Report(uint32_t* target, uint32_t value) {
    if (target) *target = value;
}

/// The one `T` of a library, made on first use. It is never destroyed, because static objects of
/// the library's clients close their handles while the process exits.
template <class T>
T& ProcessWide() {
    static T* const instance = new T;
    return *instance;
}

}  // namespace kest::storage
