// Writes the simulator's reference files (standard lamp and white board) into a folder.
// Usage: spectrometer_datagen <folder>

#include <cstdio>
#include <string>

#include "spectrometer_sim.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: spectrometer_datagen <folder>\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const struct {
        const char* kind;
        const char* file;
    } files[] = {{"lamp", "sim_lamp.lmp"}, {"whiteboard", "sim_whiteboard.wb"}};
    for (const auto& f : files) {
        const std::string path = folder + "/" + f.file;
        if (SPSimWriteDataFile(f.kind, path.c_str()) != 1) {
            std::fprintf(stderr, "spectrometer_datagen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
