/*
 * Shows and hides the settings panel, switches between its two pages and keeps its controls in
 * step with the store. Opening, enabling and a changed write count each lead to refreshRows(),
 * which has the child rows, presets and folder texts read their values again. update() only
 * compares two counters in a frame without writes.
 */
#include "game/settings/settings_panel.h"

#include "game/settings/data_folder_text.h"
#include "game/settings/quality_preset.h"
#include "game/settings/setting_row.h"
#include "platform/input.h"
#include "platform/settings.h"

namespace sh {

void SettingsPanel::reflect(Reflection<SettingsPanel>& r) {
    r.field("mainPage", &SettingsPanel::mainPage)
        .field("controlsPage", &SettingsPanel::controlsPage)
        .method("Open", &SettingsPanel::Open)
        .method("Close", &SettingsPanel::Close)
        .method("OpenControls", &SettingsPanel::OpenControls)
        .method("CloseControls", &SettingsPanel::CloseControls);
}
SH_REFLECT(SettingsPanel);

bool SettingsPanel::isOpen() const { return gameObject().activeInHierarchy(); }

void SettingsPanel::Open() {
    gameObject().setActive(true);
    // Returns to the main page, since the panel may have been closed with the controls page
    // showing.
    CloseControls();
    refreshRows();
}

void SettingsPanel::Close() { gameObject().setActive(false); }

void SettingsPanel::OpenControls() {
    if (mainPage) mainPage->setActive(false);
    if (controlsPage) controlsPage->setActive(true);
}

void SettingsPanel::CloseControls() {
    if (controlsPage) controlsPage->setActive(false);
    if (mainPage) mainPage->setActive(true);
}

void SettingsPanel::onEnable() { refreshRows(); }

void SettingsPanel::update() {
    if (Settings::changeCount() != seen_) refreshRows();
}

void SettingsPanel::refreshRows() {
    // The count is taken before the controls are refreshed, so a write made during the refresh
    // still differs from seen_ and brings another pass at the next update.
    seen_ = Settings::changeCount();
    for (SettingRow* row : gameObject().getComponentsInChildren<SettingRow>()) row->refresh();
    for (QualityPreset* preset : gameObject().getComponentsInChildren<QualityPreset>()) preset->refresh();
    for (DataFolderText* folder : gameObject().getComponentsInChildren<DataFolderText>()) folder->refresh();
}

} // namespace sh
