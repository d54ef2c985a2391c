/*
 * Wraps text to a width measured by a caller-supplied function. WrapText cuts the text at '\n',
 * drops a trailing '\r' from each part, and lets WrapPart append that part's wrapped lines to one
 * shared vector. DropLastCharacter shortens an over-wide word one whole UTF-8 character at a time.
 */
#include "reports/TextWrap.h"

#include <algorithm>

void DropLastCharacter(std::string& text) {
    // Continuation bytes have the form 10xxxxxx. They are removed first, then the lead byte; for
    // "é" (two bytes), the second byte goes first, then the first.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

namespace {

// Fills lines word by word: the longest run of words that fits is the line that remains
// when words are moved from its end to the next line.
void WrapPart(const std::string& part, int width,
              const std::function<int(const std::string&)>& measure,
              std::vector<std::string>& lines) {
    size_t pos = part.find_first_not_of(' ');
    if (pos == std::string::npos) {
        lines.emplace_back();
        return;
    }
    std::string line;
    // The blanks between the previous word and this one are copied into the joined line, so a
    // double blank stays double.
    size_t previousEnd = pos;
    while (pos < part.size()) {
        const size_t wordEnd = std::min(part.find(' ', pos), part.size());
        const std::string word = part.substr(pos, wordEnd - pos);
        if (!line.empty()) {
            std::string candidate = line + part.substr(previousEnd, pos - previousEnd) + word;
            if (measure(candidate) <= width) {
                line = std::move(candidate);
            } else {
                // A word that does not fit closes the current line, then falls through to start
                // the next line on its own.
                lines.push_back(line);
                line.clear();
            }
        }
        if (line.empty()) {
            line = word;
            // If not even the first character fits, the word shrinks to nothing and is pushed as
            // an empty line.
            while (!line.empty() && measure(line) > width)
                DropLastCharacter(line);
            if (line.size() < word.size()) { // a shortened word stands alone
                lines.push_back(line);
                line.clear();
            }
        }
        previousEnd = wordEnd;
        pos = std::min(part.find_first_not_of(' ', wordEnd), part.size());
    }
    if (!line.empty())
        lines.push_back(line);
}

} // namespace

std::vector<std::string> WrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Using <= makes a text ending in '\n' yield a final empty line, and an empty text yield one
    // empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        if (!part.empty() && part.back() == '\r')
            part.pop_back();
        WrapPart(part, width, measure, lines);
        start = end + 1;
    }
    return lines;
}
