// reg query / reg export: the registry store as the host program shows it.

#include "tools/pendrake-host/StoreCommands.h"

#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/JsonReport.h"

#include "platform/storage/AtomicFile.h"
#include "platform/storage/Registry.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace pendrake::host {
namespace store {

// Answers reg query and reg export from the registry store, the first as JSON and the second as
// Registry Editor text. RunRegCommand picks the subcommand; a key argument becomes a root and a
// path in ParseKeyName, and ReadKey loads the keys or prints why it could not. Query then shows
// one value, or the key's values and direct subkeys, while Export reads all it needs before it
// prints. Both test a value's name with IsSecretValueName before they print its data, so any new
// output of values needs that test too.
bool IsSecretValueName(std::string_view name) {
    constexpr std::string_view kSecret = "password";
    // The bound is written as a sum because name.size() - kSecret.size() would wrap around for
    // names shorter than eight characters; those get no pass at all. For "dbpassword" the loop
    // tries offsets 0, 1 and 2 and matches at 2.
    for (std::size_t i = 0; i + kSecret.size() <= name.size(); ++i)
        if (storage::RegistryNamesEqual(name.substr(i, kSecret.size()), kSecret))
            return true;
    return false;
}

} // namespace store

namespace {

constexpr const char* kRegUsage =
    "usage: pendrake-host reg query ROOT\\KEY [VALUE]\n"
    "       pendrake-host reg export [ROOT\\KEY]\n"
    "ROOT is HKEY_LOCAL_MACHINE (HKLM) or HKEY_CURRENT_USER (HKCU). query prints the key's\n"
    "values as JSON, export the keys in the Registry Editor format; secrets are masked.\n";

using storage::RegistryKeyContents;
using storage::RegistryValue;

// The path is relative to the root, in the library's text encoding and without backslashes at its
// end; an empty path means the root itself.
struct KeyName {
    HKEY root = nullptr;
    std::string path;
};

// Splits at the first backslash: "HKLM\A\B" gives the root HKLM and the path "A\B". Without a
// backslash the whole text must be a root name. On false the path has not been set.
bool ParseKeyName(std::string_view text, KeyName& key) {
    const std::size_t slash = text.find('\\');
    if (!storage::ParseRegistryRoot(text.substr(0, slash), key.root))
        return false;
    key.path =
        slash == std::string_view::npos ? std::string() : ToLibraryText(text.substr(slash + 1));
    // Drops every backslash at the end, so "HKLM\A\" names the same key as "HKLM\A", and "HKLM\"
    // the same as "HKLM".
    while (!key.path.empty() && key.path.back() == '\\')
        key.path.pop_back();
    return true;
}

std::string TypeName(DWORD type) {
    switch (type) {
    case REG_NONE:
        return "REG_NONE";
    case REG_SZ:
        return "REG_SZ";
    case REG_EXPAND_SZ:
        return "REG_EXPAND_SZ";
    case REG_BINARY:
        return "REG_BINARY";
    case REG_DWORD:
        return "REG_DWORD";
    case REG_MULTI_SZ:
        return "REG_MULTI_SZ";
    // A type without a name here is shown as its number in hex. The longest result, 0x and eight
    // digits, fits the buffer easily.
    default: {
        char name[24];
        std::snprintf(name, sizeof name, "0x%x", type);
        return name;
    }
    }
}

std::string HexBytes(std::string_view data) {
    std::string hex;
    char byte[4];
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The comma goes before each byte except the first, so the bytes 1 and 255 give "01,ff".
        // Without the cast a negative char would be widened and print as ffffffff, cut short by
        // the four-character buffer.
        std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x", static_cast<unsigned char>(data[i]));
        hex += byte;
    }
    return hex;
}

Json ValueJson(const RegistryValue& value) {
    Json json;
    json["name"] = ToTerminalText(value.name);
    json["type"] = TypeName(value.type);
    // Returns before the size is added, so a masked value shows its name and type but not even the
    // length of its data.
    if (store::IsSecretValueName(value.name)) {
        json["masked"] = true;
        return json;
    }
    const std::string& data = value.data;
    json["size"] = data.size();
    if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) {
        // Takes off one closing null at most and reports whether it was there: the four bytes of
        // "abc" and a null give the text "abc" with terminated true. Empty data gives an empty
        // text with terminated false.
        const bool terminated = !data.empty() && data.back() == '\0';
        const std::string_view text(data.data(), data.size() - (terminated ? 1 : 0));
        json["text"] = ToTerminalText(std::string(text));
        json["terminated"] = terminated;
    } else if (value.type == REG_MULTI_SZ) {
        // Each text of the list, readable beside the bytes the export shows.
        Json texts = Json::array();
        std::size_t start = 0;
        // An empty text ends the list. For the bytes a, 0, b, c, 0, 0 the loop starts at 0 and
        // reads "a", starts at 2 and reads "bc", then stops at the null at 5.
        while (start < data.size() && data[start] != '\0') {
            // A last text without its null makes find return npos. The min cuts that to the data's
            // size, and start then lands past the end, which stops the loop.
            const std::size_t end = std::min(data.find('\0', start), data.size());
            texts.push_back(ToTerminalText(data.substr(start, end - start)));
            start = end + 1;
        }
        json["texts"] = std::move(texts);
        json["hex"] = HexBytes(data);
    } else if (value.type == REG_DWORD && data.size() == 4) {
        // The bytes are stored lowest first, so the loop runs from the last to the first: 01 02 00
        // 00 gives 0x0201, which is 513. A REG_DWORD of any other size goes to the hex branch.
        DWORD number = 0;
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
        json["dword"] = number;
    } else {
        json["hex"] = HexBytes(data);
    }
    return json;
}

std::string FullKeyName(HKEY root, std::string_view path) {
    std::string name = storage::RegistryRootName(root);
    if (!path.empty())
        name += "\\" + ToTerminalText(std::string(path));
    return name;
}

// The key itself and its store contents; 1 with a message when there is none.
int ReadKey(const KeyName& key, std::vector<RegistryKeyContents>& keys, std::ostream& err) {
    const LONG result = storage::ReadRegistryTree(key.root, key.path, keys);
    if (result == ERROR_SUCCESS)
        return 0;
    err << "pendrake-host: " << FullKeyName(key.root, key.path);
    if (result == ERROR_FILE_NOT_FOUND) {
        err << ": no such key\n";
        return 1;
    }
    // Every failure except a missing key is reported as trouble with the store; the file's path is
    // added only when DescribeUnusableFile has something to say about it.
    const std::filesystem::path file = storage::RegistryFilePath(key.root);
    const std::string problem = storage::DescribeUnusableFile(file);
    err << ": the registry store cannot be read"
        << (problem.empty() ? std::string() : ": " + ToTerminalText(file.string()) + " " + problem)
        << "\n";
    return 1;
}

int Query(const Arguments& args, std::ostream& out, std::ostream& err) {
    KeyName key;
    // The size tests stand before ParseKeyName because args[1] exists only once they have passed;
    // args[0] is the word query itself.
    if (args.size() < 2 || args.size() > 3 || !ParseKeyName(args[1], key)) {
        err << "pendrake-host: usage: reg query ROOT\\KEY [VALUE] (ROOT: HKLM or HKCU)\n";
        return 2;
    }
    std::vector<RegistryKeyContents> keys;
    if (const int status = ReadKey(key, keys, err))
        return status;
    // Relies on a successful read putting the asked key first in the list. Its path, not the typed
    // one, is used in the reports below.
    const RegistryKeyContents& self = keys.front();
    if (args.size() == 3) {
        const std::string name = ToLibraryText(args[2]);
        for (const RegistryValue& value : self.values) {
            if (storage::RegistryNamesEqual(value.name, name)) {
                Json report;
                report["key"] = FullKeyName(key.root, self.path);
                report["value"] = ValueJson(value);
                WriteJson(out, report);
                return 0;
            }
        }
        err << "pendrake-host: " << FullKeyName(key.root, self.path) << ": no value '" << args[2]
            << "'\n";
        return 1;
    }
    Json values = Json::array();
    for (const RegistryValue& value : self.values)
        values.push_back(ValueJson(value));
    Json subkeys = Json::array();
    for (const RegistryKeyContents& other : keys) {
        const std::string_view path = other.path;
        // Start is where a child's own name begins. With self.path "A" it is 2: "A\B" is listed as
        // "B", "A\B\C" is skipped for its further backslash, and "A" itself is too short. At the
        // root start is 0, and the root's own empty path is skipped.
        const std::size_t start = self.path.empty() ? 0 : self.path.size() + 1;
        if (path.size() <= start || path.find('\\', start) != std::string_view::npos ||
            (!self.path.empty() && !storage::RegistryPathWithin(path, self.path)))
            continue;
        subkeys.push_back(ToTerminalText(std::string(path.substr(start))));
    }
    Json report;
    report["key"] = FullKeyName(key.root, self.path);
    report["values"] = std::move(values);
    report["subkeys"] = std::move(subkeys);
    WriteJson(out, report);
    return 0;
}

void ExportKeys(HKEY root, const std::vector<RegistryKeyContents>& keys, bool skipEmptyRoot,
                std::ostream& out) {
    const std::string rootName = storage::RegistryRootName(root);
    for (const RegistryKeyContents& key : keys) {
        // Set only for an export without a key argument, so a root with no values gets no bare
        // header there; a key asked for by name is written even when it is empty.
        if (skipEmptyRoot && key.path.empty() && key.values.empty())
            continue;
        out << storage::FormatRegistryHeader(rootName, key.path) << "\n";
        for (const RegistryValue& value : key.values) {
            // The semicolon makes this a comment line in the Registry Editor format, so importing
            // the export does not set the masked value.
            if (store::IsSecretValueName(value.name))
                out << "; \"" << ToTerminalText(value.name) << "\" is masked\n";
            else
                out << storage::FormatRegistryValue(value) << "\n";
        }
        out << "\n";
    }
}

int Export(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.size() > 2) {
        err << "pendrake-host: usage: reg export [ROOT\\KEY]\n";
        return 2;
    }
    // All trees are read before the file header is written, so when either root fails nothing has
    // gone to out and no partial export is left behind.
    std::vector<std::pair<HKEY, std::vector<RegistryKeyContents>>> trees;
    if (args.size() == 2) {
        KeyName key;
        if (!ParseKeyName(args[1], key)) {
            err << "pendrake-host: '" << args[1] << "' is not a key under HKLM or HKCU\n";
            return 2;
        }
        trees.emplace_back(key.root, std::vector<RegistryKeyContents>{});
        if (const int status = ReadKey(key, trees.back().second, err))
            return status;
    } else {
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            trees.emplace_back(root, std::vector<RegistryKeyContents>{});
            if (const int status = ReadKey({root, std::string()}, trees.back().second, err))
                return status;
        }
    }
    out << storage::kRegistryFileHeader << "\n\n";
    for (const auto& [root, keys] : trees)
        ExportKeys(root, keys, args.size() == 1, out);
    return 0;
}

} // namespace

int RunRegCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                  std::ostream& err) {
    (void)options; // the prefix is already in force
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kRegUsage;
        return 0;
    }
    if (!args.empty() && args[0] == "query")
        return Query(args, out, err);
    if (!args.empty() && args[0] == "export")
        return Export(args, out, err);
    // Reached with no arguments and with an unknown first word alike. Status 2 stands for wrong
    // usage, while 1 is kept for a key, value or store that could not be read.
    err << "pendrake-host reg: a subcommand is needed\n" << kRegUsage;
    return 2;
}

} // namespace pendrake::host
