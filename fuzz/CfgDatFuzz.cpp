// "cfg.dat": the installation settings (letterhead rows, header bitmap), read from a file
// as the programs read it. The "db-pfad:" line is left out: its write probe would write
// into whatever directory an input names.
#include "FuzzTarget.h"

#include "base/Files.h"
#include "reports/Letterhead.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One program directory for the run; each input replaces its cfg.dat.
const std::string& ProgramDirectory() {
    static const std::string directory = [] {
        char pattern[] = "/tmp/stratana-fuzz-cfg-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            std::abort();
        return std::string(made);
    }();
    return directory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string directory = ProgramDirectory();
    if (!WriteFileAtomically(JoinPath(directory, "cfg.dat"),
                             std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    const auto settings = ReadInstallationSettings(directory);
    ChooseLetterhead(settings.code, settings.letterheadRows);
    return 0;
}
