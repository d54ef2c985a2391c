// The project archive reader (".stx"): parsing and the preview of any bytes.
#include "FuzzTarget.h"

#include "exchange/ArchiveFiles.h"
#include "exchange/ArchiveReader.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    ArchivePreviewText(content);
    if (auto archive = ParseProjectArchive(content))
        for (auto& lot : archive->lots)
            MoveBaseCourseToUpperBaseCourse(lot);
    return 0;
}
