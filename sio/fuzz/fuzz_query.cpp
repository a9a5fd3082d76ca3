// URL query parsing of request targets.
#include <cstdint>
#include <string>

#include "engine/query.hpp"
#include "sio/http.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string query(reinterpret_cast<const char*>(data), size);
    // The empty name covers a lookup that matches no ordinary parameter.
    for (const char* name : {"EIO", "transport", "sid", ""}) {
        auto value = sio::engineio::queryValue(query, name);
        // A value comes out of the query, so it can't be longer than the query; the trap makes a
        // breach visible to the fuzzer.
        if (value && value->size() > query.size()) __builtin_trap();
    }
    (void)sio::queryParam(query, "t");
    (void)sio::engineio::percentDecode(query);
    return 0;
}
