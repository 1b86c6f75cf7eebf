#include "com/halvora/platform/host/LinkOpener.h"

#include <algorithm>

#include "com/halvora/platform/host/Sdl.h"

namespace com::halvora::platform::host {

bool isWebLink(std::string_view url) {
    const auto hasScheme = [url](std::string_view scheme) {
        return url.size() > scheme.size() && SDL_strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
    };
    const auto isControl = [](unsigned char c) { return c < ' ' || c == 0x7F; };
    return (hasScheme("http://") || hasScheme("https://")) && std::ranges::none_of(url, isControl);
}

bool LinkOpener::launch(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;  // passes the link as one argument, with no shell between
}

}  // namespace com::halvora::platform::host
