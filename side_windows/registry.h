// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Our registry layer: the three calls the about window makes, with the result codes and value
// types it knows. This platform has no registry of its own, so the game gets an empty one;
// tests fill one in memory.
namespace registry {

using Handle = std::int32_t;
using Result = std::int32_t;
using DWord = std::uint32_t;

inline constexpr Handle HKEY_CLASSES_ROOT = Handle(0x80000000u);
inline constexpr Handle HKEY_CURRENT_USER = Handle(0x80000001u);
inline constexpr Handle HKEY_LOCAL_MACHINE = Handle(0x80000002u);

inline constexpr Result ERROR_SUCCESS = 0;
inline constexpr Result ERROR_FILE_NOT_FOUND = 2;
inline constexpr Result ERROR_INVALID_HANDLE = 6;
inline constexpr Result ERROR_MORE_DATA = 234;

inline constexpr DWord REG_SZ = 1;
inline constexpr DWord REG_EXPAND_SZ = 2;
inline constexpr DWord REG_BINARY = 3;
inline constexpr DWord REG_DWORD = 4;

inline constexpr DWord KEY_QUERY_VALUE = 0x0001;
inline constexpr DWord KEY_SET_VALUE = 0x0002;
inline constexpr DWord KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr DWord KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr DWord KEY_NOTIFY = 0x0010;
inline constexpr DWord KEY_CREATE_LINK = 0x0020;
inline constexpr DWord READ_CONTROL = 0x00020000;

class Registry
{
public:
    virtual ~Registry() = default;
    virtual Result RegOpenKeyExA(Handle root, const std::string &subKey, DWord options,
                                 DWord access, Handle *opened) = 0;
    // On entry *size is the buffer's size; on return the data's size. Data larger than the
    // buffer gives ERROR_MORE_DATA.
    virtual Result RegQueryValueExA(Handle key, const std::string &valueName, DWord reserved,
                                    DWord *type, unsigned char *data, DWord *size) = 0;
    virtual Result RegCloseKey(Handle key) = 0;
};

// Names of keys and values are matched without regard to case, as the registry does.
class MemoryRegistry : public Registry
{
public:
    void setValue(Handle root, const std::string &keyPath, const std::string &valueName, DWord type,
                  std::vector<unsigned char> data);
    void setString(Handle root, const std::string &keyPath, const std::string &valueName,
                   const std::string &text, bool withTerminator = true);

    Result RegOpenKeyExA(Handle root, const std::string &subKey, DWord options, DWord access,
                         Handle *opened) override;
    Result RegQueryValueExA(Handle key, const std::string &valueName, DWord reserved, DWord *type,
                            unsigned char *data, DWord *size) override;
    Result RegCloseKey(Handle key) override;

    int openKeys() const { return int(open.size()); }

private:
    struct Value
    {
        DWord type;
        std::vector<unsigned char> data;
    };
    using Key = std::map<std::string, Value>;

    static std::string fold(const std::string &name);
    std::map<std::string, Key> keys; // by root and folded path
    std::map<Handle, std::string> open;
    Handle nextHandle = 0x100;
};

// A value's data that cannot be cut to its size (an empty value) raises this, as the window
// system raises an error there; the caller decides.
class KeyValueError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a value of a key below a root as text: a string as it is, a double word as "&h" and
// its bytes' hex digits from the last byte to the first, appended to what KeyVal held; any
// other type leaves KeyVal as it was. No key or value, or data over 1024 bytes: false and an
// empty KeyVal. The key is closed on every way out.
bool getKeyValue(Registry &keys, Handle &KeyRoot, std::string &KeyName, std::string &SubKeyRef,
                 std::string &KeyVal);

} // namespace registry
