#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace testing_support {

// A shared journal of callbacks, written as "<label>.<Callback>".
using Journal = std::vector<std::string>;

// A component that writes each lifecycle callback it gets to a journal, so tests can compare exact orders.
class Recorder : public engine::Component {
  public:
    // recordFrames adds Update and LateUpdate to the journal, recordFixed adds FixedUpdate.
    Recorder(std::shared_ptr<Journal> journal, std::string label, bool recordFrames = false,
             bool recordFixed = false)
        : journal_(std::move(journal)),
          label_(std::move(label)),
          recordFrames_(recordFrames),
          recordFixed_(recordFixed) {}

    // Runs inside the named callback, after it is journalled (to add, destroy or deactivate from there).
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

  protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        if (recordFrames_)
            Note("Update", onUpdate);
        else if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override {
        if (recordFrames_) Note("LateUpdate", nullptr);
    }
    void FixedUpdate() override {
        if (recordFixed_) Note("FixedUpdate", nullptr);
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume", nullptr); }

  private:
    void Note(const char* what, const std::function<void(Recorder&)>& then) {
        journal_->push_back(label_ + "." + what);
        if (then) then(*this);
    }
    std::shared_ptr<Journal> journal_;
    std::string label_;
    bool recordFrames_;
    bool recordFixed_;
};

}  // namespace testing_support
