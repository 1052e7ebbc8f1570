#pragma once

#include <functional>
#include <string>

namespace engine {
class RichTextLabel;
}

// Makes a label count from one number to another, then gives it a short scale punch. The counters of the
// UI root and the garage use the unscaled forms, so their counts go on while the game is paused.
class TextExtension {
  public:
    // An action without arguments run once the count and its punch are over.
    using Action = std::function<void()>;

    // Counts over 0.5 s of unscaled time.
    static void DONumber(engine::RichTextLabel* target, float startValue, float endValue,
                         const std::string& format = "#0", Action actionOnDone = {});
    // Counts over duration seconds of unscaled time.
    static void DONumber(engine::RichTextLabel* target, float startValue, float endValue, float duration,
                         const std::string& format = "#0", Action actionOnDone = {});
    // Counts over 0.5 s of game time ("#0"); stands still while the time scale is 0.
    static void DONumberOnGameTime(engine::RichTextLabel* target, float startValue, float endValue,
                                   Action actionOnDone = {});
    // Counts over duration seconds of game time.
    static void DONumberOnGameTime(engine::RichTextLabel* target, float startValue, float endValue,
                                   float duration, const std::string& format = "#0",
                                   Action actionOnDone = {});

  private:
    static void Count(engine::RichTextLabel* target, float startValue, float endValue, float duration,
                      const std::string& format, Action actionOnDone, bool unscaled);
};
