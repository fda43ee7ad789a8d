/*
 * Fills a label with the settings folder's path, shortened in the middle if needed, once at start
 * and again on each refresh().
 */
#include "game/settings/data_folder_text.h"

#include "game/settings/middle_elision.h"
#include "platform/settings.h"

namespace sh {

void DataFolderText::reflect(Reflection<DataFolderText>& r) {
    r.field("label", &DataFolderText::label)
        .field("notOnDiskText", &DataFolderText::notOnDiskText)
        .method("refresh", &DataFolderText::refresh);
}
SH_REFLECT(DataFolderText);

// Laid out by now: the label's width is known.
void DataFolderText::start() { refresh(); }

void DataFolderText::refresh() {
    if (!label) return;
    const std::string folder = Settings::folder();
    // An empty path has nothing to shorten, so the label gets the fixed notOnDiskText instead.
    if (folder.empty())
        label->text = notOnDiskText;
    else
        showElidedInMiddle(*label, folder);
}

} // namespace sh
