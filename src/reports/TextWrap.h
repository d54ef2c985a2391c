#pragma once

#include <functional>
#include <string>
#include <vector>

// Removes the last UTF-8 character of the text (nothing when it is empty).
void DropLastCharacter(std::string& text);

// Splits a text at its line breaks ("\r\n", or "\n" alone) and wraps every part so that no
// line is wider than `width`: words move to the next line at blanks, a single word that is
// still too wide loses characters from its end (they are not printed), and no line starts
// with blanks. An empty part stays an empty line.
std::vector<std::string> WrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure);
