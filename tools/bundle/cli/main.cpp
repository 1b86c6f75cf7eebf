// rida-bundle CONTENT BUNDLE: compiles the content folder into the bundle folder.
// rida-bundle --pack FOLDER FILE: packs a folder as an update of the catalogue.
#include <cstdio>
#include <fstream>

#include "tools/bundle/Compiler.h"
#include "tools/bundle/catalogue/Catalogue.h"

/// The drawing libraries keep their caches until the program ends, which a sanitized build would call leaks.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argumentCount, char** arguments) try {
    if (argumentCount == 4 && arguments[1] == std::string_view("--pack")) {
        const bundle::Bytes package = bundle::packFolder(arguments[2]);
        std::ofstream file(arguments[3], std::ios::binary);
        file.write(reinterpret_cast<const char*>(package.data()), std::ssize(package));
        if (!file.flush()) throw bundle::SourceError(arguments[3], "file", "cannot be written");
        return 0;
    }
    if (argumentCount != 3) {
        std::fputs(
            "usage: rida-bundle CONTENT_FOLDER BUNDLE_FOLDER\n       rida-bundle --pack FOLDER UPDATE_FILE\n",
            stderr);
        return 2;
    }
    bundle::writeBundle(arguments[2], bundle::compileBundle(arguments[1]));
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
