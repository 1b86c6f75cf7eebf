#include "javax/microedition/m3g/Transform.h"

#include <algorithm>
#include <cmath>

#include "com/halvora/m3g/Quaternion.h"
#include "com/halvora/m3g/Utils.h"

namespace javax::microedition::m3g {
namespace {

using com::halvora::m3g::RADIANS_PER_DEGREE;
using com::halvora::m3g::Utils;

// The three groups of classification bits.
constexpr int CLEAR_COLUMNS = 0x00F;
constexpr int UNIT_DIAGONAL = 0x0F0;
constexpr int CLEAR_ROWS = 0xF00;

constexpr int IDENTITY_BASIS = 0x077;  ///< the first three columns are the identity's
constexpr int UNIT_W = 0x080;
constexpr int CLEAR_BOTTOM_ROW = 0x800;
constexpr int PURE_TRANSLATION = IDENTITY_BASIS | UNIT_W;

/// The signed determinant of what is left without one row and one column.
float cofactor(const Transform& matrix, int row, int column) {
    const auto at = [&](int r, int c) { return matrix.at(r < row ? r : r + 1, c < column ? c : c + 1); };
    const float minor = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                        at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                        at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    return (row + column) % 2 == 0 ? minor : -minor;
}

}  // namespace

Transform Transform::fromRows(const Elements& rows) {
    Transform matrix;
    matrix.m = rows;
    matrix.classify();
    matrix.transpose();
    return matrix;
}

void Transform::set(const ArrayReference<float>& rows) {
    Elements copy{};
    std::ranges::copy(rows.span(0, copy.size()), copy.begin());
    *this = fromRows(copy);
}

void Transform::get(const ArrayReference<float>& rows) const {
    for (int index = 0; index < std::ssize(m); ++index) rows[index] = at(index / 4, index % 4);
}

void Transform::classify() {
    classification = IDENTITY;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (row == column && at(row, column) != 1) classification &= ~(0x10 << row);
            if (row != column && at(row, column) != 0) classification &= ~(1 << column | 0x100 << row);
        }
    }
}

float Transform::rowTimes(int row, float x, float y, float z, float w) const {
    return at(row, 0) * x + at(row, 1) * y + at(row, 2) * z + at(row, 3) * w;
}

void Transform::transform(float& x, float& y, float& z) const {
    const float w = rowTimes(3, x, y, z, 1);
    if (w == 0) return;

    const std::array point{rowTimes(0, x, y, z, 1), rowTimes(1, x, y, z, 1), rowTimes(2, x, y, z, 1)};
    x = point[0] / w;
    y = point[1] / w;
    z = point[2] / w;
}

void Transform::transformNormal(float& x, float& y, float& z) const {
    const auto component = [this, x, y, z](int row) {
        return at(row, 0) * x + at(row, 1) * y + at(row, 2) * z;
    };
    x = component(0);
    y = component(1);
    z = component(2);
}

void Transform::transform(const ArrayReference<float>& vectors) const {
    for (std::span<float> rest = vectors.span(); rest.size() >= 4; rest = rest.subspan(4)) {
        const auto [x, y, z, w] = std::array{rest[0], rest[1], rest[2], rest[3]};
        for (int row = 0; row < 4; ++row) rest[row] = rowTimes(row, x, y, z, w);
    }
}

void Transform::transpose() {
    for (int column = 1; column < 4; ++column) {
        for (int row = 0; row < column; ++row) std::swap(m[4 * column + row], m[4 * row + column]);
    }
    classification = (classification & CLEAR_COLUMNS) << 8 | (classification & UNIT_DIAGONAL) |
                     (classification & CLEAR_ROWS) >> 8;
}

void Transform::invert(const Transform& source) {
    // Cofactors in row-major order are the adjugate in column-major order.
    Elements adjugate{};
    for (int index = 0; index < std::ssize(adjugate); ++index)
        adjugate[index] = cofactor(source, index / 4, index % 4);

    const float determinant = source.rowTimes(0, adjugate[0], adjugate[1], adjugate[2], adjugate[3]);
    if (determinant == 0) return setIdentity();

    const float reciprocal = 1 / determinant;
    std::ranges::transform(adjugate, m.begin(), [=](float element) { return element * reciprocal; });
    classify();
}

void Transform::setProduct(const Transform& left, const Transform& right) {
    Elements product{};
    for (int column = 0; column < 4; ++column) {
        const float* factors = &right.m[4 * column];
        for (int row = 0; row < 4; ++row) {
            product[4 * column + row] = left.rowTimes(row, factors[0], factors[1], factors[2], factors[3]);
        }
    }
    m = product;
    classify();
}

void Transform::mulLeft(const Transform& b) {
    setProduct(*this, b);
}

void Transform::mulRight(const Transform& b) {
    if ((classification & PURE_TRANSLATION) != PURE_TRANSLATION) return setProduct(b, *this);

    // A translation changes only the last column of b.
    Elements product = b.m;
    for (int row = 0; row < 4; ++row) product[12 + row] = b.rowTimes(row, at(0, 3), at(1, 3), at(2, 3), 1);
    m = product;

    const bool keepsW = (b.classification & CLEAR_BOTTOM_ROW) != 0;
    classification = b.classification & (IDENTITY_BASIS | CLEAR_BOTTOM_ROW | (keepsW ? UNIT_W : 0));
}

// clang-format off
void Transform::postTranslate(float tx, float ty, float tz) {
    mulLeft(fromRows({1, 0, 0, tx,
                      0, 1, 0, ty,
                      0, 0, 1, tz,
                      0, 0, 0, 1}));
}

void Transform::postScale(float sx, float sy, float sz) {
    mulLeft(fromRows({sx, 0,  0,  0,
                      0,  sy, 0,  0,
                      0,  0,  sz, 0,
                      0,  0,  0,  1}));
}

void Transform::postRotate(float degrees, float ax, float ay, float az) {
    const float length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length == 0) return;

    const float toUnit = 1 / length;
    const float x = ax * toUnit, y = ay * toUnit, z = az * toUnit;
    const double radians = degrees * RADIANS_PER_DEGREE;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    const float t = 1 - c;

    mulLeft(fromRows({x * x * t + c,     x * y * t - z * s, x * z * t + y * s, 0,
                      x * y * t + z * s, y * y * t + c,     y * z * t - x * s, 0,
                      x * z * t - y * s, y * z * t + x * s, z * z * t + c,     0,
                      0,                 0,                 0,                 1}));
}

void Transform::postRotateQuat(float qx, float qy, float qz, float qw) {
    const float length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length == 0) return;

    const float toUnit = 1 / length;
    const float x = qx * toUnit, y = qy * toUnit, z = qz * toUnit, w = qw * toUnit;

    mulLeft(fromRows({1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),     0,
                      2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),     0,
                      2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y), 0,
                      0,                       0,                       0,                       1}));
}
// clang-format on

void Transform::Ints::calc(const Transform& transform, int bits) {
    const auto shiftOf = [&](int row) {
        return Utils::getMatrixRowShift(transform.at(row, 0), transform.at(row, 1), transform.at(row, 2),
                                        transform.at(row, 3), bits);
    };

    const int wShift = shiftOf(3);
    xyShift = std::min(shiftOf(0), shiftOf(1));
    zShift = shiftOf(2);
    zShiftLess12 = zShift - 12;
    wShiftRel = wShift - xyShift + 4;

    const std::array rowShifts{xyShift, xyShift, zShift, wShift};
    for (std::size_t index = 0; index < m.size(); ++index) {
        m[index] = Utils::floatToIntShifted(transform.m[index], rowShifts[index % 4]);
    }
}

}  // namespace javax::microedition::m3g
