#pragma once
// Finds a question of the catalogue by its id, in any bank, daily round or match pool.
#include "server/src/catalogue.hpp"

#include <string>

namespace kw::server::reports {

// The question with this id, preferring its English version; nullptr when none has it.
const Question* findQuestion(const Catalogue& catalogue, const std::string& id);

}  // namespace kw::server::reports
