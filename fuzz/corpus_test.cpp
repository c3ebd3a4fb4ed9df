// The committed seed corpus is the one the story's tables give today: a
// changed story must come with a fresh corpus (see README, "Fuzzing").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "seeds.h"

namespace {

std::map<std::string, std::string> committed_corpus() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(NUBO_FUZZ_CORPUS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream contents;
        contents << file.rdbuf();
        files[entry.path().filename().string()] = contents.str();
    }
    return files;
}

TEST(SeedCorpus, IsTheOneTheStoryGives) {
    std::map<std::string, std::string> expected;
    for (const Seed& seed : seed_corpus()) expected[seed.name] = seed.answers;
    EXPECT_EQ(committed_corpus(), expected)
        << "regenerate it: build/test/fuzz/write_seed_corpus fuzz/corpus";
}

}  // namespace
