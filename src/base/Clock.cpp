/*
 * Wraps the system's current time in seconds as an injectable Clock.
 */
#include "base/Clock.h"

#include <ctime>

Clock SystemClock() {
    return [] { return static_cast<int32_t>(std::time(nullptr)); };
}
