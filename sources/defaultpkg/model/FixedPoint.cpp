#include "defaultpkg/model/FixedPoint.h"

#include "defaultpkg/model/Clock.h"

namespace defaultpkg {

int FixedPoint::getPositiveRandom(int bound) {
    const int drawn = Clock::nextRandomInt();
    const auto bits = static_cast<unsigned>(drawn);
    const unsigned magnitude = drawn < 0 ? 0u - bits : bits;  // the lowest int has none that is signed
    return static_cast<int>(magnitude % static_cast<unsigned>(abs(bound)));
}

}  // namespace defaultpkg
