#include "tests/support/TestHost.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "com/halvora/platform/media/Mixer.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/GraphicsFlusher.h"

namespace rida::testing {

using javax::microedition::lcdui::GraphicsFlusher;

namespace {

/// Sets errno as a real failure would, for the caller that says why.
void failWithReason() {
    errno = EIO;
}

}  // namespace

std::int64_t FailingFiles::usedSpace() const {
    std::int64_t used = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(documentsFolder(), error), end; entry != end;
         entry.increment(error)) {
        const std::uintmax_t size = entry->is_regular_file(error) ? entry->file_size(error) : 0;
        if (!error) used += static_cast<std::int64_t>(size);
    }
    return used;
}

host::DiskSpace FailingFiles::diskSpace() const {
    host::DiskSpace disk = Files::diskSpace();
    if (_space) {
        disk.freeBytes = *_space - usedSpace();
    } else if (_freeSpace) {
        disk.freeBytes = *_freeSpace;
    }
    if (_freeInodes) disk.freeInodes = _freeInodes;
    return disk;
}

bool FailingFiles::rename(const std::string& from, const std::string& to) {
    const bool failing = _failing == Step::Rename;
    const bool renamed = !failing && Files::rename(from, to);
    if (failing) failWithReason();
    dieAfter(Step::Rename);
    return renamed;
}

int FailingFiles::createFile(const std::string& path) {
    const bool failing = _failing == Step::Create;
    const int file = failing ? -1 : Files::createFile(path);
    if (failing) failWithReason();
    dieAfter(Step::Create);
    return file;
}

bool FailingFiles::writeFile(int file, std::span<const char> bytes) {
    const bool fails = _failing == Step::Write;
    if (_killing == Step::Write) {
        Files::writeFile(file, bytes.first(bytes.size() / 2));
        dieAfter(Step::Write);
    }
    const bool written = Files::writeFile(file, fails ? bytes.first(bytes.size() / 2) : bytes) && !fails;
    if (fails) failWithReason();
    return written;
}

bool FailingFiles::flushFile(int /*file*/) {
    const bool failing = _failing == Step::Flush;
    if (failing) failWithReason();
    dieAfter(Step::Flush);
    return !failing;  // scratch files need not outlast a power cut
}

bool FailingFiles::closeFile(int file) {
    // The file is closed all the same, as the kernel closes one whose close reports an error.
    const bool failing = _failing == Step::Close;
    const bool closed = Files::closeFile(file) && !failing;
    if (failing) failWithReason();
    dieAfter(Step::Close);
    return closed;
}

void FailingFiles::dieAfter(Step step) const {
    if (_killing == step && --_killsIn <= 0) ::raise(SIGKILL);
}

void FailingTree::failAt(Step step, int times, Fault fault) {
    _fault = fault;
    _failsIn = times;
    _failing = step;
}

void FailingTree::take(Step step) {
    if (_watcher) _watcher();
    if (_failing != step || --_failsIn > 0) return;
    if (_fault == Fault::Kill) ::raise(SIGKILL);
    _failing = Step::None;
    throw std::bad_alloc();
}

host::Descriptor FailingTree::openFolder(int folder, const std::string& name) {
    take(Step::OpenFolder);
    return TreeFiles::openFolder(folder, name);
}

bool FailingTree::makeFolder(int folder, const std::string& name) {
    take(Step::MakeFolder);
    return TreeFiles::makeFolder(folder, name);
}

host::Descriptor FailingTree::makeFile(int folder, const std::string& name) {
    take(Step::MakeFile);
    return TreeFiles::makeFile(folder, name);
}

bool FailingTree::remove(int folder, const std::string& name, bool isFolder) {
    take(Step::Remove);
    return TreeFiles::remove(folder, name, isFolder);
}

std::vector<std::string> CapturedLog::lines() const {
    const std::lock_guard lock(_mutex);
    return _lines;
}

int CapturedLog::count(std::string_view text) const {
    const auto holdsText = [text](const std::string& line) { return line.find(text) != std::string::npos; };
    return static_cast<int>(std::ranges::count_if(lines(), holdsText));
}

void CapturedLog::write(std::string_view line) {
    const std::lock_guard lock(_mutex);
    _lines.emplace_back(line);
}

TestHost::TestHost(Renderer renderer, const std::string& bundleFolder)
    : HeadlessHost(std::make_unique<FailingFiles>(bundleFolder.empty() ? path() + "/bundle" : bundleFolder,
                                                  path() + "/saves"),
                   renderer) {
    // A test of OpenGL must not pass on the fallback.
    RIDA_CHECK(host::screen().renderer() == renderer);
    services().treeFiles = std::make_unique<FailingTree>();
    GraphicsFlusher::getInstance();
}

TestHost::~TestHost() {
    com::halvora::platform::media::Mixer::deleteInstance();
    javax::microedition::lcdui::Display::deleteInstance();
    GraphicsFlusher::deleteInstance();
}

void TestHost::addResource(const std::string& name, std::span<const char> bytes) {
    const std::filesystem::path file = files().bundlePath(name).value();
    RIDA_CHECK(file.string().starts_with(path()));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes));
}

java::lang::Reference<javax::microedition::lcdui::Graphics> TestHost::graphics() const {
    return GraphicsFlusher::getInstance().graphics();
}

}  // namespace rida::testing
