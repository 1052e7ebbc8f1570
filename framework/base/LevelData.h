#pragma once

#include <string_view>

// Progress towards the next level: points collected, the level reached and the curve of points each
// level needs (processBase + processScale × processStep × level, rounded down).
class LevelData {
  public:
    // Tag of the record in save files.
    static constexpr std::string_view kSaveTypeName = "LevelData";

    int levelMax = 10;          // top level
    int processBase = 1000;     // points every level needs
    int processStep = 0;        // extra points per level
    float processScale = 1.0f;  // weight of the extra points

    // Points collected towards the next level.
    float process() const { return _process; }
    void SetProcess(float value) { _process = value; }
    // The level reached, never above levelMax; writing stores the value unchecked.
    int level() const { return _level < levelMax ? _level : levelMax; }
    void SetLevel(int value) { _level = value; }
    // Points the current level needs.
    float processComplete() const;
    // Share of those points collected.
    float currentProcessPercent() const { return process() / processComplete(); }
    // Enough points for the next level.
    bool isLevelUp() const { return currentProcessPercent() >= 1.0f; }
    // The top level is reached.
    bool isLevelMax() const { return _level >= levelMax; }
    // Spends the current level's points and moves one level up, when there are enough.
    void LevelUp();

    // The saved fields, in declaration order.
    template <class V>
    void Fields(V& v) {
        v("_process", _process);
        v("_level", _level);
        v("levelMax", levelMax);
        v("processBase", processBase);
        v("processStep", processStep);
        v("processScale", processScale);
    }

  protected:
    float _process = 0;  // points collected
    int _level = 1;      // level reached; may stand one above levelMax
};
