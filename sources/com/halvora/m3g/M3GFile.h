// One M3G file: its sections, and the objects that their records become.
#pragma once

#include "com/halvora/m3g/M3GObjectList.h"

namespace com::halvora::m3g {

class M3GFile {
public:
    using Object3D = javax::microedition::m3g::Object3D;

    /// The frame that all sections share: compression, lengths and checksum.
    class FileSection {
    public:
        virtual ~FileSection() = default;

        /// What is wrong with the section or its records is reported to `file`.
        void read(M3GInputStream& file, M3GObjectList& list);

        int totalSectionLength = 0;
        int uncompressedLength = 0;
        int checksum = 0;

    private:
        virtual void readObjects(M3GInputStream& data, M3GObjectList& list) = 0;
    };

    class HeaderSection final : public FileSection {
    public:
        int versionMajor = 0;
        int versionMinor = 0;
        bool hasExternalReferences = false;
        int totalFileSize = 0;
        int approximateContentSize = 0;
        memory::Reference<java::lang::String> authoringField;

    private:
        void readObjects(M3GInputStream& data, M3GObjectList& list) override;
    };

    /// Each record names a resource, and stands for the first object in it.
    class ExternalReferencesSection final : public FileSection {
    public:
        std::vector<memory::Reference<Object3D>> objects;

    private:
        void readObjects(M3GInputStream& data, M3GObjectList& list) override;
    };

    class SceneSection final : public FileSection {
    public:
        std::vector<memory::Reference<Object3D>> objects;  ///< null for a record of an unknown type

    private:
        void readObjects(M3GInputStream& data, M3GObjectList& list) override;
    };

    explicit M3GFile(const memory::ArrayReference<char>& data);

    /// Why the file was refused; empty when it was not.
    const std::string& getFailure() const { return failure; }

    /// The external objects, then those that no other object refers to. None for a refused file.
    Object3D::Objects getObjects() const;

    HeaderSection header;
    ExternalReferencesSection externalReferences;
    std::vector<SceneSection> sceneSections;

private:
    void readSections(M3GInputStream& file);

    std::string failure;
};

}  // namespace com::halvora::m3g
