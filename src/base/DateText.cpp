/*
 * Turns stored timestamps into local day-month-year text, with zero replaced by one fixed instant,
 * and calendar dates into ISO DateTime text.
 */
#include "base/DateText.h"

#include "base/Printf.h"

#include <ctime>

std::string FormatTimestampDate(int32_t timestamp) {
    std::time_t value = timestamp == 0 ? 946684800 : timestamp;
    std::tm local{};
    localtime_r(&value, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%d.%m.%Y", &local);
    return buffer;
}

std::string IsoDateTime(int year, int month, int day) {
    return Printf("%04d-%02d-%02dT00:00:00", year, month, day);
}
