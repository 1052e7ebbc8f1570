#pragma once

namespace engine {

class RectTransform;

// Runs a layout pass over a rectangle and everything below it, now: horizontal sizes and positions for the
// whole branch, then vertical. On each object the fitters go first and the layout group after, then its
// children. Objects that are inactive are skipped with their branch.
class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
