/*
 * Builds one seed per ending scene, named by its id, holding the answers along its shortest walk
 * there.
 */
#include "seeds.h"

#include "story/story.h"
#include "tools/story_views.h"

std::vector<Seed> seed_corpus() {
    std::vector<Seed> seeds;
    for (const auto& [scene, walk] : shortest_walks_to_endings())
        seeds.push_back({scene->id, answers_to_end(walk)});
    return seeds;
}
