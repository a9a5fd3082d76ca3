// kwelmora-server: parses the configuration, starts the server, and waits for signals:
// SIGHUP reloads the keyword list, SIGTERM and SIGINT drain and stop. `kwelmora-server notify`
// posts a general notification to the store of its options and exits.
#include "server/src/config.hpp"
#include "server/src/log.hpp"
#include "server/src/reports/reports_command.hpp"
#include "server/src/server_app.hpp"
#include "server/src/store/schema.hpp"
#include "server/src/wallet/notices.hpp"

#include <pthread.h>
#include <sys/stat.h>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string_view>

namespace {

// `notify --language L --title T --text X [server options]`: 0 when posted, 2 for wrong use.
int notify(kw::server::ConfigSources sources) {
    // The three options of notify are picked out here; every other word goes to rest, in its
    // order, for loadConfig.
    std::string language, title, text;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < sources.args.size(); ++i) {
        const std::string& arg = sources.args[i];
        // A null target marks a word that is not one of notify's own options. An option given
        // twice keeps its last value.
        std::string* target = arg == "--language" ? &language
                              : arg == "--title"  ? &title
                              : arg == "--text"   ? &text
                                                  : nullptr;
        if (!target) {
            rest.push_back(arg);
            continue;
        }
        // The next word is the value whatever it looks like, so an option lacks one only at the
        // very end.
        if (i + 1 == sources.args.size()) {
            std::fprintf(stderr, "notify: %s needs a value\n", arg.c_str());
            return 2;
        }
        *target = sources.args[++i];
    }
    // Checked before the store is opened, so wrong use ends with 2 and leaves the store untouched.
    const std::string why = kw::server::Notices::check(language, title, text);
    if (!why.empty()) {
        std::fprintf(stderr, "notify: %s\n%s", why.c_str(), kw::server::usageText().c_str());
        return 2;
    }
    // Only the arguments are replaced; the environment and executable path stay as main set them.
    sources.args = rest;
    std::optional<kw::server::ServerConfig> config;
    try {
        config = kw::server::loadConfig(sources);
    } catch (const kw::server::ConfigError& e) {
        kw::server::Log::error("configuration refused", {{"error", e.what()}});
        return 2;
    }
    if (!config) {
        std::fputs(kw::server::usageText().c_str(), stdout);
        return 0;
    }
    try {
        auto store = kw::server::openStore(*config, 1);
        // Runs before the post, so that the command does not depend on a server having started on
        // this store first.
        kw::server::db::migrate(*store);
        const std::int64_t seq = store->transact([&](kw::server::db::Tx& tx) {
            return kw::server::Notices::post(tx, language, title, text);
        });
        kw::server::Log::info("notification posted", {{"notice", seq}, {"language", language}});
        return 0;
    } catch (const std::exception& e) {
        kw::server::Log::error("notification not posted", {{"error", e.what()}});
        return 1;
    }
}

}  // namespace

// Signals and the file mask are set first, so that they hold for the subcommands too; then come
// the configuration and the server. The server's exit codes are 0 for a requested stop or the
// usage text, 2 for a refused configuration and 1 for a failure after that.
int main(int argc, char** argv) {
    // Block the signals in every thread; this one takes them with sigwait.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Must come before any thread is started, because a new thread inherits the mask. A thread
    // with SIGTERM unblocked could take its default action, which ends the process without
    // shutdown().
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A write to a connection closed by the peer then fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // What the server writes (the database and its journal) is for this user only.
    ::umask(077);

    kw::server::ConfigSources sources;
    sources.args.assign(argv + 1, argv + argc);
    sources.env = kw::server::processEnvironment();
    sources.executablePath = "/proc/self/exe";
    if (argc > 1 && std::string_view(argv[1]) == "reports")
        return kw::server::reports::runCommand({argv + 2, argv + argc}, sources, std::cout,
                                               std::cerr);
    if (!sources.args.empty() && sources.args.front() == "notify") {
        sources.args.erase(sources.args.begin());
        return notify(std::move(sources));
    }

    std::optional<kw::server::ServerConfig> config;
    try {
        config = kw::server::loadConfig(sources);
    } catch (const kw::server::ConfigError& e) {
        kw::server::Log::error("configuration refused", {{"error", e.what()}});
        std::fputs(kw::server::usageText().c_str(), stderr);
        return 2;
    }
    if (!config) {
        std::fputs(kw::server::usageText().c_str(), stdout);
        return 0;
    }
    const std::string& level = config->logLevel;
    // Any other text, "info" included, gives the info level.
    kw::server::Log::setMinLevel(level == "debug"   ? kw::server::LogLevel::debug
                                 : level == "warn"  ? kw::server::LogLevel::warn
                                 : level == "error" ? kw::server::LogLevel::error
                                                    : kw::server::LogLevel::info);

    try {
        kw::server::ServerApp app(*config);
        // While start() waits for the database, SIGTERM and SIGINT still stop the server.
        app.setStartupWait([](std::chrono::milliseconds delay) {
            sigset_t stop;
            sigemptyset(&stop);
            sigaddset(&stop, SIGTERM);
            sigaddset(&stop, SIGINT);
            // Splits the milliseconds into seconds and nanoseconds: 1500 gives 1 s and 500 *
            // 1000000 = 500000000 ns.
            timespec wait{static_cast<time_t>(delay.count() / 1000),
                          static_cast<long>(delay.count() % 1000) * 1000000L};
            // The result is the signal's number, or -1 when the delay ran out, so true means that
            // no stop came. SIGHUP is not in this set: it stays pending until the loop below takes
            // it.
            return sigtimedwait(&stop, nullptr, &wait) < 0;
        });
        try {
            app.start();
        } catch (const kw::server::StartCancelled& e) {
            // A stop during startup is a normal end, so it returns 0 and does not reach the outer
            // handler with its 1.
            kw::server::Log::info("stopping", {{"reason", e.what()}});
            return 0;
        }
        for (;;) {
            int signal = 0;
            // sigwait returns an error number and puts the signal in its second argument; after an
            // error the loop just waits again.
            if (sigwait(&signals, &signal) != 0) continue;
            if (signal == SIGHUP) {
                kw::server::Log::info("reloading", {{"signal", "SIGHUP"}});
                app.reload();
                continue;
            }
            kw::server::Log::info("stopping",
                                  {{"signal", signal == SIGTERM ? "SIGTERM" : "SIGINT"}});
            app.shutdown();
            return 0;
        }
    } catch (const std::exception& e) {
        kw::server::Log::error("server failed", {{"error", e.what()}});
        return 1;
    }
}
