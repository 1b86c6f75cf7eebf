// A piece of work that a timer or a thread can be given.
#pragma once

#include "java/lang/Object.h"

namespace java::lang {

class Runnable : public virtual Object {
public:
    virtual void run() = 0;
};

}  // namespace java::lang
