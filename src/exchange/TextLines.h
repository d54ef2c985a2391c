#pragma once

#include <string_view>
#include <vector>

// The lines of a text buffer (CR LF or LF), without their line ends; a line end at the very
// end does not start another line. The views point into `text`.
std::vector<std::string_view> SplitTextLines(std::string_view text);
