// SPDX-License-Identifier: MIT
// registry::getKeyValue over arbitrary registry contents, checked against what it promises.
// Built with libFuzzer (ZAFFIRA_LIBFUZZER) it is a fuzz target; built without, a program that
// replays the files and folders it is given and then a fixed sweep of generated inputs.
#include "side_windows/registry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace registry;

// Reads the fuzzer's bytes as the parts of a registry and a query; past the end, zeros.
class Reader
{
public:
    // Keeps the pointer and copies nothing, so the bytes must outlive the reader.
    Reader(const std::uint8_t *data, std::size_t size) : data(data), size(size) {}

    // Running out of input is no error, so even an empty input decodes to a complete case.
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::uint32_t word()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        // The first byte read ends up highest: 00 00 04 01 gives 0x401.
        return value;
    }
    std::string text(std::size_t most)
    {
        // The length byte is wrapped into 0 to most: with most 16, a byte of 20 gives 20 % 17 = 3
        // characters. Those can be any byte, zero included.
        const std::size_t length = byte() % (most + 1);
        std::string result;
        for (std::size_t i = 0; i < length; ++i)
            result += char(byte());
        return result;
    }
    // Raw bytes, or a short pattern repeated, so that small inputs reach past 1024 bytes.
    std::vector<unsigned char> blob(std::size_t most)
    {
        // A single byte could not give a length over 255, so two are joined.
        const std::size_t length = (std::size_t(byte()) << 8 | byte()) % (most + 1);
        std::vector<unsigned char> result;
        if (byte() & 1) {
            for (std::size_t i = 0; i < length; ++i)
                result.push_back(byte());
        } else {
            // One to eight bytes, never none, so the modulo below cannot divide by zero.
            std::vector<unsigned char> pattern(1 + byte() % 8);
            for (unsigned char &b : pattern)
                b = byte();
            for (std::size_t i = 0; i < length; ++i)
                result.push_back(pattern[i % pattern.size()]);
        }
        return result;
    }

private:
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;
};

// Chosen around the range checkOne takes as known roots, 0x80000000 to 0x80000006: 0x80000007 lies
// just above it, the last three below. 0x100 is also where MemoryRegistry starts numbering its
// opened keys.
constexpr Handle roots[] = {HKEY_CLASSES_ROOT,   HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE,
                            Handle(0x80000003u), Handle(0x80000006u), Handle(0x80000007u),
                            Handle(0),           Handle(0x100),       Handle(0x7fffffff)};

Handle root(Reader &in)
{
    return roots[in.byte() % std::size(roots)];
}

DWord type(Reader &in)
{
    const std::uint8_t pick = in.byte();
    switch (pick % 6) {
    case 0:
        return REG_SZ;
    case 1:
        return REG_EXPAND_SZ;
    case 2:
        return REG_BINARY;
    case 3:
        return REG_DWORD;
    case 4:
        return 0;
    default:
        // A whole word from the input, so types without a constant in the registry header turn up
        // too.
        return in.word();
    }
}

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameName(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

// The same name with the case of its letters changed here and there.
std::string recased(const std::string &name, std::uint8_t mask)
{
    // Bit i % 8 of the mask decides for character i: mask 0x05 turns "Path" into "paTh". The
    // result still equals the original under sameName.
    std::string result = name;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const char c = result[i];
        if (mask & (1u << (i % 8))) {
            if (c >= 'a' && c <= 'z')
                result[i] = char(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                result[i] = char(c - 'A' + 'a');
        }
    }
    return result;
}

// No leading zero: 0x0A gives "A" and 0 gives "0".
std::string hexDigits(unsigned char byte)
{
    char digits[3];
    std::snprintf(digits, sizeof digits, "%X", unsigned(byte));
    return digits;
}

// The test's own record of what it stored, so that the expected answer is worked out without
// asking MemoryRegistry.
struct StoredValue
{
    std::string name;
    DWord type;
    std::vector<unsigned char> data;
};

// What getKeyValue gave back, as the replay tallies it.
enum Outcome
{
    Missing,
    TooLarge,
    Empty,
    String,
    DoubleWord,
    OtherType,
    OutcomeCount
};

const char *currentInput = "the fuzzer's input";

// Aborting makes a broken promise count as a crash for libFuzzer and ends a replay at the input
// that caused it.
[[noreturn]] void broken(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "getKeyValue broke its contract on %s: %s\n  %s\n", currentInput, what,
                 detail.c_str());
    std::abort();
}

std::string printable(const std::string &text)
{
    std::string out;
    for (unsigned char c : text) {
        // The backslash is escaped as well, so a real one cannot be taken for the start of an
        // escape.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(c));
            out += escaped;
        }
    }
    return '"' + out + '"';
}

// Decodes the bytes into a registry and a query, calls getKeyValue once and compares the answer
// with one predicted from the stored values. The order of the reads is in effect the corpus
// format: adding, dropping or moving one gives saved inputs another meaning.
Outcome checkOne(const std::uint8_t *bytes, std::size_t size)
{
    Reader in(bytes, size);
    MemoryRegistry keys;

    // The registry: one key with its values, and now and then a neighbour that must not match.
    const Handle keyRoot = root(in);
    const std::string keyPath = in.text(40);
    std::vector<StoredValue> values;
    const int valueCount = in.byte() % 4;
    for (int i = 0; i < valueCount; ++i) {
        // Braces evaluate their parts from left to right, so name, type and data are read in that
        // order. The limit of 1100 lets data fall on both sides of getKeyValue's 1024.
        StoredValue value{in.text(16), type(in), in.blob(1100)};
        if (in.byte() & 1)
            value.data.push_back(0); // the terminating zero a string value usually carries
        keys.setValue(keyRoot, keyPath, value.name, value.type, value.data);
        values.push_back(std::move(value));
    }
    if (in.byte() & 1)
        keys.setString(keyRoot, keyPath + "\\Sub", "PATH", "C:\\elsewhere");

    // The query: the key and a value by their names, recased, or by other names.
    Handle queryRoot = (in.byte() & 3) == 0 ? root(in) : keyRoot;
    // About one pick in four asks for a freshly read name; the rest recase the real one, so that
    // many inputs get past the lookup.
    const std::uint8_t keyPick = in.byte();
    std::string queryKey = keyPick % 4 == 0 ? in.text(40) : recased(keyPath, in.byte());
    const std::uint8_t valuePick = in.byte();
    std::string queryValue;
    if (values.empty() || valuePick % 4 == 0)
        queryValue = in.text(16);
    else
        queryValue = recased(values[in.byte() % values.size()].name, in.byte());
    std::string keyVal = in.text(24);

    // getKeyValue takes its arguments by non-const reference, so copies are needed to tell whether
    // it changed them.
    const Handle rootBefore = queryRoot;
    const std::string keyBefore = queryKey, valueBefore = queryValue, keyValBefore = keyVal;

    // What the contract says, worked out from the registry's contents alone.
    const bool rootKnown =
        std::uint32_t(queryRoot) >= 0x80000000u && std::uint32_t(queryRoot) <= 0x80000006u;
    // The key comes into being only through setValue, so without values it counts as missing, even
    // if its subkey was added.
    const bool keyFound =
        rootKnown && queryRoot == keyRoot && !values.empty() && sameName(queryKey, keyPath);
    const StoredValue *found = nullptr;
    for (const StoredValue &value : values) {
        if (keyFound && sameName(queryValue, value.name))
            found = &value; // a later value of the same name replaced an earlier one
    }

    bool result = false;
    bool thrown = false;
    // Any other exception is left uncaught and ends the run.
    try {
        result = getKeyValue(keys, queryRoot, queryKey, queryValue, keyVal);
    } catch (const KeyValueError &) {
        thrown = true;
    }

    const std::string query = "root " + std::to_string(std::uint32_t(rootBefore)) + " key " +
                              printable(keyBefore) + " value " + printable(valueBefore) +
                              " KeyVal " + printable(keyValBefore) + " -> " +
                              (thrown   ? "thrown"
                               : result ? "true " + printable(keyVal)
                                        : "false " + printable(keyVal));
    // Checked ahead of the separate outcomes, so it also covers the throwing one.
    if (keys.openKeys() != 0)
        broken("a key was left open", query);
    if (queryRoot != rootBefore || queryKey != keyBefore || queryValue != valueBefore)
        broken("it changed the names it was given", query);
    if (!result && !thrown && !keyVal.empty())
        broken("false with a KeyVal that is not empty", query);

    if (!found) {
        if (result || thrown)
            broken("no such key or value, yet not false", query);
        return Missing;
    }
    const std::vector<unsigned char> &data = found->data;
    // Must come before the cut below, since back() on an empty vector is undefined.
    if (data.empty()) {
        if (!thrown)
            broken("an empty value did not raise KeyValueError", query);
        return Empty;
    }
    if (thrown)
        broken("KeyValueError for a value that is not empty", query);
    // The size counts a terminating zero too: 1024 bytes must still be read, 1025 must not.
    if (data.size() > 1024) {
        if (result)
            broken("data over 1024 bytes, yet not false", query);
        return TooLarge;
    }
    if (!result)
        broken("a value of 1 to 1024 bytes, yet false", query);

    // Drops one zero at most: 41 42 00 becomes "AB", while 41 00 00 keeps its first zero.
    const std::string cut(data.begin(), data.back() == 0 ? data.end() - 1 : data.end());
    if (found->type == REG_SZ) {
        if (keyVal != cut)
            broken("a string is not its data cut at the terminating zero", query);
        return String;
    }
    // With an old KeyVal of "x", the data 2A 01 00 00 is cut to 2A 01 00 and expected as
    // "&hx012A".
    if (found->type == REG_DWORD) {
        std::string expected = "&h" + keyValBefore;
        for (auto it = cut.rbegin(); it != cut.rend(); ++it)
            expected += hexDigits(static_cast<unsigned char>(*it));
        if (keyVal != expected)
            broken("a double word is not \"&h\", the old KeyVal and the bytes' hex digits from "
                   "the last",
                   query + " expected " + printable(expected));
        return DoubleWord;
    }
    // REG_EXPAND_SZ and REG_BINARY end up here along with the unnamed types.
    if (keyVal != keyValBefore)
        broken("another type changed KeyVal", query);
    return OtherType;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkOne(data, size);
    return 0;
}

#ifndef ZAFFIRA_LIBFUZZER

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

// In the order of Outcome, whose values index this table.
const char *const outcomeNames[OutcomeCount] = {"no key or value", "over 1024 bytes", "empty",
                                                "string",          "double word",     "other type"};

Outcome replayFile(const std::filesystem::path &file)
{
    // Static because currentInput still points into it after the return.
    static std::string name;
    name = file.string();
    currentInput = name.c_str();
    std::ifstream stream(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(stream), {}};
    return checkOne(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
}

} // namespace

// Replays the corpus files given (or the files of the folders given), then a sweep of inputs
// drawn from a fixed seed. Fails unless the corpus has reached every kind of outcome.
int main(int argc, char *argv[])
{
    long tally[OutcomeCount] = {};
    long files = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto &entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file()) {
                    ++tally[replayFile(entry.path())];
                    ++files;
                }
            }
        } else {
            ++tally[replayFile(path)];
            ++files;
        }
    }
    // Judged before the sweep, whose outcomes are not tallied: the corpus alone has to reach each
    // kind, so a run without arguments returns 1.
    bool everyOutcome = true;
    for (int outcome = 0; outcome < OutcomeCount; ++outcome) {
        std::printf("%-16s %ld\n", outcomeNames[outcome], tally[outcome]);
        everyOutcome = everyOutcome && tally[outcome] > 0;
    }

    currentInput = "a generated input";
    // The standard fixes this generator's output, so a seed gives the same inputs on every
    // platform.
    std::mt19937 generator(20240611);
    constexpr int sweep = 20000;
    for (int i = 0; i < sweep; ++i) {
        // 0 to 199 bytes; cases that need more are filled up with the reader's zeros.
        std::vector<std::uint8_t> bytes(generator() % 200);
        for (std::uint8_t &b : bytes)
            b = std::uint8_t(generator());
        checkOne(bytes.data(), bytes.size());
    }
    std::printf("replayed %ld corpus files and %d generated inputs: contract kept\n", files, sweep);
    if (!everyOutcome) {
        std::fprintf(stderr, "the corpus misses some outcome of getKeyValue\n");
        return 1;
    }
    return 0;
}

#endif
