// Hands web links to the user's browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace com::halvora::platform::host {

/// An http or https link without control characters.
bool isWebLink(std::string_view url);

class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    /// Anything but a web link is refused.
    bool open(const std::string& url) { return isWebLink(url) && launch(url); }

protected:
    virtual bool launch(const std::string& url);
};

/// Opens nothing, and remembers what it was given.
class RecordingLinkOpener final : public LinkOpener {
public:
    const std::vector<std::string>& opened() const { return _opened; }

private:
    bool launch(const std::string& url) override {
        _opened.push_back(url);
        return true;
    }

    std::vector<std::string> _opened;
};

}  // namespace com::halvora::platform::host
