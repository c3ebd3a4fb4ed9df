#include "seeds.h"

#include <set>

#include "story/story.h"
#include "support/walks.h"

std::vector<Seed> seed_corpus() {
    std::vector<Seed> seeds;
    std::set<const Scene*> ended;
    // Walks come shortest first, so the first walk into an ending is the one kept.
    for (const Walk& walk : every_walk(intro)) {
        if (!ends_here(*walk.scene, walk.state) || !ended.insert(walk.scene).second) continue;
        seeds.push_back({walk.scene->id, answers_to_end(walk)});
    }
    return seeds;
}
