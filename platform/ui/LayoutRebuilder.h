#pragma once

namespace engine {

class RectTransform;

// Runs a layout pass over a rectangle and everything below it, now: horizontal sizes and positions for the
// whole branch, then vertical. Along each axis the content-size fitters size their rectangles first
// (children before parents); then, from the top down, each object's fitters and layout group run before
// its children. Objects that are inactive are skipped with their branch.
class LayoutRebuilder {
  public:
    // Lays out root and its branch now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
