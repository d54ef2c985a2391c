#pragma once

#include <cstdint>
#include <string>

// A stored timestamp shown as "%d.%m.%Y" in local time; 0 stands for 01.01.2000.
std::string FormatTimestampDate(int32_t timestamp);

// The DateTime column form (ISO 8601, "2026-09-10T00:00:00") of a calendar date.
std::string IsoDateTime(int year, int month, int day);
