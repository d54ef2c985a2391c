#pragma once

#include <string>

// printf-style formatting into a std::string; many of the system's texts are defined by
// printf formats ("%.2f", "%04d ...") and must come out exactly that way.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
