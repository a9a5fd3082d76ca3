#pragma once
#include <string>

namespace kw {

// One question of the classic climb. "text" in `type` marks a text question; any other
// value means `que` is a picture URL. The right option is the one whose text equals `ans`.
struct Questionbank {
    std::string type;
    std::string que;
    std::string options1;
    std::string options2;
    std::string options3;
    std::string options4;
    std::string ans;
};

}  // namespace kw
