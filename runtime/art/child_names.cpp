/*
 * Groups the children by name, sorts each group by first frame and sweeps it once, comparing each
 * span with a single earlier one instead of with them all.
 */
#include "runtime/art/child_names.h"

#include <algorithm>
#include <map>
#include <vector>

namespace rt {

bool checkChildNames(const ReadTimeline& read, std::string_view place, FileProblems& problems) {
  const std::vector<Instance>& instances = read.timeline.instances;
  std::map<std::string_view, std::vector<std::size_t>> byName;
  for (std::size_t i = 0; i < instances.size(); ++i) {
    // Unnamed children may share frames freely.
    if (!instances[i].name.empty()) byName[instances[i].name].push_back(i);
  }
  bool unique = true;
  for (auto& [name, indices] : byName) {
    std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
      return instances[a].firstFrame < instances[b].firstFrame;
    });
    // Sweeping in order of first frames, each span meets the one that reaches furthest before it.
    std::size_t furthest = indices.front();
    for (std::size_t k = 1; k < indices.size(); ++k) {
      const Instance& instance = instances[indices[k]];
      // Both ends of a span count, so 1-5 and 5-9 clash on frame 5. With spans 1-10, 2-3 and 5-6,
      // the third is held against 1-10, not against its neighbour 2-3, which it does not touch.
      if (instance.firstFrame <= instances[furthest].lastFrame) {
        // Puts the pair back in the order of the instances, which the sort may have changed.
        const auto [first, second] = std::minmax(furthest, indices[k]);
        problems.add(std::string(place) + ", frame " + std::to_string(instance.firstFrame),
                     "two children named " + inQuotes(name) + " (" + read.sources[first].where +
                         " and " + read.sources[second].where + ")");
        unique = false;
      }
      if (instance.lastFrame > instances[furthest].lastFrame) furthest = indices[k];
    }
  }
  return unique;
}

}  // namespace rt
