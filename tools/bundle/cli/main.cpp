// rida-bundle CONTENT BUNDLE: compiles the content folder into the bundle folder.
#include <cstdio>

#include "tools/bundle/Compiler.h"

/// The drawing libraries keep their caches until the program ends, which a sanitized build would call leaks.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argumentCount, char** arguments) try {
    if (argumentCount != 3) {
        std::fputs("usage: rida-bundle CONTENT_FOLDER BUNDLE_FOLDER\n", stderr);
        return 2;
    }
    bundle::writeBundle(arguments[2], bundle::compileBundle(arguments[1]));
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
