// The cat loader: any cats.json gives a checked roster or fault lines, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "roster/CatRoster.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    jp::fuzz::FuzzFolder::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    jp::fuzz::FuzzFolder::write(jp::CatRoster::fileName, data, size);
    jp::CatRoster roster;
    const std::vector<std::string> errors = roster.load(jp::fuzz::FuzzFolder::path());
    // Checked content always has the cat every new player starts with.
    if (errors.empty() && !roster.defaultCat()) __builtin_trap();
    return 0;
}
