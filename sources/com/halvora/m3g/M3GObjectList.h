// The objects of one M3G file, by the indices that its records refer to them with.
#pragma once

#include <unordered_map>

#include "com/halvora/m3g/M3GInputStream.h"
#include "javax/microedition/m3g/Object3D.h"

namespace com::halvora::m3g {

class M3GObjectList {
public:
    using Object3D = javax::microedition::m3g::Object3D;

    static constexpr int INDEX_SIZE = 4;

    /// Levels of nesting. Sound scenes are a few levels deep; every walk over a scene recurses once a level.
    static constexpr int DEEPEST_NESTING = 256;

    /// Objects that one walk from an object may meet, an object shared by several others once for each. A
    /// file builds its scene from earlier objects only, so there are no cycles, but a few bytes can share
    /// each level twice with the next and make a walk over them last for ever. About as many objects as the
    /// largest section can hold unshared.
    static constexpr std::int64_t LONGEST_WALK = 1 << 22;

    /// Null takes an index too.
    void add(const memory::Reference<Object3D>& object) { entries.push_back(object); }

    bool hasIndex(int index) const { return index >= 0 && index < std::ssize(entries); }

    /// An object that is handed out is no longer a root. Null for an index that is not in the list.
    memory::Reference<Object3D> get(int index) {
        if (!hasIndex(index)) return nullptr;
        if (entries[index]) entries[index]->isRoot = false;
        return entries[index];
    }

    /// Reads an object index, which must name null or an earlier object of class `T`.
    template <typename T>
    memory::Reference<T> read(M3GInputStream& stream) {
        const int index = stream.readObjectIndex();
        if (!stream.require(hasIndex(index), "an object index is out of range")) return nullptr;

        const memory::Reference<Object3D> object = get(index);
        memory::Reference<T> typed = memory::referenceCast<T>(object);
        stream.require(typed || !object, "an object index names an object of the wrong class");
        return typed;
    }

    /// Refuses the data when the walks over the object just read would be too deep or too long for the
    /// stack or for a frame.
    void bound(M3GInputStream& stream, const Object3D& object);

private:
    struct Extent {
        int depth;
        std::int64_t walk;
    };

    /// The objects of this file are met in file order, so only those from other files recurse here.
    Extent extentOf(const Object3D& object);

    std::vector<memory::Reference<Object3D>> entries;
    std::unordered_map<const Object3D*, Extent> extents;
};

}  // namespace com::halvora::m3g
