#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kw::desktop {

// One step of a drive script: a command and its words, with the line it came from.
struct DriveStep {
    int line = 0;
    std::string command;
    std::vector<std::string> args;
};

// Reads a drive script: one step a line, words separated by blanks, "double quotes" around
// a word with blanks (\" and \\ inside), '#' starts a comment line. Every command and its
// word count is checked here, so a faulty script fails before the game starts.
// Returns nullopt and fills `error` on a fault.
std::optional<std::vector<DriveStep>> parseDriveScript(const std::string& text, std::string* error);

}  // namespace kw::desktop
