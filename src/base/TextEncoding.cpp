/*
 * Converts between UTF-8 and Windows-1252 with iconv, in 1 KiB output chunks. Convert appends each
 * chunk, keeps going when the buffer filled, and on a character it cannot take writes one "?" and
 * skips that character, so a conversion always finishes with some output. Failure to open the
 * converter throws std::runtime_error.
 */
#include "base/TextEncoding.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t Utf8SequenceLength(unsigned char lead) {
    // Lead bytes from 0xF8 and the range 0x80 to 0xBF give 1, so a stray or continuation byte is
    // skipped on its own.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

std::string Convert(std::string_view input, const char* to, const char* from, bool inputIsUtf8) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv_open failed");
    std::string output;
    // The reserve allows for growth, since a Windows-1252 byte can take up to three bytes in
    // UTF-8.
    output.reserve(input.size() + input.size() / 2);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        // Whatever iconv produced is kept before the error is inspected, so a full buffer (E2BIG)
        // loses nothing and the loop just continues.
        output.append(buffer, static_cast<size_t>(out - buffer));
        if (result != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // Unconvertible or broken input: one "?" for the offending character.
        size_t skip = inputIsUtf8 ? Utf8SequenceLength(static_cast<unsigned char>(*in)) : 1;
        // EINVAL means an incomplete sequence at the end of input, so the rest is dropped as one
        // "?"; the clamp also stops a sequence length from running past the input.
        if (errno == EINVAL || skip > inLeft)
            skip = inLeft;
        output.push_back('?');
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return output;
}

} // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
    return Convert(utf8, "WINDOWS-1252", "UTF-8", true);
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    return Convert(cp1252, "UTF-8", "WINDOWS-1252", false);
}
