// The fuzzer's seed corpus: one input per ending of the story, worked out
// from its tables, so that fuzzing starts from games that reach every ending.
#pragma once

#include <string>
#include <vector>

struct Seed {
    std::string name;     // the ending scene's id
    std::string answers;  // the whole input of the shortest game that ends there
};

// One seed per ending scene: the walkthrough's way there.
std::vector<Seed> seed_corpus();
