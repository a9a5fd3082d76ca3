/*
 * Turns the command line, together with one environment variable, into an Options value.
 * parseOptions goes through the arguments once from left to right and writes each into the result,
 * so a repeated option keeps the last value given. The first faulty argument ends the walk with
 * nullopt and a message that carries the usage text, and --help leaves by the same route. Paths,
 * URLs and screen names are stored as given, without looking whether they exist.
 */
#include "desktop/src/Options.hpp"

#include <QRegularExpression>
#include <cstdlib>

namespace kw::desktop {

// The adjacent literals join into one string that lives as long as the program, so the caller
// never frees it. The list is separate from the comparisons in parseOptions: a new option has to
// be added in both places.
const char* usage() {
    return "usage: kwelmora [options]\n"
           "  --server URL          keyword list and Socket.IO server (both)\n"
           "  --config-server URL   keyword list server only\n"
           "  --game-server URL     Socket.IO server only\n"
           "  --request-timeout S   seconds the loading panel waits for a server answer\n"
           "                        before it shows the no-connection panel (default 15)\n"
           "  --data DIR            data folder (settings, id, analytics, shares)\n"
           "  --pictures DIR        picture folder (screenshots)\n"
           "  --assets DIR          the game's assets folder (screens, pictures, sounds)\n"
           "  --qml DIR             draw with the QML files of DIR (Main.qml, <Screen>.qml,\n"
           "                        components/) instead of the built-in ones\n"
           "  --offline             behave as if the device had no network\n"
           "                        (also KWELMORA_FORCE_OFFLINE=1)\n"
           "  --mute                no sound\n"
           "  --size WxH            window size (default 540x960)\n"
           "  --screen NAME         open this screen after the start screen\n"
           "  --expect-screen NAME  end (exit 0) once this screen is shown\n"
           "  --expect-text TEXT    end (exit 0) once a shown text contains TEXT\n"
           "  --quit-after SECONDS  end after this long (exit 2 when an expectation was not met)\n"
           "  --screenshot FILE     save the window as PNG when the run ends\n"
           "  --drive FILE          play the steps of FILE (see desktop/README.md); exit 0\n"
           "                        when all passed, 6 when one failed\n"
           "  --url-log FILE        append opened addresses to FILE instead of a browser\n"
           "  --quiet               no game log on the console\n"
           "  --strict-qml          fail (exit 5) when QML reports a warning\n"
           "  --instant-ads         every ad ends at once (a video pays as if watched)\n"
           "  --time-scale X        game time runs X times as fast as real time (1 to 10; tests)\n";
}

// The message pointer is written without a null check, so callers must pass a real string; it
// stays untouched on success. Help and errors both give nullopt and differ only in the text: help
// is the usage alone, while an error puts its reason on a line before it.
std::optional<Options> parseOptions(const QStringList& args, std::string* message) {
    Options o;
    // The null test has to come before std::string is built from the pointer. Only the exact value
    // 1 counts, so "true" or "yes" changes nothing. As no option sets offline back to false,
    // either the variable or --offline is enough.
    if (const char* off = std::getenv("KWELMORA_FORCE_OFFLINE"); off && std::string(off) == "1")
        o.offline = true;
    // The lambda returns std::nullopt itself, which converts to the empty optional, so each check
    // can report and leave in one statement.
    auto fail = [&](const std::string& why) {
        *message = why + "\n" + usage();
        return std::nullopt;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString arg = args[i];
        // Takes the following argument as the value and moves i past it, so the loop does not read
        // it again as an option. The word is taken whatever it looks like, which lets a value
        // begin with dashes. At the end of the list it returns false and leaves out alone.
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) return false;
            *out = args[++i].toStdString();
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            *message = usage();
            return std::nullopt;
        } else if (arg == "--server") {
            if (!value(&v)) return fail("--server needs a URL");
            // Order matters when this is mixed with the two narrower options: "--server A
            // --game-server B" ends with A for the keyword list and B for the game, but the
            // reverse order leaves A in both.
            o.configServerUrl = o.gameServerUrl = v;
        } else if (arg == "--config-server") {
            if (!value(&o.configServerUrl)) return fail("--config-server needs a URL");
        } else if (arg == "--game-server") {
            if (!value(&o.gameServerUrl)) return fail("--game-server needs a URL");
        } else if (arg == "--data") {
            if (!value(&o.dataDir)) return fail("--data needs a folder");
        } else if (arg == "--pictures") {
            if (!value(&o.picturesDir)) return fail("--pictures needs a folder");
        } else if (arg == "--assets") {
            if (!value(&o.assetsDir)) return fail("--assets needs a folder");
        } else if (arg == "--qml") {
            if (!value(&o.qmlDir)) return fail("--qml needs a folder");
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--quiet") {
            o.quiet = true;
        } else if (arg == "--strict-qml") {
            o.strictQml = true;
        } else if (arg == "--instant-ads") {
            o.instantAds = true;
        } else if (arg == "--screen") {
            if (!value(&o.firstScreen)) return fail("--screen needs a name");
        } else if (arg == "--expect-screen") {
            if (!value(&o.expectScreen)) return fail("--expect-screen needs a name");
        } else if (arg == "--expect-text") {
            if (!value(&o.expectText)) return fail("--expect-text needs a text");
        } else if (arg == "--screenshot") {
            if (!value(&o.screenshot)) return fail("--screenshot needs a file");
        } else if (arg == "--drive") {
            if (!value(&o.driveScript)) return fail("--drive needs a file");
        } else if (arg == "--url-log") {
            if (!value(&o.urlLog)) return fail("--url-log needs a file");
        } else if (arg == "--request-timeout") {
            bool ok = false;
            // The order inside the condition counts: a missing value stops at the first test, then
            // the comma expression converts and stores the number before ok is read. Zero is
            // refused because 0 in this field stands for "not given". So "2.5" passes, while "0",
            // "-1" and "abc" fail.
            if (!value(&v) || (o.requestTimeout = QString::fromStdString(v).toDouble(&ok), !ok) ||
                o.requestTimeout <= 0)
                return fail("--request-timeout needs a positive number of seconds");
        } else if (arg == "--time-scale") {
            bool ok = false;
            // Same pattern as --request-timeout, with both ends of the range allowed: 1 and 10
            // pass, 0.5 and 10.5 fail. The refused number is already in o by then, but o is
            // discarded with the error.
            if (!value(&v) || (o.timeScale = QString::fromStdString(v).toDouble(&ok), !ok) ||
                o.timeScale < 1 || o.timeScale > 10)
                return fail("--time-scale needs a number from 1 to 10");
        } else if (arg == "--quit-after") {
            bool ok = false;
            // Zero is refused here too, since a quitAfter of 0 means that the run has no time
            // limit.
            if (!value(&v) || (o.quitAfter = QString::fromStdString(v).toDouble(&ok), !ok) ||
                o.quitAfter <= 0)
                return fail("--quit-after needs a positive number of seconds");
        } else if (arg == "--size") {
            // Compiled on first use and kept. The anchors make the whole value match, so "540x960"
            // gives 540 and 960, while "540x960px" and "5x960" fail. Five digits at most keep each
            // number within 99999, which toInt can hold.
            static const QRegularExpression form("^(\\d{2,5})x(\\d{2,5})$");
            // A missing value yields a default match object, whose hasMatch() is false, so the
            // single test below covers both a missing and a malformed size.
            const auto m =
                value(&v) ? form.match(QString::fromStdString(v)) : QRegularExpressionMatch();
            if (!m.hasMatch()) return fail("--size needs WIDTHxHEIGHT");
            o.width = m.captured(1).toInt();
            o.height = m.captured(2).toInt();
        } else {
            // Names are compared whole, so "--size=540x960" ends here, as does a stray word that
            // belongs to no option.
            return fail("unknown option " + arg.toStdString());
        }
    }
    return o;
}

}  // namespace kw::desktop
