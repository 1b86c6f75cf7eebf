// Files of "key=value" lines, and the catalogue's small store that is kept in one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qkads {

using PropertyCallback = std::function<void(std::string_view key, std::string_view value)>;

/// The path of a name in the documents folder.
std::string documentPath(std::string_view name);

/// Hands on every line of a file in the documents folder, blank ones too. False when it cannot be opened.
/// Quirk: nothing is trimmed around the "=", and a line is split after every 1024 bytes.
bool QKparsePropFile(const std::string& name, const PropertyCallback& callback);

// The store, for any thread.

/// The longest key, and the longest value.
constexpr std::size_t MAX_STORE_TEXT = 32;

/// Reads the store anew, dropping changes that were not flushed. False when there is no file.
bool QKstorageInit();
std::optional<std::string> QKstorageRead(std::string_view key);
void QKstorageWrite(std::string_view key, std::string_view value);

/// Writes the store if it has changed.
void QKstorageFlush();

/// Writes a value and then the store, with no `QKstorageInit` from another thread in between. False when
/// the store could not be written.
bool QKstorageWriteNow(std::string_view key, std::string_view value);

}  // namespace qkads
