#pragma once
// The more-games download: one object for the whole run. It asks the spreadsheet connector
// beside it for the current links, images and published version, and a few seconds later
// reads the stored lists and downloads the pictures, each into its own slot. No screen shows
// them yet; they wait in memory for a more-games view.
#include "platform/engine.h"
#include "platform/media/texture.h"

#include <memory>
#include <string>
#include <vector>

namespace sh {

class MoreGame final : public Behaviour {
public:
    static constexpr const char* MoreGameLink = "MoreGamesLinks";
    static constexpr const char* MoreGameImageLink = "MoreGameImageLink";
    static constexpr const char* Version = "Version";

    static Ref<MoreGame> instance;
    static std::vector<std::string> MoreGameLinks;
    static std::vector<std::shared_ptr<Texture>> moreGameImage;

    int moreGameLoadingTime = 8;

    void DownloadImages();
    // Downloads one picture into moreGameImage[index].
    Sequence loadBgImage(std::string imgURL, int index);

    void awake() override;
    void start() override;

    static void reflect(Reflection<MoreGame>& r);

private:
    unsigned round_ = 0; // which DownloadImages the slots belong to
};

} // namespace sh
