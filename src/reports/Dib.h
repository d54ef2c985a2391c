#pragma once

#include "base/Prompter.h"
#include "reports/Surface.h"

#include <string>
#include <string_view>

// Reading of Windows bitmap files (.bmp) for the logos and the header bitmap.
enum class BitmapRead {
    Ok,
    // Shorter than the 14-byte file header or not of type "BM": not a bitmap file.
    NotABitmap,
    // A bitmap file whose headers or pixel data cannot be read.
    ReadError,
};

// Uncompressed bitmaps of 1, 4, 8, 16, 24 and 32 bits per pixel (16 and 32 also with bit
// fields), bottom-up or top-down, with the information header of any Windows version.
// Every header field is checked against the buffer; nothing is read past its end.
BitmapRead ReadBitmap(std::string_view bytes, Bitmap& out);

// A bitmap loaded from a file.
class CDib {
public:
    // False when the file is missing or not a bitmap; a file that is a bitmap but cannot be
    // read reports "Lesefehler".
    bool Load(const std::string& path, Prompter& prompter);
    const Bitmap& Picture() const { return bitmap_; }

private:
    Bitmap bitmap_;
};
