// The host that tests run on: manual clock, scratch folders, files that can be told to fail, a captured log,
// an audio meter.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "com/halvora/platform/host/AudioOutput.h"
#include "com/halvora/platform/host/HeadlessHost.h"
#include "javax/microedition/lcdui/Graphics.h"

namespace rida::testing {

namespace host = com::halvora::platform::host;
using host::Renderer;

class FailingFiles final : public host::Files {
public:
    enum class Step { None, Create, Write, Flush, Close, Rename };

    using Files::Files;

    /// From now on this step fails, in every `replace` and in every file written step by step, with EIO as
    /// the reason. A failing write stores half of its bytes.
    void failAt(Step step) { _failing = step; }

    /// The process kills itself with SIGKILL once `replace` has done this step this many times from now; a
    /// write, once it has stored half of its bytes. For death tests only.
    void killAfter(Step step, int times = 1) {
        _killsIn = times;
        _killing = step;
    }
    void setFreeSpace(std::int64_t bytes) { _freeSpace = bytes; }

    /// From now on the free space is what the files in the documents folder leave of this many bytes, so
    /// that it shrinks as they grow.
    void setSpace(std::int64_t bytes) { _space = bytes; }

    /// Stands for the disk's own count from now on; nothing gives the disk's own again.
    void setFreeInodes(std::optional<std::int64_t> inodes) { _freeInodes = inodes; }

    /// The bytes of all the files in the documents folder.
    std::int64_t usedSpace() const;

    host::DiskSpace diskSpace() const override;
    bool rename(const std::string& from, const std::string& to) override;
    int createFile(const std::string& path) override;
    bool writeFile(int file, std::span<const char> bytes) override;
    bool closeFile(int file) override;

private:
    bool flushFile(int file) override;

    /// Dies if `_killing` is this step.
    void dieAfter(Step step) const;

    std::atomic<Step> _failing = Step::None;
    std::atomic<Step> _killing = Step::None;
    mutable std::atomic<int> _killsIn = 1;
    std::optional<std::int64_t> _freeSpace;
    std::optional<std::int64_t> _space;
    std::optional<std::int64_t> _freeInodes;
};

/// The tree layer that the catalogue's install and removal go through, which can be told to fail one of its
/// steps as running out of memory or a kill would.
class FailingTree final : public host::TreeFiles {
public:
    enum class Step { None, OpenFolder, MakeFolder, MakeFile, Remove };
    enum class Fault { Throw, Kill };

    /// The step fails so as it is taken for the `times`th time from now: it throws `std::bad_alloc` once, or
    /// the process kills itself with SIGKILL, for death tests only.
    void failAt(Step step, int times, Fault fault);
    /// Runs before each step is taken, such as to see what the disk holds at that moment; none when empty.
    void watch(std::function<void()> watcher) { _watcher = std::move(watcher); }

    host::Descriptor openFolder(int folder, const std::string& name) override;
    bool makeFolder(int folder, const std::string& name) override;
    host::Descriptor makeFile(int folder, const std::string& name) override;
    bool remove(int folder, const std::string& name, bool isFolder) override;

private:
    void take(Step step);

    std::atomic<Step> _failing = Step::None;
    std::atomic<int> _failsIn = 0;
    std::atomic<Fault> _fault = Fault::Throw;
    std::function<void()> _watcher;
};

/// Takes the log's lines while it lives.
class CapturedLog final : private host::LogSink {
public:
    CapturedLog() { host::setLogSink(this); }
    ~CapturedLog() override { host::setLogSink(nullptr); }

    std::vector<std::string> lines() const;

    /// How many lines hold the text.
    int count(std::string_view text) const;

private:
    void write(std::string_view line) override;

    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

/// An audio output that remembers how loud it got.
class AudioMeter final : public host::SilentAudioOutput {
public:
    using SilentAudioOutput::SilentAudioOutput;

    void write(std::span<const std::int16_t> samples) override {
        for (const int sample : samples) _peak = std::max(_peak, std::abs(sample));
        SilentAudioOutput::write(samples);
    }

    /// The peak since the last call, as a fraction of full scale.
    double takePeak() { return std::exchange(_peak, 0) / 32768.0; }

private:
    int _peak = 0;
};

/// Declare it before anything that uses the runtime, so that it goes last.
class TestHost final : private host::TemporaryFolder, public host::HeadlessHost {
public:
    /// Without a bundle folder the bundle is an empty one, for `addResource` to fill.
    explicit TestHost(Renderer renderer = Renderer::Software, const std::string& bundleFolder = {});
    ~TestHost() override;

    void addResource(const std::string& name, std::span<const char> bytes);
    void addText(const std::string& name, std::string_view text) { addResource(name, text); }

    FailingFiles& files() { return static_cast<FailingFiles&>(host::files()); }
    FailingTree& tree() { return static_cast<FailingTree&>(host::treeFiles()); }
    const CapturedLog& log() const { return _log; }

    /// The screen's renderer. With OpenGL, `OpenGL::instance` is set from the start.
    java::lang::Reference<javax::microedition::lcdui::Graphics> graphics() const;

    /// The frame as drawn so far.
    host::Bitmap frame() const { return graphics()->readPixels(); }

private:
    CapturedLog _log;
};

}  // namespace rida::testing
