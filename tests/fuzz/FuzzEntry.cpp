// libFuzzer's entry for one target, chosen when the program is built.
#include <cstdlib>

#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Target* target = fuzz::FindTarget(IRONWAKE_FUZZ_TARGET);
    if (target == nullptr) std::abort();
    target->run(data, size);
    return 0;
}
