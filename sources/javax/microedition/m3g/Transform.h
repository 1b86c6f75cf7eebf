// A 4 x 4 matrix that knows which of its elements are trivial.
#pragma once

#include <array>

#include "com/halvora/memory/Array.h"

namespace javax::microedition::m3g {

using com::halvora::memory::ArrayReference;
using com::halvora::memory::Reference;

class Transform final : public java::lang::Object {
public:
    using Elements = std::array<float, 16>;

    /// A matrix in fixed point, each row scaled by a power of two.
    struct Ints {
        /// `bits` is the width of the coordinates that will be multiplied in.
        void calc(const Transform& transform, int bits);

        std::array<int, 16> m{};  ///< column-major
        int xyShift = 0;          ///< of rows 0 and 1
        int zShift = 0;
        int zShiftLess12 = 0;
        int wShiftRel = 0;  ///< the shift of row 3, less `xyShift`, plus 4
    };

    /// The classification of the identity.
    static constexpr int IDENTITY = 0xFFF;

    /// From elements in reading order.
    static Transform fromRows(const Elements& rows);

    void setIdentity() { *this = Transform(); }
    void set(const Transform& other) { *this = other; }
    void set(const Reference<Transform>& other) { *this = *other; }

    /// These take and give 16 elements in row-major order.
    void set(const ArrayReference<float>& rows);
    void get(const ArrayReference<float>& rows) const;

    float at(int row, int column) const { return m[4 * column + row]; }

    /// Column-major, as OpenGL loads them.
    const Elements& elements() const { return m; }

    /// Bit c: column c is 0 off the diagonal. Bit 4 + i: element (i, i) is 1. Bit 8 + r: row r is 0 off the
    /// diagonal. A set bit always holds; a product may leave one clear that would.
    int getClassification() const { return classification; }

    /// Transforms a point and divides it by w; it stays as it is when w is 0.
    void transform(float& x, float& y, float& z) const;

    /// Multiplies by the upper left 3 x 3 elements only.
    void transformNormal(float& x, float& y, float& z) const;

    /// Transforms consecutive vectors (x, y, z, w) in place.
    void transform(const ArrayReference<float>& vectors) const;

    void transpose();

    /// Quirk: a singular matrix inverts to the identity, which keeps a collapsed node or camera harmless.
    void invert() { invert(Transform(*this)); }
    void invert(const Transform& source);

    /// this = this x b: the name says on which side this matrix stands.
    void mulLeft(const Transform& b);

    /// this = b x this
    void mulRight(const Transform& b);

    void postMultiply(const Reference<Transform>& b) { mulLeft(*b); }
    void postTranslate(float tx, float ty, float tz);
    void postScale(float sx, float sy, float sz);

    /// Right-handed, about an axis of any length. A zero axis changes nothing.
    void postRotate(float degrees, float ax, float ay, float az);
    void postRotateQuat(float qx, float qy, float qz, float qw);

private:
    float rowTimes(int row, float x, float y, float z, float w) const;
    void setProduct(const Transform& left, const Transform& right);
    void classify();

    Elements m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int classification = IDENTITY;
};

}  // namespace javax::microedition::m3g
