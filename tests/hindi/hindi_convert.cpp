// hindi-convert: converts each line of standard input with UnicodeToKrutidev and writes it
// to standard output (UTF-8 both ways). The picture test of the legacy face drives it.
#include <iostream>
#include <string>

#include "game/shell/UnicodeToKrutidev.hpp"

int main() {
    std::string line;
    while (std::getline(std::cin, line))
        std::cout << kw::UnicodeToKrutidev::UnicodeToKrutiDev(line) << '\n';
    return 0;
}
