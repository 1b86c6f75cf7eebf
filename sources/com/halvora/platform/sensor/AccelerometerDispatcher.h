// Hands the accelerometer's readings to whoever has asked for them.
#pragma once

#include <vector>

#include "java/lang/Math.h"
#include "javax/microedition/sensor/DataListener.h"

namespace com::halvora::platform::sensor {

class AccelerometerDispatcher {
public:
    using Listener = memory::Reference<javax::microedition::sensor::DataListener>;

    static void addListener(const Listener& listener) { _listeners.push_back(listener); }
    static void removeListener(const Listener& listener) { std::erase(_listeners, listener); }
    static void cleanup() { _listeners.clear(); }

    /// Takes multiples of the earth's gravity. A listener may remove itself when it is called.
    static void dispatch(float x, float y, float z) {
        for (const Listener& listener : std::vector(_listeners))
            listener->dataReceived(scaled(x), scaled(y), scaled(z));
    }

private:
    static int scaled(float gravities) {
        return java::lang::Math::saturatingInt(std::round(gravities * 1000.0));
    }

    static inline std::vector<Listener> _listeners;
};

}  // namespace com::halvora::platform::sensor
