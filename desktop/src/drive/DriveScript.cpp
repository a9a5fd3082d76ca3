/*
 * Turns the text of a drive script into a list of steps in script order. Each line is cut into
 * words by splitWords, and its first word is looked up in commands(), which also says how many
 * words must follow. The first fault ends the parse, with its line number in the error.
 */
#include "desktop/src/drive/DriveScript.hpp"

#include <map>
#include <sstream>

namespace kw::desktop {

namespace {

// Command -> number of words it takes.
const std::map<std::string, std::size_t>& commands() {
    // The counts leave out the command itself. Driver::attempt has to handle every name listed
    // here, or the step fails there as unknown.
    static const std::map<std::string, std::size_t> table{
        {"wait-screen", 1}, {"expect-text", 1},      {"wait-log", 1},    {"wait-shown", 1},
        {"wait-hidden", 1}, {"expect-view", 2},      {"click", 1},       {"type", 2},
        {"signin", 1},      {"signin-cancel", 0},    {"wait-signin", 0}, {"screenshot", 1},
        {"restart", 0},     {"click-logged", 2},     {"click-text", 2},  {"key", 1},
        {"click-nth", 2},   {"click-logged-not", 2}, {"foreground", 0},
    };
    return table;
}

bool splitWords(const std::string& line, std::vector<std::string>* words, std::string* why) {
    std::size_t i = 0;
    while (i < line.size()) {
        // Counting \r as a blank keeps Windows line ends out of the last word.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens only at the start of a word; inside an unquoted one it is an ordinary
        // character. An empty pair still yields a word, so type can be given an empty text.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // The character after a backslash is taken as it is, so \" gives a quote and \n
                // gives the letter n.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                    continue;
                }
                word += c;
            }
            if (!closed) {
                *why = "a quoted word is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words->push_back(std::move(word));
    }
    return true;
}

}  // namespace

std::optional<std::vector<DriveStep>> parseDriveScript(const std::string& text,
                                                       std::string* error) {
    std::vector<DriveStep> steps;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        std::vector<std::string> words;
        std::string why;
        if (!splitWords(line, &words, &why)) {
            *error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        // A # later in the line is plain text: "click #a" has the argument "#a".
        if (words.empty() || words.front().front() == '#') continue;
        const auto known = commands().find(words.front());
        if (known == commands().end()) {
            *error = "line " + std::to_string(number) + ": unknown step " + words.front();
            return std::nullopt;
        }
        // The subtraction cannot wrap, as empty lines were skipped above. For type, which takes 2,
        // box "hi there" passes, but box hi there counts as 3 and fails.
        if (words.size() - 1 != known->second) {
            *error = "line " + std::to_string(number) + ": " + words.front() + " takes " +
                     std::to_string(known->second) + " word(s)";
            return std::nullopt;
        }
        steps.push_back({number, words.front(), {words.begin() + 1, words.end()}});
    }
    return steps;
}

}  // namespace kw::desktop
