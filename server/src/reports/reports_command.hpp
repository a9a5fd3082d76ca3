#pragma once
// `kwelmora-server reports`: the operator's list of reported questions, read from the store
// the server's configuration names (the same settings, file, environment and flags).
#include "server/src/config.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace kw::server::reports {

// Runs the command with the arguments after "reports"; writes the list to `out` and errors
// to `err`. Returns the exit status: 0 listed, 1 the store could not be read, 2 bad usage.
int runCommand(const std::vector<std::string>& args, const ConfigSources& sources,
               std::ostream& out, std::ostream& err);

}  // namespace kw::server::reports
