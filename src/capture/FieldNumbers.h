#pragma once

#include <string>

// A number typed into a Single field, read with ParseNumber; a value beyond the float range
// saturates rather than overflowing the field.
float ParseFloatField(const std::string& text);
