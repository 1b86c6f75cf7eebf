// Turns M3G files and PNG images into scene objects.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "java/lang/String.h"
#include "javax/microedition/m3g/Object3D.h"

namespace javax::microedition::m3g {

class Loader {
public:
    static constexpr std::array<std::uint8_t, 8> PNG_SIGNATURE{0x89, 0x50, 0x4E, 0x47,
                                                               0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::array<std::uint8_t, 12> M3G_IDENTIFIER{0xAB, 0x4A, 0x53, 0x52, 0x31, 0x38,
                                                                 0x34, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};

    struct Outcome {
        Object3D::Objects objects = makeArray<Reference<Object3D>>(0);
        std::string failure;  ///< why the data was refused; empty when it was not
    };

    Loader() = delete;

    /// The objects of an M3G file that no other refers to, or one `Image2D` for a PNG image. Data that is
    /// missing or damaged gives an empty array, and one line in the log.
    static Object3D::Objects load(const Reference<java::lang::String>& name);
    static Object3D::Objects load(const ArrayReference<char>& data, int offset, int length);

    /// Like `load`, but leaves a failure for the caller to report.
    static Outcome tryLoad(const Reference<java::lang::String>& name);
};

}  // namespace javax::microedition::m3g
