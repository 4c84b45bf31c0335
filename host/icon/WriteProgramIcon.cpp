// Writes the program's icon as a Windows .ico file, for the resources of the Windows program.
//
//   write-program-icon FILE
#include <cstdio>
#include <fstream>

#include "host/IconDrawing.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const std::string bytes = ProgramIconFile();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good() ? 0 : 1;
}
