#pragma once

#include <string>

// A check of a dialog that failed: the warning to show and the field that gets the focus.
template <class Field> struct Refusal {
    std::string message;
    Field focus;
};
