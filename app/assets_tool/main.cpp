// shatterhouse-assets: the generated assets as files, to listen to and to check.
#include "app/assets_tool/export_art.h"
#include "app/assets_tool/export_sounds.h"
#include "content/sounds/sound_bank.h"
#include "runtime/core/log_setup.h"

#include <CLI/CLI.hpp>

#include <iostream>

// Exits with 0 on success or after a listing, 1 when an export fails and 2 when the command line
// is wrong.
int main(int argc, char** argv) {
    CLI::App app{"Exports Shatterhouse's generated assets.", "shatterhouse-assets"};
    std::string exportDir;
    bool list = false;
    auto* exportOption =
        app.add_option("--export-sounds", exportDir, "write every sound as DIR/<name>.wav")->type_name("DIR");
    auto* listOption = app.add_flag("--list", list, "print the name of every sound");
    std::string modelsDir, previewDir;
    bool listArt = false;
    auto* modelsOption = app.add_option("--export-models", modelsDir,
                                        "write every model as DIR/<recipe>.obj+.mtl, textures and sprites as PNG")
                             ->type_name("DIR");
    auto* previewOption =
        app.add_option("--preview-models", previewDir, "render every model as DIR/<recipe>.png")->type_name("DIR");
    auto* listArtOption = app.add_flag("--list-art", listArt, "print \"kind name\" for every generated art recipe");
    exportOption->excludes(listOption);
    // Model export, previews and --list-art may be combined with each other, but none of them with
    // the two sound options.
    for (auto* o : {modelsOption, previewOption, listArtOption}) o->excludes(exportOption)->excludes(listOption);
    try {
        app.parse(argc, argv);
        // Thrown inside the try, so a run with nothing to do ends like any other bad command line,
        // with the message, the help text and status 2.
        if (!list && exportDir.empty() && modelsDir.empty() && previewDir.empty() && !listArt)
            throw CLI::RequiredError(
                "--export-sounds DIR, --list, --export-models DIR, --preview-models DIR or --list-art");
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it has to be caught first or --help would end as
        // an error.
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "shatterhouse-assets: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    if (list) {
        // Effects first, then music, the same order in which exportSounds writes them.
        for (const std::string& name : sh::SoundBank::names()) std::cout << name << '\n';
        for (const std::string& name : sh::SoundBank::musicNames()) std::cout << name << '\n';
        return 0;
    }
    if (listArt) {
        // The qualifier is needed, because the plain name means the local flag here.
        sh::listArt();
        return 0;
    }
    sh::configureLog(true, "");
    // The results are ORed, so a failed export does not stop the next one and still shows in the
    // exit status.
    int status = 0;
    if (!modelsDir.empty()) status |= sh::exportArt(modelsDir);
    if (!previewDir.empty()) status |= sh::previewModels(previewDir);
    if (!exportDir.empty()) status |= sh::exportSounds(exportDir);
    return status;
}
