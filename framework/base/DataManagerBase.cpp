/*
 * Awake names the save file after the application; Reset deletes that file even when there is no
 * preferences store to clear.
 */
#include "framework/base/DataManagerBase.h"

#include "platform/app/Application.h"
#include "platform/prefs/PlayerPrefs.h"

std::string DataManagerBase::SAVEFILE = "game";

void DataManagerBase::Awake() {
    SAVEFILE = engine::Application::identifier();
}

void DataManagerBase::Reset() {
    if (engine::PlayerPrefs* prefs = engine::PlayerPrefs::Current()) {
        prefs->DeleteAll();
        prefs->Save();
    }
    FileData::Delete(SAVEFILE);
}
