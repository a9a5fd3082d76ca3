#pragma once
#include <stdexcept>

namespace kw::sim {

// A test drove the simulated platform into a state it cannot honour (a missing view,
// completing a request that is not pending, a scripted value out of range). It stops
// the test with a message saying what was wrong.
class SimFailure : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace kw::sim
