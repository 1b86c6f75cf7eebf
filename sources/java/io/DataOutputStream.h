// Writes what `DataInputStream` reads.
#pragma once

#include "java/io/OutputStream.h"
#include "java/lang/String.h"

namespace java::io {

class DataOutputStream final : public OutputStream {
public:
    explicit DataOutputStream(lang::Reference<OutputStream> sink) : _sink(std::move(sink)) {}

    void writeByte(int value) { writeBigEndian(value, 1); }
    void writeShort(int value) { writeBigEndian(value, 2); }
    void writeInt(int value) { writeBigEndian(value, 4); }
    void writeBoolean(bool value) { writeByte(value ? 1 : 0); }

    /// Writes nothing and answers false when the text needs more than 65535 bytes.
    bool writeUTF(const lang::Reference<lang::String>& text);

    void write(std::span<const char> bytes) override { _sink->write(bytes); }
    bool close() override { return _sink->close(); }

private:
    void writeBigEndian(int value, int size);

    lang::Reference<OutputStream> _sink;
};

}  // namespace java::io
