// The base of an application: its life cycle and its settings.
#pragma once

#include "java/lang/String.h"
#include "javax/microedition/midlet/Properties.h"

namespace javax::microedition::midlet {

class MIDlet : public virtual java::lang::Object {
public:
    virtual void destroyApp(bool unconditional) = 0;
    virtual void pauseApp() = 0;
    virtual void startApp() = 0;

    /// Calls `destroyApp`, the first time only.
    void invokeDestroyApp(bool unconditional);

    /// Asks the host to quit. Nothing is torn down before the current frame has ended.
    void notifyDestroyed();

    /// Null when there is no such setting.
    java::lang::Reference<java::lang::String> getAppProperty(
        const java::lang::Reference<java::lang::String>& key);

    /// Opens a web link in the browser, and answers whether that worked. The application keeps running.
    bool platformRequest(const java::lang::Reference<java::lang::String>& url);

private:
    const Properties& loadProperties();

    std::optional<Properties> _properties;
    bool _destroyed = false;
};

}  // namespace javax::microedition::midlet
