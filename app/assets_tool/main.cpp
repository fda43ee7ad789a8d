// shatterhouse-assets: the generated assets as files, to listen to and to check.
#include "app/assets_tool/export_sounds.h"
#include "content/sounds/sound_bank.h"
#include "runtime/core/log_setup.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Exports Shatterhouse's generated assets.", "shatterhouse-assets"};
    std::string exportDir;
    bool list = false;
    auto* exportOption =
        app.add_option("--export-sounds", exportDir, "write every sound as DIR/<name>.wav")->type_name("DIR");
    auto* listOption = app.add_flag("--list", list, "print the name of every sound");
    exportOption->excludes(listOption);
    try {
        app.parse(argc, argv);
        if (!list && exportDir.empty()) throw CLI::RequiredError("--export-sounds DIR or --list");
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "shatterhouse-assets: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    if (list) {
        for (const std::string& name : sh::SoundBank::names()) std::cout << name << '\n';
        return 0;
    }
    sh::configureLog(true, "");
    return sh::exportSounds(exportDir);
}
