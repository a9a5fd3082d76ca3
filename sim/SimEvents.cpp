#include "sim/SimEvents.hpp"

namespace kw::sim {

void SimEvents::post(std::function<void()> work) {
    queue_.post([this, run = run_, work = std::move(work)] {
        if (run == run_) work();
    });
}

}  // namespace kw::sim
