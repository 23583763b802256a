/*
 * Parses the command line and hands over to the runner of the chosen mode, whose result becomes
 * the exit code. A command line that does not parse prints its error and the usage text to stderr
 * and returns 2.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/PlayRunner.h"
#include "app/StopSignal.h"
#include "app/window/Window.h"

#ifndef HOMESTEAD_ASSETS_DIR
// A build that defines no folder gets this one, relative to the working directory.
#define HOMESTEAD_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "homestead: " << error << "\n" << app::UsageText();
        return 2;
    }
    if (options->assetsDir.empty()) options->assetsDir = HOMESTEAD_ASSETS_DIR;
    // Ahead of the switch, so it is done before any runner starts.
    app::InstallStopSignals();
    switch (options->mode) {
        case app::Options::Mode::Help: std::cout << app::UsageText(); return 0;
        // HOMESTEAD_VERSION has to be a string literal, as it is joined to its neighbours at
        // compile time.
        case app::Options::Mode::Version: std::cout << "homestead " HOMESTEAD_VERSION "\n"; return 0;
        case app::Options::Mode::Headless: return app::RunHeadless(*options, std::cout);
        case app::Options::Mode::Screenshot: return app::RunScreenshot(*options, std::cout);
        case app::Options::Mode::Play:
            if (!app::Window::DisplayAvailable()) return app::RunWithoutDisplay(*options, std::cout);
            return app::RunPlay(*options, std::cout);
    }
    return 0;
}
