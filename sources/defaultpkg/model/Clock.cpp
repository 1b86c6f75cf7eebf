#include "defaultpkg/model/Clock.h"

#include "java/lang/System.h"

namespace defaultpkg {

void Clock::initStatics() {
    _Random = makeReference<java::util::Random>();
    _clockExtension = nullptr;
}

void Clock::releaseStatics() {
    _Random = nullptr;
    _clockExtension = nullptr;
}

void Clock::start() {
    if (_state == State::Stopped) _startTime = now();
    if (_state == State::Paused) _pausedTotal += now() - _pauseStart;

    _state = State::Running;
    update();
}

void Clock::pause() {
    update();
    _pauseStart = now();
    _state = State::Paused;
}

void Clock::stop() {
    _time = 0;
    _pausedTotal = 0;
    _pauseStart = 0;
    _startTime = 0;
    _state = State::Stopped;
}

int Clock::update() {
    if (_state == State::Running) _time = static_cast<int>(now() - _startTime - _pausedTotal);
    return _time;
}

std::int64_t Clock::_getSystemTime() {
    return java::lang::System::currentTimeMillis();
}

}  // namespace defaultpkg
