#include "java/util/Random.h"

#include "java/lang/System.h"

namespace java::util {

Random::Random() : Random(lang::System::currentTimeMillis()) {}

}  // namespace java::util
