// Receives the accelerometer's readings.
#pragma once

#include "java/lang/Object.h"

namespace javax::microedition::sensor {

class DataListener : public virtual java::lang::Object {
public:
    /// In thousandths of the earth's gravity.
    virtual void dataReceived(int x, int y, int z) = 0;
};

}  // namespace javax::microedition::sensor
