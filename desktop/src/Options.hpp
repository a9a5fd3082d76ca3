#pragma once
#include <QStringList>
#include <optional>
#include <string>

namespace kw::desktop {

// The front end's command line.
struct Options {
    std::string configServerUrl;  // empty: the game's default
    std::string gameServerUrl;
    double requestTimeout = 0;  // seconds; 0: desktop.json's, else the game's default
    std::string dataDir;        // empty: the user's data folder
    std::string picturesDir;    // empty: the user's picture folder
    std::string assetsDir;      // empty: the installed or source assets folder
    std::string qmlDir;         // empty: the looks built into the program
    bool offline = false;       // force "no network"
    bool mute = false;
    std::string firstScreen;   // open this screen right after the start screen
    std::string screenshot;    // PNG written when the run ends by a flag below
    double quitAfter = 0;      // seconds; 0: run until closed
    std::string expectScreen;  // end the run once this screen is shown
    std::string expectText;    // end the run once a shown text contains this
    double settle = 0.5;       // seconds to let the screen draw before ending on a match
    std::string driveScript;   // steps to play (--drive), see desktop/README.md
    std::string urlLog;        // write opened addresses here instead of the browser
    int width = 540, height = 960;
    bool quiet = false;       // no game log on the console
    bool strictQml = false;   // a QML warning makes the run fail (exit 5)
    bool instantAds = false;  // every house ad ends as soon as it is shown (tests)
    double timeScale = 1;     // game time runs this many times faster than real time (tests)
};

// Parses the arguments (after the program name). On an error or --help, returns nullopt
// and fills `message`.
std::optional<Options> parseOptions(const QStringList& args, std::string* message);

const char* usage();

}  // namespace kw::desktop
