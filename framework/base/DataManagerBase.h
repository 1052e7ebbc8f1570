#pragma once

#include <string>

#include "framework/base/FileData.h"
#include "platform/engine/Component.h"

// A scene component tied to the one save file of the application, named after its identifier. Derived
// managers decide what they keep and when; the switches below are for them, the base acts on none.
class DataManagerBase : public engine::Component {
  public:
    // Load the save when the manager starts.
    bool loadOnStart = true;
    // Save when the application goes to the background.
    bool saveOnPause = true;
    // Save when the application quits.
    bool saveOnQuit = true;

    // The save file's name without extension: "game" until the first manager wakes, then the
    // application identifier.
    static std::string SAVEFILE;

    // The stored record, or a value-initialised T.
    template <class T>
    T Load() {
        return FileData::Load<T>(SAVEFILE, false);
    }
    // Stores the record; a failure is handed to error when given.
    template <class T>
    void Save(const T& saveData, const FileData::ErrorAction& error = nullptr) {
        FileData::Save<T>(
            SAVEFILE, saveData,
            [&error](const std::exception& e) {
                if (error) error(e);
            },
            false);
    }
    // Wipes every stored preference and the save file.
    void Reset();

  protected:
    void Awake() override;
};
