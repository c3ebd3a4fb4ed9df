// Writes the seed corpus into the folder named on the command line, in place
// of whatever it held:
//     write_seed_corpus fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "seeds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const Seed& seed : seed_corpus()) {
        std::ofstream file(folder / seed.name, std::ios::binary);
        if (!(file << seed.answers).flush()) {
            std::fprintf(stderr, "cannot write %s\n", (folder / seed.name).c_str());
            return 1;
        }
    }
    return 0;
}
