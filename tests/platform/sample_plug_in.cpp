/*
 * Exports an unmangled function through which a test sets the last error.
 */
#include "platform/base/last_error.h"

extern "C" bool SampleFailWith(uint32_t error) { return kest::FailWith(error); }
