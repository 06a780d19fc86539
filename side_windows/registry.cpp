// SPDX-License-Identifier: MIT
#include "registry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace registry {

std::string MemoryRegistry::fold(const std::string &name)
{
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return folded;
}

namespace {

std::string rootPrefix(Handle root) { return std::to_string(std::uint32_t(root)) + ':'; }

} // namespace

void MemoryRegistry::setValue(Handle root, const std::string &keyPath,
                              const std::string &valueName, DWord type,
                              std::vector<unsigned char> data)
{
    keys[rootPrefix(root) + fold(keyPath)][fold(valueName)] = {type, std::move(data)};
}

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
    if (const auto it = open.find(root); it != open.end())
        path = it->second + (subKey.empty() ? "" : "\\" + fold(subKey));
    else if (std::uint32_t(root) >= 0x80000000u && std::uint32_t(root) <= 0x80000006u)
        path = rootPrefix(root) + fold(subKey);
    else
        return ERROR_INVALID_HANDLE;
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
    const DWord room = *size;
    *size = needed;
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

} // namespace registry
