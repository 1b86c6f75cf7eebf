// Opens and reads the bundle's files, into the one buffer that all readers share.
#pragma once

#include <span>
#include <string>

#include "defaultpkg/base/Runtime.h"
#include "java/io/DataInputStream.h"

namespace defaultpkg {

using java::io::DataInputStream;

/// A resource that is missing, cut short or too large counts as absent, and is named once on the log.
class Resources {
public:
    static constexpr int RESOURCE_BUFFER_SIZE = 1401647;

    /// Its contents last only until the next reader uses it.
    static inline ArrayReference<char> resourceBuffer;

    /// The name with exactly one leading "/".
    static Reference<String> getResourceFile(const Reference<String>& name);

    /// Never null: the stream of a missing resource is empty.
    static Reference<DataInputStream> openResource(const Reference<String>& name);
    static Reference<DataInputStream> openResource(const char* name) {
        return openResource(String::fromUtf8(name));
    }

    /// Whether the resource can be opened at all.
    static bool isInBundle(const Reference<String>& name);

    /// What a reader found wrong with a resource that is there.
    enum class Fault { CUT_SHORT, SENSELESS };

    /// "/name: missing from the bundle", "/name: cut short" or "/name: damaged", for the log.
    static std::string describeFault(const Reference<String>& name, Fault fault);

    /// For a resource without which nothing can be shown: logs what is wrong with it, and ends the program.
    [[noreturn]] static void stopWithout(const char* name);

    /// For a resource that is whole but holds what the game cannot work with: logs the fault, and ends.
    [[noreturn]] static void stopOnSenseless(const char* name, const std::string& fault);

    /// For a reader that ran past the end of a resource, or found it senseless: names it once.
    static void reportDamaged(const Reference<String>& name, Fault fault = Fault::CUT_SHORT);
    static void reportDamaged(const char* name, Fault fault = Fault::CUT_SHORT) {
        reportDamaged(String::fromUtf8(name), fault);
    }

    /// Reads a whole resource to the start of the buffer. Answers its length, or -1.
    static int loadResourceToResourceBuffer(const Reference<String>& name);

    /// The same for one entry of a resource whose entries each follow their 16-bit length.
    static int loadResourceToResourceBuffer(const Reference<String>& name, int index, bool skipHeader);

    /// A stream over the first bytes of the buffer; empty for a length of -1.
    static Reference<DataInputStream> openResourceBuffer(int length);

    static bool _readFully(const Reference<DataInputStream>& stream, const ArrayReference<char>& buffer,
                           int offset, int length) {
        return stream->readFully(buffer, offset, length);
    }

    /// Decodes a PNG resource, leaving the buffer alone. Null on failure.
    static Reference<Image> loadImage(const Reference<String>& name);

    /// Whether a PNG file has its end chunk, which tells a damaged picture from one that was cut short.
    static bool endsLikeAPicture(std::span<const char> file);

protected:
    static void initStatics() { resourceBuffer = makeArray<char>(RESOURCE_BUFFER_SIZE); }
    static void releaseStatics() { resourceBuffer = nullptr; }
};

}  // namespace defaultpkg
