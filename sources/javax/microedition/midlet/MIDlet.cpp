#include "javax/microedition/midlet/MIDlet.h"

#include "com/halvora/platform/host/Host.h"

namespace javax::microedition::midlet {

namespace host = com::halvora::platform::host;
using java::lang::Reference;
using java::lang::String;

void MIDlet::invokeDestroyApp(bool unconditional) {
    if (!std::exchange(_destroyed, true)) destroyApp(unconditional);
}

void MIDlet::notifyDestroyed() {
    host::runLoop().requestQuit();
}

Reference<String> MIDlet::getAppProperty(const Reference<String>& key) {
    const std::optional<std::string> value = loadProperties().get(key->toUtf8());
    return value ? String::fromUtf8(*value) : nullptr;
}

bool MIDlet::platformRequest(const Reference<String>& url) {
    return url && host::linkOpener().open(url->toUtf8());
}

const Properties& MIDlet::loadProperties() {
    if (!_properties) _properties = Properties::load();
    return *_properties;
}

}  // namespace javax::microedition::midlet
