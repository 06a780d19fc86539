// SPDX-License-Identifier: MIT
#include "side_windows/registry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <QByteArray>

namespace registry {

// Provides a registry held in memory and a reader that works on any Registry. Keys are stored
// under their root's number and folded path, and values under their folded name, so lookups ignore
// case. Opening a key hands out a handle that maps to such a path; queries go through that handle
// until it is closed. getKeyValue runs the whole sequence of open, query and close and turns the
// bytes into text.
std::string MemoryRegistry::fold(const std::string &name)
{
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return folded;
}

namespace {

// Keeps equal paths under different roots apart: root 0x80000000 gives "2147483648:".
std::string rootPrefix(Handle root)
{
    return std::to_string(std::uint32_t(root)) + ':';
}

} // namespace

// Creates the key if needed and replaces a value of the same name.
void MemoryRegistry::setValue(Handle root, const std::string &keyPath, const std::string &valueName,
                              DWord type, std::vector<unsigned char> data)
{
    keys[rootPrefix(root) + fold(keyPath)][fold(valueName)] = {type, std::move(data)};
}

// The terminator is optional so that stored strings can come with or without a final null byte;
// getKeyValue copes with both.
void MemoryRegistry::setString(Handle root, const std::string &keyPath,
                               const std::string &valueName, const std::string &text,
                               bool withTerminator)
{
    std::vector<unsigned char> data(text.begin(), text.end());
    if (withTerminator)
        data.push_back(0);
    setValue(root, keyPath, valueName, REG_SZ, std::move(data));
}

Result MemoryRegistry::RegOpenKeyExA(Handle root, const std::string &subKey, DWord, DWord,
                                     Handle *opened)
{
    std::string path;
    // An already opened handle serves as a parent, and the subkey is appended to its path.
    // Otherwise the root must lie in the range tested below.
    if (const auto it = open.find(root); it != open.end())
        path = it->second + (subKey.empty() ? "" : "\\" + fold(subKey));
    else if (std::uint32_t(root) >= 0x80000000u && std::uint32_t(root) <= 0x80000006u)
        path = rootPrefix(root) + fold(subKey);
    else
        return ERROR_INVALID_HANDLE;
    // Only paths that were given a value exist; storing under "a\b" does not make "a" openable.
    if (!keys.count(path))
        return ERROR_FILE_NOT_FOUND;
    *opened = nextHandle++;
    open[*opened] = path;
    return ERROR_SUCCESS;
}

Result MemoryRegistry::RegQueryValueExA(Handle key, const std::string &valueName, DWord,
                                        DWord *type, unsigned char *data, DWord *size)
{
    const auto handle = open.find(key);
    if (handle == open.end())
        return ERROR_INVALID_HANDLE;
    const Key &values = keys.at(handle->second);
    const auto value = values.find(fold(valueName));
    if (value == values.end())
        return ERROR_FILE_NOT_FOUND;
    const DWord needed = DWord(value->second.data.size());
    if (type)
        *type = value->second.type;
    // The size goes both ways: it brings the room in the buffer and takes back the bytes needed,
    // so the room is saved before it is overwritten.
    const DWord room = *size;
    *size = needed;
    // The caller learns the needed size, but no data is copied.
    if (needed > room)
        return ERROR_MORE_DATA;
    if (data && needed)
        std::memcpy(data, value->second.data.data(), needed);
    return ERROR_SUCCESS;
}

Result MemoryRegistry::RegCloseKey(Handle key)
{
    return open.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace {

constexpr DWord keyAccess = READ_CONTROL | KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY |
                            KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | KEY_CREATE_LINK;
static_assert(keyAccess == 0x2003F);

constexpr std::size_t bufferSize = 1024;

} // namespace

bool getKeyValue(Registry &keys, Handle &KeyRoot, std::string &KeyName, std::string &SubKeyRef,
                 std::string &KeyVal)
{
    Handle key = 0;
    if (keys.RegOpenKeyExA(KeyRoot, KeyName, 0, keyAccess, &key) != ERROR_SUCCESS) {
        KeyVal.clear();
        return false;
    }
    // The key is closed on every way out, the raised error included.
    struct Closer
    {
        Registry &keys;
        Handle key;
        ~Closer() { keys.RegCloseKey(key); }
    } closer{keys, key};

    std::string buffer(bufferSize, '\0');
    DWord type = 0;
    DWord size = DWord(bufferSize);
    if (keys.RegQueryValueExA(key, SubKeyRef, 0, &type,
                              reinterpret_cast<unsigned char *>(buffer.data()),
                              &size) != ERROR_SUCCESS ||
        size > bufferSize) {
        KeyVal.clear();
        return false;
    }

    // Must precede the next line, where a size of 0 would make size - 1 wrap around.
    if (size == 0)
        throw KeyValueError("empty registry value");
    // Drops one final null byte if there is one: four bytes "abc\0" give "abc", and so do three
    // without it.
    const std::string cut = buffer.substr(0, buffer[size - 1] == '\0' ? size - 1 : size);

    if (type == REG_SZ) {
        KeyVal = cut;
    } else if (type == REG_DWORD) {
        for (auto it = cut.rbegin(); it != cut.rend(); ++it)
            KeyVal += QByteArray::number(uchar(*it), 16).toUpper().toStdString();
        // The general formatting leaves a text that is not a plain number as it is.
        KeyVal = "&h" + KeyVal;
    }
    return true;
}

} // namespace registry
