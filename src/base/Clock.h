#pragma once

#include <cstdint>
#include <functional>

// Seconds since 1970-01-01 UTC as the 32-bit value the tables store. Injectable so that
// tests can pin angelegt_am / geaendert_am.
using Clock = std::function<int32_t()>;
Clock SystemClock();
